// The vertical section result file: written byte for byte, and drawn back by the GS drawing as a
// general section file without parameters.
#include <gtest/gtest.h>

#include "fieldcalc/layouts/layout_writers.h"
#include "gs_fixture.h"
#include "platform/text_writer.h"

namespace velmora {
namespace {

SectionRecord Record(const QString& station, int k, std::initializer_list<std::pair<float, float>> points) {
  SectionRecord r;
  r.station = station;
  r.centreIndex = k;
  for (const auto& [d, e] : points) r.points.push_back({d, e, QString()});
  return r;
}

// 12 is written 12.0, 12.345 12.35, 0 0.0; 74.2 is 74.20 and -3.5 -3.50; the head line is the
// station, N and K as bare numbers; a station code stays; a marker record writes nothing.
TEST(ShdFile, WrittenByteForByte) {
  test::TempDir dir;
  const QString path = dir.path(QStringLiteral("out.shd"));
  {
    TextWriter out;
    ASSERT_TRUE(out.open(path));
    const auto write = LayoutInfo(SectionLayout::Shd).writers->record;
    write(out, Record(QStringLiteral("0+100"), 2, {{0, 74.2f}, {12, -3.5f}, {12.345f, 80}}));
    SectionRecord marker;
    marker.station = QStringLiteral("0+150");
    marker.kind = RecordKind::AddedPoint;
    marker.markerToken = QStringLiteral("P");
    write(out, marker);
    write(out, Record(QStringLiteral("J1J"), 1, {{0, 0}}));
    ASSERT_TRUE(out.commit());
  }
  EXPECT_TRUE(test::FilesEqual(path, test::DataPath(VELMORA_TEST_DATA, QStringLiteral("two_sections.shd"))));
}

// A .shd file and the same sections on one line each draw the same drawing.
TEST(ShdFile, DrawnBackAsAGeneralFile) {
  const QString sections =
      QStringLiteral("0+000, 3 , 2 \n0.0,95.30\n10.0,99.80\n20.0,97.30\n0+050, 4 , 3 \n0.0,96.00\n5.5,97.25\n"
                     "12.0,98.00\n30.0,95.10\n");
  const QString lines = QStringLiteral("0+000,3,2,0,95.3,10,99.8,20,97.3\n0+050,4,3,0,96,5.5,97.25,12,98,30,95.1\n");
  QStringList drawn[2];
  int i = 0;
  for (const auto& [text, name] : {std::pair{sections, "断面.shd"}, {lines, "断面.txt"}}) {
    test::GsJob r(text, QString::fromUtf8(name));
    r.state.job.SourceLayoutCode = SectionLayout::General;
    r.state.job.SheetParameterCount = 0;
    r.state.drawing.PrintDataFlag = true;
    drawn[i++] = r.draw();
    ASSERT_TRUE(r.finished) << r.messages().join(u'\n').toStdString();
    EXPECT_TRUE(test::EzdxfReadsBack(r.dxf()));
  }
  EXPECT_EQ(test::Only(drawn[0], QStringLiteral("POLYLINE 8=DM ")).size(), 2);
  EXPECT_EQ(drawn[0], drawn[1]);
}

}  // namespace
}  // namespace velmora
