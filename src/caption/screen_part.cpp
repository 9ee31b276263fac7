/*
 * Keeps a scrolling caption picture in step with a DisplayRecord, and also offers a plain-text
 * editor screen over the same record. Sentences are appended to the record. Its listener calls
 * recordChanged, which updates the tab text, mirrors the change into RichEdit2 on the editor
 * screen, and otherwise starts Timer1. Each Timer1 tick moves the shown line index one step toward
 * the record's line count and draws it on the active SmoothPicture. The parameter boxes feed the
 * scroll state, with steps per line derived as line spacing divided by distance. Edits made in
 * RichEdit2 flow back through replaceLines, and the editorUpdating_ and fromEditor_ flags stop
 * each direction from echoing the other.
 */
#include "caption/screen_part.h"

#include "base/int_text.h"
#include "base/services.h"
#include "caption/smooth_picture.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace quorel {

Q_LOGGING_CATEGORY(lcCaption, "quorel.caption", QtWarningMsg)

namespace {

// The box is written only when its text would differ, so setting a box to the number it already
// shows leaves it and its textChanged handler alone.
void setBox(QLineEdit* e, int v) {
    const QString t = QString::number(v);
    if (e->text() != t)
        e->setText(t);
}

// The first line CheckBox8Click adds ahead of its twenty empty lines.
const QString kMarkerHint = QStringLiteral("＜空行のみ改行のための行追加しました＞");

} // namespace

ScreenPart::ScreenPart(const Controls& c, DisplayRecord& record, StationState& state,
                       Clipboard& clipboard, Messages& messages, QObject* parent)
    : QObject(parent), c_(c), record_(record), station_(state), clipboard_(clipboard),
      messages_(messages) {
    // The state starts from the boxes as the window built them.
    auto boxOr = [](QLineEdit* e, int def) { return intOfBox(e->text()).value_or(def); };
    // Boxes that do not hold a number fall back to these defaults. With 60 in Edit12 and 2 in
    // Edit9, a line moves in 60 / 2 = 30 steps; distance is kept at least 1 so that division
    // cannot be by zero.
    s_.displayLines = s_.userDisplayLines = boxOr(c_.Edit8, 6);
    s_.lineSpacing = boxOr(c_.Edit12, 60);
    s_.distance = s_.baseDistance = std::max(1, boxOr(c_.Edit9, 2));
    s_.stepsPerLine = std::max(1, s_.lineSpacing / s_.distance);
    s_.interval = boxOr(c_.Edit11, 30);
    s_.accelThreshold = boxOr(c_.Edit43, 5);
    s_.accelFactor = boxOr(c_.Edit44, 2);
    // Shown and target counts start equal, so the timer has nothing to scroll until the record
    // grows.
    s_.shownIndex = s_.targetCount = record_.lineCount();
    latch();
    // Kept so that unchecking CheckBox37 can put back the caption that the byte count replaced.
    tabCaption_ = c_.PageControl1->tabText(c_.PageControl1->indexOf(c_.TabSheet1));

    const QFont font = c_.RichEdit2->font();
    const QColor text = c_.RichEdit2->palette().color(QPalette::Text);
    const QColor base = c_.RichEdit2->palette().color(QPalette::Base);
    // Both pictures take the editor's font and colours so every screen looks alike; setDisplayFont
    // and setDisplayBackground keep them matched later.
    for (SmoothPicture* p : {c_.Image1, c_.Image2}) {
        p->renderer().setFont(font);
        p->renderer().setTextColor(text);
        p->renderer().setBackground(base);
    }

    c_.Timer1->setTimerType(Qt::PreciseTimer);
    c_.Timer1->setInterval(s_.interval);
    // Connects a signal to a member handler and runs the handler through reportErrors with
    // messages_, so each slot gets the same error reporting.
    auto on = [this](auto* sender, auto signal, void (ScreenPart::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { reportErrors(messages_, [&] { (this->*handler)(); }); });
    };
    on(c_.Timer1, &QTimer::timeout, &ScreenPart::Timer1Timer);
    on(c_.Edit8, &QLineEdit::textChanged, &ScreenPart::Edit8Change);
    on(c_.Edit9, &QLineEdit::textChanged, &ScreenPart::Edit9Change);
    on(c_.Edit11, &QLineEdit::textChanged, &ScreenPart::Edit11Change);
    on(c_.Edit12, &QLineEdit::textChanged, &ScreenPart::Edit12Change);
    on(c_.Edit43, &QLineEdit::textChanged, &ScreenPart::Edit43Change);
    on(c_.Edit44, &QLineEdit::textChanged, &ScreenPart::Edit44Change);
    on(c_.CheckBox8, &QCheckBox::toggled, &ScreenPart::CheckBox8Click);
    on(c_.CheckBox50, &QCheckBox::toggled, &ScreenPart::CheckBox50Click);
    on(c_.CheckBox67, &QCheckBox::toggled, &ScreenPart::CheckBox67Click);
    on(c_.CheckBox37, &QCheckBox::toggled, &ScreenPart::CheckBox37Click);
    on(c_.Button9, &QPushButton::clicked, &ScreenPart::Button9Click);
    on(c_.Button12, &QPushButton::clicked, &ScreenPart::Button12Click);
    on(c_.Button13, &QPushButton::clicked, &ScreenPart::Button13Click);
    // Changes typed into RichEdit2 go back into the record through editorChanged.
    connect(c_.RichEdit2->document(), &QTextDocument::contentsChange, this,
            [this](int pos, int removed, int added) {
                reportErrors(messages_, [&] { editorChanged(pos, removed, added); });
            });

    // Every record change, whatever caused it, reaches recordChanged through this listener.
    record_.setListener([this](const DisplayRecord::Change& ch) { recordChanged(ch); });
}

