// The pre-roll template: prepared lines sent with F1 (whole or the part before
// the caret, cleared or kept), files in and out, the monitor of the lines
// around the caret on other stations, and stations following the caret line.

#include "app/main_console.h"
#include "caption/input_edit.h"
#include "caption/input_part.h"
#include "lan_fixture.h"
#include "members/member_list.h"
#include "members/partner.h"
#include "net/nmudp.h"
#include "settings/settings_registry.h"
#include "text/cp932.h"
#include "windows/info/information_window.h"
#include "windows/prepared/preroll.h"
#include "windows/prepared/preroll_monitor.h"
#include "windows/prepared/preroll_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>

using namespace quorel;
using quorel::test::Lan;
using quorel::test::Peer;

namespace {

// Drives the pre-roll window of one or more stations on a simulated LAN and checks what leaves
// each station, what reaches the others and what stays in the panes. Group and
// test::StationFixture build the stations, helpers place the caret and read it back as (column,
// line), sentTo lists the datagrams per port, and recordSentences wraps the send-sentence hook so
// a test sees which sentences were accepted. Most tests set window options, press a key or click a
// button, call settle so the LAN delivers what is queued, then compare traffic, pane text, caret
// and messages. Traffic builds up over a test, so tests clear it before a step they check on its
// own.
constexpr int kCaptionPort = 6711;
constexpr int kSettingsPort = 6712;
// Monitor ports: what is sent to kLower is read back with lines(false), the lines from the caret
// on, and what is sent to kUpper with lines(true), the lines before the caret.
constexpr int kLower = 6734;
constexpr int kUpper = 6735;
constexpr int kLink = 6720;

// What crossed the LAN to `port`, as "to=text".
QStringList sentTo(Lan& net, int port) {
    QStringList out;
    // Goes through the datagrams in the order they were sent, so the comparisons check order too;
    // each body is decoded with text::decode before it is joined to the address.
    for (const auto& d : net.lan.traffic())
        if (d.toPort == port)
            out << QHostAddress(d.to).toString() + '=' + text::decode(d.data);
    return out;
}

// Stations of one group.
struct Group {
    // Adds n stations, two by default, and waits until each counts the other n - 1 as companions,
    // so every test starts with a formed group.
    explicit Group(int n = 2) {
        for (int i = 0; i < n; ++i)
            s.push_back(&net.add());
        QTRY_VERIFY(std::all_of(s.begin(), s.end(), [n](Station* st) {
            return quorel::test::companions(*st) == n - 1;
        }));
        // settle delivers what joining queued; clearing the traffic afterwards keeps the join
        // datagrams out of every test's sentTo lists.
        net.settle();
        net.lan.clearTraffic();
    }
    // Returns the station itself; the vector holds pointers to the stations net.add returned, in
    // the order they were added.
    Station& operator[](std::size_t i) { return *s[i]; }
    Lan net;
    std::vector<Station*> s;
};

// Index k counts from 0, so pane(s, 0) is the pane the comments call pane 1 and pane(s, 1) is pane
// 2.
PrerollPane& pane(Station& s, int k = 0) {
    return *s.preroll()->panes[std::size_t(k)];
}

void setCaret(PrerollPane& p, int line, int column = 0) {
    QTextCursor c(p.document()->findBlockByNumber(line));
    c.setPosition(c.block().position() + column);
    p.setTextCursor(c);
}

QPoint caret(const PrerollPane& p) {
    // Returns x as the column in the line and y as the line number, the same order the data rows
    // use for at and caretAfter.
    const QTextCursor c = p.textCursor();
    return {c.positionInBlock(), c.blockNumber()};
}

// Records what the pane hands to Send a sentence, and still sends it.
QStringList* recordSentences(Station& s) {
    // The list is allocated here and handed to the caller; the tests hold it in a unique_ptr.
    auto* sent = new QStringList;
    Preroll::Hooks& h = s.prerollTemplate().hooks();
    // The previous hook is copied into the wrapper, so the sentence still goes out through it, and
    // a wrapped hook can be wrapped again.
    auto original = h.sendSentence;
    h.sendSentence = [sent, original](const QString& x) {
        const int r = original(x);
        // Only a result of 0 is recorded, so a refused sentence, such as the 513-byte line in
        // longLinesAndRefusedSends, leaves the list unchanged while the result still goes back to
        // the pane.
        if (r == 0)
            *sent << x;
        return r;
    };
    return sent;
}

// numbered(3) gives L0, L1, L2; joined with line feeds, it fills a pane with one known line per
// row.
QStringList numbered(int n, const QString& stem = QStringLiteral("L")) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << stem + QString::number(i);
    return out;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // On failure QVERIFY records it and returns from this helper only; the calling test carries
    // on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Each private slot runs as one Qt Test case, and each _data slot supplies the rows for the slot
// of the same name.
class TestPreroll : public QObject {
    Q_OBJECT
private slots:
    void f1SendsLinesToTheGroupAndSkipsComments();
    void sendingAndClearing_data();
    void sendingAndClearing();
    void longLinesAndRefusedSends();
    void telopLinesReachAMemberAndComeBack();
    void telopRouteAndOtherKeys();
    void importAndSave();
    void monitorAroundTheCaret();
    void monitorToABadSlotIsOneNotice();
    void monitorDestinations();
    void linkFollowers();
    void scrollDistanceGoesToThePartner();
    void windowAndKeyboard();
    void keyboardStaysInTheOperatorsPane();
    void undoPutsBackOnlyTheSentence_data();
    void undoPutsBackOnlyTheSentence();
    void aLineBreakAtTheEndStartsNoLine();
    void settingsKeys();
};

void TestPreroll::f1SendsLinesToTheGroupAndSkipsComments() {
    Group g;
    PrerollPane& p = pane(g[0]);
    p.setPlainText(QStringLiteral("最初の行\n<-コメント\n\n次の行\n <-先頭が空白"));
    // The caret starts in the middle of the line, yet the whole first line is expected, so part
    // mode is off here.
    setCaret(p, 0, 2);
    // One press for each of the five lines; the comment line yields no datagram, so four arrive.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&p, Qt::Key_F1);
    g.net.settle();
    // The comment is skipped, the empty line is a line feed, and a line that
    // only contains "<-" further in is sent.
    QCOMPARE(sentTo(g.net, kCaptionPort),
             (QStringList{"192.168.1.11=最初の行", "192.168.1.11=$改行$", "192.168.1.11=次の行",
                          "192.168.1.11= <-先頭が空白"}));
    // Station 1 records what it displayed, and its last line being the leading-space line shows
    // the send order held to the end.
    const DisplayRecord& r = g[1].record();
    QCOMPARE(r.line(r.lineCount() - 1), QStringLiteral(" <-先頭が空白"));
    // Nothing was cleared: the lines stay for another time.
    QCOMPARE(p.document()->blockCount(), 5);
    QCOMPARE(caret(p), QPoint(p.document()->lastBlock().length() - 1, 4));
}

void TestPreroll::sendingAndClearing_data() {
    // Each row gives the pane text, the caret, the three options and the advance count typed into
    // Edit1, then the one sentence expected and the pane text and caret after F1.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at"); // column, line
    QTest::addColumn<bool>("part");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<bool>("former");
    QTest::addColumn<QString>("advance");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QPoint>("caretAfter");

    // Kept whole: the text stays, and the caret drops to the start of the next line.
    QTest::newRow("whole line kept: next line")
        << "one\ntwo" << QPoint(2, 0) << false << false << false << "1"
        << "one"
        << "one\ntwo" << QPoint(0, 1);
    QTest::newRow("whole line cleared with its break")
        << "one\ntwo" << QPoint(2, 0) << false << true << false << "1"
        << "one"
        << "two" << QPoint(0, 0);
    // Clearing the last line leaves its empty line behind, and the caret at (0, 1) sits on it.
    QTest::newRow("last line cleared, its line stays")
        << "one\ntwo" << QPoint(1, 1) << false << true << false << "1"
        << "two"
        << "one\n"
        << QPoint(0, 1);
    QTest::newRow("empty line sends a line feed")
        << "\nnext" << QPoint(0, 0) << false << false << false << "1"
        << ""
        << "\nnext" << QPoint(0, 1);
    // Part mode sends only what is before the caret; when the text is kept, the caret stays where
    // it was.
    QTest::newRow("part kept: caret back")
        << "abcdef\nnext" << QPoint(3, 0) << true << false << false << "1"
        << "abc"
        << "abcdef\nnext" << QPoint(3, 0);
    // Part cleared: "abc" goes, "def" moves to column 0, and the caret advances 1 to column 1.
    QTest::newRow("part cleared, advance 1")
        << "abcdef\nnext" << QPoint(3, 0) << true << true << false << "1"
        << "abc"
        << "def\nnext" << QPoint(1, 0);
    // With 5 characters left the caret goes to column 5, the end, rather than 3; with 6 left, as
    // the next row shows, it stops at 3.
    QTest::newRow("advance 3 with 5 left: end of line")
        << "abcdefgh" << QPoint(3, 0) << true << true << false << "3"
        << "abc"
        << "defgh" << QPoint(5, 0);
    QTest::newRow("advance 3 with 6 left: 3 on")
        << "abcdefghi" << QPoint(3, 0) << true << true << false << "3"
        << "abc"
        << "defghi" << QPoint(3, 0);
    // Full-width text: an advance of 1 puts the caret at column 1 of "いうえ", after its first
    // character.
    QTest::newRow("advance 1 into a full-width character goes past it")
        << "あいうえ" << QPoint(1, 0) << true << true << false << "1"
        << "あ"
        << "いうえ" << QPoint(1, 0);
    QTest::newRow("advance 0 stays at the start")
        << "abcdef" << QPoint(3, 0) << true << true << false << "0"
        << "abc"
        << "def" << QPoint(0, 0);
    // When clearing leaves the line empty, the line itself is removed and the caret is at the
    // start of the following one.
    QTest::newRow("line emptied: removed")
        << "abc\nnext" << QPoint(3, 0) << true << true << false << "1"
        << "abc"
        << "next" << QPoint(0, 0);
    QTest::newRow("caret at the start of an empty line: removed")
        << "top\n\nnext" << QPoint(0, 1) << true << true << false << "1"
        << ""
        << "top\nnext" << QPoint(0, 1);
    QTest::newRow("to the former line on line 0: a first line is made")
        << "abcdef\nnext" << QPoint(3, 0) << true << true << true << "1"
        << "abc"
        << "abc\ndef\nnext" << QPoint(1, 1);
    QTest::newRow("to the former line")
        << "top\nabcdef" << QPoint(3, 1) << true << true << true << "1"
        << "abc"
        << "topabc\ndef" << QPoint(1, 1);
    QTest::newRow("to the former line, line emptied: the empty line stays")
        << "top\nabc\nnext" << QPoint(3, 1) << true << true << true << "1"
        << "abc"
        << "topabc\n\nnext" << QPoint(0, 2);
}

void TestPreroll::sendingAndClearing() {
    QFETCH(QString, text);
    QFETCH(QPoint, at);
    QFETCH(bool, part);
    QFETCH(bool, clear);
    QFETCH(bool, former);
    QFETCH(QString, advance);
    QFETCH(QString, sent);
    QFETCH(QString, after);
    QFETCH(QPoint, caretAfter);

    test::StationFixture f;
    Station& s = *f.station;
    TForm11& w = *s.preroll();
    // Recording the hook shows exactly one sentence per F1, and the unique_ptr frees the list when
    // the test ends.
    std::unique_ptr<QStringList> sentences(recordSentences(s));
    // CheckBox3 takes the part column, CheckBox2 the clear column and CheckBox22 the former
    // column.
    w.CheckBox3->setChecked(part);
    w.CheckBox2->setChecked(clear);
    w.CheckBox22->setChecked(former);
    w.Edit1->setText(advance);
    PrerollPane& p = pane(s);
    p.setPlainText(text);
    setCaret(p, at.y(), at.x());
    QTest::keyClick(&p, Qt::Key_F1);
    QCOMPARE(*sentences, QStringList{sent});
    QCOMPARE(p.toPlainText(), after);
    QCOMPARE(caret(p), caretAfter);
    // The send must leave no selection behind, even when it deleted text.
    QVERIFY(!p.textCursor().hasSelection());
}

void TestPreroll::longLinesAndRefusedSends() {
    test::StationFixture f;
    Station& s = *f.station;
    TForm11& w = *s.preroll();
    std::unique_ptr<QStringList> sentences(recordSentences(s));
    PrerollPane& p = pane(s);
    // Clearing is on, so an accepted line would disappear and a refused one must not.
    w.CheckBox2->setChecked(true);

    // A line Send a sentence refuses (over 512 bytes) stays with the caret.
    const QString refused(513, QLatin1Char('x'));
    p.setPlainText(refused + QStringLiteral("\nnext"));
    setCaret(p, 0, 4);
    QTest::keyClick(&p, Qt::Key_F1);
    QVERIFY(sentences->isEmpty());
    QCOMPARE(p.toPlainText(), refused + QStringLiteral("\nnext"));
    QCOMPARE(caret(p), QPoint(4, 0));
    // The refusal shows exactly one message.
    QCOMPARE(f.messages.shown.size(), 1);

    // In part mode too.
    w.CheckBox3->setChecked(true);
    // With the caret at column 513 in part mode, the whole refused line is before it.
    setCaret(p, 0, 513);
    QTest::keyClick(&p, Qt::Key_F1);
    QVERIFY(sentences->isEmpty());
    QCOMPARE(p.toPlainText(), refused + QStringLiteral("\nnext"));
    QCOMPARE(caret(p), QPoint(513, 0));
    w.CheckBox3->setChecked(false);

    // 512 bytes (256 full-width characters) are taken and cleared.
    const QString full(256, QChar(u'字'));
    p.setPlainText(full + QStringLiteral("\nnext"));
    setCaret(p, 0, 0);
    QTest::keyClick(&p, Qt::Key_F1);
    // Accepted at exactly 512 bytes: the sentence is recorded, and the line with its break is
    // removed, leaving "next".
    QCOMPARE(*sentences, QStringList{full});
    QCOMPARE(p.toPlainText(), QStringLiteral("next"));

    // Past 1023 bytes the pre-roll itself warns, in both modes; the telop
    // route takes 1023.
    QStringList telop;
    // Telop text is captured here, not shown, so the 1023-byte line can be checked.
    s.prerollTemplate().hooks().setTelopText = [&telop](const QString& x) { telop << x; };
    w.CheckBox6->setChecked(true);
    w.CheckBox4->setChecked(false);
    f.messages.shown.clear();
    // 511 full-width characters at 2 bytes each plus one ASCII character make 1023 bytes; 512
    // full-width characters make 1024.
    const QString l1023 = QString(511, QChar(u'あ')) + QLatin1Char('a');
    const QString l1024(512, QChar(u'あ'));
    QCOMPARE(text::byteLength(l1023), 1023);
    for (bool partMode : {false, true}) {
        w.CheckBox3->setChecked(partMode);
        p.setPlainText(l1024 + QLatin1Char('\n') + l1023);
        setCaret(p, 0, partMode ? l1024.size() : 5);
        QTest::keyClick(&p, Qt::Key_F1);
        QCOMPARE(f.messages.shown, QStringList{Preroll::kTooLong});
        // The refused line stays, and both text and caret are unchanged.
        QCOMPARE(p.toPlainText(), l1024 + QLatin1Char('\n') + l1023);
        QCOMPARE(caret(p), QPoint(partMode ? l1024.size() : 5, 0));
        setCaret(p, 1, partMode ? l1023.size() : 0);
        QTest::keyClick(&p, Qt::Key_F1);
        QCOMPARE(telop.size(), 1);
        QCOMPARE(telop.takeFirst(), l1023);
        f.messages.shown.clear();
    }
    // With messages off the check still stops the send, silently.
    s.main()->CheckBox19->setChecked(false);
    setCaret(p, 0, l1024.size());
    QTest::keyClick(&p, Qt::Key_F1);
    QVERIFY(telop.isEmpty() && f.messages.shown.isEmpty());
}

void TestPreroll::telopLinesReachAMemberAndComeBack() {
    Group g;
    Station &a = g[0], &b = g[1];
    b.main()->CheckBox16->setChecked(false); // b shows telops
    // A draft in the main input part, which the telop send must not touch; the test checks it
    // after the send.
    a.main()->RichEdit1->setPlainText(QStringLiteral("書きかけ"));
    TForm11& w = *a.preroll();
    w.CheckBox6->setChecked(true); // pane 1 goes out as telops
    PrerollPane& p = pane(a, 0);
    p.setPlainText(QStringLiteral("休憩は10分です\n次の行"));
    setCaret(p, 0);
    QTest::keyClick(&p, Qt::Key_F1);
    g.net.settle();
    // b received the line in its information window and also showed that window.
    QCOMPARE(b.information()->Edit1->text(), QStringLiteral("休憩は10分です"));
    QVERIFY(b.information()->isVisible());
    // The caret moved on to the next line, and the pane text stayed as it was, because clearing is
    // off.
    QCOMPARE(caret(p), QPoint(0, 1));
    QCOMPARE(a.main()->RichEdit1->toPlainText(), QStringLiteral("書きかけ"));

    // The information window's "Add to  Pre-roll" puts its line into pane 1.
    a.information()->Edit1->setText(QStringLiteral("追記"));
    QTest::mouseClick(a.information()->Button7, Qt::LeftButton);
    const QString last = p.document()->lastBlock().text();
    // Only the start is checked: the added line begins with "追記", a comma and 500 before a colon.
    QVERIFY2(last.startsWith(QStringLiteral("追記,500:")), qPrintable(last));
}

void TestPreroll::telopRouteAndOtherKeys() {
    Group g;
    Station& s = g[0];
    TForm11& w = *s.preroll();
    PrerollPane& p = pane(s, 1);
    // RadioButton2 shows pane 2 alone, and p is that pane.
    w.RadioButton2->setChecked(true);
    QStringList calls;
    // Every telop hook is replaced by one that only logs, so the order of the calls is the whole
    // result.
    Preroll::Hooks& h = s.prerollTemplate().hooks();
    h.setTelopText = [&](const QString& x) { calls << "text " + x; };
    h.setTelopTextAndSettings = [&](const QString& x) { calls << "comma " + x; };
    h.stopTelopOnNetwork = [&] { calls << "stop lan"; };
    h.sendTelopToNetwork = [&] { calls << "send lan"; };
    h.clearLocalTelop = [&] { calls << "clear"; };
    h.startLocalTelop = [&] { calls << "start"; };
    h.showInformationWindow = [&] { calls << "show"; };
    h.setTelopOption = [&](Preroll::TelopOption o, bool on) {
        calls << QStringLiteral("option %1 %2").arg(int(o)).arg(on);
    };

    w.CheckBox7->setChecked(true);
    p.setPlainText(QStringLiteral("お知らせ,10\n次"));
    setCaret(p, 0);
    QTest::keyClick(&p, Qt::Key_F1);
    // With CheckBox7 on, one F1 sets the options, stops the LAN telop, sets the text and sends it,
    // then clears the local telop, shows the information window, sets the text again and starts
    // the local telop.
    QCOMPARE(calls,
             (QStringList{"option 0 0", "option 2 1", "option 3 0", "stop lan", "text お知らせ,10",
                          "send lan", "clear", "show", "text お知らせ,10", "start"}));
    calls.clear();
    w.CheckBox13->setChecked(true);
    w.CheckBox23->setChecked(true);
    w.CheckBox5->setChecked(false);
    setCaret(p, 0);
    QTest::keyClick(&p, Qt::Key_F1);
    // With CheckBox13 and CheckBox23 on and CheckBox5 off, the text goes through the comma
    // variant, and the local steps drop out after the LAN send.
    QCOMPARE(calls, (QStringList{"option 0 1", "option 1 0", "option 2 0", "option 3 0", "stop lan",
                                 "comma お知らせ,10", "send lan"}));
    calls.clear();
    QTest::mouseClick(w.Button9, Qt::LeftButton);
    // Button9 alone sets two options and stops the LAN telop, and it sends no text.
    QCOMPARE(calls, (QStringList{"option 3 0", "option 2 1", "stop lan"}));

    // A telop pane has no F12 and no F9; nothing goes to the screen.
    g.net.lan.clearTraffic();
    QTest::keyClick(&p, Qt::Key_F12);
    QTest::keyClick(&p, Qt::Key_F9);
    g.net.settle();
    QVERIFY(sentTo(g.net, kCaptionPort).isEmpty());

    // Pane 1 sends to the screen: F12 a line feed, F9 takes it back and,
    // with clearing on, puts the sentence back into the pane.
    PrerollPane& p1 = pane(s, 0);
    w.CheckBox2->setChecked(true);
    p1.setPlainText(QStringLiteral("送る文\n残り"));
    setCaret(p1, 0);
    // F12 is pressed first, so the line-feed token comes before the sentence in the traffic.
    QTest::keyClick(&p1, Qt::Key_F12);
    QTest::keyClick(&p1, Qt::Key_F1);
    g.net.settle();
    QCOMPARE(sentTo(g.net, kCaptionPort),
             (QStringList{"192.168.1.11=$改行$", "192.168.1.11=送る文"}));
    QCOMPARE(p1.toPlainText(), QStringLiteral("残り"));
    QTest::keyClick(&p1, Qt::Key_F9);
    // F9 puts the sentence back in front of the remaining text with no line break between them,
    // and the caret goes to its start.
    QCOMPARE(p1.toPlainText(), QStringLiteral("送る文残り"));
    QCOMPARE(caret(p1), QPoint(0, 0));
    // The input part holds what it held before: here the start-up hint.
    QCOMPARE(s.main()->RichEdit1->toPlainText(), InputPart::kHint);
    const DisplayRecord& r = g[1].record();
    // QTRY_VERIFY waits for the undo to reach station 1: its last displayed line is then no longer
    // the sentence, or it has no lines at all.
    QTRY_VERIFY(r.lineCount() == 0 || r.line(r.lineCount() - 1) != QStringLiteral("送る文"));

    // F9 without clearing leaves the input part as it was after the undo
    // too: the typist's unfinished sentence survives.
    w.CheckBox2->setChecked(false);
    s.main()->RichEdit1->setPlainText(QStringLiteral("書きかけ"));
    // With clearing off, F1 leaves the line in the pane, and after F1 and F9 the pane text is
    // still what the previous step left.
    QTest::keyClick(&p1, Qt::Key_F1);
    QTest::keyClick(&p1, Qt::Key_F9);
    QCOMPARE(s.main()->RichEdit1->toPlainText(), QStringLiteral("書きかけ"));
    QCOMPARE(p1.toPlainText(), QStringLiteral("送る文残り"));

    // F11 is Del, Shift+F11 Cls, only with the main window's option.
    g.net.lan.clearTraffic();
    // CheckBox47 is not yet ticked, so this F11 sends nothing and only the two later presses
    // appear.
    QTest::keyClick(&p1, Qt::Key_F11);
    s.main()->CheckBox47->setChecked(true);
    QTest::keyClick(&p1, Qt::Key_F11);
    QTest::keyClick(&p1, Qt::Key_F11, Qt::ShiftModifier);
    g.net.settle();
    QCOMPARE(sentTo(g.net, 6723), (QStringList{"192.168.1.11=del", "192.168.1.11=cls"}));
}

void TestPreroll::importAndSave() {
    test::StationFixture f;
    Station& s = *f.station;
    TForm11& w = *s.preroll();
    const QString dir = f.dir.path() + QLatin1Char('/');
    PrerollPane& p2 = pane(s, 1);
    // RadioButton5 shows all three panes; an import switches the view to the imported pane alone.
    w.RadioButton5->setChecked(true);

    // Cancelled: nothing changes.
    QTest::mouseClick(w.Button48, Qt::LeftButton);
    QVERIFY(w.RadioButton5->isChecked());
    QCOMPARE(p2.toPlainText(), QStringLiteral("これは、前ロール２です。\n\n\n"));

    // Replace, then add: the display shows that pane alone.
    writeFile(dir + "a.txt", text::encode(QStringLiteral("一行目\r\n二行目\r\n")));
    // The files are written in code page 932 with CR LF, and the pane shows them with plain line
    // feeds.
    writeFile(dir + "b.txt", text::encode(QStringLiteral("三行目\r\n")));
    f.choosers.nextFile = dir + "a.txt";
    QTest::mouseClick(w.Button48, Qt::LeftButton);
    QVERIFY(w.RadioButton2->isChecked());
    QVERIFY(!w.paneShown(0) && w.paneShown(1) && !w.paneShown(2));
    QCOMPARE(p2.toPlainText(), QStringLiteral("一行目\n二行目\n"));
    // The chooser is offered the default file name and filter; its first offered entry is not
    // compared.
    QCOMPARE(f.choosers.offered.mid(1), (QStringList{Preroll::kFileName, Preroll::kFilter}));
    // CheckBox1 turns replacing into adding at the end of the pane.
    w.CheckBox1->setChecked(true);
    f.choosers.nextFile = dir + "b.txt";
    QTest::mouseClick(w.Button48, Qt::LeftButton);
    QCOMPARE(p2.toPlainText(), QStringLiteral("一行目\n二行目\n三行目\n"));
    QVERIFY(f.messages.shown.isEmpty());
    // Added to an emptied pane, the file's first line is the pane's first.
    QTest::mouseClick(w.Button7, Qt::LeftButton);
    QVERIFY(p2.toPlainText().isEmpty());
    QTest::mouseClick(w.Button48, Qt::LeftButton);
    QCOMPARE(p2.toPlainText(), QStringLiteral("三行目\n"));

    // A file that cannot be read is reported and leaves the pane, in both modes.
    for (bool add : {true, false}) {
        w.CheckBox1->setChecked(add);
        f.choosers.nextFile = dir + "missing.txt";
        QTest::mouseClick(w.Button48, Qt::LeftButton);
        QCOMPARE(f.messages.shown.size(), 1);
        // takeFirst both checks the message and empties the list for the next round.
        QVERIFY(f.messages.shown.takeFirst().contains(QStringLiteral("missing.txt")));
        QCOMPARE(p2.toPlainText(), QStringLiteral("三行目\n"));
    }

    // The size message from 20000 bytes on: 19999 says nothing, 20480 "20".
    w.CheckBox1->setChecked(false);
    // Each line is 20 bytes: 999 lines plus 17 + 2 bytes make 19999, and 1024 lines make 20480.
    const QByteArray line = QByteArray(18, 'x') + "\r\n";
    writeFile(dir + "small.txt", line.repeated(999) + QByteArray(17, 'y') + "\r\n");
    writeFile(dir + "large.txt", line.repeated(1024));
    f.choosers.nextFile = dir + "small.txt";
    QTest::mouseClick(w.Button36, Qt::LeftButton);
    // Button36 imports into pane 1, and at 19999 bytes no size message appears.
    QCOMPARE(pane(s, 0).bytes(), 19999);
    QVERIFY(f.messages.shown.isEmpty());
    f.choosers.nextFile = dir + "large.txt";
    QTest::mouseClick(w.Button36, Qt::LeftButton);
    QCOMPARE(f.messages.shown.size(), 1);
    // 20480 bytes are reported as 20, and aLineBreakAtTheEndStartsNoLine shows 20000 reported as
    // 19, which matches whole units of 1024 bytes.
    QVERIFY(f.messages.shown.first().startsWith(Preroll::kSizeHead +
                                                QStringLiteral("20Ｋバイトです。")));
    // Importing through Button36 also switches the view to RadioButton1.
    QVERIFY(w.RadioButton1->isChecked());

    // Saved whole, CR LF after every line, code page 932; a failed save
    // reports and leaves no file.
    p2.setPlainText(QStringLiteral("保存\n\n終わり"));
    f.choosers.nextFile = dir + "saved.txt";
    // The save is offered the name and filter plus the txt extension.
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    QCOMPARE(f.choosers.offered.mid(1), (QStringList{Preroll::kFileName, Preroll::kFilter, "txt"}));
    QFile saved(dir + "saved.txt");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Both the empty middle line and the last line get a CR LF.
    QCOMPARE(saved.readAll(), text::encode(QStringLiteral("保存\r\n\r\n終わり\r\n")));
    f.messages.shown.clear();
    f.choosers.nextFile = dir + "no/such/folder/x.txt";
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    QCOMPARE(f.messages.shown.size(), 1);
    // The folder does not exist, so the write fails, giving one message and no file.
    QVERIFY(!QFile::exists(dir + "no/such/folder/x.txt"));
}

void TestPreroll::monitorToABadSlotIsOneNotice() {
    // The monitor lines go at every key release: a slot that cannot be sent
    // to is one notice for the typing, never a box at each key.
    Group g;
    Station& a = g[0];
    a.main()->memberCompanion[5]->setChecked(true); // ticked, no address
    PrerollPane& p = pane(a);
    p.setPlainText(numbered(10).join('\n'));
    a.preroll()->CheckBox9->setChecked(true);
    // The first station's messages: shown collects boxes and notified collects notices.
    auto& messages = g.net.messages(0);
    messages.notified.clear();
    QTest::keyClick(&p, Qt::Key_Down);
    QTest::keyClick(&p, Qt::Key_Down);
    QTest::keyClick(&p, Qt::Key_Up);
    g.net.settle();
    QCOMPARE(messages.shown, QStringList());
    // Slot index 5 appears as 6 in the notice, and three key releases give one notice, not three.
    QCOMPARE(messages.notified,
             QStringList{MemberList::kSlotUnusable.arg(6).arg(QString(), "Null Remote Address")});
    QVERIFY(sentTo(g.net, kLower).isEmpty());
}

void TestPreroll::monitorAroundTheCaret() {
    Group g;
    Station& a = g[0];
    Station& b = g[1];
    TForm11& w = *a.preroll();
    PrerollMonitor& seen = b.prerollLink();
    PrerollPane& p = pane(a);
    QStringList text = numbered(10);
    const QString tooLong(1024, QLatin1Char('z'));
    text[3] = tooLong;
    p.setPlainText(text.join('\n'));
    w.CheckBox9->setChecked(true);
    w.CheckBox10->setChecked(true);

    struct Case {
        int line;
        bool twice;
        QStringList upper, lower;
    };
    const QString warning = PrerollMonitor::kTooLong;
    const Case cases[] = {
        {0, false, {" ", " "}, {"L0", "L1", "L2", warning, "L4"}},
        {9, false, {"L7", "L8"}, {"L9", ""}},
        {5, true, {"L1", "L2", warning, "L4"}, {"L5", "L6", "L7", "L8", "L9", ""}},
        {1,
         true,
         {" ", " ", " ", "L0"},
         {"L1", "L2", warning, "L4", "L5", "L6", "L7", "L8", "L9", ""}},
    };
    for (const Case& c : cases) {
        a.main()->CheckBox48->setChecked(c.twice);
        setCaret(p, c.line);
        // Shift changes no text; its release is enough to send the monitor lines.
        QTest::keyClick(&p, Qt::Key_Shift); // a key release in the pane
        g.net.settle();
        QCOMPARE(seen.lines(true), c.upper);
        QCOMPARE(seen.lines(false), c.lower);
        // The sending station's own monitor shows the same lines that b shows.
        QCOMPARE(a.prerollLink().lines(true), c.upper);
        QCOMPARE(a.prerollLink().lines(false), c.lower);
    }
    QCOMPARE(p.document()->findBlockByNumber(3).text(), tooLong);
    // Each update starts with the clearing frame; an empty line travels as
    // its token.
    const QStringList lower = sentTo(g.net, kLower);
    // The first datagram to the lower port is the clearing frame, and the empty line after L9
    // travels as the line-feed token.
    QCOMPARE(lower.first(), QStringLiteral("192.168.1.11=$消去$"));
    QVERIFY(lower.contains(QStringLiteral("192.168.1.11=$改行$")));

    // Scrambled with the group's password, and shown unscrambled.
    for (Station* s : g.s)
        s->main()->CheckBox42->setChecked(true);
    g.net.lan.clearTraffic();
    a.main()->CheckBox48->setChecked(false);
    setCaret(p, 0);
    QTest::keyClick(&p, Qt::Key_Shift);
    g.net.settle();
    QCOMPARE(seen.lines(false).first(), QStringLiteral("L0"));
    // The group's password scrambles the datagrams: L0 cannot be found in the raw traffic, yet b
    // shows it.
    QVERIFY(!sentTo(g.net, kLower).join(' ').contains(QStringLiteral("L0")));
    for (Station* s : g.s)
        s->main()->CheckBox42->setChecked(false);

    // Whatever arrives is plain text, and a sender that never clears fills a
    // section only up to its bound.
    Peer& stranger = g.net.peer(QStringLiteral("192.168.1.99"));
    stranger.send(QStringLiteral("192.168.1.11"), kUpper, "$消去$");
    stranger.send(QStringLiteral("192.168.1.11"), kUpper, "<b>太字</b>");
    g.net.settle();
    // The tags arrive as text, not as formatting, and the earlier clear emptied the upper section
    // first.
    QCOMPARE(seen.lines(true), QStringList{"<b>太字</b>"});
    b.prerollMonitor()->show();
    QCOMPARE(b.prerollMonitor()->RichEdit2->toPlainText(), QStringLiteral("<b>太字</b>"));
    QCOMPARE(b.prerollMonitor()->RichEdit1->toPlainText(), seen.lines(false).join('\n'));
    stranger.send(QStringLiteral("192.168.1.11"), kUpper, "$消去$");
    // A clear also empties the monitor window while it is shown, so QTRY waits for it.
    QTRY_VERIFY(b.prerollMonitor()->RichEdit2->toPlainText().isEmpty());
    b.prerollMonitor()->hide();
    for (int i = 0; i < 1500; ++i)
        stranger.send(QStringLiteral("192.168.1.11"), kLower, QStringLiteral("line %1").arg(i));
    QTRY_COMPARE(seen.lines(false).last(), QStringLiteral("line 1499"));
    // After 1500 lines with no clear, the newest is at the end, and the section holds at most 1000
    // lines.
    QVERIFY(seen.lines(false).size() <= 1000);
    stranger.send(QStringLiteral("192.168.1.11"), kLower, QByteArray(1024, 'q'));
    g.net.settle();
    QCOMPARE(seen.lines(false).last(), QStringLiteral("line 1499"));
}

void TestPreroll::monitorDestinations() {
    // Three stations, so a send to the group goes to two members.
    Group g(3);
    Station& a = g[0];
    TForm11& w = *a.preroll();
    PrerollPane& p = pane(a);
    setCaret(p, 0);

    // Only to the partner with no partner: nothing leaves, the own monitor fills.
    w.CheckBox11->setChecked(true);
    w.CheckBox10->setChecked(true);
    QTest::keyClick(&p, Qt::Key_Shift);
    g.net.settle();
    QVERIFY(sentTo(g.net, kLower).isEmpty() && sentTo(g.net, kUpper).isEmpty());
    // The own monitor fills even though nothing leaves the station.
    QCOMPARE(a.prerollLink().lines(false).first(), p.document()->firstBlock().text());

    // The two destinations exclude each other.
    w.CheckBox9->setChecked(true);
    // Ticking CheckBox9 unticks CheckBox11.
    QVERIFY(!w.CheckBox11->isChecked());
    QTest::keyClick(&p, Qt::Key_Shift);
    g.net.settle();
    const QStringList all = sentTo(g.net, kUpper);
    QCOMPARE(all.size(), 6); // two members, each the frame and two lines
    QVERIFY(all.contains(QStringLiteral("192.168.1.11=$消去$")) &&
            all.contains(QStringLiteral("192.168.1.12=$消去$")));

    // With a partner, only the partner.
    const int slot = [&] {
        // Searches the eight member slots for the one that holds station 3's address.
        for (int i = 0; i < 8; ++i)
            if (a.members().address(i) == QStringLiteral("192.168.1.12"))
                return i;
        return -1;
    }();
    QVERIFY(slot >= 0);
    // Clicking that slot's partner button makes station 3 the partner, and QTRY waits until the
    // partner flag is set.
    QTest::mouseClick(a.main()->memberBePartner[std::size_t(slot)], Qt::LeftButton);
    QTRY_VERIFY(a.partner().flag());
    w.CheckBox11->setChecked(true);
    g.net.lan.clearTraffic();
    QTest::keyClick(&p, Qt::Key_Shift);
    g.net.settle();
    const QStringList toPartner = sentTo(g.net, kLower);
    QVERIFY(!toPartner.isEmpty());
    // Every lower-port datagram went to the partner's address.
    for (const QString& line : toPartner)
        QVERIFY2(line.startsWith(QStringLiteral("192.168.1.12=")), qPrintable(line));
}

void TestPreroll::linkFollowers() {
    Group g;
    Station& a = g[0];
    Station& b = g[1];
    const QString text = numbered(20).join('\n');
    pane(a).setPlainText(text);
    // b has the same 20 lines in all three panes, so a line number means the same line in each of
    // them.
    for (int k = 0; k < 3; ++k)
        pane(b, k).setPlainText(text);
    // CheckBox19 and RadioButton9 make a send from pane 1; on b, CheckBox20 and RadioButton12 make
    // it receive into pane 1.
    a.preroll()->CheckBox19->setChecked(true);
    a.preroll()->RadioButton9->setChecked(true);
    TForm11& wb = *b.preroll();
    wb.show();
    wb.CheckBox20->setChecked(true);
    wb.RadioButton12->setChecked(true);
    setCaret(pane(b), 0);
    g.net.messages(1).shown.clear(); // the explanation of "Receive"

    setCaret(pane(a), 7, 1);
    QTest::keyClick(&pane(a), Qt::Key_Shift);
    g.net.settle();
    QCOMPARE(sentTo(g.net, kLink), QStringList{"192.168.1.11=7"});
    QCOMPARE(caret(pane(b)), QPoint(0, 7));
    QVERIFY(!pane(b).textCursor().hasSelection());
    QCOMPARE(pane(b).toPlainText(), text);

    // Pane 2 does not send while the send frame chooses pane 1.
    g.net.lan.clearTraffic();
    QTest::keyClick(&pane(a, 1), Qt::Key_Shift);
    g.net.settle();
    QVERIFY(sentTo(g.net, kLink).isEmpty());

    // From any host: numbers out of the text are clamped, anything else is
    // noted on the explanation page and moves nothing.
    Peer& stranger = g.net.peer(QStringLiteral("192.168.1.99"));
    struct Case {
        QByteArray body;
        int line;
    };
    const Case cases[] = {{"3", 3},    {"-5", 0}, {"99999999999", 19}, {"12", 12},
                          {"abc", 12}, {" ", 12}, {"１２", 12}};
    for (const Case& c : cases) {
        stranger.send(QStringLiteral("192.168.1.11"), kLink, c.body);
        g.net.settle();
        QCOMPARE(caret(pane(b)), QPoint(0, c.line));
    }
    // Bad bodies raise no box and no notice; the note goes to RichEdit3 together with the sender's
    // address.
    QVERIFY(g.net.messages(1).shown.isEmpty() && g.net.messages(1).notified.isEmpty());
    QVERIFY(b.main()->RichEdit3->toPlainText().contains(PrerollMonitor::kNotANumber +
                                                        QStringLiteral("192.168.1.99")));

    // Pane 3 follows only while shown: not while "１２" is shown.
    wb.RadioButton14->setChecked(true);
    wb.RadioButton4->setChecked(true);
    setCaret(pane(b, 2), 2);
    stranger.send(QStringLiteral("192.168.1.11"), kLink, "9");
    g.net.settle();
    QCOMPARE(caret(pane(b, 2)), QPoint(0, 2));
    // RadioButton5 shows all three panes, so the same body 9 now moves pane 3.
    wb.RadioButton5->setChecked(true);
    stranger.send(QStringLiteral("192.168.1.11"), kLink, "9");
    g.net.settle();
    QCOMPARE(caret(pane(b, 2)), QPoint(0, 9));
    // Nor while the window is closed or "Receive" is off.
    wb.hide();
    stranger.send(QStringLiteral("192.168.1.11"), kLink, "4");
    wb.show();
    wb.CheckBox20->setChecked(false);
    stranger.send(QStringLiteral("192.168.1.11"), kLink, "5");
    g.net.settle();
    QCOMPARE(caret(pane(b, 2)), QPoint(0, 9));

    // The link stays on its port on every channel.
    a.main()->ComboBox2->setCurrentIndex(2);
    QCOMPARE(a.endpoint(QStringLiteral("TForm11"), QStringLiteral("NMUDP5"))->LocalPort(), kLink);
    // On channel index 2 NMUDP1 moves to kLower + 200, while NMUDP5 keeps kLink.
    QCOMPARE(a.endpoint(QStringLiteral("TForm11"), QStringLiteral("NMUDP1"))->LocalPort(),
             kLower + 200);
}

void TestPreroll::scrollDistanceGoesToThePartner() {
    Group g;
    Station& a = g[0];
    TForm11& w = *a.preroll();
    QTest::mouseClick(a.main()->memberBePartner[0], Qt::LeftButton);
    QTRY_VERIFY(a.partner().flag());
    g.net.settle();
    g.net.lan.clearTraffic();

    // Not before the settings are ready.
    w.Edit3->setText(QStringLiteral("4"));
    g.net.settle();
    QVERIFY(sentTo(g.net, kSettingsPort).isEmpty());

    // Once settingsReady is set, the next change is sent.
    a.state().settingsReady = true;
    w.Edit3->setText(QStringLiteral("5"));
    g.net.settle();
    // The first datagram is not compared; after it come the set line carrying 5 and then the end
    // frame.
    QCOMPARE(sentTo(g.net, kSettingsPort).mid(1),
             (QStringList{"192.168.1.11=$set$620:5:スクロール速度即変更", "192.168.1.11=$end$"}));
    // Typing into Edit3 also moves UpDown2 to the same value.
    QCOMPARE(w.UpDown2->value(), 5);

    // Emptied it becomes 1 (and sends that); a 0 is never sent; the arrows
    // write the box, which sends.
    g.net.lan.clearTraffic();
    w.Edit3->clear();
    // An emptied Edit3 reads 1 at once.
    QCOMPARE(w.Edit3->text(), QStringLiteral("1"));
    w.Edit3->setText(QStringLiteral("0"));
    w.UpDown2->setValue(3);
    g.net.settle();
    QStringList lines;
    for (const QString& l : sentTo(g.net, kSettingsPort))
        if (l.contains(QStringLiteral("620:")))
            lines << l;
    // Only two lines carry the value: the emptied box sent 1, the 0 sent nothing, and UpDown2 at 3
    // wrote 3 into Edit3, which sent it.
    QCOMPARE(lines, (QStringList{"192.168.1.11=$set$620:1:スクロール速度即変更",
                                 "192.168.1.11=$set$620:3:スクロール速度即変更"}));
    QCOMPARE(w.Edit3->text(), QStringLiteral("3"));

    // Edit1: emptied or negative it is 0.
    w.Edit1->clear();
    QCOMPARE(w.Edit1->text(), QStringLiteral("0"));
    w.Edit1->setText(QStringLiteral("-3"));
    QCOMPARE(w.Edit1->text(), QStringLiteral("0"));
}

void TestPreroll::windowAndKeyboard() {
    test::StationFixture f;
    Station& s = *f.station;
    TForm11& w = *s.preroll();
    TMainConsole& m = *s.main();
    QCOMPARE(w.windowTitle(), TForm11::kCaption);
    QCOMPARE(w.geometry().size(), QSize(640, 350));
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!w.isVisible());

