// Readings typed with a real Japanese input method: IBus with Mozc, on the
// rig's X display, the keys pressed with xdotool as a typist presses them.
//
// Mozc refuses to run as root, and the tests run as root, so the station and
// its input method run as "nobody": in a user namespace of the test's own
// making (unshare --user), in which the test's root is uid 65534, or, where
// user namespaces cannot be made, as the real "nobody" through setpriv.
// "nobody" because IBus and the session bus refuse a user that has no passwd
// entry, and every Debian has that one. Their files (HOME, XDG_RUNTIME_DIR)
// are the rig's per-station folders. The launcher scripts, run in the host's
// network namespace, give them a session bus of their own (dbus-daemon
// --session) and an ibus-daemon on a socket in XDG_RUNTIME_DIR (IBUS_ADDRESS,
// which Qt's IBus input context reads), select the engine "mozc-jp" (`ibus
// engine mozc-jp`), and exec the station with QT_IM_MODULE=ibus. Mozc's own
// setting active_on_launch (ibus_config.textproto in the private HOME) makes
// it start in hiragana input; without it Mozc starts in direct input and
// passes every key through. Everything the launcher starts dies with the
// station (setpriv --pdeathsig), and the rig sweeps the rest of the namespace
// at the end.
//
// If the input method cannot start, the test fails with the reason: it is
// never skipped because of it.
//
// Each mode has a station of its own, started with it in its start-up
// settings: ruby mode first, then bracket mode. F1 comes once right after a
// conversion, and once while the next word ("he", へ) is still being
// composed: the reading is the converted word's, and へ follows the word.
// Last, a number converted after a word ("2honn", ２本) has no reading, and
// F1 then puts in none, not the word's reading after the number. The sub
// input window's pane, a window of its own, takes F1 past the composition too.

#include "netns_rig.h"
#include "x_stations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

using quorel::test::linesWith;
using quorel::test::NetnsRig;
using quorel::test::quoted;
using quorel::test::startupFile;
using quorel::test::XStations;

namespace {

constexpr int kArrivalMs = 20000;

const char* const kEngine = "/usr/lib/ibus-mozc/ibus-engine-mozc";
// Qt's IBus input context (in libqt6gui6).
QString qtIbusPlugin() {
    return QLibraryInfo::path(QLibraryInfo::PluginsPath) +
           QStringLiteral("/platforminputcontexts/libibusplatforminputcontextplugin.so");
}

// Runs as root in the host's namespace, with the station as its last
// argument: becomes "nobody" (a user every Debian has; IBus and the session
// bus refuse a user without a passwd entry) and runs kUserPart. In a user
// namespace where possible; otherwise a real "nobody" through setpriv, which
// then gets the station's folders (QUOREL_IME_SETPRIV=1 tries that way).
const QByteArray kLauncher = R"sh(#!/bin/sh
user="$(dirname "$0")/ime-user"
if [ -z "$QUOREL_IME_SETPRIV" ] && unshare --user --map-user=65534 --map-group=65534 true; then
  exec unshare --user --map-user=65534 --map-group=65534 "$user" "$@"
fi
echo "launcher: no user namespace, so setpriv to nobody"
chown -R 65534:65534 "$HOME" "$XDG_RUNTIME_DIR" "$PWD" "$(dirname "$1")" || exit 3
exec setpriv --reuid=65534 --regid=65534 --clear-groups "$user" "$@"
)sh";

// As "nobody": says "input method ready" or why not ("input method: ..."),
// and execs the station only when the input method is there.
const QByteArray kUserPart = R"sh(#!/bin/sh
fail() { echo "input method: $*"; exit 3; }
[ "$(id -u)" != 0 ] || fail "still root: Mozc would refuse to run"
mkdir -p "$HOME/.config/mozc" || fail "no private HOME"
cat > "$HOME/.config/mozc/ibus_config.textproto" <<EOF
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
EOF
export XDG_CONFIG_HOME="$HOME/.config"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
export IBUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/ibus"
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
setpriv --pdeathsig KILL dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS" &
setpriv --pdeathsig KILL ibus-daemon --single --emoji-extension=disable \
  --address="$IBUS_ADDRESS" > "$XDG_RUNTIME_DIR/ibus.log" 2>&1 &
n=0
until ibus engine mozc-jp 2>/dev/null; [ "$(ibus engine 2>/dev/null)" = mozc-jp ]; do
  n=$((n + 1))
  [ $n -lt 30 ] || fail "no engine mozc-jp after 15 s: $(ibus list-engine 2>&1 | head -5) $(cat "$XDG_RUNTIME_DIR/ibus.log")"
  sleep 0.5
done
echo "input method ready: $(ibus engine) as uid $(id -u)"
export QT_IM_MODULE=ibus
exec "$@"
)sh";

} // namespace

class TestNetnsInputMethod : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rubyMode();
    void bracketMode();
    void subInputPane();
    void cleanupTestCase();

