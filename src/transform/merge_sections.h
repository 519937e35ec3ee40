#pragma once
// The merge of two section result files record by record: each main record is widened by the points
// of the sub record at the same place, placed by one of five modes, ordered, measured again from the
// new leftmost point and written with the main record's station and trailer (or parameters); a
// design-file (.cgh) copy on request.
//
// Inputs (JobParameters, as the dialog hbhdm leaves them): MergeMainFileName, MergeSubFileName,
// MergedFileName, MergeModeFlag, MainParameterCount, SubParameterCount, StationKindFlag,
// StartStationText, EndStationText, MergeSectionCount, MergeSideCode, FileFilterCode.
#include <QString>

#include <vector>

#include "fieldcalc/section_records.h"
#include "transform/transform_state.h"

namespace velmora {

class Ui;

// The merged points of one pair: the main record's points about its centre stake with the sub's
// placed by `mode` ("1", "2", "z", "y", "y0"; d the second centre stake's distance in mode "2"),
// ordered and measured from the leftmost point (distances rounded to two decimals), and the new K.
// False for an unknown mode.
bool MergedSection(const SectionRecord& main, const SectionRecord& sub, const QString& mode, double d,
                   SectionRecord& merged);

// The name of the design-file copy: the merged name less ".bak", ".txt", ".ccl", ".csv" or ".cgh",
// trimmed, with ".cgh".
QString MergeCopyName(const QString& mergedName);

void MergeTwoSectionFiles(TransformState state, Ui& ui);

}  // namespace velmora
