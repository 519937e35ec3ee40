/*
 * Gives the section checkers their limit test, message texts and the arrangement of distances for
 * the preview. Both arranging functions edit the section in place and finish by rebasing, so
 * distances end as absolute offsets from the first point. Sums and differences stay in single
 * precision only when both operands are flagged single.
 */
#include "rawcheck/check_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "fieldcalc/check_records.h"
#include "fieldcalc/station_value.h"

namespace velmora {

bool OutsideLimits(double value, float upper, float lower) {
  // Without narrowing, a field of 0.1 would fall below a lower limit of 0.1f, which is slightly
  // larger than the double.
  const float v = static_cast<float>(value);
  return v > upper || v < lower;
}

QString SingleText(float value) { return PlainNumberLeadingZero(value, Precision::Single); }

std::optional<double> NumberBeforeCode(QStringView field) {
  if (RawFieldNumber(field, false)) return std::nullopt;
  const std::optional<double> v = CodedFieldNumber(field);
  // A number alone (too large for a single, "1e300") has no code: it is no number of the layout.
  if (!v || StrictNumber(field)) return std::nullopt;
  return v;
}

QString FieldNotNumberText(const QString& station, const QString& what, const QString& field) {
  return FieldRefusalText(QStringLiteral("断面 %1 的%2").arg(ShortExcerpt(station), what), field, QStringLiteral("检查停止"));
}

namespace {

void ExchangeThroughSingle(CheckNumber& a, CheckNumber& b) {
  const CheckNumber t = a;
  a = b;
  b = {static_cast<float>(t.value), true};
}

CheckNumber Sum(const CheckNumber& a, const CheckNumber& b) {
  if (a.single && b.single) return {static_cast<float>(static_cast<float>(a.value) + static_cast<float>(b.value)), true};
  return {a.value + b.value, false};
}

CheckNumber AbsDifference(const CheckNumber& a, const CheckNumber& b) {
  if (a.single && b.single) {
    return {std::fabs(static_cast<float>(static_cast<float>(a.value) - static_cast<float>(b.value))), true};
  }
  return {std::fabs(a.value - b.value), false};
}

void Rebase(ShownSection& s) {
  if (s.distances.empty()) return;
  // A copy, because the loop's first pass sets the first distance to 0 and the later points still
  // need the old value.
  const CheckNumber first = s.distances[0];
  for (CheckNumber& x : s.distances) x = AbsDifference(x, first);
}

}  // namespace

void SortAndRebaseDistances(ShownSection& s, bool moveCodes) {
  auto& d = s.distances;
  const size_t n = d.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (d[i].value > d[j].value) {
        ExchangeThroughSingle(d[i], d[j]);
        // Values and codes may be shorter than the distances; testing j also covers i, which is
        // smaller.
        if (j < s.values.size()) ExchangeThroughSingle(s.values[i], s.values[j]);
        if (moveCodes && j < s.codes.size()) std::swap(s.codes[i], s.codes[j]);
      }
    }
  }
  Rebase(s);
}

void AccumulateAndRebaseDistances(ShownSection& s, int centre) {
  auto& d = s.distances;
  const int n = static_cast<int>(d.size());
  const int k = std::min(centre, n);
  // Runs from the centre outward so that each sum uses a finished neighbour: -3, -2, 0, 4, 5 with
  // centre 3 becomes -5, -2, 0, 4, 9, then 0, 3, 5, 9, 14 once rebased.
  for (int i = k - 2; i >= 0; --i) d[i] = Sum(d[i], d[i + 1]);
  for (int i = k; i < n; ++i) d[i] = Sum(d[i - 1], d[i]);
  Rebase(s);
}

QString NoSectionMessage(const QString& dataFile, const QString& start, const QString& end) {
  return NothingToDoMessage(dataFile, start, end) + QLatin1Char('\r') +
         QStringLiteral("没有找到可检查的断面：数据形式与所选的不符、文件为空，或起点至终点桩号之间没有断面。");
}

}  // namespace velmora
