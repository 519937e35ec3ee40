/*
 * Converts a job's station kind, distance mode and reading unit to their settings words and back,
 * and gives the divisor that turns a reading into metres. Each choice has one table that serves
 * both directions, so a word written from a choice reads back as that choice.
 */
#include "fieldcalc/field_job.h"

namespace velmora {
namespace {

// A choice and its settings word.
template <class Choice>
struct Word {
  Choice choice;
  const char* word;
};

constexpr Word<StationKind> kStationKinds[] = {{StationKind::Standard, "z_h"}, {StationKind::Numbered, "fz_h"}};
constexpr Word<DistanceMode> kDistanceModes[] = {{DistanceMode::Cumulative, "ljj"}, {DistanceMode::Intervals, "jj"}};
constexpr Word<ReadingUnit> kReadingUnits[] = {
    {ReadingUnit::Metre, "m"}, {ReadingUnit::Centimetre, "cm"}, {ReadingUnit::Millimetre, "mm"}};

// A choice absent from its table gives a null string, so a new enumerator needs a table entry too.
template <class Choice, size_t N>
QString WordOf(const Word<Choice> (&words)[N], Choice choice) {
  for (const auto& w : words) {
    if (w.choice == choice) return QString::fromLatin1(w.word);
  }
  return QString();
}

// The match is exact and case-sensitive: "CM" gives nullopt, and the caller decides on a default.
template <class Choice, size_t N>
std::optional<Choice> ChoiceOf(const Word<Choice> (&words)[N], const QString& word) {
  for (const auto& w : words) {
    if (word == QLatin1String(w.word)) return w.choice;
  }
  return std::nullopt;
}

}  // namespace

QString StationKindWord(StationKind kind) { return WordOf(kStationKinds, kind); }
QString DistanceModeWord(DistanceMode mode) { return WordOf(kDistanceModes, mode); }
QString ReadingUnitWord(ReadingUnit unit) { return WordOf(kReadingUnits, unit); }
std::optional<StationKind> StationKindOfWord(const QString& word) { return ChoiceOf(kStationKinds, word); }
std::optional<DistanceMode> DistanceModeOfWord(const QString& word) { return ChoiceOf(kDistanceModes, word); }
std::optional<ReadingUnit> ReadingUnitOfWord(const QString& word) { return ChoiceOf(kReadingUnits, word); }

// Readings are divided by this: 250 in centimetres becomes 250 / 100 = 2.5 m.
double ReadingUnitDivisor(ReadingUnit unit) {
  switch (unit) {
    case ReadingUnit::Centimetre: return 100.0;
    case ReadingUnit::Millimetre: return 1000.0;
    case ReadingUnit::Metre: break;
  }
  return 1.0;
}

}  // namespace velmora
