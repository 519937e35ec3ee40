// The RTK runs that write several outputs (a workbook among them) put them in place in one commit,
// as every other run does: a name that cannot be made is refused before anything is written, a
// rename that fails after others is told with the files that already hold the new run, and a run
// killed between two renames is told by the next run on the same targets.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <functional>

#include "platform/replacing_file.h"
#include "platform/text_writer.h"
#include "rtk_support.h"
#include "rtkcheck/rtk_codelist.h"
#include "rtkcheck/rtk_merge.h"
#include "rtksections/rtk_extract.h"
#include "rtksections/rtk_onestep.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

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

QString Half(const char* side) {
  QString text;
  for (const char* s : {"0+000", "0+100"}) text += QString("%1,n,1000,2000,10\n%2a,,1001,2000,10\n%2b,,1002,2000,10\n").arg(QLatin1String(s), QLatin1String(side));
  return text;
}

struct RunRow {
  const char* name;
  // Writes the inputs into the folder and sets the job.
  std::function<void(TempDir&, AppState&, Ui&)> prepare;
  // The outputs, in the order the run puts them in place.
  QStringList outputs;
  // True when the run ended whole.
  std::function<bool(AppState&, Ui&)> run;
  // The next run on the same targets, up to its question.
  std::function<void(AppState&, Ui&)> ask;
  int refused;    // the output whose name is made a FIFO
  int failAt;     // the output whose rename fails
  int killAfter;  // the renames before the kill
};

const RunRow kRows[] = {
    {"one-step conversion into a workbook category",
     [](TempDir& dir, AppState& s, Ui&) {
       const QString input = dir.path("raw.dat");
       WriteGbk(input, "0+000,n,594010.000,5222600.000,100.00\n1,hz,594000.000,5222600.000,101.00\n"
                       "2,,594016.500,5222600.000,99.50\n0+100,N,594020.000,5222700.000,95.00\n"
                       "3,hz,594000.000,5222700.000,96.00\n4,abc,594030.000,5222700.000,94.123\n"
                       "5,hy,594045.000,5222700.000,95.5\n");
       SetOneStepJob(s, input, dir.path("out.dat"), "yancheng-lianghang-xls");
       s.rtk.RtkNameText = dir.path("report.txt");  // the undefined code "abc" is reported
     },
     {"out.ccl", "outzd.txt", "out.xls", "report.txt"},
     [](AppState& s, Ui& ui) {
       Windows w;
       return RunRtkOneStep(s, ui, w) == RtkOneStepEnd::Summary;
     },
     [](AppState& s, Ui& ui) { MayReplaceRtkOneStepOutputs(s, ui); },
     2, 2, 2},
    {"code-list conversion into a workbook category",
     [](TempDir& dir, AppState& s, Ui&) {
       const QString input = dir.path("road(点距高代).txt");
       WriteGbk(input, "0+000\n1,-10.0,101.00,hz\n0+000,0.0,100.00,dx\n2,6.5,99.50,\n"
                       "0+100\n3,-20.0,96.00,hz\n4,10.0,94.12,\n0+100,0.0,95.00,dx\n");
       s.job.DataFileName = input;
       s.job.SourceFileName = dir.path("road.ccl");
       s.job.FileFilterCode = "danyi";
       s.job.SourceLayoutCode = "yancheng-lianghang-xls";
       s.rtk.WaterDepthMode = "bukaolvDeep";
       s.rtk.DepthMode = 10;
       s.rtk.RtkNameText = dir.path("road(非定义代码).txt");  // no undefined code: not written
     },
     {"road.ccl", "roadzd.txt", "road.xls"},
     [](AppState& s, Ui& ui) {
       Windows w;
       return WritePointDistanceCodeFormats(s, ui, w) == RtkConversionEnd::Summary;
     },
     [](AppState& s, Ui& ui) { MayReplaceRtkConversionOutputs(s, ui); },
     2, 1, 1},
    {"extraction of one section",
     [](TempDir& dir, AppState& s, Ui& ui) {
       const QString input = dir.path("0+100.dat");
       WriteGbk(input, "p1,hz,594117.433,5222637.426,118.38\np2,,594121.703,5222637.426,118.01\n"
                       "p3,dx,594126.383,5222637.426,117.72\np4,hy,594136.483,5222637.426,117.18\n");
       SetExtractJob(s, ui, input, dir.path("out.ccl"), "jsy");
     },
     {"out.ccl", "out.cgh"},
     [](AppState& s, Ui& ui) {
       Windows w;
       return ExtractRtkSection(s, ui, w) == RtkExtractEnd::Written;
     },
     // Its question is asked by the run itself.
     [](AppState& s, Ui& ui) {
       Windows w;
       ExtractRtkSection(s, ui, w);
     },
     1, 1, 1},
    {"merge of three coordinate files",
     [](TempDir& dir, AppState& s, Ui&) {
       WriteGbk(dir.path("l.dat"), Half("L"));
       WriteGbk(dir.path("r.dat"), Half("R"));
       WriteGbk(dir.path("m.dat"), Half("M"));
       s.job.InputFileName = dir.path("l.dat");
       s.job.SecondFileName = dir.path("r.dat");
       s.job.AuxFileName = dir.path("m.dat");
       s.job.DataFileName = dir.path("out.dat");
     },
     // One output (the first pass goes into a hidden file of the run's own): nothing lies between
     // two renames.
     {"out.dat"},
     [](AppState& s, Ui& ui) {
       Windows w;
       return MergeThreeRtkCoordinateFiles(s, ui, w) == RtkMergeEnd::Merged;
     },
     [](AppState& s, Ui& ui) {
       Windows w;
       MergeThreeRtkCoordinateFiles(s, ui, w);
     },
     0, 0, 0},
};

