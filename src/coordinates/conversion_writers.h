#pragma once
// The writers of the coordinate conversion, one per target layout. Each writes the record the
// reader left in the run (ConversionPoint, ConversionLine or LineText) to the run's output.
#include <QByteArray>
#include <QStringView>

#include <span>
#include <string_view>

#include "coordinates/coordinate_conversion_run.h"

namespace velmora {

struct CoordinateConversionJob;

// The fields of the one-line point layouts, in the forms the layouts write them.
enum class PointField {
  Name,          // Trim(Name)
  Code,          // Trim(Code)
  CodeAsRead,    // Code as the reader left it
  EastMasked,    // E' "#######0.000"
  NorthMasked,   // N' "########0.000"
  EastPlain,
  NorthPlain,
  HeightPlain,
  EastLed,       // E' blank-led
  NorthLed,      // N' blank-led
  CassHeight,    // the elevation field of the CASS family
};

// A target whose writer only counts the point and writes one line of its fields: such a line can be
// built away from the run (on another thread) from the point and the corrections alone.
struct PointLineLayout {
  CoordinateTarget target;
  std::span<const PointField> fields;
};
// The layout of a target; nullptr for a target whose writer does more, and for no target.
const PointLineLayout* FindPointLineLayout(std::optional<CoordinateTarget> target);
// Appends the point's line in `layout` to `bytes` (the bytes the target's writer writes). An empty
// elevation is written as an empty field in every layout: 0 would be a real-looking height.
void WritePointLineBytes(QByteArray& bytes, ConversionPoint& point, const CoordinateConversionJob& request,
                         const PointLineLayout& layout);

// A point of a plain CASS line (one the reading thread found sound) whose name and code are ASCII,
// read where it lies: its text fields are the line's bytes, the very characters the decoded point's
// fields would hold, and its numbers those read when the line was screened, the northing taken back
// from its plain number as the decoded point holds it. Its line is the decoded point's, byte for byte.
struct CassLinePoint {
  std::string_view Name;    // trimmed
  std::string_view Code;    // left-trimmed, lower-cased
  std::string_view Height;  // trimmed
  std::string_view East, North;  // the number fields, trimmed
  double east = 0, north = 0, height = 0;
};
double NorthShifted(const CassLinePoint& p, const CoordinateConversionJob& r);
double EastShifted(const CassLinePoint& p, const CoordinateConversionJob& r);
double HeightShifted(const CassLinePoint& p, const CoordinateConversionJob& r);
void WritePointLineBytes(QByteArray& bytes, const CassLinePoint& point, const CoordinateConversionJob& request,
                         const PointLineLayout& layout);

// The point-line targets (cass, cass_fy, HCRTK_fangyang, zhd, CASSchange, CGPM, zhdtsk) are written
// by one writer from their PointLineLayout.
WriteStep WriteCassName(ConversionRun& run);
// Extraction by code and by point range.
WriteStep WriteLeftToes(ConversionRun& run);          // zpj
WriteStep WriteRightToes(ConversionRun& run);         // ypj
WriteStep WriteBothToes(ConversionRun& run);          // zypj
WriteStep WriteDitchBottoms(ConversionRun& run);      // m
WriteStep WriteBoreHoles(ConversionRun& run);         // zk
WriteStep WriteTitles(ConversionRun& run);            // name
WriteStep WriteTitlesAndBends(ConversionRun& run);    // name_w
WriteStep WriteCustomCode(ConversionRun& run);        // selfcode
WriteStep WriteCentresAndBends(ConversionRun& run);   // dx-zz
WriteStep WriteSectionEnds(ConversionRun& run);       // cs
WriteStep WriteLeftToesByStation(ConversionRun& run);   // zpj_zhdaitidiaohao
WriteStep WriteRightToesByStation(ConversionRun& run);  // ypj_zhdaitidiaohao
WriteStep WritePointRange(ConversionRun& run);        // hdm
// Instrument files and the line library.
WriteStep WriteAdjustmentPoint(ConversionRun& run);   // pcy
WriteStep WriteEpw(ConversionRun& run);               // Epwcan2003
WriteStep WriteGps72Transfer(ConversionRun& run);     // GPS72CSV
WriteStep WriteGps72TransferSwapped(ConversionRun& run);  // GPS72CSV_zh
WriteStep WriteLibraryAsPoints(ConversionRun& run);   // cass_huaceline
WriteStep WriteLineLibrary(ConversionRun& run);       // SaveHCLineK
// Road sections, profiles and rewritten lines.
WriteStep WriteRoadSection(ConversionRun& run);       // huacertk
WriteStep WriteProfile(ConversionRun& run);           // zd
WriteStep WriteCodedProfile(ConversionRun& run);      // zd_b
WriteStep WriteProfileRange(ConversionRun& run);      // dyzd
WriteStep WriteRewrittenLine(ConversionRun& run);     // gobegin, ty_juligaocheng

}  // namespace velmora
