// Every key of the settings file is bound in a built station or parked on
// purpose, and every control a row names exists, is of the row's kind and is
// what the row reads.

#include "app/main_console.h"
#include "caption/caption_windows.h"
#include "settings/catalogue.h"
#include "settings/control_bindings.h"
#include "settings/settings_registry.h"
#include "station_fixture.h"
#include "windows/info/chat_window.h"
#include "windows/info/information_window.h"
#include "windows/prepared/karaoke_window.h"
#include "windows/prepared/palette_window.h"
#include "windows/prepared/preroll_window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMap>
#include <QTest>

using namespace quorel;
using namespace quorel::settings;
using quorel::test::StationFixture;

namespace {

// Keys no control of this station holds yet, and why. The registry keeps
// their value as the file gave it and writes it back unchanged.
const QMap<int, const char*> kParked = {
    {12, "the bottom panel lays out its parts from its fonts and line counts"},
    {14, "the bottom panel lays out its parts from its fonts and line counts"},
    {15, "the bottom panel lays out its parts from its fonts and line counts"},
    {17, "the bottom panel lays out its parts from its fonts and line counts"},
    {18, "the bottom panel lays out its parts from its fonts and line counts"},
    {19, "the bottom panel lays out its parts from its fonts and line counts"},
    {20, "the screen buttons take the height the bottom panel's layout gives them"},
    {21, "the screen buttons take the height the bottom panel's layout gives them"},
    {22, "the screen buttons take the height the bottom panel's layout gives them"},
    {30, "a placeholder line that no station reads"},
    {67, "the bottom panel's slide markers are placed by its layout"},
    {68, "the bottom panel's slide markers are placed by its layout"},
    {78, "the bottom panel's slide markers are placed by its layout"},
    {79, "the bottom panel's slide markers are placed by its layout"},
};

// Pointers to every row of the catalogue, reader-only and extension tables are gathered in that
// order. A key present in several tables yields several entries.
QList<const Row*> allRows() {
    QList<const Row*> out;
    for (const auto table : {catalogue(), readerOnlyKeys(), extensionKeys()})
        for (const Row& r : table)
            out << &r;
    return out;
}

} // namespace

// Each slot builds its own StationFixture, so no state carries over between the four checks.
class TestSettingsBindings : public QObject {
    Q_OBJECT
private slots:
    void everyKeyIsBoundOrParked();
    void everyControlPathResolves();
    void aPlainRowReadsItsControl();
    void aPlainRowNamesTheControlTheWindowUses();
};

// Each row's key must be either bound in the station's registry or listed in kParked, and never
// both. All offenders are gathered before either check fails, so one run names every wrong key.
// For example, if key 12 were bound, the run would print "parked but bound: 12".
void TestSettingsBindings::everyKeyIsBoundOrParked() {
    StationFixture f;
    SettingsRegistry& r = f.station->settings();
    QStringList unbound, parkedButBound;
    for (const Row* row : allRows()) {
        // A key that appears in more than one table is checked once per row, so a bad duplicate
        // shows up twice in the message.
        const bool parked = kParked.contains(row->key);
        if (!r.isBound(row->key) && !parked)
            unbound << QString::number(row->key);
        if (r.isBound(row->key) && parked)
            parkedButBound << QString::number(row->key);
    }
    QVERIFY2(unbound.isEmpty(), qPrintable(QStringLiteral("unbound: ") + unbound.join(u' ')));
    QVERIFY2(parkedButBound.isEmpty(),
             qPrintable(QStringLiteral("parked but bound: ") + parkedButBound.join(u' ')));
    // findRow gives null for a key no table holds, so a parked entry whose key has left the tables
    // fails here instead of lingering.
    for (auto it = kParked.cbegin(); it != kParked.cend(); ++it)
        QVERIFY2(findRow(it.key()) != nullptr, qPrintable(QString::number(it.key())));
}

// Every row that names a control path must resolve to a widget among the station's windows.
// Failures are listed as "key=path", for example "237=somePath".
void TestSettingsBindings::everyControlPathResolves() {
    StationFixture f;
    const QList<QWidget*> windows = f.station->windows();
    QStringList unresolved;
    // controlOf searches only the windows listed in st.windows(), so a control in a window missing
    // from that list counts as unresolved.
    for (const Row* row : controlRows())
        if (controlOf(*row, windows) == nullptr)
            unresolved << QString::number(row->key) + QLatin1Char('=') +
                              QString::fromLatin1(row->control);
    QVERIFY2(unresolved.isEmpty(), qPrintable(unresolved.join(u' ')));
    // The binder reports the same, so a station never drops a key silently.
    SettingsRegistry scratch;
    QVERIFY(bindControls(scratch, windows).isEmpty());
}

