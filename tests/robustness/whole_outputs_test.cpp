// Every worker and tool, run again over its own earlier outputs, in each of the ways a run can end
// badly: every write past a few bytes fails (a file-size limit, as on a full disk), the user presses
// stop between items, the input goes wrong in the middle, or is empty. Whatever the run does, the
// folder afterwards holds the earlier files byte-identical, or (for a run that ended well) the earlier
// files with this run's outputs put in place, all of them; never a half-written output or a temporary.
// An empty input writes nothing. An output that is a second name of the input (a hard link) is refused
// before anything is written.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

#include "app/app_state.h"
#include "platform/replace_question.h"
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

// The copies of its inputs a case writes for itself beside its outputs.
const char* const kInputCopies[] = {"out/first.txt", "out/second.txt", "out/book.xls", "out/book.xlsx"};

// The files a case writes for itself as its inputs: not outputs, so left out of the comparisons.
bool IsInput(const QString& relative) {
  if (relative == u"input.txt") return true;
  for (const char* copy : kInputCopies) {
    if (relative == QLatin1String(copy)) return true;
  }
  return false;
}

bool CopiesInputs(const test::TempDir& dir) {
  for (const char* copy : kInputCopies) {
    if (QFileInfo::exists(dir.path(QLatin1String(copy)))) return true;
  }
  return false;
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

// The one question of a run before it replaces (or adds to) files it finds.
bool IsReplaceQuestion(const QString& text, Buttons buttons) {
  return buttons == Buttons::YesNo && (text.startsWith(QStringLiteral("文件名已经存在")) || text.startsWith(QStringLiteral("保存的文件名已经存在")));
}

// How the user answers that question, and what is checked when it comes.
struct ReplaceAnswer {
  Answer answer = Answer::Yes;
  std::function<void()> asked;
};

// A user who answers at random (as RandomUi), answers the replace question as `replace` says, and
// presses the progress window's stop button when the run asks the `stopAt`-th time (counted from 0;
// never when negative). Keeps the messages shown.
class StoppingUi : public Ui {
 public:
  StoppingUi(std::mt19937& rng, int stopAt, ReplaceAnswer replace = {})
      : answers_(rng), stopAt_(stopAt), replace_(std::move(replace)) {}
  Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override {
    texts_ << title + QLatin1Char('|') + text;
    if (IsReplaceQuestion(text, buttons)) {
      questions_ << text;
      if (replace_.asked) replace_.asked();
      return replace_.answer;
    }
    return answers_.message(text, buttons, icon, title);
  }
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}
  bool progressStopped(const QString&) override {
    if (stopAt_ < 0 || asked_++ < stopAt_) return false;
    stopped_ = true;
    return true;
  }
  QStringList texts() const { return texts_; }
  QStringList questions() const { return questions_; }
  bool stopped() const { return stopped_; }

 private:
  RandomUi answers_;
  int stopAt_;
  ReplaceAnswer replace_;
  QStringList questions_;  // the replace questions asked
  int asked_ = 0;
  bool stopped_ = false;  // the run was told the user pressed stop
  QStringList texts_;     // "title|text" of every message
};

struct RunResult {
  QStringList messages;   // "title|text"
  QStringList questions;  // the replace questions
  bool stopped = false;   // the run was told the user pressed stop
};

// One run of case `param` of the list on `input`, its options and answers drawn from `seed`: the same
// run each time it is called with the same arguments.
RunResult RunOnce(CaseList list, int param, unsigned seed, const test::TempDir& dir, const QByteArray& input,
                  int stopAt = -1, ReplaceAnswer replace = {}) {
  std::mt19937 rng(seed);
  const std::vector<Case> cases = list(rng);
  const Case& c = cases[static_cast<size_t>(param) % cases.size()];
  const QString inputPath = dir.path(QStringLiteral("input.txt"));
  // Written only when it changes: a run under a file-size limit reads the whole input.
  if (!QFileInfo::exists(inputPath) || test::ReadBytes(inputPath) != input) test::WriteBytes(inputPath, input);
  QDir(dir.path()).mkpath(QStringLiteral("out"));
  AppState state;
  StoppingUi ui(rng, stopAt, std::move(replace));
  c.run(state, ui, inputPath, dir.path(QStringLiteral("out")));
  return {ui.texts(), ui.questions(), ui.stopped()};
}

