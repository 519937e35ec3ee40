/*
 * Runs the window that checks a file of cross-section results and shows its sections one at a
 * time. The constructor builds the controls and fills them from the stored settings. The start,
 * redraw and back buttons meet in startFromBoxes, which turns the boxes into a job or has its
 * refusal shown, and hands the job to run_; "下一个" then moves the open run on. The run answers
 * through the view methods at the end, which write into the same boxes the next start reads. The
 * scales last applied are kept apart from the typed ones.
 */
#include "resultcheck/ui/zjhdmsj.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

#include "fieldcalc/section_layouts.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/ui/number_boxes.h"
#include "platform/text_util.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/settings_file.h"
#include "platform/ui_port.h"
#include "platform/ui/box_controls_read.h"
#include "resultcheck/result_check_controls.h"
#include "shell/ui/window_registry.h"
#include "resultcheck/resultcheck_state.h"

namespace velmora {
namespace {

// The window's list of layouts is the registry's: the captions, the words its settings store, the
// filters of "浏 览". The buttons keep their names, in the list's order.
const std::vector<const LayoutChoice*>& Choices() {
  // The index is the link between a choice and its radio button, so this order must match that of
  // layoutButtons(). The constructor takes entries 0 to 5 with at(), which throws if there are
  // fewer than six.
  static const std::vector<const LayoutChoice*> choices = LayoutChoicesOf(LayoutTool::ResultCheck);
  return choices;
}



}  // namespace

zjhdmsj::zjhdmsj(const WindowContext<ResultCheckState>& context)
    : Preview(this), context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("zjhdmsj"));
  setWindowTitle(QStringLiteral("自检标准桩号数据成果信息显示。"));
  // The run gets this window as its view while the controls are still unset, so it may call back
  // only after the constructor has built them.
  run_ = std::make_unique<ResultCheckRun>(state_, ui_, *this);

  Label9 = Named(new QLabel(QStringLiteral("数据文件："), this), "Label9");
  Text14 = Named(new QLineEdit(this), "Text14");
  Command8 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command8");
  Frame1 = Named(new QGroupBox(QStringLiteral("数据成果形式"), this), "Frame1");
  // Radio buttons exclude one another within one parent: Frame1 groups the layouts and Frame2 the
  // station kinds, so each group keeps its own choice.
  Option3 = Named(new QRadioButton(ChoiceCaption(*Choices().at(0)), Frame1), "Option3");
  Option4 = Named(new QRadioButton(ChoiceCaption(*Choices().at(1)), Frame1), "Option4");
  Option6 = Named(new QRadioButton(ChoiceCaption(*Choices().at(2)), Frame1), "Option6");
  Option7 = Named(new QRadioButton(ChoiceCaption(*Choices().at(3)), Frame1), "Option7");
  Option8 = Named(new QRadioButton(ChoiceCaption(*Choices().at(4)), Frame1), "Option8");
  Option9 = Named(new QRadioButton(ChoiceCaption(*Choices().at(5)), Frame1), "Option9");
  // Stays the choice when the stored layout code matches none of the six.
  Option9->setChecked(true);
  Frame2 = Named(new QGroupBox(QStringLiteral("桩号类型"), this), "Frame2");
  Option1 = Named(new QRadioButton(QStringLiteral("标准桩号"), Frame2), "Option1");
  Option2 = Named(new QRadioButton(QStringLiteral("非标准桩号"), Frame2), "Option2");
  Option2->setChecked(true);
  Label1 = Named(new QLabel(QStringLiteral("竖向比例=1："), this), "Label1");
  Text2 = Named(new QLineEdit(QStringLiteral("200"), this), "Text2");
  Label2 = Named(new QLabel(QStringLiteral("横向比例=1："), this), "Label2");
  Text3 = Named(new QLineEdit(QStringLiteral("200"), this), "Text3");
  Label3 = Named(new QLabel(QStringLiteral("起始桩号="), this), "Label3");
  Text4 = Named(new QLineEdit(this), "Text4");
  Label4 = Named(new QLabel(QStringLiteral("终点桩号="), this), "Label4");
  Text5 = Named(new QLineEdit(this), "Text5");
  Label6 = Named(new QLabel(QStringLiteral("参数个数="), this), "Label6");
  Text7 = Named(new QLineEdit(this), "Text7");
  Label5 = Named(new QLabel(QStringLiteral("最大间距="), this), "Label5");
  Text6 = Named(new QLineEdit(QStringLiteral("15000"), this), "Text6");
  Label7 = Named(new QLabel(QStringLiteral("最大高程="), this), "Label7");
  Text8 = Named(new QLineEdit(QStringLiteral("300"), this), "Text8");
  Label8 = Named(new QLabel(QStringLiteral("最小高程="), this), "Label8");
  Text9 = Named(new QLineEdit(QStringLiteral("-100"), this), "Text9");
  Frame3 = Named(new QGroupBox(QStringLiteral("检查项目选项"), this), "Frame3");
  Check1 = Named(new QCheckBox(QStringLiteral("左堤顶高"), Frame3), "Check1");
  Check2 = Named(new QCheckBox(QStringLiteral("右堤顶高"), Frame3), "Check2");
  Check3 = Named(new QCheckBox(QStringLiteral("左地面高"), Frame3), "Check3");
  Check4 = Named(new QCheckBox(QStringLiteral("右地面高"), Frame3), "Check4");
  Check5 = Named(new QCheckBox(QStringLiteral("左坡脚高"), Frame3), "Check5");
  Check6 = Named(new QCheckBox(QStringLiteral("右坡脚高"), Frame3), "Check6");
  Check7 = Named(new QCheckBox(QStringLiteral("沟底高程"), Frame3), "Check7");
  Check8 = Named(new QCheckBox(QStringLiteral("比例自调"), this), "Check8");
  Command4 = Named(new QPushButton(QStringLiteral("确认参数"), this), "Command4");
  Command1 = Named(new QPushButton(QStringLiteral("下一个"), this), "Command1");
  Command3 = Named(new QPushButton(QStringLiteral("上一个"), this), "Command3");
  Command2 = Named(new QPushButton(QStringLiteral("重 绘"), this), "Command2");
  Command9 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command9");
  Command5 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command6");
  Text1 = Named(new QPlainTextEdit(this), "Text1");
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  // Layout: file row; options left; log and preview below.
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(Label9);
  fileRow->addWidget(Text14, 1);
  fileRow->addWidget(Command8);
  auto* layouts = new QGridLayout(Frame1);
  // Looks the buttons up among the window's children, so it has to come after they are built.
  const auto layoutOptions = layoutButtons();
  for (int i = 0; i < 6; ++i) layouts->addWidget(layoutOptions[i], i / 3, i % 3);
  auto* kinds = new QVBoxLayout(Frame2);
  kinds->addWidget(Option1);
  kinds->addWidget(Option2);
  auto* boxes = new QGridLayout;
  const std::pair<QLabel*, QLineEdit*> pairs[] = {{Label1, Text2}, {Label2, Text3}, {Label3, Text4}, {Label4, Text5},
                                                  {Label6, Text7}, {Label5, Text6}, {Label7, Text8}, {Label8, Text9}};
  // Four label and box pairs to a row: i = 5 goes to row 1, columns 2 and 3. The pairs fill
  // columns 0 to 7, which leaves column 8 for Check8.
  for (int i = 0; i < 8; ++i) {
    boxes->addWidget(pairs[i].first, i / 4, (i % 4) * 2);
    boxes->addWidget(pairs[i].second, i / 4, (i % 4) * 2 + 1);
  }
  boxes->addWidget(Check8, 0, 8);  // beside the scales it adjusts
  // The check items beside the layouts, in two lines: a line of their own made the window taller
  // than a laptop's work area.
  auto* checks = new QGridLayout(Frame3);
  int k = 0;
  for (QCheckBox* c : {Check1, Check2, Check3, Check4, Check5, Check6, Check7}) {
    checks->addWidget(c, k / 4, k % 4);
    ++k;
  }
  auto* optionsRow = new QHBoxLayout;
  optionsRow->addWidget(Frame1, 1);
  optionsRow->addWidget(Frame2);
  optionsRow->addWidget(Frame3);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command4, Command1, Command3, Command2, Command9, Command5, Command6}) buttons->addWidget(b);
  auto* previewColumn = new QVBoxLayout;
  previewColumn->setSpacing(0);
  previewColumn->addWidget(Preview.Picture1);
  previewColumn->addWidget(Preview.HScroll1);
  previewColumn->addStretch();
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Text1, 1);
  bottom->addLayout(previewColumn);
  auto* main = new QVBoxLayout(this);
  main->addLayout(fileRow);
  main->addLayout(optionsRow);
  main->addLayout(boxes);
  main->addLayout(buttons);
  main->addLayout(bottom, 1);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &zjhdmsj::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &zjhdmsj::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &zjhdmsj::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &zjhdmsj::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &zjhdmsj::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &zjhdmsj::Command6_Click);
  connect(Command8, &QPushButton::clicked, this, &zjhdmsj::Command8_Click);
  connect(Command9, &QPushButton::clicked, this, &zjhdmsj::Command9_Click);
  connect(Check8, &QCheckBox::clicked, this, &zjhdmsj::Check8_Click);
  // clicked comes from the user and not from setChecked, so the loading code below has to call
  // layoutClicked and stationKindClicked itself.
  for (QRadioButton* o : layoutOptions) {
    connect(o, &QRadioButton::clicked, this, [this, o] { layoutClicked(o); });
  }
  connect(Option1, &QRadioButton::clicked, this, [this] { stationKindClicked(true); });
  connect(Option2, &QRadioButton::clicked, this, [this] { stationKindClicked(false); });

  // Form_Load.
  SetTwipsGeometry(this, 5, 500, 11500, 8650);
  Command1->setEnabled(false);
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  if (!EnsureResultCheckSettings()) {
    ui_.message(SettingsWriteFailedText(ResultCheckSettingsFile(),
                                        QStringLiteral("设置文件无法写入：") + ResultCheckSettingsFile()),
                Buttons::Ok, Icon::Exclamation);
  }
  const ResultCheckSettings s = ReadResultCheckSettings();
  // stationKindClicked puts default start and end values into Text4 and Text5, so it runs before
  // the stored ones are filled in.
  if (s.standardStations) {
    Option1->setChecked(true);
    stationKindClicked(true);
  } else {
    Option2->setChecked(true);
    stationKindClicked(false);
  }
  // layoutClicked can reset the parameter count and clear the check items; the stored values of
  // both must therefore be set after this loop, or they would be lost.
  for (int i = 0; i < 6; ++i) {
    if (s.ResultLayoutCode == QLatin1String(Choices()[i]->code)) {
      layoutOptions[i]->setChecked(true);
      layoutClicked(layoutOptions[i]);
    }
  }
  for (int i = 0; i < 7; ++i) requiredBox(i)->setChecked(s.required[static_cast<size_t>(i)]);
  Check8->setChecked(s.autoScale);
  // The applied scales are whole numbers, while the boxes show the stored values as they are.
  // Check8_Click later puts the applied ones back.
  appliedScaleV_ = RoundHalfEvenToInt32(s.scaleV);
  appliedScaleH_ = RoundHalfEvenToInt32(s.scaleH);
  Text2->setText(PlainNumber(s.scaleV));
  Text3->setText(PlainNumber(s.scaleH));
  Text4->setText(s.startText);
  Text5->setText(s.endText);
  Text7->setText(PlainNumber(s.parameterCount));
  Text6->setText(PlainNumber(s.distanceLimit, Precision::Single));
  Text8->setText(PlainNumber(s.elevationMax));
  Text9->setText(PlainNumber(s.elevationMin));
  setWindowTitle(Option1->isChecked() ? QStringLiteral("自检标准桩号数据成果信息显示。")
                                      : QStringLiteral("自检非标准桩号形式数据成果信息显示。"));
  // Has to follow the filling of Text7 above: with Option9 the count starts out empty, whatever
  // was stored.
  if (Option9->isChecked()) Text7->clear();
  Text7->setEnabled(!Option3->isChecked());
  StatusBar1->showMessage(QStringLiteral(
      "本界面可进行横断面数据成果检查,总体格式:桩号,总点数,中心点,距离,高程......距离,高程,<参数>。"));
}

