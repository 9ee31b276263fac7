// The typist's aids: the function keys and the F-key memo, the time and length
// limits of a sentence, the automatic sends, the characters per minute and the
// conversion colours of the input method.

#include "app/main_console.h"
#include "caption/caption_windows.h"
#include "caption/input_aids.h"
#include "caption/input_edit.h"
#include "caption/input_part.h"
#include "lan_fixture.h"
#include "logs/display_log.h"
#include "members/member_list.h"
#include "settings/settings_commands.h"
#include "settings/settings_registry.h"
#include "text/cp932.h"
#include "typing.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

using namespace quorel;
using quorel::test::Lan;
using quorel::test::StationFixture;

namespace {

// A started station with an empty input part; the sentences it hands to the
// members are recorded.
struct Typist : StationFixture {
    // Runs the station's Timer2Timer once, then empties the shown messages and the input edit, so
    // each test starts with a blank input and no earlier message. The sendCaption hook is replaced
    // so that every caption the input part would hand to the members lands in captions instead.
    Typist() {
        station->Timer2Timer();
        messages.shown.clear();
        m().RichEdit1->clear();
        station->input().hooks().sendCaption = [this](const QString& s) { captions << s; };
    }
    TMainConsole& m() { return *station->main(); }
    TForm5& memo() { return *station->fKeyMemo(); }
    InputEdit* edit() { return m().RichEdit1; }
    QString input() { return edit()->toPlainText(); }
    // Clicks one key on the input edit itself, so the key goes through the edit's own key handling
    // with the given modifiers.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(edit(), Qt::Key(k), mods);
    }
    // Replaces the input text and puts the caret at caret. A negative caret, the default, puts it
    // after the last character. For example, setInput("前後", 1) leaves the caret between the two
    // characters.
    void setInput(const QString& text, int caret = -1) {
        edit()->setPlainText(text);
        QTextCursor c = edit()->textCursor();
        c.setPosition(caret < 0 ? int(text.size()) : caret);
        edit()->setTextCursor(c);
    }
    // True only if all three panels fill their own background and that background is pure red. A
    // panel that is red but not filled counts as not red.
    bool panelsRed() {
        for (QWidget* w :
             {m().Panel1, static_cast<QWidget*>(m().Panel22), static_cast<QWidget*>(m().Panel23)})
            if (!w->autoFillBackground() ||
                w->palette().color(QPalette::Window) != QColor(255, 0, 0))
                return false;
        return true;
    }
    // The warning counts as off when none of the three panels fills its background; the colour
    // itself is not checked.
    bool panelsFace() {
        for (QWidget* w :
             {m().Panel1, static_cast<QWidget*>(m().Panel22), static_cast<QWidget*>(m().Panel23)})
            if (w->autoFillBackground())
                return false;
        return true;
    }
    // Reads the caption of the page's tab, which the characters-per-minute display rewrites.
    QString tab(QWidget* page) {
        return m().PageControl1->tabText(m().PageControl1->indexOf(page));
    }
    QStringList captions;
};

// Each あ is one character but two bytes in the byte counts the limits use, so fullWidth(n) is 2n
// bytes: fullWidth(20) is 40.
QString fullWidth(int n) {
    return QString(n, QChar(u'あ'));
}

} // namespace

class TestInputAids : public QObject {
    Q_OBJECT
private slots:
    void memoKeys_data();
    void memoKeys();
    void memoWindow();
    void correctionKey_data();
    void correctionKey();
    void correctionKeyInTheWordProcessorScreen();
    void bracketKey_data();
    void bracketKey();
    void blankLinesOnAMembersScreen();
    void blankLinesWithTheTextBeforeTheCaret();
    void timeLimit();
    void timeLimitOnlyWarns();
    void untickingTheWarningEndsTheLimit();
    void lengthLimit();
    void punctuationSend();
    void automaticSendsNeverFeedThemselves_data();
    void automaticSendsNeverFeedThemselves();
    void undoneSentenceWaitsForTheNextSend();
    void refusedAutomaticSendKeepsTheText_data();
    void refusedAutomaticSendKeepsTheText();
    void numberBoxesFallBackToTheirLastNumber();
    void charactersPerMinute();
    void charactersPerMinuteAfterAPeriodicCheck();
    void conversionColours();
    void settingsRoundTripThroughAFile();
};

// ---- function keys ------------------------------------------------------------------

void TestInputAids::memoKeys_data() {
    // Each row gives a memo key, its row in the memo, whether that row replaces the whole input,
    // and the input expected after the key. F9 and F10 have no row, so F11 is row 8.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("expected");
    // The input holds "前後" with the caret between; rows hold "〈Fn〉".
    QTest::newRow("F1 at the caret") << int(Qt::Key_F1) << 0 << false << "前〈F1〉後";
    QTest::newRow("F2 replaces") << int(Qt::Key_F2) << 1 << true << "〈F2〉";
    QTest::newRow("F3") << int(Qt::Key_F3) << 2 << false << "前〈F3〉後";
    QTest::newRow("F4") << int(Qt::Key_F4) << 3 << false << "前〈F4〉後";
    QTest::newRow("F5") << int(Qt::Key_F5) << 4 << true << "〈F5〉";
    QTest::newRow("F6") << int(Qt::Key_F6) << 5 << false << "前〈F6〉後";
    QTest::newRow("F7 while not the correction key")
        << int(Qt::Key_F7) << 6 << false << "前〈F7〉後";
    QTest::newRow("F8 while not brackets") << int(Qt::Key_F8) << 7 << true << "〈F8〉";
    QTest::newRow("F11 while not Del/Cls") << int(Qt::Key_F11) << 8 << false << "前〈F11〉後";
}

