// The sub input window: two panes that send like the input part, stop at 254
// bytes however the text comes in, take the typist's aids, get undone
// sentences back, show on the partner's monitor, and the column split.

#include "app/main_console.h"
#include "caption/caption_windows.h"
#include "caption/input_part.h"
#include "caption/screen_part.h"
#include "lan_fixture.h"
#include "members/member_list.h"
#include "members/partner.h"
#include "settings/catalogue.h"
#include "settings/settings_registry.h"
#include "text/cp932.h"
#include "typing.h"
#include "windows/prepared/sub_input.h"
#include "windows/prepared/sub_input_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QHostAddress>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace quorel;
using quorel::test::Lan;

namespace {

// A typist and a display station of one group; the typist's window is open.
struct Pair {
    // Sets up two stations, waits until each sees exactly one companion, then settles the network
    // and drops the traffic so far. The panes and the input part are emptied, and the typist's
    // window is opened by its button before the test starts.
    Pair() {
        a = &net.add();
        b = &net.add();
        QTRY_VERIFY(quorel::test::companions(*a) == 1 && quorel::test::companions(*b) == 1);
        net.settle();
        // Drops the traffic from setting up, so later checks on traffic() count only datagrams
        // caused by the test.
        net.lan.clearTraffic();
        main().RichEdit1->clear();
        pane(0).clear();
        pane(1).clear();
        // Button10 is what opens the sub input window; the exposure wait makes focus and key
        // events reach the panes.
        QTest::mouseClick(main().Button10, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(a->subInput()));
    }
    TMainConsole& main() { return *a->main(); }
    // k is 0 or 1 for the two panes.
    SubPane& pane(int k) { return *a->subInput()->panes[std::size_t(k)]; }
    // A negative caret puts the cursor after the last character; otherwise caret is a character
    // position, for example 2 in 二つ目です falls between つ and 目.
    void setPane(int k, const QString& text, int caret = -1) {
        pane(k).setPlainText(text);
        QTextCursor c = pane(k).textCursor();
        c.setPosition(caret < 0 ? int(text.size()) : caret);
        pane(k).setTextCursor(c);
    }
    // The captions the typist hands to the members, still sent.
    QStringList* recordCaptions() {
        // The caller owns the returned list; the tests hold it in a unique_ptr.
        auto* out = new QStringList;
        InputPart::Hooks& h = a->input().hooks();
        // Captures the previous hook by value, so each caption is recorded and then still sent on
        // as before.
        auto original = h.sendCaption;
        h.sendCaption = [out, original](const QString& s) {
            *out << s;
            original(s);
        };
        return out;
    }
    // Returns up to the last n lines of a record, oldest first; with fewer lines it returns them
    // all.
    QStringList tail(Station& s, int n) {
        QStringList out;
        const DisplayRecord& r = s.record();
        for (int i = std::max(0, r.lineCount() - n); i < r.lineCount(); ++i)
            out << r.line(i);
        return out;
    }
    Lan net;
    Station* a = nullptr;
    Station* b = nullptr;
};

// n ASCII characters count as n bytes toward the pane's limit, which is how the byte-limit rows
// set exact room.
QString ascii(int n) {
    return QString(n, QLatin1Char('x'));
}

} // namespace

class TestSubInput : public QObject {
    Q_OBJECT
private slots:
    void openedByItsButtonWithPaneOneReady();
    void enterSendsThePaneAndLeavesTheOthers_data();
    void enterSendsThePaneAndLeavesTheOthers();
    void byteLimit_data();
    void byteLimit();
    void lengthLimitStillSendsFromThePane();
    void functionKeysActOnThePane();
    void blankLinesKeyHonoursTheLanSwitch();
    void blankLinesKeyIsOneSend_data();
    void blankLinesKeyIsOneSend();
    void undoPutsTheSentenceBackIntoItsPane();
    void partnerSeesTheFocusedPane();
    void columnSplitAndItsOptions();
    void displayOptionsShowTheEndOfAGlidingScreen_data();
    void displayOptionsShowTheEndOfAGlidingScreen();
    void warningPanelsTurnRedWithTheMainOnes();
    void inputPartSettingsReachThePanes();
};

