// Stations forming an input group on one LAN: the member search and list,
// partners, and captions travelling between members.

#include "app/main_console.h"
#include "app/screen_modes.h"
#include "app/unix_signals.h"
#include "base/services.h"
#include "caption/caption_windows.h"
#include "caption/input_edit.h"
#include "caption/input_part.h"
#include "lan_fixture.h"
#include "logs/display_log.h"
#include "members/member_list.h"
#include "members/partner.h"
#include "text/cp932.h"
#include "typing.h"
#include "ui/messages.h"
#include "windows/info/chat.h"
#include "windows/info/info_windows.h"
#include "windows/prepared/preroll_monitor.h"
#include "windows/prepared/preroll_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

using namespace quorel;
using quorel::test::Lan;
using quorel::test::Peer;

namespace {

// UDP ports the tests address by hand: peers send raw datagrams to these ports and read what the
// station sends back on them, so a peer's on(kAnswer) holds only the answers the station sent it.
constexpr int kCaption = 6711, kAnswer = 6718, kPartnerPort = 6719, kRequest = 6722, kLeave = 6724;

// The member list as "name@address" of the ticked slots, in slot order.
QStringList members(Station& s) {
    // Walks all eight slots in order and skips unticked ones even when they still hold text.
    // Comparing against a QStringList therefore checks which slot each member landed in, not only
    // who is there.
    QStringList out;
    for (int i = 0; i < 8; ++i)
        if (s.members().companion(i))
            out << s.members().name(i) + QLatin1Char('@') + s.members().address(i);
    return out;
}

// Writes straight into the console's widgets, as a typist would. The slot is ticked last, so
// members() and every group send include it from then on; slot is a 0-based index.
void setSlot(Station& s, int slot, const QString& name, const QString& address) {
    TMainConsole& m = *s.main();
    m.memberAddress[std::size_t(slot)]->setText(address);
    m.memberName[std::size_t(slot)]->setText(name);
    m.memberCompanion[std::size_t(slot)]->setChecked(true);
}

// Assumes the record already holds at least one line; every caller reads it after a caption has
// arrived or after startup lines exist.
const QString& lastLine(Station& s) {
    return s.record().line(s.record().lineCount() - 1);
}

// RichEdit3 is the explanation page; the tests match notes against its plain text, one note per
// line.
QString explanation(Station& s) {
    return s.main()->RichEdit3->toPlainText();
}

} // namespace

// Qt Test runs the private slots in declared order, and each test builds its own Lan, so no
// station, peer or traffic carries over from one test to the next.
class TestGroup : public QObject {
    Q_OBJECT
private slots:
    // member search and list
    void stationsOfOneGroupFindEachOther();
    void searchForMembersRebuildsTheList();
    void knownRequesterIsAnsweredButNotAddedTwice();
    void ninthStationHearsTheGroupIsFull();
    void messageBoxesShowReceivedNamesAsTheyCame();
    void stoppingEndsEveryOpenBox();
    void stoppedStationClosesAfterTheBoxsCallerFinished();
    void untickedSlotIsReused();
    void leaveClearsOnlyTheFirstSlot();
    void answerCorrectsTheOwnAddress();
    void fixMembersIgnoresEverything();
    void groupNumbers();
    void restLeavesAndIgnoresRequests();
    void searchReachesRemoteNetworks();
    // Each _data slot fills a table and Qt Test runs the slot of the same name once per row, with
    // QFETCH reading that row.
    void malformedMembershipMessages_data();
    void malformedMembershipMessages();
    void explanationPageKeepsItsNewestLines();
    void explanationPageSavesTheLinesItDrops();
    void explanationPageThatCannotSaveSaysSoOnce();
    void explanationPageSavesLinesOfEveryLineBreak();
    void explanationRecordDeletedMidRunIsMadeAgain();
    void floodOfBadLineNumbersIsOneNote();
    void groupSendGoesToEveryMemberOrToNone_data();
    void groupSendGoesToEveryMemberOrToNone();
    // partners
    void partnersFormAndEnd();
    void bePartnerOnAnUnflaggedSlotDoesNothing();
    void fixPartnerIgnoresRequests();
    void switchingPartnersKeepsTheNewOne();
    void sameAddressInTwoSlots();
    void startupAsksALoneMember();
    void closingTellsPartnerAndGroup();
    // captions
    void captionsReachOnlyTickedMembers();
    void receivedCaptionRules_data();
    void receivedCaptionRules();
    void lanSwitchStopsReception();
    void captionsAreHeldDuringCorrection();
    void copiesForTheSamePcDisplay();
    void scrambledCaptionsBetweenStations();
};

// ---- member search and list ---------------------------------------------------

void TestGroup::stationsOfOneGroupFindEachOther() {
    Lan net;
    Station& a = net.add();
    Station& b = net.add();
    Station& c = net.add();
    // a counts as found by both others only once its list has two ticked slots; QTRY polls until
    // then.
    QTRY_COMPARE(members(a).size(), 2);
    net.settle(); // the last answers of the search are still on their way
    // c moves to group B: it leaves, and a search of group B finds nobody.
    c.main()->groupButtons[1]->click();
    net.settle();
    QCOMPARE(members(a), QStringList{"host-11@192.168.1.11"});
    QCOMPARE(members(b), QStringList{"host-10@192.168.1.10"});
    QVERIFY(members(c).isEmpty());
    QCOMPARE(c.members().groupNumber(), 2);
}

void TestGroup::searchForMembersRebuildsTheList() {
    Lan net;
    Station& a = net.add();
    Station& b = net.add();
    QTRY_COMPARE(members(b).size(), 1);
    // Both lists are emptied first, so a single search from a must rebuild both sides: b learns a
    // from the request, and a learns b from b's answer.
    a.members().ClearMemberList();
    b.members().ClearMemberList();
    QTest::mouseClick(a.main()->Button47, Qt::LeftButton);
    QTRY_COMPARE(members(a), QStringList{"host-11@192.168.1.11"});
    QTRY_COMPARE(members(b), QStringList{"host-10@192.168.1.10"});
    // With the lists emptied, each partner station lands in slot 0 and is ticked there.
    QVERIFY(a.main()->memberCompanion[0]->isChecked() && b.main()->memberCompanion[0]->isChecked());
}