void TestInputAids::memoKeys() {
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(bool, replace);
    QFETCH(QString, expected);
    Typist t;
    // Maps a memo row to its key number, so row 8 gets the text 〈F11〉.
    static const int names[] = {1, 2, 3, 4, 5, 6, 7, 8, 11};
    for (int i = 0; i < TForm5::kMemoRows; ++i)
        t.memo().texts[std::size_t(i)]->setText(QStringLiteral("〈F%1〉").arg(names[i]));
    // Only the row under test has its replace box set; the other rows keep their state from
    // construction.
    t.memo().replaces[std::size_t(row)]->setChecked(replace);
    t.setInput(QStringLiteral("前後"), 1);
    t.key(key);
    QCOMPARE(t.input(), expected);
    // The memo keys only edit the input; nothing is sent.
    QVERIFY(t.captions.isEmpty());

    // A selection is replaced by the text.
    t.memo().replaces[std::size_t(row)]->setChecked(false);
    // The selection runs from position 1 to 3, over 選択. The text takes its place even with replace
    // off.
    t.setInput(QStringLiteral("前選択後"), 1);
    QTextCursor c = t.edit()->textCursor();
    c.setPosition(3, QTextCursor::KeepAnchor);
    t.edit()->setTextCursor(c);
    t.key(key);
    QCOMPARE(t.input(), QStringLiteral("前〈F%1〉後").arg(names[row]));
}

void TestInputAids::memoWindow() {
    Typist t;
    TForm5& w = t.memo();
    QVERIFY(w.windowTitle().endsWith(QStringLiteral("Ｆキー・メモ(ctrl+f)")));
    QCOMPARE(w.size(), QSize(217, 333));
    for (QLineEdit* e : w.texts)
        QVERIFY(e->text().isEmpty());

    // A key with another use shows that use in place of its row, and its
    // text is not inserted.
    struct Case {
        QCheckBox* option;
        QLabel* label;
        int row;
    };
    // For each key with a second use (CheckBox52 for F7, CheckBox43 for F8, CheckBox47 for F11),
    // ticking the option shows its label and hides the row's text and replace box. Unticking
    // restores them.
    for (const Case& c : {Case{t.m().CheckBox52, w.Label3, TForm5::F7},
                          Case{t.m().CheckBox43, w.Label1, TForm5::F8},
                          Case{t.m().CheckBox47, w.Label4, TForm5::F11}}) {
        QVERIFY(c.label->isHidden() && !w.texts[std::size_t(c.row)]->isHidden());
        c.option->setChecked(true);
        QVERIFY(!c.label->isHidden());
        QVERIFY(w.texts[std::size_t(c.row)]->isHidden());
        QVERIFY(w.replaces[std::size_t(c.row)]->isHidden());
        c.option->setChecked(false);
        QVERIFY(c.label->isHidden() && !w.texts[std::size_t(c.row)]->isHidden());
    }
    // With F11 as the delete key, the memo text メモ must not reach the input. The key instead
    // removes the last character of the shown record, leaving 画面の.
    w.Edit65->setText(QStringLiteral("メモ"));
    t.m().CheckBox47->setChecked(true);
    t.station->record().reset({QStringLiteral("画面の文")});
    t.key(Qt::Key_F11);
    QCOMPARE(t.input(), QString());
    const QString screen = t.station->record().textForm(); // Del took the last character
    QVERIFY2(screen.startsWith(QStringLiteral("画面の")) && !screen.contains(QChar(u'文')),
             qPrintable(screen));

    // The button places it below and right of the main window's corner.
    t.m().move(100, 50);
    // With the main window moved to (100, 50), the memo opens at (125, 130), 25 to the right and
    // 80 below.
    t.m().Button52->click();
    QVERIFY(w.isVisible());
    QCOMPARE(w.pos(), QPoint(125, 130));
    // Widening the memo to 400 stretches the text boxes to its right edge, and the other rows keep
    // the width of the F1 row.
    w.resize(400, 333);
    QCOMPARE(w.Edit45->geometry().right() + 1, 400);
    QCOMPARE(w.Edit62->width(), w.Edit45->width());
    // On activation the focus goes to the F1 row.
    w.FormActivate();
    QCOMPARE(w.focusWidget(), w.Edit45);
}

