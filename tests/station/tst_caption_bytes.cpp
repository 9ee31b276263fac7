// The bytes of one caption, from Enter to the datagrams and on at the peer:
// the members and the same-PC copy get the cleaned sentence's code page 932
// form, scrambled once when the link is encrypted; a received caption is
// passed on in the form the station shows, whatever bytes came.

#include "app/main_console.h"
#include "caption/input_edit.h"
#include "lan_fixture.h"
#include "net/link_encryption.h"
#include "text/cp932.h"
#include "text/sanitise.h"

#include <QCheckBox>
#include <QHostAddress>
#include <QTest>

using namespace quorel;
using namespace Qt::StringLiterals;

namespace {

constexpr int kCaptionPort = 6711;
constexpr quint32 kLoopback = 0x7F000001;

template <std::size_t N> QByteArray bytes(const char (&s)[N]) {
    return QByteArray(s, N - 1);
}

// The datagrams the station sent on the caption port, to `to`.
QList<QByteArray> captionsTo(const VirtualLan& lan, quint32 to, int port = kCaptionPort) {
    QList<QByteArray> out;
    for (const VirtualLan::Sent& d : lan.traffic())
        if (d.toPort == port && d.to == to)
            out << d.data;
    return out;
}

quint32 ipv4(const QString& a) {
    return QHostAddress(a).toIPv4Address();
}

} // namespace

class TestCaptionBytes : public QObject {
    Q_OBJECT
private slots:
    void enterSendsTheCleanedBytes_data();
    void enterSendsTheCleanedBytes();
    void receivedCaptionIsPassedOnAsShown_data();
    void receivedCaptionIsPassedOnAsShown();
};

void TestCaptionBytes::enterSendsTheCleanedBytes_data() {
    QTest::addColumn<QString>("typed"); // the editor's text
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<bool>("scrambled");

    for (const bool scrambled : {false, true}) {
        const auto row = [scrambled](const char* name, const QString& typed, const QByteArray& w) {
            QTest::addRow("%s%s", name, scrambled ? ", scrambled" : "") << typed << w << scrambled;
        };
        row("kana, kanji and ascii", u"第3回 会議"_s,
            bytes("\x91\xE6\x33\x89\xF1 \x89\xEF\x8B\x63"));
        row("half-width katakana", u"ｶﾅ"_s, bytes("\xB6\xC5"));
        row("tab and control", u"a\tb\x07"_s, QByteArray("a b@"));
        row("outside the code page", u"猫😀"_s, bytes("\x94\x4C\x81\xAC"));
        row("Linux wave dash", u"１〜２"_s, bytes("\x82\x50\x81\x60\x82\x51"));
        row("line break", u"上\n下"_s, bytes("\x8F\xE3\r\n\x89\xBA"));
        row("line feed", QString(), text::encode(u"$改行$"));
    }
}

void TestCaptionBytes::enterSendsTheCleanedBytes() {
    QFETCH(QString, typed);
    QFETCH(QByteArray, wire);
    QFETCH(bool, scrambled);

    test::Lan net;
    Station& s = net.add();
    test::Peer& member = net.companion(s);
    s.main()->CheckBox60->setChecked(true); // the same-PC copy
    s.main()->CheckBox42->setChecked(scrambled);
    const QByteArray expected = scrambled ? s.encryption().Scramble(wire) : wire;

    InputEdit* edit = s.main()->RichEdit1;
    edit->setPlainText(typed);
    net.lan.clearTraffic();
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(captionsTo(net.lan, ipv4(member.address())), QList<QByteArray>{expected});
    QCOMPARE(captionsTo(net.lan, kLoopback, 7911), QList<QByteArray>{expected});
    // What the typist sees is what those bytes show, and the record counts
    // them.
    const DisplayRecord& r = s.record();
    if (!typed.isEmpty()) {
        QCOMPARE(r.textForm().right(text::decode(wire).size() + 2), text::decode(wire) + u"\r\n"_s);
    }
    for (int i = 0; i < r.lineCount(); ++i)
        QCOMPARE(r.lineBytes(i), text::byteLength(r.line(i)));
}

void TestCaptionBytes::receivedCaptionIsPassedOnAsShown_data() {
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("passedOn");

    QTest::newRow("clean") << bytes("\x8E\x9A\x96\x8B") << u"字幕"_s << bytes("\x8E\x9A\x96\x8B");
    QTest::newRow("control") << bytes("a\x01z") << u"a@z"_s << QByteArray("a@z");
    QTest::newRow("undefined pair") << bytes("\x85\x80z") << u"〓z"_s << bytes("\x81\xACz");
    QTest::newRow("cut inside a character") << bytes("ab\x82") << u"ab〓"_s << bytes("ab\x81\xAC");
    // A character with a second code goes on in the code encoding gives it.
    QTest::newRow("second code") << bytes("\x87\x90") << text::decode(bytes("\x81\xE0"))
                                 << bytes("\x81\xE0");
}

void TestCaptionBytes::receivedCaptionIsPassedOnAsShown() {
    QFETCH(QByteArray, datagram);
    QFETCH(QString, shown);
    QFETCH(QByteArray, passedOn);

    test::Lan net;
    Station& s = net.add();
    test::Peer& typist = net.peer(u"192.168.1.40"_s);
    s.main()->CheckBox60->setChecked(true);
    net.lan.clearTraffic();
    typist.send(u"192.168.1.10"_s, kCaptionPort, datagram);
    QTRY_COMPARE(captionsTo(net.lan, kLoopback, 7911), QList<QByteArray>{passedOn});
    const DisplayRecord& r = s.record();
    QCOMPARE(r.line(r.lineCount() - 1), shown);
    QCOMPARE(r.lineBytes(r.lineCount() - 1), int(passedOn.size()));
}

QTEST_MAIN(TestCaptionBytes)
#include "tst_caption_bytes.moc"