void TestGroup::knownRequesterIsAnsweredButNotAddedTwice() {
    Lan net;
    Station& s = net.add();
    Peer& p1 = net.peer("192.168.1.31");
    Peer& p2 = net.peer("192.168.1.32");
    Peer& p3 = net.peer("192.168.1.33");
    for (Peer* p : {&p1, &p2, &p3})
        p->send("192.168.1.10", kRequest, p->address() + ",PC" + p->address().right(2) + ",Req,1");
    QTRY_COMPARE(members(s).size(), 3);
    // p3 asks again: it gets a second answer, but the list still holds three entries, one per
    // address.
    p3.send("192.168.1.10", kRequest, "192.168.1.33,PC33,Req,1");
    QTRY_COMPARE(p3.on(kAnswer).size(), std::size_t(2));
    QCOMPARE(p3.texts(kAnswer)[1], QStringLiteral("192.168.1.10,192.168.1.33,host-10,Ans"));
    QCOMPARE(members(s),
             (QStringList{"PC31@192.168.1.31", "PC32@192.168.1.32", "PC33@192.168.1.33"}));
}

void TestGroup::ninthStationHearsTheGroupIsFull() {
    Lan net;
    Station& s = net.add();
    std::vector<Peer*> peers;
    // Nine peers at .40 to .48. The first eight fill all eight slots, so the ninth (.48) is the
    // one turned away.
    for (int i = 0; i < 9; ++i)
        peers.push_back(&net.peer(QStringLiteral("192.168.1.%1").arg(40 + i)));
    for (int i = 0; i < 8; ++i)
        peers[std::size_t(i)]->send("192.168.1.10", kRequest,
                                    peers[std::size_t(i)]->address() + ",P,Req,1");
    QTRY_COMPARE(members(s).size(), 8);
    peers[8]->send("192.168.1.10", kRequest, "192.168.1.48,P9,Req,1");
    // A full station answers with "Ful" in the last field where a normal answer carries "Ans"; the
    // other fields keep the answer layout: own address, requester, own name.
    QTRY_COMPARE(peers[8]->texts(kAnswer), QStringList{"192.168.1.10,192.168.1.48,host-10,Ful"});
    QCOMPARE(members(s).size(), 8);

    // The typist of a station that is told so sees who said it.
    Station& late = net.add();
    net.settle();
    Peer& full = net.peer("192.168.1.31");
    // Edit35 holds the station's own address, so the forged answer goes to late itself.
    full.send(late.main()->Edit35->text(), kAnswer,
              QStringLiteral("192.168.1.31,192.168.1.11,PC-B,Ful"));
    QTRY_COMPARE(net.messages(1).notified.size(), 2); // s answered its search with "Ful" too
    QVERIFY(late.state().groupFull);
    // Any host can send this: a notice that leaves the keyboard to the typist.
    QVERIFY(net.messages(1).shown.isEmpty());
    QCOMPARE(net.messages(1).notified.last(),
             QStringLiteral("PC-B(192.168.1.31)です。\n今この入力班は満員です。\n"
                            "どうしてもこの班に入りたい時は、連絡してください。"));
    // The note is a timestamp, a label, then the datagram quoted exactly as it arrived.
    QVERIFY(explanation(late).contains(QRegularExpression(
        QStringLiteral("\\d{4}/\\d\\d/\\d\\d-\\d+:\\d\\d:\\d\\d:満員通知受信：192\\.168\\.1\\.31,"
                       "192\\.168\\.1\\.11,PC-B,Ful"))));

    // Nothing may cover the captions of a borderless display: there the
    // notice is a line on the explanation page only.
    late.modes().setPersons(0);
    late.modes().toggleFrameless();
    full.send(late.main()->Edit35->text(), kAnswer,
              QStringLiteral("192.168.1.31,192.168.1.11,PC-C,Ful"));
    QTRY_VERIFY(explanation(late).contains(QStringLiteral("PC-C(192.168.1.31)です。")));
    // The second full notice raises no new notification; its text only reaches the explanation
    // page.
    QCOMPARE(net.messages(1).notified.size(), 2);
    QCOMPARE(net.messages(1).shown.size(), 1); // the explanation of "For Display"
}

// SIGTERM while a box waits for an answer (one raised as the station starts,
// say): the stop must end the box's loop, and no later box may open.
void TestGroup::stoppingEndsEveryOpenBox() {
    QtMessages messages;
    bool confirmed = true;
    int openWhenStopped = 0;
    // Should a box survive the stop, close it late so the test fails rather than hangs.
    bool rescued = false;
    // After 3000 ms the rescue closes whatever modal box is still up and records that it had to,
    // so a box that survives makes the test fail instead of blocking forever.
    QTimer rescue;
    rescue.setInterval(3000);
    connect(&rescue, &QTimer::timeout, this, [&rescued] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            rescued = true;
            box->close();
        }
    });
    rescue.start();
    // Zero-delay timers only run once an event loop spins. The outer one fires inside show()'s
    // modal loop and raises confirm(); the inner one fires inside confirm()'s loop, so when it
    // counts there are two visible boxes, and stop() then has to end both nested loops.
    QTimer::singleShot(0, this, [&] {
        // A question asked while the first box is up, then the stop inside it.
        QTimer::singleShot(0, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                openWhenStopped += qobject_cast<QMessageBox*>(w) && w->isVisible() ? 1 : 0;
            messages.stop();
        });
        confirmed = messages.confirm(QStringLiteral("続けますか？"));
    });
    // show() returns only after both loops have ended, so the checks after it see the final state.
    messages.show(QStringLiteral("アドレスを置き換えました。"));
    QCOMPARE(openWhenStopped, 2);
    // A stopped confirm() reports false, the same as a refusal.
    QVERIFY(!confirmed);
    QVERIFY2(!rescued, "a box outlived the stop");

    // After the stop nothing waits for an answer any more.
    messages.show(QStringLiteral("later"));
    QVERIFY(!messages.confirm(QStringLiteral("later?")));
    QVERIFY2(!rescued, "a box opened after the stop");
}

void TestGroup::stoppedStationClosesAfterTheBoxsCallerFinished() {
    // The code that raised a box goes on when the stop answers it; it must
    // go on on a whole station, and the window closes only after it.
    QtMessages messages;
    QWidget window;
    window.show();
    bool closedBeforeTheCallerWentOn = true;
    bool returned = false;
    QTimer::singleShot(0, this, [&] {
        // endStation runs inside the box's modal loop. It must let show() return to its caller
        // first and hide the window only afterwards.
        QTimer::singleShot(0, this, [&] { endStation(messages, &window); });
        messages.show(QStringLiteral("アドレスを置き換えました。"));
        closedBeforeTheCallerWentOn = !window.isVisible();
        returned = true;
    });
    // Waits until the caller's code after show() has run; the window must still have been visible
    // at that point.
    QTRY_VERIFY(returned);
    QVERIFY2(!closedBeforeTheCallerWentOn, "the window closed inside the box");
    QTRY_VERIFY(!window.isVisible());
}

