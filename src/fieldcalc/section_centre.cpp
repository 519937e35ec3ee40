/*
 * Adapts a section record to the header's centre rule and words the out-of-range message.
 */
#include "fieldcalc/section_centre.h"
#include "platform/text_util.h"

#include "fieldcalc/section_records.h"

namespace velmora {

// The three-argument call selects the template, so this does not recurse.
int SectionCentreIndex(const SectionRecord& record) {
  return SectionCentreIndex(record.centreIndex, record.pointCount(),
                            [&](int i) { return record.points[static_cast<std::size_t>(i)].distance; });
}

// One multi-argument arg() fills all places in a single pass, so a "%2" inside the station stays
// text.
QString CentreOutsideMessage(const QString& station, int centre, int pointCount) {
  return QStringLiteral("断面 %1 的中桩序号 %2 不在 1 到 %3 之间。").arg(ShortExcerpt(station), QString::number(centre), QString::number(pointCount));
}

}  // namespace velmora
