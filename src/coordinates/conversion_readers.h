#pragma once
// The readers of the coordinate conversion, one per source layout. Each reads one record from the
// run's input and skips it, hands it over or ends the run with its message (ConversionRun::fail).
#include <QString>

#include <initializer_list>
#include <string_view>

#include "coordinates/coordinate_conversion_run.h"

namespace velmora {

// The fields ending at commas first, first + 1, ... into `into` in order (nullptr: the comma is needed
// but its field is not kept). Comma k is tested before field k is taken, so a field is stored only when
// all commas before it exist. Returns 0, or the first missing comma, which the reader names in its
// message.
int TakeFields(FieldCutter& cut, int first, std::initializer_list<QString*> into);

// Why a number field of a point is refused, or empty when it is sound: read whole (StrictNumber),
// empty only where the layout lets it be, and within single precision, as every geodesy tool holds
// an elevation (1e300 is no coordinate, and a mask would spell it in 300 digits). The message names
// the point, the field and the token as typed and ends "检查数据：" for the line to follow.
QString PointFieldRefusal(const QString& name, const QString& label, QStringView text, bool mayBeEmpty);
QString PointFieldRefusal(const QString& name, const QString& label, std::string_view text, bool mayBeEmpty);

ReadStep ReadCassPoint(ConversionRun& run);     // "CASS", "dxjiami"
// ReadCassPoint in two parts, so that the points can be taken away from the reading thread:
// ScreenCassLine does in file order what the line means to the run (blank lines, the commas and
// their messages, the range start, a section title, the notice of a negative northing, a number field
// that is not one) and returns
// HandOver for a point; codeRead tells whether the line got as far as its code. TakeCassPoint then
// fills the point from the line alone (fields decoded, code lower-cased, the northing as a plain
// number); the code is looked up apart.
ReadStep ScreenCassLine(ConversionRun& run, std::string_view line, ByteFieldCutter& c, bool& codeRead);
void TakeCassPoint(ByteFieldCutter& c, ConversionPoint& p);
// The code field of a CASS line as the point holds it (decoded, lower-cased), and the northing field
// as a plain number.
void SetCassCode(QString& code, std::string_view field);
void SetCassNorth(QString& north, std::string_view field);
QString CassNorthText(std::string_view field);
// The number fields of a CASS point read whole: east and north numbers, the elevation a number or
// empty, each within single precision (1e300 is no coordinate). A line that fails is refused by ScreenCassLine, naming the point and the field. When sound
// and asked, the numbers read are given back (an empty elevation as 0): each the leading number of
// its field, as the point's fields read.
struct CassNumbers {
  double east = 0, north = 0, height = 0;
};
bool CassNumbersSound(std::string_view east, std::string_view north, std::string_view height,
                      CassNumbers* read = nullptr);
ReadStep ReadZhdPoint(ConversionRun& run);      // "zhd", "nikon"
ReadStep ReadS750Point(ConversionRun& run);     // "s750"
ReadStep ReadSokkiaPoint(ConversionRun& run);   // "sokia"
ReadStep ReadDetailPoint(ConversionRun& run);   // "xibuzb2": name, N, E, elevation text
ReadStep ReadPlanePointNE(ConversionRun& run);  // "xibuzb1": name, N, E
ReadStep ReadPlanePointEN(ConversionRun& run);  // "xibuzb3": name, E, N
ReadStep ReadDepthColumnPoint(ConversionRun& run);  // "datdeep": a sixth field, the depth
ReadStep ReadCodeDepthPoint(ConversionRun& run);    // "dat_water", "biaozhun-water": signed depth in the code
ReadStep ReadGps72Text(ConversionRun& run);     // "GPS72TXT": tab-separated waypoints
ReadStep ReadGps72Waypoint(ConversionRun& run); // "GPS72", "GPS72_zw"
ReadStep ReadGps72Track(ConversionRun& run);    // "GPS72_jd", "GPS72_hj"
ReadStep ReadCassPair(ConversionRun& run);      // "CASS_2line": two CASS lines, one section line
ReadStep ReadLineLibrary(ConversionRun& run);   // "OpenHCLine": one line library record
ReadStep ReadRoadPoint(ConversionRun& run);     // "huacertk": road points collected per section
ReadStep ReadBeginSections(ConversionRun& run);     // "begin": BEGIN heads become stations
ReadStep ReadDistanceCodeLines(ConversionRun& run); // "ty_jugaochengdaima": distance, elevation, code

}  // namespace velmora
