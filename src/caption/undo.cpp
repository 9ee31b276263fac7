/*
 * Takes back the newest sentence of the display record, with Del and Cls as cruder edits of its
 * end, and mirrors each of the three to other stations as a plain command word over NMUDP9. An own
 * undo trims the record through removeNewest, gives the sentence's text back to an input editor
 * through putBack, then drops it from the recent list; a received undo trims without giving
 * anything back. Received words are applied at once or, while CheckBox85 (correction mode) is
 * ticked, handed to hold as marked tokens. The constructor wires the rules that tie the checkboxes
 * together.
 */
#include "caption/undo.h"

#include "base/services.h"
#include "caption/input_part.h"
#include "caption/screen_part.h"
#include "members/member_list.h"
#include "net/lumo_link.h"
#include "net/nmudp.h"
#include "text/cp932.h"
#include "ui/messages.h"
#include "wire/display_record.h"
#include "wire/port_plan.h"

#include <QCheckBox>
#include <QLoggingCategory>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace quorel {

Q_LOGGING_CATEGORY(lcUndo, "quorel.undo", QtWarningMsg)

Undo::Undo(const Controls& c, DisplayRecord& record, ScreenPart& screen, InputPart& input,
           MemberList& members, const LumoLink& lumo, StationState& state, Messages& messages,
           QObject* parent)
    : QObject(parent), c_(c), record_(record), screen_(screen), input_(input), members_(members),
      lumo_(lumo), state_(state), messages_(messages) {
    // Every datagram on NMUDP9 is routed to the command handler.
    c_.NMUDP9->OnDataReceived = [this](TNMUDP* s, int n, const QString& f, int p) {
        NMUDP9DataReceived(s, n, f, p);
    };
    connect(c_.CheckBox47, &QCheckBox::toggled, this, [this](bool on) {
        reportErrors(messages_, [&] {
            // A jump to the bottom after Del/Cls and undo would confuse the
            // reader, so F11's users get the screen left as it is.
            if (on && c_.CheckBox40->isChecked()) {
                c_.CheckBox40->setChecked(false);
                // The note is held back while settings are still loading, so a loaded combination
                // that unticks CheckBox40 shows no message.
                if (state_.settingsReady)
                    showIfEnabled(messages_, c_.CheckBox19, kUndoF11Note);
            }
        });
    });
    connect(c_.CheckBox35, &QCheckBox::toggled, this, [this](bool on) {
        // CheckBox36 only makes sense with CheckBox35, so unticking 35 unticks 36.
        if (!on)
            c_.CheckBox36->setChecked(false);
    });
    connect(c_.CheckBox36, &QCheckBox::toggled, this, [this](bool on) {
        reportErrors(messages_, [&] {
            // Ticking 36 without 35 is undone at once and explained.
            if (on && !c_.CheckBox35->isChecked()) {
                c_.CheckBox36->setChecked(false);
                showIfEnabled(messages_, c_.CheckBox19, kNeeds35);
            }
        });
    });
}

// Growth history g holds byte counts of the latest appends, newest first: one entry per append
// normally, two with markers and null-line feeds, three with markers alone. Returns false,
// changing nothing, when g[0] is zero or less.
bool Undo::removeNewest() {
    auto& g = record_.growthHistory();
    if (g[0] <= 0)
        return false;
    const bool markers = c_.CheckBox50->isChecked();
    const bool nullLineOnly = c_.CheckBox8->isChecked();
    const std::int64_t L = record_.textLength();
    std::int64_t count = 0, start = 0;
    int dropped = 1;
    int window = 5; // five appends can be taken back
    if (markers && nullLineOnly) {
        count = g[0] - 2;
        start = L - count - 4;
        dropped = 2;
        window = 10;
    } else if (markers) {
        count = g[1];
        start = L - g[1] - g[0] - 2;
        dropped = 3;
        window = 15;
    } else if (nullLineOnly) {
        // The sentence is followed by a two-byte line break that stays: with L 100 and g[0] 12,
        // bytes 86 to 97 go.
        count = g[0];
        start = L - g[0] - 2;
    } else {
        // Plain case: with L 100 and g[0] 12, bytes 88 to 99 go.
        count = g[0];
        start = L - g[0];
    }
    record_.removeBytes(start, count);
    // Shifts the history by the entries of the removed append and zero-fills the end, e.g.
    // [a,b,c,d,e] becomes [b,c,d,e,0].
    for (int i = 0; i < window; ++i)
        g[static_cast<std::size_t>(i)] =
            i + dropped < window
                ? g[static_cast<std::size_t>(i) + static_cast<std::size_t>(dropped)]
                : 0;
    record_.setLastLength(record_.textLength());
    return true;
}