    // Ctrl+N never opens the window.
    s.hotkeyPreroll();
    QVERIFY(!w.isVisible());

    // Opening from the main button also switches the main page control to TabSheet1 and gives
    // RichEdit1 the keyboard.
    m.PageControl1->setCurrentWidget(m.TabSheet7);
    QTest::mouseClick(m.ButtonPreroll, Qt::LeftButton);
    QVERIFY(w.isVisible());
    QCOMPARE(m.PageControl1->currentWidget(), m.TabSheet1);
    QCOMPARE(w.focusWidget(), w.RichEdit1);

    // After an option the shown pane has the keyboard again.
    QTest::mouseClick(w.RadioButton3, Qt::LeftButton);
    QCOMPARE(w.focusWidget(), w.RichEdit3);
    // RadioButton3 shows pane 3 alone: holder 0 is hidden and holder 2 is visible.
    QVERIFY(!w.holders[0]->isVisible() && w.holders[2]->isVisible());
    QTest::mouseClick(w.RadioButton4, Qt::LeftButton);
    QCOMPARE(w.focusWidget(), w.RichEdit1);
    // Two panes share the 640-pixel width: holder 0 gets 320 and holder 1 gets 640 - 320 - 4 =
    // 316.
    QCOMPARE(w.holders[0]->width(), w.width() / 2);
    QCOMPARE(w.holders[1]->width(), w.width() - w.width() / 2 - 4);
    w.CheckBox1->setFocus();
    // Ctrl+N with the window already open leaves the focus where the operator put it.
    s.hotkeyPreroll();
    QCOMPARE(w.focusWidget(), w.CheckBox1);

