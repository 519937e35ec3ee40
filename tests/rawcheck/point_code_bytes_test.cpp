// The byte split of the point-code file's ASCII lines against the text split, on random lines.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "rawcheck/point_code_file.h"

namespace velmora::test {
namespace {

// Lines of one to five fields drawn from what steers the split: blanks, signs, number parts, the
// letters of the closing words and of codes.
std::string RandomLine(std::mt19937_64& rng) {
  static const std::string kPieces[] = {" ", "  ", "+", "-", ".", "e", "E", "0", "7", "12.5", "-3.25", "1e3",
                                        "99999999999999999999", "1e400", "R", "T", "K", "rtk", "DHD", "dhd",
                                        "RTKA", "s", "dx", "zdm", "m-0.39", "+1.55", "x", "\t"};
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> fields(1, 5);
  std::uniform_int_distribution<int> pieces(0, 3);
  std::string line;
  for (int f = fields(rng); f > 0; --f) {
    for (int i = pieces(rng); i > 0; --i) line += kPieces[piece(rng)];
    if (f > 1) line += ',';
  }
  return line;
}

QString Latin(std::string_view bytes) { return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())); }

TEST(PointCodeBytes, SplitAsTheTextSplitOnRandomLines) {
  std::mt19937_64 rng(20261213);
  int points = 0;
  for (int n = 0; n < 20000; ++n) {
    const std::string line = RandomLine(rng);
    SCOPED_TRACE(line);
    const PointCodeLine text = SplitPointCodeLine(QString::fromLatin1(line));
    const PointCodeBytes bytes = SplitPointCodeBytes(line);
    ASSERT_EQ(bytes.kind, text.kind);
    if (text.kind == PointCodeLine::Kind::Station || text.kind == PointCodeLine::Kind::Empty) continue;
    ASSERT_EQ(Latin(bytes.name), text.name);
    // Bit for bit: the same numbers, signs of zero included.
    ASSERT_EQ(std::signbit(bytes.distance), std::signbit(text.distance));
    ASSERT_EQ(bytes.distance, text.distance);
    ASSERT_EQ(std::signbit(bytes.elevation), std::signbit(text.elevation));
    ASSERT_EQ(bytes.elevation, text.elevation);
    ASSERT_EQ(Latin(bytes.code), text.code);
    if (text.kind == PointCodeLine::Kind::Point) ++points;

    const WaterDepth w = SplitWaterDepth(text.code);
    const WaterDepthBytes wb = SplitWaterDepthBytes(bytes.code);
    ASSERT_EQ(Latin(wb.code), w.code);
    ASSERT_EQ(wb.depth, w.depth);
    ASSERT_EQ(wb.present, w.present);
    ASSERT_EQ(Latin(wb.plusText), w.plusText);
    ASSERT_EQ(Latin(wb.minusText), w.minusText);
    ASSERT_EQ(wb.plusMalformed, w.plusMalformed);
    ASSERT_EQ(wb.minusMalformed, w.minusMalformed);
  }
  EXPECT_GT(points, 2000);  // the draw reaches the lines that matter
}

}  // namespace
}  // namespace velmora::test