// Uses a single station instead of Pair, because it checks the window before the button has opened
// it.
void TestSubInput::openedByItsButtonWithPaneOneReady() {
    Lan net;
    Station& s = net.add();
    TForm14& w = *s.subInput();
    QVERIFY(!w.isVisible());
    QVERIFY(w.RichEdit1->toPlainText().startsWith(QStringLiteral("Specify the Font by")));
    QVERIFY(w.RichEdit2->toPlainText().isEmpty());
    // The window opens at four fifths of the console's width in integer arithmetic: 703 * 4 / 5 =
    // 562.
    s.main()->resize(703, 400);
    // Another tab is selected beforehand, so the next check shows that opening returns to the
    // first tab.
    w.PageControl1->setCurrentWidget(w.TabSheet2);
    QTest::mouseClick(s.main()->Button10, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.windowTitle().contains(QStringLiteral("(ctrl+i)"), Qt::CaseInsensitive));
    QCOMPARE(w.width(), 703 * 4 / 5);
    QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
    QTRY_VERIFY(w.RichEdit1->hasFocus());
    QVERIFY(w.testAttribute(Qt::WA_WState_Visible));
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // Closing only hides: the panes keep their text.
    w.RichEdit2->setPlainText(QStringLiteral("残る"));
    // Closing only hides the window; the pane keeps 残る.
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(w.RichEdit2->toPlainText(), QStringLiteral("残る"));
}

// Columns are the pane index, whether CheckBox53 sends only the text before the caret, the speaker
// name in Edit31, what reaches both records, and what stays in the pane.
void TestSubInput::enterSendsThePaneAndLeavesTheOthers_data() {
    QTest::addColumn<int>("pane");
    QTest::addColumn<bool>("beforeCaret");
    QTest::addColumn<QString>("speaker");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("left");
    QTest::newRow("pane 2, all") << 1 << false << QString() << "二つ目です"
                                 << "";
    QTest::newRow("pane 1, all") << 0 << false << QString() << "二つ目です"
                                 << "";
    // The text is sent without the name, and the name is put back into the emptied pane.
    QTest::newRow("speaker name back") << 1 << false << "司会："
                                       << "二つ目です"
                                       << "司会：";
    // The caret at 2 sends 二つ and leaves 目です in the pane.
    QTest::newRow("before the caret") << 1 << true << QString() << "二つ"
                                      << "目です";
}

void TestSubInput::enterSendsThePaneAndLeavesTheOthers() {
    QFETCH(int, pane);
    QFETCH(bool, beforeCaret);
    QFETCH(QString, speaker);
    QFETCH(QString, sent);
    QFETCH(QString, left);
    Pair p;
    p.main().CheckBox53->setChecked(beforeCaret);
    p.main().Edit31->setText(speaker);
    p.main().RichEdit1->setPlainText(QStringLiteral("下書き"));
    // The pane not under test holds its own text to show that Enter leaves it alone.
    const int other = 1 - pane;
    p.setPane(other, QStringLiteral("もう一つ"));
    p.setPane(pane, QStringLiteral("二つ目です"), beforeCaret ? 2 : -1);
    QTest::keyClick(&p.pane(pane), Qt::Key_Return);
    // The display station is waited for because the sentence travels over the simulated LAN; the
    // typist's own record is checked without waiting.
    QTRY_COMPARE(p.tail(*p.b, 1), QStringList{sent});
    QCOMPARE(p.tail(*p.a, 1), QStringList{sent});
    QCOMPARE(p.pane(pane).toPlainText(), left);
    QCOMPARE(p.pane(other).toPlainText(), QStringLiteral("もう一つ"));
    QCOMPARE(p.main().RichEdit1->toPlainText(), QStringLiteral("下書き"));
}

