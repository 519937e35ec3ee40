#pragma once
// The zone change's layouts by the codes the tests name them with ("cg", "cb", "RTK", "CASS", "COR").
#include <string>

#include "geodesy/zone_change.h"

namespace velmora::test {

inline ZoneLayout ZoneLayoutOf(const std::string& code) {
  return code == "cg"     ? ZoneLayout::Cg
         : code == "cb"   ? ZoneLayout::Cb
         : code == "RTK"  ? ZoneLayout::Rtk
         : code == "CASS" ? ZoneLayout::Cass
         : code == "COR"  ? ZoneLayout::Cor
                          : ZoneLayout::None;
}
inline ZoneRows ZoneRowsOf(const std::string& code) {
  return code == "cg"     ? ZoneRows::Cg
         : code == "cb"   ? ZoneRows::Cb
         : code == "RTK"  ? ZoneRows::Rtk
         : code == "CASS" ? ZoneRows::Cass
                          : ZoneRows::None;
}

// A zone change of `input` into `output` from meridian 129 (6° zone) to 132 (3° zone), y with 500 km,
// with the report `report` (empty: none).
inline MultiZoneJob ZoneJobOf(const QString& input, const QString& output, const QString& report, const std::string& in,
                               const std::string& out) {
  MultiZoneJob job;
  job.InputFileName = input;
  job.ConverterOptionText = output;
  job.ReportFileName = report;
  job.CentralMeridian = 129;
  job.SecondCentralMeridian = 132;
  job.FirstZoneWidth = 6;
  job.SecondZoneWidth = 3;
  job.yWith500km = true;
  job.InputLayoutCode = ZoneLayoutOf(in);
  job.OutputLayoutCode = ZoneRowsOf(out);
  return job;
}

}  // namespace velmora::test
