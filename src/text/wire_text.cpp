#include "text/wire_text.h"

#include "text/cp932.h"
#include "text/sanitise.h"

namespace quorel::text {

WireText WireText::sanitise(QStringView s) {
    return sanitiseEncoded(encode(s));
}

WireText WireText::sanitiseEncoded(QByteArrayView encoded) {
    // encode() writes every character whole, as one byte or a lead byte and
    // its second byte, and the rule keeps such pairs as they are; so the
    // cleaned bytes decode to a text that encodes back to them, and they need
    // no second encoding.
    QByteArray bytes = sanitiseBytes(encoded);
    QString t = decode(bytes);
    return WireText(std::move(t), std::move(bytes));
}

WireText WireText::received(QByteArrayView bytes) {
    // A stray lead byte or an undefined pair decodes to the replacement, so
    // the bytes that go on are the text's own form, not the ones that came.
    QString t = decode(sanitiseBytes(bytes));
    QByteArray own = encode(t);
    return WireText(std::move(t), std::move(own));
}

} // namespace quorel::text
