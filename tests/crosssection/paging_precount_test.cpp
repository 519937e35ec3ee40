#include "drawing/paging_precount.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "fieldcalc/drawing_section_reader.h"
#include "platform/text_reader.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
namespace {

struct PreCount {
  explicit PreCount(const QString& text, const char* layout = "ccl", double perSheet = 2) {
    path = dir.path(QStringLiteral("断面.ccl"));
    test::WriteGbk(path, text);
    state.job.SourceFileName = path;
    state.job.SourceLayoutCode = FindLayout(LayoutTool::Drawing, QString::fromLatin1(layout))->layout;
    state.job.StationKindFlag = StationFormKind::Standard;
    state.drawing.AddedPointsFlag = false;
    state.drawing.SectionsPerSheet = perSheet;
  }
  // The pre-count's answer, or -1 when it set none.
  float run(double start, double end, int bound = 300) {
    state.current.CurrentStationValue = 0;
    float x = -1;
    const bool set = CountSectionsForPaging(state, ui, start, end, bound, x);
    EXPECT_EQ(set, x != -1);
    return x;
  }
  // The sections the drawing run draws from the same file: read through the same reader, skipped
  // below the start and as added sections, ended by the first record past the end station (every
  // section at the end station drawn, none past it).
  int drawn(double start, double end) {
    state.current.CurrentStationValue = 0;
    TextReader in;
    EXPECT_TRUE(in.open(path));
    DrawingSectionReader reader(in, ui, state, SectionReaderUse::DrawingRun, 300);
    const DrawingLayout layout = state.job.SourceLayoutCode;
    DrawingSection section;
    int n = 0;
    for (;;) {
      const SectionRead r = reader.read(layout, section);
      const double v = state.current.CurrentStationValue;
      if (r == SectionRead::End || r == SectionRead::Stop) break;
      if (r == SectionRead::Marker) {
        if (v <= end) continue;
        break;
      }
      if (v < start || IsSkippedAddedSection(state)) continue;
      if (v > end) break;
      ++n;
    }
    return n;
  }