// Each row starts the pane with a known byte count, feeds text in one way, and expects it cut at
// the 254-byte limit. full is 253 bytes, leaving room for one.
void TestSubInput::byteLimit_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    const QString full = ascii(253);
    // Only the first key fits: 253 + "a" = 254, and "b" is dropped.
    QTest::newRow("typing stops at the limit") << full << "keys"
                                               << "ab" << full + "a";
    QTest::newRow("typing into a full pane") << ascii(254) << "keys"
                                             << "a" << ascii(254);
    QTest::newRow("paste is cut") << full << "paste"
                                  << "yz" << full + "y";
    // A double-byte character never goes in halfway.
    QTest::newRow("commit of a double-byte character with one byte left") << full << "commit"
                                                                          << "あ" << full;
    // あいう needs 6 bytes with 4 free after 250, so only あい is inserted.
    QTest::newRow("commit is cut") << ascii(250) << "commit"
                                   << "あいう" << ascii(250) + "あい";
    // A line break counts two bytes, so with one byte free it is refused.
    QTest::newRow("line break counts two bytes") << full << "ctrl+enter"
                                                 << "" << full;
    // The "sel:" prefix means the pane's text is selected first; the selected 254 bytes are freed,
    // so 300 pasted bytes are cut back to 254.
    QTest::newRow("replacing a selection frees its room")
        << "sel:" + ascii(254) << "paste" << ascii(300) << ascii(254);
    // After 250 bytes, ab takes 2 and the line break 2 more, reaching 254; cd has no room. The
    // pane holds the break as \n.
    QTest::newRow("a paste of lines counts CR LF") << ascii(250) << "paste"
                                                   << "ab\r\ncd" << ascii(250) + "ab\n";
}

// how selects the input path: key clicks, a paste through insertFromMimeData, an input method
// commit, or otherwise Ctrl+Enter.
void TestSubInput::byteLimit() {
    QFETCH(QString, before);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, after);
    Pair p;
    SubPane& pane = p.pane(1);
    const bool select = before.startsWith(QStringLiteral("sel:"));
    p.setPane(1, select ? before.mid(4) : before);
    if (select)
        pane.selectAll();
    pane.setFocus();
    if (how == QLatin1String("keys")) {
        QTest::keyClicks(&pane, text);
    } else if (how == QLatin1String("paste")) {
        QMimeData data;
        data.setText(text);
        pane.insertFromMimeData(&data);
    } else if (how == QLatin1String("commit")) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(&pane, &e);
    } else {
        QTest::keyClick(&pane, Qt::Key_Return, Qt::ControlModifier);
    }
    QCOMPARE(pane.toPlainText(), after);
    // Whatever the path, the byte count must not exceed the limit.
    QVERIFY(pane.bytes() <= SubPane::kLimit);
}

// Edit21 sets the length limit and CheckBox54 sends on reaching it; the tenth key sends the pane's
// text rather than the input part's draft.
void TestSubInput::lengthLimitStillSendsFromThePane() {
    // The typing limit is the pane's; a lower length limit still sends first.
    Pair p;
    p.main().Edit21->setText(QStringLiteral("10"));
    p.main().CheckBox54->setChecked(true);
    p.main().RichEdit1->setPlainText(QStringLiteral("下書き"));
    p.pane(0).setFocus();
    QTest::keyClicks(&p.pane(0), QStringLiteral("abcdefghij"));
    QTRY_COMPARE(p.tail(*p.b, 1), QStringList{QStringLiteral("abcdefghij")});
    QCOMPARE(p.pane(0).toPlainText(), QString());
    QCOMPARE(p.main().RichEdit1->toPlainText(), QStringLiteral("下書き"));

    // Punctuation sends only from the input part.
    p.main().CheckBox54->setChecked(false);
    // With sending on punctuation turned on, typing 。 in a pane still leaves the text in the pane.
    p.main().CheckBox61->setChecked(true);
    quorel::test::type(&p.pane(0), QStringLiteral("はい。"));
    QCOMPARE(p.pane(0).toPlainText(), QStringLiteral("はい。"));
}

