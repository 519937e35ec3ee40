#pragma once
// The left/right swap of section result files (.ccl, and the design and general files that close
// each record with parameter values): every section in the range is turned end for end, its centre
// index mirrored, its left/right feature codes exchanged on request, and written in the same layout.
//
// Its job (ResultSwapJob) is made from the boxes of the dialog zh by MakeResultSwapJob.
#include <QString>
#include <QStringView>

#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_records.h"
#include "platform/box_bounds.h"
#include "platform/ordered_run.h"
#include "platform/window_job.h"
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

// The dialog's boxes as the user left them: the texts as typed, the layout's word (a word of the
// exchange's rows in the registry, LayoutTool::ResultSwap; `zychange.dat` keeps it), the station form
// and the code exchange.
struct ResultSwapBoxes {
  QString InputFileName;       // Text5
  QString SaveFileName;        // Text4
  QString StartStationText;    // Text2: a station, or with numbered sections the first section's number
  QString EndStationText;      // Text3: the end station, or the number of sections
  QString ParameterCountText;  // Text1
  QString SourceLayoutCodeP = QStringLiteral("ccl");
  bool standardStations = true;  // Option1 ("标准桩号"), else numbered sections (Option2)
  bool exchangeCodes = true;     // Check1: the left/right feature codes exchanged
};

struct ResultSwapJob {
  QString InputFileName;
  QString SaveFileName;
  SectionLayout layout = SectionLayout::Ccl;  // read and written back in it
  bool standardStations = true;
  QString StartStationText;  // as typed, named when nothing lies in the range
  QString EndStationText;
  // Both ends by value (RangeBoxValue: stations, or section numbers).
  double StartStationValue = 0;
  double EndStationValue = 0;
  bool exchangeCodes = true;
  int ParameterCount = 0;  // the values closing each record (0 for standard records)
};

// Refuses, in the dialog's order and words: no input, no output, the output naming the input, no end,
// a parameter count that is no whole number from 0 to 10 (where the layout takes parameters), a range
// box that is no station (no number, with numbered sections).
// The window's boxes with their domains at its choices: the range boxes with standard stations, and
// 参数个数 where the layout takes parameters.
std::vector<BoundedBox<ResultSwapBoxes>> ResultSwapBoundedBoxes(const ResultSwapBoxes& boxes);
Made<ResultSwapJob> MakeResultSwapJob(const ResultSwapBoxes& boxes);

// `state` gives the vocabulary and the splitter's state the labels are split with.
void SwapResultFileLeftRight(const ResultSwapJob& job, TransformState state, Ui& ui, const Parallelism& parallelism = {});

}  // namespace velmora
