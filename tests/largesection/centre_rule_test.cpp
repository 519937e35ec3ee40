// Sections measured from the centre stake, K stored as 1 or as its true position: the large and the
// GS drawings put the centre on the point at 0 and draw every section.
#include <QFile>

#include <gtest/gtest.h>

#include "drawing/dxf_test_util.h"
#include "gs_fixture.h"
#include "largesection/large_section_run.h"

namespace velmora {
namespace {

using test::GsJob;

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Two sections of one shape, `k1` and `k2` stored, distances from the centre (or from the leftmost
// point when `shift` is 10).
QString TwoSections(int k1, int k2, int shift = 0) {
  QString text;
  for (const auto& [station, k] : {std::pair{"0+000", k1}, std::pair{"0+050", k2}}) {
    text += QStringLiteral("%1, 3 , %2 ,%3,95.3,%4dx,99.8,%5,97.3,SZY, 98.5, 1.35\n")
                .arg(QLatin1String(station))
                .arg(k)
                .arg(-10 + shift)
                .arg(0 + shift)
                .arg(10 + shift);
  }
  return text;
}

TEST(CentreRule, GsDrawingTakesThePointAtZero) {
  const auto drawn = [](const QString& text) {
    GsJob j(text);
    j.draw();
    EXPECT_TRUE(j.finished) << j.lastMessage().toStdString();
    return Bytes(j.dxf()).split('\n');
  };
  const QList<QByteArray> trueK = drawn(TwoSections(2, 2));
  ASSERT_GT(trueK.size(), 100);
  EXPECT_EQ(drawn(TwoSections(1, 2)), trueK);
  EXPECT_EQ(drawn(TwoSections(2, 1)), trueK);
  // Measured from the leftmost point the sections draw line for line alike, the total length of
  // 2 x 20 m included (it counted only the right half of a centre-relative section).
  EXPECT_EQ(drawn(TwoSections(2, 2, 10)), trueK);

  // No point at 0: the stored K plus the negatives, here past the points: named, nothing kept.
  GsJob off(QStringLiteral("0+000, 2 , 2 ,-10,95.3,10,97.3,SZY, 98.5, 1.35\n"));
  off.ui.answer(Answer::Ignore);  // "没有零点输入", asked before the centre is placed
  off.draw();
  EXPECT_FALSE(off.written());
  EXPECT_EQ(off.lastMessage(), QStringLiteral("绘制横断图|断面 0+000 的中桩序号 3 不在 1 到 2 之间。"));
}

}  // namespace
}  // namespace velmora
