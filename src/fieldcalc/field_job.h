#pragma once
// The choices the field-computation windows (levelling, height differences, distance/elevation) put
// into their jobs. Their settings files keep the code words the choices had ("z_h"/"fz_h",
// "ljj"/"jj", "m"/"cm"/"mm"); a job holds the choice, and the run dispatches on it.
#include <QString>

#include <optional>

namespace velmora {

// Standard stations ("z_h": "0+100", valued in metres) or numbered sections ("fz_h": any name, the
// sections counted 1, 2, 3 in file order).
enum class StationKind { Standard, Numbered };
// Distances from the centre stake ("ljj", cumulative) or from the point before ("jj", intervals).
enum class DistanceMode { Cumulative, Intervals };
// The unit of the staff readings of a levelling field book: "m", "cm" or "mm".
enum class ReadingUnit { Metre, Centimetre, Millimetre };

QString StationKindWord(StationKind kind);
QString DistanceModeWord(DistanceMode mode);
QString ReadingUnitWord(ReadingUnit unit);
// The choice of a settings word (exact letter case); nothing for any other word.
std::optional<StationKind> StationKindOfWord(const QString& word);
std::optional<DistanceMode> DistanceModeOfWord(const QString& word);
std::optional<ReadingUnit> ReadingUnitOfWord(const QString& word);

// The divisor that turns a staff reading in `unit` into metres.
double ReadingUnitDivisor(ReadingUnit unit);

}  // namespace velmora
