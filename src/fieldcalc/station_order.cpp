/*
 * Builds the refusal message for stations that step back.
 */
#include "fieldcalc/station_order.h"

namespace velmora {

QString StationStepsBackMessage(const QString& before, const QString& station, const QString& file,
                                const QString& cannot) {
  // One arg call fills all three places, so a "%2" inside a station stays literal.
  return QStringLiteral("桩号 %1 小于它前面的桩号 %2：数据文件中的桩号应由小到大排列，%3。请检查文件")
             .arg(station, before, cannot) +
         file;
}

}  // namespace velmora
