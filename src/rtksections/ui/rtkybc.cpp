/*
 * Runs the window that turns RTK coordinate files into section data, one file at a time, with a
 * plan preview. A chosen file goes from InputChosen through readInput, which fills the points in
 * state_, to RTKpicture, which draws them; Command3_Click then turns the boxes into a job and
 * hands it to ExtractRtkSection. readPath_ links the steps: it names the file whose points are in
 * memory and is empty when they have to be read again. The button choices also live as settings
 * words such as modeCode_ and targetCode_, which Form_Load reads and Command6_Click writes in the
 * same order.
 */
#include "rtksections/ui/rtkybc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/numtext.h"
#include "platform/ui/number_boxes.h"
#include "platform/settings_file.h"
#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "rtksections/rtk_onestep.h"
#include "rtksections/rtk_plan_plot.h"
#include "rtksections/rtk_reader.h"
#include "rtksections/rtk_section_controls.h"
#include "rtksections/ui/rtk_plan_canvas.h"
#include "shell/ui/window_registry.h"
#include "rtksections/rtksections_state.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("deruda");
// Ends the output name of a point list, before .txt. The name handlers look for it at the end of
// the base name, either to take it off for a .ccl file or to avoid adding it twice.
const QString kWord = QStringLiteral("(点距高代)");

// Ties a radio button, as a pointer to member, to its settings word. One table thus serves
// loading, clicking and saving, and a new choice needs a single new row besides its button.
struct Choice {
  QRadioButton* Rtkybc::*option;
  const char* code;
};
constexpr Choice kModes[] = {{&Rtkybc::Option5, "z_y_zhixian"}, {&Rtkybc::Option6, "y_z_zhixian"},
                             {&Rtkybc::Option9, "z_y_zhexian"}, {&Rtkybc::Option10, "y_z_zhexian"},
                             {&Rtkybc::Option17, "auto"},        {&Rtkybc::Option18, "zdy"}};
constexpr Choice kCategories[] = {{&Rtkybc::Option21, "jsy"}, {&Rtkybc::Option14, "dhd"}, {&Rtkybc::Option11, "cgl"},
                                  {&Rtkybc::Option8, "hsy"},  {&Rtkybc::Option22, "gsy"}, {&Rtkybc::Option19, "zdy1"}};

}  // namespace

