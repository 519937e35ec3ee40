// How the large drawing, the GS drawing and the data report end when they have nothing to do, and
// how the drawings end when the user presses 停 止: one message, no output, earlier files untouched.
#include <QDir>

#include <gtest/gtest.h>

#include "gs_fixture.h"
#include "largesection/large_section_report.h"
#include "largesection/large_section_run.h"
#include "platform/file_messages.h"
#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
namespace {

using test::ScriptedUi;

const QByteArray kEarlier = "earlier file\r\n";

// The files of a folder, by name.
QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// One section of three points at station `m` metres (or with no points when `empty`).
QString Section(int m, bool empty = false) {
  const QString station = QStringLiteral("%1+%2").arg(m / 1000).arg(m % 1000, 3, 10, QLatin1Char('0'));
  if (empty) return station + QStringLiteral(",0,1,SZY,80.55,1.40\n");
  return station + QStringLiteral(",3,2,0,82.40,120.5,80.10,250,82.75,SZY,80.55,1.40\n");
}

QString Sections(int first, int last, int step) {
  QString text;
  for (int m = first; m <= last; m += step) text += Section(m);
  return text;
}

struct NothingCase {
  const char* name;
  QString data;
  const char* start;
  const char* end;
};

// The ranges and files that hold no section to draw or report.
std::vector<NothingCase> NothingCases() {
  return {
      {"empty file", QString(), "0+000", "10+000"},
      {"blank lines", QStringLiteral("\n\n  \n"), "0+000", "10+000"},
      {"end before the first section", Sections(500, 700, 100), "0+000", "0+100"},
      {"start after the last section", Sections(0, 200, 100), "0+300", "0+900"},
      {"reversed range", Sections(0, 400, 100), "0+300", "0+100"},
      {"only empty sections", Section(0, true) + Section(100, true), "0+000", "10+000"},
  };
}

// Sets up the large drawing's job as the dialog hands it over (A3, counted pages, three rows).
void LargeJob(AppState& s, const QString& in, const QString& out) {
  JobParameters& job = s.job;
  job.SourceFileName = in;
  job.DxfFileName = out;
  job.FileFilterCode = QStringLiteral("ccl");
  job.StationKindFlag = QStringLiteral("y");
  job.StartStationText = QStringLiteral("0+000");
  job.EndStationText = QStringLiteral("10+000");
  DrawingOptions& o = s.drawing;
  o.PreviewScaleH = 2000;
  o.PreviewScaleV = 200;
  o.SheetDrawLength = 300;
  o.ProfileOptionValue = 2;
  o.PaperName = QStringLiteral("A3");
  o.SheetOrientation = QStringLiteral("h");
  o.PageColumns = 5;
  o.PageCountMode = QStringLiteral("n");
  o.PageNumber = 1;
  o.TitleBlockFlag = QStringLiteral("y");
  o.CheckOptionFlag = QStringLiteral("n");
  o.ProfileFlag = QStringLiteral("n");
  o.GsOptionFlag = QStringLiteral("n");
  o.VerticalLineStyle = QStringLiteral("n");
  o.FlowRelationCode = QStringLiteral("ss");
  o.OuterFrameFlag = QStringLiteral("n");
  o.SketchStripWidth = 39;
  ProfileRowTable& t = s.profileRows;
  t.ProfileRowCount = 2;
  t.ProfileRowHeight = 13;
  const char16_t* names[] = {u"桩号", u"地面高程"};
  const char* codes[] = {"ZH", "1"};
  for (int i = 1; i <= 2; ++i) {
    t.ProfileRowNames[i] = QString::fromUtf16(names[i - 1]);
    t.ProfileRowCodes[i] = QString::fromLatin1(codes[i - 1]);
    t.ProfileRowFlags[i] = 1;
  }
  s.titleBlock.TitleBlockStyle = 1;
}

TEST(RunEndings, LargeDrawingWithNothingInRangeWritesNothing) {
  for (const NothingCase& c : NothingCases()) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const QString in = dir.path(QStringLiteral("river.ccl"));
    const QString out = dir.path(QStringLiteral("river图dhd.dxf"));
    test::WriteGbk(in, c.data);
    test::WriteBytes(out, kEarlier);
    LargeJob(s, in, out);
    s.job.StartStationText = QString::fromLatin1(c.start);
    s.job.EndStationText = QString::fromLatin1(c.end);
    EXPECT_EQ(DrawLargeCrossSections(s, ui), RunEnd::NotWritten);
    EXPECT_EQ(test::ReadBytes(out), kEarlier);
    EXPECT_EQ(FilesIn(dir.path()), QStringList({QStringLiteral("river.ccl"), QStringLiteral("river图dhd.dxf")}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              NothingToDoMessage(in, QString::fromLatin1(c.start), QString::fromLatin1(c.end)));
  }
}

TEST(RunEndings, GsDrawingWithNothingInRangeWritesNothing) {
  for (const char* counting : {"moren", "n"}) {
    for (const NothingCase& c : NothingCases()) {
      SCOPED_TRACE(testing::Message() << c.name << ", page count " << counting);
      test::GsJob j(c.data);
      j.state.drawing.PageCountMode = QString::fromLatin1(counting);
      j.state.job.StartStationText = QString::fromLatin1(c.start);
      j.state.job.EndStationText = QString::fromLatin1(c.end);
      test::WriteBytes(j.dxf(), kEarlier);
      j.draw();
      EXPECT_FALSE(j.finished);
      EXPECT_EQ(test::ReadBytes(j.dxf()), kEarlier);
      EXPECT_EQ(FilesIn(j.dir.path()).size(), 2);
      ASSERT_EQ(j.ui.messages().size(), 1u) << j.messages().join(u'\n').toStdString();
      EXPECT_EQ(j.ui.messages()[0].text, NothingToDoMessage(j.state.job.SourceFileName, QString::fromLatin1(c.start),
                                                            QString::fromLatin1(c.end)));
    }
  }
}

TEST(RunEndings, DataReportWithNothingInRangeWritesNothing) {
  for (const NothingCase& c : NothingCases()) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const QString in = dir.path(QStringLiteral("river.ccl"));
    const QString out = dir.path(QStringLiteral("river(数据报告).csv"));
    test::WriteGbk(in, c.data);
    test::WriteBytes(out, kEarlier);
    JobParameters& job = s.job;
    job.SourceFileName = in;
    job.DxfFileName = out;
    job.StationKindFlag = QStringLiteral("y");
    job.StartStationText = QString::fromLatin1(c.start);
    job.EndStationText = QString::fromLatin1(c.end);
    job.StandardFormatFlag = QStringLiteral("y");
    job.ReportColumnCodes[1] = QStringLiteral("ZH");
    job.ReportColumnCount = 1;
    // A section without points has a line of its own in the report.
    if (QStringView(c.name) == u"only empty sections") continue;
    EXPECT_FALSE(WriteLargeSectionReport(s, ui));
    EXPECT_EQ(test::ReadBytes(out), kEarlier);
    EXPECT_EQ(FilesIn(dir.path()).size(), 2);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, NothingToDoMessage(in, QString::fromLatin1(c.start), QString::fromLatin1(c.end)));
  }
}

