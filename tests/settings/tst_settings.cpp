// A station's settings: every control the file names, the save, load,
// start-up and defaults commands, files from existing stations, and what a
// bad file may and may not do.

#include "app/main_console.h"
#include "app/screen_modes.h"
#include "caption/caption_windows.h"
#include "caption/eight_person.h"
#include "caption/input_edit.h"
#include "caption/screen_part.h"
#include "members/member_list.h"
#include "net/channels.h"
#include "net/nmudp.h"
#include "settings/settings_commands.h"
#include "settings/settings_file.h"
#include "settings/settings_registry.h"
#include "station_fixture.h"
#include "text/cp932.h"
#include "windows/info/chat_window.h"
#include "windows/prepared/preroll_window.h"
#include "windows/prepared/sub_input_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace quorel;
using namespace quorel::settings;
using quorel::test::StationFixture;

namespace {

// A started station (the start-up timer has run).
struct Started : StationFixture {
    // Running the start-up timer's handler brings the station to the state it reaches after its
    // delayed full load, so every test built on Started works with settings already applied and
    // settingsReady set.
    Started() { station->Timer2Timer(); }
    // Short accessors so each test reaches the main window, the key registry and the file commands
    // through one fixture.
    TMainConsole& m() { return *station->main(); }
    SettingsRegistry& reg() { return station->settings(); }
    SettingsCommands& cmd() { return station->settingsCommands(); }
    // Applies lines as if they were a file: the header is put first because, as
    // badInputIsReportedAndHarmless shows, a file without it is taken as another version and its
    // keys are not applied. The result is ApplySettings' own.
    bool apply(QStringList lines) {
        lines.prepend(kHeader);
        return reg().ApplySettings(lines);
    }
    // Every file a test writes or reads lives in the fixture's directory, so names like "bad.dp9"
    // never touch the working directory.
    QString path(const QString& name) const { return dir.filePath(name); }
    // An unopenable file yields an empty array, so a missing save shows up as a failed comparison
    // on its contents rather than an error here.
    QByteArray bytesOf(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes raw bytes with no encoding or line-end handling, so a test decides exactly what the
    // station reads, including binary or oversized data.
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

QString valueIn(const QStringList& lines, int key) {
    const QString prefix = QStringLiteral("%1:").arg(key, 3, 10, QLatin1Char('0'));
    for (const QString& l : lines)
        if (l.startsWith(prefix))
            return l.section(QLatin1Char(':'), 1, 1);
    return QStringLiteral("<none>");
}

} // namespace

// Each slot builds its own station, so no test depends on another's settings or files.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void freshStationWritesTheDefaults();
    void controlsFollowTheirKeys_data();
    void controlsFollowTheirKeys();
    void fontsAndColoursKeepWhatTheFileSaid();
    void specialKeys();
    void writeApplyWriteIsStable();
    void numberBoxesWriteTheNumberInUse();
    void layoutKeysFollowTheirWindows();
    void restoreDefaultsResetsWhatNoFileCarries();
    void restoreDefaultsGivesTheDefaultColumn();
    void fileFromAnExistingStationKeepsItsLines();
    void saveLoadAndStartupCommands();
    void startupFileNameAndLoad();
    void badStartupFileStillStartsTheStation();
    void badInputIsReportedAndHarmless();
    void pageColours();
};

// A station that has only run its start-up must write each key's catalogue default, apart from
// those excused below.
void TestSettings::freshStationWritesTheDefaults() {
    Started s;
    const QStringList lines = s.reg().WriteSettings();
    // 299 is the number of lines WriteSettings gives; the save commands add their own lines after
    // these.
    QCOMPARE(lines.size(), 299);
    // Every key a fresh station has no reason to differ on.
    QStringList differ;
    // Rows without a default and placeholder rows carry nothing to compare, so they are skipped.
    for (const Row& r : catalogue()) {
        if (!r.defaultValue || r.form == Form::Placeholder)
            continue;
        // Sizes and places the window manager and the fonts decide, and the
        // steps per line that the box of 031 shows. The chat window starts
        // with its English notes; "restore defaults" gives the Japanese ones.
        if ((r.clamp == Clamp::Geometry && s.reg().isBound(r.key)) || r.key == 31 || r.key == 707 ||
            r.key == 708)
            continue;
        if (valueIn(lines, r.key) != QString::fromUtf8(r.defaultValue))
            differ << QStringLiteral("%1=%2").arg(r.key).arg(valueIn(lines, r.key));
    }
    // Collecting all differences into one string makes a failure list every wrong key at once
    // instead of stopping at the first.
    QCOMPARE(differ.join(QLatin1Char(' ')), QString());
    // The word-processor-stop monitor is never shown, so no window manager
    // decides its size: a fresh station writes the default size and place,
    // as stations always have.
    QCOMPARE((QStringList{valueIn(lines, 263), valueIn(lines, 264), valueIn(lines, 265),
                          valueIn(lines, 266)}),
             (QStringList{QStringLiteral("300"), QStringLiteral("300"), QStringLiteral("0"),
                          QStringLiteral("0")}));
}

// Each row gives one settings line, the object name of the control it must reach, and the expected
// state: "1" or "0" for a tickable button, the text for a line edit.
void TestSettings::controlsFollowTheirKeys_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");
    // Only the exact lower-case word ticks a box: "on" ticks key 035, "ON" leaves it unticked, and
    // for 803 "true" ticks while any other word, such as "yes", unticks.
    QTest::newRow("on") << "035:on"
                        << "CheckBox5"
                        << "1";
    QTest::newRow("ON is not on") << "035:ON"
                                  << "CheckBox5"
                                  << "0";
    QTest::newRow("true") << "803:true"
                          << "CheckBox19"
                          << "1";
    QTest::newRow("other is false") << "803:yes"
                                    << "CheckBox19"
                                    << "0";
    // An integer key's box shows the number, not the text read, so "06" appears as "6".
    QTest::newRow("int back as text") << "004:06"
                                      << "Edit8"
                                      << "6";
    QTest::newRow("text") << "039:山田："
                          << "Edit31"
                          << "山田：";
    // A value ends at the next colon, so "a:b:c" leaves only "a" in the box.
    QTest::newRow("text cut at colon") << "059:a:b:c"
                                       << "Edit66"
                                       << "a";
    // A line with no colon names no key; Edit66 keeps the "・" it starts with.
    QTest::newRow("empty text") << "066"
                                << "Edit66"
                                << "・"; // not a key: skipped
    QTest::newRow("password") << "807:合言葉"
                              << "Edit1"
                              << "合言葉";
    QTest::newRow("remote address") << "195:192.168.5.1"
                                    << "Edit98"
                                    << "192.168.5.1";
    QTest::newRow("8-person lines") << "278:3"
                                    << "Edit20"
                                    << "3";
    QTest::newRow("monitor lines") << "172:2"
                                   << "Edit6"
                                   << "2";
    QTest::newRow("LAN switch") << "064:off"
                                << "CheckBox22"
                                << "0";
}