// The index is the place in the settings' required list, 0 for Check1 to 6 for Check7; it is not
// checked.
QCheckBox* zjhdmsj::requiredBox(int i) const {
  QCheckBox* const boxes[] = {Check1, Check2, Check3, Check4, Check5, Check6, Check7};
  return boxes[i];
}

// Finds each button by its object name, in the order of the options table. A place without a match
// stays null, and the callers use all six pointers unchecked, so the table's names must agree with
// those given in the constructor.
std::array<QRadioButton*, 6> zjhdmsj::layoutButtons() const {
  std::array<QRadioButton*, 6> buttons{};
  const std::span<const ResultCheckLayoutOption> options = ResultCheckLayoutOptions();
  for (size_t i = 0; i < buttons.size() && i < options.size(); ++i) {
    buttons[i] = findChild<QRadioButton*>(QLatin1String(options[i].option));
  }
  return buttons;
}

// Returns null when no layout is checked; selectedLayout turns that into an empty code and
// BrowseFilter into the first filter.
const LayoutChoice* zjhdmsj::selectedChoice() const {
  const auto options = layoutButtons();
  for (size_t i = 0; i < options.size(); ++i) {
    if (options[i]->isChecked()) return Choices()[i];
  }
  return nullptr;
}

QString zjhdmsj::selectedLayout() const {
  const LayoutChoice* choice = selectedChoice();
  return choice ? QString::fromLatin1(choice->code) : QString();
}

