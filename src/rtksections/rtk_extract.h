#pragma once
// The section-by-section extraction: the one section the browse has read (one coordinate file, its
// name the station) into a record of the standard section file plus one category file, or into a
// block of the point-distance-height-code file.
#include <QString>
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
  QString category;
};
RtkExtractNames FormRtkExtractNames(const QString& typed, const QString& target, const QString& category);

// The name of a point-list or profile output (`word` "(点距高代)" or "(单纵断)"): a known extension
// (.txt .ism .dat .csv .ccl .cgh) is replaced by word + ".txt", any other name, folder and unknown
// extension kept, gets word + ".txt" appended; a name that has the word already, or one of seven
// characters or fewer, is used as typed.
QString RtkWordedOutputName(const QString& typed, const QString& word);

// The station a coordinate file stands for: its name less a known extension.
QString RtkStationOfFile(const QString& path);

enum class RtkExtractEnd { Written, Cancelled, Refused, Failed };

RtkExtractEnd ExtractRtkSection(RtkSectionsState state, Ui& ui, RtkExtractPort& port);

}  // namespace velmora
