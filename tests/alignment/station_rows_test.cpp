// The rows of the point files are formatted on several threads in pieces: the files hold the very
// bytes of a run on one thread, however the rows are cut.
#include <gtest/gtest.h>

#include "alignment/circular_curves.h"
#include "alignment/station_rows.h"
#include "alignment/turning_point_table.h"
#include "alignment_test_util.h"

namespace velmora {
namespace {

using test::AlignmentRun;

struct Sharing {
  StationRowSharing saved = StationRowSharingSetting();
  Sharing(unsigned threads, long long rows) { StationRowSharingSetting() = {threads, rows}; }
  ~Sharing() { StationRowSharingSetting() = saved; }
};

// A zigzag of 100 m legs with a curve at every other point ("r40"), and the bytes of its files.
struct Outputs {
  QByteArray points, table, drawing;
};
Outputs RunRoute(void (*mode)(AlignmentState, Ui&, AlignmentPort&), const char* code, int si, int ai) {
  QString input;
  for (int i = 0; i < 12; ++i) {
    input += QStringLiteral("J%1,%2,%3,%4,1.5\n").arg(i).arg(i % 2 ? "r40" : "").arg(1000 + (i % 2) * 60).arg(i * 80);
  }
  AlignmentRun r(input, "DAT", code, si, QStringLiteral("1+234.5"), ai);
  mode(r.state, r.ui, r.port);
  EXPECT_EQ(r.port.cleared, 1) << r.messages().join(u'\n').toStdString();
  return {test::ReadBytes(r.state.job.AuxFileName), test::ReadBytes(r.state.job.SaveFileName),
          test::ReadBytes(r.state.job.DxfFileName)};
}

TEST(StationRows, ManyPiecesWriteTheBytesOfOne) {
  struct Case {
    const char* what;
    void (*mode)(AlignmentState, Ui&, AlignmentPort&);
    const char* code;
    int si, ai;
  } cases[] = {
      {"polyline", TurningPointTable, "zhixian_csv", 7, 0},
      {"curves", TurningPointsCurvesStations, "zxhexianTJZH", 7, 3},
      {"curves, main points only", TurningPointsCurvesStations, "zxhexianTJZH", 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outputs one;
    {
      Sharing s(1, 1 << 20);
      one = RunRoute(c.mode, c.code, c.si, c.ai);
    }
    ASSERT_GT(one.points.count("\r\n"), c.si ? 100 : 10);
    for (const auto& [threads, rows] : {std::pair{4u, 1LL}, std::pair{3u, 5LL}}) {
      Sharing s(threads, rows);
      const Outputs many = RunRoute(c.mode, c.code, c.si, c.ai);
      EXPECT_TRUE(test::SameBytes(many.points, one.points));
      EXPECT_TRUE(test::SameBytes(many.table, one.table));
      EXPECT_TRUE(test::SameBytes(many.drawing, one.drawing));
    }
  }
}

}  // namespace
}  // namespace velmora