DisplayRecord::AppendOptions ScreenPart::appendOptions() const {
    return {c_.CheckBox8->isChecked(), c_.CheckBox50->isChecked()};
}

namespace {

const QString& textOf(const QString& s) {
    return s;
}
const QString& textOf(const text::WireText& s) {
    return s.text();
}

} // namespace

template <typename Sentence> void ScreenPart::appendSentenceAs(const Sentence& s, bool own) {
    qCDebug(lcCaption) << (own ? "own sentence" : "received sentence") << textOf(s);
    lastAppendWasOwn_ = own;
    // columnSplit is an optional callback; when it is set and gives a positive column count, only
    // the plain text of the sentence goes to the column split.
    if (const int columns = columnSplit ? columnSplit() : 0; columns > 0)
        record_.appendColumnSplit(textOf(s), columns, appendOptions());
    else
        record_.append(s, appendOptions());
    // Only received sentences are copied, with CRLF appended, and only while CheckBox24 is
    // checked.
    if (!own && c_.CheckBox24->isChecked())
        clipboard_.setText(textOf(s) + QStringLiteral("\r\n"));
}

void ScreenPart::appendSentence(const QString& s, bool own) {
    appendSentenceAs(s, own);
}

void ScreenPart::appendSentence(const text::WireText& s, bool own) {
    appendSentenceAs(s, own);
}

template <typename Sentence> void ScreenPart::appendOwnLineAs(const Sentence& s) {
    qCDebug(lcCaption) << "own line" << textOf(s);
    lastAppendWasOwn_ = true;
    DisplayRecord::AppendOptions o = appendOptions();
    // When markers are off, own lines are appended without the null-line-only line feed option,
    // whatever appendOptions gave.
    if (!o.markers)
        o.lineFeedOnlyByNullLine = false;
    if (const int columns = columnSplit ? columnSplit() : 0; columns > 0)
        record_.appendColumnSplit(textOf(s), columns, o);
    else
        record_.append(s, o);
}

void ScreenPart::appendOwnLine(const QString& s) {
    appendOwnLineAs(s);
}

void ScreenPart::appendOwnLine(const text::WireText& s) {
    appendOwnLineAs(s);
}

// Unlike the append methods, this neither records who wrote the text nor touches the clipboard.
void ScreenPart::appendColumnSplit(const QString& s, int columns) {
    record_.appendColumnSplit(s, columns, appendOptions());
}

// ---- record-change hook ----------------------------------------------------

