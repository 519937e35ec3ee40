// Inputs outside the formulas' domain through every tool that takes them: a north beyond the
// meridian arc to the pole, a latitude beyond ±90°, a longitude beyond ±180° or far from the
// meridian, 60 minutes or seconds, and fields that are not numbers. Each is refused with a message naming the point;
// multi-point runs stop there and leave the earlier output as it was.
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "geodesy/angle_file.h"
#include "geodesy/angle_text.h"
#include "geodesy/domain.h"
#include "geodesy/forward_projection.h"
#include "geodesy/inverse_projection.h"
#include "geodesy/single_point.h"
#include "geodesy/ui/gstyfs.h"
#include "geodesy/ui/gstyzfs.h"
#include "geodesy/ui/gstyzs.h"
#include "geodesy/ui/hd92.h"
#include "geodesy/ui/hdddjs.h"
#include "geodesy/ui/jiaodudanwei.h"
#include "geodesy/zone_change.h"
#include "app/app_state.h"
#include "geodesy_windows.h"
#include "zone_jobs.h"
#include "platform/file_messages.h"
#include "platform/text_util.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {
namespace {

constexpr GeodeticSystem k54 = GeodeticSystem::Beijing1954;
constexpr GeodeticSystem k80 = GeodeticSystem::Xian1980;

// A typed extra digit, the same south of the equator, and a value just beyond the 1954 arc
// (10 002 137.5 m) that the 1980 arc (10 001 970.4 m) also excludes.
const double kNorths[] = {52839140.58, -12000000, 10002140};

TEST(GeodesyDomain, Bounds) {
  EXPECT_NEAR(MeridianArcToPole(k54), 10002137.499, 1e-3);
  EXPECT_NEAR(MeridianArcToPole(k80), 10001970.423, 1e-3);
  EXPECT_TRUE(NorthInDomain(k54, 10002000));
  EXPECT_FALSE(NorthInDomain(k80, 10002000));
  EXPECT_TRUE(LatitudeInDomain(-90) && LatitudeInDomain(90));
  EXPECT_FALSE(LatitudeInDomain(-90.0001) || LatitudeInDomain(95.3));
  EXPECT_EQ(NorthOutsideMessage(k54, QStringLiteral("P1"), 12000000),
            QStringLiteral("P1点北坐标超出子午线弧长（赤道至极点 10002137 米），无法计算，检查数据： 12000000"));
  EXPECT_EQ(LatitudeOutsideMessage(QString(), -95.3), QStringLiteral("纬度超出±90°，无法计算，检查数据：-95.3"));
}

// ---- single-point tools ---------------------------------------------------------------------------

TEST(GeodesyDomain, SinglePointTools) {
  using Inverse = ProjectionBoxes (*)(const GeodesyPointBlock&);
  using Zone = ZoneChangeOutcome (*)(const GeodesyPointBlock&, Ui&);
  const struct {
    GeodeticSystem system;
    Inverse inverse;
    Zone zone;
  } sets[] = {{k54, GaussInverseSingle54, ZoneChangeSingle54},
              {k80, GaussInverseSingle80, ZoneChangeSingle80},
              {k54, nullptr, ZoneChangeSingleSeries54}};
  for (const double x : kNorths) {
    for (const auto& set : sets) {
      SCOPED_TRACE(::testing::Message() << "x=" << x << " series=" << (set.inverse == nullptr));
      GeodesyPointBlock block;
      block.CentralMeridian = 129;
      block.SecondCentralMeridian = 132;
      block.PointNorth = x;
      block.PointEast = 712401.425;
      block.YModeText = QStringLiteral("500");
      block.PointName = QStringLiteral("P1");
      block.ReportFlag = false;
      if (set.inverse) {
        const ProjectionBoxes boxes = set.inverse(block);
        EXPECT_EQ(boxes.refusal, NorthOutsideMessage(set.system, QString(), x));
        EXPECT_TRUE(boxes.first.isEmpty() && boxes.second.isEmpty());
      }
      ScriptedUi ui;
      const ZoneChangeOutcome out = set.zone(block, ui);
      EXPECT_FALSE(out.firstPass || out.secondPass);
      ASSERT_EQ(ui.messages().size(), 1u);
      EXPECT_EQ(ui.messages()[0].text, NorthOutsideMessage(set.system, QStringLiteral("P1"), x));
      EXPECT_EQ(ui.messages()[0].title, QStringLiteral("换带计算"));
    }
  }
}

TEST(GeodesyDomain, SinglePointForwardLatitudes) {
  for (auto forward : {GaussForwardSingle54, GaussForwardSingle80}) {
    for (const double b : {-95.3, 90.0001, 475.24}) {
      GeodesyPointBlock block;
      block.CentralMeridian = 129;
      block.PointNorth = b;
      block.PointEast = 130;
      block.YModeText = QStringLiteral("500");
      const ProjectionBoxes boxes = forward(block);
      EXPECT_EQ(boxes.refusal, LatitudeOutsideMessage(QString(), b)) << b;
      EXPECT_TRUE(boxes.first.isEmpty());
      EXPECT_EQ(block.PointEast, 130);  // no displayed y left behind
    }
  }
  // A sound latitude with a longitude half a world away gives no projection worth showing.
  GeodesyPointBlock far;
  far.CentralMeridian = 129;
  far.PointNorth = 10;
  far.PointEast = 300;
  EXPECT_EQ(GaussForwardSingle54(far).refusal, LongitudeOutsideMessage(QString(), 300));
}

// ---- multi-point tools ----------------------------------------------------------------------------

struct MultiJob {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  QString inputFile;  // the points read
  QString report;  // the projections' report
  explicit MultiJob(const QString& input) {
    ui.replaceExistingOutputs();  // each case runs again over the output of the one before
    WriteGbk(dir.path(QStringLiteral("in.txt")), input);
    inputFile = dir.path(QStringLiteral("in.txt"));
    state.job.SecondFileName = dir.path(QStringLiteral("out.txt"));
    report = dir.path(QStringLiteral("out.rep"));
    GeodesyPointBlock& g = state.geodesy;
    g.CentralMeridian = 129;
    g.SecondCentralMeridian = 132;
    g.FirstZoneWidth = 6;
    g.SecondZoneWidth = 3;
    g.YModeText = QStringLiteral("500");
    g.ReportFlag = true;
    g.ReportFileName = dir.path(QStringLiteral("out.hdb"));
    // Outputs of an earlier run: a refused run must leave them byte for byte.
    WriteBytes(state.job.SecondFileName, kEarlier);
    WriteBytes(report, kEarlier);
    WriteBytes(g.ReportFileName, kEarlier);
  }
  bool outputsUntouched() const {
    return ReadBytes(state.job.SecondFileName) == kEarlier && ReadBytes(report) == kEarlier &&
           ReadBytes(state.geodesy.ReportFileName) == kEarlier;
  }
  static inline const QByteArray kEarlier = QByteArrayLiteral("earlier run\r\n");
  QString out() const { return ReadGbk(state.job.SecondFileName); }
  // The projections' jobs on the same files: meridian 129 (ddd.mmss), y with 500 km, the report.
  ForwardJob forward(ForwardSystem system, ForwardLayout layout) const {
    ForwardJob job{inputFile, state.job.SecondFileName, report};
    job.CentralMeridian = 129;
    job.YModeValue = YMode::Plus500km;
    job.system = system;
    job.InputLayoutCode = layout;
    return job;
  }
  AngleFileJob angleFile() const { return {inputFile, state.job.SecondFileName}; }
  MultiZoneJob zone(const char* in, const char* out) const {
    return ZoneJobOf(inputFile, state.job.SecondFileName, state.geodesy.ReportFileName, in, out);
  }
  InverseJob inverse(InverseSystem system) const {
    InverseJob job{inputFile, state.job.SecondFileName, report};
    job.CentralMeridian = 129;
    job.system = system;
    return job;
  }
};

struct NoDialog : ZoneChangePort {
  void hideDialog() override {}
  void showDialog() override {}
  void clearFileBoxes() override {}
};

TEST(GeodesyDomain, MultiPointNorths) {
  using Run = std::function<bool(MultiJob&)>;
  const auto inverse = [](InverseSystem system) {
    return Run([system](MultiJob& j) { return GaussInverseMulti(j.inverse(system), j.ui, {}).has_value(); });
  };
  const auto zone = [](ZoneSystem system) {
    return Run([system](MultiJob& j) {
      MultiZoneJob job = j.zone("cg", "cg");
      job.system = system;
      NoDialog dialog;
      return ChangeZoneOfFile(job, j.ui, dialog).has_value();
    });
  };
  const struct {
    const char* tool;
    GeodeticSystem system;
    Run run;
  } tools[] = {
      {"inverse 1954", k54, inverse(InverseSystem::Numeric54)},
      {"inverse 1980", k80, inverse(InverseSystem::Numeric80)},
      {"zone change 1954", k54, zone(ZoneSystem::Numeric54)},
      {"zone change 1980", k80, zone(ZoneSystem::Numeric80)},
      {"zone change pocket", k54, zone(ZoneSystem::Series54)},
  };
  for (const double x : kNorths) {
    for (const auto& t : tools) {
      SCOPED_TRACE(::testing::Message() << t.tool << " x=" << x);
      MultiJob job(QStringLiteral("P1,5283914.058,712401.425\nP2,%1,712401.425\nP3,5283914.058,712401.425\n")
                       .arg(x, 0, 'f', 2));
      EXPECT_FALSE(t.run(job));
      ASSERT_EQ(job.ui.messages().size(), 1u);
      // A file's north is named as typed.
      EXPECT_EQ(job.ui.messages()[0].text, NorthOutsideMessage(t.system, QStringLiteral("P2"), QString::number(x, 'f', 2)));
      EXPECT_EQ(job.ui.messages()[0].icon, Icon::Critical);
      EXPECT_TRUE(job.outputsUntouched());
    }
  }
}

TEST(GeodesyDomain, CorNorth) {
  MultiJob job(QStringLiteral("$head\nP1 712401.425 52839140.58 96.6 1 x 0 0\n"));
  MultiZoneJob cor = job.zone("COR", "");
  cor.system = ZoneSystem::Series54;
  NoDialog dialog;
  EXPECT_FALSE(ChangeZoneOfFile(cor, job.ui, dialog));
  ASSERT_EQ(job.ui.messages().size(), 1u);
  EXPECT_EQ(job.ui.messages()[0].text, NorthOutsideMessage(k54, QStringLiteral("P1"), QStringLiteral("52839140.58")));
  EXPECT_TRUE(job.outputsUntouched());
}

TEST(GeodesyDomain, MultiPointLatitudes) {
  const struct {
    const char* what;
    ForwardSystem system;
    ForwardLayout layout;
    QString input;
    QString message;
  } cases[] = {
      {"1954 below -90", ForwardSystem::Numeric54, ForwardLayout::Bl, QStringLiteral("A,40,129\nB,-95.3,129\n"),
       QStringLiteral("B点纬度超出±90°，无法计算，检查数据：-95.3")},
      {"1980 below -90", ForwardSystem::Numeric80, ForwardLayout::Bl, QStringLiteral("A,40,129\nB,-95.3,129\n"),
       QStringLiteral("B点纬度超出±90°，无法计算，检查数据：-95.3")},
      {"pocket below -90", ForwardSystem::Series54, ForwardLayout::Bl, QStringLiteral("A,40,129\nB,-95.3,129\n"),
       QStringLiteral("B点纬度超出±90°，无法计算，检查数据：-95.3")},
      {"pocket xb above 90", ForwardSystem::Series54, ForwardLayout::Blh, QStringLiteral("A,40,129,1\nB,95.3,129,1\n"),
       QStringLiteral("B点纬度超出±90°，无法计算，检查数据：95.3")},
      {"longitude half a world away", ForwardSystem::Numeric54, ForwardLayout::Bl, QStringLiteral("A,40,129\nB,10,300\n"),
       QStringLiteral("B点经度超出±180°，无法计算，检查数据：300")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MultiJob job(c.input);
    bool unloaded = false;
    EXPECT_FALSE(GaussForwardMulti(job.forward(c.system, c.layout), job.ui, [&unloaded] { unloaded = true; }));
    EXPECT_FALSE(unloaded);
    ASSERT_EQ(job.ui.messages().size(), 1u);
    EXPECT_EQ(job.ui.messages()[0].text, c.message);
    EXPECT_EQ(job.ui.messages()[0].title, QStringLiteral("正算错误提示"));
    EXPECT_TRUE(job.outputsUntouched());
  }
}

TEST(StrictGeodesyInput, DmsReadings) {
  const struct {
    double typed;
    std::optional<double> degrees;
  } cases[] = {
      {46.3, 46.5},          {46.5959, 46 + 59.0 / 60 + 59.0 / 3600},
      {46.6, std::nullopt},  // 60 minutes
      {46.0060, std::nullopt},  // 60 seconds
      {46.0075, std::nullopt},   {-30, -30},  // the sign of the whole angle, not reduced into [0, 360)
      {-0.3, -0.5},          {1210, 1210},  // kept for the domain test to refuse
      {-0.0, 0},             {NAN, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<double> d = DmsInputDegrees(c.typed);
    ASSERT_EQ(d.has_value(), c.degrees.has_value());
    if (d) {
      EXPECT_NEAR(*d, *c.degrees, 1e-12);
    }
  }
}

TEST(StrictGeodesyInput, GeographicDomain) {
  const struct {
    double b, l;
    QString refusal;
  } cases[] = {
      {-30, 129.3, QString()},
      {46.6, 129, MinutesSecondsMessage(QStringLiteral("P"), 46.6)},
      {46, 129.0060, MinutesSecondsMessage(QStringLiteral("P"), 129.0060)},
      {-95.3, 129, LatitudeOutsideMessage(QStringLiteral("P"), -95.3)},
      {1e308, 129, LatitudeOutsideMessage(QStringLiteral("P"), 1e308)},
      {46, 1210, LongitudeOutsideMessage(QStringLiteral("P"), 1210)},
      {46, -181, LongitudeOutsideMessage(QStringLiteral("P"), -181)},
      {46, 140, MeridianDistanceMessage(QStringLiteral("P"), 140)},
      {46, 139, QString()},  // exactly 10° from the meridian
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal.toStdString());
    const GeographicInput in = ReadGeographicInput(QStringLiteral("P"), c.b, c.l, true, 129);
    EXPECT_EQ(in.refusal, c.refusal);
  }
  EXPECT_EQ(ReadGeographicInput(QString(), -30, 129, true, 129).b, -30);
  EXPECT_EQ(MeridianDistanceMessage(QStringLiteral("P"), 140),
            QStringLiteral("P点距中央子午线超过10°，无法计算，检查数据： 140"));
  // A plane result: the longitude an extra digit of y gives lies far from the meridian.
  EXPECT_TRUE(GeographicResultSound(47.6, 131.9, 129));
  EXPECT_FALSE(GeographicResultSound(47.6, 225.9, 129));
  EXPECT_FALSE(GeographicResultSound(47.6, NAN, 129));
}

// ---- typos and impossible values, one run per family ----------------------------------------------

using Job = MultiJob;
using Run = std::function<bool(Job&)>;

// The projections on N, E (B, L) points into N, E (L, B) rows.
Run Inverse54() {
  return [](Job& j) { return GaussInverseMulti(j.inverse(InverseSystem::Numeric54), j.ui, {}).has_value(); };
}
Run Forward(ForwardSystem system, ForwardLayout layout = ForwardLayout::Bl) {
  return [system, layout](Job& j) {
    ForwardJob job = j.forward(system, layout);
    job.rows = layout == ForwardLayout::Blh ? ForwardRows::WithHeight : ForwardRows::Plain;
    return GaussForwardMulti(job, j.ui, {}).has_value();
  };
}

Run Zone(const char* in, const char* out, ZoneSystem system = ZoneSystem::Numeric54) {
  return [in, out, system](Job& j) {
    MultiZoneJob job = j.zone(in, out);
    job.system = system;
    NoDialog dialog;
    return ChangeZoneOfFile(job, j.ui, dialog).has_value();
  };
}

// One family a row: a first sound point, then point P5 whose north (or B) is the damaged field.
struct Family {
  const char* what;
  QString lines;  // "%1" is the field
  Run run;
  bool blankIsValue;  // the layout cuts at blanks (.cor): an empty field is no field
};

std::vector<Family> Families() {
  return {
      {"zone change CASS", QStringLiteral("P1,dx,712401.425,5283914.058,96.6\nP5,dx,712401.425,%1,2\n"), Zone("CASS", "CASS"),
       false},
      {"zone change RTK", QStringLiteral("P1,5283914.058,712401.425,96.6,dx\nP5,%1,712401.425,2,dx\n"), Zone("RTK", "RTK"),
       false},
      {"zone change cg", QStringLiteral("P1,5283914.058,712401.425\nP5,%1,712401.425\n"), Zone("cg", "cg"), false},
      {"zone change .cor", QStringLiteral("$h\nP1 712401.425 5283914.058 96.6 1 x 0 0\nP5 712401.425 %1 2 1 x 0 0\n"),
       Zone("COR", "", ZoneSystem::Series54),
       true},
      {"inverse", QStringLiteral("P1,5283914.058,712401.425\nP5,%1,712401.425\n"), Inverse54(), false},
      {"forward", QStringLiteral("P1,46.35,129.5\nP5,%1,129.5\n"), Forward(ForwardSystem::Numeric80), false},
      {"angle file", QStringLiteral("P1,30.5,40\nP5,%1,40\n"),
       [](Job& j) { return ConvertAngleFileToDms(j.angleFile(), j.ui).has_value(); }, false},
  };
}

TEST(StrictGeodesyInput, DamagedFieldInEveryFamily) {
  const char* const fields[] = {"", "  ", "10O.5", "5283914.058x", "1e400", "nan", "inf", "abc"};
  for (const Family& f : Families()) {
    for (const char* field : fields) {
      const QString token = QLatin1String(field);
      if (f.blankIsValue && TrimBlanks(token).isEmpty()) continue;
      SCOPED_TRACE(::testing::Message() << f.what << " field '" << field << "'");
      Job job(f.lines.arg(token));
      EXPECT_FALSE(f.run(job));
      ASSERT_EQ(job.ui.messages().size(), 1u);
      const QString message = job.ui.messages()[0].text;
      EXPECT_TRUE(message.contains(QStringLiteral("P5"))) << message.toStdString();
      if (!TrimBlanks(token).isEmpty()) {
        EXPECT_TRUE(message.contains(token)) << message.toStdString();
      }
      EXPECT_EQ(job.ui.messages()[0].icon, Icon::Critical);
      EXPECT_TRUE(job.outputsUntouched());
    }
  }
}

// A line with more fields than its layout (a name, B, L file read as "NO，B，L，H") is named as such
// with its line in every family, never as its extra value taken for the next point's name
// ("12.5点数据不是数字，检查数据：P6").
TEST(StrictGeodesyInput, ALineOfMoreFieldsThanItsLayoutIsNamedSo) {
  const struct {
    const char* what;
    QString lines;
    std::function<bool(Job&)> run;
    QString message;  // before the line's place
  } cases[] = {
      {"zone change CASS", QStringLiteral("P1,dx,712401.425,5283914.058,96.6\nP5,dx,712401.425,5283914.058,2,12.5\n"),
       Zone("CASS", "CASS"), QStringLiteral("第五个多余逗号存在。P5,dx,712401.425,5283914.058,2,12.5")},
      {"zone change RTK", QStringLiteral("P1,5283914.058,712401.425,96.6,dx\nP5,5283914.058,712401.425,2,dx,12.5\n"),
       Zone("RTK", "RTK"), QStringLiteral("第五个多余逗号存在。P5,5283914.058,712401.425,2,dx,12.5")},
      {"zone change cg", QStringLiteral("P1,5283914.058,712401.425\nP5,5283914.058,712401.425,12.5\nP6,5283914.058,712401.425\n"),
       Zone("cg", "cg"), QStringLiteral("P5点所在行的数据项多于所选数据格式，多出：12.5，检查数据。")},
      {"zone change cb", QStringLiteral("P1,5283914.058,712401.425,1\nP5,5283914.058,712401.425,2,12.5\n"), Zone("cb", "cb"),
       QStringLiteral("P5点所在行的数据项多于所选数据格式，多出：12.5，检查数据。")},
      {"zone change .cor", QStringLiteral("$h\nP1 712401.425 5283914.058 96.6 1 x 0 0\nP5 a 712401.425 5283914.058 2 1 1 0 0\n"),
       Zone("COR", "", ZoneSystem::Series54),
       QStringLiteral("点行有 9 项，多于*.cor格式的 8 项（点名中不能有空格），检查数据：P5 a 712401.425 5283914.058 2 1 1 0 0")},
      {"inverse", QStringLiteral("P1,5283914.058,712401.425\nP5,5283914.058,712401.425,12.5\nP6,5283914.058,712401.425\n"),
       Inverse54(), QStringLiteral("P5点所在行的数据项多于所选数据格式，多出：12.5，检查数据。")},
      {"forward", QStringLiteral("P1,46.35,129.5\nP5,46.35,129.5,12.5\nP6,46.35,129.5\n"), Forward(ForwardSystem::Numeric80),
       QStringLiteral("P5点所在行的数据项多于所选数据格式，多出：12.5，检查数据。")},
      {"angle file", QStringLiteral("P1,30.5,40\nP5,30.5,40,12.5\nP6,30.5,40\n"),
       [](Job& j) { return ConvertAngleFileToDms(j.angleFile(), j.ui).has_value(); },
       QStringLiteral("P5点所在行的数据项多于所选数据格式，多出：12.5，检查数据。")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Job job(c.lines);
    EXPECT_FALSE(c.run(job));
    ASSERT_EQ(job.ui.messages().size(), 1u);
    const int line = QString(c.what) == QStringLiteral("zone change .cor") ? 3 : 2;
    EXPECT_EQ(job.ui.messages()[0].text, c.message + QStringLiteral("\r错误在文件 %1 第 %2 行。").arg(job.inputFile).arg(line));
    EXPECT_TRUE(job.outputsUntouched());
  }
}

TEST(StrictGeodesyInput, ZoneChangeMessagesNameTheField) {
  Job empty(QStringLiteral("P5,,712401.425,,2\n"));
  EXPECT_FALSE(Zone("RTK", "RTK")(empty));
  ASSERT_EQ(empty.ui.messages().size(), 1u);
  EXPECT_EQ(empty.ui.messages()[0].text, QStringLiteral("P5点北坐标为空，检查数据：P5,,712401.425,,2\r错误在文件 ") +
                                            empty.inputFile + QStringLiteral(" 第 1 行。"));
  Job typo(QStringLiteral("P5,dx,abc,5283914.058,2\n"));
  EXPECT_FALSE(Zone("CASS", "CASS")(typo));
  ASSERT_EQ(typo.ui.messages().size(), 1u);
  EXPECT_EQ(typo.ui.messages()[0].text,
            QStringLiteral("P5点东坐标不是数字（abc），检查数据：P5,dx,abc,5283914.058,2\r错误在文件 ") + typo.inputFile +
                QStringLiteral(" 第 1 行。"));
  EXPECT_TRUE(typo.outputsUntouched());
}

TEST(StrictGeodesyInput, EmptyElevationsStayEmpty) {
  // RTK and cb as CASS: an elevation left empty is written empty, never 0; "-0" is read as 0.
  Job rtk(QStringLiteral("P1,5283914.058,712401.425,,dx\nP2,5283914.058,712401.425,-0,dx\n"));
  ASSERT_TRUE(Zone("RTK", "RTK")(rtk));
  const QStringList rows = ReadGbk(rtk.state.job.SecondFileName).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0].endsWith(QStringLiteral(",,dx"))) << rows[0].toStdString();
  EXPECT_TRUE(rows[1].endsWith(QStringLiteral(",0,dx"))) << rows[1].toStdString();
  Job cb(QStringLiteral("P1,5283914.058,712401.425,\n"));
  ASSERT_TRUE(Zone("cb", "cb")(cb));
  EXPECT_TRUE(ReadGbk(cb.state.job.SecondFileName).endsWith(QStringLiteral(",\n")));
  // An elevation read but beyond what the rows carry (single precision) is refused.
  Job huge(QStringLiteral("P1,5283914.058,712401.425,1e308,dx\n"));
  EXPECT_FALSE(Zone("RTK", "RTK")(huge));
  EXPECT_TRUE(huge.outputsUntouched());
}

// The inverse carries the elevation over as typed, but reads it first as the zone change does: a
// typo was written into the B, L rows as it stood; a huge north or east is named as typed, not by
// its value ("1E+300") nor as a point at the pole.
TEST(StrictGeodesyInput, InverseReadsElevationsAndNamesFieldsAsTyped) {
  const auto inverse = [](InverseLayout layout) {
    return [layout](Job& j) {
      InverseJob job = j.inverse(InverseSystem::Numeric54);
      job.InputLayoutCode = layout;
      job.rows = InverseRows::LbH;
      return GaussInverseMulti(job, j.ui, {}).has_value();
    };
  };
  const struct {
    InverseLayout layout;
    QString lines;
    QString message;  // empty: the run succeeds
  } cases[] = {
      {InverseLayout::Cass, QStringLiteral("P5,dx,712401.425,5283914.058,10O.5\n"), QStringLiteral("P5点数据不是数字，检查数据：10O.5")},
      {InverseLayout::Neh, QStringLiteral("P5,5283914.058,712401.425,1e300\n"), QStringLiteral("P5点高程超出数值范围：1e300")},
      {InverseLayout::Ism, QStringLiteral("P5,5283914.058,712401.425,nan,dx\n"), QStringLiteral("P5点数据不是数字，检查数据：nan")},
      {InverseLayout::Neh, QStringLiteral("P5,5283914.058,1e300,96.6\n"),
       QStringLiteral("P5点位置在极点或超出投影范围，无法计算，检查数据：5283914.058, 1e300")},
      {InverseLayout::Neh, QStringLiteral("P5,1e300,712401.425,96.6\n"),
       NorthOutsideMessage(GeodeticSystem::Beijing1954, QStringLiteral("P5"), QStringLiteral("1e300"))},
      {InverseLayout::Cass, QStringLiteral("P5,dx,712401.425,5283914.058,\n"), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.toStdString());
    Job job(c.lines);
    const bool ran = inverse(c.layout)(job);
    EXPECT_EQ(ran, c.message.isEmpty());
    ASSERT_EQ(job.ui.messages().size(), 1u);
    if (!ran) {
      EXPECT_EQ(job.ui.messages()[0].text, c.message);
      EXPECT_TRUE(job.outputsUntouched());
    } else {
      // An empty elevation stays empty.
      EXPECT_TRUE(ReadGbk(job.state.job.SecondFileName).endsWith(QStringLiteral("″,\n"))) << ReadGbk(job.state.job.SecondFileName).toStdString();
    }
  }
}

TEST(StrictGeodesyInput, InverseWithAnExtraDigitOfY) {
  // y 7124014.25 (a digit too many) gave L = 225°53′42″ under the success box.
  Job job(QStringLiteral("Q1,5283914.058,712401.425\nQ2,5283914.058,7124014.25\n"));
  EXPECT_FALSE(Inverse54()(job));
  ASSERT_EQ(job.ui.messages().size(), 1u);
  EXPECT_EQ(job.ui.messages()[0].text,
            ResultOutsideMessage(QStringLiteral("Q2"), QStringLiteral("5283914.058"), QStringLiteral("7124014.25")));
  EXPECT_TRUE(job.outputsUntouched());
  GeodesyPointBlock block;
  block.CentralMeridian = 129;
  block.PointNorth = 5283914.058;
  block.PointEast = 7124014.25;
  block.YModeText = QStringLiteral("500");
  EXPECT_EQ(GaussInverseSingle54(block).refusal, ResultOutsideMessage(QString(), 5283914.058, 7124014.25));
}

TEST(StrictGeodesyInput, ForwardWindowAndFileGiveTheSameAnswer) {
  const double typed[][2] = {{-30, 129.3}, {46.6, 129.3}, {46.35, 129.0060}, {46.35, 1210}, {46.35, 140}, {-95.3, 129}};
  for (const auto& t : typed) {
    SCOPED_TRACE(::testing::Message() << t[0] << ", " << t[1]);
    GeodesyPointBlock block;
    block.CentralMeridian = 129;
    block.PointNorth = t[0];
    block.PointEast = t[1];
    block.YModeText = QStringLiteral("500");
    const ProjectionBoxes single = GaussForwardSingle54(block);
    Job job(QStringLiteral("P,%1,%2\n").arg(t[0], 0, 'g', 10).arg(t[1], 0, 'g', 10));
    const bool multi = Forward(ForwardSystem::Numeric54)(job);
    EXPECT_EQ(multi, single.refusal.isEmpty());
    if (multi) {
      EXPECT_FALSE(single.first.isEmpty());
    } else {
      ASSERT_EQ(job.ui.messages().size(), 1u);
      // The same words; the file's message names the field as typed, the window's its value.
      QString window = QStringLiteral("P点") + single.refusal;
      window.replace(QStringLiteral("： "), QStringLiteral("："));
      EXPECT_EQ(job.ui.messages()[0].text, window);
    }
  }
}

// ---- windows --------------------------------------------------------------------------------------

TEST(StrictGeodesyInput, AngleUnitBoxesKeepTheSign) {
  GeodesyWindowRun run;
  jiaodudanwei* w = run.open<jiaodudanwei>("mnujdbar2", "jiaodudanwei");
  ASSERT_TRUE(w);
  const struct {
    const char *d, *m, *s, *decimal;
  } cases[] = {{"-1", "30", "0", "-1.50"}, {"-0", "30", "0", "-0.50"}, {" -0 ", "30", "", "-0.50"}, {"1", "30", "0", "1.50"}};
  for (const auto& c : cases) {
    w->Text1->setText(QLatin1String(c.d));
    w->Text2->setText(QLatin1String(c.m));
    w->Text3->setText(QLatin1String(c.s));
    w->Command1->click();
    EXPECT_EQ(w->Text4->text(), QLatin1String(c.decimal)) << c.d;
  }
  // And back: the boxes of −1.5 and −0.5.
  w->Text4->setText(QStringLiteral("-1.5"));
  w->Command2->click();
  EXPECT_EQ(w->Text1->text() + u'|' + w->Text2->text(), QStringLiteral("-1|30"));
  EXPECT_TRUE(run.messages().isEmpty());
  // 60 minutes, 60 seconds and a typo are refused; the decimal box the calculation would have filled
  // is cleared, so no earlier angle stands beside the refused one.
  const char* const refused[][3] = {{"1", "60", "0"}, {"1", "0", "60"}, {"1", "-5", "0"}, {"1", "3O", "0"}};
  for (const auto& r : refused) {
    w->Text4->setText(QStringLiteral("earlier"));
    w->Text1->setText(QLatin1String(r[0]));
    w->Text2->setText(QLatin1String(r[1]));
    w->Text3->setText(QLatin1String(r[2]));
    const qsizetype before = run.messages().size();
    w->Command1->click();
    EXPECT_EQ(run.messages().size(), before + 1) << r[1] << " " << r[2];
    EXPECT_TRUE(w->Text4->text().isEmpty());
  }
}

TEST(StrictGeodesyInput, ProjectionWindowTakesSouthernLatitudes) {
  GeodesyWindowRun run;
  gstyzfs* w = run.open<gstyzfs>("mnutyzsbar2", "gstyzfs");
  ASSERT_TRUE(w);
  w->Option1->click();
  w->Command5->click();
  w->Text1->setText(QStringLiteral("-30"));
  w->Text2->setText(QStringLiteral("129.3"));
  w->Command1->click();
  EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join(u'\n').toStdString();
  EXPECT_TRUE(w->Text3->text().startsWith(QStringLiteral("-")));  // south of the equator
  w->Text1->setText(QStringLiteral("46.35x"));
  w->Command1->click();
  ASSERT_EQ(run.messages().size(), 1);
  EXPECT_TRUE(run.messages()[0].endsWith(QStringLiteral("不是数字：46.35x")));
  EXPECT_TRUE(w->Text3->text().isEmpty());
}

// ---- central meridians, elevations beyond a single, empty values --------------------------------

TEST(StrictGeodesyInput, MeridianReadings) {
  const struct {
    double typed;
    bool dms;
    std::optional<double> degrees;
  } cases[] = {
      {129, true, 129},
      {129.3, true, 129.5},
      {129.65, true, std::nullopt},   // 65 minutes: was 130°05′
      {129.0060, true, std::nullopt},  // 60 seconds
      {400, true, std::nullopt},      // was folded into 40°
      {180, true, 180},
      {180.01, true, std::nullopt},
      {-75, true, -75},  // west of Greenwich stays in the points' range, not 285
      {-75.3, true, -75.5},
      {129.65, false, 129.65},  // decimal degrees: no minutes to test
      {-181, false, std::nullopt},
      {NAN, true, std::nullopt},
      {INFINITY, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.typed << (c.dms ? " dms" : " decimal"));
    const std::optional<double> d = MeridianInputDegrees(c.typed, c.dms);
    ASSERT_EQ(d.has_value(), c.degrees.has_value());
    if (d) {
      EXPECT_NEAR(*d, *c.degrees, 1e-12);
    }
    EXPECT_EQ(std::isnan(MeridianDegrees(c.typed, c.dms)), !c.degrees.has_value());
  }
  // Every meridian from 0 below 360 that passes has the value the [0, 360) reading gave it.
  for (double m : {0.0, 3.0, 75.3, 129.0, 132.5959, 179.5959}) EXPECT_EQ(MeridianDegrees(m), DmsNumberToDegrees(m)) << m;
}

// Each window's central-meridian box: minutes or seconds of 60 or more and a meridian beyond ±180°
// are refused naming the box, before any file is opened and without a result.
TEST(StrictGeodesyInput, MeridianBoxesInEveryWindow) {
  struct Window {
    const char* what;
    std::function<QStringList(GeodesyWindowRun&, const QString&)> typeAndRun;
    QString title, box;
  };
  const auto files = [](GeodesyWindowRun& run) {
    WriteGbk(run.path(QStringLiteral("p.txt")), QStringLiteral("P1,46.35,129.5\n"));
    return run.path(QStringLiteral("p.txt"));
  };
  // The single zone change with a point, the meridian typed into one of its two boxes.
  const auto hd92Meridian = [](QLineEdit* hd92::*box) {
    return [box](GeodesyWindowRun& run, const QString& m) {
      hd92* w = run.open<hd92>("mnudiandan", "hd92");
      (w->*box)->setText(m);
      w->Text3->setText(QStringLiteral("5283914.058"));
      w->Text4->setText(QStringLiteral("712401.425"));
      w->Command1->click();
      return QStringList{w->Text7->text(), w->Text8->text()};
    };
  };
  const Window windows[] = {
      {"gstyzfs",
       [](GeodesyWindowRun& run, const QString& m) {
         gstyzfs* w = run.open<gstyzfs>("mnutyzsbar2", "gstyzfs");
         w->Command5->click();
         w->Text5->setText(m);
         w->Command1->click();
         return QStringList{w->Text3->text(), w->Text4->text()};
       },
       QStringLiteral("高斯投影单点正、反算"), QStringLiteral("中央子午线")},
      {"hd92 first", hd92Meridian(&hd92::Text1), kZoneChangeTitle, QStringLiteral("第一带子午线")},
      {"hd92 second", hd92Meridian(&hd92::Text2), kZoneChangeTitle, QStringLiteral("第二带子午线")},
      {"gstyzs",
       [&files](GeodesyWindowRun& run, const QString& m) {
         gstyzs* w = run.open<gstyzs>("mnuddzsbar2", "gstyzs");
         w->Text3->setText(files(run));
         w->Text4->setText(run.path(QStringLiteral("out.dat")));
         w->Text1->setText(m);
         w->Command3->click();
         return QStringList{};
       },
       QStringLiteral("高斯正算"), QStringLiteral("中央子午线")},
      {"gstyfs",
       [&files](GeodesyWindowRun& run, const QString& m) {
         gstyfs* w = run.open<gstyfs>("mnufsddbar2", "gstyfs");
         w->Text1->setText(files(run));
         w->Text2->setText(run.path(QStringLiteral("out.txt")));
         w->Text3->setText(m);
         w->Command3->click();
         return QStringList{};
       },
       QStringLiteral("高斯反算"), QStringLiteral("中央子午线")},
      {"hdddjs",
       [&files](GeodesyWindowRun& run, const QString& m) {
         hdddjs* w = run.open<hdddjs>("mnuduodian2", "hdddjs");
         w->Text2->setText(m);
         w->Text7->setText(files(run));
         w->Text8->setText(run.path(QStringLiteral("out.dat")));
         w->Command1->click();
         return QStringList{};
       },
       QStringLiteral("多点换带计算"), QStringLiteral("第二带子午线")},
  };
  for (const Window& w : windows) {
    for (const QString& typed : {QStringLiteral("129.65"), QStringLiteral("400"), QStringLiteral("-180.3")}) {
      SCOPED_TRACE(::testing::Message() << w.what << " " << typed.toStdString());
      GeodesyWindowRun run;
      const QStringList results = w.typeAndRun(run, typed);
      EXPECT_EQ(run.messages(), QStringList{w.title + u'|' + MeridianBoxMessage(w.box, typed, true)});
      for (const QString& r : results) EXPECT_TRUE(r.isEmpty()) << r.toStdString();
      EXPECT_FALSE(QFileInfo::exists(run.path(QStringLiteral("out.dat"))));
      EXPECT_FALSE(QFileInfo::exists(run.path(QStringLiteral("out.txt"))));
    }
  }
  EXPECT_EQ(MeridianBoxMessage(QStringLiteral("中央子午线"), QStringLiteral("129.65"), true),
            QStringLiteral("中央子午线的分、秒应小于60，且在±180°以内，检查数据：129.65"));
}

// West of Greenwich: a meridian of −75 and a point 1.5° west of it were 360° apart ("超过10°").
TEST(StrictGeodesyInput, MeridianWestOfGreenwich) {
  GeodesyWindowRun run;
  gstyzfs* w = run.open<gstyzfs>("mnutyzsbar2", "gstyzfs");
  ASSERT_TRUE(w);
  w->Text5->setText(QStringLiteral("-75"));
  w->Text1->setText(QStringLiteral("40"));
  w->Text2->setText(QStringLiteral("-76.3"));
  w->Option6->click();  // natural y: west of the meridian, negative
  w->Command1->click();
  EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join(u'\n').toStdString();
  EXPECT_TRUE(w->Text4->text().startsWith(u'-')) << w->Text4->text().toStdString();
  // The same point east of its meridian mirrors it; and back through the inverse.
  const QString y = w->Text4->text(), x = w->Text3->text();
  w->Text5->setText(QStringLiteral("75"));
  w->Text2->setText(QStringLiteral("76.3"));
  w->Command1->click();
  EXPECT_EQ(w->Text3->text(), x);
  EXPECT_EQ(u'-' + w->Text4->text(), y);
  w->Option2->click();
  w->Text5->setText(QStringLiteral("-75"));
  w->Text1->setText(x);
  w->Text2->setText(y);
  w->Command1->click();
  EXPECT_TRUE(w->Text4->text().startsWith(QStringLiteral("-76°"))) << w->Text4->text().toStdString();
  EXPECT_TRUE(run.messages().isEmpty()) << run.messages().join(u'\n').toStdString();
}

// An elevation of 3.5e38 is a number beyond what the zone change carries (a single): every tool that
// reads one gives the one answer naming the point and the value, never "not a number", and the
// forward projection's NO,B,L,H layout no longer writes it as 39 digits.
TEST(StrictGeodesyInput, ElevationBeyondASingleHasOneAnswer) {
  const Family families[] = {
      {"zone change CASS", QStringLiteral("P1,dx,712401.425,5283914.058,96.6\nP5,dx,712401.425,5283914.058,%1\n"),
       Zone("CASS", "CASS"), false},
      {"zone change RTK", QStringLiteral("P1,5283914.058,712401.425,96.6,dx\nP5,5283914.058,712401.425,%1,dx\n"),
       Zone("RTK", "RTK"), false},
      {"zone change cb", QStringLiteral("P1,5283914.058,712401.425,96.6\nP5,5283914.058,712401.425,%1\n"),
       Zone("cb", "cb"), false},
      {"forward NO,B,L,H", QStringLiteral("P1,46.35,129.5,96.6\nP5,46.35,129.5,%1\n"),
       Forward(ForwardSystem::Numeric54, ForwardLayout::Blh),
       false},
  };
  for (const Family& f : families) {
    for (const char* h : {"3.5e38", "-1e300"}) {
      SCOPED_TRACE(::testing::Message() << f.what << " " << h);
      Job job(f.lines.arg(QLatin1String(h)));
      EXPECT_FALSE(f.run(job));
      ASSERT_EQ(job.ui.messages().size(), 1u);
      const QString message = job.ui.messages()[0].text;
      EXPECT_TRUE(message.startsWith(FieldOverflowMessage(QStringLiteral("P5"), QStringLiteral("高程"), QString::fromLatin1(h))))
          << message.toStdString();
      EXPECT_TRUE(job.outputsUntouched());
    }
  }
  EXPECT_EQ(FieldOverflowMessage(QStringLiteral("P5"), QStringLiteral("高程"), QStringLiteral(" 3.5e38")),
            QStringLiteral("P5点高程超出数值范围：3.5e38"));
}

// Values a layout does not let be empty are refused, never written as 0: the forward projection's H
// of NO,B,L,H (it was 0.00) and the angle file's angles (0°); an angle no text can show (1e300°) too.
TEST(StrictGeodesyInput, EmptyHeightsAndAnglesAreRefused) {
  Job forward(QStringLiteral("P1,46.35,129.5,96.6\nP5,46.35,129.5,\n"));
  EXPECT_FALSE(Forward(ForwardSystem::Numeric80, ForwardLayout::Blh)(forward));
  ASSERT_EQ(forward.ui.messages().size(), 1u);
  EXPECT_EQ(forward.ui.messages()[0].text, QStringLiteral("P5点数据有空项，检查数据。"));
  EXPECT_TRUE(forward.outputsUntouched());
  const struct {
    const char* lines;
    QString message;
  } angles[] = {
      {"P1,30.5,40\nP5,30.5,\n", QStringLiteral("P5点数据有空项，检查数据。")},
      {"P1,30.5,40\nP5,,40\n", QStringLiteral("P5点数据有空项，检查数据。")},
      {"P1,30.5,40\nP5,1e300,40\n", QStringLiteral("P5点角度超出数值范围：1e300")},
      {"P1,30.5,40\nP5,30,-1e15\n", QStringLiteral("P5点角度超出数值范围：-1e15")},
  };
  for (const auto& a : angles) {
    SCOPED_TRACE(a.lines);
    Job job(QString::fromLatin1(a.lines));
    EXPECT_FALSE(ConvertAngleFileToDms(job.angleFile(), job.ui));
    ASSERT_EQ(job.ui.messages().size(), 1u);
    EXPECT_EQ(job.ui.messages()[0].text, a.message);
    EXPECT_TRUE(job.outputsUntouched());
  }
}

// The angle-unit boxes: 1e308 degrees came out as 0°00′00″.
TEST(StrictGeodesyInput, AngleUnitBoxesBeyondAnyAngle) {
  GeodesyWindowRun run;
  jiaodudanwei* w = run.open<jiaodudanwei>("mnujdbar2", "jiaodudanwei");
  ASSERT_TRUE(w);
  w->Text4->setText(QStringLiteral("1e308"));
  w->Command2->click();
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("角度单位互算!|十进制度超出范围，检查数据：1e308")});
  EXPECT_EQ(w->Text1->text() + w->Text2->text() + w->Text3->text(), QStringLiteral("000"));
  w->Text1->setText(QStringLiteral("-1e300"));
  w->Text2->setText(QStringLiteral("0"));
  w->Text3->setText(QStringLiteral("0"));
  w->Text4->setText(QStringLiteral("earlier"));
  w->Command1->click();
  EXPECT_EQ(run.messages().last(), QStringLiteral("角度单位互算!|度超出范围，检查数据：-1e300"));
  EXPECT_TRUE(w->Text4->text().isEmpty());
  w->Text4->setText(QStringLiteral("1000000.5"));  // a large angle below the bound is still shown
  w->Command2->click();
  EXPECT_EQ(w->Text1->text(), QStringLiteral("1000000"));
  EXPECT_EQ(w->Text2->text(), QStringLiteral("30"));
}

}  // namespace
}  // namespace velmora::test
