// The program under a small limit on processes (prlimit --nproc 2, 3 and 4; threads count): it
// paints its main window and completes a run through a window (levelling, conversion, drawing), or
// shows its one message and ends; it never freezes. Before, Qt's painter handed parts of the first
// paint to pool threads that could not start and waited for them for ever.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMap>
#include <QRegularExpression>

#include "platform/thread_reserve.h"
#include "support/child_run.h"
#include "support/test_files.h"
#include "x_server.h"

namespace velmora {
namespace {

#if defined(VELMORA_WINDOW_DRIVER) && defined(VELMORA_WHOLE)

struct WindowRun {
  const char* tool;  // the bench's name of its input
  const char* item;  // the menu item that opens the window, the words of its end message
  const char* end;
  QStringList settings;  // {input} and {out} replaced
  const char* output;
};

const WindowRun kRuns[] = {
    {"levelling", "mnujs1", "计算数据终点桩号",
     {"Option10=1", "Option8=1", "Option6=1", "Option2=1", "Text1=0+000", "Text2=99999+999", "Text3={input}",
      "Text4={out}/out.ccl"},
     "out.ccl"},
    {"ccl-hsy", "mnussy", "计算数据终点桩号",
     {"Option1=1", "Option3=1", "Option5=1", "Text1=0+000", "Text2=999+000", "Text5=0", "Text3={input}",
      "Text4={out}/out.hsy"},
     "out.hsy"},
    {"drawing", "mnucg", "横断 *.dxf 已形成",
     {"Option11=1", "Option4=1", "Check1=1", "Check10=1", "Check5=1", "Check4=1", "Check3=1", "Check9=0", "Check8=1",
      "Check2=1", "Check6=1", "Check11=0", "Option10=1", "Option3=1", "Option1=1", "Option15=1", "Text1=0+000",
      "Text2=999+999", "Text3=100", "Text6=60", "Text4=100", "Text7=200", "Text5=2", "Text8=0", "Text9=", "Text10=1",
      "Text14=20", "Text18=1", "Text16={input}", "Text17={out}/out.dxf"},
     "out.dxf"},
};

TEST(ProcessLimit, TheProgramRunsOrSaysSoAndEndsNeverFreezes) {
  int completed = 0;
  for (const int processes : {2, 3, 4}) {
    for (const WindowRun& w : kRuns) {
      SCOPED_TRACE(testing::Message() << "nproc " << processes << ", " << w.tool);
      test::SharedDir dir;
      const QString input = dir.path(QStringLiteral("input.txt"));
      ASSERT_EQ(QProcess::execute(QStringLiteral(VELMORA_WHOLE),
                                  {QStringLiteral("input"), QString::fromLatin1(w.tool), QStringLiteral("10"), input}),
                0);
      QFile::setPermissions(input, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
      QStringList args{QString::fromLatin1(w.item), QString::fromUtf8(w.end)};
      for (QString s : w.settings) args << s.replace(QStringLiteral("{input}"), input).replace(QStringLiteral("{out}"), dir.path());
      // As a user's session has it: the GLib event loop, the settings in a folder of its own.
      const test::LimitedRun run = test::RunProgram(
          QStringLiteral(VELMORA_WINDOW_DRIVER), args,
          {QStringLiteral("QT_NO_GLIB="), QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("HOME=") + dir.path(),
           QStringLiteral("XDG_CONFIG_HOME=") + dir.path(), QStringLiteral("XDG_RUNTIME_DIR="),
           QStringLiteral("SURVTOOL_DIR=") + dir.path(QStringLiteral("survtool"))},
          processes, 120000);
      if (!run.ran) GTEST_SKIP() << run.output.toStdString();
      ASSERT_FALSE(run.timedOut) << "froze: " << run.output.toStdString();
      ASSERT_FALSE(run.crashed) << run.output.toStdString();
      if (run.exitCode == 3) {
        // The one message of a program that cannot paint (on the error output, and in its box), and
        // nothing written.
        EXPECT_GE(run.output.count(NoThreadsMessage()), 1) << run.output.toStdString();
        EXPECT_FALSE(QFile::exists(dir.path(QString::fromLatin1(w.output))));
        continue;
      }
      EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
      EXPECT_TRUE(run.output.contains(QStringLiteral("window run:"))) << run.output.toStdString();
      EXPECT_GT(QFileInfo(dir.path(QString::fromLatin1(w.output))).size(), 0) << run.output.toStdString();
      ++completed;
    }
  }
  // With two threads and more the program has one to paint with: every run completes.
  EXPECT_EQ(completed, 9);
}

// The same on a real X server with a window manager, as a surveyor's desktop is: there the window
// system reads its events on a thread of its own and Qt's D-Bus connection (which the menu bar and
// the accessibility bridge wait for) on another, so a limit that the offscreen platform passes can
// leave the program without them. Under every limit from 1 to 8 the program paints its window and
// completes the run in at most three times its time without a limit (three seconds' slack for a
// busy machine running other tests beside it), or shows one titled message naming the limit and ends, or, where no window can be made
// at all, prints that message as its one line and ends with status 3; each run is given 30 s.
TEST(ProcessLimit, OnARealDisplayTheProgramRunsOrSaysSoAndEndsNeverFreezes) {
  test::XServer x;
  if (x.display().isEmpty()) GTEST_SKIP() << x.why().toStdString();
  test::SharedDir dir;
  QMap<QString, QString> inputs;
  for (const WindowRun& w : kRuns) {
    const QString input = dir.path(QString::fromLatin1(w.tool) + QStringLiteral(".txt"));
    ASSERT_EQ(QProcess::execute(QStringLiteral(VELMORA_WHOLE),
                                {QStringLiteral("input"), QString::fromLatin1(w.tool), QStringLiteral("10"), input}),
              0);
    QFile::setPermissions(input, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    inputs[QString::fromLatin1(w.tool)] = input;
  }
  const auto run = [&](const WindowRun& w, int processes, const QString& out) {
    QDir().mkpath(out);
    QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                   QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    QStringList args{QString::fromLatin1(w.item), QString::fromUtf8(w.end)};
    for (QString s : w.settings) {
      args << s.replace(QStringLiteral("{input}"), inputs[QString::fromLatin1(w.tool)]).replace(QStringLiteral("{out}"), out);
    }
    // A user's session: the GLib event loop, the X display, no Wayland, no session bus.
    return test::RunProgram(QStringLiteral(VELMORA_WINDOW_DRIVER), args,
                            {QStringLiteral("QT_NO_GLIB="), QStringLiteral("QT_QPA_PLATFORM="),
                             QStringLiteral("DISPLAY=") + x.display(), QStringLiteral("WAYLAND_DISPLAY="),
                             QStringLiteral("XDG_SESSION_TYPE=x11"), QStringLiteral("HOME=") + dir.path(),
                             QStringLiteral("XDG_CONFIG_HOME=") + dir.path(), QStringLiteral("XDG_RUNTIME_DIR="),
                             QStringLiteral("SURVTOOL_DIR=") + out + QStringLiteral("/survtool")},
                            processes, 30000);
  };
  QMap<QString, qint64> unlimitedMs;
  for (const WindowRun& w : kRuns) {
    QElapsedTimer clock;
    clock.start();
    const test::LimitedRun r = run(w, 0, dir.path(QStringLiteral("free-") + QString::fromLatin1(w.tool)));
    if (!r.ran) GTEST_SKIP() << r.output.toStdString();
    ASSERT_EQ(r.exitCode, 0) << w.tool << ": " << r.output.toStdString();
    unlimitedMs[QString::fromLatin1(w.tool)] = clock.elapsed();
  }
  static const QRegularExpression boxOfTheLimit(QStringLiteral("message \\(([^)]*)\\): ") +
                                                QRegularExpression::escape(NoThreadsMessage()));
  int completed = 0;
  int told = 0;
  for (const int processes : {1, 2, 3, 4, 5, 6, 8}) {
    for (const WindowRun& w : kRuns) {
      SCOPED_TRACE(testing::Message() << "nproc " << processes << ", " << w.tool);
      const QString out = dir.path(QStringLiteral("run-%1-").arg(processes) + QString::fromLatin1(w.tool));
      QElapsedTimer clock;
      clock.start();
      const test::LimitedRun r = run(w, processes, out);
      const qint64 ms = clock.elapsed();
      ASSERT_TRUE(r.ran) << r.output.toStdString();
      ASSERT_FALSE(r.timedOut) << "froze: " << r.output.toStdString();
      ASSERT_FALSE(r.crashed) << r.output.toStdString();
      if (r.exitCode == 3) {
        // Told once on the error output, and at most once in a box with a title of its own; no file.
        const QRegularExpressionMatch box = boxOfTheLimit.match(r.output);
        EXPECT_EQ(r.output.count(NoThreadsMessage()), box.hasMatch() ? 2 : 1) << r.output.toStdString();
        if (box.hasMatch()) {
          EXPECT_EQ(box.captured(1), NoThreadsTitle()) << r.output.toStdString();
        }
        EXPECT_FALSE(QFile::exists(out + u'/' + QString::fromLatin1(w.output)));
        ++told;
        break;  // the start is the same whatever the window: the other tools end the same way
      }
      EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
      EXPECT_TRUE(r.output.contains(QStringLiteral("window run:"))) << r.output.toStdString();
      EXPECT_GT(QFileInfo(out + u'/' + QString::fromLatin1(w.output)).size(), 0) << r.output.toStdString();
      EXPECT_LE(ms, 3 * unlimitedMs[QString::fromLatin1(w.tool)] + 3000) << r.output.toStdString();
      ++completed;
    }
  }
  // Under the smallest limits there is no thread to paint with; from four on every run completes.
  EXPECT_GE(told, 1);
  EXPECT_EQ(completed, 4 * 3);
}

#endif

}  // namespace
}  // namespace velmora