// Sets the parameter count to suit the layout and tells about it in the status bar. Only Option4
// and Option6 also clear the seven check items; Option8 leaves the count as it is.
void zjhdmsj::layoutClicked(QRadioButton* option) {
  const auto clearChecks = [this] {
    for (int i = 0; i < 7; ++i) requiredBox(i)->setChecked(false);
  };
  if (option == Option3) {
    StatusBar1->showMessage(QStringLiteral("通用测量部门格式数据。"));
    Text7->clear();
    Text7->setEnabled(false);
  } else if (option == Option4) {
    StatusBar1->showMessage(QStringLiteral("数据形式无参数。"));
    Text7->setEnabled(true);
    Text7->setText(QStringLiteral("0"));
    clearChecks();
  } else if (option == Option6) {
    StatusBar1->showMessage(QStringLiteral("距离为正、负值格式，通常在省水院使用。"));
    Text7->setEnabled(true);
    Text7->setText(QStringLiteral("0"));
    clearChecks();
  } else if (option == Option7) {
    StatusBar1->showMessage(QStringLiteral("与*.cgh不同点，在于可设置参数个数。"));
    Text7->setEnabled(true);
    Text7->setText(QStringLiteral("0"));
  } else if (option == Option8) {
    StatusBar1->showMessage(QStringLiteral("竖向排列的设计格式。"));
  } else if (option == Option9) {
    StatusBar1->showMessage(QStringLiteral("NKY横断面数据形式。"));
    Text7->setText(QStringLiteral("0"));
  }
}

