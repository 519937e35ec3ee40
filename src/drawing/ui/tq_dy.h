#pragma once
// The three title-block style dialogs tq_dy1, tq_dy2 and tq_dy3. Each edits the texts of its style
// in text boxes laid over a sketch of the block (the lines the drawing draws), chooses whether the
// drawings use its style, and tq_dy3 also switches the countersign block and the automatic drawing
// number. Loading reads the style's file into TitleBlockFields; "保 存" copies the boxes back and
// writes the style file and the switch files; "默 认" (styles 1 and 2) only fills the boxes.
//
// The three are one design with a table each: the text box, the field it edits, the text "默 认"
// puts in it and the cell of the sketch it sits in. The line of the style file that holds a field
// comes from the style-file layout (shell/title_block_files.h).
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

#include <span>
#include <vector>

#include "shell/title_block_files.h"
#include "drawing/drawing_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

// A text box of a style dialog.
struct TitleBlockBox {
  int box;                          // the box is named "Text<box>"
  TitleBlockText field;             // the field it edits
  const char16_t* defaultText;      // what "默 认" puts in it (dialogs without that button: nullptr)
  double x, y, width, height;       // its cell on the sketch, mm from the block's lower left corner;
                                    // width 0: the elevation-system box, in a frame of its own
  bool trimmedOnSave = false;       // "保 存" drops the blanks around the text
};

// A fixed word shown beside a cell of the sketch (the words the block draws itself).
struct TitleBlockWord {
  const char16_t* text;
  double x, y, width, height;
};

// The sketch of a title block: the block's lines, scaled, with the text boxes on it.
class TitleBlockSketch : public QWidget {
  Q_OBJECT

 public:
  TitleBlockSketch(int style, double pixelsPerMm, QWidget* parent);
  // Places a child widget on the cell (x, y, width, height) in mm from the block's lower left corner.
  void place(QWidget* child, double x, double y, double width, double height) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointF toPixels(double x, double y) const;
  int style_;
  double scale_;
};

class TitleBlockDialog : public QWidget {
  Q_OBJECT

 public:
  int style() const { return style_; }
  // The text box named "Text<n>"; nullptr when the dialog has none of that number.
  QLineEdit* Text(int n) const;
  std::span<const TitleBlockBox> boxes() const { return boxes_; }

  void Form_Load();
  void Command1_Click();  // "保 存"
  void Command2_Click();  // "退 出"
  void Command3_Click();  // "默 认" (tq_dy1, tq_dy2)

  QGroupBox* Frame1;       // elevation system
  QLabel* Label1;          // "高程系统：" (tq_dy1, tq_dy2)
  QGroupBox* Frame2;       // the sketch
  TitleBlockSketch* Picture1;
  QLabel* Label2 = nullptr;  // "单位：" (tq_dy1, tq_dy2)
  QCheckBox* Check1;       // this style is the one the drawings use
  QCheckBox* Check2 = nullptr;  // tq_dy3: countersign block on every sheet
  QCheckBox* Check3 = nullptr;  // tq_dy3: drawing number raised by one per sheet
  QPushButton* Command1;   // "保 存"
  QPushButton* Command2;   // "退 出"
  QPushButton* Command3 = nullptr;  // "默 认"
  QStatusBar* StatusBar1 = nullptr;  // tq_dy1

 protected:
  struct Design {
    int style;
    const char* name;
    const char16_t* caption;
    int top, left, width, height;  // twips
    const char16_t* check1;
    std::span<const TitleBlockBox> boxes;
    std::span<const TitleBlockWord> words;
    double pixelsPerMm;
  };
  TitleBlockDialog(const WindowContext<DrawingState>& context, const Design& design);

 private:
  void copyBoxesToFields();

  WindowContext<DrawingState> context_;
  DrawingState state_;
  Ui& ui_;
  int style_;
  std::span<const TitleBlockBox> boxes_;
  std::vector<QLineEdit*> texts_;  // by box number; element 0 and unused numbers are nullptr
};

class tq_dy1 : public TitleBlockDialog {
  Q_OBJECT

 public:
  explicit tq_dy1(const WindowContext<DrawingState>& context);
};

class tq_dy2 : public TitleBlockDialog {
  Q_OBJECT

 public:
  explicit tq_dy2(const WindowContext<DrawingState>& context);
};

class tq_dy3 : public TitleBlockDialog {
  Q_OBJECT

 public:
  explicit tq_dy3(const WindowContext<DrawingState>& context);
};

}  // namespace velmora
