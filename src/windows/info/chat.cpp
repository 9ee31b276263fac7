#include "windows/info/chat.h"

#include "base/int_text.h"
#include "base/services.h"
#include "logs/display_log.h"
#include "members/member_list.h"
#include "net/link_encryption.h"
#include "net/lumo_link.h"
#include "net/nmudp.h"
#include "net/own_address.h"
#include "settings/settings_file.h"
#include "text/cp932.h"
#include "ui/choosers.h"
#include "windows/info/chat_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>

namespace quorel {

Q_LOGGING_CATEGORY(lcChat, "quorel.chat", QtWarningMsg)

Chat::Chat(TForm6& window, TNMUDP& endpoint, MemberList& members, OwnAddress& own,
           LinkEncryption& encryption, const LumoLink& lumo, const StationState& state,
           const Clock& clock, Messages& messages, Choosers& choosers, QObject* parent)
    : QObject(parent), w_(window), endpoint_(endpoint), members_(members), own_(own),
      encryption_(encryption), lumo_(lumo), state_(state), clock_(clock), messages_(messages),
      choosers_(choosers) {
    endpoint_.OnDataReceived = [this](TNMUDP* s, int n, const QString& f, int p) {
        NMUDP1DataReceived(s, n, f, p);
    };
    auto on = [this](auto* sender, auto signal, void (Chat::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { reportErrors(messages_, [&] { (this->*handler)(); }); });
    };
    on(w_.Timer1, &QTimer::timeout, &Chat::Timer1Timer);
    on(w_.Timer2, &QTimer::timeout, &Chat::Timer2Timer);
    on(w_.CheckBox2, &QCheckBox::toggled, &Chat::CheckBox2Click);
    on(w_.Edit2, &QLineEdit::textChanged, &Chat::Edit2Change);
    on(w_.Button1, &QPushButton::clicked, &Chat::Button1Click);
    on(w_.Button2, &QPushButton::clicked, &Chat::Button2Click);
    on(w_.Button3, &QPushButton::clicked, &Chat::Button3Click);
    on(w_.Button4, &QPushButton::clicked, &Chat::Button4Click);
    connect(w_.RichEdit1, &ChatInput::enterPressed, this,
            [this] { reportErrors(messages_, [this] { SendChat(true); }); });
    // Closing the window stops the periodic note; coming back to it means
    // typing a note.
    connect(&w_, &TForm6::closing, this, [this] { w_.CheckBox2->setChecked(false); });
    connect(&w_, &TForm6::activated, this, [this] { w_.RichEdit1->setFocus(); });
    spillNotes_ =
        std::make_unique<CoalescedNote>([this](const QString& line) { members_.note(line); });
    failedSpillNotes_ =
        std::make_unique<CoalescedNote>([this](const QString& line) { members_.note(line); });
}

Chat::~Chat() = default;

void Chat::showWindow() {
    w_.show();
    w_.raise();
    w_.activateWindow();
    w_.RichEdit1->setFocus();
}

void Chat::log(const QString& text) {
    QString line = text;
    if (w_.CheckBox6->isChecked())
        line = QStringLiteral("[%1] ").arg(clock_.now().time().toString(QStringLiteral("H:m:s"))) +
               line;
    // A line count of its own: an empty first line leaves the editor looking
    // empty, yet it is a line of the log.
    if (logCount_ == 0)
        w_.RichEdit2->setPlainText(line);
    else
        w_.RichEdit2->appendPlainText(line);
    // Counted in lines, not notes: one datagram can bring hundreds of them.
    logCount_ = w_.RichEdit2->document()->blockCount();
    if (logCount_ < spillAt_)
        return;
    // One step may not be enough for a note of many lines.
    do
        spill();
    while (logCount_ > kLogLines + kSpillLines && logCount_ >= spillAt_);
}

void Chat::removeOldest(int n) {
    QTextCursor c(w_.RichEdit2->document());
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, n);
    c.removeSelectedText();
    logCount_ -= n;
}