  test::TempDir dir;
  QString path;
  AppState state;
  test::ScriptedUi ui;
};

const QString kFile = QStringLiteral(
    "0+000, 2 , 1 ,0,10,5,11,SZY, 88.88, 1.35\n"
    "0+050, 5P\n"
    "0+100, 2 , 1 ,0,10,5,11,SZY, 88.88, 1.35\n"
    "0+150, 2 , 1 ,0,10,5,11,SZY, 88.88, 1.35\n");

TEST(PagingPreCount, CountsTheSectionsDrawn) {
  PreCount p(kFile);
  EXPECT_EQ(p.run(0, 100), 1.0f);
  // The record after the end station's sections ends the count: the last station read.
  EXPECT_EQ(p.state.current.CurrentStationValue, 150);
  // The first section past an end between stations is not drawn, so not counted (it was, and the
  // page total named a page never drawn).
  EXPECT_EQ(p.run(0, 120), 1.0f);
  EXPECT_EQ(p.drawn(0, 120), 2);
  EXPECT_EQ(p.run(50, 100), 0.5f);
  PreCount empty(QString{});
  EXPECT_EQ(empty.run(0, 100), 0.0f);
  EXPECT_TRUE(p.ui.messages().empty());
  // A station measured twice at the end: both sections are drawn, so both are counted.
  PreCount twice(kFile + QStringLiteral("0+150, 2 , 1 ,0,10,5,11,SZY, 88.88, 1.35\n0+200, 2 , 1 ,0,10,5,11,SZY, 88.88, 1.35\n"));
  EXPECT_EQ(twice.run(0, 150), 2.0f);
}

TEST(PagingPreCount, AgreesWithTheRunOnKStationsAndAddedSections) {
  // Stations with "K"; an added section whose point codes (M, J) follow its station; a structure.
  const QString text = QStringLiteral(
      "K0+000, 2 , 1 ,0,10,5,11,SZY,1,2\n"
      "K0+050J, 2 , 1 ,0,10,5M,11,SZY,1,2\n"
      "K0+060, pp\n"
      "K0+100, 2 , 1 ,0,10,5J,11,SZY,1,2\n"
      "K0+150, 2 , 1 ,0,10,5,11,SZY,1,2\n"
      "K0+200, 2 , 1 ,0,10,5,11,SZY,1,2\n");
  PreCount p(text, "ccl", 1);
  EXPECT_EQ(p.run(50, 150), 2.0f);  // 0+100 and 0+150
  EXPECT_EQ(p.drawn(50, 150), 2);
  EXPECT_EQ(p.run(0, 200), 4.0f);
  EXPECT_EQ(p.drawn(0, 200), 4);
  p.state.drawing.AddedPointsFlag = true;
  EXPECT_EQ(p.run(0, 200), 5.0f);
  EXPECT_EQ(p.drawn(0, 200), 5);
  EXPECT_TRUE(p.ui.messages().empty());
}

TEST(PagingPreCount, LayoutsAndNumberedSections) {
  PreCount numbered(QStringLiteral("a,1,1,0,1\nb,1,1,0,1\nc,1,1,0,1\nd,1,1,0,1\ne,1,1,0,1\nf,1,1,0,1\n"), "cgh", 1);
  numbered.state.job.StationKindFlag = StationFormKind::Numbered;
  EXPECT_EQ(numbered.run(3, 5), 3.0f);  // the 3rd, 4th and 5th records

  PreCount nky(QStringLiteral("00000, 77.35, 1\n 0, 77.35\n\n00050, 77.35, 1\n 0, 77.35\n"), "nky", 1);
  EXPECT_EQ(nky.run(0, 1000), 2.0f);  // the blank line is passed over
  PreCount hd(QStringLiteral("K0+000, 77.35, 2\n-1,77,dx\n 0,77,\nK0+050, 77.35, 1\n0,77\n"), "nkyhd", 1);
  EXPECT_EQ(hd.run(0, 1000), 2.0f);
  PreCount general(QStringLiteral("0+000,1,1,0,1,p,q\n0+010,1,1,0,1,p,q\n0+020,1,1,0,1,p,q\n"), "zdy", 2);
  general.state.job.SheetParameterCount = 2;
  EXPECT_EQ(general.run(0, 1000), 1.5f);
  PreCount hsy(QStringLiteral("0+000,2,1,-1,1,1,1\n0+010,1,1,0,1\n"), "hsy", 4);
  EXPECT_EQ(hsy.run(0, 1000), 0.5f);
}

TEST(PagingPreCount, StopsWithoutAResult) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"0+000, 12x\n", "0+000的总点数位置出现非法字符,如是加点应为p，返回修改数据：12x"},
      {"0+000, ab\n", "0+000 的总点数位置非法输入，如是加点说明应为pp，返回修改数据：ab"},
      {"0+000, 1 , 1 ,0,1,ZDZ\n", "数据格式选择有误，此文件数据不是*.ccl，请重新判断！"},
      {"0+000, 3 , 1 ,0,1,1,1,2,1,SZY,1,2\n", "断面 0+000 的点数 3 超过了上限 2。"},
  };
  for (const Case& c : cases) {
    PreCount p(QString::fromUtf8(c.text));
    EXPECT_EQ(p.run(0, 100, 2), -1.0f) << c.text;
    ASSERT_EQ(p.ui.messages().size(), 1u) << c.text;
    EXPECT_EQ(p.ui.messages()[0].text, QString::fromUtf8(c.message)) << c.text;
  }
  // Abort on the station question stops it; Ignore goes on.
  PreCount station(QStringLiteral("0000, 1 , 1 ,0,1,SZY,1,2\n0+010, 1 , 1 ,0,1,SZY,1,2\n"));
  station.ui.answer(Answer::Abort);
  EXPECT_EQ(station.run(0, 100), -1.0f);
  station.ui.answer(Answer::Ignore);
  EXPECT_EQ(station.run(0, 100), 1.0f);

  // Sections per page below 1, a layout outside the six, a missing file: no result and no division.
  for (double perSheet : {0.0, -1.0}) {
    PreCount p(kFile, "ccl", perSheet);
    EXPECT_EQ(p.run(0, 100), -1.0f);
  }
  PreCount begin(kFile, "begin");
  EXPECT_EQ(begin.run(0, 100), -1.0f);
  PreCount missing(kFile);
  missing.state.job.SourceFileName = missing.dir.path(QStringLiteral("无.ccl"));
  EXPECT_EQ(missing.run(0, 100), -1.0f);
  EXPECT_TRUE(missing.ui.messages().empty());
}

}  // namespace
}  // namespace velmora
