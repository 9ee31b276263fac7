// Corrections of lines already on every screen: the corrected block leaves the
// typist's station line by line and every member appends it below its lines.

#include "app/main_console.h"
#include "caption/caption_link.h"
#include "caption/caption_windows.h"
#include "caption/corrections.h"
#include "caption/input_edit.h"
#include "caption/input_part.h"
#include "caption/screen_part.h"
#include "caption/undo.h"
#include "lan_fixture.h"
#include "logs/display_log.h"
#include "members/member_list.h"
#include "net/link_encryption.h"
#include "text/cp932.h"

#include <QCheckBox>
#include <QHostAddress>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>

using namespace quorel;
using quorel::test::companions;
using quorel::test::Lan;
using quorel::test::Peer;
using quorel::test::tail;

namespace {

constexpr int kCorrection = 6713;
const QString kEnd = Corrections::kEndLine;

// What crossed the LAN to `port`, as "to=text".
QStringList sentTo(Lan& net, int port) {
    QStringList out;
    for (const auto& d : net.lan.traffic())
        if (d.toPort == port)
            out << QHostAddress(d.to).toString() + '=' + text::decode(d.data);
    return out;
}

// The typist's way onto the word-processor screen with the screen stopped.
void startCorrecting(Station& s) {
    QTest::mouseClick(s.main()->Button12, Qt::LeftButton); // "ワ"
    QTest::mouseClick(s.main()->Button12, Qt::LeftButton); // "止"
    QVERIFY(s.screen().correctionMode());
}

// Replaces line `line` of the word-processor screen as typing would.
void editLine(Station& s, int line, const QString& text) {
    QTextCursor c(s.main()->RichEdit2->document()->findBlockByNumber(line));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(text);
}

// Three stations of one group; the first corrects.
struct Group {
    Group() {
        for (int i = 0; i < 3; ++i)
            s[i] = &net.add();
        QTRY_VERIFY(companions(*s[0]) == 2 && companions(*s[1]) == 2 && companions(*s[2]) == 2);
        net.settle();
    }
    Lan net;
    Station* s[3];
};

} // namespace

class TestCorrections : public QObject {
    Q_OBJECT
private slots:
    void correctedBlockReachesEveryMember();
    void heldCaptionsFollowTheBlockOnce();
    void receivedBlocks_data();
    void receivedBlocks();
    void sndReadsItsCountBeforeChangingAnything_data();
    void sndReadsItsCountBeforeChangingAnything();
    void scrambledBlockAndSamePcCopies();
    void sndAfterCorrectionModeEnded_data();
    void sndAfterCorrectionModeEnded();
    void tooManyHeldCaptionsEndCorrectionMode();
    void sndAfterCorrectionModeEndedFollowsLaterChanges_data();
    void sndAfterCorrectionModeEndedFollowsLaterChanges();
    void heldCaptionWithALineBreakShowsAsReceived_data();
    void heldCaptionWithALineBreakShowsAsReceived();
    void sndTwice();
};

void TestCorrections::correctedBlockReachesEveryMember() {
    Group g;
    Station& a = *g.s[0];
    const QStringList lines{"A", "B", "", "D", "E", "F"};
    for (const QString& l : lines)
        a.input().sendSentence(l);
    g.net.settle();
    for (Station* m : {g.s[1], g.s[2]})
        QCOMPARE(tail(m->record(), 6), lines);
    const int before = g.s[1]->record().lineCount();

    startCorrecting(a);
    editLine(a, a.record().lineCount() - 1, QStringLiteral("F'"));
    a.main()->Edit8->setText(QStringLiteral("6"));
    g.net.lan.clearTraffic();
    QTest::mouseClick(a.main()->Button14, Qt::LeftButton);
    g.net.settle();

    // One datagram per line to each member, the empty line as "$null$", then
    // the end line.
    const QStringList block{"A", "B", "$null$", "D", "E", "F'", kEnd};
    QStringList expected;
    for (const QString& l : block)
        expected << "192.168.1.11=" + l << "192.168.1.12=" + l;
    QCOMPARE(sentTo(g.net, kCorrection), expected);
    QVERIFY(!a.screen().correctionMode());
    QCOMPARE(a.main()->Button12->text(), QStringLiteral("止"));
    QCOMPARE(tail(a.record(), 6), (QStringList{"A", "B", "", "D", "E", "F'"}));

    // Members keep their lines and show the corrected block below them, at
    // once and without scrolling.
    const QStringList corrected{"A", "B", "", "D", "E", "F'"};
    for (Station* m : {g.s[1], g.s[2]}) {
        QCOMPARE(m->record().lineCount(), before + 6);
        QCOMPARE(tail(m->record(), 12), lines + corrected);
        QCOMPARE(m->screen().state().shownIndex, m->record().lineCount());
        QCOMPARE(m->screen().state().targetCount, m->record().lineCount());
        QVERIFY(!m->main()->Timer1->isActive());
        QVERIFY(m->corrections().collected().isEmpty());
        // Corrected text is nobody's to take back.
        const QString form = m->record().textForm();
        m->undo().undo(false);
        QCOMPARE(m->record().textForm(), form);
    }
}