void TestInputAids::correctionKey_data() {
    // Each row holds a selection on the word-processor screen and the part the correction key
    // takes from it. The taken part must stay within kCorrectionBytes.
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("taken");
    QTest::newRow("short") << "誤字"
                           << "誤字";
    QTest::newRow("300 bytes: the first 253")
        << QString(300, QLatin1Char('x')) << QString(253, QLatin1Char('x'));
    // Byte 253 is the first byte of a double-byte character: it stays out.
    QTest::newRow("never half a character") << fullWidth(150) << fullWidth(126);
    // The single-byte x moves each full-width character one byte later. x plus 126 of them is 1 +
    // 252 = 253 bytes, so 126 full-width characters still fit.
    QTest::newRow("odd start, whole characters")
        << QLatin1Char('x') + fullWidth(150) << QLatin1Char('x') + fullWidth(126);
    // The line break inside the selection is dropped, not replaced by anything.
    QTest::newRow("line breaks left out") << "一行目\n二行目"
                                          << "一行目二行目";
}

void TestInputAids::correctionKey() {
    QFETCH(QString, selected);
    QFETCH(QString, taken);
    Typist t;
    // CheckBox52 makes F7 the correction key.
    t.m().CheckBox52->setChecked(true);
    // 前の文 and its line break are four characters, so the selection starting at 4 covers exactly
    // the selected text.
    t.m().RichEdit2->setPlainText(QStringLiteral("前の文\n") + selected + QStringLiteral("\n後"));
    QTextCursor c = t.m().RichEdit2->textCursor();
    c.setPosition(4);
    c.setPosition(4 + int(selected.size()), QTextCursor::KeepAnchor);
    t.m().RichEdit2->setTextCursor(c);
    // The draft in the input is discarded: the correction sentence replaces it rather than being
    // inserted.
    t.setInput(QStringLiteral("書きかけ"));
    t.key(Qt::Key_F7);
    QCOMPARE(t.input(), QStringLiteral("訂正：↑の「") + taken + QStringLiteral("」は「」です。"));
    QVERIFY(text::byteLength(taken) <= InputAids::kCorrectionBytes);
}

void TestInputAids::correctionKeyInTheWordProcessorScreen() {
    Typist t;
    // Edit94 and Edit95 wrap the selection, so the result here is <選んだ所> rather than the default
    // wording seen in correctionKey.
    t.m().Edit94->setText(QStringLiteral("<"));
    t.m().Edit95->setText(QStringLiteral(">"));
    QPlainTextEdit* wp = t.m().RichEdit2;
    wp->setPlainText(QStringLiteral("選んだ所"));
    wp->selectAll();
    wp->setFocus();
    // Not the correction key: the screen gets F7 as any other key.
    QTest::keyClick(wp, Qt::Key_F7);
    // Without the option, F7 on that screen leaves the input empty.
    QCOMPARE(t.input(), QString());
    t.m().CheckBox52->setChecked(true);
    QTest::keyClick(wp, Qt::Key_F7);
    QCOMPARE(t.input(), QStringLiteral("<選んだ所>"));
    // After the key the focus returns to the input edit.
    QCOMPARE(t.m().focusWidget(), t.edit());
}

void TestInputAids::bracketKey_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("expected");
    // Edit31 holds the speaker name. The brackets go after the name only when the input starts
    // with it; otherwise they go around the whole input, line breaks included.
    QTest::newRow("after the speaker name")
        << "山田："
        << "山田：こんにちは" << false << "山田：「こんにちは」";
    // Shift+F8 uses ♪ in place of 「 and 」.
    QTest::newRow("shift") << "山田："
                           << "山田：歌" << true << "山田：♪歌♪";
    QTest::newRow("no name") << ""
                             << "一行目\n二行目" << false << "「一行目\n二行目」";
    QTest::newRow("name not at the start") << "山田："
                                           << "佐藤：はい" << false << "「佐藤：はい」";
}

