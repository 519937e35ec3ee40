// Every worker and tool, run again over its own earlier outputs, in each of the ways a run can end
// badly: every write past a few bytes fails (a file-size limit, as on a full disk), the user presses
// stop between items, the input goes wrong in the middle, or is empty. Whatever the run does, the
// folder afterwards holds the earlier files byte-identical, or (for a run that ended well) the earlier
// files with this run's outputs put in place, all of them; never a half-written output, a temporary,
// or a file of the run that refused. An output that is a second name of the input (a hard link) is
// refused before anything is written.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <random>

#include "app/app_state.h"
#include "platform/file_size_limit.h"
#include "platform/text_util.h"
#include "support/test_files.h"
#include "support/tool_cases.h"
#include "support/worker_cases.h"

namespace velmora {
namespace {

using fuzz::Case;
using fuzz::RandomUi;

using CaseList = std::vector<Case> (*)(std::mt19937&);

// The files a case writes for itself as its inputs: not outputs, so left out of the comparisons.
bool IsInput(const QString& relative) {
  return relative == u"input.txt" || relative == u"out/first.txt" || relative == u"out/second.txt";
}

// Every file below `dir` (hidden ones included) with its bytes, inputs left out; the settings folder
// is the program's own and is left out too.
QMap<QString, QByteArray> Files(const test::TempDir& dir) {
  QMap<QString, QByteArray> files;
  const QString settings = QDir(dir.settingsDir()).absolutePath();
  QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.startsWith(settings + QLatin1Char('/'))) continue;
    const QString relative = QDir(dir.path()).relativeFilePath(path);
    if (!IsInput(relative)) files.insert(relative, test::ReadBytes(path));
  }
  return files;
}

// A user who answers at random (as RandomUi), and presses the progress window's stop button when the
// run asks the `stopAt`-th time (counted from 0; never when negative). Keeps the messages shown.
class StoppingUi : public Ui {
 public:
  StoppingUi(std::mt19937& rng, int stopAt) : answers_(rng), stopAt_(stopAt) {}
  Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override {
    icons_.push_back(icon);
    return answers_.message(text, buttons, icon, title);
  }
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}
  bool progressStopped(const QString&) override { return stopAt_ >= 0 && asked_++ >= stopAt_; }
  // The run ended with a refusal: its last message was an error.
  bool refused() const { return !icons_.empty() && icons_.back() == Icon::Critical; }

 private:
  RandomUi answers_;
  int stopAt_;
  int asked_ = 0;
  std::vector<Icon> icons_;
};

struct RunResult {
  bool refused = false;  // its last message was an error
};

// One run of case `param` of the list on `input`, its options and answers drawn from `seed`: the same
// run each time it is called with the same arguments.
RunResult RunOnce(CaseList list, int param, unsigned seed, const test::TempDir& dir, const QByteArray& input,
                  int stopAt = -1) {
  std::mt19937 rng(seed);
  const std::vector<Case> cases = list(rng);
  const Case& c = cases[static_cast<size_t>(param) % cases.size()];
  const QString inputPath = dir.path(QStringLiteral("input.txt"));
  // Written only when it changes: a run under a file-size limit reads the whole input.
  if (!QFileInfo::exists(inputPath) || test::ReadBytes(inputPath) != input) test::WriteBytes(inputPath, input);
  QDir(dir.path()).mkpath(QStringLiteral("out"));
  AppState state;
  StoppingUi ui(rng, stopAt);
  c.run(state, ui, inputPath, dir.path(QStringLiteral("out")));
  return {ui.refused()};
}

QByteArray SeedOf(CaseList list, int param, unsigned seed) {
  std::mt19937 rng(seed);
  const std::vector<Case> cases = list(rng);
  return cases[static_cast<size_t>(param) % cases.size()].seed;
}

// The seed cut in the middle of a line past its middle, then a line that is no record of any kind:
// a file that goes wrong part-way through.
QByteArray WrongMidFile(const QByteArray& seed) {
  QByteArray b = seed.left(seed.size() / 2);
  const qsizetype lineEnd = seed.indexOf('\n', b.size());
  b = seed.left(lineEnd < 0 ? seed.size() : lineEnd + 1) + "?,@@,\xA1\xA1,--,++\r\n" + seed.mid(lineEnd < 0 ? seed.size() : lineEnd + 1);
  return b;
}

std::string Names(const QMap<QString, QByteArray>& files) { return files.keys().join(u' ').toStdString(); }

void ExpectSameFiles(const QMap<QString, QByteArray>& after, const QMap<QString, QByteArray>& expected) {
  EXPECT_EQ(after.keys(), expected.keys()) << "files appeared or went";
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    EXPECT_TRUE(after.value(it.key()) == it.value()) << "changed: " << it.key().toStdString();
  }
}