bool Chat::appendToRecord(const QStringList& lines, QString* error) {
    if (spillPath_.isEmpty()) {
        // Named as the record saved at exit is, by the moment it starts; a
        // file already there is never written over.
        const QString stem = state_.programDirectory + DisplayLog::automaticStem(clock_.now());
        spillPath_ = stem + kNameTail;
        for (int n = 2; QFileInfo::exists(spillPath_); ++n)
            spillPath_ = stem + QStringLiteral("_%1").arg(n) + kNameTail;
    }
    // The lines go whole or not at all: a failed write is cut back, so that a
    // later try does not leave half of them twice.
    QFile f(spillPath_);
    const QByteArray bytes = settings::joinLines(lines);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        *error = settings::kCannotCreate.arg(QDir::toNativeSeparators(spillPath_));
        return false;
    }
    const qint64 before = f.size();
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.resize(before);
        *error = settings::kCannotCreate.arg(QDir::toNativeSeparators(spillPath_));
        return false;
    }
    return true;
}

void Chat::spill() {
    QStringList oldest;
    QTextBlock b = w_.RichEdit2->document()->begin();
    for (int i = 0; i < kSpillLines && b.isValid(); ++i, b = b.next())
        oldest << b.text();
    QString error;
    if (appendToRecord(oldest, &error)) {
        removeOldest(int(oldest.size()));
        spillAt_ = kLogLines + kSpillLines;
        spillNotes_->add(kSpilled.arg(oldest.size()).arg(QDir::toNativeSeparators(spillPath_)));
        return;
    }
    failedSpillNotes_->add(kSpillFailed.arg(error));
    if (logCount_ > kLogCeiling) {
        // Back to the ceiling however many lines the last note brought.
        const int n = std::max(int(oldest.size()), logCount_ - kLogCeiling);
        removeOldest(n);
        members_.note(kDropped.arg(n));
    }
    spillAt_ = logCount_ + kSpillLines;
}

QStringList Chat::logLines() const {
    QStringList lines;
    if (logCount_ == 0)
        return lines;
    for (QTextBlock b = w_.RichEdit2->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

QStringList Chat::recordAtExit() const {
    return w_.CheckBox7->isChecked() ? logLines() : QStringList();
}

bool Chat::SendChat(bool send) {
    QString note = w_.RichEdit1->toPlainText();
    note.remove(QLatin1Char('\n'));
    note.remove(QLatin1Char('\r'));
    note.prepend(w_.Edit1->text());
    // A note to everybody is logged when it comes back from the network, like
    // everybody else's; one to the members once it has gone to them, so that
    // the log never shows a note nobody got.
    const bool toAll = w_.CheckBox1->isChecked();
    const QString shown = note;
    if (note.isEmpty())
        note = kEmptyNote;
    if (send) {
        const QByteArray bytes = encryption_.Scramble(text::encode(note));
        qCDebug(lcChat) << "note sent" << note << (toAll ? "to all" : "");
        if (toAll) {
            if (!own_.SendToOwnNetwork(endpoint_, bytes))
                return false; // nothing went out: the note stays for another try
        } else {
            members_.SendToMembers(endpoint_, bytes);
        }
    }
    if (!toAll)
        log(shown);
    w_.RichEdit1->clear();
    return true;
}

void Chat::NMUDP1DataReceived(TNMUDP* Sender, int NumberBytes, const QString& FromIP, int) {
    if (NumberBytes >= kBound)
        return;
    const auto raw = Sender->receiveText(NumberBytes, kBound);
    if (!raw || lumo_.dropsFrom(FromIP))
        return;
    QString note = text::decode(encryption_.Unscramble(*raw));
    if (note == kEmptyNote)
        note.clear();
    qCDebug(lcChat) << "note from" << FromIP << note;
    log(note);
    flash();
}

void Chat::paint(const QColor& background) {
    for (QPlainTextEdit* e : {w_.RichEdit2, static_cast<QPlainTextEdit*>(w_.RichEdit1)}) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, background);
        e->setPalette(pal);
    }
}

void Chat::flash() {
    paint(warning_);
    w_.Timer1->start(2000);
}

void Chat::Timer1Timer() {
    paint(normal_);
    w_.Timer1->stop();
}

void Chat::setNormalColour(const QColor& c) {
    normal_ = c;
    if (!w_.Timer1->isActive())
        paint(c);
}

QColor Chat::textColour() const {
    return w_.RichEdit1->palette().color(QPalette::Text);
}

void Chat::setTextColour(const QColor& c) {
    for (QPlainTextEdit* e : {w_.RichEdit2, static_cast<QPlainTextEdit*>(w_.RichEdit1)}) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Text, c);
        e->setPalette(pal);
    }
}