void TestCorrections::heldCaptionsFollowTheBlockOnce() {
    Group g;
    Station &a = *g.s[0], &b = *g.s[1], &c = *g.s[2];
    a.input().sendSentence(QStringLiteral("誤字です"));
    g.net.settle();
    startCorrecting(a);
    b.input().sendSentence(QStringLiteral("その間の字幕"));
    g.net.settle();
    QCOMPARE(a.wordProcessorStopMonitor()->Memo2->toPlainText(), QStringLiteral("その間の字幕"));
    QCOMPARE(tail(a.record(), 1), QStringList{"誤字です"});

    editLine(a, a.record().lineCount() - 1, QStringLiteral("正しい字です"));
    a.main()->Edit8->setText(QStringLiteral("1"));
    QTest::mouseClick(a.main()->Button14, Qt::LeftButton);
    g.net.settle();

    // The typist's station: the correction in place, the held caption below.
    QCOMPARE(tail(a.record(), 2), (QStringList{"正しい字です", "その間の字幕"}));
    QVERIFY(a.wordProcessorStopMonitor()->Memo2->toPlainText().isEmpty());
    // A member saw the caption when it was sent and gets only the block.
    QCOMPARE(tail(c.record(), 3), (QStringList{"誤字です", "その間の字幕", "正しい字です"}));
    QCOMPARE(c.record().textForm().count(QStringLiteral("その間の字幕")), 1);
}

void TestCorrections::receivedBlocks_data() {
    QTest::addColumn<QStringList>("datagrams");
    QTest::addColumn<int>("markers"); // 0 none, 1 "■" lines, 2 "◆" at the end
    QTest::addColumn<QStringList>("tail");

    const QString longLine = 'a' + QString(150, QChar(u'あ')); // 301 bytes
    QTest::newRow("empty line, second end form")
        << QStringList{"一", "$null$", "三", "`@"} << 0 << QStringList{"old", "一", "", "三"};
    QTest::newRow("discard drops what came before")
        << QStringList{"x", "y", "`*", "一", kEnd} << 0 << QStringList{"old", "一"};
    QTest::newRow("lost end line: both blocks at the next end")
        << QStringList{"一", "二", kEnd.left(3), "三", kEnd} << 0
        << QStringList{"old", "一", "二", kEnd.left(3), "三"};
    QTest::newRow("long line cut between characters")
        << QStringList{longLine, kEnd} << 0 << QStringList{"old", longLine.left(128)};
    QTest::newRow("new-line markers")
        << QStringList{"一", kEnd} << 1 << QStringList{"old", "", "一", "■"};
    QTest::newRow("continue markers") << QStringList{"一", kEnd} << 2 << QStringList{"old", "一◆"};
    QTest::newRow("end line alone") << QStringList{kEnd} << 0 << QStringList{"old"};
}

void TestCorrections::receivedBlocks() {
    QFETCH(QStringList, datagrams);
    QFETCH(int, markers);
    QFETCH(QStringList, tail);
    Lan net;
    Station& s = net.add();
    Peer& p = net.peer("192.168.1.31");
    s.main()->CheckBox8->setChecked(markers == 2);
    s.main()->CheckBox50->setChecked(markers != 0);
    s.screen().appendSentence(QStringLiteral("old"), true);
    for (const QString& d : datagrams) {
        p.send("192.168.1.10", kCorrection, d);
        net.settle();
    }
    QCOMPARE(test::tail(s.record(), int(tail.size())), tail);
    QCOMPARE(s.screen().state().shownIndex, s.record().lineCount());
    // The old sentence is no longer the newest: undo leaves the screen alone.
    const QString form = s.record().textForm();
    s.undo().undo(false);
    QCOMPARE(s.record().textForm(), form);
}

