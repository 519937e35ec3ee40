#pragma once
// Height differences into elevations: a levelling field book is rewritten with the elevation of
// every point in place of its staff reading. Everything else stays as read (stations with their
// codes, distance tokens, marker records), and every record still ends in "p", so the result is raw
// field data of distances and elevations ("(高差变高程).txt").
#include <QString>
#include "fieldcalc/fieldcalc_state.h"

namespace velmora {

class Ui;

// The output name for a save name: the save name less a final ".txt", ".ccl" or ".csv" (any letter
// case) or ".bak", trimmed, followed by "(高差变高程).txt". A save name ending in none of them is
// kept whole as the base, so the output stays in the folder the user chose.
QString HeightDiffOutputName(const QString& saveName);

// Reads JobParameters (RawFileName, SaveFileName, ReadingUnitCode, StartStationText, EndStationText),
// writes SecondOutputFileName (the output name) and uses CurrentSection as its working fields. The
// book is read by the levelling computation's reading (RewriteLevelBookAsElevations): every field
// strict, refused by the same words. The field book is opened first; an output that names it is
// refused before anything is created.
void ConvertHeightDiffToElevation(FieldCalcState state, Ui& ui);

}  // namespace velmora
