#include "netns_rig.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <tuple>
#include <unistd.h>

#ifndef QUOREL_STATION_BINARY
// With no binary path built in, stationBinary_ is empty and startStation refuses to run, because
// the path is not executable.
#define QUOREL_STATION_BINARY ""
#endif

namespace quorel::test {

namespace {

// Time a station gets between SIGTERM and SIGKILL. stopAll shares one such deadline across all its
// stations.
constexpr int stopGraceMs = 5000;

// Every process the rig starts dies with the test process, so a crashed test
// leaves no station or Xvfb behind (namespaces are swept at the next start).
void dieWithParent(QProcess& process) {
    // The pid is taken before the fork so the child can compare it with getppid(). If the parent
    // died before prctl ran, the death signal would never come, so the child exits at once.
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127); // the parent is already gone
    });
}

// Closing stdin gives a tool that reads input an immediate EOF. On a start failure or timeout only
// err is filled and the other fields keep their defaults. finished is set only by a normal exit,
// and exitCode is recorded either way.
CommandResult run(const QString& program, const QStringList& args, int timeoutMs,
                  const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    CommandResult result;
    QProcess process;
    dieWithParent(process);
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForStarted(timeoutMs)) {
        result.err = process.errorString().toLocal8Bit();
        return result;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        result.err = "timed out: " + process.readAllStandardError();
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    return result;
}

QString findTool(const QString& name) {
    // PATH is tried first, then the sbin directories, where tools such as ip often live outside a
    // plain user's PATH. An empty result means not found.
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
    return path;
}

// A zombie counts as dead: its test is over, only its parent has not reaped it.
bool processAlive(qint64 pid) {
    // A missing /proc entry means no such process. The state letter follows the last ')' plus a
    // space, because the command name may itself hold spaces or parentheses: in "4711 (a b) Z 1"
    // the letter read is Z, so the process counts as dead.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll(); // "pid (comm) S ..."
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) != "Z";
}