void TestCorrections::sndReadsItsCountBeforeChangingAnything_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("markers"); // 0 none, 1 "■" lines, 2 "◆" at the end
    QTest::addColumn<bool>("markerDeleted");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("tail");

    QTest::newRow("not a number: nothing happens")
        << "六" << 1 << false << QStringList{} << QStringList{"一", "二", "■"};
    QTest::newRow("none") << "0" << 0 << false << QStringList{kEnd} << QStringList{"一", "二"};
    QTest::newRow("more than the record")
        << "100000" << 0 << false << QStringList{"テスト"} << QStringList{"一", "二"};
    QTest::newRow("new-line marker is not text")
        << "2" << 1 << false << QStringList{"一", "二", kEnd} << QStringList{"一", "二", "■"};
    QTest::newRow("continue marker is not text")
        << "1" << 2 << false << QStringList{"一二", kEnd} << QStringList{"一二◆"};
    QTest::newRow("marker deleted while editing comes back")
        << "2" << 1 << true << QStringList{"一", "二", kEnd} << QStringList{"一", "二", "■"};
    QTest::newRow("continue marker deleted comes back, text kept")
        << "1" << 2 << true << QStringList{"一二", kEnd} << QStringList{"一二◆"};
}

void TestCorrections::sndReadsItsCountBeforeChangingAnything() {
    QFETCH(QString, count);
    QFETCH(int, markers);
    QFETCH(bool, markerDeleted);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, tail);
    Lan net;
    Station& s = net.add();
    Peer& p = net.companion(s);
    TMainConsole& m = *s.main();
    m.CheckBox8->setChecked(markers == 2);
    m.CheckBox50->setChecked(markers != 0);
    s.input().sendSentence(QStringLiteral("一"));
    s.input().sendSentence(QStringLiteral("二"));
    net.settle();
    startCorrecting(s);
    if (markerDeleted) {
        // Backspace over the marker (and, for a marker line, its line break).
        const QString marker = markers == 2 ? QStringLiteral("◆") : QStringLiteral("■");
        QTextCursor c = m.RichEdit2->document()->find(
            marker, m.RichEdit2->document()->characterCount(), QTextDocument::FindBackward);
        QVERIFY(!c.isNull());
        if (markers == 1)
            c.setPosition(c.selectionEnd() - 2, QTextCursor::MoveAnchor),
                c.setPosition(c.position() + 2, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        QCOMPARE(s.record().textForm().count(marker), 0);
    }
    m.Edit8->setText(count);
    p.on(kCorrection).clear();
    QTest::mouseClick(m.Button14, Qt::LeftButton);
    net.settle();

    if (sent.size() == 1 && sent[0] == "テスト") { // every line of the record
        QCOMPARE(p.texts(kCorrection).size(), s.record().lineCount() + 1);
        QCOMPARE(p.texts(kCorrection).first(), QStringLiteral("テスト"));
    } else {
        QCOMPARE(p.texts(kCorrection), sent);
    }
    QCOMPARE(test::tail(s.record(), int(tail.size())), tail);
    if (sent.isEmpty()) {
        // (The box itself already complained while it was typed.)
        QCOMPARE(net.messages(0).shown.last(), QStringLiteral("'六' は整数ではありません"));
        QVERIFY(s.screen().correctionMode()); // the typist can fix the count
    }
}

