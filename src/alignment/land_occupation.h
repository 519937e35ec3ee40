#pragma once
// Land-occupation lines: from centre-line points carrying a permanent and a temporary width, the
// left and right permanent and temporary lines as coordinate files and as a drawing.
#include <QString>

#include <optional>
#include <vector>

#include "alignment/alignment_state.h"
#include "platform/window_job.h"
#include "platform/window_modes.h"

namespace velmora {

class AlignmentPort;
class Ui;

struct LandOccupationPoint {
  QString name;  // trimmed
  QString code;  // leading blanks dropped, lower-cased; "zyd", "zd" and "yzd" mark corners
  double E = 0, N = 0, H = 0;
  double S1 = 0, S2 = 0;  // widths as read; per-side offsets after the width rule
};

struct OffsetPoint {
  double X = 0;  // north
  double Y = 0;  // east
};

struct LandOccupationOffsets {
  OffsetPoint LeftPermanent, LeftTemporary, RightPermanent, RightTemporary;
};

// The most points a run holds.
inline constexpr int kMaxLandPoints = 1000;

// The input layouts: "hanS1S2" two widths after the point's fields (permanent S1, temporary S2),
// "hanS1" the permanent one only.
enum class LandInputLayout { TwoWidths, OneWidth };
// The width rules: "xiangduiquankuan" full widths, the temporary one beyond the permanent one (each
// side S1/2 and (S1+S2)/2); "bankuan" each side's widths as read; "jueduiquankuan" full widths, the
// temporary one holding the permanent one (each side S1/2 and S2/2).
enum class LandWidthRule { RelativeFullWidths, HalfWidths, AbsoluteFullWidths };
// The drawing modes, by the lines they draw: "twoDXtwo" both sides' permanent and temporary lines,
// "zuoDXtwo" the left ones, "youDXtwo" the right ones, "twoDXone" both sides' permanent lines,
// "zuoDXone" the left one, "youDXone" the right one.
enum class LandDrawingMode { BothSidesTwoLines, LeftTwoLines, RightTwoLines, BothSidesOneLine, LeftOneLine, RightOneLine };

// The words of the choices, as TDzhandiLinefile.dat keeps them; none for a word the tool does not know.
QLatin1String LandInputLayoutWord(LandInputLayout layout);
std::optional<LandInputLayout> LandInputLayoutOf(const QString& word);
QLatin1String LandWidthRuleWord(LandWidthRule rule);
std::optional<LandWidthRule> LandWidthRuleOf(const QString& word);
QLatin1String LandDrawingModeWord(LandDrawingMode mode);
std::optional<LandDrawingMode> LandDrawingModeOf(const QString& word);

// True for the modes that draw temporary lines as well.
bool IsTwoLineMode(LandDrawingMode mode);

// Per-side offsets from the widths as read, by the width rule.
void ApplyWidthRule(std::vector<LandOccupationPoint>& points, LandWidthRule rule);
// Offset points of every point (at least two points); temporary ones only when `withTemporary`.
std::vector<LandOccupationOffsets> ComputeLandOffsets(const std::vector<LandOccupationPoint>& points,
                                                      bool withTemporary);

// The dialog TUzdline's boxes as the user left them: the two names as typed and the words of its three
// choices (as TDzhandiLinefile.dat keeps them; the layout and the width rule are the settings' words
// where no option of their frame is chosen, the mode is empty then).
struct LandOccupationBoxes {
  QString SourceFileName;  // Text1
  QString SaveFileName;    // Text2: the name the outputs are derived from
  QString LandInputLayoutCode = QStringLiteral("hanS1S2");  // "hanS1S2" (two widths) or "hanS1"
  QString DistanceModeCode = QStringLiteral("xiangduiquankuan");  // the width rule
  QString OutputFormatCode;  // the drawing mode ("twoDXtwo" ... "youDXone")
};

struct LandOccupationJob {
  QString SourceFileName;
  QString SaveFileName;  // the centre-line file "<name>(中轴线).dat"
  QString DxfFileName;   // "<name>（绘五线）.dxf" ..., by the mode
  // The coordinate files of the four lines; empty for a line the mode does not draw.
  QString LeftPermanentFileName;
  QString LeftTemporaryFileName;
  QString RightPermanentFileName;
  QString RightTemporaryFileName;
  LandInputLayout LandInputLayoutCode = LandInputLayout::TwoWidths;
  LandWidthRule DistanceModeCode = LandWidthRule::RelativeFullWidths;
  LandDrawingMode OutputFormatCode = LandDrawingMode::BothSidesTwoLines;
  // Shown before the run, which goes on: one width read for a mode that draws both lines' kinds.
  QString notice;
};

// Refuses, in the dialog's order and words: no input, no output, no drawing mode, an output that
// names the input, a layout the tool does not know (a word of the settings file, named), a layout of
// one width for a mode that draws the temporary lines. A width rule the tool does not know takes the
// widths as read, as the half widths do.
Made<LandOccupationJob> MakeLandOccupationJob(const LandOccupationBoxes& boxes);
// The land occupation window's modes: its two layouts (two widths or one a point) and its six drawings
// (which sides, with the temporary lines or without), each its set of outputs.
const WindowModes& LandOccupationWindowModes();

// The run: reads SourceFileName, writes the coordinate files of the mode and the drawing, reports
// and empties the dialog's input box. `state` holds the drawing's records.
void LandOccupationLines(const LandOccupationJob& job, AlignmentState state, Ui& ui, AlignmentPort& port);

}  // namespace velmora