void TestInputAids::bracketKey() {
    QFETCH(QString, name);
    QFETCH(QString, input);
    QFETCH(bool, shift);
    QFETCH(QString, expected);
    Typist t;
    t.m().Edit31->setText(name);
    // CheckBox43 turns F8 into the bracket key.
    t.m().CheckBox43->setChecked(true);
    t.setInput(input);
    t.key(Qt::Key_F8, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(t.input(), expected);
    QVERIFY(t.captions.isEmpty());
}

void TestInputAids::blankLinesOnAMembersScreen() {
    Lan net;
    Station& a = net.add();
    Station& b = net.add();
    // Counts the companions a station sees across its eight slots.
    auto members = [](Station& s) {
        int n = 0;
        for (int i = 0; i < 8; ++i)
            n += s.members().companion(i);
        return n;
    };
    // Both stations must have found each other before the send, or b would record nothing.
    QTRY_VERIFY(members(a) == 1 && members(b) == 1);
    // With CheckBox13 ticked on station a, F12 sends the sentence between two blank lines. Station
    // b's record therefore grows by three lines: empty, the sentence, empty.
    a.main()->CheckBox13->setChecked(true);
    a.main()->Edit31->setText(QStringLiteral("司会："));
    a.main()->RichEdit1->setPlainText(QStringLiteral("司会：開会します"));
    const int before = b.record().lineCount();
    QTest::keyClick(a.main()->RichEdit1, Qt::Key_F12);
    net.settle();
    QTRY_COMPARE(b.record().lineCount(), before + 3);
    const DisplayRecord& r = b.record();
    QCOMPARE((QStringList{r.line(before), r.line(before + 1), r.line(before + 2)}),
             (QStringList{QString(), QStringLiteral("司会：開会します"), QString()}));
    // After the send, the input goes back to the speaker name alone.
    QCOMPARE(a.main()->RichEdit1->toPlainText(), QStringLiteral("司会："));
}

void TestInputAids::blankLinesWithTheTextBeforeTheCaret() {
    Typist t;
    // CheckBox53 limits a send to the text before the caret. With the caret at 3, 送る。 goes after a
    // $改行$ caption for the blank line, and 残る stays with the caret at its start.
    t.m().CheckBox53->setChecked(true);
    t.setInput(QStringLiteral("送る。残る"), 3);
    t.key(Qt::Key_F12);
    QCOMPARE(t.captions, (QStringList{QStringLiteral("$改行$"), QStringLiteral("送る。")}));
    QCOMPARE(t.input(), QStringLiteral("残る"));
    QCOMPARE(t.edit()->textCursor().position(), 0);

    // A sentence too long for one send: nothing goes, not even the blank line.
    t.m().CheckBox53->setChecked(false);
    t.captions.clear();
    // 257 full-width characters are 514 bytes. The send is refused as a whole, blank line
    // included: the text stays and kTooLong is shown.
    t.setInput(fullWidth(257));
    t.key(Qt::Key_F12);
    QVERIFY(t.captions.isEmpty());
    QCOMPARE(t.input(), fullWidth(257));
    QCOMPARE(t.messages.shown, QStringList{InputPart::kTooLong});
}

// ---- time and length limits ---------------------------------------------------------

void TestInputAids::timeLimit() {
    Typist t;
    // The window is activated and the input focused because the second half of this test depends
    // on which widget has the focus when the limit runs out.
    t.m().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.m()));
    t.edit()->setFocus();
    t.m().Edit31->setText(QStringLiteral("Ａ："));
    // CheckBox23 sends the sentence when the limit runs out. Edit16 holds the limit in seconds, so
    // 5 gives a 5000 ms Timer3.
    t.m().CheckBox23->setChecked(true);
    t.m().Edit16->setText(QStringLiteral("5"));
    // Ticking alone does not start the timer; the first typed key does.
    QVERIFY(!t.m().Timer3->isActive());
    quorel::test::type(t.edit(), QStringLiteral("時間切れの文"));
    QVERIFY(t.m().Timer3->isActive());
    QCOMPARE(t.m().Timer3->interval(), 5000);
    // Timer3Timer is called directly instead of waiting five seconds.
    t.station->aids().Timer3Timer();
    // The sentence is sent and copied to the clipboard, and the input keeps only the speaker name.
    QCOMPARE(t.captions, QStringList{QStringLiteral("時間切れの文")});
    QCOMPARE(t.clipboard.text(), QStringLiteral("時間切れの文"));
    QCOMPARE(t.input(), QStringLiteral("Ａ："));
    // The send ended the sentence: the warning is gone, the timer idle until
    // the next key; putting the name back is not a key.
    QVERIFY(t.panelsFace());
    QVERIFY(!t.m().Timer3->isActive());
    t.key(Qt::Key_X);
    QVERIFY(t.m().Timer3->isActive());

    // Nothing has the focus (the typist clicked elsewhere mid-sentence): a
    // line feed on every screen, and the draft waits in the input part.
    t.captions.clear();
    t.setInput(QStringLiteral("Ａ：書きかけ"));
    // Moving the focus to Edit31 on another page leaves the input edit without it when the limit
    // runs out.
    t.m().PageControl1->setCurrentWidget(t.m().TabSheet6);
    t.m().Edit31->setFocus();
    QVERIFY(!t.edit()->hasFocus());
    const int lines = t.station->record().lineCount();
    t.station->aids().Timer3Timer();
    QCOMPARE(t.captions, QStringList{QStringLiteral("$改行$")});
    QCOMPARE(t.station->record().lineCount(), lines + 1);
    QCOMPARE(t.station->record().line(lines), QString());
    QCOMPARE(t.input(), QStringLiteral("Ａ：書きかけ"));
}

void TestInputAids::untickingTheWarningEndsTheLimit() {
    Typist t;
    // CheckBox15 turns on the warning and CheckBox23 the automatic send at the same limit.
    t.m().CheckBox15->setChecked(true);
    t.m().CheckBox23->setChecked(true);
    t.key(Qt::Key_A);
    QVERIFY(t.m().Timer3->isActive());
    // The automatic send stays ticked: unticking the warning still ends the
    // running limit, and nothing is sent when it would have run out.
    t.m().CheckBox15->setChecked(false);
    QVERIFY(!t.m().Timer3->isActive());
    QVERIFY(t.panelsFace());
    QVERIFY(t.captions.isEmpty());
    QCOMPARE(t.input(), QStringLiteral("a"));
    // The next key starts it again.
    t.key(Qt::Key_B);
    QVERIFY(t.m().Timer3->isActive());
}

