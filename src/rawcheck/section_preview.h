#pragma once
// Section previews of the check runs: the ground line of the section on show drawn to scale on the
// check window's canvas, with the centre mark and its elevation, a distance axis with ticks every
// so many metres from the centre stake and an elevation axis with whole-metre labels.
//
// Drawing units are millimetres of preview: one unit is 56.7 twips across and upwards, in the
// drawing, in the width and height tests and in the widening alike, so whatever the tests let through
// lies on the canvas (the canvas grows to the right and upwards, the scroll bars pan over it). The previews of the two windows draw the same picture; where they differ (canvas size,
// axis steps, labels, warnings) the differences are data of a PreviewVariant.
#include <QString>

#include <vector>

#include "platform/ui_port.h"
#include "rawcheck/rawcheck_state.h"

namespace velmora {

struct PreviewState;
class PreviewCanvas;

constexpr double kTwipsPerPreviewMm = 56.7;

// A point of a section as a preview draws it: its distance from the first point and its elevation,
// the elevation flagged when it is a single-precision value.
struct PreviewPoint {
  double distance = 0;
  double elevation = 0;
  bool elevationSingle = false;
};

// The grid steps: the distance step in tens of metres for r = horizontal denominator / 1000, the
// elevation step in metres for v = vertical denominator / 100 (falling back on the distance step
// where the ladder has no row).
int LevellingDistanceStep(double r);
int LevellingElevationStep(double v, int distanceStep);
int LineFormatDistanceStep(double r);
int LineFormatElevationStep(double v, int distanceStep);
int ElevationPreviewDistanceStep(double r);
int ElevationPreviewElevationStep(double v, int distanceStep);
// The point-code preview's steps in metres, from their tables of scale ranges.
int PointCodeDistanceStep(double r);
int PointCodeElevationStep(double v, int distanceStep);

struct PreviewVariant {
  int canvasWidth = 8250;  // twips, before any widening (left edge x = -10, bottom edge y = -10)
  int canvasHeight = 4200;
  // Widest canvas drawn on: an absolute width in twips, or (when 0) three view widths.
  int maxCanvasWidth = 20000;
  QString widthWarning;
  QString widthTitle;
  Icon widthIcon = Icon::None;
  int (*distanceStep)(double) = LevellingDistanceStep;
  int (*elevationStep)(double, int) = LevellingElevationStep;
  bool rightAxisAtLeastTen = true;  // less than 10 m right of the centre still gets 10 m of axis
  bool lineBackToOrigin = true;     // a centre less than one step from the first point
  int extentExtra = 0;              // the elevation extent counts one metre more
  bool minimumSingle = false;       // the lowest elevation is held in single precision
  bool maskedCentreLabel = true;    // "###0.00", else the number with its blanks
  bool stationLabel = false;        // the station 15 units above the centre point
  bool dxMark = false;              // the red mark over the point CheckRunState::DxMarkIndex
  bool namesSection = true;         // a complete drawing sets PreviousSectionName
  int axisUnit = 10;                // the distance step counts tens of metres (or metres)
  double dxRadius = 1.2;            // the red circle's radius
  double triangleFirst = 2;         // where the triangle's first and third lines start above the centre
  double triangleThird = 2;
};

PreviewVariant LevellingPreviewVariant();
PreviewVariant LineFormatPreviewVariant();
PreviewVariant ElevationPreviewVariant();
PreviewVariant PointCodePreviewVariant();

// Labels of 9-point text: their height, and the width of one digit, in drawing units.
constexpr double kPreviewLabelHeight = 9.0 / 72.0 * 25.4;
constexpr double kPreviewDigitWidth = kPreviewLabelHeight / 2;
// Every how many ticks an axis keeps its label, so that labels `extent` units long (their height
// on the elevation axis, their width on the distance axis) never overlap at ticks `spacing` apart.
int LabelEvery(double extent, double spacing);

// Draws a section (points in order, centre 1-based) onto the canvas at the scales of `preview`;
// writes HorizontalScaleFactor, VerticalScaleFactor and, when the drawing is complete,
// PreviousSectionName. False when a warning (or a scale at 0 or below, or a section without points)
// stopped it; the run goes on either way.
bool DrawSectionPreview(RawCheckState state, Ui& ui, PreviewCanvas& canvas, const PreviewState& preview,
                        const std::vector<PreviewPoint>& points, int centre, const PreviewVariant& variant);

// The levelling preview: elevations are the centre-stake elevation plus the backsight reading minus
// each point's reading.
bool DrawLevellingSectionPreview(RawCheckState state, Ui& ui, PreviewCanvas& canvas, const PreviewState& preview);
// The line-format preview of the distance/elevation window: the section shown holds elevations.
bool DrawLineFormatSectionPreview(RawCheckState state, Ui& ui, PreviewCanvas& canvas, const PreviewState& preview);
// The elevation preview of the other distance/elevation checkers, with the red mark over the point
// PreviewState::dxMark (1-based; kNoDxMark for none).
bool DrawElevationSectionPreview(RawCheckState state, Ui& ui, PreviewCanvas& canvas, const PreviewState& preview);
constexpr int kNoDxMark = 10000;

class CheckWindowPort;
// The point-code preview: clears the canvas, asks before it draws a relief of more than 50 m (OK
// counts an error; Cancel is the caller's to act on), fits both scales to the section when
// CheckOptionFlag is on (writing the preview's scales, PreviewScaleH/V and the window's scale
// boxes), then draws.
enum class PreviewOutcome { Drawn, NotDrawn, Cancelled };
PreviewOutcome DrawPointCodeSectionPreview(RawCheckState state, Ui& ui, PreviewCanvas& canvas, CheckWindowPort& window,
                                           PreviewState& preview);

QString PreviewHeightWarning();
QString PreviewTitle();
QString PreviewScaleWarning();

}  // namespace velmora
