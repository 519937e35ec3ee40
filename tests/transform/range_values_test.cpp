// The range of every transformation is a range of values: a station's prefix ("K", "ZK", a place
// name) is text beside its value, so an end typed with or without it ends the run at the same
// section, and a station past the end is past it by value.
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "transform/chainage_renumber.h"
#include "transform/elevation_shift.h"
#include "transform/format_conversion.h"
#include "transform/merge_sections.h"
#include "transform/raw_swap.h"
#include "transform/result_swap.h"

namespace velmora::test {
namespace {

struct Ports : FormatConversionPort, ShiftPort, RenumberPort {
  void clearSourceBox() override {}
  void showZhuanhuan() override {}
  void clearFileBoxes() override {}
  void clearInputBox() override {}
  void clearOutputBox() override {}
  void setStatus(const QString&) override {}
};

// What a run leaves: its messages (title | text) and its output file ("" when none was written).
struct Outcome {
  QStringList messages;
  QString output;
};

// A tool: the lines of its input for three stations, and a run of it over [start, end].
struct Tool {
  const char* name;
  QString (*line)(const QString& station);
  std::function<void(AppState&, Ui&, Ports&, const TempDir&)> run;
  const char* outName;
};

QString CclLine(const QString& s) { return s + QStringLiteral(",2,1,0,80,5,81,QWG,0,0\n"); }

const Tool kTools[] = {
    {"conversion", CclLine,
     [](AppState& st, Ui& ui, Ports& p, const TempDir& d) {
       st.job.RawFileName = d.path(QStringLiteral("in.txt"));
       st.job.SaveFileName = d.path(QStringLiteral("out.txt"));
       st.job.SourceLayoutCodeP = QStringLiteral("ccl");
       st.job.OutputFormatCode = QStringLiteral("cgh");
       ConvertSectionResultFormat(st, ui, p);
     },
     "out.txt"},
    {"result swap", CclLine,
     [](AppState& st, Ui& ui, Ports&, const TempDir& d) {
       st.job.InputFileName = d.path(QStringLiteral("in.txt"));
       st.job.SourceFileName = d.path(QStringLiteral("out.txt"));
       st.job.SourceLayoutCodeP = QStringLiteral("ccl");
       st.job.DirectionModeCode = QStringLiteral("y");
       SwapResultFileLeftRight(st, ui);
     },
     "out.txt"},
    {"raw swap", [](const QString& s) { return s + QStringLiteral(",-5,80,5,81p\n"); },
     [](AppState& st, Ui& ui, Ports&, const TempDir& d) {
       st.job.InputFileName = d.path(QStringLiteral("in.txt"));
       st.job.SourceFileName = d.path(QStringLiteral("out.txt"));
       st.job.MethodCode = QStringLiteral("QWG");
       SwapRawDataLeftRight(st, ui);
     },
     "out.txt"},
    {"merge", CclLine,
     [](AppState& st, Ui& ui, Ports&, const TempDir& d) {
       // The second file names its sections without a prefix: the same sections by value.
       WriteGbk(d.path(QStringLiteral("sub.txt")), QStringLiteral("0+000,1,1,0,79,QWG,0,0\n0+100,1,1,0,79,QWG,0,0\n"
                                                                  "0+200,1,1,0,79,QWG,0,0\n"));
       st.job.MergeMainFileName = d.path(QStringLiteral("in.txt"));
       st.job.MergeSubFileName = d.path(QStringLiteral("sub.txt"));
       st.job.MergedFileName = d.path(QStringLiteral("out.txt"));
       st.job.MergeModeFlag = QStringLiteral("y");
       st.job.MergeSideCode = QStringLiteral("1");
       st.job.FileFilterCode = QStringLiteral("n");
       MergeTwoSectionFiles(st, ui);
     },
     "out.txt"},
    {"elevation shift", CclLine,
     [](AppState& st, Ui& ui, Ports& p, const TempDir& d) {
       QFile::rename(d.path(QStringLiteral("in.txt")), d.path(QStringLiteral("in.ccl")));
       st.job.SourceFileName = d.path(QStringLiteral("in.ccl"));
       st.job.InputFileName = d.path(QStringLiteral("out.ccl"));
       st.job.FileFilterCode = QStringLiteral("*.ccl");
       st.job.MethodCode = QStringLiteral("shuru");
       st.job.ElevationShiftValue = 1;
       ShiftSectionElevations(st, ui, p);
     },
     "out.ccl"},
    {"renumbering reversal", [](const QString& s) { return s + QStringLiteral(",tail\n"); },
     [](AppState& st, Ui& ui, Ports& p, const TempDir& d) {
       st.job.DataFileName = d.path(QStringLiteral("in.txt"));
       st.job.SourceFileName = d.path(QStringLiteral("out.ccl"));
       st.job.DirectionModeCode = QStringLiteral("fanpai");
       RenumberLineChainage(st, ui, p);
     },
     "out.ccl"},
};

Outcome RunTool(const Tool& tool, const QString& prefix, const QString& start, const QString& end) {
  TempDir dir;
  QString text;
  for (const char* s : {"0+000", "0+100", "0+200"}) text += tool.line(prefix + QLatin1String(s));
  WriteGbk(dir.path(QStringLiteral("in.txt")), text);
  AppState state;
  state.job.StationKindFlag = QStringLiteral("y");
  state.job.StartStationText = start;
  state.job.EndStationText = end;
  state.current.CentreElevation = 0;
  ScriptedUi ui;
  Ports ports;
  tool.run(state, ui, ports, dir);
  Outcome o;
  for (const RecordedMessage& m : ui.messages()) o.messages << m.title + QLatin1Char('|') + m.text;
  const QString out = dir.path(QString::fromLatin1(tool.outName));
  if (QFileInfo::exists(out)) o.output = ReadGbk(out);
  return o;
}

// The file's stations carry a prefix, the boxes none (and the other way round): the run ends at
// 0+100 as it does when both are written alike, with its end message, not "终点桩号输入有问题",
// "两个参数不一致" or a run to the end of the file.
TEST(RangeValues, EndTypedWithoutThePrefixEndsAtItsSection) {
  for (const Tool& tool : kTools) {
    const Outcome plain = RunTool(tool, QString(), QStringLiteral("0+000"), QStringLiteral("0+100"));
    ASSERT_FALSE(plain.output.isEmpty()) << tool.name << ": " << plain.messages.join(QLatin1Char('/')).toStdString();
    ASSERT_FALSE(plain.output.contains(QStringLiteral("0+200"))) << tool.name;
    for (const char* prefix : {"K", "ZK", "闸上"}) {
      const QString p = QString::fromUtf8(prefix);
      for (const auto& [start, end] : {std::pair{QStringLiteral("0+000"), QStringLiteral("0+100")},
                                      std::pair{p + QStringLiteral("0+000"), p + QStringLiteral("0+100")}}) {
        const Outcome prefixed = RunTool(tool, p, start, end);
        SCOPED_TRACE(std::string(tool.name) + " " + prefix + " " + end.toStdString());
        ASSERT_EQ(prefixed.messages.size(), plain.messages.size()) << prefixed.messages.join(QLatin1Char('/')).toStdString();
        EXPECT_FALSE(prefixed.messages.join(QLatin1Char('/')).contains(QStringLiteral("终点桩号输入有问题")));
        // The same sections: the output less the prefix is the plain run's.
        QString unprefixed = prefixed.output;
        unprefixed.remove(p);
        EXPECT_EQ(unprefixed, plain.output);
      }
      // Prefixed boxes over a plain file: the same run again.
      const Outcome boxes = RunTool(tool, QString(), p + QStringLiteral("0+000"), p + QStringLiteral("0+100"));
      EXPECT_EQ(boxes.output, plain.output) << tool.name << " " << prefix;
    }
  }
}

// Past the end by value: an end between two sections ends the run with the tool's past-the-end
// refusal (or the renumbering's mismatch) and nothing written, whatever the prefixes.
TEST(RangeValues, PastTheEndIsRefusedByValue) {
  for (const Tool& tool : kTools) {
    const Outcome past = RunTool(tool, QStringLiteral("K"), QStringLiteral("0+000"), QStringLiteral("0+150"));
    SCOPED_TRACE(tool.name);
    ASSERT_FALSE(past.messages.isEmpty());
    const QString last = past.messages.back();
    EXPECT_TRUE(last.contains(QStringLiteral("终点桩号输入有问题")) || last.contains(QStringLiteral("两个参数不一致")))
        << last.toStdString();
    EXPECT_TRUE(past.output.isEmpty()) << past.output.toStdString();
  }
}

}  // namespace
}  // namespace velmora::test
