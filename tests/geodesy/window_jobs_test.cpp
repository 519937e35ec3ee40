// The geodesy windows' job functions: what each makes of its boxes, and the first box it refuses,
// named with the window's message, title and the box that gets the focus.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "geodesy/angle_file.h"
#include "geodesy/forward_projection.h"
#include "geodesy/inverse_projection.h"
#include "geodesy/level_iangle.h"
#include "geodesy/single_point.h"
#include "geodesy/zone_change.h"

namespace velmora::test {
namespace {

// A refusal as "title|text|box".
template <class Job>
QString RefusalOf(const Made<Job>& made) {
  // A made job gives a text without bars, which no refusal can equal, so one string comparison
  // covers both outcomes and a failure prints which of them happened.
  if (made) return QStringLiteral("(made)");
  const BoxRefusal& r = made.refusal();
  return r.title + u'|' + r.text + u'|' + r.box;
}

// Boxes that make a job, from which each test changes its own copy. The blanks around the input
// name are deliberate: the job must carry the name without them, and the duplicate check must see
// through them.
ForwardBoxes SoundForward() {
  return {.InputFileName = QStringLiteral(" /d/pts.txt "),
          .SaveFileName = QStringLiteral("/d/pts(正算成果).txt"),
          .CentralMeridianText = QStringLiteral("129.3"),
          .system = ForwardSystem::Numeric80,
          .yWith500km = false,
          .layout = ForwardLayout::Lb,
          .rows = ForwardRows::Cass,
          .dms = true,
          .report = true};
}

TEST(WindowJobs, ForwardJobCarriesEveryChoice) {
  const Made<ForwardJob> made = MakeForwardJob(SoundForward());
  ASSERT_TRUE(made);
  const ForwardJob& j = made.job();
  EXPECT_EQ(j.InputFileName, QStringLiteral("/d/pts.txt"));
  EXPECT_EQ(j.SaveFileName, QStringLiteral("/d/pts(正算成果).txt"));
  // The report is named after the output file, with the result suffix exchanged for the report
  // suffix and the extension for .zsb; the suffixes do not pile up.
  EXPECT_EQ(j.ReportFileName, QStringLiteral("/d/pts(正算报告).zsb"));
  // The meridian stays as typed and the unit code says how to read it. With dms on, 129.3 stands
  // for 129°30′ and is not turned into 129.5 here.
  EXPECT_EQ(j.CentralMeridian, 129.3);
  EXPECT_EQ(j.AngleUnitCode, AngleUnit::Dms);
  EXPECT_EQ(j.YModeValue, YMode::Natural);
  EXPECT_EQ(j.system, ForwardSystem::Numeric80);
  EXPECT_EQ(j.InputLayoutCode, ForwardLayout::Lb);
  EXPECT_EQ(j.rows, ForwardRows::Cass);
  ForwardBoxes noReport = SoundForward();
  noReport.report = false;
  noReport.dms = false;
  noReport.CentralMeridianText = QStringLiteral("117.5");
  const Made<ForwardJob> plain = MakeForwardJob(noReport);
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain.job().ReportFileName.isEmpty());
  EXPECT_EQ(plain.job().AngleUnitCode, AngleUnit::Degrees);
  EXPECT_EQ(plain.job().CentralMeridian, 117.5);
}

// The order is the duplicate name, then the input file, then the meridian. Two empty names are
// equal, so they count as a duplicate and the output box is named before the missing input is
// noticed. The meridian 129.6 fails because its first two decimals are minutes, which makes 60.
TEST(WindowJobs, ForwardRefusalsInTheWindowsOrder) {
  const struct {
    const char* what;
    std::function<void(ForwardBoxes&)> change;
    QString refusal;
  } cases[] = {
      {"both names empty: the duplicate first",
       [](ForwardBoxes& b) { b.InputFileName = b.SaveFileName = QString(); },
       QStringLiteral("高斯正算|计算后数据存盘文件名与原始文件名重复，请重新选择！|Text4")},
      {"the same name, blanks aside", [](ForwardBoxes& b) { b.SaveFileName = QStringLiteral("/d/pts.txt"); },
       QStringLiteral("高斯正算|计算后数据存盘文件名与原始文件名重复，请重新选择！|Text4")},
      {"no input", [](ForwardBoxes& b) { b.InputFileName.clear(); }, QStringLiteral("|请选择原始数据文件！|Text3")},
      {"no meridian", [](ForwardBoxes& b) { b.CentralMeridianText = QStringLiteral("  "); },
       QStringLiteral("高斯正算|中央子午线没有赋值！|Text1")},
      {"a meridian typo", [](ForwardBoxes& b) { b.CentralMeridianText = QStringLiteral("129x"); },
       QStringLiteral("高斯正算|中央子午线不是数字：129x|Text1")},
      {"sixty minutes", [](ForwardBoxes& b) { b.CentralMeridianText = QStringLiteral("129.6"); },
       QStringLiteral("高斯正算|中央子午线的分、秒应小于60，且在±180°以内，检查数据：129.6|Text1")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that one case's change cannot cause the refusal expected of
    // the next.
    ForwardBoxes b = SoundForward();
    c.change(b);
    EXPECT_EQ(RefusalOf(MakeForwardJob(b)), c.refusal);
  }
}

TEST(WindowJobs, InverseJobNamesItsOutputsAndRefuses) {
  InverseBoxes b{.InputFileName = QStringLiteral("/d/xy.txt"),
                 .SaveFileName = QStringLiteral("/d/xy.csv"),
                 .CentralMeridianText = QStringLiteral("129"),
                 .system = InverseSystem::Numeric80,
                 .layout = InverseLayout::Ism,
                 .yWith500km = false,
                 .rows = InverseRows::BlH,
                 .report = true};
  const Made<InverseJob> made = MakeInverseJob(b);
  ASSERT_TRUE(made);
  // The typed .csv name is only a base: the suffix is added and the extension becomes .txt. The
  // report name is built from that finished name, which is why it carries both suffixes.
  EXPECT_EQ(made.job().SaveFileName, QStringLiteral("/d/xy(反算).txt"));
  EXPECT_EQ(made.job().ReportFileName, QStringLiteral("/d/xy(反算)(反算报告).fsb"));
  EXPECT_EQ(made.job().system, InverseSystem::Numeric80);
  EXPECT_EQ(made.job().InputLayoutCode, InverseLayout::Ism);
  EXPECT_EQ(made.job().rows, InverseRows::BlH);
  EXPECT_EQ(made.job().YModeValue, YMode::Natural);
  // The input equals the name built for the output, not the one typed. The duplicate check must
  // therefore run on the finished name, or the results would be written over the data they are
  // read from.
  InverseBoxes same = b;
  same.InputFileName = QStringLiteral("/d/xy(反算).txt");
  EXPECT_EQ(RefusalOf(MakeInverseJob(same)), QStringLiteral("高斯反算|计算后数据存盘文件名与原始文件名重复，请重新选择！|Text2"));
  InverseBoxes noMeridian = b;
  noMeridian.CentralMeridianText.clear();
  EXPECT_EQ(RefusalOf(MakeInverseJob(noMeridian)), QStringLiteral("|请选择中央子午线！|Text3"));
  // Copied from the boxes that already lack a meridian, so both are missing here and the input
  // file must be the one named.
  InverseBoxes noInput = noMeridian;
  noInput.InputFileName.clear();
  EXPECT_EQ(RefusalOf(MakeInverseJob(noInput)), QStringLiteral("|请选择原始数据文件！|Text1"));
}

TEST(WindowJobs, SinglePointWindows) {
  // The last two texts are the names of the first two values as the window labels them, and they
  // go into the messages: a blank first box is reported as "B" without a value.
  SingleProjectionBoxes p{QStringLiteral("129"), QStringLiteral("46.35"), QStringLiteral("130.5"), QStringLiteral("B"),
                          QStringLiteral("L")};
  const Made<SingleProjectionJob> projection = MakeSingleProjectionJob(p);
  ASSERT_TRUE(projection);
  EXPECT_EQ(projection.job().first, 46.35);
  EXPECT_EQ(projection.job().second, 130.5);
  p.SecondText = QStringLiteral("400");
  EXPECT_EQ(RefusalOf(MakeSingleProjectionJob(p)), QStringLiteral("正算错误提示|已知数据有问题，超出正常大地经纬度！|Text2"));
  // The second box still holds 400, so this also shows that a missing value is refused before the
  // range of the other is looked at.
  p.FirstText = QStringLiteral(" ");
  EXPECT_EQ(RefusalOf(MakeSingleProjectionJob(p)), QStringLiteral("高斯投影单点正、反算|B没有赋值！|Text1"));

  // The boxes are the two meridians, north, east, the two zone widths, the point name and the
  // report file. The name loses its blanks and the report its .txt.
  SingleZoneChangeBoxes z{QStringLiteral("129"),         QStringLiteral("132"), QStringLiteral("5283914.058"),
                          QStringLiteral("712401.425"), QStringLiteral("6"),   QStringLiteral("3"),
                          QStringLiteral(" RTK1 "),      QStringLiteral("p1.txt")};
  z.report = true;
  const Made<SingleZoneChangeJob> zone = MakeSingleZoneChangeJob(z);
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone.job().PointName, QStringLiteral("RTK1"));
  EXPECT_EQ(zone.job().ReportFileName, QStringLiteral("p1.hdb"));
  EXPECT_EQ(zone.job().SecondCentralMeridian, 132);
  EXPECT_EQ(zone.job().SecondZoneWidth, 3);
  z.FirstZoneWidthText = QStringLiteral("0");
  EXPECT_EQ(RefusalOf(MakeSingleZoneChangeJob(z)), QStringLiteral("换带计算|带数没有明确！|Text9"));
  // The width is still 0 from the step before, so naming the east box shows that the coordinates
  // are checked ahead of the widths. The text has a letter l where a 1 belongs.
  z.EastText = QStringLiteral("71240l.425");
  EXPECT_EQ(RefusalOf(MakeSingleZoneChangeJob(z)), QStringLiteral("换带计算|东坐标不是数字：71240l.425|Text4"));

  IAngleBoxes i{QStringLiteral("6.8"), QStringLiteral("40.3"), QStringLiteral("1484.2"), QStringLiteral("1487.8"),
                QStringLiteral("1510.8"), QStringLiteral("1516.8")};
  const Made<IAngleInputs> angle = MakeIAngleJob(i);
  ASSERT_TRUE(angle);
  EXPECT_EQ(angle.job().farDistance, 40.3);
  EXPECT_EQ(angle.job().b2, 1516.8);
  i.farDistanceText = QStringLiteral("6.8");
  EXPECT_EQ(RefusalOf(MakeIAngleJob(i)), QStringLiteral("|远距离与近距离不能相同!|Text2"));
  // The distances are still equal, so an empty reading must be refused before the two are
  // compared. The title is empty here; the window shows the same refusals under "Velmora".
  i.b1Text.clear();
  EXPECT_EQ(RefusalOf(MakeIAngleJob(i)), QStringLiteral("|测站I1 B尺读数不能为空!|Text4"));

  EXPECT_EQ(RefusalOf(MakeAngleFileJob({QStringLiteral("a.txt"), QStringLiteral("a.txt")})),
            QStringLiteral("角度单位互算!|计算后数据存盘文件名与原始文件名重复，请重新选择！|Text6"));
  EXPECT_TRUE(MakeAngleFileJob({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
}

// The .cor zone change writes y with the second zone's number in front: a second zone of width 6 or 3
// whose number (m + 3)/6 or m/3 is not whole is refused at OK naming the second meridian's box; other
// widths (1: no zone number), the other layouts (no zone number written) and any first meridian pass.
TEST(WindowJobs, CorZoneChangeRefusesASecondZoneWithoutANumber) {
  // The layout alone decides whether input and output are .cor files, so a Cass row differs from
  // its Cor twin in nothing else that could explain why it is made.
  const auto boxes = [](const char* first, const char* second, const char* width, ZoneLayout layout) {
    return MultiZoneBoxes{.CentralMeridianText = QString::fromLatin1(first),
                          .SecondCentralMeridianText = QString::fromLatin1(second),
                          .FirstZoneWidthText = QStringLiteral("3"),
                          .SecondZoneWidthText = QString::fromLatin1(width),
                          .InputFileName = QStringLiteral("/d/a.cor"),
                          .SaveFileName = QStringLiteral("/d/b.cor"),
                          .system = ZoneSystem::Series54,
                          .layout = layout,
                          .rows = ZoneRows::None,
                          .corInput = layout == ZoneLayout::Cor,
                          .corOutput = layout == ZoneLayout::Cor};
  };
  // The numbers in the refusals follow from the second meridian: (120 + 3) / 6 = 20.5 and 118 / 3
  // = 39.333, neither whole. The same 120 passes at width 3 as 120 / 3 = 40, and 117 passes at
  // width 6 as (117 + 3) / 6 = 20. A negative number passes too, as long as it is whole.
  struct Case {
    const char *first, *second, *width;
    ZoneLayout layout;
    const char16_t* refusal;  // null: made
  } cases[] = {
      {"117", "120", "6", ZoneLayout::Cor, u"多点换带计算|第二带子午线120不是6°带的中央子午线，带号20.5不是整数，无法写成带号，请检查第二带子午线或所换带！|Text2"},
      {"117", "118", "3", ZoneLayout::Cor, u"多点换带计算|第二带子午线118不是3°带的中央子午线，带号39.333不是整数，无法写成带号，请检查第二带子午线或所换带！|Text2"},
      {"117", "117", "6", ZoneLayout::Cor, nullptr},
      {"117", "120", "3", ZoneLayout::Cor, nullptr},
      {"117", "-75", "6", ZoneLayout::Cor, nullptr},  // zone -12
      {"117", "120.5", "1", ZoneLayout::Cor, nullptr},  // width 1: no zone number
      {"116.4", "117", "6", ZoneLayout::Cor, nullptr},  // a first meridian of the project's own
      {"117", "120", "6", ZoneLayout::Cass, nullptr},  // y without the zone number
  };
  for (const Case& c : cases) {
    const Made<MultiZoneJob> made = MakeMultiZoneJob(boxes(c.first, c.second, c.width, c.layout));
    EXPECT_EQ(RefusalOf(made), c.refusal ? QString::fromUtf16(c.refusal) : QStringLiteral("(made)")) << c.second << " " << c.width;
  }
}

}  // namespace
}  // namespace velmora::test
