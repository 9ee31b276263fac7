/*
 * Wires each sub input pane to sending, clearing and key handling, carried out through the shared
 * input part, input aids and clipboard. The constructor connects every pane's key-down, Enter,
 * key-up, input-method commit and text-change signals, each slot running its work inside
 * reportErrors with the window's messages. The optional hooks are called only when set. A pane is
 * emptied only when the send returns 0, and sending_ keeps that emptying from reaching the input
 * aids as typing. The two check box slots keep the screen's line wrap and the column split
 * consistent.
 */
#include "windows/prepared/sub_input.h"

#include "base/services.h"
#include "caption/input_aids.h"
#include "caption/input_part.h"
#include "ui/messages.h"
#include "windows/prepared/sub_input_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>

namespace quorel {

SubInput::SubInput(const Controls& c, InputPart& input, InputAids& aids, Clipboard& clipboard,
                   Messages& messages, QObject* parent)
    : QObject(parent), c_(c), input_(input), aids_(aids), clipboard_(clipboard),
      messages_(messages) {
    TForm14& w = *c_.form;
    for (SubPane* pane : w.panes) {
        // The handled flag is passed through unchanged, and keyDown sets it for the keys it takes
        // from the editor.
        connect(pane, &InputEdit::keyDown, this, [this, pane](QKeyEvent* e, bool* handled) {
            reportErrors(messages_, [&] { keyDown(pane, e, handled); });
        });
        connect(pane, &InputEdit::enterPressed, this,
                [this, pane] { reportErrors(messages_, [&] { sendPane(pane); }); });
        connect(pane, &InputEdit::keyUp, this, [this, pane](QKeyEvent* e) {
            if (hooks_.report)
                reportErrors(messages_, [&] { hooks_.report(pane, e->key()); });
        });
        // The keys an input method consumes never reach the pane.
        connect(pane, &InputEdit::committed, this, [this, pane] {
            if (hooks_.report)
                reportErrors(messages_, [&] { hooks_.report(pane, 0); });
        });
        connect(pane, &QTextEdit::textChanged, this, [this, pane] {
            // Edits made by emptyAfterSend run with sending_ set, so they are not reported to the
            // aids as input.
            if (!sending_)
                reportErrors(messages_, [&] { aids_.inputChanged(pane); });
        });
    }
    connect(w.CheckBox37, &QCheckBox::toggled, this,
            [this] { reportErrors(messages_, [&] { CheckBox37Click(); }); });
    connect(w.CheckBox45, &QCheckBox::toggled, this,
            [this] { reportErrors(messages_, [&] { CheckBox45Click(); }); });
}

void SubInput::Button10Click() {
    TForm14& w = *c_.form;
    w.move(0, 0);
    // Four fifths of the main window's width, and room for two panes of pane 0's height plus 60: a
    // main window 1000 wide with a pane 100 high gives 800 by 260.
    w.resize(c_.mainWindow->width() * 4 / 5, 2 * w.paneHeight(0) + 60);
    w.PageControl1->setCurrentWidget(w.TabSheet1);
    w.show();
    w.raise();
    w.activateWindow();
}

QTextEdit* SubInput::focusedPane() const {
    for (SubPane* pane : c_.form->panes)
        if (pane->hasFocus())
            return pane;
    return nullptr;
}

// Only RichEdit1 and RichEdit2 are returned here, while focusedPane walks the form's panes array.
QList<QTextEdit*> SubInput::panes() const {
    return {c_.form->RichEdit1, c_.form->RichEdit2};
}

QList<QWidget*> SubInput::panels() const {
    return {c_.form->Panel1, c_.form->Panel2, c_.form->Panel3};
}

int SubInput::columns() const {
    if (!c_.form->CheckBox45->isChecked())
        return 0;
    bool ok = false;
    const int n = c_.form->Edit20->text().trimmed().toInt(&ok);
    return ok ? std::max(n, 0) : c_.form->UpDown14->value();
}

int SubInput::sendPane(QTextEdit* pane) {
    QTextCharFormat f;
    f.setFontPointSize(pane->font().pointSizeF());
    // Merges the pane font's point size into the current character format before the text is read
    // and sent.
    pane->mergeCurrentCharFormat(f);
    const bool beforeCaret = c_.CheckBox53->isChecked();
    const QString whole = pane->toPlainText();
    // With CheckBox53 ticked only the text before the caret goes: "abc|def" sends "abc".
    const QString s = beforeCaret ? whole.left(pane->textCursor().position()) : whole;
    // The typist's text in the input part stays where it is.
    const int r = input_.sendSentence(wireText(s), InputPart::Source::Elsewhere);
    // Any result other than 0 leaves the text in the pane to be corrected.
    if (r == 0)
        emptyAfterSend(pane, beforeCaret);
    return r;
}

void SubInput::emptyAfterSend(QTextEdit* pane, bool beforeCaret) {
    // The rollback restores sending_ when the function leaves, by return or by an exception.
    const QScopedValueRollback<bool> own(sending_, true);
    QTextCursor cur = pane->textCursor();
    if (beforeCaret) {
        // Collapses any selection to the caret, then extends back to 0, so only the text before
        // the caret is removed.
        cur.setPosition(cur.position());
        cur.setPosition(0, QTextCursor::KeepAnchor);
    } else {
        cur.select(QTextCursor::Document);
    }
    cur.removeSelectedText();
    // When the first line is left empty and a speaker name is set, the name is put back at the
    // start, with the caret after it.
    if (pane->document()->firstBlock().text().isEmpty() && !c_.Edit31->text().isEmpty()) {
        cur.setPosition(0);
        cur.insertText(c_.Edit31->text());
    }
    pane->setTextCursor(cur);
}

void SubInput::blankLinesKey(QTextEdit* pane) {
    // The aids are told the sentence ended before the send, whether or not it is accepted.
    aids_.sentenceEnded();
    const bool beforeCaret = c_.CheckBox53->isChecked();
    const QString whole = pane->toPlainText();
    const QString m = beforeCaret ? whole.left(pane->textCursor().position()) : whole;
    // A refused sentence stays in the pane.
    if (input_.sendBetweenBlankLines(wireText(m), c_.CheckBox13->isChecked()) == 0)
        emptyAfterSend(pane, beforeCaret);
}

void SubInput::clearPane(QTextEdit* pane) {
    QTextCharFormat f;
    f.setFontPointSize(pane->font().pointSizeF());
    pane->mergeCurrentCharFormat(f);
    QTextCursor cur(pane->document());
    cur.select(QTextCursor::Document);
    const QString cut = wireText(cur.selectedText());
    // The aids hear of the end even for an empty pane, which then returns before the undo stack or
    // clipboard is touched.
    aids_.sentenceEnded();
    if (cut.isEmpty())
        return;
    // One edit step, so the pane's own undo (Ctrl+Z) brings it all back.
    cur.beginEditBlock();
    cur.removeSelectedText();
    cur.endEditBlock();
    pane->setTextCursor(cur);
    // The text is read before it is removed, so the clipboard gets the whole cut.
    clipboard_.setText(cut);
}

void SubInput::keyDown(QTextEdit* pane, QKeyEvent* e, bool* handled) {
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // The aids see every key before the switch picks one.
    aids_.keyDown();
    switch (e->key()) {
    case Qt::Key_Escape:
        clearPane(pane);
        *handled = true;
        break;
    case Qt::Key_F9:
        // F9 counts as handled even without an undo hook, so the editor never receives it.
        if (hooks_.undo)
            hooks_.undo(shift, pane);
        *handled = true;
        break;
    case Qt::Key_F12:
        blankLinesKey(pane);
        *handled = true;
        break;
    case Qt::Key_F11:
        // The F11 hook goes first; the aids get the key only when the hook is absent or returns
        // false.
        if ((hooks_.f11 && hooks_.f11(shift)) || aids_.functionKey(pane, e->key(), shift))
            *handled = true;
        break;
    default:
        // F12 is taken by its own case, so here the range means F1 to F11, handled only when the
        // aids accept the key.
        if (e->key() >= Qt::Key_F1 && e->key() <= Qt::Key_F12 &&
            aids_.functionKey(pane, e->key(), shift))
            *handled = true;
        break;
    }
}

void SubInput::CheckBox37Click() {
    TForm14& w = *c_.form;
    if (w.CheckBox37->isChecked()) {
        c_.displayRecord->setLineWrapMode(QPlainTextEdit::NoWrap);
    } else {
        c_.displayRecord->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // setChecked emits toggled when the state changes, so CheckBox45Click runs for the split
        // too.
        w.CheckBox45->setChecked(false);
        if (hooks_.rubyOff)
            hooks_.rubyOff();
    }
    if (hooks_.redraw)
        hooks_.redraw();
}

void SubInput::CheckBox45Click() {
    TForm14& w = *c_.form;
    if (!w.CheckBox45->isChecked()) {
        if (hooks_.rubyOff)
            hooks_.rubyOff();
        return;
    }
    // Markers and the split would both cut the lines: the split wins.
    if (c_.CheckBox50->isChecked()) {
        c_.CheckBox50->setChecked(false);
        // The message appears only while CheckBox19 enables messages.
        showIfEnabled(messages_, c_.CheckBox19, kMarkersOff);
    }
    // A split line must never wrap again at the screen's edge.
    if (!w.CheckBox37->isChecked()) {
        // Ticking it emits toggled, and CheckBox37Click then sets no-wrap on the screen and
        // redraws.
        w.CheckBox37->setChecked(true);
        showIfEnabled(messages_, c_.CheckBox19, kNoWrapOn);
    }
}

} // namespace quorel
