#pragma once
// The alignment dialog's job and its dispatch: the worker of the job's mode.
//
// Its job (AlignmentJob) is made from the boxes of the dialog fansuanangle by MakeAlignmentJob.
#include <QString>
#include <QStringList>

#include <cstdint>

#include "alignment/alignment_state.h"
#include "platform/ordered_run.h"
#include "platform/window_job.h"

namespace velmora {

class AlignmentPort;
class Ui;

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
  QString MethodCode;
  QString OutputFormatCode;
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

// "zhixian_csv" TurningPointTable; "jiezhidian_csv" and "line" BoundaryPointTable; "quxian_csv"
// CurveElementTable; "zxhexianTJZH" TurningPointsCurvesStations; any other code starts nothing.
// `state` holds the drawing's records.
void RunAlignmentWorker(const AlignmentJob& job, AlignmentState state, Ui& ui, AlignmentPort& port,
                        const Parallelism& parallelism = {});

}  // namespace velmora
