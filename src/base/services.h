#pragma once
// Services a Station hands to its windows and components. Nothing here is
// global: a test builds several Stations in one process, each with its own.
// These are the QtCore side; the boxes, dialogs and pages that show them are
// in src/ui/.

#include <QDateTime>
#include <QString>
#include <QTimer>
#include <exception>
#include <functional>

namespace quorel {

// The modal message box. The program shows a real dialog; tests record.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void show(const QString& text) = 0;
    // Yes/No confirmation; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // A notice about something that arrived from the network. Any host on
    // the LAN can cause one, so it never takes the keyboard from a typist: it
    // is shown without a modal loop, never stacked, and a newer notice
    // replaces the one on screen.
    virtual void notify(const QString& text) = 0;
};

// The station's messages as its components see them. While a message from
// the network is being applied (remote settings), every box its handlers
// raise becomes a notice: such a message must never take the keyboard.
class RoutedMessages final : public Messages {
public:
    RoutedMessages(Messages& target, std::function<void(const QString&)> notice)
        : target_(target), notice_(std::move(notice)) {}
    void show(const QString& text) override {
        if (fromNetwork_ > 0 && notice_)
            notice_(text);
        else
            target_.show(text);
    }
    bool confirm(const QString& text) override { return target_.confirm(text); }
    void notify(const QString& text) override { target_.notify(text); }
    // Nests: a pass inside a pass stays "from the network".
    void beginFromNetwork() { ++fromNetwork_; }
    void endFromNetwork() { --fromNetwork_; }

private:
    Messages& target_;
    std::function<void(const QString&)> notice_;
    int fromNetwork_ = 0;
};

// The system clipboard, behind an interface so tests never touch the real one.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

// Date and time for the lines the station notes on its explanation page.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds that only ever grow, for deadlines: they neither wrap at
    // midnight nor jump with the wall clock.
    virtual qint64 monotonicMs() const { return now().toMSecsSinceEpoch(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override;
};

// "2026/12/10-14:03:27:" as the explanation page's lines begin.
QString explanationStamp(const QDateTime& t);

// Lines of one kind that can come in a flood (one per datagram from any host):
// the first of a burst goes on the page at once, the others are counted, and
// one more line tells how many there were once the burst has been quiet for
// quietMs. A flood costs the page two lines, not one per datagram.
class CoalescedNote {
public:
    static constexpr int kQuietMs = 3000;
    static inline const QString kMore = QStringLiteral("（同じ内容の通知、ほか%1件）");

    explicit CoalescedNote(std::function<void(const QString&)> write, int quietMs = kQuietMs);
    CoalescedNote(const CoalescedNote&) = delete;
    CoalescedNote& operator=(const CoalescedNote&) = delete;
    void add(const QString& line);
    // Ends the burst now: the count, if any, is written.
    void flush();

private:
    std::function<void(const QString&)> write_;
    QTimer quiet_;
    QString last_;
    int more_ = 0;
};

// Errors of sends the typist did not ask for, such as the report of the
// input at every key: each is a notice, never a box that would take the
// keyboard at every key, and a burst of the same error is told once, again
// only after a pause of quietMs or when the error changes.
class UnaskedErrors {
public:
    explicit UnaskedErrors(std::function<void(const QString&)> notice,
                           int quietMs = CoalescedNote::kQuietMs);
    UnaskedErrors(const UnaskedErrors&) = delete;
    UnaskedErrors& operator=(const UnaskedErrors&) = delete;
    template <class F> void run(F&& send) {
        try {
            send();
        } catch (const std::exception& e) {
            tell(QString::fromUtf8(e.what()));
        }
    }
    void tell(const QString& text);

private:
    std::function<void(const QString&)> notice_;
    QTimer quiet_;
    QString told_;
};

// Runs a handler and shows any error it raises in a message box, so that one
// bad value never ends the handler's caller or the program. Handlers wired to
// Qt signals go through this, so errors never unwind through Qt's own frames.
template <class F> void reportErrors(Messages& messages, F&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        messages.show(QString::fromUtf8(e.what()));
    }
}

// State shared by the station's components that no single control holds.
struct StationState {
    bool settingsReady = false; // set once the start-up timer has run
    bool groupFull = false;     // a "Ful" answer arrived
    QString programDirectory;   // with a trailing separator, known from the start
    // The executable's folder when files go elsewhere (an installed station):
    // a start-up settings file there is still read. Empty otherwise.
    QString besideExecutable;
};

} // namespace quorel