void zjhdmsj::stationKindClicked(bool standard) {
  Label3->setText(standard ? QStringLiteral("起点桩号=") : QStringLiteral("当前断面="));
  Label4->setText(standard ? QStringLiteral("终点桩号=") : QStringLiteral("断面总数="));
  Text4->setText(standard ? QStringLiteral("0+000") : QStringLiteral("1"));
  Text5->setText(standard ? QStringLiteral("50+000") : QStringLiteral("500"));
  setWindowTitle(standard ? QStringLiteral("自检标准桩号形式数据成果信息显示。")
                          : QStringLiteral("自检非标准桩号形式数据成果信息显示。"));
  StatusBar1->showMessage(standard ? QStringLiteral("桩号形式横断面数据。") : QStringLiteral("非桩号形式横断面数据。"));
  // The boxes now describe another kind of station, so moving on needs a new start: only
  // startFromBoxes turns Command1 on again.
  Command1->setEnabled(false);
  Command3->setEnabled(false);
}

ResultCheckBoxes zjhdmsj::boxes() const {
  ResultCheckBoxes b;
  ReadControls(*this, ResultCheckControls(), b);
  return b;
}

// Starts a run at the section in Text4, or one before it with `previous`; `keepShown` marks a
// redraw of the same place. The old run is closed first, even if the new start is then refused.
// The boxes are read once into b, so later changes to a control must be copied there by hand.
void zjhdmsj::startFromBoxes(bool previous, bool keepShown) {
  run_->close();
  ResultCheckBoxes b = boxes();
  // The file and the number boxes are refused before the start box is stepped back.
  if (b.DataFileName.isEmpty() || !ResultCheckSettingsOf(b)) {
    // The job is made only to have its refusal shown; log and preview are still untouched here.
    JobMadeIn(this, ui_, MakeResultCheckJob(b));
    return;
  }
  Preview.clear();
  Text1->clear();
  if (previous) {
    // Back one section: the section before the current one, found again from the top of the file.
    // A section number that is no number stays as typed, for the job's refusal to name it.
    if (b.standardStations) {
      // Read after close() above, so the run must still know the station then.
      Text4->setText(run_->previousStation());
    } else if (const double n = RangeBoxValue(Text4->text(), false); !std::isnan(n)) {
      // A typed 7 becomes 6.
      Text4->setText(NumberText(n - 1));
    }
    // b was read before the step back and still holds the old start.
    b.StartStationText = Text4->text();
  }
  if (b.standardStations && b.EndStationText.isEmpty()) {
    JobMadeIn(this, ui_, MakeResultCheckJob(b));
    return;
  }
  // Switched on before the job is made: if it is refused, runClosed turns Command1 off again,
  // while redraw and back stay available for another try.
  Command1->setEnabled(true);
  Command2->setEnabled(true);
  if (previous) Command3->setEnabled(true);
  Made<ResultCheckJob> made = MakeResultCheckJob(b);
  if (!JobMadeIn(this, ui_, made)) {
    runClosed();
    return;
  }
  // True for a step back and for a redraw, false only for a start with Command4.
  made.job().goingBack = previous || keepShown;
  // Set before the start, so that scales the run reports through setScales replace these.
  appliedScaleV_ = made.job().scaleV;
  appliedScaleH_ = made.job().scaleH;
  run_->StartResultCheck(made.job());
}