void TestSubInput::functionKeysActOnThePane() {
    Pair p;
    TForm5& memo = *p.a->fKeyMemo();
    // texts[1] is the text F2 inserts; it goes in at the pane's caret, between a and b.
    memo.texts[1]->setText(QStringLiteral("拍手"));
    p.main().RichEdit1->setPlainText(QStringLiteral("下書き"));
    p.setPane(1, QStringLiteral("ab"), 1);
    QTest::keyClick(&p.pane(1), Qt::Key_F2);
    QCOMPARE(p.pane(1).toPlainText(), QStringLiteral("a拍手b"));

    // CheckBox43 with Edit78 and Edit79 makes F8 wrap the pane's whole text in those brackets.
    p.main().CheckBox43->setChecked(true);
    p.main().Edit78->setText(QStringLiteral("（"));
    p.main().Edit79->setText(QStringLiteral("）"));
    QTest::keyClick(&p.pane(1), Qt::Key_F8);
    QCOMPARE(p.pane(1).toPlainText(), QStringLiteral("（a拍手b）"));
    QCOMPARE(p.main().RichEdit1->toPlainText(), QStringLiteral("下書き"));

    // Esc cuts the pane alone; the pane's own undo brings it back.
    QTest::keyClick(&p.pane(1), Qt::Key_Escape);
    QCOMPARE(p.pane(1).toPlainText(), QString());
    // Esc cuts the pane's text onto the first station's clipboard.
    QCOMPARE(p.net.stations[0]->clipboard.text(), QStringLiteral("（a拍手b）"));
    QTest::keyClick(&p.pane(1), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(p.pane(1).toPlainText(), QStringLiteral("（a拍手b）"));
    QCOMPARE(p.main().RichEdit1->toPlainText(), QStringLiteral("下書き"));
}

// With CheckBox13 on, F12 sends a line feed, the pane's sentence and a line feed as three
// captions.
void TestSubInput::blankLinesKeyHonoursTheLanSwitch() {
    Pair p;
    std::unique_ptr<QStringList> captions(p.recordCaptions());
    p.main().CheckBox13->setChecked(true);
    p.main().RichEdit1->setPlainText(QStringLiteral("下書き"));
    // A tab is no text for the screen: the sentence is cleaned as every send is.
    p.setPane(0, QStringLiteral("開会\tします"));
    QTest::keyClick(&p.pane(0), Qt::Key_F12);
    QCOMPARE(*captions, (QStringList{QStringLiteral("$改行$"), QStringLiteral("開会 します"),
                                     QStringLiteral("$改行$")}));
    QTRY_COMPARE(p.tail(*p.b, 3),
                 (QStringList{QString(), QStringLiteral("開会 します"), QString()}));
    // recent lists the newest line first, as the F12 test that sends 前 beforehand shows.
    const auto& recent = p.a->record().recent();
    QCOMPARE((QStringList{recent[0], recent[1], recent[2]}),
             (QStringList{QString(), QStringLiteral("開会 します"), QString()}));
    QCOMPARE(p.pane(0).toPlainText(), QString());
    QCOMPARE(p.main().RichEdit1->toPlainText(), QStringLiteral("下書き"));

    // An empty pane: three line feeds.
    captions->clear();
    QTest::keyClick(&p.pane(0), Qt::Key_F12);
    // An empty pane still sends three captions, all of them line feeds.
    QCOMPARE(*captions, QStringList(3, QStringLiteral("$改行$")));

    // "Send the input to LAN" off: nothing leaves the station.
    captions->clear();
    // With CheckBox22 off, F12 puts nothing through the caption hook and no datagram goes to port
    // 6711, yet the lines are still added to the typist's own record.
    p.main().CheckBox22->setChecked(false);
    p.net.lan.clearTraffic();
    p.setPane(0, QStringLiteral("内緒"));
    QTest::keyClick(&p.pane(0), Qt::Key_F12);
    p.net.settle();
    QVERIFY(captions->isEmpty());
    for (const auto& d : p.net.lan.traffic())
        QVERIFY(d.toPort != 6711);
    QCOMPARE(p.tail(*p.a, 2), (QStringList{QStringLiteral("内緒"), QString()}));
}

void TestSubInput::blankLinesKeyIsOneSend_data() {
    // CheckBox8 and CheckBox50 values; tail is the typist's last five lines after F12.
    QTest::addColumn<bool>("joined"); // "Line feed only by null line."
    QTest::addColumn<bool>("markers");
    QTest::addColumn<QStringList>("tail");

    // Before F12 the screen ends with "前".
    QTest::newRow("lines") << false << false << QStringList{"", "前", "", "開会", ""};
    // Joining lines does not merge F12's lines: the result is the same as without it.
    QTest::newRow("joined lines: still lines of their own")
        << true << false << QStringList{"", "前", "", "開会", ""};
    // With markers the last line is ■, and the blank line before 前 is gone from the last five.
    QTest::newRow("new-line markers") << false << true << QStringList{"前", "", "開会", "", "■"};
    // With both options on, 開会 follows 前 with no blank line between them, and the blank lines come
    // before 前.
    QTest::newRow("continue markers") << true << true << QStringList{"", "", "前", "開会", "■"};
}

void TestSubInput::blankLinesKeyIsOneSend() {
    QFETCH(bool, joined);
    QFETCH(bool, markers);
    QFETCH(QStringList, tail);
    Pair p;
    // Makes the display station the partner, so the monitor-blanking datagrams can be counted.
    QTest::mouseClick(p.main().memberBePartner[0], Qt::LeftButton);
    QTRY_VERIFY(p.a->partner().flag() && p.b->partner().flag());
    std::unique_ptr<QStringList> captions(p.recordCaptions());
    p.main().CheckBox13->setChecked(true);
    p.main().CheckBox8->setChecked(joined);
    p.main().CheckBox50->setChecked(markers);
    // Puts 前 on the screen first, outside the panes, then clears the captions and traffic so only
    // F12's effects are checked.
    p.a->input().sendSentence(QStringLiteral("前"), InputPart::Source::Elsewhere);
    p.net.settle();
    captions->clear();
    p.net.lan.clearTraffic();

    p.setPane(0, QStringLiteral("開会"));
    QTest::keyClick(&p.pane(0), Qt::Key_F12);
    p.net.settle();
    QCOMPARE(*captions, (QStringList{QStringLiteral("$改行$"), QStringLiteral("開会"),
                                     QStringLiteral("$改行$")}));
    QCOMPARE(p.tail(*p.a, 5), tail);
    const auto& recent = p.a->record().recent();
    // Newest first: the second line feed, 開会, the first line feed, then 前 from before.
    QCOMPARE((QStringList{recent[0], recent[1], recent[2], recent[3]}),
             (QStringList{QString(), QStringLiteral("開会"), QString(), QStringLiteral("前")}));
    // Undo takes back the last line, as after any own sentence.
    QVERIFY(p.a->screen().lastAppendWasOwn());
    // The partner's monitor is blanked once, not once per line.
    int blanks = 0;
    // Counts single-space datagrams to that address and port; F12 sends three lines but must
    // produce only one.
    for (const auto& d : p.net.lan.traffic())
        if (QHostAddress(d.to).toString() == QStringLiteral("192.168.1.11") && d.toPort == 6712 &&
            d.data == " ")
            ++blanks;
    QCOMPARE(blanks, 1);
}

// F9 from pane 1 takes the last sentence back off the display station and puts it in front of that
// pane's text, leaving pane 0 and the input part as they were.
void TestSubInput::undoPutsTheSentenceBackIntoItsPane() {
    Pair p;
    p.main().RichEdit1->setPlainText(QStringLiteral("下書き"));
    p.setPane(1, QStringLiteral("取り消す文"));
    QTest::keyClick(&p.pane(1), Qt::Key_Return);
    QTRY_COMPARE(p.tail(*p.b, 1), QStringList{QStringLiteral("取り消す文")});
    // The line count is read after delivery, so the undo must take exactly one line off it.
    const int lines = p.b->record().lineCount();
    p.setPane(0, QStringLiteral("一"));
    p.setPane(1, QStringLiteral("続き"));
    QTest::keyClick(&p.pane(1), Qt::Key_F9);
    QCOMPARE(p.pane(1).toPlainText(), QStringLiteral("取り消す文続き"));
    QCOMPARE(p.pane(0).toPlainText(), QStringLiteral("一"));
    QCOMPARE(p.main().RichEdit1->toPlainText(), QStringLiteral("下書き"));
    QTRY_COMPARE(p.b->record().lineCount(), lines - 1);
}

// With the display station as partner, its RichEdit27 mirrors the focused pane rather than the
// input part, which holds different text.
void TestSubInput::partnerSeesTheFocusedPane() {
    Pair p;
    QTest::mouseClick(p.main().memberBePartner[0], Qt::LeftButton);
    QTRY_VERIFY(p.a->partner().flag() && p.b->partner().flag());
    p.main().RichEdit1->setPlainText(QStringLiteral("本体の文"));
    p.pane(1).setFocus();
    QTest::keyClicks(&p.pane(1), QStringLiteral("abc"));
    QTRY_COMPARE(p.b->main()->RichEdit27->toPlainText(), QStringLiteral("abc"));
    // What the input method commits is reported too.
    quorel::test::type(&p.pane(1), QStringLiteral("です"));
    QTRY_COMPARE(p.b->main()->RichEdit27->toPlainText(), QStringLiteral("abcです"));
}

void TestSubInput::columnSplitAndItsOptions() {
    Pair p;
    TForm14& w = *p.a->subInput();
    p.main().CheckBox50->setChecked(true);
    // Typing 10 into Edit20 also sets UpDown14, which gives the split width.
    w.Edit20->setText(QStringLiteral("10"));
    QCOMPARE(w.UpDown14->value(), 10);
    // Turning the split on turns markers off and wrapping off, and shows two messages in that
    // order.
    w.CheckBox45->setChecked(true);
    // The split needs no markers and no wrap at the screen's edge.
    QVERIFY(!p.main().CheckBox50->isChecked());
    QVERIFY(w.CheckBox37->isChecked());
    QCOMPARE(p.main().RichEdit2->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(p.net.messages(0).shown, (QStringList{SubInput::kMarkersOff, SubInput::kNoWrapOn}));
    // While the split is on, markers are refused with the reason.
    p.main().CheckBox50->setChecked(true);
    QVERIFY(!p.main().CheckBox50->isChecked());
    QCOMPARE(p.net.messages(0).shown.last(), ScreenPart::kMarkersRefused);

    // Own sentences are cut; the display station without the split keeps one line.
    p.setPane(0, QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    QTest::keyClick(&p.pane(0), Qt::Key_Return);
    QCOMPARE(p.tail(*p.a, 3), (QStringList{QStringLiteral("abcdefghij"),
                                           QStringLiteral("klmnopqrst"), QStringLiteral("uvwxy")}));
    QTRY_COMPARE(p.tail(*p.b, 1), QStringList{QStringLiteral("abcdefghijklmnopqrstuvwxy")});

    // Received sentences are cut as well.
    p.b->main()->RichEdit1->setPlainText(QStringLiteral("あいうえおかきく"));
    QTest::keyClick(p.b->main()->RichEdit1, Qt::Key_Return);
    // Each kana in 8 characters takes two of the 10 columns, giving 5 + 3, so the width counts
    // columns rather than characters.
    QTRY_COMPARE(p.tail(*p.a, 2),
                 (QStringList{QStringLiteral("あいうえお"), QStringLiteral("かきく")}));

    // Wrapping again ends the split.
    w.CheckBox37->setChecked(false);
    QVERIFY(!w.CheckBox45->isChecked());
    QCOMPARE(p.main().RichEdit2->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    p.setPane(0, QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    QTest::keyClick(&p.pane(0), Qt::Key_Return);
    QCOMPARE(p.tail(*p.a, 1), QStringList{QStringLiteral("abcdefghijklmnopqrstuvwxy")});
}

void TestSubInput::displayOptionsShowTheEndOfAGlidingScreen_data() {
    // For option 1 wrapping is first turned off, so that turning it back on is a real change.
    QTest::addColumn<int>("option"); // 0 no wrap on, 1 wrap back on, 2 column split on
    QTest::newRow("no wrap") << 0;
    QTest::newRow("wrap again") << 1;
    QTest::newRow("column split") << 2;
}

void TestSubInput::displayOptionsShowTheEndOfAGlidingScreen() {
    QFETCH(int, option);
    Pair p;
    TForm14& w = *p.a->subInput();
    if (option == 1)
        w.CheckBox37->setChecked(true);
    p.net.stations[0]->messages.shown.clear();
    // Three quick sentences leave the screen still gliding: Timer1 is running and fewer lines are
    // shown than targeted.
    for (const char* t : {"一", "二", "三"})
        p.a->input().sendSentence(QString::fromUtf8(t), InputPart::Source::Elsewhere);
    const ScreenPart::State& st = p.a->screen().state();
    QVERIFY(p.main().Timer1->isActive());
    QVERIFY(st.shownIndex < st.targetCount);

    // Changing any of the three options must jump straight to the end: every line shown, step
    // reset to 0 and the timer stopped.
    if (option == 2)
        w.CheckBox45->setChecked(true);
    else
        w.CheckBox37->setChecked(option == 0);
    // The lines still on their way are shown at once, at rest.
    const int lines = p.a->record().lineCount();
    QCOMPARE(st.shownIndex, lines);
    QCOMPARE(st.targetCount, lines);
    QCOMPARE(st.step, 0);
    QVERIFY(!p.main().Timer1->isActive());
}

void TestSubInput::warningPanelsTurnRedWithTheMainOnes() {
    Pair p;
    TForm14& w = *p.a->subInput();
    // Edit21 sets the length at which CheckBox51 warns; four characters reach it, so all three
    // window panels and the console's Panel1 turn red.
    p.main().Edit21->setText(QStringLiteral("4"));
    p.main().CheckBox51->setChecked(true);
    p.pane(1).setFocus();
    QTest::keyClicks(&p.pane(1), QStringLiteral("abcd"));
    for (QWidget* panel : {w.Panel1, w.Panel2, w.Panel3, p.main().Panel1}) {
        QVERIFY(panel->autoFillBackground());
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(255, 0, 0));
    }
    // Esc empties the pane, and the sub window's panels stop filling their background.
    QTest::keyClick(&p.pane(1), Qt::Key_Escape);
    for (QWidget* panel : {w.Panel1, w.Panel2, w.Panel3})
        QVERIFY(!panel->autoFillBackground());
}

// Settings applied to the input part reach both panes and the window's splitter.
void TestSubInput::inputPartSettingsReachThePanes() {
    Pair p;
    TForm14& w = *p.a->subInput();
    // Font size, background, conversion background and the splitter colours.
    QVERIFY(p.a->settings().ApplySettings({settings::kHeader, QStringLiteral("016:20"),
                                           QStringLiteral("023:255"), QStringLiteral("037:65280"),
                                           QStringLiteral("071:16711680")}));
    for (int k : {0, 1}) {
        QCOMPARE(p.pane(k).font().pointSize(), 20);
        QCOMPARE(p.pane(k).palette().color(QPalette::Base), QColor(255, 0, 0));
        QCOMPARE(p.pane(k).conversionBackground(), QColor(0, 255, 0));
    }
    QVERIFY(w.Splitter1->styleSheet().contains(QStringLiteral("#0000ff")));
}

QTEST_MAIN(TestSubInput)
#include "tst_sub_input.moc"