// Builds the widgets first, then layouts, connections and starting selections, and loads the
// settings last. Qt parents own the widgets, so there is no delete here.
Rtkybc::Rtkybc(const WindowContext<RtkSectionsState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("Rtkybc"));
  setWindowTitle(QStringLiteral("RTK各横断面坐标数据\" 逐一提取\"改算为常规数据格式"));

  Label1 = Named(new QLabel(QStringLiteral("原始文件："), this), "Label1");
  Text1 = Named(new QLineEdit(this), "Text1");
  Command1 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command1");
  Label2 = Named(new QLabel(QStringLiteral("保存文件："), this), "Label2");
  Text2 = Named(new QLineEdit(this), "Text2");
  Command2 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command2");
  Frame1 = Named(new QGroupBox(QStringLiteral("保存断面形式"), this), "Frame1");
  // Radio buttons exclude each other only among those with the same parent, so each set must be
  // created on its own frame; on the window itself, a choice in one set would clear the others.
  Option1 = Named(new QRadioButton(QStringLiteral("多断面在同一文件中"), Frame1), "Option1");
  Option2 = Named(new QRadioButton(QStringLiteral("每个独自形成文件"), Frame1), "Option2");
  Frame2 = Named(new QGroupBox(QStringLiteral("原始数据形式"), this), "Frame2");
  Option3 = Named(new QRadioButton(QStringLiteral("中海达(*.ism)"), Frame2), "Option3");
  Option4 = Named(new QRadioButton(QStringLiteral("CASS(*.dat)"), Frame2), "Option4");
  Frame3 = Named(new QGroupBox(QStringLiteral("改算模式"), this), "Frame3");
  Option5 = Named(new QRadioButton(QStringLiteral("从左测量(直线）"), Frame3), "Option5");
  Option6 = Named(new QRadioButton(QStringLiteral("从右测量(直线）"), Frame3), "Option6");
  Option9 = Named(new QRadioButton(QStringLiteral("从左测量(折线)"), Frame3), "Option9");
  Option10 = Named(new QRadioButton(QStringLiteral("从右测量(折线)"), Frame3), "Option10");
  Option17 = Named(new QRadioButton(QStringLiteral("自动判读"), Frame3), "Option17");
  Option18 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame3), "Option18");
  Frame4 = Named(new QGroupBox(QStringLiteral("服务于工程类别"), this), "Frame4");
  Option21 = Named(new QRadioButton(QStringLiteral("常规横断面(*.cgh)"), Frame4), "Option21");
  Option14 = Named(new QRadioButton(QStringLiteral("河道大横断(*.cgh)"), Frame4), "Option14");
  Option11 = Named(new QRadioButton(QStringLiteral("公路院(*.cgl)"), Frame4), "Option11");
  Option8 = Named(new QRadioButton(QStringLiteral("省水院横断面(*.hsy)"), Frame4), "Option8");
  Option22 = Named(new QRadioButton(QStringLiteral("广省水院横断(*.txt)"), Frame4), "Option22");
  Option19 = Named(new QRadioButton(QStringLiteral("用户zdy"), Frame4), "Option19");
  Frame6 = Named(new QGroupBox(QStringLiteral("改算目标"), this), "Frame6");
  Option15 = Named(new QRadioButton(QStringLiteral("标准格式(*.ccl)"), Frame6), "Option15");
  Option16 = Named(new QRadioButton(QStringLiteral("点距高代(*.txt)"), Frame6), "Option16");
  Frame7 = Named(new QGroupBox(QStringLiteral("数据排列方式"), this), "Frame7");
  Option7 = Named(new QRadioButton(QStringLiteral("标准(横*.ccl)"), Frame7), "Option7");
  Option20 = Named(new QRadioButton(QStringLiteral("标准(竖*.ccl)"), Frame7), "Option20");
  Frame5 = Named(new QGroupBox(QStringLiteral("点位判断"), this), "Frame5");
  Label3 = Named(new QLabel(QStringLiteral("偏离限值(m)="), Frame5), "Label3");
  Text3 = Named(new QLineEdit(QStringLiteral("5"), Frame5), "Text3");
  Label4 = Named(new QLabel(QStringLiteral("绘图比例 1："), Frame5), "Label4");
  // The 5 and 500 in these two boxes last only until Form_Load puts in the stored numbers; with
  // newly written settings the scale box shows 1000.
  Text4 = Named(new QLineEdit(QStringLiteral("500"), Frame5), "Text4");
  Command3 = Named(new QPushButton(QStringLiteral("确定计算"), this), "Command3");
  Command6 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command6");
  Command7 = Named(new QPushButton(QStringLiteral("重 绘"), this), "Command7");
  Command10 = Named(new QPushButton(QStringLiteral("清 屏"), this), "Command10");
  Command5 = Named(new QPushButton(QStringLiteral("预览1"), this), "Command5");
  Command9 = Named(new QPushButton(QStringLiteral("预览2"), this), "Command9");
  Command8 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command8");
  Command4 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command4");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  // The preview: a fixed viewport with the drawing box inside it and a scroll bar below and right.
  const PlanViewport viewport = MakePlanViewport(this, static_cast<int>(PlanPlot().viewportHeight));
  QWidget* preview = viewport.area;
  Picture1 = viewport.picture1;
  Picture2 = viewport.picture2;
  HScroll1 = viewport.hScroll;
  VScroll1 = viewport.vScroll;

  // A layout constructed with the box as its parent is installed on it at once, so no setLayout
  // call is needed.
  auto column = [](QGroupBox* box, std::initializer_list<QWidget*> widgets) {
    auto* l = new QVBoxLayout(box);
    for (QWidget* w : widgets) l->addWidget(w);
  };
  column(Frame1, {Option1, Option2});
  column(Frame2, {Option3, Option4});
  column(Frame3, {Option5, Option6, Option9, Option10, Option17, Option18});
  column(Frame4, {Option21, Option14, Option11, Option8, Option22, Option19});
  column(Frame6, {Option15, Option16});
  column(Frame7, {Option7, Option20});
  // Both values on one line: a line more and the window was taller than a laptop's screen.
  auto* limits = new QHBoxLayout(Frame5);
  for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Text3), static_cast<QWidget*>(Label4),
                     static_cast<QWidget*>(Text4)}) {
    limits->addWidget(w);
  }

  auto* files = new QGridLayout;
  files->addWidget(Label1, 0, 0);
  files->addWidget(Text1, 0, 1);
  files->addWidget(Command1, 0, 2);
  files->addWidget(Label2, 1, 0);
  files->addWidget(Text2, 1, 1);
  files->addWidget(Command2, 1, 2);
  auto* groups = new QGridLayout;
  groups->addWidget(Frame1, 0, 0);
  groups->addWidget(Frame2, 0, 1);
  groups->addWidget(Frame3, 1, 0);
  groups->addWidget(Frame4, 1, 1);
  groups->addWidget(Frame6, 2, 0);
  groups->addWidget(Frame7, 2, 1);
  groups->addWidget(Frame5, 3, 0, 1, 2);
  auto* middle = new QHBoxLayout;
  middle->addWidget(preview, 0, Qt::AlignTop);
  middle->addLayout(groups);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command3, Command6, Command7, Command10, Command5, Command9, Command8, Command4}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(files);
  main->addLayout(middle);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &Rtkybc::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &Rtkybc::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &Rtkybc::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &Rtkybc::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &Rtkybc::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &Rtkybc::Command6_Click);
  connect(Command7, &QPushButton::clicked, this, &Rtkybc::Command7_Click);
  connect(Command8, &QPushButton::clicked, this, &Rtkybc::Command8_Click);
  connect(Command9, &QPushButton::clicked, this, &Rtkybc::Command9_Click);
  connect(Command10, &QPushButton::clicked, this, &Rtkybc::Command10_Click);
  // clicked is emitted for the user's clicks but not for setChecked. The selections made below and
  // in Form_Load therefore don't run these handlers, and Form_Load has to set the matching words
  // and numbers itself.
  connect(Option1, &QRadioButton::clicked, this, &Rtkybc::Option1_Click);
  connect(Option2, &QRadioButton::clicked, this, &Rtkybc::Option2_Click);
  connect(Option15, &QRadioButton::clicked, this, &Rtkybc::Option15_Click);
  connect(Option16, &QRadioButton::clicked, this, &Rtkybc::Option16_Click);
  // The lambda captures the button by value, because the loop variable is gone by the time a click
  // arrives.
  for (const Choice& m : kModes) {
    QRadioButton* option = this->*m.option;
    connect(option, &QRadioButton::clicked, this, [this, option] { ModeClick(option); });
  }

  // The selections the window starts with, before the settings are applied.
  Option1->setChecked(true);
  Option4->setChecked(true);
  Option5->setChecked(true);
  Option21->setChecked(true);
  Option20->setChecked(true);
  // A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and the 8100 here comes to 540
  // pixels.
  SetTwipsGeometry(this, 10, 390, 12230, 8100);
  // Has to come after the widgets exist and after the starting selections: a stored word that
  // matches no button leaves the selection above in place.
  Form_Load();
}

