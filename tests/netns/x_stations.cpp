/*
 * Drives the rig's stations as X clients for end-to-end tests, and holds the log and image helpers
 * those tests share. skipReason must run first: it checks the rig, xdotool and the display, and it
 * is the only place that sets canGrab_, so grab and keepScreenshot stay inert until it has run.
 * waitForMainWindow stores each station's main window id in windows_, and focus, keys, type, grab
 * and the message-box helpers all act on that stored id. Every X command goes through the rig's
 * runOnDisplay. Waits poll with QTest::qWaitFor, so the event loop keeps running.
 */
#include "x_stations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <array>

namespace quorel::test {

// The rig's host address as text, converted to bytes so it can be searched for in raw station
// logs.
QByteArray address(int i) {
    return NetnsRig::hostAddress(i).toString().toLatin1();
}

QByteArray quoted(const QByteArray& s) {
    return '"' + s + '"';
}

// The header bytes end in CR LF, and `lines` follows them unchanged, so each of the caller's lines
// must bring its own CR LF.
QByteArray startupFile(const QByteArray& lines) {
    // "999:＜番号付き表示設定ファイル２＞" in code page 932.
    return "999:\x81\x83\x94\xd4\x8d\x86\x95\x74\x82\xab\x95\x5c\x8e\xa6\x90\xdd\x92\xe8"
           "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\x51\x81\x84\r\n" +
           lines;
}

// Each matching line gets back the '\n' that split removed, so the lines print one per row;
// "(none)" keeps a failure message from showing an empty gap.
QByteArray linesWith(const QByteArray& log, const QByteArray& needle) {
    QByteArray out;
    for (const QByteArray& line : log.split('\n'))
        if (line.contains(needle))
            out += line + '\n';
    return out.isEmpty() ? QByteArray("(none)\n") : out;
}

// Example: "P6 2 1 255\n" followed by six bytes reads width 2, height 1 and maximum 255, so one
// byte per sample; it needs 2*1*3*1 = 6 bytes after the header and calls test once per pixel.
int countPixels(const QByteArray& ppm, const std::function<bool(int r, int g, int b)>& test) {
    if (!ppm.startsWith("P6"))
        return -1;
    // Header: magic, width, height, maximum, each after white space; comments
    // run from '#' to the end of the line.
    qsizetype pos = 2;
    std::array<long, 3> values{};
    for (long& value : values) {
        while (pos < ppm.size()) {
            if (ppm[pos] == '#') {
                while (pos < ppm.size() && ppm[pos] != '\n')
                    ++pos;
            } else if (ppm[pos] == ' ' || ppm[pos] == '\n' || ppm[pos] == '\r' ||
                       ppm[pos] == '\t') {
                ++pos;
            } else {
                break;
            }
        }
        const qsizetype start = pos;
        // A field with no digits reads as 0, and the range check below then returns -1.
        while (pos < ppm.size() && ppm[pos] >= '0' && ppm[pos] <= '9')
            ++pos;
        value = ppm.mid(start, pos - start).toLong();
    }
    ++pos; // the single white space before the pixels
    const long width = values[0], height = values[1], maximum = values[2];
    // With 16-bit samples px[0], px[sample] and px[2 * sample] are the high bytes of red, green
    // and blue, so `test` still sees values from 0 to 255.
    const long sample = maximum > 255 ? 2 : 1; // big-endian; the high byte is enough
    if (width <= 0 || height <= 0 || maximum <= 0 || maximum > 65535 ||
        ppm.size() - pos < width * height * 3 * sample)
        return -1;
    int count = 0;
    const auto* px = reinterpret_cast<const unsigned char*>(ppm.constData() + pos);
    for (long k = 0; k < width * height; ++k, px += 3 * sample)
        if (test(px[0], px[sample], px[2 * sample]))
            ++count;
    return count;
}

// One empty window id per host, so window(i) is empty until waitForMainWindow succeeds for station
// i.
XStations::XStations(NetnsRig& rig) : rig_(rig), windows_(std::size_t(rig.hostCount())) {}

// The checks run from the cheapest to the one that needs the display, and the first failure is the
// one reported.
QString XStations::skipReason() {
    if (!rig_.skipReason().isEmpty())
        return rig_.skipReason();
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("xdotool is not installed: the stations cannot be typed into");
    // A geometry query only succeeds if an X server answers on the rig's display, so it serves as
    // the probe.
    const CommandResult display = rig_.runOnDisplay({"xdotool", "getdisplaygeometry"});
    if (!display.ok())
        return "no X display for the stations: " + QString::fromLocal8Bit(display.err);
    canGrab_ = !QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty();
    return QString();
}

// Failures are only logged: callers get whatever output there was (often empty) and carry on.
QByteArray XStations::xdotool(const QStringList& args) {
    const CommandResult r = rig_.runOnDisplay(QStringList{"xdotool"} + args);
    if (!r.ok())
        qWarning().noquote() << "xdotool" << args.join(' ') << "failed:" << r.err.trimmed();
    return r.out;
}

// Returns xdotool's window ids, one per output line; empty lines are dropped, so no match gives an
// empty list.
QStringList XStations::visibleWindows(int i, bool mainOnly) {
    QStringList args{"search", "--all", "--onlyvisible", "--pid",
                     QString::number(rig_.stationPid(i))};
    if (mainOnly)
        args << "--name"
             << "^([0-9]+ : )?Quorel";
    // Runs without xdotool()'s warning, so a search that finds nothing gives an empty list
    // quietly.
    const CommandResult r = rig_.runOnDisplay(QStringList{"xdotool"} + args);
    return QString::fromLatin1(r.out).split('\n', Qt::SkipEmptyParts);
}

bool XStations::waitForMainWindow(int i, int timeoutMs) {
    if (i < 1 || i > rig_.hostCount())
        return false;
    // The window found is the one kept: asking again could find none, if the
    // title changes in between (the start-up timer sets it).
    QString found;
    const bool shown = QTest::qWaitFor(
        [&] {
            const QStringList main = visibleWindows(i, true);
            // Both counts must be 1: the main window must be station i's only visible window, so a
            // splash or a dialog still showing makes this poll fail.
            if (visibleWindows(i, false).size() != 1 || main.size() != 1)
                return false;
            found = main.constFirst();
            return true;
        },
        timeoutMs);
    if (shown)
        windows_[std::size_t(i - 1)] = found;
    return shown;
}

// Empty for an index outside 1..hostCount, or before waitForMainWindow has stored the window.
QString XStations::window(int i) const {
    return i >= 1 && i <= rig_.hostCount() ? windows_[std::size_t(i - 1)] : QString();
}

QString XStations::windowName(const QString& window) {
    const CommandResult r = rig_.runOnDisplay({"xdotool", "getwindowname", window});
    QString name = QString::fromUtf8(r.out);
    // xdotool ends the name with a newline, and it is dropped so the result can be compared with a
    // title.
    if (name.endsWith('\n'))
        name.chop(1);
    return name;
}

void XStations::focusWindow(const QString& window) {
    xdotool({"windowfocus", "--sync", window});
}

void XStations::focus(int i) {
    focusWindow(window(i));
}

// The focus is set again before every batch, so keys go to station i even if another station had
// the keyboard.
void XStations::keys(int i, const QStringList& keys) {
    focus(i);
    xdotool(QStringList{"key", "--delay", "40"} + keys);
}

// QTabWidget turns pages with Ctrl+Tab and Ctrl+Shift+Tab (Qt 6.4 has no
// Ctrl+PageDown for it) from any focus inside the tab widget, and coming back to
// the screen page gives the input part the focus.
void XStations::focusInputPart(int i) {
    keys(i, {"ctrl+Tab", "ctrl+shift+Tab"});
}

// Only Latin-1 text reaches xdotool unchanged, because of the conversion.
void XStations::type(int i, const QByteArray& text) {
    focus(i);
    xdotool({"type", "--delay", "15", QString::fromLatin1(text)});
}

// What a typist does: Esc clears the input part (it holds the key hint at
// start), then the sentence, then Enter sends it.
void XStations::typeSentence(int i, const QByteArray& sentence) {
    focus(i);
    xdotool({"key", "Escape"});
    xdotool({"type", "--delay", "15", QString::fromLatin1(sentence)});
    xdotool({"key", "Return"});
}

// Only output logged after each Tab counts, and only the last "focus on" line in it is checked.
// For name Button16 that line must end with `focus on "Button16"`. A Tab with no focus line within
// 2 s still uses one of the `most` tries.
bool XStations::tabTo(int i, const QByteArray& name, int most) {
    const QByteArray focused = "focus on \"" + name + '"';
    for (int n = 0; n < most; ++n) {
        const qsizetype mark = rig_.stationOutput(i).size();
        xdotool({"key", "Tab"});
        const auto fresh = [&] { return rig_.stationOutput(i).mid(mark); };
        if (QTest::qWaitFor([&] { return fresh().contains("focus on"); }, 2000) &&
            linesWith(fresh(), "focus on").trimmed().endsWith(focused))
            return true;
    }
    return false;
}

// The main window is removed from the two, so an empty result also covers the case where the main
// window is not one of them.
QString XStations::otherWindow(int i, int timeoutMs) {
    QStringList windows;
    if (!QTest::qWaitFor([&] { return (windows = visibleWindows(i, false)).size() == 2; },
                         timeoutMs))
        return {};
    windows.removeAll(window(i));
    return windows.size() == 1 ? windows.constFirst() : QString();
}

QString XStations::startInTurn(int count, const QStringList& categories, int timeoutMs,
                               const QHash<int, QProcessEnvironment>& only) {
    // With categories {"window"} this gives "quorel.net.debug=true;quorel.window.debug=true".
    // quorel.net is always on because the member-search line waited on below is one of its debug
    // lines.
    QString rules = QStringLiteral("quorel.net.debug=true");
    for (const QString& c : categories)
        rules += QStringLiteral(";quorel.%1.debug=true").arg(c);
    // It always quotes station 1's last 2000 bytes, whichever station failed.
    const auto failed = [&](const QString& what) {
        return what + QStringLiteral(":\n") +
               QString::fromLocal8Bit(rig_.stationOutput(1).right(2000));
    };
    for (int i = 1; i <= count; ++i) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
        // These variables are inserted after the rules, so a station's own QT_LOGGING_RULES
        // replaces the shared one.
        if (only.contains(i))
            env.insert(only.value(i));
        if (!rig_.startStation(i, env))
            return failed(QStringLiteral("station %1 did not start").arg(i));
        // Every station but the last must log its member search before the next one starts. The
        // main windows are awaited only afterwards, in station order.
        if (i < count &&
            !QTest::qWaitFor([&] { return rig_.stationOutput(i).contains("\"NMUDP8\" send "); },
                             timeoutMs))
            return failed(QStringLiteral("station %1 never searched for members").arg(i));
    }
    for (int i = 1; i <= count; ++i)
        if (!waitForMainWindow(i, timeoutMs))
            return failed(QStringLiteral("station %1 did not finish its start").arg(i));
    return {};
}

