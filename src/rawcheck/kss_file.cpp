/*
 * Sorts blank-separated section text into kinds of line, gives left offsets their sign, and looks
 * for a station that steps back. The look holds one station until the next station line or the end
 * of the text shows that its point lines were acceptable, and only then passes it to the order
 * test. An empty result means either that no step back was found or that the look gave up, and
 * callers cannot tell which.
 */
#include "rawcheck/kss_file.h"

#include <cmath>
#include <optional>

#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"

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
    // With 5, 2, 0, 3 the zero is at index 2, so the list becomes -5, -2, 0, 3 and 3 is returned.
    // Taking fabs first keeps an offset already negative on the left.
    for (size_t i = 0; i < z; ++i) offsets[i] = -std::fabs(offsets[i]);
    return static_cast<int>(z) + 1;
  }
  return 0;
}

namespace {

// A station read and not yet valued against the ones before it: its section's points come first.
struct PendingStation {
  QString text;
  std::optional<double> value;
  bool held = false;
};

}  // namespace

QString KssStationsStepBack(TextReader& in, double start, int pointBound, const QString& file, const QString& cannot) {
  StationOrderLook order(start, file, cannot);
  PendingStation pending;
  int points = 0;
  const auto settle = [&] {
    // A station without a value skips the order test, so the next one is compared with those
    // before it.
    if (!pending.held || !pending.value) return QString();
    return order.next(*pending.value, pending.text);
  };
  QString line;
  while (!in.atEnd() && in.readLine(line)) {
    const KssLine l = SplitKssLine(line);
    switch (l.kind) {
      case KssLineKind::Blank:
        continue;
      case KssLineKind::Other:
        return QString();
      case KssLineKind::Pair:
        // The count rises before it is compared, so exactly pointBound points still pass.
        if (!pending.held || ++points > pointBound || l.first.contains(u'+') || l.second.contains(u'+')) return QString();
        continue;
      case KssLineKind::Station:
        break;
    }
    // A lone number among a section's point lines is a point that lost its height, not a station.
    if (pending.held && (IsNumberText(l.first) || RawFieldNumber(l.first, true))) return QString();
    if (QString refusal = settle(); !refusal.isEmpty()) return refusal;
    pending = {l.first, StationValueSigned(l.first), true};
    points = 0;
    if (pending.value && !StationMetresFitText(*pending.value)) return QString();
  }
  // Tested before the last settle, since a reading cut short may have left the held section
  // incomplete.
  if (in.stopped()) return QString();
  return settle();
}

QString KssStationsStepBack(const QString& file, double start, int pointBound, const QString& cannot) {
  TextReader in;
  if (!in.open(NativePath(file))) return QString();
  return KssStationsStepBack(in, start, pointBound, file, cannot);
}

}  // namespace velmora
