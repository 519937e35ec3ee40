// Every cross-section drawer keeps every measured point inside its own section's slot, or asks before
// it draws one that does not fit: one table of station sets over the drawers.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "crosssection/cross_section_run.h"
#include "drawing/frame_check.h"
#include "drawing/page_finishing.h"
#include "largesection/gs_fixture.h"
#include "largesection/gs_run.h"

namespace velmora {
namespace {

// A section of points from `from` to `to` metres of the centre stake, every `step` metres, the
// centre stake at 0 (102 m), the others at `low` and `high` in turn.
QString Section(const QString& station, int from, int to, int step, double low = 101.5, double high = 102.5) {
  QStringList values;
  int n = 0, centre = 0;
  for (int d = from, i = 0; d <= to; d += step, ++i) {
    ++n;
    if (d == 0) centre = n;
    values << QString::number(d - from) << QString::number(d == 0 ? 102.0 : (i % 2 ? high : low));
  }
  return QStringLiteral("%1, %2 , %3 ,%4,SZY, 102.5, 1.35\n").arg(station).arg(n).arg(centre).arg(values.join(u','));
}

struct Drawer {
  const char* name;
  std::function<bool(test::GsJob&)> draw;  // true: the drawing was written
};

const std::vector<Drawer>& Drawers() {
  static const std::vector<Drawer> drawers{
      {"hdcad", [](test::GsJob& j) {
         if (j.range()) DrawCrossSectionsDxf(j.state, j.ui);
         return j.written();
       }},
      {"gzhdcad", [](test::GsJob& j) {
         j.draw();
         return j.finished;
       }},
  };
  return drawers;
}

// The vertices of the ground lines (layer DM; DM2 the comparison sections'), one list a section.
std::vector<std::vector<std::pair<double, double>>> GroundLines(const QStringList& entities,
                                                                const QString& ofLayer = QStringLiteral("DM")) {
  std::vector<std::vector<std::pair<double, double>>> lines;
  bool open = false;
  for (const QString& e : entities) {
    const QString layer = test::LayerOf(e);
    if (e.startsWith(QLatin1String("POLYLINE"))) {
      open = layer == ofLayer;
      if (open) lines.emplace_back();
    } else if (e.startsWith(QLatin1String("VERTEX")) && open) {
      lines.back().emplace_back(test::GroupValue(e, "10").value_or(-1e9), test::GroupValue(e, "20").value_or(-1e9));
    } else if (e.startsWith(QLatin1String("SEQEND"))) {
      open = false;
    }
  }
  return lines;
}

// A3 landscape without the data table: the band reaches from 45 to 385 mm, the centre stake at 215 mm;
// three slots of 92 mm a page, the first from 200 to 292 mm.
constexpr double kLeft = 45, kRight = 385, kSlotBottom = 200, kSlotTop = 292;

TEST(SectionSlots, EveryPointInsideItsSlotOrAQuestion) {
  struct Case {
    const char* what;
    QString sections;
    int points;         // of the section drawn
    QString question;   // the start of the question; empty: none asked
  };
  const std::vector<Case> cases{
      {"60 m at 1:200 fits", Section(QStringLiteral("0+000"), -30, 30, 5), 13, QString()},
      {"100 m at 1:200 (21 points, -50 to +50 m)", Section(QStringLiteral("0+000"), -50, 50, 5), 21,
       u"断面 0+000 按横向比例 1:200 从中桩向左需要 250 mm、向右需要 250 mm，而绘图区从中桩向左只有 170 mm、向右只有 170 mm"_qs},
      {"a river 250 m wide", Section(QStringLiteral("0+000"), -100, 150, 25), 11,
       u"断面 0+000 按横向比例 1:200 从中桩向左需要 500 mm、向右需要 750 mm"_qs},
      {"a river 30 m wide, all on the right", Section(QStringLiteral("0+000"), 0, 30, 5), 7, QString()},
      {"twice the slot's height", Section(QStringLiteral("0+000"), -20, 20, 5, 100, 130), 9,
       u"断面 0+000 的高差按竖向比例 1:200 连同略图、标尺和桩号需要高 "_qs},
  };
  for (const Drawer& drawer : Drawers()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << drawer.name << ": " << c.what);
      // Stop at the question: nothing is written.
      if (!c.question.isEmpty()) {
        test::GsJob no(c.sections);
        no.ui.answer(Answer::Cancel);
        EXPECT_FALSE(drawer.draw(no));
        EXPECT_FALSE(no.written());
        ASSERT_EQ(no.ui.messages().size(), 1u);
        EXPECT_TRUE(no.ui.messages()[0].text.startsWith(c.question)) << no.ui.messages()[0].text.toStdString();
        EXPECT_EQ(no.ui.messages()[0].buttons, Buttons::OkCancel);
      }
      // Draw (on): every vertex of the ground line inside the band and the slot, a section that does
      // not fit cut at the band's edges or at the slot's top; every entity inside the page's frame.
      test::GsJob yes(c.sections);
      if (!c.question.isEmpty()) yes.ui.answer(Answer::Ok);
      ASSERT_TRUE(drawer.draw(yes)) << yes.lastMessage().toStdString();
      ASSERT_EQ(yes.ui.messages().size(), c.question.isEmpty() ? 1u : 2u) << yes.lastMessage().toStdString();
      const QString end = yes.ui.messages().back().text;
      EXPECT_EQ(end.contains(u"超出断面位置的断面1个（超出的部分已截断）：0+000"_qs), !c.question.isEmpty()) << end.toStdString();
      const auto lines = GroundLines(test::EntityTextsOfFile(yes.dxf()));
      ASSERT_EQ(lines.size(), 1u);
      // A section cut keeps its points inside and one more where it leaves the band or the slot.
      if (c.question.isEmpty()) {
        EXPECT_EQ(lines[0].size(), static_cast<size_t>(c.points));
      } else {
        EXPECT_GE(lines[0].size(), 2u);
      }
      double highest = 0;
      for (const auto& [x, y] : lines[0]) {
        EXPECT_GE(x, kLeft - 1e-9);
        EXPECT_LE(x, kRight + 1e-9);
        EXPECT_GE(y, kSlotBottom);
        EXPECT_LE(y, kSlotTop);
        highest = std::max(highest, y);
      }
      // The tall section's ground (130 m against 100 m) runs along the top of its cut.
      if (c.question.contains(u"竖向比例"_qs)) {
        const auto top = std::count_if(lines[0].begin(), lines[0].end(), [&](const auto& v) { return v.second == highest; });
        EXPECT_GE(top, 4) << "the points above the cut are put on it";
        EXPECT_GT(lines[0].size(), static_cast<size_t>(c.points)) << "a point added where the line crosses the cut";
      }
      EXPECT_EQ(test::PointsOutsideOneFrame(yes.dxf()), QStringList());
      EXPECT_EQ(test::FramesOutOfView(yes.dxf()), QStringList());
    }
  }
}

