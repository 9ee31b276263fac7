#pragma once
// Notes between the typists of a group: typed in the chat window, sent to the
// members (or the whole network), logged with a warning flash when they
// arrive, and a periodic note that can announce the hand-over between typists.

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace quorel {

class Choosers;
class Clock;
class CoalescedNote;
class LinkEncryption;
class LumoLink;
class MemberList;
class Messages;
class OwnAddress;
class TForm6;
class TNMUDP;
struct StationState;

class Chat : public QObject {
    Q_OBJECT
public:
    static constexpr int kBound = 1024;
    static constexpr int kAdvanceMs = 30000;
    static inline const QString kEmptyNote = QStringLiteral("$改行$");
    static inline const QString kStopped = QStringLiteral("定時連絡：＜停止中＞");
    static inline const QString kFilter =
        QStringLiteral("連絡文.txt(*.txt)|*.txt|全てのファイル(*.*)|*.*");
    static inline const QString kNameTail = QStringLiteral("連絡文.txt");
    // The log keeps at most kLogLines + kSpillLines lines: notes arrive from
    // any host. Past that, its oldest kSpillLines lines go to the automatic
    // chat record in the program folder (one file a run, appended to) before
    // they leave the window.
    static constexpr int kLogLines = 2000;
    static constexpr int kSpillLines = 500;
    // When the record cannot be written the lines stay in the window, up to
    // this many; only beyond it are the oldest let go.
    static constexpr int kLogCeiling = 20000;
    static inline const QString kSpilled =
        QStringLiteral("連絡文の古い%1行を連絡文ウィンドウから自動保存ファイルに移しました：%2");
    static inline const QString kSpillFailed = QStringLiteral(
        "連絡文の古い行を自動保存できません（%1）。連絡文ウィンドウに残しています。");
    static inline const QString kDropped = QStringLiteral(
        "連絡文が多すぎて保存もできないため、古い%1行を連絡文ウィンドウから消しました。");

    struct Hooks {
        // While on, whatever a send would say in a box is said in a notice:
        // the periodic note sends with nobody at the keyboard, and a box
        // reopened at every tick would lock the typist out.
        std::function<void(bool on)> unattended;
    };

    Chat(TForm6& window, TNMUDP& endpoint, MemberList& members, OwnAddress& own,
         LinkEncryption& encryption, const LumoLink& lumo, const StationState& state,
         const Clock& clock, Messages& messages, Choosers& choosers, QObject* parent = nullptr);
    ~Chat() override;

    Hooks& hooks() { return hooks_; }

    // Composes the note from the input box, logs it and, with `send`, sends it.
    // False when the note could not go out; the input box then keeps it.
    bool SendChat(bool send);
    void NMUDP1DataReceived(TNMUDP* Sender, int NumberBytes, const QString& FromIP, int Port);
    void Timer1Timer();
    void Timer2Timer();
    void CheckBox2Click();
    void Edit2Change();
    void Button1Click(); // save the log
    void Button2Click(); // font
    void Button3Click(); // normal background
    void Button4Click(); // warning background

    // The main window's "Display Chat Window": shown, typing in its input box.
    void showWindow();

    // The log's lines for the save at exit; empty when the window does not
    // save at exit or has nothing to save.
    QStringList recordAtExit() const;
    QStringList logLines() const;
    // The automatic chat record the oldest lines went to; empty until then.
    QString spillPath() const { return spillPath_; }

    QColor normalColour() const { return normal_; }
    void setNormalColour(const QColor& c);
    QColor warningColour() const { return warning_; }
    void setWarningColour(const QColor& c) { warning_ = c; }
    QColor textColour() const;
    void setTextColour(const QColor& c);

private:
    void log(const QString& text);
    // Moves the log's oldest lines to the automatic chat record once it is
    // over its bound.
    void spill();
    bool appendToRecord(const QStringList& lines, QString* error);
    void removeOldest(int n);
    void flash();
    void paint(const QColor& background);
    // Puts `text` as the input box's first line, and the time line after it.
    void prepareNote(const QString& text);
    // The periodic or advance note: sent as SendChat sends, with errors told
    // in notices. A note that cannot go out leaves the input box as it was.
    void sendTimedNote(const QString& text);
    qint64 periodMs() const;

    TForm6& w_;
    TNMUDP& endpoint_;
    MemberList& members_;
    OwnAddress& own_;
    LinkEncryption& encryption_;
    const LumoLink& lumo_;
    const StationState& state_;
    const Clock& clock_;
    Messages& messages_;
    Choosers& choosers_;
    Hooks hooks_;
    QColor normal_ = Qt::white;
    QColor warning_ = Qt::red;
    // The periodic note's due moment on the clock's monotonic milliseconds.
    qint64 due_ = 0;
    bool advancePending_ = false;
    int logCount_ = 0;
    // The count at which the next spill is tried: later after a failed one,
    // so that a record that cannot be written is not tried at every note.
    int spillAt_ = kLogLines + kSpillLines;
    QString spillPath_;
    // Explanation-page lines about the spills, one per burst of them.
    std::unique_ptr<CoalescedNote> spillNotes_;
    std::unique_ptr<CoalescedNote> failedSpillNotes_;
};

} // namespace quorel
