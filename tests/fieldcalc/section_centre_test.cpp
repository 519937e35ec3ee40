// The one centre rule of sections whose distances may be measured from the centre stake.
#include <vector>

#include <gtest/gtest.h>

#include "fieldcalc/section_centre.h"
#include "fieldcalc/section_records.h"

namespace velmora {
namespace {

// With no negative distance the stored K stands, even beside a point at 0: K = 2 over 0, 5, 10
// stays 2. With a negative one, a point at 0 is the centre, the one K is on or else the first.
// With no 0 either, K moves by the count of negatives, 1 + 2 = 3 for -10, -5, 5, 10; if all are
// negative, K from 2 to the point count stands and anything else gives the last point.
TEST(SectionCentre, OneRuleForEveryWayOfStoringK) {
  struct Case {
    const char* what;
    int stored;
    std::vector<double> distances;
    int expected;
  } cases[] = {
      {"stored K = 1, centre-relative", 1, {-10, -5, 0, 5, 10}, 3},
      {"stored true K, centre-relative", 3, {-10, -5, 0, 5, 10}, 3},
      {"stored K past the centre", 5, {-10, -5, 0, 5, 10}, 3},
      {"point at 0 out of order", 1, {5, -5, 0}, 3},
      {"two points at 0, K on the first", 2, {-5, 0, 0, 5}, 2},
      {"two points at 0, K on the second", 3, {-5, 0, 0, 5}, 3},
      {"two points at 0, K off them: the first", 4, {-5, 0, 0, 5}, 2},
      {"two points at 0 from the left, K on the second", 3, {0, 0, 5, 10}, 3},
      {"no point at 0: stored K plus the negatives", 1, {-10, -5, 5, 10}, 3},
      {"no point at 0, stored true K: one past the points' side", 3, {-10, -5, 5, 10}, 5},
      {"every distance negative, K = 1: the rightmost point", 1, {-10, -5}, 2},
      {"every distance negative, K on the last point", 3, {-10, -5, -2}, 3},
      {"every distance negative, K on a middle point", 2, {-10, -5, -2}, 2},
      {"every distance negative, K past the points: the rightmost", 5, {-10, -5, -2}, 3},
      {"every distance negative, K = 0: the rightmost", 0, {-10, -5, -2}, 3},
      {"no negatives: stored K stands", 2, {0, 5, 10}, 2},
      {"no negatives, no point at 0", 4, {1, 5, 10, 12}, 4},
      {"minus zero is a point at 0", 1, {-5, -0.0, 5}, 2},
      {"K on minus zero", 2, {-5, -0.0, 0, 5}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SectionCentreIndexOf(c.stored, c.distances), c.expected);
    // No expected index is below 1, so the upper bound alone decides; it fails only for index 5
    // over four points.
    EXPECT_EQ(CentreIndexFits(c.expected, static_cast<int>(c.distances.size())),
              c.expected <= static_cast<int>(c.distances.size()));
  }
  // A stored K near the top of int does not wrap.
  EXPECT_EQ(SectionCentreIndexOf(2147483647, std::vector<float>{-1, -2, 3}), 2147483647);
  // The reclamation layouts store no K: the rule with K = 1 (on their sorted points).
  EXPECT_EQ(ReclamationCentreIndex(3, [](int i) { return std::vector<float>{-10, -5, -2}[static_cast<size_t>(i)]; }), 3);
  // The callback takes indexes from 0 while the answer counts from 1: the 0 at index 1 gives 2.
  EXPECT_EQ(ReclamationCentreIndex(3, [](int i) { return std::vector<float>{-5, 0, 5}[static_cast<size_t>(i)]; }), 2);
  EXPECT_EQ(ReclamationCentreIndex(3, [](int i) { return std::vector<float>{0, 5, 10}[static_cast<size_t>(i)]; }), 1);

  SectionRecord record;
  record.centreIndex = 1;
  record.points = {{-5, 95, {}}, {0, 95.2f, {}}, {5, 95.1f, {}}};
  EXPECT_EQ(SectionCentreIndex(record), 2);
  // The %20 in the station looks like a QString::arg place marker, and must reach the message
  // unchanged.
  EXPECT_EQ(CentreOutsideMessage(QStringLiteral("0+1%20"), 4, 3), QStringLiteral("断面 0+1%20 的中桩序号 4 不在 1 到 3 之间。"));
}

}  // namespace
}  // namespace velmora