void TestCorrections::scrambledBlockAndSamePcCopies() {
    Lan net;
    Station& a = net.add();
    Station& b = net.add();
    QTRY_VERIFY(companions(a) == 1 && companions(b) == 1);
    for (Station* s : {&a, &b}) {
        s->main()->CheckBox42->setChecked(true);
        s->main()->CheckBox60->setChecked(true);
    }
    a.input().sendSentence(QStringLiteral("前"));
    net.settle();
    startCorrecting(a);
    // Longer than a scrambled line can carry: cut where the characters allow.
    const QString longLine = 'a' + QString(120, QChar(u'字')); // 241 bytes
    editLine(a, a.record().lineCount() - 1, longLine);
    a.main()->Edit8->setText(QStringLiteral("1"));
    net.lan.clearTraffic();
    QTest::mouseClick(a.main()->Button14, Qt::LeftButton);
    net.settle();

    QCOMPARE(tail(b.record(), 2), (QStringList{"前", longLine.left(96)}));
    QStringList toB, copies;
    for (const auto& d : net.lan.traffic()) {
        const QString to = QHostAddress(d.to).toString();
        if (d.toPort == kCorrection && to == "192.168.1.11") {
            QVERIFY(d.data.size() <= Corrections::kLineBytes);
            toB << QString::fromLatin1(d.data);
        } else if (d.toPort == 7913)
            copies << to + ':' + text::decode(d.data);
    }
    QCOMPARE(toB.size(), 2);
    QVERIFY(!toB.contains(QStringLiteral("前"))); // scrambled on the wire
    // The sender's copies are the scrambled bytes, the receiver's are the
    // plain text it shows.
    const QStringList plainCopies{"127.0.0.1:" + longLine.left(96), "127.0.0.1:" + kEnd};
    QCOMPARE(copies.size(), 4);
    QCOMPARE(copies.mid(0, 1), QStringList{"127.0.0.1:" + toB[0]});
    QVERIFY(copies.contains(plainCopies[0]) && copies.contains(plainCopies[1]));
}

void TestCorrections::sndAfterCorrectionModeEnded_data() {
    QTest::addColumn<bool>("byEnter"); // else by "動"
    QTest::addColumn<bool>("joined");  // "Line feed only by null line."
    QTest::addColumn<bool>("markers");

    QTest::addColumn<bool>("editAbove"); // after "動", a line above is deleted

    QTest::newRow("動") << false << false << false << false;
    QTest::newRow("Enter") << true << false << false << false;
    QTest::newRow("動, joined lines") << false << true << false << false;
    QTest::newRow("Enter, joined lines") << true << true << false << false;
    QTest::newRow("動, new-line markers") << false << false << true << false;
    QTest::newRow("Enter, continue markers") << true << true << true << false;
    QTest::newRow("動, a line above deleted") << false << false << false << true;
}

void TestCorrections::sndAfterCorrectionModeEnded() {
    QFETCH(bool, byEnter);
    QFETCH(bool, joined);
    QFETCH(bool, markers);
    QFETCH(bool, editAbove);
    Lan net;
    Station& s = net.add();
    Peer& p = net.companion(s);
    TMainConsole& m = *s.main();
    m.CheckBox8->setChecked(joined);
    m.CheckBox50->setChecked(markers);
    for (const QString& l : {QStringLiteral("一"), QString(), QStringLiteral("二")})
        s.input().sendSentence(l);
    net.settle();
    startCorrecting(s);
    // The block's last line, marker and all, as the typist corrects it.
    const int last = s.record().lineCount() - (markers && !joined ? 2 : 1);
    editLine(s, last, markers && joined ? QStringLiteral("二'◆") : QStringLiteral("二'"));
    p.send("192.168.1.10", 6711, "その間");
    p.send("192.168.1.10", 6711, "$改行$");
    net.settle();
    QCOMPARE(s.wordProcessorStopMonitor()->Memo2->toPlainText(), QStringLiteral("その間\n$改行$"));

    if (byEnter) {
        m.RichEdit1->setPlainText(QStringLiteral("自分の文"));
        QTest::keyClick(m.RichEdit1, Qt::Key_Return);
    } else {
        QTest::mouseClick(m.Button12, Qt::LeftButton); // "動"
    }
    QVERIFY(!s.screen().correctionMode());
    net.settle();
    // Both came to the screen below the corrected lines.
    QVERIFY(s.record().textForm().contains(QStringLiteral("その間")));
    if (editAbove) { // the first line, "テスト", and its line break
        QTextCursor c(m.RichEdit2->document());
        c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        QCOMPARE(s.record().line(0), QString());
    }
    m.Edit8->setText(QStringLiteral("3"));
    p.on(kCorrection).clear();
    QTest::mouseClick(m.Button14, Qt::LeftButton);
    net.settle();

    // The corrected lines only: the member saw the replayed captions (and
    // the typist's sentence) when they were sent.
    // (Joined, "一" continued an empty line and the line feed's empty line
    // was continued by "二".)
    const QStringList block = joined ? QStringList{"$null$", "一", "二'", kEnd}
                                     : QStringList{"一", "$null$", "二'", kEnd};
    QCOMPARE(p.texts(kCorrection), block);
}

