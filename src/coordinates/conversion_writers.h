#pragma once
// The writers of the coordinate conversion, one per target layout. Each writes the record the
// reader left in the run (ConversionPoint, ConversionLine or LineText) to the run's output.
#include "coordinates/coordinate_conversion_run.h"

namespace velmora {

WriteStep WriteCass(ConversionRun& run);
WriteStep WriteCassName(ConversionRun& run);
WriteStep WriteCassStakeOut(ConversionRun& run);      // cass_fy
WriteStep WriteHuaceStakeOut(ConversionRun& run);     // HCRTK_fangyang
WriteStep WriteZhd(ConversionRun& run);
WriteStep WriteCassCodeFirst(ConversionRun& run);     // CASSchange
WriteStep WritePlanePoint(ConversionRun& run);        // CGPM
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
WriteStep WriteZhdTask(ConversionRun& run);           // zhdtsk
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
