#pragma once
// The working parts of the large cross-section drawing run (large_section_run.h): the run keeps its
// state here and its steps are split over two files: large_section_run.cpp (reader, counting pass,
// drawing pass, section geometry and page breaks) and large_section_sheet.cpp (table rows, ruler,
// annotations, sheet notes, the data table and the page-finishing sequences).
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "drawing/dxf_writer.h"
#include "drawing/symbol_library.h"
#include "platform/text_reader.h"
#include "largesection/largesection_state.h"

namespace velmora {

class Ui;

// One point of the section being drawn (break points at page boundaries included).
struct LargeSectionPoint {
  double distance = 0;   // metres, from the leftmost point once re-based
  double elevation = 0;
  QString text;          // the distance token as read, feature code included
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

class LargeSectionRun {
 public:
  LargeSectionRun(LargeSectionState state, Ui& ui);
  ~LargeSectionRun();
  bool run();

 private:
  // ---- large_section_run.cpp
  bool refuse(const QString& text);
  bool checkInputs();
  void setUp();
  LargeSectionRead readRecord(bool drawingPass);
  bool dataFault(const QString& what);
  bool countPages();
  void writeHead();
  bool drawSections();
  void prepareSection();
  bool collectPointCodes();
  void insertBreakPoints();
  void fixBaseElevation();
  bool placePoints();
  bool lookUpPointCode(const QString& text, QString& code);
  void setPageOrigin();
  void nextPagePosition();
  void drawCoordinateLabels(int i, float sheetX, double y);
  void endOfInput();
  bool endBlock();
  struct PageRun {
    int pages = 1;
    float lastLength = 0;  // page position of the last point
  };
  PageRun pageRun() const;
  float pagePosition(float x) const;
  bool endsPage(float x, float p, int i) const;
  bool lastBlockNeedsPage(float drawnLength) const;
  bool rebase();  // false, after its message, when the centre lies off the points

  // ---- large_section_sheet.cpp
  void computeRowGeometry();
  double rowHeight(int i) const;
  void drawRowValues(int i, float sheetX);
  void DrawLargeSectionTableRows(double length);
  void DrawLargeSectionLabels(const QString& layer, const DxfValue& originX, const DxfValue& originY);
  void drawRowHeadingTexts();
  void MarkLargeSectionPoint(int i, float sheetX, double groundY);
  void drawFeatureAnnotation(const QString& code, double x, double y, double m, double elevation);
  void FinishLargeSectionPage(PageFinish kind);
  void DrawLargeSectionSheetNotes(bool asciiColon);
  void drawStationCaption();
  void drawSketchCentreLine();
  void DrawLargeSectionRowHeadings();
  void drawPageTitleBlock();
  void drawFrame();
  void PlaceLastTitleBlock();
  void drawTotalLength();
  void DrawLargeSectionDataTable();

  LargeSectionState s_;
  Ui& ui_;
  DxfWriter dxf_;
  TextReader in_;
  FeatureSymbols symbols_;
  bool progressShown_ = false;

  // Run values.
  bool counted_ = false;     // sections counted in file order
  bool kForm_ = false;       // stations written with a leading K
  bool fill_ = false;        // 横向填充
  bool ownSheet_ = false;    // 断面独幅
  bool titleBlock_ = false;  // 绘制图签
  bool gridStyle_ = false;   // VerticalLineStyle "y"
  bool shuxian_ = false;     // VerticalLineStyle "shuxian"
  double kx_ = 0;            // mm of drawing per metre of distance
  int32_t scaleH_ = 0;
  int32_t scaleV_ = 0;
  QString hsText_;
  QString vsText_;
  float baseLength_ = 0;     // page length as the dialog gave it
  float L_ = 0;              // page length of the section being drawn
  float W_ = 0;              // drawable paper width, mm
  float paperH_ = 0;         // drawable paper height, mm
  double startValue_ = 0;
  double endValue_ = 0;
  QString endText_;
  int column_ = 1;
  int row_ = 1;
  float sheetX_ = 0;      // 断面独幅: x of the current sheet in its row
  float nextSheetX_ = 0;  // and of the next one
  double totalLength_ = 0;
  std::vector<QString> FileNameChars;  // from element 1
  std::vector<QString> emptySections_;  // sections in range with no points, not drawn
  int parameterCount_ = 0;

  // Reader.
  double stationValue_ = 0;
  QString stationAsRead_;
  int countRead_ = 0;
  int centreRead_ = 0;
  bool negative_ = false;
  QStringList trailer_;

  // Row geometry (relative to the page origin).
  int rows_ = 0;
  std::array<double, 11> top_{};
  double tableTop_ = 0;
  double baseLine_ = 0;
  int sketchRow_ = 0;  // the PMLT row, 0 when none
  double sketchMid_ = 0;
  int quarter_ = 0;

  // The section being drawn; index 0 unused.
  std::vector<LargeSectionPoint> LargeSectionPoints;
  std::vector<LargeSectionMeasured> measured_;
  int centre_ = 0;         // c: the centre among the drawn points
  int measuredCentre_ = 0;  // K: the centre among the measured points
  bool tableDrawn_ = false;
  int BaseElevation = 0;
  int workInteger_ = 0;
  int pointNumber_ = 0;
  double slopeExtent_ = 0;
  float drawnLength_ = 0;  // page position of the last point drawn
  float lastSheetX_ = 0;   // its sheet x
};

}  // namespace velmora