// The end messages name the last section drawn or written, not the first one past the end.
TEST(RunEndings, EndMessagesNameTheLastSectionWritten) {
  const QString data = Sections(0, 300, 100);
  {
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const QString in = dir.path(QStringLiteral("river.ccl"));
    test::WriteGbk(in, data);
    LargeJob(s, in, dir.path(QStringLiteral("river图dhd.dxf")));
    s.job.EndStationText = QStringLiteral("0+150");
    ASSERT_EQ(DrawLargeCrossSections(s, ui), RunEnd::Written);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("终点桩号 ：0+100\r"))) << ui.messages()[0].text.toStdString();
  }
  {
    test::GsJob j(data);
    j.state.job.EndStationText = QStringLiteral("0+150");
    j.draw();
    ASSERT_TRUE(j.finished);
    EXPECT_TRUE(j.lastMessage().endsWith(QStringLiteral("终点桩号 : 0+100"))) << j.lastMessage().toStdString();
  }
}

// 停 止 in the progress window: the run ends between sections, the earlier drawing stays as it was,
// and the one message says the run was stopped.
TEST(RunEndings, StopEndsTheDrawingsBetweenSections) {
  const QString data = Sections(0, 5000, 50);
  {
    SCOPED_TRACE("large");
    test::TempDir dir;
    ScriptedUi ui;
    AppState s;
    const QString in = dir.path(QStringLiteral("river.ccl"));
    const QString out = dir.path(QStringLiteral("river图dhd.dxf"));
    test::WriteGbk(in, data);
    test::WriteBytes(out, kEarlier);
    LargeJob(s, in, out);
    ui.stopProgressAfter(4);
    EXPECT_EQ(DrawLargeCrossSections(s, ui), RunEnd::Stopped);
    EXPECT_EQ(test::ReadBytes(out), kEarlier);
    EXPECT_EQ(FilesIn(dir.path()).size(), 2);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, RunStoppedMessage());
    // Stopped after the third section: no section after it was drawn.
    EXPECT_EQ(ui.progressLog().filter(QStringLiteral("update hdjd")).size(), 4);
    EXPECT_EQ(ui.progressLog().back(), QStringLiteral("close hdjd"));
  }
  {
    SCOPED_TRACE("GS");
    test::GsJob j(data);
    test::WriteBytes(j.dxf(), kEarlier);
    j.ui.stopProgressAfter(4);
    EXPECT_EQ(DrawGsCrossSections(j.state, j.ui), RunEnd::Stopped);
    EXPECT_EQ(test::ReadBytes(j.dxf()), kEarlier);
    EXPECT_EQ(FilesIn(j.dir.path()).size(), 2);
    ASSERT_EQ(j.ui.messages().size(), 1u) << j.messages().join(u'\n').toStdString();
    EXPECT_EQ(j.ui.messages()[0].text, RunStoppedMessage());
    EXPECT_EQ(j.ui.progressLog().filter(QStringLiteral("update hdjd")).size(), 4);
    EXPECT_EQ(j.ui.progressLog().back(), QStringLiteral("close hdjd"));
  }
}

}  // namespace
}  // namespace velmora
