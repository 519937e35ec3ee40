// Started where no display can be opened the program says in one line what could not be opened and
// how to give it a display, and ends with status 2, instead of Qt's abort and core dump.
#include "shell/ui/display_check.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>

#include <utility>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// A machine with the plugins and displays named.
struct Machine {
  QSet<QString> plugins;
  QSet<QString> xDisplays;
  QSet<QString> waylandDisplays;
  DisplayProbe probe() const {
    return {[this](const QString& k) { return plugins.contains(k); },
            [this](const QString& d) { return xDisplays.contains(d); },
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
  const Machine desktop{{"xcb", "offscreen", "minimal"}, {":0"}, {}};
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"}) {
      env.remove(QString::fromLatin1(name));
    }
    for (const auto& [name, value] : c.environment) env.insert(name, value);
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(VELMORA_PROGRAM), c.arguments);
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString err = QString::fromUtf8(run.readAllStandardError());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(run.exitCode(), 2) << err.toStdString();
    EXPECT_TRUE(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1) << err.toStdString();
    EXPECT_TRUE(err.contains(c.named)) << err.toStdString();
    EXPECT_TRUE(run.readAllStandardOutput().isEmpty());
  }
}

}  // namespace
}  // namespace velmora