void TestGroup::messageBoxesShowReceivedNamesAsTheyCame() {
    // The full notice quotes the answering station's name.
    const QString text = QStringLiteral("<b>PC-B</b>(192.168.1.31)です。");
    QtMessages messages;
    std::optional<Qt::TextFormat> format;
    QString shown;
    // Fires once the modal box is up: it reads the standard message-box label and closes the box
    // so show() returns.
    QTimer::singleShot(0, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (auto* label =
                box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr) {
            format = label->textFormat();
            shown = label->text();
        }
        if (box)
            box->close();
    });
    messages.show(text);
    // Plain text format makes the <b> tags show literally instead of being read as markup.
    QCOMPARE(format, std::optional<Qt::TextFormat>(Qt::PlainText));
    QCOMPARE(shown, text);

    // A notice from the network: no modal loop, one box, the newest text.
    messages.notify(text);
    messages.notify(QStringLiteral("<i>newer</i>"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
            boxes << b;
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->text(), QStringLiteral("<i>newer</i>"));
    QCOMPARE(boxes.first()->textFormat(), Qt::PlainText);
    // The box appears without taking focus, so typing goes on in the station's own input.
    QVERIFY(boxes.first()->testAttribute(Qt::WA_ShowWithoutActivating));
}

void TestGroup::untickedSlotIsReused() {
    Lan net;
    Station& s = net.add();
    setSlot(s, 0, "old", "192.168.1.50");
    setSlot(s, 1, "kept", "192.168.1.51");
    // Slot 0 keeps its text, but unticked it counts as free.
    s.main()->memberCompanion[0]->setChecked(false); // the typist drops slot 1
    // The new requester takes unticked slot 0, and the ticked slot 1 stays where it was; slot
    // order in the comparison shows this.
    net.peer("192.168.1.52").send("192.168.1.10", kRequest, "192.168.1.52,new,Req,1");
    QTRY_COMPARE(members(s), (QStringList{"new@192.168.1.52", "kept@192.168.1.51"}));
}

void TestGroup::leaveClearsOnlyTheFirstSlot() {
    Lan net;
    Station& s = net.add();
    // Slots 0 and 1 share 192.168.1.31. The leave from that address names "a", and only slot 0 is
    // emptied, text included; slot 1 stays ticked.
    setSlot(s, 0, "a", "192.168.1.31");
    setSlot(s, 1, "b", "192.168.1.31");
    setSlot(s, 2, "c", "192.168.1.32");
    net.peer("192.168.1.31").send("192.168.1.10", kLeave, "192.168.1.31,a,離脱");
    QTRY_COMPARE(members(s), (QStringList{"b@192.168.1.31", "c@192.168.1.32"}));
    QVERIFY(s.main()->memberAddress[0]->text().isEmpty());
    QVERIFY(s.main()->memberName[0]->text().isEmpty());
}

void TestGroup::answerCorrectsTheOwnAddress() {
    Lan net;
    Station& s = net.add();
    // The other card of a two-card PC, chosen while the station's own search
    // request is still on its way: its own request must not make it a member
    // of itself.
    s.main()->Edit35->setText("10.0.0.5");
    Peer& b = net.peer("192.168.1.31");
    b.send("192.168.1.10", kAnswer, "192.168.1.31,192.168.1.10,PC-B,Ans");
    QTRY_COMPARE(s.main()->Edit35->text(), QStringLiteral("192.168.1.10"));
    QCOMPARE(members(s), QStringList{"PC-B@192.168.1.31"});
    // B also ends up with one answer from the station, and that answer already carries the
    // corrected own address.
    QTRY_COMPARE(b.texts(kAnswer), QStringList{"192.168.1.10,192.168.1.31,host-10,Ans"});
}

void TestGroup::fixMembersIgnoresEverything() {
    Lan net;
    Station& s = net.add();
    setSlot(s, 0, "a", "192.168.1.31");
    // With CheckBox6 ticked, the list ignores requests, answers and leaves alike. The list stays
    // as set, and the peer gets no answer.
    s.main()->CheckBox6->setChecked(true);
    Peer& p = net.peer("192.168.1.31");
    p.send("192.168.1.10", kRequest, "192.168.1.32,x,Req,1");
    p.send("192.168.1.10", kAnswer, "192.168.1.33,192.168.1.10,y,Ans");
    p.send("192.168.1.10", kLeave, "192.168.1.31,a,離脱");
    net.settle();
    QCOMPARE(members(s), QStringList{"a@192.168.1.31"});
    QVERIFY(p.on(kAnswer).empty());
}

void TestGroup::groupNumbers() {
    Lan net;
    Station& j = net.add();
    // Button index 6 with combo index 3 gives group 10. With no combo item (index -1, below) the
    // same button gives 7, so the combo adds its index to 7, counting -1 as 0.
    j.main()->groupButtons[6]->setChecked(true);
    j.main()->ComboBox1->setCurrentIndex(3); // "Ｊ"
    QCOMPARE(j.members().groupNumber(), 10);
    j.members().ClearMemberList();
    Peer& p = net.peer("192.168.1.31");
    // The group-3 request is dropped, the group-10 one is taken, and the one without a group field
    // is taken too. They fill slots 0 and 1 in arrival order because the list was emptied.
    p.send("192.168.1.10", kRequest, "192.168.1.31,three,Req,3");
    p.send("192.168.1.10", kRequest, "192.168.1.32,ten,Req,10");
    p.send("192.168.1.10", kRequest, "192.168.1.33,any,Req");
    QTRY_COMPARE(members(j), (QStringList{"ten@192.168.1.32", "any@192.168.1.33"}));

    // With no item chosen beside "G-Z" the group is G.
    j.main()->ComboBox1->setCurrentIndex(-1);
    QCOMPARE(j.members().groupNumber(), 7);
}

void TestGroup::restLeavesAndIgnoresRequests() {
    Lan net;
    Station& a = net.add();
    Station& b = net.add();
    QTRY_COMPARE(members(a).size(), 1);
    // Button53 rests the station: it sends its leave at once, empties its own list and ticks
    // CheckBox6, so b's later search finds no one.
    QTest::mouseClick(a.main()->Button53, Qt::LeftButton);
    QTRY_VERIFY(members(b).isEmpty()); // told at once
    QVERIFY(members(a).isEmpty());
    QVERIFY(a.main()->CheckBox6->isChecked());
    QTest::mouseClick(b.main()->Button47, Qt::LeftButton);
    net.settle();
    QVERIFY(members(a).isEmpty()); // resting
    QVERIFY(members(b).isEmpty());
}

