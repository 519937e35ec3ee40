/*
 * Works out whether a platform Qt would try can open a display here, and words a failure as one
 * line in Chinese and English. CurrentDisplaySetting collects the environment and arguments,
 * PlatformsToTry turns them into an order, and NoDisplayLine asks the probe about them until one
 * can start. The probes that look at the machine, and the alarm behind ArmStartLimit, are built
 * for Unix systems other than macOS and Android; elsewhere the check reports nothing. The alarm's
 * state sits in globals shared by ArmLimit, its signal handler and DisarmStartLimit, so a new
 * limit replaces the one before.
 */
#include "shell/ui/display_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QtGlobal>

#include <cstring>
#include <string>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
#define VELMORA_DISPLAY_CHECK 1
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <thread>
#endif

namespace velmora {
namespace {

// Drops the plugin's options and outer blanks: " offscreen:size=800x600" gives "offscreen".
QString Key(const QString& platform) { return platform.section(QLatin1Char(':'), 0, 0).trimmed(); }

// A prefix test, so that variants such as "wayland-egl" count too; xcb has to match whole.
bool IsWayland(const QString& key) { return key.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive); }
bool IsXcb(const QString& key) { return key.compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0; }

// Why one platform cannot start, in Chinese and in English; both empty when it can.
struct Reason {
  // NoDisplayLine tests this text alone to see whether the platform can start, so a reason must
  // fill it.
  QString chinese;
  QString english;
};

// The plugin is asked for first, since without it the display does not matter. A platform that is
// neither xcb nor Wayland, such as offscreen, needs nothing more than its plugin.
Reason WhyNot(const QString& key, const DisplaySetting& s, const DisplayProbe& probe) {
  if (!probe.hasPlatformPlugin(key)) {
    return {QStringLiteral("没有安装 Qt 平台插件“%1”").arg(key),
            QStringLiteral("the Qt platform plugin \"%1\" is not installed").arg(key)};
  }
  if (IsXcb(key)) {
    // Returns before the probe: libxcb given no name would look up DISPLAY by itself.
    if (s.display.isEmpty()) {
      return {QStringLiteral("没有指定 X 显示（DISPLAY 未设置）"), QStringLiteral("no X display is named (DISPLAY is not set)")};
    }
    switch (probe.openX(s.display)) {
      case XOpening::Opens:
        break;
      case XOpening::Refused:
        return {QStringLiteral("无法打开 X 显示“%1”（它不存在，或本用户没有使用它的权限）").arg(s.display),
                QStringLiteral("the X display \"%1\" cannot be opened (it does not exist, or this user may not use it)")
                    .arg(s.display)};
      case XOpening::NoSuchScreen:
        return {QStringLiteral("X 显示“%1”没有它所指定的屏幕").arg(s.display),
                QStringLiteral("the X display \"%1\" has no such screen").arg(s.display)};
      case XOpening::NoAnswer:
        return {QStringLiteral("X 显示“%1”在 %2 秒内没有应答").arg(s.display).arg(kXAnswerSeconds),
                QStringLiteral("the X display \"%1\" did not answer within %2 s").arg(s.display).arg(kXAnswerSeconds)};
    }
  } else if (IsWayland(key) && !probe.canOpenWayland(s.waylandDisplay)) {
    // The same default that WaylandDisplayOpens connects to, so the message names the socket
    // really tried.
    const QString shown = s.waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : s.waylandDisplay;
    return {QStringLiteral("无法连接 Wayland 显示“%1”").arg(shown),
            QStringLiteral("the Wayland display \"%1\" cannot be reached").arg(shown)};
  }
  return {};
}

#ifdef VELMORA_DISPLAY_CHECK
// The armed limit's line, kept as bytes for the signal handler, and where it goes.
std::string gLimitLine;  // NOLINT: written only while no alarm is armed
volatile sig_atomic_t gLimitArmed = 0;
volatile sig_atomic_t gLimitOutput = STDERR_FILENO;

// Runs inside a signal, so it keeps to write and _exit, which are allowed there; _exit also skips
// destructors and exit handlers. A signal that comes while nothing is armed is ignored.
extern "C" void StartLimitPassed(int) {
  if (gLimitArmed == 0) return;
  (void)!::write(gLimitOutput, gLimitLine.data(), gLimitLine.size());
  ::_exit(2);
}

void ArmLimit(const QString& line, int seconds, int output) {
  // The old alarm has to be off before the line changes, or the handler could read a half-replaced
  // string.
  DisarmStartLimit();
  gLimitLine = (line + QLatin1Char('\n')).toStdString();
  gLimitOutput = output;
  struct sigaction action {};
  action.sa_handler = StartLimitPassed;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGALRM, &action, nullptr);
  // Set after the line, output and handler are in place and before the alarm starts, as the
  // handler does nothing while this is 0. With seconds at 0 no alarm would be set.
  gLimitArmed = 1;
  ::alarm(static_cast<unsigned>(seconds));
}

