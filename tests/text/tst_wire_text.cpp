// A sentence's text and its code page 932 form, made once: the form must be
// exactly what encoding the cleaned text gives, since the limits, the record
// and the datagram now take it instead of encoding again.

#include "text/cp932.h"
#include "text/sanitise.h"
#include "text/wire_text.h"

#include <QRandomGenerator>
#include <QTest>

namespace text = quorel::text;
using quorel::text::WireText;
using namespace Qt::StringLiterals;

namespace {

template <std::size_t N> QByteArray bytes(const char (&s)[N]) {
    return QByteArray(s, N - 1);
}
template <std::size_t N> QString str(const char16_t (&s)[N]) {
    return QString(reinterpret_cast<const QChar*>(s), N - 1);
}

// Everything a WireText promises about itself.
void checkWhole(const WireText& w) {
    QCOMPARE(text::decode(w.bytes()), w.text());
    QCOMPARE(text::encode(w.text()), w.bytes());
    QCOMPARE(w.byteLength(), int(w.bytes().size()));
    QCOMPARE(w.byteLength(), text::byteLength(w.text()));
    QVERIFY(!w.bytes().contains('\0'));
    QCOMPARE(w.isEmpty(), w.text().isEmpty());
}

} // namespace

class TstWireText : public QObject {
    Q_OBJECT

private slots:
    void fromControlText_data();
    void fromControlText();
    void received_data();
    void received();
    void encodedFirstIsTheSame();
    void empty();
    void anyTextKeepsItsPromise();
};

void TstWireText::fromControlText_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("ascii") << u"Hello, 42"_s << u"Hello, 42"_s << QByteArray("Hello, 42");
    QTest::newRow("kana and kanji")
        << u"あア漢字"_s << u"あア漢字"_s << bytes("\x82\xA0\x83\x41\x8A\xBF\x8E\x9A");
    QTest::newRow("mixed widths") << u"第3回ｶﾀｶﾅ会議"_s << u"第3回ｶﾀｶﾅ会議"_s
                                  << bytes("\x91\xE6"
                                           "3"
                                           "\x89\xF1\xB6\xC0\xB6\xC5\x89\xEF\x8B\x63");
    QTest::newRow("line break travels as CR LF")
        << u"一\r\n二"_s << u"一\r\n二"_s << bytes("\x88\xEA\r\n\x93\xF1");
    // The stand-ins: a tab is a space, a control character is "@", and what
    // the code page cannot hold is the geta mark, two bytes like any kanji.
    QTest::newRow("tab") << u"あ\tい"_s << u"あ い"_s << bytes("\x82\xA0 \x82\xA2");
    QTest::newRow("control character") << u"a\x07z"_s << u"a@z"_s << QByteArray("a@z");
    QTest::newRow("emoji") << u"字😀幕"_s << u"字〓幕"_s << bytes("\x8E\x9A\x81\xAC\x96\x8B");
    QTest::newRow("hangul") << u"한"_s << u"〓"_s << bytes("\x81\xAC");
    QTest::newRow("lone surrogate") << str(u"a\xD800z") << u"a〓z"_s << bytes("a\x81\xACz");
    // Forms Linux input methods produce go as Windows stations send them, and
    // show as those stations show them.
    QTest::newRow("wave dash") << u"〜"_s << u"～"_s << bytes("\x81\x60");
    QTest::newRow("minus sign") << u"−"_s << u"－"_s << bytes("\x81\x7C");
    QTest::newRow("NUL ends the text") << str(u"ab\0cd") << u"ab"_s << QByteArray("ab");
}

void TstWireText::fromControlText() {
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(QByteArray, wire);

    const WireText w = WireText::sanitise(input);
    QCOMPARE(w.text(), shown);
    QCOMPARE(w.bytes(), wire);
    QCOMPARE(w.byteLength(), int(wire.size()));
    // What the station did before it carried the bytes along.
    QCOMPARE(w.text(), text::sanitise(input));
    checkWhole(w);
}

