// Started where no display can be opened the program says in one line what could not be opened and
// how to give it a display, and ends with status 2, instead of Qt's abort and core dump.
#include "shell/ui/display_check.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>

#include <netinet/in.h>
#include <poll.h>
#include <sys/un.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_run.h"
#include "x_server.h"

namespace velmora {
namespace {

// A machine with the plugins and displays named.
// An X display not in xDisplays is refused, unless it is one of the stuck or one-screen servers.
struct Machine {
  QSet<QString> plugins;
  QSet<QString> xDisplays;
  QSet<QString> waylandDisplays;
  QSet<QString> silentX{};
  QSet<QString> missingScreenX{};
  DisplayProbe probe() const {
    return {[this](const QString& k) { return plugins.contains(k); },
            [this](const QString& d) {
              if (xDisplays.contains(d)) return XOpening::Opens;
              if (silentX.contains(d)) return XOpening::NoAnswer;
              if (missingScreenX.contains(d)) return XOpening::NoSuchScreen;
              return XOpening::Refused;
            },
            [this](const QString& d) { return waylandDisplays.contains(d); }};
  }
};

TEST(DisplayCheck, TheOrderQtTriesThePlatformsIn) {
  struct Case {
    DisplaySetting setting;
    QStringList order;
  };
  const Case cases[] = {
      {{}, {"xcb"}},
      {{":0", "", "", ""}, {"xcb"}},
      {{"", "wayland-0", "", ""}, {"wayland", "xcb"}},
      {{":0", "wayland-0", "", ""}, {"wayland", "xcb"}},
      {{":0", "", "wayland", ""}, {"wayland", "xcb"}},
      {{":0", "wayland-0", "", "offscreen"}, {"offscreen"}},
      {{"", "", "", "wayland;xcb"}, {"wayland", "xcb"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlatformsToTry(c.setting), c.order) << c.setting.display.toStdString() << "|"
                                                  << c.setting.waylandDisplay.toStdString() << "|"
                                                  << c.setting.platform.toStdString();
  }
}

TEST(DisplayCheck, OneLineNamingWhatCannotBeOpenedOnlyWhenNothingCan) {
  const Machine desktop{{"xcb", "offscreen", "minimal"}, {":0"}, {}, {"stuck:0"}, {":0.1"}};
  const Machine waylandDesktop{{"xcb", "wayland", "offscreen"}, {}, {"wayland-0"}};
  struct Case {
    const char* what;
    const Machine* machine;
    DisplaySetting setting;
    QStringList named;  // empty: the program starts
  };
  const Case cases[] = {
      {"a desktop", &desktop, {":0", "", "", ""}, {}},
      {"a stale DISPLAY after ssh", &desktop, {"localhost:10.0", "", "", ""}, {"\"localhost:10.0\"", "“localhost:10.0”"}},
      {"no DISPLAY at all", &desktop, {}, {"DISPLAY"}},
      {"xcb asked for without DISPLAY", &desktop, {"", "", "", "xcb"}, {"DISPLAY"}},
      {"Wayland only, no Wayland plugin", &desktop, {"", "wayland-0", "", ""}, {"\"wayland\"", "DISPLAY"}},
      {"Wayland only, an X display as well", &desktop, {":0", "wayland-0", "", ""}, {}},
      {"a Wayland desktop", &waylandDesktop, {"", "wayland-0", "wayland", ""}, {}},
      {"a Wayland socket that is gone", &waylandDesktop, {"", "wayland-1", "", ""}, {"\"wayland-1\"", "DISPLAY"}},
      {"offscreen", &desktop, {"", "", "", "offscreen:configfile=/tmp/screens.json"}, {}},
      {"a platform not installed", &desktop, {":0", "", "", "eglfs"}, {"\"eglfs\""}},
      {"a list, the second can start", &desktop, {":0", "", "", "wayland;xcb"}, {}},
      {"a server that never answers", &desktop, {"stuck:0", "", "", ""}, {"“stuck:0”", "5 秒内没有应答", "within 5 s"}},
      {"a screen the server lacks", &desktop, {":0.1", "", "", ""}, {"“:0.1”", "没有它所指定的屏幕", "no such screen"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString line = NoDisplayLine(c.setting, c.machine->probe());
    EXPECT_EQ(line.isEmpty(), c.named.isEmpty()) << line.toStdString();
    if (c.named.isEmpty()) continue;
    EXPECT_FALSE(line.contains(QLatin1Char('\n')));
    for (const QString& n : c.named) EXPECT_TRUE(line.contains(n)) << n.toStdString() << " in " << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("图形显示")));
    EXPECT_TRUE(line.contains(QStringLiteral("set DISPLAY to an X display")));
    EXPECT_FALSE(line.contains(QStringLiteral("xvfb")));
  }
}

// The program itself, started where no display can be opened: one line on stderr, status 2, no
// abort (a signal, a core dump).
TEST(DisplayCheck, TheProgramEndsWithOneLineAndStatusTwo) {
  struct Case {
    const char* what;
    QList<std::pair<QString, QString>> environment;
    QStringList arguments;
    QString named;
  };
  const Case cases[] = {
      {"an X display that cannot be reached", {{"DISPLAY", ":1234"}}, {}, ":1234"},
      {"xcb without DISPLAY", {{"QT_QPA_PLATFORM", "xcb"}}, {}, "DISPLAY"},
      {"only WAYLAND_DISPLAY", {{"WAYLAND_DISPLAY", "velmora-no-such-wayland"}}, {}, "wayland"},
      {"a platform plugin that is not installed", {{"DISPLAY", ":1234"}}, {"-platform", "velmora-none"}, "velmora-none"},
      // Installed with Qt, and not to be driven here: no DRM device, no frame buffer (Qt aborted).
      {"eglfs without a DRM device", {{"QT_QPA_PLATFORM", "eglfs"}, {"QT_QPA_EGLFS_KMS_CONFIG", "/nonexistent"}}, {}, "eglfs"},
      {"linuxfb without a frame buffer", {{"QT_QPA_PLATFORM", "linuxfb:fb=/nonexistent/fb0"}}, {}, "linuxfb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"}) {
      env.remove(QString::fromLatin1(name));
    }
    for (const auto& [name, value] : c.environment) env.insert(name, value);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir::tempPath());
    QProcess run;
    run.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    run.start(QStringLiteral(VELMORA_PROGRAM), c.arguments);
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString err = QString::fromUtf8(run.readAllStandardError());
    EXPECT_LT(clock.elapsed(), (kXAnswerSeconds + 20) * 1000);
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(run.exitCode(), 2) << err.toStdString();
    EXPECT_TRUE(err.startsWith(QStringLiteral("Velmora ")) && err.endsWith(QLatin1Char('\n')) &&
                err.count(QLatin1Char('\n')) == 1)
        << err.toStdString();
    EXPECT_TRUE(err.contains(c.named)) << err.toStdString();
    EXPECT_TRUE(run.readAllStandardOutput().isEmpty());
  }
}

// A listening socket on 127.0.0.1:6000+n for a free n, its display name in `display` (-1 when none).
int LoopbackXListener(QString& display) {
  for (int n = 40; n < 100; ++n) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(6000 + n));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 4) == 0) {
      display = QStringLiteral("127.0.0.1:%1").arg(n);
      return fd;
    }
    ::close(fd);
  }
  return -1;
}