void ScreenPart::recordChanged(const DisplayRecord::Change& ch) {
    qCDebug(lcCaption) << "record change: first" << ch.first << "removed" << ch.removed << "added"
                       << ch.added << "bytes" << ch.byteDelta << "lines" << record_.lineCount();
    // While CheckBox37 is checked, the tab shows the record's textLength followed by "Byte",
    // refreshed on every change.
    if (c_.CheckBox37->isChecked()) {
        c_.PageControl1->setTabText(c_.PageControl1->indexOf(c_.TabSheet1),
                                    QString::number(record_.textLength()) + QStringLiteral("Byte"));
    }
    // A change that came from the editor is already there; writing it back would put the lines in
    // a second time.
    if (wordProcessor_ && !fromEditor_)
        applyToEditor(ch);
    // The editor screen does not scroll, so the shown index jumps straight to the end.
    if (wordProcessor_) {
        s_.shownIndex = record_.lineCount();
    } else {
        if (c_.CheckBox5->isChecked()) {
            // targetCount still holds the count from before this change (it is updated below).
            // With base distance 2, factor 2 and threshold 5, being 6 lines behind writes 4 into
            // Edit9, and Edit9Change then applies it.
            if (!s_.accelerating && s_.targetCount - s_.shownIndex > s_.accelThreshold) {
                s_.accelerating = true;
                setBox(c_.Edit9, s_.baseDistance * s_.accelFactor);
            } else if (s_.accelerating && s_.shownIndex >= s_.targetCount) {
                s_.accelerating = false;
                setBox(c_.Edit9, s_.baseDistance);
            }
        }
        if (!c_.Timer1->isActive()) {
            // With CheckBox8 on, the picture is drawn once at rest before scrolling begins;
            // staticRedraw also stops the timer and latches the parameters.
            if (c_.CheckBox8->isChecked()) {
                staticRedraw(c_.Image1);
                if (frameless_)
                    staticRedraw(c_.Image2);
            }
            c_.Timer1->start(s_.interval);
        }
    }
    // Updated only after the acceleration check, so that check measured the backlog before this
    // change.
    s_.targetCount = record_.lineCount();
    emit recordChange(ch);
}

// ---- drawing -----------------------------------------------------------------

void ScreenPart::latch() {
    // The drawing uses only these latched copies, and Timer1Timer latches again only at step 0.
    // Box edits made while a line is moving therefore wait until the next line.
    s_.latchedSteps = s_.stepsPerLine;
    s_.latchedSpacing = s_.lineSpacing;
    s_.latchedDistance = s_.distance;
}

SmoothPicture* ScreenPart::activePicture() const {
    return frameless_ ? c_.Image2 : c_.Image1;
}

void ScreenPart::draw(SmoothPicture* picture) {
    // The vertical offset is the step times the latched distance; for example, step 10 at distance
    // 2 draws 20 below rest.
    picture->render(record_, s_.shownIndex, s_.displayLines, s_.latchedSpacing,
                    s_.step * s_.latchedDistance);
}

// Each tick draws first and then advances. With 30 latched steps a line takes 31 ticks (steps 0 to
// 30); then the shown index moves on and the step returns to 0.
void ScreenPart::Timer1Timer() {
    if (s_.step == 0)
        latch();
    draw(activePicture());
    if (s_.shownIndex < s_.targetCount) {
        // A new interval from Edit11Change takes effect here, on the next tick while lines remain.
        if (c_.Timer1->interval() != s_.interval)
            c_.Timer1->setInterval(s_.interval);
        if (s_.step < s_.latchedSteps) {
            ++s_.step;
            return;
        }
        ++s_.shownIndex;
        s_.step = 0;
    } else {
        // Caught up: the timer stops, and the next recordChanged starts it again.
        c_.Timer1->stop();
        s_.step = 0;
    }
}

void ScreenPart::staticRedraw(SmoothPicture* picture) {
    // Stopping the timer and zeroing the step draws the picture at rest, even if a line was part
    // way through its move.
    c_.Timer1->stop();
    s_.step = 0;
    latch();
    draw(picture);
}

void ScreenPart::redrawBoth() {
    staticRedraw(c_.Image1);
    staticRedraw(c_.Image2);
}

void ScreenPart::startTimerIfIdle() {
    if (!c_.Timer1->isActive()) {
        // Rereads Edit11 and keeps the previous interval when the box holds no number.
        s_.interval = intOfBox(c_.Edit11->text()).value_or(s_.interval);
        c_.Timer1->start(s_.interval);
    }
}