void TestInputAids::timeLimitOnlyWarns() {
    Typist t;
    t.m().CheckBox15->setChecked(true);
    t.key(Qt::Key_A);
    // With only the warning ticked and Edit16 untouched, the limit is 15 seconds.
    QCOMPARE(t.m().Timer3->interval(), 15000);
    // Running out only turns the panels red; the sentence stays unsent in the input.
    t.station->aids().Timer3Timer();
    QVERIFY(t.panelsRed());
    QVERIFY(t.captions.isEmpty());
    QCOMPARE(t.input(), QStringLiteral("a"));
    // Esc ends the sentence, and the next key starts the limit anew.
    t.key(Qt::Key_Escape);
    QVERIFY(t.panelsFace());
    QVERIFY(!t.m().Timer3->isActive());
    t.key(Qt::Key_B);
    t.station->aids().Timer3Timer();
    QVERIFY(t.panelsRed());
    // Unticking the warning clears a red warning at once.
    t.m().CheckBox15->setChecked(false);
    QVERIFY(t.panelsFace());
}

void TestInputAids::lengthLimit() {
    Typist t;
    // CheckBox51 warns by length. 19 full-width characters and x are 39 bytes, and the panels stay
    // face. y makes 40 bytes and turns them red; Backspace takes the input back to 39 bytes.
    t.m().CheckBox51->setChecked(true);
    quorel::test::type(t.edit(), fullWidth(19) + QStringLiteral("x"));
    QVERIFY(t.panelsFace());
    t.key(Qt::Key_Y); // 40 bytes: red
    QVERIFY(t.panelsRed());
    t.key(Qt::Key_Backspace);
    QVERIFY(t.panelsFace());

    // The 40th byte sends at once, 20 full-width characters.
    t.m().CheckBox51->setChecked(false);
    t.edit()->clear();
    // CheckBox54 sends at the length limit. 19 あ are 38 bytes and nothing is sent. い reaches 40
    // bytes and sends all 20 characters, emptying the input.
    t.m().CheckBox54->setChecked(true);
    for (int i = 0; i < 19; ++i)
        quorel::test::type(t.edit(), QStringLiteral("あ"));
    QVERIFY(t.captions.isEmpty());
    quorel::test::type(t.edit(), QStringLiteral("い"));
    QCOMPARE(t.captions, QStringList{fullWidth(19) + QStringLiteral("い")});
    QCOMPARE(t.input(), QString());
}

void TestInputAids::punctuationSend() {
    Typist t;
    // CheckBox61 sends when a punctuation mark is typed. 今日は alone sends nothing; 。 then sends the
    // whole input.
    t.m().CheckBox61->setChecked(true);
    quorel::test::type(t.edit(), QStringLiteral("今日は"));
    QVERIFY(t.captions.isEmpty());
    quorel::test::type(t.edit(), QStringLiteral("晴れ。"));
    QCOMPARE(t.captions, QStringList{QStringLiteral("今日は晴れ。")});
    // Half-width marks count as well.
    t.key(Qt::Key_A);
    // A half-width comma typed after a sends "a,".
    t.key(Qt::Key_Comma);
    QCOMPARE(t.captions.last(), QStringLiteral("a,"));
    // With the text before the caret only, what stays is not sent after it.
    t.captions.clear();
    t.m().CheckBox53->setChecked(true);
    t.m().CheckBox61->setChecked(false);
    t.setInput(QStringLiteral("前後、続き"), 1);
    // The punctuation send is ticked only after the text with its 、 is in place, so the typed 。 is
    // the trigger. With the caret at 1, the 。 lands after 前.
    t.m().CheckBox61->setChecked(true);
    quorel::test::type(t.edit(), QStringLiteral("。"));
    // Only 前。 is sent; the 、 after the caret stays unsent in the input.
    QCOMPARE(t.captions, QStringList{QStringLiteral("前。")});
    QCOMPARE(t.input(), QStringLiteral("後、続き"));
}

void TestInputAids::automaticSendsNeverFeedThemselves_data() {
    // Each row sets a speaker name that is put back into the input after a send, whether the
    // punctuation send is on, an optional byte limit for the length send, what is typed, and the
    // captions expected.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("punctuation");
    QTest::addColumn<QString>("limit"); // Edit21 with the length send on, or empty
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("sent");
    // The 。 inside the name was not typed, so it sends nothing even with the punctuation send on.
    QTest::newRow("a name with 。 and the punctuation send") << "議長。" << true << ""
                                                             << "開会" << QStringList{};
    // The typed 。 sends the name and the typed text together, once.
    QTest::newRow("... the typist's own 。 sends once") << "議長。" << true << ""
                                                        << "開会。" << QStringList{"議長。開会。"};
    // 議長： is 6 bytes, exactly the limit, yet nothing goes until x makes 7 bytes.
    QTest::newRow("a name as long as the limit") << "議長：" << false << "6"
                                                 << "x" << QStringList{"議長：x"};
    // A limit of 0 or below turns the length send off, so abc stays in the input.
    QTest::newRow("limit 0 is no limit") << "" << false << "0"
                                         << "abc" << QStringList{};
    QTest::newRow("limit -5 is no limit") << "議長" << false << "-5"
                                          << "abc" << QStringList{};
}

