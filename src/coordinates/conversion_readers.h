#pragma once
// The readers of the coordinate conversion, one per source layout. Each reads one record from the
// run's input and skips it, hands it over or ends the run with its message (ConversionRun::fail).
#include <initializer_list>

#include "coordinates/coordinate_conversion_run.h"

namespace velmora {

// The fields ending at commas first, first + 1, ... into `into` in order (nullptr: the comma is needed
// but its field is not kept). Comma k is tested before field k is taken, so a field is stored only when
// all commas before it exist. Returns 0, or the first missing comma, which the reader names in its
// message.
int TakeFields(FieldCutter& cut, int first, std::initializer_list<QString*> into);

ReadStep ReadCassPoint(ConversionRun& run);     // "CASS", "dxjiami"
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
