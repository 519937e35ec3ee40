#pragma once
// The groups of controls the drawing windows (hdcad, gzhdcad, dhdcad, zdcad, dyzdcad) and the
// profile row windows share. Each window builds its groups from these panels and keeps its own
// object names, captions and arrangement; a panel lays out its controls and moves its values
// between the controls and the fields or lines of the window's settings file. What a window does
// with a value (its messages, the order of its checks) stays in the window.
#include <QGroupBox>
#include <QRadioButton>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "drawing/drawing_records.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QVBoxLayout;

namespace velmora {

struct DrawingOptions;
struct TitleBlockFields;
class SettingsReader;
class SettingsWriter;
class Ui;

// Frames and rows packed closely, so that a window's controls fit its size in the work area.
template <typename L>
L* Compact(L* layout) {
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setSpacing(2);
  return layout;
}

// A number shown in a box: no blanks, a zero before the point ("29.7", "0.5", "-120").
QString BoxNumber(double value, Precision precision = Precision::Double);
// A switch as its settings-file word shows it: ticked by `on`, cleared by `off`; any other word
// leaves it as it is.
void ShowSwitch(QCheckBox* box, const QString& value, const char* on = "y", const char* off = "n");
// The next settings value as a switch shown in `box`: "y" on, "n" off (def when the file has no
// more values); any other word leaves the box as it is, and the switch is what the box shows.
bool ReadSwitch(SettingsReader& in, bool def, const QCheckBox* box);
// The page total's choice as the settings files store it: "moren" counted, the window's typed word
// ("shuru"; zdcad's "n") typed. Read back, any other word is `other`: the choice of the window's box
// as it stood (counted, 默认图数 ticked, when the window opens), or typed where any word but
// "moren" clears the box.
QString PageTotalWord(PageTotal total, const char* typedWord = "shuru");
PageTotal PageTotalOfWord(const QString& word, PageTotal other, const char* typedWord = "shuru");
// 默认图数 and its kin: ticked, the run counts the total.
PageTotal PageTotalOf(const QCheckBox* box);
// A 16-bit integer line of a settings file; the default when the value is missing, not a number or
// outside the range.
int16_t ReadInt16(SettingsReader& in, int16_t def);

// ---- option buttons -------------------------------------------------------------------------------

// An option button of a group: the window's member that takes it, its name, caption and the code
// it stands for in the settings file (nullptr: a button that stands for no value).
struct Choice {
  QRadioButton** member;
  const char* name;
  const char16_t* caption;
  const char* code;
};

// A frame of option buttons in a row or a column, one code each.
class ChoiceGroup : public QGroupBox {
 public:
  enum class Arrange { Row, Column };
  ChoiceGroup(QWidget* parent, const char* name, const QString& title, std::initializer_list<Choice> choices,
              Arrange arrange, bool compact);

  QRadioButton* button(int i) const { return buttons_[static_cast<size_t>(i)]; }
  // Ticks the button of `code`; a value of no button leaves them as they are.
  void select(const QString& code) const;
  // The code of the ticked button into `field`; with none ticked the field keeps its value.
  void take(QString& field) const;
  // A typed choice and its settings words (drawing/choice_words.h): `kind`'s button ticked; the ticked
  // button's choice into `field` (with none ticked the field keeps its value), its word returned.
  template <class Kind>
  void select(Kind kind, QString (*word)(Kind)) const {
    select(word(kind));
  }
  template <class Kind>
  QString take(Kind& field, QString (*word)(Kind), Kind (*ofWord)(QStringView)) const {
    QString code = word(field);
    take(code);
    field = ofWord(code);
    return code;
  }

 private:
  std::vector<QRadioButton*> buttons_;
  std::vector<const char*> codes_;
};

// ---- switches and number boxes ----------------------------------------------------------------------

// A check box: the window's member that takes it, its name, caption and first state.
struct Switch {
  QCheckBox** member;
  const char* name;
  const char16_t* caption;
  bool on;  // ticked when the window opens
};

// A frame of check boxes, `columns` a line in the order given.
class SwitchGrid : public QGroupBox {
 public:
  SwitchGrid(QWidget* parent, const char* name, const QString& title, std::initializer_list<Switch> switches,
             int columns, bool compact);

  QCheckBox* box(int i) const { return boxes_[static_cast<size_t>(i)]; }
  QGridLayout* grid() const { return grid_; }
  int count() const { return static_cast<int>(boxes_.size()); }

 private:
  std::vector<QCheckBox*> boxes_;
  QGridLayout* grid_;
};

// A number box with its label: the window's member that takes the box, the box's name, the
// label's (nullptr: an unnamed label), the caption and the text the box opens with.
struct NumberBox {
  QLineEdit** member;
  const char* name;
  const char* labelName;
  const char16_t* caption;
  const char* initial;
};

// A frame of labelled number boxes, `perLine` label and box pairs a line in the order given.
class NumberGrid : public QGroupBox {
 public:
  NumberGrid(QWidget* parent, const char* name, const QString& title, std::initializer_list<NumberBox> boxes,
             int perLine, bool compact);

