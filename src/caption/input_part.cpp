/*
 * Sends sentences from the input editor RichEdit1 or from other callers. A sentence is checked
 * against the byte limit, put on the screen or into the recent record, optionally copied to the
 * clipboard, passed to the caption link or the palette, and then the input may be emptied. Key
 * signals from RichEdit1 become Escape clearing, F9 undo, function keys passed to hooks, and Enter
 * sending. The hooks let other parts join in. The sending_ flag hides the emptying after a send
 * from the changed hook.
 */
#include "caption/input_part.h"

#include "base/services.h"
#include "caption/caption_link.h"
#include "caption/input_edit.h"
#include "caption/screen_part.h"
#include "text/cp932.h"
#include "ui/messages.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>

namespace quorel {

// Converts every kind of line break to CR LF. CR LF is first collapsed to LF so it is not doubled.
// Example: "a\r\nb\nc" becomes "a\r\nb\r\nc".
QString wireText(QString t) {
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

// The link takes precedence. watch_ receives the text only when there is no link, and with
// neither, nothing is sent.
void CaptionOut::send(const text::WireText& s) const {
    if (link_)
        link_->SendCaption(s);
    else if (watch_)
        watch_(s.text());
}

void CaptionOut::operator()(const QString& s) const {
    if (link_)
        link_->SendCaption(s);
    else if (watch_)
        watch_(s);
}

const text::WireText& InputPart::lineFeedToken() {
    // A function-local static, so it is built once, on first use.
    static const text::WireText token = text::WireText::sanitise(kLineFeedToken);
    return token;
}

InputPart::InputPart(const Controls& c, ScreenPart& screen, Clipboard& clipboard,
                     Messages& messages, QObject* parent)
    : QObject(parent), c_(c), screen_(screen), clipboard_(clipboard), messages_(messages) {
    connect(c_.RichEdit1, &InputEdit::keyDown, this, [this](QKeyEvent* e, bool* handled) {
        reportErrors(messages_, [&] { RichEdit1KeyDown(e, handled); });
    });
    connect(c_.RichEdit1, &InputEdit::enterPressed, this,
            [this] { reportErrors(messages_, [&] { RichEdit1EnterPress(); }); });
    // A committed input-method text is treated as a key release with key 0, so the keyReleased
    // hook runs for it too.
    connect(c_.RichEdit1, &InputEdit::committed, this, [this] {
        reportErrors(messages_, [&] {
            QKeyEvent none(QEvent::KeyRelease, 0, Qt::NoModifier);
            RichEdit1KeyUp(&none);
        });
    });
    connect(c_.RichEdit1, &InputEdit::keyUp, this,
            [this](QKeyEvent* e) { reportErrors(messages_, [&] { RichEdit1KeyUp(e); }); });
    // sending_ is set while the input is emptied after a send, so that emptying is not reported as
    // typing.
    connect(c_.RichEdit1, &QTextEdit::textChanged, this, [this] {
        if (!sending_ && hooks_.changed)
            reportErrors(messages_, [&] { hooks_.changed(); });
    });
}

// Returns 1 and shows kTooLong when the encoded form exceeds kSentenceLimit, and returns 0
// otherwise. Only a send from the input part empties the input.
int InputPart::sendSentence(const QString& sentence, Source from) {
    // Encoded once: the limit counts these bytes, and the cleaned sentence
    // carries them on to the screen and the members.
    const QByteArray encoded = text::encode(sentence);
    if (encoded.size() > kSentenceLimit) {
        showIfEnabled(messages_, c_.CheckBox19, kTooLong);
        return 1;
    }
    // A successful send lifts any suppression of automatic sending.
    autoSendSuppressed_ = false;
    const text::WireText s = text::WireText::sanitiseEncoded(encoded);

    if (c_.CheckBox21->isChecked())
        screen_.record().pushRecent(s.text());
    else
        screen_.appendSentence(s, true);

    if (hooks_.partnerNominated && hooks_.partnerNominated() && hooks_.blankPartnerMonitor)
        hooks_.blankPartnerMonitor();

    // An empty sentence goes out as the line-feed token, and that token is not copied to the
    // clipboard.
    const text::WireText& out = s.isEmpty() ? lineFeedToken() : s;
    if (c_.CheckBox41->isChecked() && out.text() != kLineFeedToken)
        clipboard_.setText(out.text() + QStringLiteral("\r\n"));

    if (c_.CheckBox22->isChecked())
        sendOn(out);

    if (from == Source::InputPart) {
        const QScopedValueRollback<bool> own(sending_, true);
        emptyAfterSend();
    }
    if (hooks_.sent)
        hooks_.sent();
    return 0;
}

void InputPart::sendOn(const text::WireText& s) {
    if (c_.CheckBox21->isChecked()) {
        if (hooks_.sendToPalette)
            hooks_.sendToPalette(s.text());
    } else {
        hooks_.sendCaption.send(s);
    }
}

// Same checks as sendSentence, but it sends a blank line, the sentence, and optionally a further
// blank line. Each blank goes out as the line-feed token. The input is not emptied.
int InputPart::sendBetweenBlankLines(const QString& sentence, bool blankAfter) {
    const QByteArray encoded = text::encode(sentence);
    if (encoded.size() > kSentenceLimit) {
        showIfEnabled(messages_, c_.CheckBox19, kTooLong);
        return 1;
    }
    autoSendSuppressed_ = false;
    const text::WireText s = text::WireText::sanitiseEncoded(encoded);
    QList<text::WireText> pieces{text::WireText(), s};
    if (blankAfter)
        pieces << text::WireText();

    for (const text::WireText& p : pieces) {
        if (c_.CheckBox21->isChecked())
            screen_.record().pushRecent(p.text());
        else
            screen_.appendOwnLine(p);
    }
    if (hooks_.partnerNominated && hooks_.partnerNominated() && hooks_.blankPartnerMonitor)
        hooks_.blankPartnerMonitor();
    if (c_.CheckBox41->isChecked() && !s.isEmpty())
        clipboard_.setText(s.text() + QStringLiteral("\r\n"));
    if (c_.CheckBox22->isChecked()) {
        for (const text::WireText& p : pieces)
            sendOn(p.isEmpty() ? lineFeedToken() : p);
    }
    if (hooks_.sent)
        hooks_.sent();
    return 0;
}

void InputPart::emptyAfterSend() {
    QTextCursor cur = c_.RichEdit1->textCursor();
    // With CheckBox53 ticked, only the selection goes. sendInputPart selected the text before the
    // caret, so the rest stays.
    if (c_.CheckBox53->isChecked()) {
        cur.removeSelectedText();
    } else {
        cur.select(QTextCursor::Document);
        cur.removeSelectedText();
    }
    if (c_.RichEdit1->document()->firstBlock().text().isEmpty() && !c_.Edit31->text().isEmpty()) {
        cur.setPosition(0);
        cur.insertText(c_.Edit31->text());
    }
    c_.RichEdit1->setTextCursor(cur);
}

// Example with CheckBox53 ticked and "abc|def": "abc" is selected and sent, and emptyAfterSend
// then leaves "def".
int InputPart::sendInputPart() {
    QTextCursor cur = c_.RichEdit1->textCursor();
    QString s;
    if (c_.CheckBox53->isChecked()) {
        const int caret = cur.position();
        cur.setPosition(0);
        cur.setPosition(caret, QTextCursor::KeepAnchor);
        c_.RichEdit1->setTextCursor(cur);
        s = wireText(cur.selectedText());
    } else {
        s = wireText(c_.RichEdit1->toPlainText());
    }
    return sendSentence(s);
}

// Returns the size for typing to the editor's base font size.
void InputPart::resetTypingFont() {
    QTextCharFormat f;
    f.setFontPointSize(c_.RichEdit1->font().pointSizeF());
    c_.RichEdit1->mergeCurrentCharFormat(f);
}

// An empty input leaves the clipboard untouched. The cut text is copied with CR LF line breaks.
void InputPart::clearInput() {
    resetTypingFont();
    QTextCursor cur(c_.RichEdit1->document());
    cur.select(QTextCursor::Document);
    const QString cut = wireText(cur.selectedText());
    if (cut.isEmpty())
        return;
    // One edit step, so the editor's own undo (Ctrl+Z) brings it all back.
    cur.beginEditBlock();
    cur.removeSelectedText();
    cur.endEditBlock();
    c_.RichEdit1->setTextCursor(cur);
    clipboard_.setText(cut);
}

void InputPart::RichEdit1KeyDown(QKeyEvent* e, bool* handled) {
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // The keyDown hook runs for every key before the key's own handling.
    if (hooks_.keyDown)
        hooks_.keyDown();
    switch (e->key()) {
    case Qt::Key_Escape:
        clearInput();
        if (hooks_.cleared)
            hooks_.cleared();
        *handled = true;
        break;
    case Qt::Key_F9:
        if (hooks_.undo)
            hooks_.undo(shift);
        *handled = true;
        break;
    case Qt::Key_F11:
        // F11 is tried on the f11 hook first and falls back to the function-key hook.
        if ((hooks_.f11 && hooks_.f11(shift)) ||
            (hooks_.functionKey && hooks_.functionKey(e->key(), shift)))
            *handled = true;
        break;
    default:
        if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12 && hooks_.functionKey &&
            hooks_.functionKey(e->key(), shift))
            *handled = true;
        break;
    }
}

// Enter resets the typing size, starts the screen's timer if it is idle, and ends correction mode
// before sending.
void InputPart::RichEdit1EnterPress() {
    resetTypingFont();
    screen_.startTimerIfIdle();
    screen_.endCorrectionModeByEnter();
    sendInputPart();
}

void InputPart::RichEdit1KeyUp(QKeyEvent* e) {
    if (hooks_.keyReleased)
        hooks_.keyReleased(e);
}

} // namespace quorel