void ExpectWholeOrNothing(CaseList list, int param) {
  const unsigned seed = 20260707u + static_cast<unsigned>(param);
  const QByteArray good = SeedOf(list, param, seed);
  auto dir = std::make_unique<test::TempDir>();
  RunOnce(list, param, seed, *dir, good);
  const QMap<QString, QByteArray> first = Files(*dir);
  RunOnce(list, param, seed, *dir, good);
  const QMap<QString, QByteArray> earlier = Files(*dir);
  // A run whose outputs differ from one time to the next (an appending one) cannot be compared here.
  if (earlier != first) GTEST_SKIP() << "outputs differ between two equal runs";
  qsizetype largest = 0;
  for (const QByteArray& bytes : earlier) largest = std::max(largest, bytes.size());

  // Runs that cannot end well, or are stopped: every earlier file stays as it was. A case that writes
  // copies of its inputs for itself (out/first.txt, out/second.txt) could not write them whole under a
  // file-size limit, and is only stopped.
  const bool copiesInputs = QFileInfo::exists(dir->path(QStringLiteral("out/first.txt"))) ||
                            QFileInfo::exists(dir->path(QStringLiteral("out/second.txt")));
  for (const rlim_t limit : {rlim_t{16}, static_cast<rlim_t>(largest / 2 + 1)}) {
    if (copiesInputs) break;
    SCOPED_TRACE("file-size limit " + std::to_string(limit));
    {
      test::FileSizeLimit full(limit);
      RunOnce(list, param, seed, *dir, good);
    }
    ExpectSameFiles(Files(*dir), earlier);
  }
  for (const int stopAt : {0, 1}) {
    SCOPED_TRACE("stopped at item " + std::to_string(stopAt));
    RunOnce(list, param, seed, *dir, good, stopAt);
    ExpectSameFiles(Files(*dir), earlier);
  }

  // Every earlier output made a second name of the input (a hard link): the run is refused before it
  // opens anything for writing, so the input stays as it was and every link with it.
  {
    SCOPED_TRACE("outputs hard-linked to the input");
    const QString input = dir->path(QStringLiteral("input.txt"));
    test::WriteBytes(input, good);
    for (auto it = earlier.cbegin(); it != earlier.cend(); ++it) {
      const QByteArray link = QFile::encodeName(dir->path(it.key()));
      ASSERT_TRUE(QFile::remove(dir->path(it.key())));
      ASSERT_EQ(::link(QFile::encodeName(input).constData(), link.constData()), 0);
    }
    RunOnce(list, param, seed, *dir, good);
    EXPECT_TRUE(test::ReadBytes(input) == good) << "the input was written";
    // A case that reads copies of its own (out/first.txt, out/second.txt) reads no linked file.
    if (!QFileInfo::exists(dir->path(QStringLiteral("out/first.txt"))) &&
        !QFileInfo::exists(dir->path(QStringLiteral("out/second.txt")))) {
      for (auto it = earlier.cbegin(); it != earlier.cend(); ++it) {
        EXPECT_TRUE(SameFile(dir->path(it.key()), input)) << "replaced: " << it.key().toStdString();
      }
    }
  }
  dir.reset();

  // Inputs that go wrong or hold nothing: the run either refuses, leaving the earlier files, or ends
  // well and puts all its outputs in place; a refused run leaves no file, even in an empty folder.
  struct Variant {
    const char* what;
    QByteArray input;
  } variants[] = {{"wrong mid-file", WrongMidFile(good)}, {"empty file", QByteArray()}};
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    QMap<QString, QByteArray> written;
    bool refused = false;
    {
      test::TempDir alone;
      refused = RunOnce(list, param, seed, alone, v.input).refused;
      written = Files(alone);
    }
    if (refused) {
      EXPECT_TRUE(written.isEmpty()) << "a refused run left files: " << Names(written);
    }
    if (v.input.isEmpty()) {
      EXPECT_TRUE(written.isEmpty()) << "files from an empty input: " << Names(written);
    }
    test::TempDir again;
    RunOnce(list, param, seed, again, good);
    ASSERT_TRUE(Files(again) == earlier) << "the same run in a second folder wrote other files";
    RunOnce(list, param, seed, again, v.input);
    QMap<QString, QByteArray> expected = earlier;
    for (auto it = written.cbegin(); it != written.cend(); ++it) expected.insert(it.key(), it.value());
    ExpectSameFiles(Files(again), expected);
  }
}

class WorkerOutputs : public ::testing::TestWithParam<int> {};
TEST_P(WorkerOutputs, EarlierFilesKeptUnlessTheRunEndsWell) { ExpectWholeOrNothing(&fuzz::Cases, GetParam()); }
INSTANTIATE_TEST_SUITE_P(Workers, WorkerOutputs, ::testing::Range(0, 45));

class ToolOutputs : public ::testing::TestWithParam<int> {};
TEST_P(ToolOutputs, EarlierFilesKeptUnlessTheRunEndsWell) { ExpectWholeOrNothing(&fuzz::ToolCases, GetParam()); }
INSTANTIATE_TEST_SUITE_P(Tools, ToolOutputs, ::testing::Range(0, 20));

}  // namespace
}  // namespace velmora
