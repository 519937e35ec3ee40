#pragma once
// The alignment dialog's job and its dispatch: the worker of the job's mode.
//
// Its job (AlignmentJob) is made from the boxes of the dialog fansuanangle by MakeAlignmentJob.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "alignment/alignment_state.h"
#include "platform/ordered_run.h"
#include "platform/window_job.h"

namespace velmora {

class AlignmentPort;
class Ui;

// The input layouts of the point files: "DAT" (the CASS rows: name, code, E, N, H), "DNE" (name, N, E),
// "DEN" (name, E, N), "DNEH" (name, N, E, H).
enum class AlignmentLayout { Dat, Dne, Den, Dneh };
// The modes: "zhixian_csv" the turning-point table, "jiezhidian_csv" the boundary-point table, "line" the
// boundary line drawn alone, "quxian_csv" the curve-element table, "zxhexianTJZH" the turning points with
// curves and whole stations.
enum class AlignmentMode { TurningPointTable, BoundaryPointTable, BoundaryLine, CurveElementTable, TurningPointsCurvesStations };

// The words of the layouts and modes, as the dialog's settings file keeps them; none for a word the
// run does not know.
QLatin1String AlignmentLayoutWord(AlignmentLayout layout);
std::optional<AlignmentLayout> AlignmentLayoutOf(const QString& word);
QLatin1String AlignmentModeWord(AlignmentMode mode);
std::optional<AlignmentMode> AlignmentModeOf(const QString& word);

// The dialog's boxes as the user left them: the texts as typed and the words of its two choices (as
// dq_zhexianfansuanfile.dat keeps them; where no option of a frame is chosen, the word the settings
// left).
struct AlignmentBoxes {
  QString SourceFileName;    // txtText1
  QString SaveFileName;      // txtText2: the name the outputs are derived from
  QString StartStationText;  // Text3 (起点对应桩号)
  QString StraightIntervalText = QStringLiteral("100");  // Text1 (直线段)
  QString ArcIntervalText = QStringLiteral("100");       // Text2 (圆弧段)
  // The input layout: "DAT", "DNE", "DEN", "DNEH" ("zdy" with the spare mode).
  QString MethodCode = QStringLiteral("DAT");
  // The mode: "zhixian_csv", "jiezhidian_csv", "line", "quxian_csv", "zxhexianTJZH" ("zdy": spare).
  QString OutputFormatCode = QStringLiteral("zhixian_csv");
};

struct AlignmentJob {
  QString SourceFileName;
  QString SaveFileName;  // the table (the name as typed for a mode the run does not know)
  QString DxfFileName;   // the drawing (empty for a mode the run does not know)
  QString AuxFileName;   // the point file of the modes that write one (WritesAlignmentPointFile), else empty
  // The input layout; none: a layout word the readers do not know, which the run refuses.
  std::optional<AlignmentLayout> MethodCode = AlignmentLayout::Dat;
  // That word as chosen (the spare option's "zdy", a word of the settings file), named by the refusal;
  // empty when MethodCode holds a layout.
  QString UnknownMethodWord;
  // The mode; none: a mode the run does not know (the spare option's "zdy", a word of the settings
  // file), which starts nothing.
  std::optional<AlignmentMode> OutputFormatCode = AlignmentMode::TurningPointTable;
  QString StartStationText;     // trimmed of blanks
  int StraightStationInterval = 0;  // whole-station interval on straights, metres; 0: none
  int ArcStationInterval = 0;       // on circular arcs
  // The files the run writes: the table, the drawing and the point file of the modes that write one;
  // for a mode the run does not know, the name as typed.
  QStringList outputs() const;
};

// The two interval boxes (whole numbers from 0 to 32767, blank 0), as 应 用 saves them.
struct AlignmentIntervals {
  int16_t straight = 0;
  int16_t arc = 0;
};
Made<AlignmentIntervals> MakeAlignmentIntervals(const AlignmentBoxes& boxes);

// Refuses, in the dialog's order and words: no input, no output, an interval that is no whole number
// from 0 to 32767 (named by its box), a derived output that names the input. Derives the outputs
// from the output box: "<name>.csv", "<name>.dxf" and "<name>(解算后).dat".
Made<AlignmentJob> MakeAlignmentJob(const AlignmentBoxes& boxes);

// The worker of the job's mode: TurningPointTable; BoundaryPointTable for the boundary table and line;
// CurveElementTable; TurningPointsCurvesStations. A mode the run does not know starts nothing.
// `state` holds the drawing's records.
void RunAlignmentWorker(const AlignmentJob& job, AlignmentState state, Ui& ui, AlignmentPort& port,
                        const Parallelism& parallelism = {});

}  // namespace velmora
