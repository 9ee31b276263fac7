#pragma once
// Corrections of lines already on every screen. A typist edits the last lines
// on the word-processor screen and presses "Snd": the corrected block travels
// line by line to every member, which appends it below its own lines and
// shows it at once, so the corrected text stands at the bottom of every screen.

#include "wire/display_record.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace quorel {

class LinkEncryption;
class LumoLink;
class MemberList;
class Messages;
class ScreenPart;
class TNMUDP;

class Corrections : public QObject {
    Q_OBJECT
public:
    static constexpr int kBound = 1024;
    static constexpr int kBasePort = 6713;
    // Receivers keep the first 256 bytes of a line.
    static constexpr int kLineBytes = 256;
    // Lines collected without an end line are kept up to this many; the
    // oldest go first.
    static constexpr int kCollectedLines = 1000;
    static inline const QString kEmptyLine = QStringLiteral("$null$");
    static inline const QString kEndLine = QStringLiteral("＜エラー＞行数違い！");
    static inline const QString kEndLine2 = QStringLiteral("`@");
    static inline const QString kDiscard = QStringLiteral("`*");

    struct Controls {
        TNMUDP* NMUDP3;        // corrections
        QPushButton* Button14; // "Snd"
        QLineEdit* Edit8;      // display lines: the block's line count
        QCheckBox* CheckBox8;  // line feed only by null line
        QCheckBox* CheckBox50; // position markers
        QTextEdit* RichEdit1;  // the input part
    };

    Corrections(const Controls& c, MemberList& members, ScreenPart& screen,
                LinkEncryption& encryption, const LumoLink& lumo, Messages& messages,
                QObject* parent = nullptr);

    // One line of a block to every ticked member (and the same-PC copy).
    void SendCorrectionLine(const QString& text);
    void Button14Click();
    void NMUDP3DataReceived(TNMUDP* Sender, int NumberBytes, const QString& FromIP, int Port);

    // Lines received since the last end line, oldest first.
    const QStringList& collected() const { return collected_; }

    // Correction mode is about to end and the captions held meanwhile are
    // about to join the record: the corrected text ends here.
    void markReplayStart();

private:
    // Where the corrected text ends: `end` lines of the record, the last of
    // them (text, without a position marker) being `last`. After correction
    // mode has ended, `tail` is what follows `last` on that line (a marker, a
    // replayed caption that continued it) and `below` counts the lines after
    // it.
    struct BlockEnd {
        int end = 0;
        QString last;
        QString tail;
        int below = 0;
    };
    bool markersOn() const;
    BlockEnd recordEnd() const;
    // The block of n lines as it goes out: without the position marker,
    // which is the sender's screen state and not text, and without the
    // captions that joined the record after correction mode ended.
    QStringList takeBlock(int n) const;
    void recordChanged(const DisplayRecord::Change& ch);
    void putMarkerBack();
    void appendCollected();

    Controls c_;
    MemberList& members_;
    ScreenPart& screen_;
    LinkEncryption& encryption_;
    const LumoLink& lumo_;
    Messages& messages_;
    // Received lines waiting for their end line.
    QStringList collected_;
    // Set when correction mode ended (and the held captions were replayed),
    // by "Snd" too, until correction mode ends again or the word-processor
    // screen is left; follows the lines above it as the record changes.
    std::optional<BlockEnd> replayStart_;
};

} // namespace quorel
