#pragma once
// The section-by-section extraction: the one section the browse has read (one coordinate file, its
// name the station) into a record of the standard section file plus one category file, or into a
// block of the point-distance-height-code file.
#include <QString>

#include <cstdint>
#include <optional>

#include "platform/window_job.h"
#include "rtksections/rtk_reader.h"
#include "rtksections/rtksections_state.h"

namespace velmora {

class Ui;

// What the extraction may do to its window `Rtkybc`.
class RtkExtractPort {
 public:
  virtual ~RtkExtractPort() = default;
  virtual void clearInputBox() = 0;   // Text1
  virtual void clearOutputBox() = 0;  // Text2
  virtual void setStatusText(const QString& text) = 0;
};

// The output names of a run: the final main output and the category file (empty when none).
struct RtkExtractNames {
  QString main;
  QString CategoryFileName;
};
// The target Ccl names the standard file and the category's (none for a null category); any other
// the point list.
RtkExtractNames FormRtkExtractNames(const QString& typed, RtkTarget target, const LayoutUse* category);

// The name of a point-list or profile output (`word` "(点距高代)" or "(单纵断)"): a known extension
// (.txt .ism .dat .csv .ccl .cgh) is replaced by word + ".txt", any other name, folder and unknown
// extension kept, gets word + ".txt" appended; a name that has the word already, or one of seven
// characters or fewer, is used as typed.
QString RtkWordedOutputName(const QString& typed, const QString& word);

// The station a coordinate file stands for: its name less a known extension.
QString RtkStationOfFile(const QString& path);

enum class RtkExtractEnd { Written, Cancelled, Refused, Failed };

// How the extraction stores its sections (保存方式): appended to one file (the window's and the
// settings' number 1) or a file a section (2).
enum class RtkSaving { AppendToOneFile, FilePerSection };

// The extraction window's boxes as the user left them.
struct RtkExtractBoxes {
  QString InputFileName;    // Text1
  QString SaveFileName;     // Text2
  QString OffsetLimitText;  // Text3
  QString offsetName;       // its caption
  QString ScaleText;        // Text4
  QString scaleName;        // its caption
  RtkCoordinateLayout layout = RtkCoordinateLayout::Cass;  // Option3 (ZHD) or Option4 (CASS)
  std::optional<RtkDirection> direction;  // the mode chosen (名称待定: Custom), or as loaded
  // Ccl (Option15) or Djgd (Option16), or as loaded: the settings word "ccl" the standard file, any
  // other the point list.
  RtkTarget target = RtkTarget::Ccl;
  QString category;         // the category's word chosen, or as loaded ("zdy1": none)
  bool vertical = false;    // Option20: the .ccl's points one a line (shu), else in a row (heng)
  RtkSaving saveMode = RtkSaving::FilePerSection;  // Option1 appends the sections to one file
};

// An extraction of the section the coordinate file holds.
struct RtkExtractJob {
  QString DataFileName;
  QString SourceFileName;    // the output name as typed (trimmed)
  RtkTarget SourceLayoutCode = RtkTarget::Ccl;  // the target: Ccl or Djgd
  const LayoutUse* RtkCategoryCode = nullptr;  // the category's row of the layout registry; null: none
  RtkArrangementForm RtkArrangement = RtkArrangementForm::Heng;
  RtkCoordinateLayout layout = RtkCoordinateLayout::Cass;
  RtkDirection direction = RtkDirection::Auto;
  double RtkOffsetLimit = 0;  // metres
  int32_t PreviewScaleH = 0;
  RtkSaving RtkSaveMode = RtkSaving::FilePerSection;
};

// The window's OK on its boxes: the input and output named and not the same, a mode with a rule for
// distances, the offset and scale boxes numbers, and the file's name free of the other side's mark
// ("y" measured from the left, "z" from the right).
Made<RtkExtractJob> MakeRtkExtractJob(const RtkExtractBoxes& boxes);

// The section read from the job's file (ReadRtkCoordinateFile) into the job's outputs.
RtkExtractEnd ExtractRtkSection(const RtkExtractJob& job, RtkSectionsState state, Ui& ui, RtkExtractPort& port);

}  // namespace velmora