void zjhdmsj::Command4_Click() { startFromBoxes(false); }
void zjhdmsj::Command2_Click() { startFromBoxes(false, true); }  // the redraw keeps the sections shown
void zjhdmsj::Command3_Click() { startFromBoxes(true); }

void zjhdmsj::Command1_Click() {
  // With no open run the press only turns the button off.
  if (!run_->isOpen()) {
    Command1->setEnabled(false);
    return;
  }
  // Comes before next(), so that a showIdle called by the run can still turn it off.
  Command3->setEnabled(true);
  run_->next();
}

void zjhdmsj::Command5_Click() { context_.windows.show(QStringLiteral("hdgeshihelp")); }

// The run is closed before the window goes, since it has the window as its view. A missing toolbar
// is passed over.
void zjhdmsj::Command6_Click() {
  if (QToolBar* toolbar = window()->findChild<QToolBar*>(QStringLiteral("Toolbar1"))) toolbar->setVisible(true);
  run_->close();
  unload();
}

// No layout chosen: the first's filter.
QString zjhdmsj::BrowseFilter() const {
  const LayoutChoice* choice = selectedChoice();
  return QString::fromUtf16((choice ? choice : Choices().front())->filter);
}

void zjhdmsj::Command8_Click() {
  // Closed before the dialog opens: cancelling keeps the old file name, but going on then needs a
  // new start.
  run_->close();
  runClosed();
  const QString name = AskOpenFileName(this, QStringLiteral("打开横断面成果数据文件"), BrowseFilter());
  if (name.isEmpty()) return;
  Text14->setText(name);
}

void zjhdmsj::Command9_Click() {
  const Made<ResultCheckSettings> settings = ResultCheckSettingsOf(boxes());
  if (!JobMadeIn(this, ui_, settings)) return;
  // The cast drops any fraction. The scales count as applied from here on, even if writing the
  // file then fails.
  appliedScaleV_ = static_cast<long>(settings.job().scaleV);
  appliedScaleH_ = static_cast<long>(settings.job().scaleH);
  TellSettingsSaved(ui_, WriteResultCheckSettings(settings.job()), ResultCheckSettingsFile());
}

// Runs on ticking and on unticking alike, and drops scales that were typed but not applied: with
// 200 applied and 500 typed, the box goes back to 200.
void zjhdmsj::Check8_Click() {
  Text2->setText(IntegerDigits(appliedScaleV_));
  Text3->setText(IntegerDigits(appliedScaleH_));
}

// ---- ResultCheckView ----

void zjhdmsj::clearLog() { Text1->clear(); }

void zjhdmsj::appendLog(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // insertPlainText writes at the cursor and replaces a selection, so the cursor is first moved to
  // the end, wherever the user has clicked. No line break is added; the text must bring its own.
  Text1->moveCursor(QTextCursor::End);
  Text1->insertPlainText(shown);
}

void zjhdmsj::setCurrentStation(const QString& text) { Text4->setText(text); }
void zjhdmsj::setStatus(const QString& text) { StatusBar1->showMessage(text); }

// Keeps the values as well as showing them, so a later click on Check8 brings back these and not
// older ones.
void zjhdmsj::setScales(long vertical, long horizontal) {
  appliedScaleV_ = vertical;
  appliedScaleH_ = horizontal;
  Text2->setText(IntegerDigits(vertical));
  Text3->setText(IntegerDigits(horizontal));
}

// Only moving on needs an open run; back and redraw start a new one and stay as they are.
void zjhdmsj::runClosed() { Command1->setEnabled(false); }

// With the file name emptied, startFromBoxes refuses until a file is given again.
void zjhdmsj::showIdle(const QString& startText) {
  Text14->clear();
  Command4->setEnabled(true);
  Command6->setEnabled(true);
  Command1->setEnabled(false);
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  Text4->setText(startText);
}

void zjhdmsj::unload() { WindowRegistry::Unload(this); }

}  // namespace velmora