// Reads eight values by position: source, mode, saving, category, offset limit, scale, target,
// arrangement. The defaults written below, the reads and Command6_Click must keep this order, or a
// value lands in the wrong field.
void Rtkybc::Form_Load() {
  RtkJob& rtk = state_.rtk;
  // Zero means that no name for the common output file has been suggested yet; InputChosen tests
  // it and then sets it.
  rtk.ZeroCodeIndex = 0;
  // Stays off until a file is browsed for or one of the four measuring directions is clicked.
  Command3->setEnabled(false);
  if (!SettingsFileExists(SettingsFileName())) {
    SettingsWriter()
        .text(QStringLiteral("zhd"))
        .text(QStringLiteral("auto"))
        .number(1)
        .text(QStringLiteral("jsy"))
        .number(5)
        .number(1000)
        .text(QStringLiteral("ccl"))
        .text(RtkArrangementWord(RtkArrangementForm::Heng))
        .save(SettingsFileName());
  }
  SettingsReader r;
  r.open(SettingsFileName());
  RtkSourceKind_ = r.text(QStringLiteral("zhd"));
  modeCode_ = r.text(QStringLiteral("auto"));
  rtk.RtkSaveMode = RoundHalfEvenToInt16(r.number(1));
  categoryCode_ = r.text(QStringLiteral("jsy"));
  rtk.RtkOffsetLimit = r.number(5);
  state_.check.PreviewScaleH = RoundHalfEvenToInt32(r.number(1000));
  targetCode_ = r.text(QStringLiteral("ccl"));
  arrangementWord_ = r.text(RtkArrangementWord(RtkArrangementForm::Heng));

  // The words of line 1 stand for the layouts the other way round from the one-step window.
  if (RtkSourceKind_ == u"nf") Option3->setChecked(true);
  if (RtkSourceKind_ == u"zhd") Option4->setChecked(true);
  for (const Choice& m : kModes) {
    // A stored "zdy" stays in modeCode_ without checking Option18, so the button selected before
    // remains.
    if (modeCode_ == QLatin1String(m.code) && modeCode_ != u"zdy") (this->*m.option)->setChecked(true);
  }
  // Any number other than 1 or 2 changes neither button here.
  if (rtk.RtkSaveMode == 1) Option1->setChecked(true);
  if (rtk.RtkSaveMode == 2) Option2->setChecked(true);
  for (const Choice& c : kCategories) {
    if (categoryCode_ == QLatin1String(c.code)) (this->*c.option)->setChecked(true);
  }
  Text3->setText(PlainNumberLeadingZero(rtk.RtkOffsetLimit));
  Text4->setText(IntegerDigits(state_.check.PreviewScaleH));
  if (RtkTargetOf(targetCode_) == RtkTarget::Ccl) Option15->setChecked(true);
  if (RtkTargetOf(targetCode_) == RtkTarget::Djgd) Option16->setChecked(true);
  if (RtkArrangementOf(arrangementWord_) == RtkArrangementForm::Heng) Option7->setChecked(true);
  if (RtkArrangementOf(arrangementWord_) == RtkArrangementForm::Shu) Option20->setChecked(true);
  // The point list goes with the first category and the vertical arrangement, so these override
  // the stored choices. This must follow the blocks above, which would otherwise check the stored
  // buttons again. Only the buttons change; categoryCode_ and arrangementWord_ follow at the next
  // apply or OK.
  if (Option16->isChecked()) {
    Option21->setChecked(true);
    Option20->setChecked(true);
  }
  rtk.ExtractedSectionCount = 0;
  StatusBar1->showMessage(QStringLiteral("多断面数据改算的成果保存在一个固定文件时，保存文件名第一次要注意修改！"));
  HScroll1->setEnabled(false);
  VScroll1->setEnabled(false);
}