    // "Display always forward. " off: an ordinary window.
    m.CheckBox10->setChecked(false);
    QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(w.isVisible());

    // Ticking "Add the cleared part to the former line. " ticks the other two.
    w.CheckBox22->setChecked(true);
    QVERIFY(w.CheckBox2->isChecked() && w.CheckBox3->isChecked());

    // Typing stops at the byte limit.
    PrerollPane& p = *w.RichEdit2;
    // One byte short of the limit, typing two letters takes only the first, which ends the pane
    // exactly at kTypingLimit.
    p.setPlainText(QString(PrerollPane::kTypingLimit - 1, QLatin1Char('a')));
    setCaret(p, 0, 0);
    QTest::keyClicks(&p, QStringLiteral("bc"));
    QCOMPARE(p.bytes(), PrerollPane::kTypingLimit);

    // Button6 on the main window opens the monitor window.
    QTest::mouseClick(m.Button6, Qt::LeftButton);
    QVERIFY(s.prerollMonitor()->isVisible());
    QCOMPARE(s.prerollMonitor()->windowTitle(), TForm3::kCaption);
}

void TestPreroll::keyboardStaysInTheOperatorsPane() {
    test::StationFixture f;
    Station& s = *f.station;
    TForm11& w = *s.preroll();
    QTest::mouseClick(s.main()->ButtonPreroll, Qt::LeftButton);
    QTest::mouseClick(w.RadioButton5, Qt::LeftButton);
    QCOMPARE(w.focusWidget(), w.RichEdit1);

    // The operator works in pane 3 of "１２３" (and pane 2 of "１２"):
    // coming back to the window, by Ctrl+N, the main window's button, or a
    // box closing over it, leaves the keyboard there.
    std::unique_ptr<QStringList> sent(recordSentences(s));
    // Two rounds: pane 3 while three panes show, then pane 2 while two show.
    for (QRadioButton* shown : {w.RadioButton5, w.RadioButton4}) {
        QTest::mouseClick(shown, Qt::LeftButton);
        PrerollPane& mine = shown == w.RadioButton5 ? *w.RichEdit3 : *w.RichEdit2;
        mine.setFocus();
        s.hotkeyPreroll();
        QCOMPARE(w.focusWidget(), &mine);
        // A WindowActivate event, as when a box closes over the window, must not move the focus.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&w, &activate);
        QCOMPARE(w.focusWidget(), &mine);
        QTest::mouseClick(s.main()->ButtonPreroll, Qt::LeftButton);
        QCOMPARE(w.focusWidget(), &mine);
        // So F1 sends the line of the pane the operator is in.
        sent->clear();
        mine.setPlainText(QStringLiteral("この行"));
        // F1 goes to whatever widget has the focus, so the sentence shows which pane had it.
        QTest::keyClick(w.focusWidget(), Qt::Key_F1);
        QCOMPARE(*sent, QStringList{"この行"});
    }

    // An option of the window gives the keyboard to the pane the rule names.
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    // After the loop, with RadioButton4's two panes shown, clicking CheckBox1 gives pane 1 the
    // keyboard; once RadioButton3 is chosen, the same click gives it to pane 3.
    QCOMPARE(w.focusWidget(), w.RichEdit1);
    w.RadioButton3->setChecked(true);
    QTest::mouseClick(w.CheckBox1, Qt::LeftButton);
    QCOMPARE(w.focusWidget(), w.RichEdit3);
}

