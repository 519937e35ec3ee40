// The station boxes of every drawer (and of the conversion and the data report beside them) are read
// once, by value, by the window's job function: a text the window cannot read is refused at OK, with
// the words, title and icon the window has always shown for it and the focus on the box at fault, so
// nothing is opened or asked about before; a range it reads reaches the run as its two values.
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "crosssection/cross_section_job.h"
#include "largesection/gs_job.h"
#include "largesection/large_section_job.h"
#include "largesection/large_section_report.h"
#include "profile/profile_job.h"
#include "support/test_files.h"
#include "support/tool_table_parts.h"
#include "transform/format_conversion.h"

namespace velmora {
namespace {

// What OK made of the two boxes: the refusal, or the values the run takes.
struct Outcome {
  std::optional<BoxRefusal> refusal;
  double start = 0;
  double end = 0;
};

template <class Job>
Outcome Of(const Made<Job>& made) {
  Outcome o;
  if (!made) {
    o.refusal = made.refusal();
    return o;
  }
  o.start = made.job().StartStationValue;
  o.end = made.job().EndStationValue;
  return o;
}

struct Drawer {
  const char* name;
  // The window's OK with the row's boxes and the two station boxes as typed.
  std::function<Outcome(const fuzz::ToolJob&, const QString& start, const QString& end)> ok;
  QString title;
  QString startBox, endBox;
  // The window's words for a text it cannot read, typed into the start box (`start`) or the end box.
  std::function<QString(const QString& typed, bool start)> words;
};

QString EitherBox(const QString& typed, bool) {
  return QStringLiteral("桩号“%1”既不是桩号也不是数字，请重新输入起终点桩号！").arg(typed);
}
QString NamedBox(const QString& typed, bool start) {
  return QStringLiteral("%1“%2”既不是桩号也不是数字，请重新输入！").arg(start ? QStringLiteral("起点桩号") : QStringLiteral("终点桩号"), typed);
}

const std::vector<Drawer>& Drawers() {
  static const std::vector<Drawer> drawers{
      {"hdcad",
       [](const fuzz::ToolJob& t, const QString& start, const QString& end) {
         CrossSectionDrawingBoxes b = fuzz::CrossSectionWindowBoxes(t, "ccl");
         b.StartStationText = start;
         b.EndStationText = end;
         return Of(MakeCrossSectionDrawingJob(b));
       },
       QStringLiteral("绘制横断图"), QStringLiteral("Text1"), QStringLiteral("Text2"), EitherBox},
      {"hdcad workbook",
       [](const fuzz::ToolJob& t, const QString& start, const QString& end) {
         CrossSectionDrawingBoxes b = fuzz::CrossSectionWindowBoxes(t, "tyxhd");
         b.StartStationText = start;
         b.EndStationText = end;
         return Of(MakeCrossSectionDrawingJob(b));
       },
       QStringLiteral("绘制横断图"), QStringLiteral("Text1"), QStringLiteral("Text2"), EitherBox},
      {"gzhdcad",
       [](const fuzz::ToolJob& t, const QString& start, const QString& end) {
         GsDrawingBoxes b = fuzz::GsWindowBoxes(t, "ccl");
         b.StartStationText = start;
         b.EndStationText = end;
         return Of(MakeGsDrawingJob(b));
       },
       QStringLiteral("绘制横断图"), QStringLiteral("Text1"), QStringLiteral("Text2"), EitherBox},
      {"dhdcad",
       [](const fuzz::ToolJob& t, const QString& start, const QString& end) {
         LargeDrawingBoxes b = fuzz::LargeWindowBoxes(t);
         b.StartStationText = start;
         b.EndStationText = end;
         return Of(MakeLargeDrawingJob(b));
       },
       QStringLiteral("绘制大横断图参数提示"), QStringLiteral("Text2"), QStringLiteral("Text3"),
       [](const QString& typed, bool) { return QStringLiteral("桩号“%1”不是公里+米形式（如 0+000），无法确定绘图范围。").arg(typed); }},
      {"dhdxx",
       [](const fuzz::ToolJob& t, const QString& start, const QString& end) {
         LargeSectionReportBoxes b;
         b.SourceFileText = t.input;
         b.ReportFileText = t.outDir + QStringLiteral("/out(数据报告).csv");
         b.StartStationText = start;
         b.EndStationText = end;
         b.ParameterCountText = QStringLiteral("0");
         b.columns.fill(true);
         return Of(MakeLargeSectionReportJob(b));
       },
       QStringLiteral("绘制大横断绘图"), QStringLiteral("Text4"), QStringLiteral("Text5"), NamedBox},
      {"ssygs",
       [](const fuzz::ToolJob& t, const QString& start, const QString& end) {
         ConversionBoxes b;
         b.RawFileName = t.input;
         b.SaveFileName = t.outDir + QStringLiteral("/out.txt");
         b.StartStationText = start;
         b.EndStationText = end;
         b.ParameterCountText = QStringLiteral("0");
         b.SourceLayoutCodeP = QStringLiteral("ccl");
         b.OutputFormatCode = QStringLiteral("cgh");
         return Of(MakeConversionJob(b));
       },
       QStringLiteral("数据格式转换提示"), QStringLiteral("Text1"), QStringLiteral("Text2"), NamedBox},
      {"dyzdcad",
       [](const fuzz::ToolJob& t, const QString& start, const QString& end) {
         SingleProfileBoxes b = fuzz::SingleProfileWindowBoxes(t, SingleProfileStyle::Grid, "y");
         b.StartStationText = start;
         b.EndStationText = end;
         return Of(MakeSingleProfileJob(b));
       },
       QStringLiteral("绘单一纵断图错误提示"), QStringLiteral("Text1"), QStringLiteral("Text2"), EitherBox},
  };
  return drawers;
}

std::string Said(const Outcome& o) {
  return o.refusal ? (o.refusal->title + u'|' + o.refusal->text + u'|' + o.refusal->box).toStdString() : "no refusal";
}

// A text that is no station, in either box: refused at OK by the window's words, under its title with
// its icon, the focus on that box.
TEST(StationBoxRefusals, ATextThatIsNoStationIsRefusedAtOkOnItsBox) {
  test::TempDir dir;
  const fuzz::ToolJob t{dir.path(QStringLiteral("in.ccl")), dir.path(QString()), {}, {}};
  for (const Drawer& d : Drawers()) {
    for (const bool start : {true, false}) {
      for (const QString& typed : {QStringLiteral("1+2+3"), QStringLiteral("0+1O0")}) {
        SCOPED_TRACE(std::string(d.name) + (start ? " start " : " end ") + typed.toStdString());
        const Outcome o = start ? d.ok(t, typed, QStringLiteral("10+000")) : d.ok(t, QStringLiteral("0+000"), typed);
        ASSERT_TRUE(o.refusal.has_value());
        EXPECT_EQ(o.refusal->text, d.words(typed, start));
        EXPECT_EQ(o.refusal->title, d.title);
        EXPECT_EQ(o.refusal->icon, Icon::Critical);
        EXPECT_EQ(o.refusal->box, start ? d.startBox : d.endBox);
      }
    }
  }
}

// A range the window reads reaches the run as its values, the start's and the end's each in its place
// (a leading K dropped where the window drops it; a station before the origin by its value).
TEST(StationBoxRefusals, ARangeReachesTheRunAsItsValues) {
  test::TempDir dir;
  const fuzz::ToolJob t{dir.path(QStringLiteral("in.ccl")), dir.path(QString()), {}, {}};
  for (const Drawer& d : Drawers()) {
    SCOPED_TRACE(d.name);
    const Outcome o = d.ok(t, QStringLiteral("0+100"), QStringLiteral("2+350.5"));
    EXPECT_FALSE(o.refusal.has_value()) << Said(o);
    EXPECT_EQ(o.start, 100);
    EXPECT_EQ(o.end, 2350.5);
    const Outcome west = d.ok(t, QStringLiteral("0-050"), QStringLiteral("0+020"));
    EXPECT_FALSE(west.refusal.has_value()) << Said(west);
    EXPECT_EQ(west.start, -50);
    EXPECT_EQ(west.end, 20);
  }
  // The drawers that drop a typed K.
  for (const Drawer& d : Drawers()) {
    if (QByteArray(d.name).startsWith("dhd") || QByteArray(d.name) == "ssygs") continue;
    SCOPED_TRACE(d.name);
    const Outcome k = d.ok(t, QStringLiteral("K0+100"), QStringLiteral("k0+300"));
    EXPECT_FALSE(k.refusal.has_value()) << Said(k);
    EXPECT_EQ(k.start, 100);
    EXPECT_EQ(k.end, 300);
  }
}

// A plain number is a range box's value in the start box as in the end box: "1" to "7" is 1 m to
// 7 m in every drawer that takes it (the report once read the start "1" as 0 and the end "7" as 7).
TEST(StationBoxRefusals, APlainNumberIsReadAlikeInBothBoxes) {
  test::TempDir dir;
  const fuzz::ToolJob t{dir.path(QStringLiteral("in.ccl")), dir.path(QString()), {}, {}};
  for (const Drawer& d : Drawers()) {
    SCOPED_TRACE(d.name);
    const Outcome o = d.ok(t, QStringLiteral("1"), QStringLiteral("7"));
    if (o.refusal) continue;  // the drawers that take only the "+" form refuse both alike
    EXPECT_EQ(o.start, 1);
    EXPECT_EQ(o.end, 7);
  }
}

// Numbered sections: a box kept from the standard form is read by the number before its "+", its
// prefix dropped as the standard form drops it ("K3+100" is section 3, as "3+100" is), alike in every
// drawer; a box with no number before its "+" ("K+100") is refused at OK on its box. The numbered
// cross-section drawing once took "K0+100" as a range of NaN, the GS drawing as 0.
TEST(StationBoxRefusals, NumberedBoxesKeptFromTheStandardFormAreReadByValue) {
  test::TempDir dir;
  const fuzz::ToolJob t{dir.path(QStringLiteral("in.ccl")), dir.path(QString()), {}, {}};
  using Ok = std::function<Outcome(const QString&, const QString&)>;
  const std::vector<std::pair<const char*, Ok>> numbered{
      {"hdcad",
       [&t](const QString& start, const QString& end) {
         CrossSectionDrawingBoxes b = fuzz::CrossSectionWindowBoxes(t, "ccl");
         b.StationKindFlag = QStringLiteral("n");
         b.StartStationText = start;
         b.EndStationText = end;
         return Of(MakeCrossSectionDrawingJob(b));
       }},
      {"gzhdcad",
       [&t](const QString& start, const QString& end) {
         GsDrawingBoxes b = fuzz::GsWindowBoxes(t, "ccl");
         b.StationKindFlag = QStringLiteral("n");
         b.StartStationText = start;
         b.EndStationText = end;
         return Of(MakeGsDrawingJob(b));
       }},
      {"dhdcad",
       [&t](const QString& start, const QString& end) {
         LargeDrawingBoxes b = fuzz::LargeWindowBoxes(t);
         b.StationKindFlag = QStringLiteral("n");
         b.StartStationText = start;
         b.EndStationText = end;
         return Of(MakeLargeDrawingJob(b));
       }},
      {"dhdxx",
       [&t](const QString& start, const QString& end) {
         LargeSectionReportBoxes b;
         b.SourceFileText = t.input;
         b.ReportFileText = t.outDir + QStringLiteral("/out(数据报告).csv");
         b.standardStations = false;
         b.StartStationText = start;
         b.EndStationText = end;
         b.ParameterCountText = QStringLiteral("0");
         b.columns.fill(true);
         return Of(MakeLargeSectionReportJob(b));
       }},
      {"dyzdcad",
       [&t](const QString& start, const QString& end) {
         SingleProfileBoxes b = fuzz::SingleProfileWindowBoxes(t, SingleProfileStyle::Grid, "n");
         b.StartStationText = start;
         b.EndStationText = end;
         return Of(MakeSingleProfileJob(b));
       }},
  };
  for (const auto& [name, ok] : numbered) {
    SCOPED_TRACE(name);
    for (const auto& [start, end, first, last] : {std::tuple{"K3+100", "k7+000", 3.0, 7.0}, std::tuple{"3+100", "30+000", 3.0, 30.0},
                                                  std::tuple{"K0+100", "2", 0.0, 2.0}}) {
      SCOPED_TRACE(std::string(start) + " " + end);
      const Outcome o = ok(QString::fromLatin1(start), QString::fromLatin1(end));
      ASSERT_FALSE(o.refusal.has_value()) << Said(o);
      EXPECT_EQ(o.start, first);
      EXPECT_EQ(o.end, last);
    }
    const Outcome none = ok(QStringLiteral("1"), QStringLiteral("K+100"));
    ASSERT_TRUE(none.refusal.has_value());
    EXPECT_TRUE(none.refusal->text.contains(QStringLiteral("+100"))) << Said(none);
  }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// 测量日期 is written into the title block's date cell, 13 mm at 2 mm high (19 mm at 3 mm in style
// 1): a date wider than it ran out of the block and the sheet. Every window that draws a title block
// refuses it at OK naming the box and the room; without a title block it is not drawn and passes.
TEST(SurveyDateBox, ADateWiderThanTheTitleBlocksCellIsRefusedAtOk) {
  struct Window {
    const char* name;
    QString box;
    std::function<std::optional<BoxRefusal>(const fuzz::ToolJob&, const QString& date, bool titleBlock)> ok;
  };
  const auto refusal = [](const auto& made) -> std::optional<BoxRefusal> {
    if (made) return std::nullopt;
    return made.refusal();
  };
  const std::vector<Window> windows{
      {"hdcad", u"Text15"_qs,
       [&](const fuzz::ToolJob& t, const QString& date, bool titleBlock) {
         CrossSectionDrawingBoxes b = fuzz::CrossSectionWindowBoxes(t, "ccl");
         b.SurveyDateText = date;
         b.titleBlock = titleBlock;
         return refusal(MakeCrossSectionDrawingJob(b));
       }},
      {"gzhdcad", u"Text15"_qs,
       [&](const fuzz::ToolJob& t, const QString& date, bool titleBlock) {
         GsDrawingBoxes b = fuzz::GsWindowBoxes(t, "ccl");
         b.SurveyDateText = date;
         b.titleBlock = titleBlock;
         return refusal(MakeGsDrawingJob(b));
       }},
      {"zdcad", u"Text14"_qs,
       [&](const fuzz::ToolJob& t, const QString& date, bool titleBlock) {
         ProfileDrawingBoxes b = fuzz::ProfileWindowBoxes(t, "ccl");
         b.SurveyDateText = date;
         b.titleBlock = titleBlock;
         return refusal(MakeProfileDrawingJob(b));
       }},
      {"dyzdcad", u"Text21"_qs,
       [&](const fuzz::ToolJob& t, const QString& date, bool titleBlock) {
         SingleProfileBoxes b = fuzz::SingleProfileWindowBoxes(t, SingleProfileStyle::Grid, "y");
         b.SurveyDateText = date;
         b.titleBlock = titleBlock;
         return refusal(MakeSingleProfileJob(b));
       }},
  };
  test::TempDir dir;
  const fuzz::ToolJob t{dir.path(QStringLiteral("in.ccl")), dir.path(QString()), u"0+000"_qs, u"0+100"_qs};
  const QString tooWide = u"2012年10月15日至2013年1月"_qs;
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    // The widest dates the cell holds: 13 digits, 7 Chinese characters, a date written out.
    for (const QString& fits : {u"2012.10"_qs, u"2012101520131"_qs, u"二〇一二年十月"_qs, u"2012年10月15日"_qs}) {
      const std::optional<BoxRefusal> r = w.ok(t, fits, true);
      EXPECT_FALSE(r) << fits.toStdString() << ": " << r->text.toStdString();
    }
    for (const QString& wide : {tooWide, u"20121015201311"_qs, u"二〇一二年十月五"_qs}) {
      const std::optional<BoxRefusal> r = w.ok(t, wide, true);
      ASSERT_TRUE(r) << wide.toStdString();
      EXPECT_EQ(r->box, w.box);
      EXPECT_EQ(r->text, u"测量日期“%1”在图签的日期一栏中写不下：日期一栏最多写 13 个数字或 7 个汉字（如“2012年10月15日”），请缩短测量日期。"_qs.arg(wide));
    }
    EXPECT_FALSE(w.ok(t, tooWide, false));
  }
}

}  // namespace
}  // namespace velmora