// The keys of every platform plugin Qt would find: its plugin folders' "platforms" (and
// QT_QPA_PLATFORM_PLUGIN_PATH), read from the plugins' metadata without loading them.
bool PlatformPluginInstalled(const QString& key) {
  QStringList folders;
  const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  // The variable may hold several folders, parted as in PATH.
  if (!own.isEmpty()) folders << own.split(QDir::listSeparator(), Qt::SkipEmptyParts);
  for (const QString& path : QCoreApplication::libraryPaths()) folders << QDir(path).filePath(QStringLiteral("platforms"));
  for (const QString& folder : folders) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      // A file that is no Qt plugin gives empty metadata, so the key loop below simply has nothing
      // to run over.
      const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
      for (const QJsonValue k : meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray()) {
        if (k.toString().compare(key, Qt::CaseInsensitive) == 0) return true;
      }
    }
  }
  return false;
}

// One connection, made and closed: what it came to.
XOpening ConnectX(const QByteArray& name) {
  int screen = 0;
  // A null name makes libxcb take DISPLAY; screen receives the number asked for, 1 for ":0.1".
  xcb_connection_t* c = xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screen);
  XOpening result = XOpening::Refused;
  const int error = c != nullptr ? xcb_connection_has_error(c) : XCB_CONN_ERROR;
  if (error == 0) {
    // Screens count from 0: on a one-screen server screen 1 fails 1 < 1 and is NoSuchScreen
    // although the connection itself worked.
    result = screen >= 0 && screen < xcb_setup_roots_length(xcb_get_setup(c)) ? XOpening::Opens : XOpening::NoSuchScreen;
  } else if (error == XCB_CONN_CLOSED_INVALID_SCREEN) {
    result = XOpening::NoSuchScreen;
  }
  // libxcb hands back an object even for a failed connection, and it too has to be released.
  if (c != nullptr) xcb_disconnect(c);
  return result;
}

