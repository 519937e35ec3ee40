#include "rawcheck/kss_file.h"

#include <cmath>

namespace velmora {

KssLine SplitKssLine(QStringView line) {
  KssLine out;
  if (line.contains(u',')) {
    out.kind = KssLineKind::Other;
    out.first = line.toString();
    return out;
  }
  int fields = 0;
  qsizetype i = 0;
  const qsizetype n = line.size();
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (i < n) {
    while (i < n && blank(line[i])) ++i;
    if (i == n) break;
    const qsizetype from = i;
    while (i < n && !blank(line[i])) ++i;
    ++fields;
    if (fields == 1) out.first = line.mid(from, i - from).toString();
    if (fields == 2) out.second = line.mid(from, i - from).toString();
  }
  if (fields == 1) out.kind = KssLineKind::Station;
  if (fields == 2) out.kind = KssLineKind::Pair;
  if (fields > 2) {
    out.kind = KssLineKind::Other;
    out.first = line.toString();
    out.second.clear();
  }
  return out;
}

int SignKssOffsets(std::vector<double>& offsets) {
  for (size_t z = 0; z < offsets.size(); ++z) {
    if (offsets[z] != 0) continue;
    for (size_t i = 0; i < z; ++i) offsets[i] = -std::fabs(offsets[i]);
    return static_cast<int>(z) + 1;
  }
  return 0;
}

}  // namespace velmora