// Controls live in several windows, so every station window is searched for the named child and
// the first match is used.
void TestSettings::controlsFollowTheirKeys() {
    QFETCH(QString, line);
    QFETCH(QString, control);
    QFETCH(QString, expected);
    Started s;
    // apply is wrapped in QVERIFY because a row must load without ApplySettings reporting failure.
    QVERIFY(s.apply({line}));
    QObject* c = nullptr;
    for (QWidget* w : s.station->windows())
        if ((c = w->findChild<QObject*>(control)) != nullptr)
            break;
    QVERIFY(c);
    // Buttons are compared by their ticked state; any other control found is read as a QLineEdit.
    if (auto* box = qobject_cast<QAbstractButton*>(c))
        QCOMPARE(box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), expected);
    else
        QCOMPARE(qobject_cast<QLineEdit*>(c)->text(), expected);
    // None of these lines is an error, so no message may be shown.
    QVERIFY(s.messages.shown.isEmpty());
}

// Fonts and colours are applied to the controls, yet the file's own text is what is written back,
// even where the control shows something else.
void TestSettings::fontsAndColoursKeepWhatTheFileSaid() {
    Started s;
    QVERIFY(s.apply({QStringLiteral("007:ＭＳ 明朝"), QStringLiteral("009:48"),
                     QStringLiteral("108:fsbold"), QStringLiteral("008:255"),
                     QStringLiteral("010:-2147483633"), QStringLiteral("023:65280"),
                     QStringLiteral("027:-2147483640"), QStringLiteral("016:20"),
                     QStringLiteral("117:ＭＳ ゴシック"), QStringLiteral("119:14"),
                     QStringLiteral("118:16711680"), QStringLiteral("120:-2147483643"),
                     QStringLiteral("024:-2147483600")}));
    TMainConsole& m = s.m();
    // The face asked for is kept; this PC draws it with what it has.
    QCOMPARE(m.RichEdit2->font().families().first(), QStringLiteral("ＭＳ 明朝"));
    QCOMPARE(m.RichEdit2->font().pointSize(), 48);
    QVERIFY(m.RichEdit2->font().bold());
    // Colour values put red in the low byte: 255 paints (255, 0, 0), 65280 green and 16711680
    // blue.
    QCOMPARE(m.RichEdit2->palette().color(QPalette::Text), QColor(255, 0, 0));
    // The negative value in 010 is not a plain colour; the test expects it to paint this grey
    // while 010 is still written as -2147483633.
    QCOMPARE(m.RichEdit2->palette().color(QPalette::Base), QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(m.inputBackground, QColor(0, 255, 0));
    QCOMPARE(m.RichEdit1->font().pointSize(), 20);
    TForm2& eight = *s.station->eightPerson();
    // Keys 117 to 119 reach the 8-person monitor's panes; pane 7 is checked for the face size 14
    // and the blue from 16711680.
    QCOMPARE(eight.panes[7]->font().pointSize(), 14);
    QCOMPARE(eight.panes[7]->palette().color(QPalette::Text), QColor(0, 0, 255));
    // Unknown system colour: the key's default is painted, the value kept.
    QCOMPARE(m.RichEdit27->palette().color(QPalette::Base), QColor(Qt::white));

    // What is written is the text the file gave, not a value read back from the widgets.
    const QStringList out = s.reg().WriteSettings();
    QCOMPARE(valueIn(out, 7), QStringLiteral("ＭＳ 明朝"));
    QCOMPARE(valueIn(out, 9), QStringLiteral("48"));
    QCOMPARE(valueIn(out, 108), QStringLiteral("fsbold"));
    // Key 109 was not in the lines applied, so it keeps its written default "!fsItalic".
    QCOMPARE(valueIn(out, 109), QStringLiteral("!fsItalic"));
    QCOMPARE(valueIn(out, 10), QStringLiteral("-2147483633"));
    QCOMPARE(valueIn(out, 27), QStringLiteral("-2147483640"));
    QCOMPARE(valueIn(out, 120), QStringLiteral("-2147483643"));
    QCOMPARE(valueIn(out, 24), QStringLiteral("-2147483600"));
    QCOMPARE(valueIn(out, 117), QStringLiteral("ＭＳ ゴシック"));

    // A colour the user changes is written as its plain value.
    s.choosers.nextColor = QColor(1, 2, 3);
    m.Button2->click();
    QCOMPARE(valueIn(s.reg().WriteSettings(), 10), QString::number(1 + 2 * 256 + 3 * 65536));
}

// Keys whose values do more than set one control: layout modes, monitor visibility, channel,
// group, scroll steps, station name and the frameless state.
void TestSettings::specialKeys() {
    Started s;
    TMainConsole& m = s.m();
    // Persons and the screen kind.
    QVERIFY(s.apply({QStringLiteral("011:0")}));
    QCOMPARE(m.personsMode, 0);
    QVERIFY(m.Panel1->isHidden());
    QVERIFY(!m.Edit77->isHidden());
    QVERIFY(s.messages.shown.isEmpty()); // the "For Display" explanation is the button's
    QVERIFY(s.apply({QStringLiteral("011:1")}));
    QCOMPARE(m.personsMode, 1);
    // Screen kind 1 turns on word-processor mode and shows Button14, 2 hides Button14, and 0 turns
    // the mode off.
    QVERIFY(s.apply({QStringLiteral("025:1")}));
    QVERIFY(s.station->screen().wordProcessorMode());
    QVERIFY(!m.Button14->isHidden());
    QVERIFY(s.apply({QStringLiteral("025:2")}));
    QVERIFY(m.Button14->isHidden());
    QVERIFY(s.apply({QStringLiteral("025:0")}));
    QVERIFY(!s.station->screen().wordProcessorMode());

    // The 8-person monitor shown only for its exact token; absent, as it was.
    QVERIFY(s.apply({QStringLiteral("121:８人モニター表示")}));
    QVERIFY(s.station->eightPerson()->isVisible());
    // A file with no 121 line leaves the monitor as it was, here still visible; any other text in
    // 121, such as "表示", hides it.
    QVERIFY(s.apply({QStringLiteral("004:6")}));
    QVERIFY(s.station->eightPerson()->isVisible());
    QVERIFY(s.apply({QStringLiteral("121:表示")}));
    QVERIFY(!s.station->eightPerson()->isVisible());

    // Channel: 12 is the first; a number off the list changes nothing.
    QVERIFY(s.apply({QStringLiteral("801:3")}));
    QCOMPARE(m.ComboBox2->currentText(), QStringLiteral("4ch"));
    QCOMPARE(
        s.station->endpoint(QStringLiteral("TMainConsole"), QStringLiteral("NMUDP1"))->LocalPort(),
        6711 + 300);
    QVERIFY(s.apply({QStringLiteral("801:12")}));
    QCOMPARE(m.ComboBox2->currentText(), QStringLiteral("1ch"));
    QCOMPARE(
        s.station->endpoint(QStringLiteral("TMainConsole"), QStringLiteral("NMUDP1"))->LocalPort(),
        6711);
    // 40 is off the list, so the channel stays at "1ch" from the previous line.
    QVERIFY(s.apply({QStringLiteral("801:40")}));
    QCOMPARE(m.ComboBox2->currentText(), QStringLiteral("1ch"));

    // Group: empty ignored, 7 is G, above 26 Group A, 0 ignored.
    QVERIFY(s.apply({QStringLiteral("802:3")}));
    QCOMPARE(s.station->members().groupNumber(), 3);
    QVERIFY(s.apply({QStringLiteral("802:")}));
    QCOMPARE(s.station->members().groupNumber(), 3);
    QVERIFY(s.apply({QStringLiteral("802:7")}));
    QCOMPARE(s.station->members().groupNumber(), 7);
    QCOMPARE(m.ComboBox1->currentText(), QStringLiteral("G"));
    QVERIFY(s.apply({QStringLiteral("802:27")}));
    QCOMPARE(s.station->members().groupNumber(), 1);
    QVERIFY(s.apply({QStringLiteral("802:0")}));
    QCOMPARE(s.station->members().groupNumber(), 1);

    // Scroll distance again, equal to the spacing: one step a line.
    QVERIFY(s.apply({QStringLiteral("005:40"), QStringLiteral("171:40")}));
    QCOMPARE(s.station->screen().state().stepsPerLine, 1);
    QCOMPARE(m.Edit10->text(), QStringLiteral("1"));

    // The station name: a new one is announced and opens the Partner page.
    m.PageControl1->setCurrentIndex(0);
    const QString before = m.Edit30->text();
    QVERIFY(s.apply({QStringLiteral("166:") + before}));
    QVERIFY(s.messages.shown.isEmpty());
    // The comma is dropped, the change is announced once with kNameChanged, and the Partner page
    // is brought forward.
    QVERIFY(s.apply({QStringLiteral("166:受付,PC")}));
    QCOMPARE(s.messages.shown, QStringList{SettingsCommands::kNameChanged});
    QCOMPARE(m.PageControl1->currentWidget(), m.partner);
    QCOMPARE(m.Edit30->text(), QStringLiteral("受付PC")); // a comma would shift membership fields

    // Borderless: the layout keys wait.
    s.station->modes().setPersons(0);
    s.station->modes().toggleFrameless();
    QVERIFY(s.station->screen().frameless());
    QVERIFY(s.apply({QStringLiteral("025:1"), QStringLiteral("011:2")}));
    QVERIFY(!s.station->screen().wordProcessorMode());
    QCOMPARE(m.personsMode, 0);
}

// Writing, applying and writing again must give the same lines, both on the same station and on a
// new one.
void TestSettings::writeApplyWriteIsStable() {
    Started s;
    QVERIFY(s.apply({QStringLiteral("009:40"), QStringLiteral("035:off"),
                     QStringLiteral("504:お知らせ"), QStringLiteral("010:-2147483633"),
                     QStringLiteral("444:7")}));
    const QStringList first = s.reg().WriteSettings();
    // On failure the message text shown is printed, so a reported error explains itself.
    QVERIFY2(s.reg().ApplySettings(first), qPrintable(s.messages.shown.join(QLatin1Char('|'))));
    QCOMPARE(s.reg().WriteSettings(), first);
    // And on another station.
    Started t;
    QVERIFY(t.reg().ApplySettings(first));
    const QStringList second = t.reg().WriteSettings();
    for (int key : {9, 35, 504, 10, 444, 123, 122})
        QCOMPARE(valueIn(second, key), valueIn(first, key));
}

// Each box is given a last good value, then what a typist left in it; the save must write a number
// for every box and the file must load to its end.
void TestSettings::numberBoxesWriteTheNumberInUse() {
    // Boxes of int keys as a typist leaves them: emptied, or typed with the
    // input method on. The file must still load to its last line.
    struct Box {
        const char* window;
        const char* name;
        int key;
        QString good;  // what the box held before
        QString typed; // what it holds at the save
        QString written;
    };
    // An emptied box is written as its last good number, so Edit8 goes "7" then "" and is saved as
    // 7; full-width digits such as "２５" are saved as 25.
    const QList<Box> boxes{
        {"TMainConsole", "Edit8", 4, QStringLiteral("7"), QString(), QStringLiteral("7")},
        {"TMainConsole", "Edit12", 5, QStringLiteral("50"), QStringLiteral("６"),
         QStringLiteral("6")},
        {"TMainConsole", "Edit6", 172, QStringLiteral("2"), QString(), QStringLiteral("2")},
        {"TMainConsole", "Edit96", 173, QStringLiteral("1"), QStringLiteral("２"),
         QStringLiteral("2")},
        {"TMainConsole", "Edit20", 278, QStringLiteral("3"), QString(), QStringLiteral("3")},
        {"TFmojikara", "Edit2", 444, QStringLiteral("1"), QStringLiteral("３"),
         QStringLiteral("3")},
        {"TFmojikara", "Edit3", 445, QStringLiteral("4"), QString(), QStringLiteral("4")},
        {"TFmojikara", "Edit4", 446, QStringLiteral("20"), QStringLiteral("２５"),
         QStringLiteral("25")},
        {"TMainConsole", "Edit16", 701, QStringLiteral("15"), QStringLiteral("３０"),
         QStringLiteral("30")},
        {"TForm6", "Edit2", 706, QStringLiteral("5"), QStringLiteral("１０"), QStringLiteral("10")},
    };
    Started s;
    // Finds the window by object name, then the line edit inside it; returns null when either is
    // absent, which QVERIFY2 reports with the box's name.
    auto boxOf = [&s](const Box& b) {
        for (QWidget* w : s.station->windows())
            if (w->objectName() == QLatin1String(b.window))
                return w->findChild<QLineEdit*>(QLatin1String(b.name));
        return static_cast<QLineEdit*>(nullptr);
    };
    // Channel 2 and a new name make the saved file differ from a fresh station's, so the load
    // below proves those lines arrive; the name change's message is cleared.
    QVERIFY(s.apply({QStringLiteral("801:2"), QStringLiteral("166:受付")}));
    s.messages.shown.clear(); // the new name's message
    for (const Box& b : boxes) {
        QLineEdit* e = boxOf(b);
        QVERIFY2(e, b.name);
        // Setting the good value first makes it the number in use before the typed text replaces
        // it.
        e->setText(b.good);
        e->setText(b.typed);
    }
    // Full-width digits are numbers to the station, not errors.
    QVERIFY2(s.messages.shown.isEmpty(), qPrintable(s.messages.shown.join(QLatin1Char('|'))));
    // Edit12 holds key 005 and was typed "６", so the line spacing already in use is 6.
    QCOMPARE(s.station->screen().state().lineSpacing, 6);

    // The saved bytes are decoded with the station's text decoder and split into lines before keys
    // are read.
    QVERIFY(s.cmd().saveFile(s.path(QStringLiteral("typed.dp9"))));
    const QStringList saved = splitLines(text::decode(s.bytesOf(QStringLiteral("typed.dp9"))));
    for (const Box& b : boxes)
        QCOMPARE(valueIn(saved, b.key), b.written);

    // A second station reads the saved bytes from its own directory, so nothing from the first
    // station's state can leak into the result.
    Started t;
    t.write(QStringLiteral("typed.dp9"), s.bytesOf(QStringLiteral("typed.dp9")));
    t.cmd().loadFile(t.path(QStringLiteral("typed.dp9")));
    // No integer error; the one box is the last line's, the new station name.
    QCOMPARE(t.messages.shown, QStringList{SettingsCommands::kNameChanged});
    // The keys after every box arrived, down to the station name.
    QCOMPARE(t.m().Edit8->text(), QStringLiteral("7"));
    // Edit12 shows 6, ComboBox2 index 2 comes from 801:2, and Edit30 from the final 166 line, so
    // loading reached the last line.
    QCOMPARE(t.m().Edit12->text(), QStringLiteral("6"));
    QCOMPARE(t.m().ComboBox2->currentIndex(), 2);
    QCOMPARE(t.m().Edit30->text(), QStringLiteral("受付"));
}

// Key 167 sets the 8-person name column, 710 the partner columns, and 263 to 266 the stop
// monitor's height, width, top and left.
void TestSettings::layoutKeysFollowTheirWindows() {
    // The 8-person monitor's columns and the word-processor-stop monitor's
    // place: a file sets them, and the file written says what is shown.
    Started s;
    TForm2& eight = *s.station->eightPerson();
    TForm8& stop = *s.station->wordProcessorStopMonitor();
    QVERIFY(s.apply({QStringLiteral("167:80"), QStringLiteral("710:50"), QStringLiteral("263:310"),
                     QStringLiteral("264:320"), QStringLiteral("265:5"), QStringLiteral("266:6")}));
    // A name column of 80 is expected to start at x = 52, and the two partner columns must share
    // 50 between them.
    QCOMPARE(eight.names[0]->width(), 80);
    QCOMPARE(eight.names[0]->x(), 52);
    QCOMPARE(eight.bePartner[0]->width() + eight.partner[0]->width(), 50);
    QCOMPARE(stop.height(), 310);
    QCOMPARE(stop.width(), 320);
    // Top 5 and left 6 give the position (6, 5).
    QCOMPARE(stop.pos(), QPoint(6, 5));

    // Writing must report the window as it now is: 333 by 222 at (20, 30) is written as 263=222,
    // 264=333, 265=30, 266=20.
    stop.setGeometry(20, 30, 333, 222);
    stop.move(20, 30);
    // Changing the name width through the rows object is enough for 167 to be written as 90; 710
    // stays 50.
    s.station->eightRows().setNameWidth(90);
    const QStringList out = s.reg().WriteSettings();
    QCOMPARE(valueIn(out, 167), QStringLiteral("90"));
    QCOMPARE(valueIn(out, 710), QStringLiteral("50"));
    QCOMPARE(valueIn(out, 263), QStringLiteral("222"));
    QCOMPARE(valueIn(out, 264), QStringLiteral("333"));
    QCOMPARE(valueIn(out, 265), QStringLiteral("30"));
    QCOMPARE(valueIn(out, 266), QStringLiteral("20"));
}

// Restore defaults must also reset controls that no settings key covers: splitter colours,
// pre-roll boxes and the chat window's periodic note.
void TestSettings::restoreDefaultsResetsWhatNoFileCarries() {
    Started s;
    TForm14& sub = *s.station->subInput();
    TForm11& preroll = *s.station->preroll();
    TForm6& chat = *s.station->chat();
    // 072 gives the sub input splitter red, so the reset below has something to change.
    QVERIFY(s.apply({QStringLiteral("071:255"), QStringLiteral("072:16711680")}));
    QVERIFY(sub.Splitter1->styleSheet().contains(QStringLiteral("#ff0000")));
    // Every pre-roll box and radio button is moved away from its default state, so each can be
    // checked after the reset.
    preroll.CheckBox4->setChecked(false);
    preroll.CheckBox5->setChecked(false);
    for (QCheckBox* b :
         {preroll.CheckBox6, preroll.CheckBox7, preroll.CheckBox8, preroll.CheckBox13})
        b->setChecked(true);
    preroll.RadioButton3->setChecked(true);
    // Ticking CheckBox2 starts Timer2, which the reset must stop.
    chat.CheckBox2->setChecked(true);
    QVERIFY(chat.Timer2->isActive());

    s.cmd().RestoreDefaults();
    // The splitters' colours in the main window and the sub input window.
    for (QWidget* bar :
         {static_cast<QWidget*>(s.m().Splitter1), static_cast<QWidget*>(sub.Splitter1)})
        QVERIFY2(bar->styleSheet().contains(QStringLiteral("#008000")),
                 qPrintable(bar->styleSheet()));
    for (QWidget* bar :
         {static_cast<QWidget*>(s.m().Splitter2), static_cast<QWidget*>(sub.Splitter2)})
        QVERIFY2(bar->styleSheet().contains(QStringLiteral("#808000")),
                 qPrintable(bar->styleSheet()));
    QVERIFY(preroll.CheckBox4->isChecked());
    QVERIFY(preroll.CheckBox5->isChecked());
    for (QCheckBox* b :
         {preroll.CheckBox6, preroll.CheckBox7, preroll.CheckBox8, preroll.CheckBox13})
        QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
    QVERIFY(preroll.RadioButton1->isChecked());
    // The periodic note stops, as unticking it does.
    QVERIFY(!chat.CheckBox2->isChecked());
    QVERIFY(!chat.Timer2->isActive());

    // A file's 709 ticks and unticks the box.
    QVERIFY(s.apply({QStringLiteral("709:true")}));
    QVERIFY(chat.Timer2->isActive());
    QVERIFY(s.apply({QStringLiteral("709:false")}));
    QVERIFY(!chat.CheckBox2->isChecked());
    QVERIFY(!chat.Timer2->isActive());
}

// After restore defaults, every catalogue key must be written as its default except the few
// handled below.
void TestSettings::restoreDefaultsGivesTheDefaultColumn() {
    Started s;
    TMainConsole& m = s.m();
    // Every applied value differs from the defaults, so each key checked below was really reset.
    QVERIFY(
        s.apply({QStringLiteral("000:300"), QStringLiteral("009:50"), QStringLiteral("011:1"),
                 QStringLiteral("121:８人モニター表示"), QStringLiteral("504:x"),
                 QStringLiteral("135:255"), QStringLiteral("801:2"), QStringLiteral("802:5"),
                 QStringLiteral("025:1"), QStringLiteral("807:別"), QStringLiteral("524:true")}));
    // The name and CheckBox85 are changed directly, without a file.
    m.Edit30->setText(QStringLiteral("受付"));
    m.CheckBox85->setChecked(true);
    s.cmd().RestoreDefaults();
    // The file label reports the restore, and settingsReady is set again after it.
    QCOMPARE(m.Label67->text(), SettingsCommands::kDefaultsRestored);
    QVERIFY(s.station->state().settingsReady);
    const QStringList out = s.reg().WriteSettings();
    QStringList differ;
    for (const Row& r : catalogue()) {
        // A key with no default must be written empty.
        QString want = r.defaultValue ? QString::fromUtf8(r.defaultValue) : QString();
        // The window's place is expected at y + 80 for 162 and x + 25 for 163, read from the
        // window after the reset.
        if (r.key == 162)
            want = QString::number(m.y() + 80);
        else if (r.key == 163)
            want = QString::number(m.x() + 25);
        else if (r.key == 760 || r.key == 761)
            continue; // they follow the screen area, which the layout changes after them
        else if (r.key == 524)
            // Left alone by the defaults, but the telop across the top (518,
            // true by default) and across the bottom exclude each other.
            want = QStringLiteral("false");
        if (valueIn(out, r.key) != want)
            differ << QStringLiteral("%1=%2").arg(r.key).arg(valueIn(out, r.key));
    }
    QCOMPARE(differ.join(QLatin1Char(' ')), QString());
    // The station name survives the reset; the channel, group, 8-person monitor, persons mode and
    // screen kind return to 1ch, group 1, hidden, 2 and off.
    QCOMPARE(m.Edit30->text(), QStringLiteral("受付"));
    QCOMPARE(m.ComboBox2->currentText(), QStringLiteral("1ch"));
    QCOMPARE(s.station->members().groupNumber(), 1);
    QVERIFY(!m.CheckBox85->isChecked());
    QVERIFY(!s.station->eightPerson()->isVisible());
    QCOMPARE(m.personsMode, 2);
    QVERIFY(!s.station->screen().wordProcessorMode());

    // Defaults, then the start-up settings: a file of the Default column.
    s.cmd().SaveStartupSettings();
    const QStringList file = splitLines(text::decode(s.bytesOf(SettingsCommands::kStartupName)));
    QCOMPARE(file.mid(0, 299), out);
    QCOMPARE(file.size(), 302); // 1ch and Group A: no 801 and 802; 950 and 951
    // The name line comes last with its note, holding the name kept through the reset.
    QCOMPARE(file.last(), QStringLiteral("166:受付:自分のパソコンのホスト名（最後に書く）"));
}

// A file as older stations write it must load, and saving again must reproduce each of its lines
// except the unknown key.
void TestSettings::fileFromAnExistingStationKeepsItsLines() {
    // Written as the existing stations write: code page 932, CR LF, system
    // colours, keys this build has no control for, keys it does not know.
    const QStringList lines{
        kHeader,
        QStringLiteral("121:８人モニター非表示:初期化時間のため先頭に書く（バグ対策）"),
        QStringLiteral("000:520:ウィンドウの高さ"),
        QStringLiteral("007:ＭＳ Ｐゴシック:表示部のフォントの種類"),
        QStringLiteral("008:-2147483640:表示部のフォントの色"),
        QStringLiteral("010:8388608:表示部の背景色"),
        QStringLiteral("030:未使用"),
        QStringLiteral("040:拍手:ファンクションキー１"),
        QStringLiteral("150:-2147483643:連絡窓の背景色"),
        QStringLiteral("504:本日はご来場ありがとうございます。:お知らせＷの表示文字列"),
        QStringLiteral("707:交代です！:連絡窓の定時連絡文"),
        QStringLiteral("709:false:連絡窓の定時連絡（流す）のチェック"),
        QStringLiteral("868:2:カタカナルビにする。"),
        QStringLiteral("990:何か新しい:未来のキー"),
        QStringLiteral("801:0:チャンネル"),
        QStringLiteral("802:2:班"),
        QStringLiteral("166:受付:自分のパソコンのホスト名（最後に書く）"),
    };
    Started s;
    // joinLines builds the file's bytes from the lines, and the file is loaded under a non-ASCII
    // name.
    s.write(QStringLiteral("会場.dp9"), joinLines(lines));
    s.cmd().loadFile(s.path(QStringLiteral("会場.dp9")));
    // At most one message is allowed, since the file carries keys this station has no control for.
    QVERIFY2(s.messages.shown.size() <= 1, qPrintable(s.messages.shown.join(QLatin1Char('|'))));
    // The label shows the file name without its directory.
    QCOMPARE(s.m().Label67->text(), QStringLiteral("会場.dp9"));
    QCOMPARE(s.station->members().groupNumber(), 2);
    QVERIFY(s.station->state().settingsReady);
    QVERIFY(s.cmd().saveFile(s.path(QStringLiteral("again.dp9"))));
    const QStringList again = splitLines(text::decode(s.bytesOf(QStringLiteral("again.dp9"))));
    // 304 lines: the 299 written keys, then 801, 802, 950, 951 and 166.
    QCOMPARE(again.size(), 304);
    // Each line, notes after the value included, must come back word for word; the unknown 990 is
    // not required.
    for (const QString& l : lines)
        if (!l.startsWith(QLatin1String("990:")))
            QVERIFY2(again.contains(l), qPrintable(l));
}

// The save, load, cancel, error and start-up paths through the buttons and the commands, and what
// the file label shows after each.
void TestSettings::saveLoadAndStartupCommands() {
    Started s;
    TMainConsole& m = s.m();
    QCOMPARE(m.Label67->text(), SettingsCommands::kNothingLoaded);

    // Save as: the dialog's name, with 801, 802, the station's own keys and
    // 166 last.
    s.choosers.nextFile = s.path(QStringLiteral("mine.dp9"));
    m.Edit31->setText(QStringLiteral("講師"));
    m.Button21->click();
    QCOMPARE(m.Label67->text(), QStringLiteral("mine.dp9"));
    QStringList saved = splitLines(text::decode(s.bytesOf(QStringLiteral("mine.dp9"))));
    // The last five lines are fixed in order: 801 at index 299, 802, the two audience-view keys,
    // then 166.
    QCOMPARE(saved.size(), 304);
    QCOMPARE(saved.at(299), QStringLiteral("801:0:チャンネル"));
    QCOMPARE(saved.at(300), QStringLiteral("802:1:班"));
    QCOMPARE(saved.at(301), QStringLiteral("950:off:Audience view"));
    QCOMPARE(saved.at(302), QStringLiteral("951:8080:Audience view port"));
    QVERIFY(saved.at(303).startsWith(QLatin1String("166:")));

    // Load: settingsReady is false while it applies, true after.
    m.Edit31->clear();
    bool readyDuring = true;
    s.reg().bind(39, {[&] { return m.Edit31->text(); },
                      [&](const QString& v) {
                          readyDuring = s.station->state().settingsReady;
                          m.Edit31->setText(v);
                      }});
    m.Button20->click();
    QCOMPARE(m.Edit31->text(), QStringLiteral("講師"));
    QVERIFY(!readyDuring);
    QVERIFY(s.station->state().settingsReady);

    // A cancelled dialog changes nothing.
    s.choosers.nextFile.reset();
    m.Button21->click();
    m.Button20->click();
    QCOMPARE(m.Label67->text(), QStringLiteral("mine.dp9"));

    // A value the reader would cut is named before it is lost.
    m.Edit31->setText(QStringLiteral("司会:山田"));
    QVERIFY(s.cmd().saveFile(s.path(QStringLiteral("colon.dp9"))));
    QCOMPARE(s.messages.shown.size(), 1);
    QVERIFY2(s.messages.shown.first().contains(QStringLiteral("039 発言者名")),
             qPrintable(s.messages.shown.join(QLatin1Char('|'))));

    // A file that cannot be written says so; the label has the name already.
    s.messages.shown.clear();
    // A path in a missing folder makes saveFile return false with kCannotCreate naming the path;
    // the label already shows "x.dp9".
    QVERIFY(!s.cmd().saveFile(s.path(QStringLiteral("無い/x.dp9"))));
    QCOMPARE(s.messages.shown,
             QStringList{kCannotCreate.arg(s.path(QStringLiteral("無い/x.dp9")))});
    QCOMPARE(m.Label67->text(), QStringLiteral("x.dp9"));

    // Start-up settings on another channel and group carry 801 and 802.
    QVERIFY(s.apply({QStringLiteral("801:1"), QStringLiteral("802:8")}));
    m.Button66->click();
    QCOMPARE(m.Label67->text(), SettingsCommands::kStartupName);
    saved = splitLines(text::decode(s.bytesOf(SettingsCommands::kStartupName)));
    QCOMPARE(valueIn(saved, 801), QStringLiteral("1"));
    QCOMPARE(valueIn(saved, 802), QStringLiteral("8"));
}

// The fixture built with true starts no station until restart, so the start-up file can be written
// first.
void TestSettings::startupFileNameAndLoad() {
    // The start-up file is read twice: for the name while the main window is
    // built, in full five seconds later.
    StationFixture g(true);
    {
        // 166 is the first key here, not the last, yet the early read still finds it.
        QFile out(g.dir.filePath(SettingsCommands::kStartupName));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(
            joinLines({kHeader, QStringLiteral("166:受付:自分のパソコンのホスト名（最後に書く）"),
                       QStringLiteral("039:司会:発言者名"), QStringLiteral("802:4:班")}));
    }
    g.restart();
    Station& st = *g.station;
    // Before Timer2Timer only the name is applied: Edit31 is empty and settingsReady is false.
    QCOMPARE(st.main()->Edit30->text(), QStringLiteral("受付")); // not the last line, still found
    QCOMPARE(st.main()->Edit31->text(), QString());              // nothing else yet
    QVERIFY(!st.state().settingsReady);
    // The full read applies 039 and group 4, names the start-up file in the label, and shows no
    // message.
    st.Timer2Timer();
    QCOMPARE(st.main()->Edit31->text(), QStringLiteral("司会"));
    QCOMPARE(st.members().groupNumber(), 4);
    QCOMPARE(st.main()->Label67->text(), SettingsCommands::kStartupName);
    QVERIFY(st.state().settingsReady);
    QVERIFY(g.messages.shown.isEmpty());

    // "Read in IP again" reads the name from the file again.
    st.main()->Edit30->setText(QStringLiteral("x"));
    st.main()->Button39->click();
    QCOMPARE(st.main()->Edit30->text(), QStringLiteral("受付"));

    // Typed, the name takes neither of the separators of the messages and
    // files it travels in; nor does the password take a colon.
    st.main()->Edit30->clear();
    // Typed commas and colons are dropped from the name and colons from the password, so "a,b:c"
    // becomes "abc".
    QTest::keyClicks(st.main()->Edit30, QStringLiteral("a,b:c"));
    QCOMPARE(st.main()->Edit30->text(), QStringLiteral("abc"));
    st.main()->Edit1->selectAll();
    QTest::keyClicks(st.main()->Edit1, QStringLiteral("p:w"));
    QCOMPARE(st.main()->Edit1->text(), QStringLiteral("pw"));
}

// A start-up file with a bad line must report it and still finish starting.
void TestSettings::badStartupFileStillStartsTheStation() {
    StationFixture g(true);
    {
        QFile out(g.dir.filePath(SettingsCommands::kStartupName));
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The middle line has no number before a colon, so it is reported as not an integer; 039
        // before it is applied, 059 after it is not, leaving Edit66 at "・".
        out.write(joinLines({kHeader, QStringLiteral("039:a"), QStringLiteral("これは設定ではない"),
                             QStringLiteral("059:b")}));
    }
    g.restart();
    Station& st = *g.station;
    // The splash exists before the full read; QTRY_VERIFY waits until it is gone or hidden, and
    // the main window must be shown.
    QVERIFY(st.splash());
    st.Timer2Timer();
    QCOMPARE(g.messages.shown,
             QStringList{QStringLiteral("'これは設定ではない' は整数ではありません")});
    QCOMPARE(st.main()->Edit31->text(), QStringLiteral("a"));
    QCOMPARE(st.main()->Edit66->text(), QStringLiteral("・"));
    QVERIFY(st.state().settingsReady);
    QTRY_VERIFY(!st.splash() || !st.splash()->isVisible());
    QVERIFY(st.main()->isVisible());
}

// Each bad file must leave the window width unchanged and settingsReady set; out-of-range values
// must be kept in bounds.
void TestSettings::badInputIsReportedAndHarmless() {
    Started s;
    TMainConsole& m = s.m();
    const QString version = kVersionMismatch;
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message; // empty: the version line on the explanation page
    };
    // A fixed, repeatable byte pattern of 4096 bytes stands for a file that is not text.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919) & 0xFF));
    // Files without a valid header show no message and put the version line in RichEdit3; a valid
    // header with a bad key raises one message.
    const QList<Case> cases{
        {"empty", QByteArray(), QString()},
        {"no header", "004:9\r\n000:100\r\n", QString()},
        {"prose", "Dear typists,\r\nplease come at nine.\r\n", QString()},
        {"binary", binary, QString()},
        {"huge number", text::encode(kHeader) + "\r\n000:99999999999999\r\n",
         QStringLiteral("'99999999999999' は整数ではありません")},
        {"colons only", text::encode(kHeader) + "\r\n:::\r\n",
         QStringLiteral("'' は整数ではありません")},
        {"two megabytes", QByteArray(2 * 1024 * 1024, '0'), QString()},
    };
    const int width = m.width();
    for (const Case& c : cases) {
        s.messages.shown.clear();
        m.RichEdit3->clear();
        s.write(QStringLiteral("bad.dp9"), c.bytes);
        s.cmd().loadFile(s.path(QStringLiteral("bad.dp9")));
        // Two megabytes are refused with kTooLarge as the only message, before any content is
        // read.
        if (QByteArray(c.name) == "two megabytes") {
            QCOMPARE(s.messages.shown,
                     QStringList{kTooLarge.arg(s.path(QStringLiteral("bad.dp9")))});
        } else if (c.message.isEmpty()) {
            QVERIFY2(s.messages.shown.isEmpty(), c.name);
            QVERIFY2(m.RichEdit3->toPlainText().contains(version), c.name);
        } else {
            QCOMPARE(s.messages.shown, QStringList{c.message});
        }
        QCOMPARE(m.width(), width);
        QVERIFY(s.station->state().settingsReady);
    }

    // Values that would hang or crash the station are kept in bounds.
    QVERIFY(s.apply({QStringLiteral("277:false"), QStringLiteral("000:1000000"),
                     QStringLiteral("001:-1000000"), QStringLiteral("009:0"),
                     QStringLiteral("004:2000000000"), QStringLiteral("119:-3"),
                     QStringLiteral("006:0"), QStringLiteral("010:-2147483393")}));
    QCOMPARE(m.height(), 16384);
    QVERIFY(m.width() >= 0 && m.width() <= 16384);
    QCOMPARE(m.RichEdit2->font().pointSize(), 1);
    QCOMPARE(m.Edit8->text(), QStringLiteral("1000"));
    QCOMPARE(s.station->eightPerson()->panes[0]->font().pointSize(), 1);
    QVERIFY(s.station->screen().state().distance >= 1);
    s.station->screen().redrawBoth();
}

// Key 135 paints every window's background; 144 colours the explanation label and the 8-person
// Label1 but leaves the main window's text; 136 colours every window's text.
void TestSettings::pageColours() {
    Started s;
    QVERIFY(s.apply({QStringLiteral("135:255")}));
    for (QWidget* w : s.station->windows())
        QCOMPARE(w->palette().color(QPalette::Window), QColor(255, 0, 0));
    QLabel* explanation = s.m().Label22;
    const QColor itemText = s.m().palette().color(QPalette::WindowText);
    QVERIFY(s.apply({QStringLiteral("144:16711680")}));
    QCOMPARE(explanation->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(s.m().palette().color(QPalette::WindowText), itemText);
    QCOMPARE(s.station->eightPerson()->Label1->palette().color(QPalette::WindowText),
             QColor(0, 0, 255));
    QVERIFY(s.apply({QStringLiteral("136:65280")}));
    for (QWidget* w : s.station->windows())
        QCOMPARE(w->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    // The page colour is written back as the number the file gave.
    QCOMPARE(valueIn(s.reg().WriteSettings(), 135), QStringLiteral("255"));
}

// QTEST_MAIN runs every private slot as a test.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