void TestGroup::searchReachesRemoteNetworks() {
    Lan net;
    Station& s = net.add();
    TMainConsole& m = *s.main();
    m.Edit98->setText("10.20.30.40");
    m.Edit99->setText("172.16.5.4");
    m.CheckBox71->setChecked(true);
    net.lan.clearTraffic();
    QTest::mouseClick(m.Button47, Qt::LeftButton);
    QStringList to;
    // The recorded traffic keeps send order; only datagrams to the request port are collected.
    for (const auto& d : net.lan.traffic())
        if (d.toPort == kRequest)
            to << QHostAddress(d.to).toString();
    QCOMPARE(to, (QStringList{"192.168.1.255", "10.255.255.255", "172.16.255.255"}));

    // CheckBox72 sends to the entered addresses as they are, still after the local broadcast.
    m.CheckBox72->setChecked(true); // the addresses themselves
    net.lan.clearTraffic();
    QTest::mouseClick(m.Button47, Qt::LeftButton);
    to.clear();
    for (const auto& d : net.lan.traffic())
        if (d.toPort == kRequest)
            to << QHostAddress(d.to).toString();
    QCOMPARE(to, (QStringList{"192.168.1.255", "10.20.30.40", "172.16.5.4"}));
}

void TestGroup::malformedMembershipMessages_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("message");
    // An empty "noted" means the datagram is dropped without any note. The literal "valid" marks a
    // row that must be accepted as a member.
    QTest::addColumn<QString>("noted");
    QTest::newRow("bad requester address") << kRequest << QByteArray("192.168.1.300,x,Req,1")
                                           << QStringLiteral("不正ＩＰ受信：192.168.1.300");
    QTest::newRow("missing fields")
        << kRequest << QByteArray("") << QStringLiteral("不正ＩＰ受信：");
    QTest::newRow("bad answerer") << kAnswer << QByteArray("x,192.168.1.10,y,Ans")
                                  << QStringLiteral("不正ＩＰ受信：x");
    QTest::newRow("bad addressee")
        << kAnswer << QByteArray("192.168.1.31,10.1,y,Ans") << QStringLiteral("不正ＩＰ受信：10.1");
    // Received text is noted as it came, never read as markup.
    QTest::newRow("markup") << kRequest << QByteArray("<b>x</b>,n,Req,1")
                            << QStringLiteral("不正ＩＰ受信：<b>x</b>");
    QTest::newRow("picture") << kAnswer << QByteArray("<img src=x>,192.168.1.10,y,Ans")
                             << QStringLiteral("不正ＩＰ受信：<img src=x>");
    QTest::newRow("entity") << kRequest << QByteArray("&lt;x&gt;,n,Req,1")
                            << QStringLiteral("不正ＩＰ受信：&lt;x&gt;");
    // Three commas plus seven trailing ones make eleven fields, and that message is dropped
    // without a note.
    QTest::newRow("eleven fields")
        << kRequest << QByteArray("192.168.1.31,a,Req,1,,,,,,,") << QString();
    QTest::newRow("over-long field")
        << kRequest << ("192.168.1.31," + QByteArray(100, 'n') + ",Req,1") << QString();
    QTest::newRow("comma in a name")
        << kRequest << QByteArray("192.168.1.31,PC,A,Req,1") << QString();
    // Bytes that are not valid code page 932 still give a member entry at the sender's address.
    QTest::newRow("not Shift-JIS")
        << kRequest << QByteArray("192.168.1.31,\xff\xfe\x80,Req,1") << QStringLiteral("valid");
    QTest::newRow("256 bytes") << kRequest << ("192.168.1.31,n,Req,1," + QByteArray(234, 'x'))
                               << QString();
}

void TestGroup::malformedMembershipMessages() {
    QFETCH(int, port);
    QFETCH(QByteArray, message);
    QFETCH(QString, noted);
    Lan net;
    Station& s = net.add();
    Peer& p = net.peer("192.168.1.31");
    // An empty row goes out as one NUL byte so that a datagram still arrives; the station notes it
    // with nothing after the label.
    p.send("192.168.1.10", port, message.isEmpty() ? QByteArray(1, '\0') : message);
    net.settle();
    if (noted == QLatin1String("valid")) {
        // Undecodable bytes become stand-ins; the entry itself is sound.
        QCOMPARE(members(s).size(), 1);
        QCOMPARE(s.members().address(0), QStringLiteral("192.168.1.31"));
        return;
    }
    QVERIFY(members(s).isEmpty());
    // A rejected answer must leave the station's own address in Edit35 as it was.
    QCOMPARE(s.main()->Edit35->text(), QStringLiteral("192.168.1.10"));
    if (noted.isEmpty())
        QVERIFY(!explanation(s).contains(QStringLiteral("不正ＩＰ受信")));
    else
        QVERIFY2(explanation(s).split('\n').last().endsWith(":" + noted),
                 qPrintable(explanation(s)));
}

void TestGroup::explanationPageKeepsItsNewestLines() {
    // A day of notes, or a flood of bad requests, must not fill the memory.
    Lan net;
    Station& s = net.add();
    Peer& p = net.peer("192.168.1.31");
    // kExplanationLines caps the page's block count. Sending 50 more notes than that forces the
    // oldest out.
    const int limit = TMainConsole::kExplanationLines;
    for (int i = 0; i < limit + 50; ++i) {
        // "1.2.3.Nx" is never a valid address, so each request adds exactly one note that quotes
        // its own index.
        p.send("192.168.1.10", kRequest, QStringLiteral("1.2.3.%1x,a,Req,1").arg(i));
        if (i % 100 == 0)
            net.settle();
    }
    net.settle();
    QCOMPARE(s.main()->RichEdit3->document()->blockCount(), limit);
    // The newest note, for index limit+49, is the page's last line.
    QVERIFY(explanation(s).endsWith(QStringLiteral("1.2.3.%1x").arg(limit + 49)));
}