void Rtkybc::clearInputBox() { Text1->clear(); }
void Rtkybc::clearOutputBox() { Text2->clear(); }
void Rtkybc::setStatusText(const QString& text) { StatusBar1->showMessage(text); }

// Works from the input box, not the output box. A name picked in Command2_Click can therefore be
// replaced when a target or saving button is clicked afterwards.
QString Rtkybc::baseOfInput() const {
  return RtkBaseOf(Text1->text(), {".txt", ".ism", ".dat", ".csv", ".ccl", ".cgh"});
}

// Updates modeCode_ at once, so direction() gives the new mode to the next read or redraw without
// an apply.
void Rtkybc::ModeClick(QRadioButton* option) {
  for (const Choice& m : kModes) {
    if (this->*m.option == option) modeCode_ = QLatin1String(m.code);
  }
  // The last two modes don't switch the OK button on, but they don't switch it off either.
  if (option != Option17 && option != Option18) Command3->setEnabled(true);
}

void Rtkybc::Option15_Click() {
  targetCode_ = RtkTargetWord(RtkTarget::Ccl);
  // An empty output box stays empty, since there is no name to convert until an input has been
  // chosen.
  if (!Text2->text().isEmpty()) {
    QString base = baseOfInput();
    // With input "a (点距高代).txt" the base ends with the word; chopping its 6 characters and
    // trimming the blank leaves "a", and the output becomes "a.ccl".
    if (base.endsWith(kWord)) base = TrimBlanks(base.chopped(kWord.size()));
    Text2->setText(base + QStringLiteral(".ccl"));
  }
  StatusBar1->showMessage(QStringLiteral("将若干断面保存在一个固定文件，每次点取一个独立*.dat文件！"));
}

void Rtkybc::Option16_Click() {
  StatusBar1->showMessage(QStringLiteral("点距高代形式的数据为便于浏览、修改以竖向排列。"));
  targetCode_ = RtkTargetWord(RtkTarget::Djgd);
  if (!Text2->text().isEmpty()) {
    const QString base = baseOfInput();
    // With input "a.dat" the output becomes "a(点距高代).txt".
    if (!base.endsWith(kWord)) Text2->setText(base + kWord + QStringLiteral(".txt"));
  }
}