QString XStations::makeDisplayStation(int i, int timeoutMs) {
    // Starting from the input part makes the Tab counts that follow begin at the same control
    // every time.
    focusInputPart(i);
    keys(i, {"ctrl+Tab", "ctrl+Tab", "ctrl+Tab", "Tab"});
    keys(i, QStringList(10, QStringLiteral("Tab")));
    keys(i, {"space"});
    if (const QString error = closeMessageBox(i, timeoutMs); !error.isEmpty())
        return "For Display: " + error + "; " + keepScreenshot(i, QStringLiteral("for-display"));
    return {};
}

// It needs exactly two visible windows, one of them the stored main window. Success means the main
// window is left alone on the screen.
QString XStations::closeMessageBox(int i, int timeoutMs) {
    QStringList windows;
    if (!QTest::qWaitFor([&] { return (windows = visibleWindows(i, false)).size() == 2; },
                         timeoutMs))
        return QStringLiteral("no message box over station %1 (its windows: %2)")
            .arg(i)
            .arg(windows.join(' '));
    windows.removeAll(window(i));
    if (windows.size() != 1)
        return QStringLiteral("station %1's main window is gone (its windows: %2)")
            .arg(i)
            .arg(windows.join(' '));
    // The box gets the keyboard explicitly, since focus(i) would send Return to the main window
    // instead.
    focusWindow(windows.constFirst());
    xdotool({"key", "Return"});
    if (!QTest::qWaitFor([&] { return visibleWindows(i, false) == QStringList{window(i)}; },
                         timeoutMs))
        return QStringLiteral("the message box over station %1 stays (its windows: %2)")
            .arg(i)
            .arg(visibleWindows(i, false).join(' '));
    return QString();
}

