#pragma once
// Captions between stations: a sent sentence goes as one datagram to every
// ticked member; a received one is checked, cleaned and shown (or held while
// lines are being corrected).

#include "text/wire_text.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;
class QPlainTextEdit;

namespace quorel {

class LinkEncryption;
class LumoLink;
class MemberList;
class ScreenPart;
class TNMUDP;

class CaptionLink : public QObject {
    Q_OBJECT
public:
    static constexpr int kBound = 1024;
    static constexpr int kBasePort = 6711;
    // Captions held while correcting, at most: any host can send captions
    // faster than a typist corrects, and none of them may be lost.
    static constexpr int kHeldLines = 1000;
    static inline const QString kHeldFull =
        QStringLiteral("修正中に届いた字幕が多くなったので、修正モードを終えて表示しました。");

    struct Controls {
        TNMUDP* NMUDP1;        // captions
        QCheckBox* CheckBox22; // "Send the input to LAN"
        QCheckBox* CheckBox85; // correction mode
        QPlainTextEdit* held;  // the held-captions list (TForm8.Memo2)
    };
    // Held commands are applied by the undo subsystem; empty until it exists.
    struct Hooks {
        std::function<void()> undo, del, cls;
        // Correction mode ends: the held lines are about to join the record.
        std::function<void()> replayStarting;
        // A line on the explanation page.
        std::function<void(const QString&)> explain;
    };

    CaptionLink(const Controls& c, MemberList& members, ScreenPart& screen,
                LinkEncryption& encryption, const LumoLink& lumo, QObject* parent = nullptr);
    Hooks& hooks() { return hooks_; }

    // One datagram of the sentence's bytes to every ticked member (and the
    // same-PC copy), scrambled once for all of them.
    void SendCaption(const text::WireText& s);
    // The same for text that does not carry its bytes.
    void SendCaption(const QString& s);
    void NMUDP1DataReceived(TNMUDP* Sender, int NumberBytes, const QString& FromIP, int Port);
    // Correction mode ended: the held lines are applied in arrival order.
    void replayHeld();
    // Holds a caption, or a command token ("$undo$", "$del$", "$cls$"), until
    // correction mode ends.
    void hold(const text::WireText& caption);
    void holdCommand(const QString& token);

private:
    Controls c_;
    MemberList& members_;
    ScreenPart& screen_;
    LinkEncryption& encryption_;
    const LumoLink& lumo_;
    Hooks hooks_;
    // What the held-captions list shows, as it arrived: a caption keeps its
    // line breaks and stays text even when it reads like a command token.
    struct Held {
        text::WireText text;
        bool command = false;
    };
    QList<Held> held_;
    void keep(const text::WireText& text, bool command);
    void sendBytes(const QByteArray& bytes);
};

} // namespace quorel