// With a file for each section the output name follows the input, so it is rebuilt here in the
// form of the checked target.
void Rtkybc::Option2_Click() {
  state_.rtk.RtkSaveMode = 2;
  if (!Text2->text().isEmpty()) {
    QString base = baseOfInput();
    if (Option15->isChecked()) {
      if (base.endsWith(kWord)) base = TrimBlanks(base.chopped(kWord.size()));
      Text2->setText(base + QStringLiteral(".ccl"));
    } else if (Option16->isChecked() && !base.endsWith(kWord)) {
      Text2->setText(base + kWord + QStringLiteral(".txt"));
    }
  }
  if (Option15->isChecked() || Option16->isChecked()) {
    StatusBar1->showMessage(QStringLiteral("现保存模式为一个断面为一个固定文件，文件名自动默认。"));
  }
}

void Rtkybc::Option1_Click() {
  state_.rtk.RtkSaveMode = 1;
  // Only the point list name is rebuilt. With Option15 checked the box keeps its name, which in
  // this mode is the one file that collects the sections.
  if (Option16->isChecked() && !Text2->text().isEmpty()) Text2->setText(baseOfInput() + kWord + QStringLiteral(".txt"));
  StatusBar1->showMessage(QStringLiteral("将多断面坐标数据改算的成果保存在一个固定文件时，注意保存文件的命名。"));
}

void Rtkybc::Command1_Click() {
  RtkJob& rtk = state_.rtk;
  Command3->setEnabled(true);
  // Both end marks are cleared before a new file is read, as RTKpicture passes them to the plan
  // and marks from the previous file would not fit the new points.
  rtk.LeftEndCode = false;
  rtk.RightEndCode = false;
  // Puts the extension of the checked source layout first in the list and leaves the other types
  // available.
  const QString filter =
      Option3->isChecked()
          ? QStringLiteral("ISM files(*.ism)|*.ism|Cass files(*.dat)|*.dat|text files(*.txt)|*.txt|all files(*.*)|*.*")
          : QStringLiteral("Cass files(*.dat)|*.dat|text files(*.txt)|*.txt|ISM files(*.ism)|*.ism|all files(*.*)|*.*");
  const QString path = AskOpenFileName(this, QStringLiteral("打开坐标数据文件"), filter);
  // A cancelled dialog gives an empty path; the boxes and the points already read stay as they
  // were.
  if (path.isEmpty()) return;
  InputChosen(path);
}

// Suggests the output name, then reads and draws the file. The name is set before the read, so it
// stands even when the read fails.
void Rtkybc::InputChosen(const QString& path) {
  RtkJob& rtk = state_.rtk;
  Command3->setEnabled(true);
  Text1->setText(path);
  const QString base = RtkBaseOf(path, {".txt", ".ism", ".dat", ".csv"});
  const bool own = Option2->isChecked();
  const QString suffix = Option15->isChecked() ? QStringLiteral(".ccl") : kWord + QStringLiteral(".txt");
  if (Option15->isChecked() || Option16->isChecked()) {
    // With separate files each input gives a new name. With one common file only the first does:
    // "a.dat" gives "a.ccl" and sets the index to 1000, then "b.dat" leaves "a.ccl" in the box, so
    // its section goes to the same file. This code tests the index only against 0.
    if (own) {
      Text2->setText(base + suffix);
    } else if (rtk.ZeroCodeIndex == 0) {
      Text2->setText(base + suffix);
      rtk.ZeroCodeIndex = 1000;
    }
  }
  if (!readInput(path)) return;
  RTKpicture();
}

// Must succeed before CheckedBoxValue is used on the two boxes. The label texts serve as the names
// of the boxes, so they match what the user sees.
bool Rtkybc::boxesTyped() {
  return BoxesAreNumbers(ui_, {{Text3, BoxCaption(Label3->text())}, {Text4, BoxCaption(Label4->text())}}, kTitle);
}

// Loads a file into state_ for the preview and the conversion, and returns false when a box holds
// no number or the file is refused. It uses the layout and direction chosen at that moment.
bool Rtkybc::readInput(const QString& path) {
  // Cleared before anything can fail: the old points may be partly overwritten by a failed read,
  // and an empty path makes Command3_Click read again instead of trusting them.
  readPath_.clear();
  Picture2->clear();
  if (!boxesTyped()) return false;
  if (!ReadRtkCoordinateFile(path, layout(), direction(), state_, ui_)) {
    // An incomplete or faulty section is not converted.
    Command3->setEnabled(false);
    return false;
  }
  // Set only after a successful read, so a path here stands for points that are complete in
  // memory.
  readPath_ = path;
  state_.rtk.RtkOffsetLimit = CheckedBoxValue(Text3);
  state_.check.PreviewScaleH = RoundHalfEvenToInt32(CheckedBoxValue(Text4));
  return true;
}