// A loopback X server of our own on 127.0.0.1:6000+n, as the program's probe meets it: one that lets
// the connection in and never answers, one that refuses the user with a reason (libxcb prints such a
// reason itself), and one that answers with a setup of no screens.
class FakeXServer {
 public:
  enum class Kind { Silent, Refusing, NoScreens };
  explicit FakeXServer(Kind kind) : kind_(kind) {
    listener_ = LoopbackXListener(display_);
    if (kind_ != Kind::Silent && listener_ >= 0) serving_ = std::thread([this] { Serve(); });
  }
  ~FakeXServer() {
    stop_ = true;
    if (serving_.joinable()) serving_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  QString display() const { return display_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int c = ::accept(listener_, nullptr, nullptr);
      if (c < 0) continue;
      unsigned char request[12];
      if (::recv(c, request, sizeof request, MSG_WAITALL) == 12) {
        QByteArray reply;
        if (kind_ == Kind::Refusing) {
          const QByteArray reason("Authorization required, but no authorization protocol specified\n");
          QByteArray padded = reason + QByteArray((4 - reason.size() % 4) % 4, '\0');
          reply += char(0);
          reply += char(reason.size());
          reply += QByteArray("\x0b\x00\x00\x00", 4);
          const auto units = static_cast<uint16_t>(padded.size() / 4);
          reply += char(units & 0xff);
          reply += char(units >> 8);
          reply += padded;
        } else {
          // Success, little-endian as the client asked ('l'), no vendor, no formats, no screens.
          reply += QByteArray("\x01\x00\x0b\x00\x00\x00\x08\x00", 8);
          QByteArray body(32, '\0');
          body[9] = char(0xff);   // resource-id-mask 0x0000ff00
          body[18] = char(0xff);  // maximum request length
          body[19] = char(0xff);
          body[26] = 8;           // min keycode
          body[27] = char(255);   // max keycode
          reply += body;
        }
        (void)!::send(c, reply.constData(), static_cast<size_t>(reply.size()), MSG_NOSIGNAL);
      }
      pollfd q{c, POLLIN, 0};
      while (!stop_ && ::poll(&q, 1, 50) == 0) {
      }
      ::close(c);
    }
  }
  Kind kind_;
  int listener_ = -1;
  QString display_;
  std::atomic<bool> stop_{false};
  std::thread serving_;
};