private:
    QByteArray log() const { return rig_->stationOutput(1); }
    QString folder() const { return dir_->filePath(QStringLiteral("station")); }
    // Starts the station with `settings` in its start-up file; empty on
    // success, otherwise why not.
    QString start(const QByteArray& settings);
    // Keys, or romaji typed, then up to kArrivalMs for `then` in the log.
    bool press(const QStringList& keys, const QByteArray& then);
    bool type(const QByteArray& romaji, const QByteArray& then);
    // A word typed in romaji, converted with Space and confirmed with Enter;
    // empty when the station logged `kana` and then `reading`, otherwise
    // what did not come.
    QString word(const QByteArray& romaji, const QByteArray& kana, const QByteArray& reading);
    // The sentence the station sends next, once it has sent it.
    QByteArray sent(qsizetype mark);
    // A word converted and confirmed, then F1 (with `composeNext`, while
    // the next word is still being composed) and Enter; fails the test
    // unless the station sends `expected`.
    void f1AfterAWord(bool composeNext, const char* expected);
    // `what`, with the station's reading lines logged since `mark`.
    QString failed(const QString& what, qsizetype mark) const;

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<NetnsRig> rig_;
    std::unique_ptr<XStations> x_;
};

void TestNetnsInputMethod::initTestCase() {
    rig_ = std::make_unique<NetnsRig>(1);
    x_ = std::make_unique<XStations>(*rig_);
    if (const QString reason = x_->skipReason(); !reason.isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL(qPrintable("CI must run the input method test: " + reason));
        QSKIP(qPrintable(reason));
    }
    // What the input method needs, each named when it is missing.
    for (const char* tool : {"unshare", "setpriv", "dbus-daemon", "ibus-daemon", "ibus"})
        CHECK(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
              QStringLiteral("%1 is not installed (scripts/install-deps)").arg(tool));
    CHECK(QFileInfo::exists(QString::fromLatin1(kEngine)),
          QStringLiteral("%1 is missing (ibus-mozc)").arg(kEngine));
    CHECK(QFileInfo::exists(qtIbusPlugin()),
          QStringLiteral("%1 is missing (libqt6gui6)").arg(qtIbusPlugin()));

    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir().mkpath(folder()));
    const QString program = QDir(folder()).filePath(QStringLiteral("quorel"));
    QVERIFY(QFile::copy(rig_->stationBinary(), program));
    rig_->setStationBinary(program);
    // Both scripts, and the folder they are in, are for "nobody" to run too.
    QVERIFY(QFile::setPermissions(dir_->path(), QFile::permissions(dir_->path()) |
                                                    QFileDevice::ExeOther |
                                                    QFileDevice::ReadOther));
    for (const auto& [name, text] :
         {std::pair{"ime-session", kLauncher}, {"ime-user", kUserPart}}) {
        QFile script(dir_->filePath(QString::fromLatin1(name)));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(text);
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner |
                                      QFileDevice::ExeOther | QFileDevice::ReadOther));
    }
    rig_->setStationLauncher({dir_->filePath(QStringLiteral("ime-session"))});
}

QString TestNetnsInputMethod::start(const QByteArray& settings) {
    if (rig_->isRunning(1))
        rig_->stopStation(1);
    QFile f(QDir(folder()).filePath(QStringLiteral("自動読込表示設定.dp9")));
    if (!f.open(QIODevice::WriteOnly) || f.write(startupFile(settings)) < 0)
        return QStringLiteral("cannot write the start-up settings");
    f.close();
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QT_LOGGING_RULES"),
                 QStringLiteral("quorel.caption.debug=true;quorel.window.debug=true"));
    if (!rig_->startStation(1, extra))
        return QStringLiteral("the station did not start");
    const auto ready = [&] { return log().contains("input method ready"); };
    const auto failed = [&] { return log().contains("input method:") || !rig_->isRunning(1); };
    // The launcher gives up after 15 s and says why.
    if (!QTest::qWaitFor([&] { return ready() || failed(); }, 2 * kArrivalMs) || !ready())
        return "the input method did not start:\n" + QString::fromLocal8Bit(log().right(3000));
    if (!x_->waitForMainWindow(1, kArrivalMs))
        return "the station did not finish its start:\n" +
               QString::fromLocal8Bit(log().right(3000));
    // A typist starts in the input part, whose hint Esc clears.
    x_->focusInputPart(1);
    x_->xdotool({"key", "Escape"});
    return {};
}

bool TestNetnsInputMethod::press(const QStringList& keys, const QByteArray& then) {
    const qsizetype mark = log().size();
    x_->xdotool(QStringList{"key", "--delay", "80"} + keys);
    return QTest::qWaitFor([&] { return log().mid(mark).contains(then); }, kArrivalMs);
}