// Draws the points of the last read without going back to the file, which lets Command7_Click
// redraw at another scale. The direction comes from modeCode_ as it is now, not as it was at the
// read.
void Rtkybc::RTKpicture() {
  const PlanPlot plot = PlanRtkPreview(state_.rtkPoints, state_.current.PointCount, RtkDirectionCode(direction()),
                                       state_.rtk.LeftEndCode, state_.rtk.RightEndCode, state_.check.PreviewScaleH);
  ShowPlanPlot(plot, Picture2, HScroll1, VScroll1);
  if (!plot.message.isEmpty()) ui_.message(plot.message);
}

void Rtkybc::Command2_Click() {
  // The target decides which file type the dialog offers first, so without a target no dialog
  // opens.
  if (!Option15->isChecked() && !Option16->isChecked()) return;
  const QString name =
      Option15->isChecked()
          ? AskSaveFileName(this, QStringLiteral("打开保存文件窗口"),
                            QStringLiteral("Ccl files(*.ccl)|*.ccl|all files(*.*)|*.*|Cass files(*.dat)|*.dat|ZHD files(*.ism)|*.ism|excl files(*.csv)|*.csv"))
          : AskSaveFileName(this, QStringLiteral("打开保存文件窗口）"),
                            QStringLiteral("text files(*.txt)|*.txt|ccl files(*.ccl)|*.ccl|all files(*.*)|*.*|Cass files(*.dat)|*.dat|ZHD files(*.ism)|*.ism|excl files(*.csv)|*.csv"));
  if (name.isEmpty()) return;
  Text2->setText(name);
}

// Taken from the button because the settings words run crosswise: Option3 means the Zhd layout but
// is stored as "nf", while "zhd" is the word of Option4 and the Cass layout.
RtkCoordinateLayout Rtkybc::layout() const { return Option3->isChecked() ? RtkCoordinateLayout::Zhd : RtkCoordinateLayout::Cass; }

// A word that RtkDirectionOf doesn't know counts as Custom, so callers always have a direction to
// work with.
RtkDirection Rtkybc::direction() const { return RtkDirectionOf(modeCode_).value_or(RtkDirection::Custom); }

// A checked button wins. With neither checked the loaded word is returned, so an unfamiliar target
// word survives an apply unchanged.
QString Rtkybc::targetWord() const {
  if (Option15->isChecked()) return RtkTargetWord(RtkTarget::Ccl);
  if (Option16->isChecked()) return RtkTargetWord(RtkTarget::Djgd);
  return targetCode_;
}

// The boxes as the user left them, read as declared (RtkExtractControls); a group without a choice keeps
// what the settings loaded (a loaded target word other than the standard file's writes the point list,
// as Option16 does), the saving without one adds to one file.
RtkExtractBoxes Rtkybc::Boxes() const {
  RtkExtractBoxes boxes;
  boxes.direction = RtkDirectionOf(modeCode_);
  boxes.target = RtkTargetOf(targetCode_) == RtkTarget::Ccl ? RtkTarget::Ccl : RtkTarget::Djgd;
  boxes.category = categoryCode_;
  boxes.saveMode = RtkSaving::AppendToOneFile;
  // Must come after the assignments above, which are the fallbacks for groups without a choice;
  // placed earlier, its results would be overwritten by them.
  ReadControls(*this, RtkExtractControls(), boxes);
  boxes.offsetName = BoxCaption(Label3->text());
  boxes.scaleName = BoxCaption(Label4->text());
  return boxes;
}