TEST(DisplayCheck, AServerThatAnswersWronglyOrNeverGetsTheOneLineAlone) {
  struct Case {
    const char* what;
    FakeXServer::Kind kind;
    QString screen;
    QString named;
  };
  const Case cases[] = {
      {"never answers", FakeXServer::Kind::Silent, "", QStringLiteral("秒内没有应答")},
      {"refuses this user", FakeXServer::Kind::Refusing, "", QStringLiteral("无法打开 X 显示")},
      {"lacks the screen asked for", FakeXServer::Kind::NoScreens, ".1", QStringLiteral("没有它所指定的屏幕")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeXServer server(c.kind);
    ASSERT_FALSE(server.display().isEmpty()) << "no loopback port for the fake X server";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "XAUTHORITY"}) {
      env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("DISPLAY"), server.display() + c.screen);
    QProcess run;
    run.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    run.start(QStringLiteral(VELMORA_PROGRAM), {});
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString err = QString::fromUtf8(run.readAllStandardError());
    EXPECT_LT(clock.elapsed(), (kXAnswerSeconds + 20) * 1000);
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(run.exitCode(), 2) << err.toStdString();
    EXPECT_TRUE(err.startsWith(QStringLiteral("Velmora ")) && err.count(QLatin1Char('\n')) == 1) << err.toStdString();
    EXPECT_TRUE(err.contains(c.named)) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Authorization"))) << err.toStdString();
  }
}

// Where the probe's child cannot be started (a limit of one process), the probe connects in the
// program itself; a server that never answers is given the same kXAnswerSeconds there, and the
// program ends with its one line. Before, it waited for ever.
TEST(DisplayCheck, AProbeInTheProgramItselfIsGivenTheSameTime) {
  FakeXServer server(FakeXServer::Kind::Silent);
  ASSERT_FALSE(server.display().isEmpty()) << "no loopback port for the fake X server";
  QElapsedTimer clock;
  clock.start();
  const test::LimitedRun run =
      test::RunProgram(QStringLiteral(VELMORA_PROGRAM), {},
                       {QStringLiteral("DISPLAY=") + server.display(), QStringLiteral("WAYLAND_DISPLAY="),
                        QStringLiteral("XDG_SESSION_TYPE="), QStringLiteral("QT_QPA_PLATFORM=")},
                       1, 30000);
  if (!run.ran) GTEST_SKIP() << run.output.toStdString();
  ASSERT_FALSE(run.timedOut) << "waited for the display without a limit";
  EXPECT_FALSE(run.crashed) << run.output.toStdString();
  EXPECT_EQ(run.exitCode, 2) << run.output.toStdString();
  EXPECT_TRUE(run.output.startsWith(QStringLiteral("Velmora ")) && run.output.count(QLatin1Char('\n')) == 1)
      << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("秒内没有应答"))) << run.output.toStdString();
  EXPECT_LT(clock.elapsed(), (kXAnswerSeconds + 15) * 1000);
}

// Between the program and a real X server: the first connection (the program's probe) is carried
// both ways; every later one (Qt's own) gets the server's greeting and then nothing more, as an X
// server or an ssh -X forward that hangs after the greeting. On 127.0.0.1:6000+n.
class StallingForward {
 public:
  explicit StallingForward(QString socketPath) : target_(std::move(socketPath)) {
    listener_ = LoopbackXListener(display_);
    if (listener_ >= 0) serving_ = std::thread([this] { Serve(); });
  }
  ~StallingForward() {
    stop_ = true;
    if (serving_.joinable()) serving_.join();
    for (const Pair& p : pairs_) {
      ::close(p.client);
      ::close(p.server);
    }
    if (listener_ >= 0) ::close(listener_);
  }
  QString display() const { return display_; }