// Each plain row is driven through its control and then read back from the registry. Every kind of
// control gets at least two distinct values, so a row stuck on a constant or copying another
// control fails.
void TestSettingsBindings::aPlainRowReadsItsControl() {
    // Each plain row's value follows its own control, not a neighbour's: the
    // control is changed behind the registry's back and read through it.
    StationFixture f;
    SettingsRegistry& r = f.station->settings();
    const QList<QWidget*> windows = f.station->windows();
    for (const Row* row : controlRows()) {
        // QVERIFY stops the slot at the first control that is missing. The previous slot already
        // lists every such key at once.
        QWidget* c = controlOf(*row, windows);
        QVERIFY(c != nullptr);
        // The key is appended to both sides of each comparison so that a failure message shows
        // which row differs.
        const QString key = QString::number(row->key);
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            // With signals blocked, the registry cannot learn the new state from a toggled signal.
            // The value has to come from reading the button itself.
            const QSignalBlocker quiet(b);
            // Setting checked and then unchecked makes both tokens of the row's form appear, so a
            // row that always yields one token fails on the other pass.
            for (const bool on : {true, false}) {
                b->setChecked(on);
                // row->form picks the token pair: positiveToken for checked and negativeToken for
                // unchecked, compared as the registry's text.
                QCOMPARE_EQ(r.value(row->key) + u' ' + key,
                            (on ? positiveToken(row->form) : negativeToken(row->form)) + u' ' +
                                key);
            }
        } else {
            // Any control that is not a button must be a QLineEdit. A row naming any other kind of
            // widget fails here.
            auto* e = qobject_cast<QLineEdit*>(c);
            QVERIFY(e != nullptr);
            // Through the signal, so a number box learns its number.
            const QString probe = QString::number(4200 + row->key % 100);
            // setText is not blocked here, so textChanged fires. That is the path the comment
            // above relies on.
            e->setText(probe);
            QCOMPARE_EQ(r.value(row->key) + u' ' + key, probe + u' ' + key);
        }
    }
}