void TestCorrections::tooManyHeldCaptionsEndCorrectionMode() {
    Lan net;
    Station& s = net.add();
    Peer& p = net.companion(s);
    TMainConsole& m = *s.main();
    s.input().sendSentence(QStringLiteral("誤字"));
    startCorrecting(s);
    editLine(s, s.record().lineCount() - 1, QStringLiteral("正字"));
    QStringList sent;
    for (int i = 0; i < CaptionLink::kHeldLines - 1; ++i) {
        sent << QString::number(i);
        p.send("192.168.1.10", 6711, sent.last());
    }
    net.settle();
    QVERIFY(s.screen().correctionMode());
    QCOMPARE(test::tail(s.record(), 1), QStringList{"正字"});

    // The bound: rather than lose a caption or hold more, the screen moves on
    // with everything held, once, and says why.
    for (const char* t : {"最後", "次"}) {
        sent << QString::fromUtf8(t);
        p.send("192.168.1.10", 6711, t);
        net.settle();
    }
    QVERIFY(!s.screen().correctionMode());
    QCOMPARE(m.Button12->text(), QStringLiteral("止"));
    QCOMPARE(test::tail(s.record(), int(sent.size()) + 1), QStringList{"正字"} + sent);
    QVERIFY(s.wordProcessorStopMonitor()->Memo2->toPlainText().isEmpty());
    QCOMPARE(m.RichEdit3->toPlainText().count(CaptionLink::kHeldFull), 1);
    // "Snd" still sends the corrected text, not what arrived.
    m.Edit8->setText(QStringLiteral("1"));
    QTest::mouseClick(m.Button14, Qt::LeftButton);
    net.settle();
    QCOMPARE(p.texts(kCorrection), (QStringList{"正字", kEnd}));
}

void TestCorrections::sndAfterCorrectionModeEndedFollowsLaterChanges_data() {
    QTest::addColumn<bool>("joined");  // "Line feed only by null line."
    QTest::addColumn<QString>("held"); // what arrived while correcting
    QTest::addColumn<int>("change");   // after "動": 0 typed at the end of the last line,
                                       // 1 a line break and a line typed there,
                                       // 2 the corrected text fixed again, 3 periodic clearing,
                                       // 4 the caption fixed too
    QTest::addColumn<QStringList>("block");

    QTest::newRow("joined, typed on at the end")
        << true << QString() << 0 << QStringList{"一", "二'です", kEnd};
    QTest::newRow("lines, a line typed below")
        << false << QString() << 1 << QStringList{"二'", "三", kEnd};
    QTest::newRow("joined, a caption continued the line, then fixed again")
        << true << QStringLiteral("その間") << 2 << QStringList{"一", "二!", kEnd};
    QTest::newRow("lines, a caption below, then fixed again")
        << false << QStringLiteral("その間") << 2 << QStringList{"$null$", "二!", kEnd};
    QTest::newRow("lines, the periodic clearing")
        << false << QStringLiteral("その間") << 3 << QStringList{"$null$", "二'", kEnd};
    QTest::newRow("joined, the periodic clearing")
        << true << QStringLiteral("その間") << 3 << QStringList{"一", "二'", kEnd};
    QTest::newRow("lines, the caption below fixed too")
        << false << QStringLiteral("その間") << 4 << QStringList{"二'", "その間!", kEnd};
    QTest::newRow("joined, the caption on the line fixed too")
        << true << QStringLiteral("その間") << 4 << QStringList{"一", "二'その間!", kEnd};
}