// ---- the periodic note ---------------------------------------------------------

qint64 Chat::periodMs() const {
    // The arrows stop at one minute; a box emptied or set to 0 by hand counts
    // as one minute too, or a note would go out at every tick.
    const auto minutes = numberOfBox(w_.Edit2->text());
    return qint64(minutes ? std::max(1, *minutes) : 1) * 60000;
}

void Chat::CheckBox2Click() {
    if (w_.CheckBox2->isChecked()) {
        due_ = clock_.monotonicMs() + periodMs();
        advancePending_ = true;
        w_.Timer2->start(1000);
    } else {
        w_.Timer2->stop();
        w_.Label3->setText(kStopped);
        advancePending_ = false;
    }
}

void Chat::Edit2Change() {
    const QString t = w_.Edit2->text().trimmed();
    const bool ok = numberOfBox(t).has_value();
    if (t.isEmpty()) {
        w_.Edit2->setText(QStringLiteral("0"));
        return; // the box's change restarts the count
    }
    if (!ok) {
        w_.Edit2->setText(QStringLiteral("5"));
        return;
    }
    if (w_.CheckBox2->isChecked())
        due_ = clock_.monotonicMs() + periodMs();
}

void Chat::prepareNote(const QString& text) {
    QStringList lines = w_.RichEdit1->toPlainText().split(QLatin1Char('\n'));
    lines[0] = text;
    if (w_.CheckBox5->isChecked()) {
        const QTime t = clock_.now().time();
        lines << QStringLiteral("（%1時%2分%3秒)").arg(t.hour()).arg(t.minute()).arg(t.second());
    }
    w_.RichEdit1->setPlainText(lines.join(QLatin1Char('\n')));
}

void Chat::sendTimedNote(const QString& text) {
    const QString typed = w_.RichEdit1->toPlainText();
    prepareNote(text);
    bool sent = false;
    if (hooks_.unattended)
        hooks_.unattended(true);
    reportErrors(messages_, [&] { sent = SendChat(w_.CheckBox4->isChecked()); });
    if (hooks_.unattended)
        hooks_.unattended(false);
    // What the typist had in the box comes back instead of a note and a time
    // line piling up at every failed moment.
    if (!sent)
        w_.RichEdit1->setPlainText(typed);
}

void Chat::Timer2Timer() {
    const qint64 now = clock_.monotonicMs();
    if (now >= due_) {
        // The next moment is set before the note goes: a note that cannot be
        // sent waits for it rather than trying again at every tick. One note
        // for the moment that came; a stalled station does not make up for
        // the ones it missed.
        while (due_ <= now)
            due_ += periodMs();
        advancePending_ = true;
        flash();
        sendTimedNote(w_.Edit3->text());
    }
    if (w_.CheckBox3->isChecked() && advancePending_ && now >= due_ - kAdvanceMs) {
        advancePending_ = false;
        flash();
        sendTimedNote(w_.Edit4->text());
    }
    const qint64 left = due_ - now;
    w_.Label3->setText(
        QStringLiteral("Time left: %1min %2sec").arg(left / 60000).arg((left / 1000) % 60));
}

// ---- buttons ---------------------------------------------------------------------

void Chat::Button1Click() {
    const QString proposal = DisplayLog::automaticStem(clock_.now()) + kNameTail;
    const auto path =
        choosers_.saveFile(state_.programDirectory, proposal, kFilter, QStringLiteral("txt"));
    if (!path)
        return;
    // The log is emptied only once it is safely in the file.
    QString error;
    if (!settings::writeLines(*path, logLines(), &error)) {
        messages_.show(error);
        return;
    }
    w_.RichEdit2->clear();
    logCount_ = 0;
    spillAt_ = kLogLines + kSpillLines;
    w_.RichEdit1->setFocus();
}

void Chat::Button2Click() {
    const auto choice = choosers_.font(w_.RichEdit1->font(), textColour());
    if (!choice)
        return;
    w_.RichEdit1->setFont(choice->font);
    w_.RichEdit2->setFont(choice->font);
    setTextColour(choice->color);
}

void Chat::Button3Click() {
    if (const auto c = choosers_.color(normal_))
        setNormalColour(*c);
}

void Chat::Button4Click() {
    if (const auto c = choosers_.color(warning_))
        warning_ = *c;
}

} // namespace quorel
