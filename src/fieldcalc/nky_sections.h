#pragma once
// The land-reclamation institute's section data (nky_reader.h) into section results.
//
// ConvertNkySections reads the reclamation section file (the job's MethodCode "nky") or the hd section file
// ("nkyhd") one section at a time, keeps the sections from the start to the end station, checks the
// distances, sorts and re-bases them, and writes each section to the standard section file (points
// labelled "####0.0#", the trailer "RTK,0,0") and to the second format the dialog chose:
//   cgh, hsy, tyxhd, cgl   the second formats with distances "####0.00";
//   NKL                    the reclamation road section file as base + "(HD).HD" with its profile .ZD;
//   nky                    the worker's own layout, base + "(HDM).HDM" (AppendReclamationHdm);
//   any other              no second file (the user is told before the run).
// It runs the job its window made (MakeDistanceElevationJob) and writes current.CurrentStationText (the last station processed)
// and current.CentreElevation (the header's centre-stake elevation). Every ending closes every file.
#include <QString>
#include "fieldcalc/distance_elevation_job.h"
#include "fieldcalc/fieldcalc_state.h"

namespace velmora {

class Ui;
class ZhuanhuanPort;

void ConvertNkySections(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog);

}  // namespace velmora