// libxcb writes a refusing server's reason ("Authorization required, …") to the error output
// itself, and waits for a server's answer without a limit: the connection is tried in a child whose
// error output goes nowhere, and the child is given kXAnswerSeconds. Where no child can be started
// (a process limit) it is tried here, its error output put aside for the while.
XOpening XDisplayOpening(const QString& display) {
  const QByteArray name = display.toLocal8Bit();
  // The child hands its XOpening back as its exit status, and leaves by _exit so that exit
  // handlers and buffers copied from the parent do not run twice.
  const pid_t child = ::fork();
  if (child == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) ::dup2(quiet, STDERR_FILENO);
    ::_exit(static_cast<int>(ConnectX(name)));
  }
  if (child < 0) {
    // A second descriptor for the real error output, used both by the limit's line and to put the
    // output back afterwards.
    const int saved = ::dup(STDERR_FILENO);
    // libxcb waits for the greeting without a limit: the same kXAnswerSeconds, kept by an alarm whose
    // line goes to the error output as it was.
    ArmLimit(DisplayFaultLine(QStringLiteral("X 显示“%1”在 %2 秒内没有应答").arg(display).arg(kXAnswerSeconds),
                              QStringLiteral("the X display \"%1\" did not answer within %2 s")
                                  .arg(display)
                                  .arg(kXAnswerSeconds)),
             kXAnswerSeconds, saved >= 0 ? saved : STDERR_FILENO);
    const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) ::dup2(quiet, STDERR_FILENO);
    const XOpening result = ConnectX(name);
    // Disarmed before saved is closed, because the handler writes to that descriptor. A limit
    // armed by a caller earlier is gone by now too.
    DisarmStartLimit();
    if (saved >= 0) {
      ::dup2(saved, STDERR_FILENO);
      ::close(saved);
    }
    if (quiet >= 0) ::close(quiet);
    return result;
  }
  // A steady clock, so that setting the system time neither shortens nor stretches the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kXAnswerSeconds);
  int status = 0;
  for (;;) {
    // WNOHANG returns 0 while the child still runs, which falls through to the deadline test and
    // the short sleep.
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (done < 0 && errno != EINTR) return XOpening::Refused;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      // The killed child is still collected, or it would stay behind as a zombie; the wait starts
      // again when a signal interrupts it.
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      return XOpening::NoAnswer;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A child ended by a signal has no exit status to read.
  if (!WIFEXITED(status)) return XOpening::Refused;
  switch (WEXITSTATUS(status)) {
    case static_cast<int>(XOpening::Opens):
      return XOpening::Opens;
    case static_cast<int>(XOpening::NoSuchScreen):
      return XOpening::NoSuchScreen;
    default:
      return XOpening::Refused;
  }
}

// The compositor's socket: WAYLAND_DISPLAY as a path, or its name in XDG_RUNTIME_DIR.
bool WaylandDisplayOpens(const QString& waylandDisplay) {
  const QString name = waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay;
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  // A bare name means nothing without the runtime folder; "wayland-1" under "/run/user/1000"
  // becomes "/run/user/1000/wayland-1".
  if (!QDir::isAbsolutePath(name) && runtime.isEmpty()) return false;
  const QByteArray path = (QDir::isAbsolutePath(name) ? name : QDir(runtime).filePath(name)).toLocal8Bit();
  sockaddr_un address{};
  // Equal length is refused as well: the copy below brings no terminator, so one byte of the
  // zeroed sun_path must remain.
  if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path))) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Reaching the socket is enough; no Wayland message is exchanged.
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return ok;
}
#endif

}  // namespace

// DISPLAY and WAYLAND_DISPLAY both set give wayland, xcb; neither set in a plain session gives xcb
// alone. A named platform replaces this order entirely, and its parts keep their options and
// blanks until Key strips them.
QStringList PlatformsToTry(const DisplaySetting& s) {
  if (!s.platform.trimmed().isEmpty()) return s.platform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  QStringList order;
  if (!s.display.isEmpty()) order << QStringLiteral("xcb");
  if (!s.waylandDisplay.isEmpty() || s.sessionType == QLatin1String("wayland")) order.prepend(QStringLiteral("wayland"));
  if (!order.contains(QStringLiteral("xcb"))) order << QStringLiteral("xcb");
  return order;
}

QString NoDisplayLine(const DisplaySetting& setting, const DisplayProbe& probe) {
  QStringList chinese;
  QStringList english;
  for (const QString& platform : PlatformsToTry(setting)) {
    const QString key = Key(platform);
    if (key.isEmpty()) continue;
    const Reason why = WhyNot(key, setting, probe);
    // One platform that can start settles it, and reasons gathered so far are dropped.
    if (why.chinese.isEmpty()) return {};
    chinese << why.chinese;
    english << why.english;
  }
  // A list without a usable name, such as ";", gives no reason to report, so the line stays empty.
  if (chinese.isEmpty()) return {};
  return DisplayFaultLine(chinese.join(QStringLiteral("；")), english.join(QStringLiteral("; ")));
}