void TestInputAids::automaticSendsNeverFeedThemselves() {
    QFETCH(QString, name);
    QFETCH(bool, punctuation);
    QFETCH(QString, limit);
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    Typist t;
    t.m().Edit31->setText(name);
    t.setInput(name);
    t.m().CheckBox61->setChecked(punctuation);
    if (!limit.isEmpty()) {
        t.m().Edit21->setText(limit);
        t.m().CheckBox54->setChecked(true);
    }
    // The name put back after a send is not typing either.
    t.station->input().sendSentence(QStringLiteral("前の文"));
    t.captions.clear();
    QCOMPARE(t.input(), name);
    quorel::test::type(t.edit(), typed);
    QCOMPARE(t.captions, sent);
    // When nothing was sent, the input holds the name followed by the typed text. After a send,
    // only the name is back.
    QCOMPARE(t.input(), sent.isEmpty() ? name + typed : name);
}

void TestInputAids::undoneSentenceWaitsForTheNextSend() {
    Typist t;
    t.m().CheckBox61->setChecked(true);
    quorel::test::type(t.edit(), QStringLiteral("取り消す。"));
    QCOMPARE(t.captions.size(), 1);
    // F9 takes the sent sentence back into the input.
    t.key(Qt::Key_F9);
    QCOMPARE(t.input(), QStringLiteral("取り消す。"));
    // While the taken-back sentence is being edited, the punctuation send holds off: 直し、 sends
    // nothing.
    quorel::test::type(t.edit(), QStringLiteral("直し、"));
    QCOMPARE(t.captions.size(), 1);
    // Return sends the corrected sentence, and afterwards 。 sends automatically again.
    t.key(Qt::Key_Return);
    QCOMPARE(t.captions.size(), 2);
    quorel::test::type(t.edit(), QStringLiteral("次。"));
    QCOMPARE(t.captions.last(), QStringLiteral("次。"));
}

void TestInputAids::refusedAutomaticSendKeepsTheText_data() {
    QTest::addColumn<QString>("aid");
    QTest::newRow("time limit") << "time";
    QTest::newRow("length limit") << "length";
    QTest::newRow("punctuation") << "punctuation";
}

void TestInputAids::refusedAutomaticSendKeepsTheText() {
    QFETCH(QString, aid);
    Typist t;
    t.m().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.m()));
    t.edit()->setFocus();
    // 300 full-width characters are 600 bytes, too long for one send.
    const QString tooLong = fullWidth(300);
    t.setInput(tooLong);
    if (aid == QLatin1String("time")) {
        t.m().CheckBox23->setChecked(true);
        // The time limit runs out at once by a direct call to Timer3Timer.
        t.station->aids().Timer3Timer();
    } else if (aid == QLatin1String("length")) {
        // A 600-byte length limit is crossed by the typed い, which brings the input to 602 bytes.
        t.m().Edit21->setText(QStringLiteral("600"));
        t.m().CheckBox54->setChecked(true);
        quorel::test::type(t.edit(), QStringLiteral("い"));
    } else {
        t.m().CheckBox61->setChecked(true);
        quorel::test::type(t.edit(), QStringLiteral("。"));
    }
    // In all three cases the send is refused: nothing goes, the text stays with anything typed
    // after it, and kTooLong is shown.
    QVERIFY(t.captions.isEmpty());
    QVERIFY(t.input().startsWith(tooLong));
    QCOMPARE(t.messages.shown, QStringList{InputPart::kTooLong});
}

void TestInputAids::numberBoxesFallBackToTheirLastNumber() {
    Typist t;
    t.m().CheckBox15->setChecked(true);
    t.m().Edit16->setText(QStringLiteral("7"));
    // 7秒 is not a number, so the box keeps the 7 it held before and the limit is 7000 ms.
    t.m().Edit16->setText(QStringLiteral("7秒"));
    t.key(Qt::Key_A);
    QCOMPARE(t.m().Timer3->interval(), 7000);

    t.m().Edit21->setText(QStringLiteral("4"));
    // 四 is likewise ignored, so the limit stays at 4 bytes and abcd is sent when d is typed.
    t.m().Edit21->setText(QStringLiteral("四"));
    t.m().CheckBox54->setChecked(true);
    t.setInput(QString());
    QTest::keyClicks(t.edit(), QStringLiteral("abcd"));
    QCOMPARE(t.captions, QStringList{QStringLiteral("abcd")});

    // A non-number in Edit24 makes the per-minute check show no message.
    t.m().Edit24->setText(QStringLiteral("x"));
    t.m().CheckBox62->setChecked(true);
    t.station->aids().Timer7Timer();
    QVERIFY(t.messages.shown.isEmpty());
}

// ---- characters per minute ----------------------------------------------------------

