// The range of every transformation is a range of values: a station's prefix ("K", "ZK", a place
// name) is text beside its value, so an end typed with or without it ends the run at the same
// section, and a station past the end is past it by value.
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include "app/app_state.h"
#include "fieldcalc/station_value.h"
#include "support/scripted_ui.h"
#include "support/transform_runs.h"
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
       ConversionBoxes b;
       b.RawFileName = d.path(QStringLiteral("in.txt"));
       b.SaveFileName = d.path(QStringLiteral("out.txt"));  // written as out.cgh
       b.StartStationText = st.job.StartStationText;
       b.EndStationText = st.job.EndStationText;
       b.SourceLayoutCodeP = QStringLiteral("ccl");
       b.OutputFormatCode = QStringLiteral("cgh");
       fuzz::RunConversion(b, st, ui, p);
     },
     "out.cgh"},
    {"result swap", CclLine,
     [](AppState& st, Ui& ui, Ports&, const TempDir& d) {
       ResultSwapBoxes b;
       b.InputFileName = d.path(QStringLiteral("in.txt"));
       b.SaveFileName = d.path(QStringLiteral("out.txt"));
       b.StartStationText = st.job.StartStationText;
       b.EndStationText = st.job.EndStationText;
       fuzz::RunResultSwap(b, st, ui);
     },
     "out.txt"},
    {"raw swap", [](const QString& s) { return s + QStringLiteral(",-5,80,5,81p\n"); },
     [](AppState& st, Ui& ui, Ports&, const TempDir& d) {
       RawSwapBoxes b;
       b.InputFileName = d.path(QStringLiteral("in.txt"));
       b.SaveFileName = d.path(QStringLiteral("out.txt"));
       b.StartStationText = st.job.StartStationText;
       b.EndStationText = st.job.EndStationText;
       b.levellingBook = false;
       fuzz::RunRawSwap(b, st, ui);
     },
     "out.txt"},
    {"merge", CclLine,
     [](AppState& st, Ui& ui, Ports&, const TempDir& d) {
       // The second file names the first's sections without a prefix: the same sections by value.
       QString sub;
       for (const QString& line : ReadGbk(d.path(QStringLiteral("in.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
         sub += StationNumberPart(line.section(QLatin1Char(','), 0, 0)).toString() + QStringLiteral(",1,1,0,79,QWG,0,0\n");
       }
       WriteGbk(d.path(QStringLiteral("sub.txt")), sub);
       MergeBoxes b;
       b.MergeMainFileName = d.path(QStringLiteral("in.txt"));
       b.MergeSubFileName = d.path(QStringLiteral("sub.txt"));
       b.MergedFileName = d.path(QStringLiteral("out.txt"));
       b.StartStationText = st.job.StartStationText;
       b.EndStationText = st.job.EndStationText;
       b.designCopy = false;
       b.side = MergeSide::SameCentre;
       fuzz::RunMerge(b, st, ui);
     },
     "out.txt"},
    {"elevation shift", CclLine,
     [](AppState& st, Ui& ui, Ports& p, const TempDir& d) {
       QFile::rename(d.path(QStringLiteral("in.txt")), d.path(QStringLiteral("in.ccl")));
       ElevationShiftBoxes b;
       b.InputFileName = d.path(QStringLiteral("in.ccl"));
       b.SaveFileName = d.path(QStringLiteral("out.ccl"));
       b.StartStationText = st.job.StartStationText;
       b.EndStationText = st.job.EndStationText;
       b.ElevationShiftText = QStringLiteral("1");
       fuzz::RunElevationShift(b, st, ui, p);
     },
     "out.ccl"},
    {"renumbering reversal", [](const QString& s) { return s + QStringLiteral(",tail\n"); },
     [](AppState& st, Ui& ui, Ports& p, const TempDir& d) {
       RenumberBoxes b;
       b.InputFileName = d.path(QStringLiteral("in.txt"));
       b.SaveFileName = d.path(QStringLiteral("out.ccl"));
       b.StartStationText = st.job.StartStationText;
       b.EndStationText = st.job.EndStationText;
       b.mode = RenumberMode::Reversal;
       fuzz::RunRenumbering(b, st, ui, p);
     },
     "out.ccl"},
};

Outcome RunTool(const Tool& tool, const QString& prefix, const QString& start, const QString& end,
                const QStringList& stations = {QStringLiteral("0+000"), QStringLiteral("0+100"), QStringLiteral("0+200")}) {
  TempDir dir;
  QString text;
  for (const QString& s : stations) text += tool.line(prefix + s);
  WriteGbk(dir.path(QStringLiteral("in.txt")), text);
  AppState state;
  state.job.StationKindFlag = StationFormKind::Standard;
  state.job.StartStationText = start;
  state.job.EndStationText = end;
  state.job.SheetParameterCount = 0;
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

// Past the end by value: an end between two sections ends the run after the last section before it,
// whatever the prefixes: the output holds 0+000 and 0+100, never 0+200, and the end message names
// 0+100 (the renumbering's reversal refuses an end that is no station of its file, its own rule:
// "两个参数不一致", nothing written).
TEST(RangeValues, PastTheEndEndsAfterTheLastSectionBeforeIt) {
  for (const Tool& tool : kTools) {
    const Outcome past = RunTool(tool, QStringLiteral("K"), QStringLiteral("0+000"), QStringLiteral("0+150"));
    SCOPED_TRACE(tool.name);
    ASSERT_FALSE(past.messages.isEmpty());
    const QString last = past.messages.back();
    EXPECT_FALSE(last.contains(QStringLiteral("终点桩号输入有问题"))) << last.toStdString();
    if (last.contains(QStringLiteral("两个参数不一致"))) {
      EXPECT_TRUE(past.output.isEmpty()) << past.output.toStdString();
      continue;
    }
    EXPECT_TRUE(last.contains(QStringLiteral("K0+100"))) << last.toStdString();
    EXPECT_TRUE(past.output.contains(QStringLiteral("0+100"))) << past.output.toStdString();
    EXPECT_FALSE(past.output.contains(QStringLiteral("0+200"))) << past.output.toStdString();
  }
}

// A station before the origin, "0-050", is -50 m in every tool, standard like "0+000": the run over
// [0-050, 0+000] ends as the run over [0+000, 0+100] does, with its one end message and no question
// about a missing "+" (the conversion asked "桩号位置无+符号", the shift stopped "桩号位置后无桩号").
TEST(RangeValues, AStationBeforeTheOriginIsStandard) {
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.name);
    const Outcome plain = RunTool(tool, QString(), QStringLiteral("0+000"), QStringLiteral("0+100"));
    const Outcome west = RunTool(tool, QString(), QStringLiteral("0-050"), QStringLiteral("0+000"),
                                 {QStringLiteral("0-050"), QStringLiteral("0+000"), QStringLiteral("0+100")});
    ASSERT_EQ(west.messages.size(), plain.messages.size()) << west.messages.join(QLatin1Char('/')).toStdString();
    for (int i = 0; i < west.messages.size(); ++i) {
      EXPECT_EQ(west.messages[i].section(QLatin1Char('|'), 0, 0), plain.messages[i].section(QLatin1Char('|'), 0, 0));
    }
    // The west section is written (the reversal counts it 50 m from the end 0+000), and the run
    // ends at 0+000.
    const QString written = QLatin1String(tool.name) == QLatin1String("renumbering reversal") ? QStringLiteral("0+050,tail")
                                                                                              : QStringLiteral("0-050");
    EXPECT_TRUE(west.output.contains(written)) << west.output.toStdString() << west.messages.join(QLatin1Char('/')).toStdString();
    EXPECT_FALSE(west.output.contains(QStringLiteral("0+100"))) << west.output.toStdString();
  }
}

}  // namespace
}  // namespace velmora::test
