#pragma once
// What the cross-section drawing windows (hdcad, gzhdcad) share beyond the common panels: the paper
// list and its size boxes, and the head of both windows. Their number boxes are read by the jobs'
// shared part (drawing/drawing_job.h).
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <tuple>

#include "drawing/drawing_job.h"
#include "drawing/drawing_state.h"
#include "drawing/ui/drawing_panels.h"
#include "platform/numtext.h"

class QLineEdit;
class QWidget;

namespace velmora {

struct DrawingOptions;
class Ui;

// A paper of the windows' lists: name, the text the load and the orientation buttons put into the
// combo box, and the width and height boxes in portrait (landscape swaps them). The custom paper
// (kCustomPaperIndex) shows PaperWidth and PaperHeight in both.
struct DrawingPaper {
  const char* name;
  const char16_t* comboText;
  const char* portraitWidth;
  const char* portraitHeight;
};
constexpr int kCustomPaperIndex = 5;

// The paper at `index` for an orientation: its name into PaperName, the size boxes and, when asked,
// the combo text. An index outside the list changes nothing.
void ShowDrawingPaper(DrawingOptions& options, int index, bool portrait, const PaperPanel& paper, bool setComboText);

// Shows `text` under `title` (the window's own), then enables the box and gives it the focus: a
// disabled box cannot take it. Returns false, for the caller's refusal.
bool RefuseAtBox(Ui& ui, QLineEdit* box, const QString& text, const QString& title);

// The head of hdcad and gzhdcad, whose controls both windows name alike: the source row (Label16,
// Text16, Command3), the drawing row (Label17, Text17, Command4) and the station form (Frame1) with
// its pair (Label13, Text1, Label15, Text2); the form's buttons take `formNames`. The window places
// the rows' layouts and the pair.
struct CrossSectionHead {
  FileRow source;
  FileRow save;
  StationForm* stations;
};
template <typename Window>
CrossSectionHead MakeCrossSectionHead(Window* w, const std::array<const char*, 4>& formNames,
                                      const QString& endStation) {
  CrossSectionHead head{MakeFileRow(w, "Label16", QStringLiteral("文件："), "Text16", "Command3"),
                        MakeFileRow(w, "Label17", QStringLiteral("保存："), "Text17", "Command4"), nullptr};
  std::tie(w->Label16, w->Text16, w->Command3) = std::tuple(head.source.label, head.source.box, head.source.browse);
  std::tie(w->Label17, w->Text17, w->Command4) = std::tuple(head.save.label, head.save.box, head.save.browse);
  head.stations = new StationForm(w, formNames, endStation);
  const StationForm& f = *head.stations;
  w->Frame1 = head.stations;
  std::tie(w->Label13, w->Text1, w->Label15, w->Text2) = std::tuple(f.startLabel, f.start, f.endLabel, f.end);
  return head;
}

// "图形参数" (Frame4) of hdcad and gzhdcad: twelve boxes two a line, named alike in both windows
// (Text3, Text6, Text4, Text7, Text5, Text8, Text9, Text10, Text14, Text18, Text12, Text15 in that
// order, into `boxes`), with the window's caption of the total and the boxes' first texts.
NumberGrid* MakeSheetGrid(QWidget* window, const char16_t* totalCaption, const std::array<const char*, 12>& initial,
                          const std::array<QLineEdit**, 12>& boxes);

}  // namespace velmora
