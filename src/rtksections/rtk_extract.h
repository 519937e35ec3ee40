#pragma once
// The section-by-section extraction: the one section the browse has read (one coordinate file, its
// name the station) into a record of the standard section file plus one category file, or into a
// block of the point-distance-height-code file.
#include <QString>

namespace velmora {

struct AppState;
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

// The station a coordinate file stands for: its name less a known extension.
QString RtkStationOfFile(const QString& path);

enum class RtkExtractEnd { Written, Cancelled, Refused, Failed };

RtkExtractEnd ExtractRtkSection(AppState& state, Ui& ui, RtkExtractPort& port);

}  // namespace velmora
