#pragma once
// Merging left and right halves of RTK cross-sections measured into separate CASS coordinate files:
// section by section, the first file's header and points, then the second file's points.
#include <QString>
#include "rtkcheck/rtkcheck_state.h"

namespace velmora {

class Ui;

class RtkMergePort {
 public:
  virtual ~RtkMergePort() = default;
  virtual void setStatusText(const QString& text) = 0;
  virtual void clearInputBoxes() = 0;  // Text1, Text2, Text3
};

enum class RtkMergeEnd { Merged, Refused, Failed };

// InputFileName and SecondFileName into DataFileName.
RtkMergeEnd MergeTwoRtkCoordinateFiles(RtkCheckState state, Ui& ui, RtkMergePort& port);
// The first two files into an intermediate file of the run's own (hidden, uniquely named, beside the
// output), then that file and AuxFileName (in the second file's role) into DataFileName; the
// intermediate file is removed.
RtkMergeEnd MergeThreeRtkCoordinateFiles(RtkCheckState state, Ui& ui, RtkMergePort& port);

}  // namespace velmora
