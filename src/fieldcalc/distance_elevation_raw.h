#pragma once
#include <QString>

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

class TextReader;
class Ui;
class ZhuanhuanPort;

// Most points one section may hold.
constexpr int kRawBookMaxPoints = 500;

// The order of such a book's stations, looked at before any tool that takes its sections from a start
// station on (the computation, the check of the distance/elevation window, the raw swap) reads them
// for its run: one pass over the tokens, nothing but the stations valued. `headFields` is the number of
// values between the station and the first point (0 QWG, 1 QYG, 2 QJG); a first head field closed by
// "p" (QYG, QJG), or a first QWG distance that is a marker ("p", "pp", "12p"), is a record without
// points. The refusal of the first station at or after `start` that lies below the highest before it
// (StationStepsBackMessage naming both and `file`, with what the tool cannot do, `cannot`), found once
// its record is read whole; empty when none steps back. The look gives no verdict (empty) where the
// tools' readers stop or ask first: a record the file ends inside, a reading stopped by the reader's
// bound or a DOS end byte, a station in a distance's or an elevation's place, an empty field or a
// later distance closed by "p" inside a record, more than `pointBound` points, a station whose number
// part is no number or too large; the run meets those itself. A station with neither sign keeps the
// value before it, as every reader of the books keeps it.
QString TerminatedBookStepsBack(TextReader& in, int headFields, double start, int pointBound, const QString& file,
                                const QString& cannot);
// The same on the file `file`; empty when it cannot be opened (the run says so itself).
QString TerminatedBookStepsBack(const QString& file, int headFields, double start, int pointBound,
                                const QString& cannot);

void ConvertDistanceElevationRaw(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog);

}  // namespace velmora