// `into` must not be null. Unless CheckBox36 is ticked with 35, the text gets a line of its own
// when CheckBox35 is ticked and the editor holds anything; with Shift it goes after the existing
// text, otherwise before it.
void Undo::putBack(const QString& s, bool shift, QTextEdit* into) {
    QTextDocument* doc = into->document();
    QTextCursor cur(doc);
    const bool empty = into->toPlainText().isEmpty();
    // The editor holds line breaks as blocks.
    QString text = s;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!c_.CheckBox35->isChecked()) {
        if (shift) {
            // A block's length counts its separator, so one less is the spot just before the first
            // line break.
            cur.setPosition(doc->firstBlock().position() + doc->firstBlock().length() - 1);
            cur.insertText(text);
        } else {
            cur.setPosition(0);
            cur.insertText(text);
        }
    } else if (empty) {
        cur.insertText(text);
    } else if (!c_.CheckBox36->isChecked() || text.isEmpty()) {
        if (shift) {
            cur.movePosition(QTextCursor::End);
            cur.insertText(QStringLiteral("\n") + text);
        } else {
            cur.setPosition(0);
            cur.insertText(text + QStringLiteral("\n"));
        }
    } else if (shift) {
        cur.movePosition(QTextCursor::End);
        cur.insertText(text);
    } else {
        cur.setPosition(0);
        cur.insertText(text);
    }
    // The typist's cursor is left right after the inserted text.
    into->setTextCursor(cur);
}

void Undo::afterUndo() {
    if (!screen_.wordProcessorMode() && c_.CheckBox40->isChecked())
        screen_.showEnd();
}

void Undo::undo(bool shift, QTextEdit* into) {
    // Auto-send is suppressed before any check, so it stays suppressed even when nothing is taken
    // back.
    input_.setAutoSendSuppressed(true);
    // A received sentence is taken back only when CheckBox11 allows it.
    if (!screen_.lastAppendWasOwn() && !c_.CheckBox11->isChecked())
        return;
    record_.setGrowthSuspended(true);
    if (!removeNewest())
        return;
    // recent()[0] is the sentence just removed; dropping it afterwards lets the next undo reach
    // the one before.
    putBack(record_.recent()[0], shift, into ? into : c_.RichEdit1);
    record_.dropNewestRecent();
    if (c_.CheckBox22->isChecked())
        sendCommand(QStringLiteral("undo"));
    afterUndo();
}

void Undo::undoReceived() {
    record_.setGrowthSuspended(true);
    // The received sentence is gone, so a local undo that follows is not refused by the
    // received-sentence rule. Nothing is put back: the text was a partner's.
    screen_.setLastAppendWasOwn(true);
    if (!removeNewest())
        return;
    record_.dropNewestRecent();
    afterUndo();
}