void TestPreroll::undoPutsBackOnlyTheSentence_data() {
    QTest::addColumn<QString>("draft");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("ownLine");      // CheckBox35
    QTest::addColumn<bool>("nullLineOnly"); // CheckBox36

    QTest::newRow("one-line draft") << "下書き" << false << false << false;
    QTest::newRow("one-line draft, Shift") << "下書き" << true << false << false;
    // A draft that ends in the same character as the sentence must still come back unchanged.
    QTest::newRow("draft that ends like the sentence, Shift") << "。" << true << false << false;
    QTest::newRow("multi-line draft") << "一行目\n二行目" << false << false << false;
    QTest::newRow("multi-line draft, Shift") << "一行目\n二行目" << true << false << false;
    QTest::newRow("multi-line draft, own line, Shift") << "一行目\n二行目" << true << true << false;
    QTest::newRow("multi-line draft, null line only, Shift")
        << "一行目\n二行目" << true << true << true;
    QTest::newRow("empty input part, Shift") << "" << true << false << false;
}

void TestPreroll::undoPutsBackOnlyTheSentence() {
    QFETCH(QString, draft);
    QFETCH(bool, shift);
    QFETCH(bool, ownLine);
    QFETCH(bool, nullLineOnly);
    test::StationFixture f;
    Station& s = *f.station;
    TForm11& w = *s.preroll();
    s.main()->CheckBox35->setChecked(ownLine);
    s.main()->CheckBox36->setChecked(nullLineOnly);
    w.CheckBox2->setChecked(true);
    PrerollPane& p = pane(s, 0);
    p.setPlainText(QStringLiteral("今日は。\n残り"));
    setCaret(p, 0);
    // Clearing is on, so F1 removes the sentence and its line break, leaving only the second line.
    QTest::keyClick(&p, Qt::Key_F1);
    QCOMPARE(p.toPlainText(), QStringLiteral("残り"));
    // The record's line count after the send, used to check that F9 takes exactly one line away.
    const int lines = s.record().lineCount();

    // Shift makes no difference in a pre-roll pane: the sentence comes back
    // whole before the caret, and the typist's draft stays as it was.
    s.main()->RichEdit1->setPlainText(draft);
    QTest::keyClick(&p, Qt::Key_F9, shift ? Qt::ShiftModifier : Qt::NoModifier);
    // The sentence returns without its line break, joined in front of the remaining text.
    QCOMPARE(p.toPlainText(), QStringLiteral("今日は。残り"));
    QCOMPARE(caret(p), QPoint(0, 0));
    QCOMPARE(s.main()->RichEdit1->toPlainText(), draft);
    QCOMPARE(s.record().lineCount(), lines - 1);
}

