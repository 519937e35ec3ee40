#pragma once
// The conventional cross-section drawing run: the sections of one section file between a start and
// an end station, drawn into one DXF drawing, each in a slot of a page, the pages in a grid of
// columns and rows; every page finished with its furniture, one title block and the total length at
// the end.
#include <QString>

#include <cstdint>

namespace velmora {

struct AppState;
class Ui;

// Reads JobParameters (SourceFileName, DxfFileName, SourceLayoutCode "ccl", "zdy", "cgh", "hsy", "nky"
// or "nkyhd", StartStationText, EndStationText, StationKindFlag, ArrangementFlag), DrawingOptions,
// TitleBlockFields and CurrentSection::CentreElevation (the parameter count of a general section
// file). Overwrites in place, as every cross-section run does: PaperWidth/PaperHeight become the
// sheet size in mm, HorizontalScale N / 1000, VerticalScale N / 100, PageNumber one above the last
// page, TotalPages (default page count), TitleBlockFlag lower-cased, StartStationText and
// EndStationText without a leading k (standard stations), their values, the run state (page origin,
// view, TotalSectionLength) and the current-section fields.
//
// Every fault that stops the run is named in a message before the drawing is created or instead of
// the closing message; the drawing is then not written (an earlier file of its name stays as it
// was), every file is closed and the progress window is closed.
void DrawCrossSectionsDxf(AppState& state, Ui& ui);

// The page total of the default page count from x = (sections in the range) / (sections per page):
// without a title block ("n") 1 when x < 1, x when x is whole, else Int(x) + 1; with one ("y") x + 1
// when x is whole, else Int(x) + 1 (the title block always gets a page counted). At most 32767.
int16_t CrossSectionPageTotal(float x, const QString& titleBlockFlag);

}  // namespace velmora
