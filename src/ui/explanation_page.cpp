#include "ui/explanation_page.h"

#include "text/cp932.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace quorel {

void appendExplanationLine(QTextEdit* page, const QString& text) {
    // Notes quote datagrams: every break the page makes a line of is written
    // as LF, so that the lines counted are the lines the page will hold.
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    line.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // The lines a full page is about to drop are handed on first.
    QTextDocument* doc = page->document();
    if (auto* explanation = dynamic_cast<ExplanationPage*>(page);
        explanation != nullptr && doc->maximumBlockCount() > 0) {
        const int added = int(line.count(QLatin1Char('\n'))) + (doc->isEmpty() ? 0 : 1);
        const int leaving = doc->blockCount() + added - doc->maximumBlockCount();
        QStringList lines;
        for (QTextBlock b = doc->begin(); b.isValid() && lines.size() < leaving; b = b.next())
            lines << b.text();
        if (!lines.isEmpty())
            explanation->linesLeaving(lines);
    }
    // QTextEdit::append would guess from the text whether it is HTML.
    QScrollBar* bar = page->verticalScrollBar();
    const bool atBottom = bar->value() >= bar->maximum();
    QTextCursor cursor(page->document());
    cursor.movePosition(QTextCursor::End);
    if (!page->document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(line, QTextCharFormat());
    if (atBottom)
        bar->setValue(bar->maximum());
}

ExplanationPage::ExplanationPage(QWidget* parent)
    : QTextEdit(parent), moving_([this](const QString& l) { note(l); }),
      failed_([this](const QString& l) { note(l); }) {}

void ExplanationPage::tell(CoalescedNote& notes, const QString& text) {
    // After the line being appended, never inside its append.
    if (note)
        QTimer::singleShot(0, this, [&notes, text] { notes.add(text); });
}

void ExplanationPage::linesLeaving(const QStringList& lines) {
    if (!recordPath || full_)
        return;
    // A record deleted by hand during the run gives way to a new one: writing on
    // into the deleted file would keep the lines where nobody can read them.
    if (record_.isOpen() && !QFileInfo::exists(record_.fileName()))
        record_.close();
    if (!record_.isOpen()) {
        record_.setFileName(recordPath());
        if (!record_.open(QIODevice::WriteOnly | QIODevice::Append)) {
            cannotKeep();
            return;
        }
        tell(moving_, kMoving.arg(QDir::toNativeSeparators(record_.fileName())));
    }
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += text::encode(l) + "\r\n";
    if (record_.size() + bytes.size() > kRecordBytes) {
        full_ = true;
        record_.close();
        tell(failed_, kRecordFull);
        return;
    }
    // Whole lines or none: a failed write is cut back.
    const qint64 before = record_.size();
    if (record_.write(bytes) != bytes.size() || !record_.flush()) {
        record_.resize(before);
        cannotKeep();
        return;
    }
    failing_ = false;
}

void ExplanationPage::cannotKeep() {
    // Told once until a save works again: the line saying so pushes out a
    // line of its own, which could not be saved either.
    if (!failing_)
        tell(failed_, kCannotKeep.arg(record_.errorString()));
    failing_ = true;
}

} // namespace quorel
