// The RTK runs that write several outputs (a workbook among them) put them in place in one commit,
// as every other run does: a name that cannot be made is refused before anything is written, a
// rename that fails after others is told with the files that already hold the new run, and a run
// killed between two renames is told by the next run on the same targets.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/replacing_file.h"
#include "platform/text_writer.h"
#include "rtk_support.h"
#include "rtkcheck/rtk_codelist.h"
#include "rtkcheck/rtk_merge.h"
#include "rtksections/rtk_extract.h"
#include "rtksections/rtk_onestep.h"
#include "support/commit_faults.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "support/tool_table_parts.h"

namespace velmora::test {
namespace {

// The windows of the four runs, doing nothing.
class Windows : public RtkOneStepPort, public RtkExtractPort, public RtkConversionPort, public RtkMergePort {
 public:
  void setStatusText(const QString&) override {}
  void clearInputBox() override {}
  void clearOutputBox() override {}
  void unloadWindow() override {}
  void clearInputBoxes() override {}
};

// A row of the table of tools (fuzz/support/tool_table.h) by its name.
const fuzz::ToolRow& TableRow(const char* name) {
  for (const fuzz::ToolRow& row : fuzz::ToolTable()) {
    if (QLatin1String(row.name) == QLatin1String(name)) return row;
  }
  ADD_FAILURE() << "no row " << name;
  std::abort();
}

bool Said(const Ui& ui, const QString& words);

struct RunRow {
  const char* name;
  // The table's row whose seed is the input, as the user names it.
  const char* row;
  // The outputs, in the order the run puts them in place.
  QStringList outputs;
  // The run: the row's own (empty), or the row's window with a box changed; true when it ended whole.
  std::function<bool(AppState&, Ui&, const fuzz::ToolJob&)> run;
  int refused;    // the output whose name is made a FIFO
  int failAt;     // the output whose rename fails
  int killAfter;  // the renames before the kill
};

// The code-list row's window with the two-row workbook as its category (the one-step row's likewise).
Made<RtkConversionJob> WorkbookConversion(const fuzz::ToolJob& t) {
  RtkConversionBoxes boxes = fuzz::RtkConversionRowBoxes(t);
  boxes.category = "yancheng-lianghang-xls";
  return MakeRtkConversionJob(boxes);
}

const RunRow kRows[] = {
    {"one-step conversion into a workbook category", "rtk_onestep",
     {"out.ccl", "outzd.txt", "out.xls"},
     [](AppState&, Ui& ui, const fuzz::ToolJob& t) {
       RtkOneStepBoxes boxes = fuzz::RtkOneStepRowBoxes(t);
       boxes.category = "yancheng-lianghang-xls";
       const auto made = MakeRtkOneStepJob(boxes);
       if (!made.shownTo(ui) || !MayReplaceRtkOneStepOutputs(made.job(), ui)) return false;
       Windows w;
       return RunRtkOneStep(made.job(), ui, w).end == RtkOneStepEnd::Summary;
     },
     2, 2, 2},
    {"code-list conversion into a workbook category", "rtk_codelist",
     {"out.ccl", "outzd.txt", "out.xls"},
     [](AppState& s, Ui& ui, const fuzz::ToolJob& t) {
       const auto made = WorkbookConversion(t);
       if (!made.shownTo(ui) || !MayReplaceRtkConversionOutputs(made.job(), ui)) return false;
       Windows w;
       return WritePointDistanceCodeFormats(made.job(), s, ui, w) == RtkConversionEnd::Summary;
     },
     2, 1, 1},
    {"extraction of one section", "rtk_extract", {"out.ccl", "out.cgh"}, {}, 1, 1, 1},
    // One output (the first pass goes into a hidden file of the run's own): nothing lies between two
    // renames.
    {"merge of three coordinate files", "rtk_merge_three", {"merged.dat"}, {}, 0, 0, 0},
};

QStringList Entries(const QString& dir) {
  QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  entries.sort();
  return entries;
}

QByteArray Earlier(const QString& name) { return "earlier " + name.toUtf8() + "\r\n"; }

// A fresh folder holding the row's input (in a folder of its own, where the merge's copies of it go)
// and an earlier file under each output's name.
struct Case {
  explicit Case(const RunRow& row) : row(row), table(TableRow(row.row)) {
    QDir().mkpath(dir.path("in"));
    job.input = dir.path(QStringLiteral("in/") + QLatin1String(table.inputName));
    job.outDir = dir.path();
    WriteBytes(job.input, table.seed);
    for (const QString& name : row.outputs) {
      paths << dir.path(name);
      WriteBytes(paths.back(), Earlier(name));
    }
    ui.answerAllWithFirstButton();
  }
  bool run() { return RunOf(row, table)(state, ui, job); }
  // The run as declared: the row's question (where the window asks it), then its run.
  static std::function<bool(AppState&, Ui&, const fuzz::ToolJob&)> RunOf(const RunRow& row, const fuzz::ToolRow& table) {
    if (row.run) return row.run;
    return [&table](AppState& s, Ui& ui, const fuzz::ToolJob& t) {
      if (table.ask && !table.ask(s, ui, t)) return false;
      table.run(s, ui, t);
      return Said(ui, table.success);
    };
  }
  bool says(const QString& text) const {
    for (const RecordedMessage& m : ui.messages()) {
      if (m.text == text) return true;
    }
    return false;
  }
  const RunRow& row;
  const fuzz::ToolRow& table;
  TempDir dir;
  fuzz::ToolJob job;
  AppState state;
  ScriptedUi ui;
  QStringList paths;
};

bool Said(const Ui& ui, const QString& words) {
  for (const RecordedMessage& m : static_cast<const ScriptedUi&>(ui).messages()) {
    if (m.text.contains(words)) return true;
  }
  return false;
}

// Runs `check` on every row, with the outputs staged in unnamed files and in named hidden files.
void EveryRowBothWays(const std::function<void(const RunRow&)>& check) {
  for (const bool unnamed : {true, false}) {
    test::ScopedCommitFaults staging;
    staging.unnamed = unnamed;
    for (const RunRow& row : kRows) {
      SCOPED_TRACE(std::string(row.name) + (unnamed ? ", unnamed files" : ", named hidden files"));
      check(row);
    }
  }
}

TEST(RtkCommit, AnOutputThatCannotBeMadeIsRefusedBeforeAnythingIsWritten) {
  EveryRowBothWays([](const RunRow& row) {
    Case c(row);
    const QString fifo = c.paths[row.refused];
    ASSERT_TRUE(QFile::remove(fifo));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    const QStringList before = Entries(c.dir.path());
    EXPECT_FALSE(c.run());
    EXPECT_TRUE(c.says("存盘文件名不是普通文件（管道、设备等），无法写入：" + QDir::toNativeSeparators(fifo)));
    // Nothing beside the outputs (no first pass, no workbook begun), every earlier file as it was.
    EXPECT_EQ(Entries(c.dir.path()), before);
    for (qsizetype i = 0; i < c.paths.size(); ++i) {
      if (i != row.refused) {
        EXPECT_EQ(ReadBytes(c.paths[i]), Earlier(row.outputs[i])) << row.outputs[i].toStdString();
      }
    }
  });
}

// The target of one output becomes a folder after every output is stored: its rename fails. The
// outputs renamed before it hold the new run and are named as such; it and the ones after it keep
// their earlier files; no message names a replaced file as failed.
TEST(RtkCommit, ARenameThatFailsIsToldWithTheFilesAlreadyReplaced) {
  EveryRowBothWays([](const RunRow& row) {
    Case c(row);
    const QString failing = c.paths[row.failAt];
    std::optional<test::ScopedCommitFaults> faults(std::in_place);
    faults->beforeAllRenames = [&] {
      QFile::remove(failing);
      QDir().mkpath(failing + "/x");
    };
    const bool whole = c.run();
    faults.reset();
    EXPECT_FALSE(whole);
    const QStringList replaced = c.paths.mid(0, row.failAt);
    EXPECT_TRUE(c.says(CommitFailedMessage({failing, replaced})));
    for (const RecordedMessage& m : c.ui.messages()) EXPECT_FALSE(m.text.contains("成果不完整")) << m.text.toStdString();
    for (qsizetype i = 0; i < c.paths.size(); ++i) {
      if (i == row.failAt) continue;
      // Replaced before the failure, or kept after it.
      EXPECT_EQ(ReadBytes(c.paths[i]) == Earlier(row.outputs[i]), i > row.failAt) << row.outputs[i].toStdString();
    }
    // No hidden file is left behind but the commit's note, where a file was replaced before the
    // failure (the next run tells of the mixed set, as after a kill).
    const QString note = QFileInfo(QFile::decodeName(RenamesNoteName(QFileInfo(c.paths[0]).absoluteFilePath()))).fileName();
    for (const QString& entry : Entries(c.dir.path())) {
      EXPECT_TRUE(!entry.startsWith('.') || (entry == note && row.failAt > 0)) << entry.toStdString();
    }
  });
}

// A run killed between two renames (simulated: the commit stops there): the next run on the same
// targets tells, before its question, which files hold the killed run's output and which do not,
// once. A run of one output has no two renames, and nothing to tell.
TEST(RtkCommit, ARunKilledBetweenRenamesIsToldByTheNextRun) {
  EveryRowBothWays([](const RunRow& row) {
    Case killed(row);
    std::optional<test::ScopedCommitFaults> faults(std::in_place);
    faults->stopAfterRenames = row.killAfter;
    EXPECT_FALSE(killed.run());
    faults.reset();
    for (qsizetype i = 0; i < killed.paths.size(); ++i) {
      EXPECT_EQ(ReadBytes(killed.paths[i]) == Earlier(row.outputs[i]), i >= row.killAfter) << row.outputs[i].toStdString();
    }

    // The next run on the same targets, up to its question (answered 是: it runs whole).
    AppState next;
    ScriptedUi ui;
    ui.answerAllWithFirstButton();
    Case::RunOf(row, killed.table)(next, ui, killed.job);
    const QString told = QStringLiteral("上次计算在替换文件时中断，下列文件已是上次计算的结果，原有文件已被替换：\r") +
                         killed.paths.mid(0, row.killAfter).join('\r') + QStringLiteral("\r下列文件未被替换：\r") +
                         killed.paths.mid(row.killAfter).join('\r');
    const bool tells = row.killAfter > 0 && row.outputs.size() >= 2;
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().front().text == told, tells) << ui.messages().front().text.toStdString();
    if (!tells) {
      for (const RecordedMessage& m : ui.messages()) EXPECT_FALSE(m.text.startsWith("上次计算在替换文件时中断")) << m.text.toStdString();
    }
    // Told once: the note is gone.
    ScriptedUi again;
    again.answerAllWithFirstButton();
    Case::RunOf(row, killed.table)(next, again, killed.job);
    for (const RecordedMessage& m : again.messages()) EXPECT_FALSE(m.text.startsWith("上次计算在替换文件时中断"));
  });
}

}  // namespace
}  // namespace velmora::test
