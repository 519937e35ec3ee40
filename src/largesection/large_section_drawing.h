#pragma once
// The working parts of the large cross-section drawing run (large_section_run.h).
//
// The run reads, checks and lays out on its own thread: everything carried from one section to the
// next (the page grid, page numbers, the running total, the questions about undefined codes) is
// decided there, section by section, in input order. The drawing of one section into DXF lines
// depends only on what it is handed, so it goes to a worker: a LargeSectionDrawer made from a copy
// of the values and records as they stood when the section began draws it there, and the lines are
// spliced into the drawing in input order (ParallelDxf). The run's own drawer draws the few lines
// that belong between sections (the last title block, the total length) in order.
//
// large_section_run.cpp holds the reader, the counting pass, the section geometry, the page walk and
// the run; large_section_pages.cpp the table rows, ruler, annotations, sheet notes, data table and
// the page-finishing sequences.
#include <QString>
#include <QStringList>

#include <array>
#include <limits>
#include <vector>

#include "drawing/dxf_writer.h"
#include "drawing/row_texts.h"
#include "drawing/symbol_library.h"
#include "drawing/title_block.h"
#include "largesection/largesection_state.h"

namespace velmora {

// One point of the section being drawn (break points at page boundaries included).
struct LargeSectionPoint {
  double distance = 0;   // metres, from the leftmost point once re-based
  double elevation = 0;
  QString text;          // the distance token as read, feature code included
  double fileDistance = 0;  // its value as read (the data table shows it)
  bool breakMark = false;  // inserted at a page boundary
};

// One point as the record holds it, for the data table.
struct LargeSectionMeasured {
  QString text;
  double fileDistance = 0;  // the value of the text, with its sign
  double elevation = 0;
  QString code;             // the feature code of the text, empty for a plain number
};

// Empty: a section record with the point count 0 (nothing to draw).
enum class LargeSectionRead { Section, Empty, Marker, End, Stop };
enum class PageFinish { PageFull, SectionEnd, EndStation };

// Everything the drawing of a section reads, and what it leaves for the next one. Plain values, so
// that a section's drawing can take a copy of them as they stand when it begins.
struct LargeSectionValues {
  // Fixed for the run.
  bool fill_ = false;        // 横向填充
  bool ownSheet_ = false;    // 断面独幅
  bool titleBlock_ = false;  // 绘制图签
  bool gridStyle_ = false;   // VerticalLineStyle "y"
  bool shuxian_ = false;     // VerticalLineStyle "shuxian"
  int32_t scaleV_ = 0;
  QString vsText_;
  float W_ = 0;              // drawable paper width, mm
  float paperH_ = 0;         // drawable paper height, mm
  std::vector<QString> FileNameChars;  // from element 1

  // Row geometry (relative to the page origin).
  int rows_ = 0;
  std::array<double, 11> top_{};
  double tableTop_ = 0;
  double baseLine_ = 0;
  int sketchRow_ = 0;  // the PMLT row, 0 when none
  double sketchMid_ = 0;
  int quarter_ = 0;

  // The section being drawn; index 0 unused.
  double kx_ = 0;            // mm of drawing per metre of distance
  int32_t scaleH_ = 0;
  QString hsText_;
  float L_ = 0;              // page length of the section being drawn
  std::vector<LargeSectionPoint> LargeSectionPoints;
  std::vector<LargeSectionMeasured> measured_;
  QStringList trailer_;
  int centre_ = 0;          // c: the centre among the drawn points
  int measuredCentre_ = 0;  // K: the centre among the measured points
  bool tableDrawn_ = false;
  int BaseElevation = 0;
  // A section taller than its page, drawn on at the user's answer, is cut at the page's top (this
  // height above the page origin); none otherwise.
  double reliefTop_ = std::numeric_limits<double>::infinity();
  // What a point's mark ("beizhu", 4 mm) and number ("dm2") reach over the point.
  static constexpr double kPointMarkRoom = 4;
  int workInteger_ = 0;
  int pointNumber_ = 0;
  // The rows' values clear of one another on a page (drawRowValues; drawing/row_texts.h).
  RowTextStagger rowTexts_;
  std::vector<QString> pointCodes_;  // the code of each point visited, in the order visited

  // The data table down the left margin of the section's first page (DrawLargeSectionDataTable): its
  // top line `top` mm above the page origin, a row of text `height` mm high every `pitch` mm below
  // it, one a point of the record as read, none lower than `bottom` (1 mm above the strip of rows,
  // whose headings and scale note stand under the table's columns).
  struct TableRows {
    int16_t top = 0;
    double height = 0;
    double pitch = 0;
    double bottom = 0;
    int points = 0;
    int inFrame = 0;  // the rows standing at `bottom` or above
  };
  TableRows tableRows() const;

