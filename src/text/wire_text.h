#pragma once
// A sentence as it travels: the text a control shows, together with its code
// page 932 form. It is made once, by the sanitise rule, and from then on the
// length limits, the display record, the datagram and the logs all take the
// same bytes instead of encoding the text again.

#include <QByteArray>
#include <QString>
#include <utility>

namespace quorel::text {

class WireText {
public:
    // The empty text (a line feed on the screen).
    WireText() = default;

    // A control's text as it leaves this station: encoded, cleaned by the
    // sanitise rule and decoded again, so the screen shows what the members
    // receive.
    static WireText sanitise(QStringView s);
    // The same, from the encode() of a text that a caller already holds (to
    // check its length before it is cleaned).
    static WireText sanitiseEncoded(QByteArrayView encoded);
    // Bytes that arrived from another host: cleaned by the sanitise rule and
    // decoded. Bytes the code page does not define show as the replacement,
    // and bytes() holds the text's own code page 932 form, which is what goes
    // on when the text is passed on.
    static WireText received(QByteArrayView bytes);

    const QString& text() const { return text_; }
    // Never holds a NUL; decode(bytes()) == text() and encode(text()) == bytes().
    const QByteArray& bytes() const { return bytes_; }
    int byteLength() const { return static_cast<int>(bytes_.size()); }
    bool isEmpty() const { return bytes_.isEmpty(); }

    friend bool operator==(const WireText&, const WireText&) = default;

private:
    WireText(QString text, QByteArray bytes) : text_(std::move(text)), bytes_(std::move(bytes)) {}

    QString text_;
    QByteArray bytes_;
};

} // namespace quorel::text
