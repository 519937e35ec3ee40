// How the GS drawing and the data report end when they have nothing to do, and how the GS drawing
// ends when the user presses 停 止: one message, no output, earlier files untouched. The large
// drawing's are in large_section_run_test.cpp.
#include <gtest/gtest.h>

#include "gs_fixture.h"
#include "largesection/large_section_report.h"
#include "platform/file_messages.h"
#include "range_cases.h"
#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
namespace {

using test::FilesIn;
using test::kEarlierFile;
using test::NothingCase;

TEST(RunEndings, GsDrawingWithNothingInRangeWritesNothing) {
  for (const PageTotal counting : {PageTotal::Counted, PageTotal::Typed}) {
    for (const NothingCase& c : test::NothingCases()) {
      SCOPED_TRACE(testing::Message() << c.name << ", page count " << static_cast<int>(counting));
      test::GsJob j(c.data);
      j.state.drawing.PageCountMode = counting;
      j.state.drawing.TotalPages = 5;  // typed where it is not counted
      j.state.job.StartStationText = QString::fromLatin1(c.start);
      j.state.job.EndStationText = QString::fromLatin1(c.end);
      test::WriteBytes(j.dxf(), kEarlierFile);
      j.draw();
      EXPECT_FALSE(j.finished);
      EXPECT_EQ(test::ReadBytes(j.dxf()), kEarlierFile);
      EXPECT_EQ(FilesIn(j.dir.path()).size(), 2);
      ASSERT_EQ(j.ui.messages().size(), 1u) << j.messages().join(u'\n').toStdString();
      EXPECT_EQ(j.ui.messages()[0].text, NothingToDoMessage(j.state.job.SourceFileName, QString::fromLatin1(c.start),
                                                            QString::fromLatin1(c.end)));
    }
  }
}

TEST(RunEndings, DataReportWithNothingInRangeWritesNothing) {
  for (const NothingCase& c : test::NothingCases()) {
    // A section without points has a line of its own in the report.
    if (QStringView(QString::fromLatin1(c.name)) == u"only empty sections") continue;
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    test::ScriptedUi ui;
    const QString in = dir.path(QStringLiteral("river.ccl"));
    const QString out = dir.path(QStringLiteral("river(数据报告).csv"));
    test::WriteGbk(in, c.data);
    test::WriteBytes(out, kEarlierFile);
    ui.replaceExistingOutputs();
    LargeSectionReportBoxes b;
    b.SourceFileText = in;
    b.ReportFileText = out;
    b.StartStationText = QString::fromLatin1(c.start);
    b.EndStationText = QString::fromLatin1(c.end);
    b.ParameterCountText = QStringLiteral("0");
    b.columns[static_cast<size_t>(ReportColumn::Station)] = true;
    const Made<LargeSectionReportJob> made = MakeLargeSectionReportJob(b);
    ASSERT_TRUE(made.shownTo(ui));
    EXPECT_FALSE(WriteLargeSectionReport(made.job(), ui));
    EXPECT_EQ(test::ReadBytes(out), kEarlierFile);
    EXPECT_EQ(FilesIn(dir.path()).size(), 2);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, NothingToDoMessage(in, QString::fromLatin1(c.start), QString::fromLatin1(c.end)));
  }
}

// The GS end message names the last section drawn, not the first one past the end.
TEST(RunEndings, GsEndMessageNamesTheLastSectionDrawn) {
  test::GsJob j(test::RangeSections(0, 300, 100));
  j.state.drawing.HorizontalScale = 1000;  // the 250 m river sections within the band
  j.state.job.EndStationText = QStringLiteral("0+150");
  j.draw();
  ASSERT_TRUE(j.finished);
  EXPECT_TRUE(j.lastMessage().endsWith(QStringLiteral("终点桩号 : 0+100"))) << j.lastMessage().toStdString();
}

// 停 止 in the progress window: the GS run ends between sections, the earlier drawing stays as it
// was, and the one message says the run was stopped.
TEST(RunEndings, StopEndsTheGsDrawingBetweenSections) {
  test::GsJob j(test::RangeSections(0, 5000, 50));
  j.state.drawing.HorizontalScale = 1000;  // the 250 m river sections within the band
  j.state.drawing.PageRows = 20;           // room for the 34 pages
  test::WriteBytes(j.dxf(), kEarlierFile);
  j.ui.stopProgressAfter(4);
  ASSERT_TRUE(j.range());
  EXPECT_EQ(DrawGsCrossSections(j.state, j.ui), RunEnd::Stopped);
  EXPECT_EQ(test::ReadBytes(j.dxf()), kEarlierFile);
  EXPECT_EQ(FilesIn(j.dir.path()).size(), 2);
  ASSERT_EQ(j.ui.messages().size(), 1u) << j.messages().join(u'\n').toStdString();
  EXPECT_EQ(j.ui.messages()[0].text, RunStoppedMessage());
  // Stopped after the third section (the first update is the window's own): none after it drawn.
  EXPECT_EQ(j.ui.progressLog().filter(QStringLiteral("update hdjd")).size(), 4);
  EXPECT_EQ(j.ui.progressLog().back(), QStringLiteral("close hdjd"));
}

}  // namespace
}  // namespace velmora
