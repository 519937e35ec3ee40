#pragma once
// nikoncode: the coordinate format conversion dialog. The user picks a source layout and a target
// layout, the input file and the output name, corrections, a point range and a custom code; "应 用"
// keeps the choices in shujugeshichange.dat and "确 定" fills the request and runs the conversion,
// which reaches back into the dialog through ConversionPort.
#include <QHash>
#include <QString>
#include <QWidget>

#include "coordinates/conversion_port.h"
#include "coordinates/coordinate_conversion_run.h"
#include "coordinates/coordinates_state.h"
#include "shell/ui/window_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace velmora {

struct ConversionOption;
class OptionFrame;
class Ui;

class nikoncode : public QWidget, public ConversionPort {
  Q_OBJECT

 public:
  explicit nikoncode(const WindowContext<CoordinatesState>& context);

  static QString SettingsFileName() { return QStringLiteral("shujugeshichange.dat"); }

  // ConversionPort.
  void setStatusText(const QString& text) override;
  void clearInputBox() override;
  void focusOutputBox() override;
  void focusStartPointBox() override;
  QString statusText() const;

  void Form_Load();
  void Convert_Click();        // 确 定 (control `转换`)
  void Close_Click();          // 退 出 (control `关闭`)
  void Command1_Click();       // 格式说明
  void Command2_Click();       // 原始文件
  void Command3_Click();       // 应 用
  void commmand3_Click();      // 保存浏览
  void InputFileChosen(const QString& name);
  void OutputFileChosen(const QString& name);
  QString inputFilter() const;
  QString outputFilter() const;
  CoordinateConversionBoxes boxes() const;  // the boxes as the user left them

  // Public operation of the dialog that nothing calls: flags the sixteen listed codes.
  static void daimadingyi(const QString& hhh, int& pppp8);

  QRadioButton* option(const char* control) const;
  bool isSelected(const char* control) const;
  void selectOption(const char* control);    // as a click would (runs the steps when newly selected)
  void unselectOption(const char* control);  // runs nothing

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text6 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text8 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QGroupBox* Frame3 = nullptr;
  QGroupBox* Frame4 = nullptr;
  QGroupBox* Frame5 = nullptr;
  QGroupBox* Frame6 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* commmand3 = nullptr;
  QPushButton* ConvertButton = nullptr;  // objectName "转换"
  QPushButton* CloseButton = nullptr;    // objectName "关闭"
  QStatusBar* StatusBar1 = nullptr;

 private:
  void buildControls();
  void runSteps(const ConversionOption& option);
  const ConversionOption* selectedOption(bool source) const;
  OptionFrame* frameOf(const ConversionOption& option) const;
  // The three correction boxes (N, E, H) read whole as the job function reads them; false after
  // naming a box that is not a number.
  bool readShifts(const CoordinateConversionBoxes& boxes, double (&shifts)[3]);

  WindowContext<CoordinatesState> context_;
  CoordinatesState state_;
  Ui& ui_;
  OptionFrame* sources_ = nullptr;
  OptionFrame* targets_ = nullptr;
  QHash<QString, QRadioButton*> options_;
  QLabel* statusPanel_ = nullptr;
  // The words the settings left: saved again where no option of a frame is chosen; the target's is
  // also the run's where the chosen target gives no word (then the last run's).
  QString sourceSettingsWord_;
  QString targetWord_;
};

}  // namespace velmora