void TestCorrections::sndAfterCorrectionModeEndedFollowsLaterChanges() {
    QFETCH(bool, joined);
    QFETCH(QString, held);
    QFETCH(int, change);
    QFETCH(QStringList, block);
    Lan net;
    Station& s = net.add();
    Peer& p = net.companion(s);
    TMainConsole& m = *s.main();
    m.CheckBox8->setChecked(joined);
    for (const QString& l : {QStringLiteral("一"), QString(), QStringLiteral("二")})
        s.input().sendSentence(l);
    net.settle();
    startCorrecting(s);
    const int last = s.record().lineCount() - 1;
    editLine(s, last, QStringLiteral("二'"));
    if (!held.isEmpty()) {
        p.send("192.168.1.10", 6711, held.toStdString().c_str());
        net.settle();
    }
    QTest::mouseClick(m.Button12, Qt::LeftButton); // "動"
    QVERIFY(!s.screen().correctionMode());

    // The typist goes on editing the corrected lines (the screen is not
    // stopped), or the record is cut back.
    QTextCursor c(m.RichEdit2->document()->findBlockByNumber(last));
    switch (change) {
    case 0:
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertText(QStringLiteral("です"));
        break;
    case 1:
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertText(QStringLiteral("\n三"));
        break;
    case 2:
        c.movePosition(QTextCursor::NextCharacter);
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        c.insertText(QStringLiteral("!"));
        break;
    case 4:
        c = QTextCursor(m.RichEdit2->document()->findBlockByNumber(joined ? last : last + 1));
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertText(QStringLiteral("!"));
        break;
    case 3:
        m.Edit91->setText(QString::number(s.record().lineCount()));
        s.logs().PeriodicLogCheck();
        QCOMPARE(s.record().line(0), DisplayLog::kContinued);
        break;
    }
    m.Edit8->setText(QString::number(block.size() - 1));
    p.on(kCorrection).clear();
    QTest::mouseClick(m.Button14, Qt::LeftButton);
    net.settle();
    QCOMPARE(p.texts(kCorrection), block);
}

void TestCorrections::heldCaptionWithALineBreakShowsAsReceived_data() {
    QTest::addColumn<bool>("joined"); // "Line feed only by null line."
    QTest::addColumn<bool>("markers");
    QTest::addColumn<QStringList>("tail"); // as it shows when not held
    QTest::newRow("lines") << false << false << QStringList{"前", "上", "$cls$", "下"};
    QTest::newRow("joined lines") << true << false << QStringList{"", "前上", "$cls$", "下"};
    QTest::newRow("continue markers") << true << true << QStringList{"", "前上", "$cls$", "下◆"};
}

void TestCorrections::heldCaptionWithALineBreakShowsAsReceived() {
    QFETCH(bool, joined);
    QFETCH(bool, markers);
    QFETCH(QStringList, tail);
    // A caption typed with Ctrl+Enter holds line breaks. Held while the
    // screen is stopped, it reaches the screen as it would have at once (a
    // line of it that reads like a command is still text).
    Lan net;
    Station& s = net.add();
    Peer& p = net.peer("192.168.1.31");
    s.main()->CheckBox8->setChecked(joined);
    s.main()->CheckBox50->setChecked(markers);
    s.input().sendSentence(QStringLiteral("前"));
    startCorrecting(s);
    p.send("192.168.1.10", 6711, text::encode(QStringLiteral("上\r\n$cls$\r\n下")));
    net.settle();
    // One caption, one line of the held list, however many breaks it holds
    // (a datagram of line breaks alone would otherwise cost hundreds).
    QCOMPARE(s.wordProcessorStopMonitor()->Memo2->blockCount(), 1);
    QTest::mouseClick(s.main()->Button12, Qt::LeftButton); // "動"
    QCOMPARE(test::tail(s.record(), 4), tail);
}

void TestCorrections::sndTwice() {
    Lan net;
    Station& s = net.add();
    Peer& p = net.companion(s);
    TMainConsole& m = *s.main();
    for (const QString& l : {QStringLiteral("一"), QStringLiteral("二")})
        s.input().sendSentence(l);
    startCorrecting(s);
    editLine(s, s.record().lineCount() - 1, QStringLiteral("二'"));
    p.send("192.168.1.10", 6711, "その間");
    net.settle();
    m.Edit8->setText(QStringLiteral("2"));
    // A double click: the second press ends where the first one's block
    // ended, not on the caption that was held meanwhile.
    QTest::mouseClick(m.Button14, Qt::LeftButton);
    QTest::mouseClick(m.Button14, Qt::LeftButton);
    net.settle();
    QCOMPARE(test::tail(s.record(), 1), QStringList{"その間"});
    QCOMPARE(p.texts(kCorrection), (QStringList{"一", "二'", kEnd, "一", "二'", kEnd}));

    // A fix of the caption by hand afterwards: the block reaches down to it.
    QTextCursor c(m.RichEdit2->document()->findBlockByNumber(s.record().lineCount() - 1));
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(QStringLiteral("!"));
    p.on(kCorrection).clear();
    QTest::mouseClick(m.Button14, Qt::LeftButton);
    net.settle();
    QCOMPARE(p.texts(kCorrection), (QStringList{"二'", "その間!", kEnd}));
}

QTEST_MAIN(TestCorrections)
#include "tst_corrections.moc"
