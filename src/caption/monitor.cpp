/*
 * Carries each typist's unfinished input between stations as it is typed. A report sends the input
 * part's text (or a token for an empty input) to the partner on NMUDP2 and, when monitor messages
 * are on, "own address,text" to the members on NMUDP7, both scrambled. On NMUDP2 the partner's
 * text fills the monitor part, an empty-input token blanks it or shows Edit66 until Timer4 clears
 * it, and "$set$"/"$end$" bodies go to settingsBody. On NMUDP7 the sender's address picks which of
 * the eight member panes shows the text. Report errors go through unasked_, to notice when set,
 * else to messages_.notify.
 */
#include "caption/monitor.h"

#include "base/int_text.h"
#include "base/services.h"
#include "caption/input_part.h"
#include "members/member_list.h"
#include "members/partner.h"
#include "net/link_encryption.h"
#include "net/nmudp.h"
#include "text/cp932.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

namespace quorel {

// Defaults to warnings, so the partner and member input debug lines print only when this category
// is enabled.
Q_LOGGING_CATEGORY(lcMonitor, "quorel.monitor", QtWarningMsg)

MonitorPart::MonitorPart(const Controls& c, MemberList& members, Partner& partner,
                         LinkEncryption& encryption, Messages& messages, QObject* parent)
    : QObject(parent), c_(c), members_(members), partner_(partner), encryption_(encryption),
      messages_(messages),
      unasked_([this](const QString& text) { notice ? notice(text) : messages_.notify(text); }) {
    c_.NMUDP2->OnDataReceived = [this](TNMUDP* s, int n, const QString& f, int p) {
        NMUDP2DataReceived(s, n, f, p);
    };
    c_.NMUDP7->OnDataReceived = [this](TNMUDP* s, int n, const QString& f, int p) {
        NMUDP7DataReceived(s, n, f, p);
    };
    // Single shot: one clear after the cleared partner's Edit66 text has been shown.
    c_.Timer4->setSingleShot(true);
    connect(c_.Timer4, &QTimer::timeout, this, [this] { Timer4Timer(); });
    connect(c_.Edit68, &QLineEdit::textChanged, this, [this] {
        reportErrors(messages_, [&] {
            // Setting "500" fires textChanged again, and that second pass parses the new value.
            if (c_.Edit68->text().isEmpty()) {
                c_.Edit68->setText(QStringLiteral("500"));
                return;
            }
            const int ms = toInt(c_.Edit68->text());
            // Only a running clear timer takes the new interval at once; an idle one reads Edit68
            // at the next kClear.
            if (c_.Timer4->isActive())
                c_.Timer4->start(ms);
        });
    });
    // Kept for an address-only comparison in eventFilter.
    monitorViewport_ = c_.RichEdit27->viewport();
    c_.RichEdit27->viewport()->installEventFilter(this);
}

bool MonitorPart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == monitorViewport_ && event->type() == QEvent::MouseButtonRelease)
        RichEdit27Click();
    // The click is never consumed, so the monitor part still handles it after focus moves to the
    // input part.
    return QObject::eventFilter(watched, event);
}

void MonitorPart::RichEdit27Click() {
    c_.RichEdit1->setFocus();
}

QString MonitorPart::withSquares(QString text) {
    // "ab\r\ncd" becomes "ab■cd".
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("■"));
}

QString MonitorPart::inputText(const QTextEdit* editor) {
    return wireText(editor->toPlainText());
}

bool MonitorPart::inputEmpty(const QTextEdit* editor) {
    // Only the first line counts, so an input with an empty first line and text below it is
    // reported as empty.
    return editor->document()->firstBlock().text().isEmpty();
}

void MonitorPart::SendOnSettingsSocket(const QString& text) {
    c_.NMUDP2->SendDatagram(encryption_.Scramble(text::encode(text)));
}

void MonitorPart::report(int key) {
    report(c_.RichEdit1, key);
}

void MonitorPart::report(const QTextEdit* editor, int key) {
    unasked_.run([&] { sendReport(editor, key); });
}

void MonitorPart::sendReport(const QTextEdit* editor, int key) {
    // An emptied input is kClear/kErased after Backspace or Esc, otherwise kNull/kLineFeed.
    const bool clearing = key == Qt::Key_Backspace || key == Qt::Key_Escape;
    const bool empty = inputEmpty(editor);
    if (partner_.flag())
        SendOnSettingsSocket(empty ? (clearing ? kClear : kNull) : inputText(editor));
    if (!c_.CheckBox12->isChecked())
        return;
    const QString text = empty ? (clearing ? kErased : kLineFeed) : inputText(editor);
    const QByteArray body =
        encryption_.Scramble(text::encode(c_.Edit35->text() + QLatin1Char(',') + text));
    members_.SendToMembers(*c_.NMUDP7, body);
}

void MonitorPart::NMUDP2DataReceived(TNMUDP* Sender, int NumberBytes, const QString& FromIP, int) {
    // Anything receiveText cannot return within kBound is dropped.
    const auto raw = Sender->receiveText(NumberBytes, kBound);
    if (!raw)
        return;
    QString body = text::decode(encryption_.Unscramble(*raw));
    if (c_.CheckBox57->isChecked())
        body = withSquares(body);
    if (body == kNull) {
        qCDebug(lcMonitor) << "partner input" << body;
        c_.RichEdit27->clear();
    } else if (body == kClear) {
        qCDebug(lcMonitor) << "partner input" << body;
        c_.RichEdit27->setPlainText(c_.Edit66->text());
        // Falls back to 500 ms when Edit68 holds no number.
        c_.Timer4->start(intOfBox(c_.Edit68->text()).value_or(500));
    } else if (body.startsWith(QLatin1String("$set$")) || body == QLatin1String("$end$")) {
        // Settings from the partner, never monitor text.
        if (settingsBody)
            settingsBody(body, FromIP);
    } else {
        qCDebug(lcMonitor) << "partner input" << body;
        c_.RichEdit27->setPlainText(body);
        if (c_.CheckBox55->isChecked())
            c_.RichEdit27->moveCursor(QTextCursor::End);
    }
}

void MonitorPart::Timer4Timer() {
    c_.Timer4->stop();
    c_.RichEdit27->clear();
}

void MonitorPart::NMUDP7DataReceived(TNMUDP* Sender, int NumberBytes, const QString&, int) {
    // With monitor messages off, member datagrams are ignored.
    if (!c_.CheckBox12->isChecked())
        return;
    const auto raw = Sender->receiveText(NumberBytes, kBound);
    if (!raw)
        return;
    QString body = text::decode(encryption_.Unscramble(*raw));
    if (c_.CheckBox49->isChecked())
        body = withSquares(body);
    const qsizetype comma = body.indexOf(QLatin1Char(','));
    if (comma < 0)
        return;
    const QString address = body.left(comma);
    QString text = body.mid(comma + 1);
    // The 8-person setting shows both empty-input tokens as a single space.
    if (c_.eightBlank->isChecked() && (text == kErased || text == kLineFeed))
        text = QStringLiteral(" ");
    // Only the first of the eight members whose address matches gets the text; an unknown address
    // is dropped.
    for (int k = 0; k < 8; ++k) {
        if (members_.address(k) != address)
            continue;
        QTextEdit* pane = c_.panes[static_cast<std::size_t>(k)];
        qCDebug(lcMonitor) << "member" << k + 1 << "input" << text;
        pane->setPlainText(text);
        if (c_.CheckBox56->isChecked())
            pane->moveCursor(QTextCursor::End);
        return;
    }
}

} // namespace quorel
