#include "alignment/point_rows.h"

#include <gtest/gtest.h>

#include "alignment/circular_curves.h"
#include "alignment/turning_point_table.h"
#include "alignment_test_util.h"
#include "platform/text_writer.h"

namespace velmora {
namespace {

constexpr size_t kOnePiece = size_t{1} << 40;

// Groups of every kind of size (none, a negative count, one row, longer than a piece) cut into
// pieces of every size, on one and on several workers: the file holds each group's rows in turn.
TEST(PointRows, PiecesAddUpToTheGroupsInOrder) {
  const std::vector<std::vector<long long>> layouts = {
      {1}, {5, 0, 3}, {0, 0, 7, -2, 1}, {40}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {3, 17, 0, 9, 2, 33, 1},
  };
  const auto format = [](size_t g, long long from, long long to, QByteArray& out) {
    for (long long k = from; k < to; ++k) out += QByteArray::number(qulonglong(g)) + ':' + QByteArray::number(k) + "\r\n";
  };
  for (const std::vector<long long>& rows : layouts) {
    QByteArray expected;
    for (size_t g = 0; g < rows.size(); ++g) format(g, 0, rows[g], expected);
    for (const auto& [threads, perPiece] :
         {std::pair<unsigned, size_t>{1, 1}, {3, 1}, {3, 2}, {2, 3}, {3, 5}, {1, 40}, {3, kOnePiece}}) {
      test::TempDir dir;
      const QString path = dir.path(QStringLiteral("rows.dat"));
      TextWriter out;
      ASSERT_TRUE(out.open(path, TextWriter::Mode::WholeOrNothing));
      WritePointRows(out, rows, format, Parallelism{threads, perPiece});
      ASSERT_TRUE(out.commit());
      EXPECT_EQ(test::ReadBytes(path), expected) << rows.size() << " groups, " << threads << " workers, pieces of "
                                                 << perPiece;
    }
  }
}

// Routes with long legs and arcs, their point files cut into pieces of a few rows on several
// workers: every output and message is that of the same run in one piece.
TEST(PointRows, RunsInPiecesAsInOnePiece) {
  QString route;
  for (int i = 0; i < 12; ++i) {  // zigzag legs of about 60 m, a curve of radius 20 at every point
    route += QStringLiteral("JD%1,%2,%3,%4,%5\n")
                 .arg(i)
                 .arg(i % 3 == 1 ? QString() : QStringLiteral("r20"))
                 .arg(500 + (i % 2) * 15.5, 0, 'f', 3)
                 .arg(3000 + i * 58.25, 0, 'f', 3)
                 .arg(12.5 + i, 0, 'f', 2);
  }
  struct Case {
    const char* mode;
    int straight, arc;
    void (*run)(const AlignmentJob&, AlignmentState, Ui&, AlignmentPort&, const Parallelism&);
  };
  const Case cases[] = {
      {"zhixian_csv", 2, 0, TurningPointTable},
      {"zhixian_csv", 0, 0, TurningPointTable},
      {"zxhexianTJZH", 3, 2, TurningPointsCurvesStations},
      {"zxhexianTJZH", 3, 0, TurningPointsCurvesStations},
      {"zxhexianTJZH", 0, 2, TurningPointsCurvesStations},
  };
  const auto run = [&](const Case& c, unsigned threads, size_t perPiece) {
    test::AlignmentRun r(route, "DAT", c.mode, c.straight, QStringLiteral("1+234.5"), c.arc);
    c.run(r.job, r.state, r.ui, r.port, Parallelism{threads, perPiece});
    const AlignmentJob& j = r.job;
    return QList<QByteArray>{test::ReadBytes(j.AuxFileName), test::ReadBytes(j.SaveFileName),
                             test::ReadBytes(j.DxfFileName), r.messages().join(u'\n').replace(r.dir.path(), u"<dir>"_qs).toUtf8()};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.straight << "/" << c.arc);
    const QList<QByteArray> whole = run(c, 1, kOnePiece);
    ASSERT_GE(whole[0].count('\n'), 12);
    for (const auto& [threads, perPiece] : {std::pair<unsigned, size_t>{3, 1}, {2, 4}, {3, 7}}) {
      EXPECT_EQ(run(c, threads, perPiece), whole) << threads << " workers, pieces of " << perPiece;
    }
  }
}

}  // namespace
}  // namespace velmora