QByteArray SeedOf(CaseList list, int param, unsigned seed) {
  std::mt19937 rng(seed);
  const std::vector<Case> cases = list(rng);
  return cases[static_cast<size_t>(param) % cases.size()].seed;
}

// The seed with a line that is no record of any kind after the line that holds its middle byte: a
// file that goes wrong part-way through.
QByteArray WrongMidFile(const QByteArray& seed) {
  const qsizetype lineEnd = seed.indexOf('\n', seed.size() / 2);
  const qsizetype cut = lineEnd < 0 ? seed.size() : lineEnd + 1;
  return seed.left(cut) + "?,@@,\xA1\xA1,--,++\r\n" + seed.mid(cut);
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
  // copies of its inputs for itself (kInputCopies) finds them in place from the runs before and
  // writes nothing of its own under the limit. A stopped run says so.
  const bool copiesInputs = CopiesInputs(*dir);
  for (const rlim_t limit : {rlim_t{16}, static_cast<rlim_t>(largest / 2 + 1)}) {
    SCOPED_TRACE("file-size limit " + std::to_string(limit));
    {
      test::FileSizeLimit full(limit);
      RunOnce(list, param, seed, *dir, good);
    }
    ExpectSameFiles(Files(*dir), earlier);
  }
  for (const int stopAt : {0, 1}) {
    SCOPED_TRACE("stopped at item " + std::to_string(stopAt));
    const RunResult stopped = RunOnce(list, param, seed, *dir, good, stopAt);
    ExpectSameFiles(Files(*dir), earlier);
    if (stopped.stopped) {
      EXPECT_EQ(stopped.messages.filter(RunStoppedMessage()).size(), 1)
          << "a stopped run says so once:\n" << stopped.messages.join(u'\n').toStdString();
    }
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
    // A case that reads copies of its own reads no linked file.
    if (!copiesInputs) {
      for (auto it = earlier.cbegin(); it != earlier.cend(); ++it) {
        EXPECT_TRUE(SameFile(dir->path(it.key()), input)) << "replaced: " << it.key().toStdString();
      }
    }
  }
  dir.reset();

  // Inputs that go wrong or hold nothing: the run either refuses, leaving the earlier files, or ends
  // well and puts all its outputs in place: what it leaves among the earlier files is what it leaves
  // in an empty folder, and an empty input leaves nothing in either.
  struct Variant {
    const char* what;
    QByteArray input;
  } variants[] = {{"wrong mid-file", WrongMidFile(good)}, {"empty file", QByteArray()}};
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    QMap<QString, QByteArray> written;
    QStringList messages;
    {
      test::TempDir alone;
      messages = RunOnce(list, param, seed, alone, v.input).messages;
      written = Files(alone);
    }
    if (v.input.isEmpty()) {
      EXPECT_TRUE(written.isEmpty()) << "files from an empty input: " << Names(written) << "\n"
                                     << messages.join(u'\n').toStdString();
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

// The case of the list named `name`; -1 when none is.
int CaseIndex(CaseList list, const char* name) {
  std::mt19937 rng(1);
  const std::vector<Case> cases = list(rng);
  for (size_t i = 0; i < cases.size(); ++i) {
    if (qstrcmp(cases[i].name, name) == 0) return static_cast<int>(i);
  }
  return -1;
}

// Every tool that works over a range of stations (or of section ordinals), given one past the end of
// its file or one reversed: it writes nothing, announces no success, and says why in a message. The
// seeds hold faults of their own, which a run that reads to the end of the file meets first; a
// reversed range, found at the first station, is named by every tool (in its own question of a
// station beyond the end, or with the file).
TEST(EmptyRanges, NothingWrittenAndNoSuccessAnnounced) {
  const struct {
    CaseList list;
    std::vector<const char*> names;
  } tools[] = {
      {&fuzz::Cases,
       {"levelling", "height_diff", "qwg", "qjg", "horizontal", "vertical", "begin", "nky", "nkyhd", "excel_sections",
        "check_levelling", "check_qwg", "check_horizontal", "check_vertical", "check_begin", "check_nky",
        "check_point_code", "check_excel", "result_ccl", "result_design", "result_hsy", "result_nky", "result_cgl",
        "draw_ccl", "draw_cgh", "draw_hsy", "draw_general", "draw_nky", "draw_nkyhd", "draw_begin", "excel_drawing",
        "draw_gs_ccl", "draw_gs_general", "draw_large", "large_report", "profile_ccl", "profile_general", "profile_hd",
        "single_grid", "single_lines", "single_nky"}},
      {&fuzz::ToolCases,
       {"convert_coded", "convert_hsy", "convert_reclamation", "swap_result", "swap_raw", "merge_sections",
        "shift_elevation"}},
  };
  const struct {
    const char* what;
    const char* start;
    const char* end;
    const char* firstOrdinal;
    const char* lastOrdinal;
    bool reversed;
  } ranges[] = {
      {"past the last section", "90+000", "95+000", "40", "45", false},
      {"reversed", "0+100", "0+050", "3", "1", true},
  };
  // Words of the end texts that announce a run's results.
  const char16_t* const successWords[] = {u"完成", u"成功", u"无错误", u"继续下一步"};
  for (const auto& t : tools) {
    for (const char* name : t.names) {
      const int index = CaseIndex(t.list, name);
      ASSERT_GE(index, 0) << name;
      for (const auto& r : ranges) {
        const auto namesEnd = [&](const QString& message) {
          return message.contains(QLatin1String(r.end)) || message.contains(QLatin1String(r.lastOrdinal));
        };
        // Options drawn at random may be refused before the file is read; some of the runs get to the
        // range, and those name it.
        int said = 0;
        for (unsigned seed = 0; seed < 6; ++seed) {
          SCOPED_TRACE(std::string(name) + ", " + r.what + ", seed " + std::to_string(seed));
          const fuzz::ForcedRange forced(r.start, r.end, r.firstOrdinal, r.lastOrdinal);
          test::TempDir dir;
          const RunResult run = RunOnce(t.list, index, seed, dir, SeedOf(t.list, index, seed));
          const QMap<QString, QByteArray> written = Files(dir);
          EXPECT_TRUE(written.isEmpty()) << "written: " << Names(written);
          EXPECT_FALSE(run.messages.isEmpty()) << "a run that wrote nothing said nothing";
          const std::string shown = run.messages.join(u'\n').toStdString();
          for (const QString& message : run.messages) {
            const QString text = message.section(u'|', 1);  // a title such as "检查结束" claims nothing
            for (const char16_t* word : successWords) {
              EXPECT_FALSE(text.contains(QString::fromUtf16(word))) << "success announced: " << shown;
            }
          }
          said += std::any_of(run.messages.cbegin(), run.messages.cend(), namesEnd);
        }
        if (r.reversed) {
          EXPECT_GT(said, 0) << name << ": no run named the reversed range";
        }
      }
    }
  }
}

// The rows whose question is asked by their window, before the worker runs (the drawings, the
// distance/elevation dialog, the alignment dialog, the one-step RTK run and the code list).
bool AskedByItsWindow(const char* name) {
  static const char* const kWindowAsked[] = {
      "draw_ccl", "draw_cgh", "draw_hsy", "draw_general", "draw_nky", "draw_nkyhd", "draw_begin", "draw_gs_ccl",
      "draw_gs_general", "draw_large", "excel_drawing", "profile_ccl", "profile_general", "profile_hd",
      "single_grid", "single_lines", "single_nky", "alignment_polyline", "alignment_boundary", "alignment_curves",
      "qwg", "qjg", "horizontal", "vertical", "begin", "nky", "nkyhd", "excel_sections", "convert_coded",
      "convert_hsy", "convert_reclamation", "rtk_onestep", "rtk_codelist"};
  return std::any_of(std::begin(kWindowAsked), std::end(kWindowAsked),
                     [name](const char* w) { return qstrcmp(w, name) == 0; });
}

const char* NameOf(CaseList list, int param) {
  std::mt19937 rng(1);
  const std::vector<Case> cases = list(rng);
  return cases[static_cast<size_t>(param) % cases.size()].name;
}

// A row run again with every output already present: it asks once, before it writes anything, naming
// each file it would replace (their count past a few); "keep" (否, what Esc gives) leaves every file
// byte-identical and nothing beside it, "replace" (是) puts whole new files in place of all of them.
void ExpectAskedBeforeReplacing(CaseList list, int param) {
  const char* name = NameOf(list, param);
  // The options are drawn at random and many draws are refused (a wrong layout for the seed, a bad
  // range): the first of a few draws whose run writes files is the one asked about.
  unsigned seed = 0;
  QByteArray good;
  std::unique_ptr<test::TempDir> folder;
  QMap<QString, QByteArray> fresh;
  for (unsigned draw = 0; draw < 24 && fresh.isEmpty(); ++draw) {
    seed = 20260707u + static_cast<unsigned>(param) + 7919u * draw;
    good = SeedOf(list, param, seed);
    folder = std::make_unique<test::TempDir>();
    RunOnce(list, param, seed, *folder, good);
    fresh = Files(*folder);
  }
  if (fresh.isEmpty()) GTEST_SKIP() << name << " wrote nothing in 24 draws of its options";
  test::TempDir& dir = *folder;
  RunOnce(list, param, seed, dir, good);
  if (Files(dir) != fresh) GTEST_SKIP() << name << ": outputs differ between two equal runs (it adds to them)";
  const bool worker = !AskedByItsWindow(name);

  // Keep: asked once, nothing written before the question and nothing after it.
  bool untouchedWhenAsked = true;
  const RunResult kept = RunOnce(list, param, seed, dir, good, -1,
                                 {Answer::No, [&] { untouchedWhenAsked = untouchedWhenAsked && Files(dir) == fresh; }});
  ExpectSameFiles(Files(dir), fresh);
  EXPECT_TRUE(untouchedWhenAsked) << name << ": a file changed before the question";
  if (worker) {
    ASSERT_EQ(kept.questions.size(), 1) << name << " replaced without asking once:\n"
                                        << kept.messages.join(u'\n').toStdString();
    const QString& question = kept.questions.front();
    if (fresh.size() <= kNamedReplacedFiles) {
      for (const QString& file : fresh.keys()) {
        EXPECT_TRUE(question.contains(QDir::toNativeSeparators(dir.path(file)))) << name << ": not named " << file.toStdString();
      }
    } else {
      EXPECT_TRUE(question.contains(QString::number(fresh.size()))) << name << ": no count in " << question.toStdString();
    }
  }

  // Replace: earlier files of those names (other bytes) give way to whole new files.
  for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) test::WriteBytes(dir.path(it.key()), "earlier\r\n");
  const RunResult replaced = RunOnce(list, param, seed, dir, good, -1, {Answer::Yes, {}});
  ExpectSameFiles(Files(dir), fresh);
  if (worker) {
    EXPECT_EQ(replaced.questions.size(), 1) << name;
  }
}

class WorkerOutputs : public ::testing::TestWithParam<int> {};
TEST_P(WorkerOutputs, EarlierFilesKeptUnlessTheRunEndsWell) { ExpectWholeOrNothing(&fuzz::Cases, GetParam()); }
INSTANTIATE_TEST_SUITE_P(Workers, WorkerOutputs, ::testing::Range(0, 45));

class ToolOutputs : public ::testing::TestWithParam<int> {};
TEST_P(ToolOutputs, EarlierFilesKeptUnlessTheRunEndsWell) { ExpectWholeOrNothing(&fuzz::ToolCases, GetParam()); }
INSTANTIATE_TEST_SUITE_P(Tools, ToolOutputs, ::testing::Range(0, 20));

class WorkerReplaceQuestion : public ::testing::TestWithParam<int> {};
TEST_P(WorkerReplaceQuestion, AskedOnceKeptOnNoReplacedWholeOnYes) { ExpectAskedBeforeReplacing(&fuzz::Cases, GetParam()); }
INSTANTIATE_TEST_SUITE_P(Workers, WorkerReplaceQuestion, ::testing::Range(0, 45));

class ToolReplaceQuestion : public ::testing::TestWithParam<int> {};
TEST_P(ToolReplaceQuestion, AskedOnceKeptOnNoReplacedWholeOnYes) { ExpectAskedBeforeReplacing(&fuzz::ToolCases, GetParam()); }
INSTANTIATE_TEST_SUITE_P(Tools, ToolReplaceQuestion, ::testing::Range(0, 20));

}  // namespace
}  // namespace velmora