void TestSettingsBindings::aPlainRowNamesTheControlTheWindowUses() {
    // A path resolves by objectName; the window's code works on its members.
    // A member whose objectName is another's would bind the key to a control
    // nobody reads, so each plain key's control is checked against the
    // member that holds that setting.
    StationFixture f;
    // Station is reached through the fixture. Every member below is read from the windows this
    // same station built.
    Station& st = *f.station;
    // Each pair ties a key to the member widget the window code works on. Keys 139 and 140 both
    // map to CheckBox52, so two rows may share one control and both must resolve to it.
    const QList<std::pair<int, QWidget*>> members = {
        {4, st.main()->Edit8},
        {5, st.main()->Edit12},
        {31, st.main()->Edit10},
        {32, st.main()->Edit11},
        {33, st.main()->Edit43},
        {34, st.main()->Edit44},
        {35, st.main()->CheckBox5},
        {38, st.main()->CheckBox8},
        {39, st.main()->Edit31},
        {40, st.fKeyMemo()->texts[0]},
        {41, st.fKeyMemo()->texts[1]},
        {42, st.fKeyMemo()->texts[2]},
        {43, st.fKeyMemo()->texts[3]},
        {44, st.fKeyMemo()->texts[4]},
        {45, st.fKeyMemo()->texts[5]},
        {46, st.fKeyMemo()->texts[6]},
        {47, st.fKeyMemo()->texts[7]},
        {48, st.fKeyMemo()->texts[8]},
        {49, st.fKeyMemo()->replaces[0]},
        {50, st.fKeyMemo()->replaces[1]},
        {51, st.fKeyMemo()->replaces[2]},
        {52, st.fKeyMemo()->replaces[3]},
        {53, st.fKeyMemo()->replaces[4]},
        {54, st.fKeyMemo()->replaces[5]},
        {55, st.fKeyMemo()->replaces[6]},
        {56, st.fKeyMemo()->replaces[7]},
        {57, st.fKeyMemo()->replaces[8]},
        {58, st.main()->CheckBox13},
        {59, st.main()->Edit66},
        {60, st.main()->Edit68},
        {61, st.main()->CheckBox12},
        {64, st.main()->CheckBox22},
        {73, st.main()->Edit91},
        {74, st.main()->Edit92},
        {75, st.main()->CheckBox39},
        {101, st.main()->CheckBox43},
        {102, st.main()->Edit78},
        {103, st.main()->Edit79},
        {126, st.main()->CheckBox11},
        {128, st.main()->CheckBox50},
        {139, st.main()->CheckBox52},
        {140, st.main()->CheckBox52},
        {141, st.main()->Edit94},
        {142, st.main()->Edit95},
        {143, st.main()->CheckBox53},
        {168, st.main()->CheckBox55},
        {169, st.main()->CheckBox56},
        {172, st.main()->Edit6},
        {173, st.main()->Edit96},
        {191, st.chat()->Edit1},
        {192, st.main()->CheckBox68},
        {193, st.main()->CheckBox71},
        {194, st.main()->CheckBox72},
        {195, st.main()->Edit98},
        {196, st.main()->Edit99},
        {197, st.main()->Edit100},
        {216, st.main()->Edit5},
        {217, st.main()->Edit7},
        {220, st.main()->CheckBox10},
        {234, st.preroll()->CheckBox1},
        {235, st.preroll()->CheckBox2},
        {236, st.preroll()->CheckBox3},
        {237, st.preroll()->Edit1},
        {238, st.main()->CheckBox14},
        {258, st.information()->CheckBox7},
        {267, st.information()->CheckBox12},
        {268, st.information()->CheckBox13},
        {270, st.main()->CheckBox9},
        {273, st.eightPerson()->CheckBox1},
        {277, st.main()->CheckBox67},
        {278, st.main()->Edit20},
        {444, st.karaoke()->Edit2},
        {445, st.karaoke()->Edit3},
        {446, st.karaoke()->Edit4},
        {504, st.information()->Edit1},
        {505, st.information()->CheckBox5},
        {506, st.information()->CheckBox1},
        {507, st.information()->CheckBox2},
        {509, st.information()->Edit2},
        {510, st.information()->Edit3},
        {518, st.information()->CheckBox4},
        {519, st.information()->CheckBox9},
        {520, st.information()->CheckBox8},
        {521, st.information()->CheckBox11},
        {522, st.information()->CheckBox3},
        {523, st.information()->CheckBox10},
        {524, st.information()->CheckBox14},
        {525, st.information()->Edit5},
        {526, st.information()->Edit6},
        {527, st.information()->Edit7},
        {528, st.information()->Edit8},
        {529, st.information()->Edit9},
        {700, st.main()->CheckBox15},
        {701, st.main()->Edit16},
        {703, st.chat()->CheckBox5},
        {704, st.chat()->CheckBox3},
        {705, st.chat()->CheckBox4},
        {706, st.chat()->Edit2},
        {707, st.chat()->Edit3},
        {708, st.chat()->Edit4},
        {744, st.main()->CheckBox21},
        {764, st.karaoke()->CheckBox59},
        {765, st.karaoke()->CheckBox1},
        {780, st.palette()->CheckBox30},
        {786, st.chat()->CheckBox6},
        {787, st.preroll()->CheckBox9},
        {788, st.preroll()->CheckBox11},
        {789, st.preroll()->CheckBox10},
        {800, st.eightPerson()->CheckBox2},
        {803, st.main()->CheckBox19},
        {804, st.main()->CheckBox35},
        {805, st.main()->CheckBox36},
        {806, st.main()->CheckBox42},
        {807, st.main()->Edit1},
        {808, st.main()->CheckBox47},
        {809, st.main()->CheckBox46},
        {854, st.prerollMonitor()->CheckBox1},
        {855, st.main()->CheckBox24},
        {856, st.main()->CheckBox37},
        {857, st.chat()->CheckBox7},
        {858, st.main()->CheckBox41},
        {859, st.preroll()->CheckBox22},
        {860, st.preroll()->CheckBox23},
        {861, st.main()->CheckBox48},
        {862, st.main()->CheckBox49},
        {863, st.main()->CheckBox57},
        {864, st.main()->CheckBox58},
        {865, st.main()->Edit22},
        {866, st.main()->Edit23},
        {867, st.main()->CheckBox59},
        {869, st.main()->CheckBox60},
        {870, st.main()->CheckBox61},
        {871, st.main()->CheckBox62},
        {872, st.main()->Edit24},
        {950, st.main()->CheckBoxAudience},
        {951, st.main()->EditAudiencePort},
    };
    // The same window list used by the slots above, so resolution here matches the binder's view.
    const QList<QWidget*> windows = st.windows();
    QStringList wrong;
    // Pairs are checked in list order, and mismatches are collected so one run shows every
    // misbound key.
    for (const auto& [key, member] : members) {
        const Row* row = findRow(key);
        // A key with no row, or a row without a control path, stops the slot at once, naming the
        // key.
        QVERIFY2(row != nullptr && row->control != nullptr, qPrintable(QString::number(key)));
        // This compares pointer identity. A widget of the right kind that merely shares the
        // objectName of the real member still counts as wrong.
        if (controlOf(*row, windows) != member)
            wrong << QString::number(key) + QLatin1Char('=') + QString::fromLatin1(row->control);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u' ')));
    // The counts must match. A row added to controlRows without an entry here fails, and so does
    // an entry for a key that is not a plain row, because findRow with a non-null control already
    // limits what can pass above.
    QCOMPARE(qsizetype(members.size()), controlRows().size());
}

// QTEST_MAIN builds the test's main and runs the four slots in declaration order. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSettingsBindings)
#include "tst_settings_bindings.moc"