// Neither this nor setDisplayBackground redraws; the pictures show the change at their next draw.
void ScreenPart::setDisplayFont(const QFont& font, const QColor& color) {
    c_.RichEdit2->setFont(font);
    QPalette pal = c_.RichEdit2->palette();
    pal.setColor(QPalette::Text, color);
    c_.RichEdit2->setPalette(pal);
    for (SmoothPicture* p : {c_.Image1, c_.Image2}) {
        p->renderer().setFont(font);
        p->renderer().setTextColor(color);
    }
}

void ScreenPart::setDisplayBackground(const QColor& color) {
    QPalette pal = c_.RichEdit2->palette();
    pal.setColor(QPalette::Base, color);
    c_.RichEdit2->setPalette(pal);
    for (SmoothPicture* p : {c_.Image1, c_.Image2})
        p->renderer().setBackground(color);
}

// A shown index below the line count leaves that many lines for the timer to scroll once it runs
// again.
void ScreenPart::blankScreen(int shownIndex) {
    s_.shownIndex = shownIndex;
    s_.targetCount = record_.lineCount();
    redrawBoth();
}

void ScreenPart::showEnd() {
    resetToEnd();
    staticRedraw(c_.Image1);
    if (frameless_)
        staticRedraw(c_.Image2);
}

// Drops any backlog by showing the last line at rest; it does not draw.
void ScreenPart::resetToEnd() {
    s_.targetCount = s_.shownIndex = record_.lineCount();
    s_.step = 0;
}

// ---- parameter boxes ----------------------------------------------------------

void ScreenPart::Edit8Change() {
    // A negative count is stored as 0, and text that is not a number is ignored.
    if (auto v = intOfBox(c_.Edit8->text()))
        s_.displayLines = s_.userDisplayLines = std::max(0, *v);
}

void ScreenPart::Edit12Change() {
    auto v = intOfBox(c_.Edit12->text());
    if (!v)
        return;
    s_.lineSpacing = *v;
    // For example, spacing 60 at distance 4 gives 15 steps, while spacing 3 at distance 4 gives 0,
    // raised to 1. Edit10 only displays the result.
    s_.stepsPerLine = std::max(1, s_.lineSpacing / std::max(1, s_.distance));
    setBox(c_.Edit10, s_.stepsPerLine);
}

void ScreenPart::Edit11Change() {
    // The interval is at least 1, so the timer never gets 0.
    if (auto v = intOfBox(c_.Edit11->text()))
        s_.interval = std::max(1, *v);
}

void ScreenPart::Edit43Change() {
    if (auto v = intOfBox(c_.Edit43->text()))
        s_.accelThreshold = *v;
}

void ScreenPart::Edit44Change() {
    if (auto v = intOfBox(c_.Edit44->text()))
        s_.accelFactor = *v;
}

bool ScreenPart::autoAdjustApplies() const {
    return c_.CheckBox67->isChecked() && station_.settingsReady;
}

void ScreenPart::Edit9Change() {
    auto v = intOfBox(c_.Edit9->text());
    if (!v)
        return;
    if (*v <= 0) {
        // setText fires textChanged, so this handler runs again at once with 1.
        c_.Edit9->setText(QStringLiteral("1")); // runs this rule again with 1
        return;
    }
    const int spacingBox = intOfBox(c_.Edit12->text()).value_or(s_.lineSpacing);
    // A distance not below the spacing moves a whole line in one step. Typing 80 with spacing 60
    // stores 60, shows it back in Edit9 and sets one step.
    if (*v >= spacingBox) {
        s_.distance = s_.lineSpacing;
        s_.stepsPerLine = 1;
        setBox(c_.Edit10, 1);
        setBox(c_.Edit9, s_.distance);
    } else if (s_.step == 0) {
        // Between two lines the new distance takes effect at once; while a line
        // is moving it would tear the line, so the distance in use stays.
        if (autoAdjustApplies())
            autoLineAdjust();
        // Integer division: spacing 60 at distance 7 gives 8 steps.
        s_.distance = *v;
        s_.lineSpacing = intOfBox(c_.Edit12->text()).value_or(s_.lineSpacing);
        s_.stepsPerLine = s_.lineSpacing / s_.distance;
        // Spacing below the distance would give 0 steps, so the spacing is raised to the distance
        // and shown in Edit12.
        if (s_.stepsPerLine <= 0) {
            s_.stepsPerLine = 1;
            setBox(c_.Edit10, 1);
            s_.lineSpacing = s_.distance;
            setBox(c_.Edit12, s_.distance);
        } else {
            setBox(c_.Edit10, s_.stepsPerLine);
        }
    }
    // While accelerating, baseDistance keeps the value from before acceleration so that
    // recordChanged and leaveWordProcessor can restore it.
    if (!s_.accelerating)
        s_.baseDistance = s_.distance;
}

