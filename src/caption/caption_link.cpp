#include "caption/caption_link.h"

#include "caption/input_part.h"
#include "caption/screen_part.h"
#include "members/member_list.h"
#include "net/link_encryption.h"
#include "net/lumo_link.h"
#include "net/nmudp.h"
#include "text/cp932.h"
#include "wire/port_plan.h"

#include <QCheckBox>
#include <QLoggingCategory>
#include <QPlainTextEdit>

namespace quorel {

Q_DECLARE_LOGGING_CATEGORY(lcCaption)

CaptionLink::CaptionLink(const Controls& c, MemberList& members, ScreenPart& screen,
                         LinkEncryption& encryption, const LumoLink& lumo, QObject* parent)
    : QObject(parent), c_(c), members_(members), screen_(screen), encryption_(encryption),
      lumo_(lumo) {
    c_.NMUDP1->OnDataReceived = [this](TNMUDP* s, int n, const QString& f, int p) {
        NMUDP1DataReceived(s, n, f, p);
    };
    connect(c_.CheckBox85, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            c_.held->clear(); // a new correction starts with an empty list
            held_.clear();
        } else
            replayHeld();
    });
}

void CaptionLink::SendCaption(const text::WireText& s) {
    sendBytes(s.bytes());
}

void CaptionLink::SendCaption(const QString& s) {
    sendBytes(text::encode(s));
}

void CaptionLink::sendBytes(const QByteArray& plain) {
    // Scrambled once: the same bytes go to every member and to the copy.
    const QByteArray bytes = encryption_.Scramble(plain);
    members_.SendToMembers(*c_.NMUDP1, bytes);
    lumo_.SendLumoCopy(*c_.NMUDP1, bytes, kBasePort);
}

void CaptionLink::NMUDP1DataReceived(TNMUDP* Sender, int NumberBytes, const QString& FromIP, int) {
    if (NumberBytes >= kBound || !c_.CheckBox22->isChecked())
        return;
    const auto raw = Sender->receiveText(NumberBytes, kBound);
    if (!raw || lumo_.dropsFrom(FromIP))
        return;
    const auto t = text::WireText::received(encryption_.Unscramble(*raw));
    qCDebug(lcCaption) << "caption from" << FromIP << t.text();
    if (c_.CheckBox85->isChecked()) {
        hold(t);
    } else {
        screen_.appendSentence(t.text() == InputPart::kLineFeedToken ? text::WireText() : t, false);
    }
    // Forwarded as shown, never scrambled. (An empty text has nothing to
    // forward and would only raise an error.)
    if (!t.isEmpty())
        lumo_.SendLumoCopy(*c_.NMUDP1, t.bytes(), kBasePort);
}

void CaptionLink::hold(const text::WireText& caption) {
    keep(caption, false);
}

void CaptionLink::holdCommand(const QString& token) {
    keep(text::WireText::sanitise(token), true);
}

void CaptionLink::keep(const text::WireText& text, bool command) {
    // One block per held caption in the list: line breaks inside it stay
    // soft, so that a caption of nothing but line breaks costs a line, not
    // hundreds.
    QString shown = text.text();
    shown.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    shown.replace(QLatin1Char('\r'), QChar::LineSeparator);
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    c_.held->appendPlainText(shown);
    held_.append({text, command});
    if (held_.size() < kHeldLines)
        return;
    // Rather than drop captions (or grow without end), the screen moves on:
    // correction mode ends as Enter ends it, which shows everything held.
    // The typist's edits so far stay in the record.
    screen_.endCorrectionModeByEnter();
    if (hooks_.explain)
        hooks_.explain(kHeldFull);
}

void CaptionLink::replayHeld() {
    QList<Held> held;
    held.swap(held_);
    c_.held->clear();
    if (hooks_.replayStarting)
        hooks_.replayStarting();
    for (const Held& h : held) {
        if (!h.command) {
            screen_.appendSentence(
                h.text.text() == InputPart::kLineFeedToken ? text::WireText() : h.text, false);
        } else if (h.text.text() == QLatin1String("$undo$")) {
            if (hooks_.undo)
                hooks_.undo();
        } else if (h.text.text() == QLatin1String("$del$")) {
            if (hooks_.del)
                hooks_.del();
        } else if (h.text.text() == QLatin1String("$cls$")) {
            if (hooks_.cls)
                hooks_.cls();
        }
    }
    screen_.showEnd();
}

} // namespace quorel
