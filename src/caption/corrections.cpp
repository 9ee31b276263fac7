#include "caption/corrections.h"

#include "base/int_text.h"
#include "base/services.h"
#include "caption/screen_part.h"
#include "members/member_list.h"
#include "net/link_encryption.h"
#include "net/lumo_link.h"
#include "net/nmudp.h"
#include "text/cp932.h"
#include "text/wire_text.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace quorel {

Q_DECLARE_LOGGING_CATEGORY(lcCaption)

Corrections::Corrections(const Controls& c, MemberList& members, ScreenPart& screen,
                         LinkEncryption& encryption, const LumoLink& lumo, Messages& messages,
                         QObject* parent)
    : QObject(parent), c_(c), members_(members), screen_(screen), encryption_(encryption),
      lumo_(lumo), messages_(messages) {
    c_.NMUDP3->OnDataReceived = [this](TNMUDP* s, int n, const QString& f, int p) {
        NMUDP3DataReceived(s, n, f, p);
    };
    connect(c_.Button14, &QPushButton::clicked, this,
            [this] { reportErrors(messages_, [this] { Button14Click(); }); });
    connect(&screen_, &ScreenPart::recordChange, this,
            [this](const DisplayRecord::Change& ch) { recordChanged(ch); });
    // Onto the word-processor screen or off it: "Snd" starts afresh.
    connect(&screen_, &ScreenPart::layoutChanged, this, [this] { replayStart_.reset(); });
}

bool Corrections::markersOn() const {
    return c_.CheckBox50->isChecked();
}

void Corrections::SendCorrectionLine(const QString& text) {
    // Receivers keep the first 256 bytes of what arrives, scrambled or not: a
    // longer line is cut here, where the cut can respect the characters (and a
    // scrambled line is cut so that its Base64 form still fits).
    const int limit = encryption_.enabled() ? kLineBytes / 4 * 3 : kLineBytes;
    const QByteArray bytes = encryption_.Scramble(text::cutBytes(text::encode(text), limit));
    members_.SendToMembers(*c_.NMUDP3, bytes);
    lumo_.SendLumoCopy(*c_.NMUDP3, bytes, kBasePort);
}

Corrections::BlockEnd Corrections::recordEnd() const {
    const DisplayRecord& r = screen_.record();
    BlockEnd b;
    b.end = r.lineCount();
    if (b.end == 0)
        return b;
    b.last = r.line(b.end - 1);
    if (markersOn()) {
        if (c_.CheckBox8->isChecked()) {
            if (DisplayRecord::endsWithMarker(b.last))
                b.last.chop(1);
        } else if (b.last == DisplayRecord::kNewLineMarker) {
            --b.end; // the marker line is not part of the text
            b.last = b.end > 0 ? r.line(b.end - 1) : QString();
        }
    }
    return b;
}

void Corrections::markReplayStart() {
    replayStart_ = recordEnd();
    const DisplayRecord& r = screen_.record();
    if (replayStart_->end > 0)
        replayStart_->tail = r.line(replayStart_->end - 1).mid(replayStart_->last.size());
    replayStart_->below = r.lineCount() - replayStart_->end;
}

void Corrections::recordChanged(const DisplayRecord::Change& ch) {
    if (!replayStart_)
        return;
    BlockEnd& b = *replayStart_;
    const DisplayRecord& r = screen_.record();
    const int before = r.lineCount() - ch.added + ch.removed;
    const int edge = b.end - 1; // the block's last line
    const bool byHand = screen_.editingByHand();
    auto lineAt = [&r](int i) { return i >= 0 && i < r.lineCount() ? r.line(i) : QString(); };
    // The block now ends with line `end`, all of it the typist's text (but
    // for a continue marker).
    auto endAt = [&](int end) {
        if (end <= 0) {
            replayStart_.reset();
            return;
        }
        b.end = end;
        b.last = lineAt(end - 1);
        b.tail.clear();
        if (markersOn() && c_.CheckBox8->isChecked() && DisplayRecord::endsWithMarker(b.last)) {
            b.tail = b.last.right(1);
            b.last.chop(1);
        }
    };

    if (ch.first + ch.removed < b.end) {
        b.end += ch.added - ch.removed; // lines edited above the block's last line
    } else if (ch.first == 0 && ch.removed == before && !byHand) {
        // The whole record replaced (the periodic clearing keeps its tail):
        // the block is found again by the lines after it, or is gone.
        const int end = r.lineCount() - b.below;
        if (before > 0 && end >= 1 && end <= ch.added && lineAt(end - 1) == b.last + b.tail)
            b.end = end;
        else
            replayStart_.reset();
    } else if (!byHand) {
        // The station's own changes work at the end of the record: below the
        // block they are the replayed captions and later ones; on its last
        // line an append continued it, or an undo or Del took from it.
        if (ch.first <= edge) {
            const int end = std::min(b.end, ch.first + ch.added);
            const QString now = lineAt(end - 1);
            if (end == b.end && now.startsWith(b.last))
                b.tail = now.mid(b.last.size());
            else
                endAt(end);
        }
    } else if (ch.first > edge) {
        // The typist corrects a line below the block (a caption that came
        // later): the block now reaches down to it.
        if (ch.added > 0)
            endAt(ch.first + ch.added);
    } else if (ch.first + ch.removed == b.end && ch.added > 0 && !b.tail.isEmpty() &&
               lineAt(b.end - 1 + ch.added - ch.removed).endsWith(b.tail)) {
        // Typed into the block's last line, before what continued it.
        b.end += ch.added - ch.removed;
        const QString now = lineAt(b.end - 1);
        b.last = now.chopped(b.tail.size());
    } else {
        // The block's last line edited as a whole, or together with lines
        // below it: the block ends where the edit ends.
        endAt(ch.first + ch.added);
    }
    if (replayStart_)
        replayStart_->below = r.lineCount() - replayStart_->end;
}