// The comparison section (绘比较图) is drawn over the section in the same slot: scoured below the
// section's base it ran through the plan strip, raised above the slot into the slot above, with no
// question. It is in the same question and cut like the section: at the base line and at the slot's
// top. The base line lies 20 + 2.5 + 4 mm above the slot's bottom.
TEST(SectionSlots, TheComparisonSectionIsAskedAboutAndCutLikeTheSection) {
  constexpr double kBaseLine = kSlotBottom + 26.5;
  const struct {
    const char* what;
    double low, high;  // of the comparison's points beside its centre stake at 102 m
    QString question;
  } cases[] = {
      {"within the slot", 101.6, 102.4, QString()},
      {"scoured 6 m below", 95, 102.4, u"断面 0+000 的比较断面按竖向比例 1:200 低于本断面的基线 "_qs},
      {"raised 60 m above", 101.6, 160, u"断面 0+000 的高差按竖向比例 1:200 连同略图、标尺和桩号需要高 "_qs},
  };
  // hdcad and GS alike (GS drew it with no question, its ground off the sheet).
  for (const Drawer& drawer : Drawers()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(drawer.name) + ": " + c.what);
      const auto job = [&c](test::GsJob& j) {
        const QString second = j.dir.path(QStringLiteral("比较.ccl"));
        test::WriteGbk(second, Section(QStringLiteral("0+000"), -20, 20, 5, c.low, c.high));
        j.state.job.SecondFileName = second;
        j.state.drawing.CompareFileFlag = true;
        j.state.drawing.CompareCclFlag = true;
      };
      if (!c.question.isEmpty()) {
        test::GsJob no(Section(QStringLiteral("0+000"), -20, 20, 5));
        job(no);
        no.ui.answer(Answer::Cancel);
        EXPECT_FALSE(drawer.draw(no));
        EXPECT_FALSE(no.written());
        ASSERT_EQ(no.ui.messages().size(), 1u);
        EXPECT_TRUE(no.ui.messages()[0].text.startsWith(c.question)) << no.ui.messages()[0].text.toStdString();
      }
      test::GsJob yes(Section(QStringLiteral("0+000"), -20, 20, 5));
      job(yes);
      if (!c.question.isEmpty()) yes.ui.answer(Answer::Ok);
      ASSERT_TRUE(drawer.draw(yes)) << yes.lastMessage().toStdString();
      ASSERT_EQ(yes.ui.messages().size(), c.question.isEmpty() ? 1u : 2u) << yes.lastMessage().toStdString();
      EXPECT_EQ(yes.lastMessage().contains(u"超出断面位置的断面1个（超出的部分已截断）：0+000"_qs), !c.question.isEmpty());
      const auto lines = GroundLines(test::EntityTextsOfFile(yes.dxf()), QStringLiteral("DM2"));
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_GE(lines[0].size(), 9u);
      for (const auto& [x, y] : lines[0]) {
        EXPECT_GE(x, kLeft - 1e-9);
        EXPECT_LE(x, kRight + 1e-9);
        EXPECT_GE(y, kBaseLine - 1e-9);
        EXPECT_LE(y, kSlotTop);
      }
      EXPECT_EQ(test::PointsOutsideOneFrame(yes.dxf()), QStringList());
    }
  }
}