void TestInputAids::charactersPerMinute() {
    Typist t;
    InputAids& aids = t.station->aids();
    // CheckBox44 starts the per-minute count on a 60-second Timer7. CheckBox45 then appends
    // kStatisticsHeader to RichEdit3, which receives one row per tick.
    t.m().CheckBox44->setChecked(true);
    QVERIFY(t.m().Timer7->isActive());
    QCOMPARE(t.m().Timer7->interval(), 60000);
    t.m().CheckBox45->setChecked(true);
    QVERIFY(t.m().RichEdit3->toPlainText().endsWith(InputAids::kStatisticsHeader));
    // Edit24 with CheckBox62 colours the input when the rate reaches that number, here 50.
    t.m().Edit24->setText(QStringLiteral("50"));
    t.m().CheckBox62->setChecked(true);

    // 99 full-width characters and the line break: 200 bytes.
    const auto before = t.station->record().textLength();
    // 99 full-width characters are 198 bytes, and the line break adds 2, so the record grows by
    // 200 bytes.
    t.station->input().sendSentence(fullWidth(99));
    QCOMPARE(t.station->record().textLength() - before, 200);
    aids.Timer7Timer();
    // A tick after a 200-byte growth shows Now:100, and Max takes the same value.
    QCOMPARE(t.tab(t.m().TabSheet5), QStringLiteral("Now:100"));
    QCOMPARE(t.tab(t.m().partner), QStringLiteral("Max:100"));
    QCOMPARE(t.tab(t.m().TabSheet2), QStringLiteral("Ave:10"));
    QCOMPARE(t.tab(t.m().TabSheet3), QStringLiteral("AvMx:10"));
    // The statistics row lists the time, then Now, Max, Ave and AvMx.
    QVERIFY(t.m().RichEdit3->toPlainText().endsWith(QStringLiteral("9:00:00,100,100,10,10")));
    // Now at 100 is above the 50 in Edit24, so the input background turns yellow.
    QCOMPARE(t.edit()->palette().color(QPalette::Base), QColor(255, 255, 0));

    // Taking the sentence back shrinks the record: that minute counts 0.
    t.key(Qt::Key_F9);
    aids.Timer7Timer();
    QCOMPARE(t.tab(t.m().TabSheet5), QStringLiteral("Now:0"));
    QCOMPARE(t.tab(t.m().partner), QStringLiteral("Max:100"));
    QCOMPARE(t.tab(t.m().TabSheet2), QStringLiteral("Ave:10"));
    QCOMPARE(t.edit()->palette().color(QPalette::Base), t.m().inputBackground);
    // Emptying the record also counts as 0. perMinute keeps the newest minute at index 0, so after
    // three ticks the first minute's 100 sits at index 2.
    t.station->record().reset({});
    aids.Timer7Timer();
    QCOMPARE(aids.perMinute()[0], 0);
    QCOMPARE(aids.perMinute()[2], 100);

    // Unticking CheckBox44 stops Timer7, gives the four tabs back their own captions, and unticks
    // CheckBox45 and CheckBox62.
    t.m().CheckBox44->setChecked(false);
    QVERIFY(!t.m().Timer7->isActive());
    QCOMPARE(t.tab(t.m().TabSheet5), QStringLiteral("補助Ｗ"));
    QCOMPARE(t.tab(t.m().partner), QStringLiteral("ﾊﾟｰﾄﾅｰ"));
    QCOMPARE(t.tab(t.m().TabSheet2), QStringLiteral("表示１"));
    QCOMPARE(t.tab(t.m().TabSheet3), QStringLiteral("Display 2"));
    QVERIFY(!t.m().CheckBox45->isChecked() && !t.m().CheckBox62->isChecked());
}

void TestInputAids::charactersPerMinuteAfterAPeriodicCheck() {
    Typist t;
    // The count is already running when PeriodicLogCheck cuts the record. The next 20 bytes, 9
    // full-width characters and a line break, still show as Now:10, so the count starts again from
    // the cut length.
    t.m().Edit91->setText(QStringLiteral("5"));
    for (int i = 0; i < 30; ++i)
        t.station->input().sendSentence(fullWidth(50));
    t.m().CheckBox44->setChecked(true);
    t.station->logs().PeriodicLogCheck();          // the record is cut to its tail
    t.station->input().sendSentence(fullWidth(9)); // 20 bytes
    t.station->aids().Timer7Timer();
    QCOMPARE(t.tab(t.m().TabSheet5), QStringLiteral("Now:10"));
}

// ---- conversion colours -------------------------------------------------------------

namespace {

// A composition of two clauses; the second is being converted (highlighted).
void compose(QWidget* w) {
    // The first clause, 4 characters, has only an underline. The second, 2 characters, asks for
    // white on dark blue.
    QTextCharFormat plain;
    plain.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    QTextCharFormat converting = plain;
    converting.setBackground(QColor(Qt::darkBlue));
    converting.setForeground(QColor(Qt::white));
    QInputMethodEvent e(
        QStringLiteral("きょうは晴れ"),
        {QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, 4, QVariant(plain)),
         QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 4, 2, QVariant(converting))});
    // The event is sent straight to the widget, so the editor applies its own colours to the
    // composition.
    QApplication::sendEvent(w, &e);
}

// The colours the editor draws the composition with, clause by clause; none
// where the clause has no colour of its own.
QList<QPair<QColor, QColor>> clauseColours(const QTextBlock& block) {
    // One pair of foreground and background per format range in the block's layout. A range
    // without a background of its own gives two invalid colours.
    QList<QPair<QColor, QColor>> out;
    for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
        if (r.format.hasProperty(QTextFormat::BackgroundBrush))
            out << qMakePair(r.format.foreground().color(), r.format.background().color());
        else
            out << qMakePair(QColor(), QColor());
    }
    return out;
}

} // namespace

