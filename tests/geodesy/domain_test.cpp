// Inputs outside the formulas' domain through every tool that takes them: a north beyond the
// meridian arc to the pole, a latitude beyond ±90°. Each is refused with a message naming the point;
// multi-point runs stop there, the rows before it stay.
#include <gtest/gtest.h>

#include <functional>

#include "geodesy/domain.h"
#include "geodesy/forward_projection.h"
#include "geodesy/inverse_projection.h"
#include "geodesy/single_point.h"
#include "geodesy/zone_change.h"
#include "app/app_state.h"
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
      block.ReportFlag = QStringLiteral("n");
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
  EXPECT_TRUE(GaussForwardSingle54(far).refusal.startsWith(QStringLiteral("计算结果超出投影范围")));
}

// ---- multi-point tools ----------------------------------------------------------------------------

struct MultiJob {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  explicit MultiJob(const QString& input) {
    WriteGbk(dir.path(QStringLiteral("in.txt")), input);
    state.job.InputFileName = state.job.DataFileName = dir.path(QStringLiteral("in.txt"));
    state.job.SecondFileName = state.job.ConverterOptionText = dir.path(QStringLiteral("out.txt"));
    state.job.AuxFileName = dir.path(QStringLiteral("out.rep"));
    GeodesyPointBlock& g = state.geodesy;
    g.CentralMeridian = 129;
    g.SecondCentralMeridian = 132;
    g.FirstZoneWidth = 6;
    g.SecondZoneWidth = 3;
    g.YModeText = QStringLiteral("500");
    g.YModeValue = 500;
    g.AngleUnitCode = QStringLiteral("jwd");
    g.ReportFlag = QStringLiteral("y");
    g.ReportFileName = dir.path(QStringLiteral("out.hdb"));
  }
  QString out() const { return ReadGbk(state.job.SecondFileName); }
};

struct NoDialog : ZoneChangePort {
  void hideDialog() override {}
  void showDialog() override {}
  void clearFileBoxes() override {}
};

TEST(GeodesyDomain, MultiPointNorths) {
  using Run = std::function<bool(MultiJob&)>;
  const auto inverse = [](bool (*engine)(GeodesyState, Ui&, const std::function<void()>&)) {
    return Run([engine](MultiJob& j) {
      j.state.geodesy.InputLayoutCode = QStringLiteral("pm");
      j.state.job.OutputFormatCode = QStringLiteral("pm");
      return engine(j.state, j.ui, {});
    });
  };
  const auto zone = [](bool (*engine)(GeodesyState, Ui&, ZoneChangePort&)) {
    return Run([engine](MultiJob& j) {
      j.state.geodesy.InputLayoutCode = QStringLiteral("cg");
      j.state.geodesy.OutputLayoutCode = QStringLiteral("cg");
      NoDialog dialog;
      return engine(j.state, j.ui, dialog);
    });
  };
  const struct {
    const char* tool;
    GeodeticSystem system;
    Run run;
  } tools[] = {
      {"inverse 1954", k54, inverse(GaussInverseMulti54)},
      {"inverse 1980", k80, inverse(GaussInverseMulti80)},
      {"zone change 1954", k54, zone(ZoneChangeMulti54)},
      {"zone change 1980", k80, zone(ZoneChangeMulti80)},
      {"zone change pocket", k54, zone(ZoneChangeMultiSeries54)},
  };
  for (const double x : kNorths) {
    for (const auto& t : tools) {
      SCOPED_TRACE(::testing::Message() << t.tool << " x=" << x);
      MultiJob job(QStringLiteral("P1,5283914.058,712401.425\nP2,%1,712401.425\nP3,5283914.058,712401.425\n")
                       .arg(x, 0, 'f', 2));
      EXPECT_FALSE(t.run(job));
      ASSERT_EQ(job.ui.messages().size(), 1u);
      EXPECT_EQ(job.ui.messages()[0].text, NorthOutsideMessage(t.system, QStringLiteral("P2"), x));
      EXPECT_EQ(job.ui.messages()[0].icon, Icon::Critical);
      const QStringList rows = job.out().split(u'\n', Qt::SkipEmptyParts);
      ASSERT_EQ(rows.size(), 1);  // P1 stays, P2 and P3 are not written
      EXPECT_TRUE(rows[0].startsWith(QStringLiteral("P1,")));
      EXPECT_EQ(job.state.job.RunCounter, 1);
    }
  }
}

TEST(GeodesyDomain, CorNorth) {
  MultiJob job(QStringLiteral("$head\nP1 712401.425 52839140.58 96.6 1 x\n"));
  job.state.geodesy.InputLayoutCode = QStringLiteral("COR");
  NoDialog dialog;
  EXPECT_FALSE(ZoneChangeMultiCor(job.state, job.ui, dialog));
  ASSERT_EQ(job.ui.messages().size(), 1u);
  EXPECT_EQ(job.ui.messages()[0].text, NorthOutsideMessage(k54, QStringLiteral("P1"), 52839140.58));
  EXPECT_EQ(job.out(), QStringLiteral("$head\n"));
}

TEST(GeodesyDomain, MultiPointLatitudes) {
  using Engine = bool (*)(GeodesyState, Ui&, const WindowAction&);
  const struct {
    const char* what;
    Engine engine;
    const char* layout;
    QString input;
    QString message;
  } cases[] = {
      {"1954 below -90", GaussForwardMulti54, "pm", QStringLiteral("A,40,129\nB,-95.3,129\n"),
       QStringLiteral("B点纬度超出±90°，无法计算，检查数据：-95.3")},
      {"1980 below -90", GaussForwardMulti80, "pm", QStringLiteral("A,40,129\nB,-95.3,129\n"),
       QStringLiteral("B点纬度超出±90°，无法计算，检查数据：-95.3")},
      {"pocket below -90", GaussForwardMultiSeries54, "pm", QStringLiteral("A,40,129\nB,-95.3,129\n"),
       QStringLiteral("B点纬度超出±90°，无法计算，检查数据：-95.3")},
      {"pocket xb above 90", GaussForwardMultiSeries54, "xb", QStringLiteral("A,40,129,1\nB,95.3,129,1\n"),
       QStringLiteral("B点纬度超出±90°，无法计算，检查数据： 95.3")},
      {"longitude half a world away", GaussForwardMulti54, "pm", QStringLiteral("A,40,129\nB,10,300\n"),
       QStringLiteral("B点计算结果超出投影范围，无法计算，检查数据： 10,  300")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MultiJob job(c.input);
    job.state.geodesy.InputLayoutCode = QLatin1String(c.layout);
    job.state.job.OutputFormatCode = QStringLiteral("pm");
    bool unloaded = false;
    EXPECT_FALSE(c.engine(job.state, job.ui, [&unloaded] { unloaded = true; }));
    EXPECT_FALSE(unloaded);
    ASSERT_EQ(job.ui.messages().size(), 1u);
    EXPECT_EQ(job.ui.messages()[0].text, c.message);
    EXPECT_EQ(job.ui.messages()[0].title, QStringLiteral("正算错误提示"));
    EXPECT_TRUE(job.out().startsWith(QStringLiteral("A,")));
    EXPECT_EQ(job.out().count(u'\n'), 1);
  }
}

}  // namespace
}  // namespace velmora::test