void ScreenPart::autoLineAdjust() {
    if (!autoAdjustApplies())
        return;
    c_.RichEdit2->resize(c_.Panel6->size());
    // Line height is derived from the point size at 96 per 72: 12 points gives 16. pointSize is -1
    // for a font sized in pixels, and such fonts are skipped by the check below.
    const int h = c_.RichEdit2->font().pointSize() * 96 / 72;
    if (h <= 0)
        return;
    setBox(c_.Edit8, c_.Panel6->height() / h);
    s_.displayLines = s_.userDisplayLines = c_.Panel6->height() / h;
    s_.lineSpacing = h;
    setBox(c_.Edit12, h);
    s_.stepsPerLine = std::max(1, s_.lineSpacing / std::max(1, s_.distance));
    setBox(c_.Edit10, s_.stepsPerLine);
    staticRedraw(c_.Image1);
}

void ScreenPart::Button9Click() {
    // Unchecking the box first keeps autoLineAdjust from overriding the spacing set here.
    c_.CheckBox67->setChecked(false);
    // A zero line count would divide by zero; one line is the least there is.
    const int n = std::max(1, s_.displayLines);
    // Spacing spreads the shown lines over the panel: 300 high for 6 lines gives 50.
    s_.lineSpacing = std::max(1, c_.Panel6->height() / n);
    setBox(c_.Edit12, s_.lineSpacing);
    // Distance is capped at the new spacing so that a line still takes at least one step.
    if (s_.distance >= s_.lineSpacing) {
        s_.distance = s_.lineSpacing;
        setBox(c_.Edit9, s_.distance);
    }
    s_.stepsPerLine = std::max(1, s_.lineSpacing / s_.distance);
    setBox(c_.Edit10, s_.stepsPerLine);
    if (c_.CheckBox67->isChecked()) {
        s_.lineSpacing = s_.distance * s_.stepsPerLine;
        setBox(c_.Edit12, s_.lineSpacing);
    }
    // Ends on the scrolling screen with the input editor focused.
    Button13Click();
}

// ---- option boxes -------------------------------------------------------------

void ScreenPart::CheckBox8Click() {
    if (!c_.CheckBox8->isChecked())
        return;
    // Joined lines need a screen full of lines above them to scroll into.
    if (record_.lineCount() < 20) {
        record_.addLine(kMarkerHint);
        for (int i = 0; i < 20; ++i)
            record_.addLine(QString());
    }
    // The added lines are shown as already scrolled past, not scrolled in.
    resetToEnd();
    redrawBoth();
}

void ScreenPart::CheckBox50Click() {
    // A marker inside a split or ruby-carrying line would be cut or read as
    // part of a word, so markers wait until both are off.
    if (!c_.CheckBox50->isChecked() || !markersRefused || !markersRefused())
        return;
    {
        // The blocker keeps the uncheck from running this handler again.
        const QSignalBlocker quiet(c_.CheckBox50);
        c_.CheckBox50->setChecked(false);
    }
    // The refusal is reported through showIfEnabled, gated by CheckBox19.
    showIfEnabled(messages_, c_.CheckBox19, kMarkersRefused);
}

void ScreenPart::CheckBox67Click() {
    if (c_.CheckBox67->isChecked())
        autoLineAdjust();
}

void ScreenPart::CheckBox37Click() {
    const int idx = c_.PageControl1->indexOf(c_.TabSheet1);
    if (c_.CheckBox37->isChecked())
        c_.PageControl1->setTabText(idx,
                                    QString::number(record_.textLength()) + QStringLiteral("Byte"));
    else
        c_.PageControl1->setTabText(idx, tabCaption_);
}