  // Carried from page to page and section to section.
  int column_ = 1;
  int row_ = 1;
  float sheetX_ = 0;       // 断面独幅: x of the current sheet in its row
  double slopeExtent_ = 0;  // the last RI or LE extent, which later symbols reuse
  float drawnLength_ = 0;  // page position of the last point drawn
  float lastSheetX_ = 0;   // its sheet x
  double totalLength_ = 0;
};

// Draws with the values it holds into the writer it is given.
class LargeSectionDrawer : protected LargeSectionValues {
 public:
  LargeSectionDrawer(const LargeSectionValues& values, LargeSectionState state, DxfWriter& dxf)
      : LargeSectionValues(values), s_(state), dxf_(dxf), symbols_(dxf, state.drawing, state.run) {}

  // The section's points, page after page, and the sequence that finishes its last page.
  void drawSection(PageFinish last);

 protected:
  // One visit of a point on the page walk (walkPoints).
  struct Visit {
    int i = 0;         // the point
    float x = 0;       // mm from the start of its page run
    float p = 0;       // its position on its page
    float prevX = 0;   // the visit before, from the same start
    double prevZ = 0;  // and its elevation
  };
  // The section's points in drawing order, each at its page and place on the page: a point that
  // fills its page is visited twice, last on its page and first on the next. visit(v) draws the
  // point (false stops the walk); pageFull() finishes a page before the next one is laid out. The
  // drawing and the run's layout pass (which only keeps what the drawing leaves) take the same walk.
  template <class VisitPoint, class PageFull>
  bool walkPoints(VisitPoint visit, PageFull pageFull);

  // ---- large_section_run.cpp
  float pagePosition(float x) const;
  bool endsPage(float x, float p, int i) const;
  bool lastBlockNeedsPage(float drawnLength) const;
  void setPageOrigin();
  void nextPagePosition();
  void drawPoint(const Visit& v);
  void drawCoordinateLabels(int i, float sheetX, double y);

  // ---- large_section_pages.cpp
  void computeRowGeometry();
  double rowHeight(int i) const;
  void drawRowValues(int i, float sheetX);
  void DrawLargeSectionTableRows(double length);
  void DrawLargeSectionLabels(const QString& layer, const DxfValue& originX, const DxfValue& originY);
  void drawRowHeadingTexts();
  void MarkLargeSectionPoint(int i, float sheetX, double groundY);
  void followSlope(int i, const QString& code);
  void drawFeatureAnnotation(const QString& code, double x, double y, double m, double elevation);
  void FinishLargeSectionPage(PageFinish kind);
  // What finishing a page leaves for the pages after it (the frame numbers its page, a sheet of its
  // own names its title), without drawing it.
  void pageFinished();
  void DrawLargeSectionSheetNotes(bool asciiColon);
  void drawStationCaption();
  void drawSketchCentreLine();
  void DrawLargeSectionRowHeadings();
  TitleBlockDrawer pageTitleBlock();
  void drawPageTitleBlock();
  void drawFrame();
  void PlaceLastTitleBlock();
  void drawTotalLength();
  void DrawLargeSectionDataTable();
  bool tableHasRemarks() const;

  LargeSectionState s_;
  DxfWriter& dxf_;
  FeatureSymbols symbols_;
};

template <class VisitPoint, class PageFull>
bool LargeSectionDrawer::walkPoints(VisitPoint visit, PageFull pageFull) {
  const int n = static_cast<int>(LargeSectionPoints.size()) - 1;
  Visit v;
  v.prevZ = LargeSectionPoints[1].elevation;
  double pageStart = LargeSectionPoints[1].distance;
  int i = 1;
  while (i <= n) {
    const LargeSectionPoint& pt = LargeSectionPoints[static_cast<size_t>(i)];
    v.i = i;
    v.x = static_cast<float>((pt.distance - pageStart) * kx_);
    setPageOrigin();
    v.p = pagePosition(v.x);
    drawnLength_ = v.p;
    lastSheetX_ = static_cast<float>(s_.run.PageOriginX.number()) + v.p + 20;
    if (!visit(v)) return false;
    v.prevX = v.x;
    v.prevZ = pt.elevation;
    if (endsPage(v.x, v.p, i)) {
      pageFull();
      pageStart = pt.distance;
      s_.job.StartStationValue = pageStart;
      nextPagePosition();
      continue;
    }
    ++i;
  }
  return true;
}

}  // namespace velmora
