#pragma once
// The pages of a GS drawing: their place in the page grid, what finishes a page (page-number circle,
// frames, countersign block, drawing number, title block, file name down the margin), the sheet
// notes at its foot, and the end of the drawing (the last page, the title block on it or on a page
// of its own, the total length).
//
// Pages stand 40 mm apart both ways: the page in column c and row r has its origin at
// ((W + 40)(c - 1), -(H + 40)(r - 1)). A full page is finished at once; the next grid position is
// taken, and the row limit tested, only when a further section needs a page, so a drawing that fills
// its grid exactly is complete (the title-block page may lie beyond the grid).
#include <QString>

#include <vector>

#include "drawing/dxf_writer.h"
#include "drawing/sheet_layout.h"
#include "largesection/largesection_state.h"

namespace velmora {

class Ui;

// Below this slot bottom (mm) no title block fits under the last section: it takes a page of its own.
constexpr float kGsTitleBlockRoom = 60;

// What a GS run keeps for the furniture of its pages.
struct GsPageTexts {
  QString verticalScaleText;    // the scale denominators as typed (plain numbers: "200")
  QString horizontalScaleText;
  QString flowRelationText;     // "顺水而行。", "逆水而行。", "n" (no note) or empty
  // The drawing number counts up by page (DrawingNoAutoFlag on): prefix and two-digit counter.
  bool drawingNoCounts = false;
  QString drawingNoPrefix;
  int drawingNoCounter = 0;
  std::vector<QString> nameCharacters;  // the source file's name, element 0 unused
};

// "顺水而行。" with the flow, "逆水而行。" against it, "n" not judged, empty otherwise.
QString GsFlowRelationText(FlowRelationKind flowRelation);
// The basis note as gzhdcad's OK named it: "以前进方向分左右。", "以水流方向分左右。", "n" (no note) not
// judged, empty (the label alone) otherwise.
QString GsLeftRightBasisCaption(LeftRightBasisKind basis);
// The characters of the source's name written down the margin: the part after the last folder
// separator, without a last ".txt", ".csv", ".ccl", ".cgh" or ".shd" (letter case ignored).
std::vector<QString> GsNameCharacters(const QString& sourceFileName);
// Prefix (the first n - 2 characters) and counter (the number in the last two) of a drawing number
// of n characters; the counter is 0 below two characters.
void SplitDrawingNumber(const QString& drawingNo, QString& prefix, int& counter);

class GsPages {
 public:
  GsPages(DxfWriter& dxf, LargeSectionState state, const SheetLayout& layout, GsPageTexts& texts);

  // The first page at (0, 0).
  void start();
  // Finishes the current page (furniture, drawing number, title block with the scope "all") and
  // raises PageNumber.
  void FinishGsPage();
  // The current page is full: finished, with its sheet notes.
  void AdvanceGsPage();
  // Before a section is drawn: after a full page the next grid position (column, then row). False
  // after "cad 行数超限,重新选择行数、列数" (under `title`, with the pages reached from `firstPage` and
  // the grid's room) when the grid has no row left.
  bool pageForSection(Ui& ui, const QString& title, int firstPage);
  // The current page has been finished and no section has opened the next.
  bool pageEnded() const { return finished_; }
  // The pages finished so far: the last page's number is the first's plus these, whatever the page
  // number, which stops at 32767, says.
  long long pagesFinished() const { return pagesFinished_; }
  // The end of the drawing; `lastSlotBottom` is the slot bottom of the section drawn last (0 for
  // none): below 60 mm a title block goes onto a page of its own at the next grid position.
  void FinishGsDrawing(float lastSlotBottom);

 private:
  void moveToNextPosition();
  void setOrigin();
  void titleBlock();
  void sheetNotes(bool withTotal);
  void totalLengthNote();

  DxfWriter& dxf_;
  LargeSectionState state_;
  const SheetLayout& layout_;
  GsPageTexts& texts_;
  int column_ = 1;
  int row_ = 1;
  long long pagesFinished_ = 0;
  bool finished_ = false;  // the current page has been finished and no section has opened the next
};

}  // namespace velmora