// Both texts go in by one arg call, so a "%1" or "%2" inside a display name or a Qt message is not
// taken for a placeholder.
QString DisplayFaultLine(const QString& chinese, const QString& english) {
  return QStringLiteral("Velmora 无法打开图形显示：%1。请在桌面会话中启动它，或让 DISPLAY 指向一个本用户可以使用的 X 显示"
                        "（远程登录时用 ssh -X）。 Velmora cannot open a display: %2. Start it in a desktop session, "
                        "or set DISPLAY to an X display this user may use (ssh -X when logged in from afar).")
      .arg(chinese, english);
}

DisplaySetting CurrentDisplaySetting(int argc, char** argv) {
  // The values follow the field order of DisplaySetting.
  DisplaySetting s{qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                   qEnvironmentVariable("XDG_SESSION_TYPE"), qEnvironmentVariable("QT_QPA_PLATFORM")};
  // Qt takes "-platform name" and "-display name" (also written with two dashes) before the environment.
  for (int i = 1; i + 1 < argc; ++i) {
    // The loop stops one short of the end, so an option without a value after it is ignored; of
    // repeated options the last one counts.
    const QByteArray a(argv[i]);
    if (a == "-platform" || a == "--platform") s.platform = QString::fromLocal8Bit(argv[i + 1]);
    if (a == "-display" || a == "--display") s.display = QString::fromLocal8Bit(argv[i + 1]);
  }
  return s;
}

namespace {
// The platform Qt starts first: the one named, else the display's.
QString FirstPlatform(const DisplaySetting& s) {
  const QStringList order = PlatformsToTry(s);
  // An order is empty when the platform named is nothing but separators.
  return order.isEmpty() ? QStringLiteral("xcb") : Key(order.first());
}
}  // namespace

QString StalledDisplayLine(const DisplaySetting& s) {
  const QString key = FirstPlatform(s);
  if (IsXcb(key)) {
    return DisplayFaultLine(
        QStringLiteral("X 显示“%1”打开后在 %2 秒内不再应答").arg(s.display).arg(kXAnswerSeconds),
        QStringLiteral("the X display \"%1\" stopped answering for %2 s once opened").arg(s.display).arg(kXAnswerSeconds));
  }
  return DisplayFaultLine(QStringLiteral("平台“%1”在 %2 秒内没有完成启动").arg(key).arg(kXAnswerSeconds),
                          QStringLiteral("the platform \"%1\" did not start within %2 s").arg(key).arg(kXAnswerSeconds));
}

QString PlatformFailedLine(const DisplaySetting& s, const QString& qtSays) {
  const QString key = FirstPlatform(s);
  // Line breaks and runs of blanks in Qt's message become single blanks, which keeps the result on
  // one line.
  const QString why = qtSays.simplified();
  return DisplayFaultLine(QStringLiteral("Qt 平台插件“%1”无法在本机启动（%2）").arg(key, why),
                          QStringLiteral("the Qt platform plugin \"%1\" cannot start on this machine (%2)").arg(key, why));
}

#ifdef VELMORA_DISPLAY_CHECK
void ArmStartLimit(const QString& line, int seconds) { ArmLimit(line, seconds, STDERR_FILENO); }

// May be called with nothing armed, as ArmLimit does. The handler stays installed, and the cleared
// flag makes it return at once.
void DisarmStartLimit() {
  ::alarm(0);
  gLimitArmed = 0;
}
#else
void ArmStartLimit(const QString&, int) {}
void DisarmStartLimit() {}
#endif

QString NoDisplayLine(int argc, char** argv) {
#ifdef VELMORA_DISPLAY_CHECK
  // The three functions stand in the member order of DisplayProbe.
  return NoDisplayLine(CurrentDisplaySetting(argc, argv), {PlatformPluginInstalled, XDisplayOpening, WaylandDisplayOpens});
#else
  Q_UNUSED(argc);
  Q_UNUSED(argv);
  return {};
#endif
}

}  // namespace velmora