// ---- screen switching -----------------------------------------------------------

bool ScreenPart::correctionMode() const {
    return c_.CheckBox85->isChecked();
}

void ScreenPart::setInputWarning(bool on) {
    QPalette pal = c_.RichEdit1->palette();
    // Red marks correction mode. ClickFocus keeps tabbing from landing in RichEdit1 while the
    // warning is on.
    pal.setColor(QPalette::Base, on ? QColor(255, 0, 0) : *c_.inputBackground);
    c_.RichEdit1->setPalette(pal);
    c_.RichEdit1->setFocusPolicy(on ? Qt::ClickFocus : Qt::StrongFocus);
}

void ScreenPart::Button12Click() {
    // The button's caption is the screen state: ワ enters the editor screen, 止 enters correction
    // mode with RichEdit2 focused, and 動 leaves correction mode.
    const QString caption = c_.Button12->text();
    if (caption == QStringLiteral("ワ")) {
        wordProcessor_ = true;
        // Scrolling stops because the editor screen replaces the picture.
        c_.Timer1->stop();
        // The editor is filled before it is shown, so it never appears empty or stale.
        loadEditor();
        c_.RichEdit2->setGeometry(0, 0, c_.Panel6->width(), c_.Panel6->height());
        c_.RichEdit2->show();
        c_.RichEdit2->raise();
        c_.RichEdit2->setFocusPolicy(Qt::StrongFocus);
        c_.Button14->show();
        c_.Button12->setText(QStringLiteral("止"));
        emit layoutChanged();
        c_.RichEdit1->setFocus();
    } else if (caption == QStringLiteral("止")) {
        c_.Button12->setText(QStringLiteral("動"));
        c_.CheckBox85->setChecked(true);
        setInputWarning(true);
        c_.RichEdit2->setFocus();
    } else {
        c_.Button12->setText(QStringLiteral("止"));
        c_.CheckBox85->setChecked(false);
        setInputWarning(false);
        c_.RichEdit1->setFocus();
    }
}

// Enter ends correction mode the same way the 動 caption does, without moving focus.
void ScreenPart::endCorrectionModeByEnter() {
    if (!correctionMode())
        return;
    c_.CheckBox85->setChecked(false);
    c_.Button12->setText(QStringLiteral("止"));
    setInputWarning(false);
}

void ScreenPart::leaveWordProcessor() {
    wordProcessor_ = false;
    c_.Button12->setText(QStringLiteral("ワ"));
    c_.CheckBox85->setChecked(false);
    setInputWarning(false);
    // Leaving mid-acceleration puts Edit9 back to the base distance.
    if (s_.accelerating) {
        s_.accelerating = false;
        setBox(c_.Edit9, s_.baseDistance);
    }
    c_.RichEdit2->hide();
    // Parked 20 below the panel so it stays out of view; Panel6Resize keeps the same placement.
    c_.RichEdit2->setGeometry(0, c_.Panel6->height() + 20, c_.Panel6->width(), c_.Panel6->height());
    resetToEnd();
    staticRedraw(c_.Image1);
    c_.RichEdit2->setFocusPolicy(Qt::ClickFocus);
    c_.Button14->hide();
    emit layoutChanged();
}

void ScreenPart::Button13Click() {
    leaveWordProcessor();
    c_.RichEdit1->setFocus();
}

void ScreenPart::setImmediateDistance(int distance) {
    distance = std::max(1, distance);
    s_.distance = s_.baseDistance = distance;
    s_.lineSpacing = std::max(1, intOfBox(c_.Edit12->text()).value_or(s_.lineSpacing));
    s_.stepsPerLine = std::max(1, s_.lineSpacing / distance);
    latch();
    setBox(c_.Edit10, s_.stepsPerLine);
    setBox(c_.Edit9, distance);
}

int ScreenPart::screenKind() const {
    // 0 is the scrolling screen, 1 the editor screen with Button14 shown, and 2 the editor screen
    // without it.
    if (!wordProcessor_)
        return 0;
    return c_.Button14->isHidden() ? 2 : 1;
}