void TestPreroll::aLineBreakAtTheEndStartsNoLine() {
    Group g;
    Station& s = g[0];
    TForm11& w = *s.preroll();
    // The first station's fixture supplies the folder, choosers and messages of g[0].
    test::StationFixture& f = *g.net.stations[0];
    const QString dir = f.dir.path() + QLatin1Char('/');
    test::FakeChoosers* choosers = &f.choosers;
    QStringList& shown = f.messages.shown;

    // The size message counts the file's bytes: a last line without its
    // line break has none.
    struct Import {
        QByteArray bytes;
        bool add;
        QString message; // empty: none
    };
    const QByteArray line = QByteArray(18, 'x') + "\r\n"; // 20 bytes
    // The first row has 19999 bytes with no final break and no message, and the third has 20000
    // and reports 19; in every row the pane's byte count equals the file's.
    const Import imports[] = {
        {line.repeated(999) + QByteArray(19, 'y'), false, {}}, // 19999, no break at the end
        {line.repeated(999) + QByteArray(17, 'y') + "\r\n", false, {}}, // 19999
        {line.repeated(1000), false, QStringLiteral("19")},             // 20000
        {line.repeated(999) + QByteArray(19, 'y'), true, {}},           // the pane empty, 19999
    };
    for (const Import& i : imports) {
        writeFile(dir + "in.txt", i.bytes);
        w.CheckBox1->setChecked(i.add);
        // In add mode the pane is emptied first, so its byte count is the file's alone.
        if (i.add)
            pane(s, 0).clear();
        choosers->nextFile = dir + "in.txt";
        QTest::mouseClick(w.Button36, Qt::LeftButton);
        QCOMPARE(pane(s, 0).bytes(), i.bytes.size());
        if (i.message.isEmpty()) {
            QVERIFY(shown.isEmpty());
        } else {
            QCOMPARE(shown.size(), 1);
            QVERIFY(shown.first().startsWith(Preroll::kSizeHead + i.message));
        }
        shown.clear();
    }

    // A file is saved with CR LF after every line, and a pane whose text ends
    // with a line break has no empty line after it.
    struct Save {
        QString text;
        QByteArray file;
    };
    // A pane that ends in a line break saves no extra empty line, a last line without a break
    // still gets CR LF, and an empty pane saves an empty file.
    const Save saves[] = {
        {"一\n二\n", "一\r\n二\r\n"},
        {"一\n二", "一\r\n二\r\n"},
        {"一\n二\n\n", "一\r\n二\r\n\r\n"},
        {"", ""},
    };
    PrerollPane& p2 = pane(s, 1);
    for (const Save& c : saves) {
        p2.setPlainText(c.text);
        choosers->nextFile = dir + "out.txt";
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QFile saved(dir + "out.txt");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The expected bytes go through text::encode, so the comparison is in code page 932.
        QCOMPARE(saved.readAll(), text::encode(QString::fromUtf8(c.file)));
    }
    // A file comes back byte for byte, with or without its last line break.
    for (const QByteArray& bytes : {QByteArray("a\r\nb\r\n"), QByteArray("a\r\n\r\n")}) {
        writeFile(dir + "in.txt", bytes);
        // Replace mode, so the pane holds this file alone before it is saved back.
        w.CheckBox1->setChecked(false);
        choosers->nextFile = dir + "in.txt";
        QTest::mouseClick(w.Button48, Qt::LeftButton);
        choosers->nextFile = dir + "out.txt";
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        QFile saved(dir + "out.txt");
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), bytes);
    }
    // The panes' first texts keep their two empty lines.
    QCOMPARE(w.RichEdit3->lines(), (QStringList{"これは、前ロール３です。", "", ""}));

    // On the caret's last line the monitor shows that line and one empty
    // line, however the text ends.
    w.CheckBox9->setChecked(true);
    w.CheckBox10->setChecked(true);
    PrerollPane& p = pane(s, 0);
    // Both texts give the same lower section, the line b and one empty line, sent as the clearing
    // frame, b and the line-feed token.
    for (const QString& text : {QStringLiteral("a\nb\n"), QStringLiteral("a\nb")}) {
        p.setPlainText(text);
        setCaret(p, 1);
        g.net.lan.clearTraffic();
        QTest::keyClick(&p, Qt::Key_Shift);
        g.net.settle();
        QCOMPARE(s.prerollLink().lines(false), (QStringList{"b", ""}));
        QCOMPARE(sentTo(g.net, kLower),
                 (QStringList{"192.168.1.11=$消去$", "192.168.1.11=b", "192.168.1.11=$改行$"}));
    }
}

