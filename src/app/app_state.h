#pragma once
// The program's shared state: one of each shared record. main creates the one AppState; a test builds
// its own. No subsystem sees it whole: each worker and window receives its subsystem's view (the
// <subsystem>_state.h headers), references to the records it uses under these same member names,
// which an AppState converts to.
#include "coordinates/conversion_records.h"
#include "coordinates/rotation_records.h"
#include "drawing/drawing_records.h"
#include "fieldcalc/check_records.h"
#include "fieldcalc/section_records.h"
#include "geodesy/geodesy_records.h"
#include "rtksections/rtk_records.h"
#include "shell/shell_records.h"

namespace velmora {

struct AppState {
  JobParameters job;
  CurrentSection current;
  SectionPointArrays points;
  ExcelSession excel;
  DrawingOptions drawing;
  DrawingRunState run;
  TitleBlockFields titleBlock;
  ProfileRowTable profileRows;
  CheckRunState check;
  GeodesyPointBlock geodesy;
  RtkJob rtk;
  RtkPointArrays rtkPoints;
  ConversionRequest conversion;
  RotationParameters rotation;
};

}  // namespace velmora
