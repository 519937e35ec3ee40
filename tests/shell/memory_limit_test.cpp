// The program under a limit on its address space (ulimit -v 150000 and 250000 KiB, as some shared
// machines set it), on a real X server with a window manager: it paints its main window and completes
// a levelling run, a result swap and a cross-section drawing, each in at most three times its time
// without the limit; or it shows one titled message naming the limit and ends (memory that runs out
// at the start, status 4), or gives up the run that ran out of memory in one titled message and keeps
// the earlier output whole, with nothing beside it; or, where no window can be made at all, prints
// its one line and ends with a non-zero status. It never freezes and never aborts without a word.
//
// The sanitizers reserve terabytes of address space, and a program built with them cannot start under
// any such limit: the test drives the program built without them (tests/plain), through the window
// driver of the speed measurement.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include <gtest/gtest.h>

#include "app/start.h"
#include "platform/thread_reserve.h"
#include "support/child_run.h"
#include "support/test_files.h"
#include "x_server.h"

namespace velmora {
namespace {

#if defined(VELMORA_PLAIN_WINDOW_DRIVER) && defined(VELMORA_WHOLE)

struct WindowRun {
  const char* tool;  // the bench's name of its input
  int count;         // its sections
  const char* item;  // the menu item that opens the window, the words of its end message
  const char* end;
  QStringList settings;  // {input} and {out} replaced
  const char* output;
};

// Inputs of a few megabytes, as a day's survey (a 4 MB levelling book, a 5 MB result file, a
// drawing of 1,000 sections): large enough that what the program holds for a run counts under the
// limit, small enough for the test to run each of them three times (about a second a run).
const WindowRun kRuns[] = {
    {"levelling", 30000, "mnujs1", "计算数据终点桩号",
     {"Option10=1", "Option8=1", "Option6=1", "Option2=1", "Text1=0+000", "Text2=99999+999", "Text3={input}",
      "Text4={out}/out.ccl"},
     "out.ccl"},
    {"ccl-hsy", 20000, "mnuzbxxz", "左右转换数据",
     {"Option3=1", "Option1=1", "Check1=1", "Text2=0+000", "Text3=99999+999", "Text1=", "Text5={input}",
      "Text4={out}/out.ccl"},
     "out.ccl"},
    {"drawing", 1000, "mnucg", "横断 *.dxf 已形成",
     {"Option11=1", "Option4=1", "Check1=1", "Check10=1", "Check5=1", "Check4=1", "Check3=1", "Check9=0", "Check8=1",
      "Check2=1", "Check6=1", "Check11=0", "Option10=1", "Option3=1", "Option1=1", "Option15=1", "Text1=0+000",
      "Text2=999+999", "Text3=100", "Text6=60", "Text4=100", "Text7=200", "Text5=2", "Text8=0", "Text9=", "Text10=1",
      "Text14=20", "Text18=1", "Text16={input}", "Text17={out}/out.dxf"},
     "out.dxf"},
};

const QByteArray kEarlier = "earlier output\r\n";

TEST(MemoryLimit, OnARealDisplayTheProgramRunsOrSaysSoNeverFreezesNorAbortsWithoutAWord) {
  test::XServer x;
  if (x.display().isEmpty()) GTEST_SKIP() << x.why().toStdString();
  test::SharedDir dir;
  QMap<QString, QString> inputs;
  for (const WindowRun& w : kRuns) {
    const QString input = dir.path(QString::fromLatin1(w.tool) + QStringLiteral(".txt"));
    ASSERT_EQ(QProcess::execute(QStringLiteral(VELMORA_WHOLE), {QStringLiteral("input"), QString::fromLatin1(w.tool),
                                                                 QString::number(w.count), input}),
              0);
    inputs[QString::fromLatin1(w.tool)] = input;
  }
  // The run in a folder of its own, the earlier output there; `kib` 0: no limit.
  const auto run = [&](const WindowRun& w, qint64 kib, const QString& out) {
    // The program runs as a user of its own (test::RunProgramInMemory): its folder and the earlier
    // output are everyone's.
    const auto everyones = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                           QFileDevice::WriteOther;
    QDir().mkpath(out);
    QFile::setPermissions(out, everyones | QFileDevice::ExeOwner | QFileDevice::ExeOther);
    test::WriteBytes(out + u'/' + QString::fromLatin1(w.output), kEarlier);
    QFile::setPermissions(out + u'/' + QString::fromLatin1(w.output), everyones);
    QStringList args{QString::fromLatin1(w.item), QString::fromUtf8(w.end)};
    for (QString s : w.settings) {
      args << s.replace(QStringLiteral("{input}"), inputs[QString::fromLatin1(w.tool)]).replace(QStringLiteral("{out}"), out);
    }
    // A user's session: the GLib event loop, the X display, no Wayland, no session bus.
    return test::RunProgramInMemory(QStringLiteral(VELMORA_PLAIN_WINDOW_DRIVER), args,
                                    {QStringLiteral("QT_NO_GLIB="), QStringLiteral("QT_QPA_PLATFORM="),
                                     QStringLiteral("DISPLAY=") + x.display(), QStringLiteral("WAYLAND_DISPLAY="),
                                     QStringLiteral("XDG_SESSION_TYPE=x11"), QStringLiteral("HOME=") + dir.path(),
                                     QStringLiteral("XDG_CONFIG_HOME=") + dir.path(), QStringLiteral("XDG_RUNTIME_DIR="),
                                     QStringLiteral("SURVTOOL_DIR=") + out + QStringLiteral("/survtool")},
                                    kib, 60000);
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
  const QString boxOfARun = QStringLiteral("message (%1): %2").arg(OutOfMemoryTitle(), RunOutOfMemoryMessage());
  int completed = 0;
  for (const qint64 kib : {250000, 150000}) {
    for (const WindowRun& w : kRuns) {
      SCOPED_TRACE(testing::Message() << "ulimit -v " << kib << ", " << w.tool);
      const QString out = dir.path(QStringLiteral("run-%1-").arg(kib) + QString::fromLatin1(w.tool));
      const QString output = out + u'/' + QString::fromLatin1(w.output);
      QElapsedTimer clock;
      clock.start();
      const test::LimitedRun r = run(w, kib, out);
      const qint64 ms = clock.elapsed();
      std::printf("ulimit -v %lld, %s: status %d, %lld ms (%lld ms without the limit)\n", static_cast<long long>(kib),
                  w.tool, r.exitCode, static_cast<long long>(ms),
                  static_cast<long long>(unlimitedMs[QString::fromLatin1(w.tool)]));
      ASSERT_TRUE(r.ran) << r.output.toStdString();
      ASSERT_FALSE(r.timedOut) << "froze: " << r.output.toStdString();
      ASSERT_FALSE(r.crashed) << "aborted: " << r.output.toStdString();
      const QStringList beside = QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System);
      if (r.exitCode == 0) {
        EXPECT_TRUE(r.output.contains(QStringLiteral("window run:"))) << r.output.toStdString();
        EXPECT_NE(test::ReadBytes(output), kEarlier);
        EXPECT_GT(QFileInfo(output).size(), kEarlier.size());
        EXPECT_LE(ms, 3 * unlimitedMs[QString::fromLatin1(w.tool)] + 3000) << r.output.toStdString();
        ++completed;
        continue;
      }
      // Not completed: said once, in its words, and the earlier output kept with nothing beside it.
      EXPECT_EQ(test::ReadBytes(output), kEarlier) << r.output.toStdString();
      EXPECT_EQ(beside, QStringList{QString::fromLatin1(w.output)}) << r.output.toStdString();
      if (r.exitCode == 4) {
        EXPECT_EQ(r.output.count(StartOutOfMemoryMessage()), 1) << r.output.toStdString();
      } else if (r.exitCode == 3) {
        EXPECT_EQ(r.output.count(NoThreadsMessage()), 1) << r.output.toStdString();
      } else {
        // The run gave up: its one box, titled (the driver ends with status 1 without its end message).
        EXPECT_EQ(r.exitCode, 1) << r.output.toStdString();
        EXPECT_EQ(r.output.count(RunOutOfMemoryMessage()), 1) << r.output.toStdString();
        EXPECT_TRUE(r.output.contains(boxOfARun)) << r.output.toStdString();
      }
    }
  }
  // 250 MB is room for every run.
  EXPECT_GE(completed, 3);
}

#endif

}  // namespace
}  // namespace velmora
