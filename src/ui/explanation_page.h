#pragma once
// The explanation page of the main window, where the station notes what
// happened, and the one way lines are added to it.

#include "base/services.h"

#include <QFile>
#include <QStringList>
#include <QTextEdit>
#include <functional>

namespace quorel {

// Adds a line to the explanation page. Lines carry text from other stations,
// so it goes in as plain text and is never read as markup.
void appendExplanationLine(QTextEdit* page, const QString& line);

// The explanation page: it keeps its newest lines (the document's maximum
// block count), and with a record path set, every line that leaves it is
// appended to that file first, so that a flood of notes cannot cost the
// station's earlier ones. The file is bounded too: past kRecordBytes the
// lines leave unsaved, and the page says so.
class ExplanationPage final : public QTextEdit {
public:
    static constexpr qint64 kRecordBytes = 16 * 1024 * 1024;
    static inline const QString kMoving =
        QStringLiteral("説明ページの古い行を自動保存ファイルに移しています：%1");
    static inline const QString kRecordFull = QStringLiteral(
        "説明ページの自動保存ファイルが大きくなりすぎたため、古い行は保存せずに消しています。");
    static inline const QString kCannotKeep =
        QStringLiteral("説明ページの古い行を自動保存できません（%1）。古い行は消えます。");

    explicit ExplanationPage(QWidget* parent = nullptr);
    // The file the leaving lines go to, asked once when the first one leaves;
    // without it they simply go.
    std::function<QString()> recordPath;
    // A dated line on this page.
    std::function<void(const QString&)> note;

    // The page is about to drop these lines from its start.
    void linesLeaving(const QStringList& lines);

private:
    void tell(CoalescedNote& notes, const QString& text);
    void cannotKeep();
    QFile record_;
    bool full_ = false;
    bool failing_ = false;
    CoalescedNote moving_;
    CoalescedNote failed_;
};

} // namespace quorel