void TestGroup::explanationPageSavesTheLinesItDrops() {
    // The lines a full page lets go (its own help text first) are in the
    // automatic record before they leave, and the page says where, once.
    Lan net;
    Station& s = net.add();
    const QString path = net.stations[0]->dir.filePath(QStringLiteral("2026_12_10-9_00_00") +
                                                       DisplayLog::kExplanationName);
    // (As code page 932 carries them: the dash of the title comes back as a bar.)
    const QStringList before = text::decode(text::encode(explanation(s))).split('\n');
    Peer& p = net.peer("192.168.1.31");
    const int limit = TMainConsole::kExplanationLines;
    const int sent = limit + 300;
    for (int i = 0; i < sent; ++i) {
        p.send("192.168.1.10", kRequest, QStringLiteral("1.2.3.%1x,a,Req,1").arg(i));
        if (i % 100 == 0)
            net.settle();
    }
    net.settle();
    QCOMPARE(s.main()->RichEdit3->document()->blockCount(), limit);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString saved = text::decode(f.readAll());
    QVERIFY(saved.endsWith("\r\n"));
    // The record ends each line with CRLF, so splitting leaves one empty string at the end.
    // Dropping it and adding the page's lines must give every line once, in order.
    QStringList all = saved.split(QStringLiteral("\r\n"));
    all.removeLast();
    all += explanation(s).split('\n');
    // Every line once, in order: the help text, then each request's note.
    QCOMPARE(all.mid(0, before.size()), before);
    const QStringList notes = all.filter(QStringLiteral("不正ＩＰ受信"));
    QCOMPARE(notes.size(), sent);
    // Every 97th note is spot-checked against its index, which shows that the notes are both in
    // order and complete.
    for (int i = 0; i < sent; i += 97)
        QVERIFY(notes[i].endsWith(QStringLiteral("1.2.3.%1x").arg(i)));
    const QString moving = ExplanationPage::kMoving.arg(QDir::toNativeSeparators(path));
    // The note that says where dropped lines went appears exactly once across record and page.
    QCOMPARE(all.filter(moving).size(), 1);
}

void TestGroup::explanationPageThatCannotSaveSaysSoOnce() {
    // A folder where the record cannot be made: the page says so, and its own
    // saying so, pushing out a line in turn, must not say it again and again
    // until the page holds nothing else.
    QTemporaryDir dir;
    // A directory sits at the record path, so the record file can never be opened there.
    const QString blocked = dir.filePath(QStringLiteral("record"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("record")));
    ExplanationPage page;
    page.document()->setMaximumBlockCount(20);
    page.recordPath = [&] { return blocked; };
    // The page's own complaints come back into the same page, so each one can push out another
    // line and risk setting off a new complaint.
    page.note = [&](const QString& line) { appendExplanationLine(&page, line); };
    for (int i = 0; i < 30; ++i)
        appendExplanationLine(&page, QStringLiteral("line %1").arg(i));
    auto complaints = [&] {
        return page.toPlainText().split('\n').filter(QStringLiteral("自動保存できません")).size();
    };
    QTRY_VERIFY(complaints() > 0);
    // Waiting three quiet periods gives any repeat complaint time to appear. At most two are
    // allowed, and the newest ordinary line must survive.
    QTest::qWait(3 * CoalescedNote::kQuietMs);
    QVERIFY2(complaints() <= 2, qPrintable(page.toPlainText()));
    QVERIFY(page.toPlainText().contains(QStringLiteral("line 29")));
}

void TestGroup::explanationPageSavesLinesOfEveryLineBreak() {
    // Notes quote datagrams, and a lone CR breaks the line on the page as LF
    // does: what leaves the page is saved however the line was broken.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.txt"));
    ExplanationPage page;
    page.document()->setMaximumBlockCount(4);
    page.recordPath = [&] { return path; };
    // With room for 4 lines, eight notes split on LF, CR and CRLF into 15 lines. "f\r\rg" gives
    // "f", an empty line and "g", and the record keeps the first 11 lines in CRLF form.
    const QStringList notes{"a", "b\rc", "d\r\ne", "f\r\rg", "h", "i\nj", "k", "l\rm\rn"};
    for (const QString& n : notes)
        appendExplanationLine(&page, n);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QStringList all = text::decode(f.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(all.takeLast(), QString());
    all += page.toPlainText().split('\n');
    QCOMPARE(all, (QStringList{"a", "b", "c", "d", "e", "f", "", "g", "h", "i", "j", "k", "l", "m",
                               "n"}));
}

void TestGroup::explanationRecordDeletedMidRunIsMadeAgain() {
    // Somebody tidies the folder during the event: the lines that leave the
    // page afterwards are in a record again, not in a file nobody can open.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.txt"));
    ExplanationPage page;
    // With room for 3 lines, adding "d" pushes "a" into the record. After the file is deleted, "e"
    // and "f" push out "b" and "c", so the new file holds only those two lines.
    page.document()->setMaximumBlockCount(3);
    page.recordPath = [&] { return path; };
    for (const char* l : {"a", "b", "c", "d"})
        appendExplanationLine(&page, QString::fromLatin1(l));
    QVERIFY(QFile::exists(path));
    QVERIFY(QFile::remove(path));
    for (const char* l : {"e", "f"})
        appendExplanationLine(&page, QString::fromLatin1(l));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("b\r\nc\r\n"));
}

void TestGroup::floodOfBadLineNumbersIsOneNote() {
    // The pre-roll link port is the same on every channel and open to any
    // host: a flood of non-numbers is told once, then counted.
    Lan net;
    Station& s = net.add();
    s.preroll()->show();
    s.preroll()->CheckBox20->setChecked(true);
    Peer& p = net.peer("192.168.1.31");
    Peer& q = net.peer("192.168.1.32");
    auto notes = [&] { return explanation(s).split('\n').filter(PrerollMonitor::kNotANumber); };
    // 300 datagrams alternate between p (even i) and q (odd i); the first, i=0, comes from p, so
    // the single note names .31.
    for (int i = 0; i < 300; ++i) {
        (i % 2 ? q : p).send("192.168.1.10", 6720, QByteArray("abc"));
        if (i % 50 == 0)
            net.settle();
    }
    net.settle();
    QCOMPARE(notes().size(), 1);
    QVERIFY(notes().first().endsWith(PrerollMonitor::kNotANumber + "192.168.1.31"));
    // Once quiet, one more line gives the count.
    QTRY_COMPARE_WITH_TIMEOUT(notes().size(), 2, 2 * CoalescedNote::kQuietMs);
    QVERIFY2(notes().last().endsWith(PrerollMonitor::kNotANumber + "192.168.1.32" +
                                     CoalescedNote::kMore.arg(299)),
             qPrintable(notes().last()));
    // The next burst starts with a line of its own.
    p.send("192.168.1.10", 6720, QByteArray("x"));
    net.settle();
    QCOMPARE(notes().size(), 3);
}