 private:
  struct Pair {
    int client;
    int server;
    bool stalls;
    QByteArray greeting;  // the server's greeting read so far (stalling pairs)
  };
  int ConnectTarget() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const QByteArray path = target_.toLocal8Bit();
    std::memcpy(a.sun_path, path.constData(), static_cast<size_t>(path.size()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }
  void Serve() {
    int accepted = 0;
    char buffer[65536];
    while (!stop_) {
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      for (const Pair& p : pairs_) {
        fds.push_back({p.client, POLLIN, 0});
        // A stalling pair reads the server only until its greeting is passed on.
        const bool greeted = p.greeting.size() >= 8 &&
                             p.greeting.size() >= 8 + 4 * (uchar(p.greeting[6]) | uchar(p.greeting[7]) << 8);
        fds.push_back({p.server, static_cast<short>(p.stalls && greeted ? 0 : POLLIN), 0});
      }
      if (::poll(fds.data(), fds.size(), 50) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        const int c = ::accept(listener_, nullptr, nullptr);
        const int t = c >= 0 ? ConnectTarget() : -1;
        if (t >= 0) {
          pairs_.push_back({c, t, accepted++ > 0, {}});
        } else if (c >= 0) {
          ::close(c);
        }
        continue;
      }
      for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (fds[1 + 2 * i].revents & (POLLIN | POLLHUP)) {
          const ssize_t n = ::recv(p.client, buffer, sizeof buffer, 0);
          if (n > 0) (void)!::send(p.server, buffer, static_cast<size_t>(n), MSG_NOSIGNAL);
        }
        if (fds[2 + 2 * i].revents & (POLLIN | POLLHUP)) {
          size_t want = sizeof buffer;
          if (p.stalls) {
            // Up to the end of the greeting: its length is in its first eight bytes.
            const qsizetype whole =
                p.greeting.size() < 8 ? 8 : 8 + 4 * (uchar(p.greeting[6]) | uchar(p.greeting[7]) << 8);
            want = static_cast<size_t>(whole - p.greeting.size());
          }
          const ssize_t n = ::recv(p.server, buffer, want, 0);
          if (n > 0) {
            if (p.stalls) p.greeting.append(buffer, n);
            (void)!::send(p.client, buffer, static_cast<size_t>(n), MSG_NOSIGNAL);
          }
        }
      }
    }
  }
  QString target_;
  int listener_ = -1;
  QString display_;
  std::vector<Pair> pairs_;
  std::atomic<bool> stop_{false};
  std::thread serving_;
};

TEST(DisplayCheck, ADisplayThatStallsAfterItsGreetingGetsTheOneLineInTime) {
  test::XServer x;
  if (x.display().isEmpty()) GTEST_SKIP() << x.why().toStdString();
  StallingForward forward(x.socketPath());
  ASSERT_FALSE(forward.display().isEmpty()) << "no loopback port for the forward";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "XAUTHORITY"}) {
    env.remove(QString::fromLatin1(name));
  }
  env.insert(QStringLiteral("DISPLAY"), forward.display());
  env.insert(QStringLiteral("SURVTOOL_DIR"), QDir::tempPath() + QStringLiteral("/velmora-stalled-display"));
  QProcess run;
  run.setProcessEnvironment(env);
  QElapsedTimer clock;
  clock.start();
  run.start(QStringLiteral(VELMORA_PROGRAM), {});
  const bool ended = run.waitForFinished(30000);
  if (!ended) run.kill();
  run.waitForFinished(5000);
  const QString err = QString::fromUtf8(run.readAllStandardError());
  ASSERT_TRUE(ended) << "waited for the display without a limit: " << err.toStdString();
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << err.toStdString();
  EXPECT_EQ(run.exitCode(), 2) << err.toStdString();
  EXPECT_TRUE(err.startsWith(QStringLiteral("Velmora ")) && err.count(QLatin1Char('\n')) == 1) << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("打开后在 %1 秒内不再应答").arg(kXAnswerSeconds))) << err.toStdString();
  EXPECT_LT(clock.elapsed(), (kXAnswerSeconds + 15) * 1000);
}

}  // namespace
}  // namespace velmora