// The question is asked once, before the first section that does not fit; the end message counts
// every section drawn beyond its slot.
TEST(SectionSlots, AskedOnceAndEverySectionNamedAtTheEnd) {
  QString sections;
  for (const char* st : {"0+000", "0+050", "0+100", "0+150", "0+200", "0+250", "0+300"}) {
    sections += Section(QString::fromLatin1(st), -50, 50, 10);
  }
  sections += Section(QStringLiteral("0+350"), -10, 10, 5);
  for (const Drawer& drawer : Drawers()) {
    SCOPED_TRACE(drawer.name);
    test::GsJob j(sections);
    j.ui.answer(Answer::Ok);
    ASSERT_TRUE(drawer.draw(j));
    ASSERT_EQ(j.ui.messages().size(), 2u);
    EXPECT_TRUE(j.ui.messages().back().text.endsWith(
        u"超出断面位置的断面7个（超出的部分已截断）：0+000、0+050、0+100、0+150、0+200等"_qs))
        << j.ui.messages().back().text.toStdString();
    EXPECT_EQ(test::FramesOutOfView(j.dxf()), QStringList());
  }
}

// Each drawer opens with all its pages in view, and refuses a typed page total below the last
// page's number (its page circles or sheet titles would read "3/2") naming both, with nothing written.
TEST(SectionSlots, ViewAndTypedPageTotal) {
  QString sections;
  for (int i = 0; i < 8; ++i) sections += Section(QStringLiteral("0+%1").arg(i * 50, 3, 10, QLatin1Char('0')), -10, 10, 5);
  for (const Drawer& drawer : Drawers()) {
    SCOPED_TRACE(drawer.name);
    test::GsJob counted(sections);
    ASSERT_TRUE(drawer.draw(counted));
    EXPECT_EQ(test::FramesOutOfView(counted.dxf()), QStringList());
    const int pages = counted.state.drawing.PageNumber - 1;  // eight sections, three a page
    ASSERT_GE(pages, 3);
    struct Case {
      int start;
      int typed;
      bool drawn;
    };
    for (const Case& c : {Case{1, pages - 1, false}, Case{1, pages, true}, Case{4, pages + 2, false},
                          Case{4, pages + 3, true}}) {
      SCOPED_TRACE(testing::Message() << c.start << " of " << c.typed);
      test::GsJob j(sections);
      j.state.drawing.PageCountMode = PageTotal::Typed;
      j.state.drawing.TotalPages = static_cast<int16_t>(c.typed);
      j.state.drawing.PageNumber = static_cast<int16_t>(c.start);
      EXPECT_EQ(drawer.draw(j), c.drawn);
      EXPECT_EQ(j.written(), c.drawn);
      ASSERT_EQ(j.ui.messages().size(), 1u);
      if (!c.drawn) {
        EXPECT_EQ(j.ui.messages()[0].text, PageTotalTooSmallMessage(c.typed, c.start + pages - 1));
        continue;
      }
      EXPECT_EQ(test::FramesOutOfView(j.dxf()), QStringList());
      EXPECT_EQ(test::PointsOutsideOneFrame(j.dxf()), QStringList());
    }
  }
}

// Each drawer bounds its pages as the profiles bound their sheets: 10,001 sections at one a page are
// refused after the count, naming how many pages they need, with nothing written.
TEST(SectionSlots, PagesBeyondTheBoundAreRefusedBeforeWriting) {
  QString sections;
  for (int i = 0; i <= 10000; ++i) {
    sections += QStringLiteral("%1+%2,3,2,0,101.5,5,102,10,101.8,SZY,102.5,1.35\n")
                    .arg(i / 1000)
                    .arg(i % 1000, 3, 10, QLatin1Char('0'));
  }
  for (const Drawer& drawer : Drawers()) {
    SCOPED_TRACE(drawer.name);
    test::GsJob j(sections);
    j.state.drawing.SectionsPerSheet = 1;
    EXPECT_FALSE(drawer.draw(j));
    EXPECT_FALSE(j.written());
    ASSERT_EQ(j.ui.messages().size(), 1u);
    EXPECT_EQ(j.ui.messages()[0].text, TooManySectionPagesMessage(10001, 10001));
  }
}

}  // namespace
}  // namespace velmora