void TstWireText::received_data() {
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("passedOn");

    QTest::newRow("clean") << bytes("\x8E\x9A\x96\x8B ok") << u"字幕 ok"_s
                           << bytes("\x8E\x9A\x96\x8B ok");
    QTest::newRow("tab and control") << bytes("a\tb\x01") << u"a b@"_s << QByteArray("a b@");
    QTest::newRow("cut at NUL") << bytes("ab\0cd") << u"ab"_s << QByteArray("ab");
    // What the code page does not define is passed on as the replacement it
    // shows, not as the bytes that came.
    QTest::newRow("undefined pair") << bytes("\x85\x80z") << u"〓z"_s << bytes("\x81\xACz");
    QTest::newRow("undefined lead before ascii")
        << bytes("\x85\x40z") << u"〓@z"_s << bytes("\x81\xAC@z");
    QTest::newRow("lead byte at the end") << bytes("a\x82") << u"a〓"_s << bytes("a\x81\xAC");
    // A character with two codes is passed on in the code encoding gives it.
    QTest::newRow("second code of a character")
        << bytes("\x87\x90") << text::decode(bytes("\x81\xE0")) << bytes("\x81\xE0");
}

void TstWireText::received() {
    QFETCH(QByteArray, datagram);
    QFETCH(QString, shown);
    QFETCH(QByteArray, passedOn);

    const WireText w = WireText::received(datagram);
    QCOMPARE(w.text(), shown);
    QCOMPARE(w.bytes(), passedOn);
    // What the receive path did before: decode the cleaned bytes, encode
    // that to pass it on.
    const QString before = text::decode(text::sanitiseBytes(datagram));
    QCOMPARE(w.text(), before);
    QCOMPARE(w.bytes(), text::encode(before));
    checkWhole(w);
}

void TstWireText::encodedFirstIsTheSame() {
    for (const QString& s : {u"字幕\t😀"_s, u"〜−¢"_s, QString(), str(u"a\0b")}) {
        const QByteArray encoded = text::encode(s);
        QCOMPARE(WireText::sanitiseEncoded(encoded), WireText::sanitise(s));
    }
}

void TstWireText::empty() {
    for (const WireText& w : {WireText(), WireText::sanitise(QString()), WireText::received({}),
                              WireText::received(bytes("\0abc")), WireText::sanitise(u"\0x"_s)}) {
        QVERIFY(w.isEmpty());
        QCOMPARE(w.byteLength(), 0);
        QVERIFY(w.text().isEmpty());
        QVERIFY(w.bytes().isEmpty());
        QCOMPARE(w, WireText());
    }
}

void TstWireText::anyTextKeepsItsPromise() {
    // Random texts over the whole of UTF-16 (surrogates, controls, the
    // user-defined area) and random bytes: the carried form is always exactly
    // what encoding the text would give.
    QRandomGenerator rng(932);
    for (int round = 0; round < 2000; ++round) {
        QString s(int(rng.bounded(1, 40)), Qt::Uninitialized);
        for (QChar& c : s) {
            const quint32 pick = rng.bounded(4);
            c = QChar(char16_t(pick == 0   ? rng.bounded(0x80)
                               : pick == 1 ? rng.bounded(0x3000, 0xA000)
                                           : rng.bounded(0x10000)));
        }
        checkWhole(WireText::sanitise(s));
        QCOMPARE(WireText::sanitise(s).text(), text::sanitise(s));

        QByteArray b(int(rng.bounded(1, 40)), Qt::Uninitialized);
        for (char& c : b)
            c = char(rng.bounded(256));
        checkWhole(WireText::received(b));
        if (QTest::currentTestFailed())
            return; // one case says it all
    }
}

QTEST_APPLESS_MAIN(TstWireText)
#include "tst_wire_text.moc"
