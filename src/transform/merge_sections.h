#pragma once
// The merge of two section result files record by record: each main record is widened by the points
// of the sub record at the same place, placed by one of five modes, ordered, measured again from the
// new leftmost point and written with the main record's station and trailer (or parameters); a
// design-file (.cgh) copy on request.
//
// Its job (MergeJob) is made from the boxes of the dialog hbhdm by MakeMergeJob.
#include <QString>

#include <optional>
#include <vector>

#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_records.h"
#include "platform/box_bounds.h"
#include "platform/window_job.h"
#include "transform/transform_state.h"

namespace velmora {

class Ui;

// Where the second file's points go (the dialog's options; hdmhebing.dat keeps their words).
enum class MergeSide {
  SameCentre,   // "1": about the same centre stake, the second's centre left out
  TwoCentres,   // "2": the second centre stake at the distance following each second record
  Left,         // "z": from the leftmost point on to the left
  Right,        // "y": from the rightmost point on to the right
  RightAtZero,  // "y0": to the left, the second's rightmost point taken at elevation 0
};

// The merged points of one pair: the main record's points about its centre stake with the sub's
// placed by `side` (d the second centre stake's distance for TwoCentres), ordered and measured from
// the leftmost point (distances rounded to two decimals), and the new K.
void MergedSection(const SectionRecord& main, const SectionRecord& sub, MergeSide side, double d, SectionRecord& merged);

// The name of the design-file copy: the merged name less ".bak", ".txt", ".ccl", ".csv" or ".cgh",
// trimmed, with ".cgh".
QString MergeCopyName(const QString& mergedName);

// The dialog's boxes as the user left them.
struct MergeBoxes {
  QString MergeMainFileName;  // Text6
  QString MergeSubFileName;   // Text7
  QString MergedFileName;     // Text8
  QString StartStationText;   // Text1
  QString EndStationText;     // Text2
  QString MergeSectionCountText;   // Text3: with numbered sections, how many (0: all)
  QString MainParameterCountText;  // Text4
  QString SubParameterCountText;   // Text5
  bool MergeModeFlag = true;     // Check1 ("标准数据成果"): standard records, else general ones
  bool designCopy = true;        // Check2 ("生成 *.cgh")
  bool standardStations = true;  // Check3, else numbered sections merged by order
  std::optional<MergeSide> side;  // none chosen
};

struct MergeJob {
  QString MergeMainFileName;
  QString MergeSubFileName;
  QString MergedFileName;
  SectionLayout layout = SectionLayout::Ccl;  // of both files and the merged one
  bool designCopy = true;
  bool standardStations = true;
  QString StartStationText;  // as typed, named when nothing lies in the range
  QString EndStationText;
  // Both ends by value (standard stations; the merge of numbered sections counts, it has no range).
  double StartStationValue = 0;
  double EndStationValue = 0;
  int MergeSectionCount = 0;
  int MainParameterCount = 0;  // general records only
  int SubParameterCount = 0;
  MergeSide side = MergeSide::SameCentre;
};

// Refuses, in the dialog's order and words: a count box that is no number, an empty range box (standard
// stations), an empty file box, two boxes naming one file, a parameter count outside 0 to 10 (general
// records), a design copy named as one of the files, no side chosen, a range box that is no station
// (standard stations).
// The window's boxes with their domains at its choices: the range boxes with standard stations.
std::vector<BoundedBox<MergeBoxes>> MergeBoundedBoxes(const MergeBoxes& boxes);
Made<MergeJob> MakeMergeJob(const MergeBoxes& boxes);

// `state` gives the vocabulary and the splitter's state the codes are split with.
void MergeTwoSectionFiles(const MergeJob& job, TransformState state, Ui& ui);

}  // namespace velmora