void TestGroup::groupSendGoesToEveryMemberOrToNone_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << ""
                           << "Null Remote Address";
    QTest::newRow("unknown host") << "nohost.invalid"
                                  << "Host Lookup Canceled";
    QTest::newRow("null address") << "0.0.0.0"
                                  << "Null Remote Address";
}

void TestGroup::groupSendGoesToEveryMemberOrToNone() {
    QFETCH(QString, address);
    QFETCH(QString, reason);
    Lan net;
    Station& a = net.add();
    Station& b = net.add();
    QTRY_COMPARE(members(a).size(), 1);
    // Two sentences are sent while the list holds only b, before the unusable slot is added.
    a.input().sendSentence(QStringLiteral("一"));
    a.input().sendSentence(QStringLiteral("二"));
    net.settle();
    // Slot 2 ticked behind the good member, with an address nothing can go to.
    TMainConsole& m = *a.main();
    // Slot index 1 is shown to the typist as slot 2, which is why kSlotUnusable takes 2 as its
    // first argument.
    m.memberAddress[1]->setText(address);
    m.memberCompanion[1]->setChecked(true);
    auto& shown = net.messages(0).shown;
    shown.clear();

    // A caption, "Snd" with its block and a chat note all stop before the
    // first datagram, and the box names the slot.
    const std::function<void()> sends[] = {
        [&] {
            m.RichEdit1->setPlainText(QStringLiteral("abc"));
            QTest::keyClick(m.RichEdit1, Qt::Key_Return);
        },
        [&] {
            m.Edit8->setText(QStringLiteral("2"));
            QTest::mouseClick(m.Button14, Qt::LeftButton);
        },
        [&] {
            a.chat()->RichEdit1->setPlainText(QStringLiteral("交代"));
            QTest::keyClick(a.chat()->RichEdit1, Qt::Key_Return);
        },
    };
    const QString error = MemberList::kSlotUnusable.arg(2).arg(address, reason);
    // Counts datagrams addressed to b. Zero after each send means the good member received nothing
    // either: the whole group send stopped.
    auto toB = [&] {
        int n = 0;
        for (const auto& d : net.lan.traffic())
            n += QHostAddress(d.to).toString() == QLatin1String("192.168.1.11");
        return n;
    };
    for (const auto& send : sends) {
        net.lan.clearTraffic();
        shown.clear();
        send();
        net.settle();
        QCOMPARE(toB(), 0);
        // (Enter's release reports the emptied input to the members as well.)
        QVERIFY(!shown.isEmpty());
        // Every box raised during the send carries the same slot error; none reports anything
        // else.
        for (const QString& t : shown)
            QCOMPARE(t, error);
    }
    QVERIFY(b.chatNotes().logLines().isEmpty());
    // The note waits in the box, and goes once the slot is unticked.
    QCOMPARE(a.chat()->RichEdit1->toPlainText(), QStringLiteral("交代"));
    QVERIFY(a.chatNotes().logLines().isEmpty());
    // Unticking the bad slot is enough for the waiting note to go out on the next Enter, and both
    // chat logs then record it.
    m.memberCompanion[1]->setChecked(false);
    QTest::keyClick(a.chat()->RichEdit1, Qt::Key_Return);
    net.settle();
    QCOMPARE(b.chatNotes().logLines(), QStringList{"交代"});
    QCOMPARE(a.chatNotes().logLines(), QStringList{"交代"});
}

// ---- partners --------------------------------------------------------------------

void TestGroup::partnersFormAndEnd() {
    Lan net;
    Station& a = net.add();
    Station& b = net.add();
    QTRY_COMPARE(members(b).size(), 1);
    net.settle();
    QVERIFY(!a.partner().flag() && !b.partner().flag());

    // The request goes out on the click, but the flag is set only when b's acceptance arrives,
    // which is why the first check expects it still clear.
    QTest::mouseClick(a.main()->memberBePartner[0], Qt::LeftButton);
    QVERIFY(!a.partner().flag()); // nothing shown before the acceptance
    QTRY_VERIFY(a.partner().flag());
    QVERIFY(b.partner().flag());
    // slot() is 1-based, so index 0 reports 1. The title carries the partner's name, and the
    // NMUDP2 endpoint now points at the partner's address.
    QCOMPARE(a.partner().slot(), 1);
    QVERIFY(a.main()->memberBePartner[0]->isHidden());
    QVERIFY(!a.main()->memberPartner[0]->isHidden());
    QCOMPARE(a.main()->windowTitle(), QStringLiteral("Quorel  <host-11>"));
    QCOMPARE(b.main()->windowTitle(), QStringLiteral("Quorel  <host-10>"));
    QCOMPARE(a.endpoint("TMainConsole", "NMUDP2")->RemoteHost, QStringLiteral("192.168.1.11"));

    QVERIFY(a.eightPerson()->bePartner[0]->isHidden()); // the twins follow
    QVERIFY(!a.eightPerson()->partner[0]->isHidden());

    // Ending from the eight-person window's button clears the flag locally at once. b learns it by
    // datagram, so its title and button only change later.
    QTest::mouseClick(a.eightPerson()->partner[0], Qt::LeftButton); // "P" ends it as well
    QVERIFY(!a.partner().flag());
    QVERIFY(!a.eightPerson()->bePartner[0]->isHidden());
    QTRY_COMPARE(b.main()->windowTitle(), QStringLiteral("Quorel"));
    QTRY_COMPARE(a.main()->windowTitle(), QStringLiteral("Quorel"));
    QVERIFY(!b.partner().flag());
    QVERIFY(!b.main()->memberBePartner[0]->isHidden());
}

void TestGroup::bePartnerOnAnUnflaggedSlotDoesNothing() {
    Lan net;
    Station& s = net.add();
    Peer& p = net.peer("192.168.1.31");
    // Slot index 2 has an address but was never ticked, and slot 5 is empty, so neither click
    // sends anything at all.
    s.main()->memberAddress[2]->setText("192.168.1.31");
    net.lan.clearTraffic();
    QTest::mouseClick(s.main()->memberBePartner[2], Qt::LeftButton);
    QTest::mouseClick(s.main()->memberBePartner[5], Qt::LeftButton);
    net.settle();
    QVERIFY(p.on(kPartnerPort).empty());
    QVERIFY(net.lan.traffic().empty());
    s.partner().CancelPartner(0); // out of range: nothing, no crash
    s.partner().NominatePartner(9);
}