void Undo::Del() {
    // One edit, then nothing of it can be undone.
    record_.setGrowthSuspended(true);
    const bool markers = c_.CheckBox50->isChecked();
    // Only the last two lines are rebuilt; with fewer lines the whole record is.
    const int first = std::max(0, record_.lineCount() - 2);
    QByteArray t = record_.tailBytes(first);
    // With markers, the two bytes before the final line break are removed, where a ◆ is written
    // back below.
    if (markers && t.endsWith("\r\n") && t.size() >= 4)
        t.remove(t.size() - 4, 2);
    if (t.endsWith("\r\n"))
        t.chop(2);
    if (!t.isEmpty()) {
        // The last character: two bytes when its first byte is a lead byte.
        int i = 0, lastStart = 0;
        // Scanning from the start keeps lead and trail bytes paired, since a CP932 trail byte can
        // look like a lead byte.
        while (i < t.size()) {
            lastStart = i;
            i += text::isLeadByte(static_cast<unsigned char>(t[i])) && i + 1 < t.size() ? 2 : 1;
        }
        t.truncate(lastStart);
    }
    // A line break is restored, except when nothing is left at the start of the record. Example:
    // "ab\r\n" becomes "ab", then "a", then "a\r\n".
    if (!t.endsWith("\r\n") && !(t.isEmpty() && first == 0))
        t += "\r\n";
    if (markers) {
        t.chop(2);
        t += text::encode(QStringLiteral("◆")) + "\r\n";
    }
    record_.replaceTail(first, t);
    record_.resetUndoState();
    screen_.showEnd();
}

void Undo::Cls() {
    record_.setGrowthSuspended(true);
    // The new shown index puts every drawn line past the end. With 40 lines and 6 display lines it
    // is 46; with CheckBox8 the null line makes 41 lines, and 41 + 6 - 1 is 46 as well.
    const int n = screen_.state().displayLines;
    if (c_.CheckBox8->isChecked()) {
        record_.addLine(QString());
        record_.resetUndoState();
        screen_.blankScreen(record_.lineCount() + n - 1);
    } else {
        record_.resetUndoState();
        screen_.blankScreen(record_.lineCount() + n);
    }
}

void Undo::sendCommand(const QString& word) {
    // Never scrambled: every station must understand it.
    const QByteArray bytes = word.toLatin1();
    members_.SendToMembers(*c_.NMUDP9, bytes);
    lumo_.SendLumoCopy(*c_.NMUDP9, bytes, kBasePort);
}

// Returns false, doing nothing, when CheckBox47 is unticked; Shift selects Cls, otherwise Del.
bool Undo::f11(bool shift) {
    if (!c_.CheckBox47->isChecked())
        return false;
    if (shift)
        Cls();
    else
        Del();
    if (c_.CheckBox22->isChecked())
        sendCommand(shift ? QStringLiteral("cls") : QStringLiteral("del"));
    return true;
}

void Undo::NMUDP9DataReceived(TNMUDP* Sender, int NumberBytes, const QString& FromIP, int) {
    // With CheckBox22 unticked every command is ignored, and a missing body or a dropped sender is
    // ignored too.
    if (!c_.CheckBox22->isChecked())
        return;
    const auto body = Sender->receiveText(NumberBytes, kBound);
    if (!body || lumo_.dropsFrom(FromIP))
        return;
    // Forwarded before the word is examined, so unknown words are passed on as well.
    if (!body->isEmpty())
        lumo_.SendLumoCopy(*c_.NMUDP9, *body, kBasePort); // forwarded unchanged
    const bool holding = c_.CheckBox85->isChecked();
    qCDebug(lcUndo) << "command" << *body << (holding ? "held" : "applied");
    if (*body == "undo") {
        // In correction mode the command is held as a token if hold is set and dropped otherwise;
        // it is applied only outside correction mode.
        if (holding && hold)
            hold(QStringLiteral("$undo$"));
        else if (!holding)
            undoReceived();
    } else if (*body == "del") {
        if (holding && hold)
            hold(QStringLiteral("$del$"));
        else if (!holding)
            Del();
    } else if (*body == "cls") {
        if (holding && hold)
            hold(QStringLiteral("$cls$"));
        else if (!holding)
            Cls();
    }
}

} // namespace quorel