void TestPreroll::settingsKeys() {
    Lan net;
    Station& s = net.add();
    settings::SettingsRegistry& r = s.settings();
    TForm11& w = *s.preroll();
    TForm3& mon = *s.prerollMonitor();
    // ApplySettings takes key:value lines and reports whether they applied; the checks below read
    // size, position, fonts, colours and options from the window and the monitor.
    QVERIFY(r.ApplySettings({"999:＜番号付き表示設定ファイル２＞",
                             "220:off",
                             "221:50",
                             "222:20",
                             "223:700",
                             "224:400",
                             "229:14",
                             "230:fsbold",
                             "233:255",
                             "234:on",
                             "236:on",
                             "237:3",
                             "711:90",
                             "712:300",
                             "787:true",
                             "789:true",
                             "860:true",
                             "861:true",
                             "790:260",
                             "791:480",
                             "798:12",
                             "850:65280",
                             "854:true",
                             "859:on",
                             "226:on",
                             "799:true"}));
    QVERIFY(!s.main()->CheckBox10->isChecked());
    QCOMPARE(w.geometry().size(), QSize(700, 400));
    // The position comes from 222 and 221: x is 20 and y is 50.
    QCOMPARE(w.pos(), QPoint(20, 50));
    QCOMPARE(w.RichEdit3->font().pointSize(), 14);
    QVERIFY(w.RichEdit2->font().bold());
    // 233:255 gives this base colour red, and 850:65280 gives the monitor's base colour green.
    QCOMPARE(w.RichEdit1->palette().color(QPalette::Base), QColor(255, 0, 0));
    QVERIFY(w.CheckBox1->isChecked() && w.CheckBox3->isChecked() && w.CheckBox2->isChecked());
    QCOMPARE(w.Edit1->text(), QStringLiteral("3"));
    QVERIFY(w.CheckBox9->isChecked() && w.CheckBox10->isChecked() && w.CheckBox23->isChecked());
    QVERIFY(w.CheckBox22->isChecked() && s.main()->CheckBox48->isChecked());
    QCOMPARE(w.topHeight(), 90);
    QCOMPARE(w.leftWidth(), 300);
    QVERIFY(w.isVisible() && mon.isVisible());
    // 790:260 and 791:480 make the monitor 480 wide and 260 high.
    QCOMPARE(mon.geometry().size(), QSize(480, 260));
    QCOMPARE(mon.RichEdit2->font().pointSize(), 12);
    QCOMPARE(mon.RichEdit1->palette().color(QPalette::Base), QColor(0, 255, 0));
    QCOMPARE(mon.RichEdit1->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    // The written lines include 235:on and 788:false, although neither key was in the applied
    // list.
    const QStringList lines = r.WriteSettings();
    // Each expected prefix ends in a colon, so "221:50:" cannot match a line such as "221:500:".
    for (const char* expected :
         {"220:off:",    "221:50:",  "223:700:",  "224:400:",   "226:on:",   "229:14:",
          "230:fsbold:", "233:255:", "234:on:",   "235:on:",    "236:on:",   "237:3:",
          "711:90:",     "712:300:", "787:true:", "788:false:", "789:true:", "790:260:",
          "791:480:",    "798:12:",  "799:true:", "850:65280:", "854:true:", "859:on:",
          "860:true:",   "861:true:"})
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [&](const QString& l) { return l.startsWith(expected); }),
                 expected);
}

// QTEST_MAIN creates the application object the widgets need and runs every slot.
QTEST_MAIN(TestPreroll)
#include "tst_preroll.moc"