void XStations::raise(const QString& window) {
    xdotool({"windowraise", window});
    QTest::qWait(300); // its exposed parts are repainted
}

QByteArray XStations::grab(int i) {
    if (!canGrab_)
        return {};
    raise(window(i));
    // "-depth 8" gives the 8-bit PPM that countPixels reads, and "ppm:-" writes the image to
    // standard output.
    return rig_.runOnDisplay({"import", "-window", window(i), "-depth", "8", "ppm:-"}).out;
}

QString XStations::keepScreenshot(int i, const QString& what) {
    if (!canGrab_)
        return QStringLiteral("(no screenshot: ImageMagick's import is not installed)");
    // For application tst_x, what "for-display" and station 2, the file is
    // "tst_x-for-display-station2.png": the first arg fills %1 and %2, the second fills %3.
    const QString path =
        QDir::current().absoluteFilePath(QStringLiteral("%1-%2-station%3.png")
                                             .arg(QCoreApplication::applicationName(), what)
                                             .arg(i));
    raise(window(i));
    const CommandResult r = rig_.runOnDisplay({"import", "-window", window(i), path});
    return r.ok() ? QStringLiteral("screenshot of station %1: %2").arg(i).arg(path)
                  : QStringLiteral("(screenshot failed: %1)").arg(QString::fromLocal8Bit(r.err));
}

} // namespace quorel::test