void killNamespaceProcesses(const QString& ipTool, const QString& ns) {
    // Every pid `ip netns pids` lists is sent SIGKILL, except pid 1 and the test itself, so
    // nothing keeps running in a namespace that is about to be deleted.
    const CommandResult pids = run(ipTool, {"netns", "pids", ns}, 5000);
    for (const QByteArray& line : pids.out.split('\n')) {
        bool ok = false;
        const qint64 pid = line.trimmed().toLongLong(&ok);
        if (ok && pid > 1 && pid != ::getpid())
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
}

// Removes the namespaces and station directories left by rigs whose test
// process is gone.
void removeStaleLeftovers(const QString& ipTool) {
    // Captures the owner pid from names such as "qrl4711ah1" or "qrl4711ah1-home-x1y2z3" (4711
    // here). Only names whose pid is no longer alive are removed.
    static const QRegularExpression ours(QStringLiteral("^qrl(\\d+)[a-z]"));
    const QDir temp(QDir::tempPath());
    const QStringList dirs =
        temp.entryList({QStringLiteral("qrl*")}, QDir::Dirs | QDir::NoSymLinks);
    for (const QString& dir : dirs) {
        const auto match = ours.match(dir);
        if (match.hasMatch() && !processAlive(match.captured(1).toLongLong()))
            QDir(temp.filePath(dir)).removeRecursively();
    }

    const CommandResult list = run(ipTool, {"netns", "list"}, 5000);
    for (const QByteArray& line : list.out.split('\n')) {
        // "qrl4711ah1 (id: 3)" or just "qrl4711ah1"
        const QString ns = QString::fromLocal8Bit(line).section(' ', 0, 0).trimmed();
        const auto match = ours.match(ns);
        if (!match.hasMatch() || processAlive(match.captured(1).toLongLong()))
            continue;
        qInfo().noquote() << "netns rig: removing stale namespace" << ns;
        killNamespaceProcesses(ipTool, ns);
        // The result is ignored: a failed delete only means the namespace is already gone.
        run(ipTool, {"netns", "del", ns}, 5000); // a parallel rig may have won the race
    }
}

// Unsigned decimal only. An empty field, a sign or any other character makes it false.
bool isNumber(const QByteArray& field) {
    return !field.isEmpty() &&
           std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "0.0.0.0:6711", "*:5353", "[::]:6711", "0.0.0.0%eth0:68", "[fe80::1]%eth0:546",
// "[fe80::1%eth0]:546", "[::ffff:127.0.0.1]:9"
std::optional<UdpBinding> parseEndpoint(const QByteArray& field) {
    // The last colon separates the port, because IPv6 hosts contain colons themselves.
    // "[fe80::1%eth0]:546" first yields the bracket content "fe80::1%eth0", and the '%' search
    // then splits it into host "fe80::1" and scope "eth0". "*:5353" keeps "*" as the host. "[]:53"
    // and an unclosed '[' give nullopt.
    const qsizetype colon = field.lastIndexOf(':');
    if (colon <= 0)
        return std::nullopt;
    const QByteArray portText = field.mid(colon + 1);
    if (!isNumber(portText))
        return std::nullopt;
    bool ok = false;
    const uint port = portText.toUInt(&ok);
    if (!ok || port > 65535)
        return std::nullopt;

    QByteArray host = field.left(colon);
    QByteArray scope;
    if (host.startsWith('[')) {
        const qsizetype close = host.indexOf(']');
        if (close < 0)
            return std::nullopt;
        const QByteArray rest = host.mid(close + 1);
        host = host.mid(1, close - 1);
        if (rest.startsWith('%'))
            scope = rest.mid(1);
    }
    if (const qsizetype percent = host.indexOf('%'); percent >= 0) {
        scope = host.mid(percent + 1);
        host = host.left(percent);
    }
    if (host.isEmpty())
        return std::nullopt;
    return UdpBinding{QString::fromLatin1(host), QString::fromLatin1(scope),
                      static_cast<quint16>(port)};
}

// The probe may send only into the rig's subnet or to IPv4 loopback, so test datagrams never reach
// a real network.
bool allowedDestination(const QHostAddress& to) {
    return to.isInSubnet(QHostAddress(QStringLiteral("192.168.77.0")), 24) ||
           to == QHostAddress(QHostAddress::LocalHost);
}

} // namespace

QString UdpBinding::toString() const {
    QString host = address.contains(':') ? '[' + address + ']' : address;
    if (!scope.isEmpty())
        host += '%' + scope;
    return host + ':' + QString::number(port);
}

// State of one host. process stays null until startStation. output keeps every byte the station
// wrote, and partialLine keeps the bytes after the last newline until their line is complete and
// can be echoed.
struct NetnsRig::Station {
    std::unique_ptr<QProcess> process;
    std::unique_ptr<QTemporaryDir> runtime;
    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<QTemporaryDir> work;
    QByteArray output;
    QByteArray partialLine;
};

// A process-wide counter gives each rig a letter from a to z, so rigs in one test process get
// distinct names. The letters repeat after 26 rigs. When setUp fails, tearDown removes whatever
// had already been created, and skipReason_ stays set.
NetnsRig::NetnsRig(int hosts) : hostCount_(hosts), stationBinary_(QUOREL_STATION_BINARY) {
    static std::atomic<int> rigs{0};
    rigIndex_ = rigs++ % 26;
    Q_ASSERT(hosts >= 1 && hosts <= maxHosts);
    for (int i = 0; i < hosts; ++i)
        stations_.push_back(std::make_unique<Station>());
    if (!setUp())
        tearDown();
}

NetnsRig::~NetnsRig() {
    tearDown();
}

// Built from pid, rig letter and role: pid 4711, rig index 0 and role "h2" give "qrl4711ah2",
// which the sweep's pattern recognises.
QString NetnsRig::name(const QString& role) const {
    return QStringLiteral("qrl%1%2%3")
        .arg(::getpid())
        .arg(QChar(char16_t(u'a' + rigIndex_)))
        .arg(role);
}

QString NetnsRig::hostNamespace(int i) const {
    return name('h' + QString::number(i));
}
QString NetnsRig::probeNamespace() const {
    return name(QStringLiteral("p"));
}
QString NetnsRig::switchNamespace() const {
    return name(QStringLiteral("s"));
}
QStringList NetnsRig::namespaces() const {
    return created_;
}

// Host i gets 192.168.77.(10 + i), so host 1 is .11. The probe uses .200, outside that range.
QHostAddress NetnsRig::hostAddress(int i) {
    return QHostAddress(QStringLiteral("192.168.77.%1").arg(10 + i));
}
QHostAddress NetnsRig::probeAddress() {
    return QHostAddress(QStringLiteral("192.168.77.200"));
}

// Runs ip with a ten-second limit. On failure it records the step, the arguments and ip's stderr
// in skipReason_.
bool NetnsRig::ip(const QStringList& args, const QString& what) {
    const CommandResult r = run(ipTool_, args, 10000);
    if (r.ok())
        return true;
    skipReason_ = QStringLiteral("%1 failed (ip %2): %3")
                      .arg(what, args.join(' '), QString::fromLocal8Bit(r.err).trimmed());
    return false;
}

// Order matters. Root and the tools are checked first, stale leftovers are swept, and then the
// switch namespace is created as a probe of whether namespaces work here at all. Each namespace
// enters created_ right after it is added, so tearDown deletes it even when a later step fails.
bool NetnsRig::setUp() {
    if (::geteuid() != 0) {
        skipReason_ =
            QStringLiteral("network namespace tests need root (euid %1)").arg(::geteuid());
        return false;
    }
    ipTool_ = findTool(QStringLiteral("ip"));
    ssTool_ = findTool(QStringLiteral("ss"));
    if (ipTool_.isEmpty() || ssTool_.isEmpty()) {
        skipReason_ = QStringLiteral("iproute2 (ip, ss) is not installed");
        return false;
    }
    removeStaleLeftovers(ipTool_);

    // The first `ip netns add` tells whether namespaces can be made here at all
    // (an unprivileged container refuses it).
    const QString sw = switchNamespace();
    const CommandResult add = run(ipTool_, {"netns", "add", sw}, 10000);
    if (!add.ok()) {
        skipReason_ = QStringLiteral("cannot create network namespaces (ip netns add %1): %2")
                          .arg(sw, QString::fromLocal8Bit(add.err).trimmed());
        return false;
    }
    created_ << sw;
    if (!ip({"-n", sw, "link", "set", "lo", "up"}, "switch loopback") ||
        !ip({"-n", sw, "link", "add", "br0", "type", "bridge"}, "bridge") ||
        !ip({"-n", sw, "link", "set", "br0", "up"}, "bridge up"))
        return false;

    // A host: its namespace, loopback, and eth0 whose peer is a bridge port.
    // Both ends are made directly in their namespaces, never in the root one.
    auto addHost = [&](const QString& ns, const QString& port, const QHostAddress& address) {
        // Recorded before configuration so a half-configured namespace is still deleted. The &&
        // chain stops at the first failing step, which has already set skipReason_.
        if (!ip({"netns", "add", ns}, "namespace " + ns))
            return false;
        created_ << ns;
        return ip({"-n", ns, "link", "set", "lo", "up"}, "loopback of " + ns) &&
               ip({"-n", ns, "link", "add", "eth0", "type", "veth", "peer", "name", port, "netns",
                   sw},
                  "veth of " + ns) &&
               ip({"-n", sw, "link", "set", port, "master", "br0", "up"}, "bridge port " + port) &&
               ip({"-n", ns, "addr", "add", address.toString() + "/24", "dev", "eth0"},
                  "address of " + ns) &&
               ip({"-n", ns, "link", "set", "eth0", "up"}, "eth0 of " + ns);
    };
    for (int i = 1; i <= hostCount_; ++i) {
        if (!addHost(hostNamespace(i), 'v' + QString::number(i), hostAddress(i)))
            return false;
    }
    // The probe is wired exactly like a host, on bridge port vp.
    return addHost(probeNamespace(), QStringLiteral("vp"), probeAddress());
}

// Stations are stopped before their namespaces go away. The probe socket is closed, and then
// processes still inside each namespace (such as commands from execInHost) are killed. The display
// lock is released only after Xvfb has been reaped. A second call, from the destructor after a
// failed setUp, finds almost nothing left to do.
void NetnsRig::tearDown() {
    stopAll();
    probeSender_.reset();
    for (const QString& ns : std::as_const(created_)) {
        killNamespaceProcesses(ipTool_, ns);
        const CommandResult del = run(ipTool_, {"netns", "del", ns}, 10000);
        if (!del.ok())
            qWarning().noquote() << "netns rig: cannot remove" << ns << del.err.trimmed();
    }
    created_.clear();
    if (xvfb_) {
        xvfb_->terminate();
        if (!xvfb_->waitForFinished(3000)) {
            xvfb_->kill();
            xvfb_->waitForFinished(1000);
        }
        xvfb_.reset();
    }
    if (displayLock_ >= 0) {
        ::close(displayLock_);
        displayLock_ = -1;
    }
}

namespace {

// Rigs take their displays from a range that neither Xvfb's -displayfd (which
// counts up from :0) nor xvfb-run -a (from :99) reaches.
constexpr int firstRigDisplay = 400;
// Display numbers 400 to 499.
constexpr int rigDisplays = 100;

// An X server that is shutting down unlinks its socket file before it removes
// its lock file, so a display whose lock names a live process may still lose
// its socket: never start on it.
bool displayLockedByLiveServer(int n) {
    // Reads the X lock file's pid. kill with signal 0 succeeding, or failing with EPERM, means
    // that process exists. A missing or unreadable lock file means no live server.
    QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(n));
    if (!lock.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const qint64 pid = lock.readAll().trimmed().toLongLong(&ok);
    return ok && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

// An empty result means the display can be used. Otherwise the first failing check is named: no
// display, Xvfb no longer running, or its socket file gone.
QString NetnsRig::socketProblem() const {
    if (display_.isEmpty())
        return displayProblem_.isEmpty() ? QStringLiteral("no X display")
                                         : QStringLiteral("no X display: ") + displayProblem_;
    if (!xvfb_ || xvfb_->state() != QProcess::Running)
        return QStringLiteral("Xvfb on %1 is no longer running (%2)")
            .arg(display_, xvfb_ ? QString::fromLocal8Bit(xvfb_->readAllStandardError().trimmed())
                                 : QString());
    const QString socket = QStringLiteral("/tmp/.X11-unix/X") + display_.mid(1);
    if (!QFileInfo::exists(socket))
        return QStringLiteral("the socket %1 of Xvfb %2 is gone").arg(socket, display_);
    return {};
}

// Tried once per rig; later calls return the first outcome. The search starts at an offset taken
// from the pid, so parallel test processes begin on different numbers (pid 4711 starts at :411).
// Numbers whose flock another rig holds are skipped without counting as failures. The lock fd has
// O_CLOEXEC, so Xvfb and the stations never inherit it.
bool NetnsRig::ensureDisplay() {
    if (displayTried_)
        return !display_.isEmpty();
    displayTried_ = true;
    const QString program = findTool(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        displayProblem_ = QStringLiteral("Xvfb is not installed");
        qWarning("netns rig: Xvfb is not installed; stations run on QT_QPA_PLATFORM=offscreen");
        return false;
    }
    // Each rig holds a lock on its display number for its whole life, until
    // its Xvfb has been reaped, so no other rig's server can start on that
    // number while this one still runs or is shutting down (a server going
    // down would unlink the newcomer's socket).
    QString why = QStringLiteral("every rig display is taken");
    int failures = 0; // numbers other rigs hold do not count
    for (int k = 0; k < rigDisplays; ++k) {
        const int n = firstRigDisplay + (::getpid() + k) % rigDisplays;
        const QByteArray lockPath = QStringLiteral("/tmp/quorel-rig-X%1.lock").arg(n).toLocal8Bit();
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            why = QStringLiteral("cannot open %1: %2")
                      .arg(QString::fromLocal8Bit(lockPath),
                           QString::fromLocal8Bit(std::strerror(errno)));
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || displayLockedByLiveServer(n)) {
            ::close(fd);
            continue;
        }
        // -displayfd writes the number once the server accepts clients.
        xvfb_ = std::make_unique<QProcess>();
        dieWithParent(*xvfb_);
        xvfb_->start(program, {':' + QString::number(n), "-displayfd", "1", "-nolisten", "tcp",
                               "-screen", "0", "1920x1080x24"});
        QByteArray number;
        const QDeadlineTimer deadline(10000);
        // Waits at most ten seconds in total for the newline. Once the deadline has passed,
        // remainingTime() is 0 and the wait ends at once.
        while (!number.contains('\n') && xvfb_->waitForReadyRead(int(deadline.remainingTime())))
            number += xvfb_->readAllStandardOutput();
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        // Success needs both Xvfb's own report of the number and the socket file. The open fd then
        // becomes displayLock_ and holds the number for the rig's life.
        if (number.trimmed() == QByteArray::number(n) && QFileInfo::exists(socket)) {
            displayLock_ = fd;
            display_ = ':' + QString::number(n);
            qInfo().noquote() << "netns rig: stations use Xvfb display" << display_;
            return true;
        }
        why = QStringLiteral("Xvfb did not start on :%1: %2")
                  .arg(n)
                  .arg(QString::fromLocal8Bit(xvfb_->readAllStandardError().trimmed()));
        xvfb_->kill();
        xvfb_->waitForFinished(1000);
        xvfb_.reset();
        ::close(fd);
        if (++failures >= 4)
            break; // a server that fails on several free numbers fails on all
    }
    displayProblem_ = why;
    qWarning().noquote() << "netns rig: stations run on QT_QPA_PLATFORM=offscreen:" << why;
    return false;
}

// Runs args.first() with args.mid(1) on the rig's Xvfb. It gives "no rig" when setup failed or
// args is empty, and otherwise the socketProblem text when no usable display exists.
CommandResult NetnsRig::runOnDisplay(const QStringList& args, int timeoutMs) {
    CommandResult result;
    if (!skipReason_.isEmpty() || args.isEmpty()) {
        result.err = "no rig";
        return result;
    }
    ensureDisplay(); // socketProblem() says why when there is none
    if (const QString problem = socketProblem(); !problem.isEmpty()) {
        result.err = problem.toLocal8Bit();
        return result;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XAUTHORITY"));
    env.insert(QStringLiteral("DISPLAY"), display_);
    return run(args.first(), args.mid(1), timeoutMs, env);
}

// Hosts are numbered from 1. Any index outside 1..hostCount_ gives null.
NetnsRig::Station* NetnsRig::station(int i) const {
    if (i < 1 || i > hostCount_)
        return nullptr;
    return stations_[std::size_t(i - 1)].get();
}

// Complete lines are echoed when echoOutput_ is on. A trailing partial line waits in partialLine
// for the rest of its bytes.
void NetnsRig::readStationOutput(int i) {
    Station* s = station(i);
    if (!s || !s->process)
        return;
    const QByteArray data = s->process->readAll();
    if (data.isEmpty())
        return;
    s->output += data;
    s->partialLine += data;
    qsizetype end;
    while ((end = s->partialLine.indexOf('\n')) >= 0) {
        const QByteArray line = s->partialLine.left(end);
        s->partialLine.remove(0, end + 1);
        if (echoOutput_)
            qInfo().noquote() << QStringLiteral("[host %1]").arg(i)
                              << QString::fromLocal8Bit(line).trimmed();
    }
}

// Refuses when setup failed, the host is unknown, a station already runs there or the binary is
// not executable. A display that exists but is broken also refuses. Only when there is no Xvfb at
// all does the station fall back to the offscreen platform.
bool NetnsRig::startStation(int i, const QProcessEnvironment& extra) {
    Station* s = station(i);
    if (!skipReason_.isEmpty() || !s) {
        qWarning("netns rig: no host %d", i);
        return false;
    }
    if (isRunning(i)) {
        qWarning("netns rig: a station already runs on host %d", i);
        return false;
    }
    if (!QFileInfo(stationBinary_).isExecutable()) {
        qWarning().noquote() << "netns rig: no station binary at" << stationBinary_;
        return false;
    }
    if (ensureDisplay()) {
        const QString problem = socketProblem();
        if (!problem.isEmpty()) {
            qWarning().noquote() << "netns rig: cannot start the station of host" << i << "-"
                                 << problem;
            return false;
        }
    }

    // Named like the namespaces, so a crashed test's directories are swept too.
    const QString base = QDir::tempPath() + '/' + hostNamespace(i) + '-';
    // Fresh directories on every start. Replacing the previous QTemporaryDir objects removes the
    // old directories.
    s->runtime = std::make_unique<QTemporaryDir>(base + "runtime-XXXXXX"); // mkdtemp: 0700
    s->home = std::make_unique<QTemporaryDir>(base + "home-XXXXXX");
    s->work = std::make_unique<QTemporaryDir>(base + "work-XXXXXX");
    if (!s->runtime->isValid() || !s->home->isValid() || !s->work->isValid()) {
        qWarning("netns rig: cannot create the directories of host %d", i);
        return false;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Display variables from the test's environment are dropped, so the station sees only the
    // rig's choice. Entries in extra are inserted last and override everything, HOME included.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    if (display_.isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display_);
    }
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), s->runtime->path());
    env.insert(QStringLiteral("HOME"), s->home->path());
    for (const QString& key : extra.keys())
        env.insert(key, extra.value(key));

    s->output.clear();
    s->partialLine.clear();
    s->process = std::make_unique<QProcess>();
    QProcess& p = *s->process;
    dieWithParent(p);
    // Merged channels put stdout and stderr into output in the order they were written.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(s->work->path());
    // The process object is the connections' context, so they go away when s->process is replaced
    // or reset.
    QObject::connect(&p, &QProcess::readyRead, &p, [this, i] { readStationOutput(i); });
    QObject::connect(&p, &QProcess::finished, &p, [this, i](int code, QProcess::ExitStatus status) {
        readStationOutput(i);
        if (status == QProcess::NormalExit)
            qInfo("[host %d] station exited with code %d", i, code);
        else
            qInfo("[host %d] station crashed or was killed", i);
    });
    // `ip netns exec` enters the namespace and execs the program without a
    // fork, so the QProcess pid is the station's own.
    p.start(ipTool_, QStringList{"netns", "exec", hostNamespace(i)} + stationLauncher_ +
                         QStringList{stationBinary_});
    if (!p.waitForStarted(10000)) {
        qWarning().noquote() << "netns rig: station on host" << i
                             << "did not start:" << p.errorString();
        s->process.reset();
        return false;
    }
    qInfo().noquote() << QStringLiteral("[host %1] station pid %2 in %3 at %4")
                             .arg(i)
                             .arg(p.processId())
                             .arg(hostNamespace(i), hostAddress(i).toString());
    return true;
}

// A process that is still starting counts as running.
bool NetnsRig::isRunning(int i) const {
    const Station* s = station(i);
    return s && s->process && s->process->state() != QProcess::NotRunning;
}

// Zero when the host never had a station.
qint64 NetnsRig::stationPid(int i) const {
    const Station* s = station(i);
    return s && s->process ? s->process->processId() : 0;
}

QByteArray NetnsRig::stationOutput(int i) const {
    const Station* s = station(i);
    return s ? s->output : QByteArray();
}

QString NetnsRig::workingDirectory(int i) const {
    const Station* s = station(i);
    return s && s->work ? s->work->path() : QString();
}

// Yields the exit code only for a normal exit. It gives nullopt when nothing was started, when
// SIGTERM was ignored and the station was killed, or when it crashed. A station that already ended
// still has its last output read.
std::optional<int> NetnsRig::stopStation(int i) {
    Station* s = station(i);
    if (!s || !s->process)
        return std::nullopt;
    QProcess& p = *s->process;
    if (p.state() != QProcess::NotRunning) {
        p.terminate();
        if (!p.waitForFinished(stopGraceMs)) {
            qWarning("[host %d] station ignored SIGTERM for %d ms; killing it", i, stopGraceMs);
            p.kill();
            p.waitForFinished(2000);
            return std::nullopt;
        }
    }
    readStationOutput(i);
    if (p.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return p.exitCode();
}

// All stations get SIGTERM first so they shut down in parallel, then each is waited for within one
// shared deadline. Each wait is at least 1 ms, even once the deadline has passed.
void NetnsRig::stopAll() {
    for (int i = 1; i <= hostCount_; ++i) {
        if (isRunning(i))
            station(i)->process->terminate();
    }
    const QDeadlineTimer deadline(stopGraceMs);
    for (int i = 1; i <= hostCount_; ++i) {
        if (!isRunning(i))
            continue;
        QProcess& p = *station(i)->process;
        if (!p.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1)))) {
            qWarning("[host %d] station ignored SIGTERM; killing it", i);
            p.kill();
            p.waitForFinished(2000);
        }
        readStationOutput(i);
    }
}