void TestInputAids::conversionColours() {
    Typist t;
    compose(t.edit());
    // By default the editor recolours only the converting clause, with blue text on white, and
    // leaves the plain clause without colours.
    auto colours = clauseColours(t.edit()->document()->firstBlock());
    QCOMPARE(colours.size(), 2);
    // Only the clause being converted: blue on white at start.
    QCOMPARE(colours[0], qMakePair(QColor(), QColor()));
    QCOMPARE(colours[1], qMakePair(QColor(0, 0, 255), QColor(255, 255, 255)));

    // choosers.nextColor is what the colour chooser returns next. Button27 sets the conversion
    // text colour to red, and Button34 sets the background to yellow.
    t.choosers.nextColor = QColor(255, 0, 0);
    t.m().Button27->click();
    t.choosers.nextColor = QColor(255, 255, 0);
    t.m().Button34->click();
    compose(t.edit());
    colours = clauseColours(t.edit()->document()->firstBlock());
    QCOMPARE(colours[1], qMakePair(QColor(255, 0, 0), QColor(255, 255, 0)));

    // The word-processor screen takes them as well.
    QPlainTextEdit* wp = t.m().RichEdit2;
    // The word-processor screen is made writable so that it accepts the composition.
    wp->setReadOnly(false);
    compose(wp);
    colours = clauseColours(wp->document()->firstBlock());
    QCOMPARE(colours.size(), 2);
    QCOMPARE(colours[1], qMakePair(QColor(255, 0, 0), QColor(255, 255, 0)));

    // Saved with the display settings as Windows colours.
    const QStringList lines = t.station->settings().WriteSettings();
    QVERIFY(lines.contains(QStringLiteral("036:255:変換中文字色")));
    QVERIFY(lines.contains(QStringLiteral("037:65535:変換中文字色（背景色）")));
}

// ---- settings -----------------------------------------------------------------------

void TestInputAids::settingsRoundTripThroughAFile() {
    Typist t;
    // Entries in key:value form applied over the defaults. 036:32768 is a Windows colour with only
    // green at 128, read back below as QColor(0, 128, 0).
    const QStringList changed = {
        "036:32768", "037:0",    "039:司会：", "040:F1文",   "041:F2文", "042:F3文",
        "043:F4文",  "044:F5文", "045:F6文",   "046:F7文",   "047:F8文", "048:F11文",
        "049:on",    "050:on",   "051:on",     "052:on",     "053:on",   "054:on",
        "055:on",    "056:on",   "057:on",     "058:on",     "101:on",   "102:【",
        "103:】",    "140:on",   "141:訂正「", "142:」です", "143:on",   "161:Ｆキーメモ表示",
        "164:300",   "165:350",  "216:〔",     "217:〕",     "700:true", "701:30",
        "870:true",  "871:true", "872:250"};
    QStringList lines{settings::kHeader};
    for (const QString& l : changed)
        lines << l;
    QVERIFY(t.station->settings().ApplySettings(lines));
    const QString path = t.dir.filePath(QStringLiteral("aids.dp9"));
    // The file is written to the fixture's directory and the station is then restarted, so every
    // value checked later must come from the file.
    QVERIFY(t.station->settingsCommands().saveFile(path));

    t.restart();
    t.station->Timer2Timer();
    Station& s = *t.station;
    // A fresh station has the punctuation send off, so finding it on after loadFile shows the file
    // was read.
    QVERIFY(!s.main()->CheckBox61->isChecked());
    s.settingsCommands().loadFile(path);
    TMainConsole& m = *s.main();
    TForm5& memo = *s.fKeyMemo();
    QCOMPARE(memo.Edit45->text(), QStringLiteral("F1文"));
    QCOMPARE(memo.Edit65->text(), QStringLiteral("F11文"));
    for (QCheckBox* c : memo.replaces)
        QVERIFY(c->isChecked());
    QVERIFY(memo.isVisible());
    // The memo reopens visible at the saved size of 300 by 350.
    QCOMPARE(memo.size(), QSize(300, 350));
    for (QCheckBox* c : {m.CheckBox13, m.CheckBox43, m.CheckBox52, m.CheckBox53, m.CheckBox15,
                         m.CheckBox61, m.CheckBox62})
        QVERIFY2(c->isChecked(), qPrintable(c->objectName()));
    QCOMPARE(m.Edit78->text(), QStringLiteral("【"));
    QCOMPARE(m.Edit79->text(), QStringLiteral("】"));
    QCOMPARE(m.Edit94->text(), QStringLiteral("訂正「"));
    QCOMPARE(m.Edit95->text(), QStringLiteral("」です"));
    QCOMPARE(m.Edit5->text(), QStringLiteral("〔"));
    QCOMPARE(m.Edit7->text(), QStringLiteral("〕"));
    QCOMPARE(m.Edit16->text(), QStringLiteral("30"));
    QCOMPARE(m.Edit24->text(), QStringLiteral("250"));
    QCOMPARE(m.Edit31->text(), QStringLiteral("司会："));
    QCOMPARE(s.aids().conversionText(), QColor(0, 128, 0));
    QCOMPARE(s.aids().conversionBackground(), QColor(0, 0, 0));

    // The older key of the correction key is read the same way.
    QVERIFY(s.settings().ApplySettings({settings::kHeader, QStringLiteral("139:off")}));
    QVERIFY(!m.CheckBox52->isChecked());
}

QTEST_MAIN(TestInputAids)
#include "tst_input_aids.moc"