void TestGroup::fixPartnerIgnoresRequests() {
    Lan net;
    Station& s = net.add();
    Peer& p = net.peer("192.168.1.31");
    setSlot(s, 0, "P", "192.168.1.31");
    // With CheckBox7 ticked, a partner request neither forms a pair nor gets a reply.
    s.main()->CheckBox7->setChecked(true);
    // A partner message reads "from,to,name,kind,Req|Ans"; kind is Req-Partner to pair and
    // Can-Partner to end.
    p.send("192.168.1.10", kPartnerPort, "192.168.1.31,192.168.1.10,P,Req-Partner,Req");
    net.settle();
    QVERIFY(!s.partner().flag());
    QVERIFY(p.on(kPartnerPort).empty());
}

void TestGroup::switchingPartnersKeepsTheNewOne() {
    Lan net;
    Station& s = net.add();
    Peer& b = net.peer("192.168.1.31");
    Peer& x = net.peer("192.168.1.32");
    setSlot(s, 0, "B", "192.168.1.31");
    setSlot(s, 1, "X", "192.168.1.32");
    b.send("192.168.1.10", kPartnerPort, "192.168.1.31,192.168.1.10,B,Req-Partner,Req");
    QTRY_COMPARE(s.partner().slot(), 1);
    QTRY_COMPARE(b.texts(kPartnerPort),
                 QStringList{"192.168.1.10,192.168.1.31,host-10,Req-Partner,Ans"});

    // A request from X while paired with B sends B a Can-Partner answer and accepts X; slot()
    // moves from 1 to 2 and the title shows X.
    x.send("192.168.1.10", kPartnerPort, "192.168.1.32,192.168.1.10,X,Req-Partner,Req");
    QTRY_COMPARE(s.partner().slot(), 2);
    QTRY_COMPARE(b.texts(kPartnerPort).size(), 2);
    QCOMPARE(b.texts(kPartnerPort)[1],
             QStringLiteral("192.168.1.10,192.168.1.31,host-10,Can-Partner,Ans"));
    QCOMPARE(x.texts(kPartnerPort),
             QStringList{"192.168.1.10,192.168.1.32,host-10,Req-Partner,Ans"});
    QCOMPARE(s.main()->windowTitle(), QStringLiteral("Quorel  <X>"));

    // B answers the cancel with its own; that must not end the pair with X.
    b.send("192.168.1.10", kPartnerPort, "192.168.1.31,192.168.1.10,B,Can-Partner,Ans");
    net.settle();
    QCOMPARE(s.partner().slot(), 2);
    QVERIFY(s.partner().flag());
    QCOMPARE(x.texts(kPartnerPort).size(), 1);
    QCOMPARE(s.main()->windowTitle(), QStringLiteral("Quorel  <X>"));
}

void TestGroup::sameAddressInTwoSlots() {
    Lan net;
    Station& s = net.add();
    Peer& p = net.peer("192.168.1.31");
    setSlot(s, 1, "first", "192.168.1.31");
    setSlot(s, 4, "second", "192.168.1.31");
    p.send("192.168.1.10", kPartnerPort, "192.168.1.31,192.168.1.10,P,Req-Partner,Req");
    // Both slots holding .31 show the partner mark and each sends an acceptance; slot() reports 5,
    // the later slot (index 4).
    QTRY_COMPARE(s.partner().slot(), 5);
    QVERIFY(!s.main()->memberPartner[1]->isHidden());
    QVERIFY(!s.main()->memberPartner[4]->isHidden());
    QTRY_COMPARE(p.texts(kPartnerPort).size(), 2); // one acceptance per matching slot
}

void TestGroup::startupAsksALoneMember() {
    Lan net;
    Station& s = net.add();
    Peer& p = net.peer("192.168.1.31");
    setSlot(s, 0, "P", "192.168.1.31");
    // With a single member in the list, the startup timer asks that member to become partner.
    s.Timer2Timer();
    QTRY_COMPARE(p.texts(kPartnerPort),
                 QStringList{"192.168.1.10,192.168.1.31,host-10,Req-Partner,Req"});
}

void TestGroup::closingTellsPartnerAndGroup() {
    Lan net;
    Station& s = net.add();
    Peer& p = net.peer("192.168.1.31");
    Peer& q = net.peer("192.168.1.32");
    setSlot(s, 0, "P", "192.168.1.31");
    setSlot(s, 1, "Q", "192.168.1.32");
    p.send("192.168.1.10", kPartnerPort, "192.168.1.31,192.168.1.10,P,Req-Partner,Req");
    QTRY_VERIFY(s.partner().flag());
    // Closing sends the leave to every ticked member and a Can-Partner answer to the partner.
    s.main()->close();
    QTRY_COMPARE(p.texts(kLeave), QStringList{"192.168.1.10,host-10,離脱"});
    QCOMPARE(q.texts(kLeave), QStringList{"192.168.1.10,host-10,離脱"});
    QCOMPARE(p.texts(kPartnerPort).last(),
             QStringLiteral("192.168.1.10,192.168.1.31,host-10,Can-Partner,Ans"));
}

// ---- captions ----------------------------------------------------------------------

void TestGroup::captionsReachOnlyTickedMembers() {
    Lan net;
    Station& a = net.add();
    Station& b = net.add();
    Station& c = net.add();
    QTRY_COMPARE(members(a).size(), 2);
    a.main()->RichEdit1->clear();
    test::type(a.main()->RichEdit1, QStringLiteral("皆さんこんにちは"));
    QTest::keyClick(a.main()->RichEdit1, Qt::Key_Return);
    QTRY_COMPARE(lastLine(b), QStringLiteral("皆さんこんにちは"));
    QTRY_COMPARE(lastLine(c), QStringLiteral("皆さんこんにちは"));

    const int slotOfC = a.members().address(0) == QLatin1String("192.168.1.12") ? 0 : 1;
    a.main()->memberCompanion[std::size_t(slotOfC)]->setChecked(false);
    a.input().sendSentence(QStringLiteral("Ｂさんだけに"));
    QTRY_COMPARE(lastLine(b), QStringLiteral("Ｂさんだけに"));
    net.settle();
    // c's last line is still the first caption, so the unticked member got nothing.
    QCOMPARE(lastLine(c), QStringLiteral("皆さんこんにちは"));
}

