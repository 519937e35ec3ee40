#pragma once
// Merging left and right halves of RTK cross-sections measured into separate CASS coordinate files:
// section by section, the first file's header and points, then the second file's points.
#include <QString>
#include "platform/window_job.h"
#include "platform/window_modes.h"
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

// The merge window's boxes as the user left them: the three files to merge (Text1, Text2, Text3; the
// third may be left empty) and the merged file (Text4).
struct RtkMergeBoxes {
  QString InputFileName, SecondFileName, ThirdFileName, DataFileName;
};

// A merge: the files trimmed of blanks. Two files when ThirdFileName is empty.
struct RtkMergeJob {
  QString InputFileName;
  QString SecondFileName;
  QString ThirdFileName;  // empty: two files
  QString DataFileName;   // the merged file
  bool threeFiles() const { return !ThirdFileName.isEmpty(); }
};

// The window's modes (RTKhebingshuju): two files merged, or a third named (Text3) and merged after
// them, through an intermediate file of the run's own.
const WindowModes& RtkMergeWindowModes();

// The window's OK on its boxes: the first, second and merged names given, no two inputs the same.
Made<RtkMergeJob> MakeRtkMergeJob(const RtkMergeBoxes& boxes);

// InputFileName and SecondFileName into DataFileName.
RtkMergeEnd MergeTwoRtkCoordinateFiles(const RtkMergeJob& job, RtkCheckState state, Ui& ui, RtkMergePort& port);
// The first two files into an intermediate file of the run's own (hidden, uniquely named, beside the
// output), then that file and ThirdFileName (in the second file's role) into DataFileName; the
// intermediate file is removed.
RtkMergeEnd MergeThreeRtkCoordinateFiles(const RtkMergeJob& job, RtkCheckState state, Ui& ui, RtkMergePort& port);
// The merge the job names: of two files, or of three.
RtkMergeEnd MergeRtkCoordinateFiles(const RtkMergeJob& job, RtkCheckState state, Ui& ui, RtkMergePort& port);

}  // namespace velmora
