#pragma once
#include "fieldcalc/distance_elevation_job.h"
#include "fieldcalc/fieldcalc_state.h"
// Field books with a type terminator: every section is one run of tokens, the station, then the
// distance and the elevation of every point, with "p" written straight after the last elevation.
//   QWG  station, d1, e1, ..., dN, eNp
//   QYG  station, centre-stake elevation, then the pairs as QWG (known to the readers of these
//        books; this computation does not take it)
//   QJG  station, H (true centre-stake elevation), F (the same in the assumed height system), then
//        the pairs with assumed elevations; the true elevation is e - (F - H)
// A marker record holds only the station and, in place of the first value after it, a token of the
// class "P" (added point) or "PP" (structure).
//
// ConvertDistanceElevationRaw turns such a book (QWG or QJG, the job's MethodCode) into the standard
// section file and the second format the dialog chose, keeping the sections from the start to the end
// station; it runs the job its window made (MakeDistanceElevationJob) and lets the splitter and the
// lookup fill their fields of state.current. Every ending closes every file; after some answers the user is handed back to the
// dialog through `dialog`.
namespace velmora {

class Ui;
class ZhuanhuanPort;

// Most points one section may hold.
constexpr int kRawBookMaxPoints = 500;

void ConvertDistanceElevationRaw(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog);

}  // namespace velmora
