// Every tool of the table that writes more than one file puts them in place together (CommitAll). Its
// second rename is made to fail (the target turned into a folder just before, as another program
// making a folder there would): the run names the file that failed and the files that already hold
// its output, and says no success; the next run on the same targets tells first which files hold
// the run that failed and which do not, then runs whole.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <optional>

#include "app/app_state.h"
#include "platform/file_messages.h"
#include "platform/text_writer.h"
#include "row_runs.h"
#include "support/commit_faults.h"
#include "support/test_files.h"
#include "support/tool_table.h"

namespace velmora {
namespace {

using fuzz::ToolJob;
using fuzz::ToolRow;
using fuzz::ToolTable;

using test::RunRowIn;

// The row run on its seed in `dir` (its outputs in dir/out, replaced on the question); what it showed.
QStringList RunOnSeed(const test::TempDir& dir, const ToolRow& row) { return RunRowIn(dir, row, row.seed).messages; }

QByteArray Earlier(const QString& path) { return "earlier " + QFileInfo(path).fileName().toUtf8() + "\r\n"; }

bool Succeeded(const ToolRow& row, const QStringList& messages) {
  return std::any_of(messages.begin(), messages.end(), [&](const QString& m) { return m.contains(row.success); });
}

std::string Shown(const QStringList& messages) { return messages.join(QStringLiteral("\n  | ")).toStdString(); }

TEST(CommitProperties, ASecondRenameThatFailsIsToldNowAndByTheNextRun) {
  QStringList covered;
  for (const ToolRow& row : ToolTable()) {
    if (row.outputs.size() < 2) continue;
    SCOPED_TRACE(row.name);
    covered << QString::fromUtf8(row.name);
    test::TempDir dir;
    const QString out = dir.path(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    test::PutEarlierOutputs(row, out);

    QString first, failing;
    std::optional<test::ScopedCommitFaults> faults(std::in_place);
    faults->beforeEachRename = [&](int renamed, const QString& target) {
      if (renamed == 0 && failing.isEmpty()) first = target;
      if (renamed != 1 || !failing.isEmpty()) return;
      failing = target;
      QFile::remove(target);
      QDir().mkpath(target + QStringLiteral("/x"));
    };
    const QStringList failed = RunOnSeed(dir, row);
    faults.reset();
    if (failing.isEmpty()) {
      ADD_FAILURE() << "no second rename: the outputs are not put in place together: " << Shown(failed);
      continue;
    }

    EXPECT_FALSE(Succeeded(row, failed)) << Shown(failed);
    const QString header = QStringLiteral("下列文件已是本次计算的结果，原有文件已被替换：");
    const auto told = std::find_if(failed.begin(), failed.end(), [&](const QString& m) { return m.contains(header); });
    if (told == failed.end()) {
      ADD_FAILURE() << "the replaced file is not named: " << Shown(failed);
    } else {
      const QString before = told->left(told->indexOf(header));
      const QString after = told->mid(told->indexOf(header));
      EXPECT_TRUE(before.contains(failing)) << told->toStdString();
      EXPECT_TRUE(after.contains(first)) << told->toStdString();
      EXPECT_FALSE(after.contains(failing)) << "the failed file named as replaced: " << told->toStdString();
    }
    EXPECT_NE(test::ReadBytes(first), Earlier(first)) << "not replaced: " << first.toStdString();

    // The folder goes and the earlier file is back: the next run on the same targets tells first.
    ASSERT_TRUE(QDir(failing).removeRecursively());
    test::WriteBytes(failing, Earlier(failing));
    const QStringList next = RunOnSeed(dir, row);
    const QString interrupted = QStringLiteral("上次计算在替换文件时中断");
    const auto tell = std::find_if(next.begin(), next.end(), [&](const QString& m) { return m.startsWith(interrupted); });
    if (tell == next.end()) {
      ADD_FAILURE() << "the next run does not tell: " << Shown(next);
      continue;
    }
    EXPECT_TRUE(tell->contains(QFileInfo(first).fileName())) << tell->toStdString();
    for (auto m = next.begin(); m != tell; ++m) {
      EXPECT_FALSE(m->startsWith(QStringLiteral("文件名已经存在")) || m->startsWith(QStringLiteral("保存的文件名已经存在")) ||
                   m->startsWith(QStringLiteral("现保存文件如被Autocad调阅")))
          << "asked before telling: " << Shown(next);
    }
    EXPECT_TRUE(Succeeded(row, next)) << Shown(next);
    // Told once.
    const QStringList third = RunOnSeed(dir, row);
    EXPECT_TRUE(std::none_of(third.begin(), third.end(), [&](const QString& m) { return m.startsWith(interrupted); }))
        << Shown(third);
  }
  std::printf("rows of several outputs: %s\n", covered.join(QStringLiteral(", ")).toUtf8().constData());
  EXPECT_FALSE(covered.isEmpty());
}

// The row's earlier outputs put in `out` (a folder of `dir`), all but `blocked`, whose place is left
// free for what the test puts there. False when the folder could not be made.
bool EarlierOutputsWithoutOne(test::TempDir& dir, const ToolRow& row, const QString& blocked, QString& out) {
  out = dir.path(QStringLiteral("out"));
  if (!QDir().mkpath(out)) return false;
  test::PutEarlierOutputs(row, out);
  QFile::remove(out + u'/' + blocked);
  return true;
}

// Every earlier output of the row but `blocked` still holds its earlier bytes.
void ExpectOthersKept(const ToolRow& row, const QString& out, const QString& blocked) {
  for (const QString& other : row.outputs) {
    if (other == blocked) continue;
    EXPECT_EQ(test::ReadBytes(out + u'/' + other), Earlier(out + u'/' + other)) << "replaced: " << other.toStdString();
  }
}

// Every output name is checked before the first byte is put in place: a folder standing where one
// output of a run of several goes is refused, and every other earlier output keeps its bytes (a
// folder named as the drawing replaced the tables first and was refused only then).
TEST(CommitProperties, AFolderNamedAsAnyOutputIsRefusedBeforeAnyOutputIsReplaced) {
  for (const ToolRow& row : ToolTable()) {
    if (row.outputs.size() < 2) continue;
    for (const QString& blocked : row.outputs) {
      SCOPED_TRACE(std::string(row.name) + " " + blocked.toStdString());
      test::TempDir dir;
      QString out;
      ASSERT_TRUE(EarlierOutputsWithoutOne(dir, row, blocked, out));
      ASSERT_TRUE(QDir().mkpath(out + u'/' + blocked + QStringLiteral("/x")));
      const QStringList shown = RunOnSeed(dir, row);
      EXPECT_FALSE(Succeeded(row, shown)) << Shown(shown);
      EXPECT_TRUE(QFileInfo(out + u'/' + blocked).isDir());
      ExpectOthersKept(row, out, blocked);
    }
  }
}

// Every output name of every tool is checked before any question and before the first byte: a FIFO
// standing where an output goes (another program listening there) is refused with its own message,
// nothing is asked about the earlier outputs, and they keep their bytes. A writer that opened the
// FIFO would wait for a reader for ever; one that renamed over it would take another program's pipe.
TEST(CommitProperties, AnOutputThatIsNoPlainFileIsRefusedBeforeAnyQuestionInEveryTool) {
  int runs = 0;
  for (const ToolRow& row : ToolTable()) {
    for (const QString& blocked : row.outputs) {
      SCOPED_TRACE(std::string(row.name) + " " + blocked.toStdString());
      test::TempDir dir;
      QString out;
      ASSERT_TRUE(EarlierOutputsWithoutOne(dir, row, blocked, out));
      const QString fifo = out + u'/' + blocked;
      ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
      const test::Outcome o = RunRowIn(dir, row, row.seed);
      ++runs;
      EXPECT_FALSE(o.succeeded(row)) << o.shown();
      EXPECT_TRUE(o.questions.isEmpty()) << "asked before the name was refused: " << o.shown();
      EXPECT_TRUE(std::any_of(o.messages.begin(), o.messages.end(), [&](const QString& m) {
        return m.contains(QStringLiteral("存盘文件名不是普通文件（管道、设备等），无法写入："));
      })) << o.shown();
      struct stat st {};
      EXPECT_TRUE(::lstat(QFile::encodeName(fifo).constData(), &st) == 0 && S_ISFIFO(st.st_mode)) << "the pipe was replaced";
      ExpectOthersKept(row, out, blocked);
    }
  }
  std::printf("outputs made pipes: %d\n", runs);
  EXPECT_GT(runs, 0);
}

// Every tool words a file it could not store by its cause where the user can act on it: the file
// system refusing an output with ENOSPC is told as the full disk, with EROFS as the read-only medium,
// in the one message every tool gives for that cause (never the tool's own "写入失败" words, which
// send the user to check the path), nothing is told as a success, and every earlier output keeps its
// bytes. The failure is put on the first output the run stores, the way the file system gives it at
// the last write, the sync or the rename.
TEST(CommitProperties, AFullDiskAndAReadOnlyMediumAreToldByTheirCauseInEveryTool) {
  struct Cause {
    int error;
    QString (*message)(const QString&);
  };
  const Cause causes[] = {{ENOSPC, &DiskFullMessage}, {EROFS, &ReadOnlyFolderMessage}};
  int runs = 0;
  for (const ToolRow& row : ToolTable()) {
    if (row.outputs.isEmpty()) continue;
    for (const Cause& cause : causes) {
      SCOPED_TRACE(std::string(row.name) + " errno " + std::to_string(cause.error));
      test::TempDir dir;
      const QString out = dir.path(QStringLiteral("out"));
      ASSERT_TRUE(QDir().mkpath(out));
      test::PutEarlierOutputs(row, out);
      QString refused;
      test::ScopedCommitFaults faults;
      faults.storeErrorFor = [&](const QString& target) {
        // (Not the input a workbook row makes of its seed.)
        if (!refused.isEmpty() || !target.startsWith(out + u'/')) return 0;
        refused = target;
        return cause.error;
      };
      const test::Outcome o = RunRowIn(dir, row, row.seed);
      ++runs;
      if (refused.isEmpty()) {
        ADD_FAILURE() << "no output was stored: " << o.shown();
        continue;
      }
      // (A calculator's result is its boxes: they stay filled beside a report it could not store.)
      if (!row.inputIsBoxes) {
        EXPECT_FALSE(o.succeeded(row)) << o.shown();
      }
      EXPECT_TRUE(std::any_of(o.messages.begin(), o.messages.end(),
                              [&](const QString& m) { return m.contains(cause.message(refused)); }))
          << "not told by its cause (" << refused.toStdString() << "): " << o.shown();
      EXPECT_TRUE(std::none_of(o.messages.begin(), o.messages.end(), [](const QString& m) {
        return m.contains(QStringLiteral("写入失败")) || m.contains(QStringLiteral("无法写入文件：")) ||
               m.contains(QStringLiteral("无法保存"));
      })) << "a second message for the same cause: " << o.shown();
      for (const QString& earlier : row.outputs) {
        EXPECT_EQ(test::ReadBytes(out + u'/' + earlier), Earlier(out + u'/' + earlier))
            << "replaced: " << earlier.toStdString();
      }
    }
  }
  std::printf("runs refused by a full disk or a read-only medium: %d\n", runs);
  EXPECT_GT(runs, 0);
}

}  // namespace
}  // namespace velmora
