#pragma once
// Section previews of the check runs: the ground line of the section on show drawn to scale on the
// check window's canvas, with the centre mark and its elevation, a distance axis with ticks every
// so many metres from the centre stake and an elevation axis with whole-metre labels.
//
// Drawing units are millimetres of preview; with the canvas at its initial width one unit is about
// one millimetre across, and the width and height tests convert units to twips at 56.7 twips per
// millimetre. The previews of the two windows draw the same picture; where they differ (canvas size,
// axis steps, labels, warnings) the differences are data of a PreviewVariant.
#include <QString>

#include <vector>

#include "platform/ui_port.h"

namespace velmora {

struct AppState;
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
  int canvasWidth = 8250;  // twips, before any widening
  int canvasHeight = 4200;
  double userTop = 80;     // y of the canvas's top edge (left -10, right 150, bottom -10)
  // Widest canvas drawn on: an absolute width in twips, or (when 0) three view widths.
  int maxCanvasWidth = 20000;
  QString widthWarning;
  QString widthTitle;
  Icon widthIcon = Icon::None;
  bool verticalTest = true;  // refuse a section whose top lies above 1.5 view heights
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

// Draws a section (points in order, centre 1-based) onto the canvas; writes HorizontalScaleFactor,
// VerticalScaleFactor and, when the drawing is complete, PreviousSectionName. False when a warning
// (or a scale at 0 or below, or a section without points) stopped it; the run goes on either way.
bool DrawSectionPreview(AppState& state, Ui& ui, PreviewCanvas& canvas, const std::vector<PreviewPoint>& points,
                        int centre, const PreviewVariant& variant);

// The levelling preview: elevations are the centre-stake elevation plus the backsight reading minus
// each point's reading (CheckRunState::Shown, CentreStakeElevation, InstrumentReading).
bool DrawLevellingSectionPreview(AppState& state, Ui& ui, PreviewCanvas& canvas);
// The line-format preview of the distance/elevation window: CheckRunState::Shown holds elevations.
bool DrawLineFormatSectionPreview(AppState& state, Ui& ui, PreviewCanvas& canvas);
// The elevation preview of the other distance/elevation checkers, with the red mark over the point
// DxMarkIndex (1-based; kNoDxMark for none).
bool DrawElevationSectionPreview(AppState& state, Ui& ui, PreviewCanvas& canvas);
constexpr int kNoDxMark = 10000;

class CheckWindowPort;
// The point-code preview: clears the canvas, asks before it draws a relief of more than 50 m (OK
// counts an error; Cancel is the caller's to act on), fits both scales to the section when
// CheckOptionFlag is "y" (writing PreviewScaleH/V and the window's scale boxes), then draws.
enum class PreviewOutcome { Drawn, NotDrawn, Cancelled };
PreviewOutcome DrawPointCodeSectionPreview(AppState& state, Ui& ui, PreviewCanvas& canvas, CheckWindowPort& window);

QString PreviewHeightWarning();
QString PreviewTitle();
QString PreviewScaleWarning();

}  // namespace velmora