  QLineEdit* box(int i) const { return boxes_[static_cast<size_t>(i)]; }

 private:
  std::vector<QLineEdit*> boxes_;
};

// ---- paper ------------------------------------------------------------------------------------------

// The names and captions of a paper frame's controls; a unit label without a name is left unnamed.
struct PaperNames {
  const char* frame;
  const char* combo;
  const char* widthLabel;
  const char16_t* widthCaption;
  const char* widthBox;
  const char* widthUnit;
  const char* heightLabel;
  const char16_t* heightCaption;
  const char* heightBox;
  const char* heightUnit;
};

// "图纸型号": the editable paper list over the width and height boxes in centimetres.
class PaperPanel : public QGroupBox {
 public:
  PaperPanel(QWidget* parent, const PaperNames& names, std::initializer_list<const char16_t*> papers, bool compact);

  // The size of a paper for an orientation: the portrait width and height texts, swapped in
  // landscape. A paper without a size (the custom paper) shows the stored PaperWidth and PaperHeight.
  void showSize(const DrawingOptions& d, const char* portraitWidth, const char* portraitHeight, bool portrait) const;
  // True when both size boxes read whole; otherwise the first that does not is named (BoxNumber).
  bool sizeTyped(Ui& ui, const QString& title) const;
  // The boxes' sizes into PaperWidth and PaperHeight (after sizeTyped).
  void takeSize(DrawingOptions& d) const;

  QComboBox* combo = nullptr;
  QLineEdit* width = nullptr;
  QLineEdit* height = nullptr;

 private:
  const char16_t* widthCaption_ = u"";
  const char16_t* heightCaption_ = u"";
};

// ---- stations -------------------------------------------------------------------------------------

// "桩号形式" of the cross-section drawings: the standard and the numbered form with two spare
// buttons, two a column, and (children of the window, placed by it) the start and end boxes with
// their labels. The settings file keeps the form's flag ("y" standard, "n" numbered), then the start
// and the end on one line.
class StationForm : public QGroupBox {
 public:
  StationForm(QWidget* window, const std::array<const char*, 4>& optionNames, const QString& endStation);

  // The four boxes and labels, a pair a line.
  QGridLayout* pairLayout() const;
  // The labels and the boxes' presets of a form; `lastSection` is the numbered form's end.
  void showForm(bool standard, const char* lastSection) const;
  // The form's flag into `kind`; with neither form ticked it keeps its value.
  void takeKind(QString& kind) const;
  // A comma or a double quote in a station box would split its line of the settings file: refused
  // at the box (false).
  bool refuseSeparators(Ui& ui, const QString& title) const;
  // Enter in the end box moves on to `next`; leaving it calls `left`.
  void watchEnd(QWidget* next, std::function<void()> left);

  static void Read(SettingsReader& in, QString& kind, QString& start, QString& end);
  static void Write(SettingsWriter& w, const QString& kind, const QString& start, const QString& end);

  QRadioButton* standard = nullptr;
  QRadioButton* numbered = nullptr;
  QRadioButton* spare1 = nullptr;
  QRadioButton* spare2 = nullptr;
  QLabel* startLabel = nullptr;
  QLineEdit* start = nullptr;
  QLabel* endLabel = nullptr;
  QLineEdit* end = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* next_ = nullptr;
  std::function<void()> left_;
};

// ---- file rows, status bar, title block ----------------------------------------------------------

// A line of a label, a file name box and its browse button (children of the window).
struct FileRow {
  QLabel* label;
  QLineEdit* box;
  QPushButton* browse;
  QHBoxLayout* layout;
};
// `labelName` nullptr: an unnamed label.
FileRow MakeFileRow(QWidget* window, const char* labelName, const QString& caption, const char* boxName,
                    const char* buttonName);

// A line of buttons in the order given.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);
// The window's layouts one above the other, each with its stretch (1: it takes the room left),
// and the status bar at the foot; 6 px at the sides, 4 above, none below the status bar.
QVBoxLayout* StackWindow(QWidget* window, std::initializer_list<std::pair<QLayout*, int>> parts, QStatusBar* bar);

// The window's status bar "StatusBar1" with its one panel "Panel1", which it returns.
QLabel* MakeStatusBar(QWidget* window, QStatusBar*& bar);

// The reminder a drawing window gives on loading while the title block's unit is still the
// placeholder.
void AskForUnitName(Ui& ui, const TitleBlockFields& tb, const QString& title);

// The title-block style the drawings use, as a drawing window shows it on loading: a message when
// none is chosen; for styles 1 to 3 the status text (`format`, %1 the style, followed by the
// elevation system when asked), the survey date into `date` (when given) and, when asked, the
// countersign block switched off for the styles that have none (1 and 2).
struct TitleBlockNotice {
  const char16_t* format;
  bool withSystem;
  QLineEdit* date;
  bool dropCountersign;
  QString title;  // of the message, the window's own
};
void ShowTitleBlockStyle(Ui& ui, TitleBlockFields& tb, const std::function<void(const QString&)>& status,
                         const TitleBlockNotice& notice);

}  // namespace velmora
