#pragma once
// What the two check windows share: they are the port of the run they hold (text box, start box,
// file box, status bar, the five buttons, the two scale boxes) and close themselves once the handler
// that ran a step has returned. The raw text, the start box and the status line follow a run at the
// progress rate (HeldUpdates): a step that reads past many sections shows the last of them, not each.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <type_traits>

#include "platform/ui/held_updates.h"
#include "rawcheck/check_ports.h"
#include "shell/ui/window_registry.h"

namespace velmora {

// Places a control at a position and size in twips. A button or label gets at least the size its
// text asks for whatever the desktop's font and scaling (an option button of 280 twips is 19 pixels
// where a style may ask 21): it grows to the right and evenly up and down about its place, staying
// inside the frame that holds it.
template <typename W>
W* PlaceTwips(W* w, int left, int top, int width, int height) {
  QRect r(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
  if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_base_of_v<QLabel, W>) {
    const QSize hint = w->sizeHint();
    if (r.width() < hint.width()) r.setWidth(hint.width());
    if (const int missing = hint.height() - r.height(); missing > 0) r.adjust(0, -(missing / 2), 0, missing - missing / 2);
    // Grown past the bottom of its frame (placed before it), it rises into the frame instead.
    if (const QWidget* frame = w->parentWidget(); frame && !frame->isWindow()) {
      if (const int past = r.bottom() - (frame->height() - 1); past > 0) r.translate(0, -std::min(past, r.top()));
    }
  }
  w->setGeometry(r);
  return w;
}

// Lays the controls of a frame (placed by twips) out again in their rows, so that a larger desktop
// font moves the rows apart instead of drawing them over one another and over the frame: each row as
// high as its highest control asks, the rows `gap` pixels apart from the top of the frame's contents
// (under a group box's title). In a row, a control its left neighbour has grown into starts past it:
// a box keeps its width as far as the frame reaches (it cut "10+000" off), a label or button gives up
// what its text does not need. Returns the height the frame needs; the frame keeps its own size.
int FitRows(QWidget* frame, int gap);

// Places the row under the list and the drawing at `top`: the frame of the scale boxes (its rows
// fitted) with the buttons centred beside it, and the status bar `gap` pixels under them. Returns how
// far the status bar moved down (less than nothing when it moved up).
int PlaceFootRow(QWidget* scales, std::initializer_list<QWidget*> buttons, QWidget* status, int top, int gap);

// Moves a control to a new top, keeping its left, width and height; returns its new bottom + 1.
inline int PlaceAt(QWidget* w, int top) {
  w->move(w->x(), top);
  return top + w->height();
}

class CheckWindowBase : public QWidget, public CheckWindowPort {
 public:
  // The controls the port writes; set by the window once it has made them.
  struct Controls {
    QPlainTextEdit* text = nullptr;
    QLineEdit* start = nullptr;
    QLineEdit* file = nullptr;
    QStatusBar* status = nullptr;
    QPushButton *ok = nullptr, *exit = nullptr, *next = nullptr, *redraw = nullptr, *previous = nullptr;
    QLineEdit *scaleH = nullptr, *scaleV = nullptr;
  };

  void clearRawText() override;
  void appendRawText(const QString& text) override;
  void setStartText(const QString& text) override;
  void setFileText(const QString& text) override { controls_.file->setText(text); }
  void setStatusText(const QString& text) override;
  void setButtons(const CheckButtons& buttons) override;
  void setScaleTexts(const QString& horizontal, const QString& vertical) override;
  void unloadLater() override { unloadRequested_ = true; }
  // The updates a run gave the controls and the window has not shown yet (tests: the rate's clock).
  HeldUpdates& heldUpdates() { return held_; }

 protected:
  // Sets the step buttons (next, redraw) from the state of the window's run: enabled exactly when
  // they can do something.
  virtual void updateStepButtons() = 0;
  // Made at the top of a handler that starts, steps or ends a run: the step buttons follow the run
  // however the handler returns (a refusal, an error box that ended the run, the end report).
  class StepButtonsAfter {
   public:
    explicit StepButtonsAfter(CheckWindowBase& window) : window_(window) {
      window_.held_.flush();
      window_.held_.restart();
    }
    ~StepButtonsAfter() {
      window_.held_.flush();
      window_.updateAllStepButtons();
    }
    StepButtonsAfter(const StepButtonsAfter&) = delete;
    StepButtonsAfter& operator=(const StepButtonsAfter&) = delete;

   private:
    CheckWindowBase& window_;
  };
  // This window's step buttons and those of the other check windows open beside it (a run started
  // here has ended theirs).
  void updateAllStepButtons();
  void setControls(const Controls& controls) { controls_ = controls; }
  // After a handler that ran a step: closes the window when the run asked for it.
  bool unloadRequested() {
    const bool asked = unloadRequested_;
    unloadRequested_ = false;
    return asked;
  }

 private:
  enum HeldKind { kRawText, kStartText, kStatusText };
  // Holds `text` for a line control whose text `current` reads and `show` sets; shown only when the
  // control still has the text it had when the update was held (the window may have written it since).
  void holdLine(HeldKind kind, const QString& text, std::function<QString()> current,
                std::function<void(const QString&)> show);

  Controls controls_;
  QString rawText_;
  bool unloadRequested_ = false;
  HeldUpdates held_{this};
};

}  // namespace velmora
