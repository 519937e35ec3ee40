// The program under a small limit on processes (prlimit --nproc 2, 3 and 4; threads count): it
// paints its main window and completes a run through a window (levelling, conversion, drawing), or
// shows its one message and ends; it never freezes. Before, Qt's painter handed parts of the first
// paint to pool threads that could not start and waited for them for ever.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include "platform/thread_reserve.h"
#include "support/child_run.h"
#include "support/test_files.h"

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
        // The one message of a program that cannot paint, and nothing written.
        EXPECT_EQ(run.output.count(NoThreadsMessage()), 1) << run.output.toStdString();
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

#endif

}  // namespace
}  // namespace velmora