CommandResult NetnsRig::execInHost(int i, const QStringList& args, int timeoutMs) const {
    // A default CommandResult means no rig or no such host.
    if (!skipReason_.isEmpty() || !station(i))
        return {};
    return run(ipTool_, QStringList{"netns", "exec", hostNamespace(i)} + args, timeoutMs);
}

QList<UdpBinding> NetnsRig::parseSsUdp(const QByteArray& text) {
    QList<UdpBinding> result;
    for (const QByteArray& line : text.split('\n')) {
        // [Netid] State Recv-Q Send-Q Local:Port Peer:Port [Process]
        // The local endpoint follows the two queue counters; the header line
        // ("Recv-Q Send-Q") has no counters and drops out.
        const QList<QByteArray> fields = line.simplified().split(' ');
        for (qsizetype k = 0; k + 2 < fields.size(); ++k) {
            if (isNumber(fields[k]) && isNumber(fields[k + 1])) {
                if (auto binding = parseEndpoint(fields[k + 2]))
                    result << *binding;
                break;
            }
        }
    }
    std::sort(result.begin(), result.end(), [](const UdpBinding& a, const UdpBinding& b) {
        return std::tie(a.port, a.address, a.scope) < std::tie(b.port, b.address, b.scope);
    });
    return result;
}