QStringList Corrections::takeBlock(int n) const {
    const DisplayRecord& r = screen_.record();
    BlockEnd b = recordEnd();
    if (replayStart_ && !screen_.correctionMode() && replayStart_->end <= r.lineCount()) {
        // Correction mode has ended and the held captions (and whatever came
        // after) stand below the corrected text: the block ends where they
        // began.
        b = *replayStart_;
    }
    n = std::clamp(n, 0, b.end);
    QStringList block;
    block.reserve(n);
    for (int i = b.end - n; i + 1 < b.end; ++i)
        block << r.line(i);
    if (n > 0)
        block << b.last;
    return block;
}

void Corrections::putMarkerBack() {
    if (!markersOn())
        return;
    DisplayRecord& r = screen_.record();
    const QString last = r.lineCount() > 0 ? r.line(r.lineCount() - 1) : QString();
    if (c_.CheckBox8->isChecked()) {
        if (r.lineCount() == 0 || !DisplayRecord::endsWithMarker(last))
            r.setLastLine(last + DisplayRecord::kContinueMarker);
    } else if (r.lineCount() == 0 || last != DisplayRecord::kNewLineMarker) {
        r.addLine(QString(DisplayRecord::kNewLineMarker));
    }
}

void Corrections::Button14Click() {
    DisplayRecord& record = screen_.record();
    // Everything is read before anything changes: a count that is not a
    // number costs neither the marker nor the held captions.
    const int n = std::clamp(toInt(c_.Edit8->text()), 0, record.lineCount());
    // The block is the corrected text as the typist sees it now. The captions
    // held meanwhile join the record below it when correction mode ends (now,
    // or earlier by "動" or Enter); they reached every member directly and
    // must not go out again inside the block.
    const QStringList block = takeBlock(n);
    screen_.endCorrectionModeByEnter();
    for (const QString& line : block)
        SendCorrectionLine(line.isEmpty() ? kEmptyLine : line);
    SendCorrectionLine(kEndLine);
    // The typist may have deleted the marker while editing.
    putMarkerBack();
    record.resetUndoState();
    c_.RichEdit1->setFocus();
}

void Corrections::NMUDP3DataReceived(TNMUDP* Sender, int NumberBytes, const QString& FromIP, int) {
    if (NumberBytes >= kBound)
        return;
    const auto raw = Sender->receiveText(NumberBytes, kBound);
    if (!raw || lumo_.dropsFrom(FromIP))
        return;
    const auto line =
        text::WireText::received(encryption_.Unscramble(text::cutBytes(*raw, kLineBytes)));
    const QString& t = line.text();
    qCDebug(lcCaption) << "correction line from" << FromIP << t;
    if (!t.isEmpty())
        lumo_.SendLumoCopy(*c_.NMUDP3, line.bytes(), kBasePort);

    collected_ << t;
    if (collected_.size() > kCollectedLines)
        collected_.remove(0, collected_.size() - kCollectedLines);
    if (t == kDiscard)
        collected_.clear();
    else if (t == kEndLine || t == kEndLine2)
        appendCollected();
    // Corrected text is not the station's own sentence: undo cannot take it.
    screen_.record().resetUndoState();
}

void Corrections::appendCollected() {
    screen_.setLastAppendWasOwn(false);
    DisplayRecord& r = screen_.record();
    const bool markers = markersOn();
    if (markers && r.lineCount() > 0 && DisplayRecord::endsWithMarker(r.line(r.lineCount() - 1)))
        r.setLastLine(r.line(r.lineCount() - 1).chopped(1));
    QStringList block;
    for (qsizetype i = 0; i + 1 < collected_.size(); ++i)
        block << (collected_[i] == kEmptyLine ? QString() : collected_[i]);
    qCDebug(lcCaption) << "corrected block shown:" << block;
    for (const QString& line : block)
        r.addLine(line);
    if (markers) {
        if (c_.CheckBox8->isChecked())
            r.setLastLine((r.lineCount() > 0 ? r.line(r.lineCount() - 1) : QString()) +
                          DisplayRecord::kContinueMarker);
        else
            r.addLine(QString(DisplayRecord::kNewLineMarker));
    }
    collected_.clear();
    screen_.showEnd();
}

} // namespace quorel
