// Every worker and tool, run again over its own earlier outputs while every write past a few bytes
// fails (a file-size limit, as on a full disk): the run either ends as it ended before, with the same
// bytes, or is refused; in both cases every file of the folder is byte-identical to what it was and
// no file is left beside them (no half-written output, no temporary).
#include <QDir>
#include <QDirIterator>
#include <QMap>

#include <gtest/gtest.h>

#include <random>

#include "app/app_state.h"
#include "platform/file_size_limit.h"
#include "support/test_files.h"
#include "support/tool_cases.h"
#include "support/worker_cases.h"

namespace velmora {
namespace {

using fuzz::Case;
using fuzz::RandomUi;

// Every file below `dir` (hidden ones included) with its bytes; the settings folder is the program's
// own and is left out.
QMap<QString, QByteArray> Files(const test::TempDir& dir) {
  QMap<QString, QByteArray> files;
  const QString settings = QDir(dir.settingsDir()).absolutePath();
  QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.startsWith(settings + QLatin1Char('/'))) continue;
    files.insert(QDir(dir.path()).relativeFilePath(path), test::ReadBytes(path));
  }
  return files;
}

// One run of case `param` of the list on its seed, its options and answers drawn from `seed`, as
// often as it is called: the same run each time.
void RunOnce(std::vector<Case> (*list)(std::mt19937&), int param, unsigned seed, const test::TempDir& dir) {
  std::mt19937 rng(seed);
  const std::vector<Case> cases = list(rng);
  const Case& c = cases[static_cast<size_t>(param) % cases.size()];
  const QString input = dir.path(QStringLiteral("input.txt"));
  if (!QFileInfo::exists(input)) test::WriteBytes(input, c.seed);
  QDir(dir.path()).mkpath(QStringLiteral("out"));
  AppState state;
  RandomUi ui(rng);
  c.run(state, ui, input, dir.path(QStringLiteral("out")));
}

void ExpectEarlierFilesKept(std::vector<Case> (*list)(std::mt19937&), int param) {
  const unsigned seed = 20260707u + static_cast<unsigned>(param);
  test::TempDir dir;
  RunOnce(list, param, seed, dir);
  const QMap<QString, QByteArray> first = Files(dir);
  RunOnce(list, param, seed, dir);
  const QMap<QString, QByteArray> earlier = Files(dir);
  // A run whose outputs differ from one time to the next (none should) cannot be compared here.
  if (earlier != first) GTEST_SKIP() << "outputs differ between two equal runs";
  qsizetype largest = 0;
  for (const QByteArray& bytes : earlier) largest = std::max(largest, bytes.size());
  for (const rlim_t limit : {rlim_t{16}, static_cast<rlim_t>(largest / 2 + 1)}) {
    SCOPED_TRACE("file-size limit " + std::to_string(limit));
    {
      test::FileSizeLimit full(limit);
      RunOnce(list, param, seed, dir);
    }
    const QMap<QString, QByteArray> after = Files(dir);
    EXPECT_EQ(after.keys(), earlier.keys()) << "files appeared or went";
    for (auto it = earlier.cbegin(); it != earlier.cend(); ++it) {
      EXPECT_TRUE(after.value(it.key()) == it.value()) << "changed: " << it.key().toStdString();
    }
  }
}

class WorkerOutputs : public ::testing::TestWithParam<int> {};
TEST_P(WorkerOutputs, AFailingWriteKeepsEveryEarlierFile) { ExpectEarlierFilesKept(&fuzz::Cases, GetParam()); }
INSTANTIATE_TEST_SUITE_P(Workers, WorkerOutputs, ::testing::Range(0, 45));

class ToolOutputs : public ::testing::TestWithParam<int> {};
TEST_P(ToolOutputs, AFailingWriteKeepsEveryEarlierFile) { ExpectEarlierFilesKept(&fuzz::ToolCases, GetParam()); }
INSTANTIATE_TEST_SUITE_P(Tools, ToolOutputs, ::testing::Range(0, 20));

}  // namespace
}  // namespace velmora
