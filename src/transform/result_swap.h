#pragma once
// The left/right swap of section result files (.ccl, and the design and general files that close
// each record with parameter values): every section in the range is turned end for end, its centre
// index mirrored, its left/right feature codes exchanged on request, and written in the same layout.
//
// Inputs (JobParameters, as the dialog zh leaves them): InputFileName, SourceFileName (output),
// StationKindFlag, StartStationText, EndStationText, SourceLayoutCodeP (a word of the exchange's
// rows in the layout registry, LayoutTool::ResultSwap), DirectionModeCode, ParameterCount.
#include <QString>
#include <QStringView>

#include "fieldcalc/section_records.h"
#include "platform/ordered_run.h"
#include "transform/transform_state.h"

namespace velmora {

class Ui;

// The exchanged code of a left/right pair (ZDX <-> YDX, ZDM, ZPJ, HZ, KZ, LE/RI, DZ, QFZY/SFZY);
// any other code unchanged.
QString ExchangedSideCode(const QString& code);

// The record turned end for end into `mirrored`: K' = N - K + 1, d'(j) = d(N) - d(N - j + 1),
// elevations and codes reversed, codes exchanged when `exchange`; every field of `mirrored` is set.
void MirrorSection(const SectionRecord& record, bool exchange, SectionRecord& mirrored);

// The exchange reads records of `word`'s layout closed by parameter values whose count the user
// states (false for standard records, which close with a method keyword). A word the exchange does
// not name reads general records.
bool SwapTakesParameters(QStringView word);

void SwapResultFileLeftRight(TransformState state, Ui& ui, const Parallelism& parallelism = {});

}  // namespace velmora
