/*
 * Writes a measured section record as a head line followed by one line per point, in stored order.
 */
#include "fieldcalc/shd_file.h"

#include "platform/text_writer.h"

namespace velmora {

void WriteShdRecord(TextWriter& out, const SectionRecord& record) {
  if (record.isMarker()) return;
  out.write(record.station);
  out.writeAscii(",");
  out.writeBare(record.pointCount());
  out.writeAscii(",");
  out.writeBare(record.centreIndex);
  out.endLine();
  for (const SectionPoint& p : record.points) {
    // A distance of 5 with elevation 87.6 gives "5.0,87.60".
    out.writeMask(p.distance, "####0.0#", Precision::Single);
    out.writeAscii(",");
    out.writeMask(p.elevation, "####0.00", Precision::Single);
    out.endLine();
  }
}

}  // namespace velmora