void ScreenPart::setScreenKind(int kind) {
    if (kind == 0) {
        if (wordProcessor_)
            leaveWordProcessor();
        return;
    }
    // This relies on the caption being ワ whenever the editor screen is off, which
    // leaveWordProcessor guarantees.
    if (!wordProcessor_)
        Button12Click(); // "ワ": onto the word-processor screen
    c_.Button14->setVisible(kind == 1);
}

void ScreenPart::Panel6Resize() {
    if (!wordProcessor_)
        c_.RichEdit2->setGeometry(0, c_.Panel6->height() + 20, c_.Panel6->width(),
                                  c_.Panel6->height());
    else
        c_.RichEdit2->setGeometry(0, 0, c_.Panel6->width(), c_.Panel6->height());
    // Only Image1 follows the panel size here.
    c_.Image1->setGeometry(0, 0, c_.Panel6->width(), c_.Panel6->height());
    if (station_.settingsReady) {
        autoLineAdjust();
        redrawBoth();
    } else {
        // Keep the picture whole while the station starts up.
        draw(c_.Image1);
    }
    // Whatever was waiting to scroll is dropped after the resize.
    resetToEnd();
}

// ---- word-processor screen -------------------------------------------------------

void ScreenPart::loadEditor() {
    // The flag keeps the contentsChange that setPlainText fires from flowing back into the record.
    // CRLF becomes LF so that each record line is one block.
    editorUpdating_ = true;
    QString text = record_.textForm();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    c_.RichEdit2->setPlainText(text);
    editorUpdating_ = false;
}

void ScreenPart::applyToEditor(const DisplayRecord::Change& ch) {
    QTextDocument* doc = c_.RichEdit2->document();
    editorUpdating_ = true;
    QTextCursor cur(doc);
    const QTextBlock firstBlock = doc->findBlockByNumber(ch.first);
    // The first changed line has no block in the editor, so the whole text is reloaded instead of
    // patched.
    if (!firstBlock.isValid()) {
        editorUpdating_ = false;
        loadEditor();
        return;
    }
    cur.setPosition(firstBlock.position());
    // The selection runs from the first removed block to the block after the removed ones, or to
    // the end of the text when there is none.
    const QTextBlock after = doc->findBlockByNumber(ch.first + ch.removed);
    if (after.isValid())
        cur.setPosition(after.position(), QTextCursor::KeepAnchor);
    else
        cur.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QString text;
    // Each inserted line ends in a newline unless it is the last line of a record whose last line
    // is not terminated.
    for (int i = ch.first; i < ch.first + ch.added; ++i) {
        text += record_.line(i);
        if (i + 1 < record_.lineCount() || record_.lastLineTerminated())
            text += QLatin1Char('\n');
    }
    cur.insertText(text);
    editorUpdating_ = false;
}

void ScreenPart::editorChanged(int pos, int removed, int added) {
    Q_UNUSED(removed);
    if (editorUpdating_ || !wordProcessor_)
        return;
    QTextDocument* doc = c_.RichEdit2->document();
    const int blocks = doc->blockCount();
    // An empty last block means the text ends in a newline, so that block is not a line.
    const bool terminated = doc->lastBlock().text().isEmpty();
    const int newLines = terminated ? blocks - 1 : blocks;
    const int oldLines = record_.lineCount();
    const int oldBlocks = record_.lastLineTerminated() ? oldLines + 1 : oldLines;
    const int first = doc->findBlock(pos).blockNumber();
    QTextBlock lastNewBlock = doc->findBlock(pos + added);
    const int lastNew = lastNewBlock.isValid() ? lastNewBlock.blockNumber() : blocks - 1;
    const int lastOld = lastNew - (blocks - oldBlocks);
    // Both bounds are clamped to the record so replaceLines never gets a start past the end or a
    // negative count.
    const int from = std::min(std::max(first, 0), oldLines);
    const int count = std::max(0, std::min(lastOld, oldLines - 1) - from + 1);
    QStringList lines;
    for (int b = from; b <= std::min(lastNew, newLines - 1); ++b)
        lines << doc->findBlockByNumber(b).text();
    // The flag tells recordChanged not to write this change back into the editor it came from.
    fromEditor_ = true;
    record_.replaceLines(from, count, lines, terminated);
    fromEditor_ = false;
}

} // namespace quorel