QStringList Entries(const QString& dir) {
  QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  entries.sort();
  return entries;
}

QByteArray Earlier(const QString& name) { return "earlier " + name.toUtf8() + "\r\n"; }

// A fresh folder holding the row's inputs and an earlier file under each output's name.
struct Case {
  explicit Case(const RunRow& row) : row(row) {
    row.prepare(dir, state, ui);
    for (const QString& name : row.outputs) {
      paths << dir.path(name);
      WriteBytes(paths.back(), Earlier(name));
    }
    ui.answerAllWithFirstButton();
  }
  bool run() { return row.run(state, ui); }
  bool says(const QString& text) const {
    for (const RecordedMessage& m : ui.messages()) {
      if (m.text == text) return true;
    }
    return false;
  }
  const RunRow& row;
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  QStringList paths;
};

// Runs `check` on every row, with the outputs staged in unnamed files and in named hidden files.
void EveryRowBothWays(const std::function<void(const RunRow&)>& check) {
  for (const bool unnamed : {true, false}) {
    ReplacingFileMayBeUnnamed = unnamed;
    for (const RunRow& row : kRows) {
      SCOPED_TRACE(std::string(row.name) + (unnamed ? ", unnamed files" : ", named hidden files"));
      check(row);
    }
  }
  ReplacingFileMayBeUnnamed = true;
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
    CommitAllBeforeRenames = [&] {
      QFile::remove(failing);
      QDir().mkpath(failing + "/x");
    };
    const bool whole = c.run();
    CommitAllBeforeRenames = nullptr;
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
    CommitAllStopsAfterRenames = row.killAfter;
    EXPECT_FALSE(killed.run());
    CommitAllStopsAfterRenames = -1;
    for (qsizetype i = 0; i < killed.paths.size(); ++i) {
      EXPECT_EQ(ReadBytes(killed.paths[i]) == Earlier(row.outputs[i]), i >= row.killAfter) << row.outputs[i].toStdString();
    }

    AppState next;
    ScriptedUi ui;
    ui.answerAllWithFirstButton();
    row.prepare(killed.dir, next, ui);
    row.ask(next, ui);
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
    row.ask(next, again);
    for (const RecordedMessage& m : again.messages()) EXPECT_FALSE(m.text.startsWith("上次计算在替换文件时中断"));
  });
}

}  // namespace
}  // namespace velmora::test
