/*
 * Each handler runs inside reportErrors; Timer5 starts at kStartIntervalMs until Edit92 changes
 * it. Periodic checks, exit saves and dialog saves all take their names from automaticStem and
 * freeName and write through write, which reports any failure.
 */
#include "logs/display_log.h"

#include "base/int_text.h"
#include "base/services.h"
#include "settings/settings_file.h"
#include "ui/choosers.h"
#include "ui/messages.h"
#include "wire/display_record.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace quorel {

namespace {

// A box's number, or nothing when it holds none (the change rules leave text
// that is not a number to the moment it is used, which reports it).
std::optional<int> numberIn(const QLineEdit* box) {
    bool ok = false;
    const int v = box->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Empty, 0 or negative becomes `fallback`. True when the box was set.
bool keepPositive(QLineEdit* box, const QString& fallback) {
    const auto v = numberIn(box);
    // Text that is no number passes unchanged here.
    if (box->text().trimmed().isEmpty() || (v && *v <= 0)) {
        // setText fires textChanged again, so the box's handler runs a second time with the
        // fallback.
        box->setText(fallback);
        return true;
    }
    return false;
}

} // namespace

DisplayLog::DisplayLog(const Controls& c, DisplayRecord& record, std::function<void()> showEnd,
                       const StationState& state, const Clock& clock, Messages& messages,
                       Choosers& choosers, QObject* parent)
    : QObject(parent), c_(c), record_(record), showEnd_(std::move(showEnd)), state_(state),
      clock_(clock), messages_(messages), choosers_(choosers) {
    c_.Label5->setText(kNothingSaved);
    auto on = [this](auto* sender, auto signal, void (DisplayLog::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { reportErrors(messages_, [&] { (this->*handler)(); }); });
    };
    on(c_.Button7, &QPushButton::clicked, &DisplayLog::SaveDisplayLogWithDialog);
    on(c_.Button11, &QPushButton::clicked, &DisplayLog::SaveExplanationPage);
    on(c_.Timer5, &QTimer::timeout, &DisplayLog::PeriodicLogCheck);
    on(c_.Edit92, &QLineEdit::textChanged, &DisplayLog::Edit92Change);
    on(c_.Edit91, &QLineEdit::textChanged, &DisplayLog::Edit91Change);
    on(c_.Edit4, &QLineEdit::textChanged, &DisplayLog::Edit4Change);
    c_.Timer5->start(kStartIntervalMs);
}

QString DisplayLog::automaticStem(const QDateTime& t) {
    // The explanation page's date and time, made fit for a file name.
    QString stem = explanationStamp(t);
    // The stamp's last character is dropped, and '/' and ':' are replaced because they cannot
    // appear in a file name.
    stem.chop(1);
    stem.replace(QLatin1Char('/'), QLatin1Char('_'));
    stem.replace(QLatin1Char(':'), QLatin1Char('_'));
    return stem;
}

QString DisplayLog::freeName(const QString& stem, const QString& tail) const {
    QString path = state_.programDirectory + stem + tail;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = state_.programDirectory + stem + QStringLiteral("_%1").arg(n) + tail;
    return path;
}

bool DisplayLog::write(const QString& path, const QStringList& lines) {
    QString error;
    if (settings::writeLines(path, lines, &error))
        return true;
    messages_.show(error);
    return false;
}

void DisplayLog::SaveDisplayLogWithDialog() {
    // Only the file name of the first free automatic name is proposed; the dialog opens in the
    // program folder.
    const QString proposal =
        QFileInfo(freeName(automaticStem(clock_.now()), QStringLiteral(".txt"))).fileName();
    const auto path =
        choosers_.saveFile(state_.programDirectory, proposal, kFilter, QStringLiteral("txt"));
    if (!path)
        return;
    // The label names a file that holds the record, never one that failed.
    if (write(*path, record_.lines()))
        c_.Label5->setText(QFileInfo(*path).fileName());
}

void DisplayLog::PeriodicLogCheck() {
    // The size threshold is in units of 1000 bytes, widened to 64 bits before multiplying: 30
    // means 30000 bytes.
    const bool due = record_.lineCount() >= toInt(c_.Edit91->text()) ||
                     record_.textLength() >= std::int64_t(toInt(c_.Edit4->text())) * 1000;
    if (due) {
        if (c_.CheckBox39->isChecked() &&
            !write(freeName(automaticStem(clock_.now()), QStringLiteral(".txt")), record_.lines()))
            return; // the record stays until a save succeeds
        // The new record is kContinued, 20 empty lines and at most the last 10 lines.
        const int n = record_.lineCount();
        const int first = std::max(0, n - kKeptLines);
        QStringList kept{kContinued};
        for (int i = 0; i < kEmptyLines; ++i)
            kept << QString();
        for (int i = first; i < n; ++i)
            kept << record_.line(i);
        record_.reset(kept);
        // Undo state is reset with the record, so no earlier append can be taken back afterwards.
        record_.resetUndoState();
        showEnd_();
    }
    // Runs after every tick, due or not, but not after a failed automatic save.
    if (hooks_.afterCheck)
        hooks_.afterCheck();
}

void DisplayLog::SaveLogsAtExit() {
    // Closing twice (a second signal while the first close runs) saves once.
    if (exitSaved_)
        return;
    // Set before saving, so a failed save is not tried again.
    exitSaved_ = true;
    const QString stem = automaticStem(clock_.now());
    if (c_.CheckBox39->isChecked() && record_.lineCount() >= kExitMinimumLines) {
        // The end line goes into the record itself before it is written.
        record_.addLine(kExitLine);
        write(freeName(stem, QStringLiteral(".txt")), record_.lines());
    }
    if (hooks_.chatRecordAtExit) {
        const QStringList chat = hooks_.chatRecordAtExit();
        if (!chat.isEmpty())
            write(freeName(stem, kChatTail), chat);
    }
}

void DisplayLog::SaveExplanationPage() {
    const auto path = choosers_.saveFile(state_.programDirectory, kExplanationName, kFilter,
                                         QStringLiteral("txt"));
    if (!path)
        return;
    write(*path, settings::splitLines(c_.RichEdit3->toPlainText()));
}

void DisplayLog::Edit92Change() {
    if (c_.Edit92->text().trimmed().isEmpty()) {
        // setText re-runs this handler, which then starts the timer at 10 minutes.
        c_.Edit92->setText(QStringLiteral("10"));
        return;
    }
    const int minutes = toInt(c_.Edit92->text());
    // Zero or less stops the periodic checks until a positive value is entered.
    if (minutes <= 0) {
        c_.Timer5->stop();
        return;
    }
    // 30 minutes gives 1,800,000 ms; 5000 is capped to 1440, giving 86,400,000 ms.
    c_.Timer5->start(std::min(minutes, kMaxMinutes) * 60000);
}

void DisplayLog::Edit91Change() {
    keepPositive(c_.Edit91, QStringLiteral("1000"));
}

void DisplayLog::Edit4Change() {
    // setText re-runs this handler with "30", which shows the warning.
    if (keepPositive(c_.Edit4, QStringLiteral("30")))
        return; // the change to "30" has shown the warning
    showIfEnabled(messages_, c_.CheckBox19, kSizeWarning);
}

bool DisplayLog::checksOff() const {
    const auto v = numberIn(c_.Edit92);
    // Text that is no number does not count as off.
    return v && *v <= 0;
}

} // namespace quorel