QList<UdpBinding> NetnsRig::boundUdpPorts(int i) const {
    // -H drops the header, -u selects UDP, -a includes unconnected sockets and -n keeps addresses
    // and ports numeric.
    const CommandResult r = execInHost(i, {ssTool_, "-H", "-u", "-a", "-n"});
    if (!r.ok()) {
        qWarning().noquote() << "netns rig: ss failed in host" << i << r.err.trimmed();
        return {};
    }
    return parseSsUdp(r.out);
}

std::unique_ptr<QUdpSocket> NetnsRig::bindIn(const QString& ns, quint16 port) {
    // Only namespaces this rig created can be entered.
    if (!skipReason_.isEmpty() || !created_.contains(ns))
        return nullptr;
    // setns(2) with CLONE_NEWNET moves only the calling thread, so the thread's
    // own namespace is saved from /proc/thread-self and restored right after.
    const int home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int target = ::open(("/run/netns/" + ns).toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    std::unique_ptr<QUdpSocket> socket;
    bool bound = false;
    int error = 0;
    // The socket is created while the thread is in the target namespace, so it belongs there and
    // stays there after the thread returns. If the thread cannot get back, the test would go on in
    // the wrong namespace, so it aborts.
    if (home >= 0 && target >= 0 && ::setns(target, CLONE_NEWNET) == 0) {
        socket = std::make_unique<QUdpSocket>();
        bound = socket->bind(QHostAddress(QHostAddress::AnyIPv4), port);
        if (::setns(home, CLONE_NEWNET) != 0)
            qFatal("netns rig: cannot return to the test's own network namespace");
    } else {
        // errno from the failing open or setns is kept, so the warning below can name the cause.
        error = errno;
    }
    if (home >= 0)
        ::close(home);
    if (target >= 0)
        ::close(target);
    if (error != 0)
        qWarning().noquote() << "netns rig: cannot enter" << ns << ::strerror(error);
    if (socket && !bound) {
        qWarning().noquote() << "netns rig: cannot bind UDP port" << port << "in" << ns << ":"
                             << socket->errorString();
        socket.reset();
    }
    return socket;
}

std::unique_ptr<QUdpSocket> NetnsRig::probeSocket(quint16 port) {
    return bindIn(probeNamespace(), port);
}

std::unique_ptr<QUdpSocket> NetnsRig::hostSocket(int i, quint16 port) {
    if (!station(i))
        return nullptr;
    return bindIn(hostNamespace(i), port);
}

// Binds an ephemeral port in the probe namespace on first use and reuses that socket afterwards.
// It succeeds only when the whole datagram was written.
bool NetnsRig::sendFromProbe(const QByteArray& data, const QHostAddress& to, quint16 port) {
    if (!allowedDestination(to)) {
        qWarning().noquote() << "netns rig: refusing to send to" << to.toString();
        return false;
    }
    if (!probeSender_)
        probeSender_ = probeSocket(0);
    if (!probeSender_)
        return false;
    return probeSender_->writeDatagram(data, to, port) == data.size();
}

// Polls every 5 ms. QTest::qWait runs the event loop meanwhile, so the socket can notice arriving
// datagrams. Gives nullopt on timeout and otherwise the oldest pending datagram.
std::optional<QNetworkDatagram> NetnsRig::waitForDatagram(QUdpSocket& socket, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!socket.hasPendingDatagrams()) {
        if (deadline.hasExpired())
            return std::nullopt;
        QTest::qWait(5);
    }
    return socket.receiveDatagram();
}

} // namespace quorel::test