void TestGroup::receivedCaptionRules_data() {
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QStringList>("appended"); // empty: nothing appended
    // 1023 bytes are shown and 1024 are dropped. A tab becomes a space, BEL becomes '@', the
    // line-break token becomes an empty line, CRLF splits lines, and text stops at NUL.
    QTest::newRow("1023 bytes") << QByteArray(1023, 'a') << QStringList{QString(1023, 'a')};
    QTest::newRow("1024 bytes") << QByteArray(1024, 'a') << QStringList{};
    QTest::newRow("tab") << QByteArray("a\tb") << QStringList{"a b"};
    QTest::newRow("bell") << QByteArray("a\x07z") << QStringList{"a@z"};
    QTest::newRow("line feed token") << text::encode(QStringLiteral("$改行$")) << QStringList{""};
    QTest::newRow("two lines") << QByteArray("up\r\ndown") << QStringList{"up", "down"};
    QTest::newRow("text ends at NUL") << QByteArray("kept\0lost", 9) << QStringList{"kept"};
}

void TestGroup::receivedCaptionRules() {
    QFETCH(QByteArray, datagram);
    QFETCH(QStringList, appended);
    Lan net;
    Station& s = net.add();
    Peer& p = net.peer("192.168.1.31");
    net.settle();
    const int before = s.record().lineCount();
    p.send("192.168.1.10", kCaption, datagram);
    net.settle();
    QCOMPARE(s.record().lineCount(), before + int(appended.size()));
    for (int i = 0; i < appended.size(); ++i)
        QCOMPARE(s.record().line(before + i), appended[i]);
}

void TestGroup::lanSwitchStopsReception() {
    Lan net;
    Station& a = net.add();
    Station& b = net.add();
    QTRY_COMPARE(members(a).size(), 1);
    // Unticking CheckBox22 on b stops both directions: b gets nothing from a, and b's own sentence
    // stays local, so a's last line is still its own caption.
    b.main()->CheckBox22->setChecked(false);
    const int before = b.record().lineCount();
    a.input().sendSentence(QStringLiteral("届かない"));
    b.input().sendSentence(QStringLiteral("出さない"));
    net.settle();
    QCOMPARE(b.record().lineCount(), before + 1); // only its own
    QCOMPARE(lastLine(a), QStringLiteral("届かない"));
}

void TestGroup::captionsAreHeldDuringCorrection() {
    Lan net;
    Station& s = net.add();
    Peer& p = net.peer("192.168.1.31");
    // The first click opens the word-processor screen and the second enters correction mode, which
    // CheckBox85 shows.
    QTest::mouseClick(s.main()->Button12, Qt::LeftButton); // word-processor screen
    QTest::mouseClick(s.main()->Button12, Qt::LeftButton); // correction mode
    QVERIFY(s.main()->CheckBox85->isChecked());
    const int before = s.record().lineCount();
    p.send("192.168.1.10", kCaption, QStringLiteral("一つ目"));
    p.send("192.168.1.10", kCaption, QStringLiteral("$改行$"));
    p.send("192.168.1.10", kCaption, QStringLiteral("二つ目"));
    net.settle();
    QCOMPARE(s.record().lineCount(), before);
    // While correcting, received captions wait in Memo2 as they came, with the line-break token
    // still literal.
    QCOMPARE(s.wordProcessorStopMonitor()->Memo2->toPlainText(),
             QStringLiteral("一つ目\n$改行$\n二つ目"));
    // The third click ends correction. The held captions are appended in order, the token becomes
    // an empty line, and Memo2 is emptied.
    QTest::mouseClick(s.main()->Button12, Qt::LeftButton); // "動": correction ends
    QCOMPARE(s.record().lineCount(), before + 3);
    QCOMPARE(s.record().line(before), QStringLiteral("一つ目"));
    QCOMPARE(s.record().line(before + 1), QString());
    QCOMPARE(s.record().line(before + 2), QStringLiteral("二つ目"));
    QVERIFY(s.wordProcessorStopMonitor()->Memo2->toPlainText().isEmpty());
}

void TestGroup::copiesForTheSamePcDisplay() {
    Lan net;
    Station& s = net.add();
    setSlot(s, 0, "P", "192.168.1.31");
    setSlot(s, 1, "Q", "192.168.1.32");
    Peer& p = net.peer("192.168.1.31");
    net.peer("192.168.1.32");
    s.main()->CheckBox60->setChecked(true);
    net.settle();
    net.lan.clearTraffic();
    s.input().sendSentence(QStringLiteral("三つ"));
    QStringList sent;
    for (const auto& d : net.lan.traffic())
        sent << QHostAddress(d.to).toString() + QLatin1Char(':') + QString::number(d.toPort);
    QCOMPARE(sent, (QStringList{"192.168.1.31:6711", "192.168.1.32:6711", "127.0.0.1:7911"}));

    // A received caption is shown and forwarded; one from the display
    // program itself is dropped.
    net.lan.clearTraffic();
    const int before = s.record().lineCount();
    p.send("192.168.1.10", kCaption, QStringLiteral("受信"));
    net.settle();
    QCOMPARE(lastLine(s), QStringLiteral("受信"));
    // A caption received from a member is shown and copied on to port 7911 unchanged.
    QCOMPARE(net.lan.traffic().back().toPort, quint16(7911));
    QCOMPARE(net.lan.traffic().back().data, text::encode(QStringLiteral("受信")));
    s.endpoint("TMainConsole", "NMUDP1")->RemoteHost = QStringLiteral("127.0.0.1");
    s.endpoint("TMainConsole", "NMUDP1")->RemotePort = kCaption;
    s.endpoint("TMainConsole", "NMUDP1")->SendDatagram(text::encode(QStringLiteral("自分宛")));
    net.settle();
    QCOMPARE(s.record().lineCount(), before + 1);
}

void TestGroup::scrambledCaptionsBetweenStations() {
    Lan net;
    Station& a = net.add();
    Station& b = net.add();
    Station& c = net.add();
    QTRY_COMPARE(members(a).size(), 2);
    for (Station* s : {&a, &b})
        s->main()->CheckBox42->setChecked(true);
    a.input().sendSentence(QStringLiteral("秘密の字幕"));
    QTRY_COMPARE(lastLine(b), QStringLiteral("秘密の字幕"));
    QTRY_VERIFY(lastLine(c) != QStringLiteral("秘密の字幕")); // letters and digits only
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/=]+$")).match(lastLine(c)).hasMatch());
    // A plain caption arriving at a scrambling station decodes to an empty line.
    c.input().sendSentence(QStringLiteral("平文")); // not Base64: an empty line at b
    QTRY_COMPARE(lastLine(b), QString());
}

QTEST_MAIN(TestGroup)
#include "tst_group.moc"