bool TestNetnsInputMethod::type(const QByteArray& romaji, const QByteArray& then) {
    const qsizetype mark = log().size();
    x_->xdotool({"type", "--delay", "80", QString::fromLatin1(romaji)});
    return QTest::qWaitFor([&] { return log().mid(mark).contains(then); }, kArrivalMs);
}

QString TestNetnsInputMethod::word(const QByteArray& romaji, const QByteArray& kana,
                                   const QByteArray& reading) {
    // The station logs each composition text and each reading; each key
    // waits for the input method's answer to the one before, as a typist
    // waits for the screen.
    if (!type(romaji, "composing " + quoted(kana)))
        return "no composition " + QString::fromUtf8(kana);
    if (!press({"space"}, "composing"))
        return QStringLiteral("Space converted nothing");
    if (!press({"Return"}, reading))
        return "Enter confirmed no " + QString::fromUtf8(reading);
    return {};
}

QByteArray TestNetnsInputMethod::sent(qsizetype mark) {
    const auto fresh = [&] { return linesWith(log().mid(mark), "own sentence"); };
    if (!QTest::qWaitFor([&] { return !fresh().isEmpty(); }, kArrivalMs))
        return "(nothing sent)";
    const QByteArray line = fresh().trimmed();
    return line.mid(line.indexOf("own sentence ") + 13);
}

QString TestNetnsInputMethod::failed(const QString& what, qsizetype mark) const {
    return what + '\n' + QString::fromUtf8(linesWith(log().mid(mark), "quorel.caption"));
}

void TestNetnsInputMethod::f1AfterAWord(bool composeNext, const char* expected) {
    // とうきょう, Space converts it, Enter confirms 東京; perhaps へ still
    // being composed; F1; Enter sends.
    const qsizetype mark = log().size();
    const QString error = word("toukyou", "とうきょう", "reading \"ﾄｳｷｮｳ\"");
    CHECK(error.isEmpty(), failed(error, mark));
    if (composeNext)
        CHECK(type("he", "composing \"へ\""), failed("no composition へ", mark));
    CHECK(press({"F1"}, "reading inserted"), failed("F1 inserted nothing", mark));
    press({"Return"}, "own sentence");
    const QByteArray line = sent(mark);
    CHECK(
        line == quoted(expected),
        failed((composeNext ? "with a composition open: " : "after a conversion: ") + line, mark));
}

void TestNetnsInputMethod::rubyMode() {
    if (const QString error = start("867:true:x\r\n"); !error.isEmpty())
        QFAIL(qPrintable(error));
    x_->focus(1);
    f1AfterAWord(false, "`rとうきょう`s東京");
    if (QTest::currentTestFailed())
        return;
    f1AfterAWord(true, "`rとうきょう`s東京へ");
}

void TestNetnsInputMethod::bracketMode() {
    if (const QString error = start("864:true:x\r\n"); !error.isEmpty())
        QFAIL(qPrintable(error));
    x_->focus(1);
    f1AfterAWord(false, "東京（とうきょう）");
    if (QTest::currentTestFailed())
        return;
    f1AfterAWord(true, "東京（とうきょう）へ");
    if (QTest::currentTestFailed())
        return;

    // A number after a word: its conversion has no reading of its own, and
    // F1 puts in nothing rather than the word's reading after the number.
    const qsizetype mark = log().size();
    QString error = word("toukyou", "とうきょう", "reading \"ﾄｳｷｮｳ\"");
    CHECK(error.isEmpty(), failed(error, mark));
    error = word("2honn", "２ほん", "reading none");
    CHECK(error.isEmpty(), failed(error, mark));
    CHECK(press({"F1"}, "F1 reading"), failed("F1 did not reach the station", mark));
    press({"Return"}, "own sentence");
    const QByteArray line = sent(mark);
    CHECK(line.startsWith(quoted("東京").chopped(1)) && !line.contains("（"),
          failed("a stale reading after a number: " + line, mark));
}

// The sub input window's pane takes readings as the input part does, with
// a composition open too.
void TestNetnsInputMethod::subInputPane() {
    if (const QString error = start("867:true:x\r\n"); !error.isEmpty())
        QFAIL(qPrintable(error));
    // Ctrl+Tab turns to "Auxiliary", where Tab goes on to "Sub Input W".
    x_->focusInputPart(1);
    x_->keys(1, {"ctrl+Tab"});
    CHECK(x_->tabTo(1, "Button10", 40), QStringLiteral("no way to the sub input window"));
    x_->xdotool({"key", "space"});
    const QString sub = x_->otherWindow(1, kArrivalMs);
    CHECK(!sub.isEmpty(), QStringLiteral("no sub input window"));
    x_->xdotool({"key", "Escape"});
    f1AfterAWord(true, "`rとうきょう`s東京へ");
}

void TestNetnsInputMethod::cleanupTestCase() {
    if (rig_)
        rig_->stopAll();
}

QTEST_MAIN(TestNetnsInputMethod)
#include "tst_netns_input_method.moc"
