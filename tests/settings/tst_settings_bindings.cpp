// Every key of the settings file is bound in a built station or parked on
// purpose, and every control a row names exists, is of the row's kind and is
// what the row reads.

#include "settings/catalogue.h"
#include "settings/control_bindings.h"
#include "settings/settings_registry.h"
#include "station_fixture.h"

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

QList<const Row*> allRows() {
    QList<const Row*> out;
    for (const auto table : {catalogue(), readerOnlyKeys(), extensionKeys()})
        for (const Row& r : table)
            out << &r;
    return out;
}

} // namespace

class TestSettingsBindings : public QObject {
    Q_OBJECT
private slots:
    void everyKeyIsBoundOrParked();
    void everyControlPathResolves();
    void aPlainRowReadsItsControl();
};

void TestSettingsBindings::everyKeyIsBoundOrParked() {
    StationFixture f;
    SettingsRegistry& r = f.station->settings();
    QStringList unbound, parkedButBound;
    for (const Row* row : allRows()) {
        const bool parked = kParked.contains(row->key);
        if (!r.isBound(row->key) && !parked)
            unbound << QString::number(row->key);
        if (r.isBound(row->key) && parked)
            parkedButBound << QString::number(row->key);
    }
    QVERIFY2(unbound.isEmpty(), qPrintable(QStringLiteral("unbound: ") + unbound.join(u' ')));
    QVERIFY2(parkedButBound.isEmpty(),
             qPrintable(QStringLiteral("parked but bound: ") + parkedButBound.join(u' ')));
    for (auto it = kParked.cbegin(); it != kParked.cend(); ++it)
        QVERIFY2(findRow(it.key()) != nullptr, qPrintable(QString::number(it.key())));
}

void TestSettingsBindings::everyControlPathResolves() {
    StationFixture f;
    const QList<QWidget*> windows = f.station->windows();
    QStringList unresolved;
    for (const Row* row : controlRows())
        if (controlOf(*row, windows) == nullptr)
            unresolved << QString::number(row->key) + QLatin1Char('=') +
                              QString::fromLatin1(row->control);
    QVERIFY2(unresolved.isEmpty(), qPrintable(unresolved.join(u' ')));
    // The binder reports the same, so a station never drops a key silently.
    SettingsRegistry scratch;
    QVERIFY(bindControls(scratch, windows).isEmpty());
}

void TestSettingsBindings::aPlainRowReadsItsControl() {
    // Each plain row's value follows its own control, not a neighbour's: the
    // control is changed behind the registry's back and read through it.
    StationFixture f;
    SettingsRegistry& r = f.station->settings();
    const QList<QWidget*> windows = f.station->windows();
    for (const Row* row : controlRows()) {
        QWidget* c = controlOf(*row, windows);
        QVERIFY(c != nullptr);
        const QString key = QString::number(row->key);
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            const QSignalBlocker quiet(b);
            for (const bool on : {true, false}) {
                b->setChecked(on);
                QCOMPARE_EQ(r.value(row->key) + u' ' + key,
                            (on ? positiveToken(row->form) : negativeToken(row->form)) + u' ' +
                                key);
            }
        } else {
            auto* e = qobject_cast<QLineEdit*>(c);
            QVERIFY(e != nullptr);
            // Through the signal, so a number box learns its number.
            const QString probe = QString::number(4200 + row->key % 100);
            e->setText(probe);
            QCOMPARE_EQ(r.value(row->key) + u' ' + key, probe + u' ' + key);
        }
    }
}

QTEST_MAIN(TestSettingsBindings)
#include "tst_settings_bindings.moc"