// Checks the boxes, copies the accepted values into the shared state, makes sure the points belong
// to the named file, and converts.
void Rtkybc::Command3_Click() {
  const RtkExtractBoxes boxes = Boxes();
  const auto made = MakeRtkExtractJob(boxes);
  // A refused job ends here, before the shared state or the settings words are touched. The job
  // may be taken out of the result only after this check.
  if (!JobMadeIn(this, ui_, made)) return;
  const RtkExtractJob& job = made.job();
  RtkJob& rtk = state_.rtk;
  rtk.RtkSaveMode = job.RtkSaveMode == RtkSaving::AppendToOneFile ? 1 : 2;  // the settings number
  categoryCode_ = boxes.category;
  arrangementWord_ = RtkArrangementWord(job.RtkArrangement);
  rtk.RtkOffsetLimit = job.RtkOffsetLimit;
  state_.check.PreviewScaleH = job.PreviewScaleH;
  targetCode_ = targetWord();
  // Has to precede the readInput call below, because direction() works from modeCode_ and the file
  // would otherwise be read with the earlier mode.
  modeCode_ = RtkDirectionCode(job.direction);
  // The file named in Text1 is the one converted; a path the browse did not read is read now.
  if (job.DataFileName != readPath_) {
    if (!readInput(job.DataFileName)) return;
    RTKpicture();
  }
  // After a written section the next OK reads the file afresh. Any other end keeps readPath_, so
  // another try uses the points already in memory.
  if (ExtractRtkSection(job, state_, ui_, *this) == RtkExtractEnd::Written) readPath_.clear();
}

void Rtkybc::Command4_Click() {
  // Done before unloading, while this widget can still reach its top-level window. findChild gives
  // null when that window has no such toolbar, and the step is then skipped.
  if (auto* toolbar = window()->findChild<QToolBar*>(QStringLiteral("Toolbar1"))) toolbar->setVisible(true);
  WindowRegistry::Unload(this);
}

void Rtkybc::Command5_Click() { context_.windows.show(QStringLiteral("zjhdmsj")); }
void Rtkybc::Command9_Click() { context_.windows.show(QStringLiteral("zj_zhpic")); }
void Rtkybc::Command8_Click() { context_.windows.show(QStringLiteral("rtkzyhelp")); }

// Stores the choices in the shared state and the settings file without converting anything. A box
// that holds no number stops it before any value changes.
void Rtkybc::Command6_Click() {
  RtkJob& rtk = state_.rtk;
  if (!boxesTyped()) return;
  rtk.RtkOffsetLimit = CheckedBoxValue(Text3);
  state_.check.PreviewScaleH = RoundHalfEvenToInt32(CheckedBoxValue(Text4));
  // The fallback when no category button is checked; the loop below replaces it with the word of
  // the checked one.
  categoryCode_ = QStringLiteral("zdy1");
  if (Option3->isChecked()) RtkSourceKind_ = QStringLiteral("nf");
  if (Option4->isChecked()) RtkSourceKind_ = QStringLiteral("zhd");
  for (const Choice& m : kModes) {
    // Option18 is left out, so with it checked modeCode_ keeps the word it already has, for
    // instance the one ModeClick gave it.
    if ((this->*m.option)->isChecked() && m.option != &Rtkybc::Option18) modeCode_ = QLatin1String(m.code);
  }
  if (Option1->isChecked()) rtk.RtkSaveMode = 1;
  if (Option2->isChecked()) rtk.RtkSaveMode = 2;
  for (const Choice& c : kCategories) {
    if ((this->*c.option)->isChecked()) categoryCode_ = QLatin1String(c.code);
  }
  targetCode_ = targetWord();
  if (Option7->isChecked()) arrangementWord_ = RtkArrangementWord(RtkArrangementForm::Heng);
  if (Option20->isChecked()) arrangementWord_ = RtkArrangementWord(RtkArrangementForm::Shu);
  SettingsWriter w;
  // The order must match the reads in Form_Load, which tell the values apart by position alone.
  w.text(RtkSourceKind_)
      .text(modeCode_)
      .number(rtk.RtkSaveMode)
      .text(categoryCode_)
      .number(rtk.RtkOffsetLimit)
      .number(state_.check.PreviewScaleH)
      .text(targetCode_)
      .text(arrangementWord_);
  SaveSettingsAndTell(ui_, w, SettingsFileName());
}

void Rtkybc::Command7_Click() {
  // Cleared before the boxes are checked, so after a refused number the preview is empty and
  // doesn't show a plan at the old scale.
  Picture2->clear();
  if (!boxesTyped()) return;
  state_.rtk.RtkOffsetLimit = CheckedBoxValue(Text3);
  state_.check.PreviewScaleH = RoundHalfEvenToInt32(CheckedBoxValue(Text4));
  RTKpicture();
}

// Clears only the drawing. The points and readPath_ stay, so Command7_Click can bring the plan
// back and Command3_Click can still convert without reading again.
void Rtkybc::Command10_Click() { Picture2->clear(); }

}  // namespace velmora
