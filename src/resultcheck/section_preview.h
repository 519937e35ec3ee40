#pragma once
// The preview of one checked section: scales, the width of the drawing surface, and what is drawn
// where. PlanSectionPreview is pure arithmetic (tested on its numbers); DrawSectionPreview puts a
// plan on a canvas.
#include <QString>

#include <vector>

#include "platform/ui_port.h"

namespace velmora {

class ResultPreviewCanvas;

// The box the surface lies in, in twips, and the twips of one millimetre.
constexpr double kPreviewBoxWidth = 7900;
constexpr double kPreviewBoxHeight = 4360;
constexpr double kPreviewSurfaceHeight = 4300;
constexpr double kTwipsPerMm = 56.7;

struct PreviewInput {
  std::vector<double> distances;   // from the leftmost point, increasing
  std::vector<double> elevations;
  int centreIndex = 1;             // K, 1-based
  QString station;                 // drawn over the centre point
  bool autoScale = false;          // "比例自调": the preview chooses both scales
  long scaleV = 0;                 // typed scale denominators (1:V vertical, 1:H horizontal)
  long scaleH = 0;
  bool pointNumbers = true;        // every layout but "nky" numbers its points
};

enum class ScrollState { Unchanged, Enabled, Disabled };

struct PreviewLine {
  double x1, y1, x2, y2;
  bool operator==(const PreviewLine&) const = default;
};
struct PreviewText {
  double x, y;
  QString text;
  bool operator==(const PreviewText&) const = default;
};

struct PreviewPlan {
  long scaleV = 0;  // the scales used (computed ones with auto scale)
  long scaleH = 0;
  float heightLimit = 0;  // V / 10 and H / 10: the scale divisors
  float offsetLimit = 0;
  double datum = 0;       // B: the elevation at y = 0
  double surfaceWidth = kPreviewBoxWidth;  // twips
  int scrollMaximum = 0;
  ScrollState scroll = ScrollState::Unchanged;
  double distanceStep = 0;   // g: ticks every 10 g metres
  double elevationStep = 0;  // s: ticks every s metres
  // A refusal: the message shown instead of a drawing (empty when the section is drawn).
  QString message;
  QString messageTitle;
  Icon messageIcon = Icon::None;
  std::vector<PreviewLine> lines;
  std::vector<PreviewText> texts;

  bool drawn() const { return message.isEmpty(); }
};

PreviewPlan PlanSectionPreview(const PreviewInput& input);

// Resets the canvas and draws the plan (or only resets it when the plan is a refusal; the caller
// shows the message).
void DrawSectionPreview(const PreviewPlan& plan, ResultPreviewCanvas& canvas);

}  // namespace velmora
