/*
 * Lets the user set up and start the one-step conversion of an RTK coordinate file, and keeps the
 * choices in a settings file. The constructor builds the boxes and ends with Form_Load, which
 * fills them from that file. Choosing a target or an input file proposes the output name.
 * Command3_Click turns the boxes into a job and runs it; Command5_Click writes the boxes back to
 * the settings. The shared record state_.rtk and the words modeCode_, targetCode_, waterWord_ and
 * RtkSourceKind_ hold the last values loaded or accepted, which can differ from what the buttons
 * show.
 */
#include "rtksections/ui/rtkgsybc.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "fieldcalc/output_naming.h"
#include "fieldcalc/section_layouts.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/ui/number_boxes.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "rtksections/rtk_onestep.h"
#include "rtksections/rtk_section_controls.h"
#include "shell/ui/window_registry.h"
#include "rtksections/rtksections_state.h"

namespace velmora {
namespace {

// The category list, as the registry orders it (the settings hold an entry's position).
const std::vector<const LayoutChoice*>& Categories() {
  // Built at the first call and kept, so a position means the same entry in Combo1, in
  // RtkCategoryIndex and in the settings for as long as the program runs.
  static const std::vector<const LayoutChoice*> list = LayoutChoicesOf(LayoutTool::RtkOneStep);
  return list;
}
int CategoryCount() { return static_cast<int>(Categories().size()); }

const QString kErrorTitle = QStringLiteral("RTK坐标数据处理错误提示！");
const QString kInputFilter =
    QStringLiteral("Cass files(*.dat)|*.dat|text files(*.txt)|*.txt|ISM files(*.ism)|*.ism|all files(*.*)|*.*");

// Un-checks a radio button of an exclusive group.
void Clear(QRadioButton* option) {
  // Qt does not let the checked button of an exclusive group be un-checked, so the exclusivity is
  // lifted for the change and then put back.
  option->setAutoExclusive(false);
  option->setChecked(false);
  option->setAutoExclusive(true);
}

}  // namespace

RTKgsybc::RTKgsybc(const WindowContext<RtkSectionsState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("RTKgsybc"));
  setWindowTitle(QStringLiteral("RTK横断面坐标数据改算常规格式一步成"));

  Frame1 = Named(new QGroupBox(QStringLiteral("源数据类型"), this), "Frame1");
  // Radio buttons exclude each other among the children of one parent, so the frame passed here
  // decides the group. A button given to the window instead would drop out of its frame's choice.
  Option1 = Named(new QRadioButton(QStringLiteral("南方Cass(*.dat)"), Frame1), "Option1");
  Option2 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame1), "Option2");
  Frame2 = Named(new QGroupBox(QStringLiteral("改算模式"), this), "Frame2");
  Option3 = Named(new QRadioButton(QStringLiteral("从左侧开始直线"), Frame2), "Option3");
  Option4 = Named(new QRadioButton(QStringLiteral("从右侧开始直线"), Frame2), "Option4");
  Option12 = Named(new QRadioButton(QStringLiteral("从左侧开始折线"), Frame2), "Option12");
  Option13 = Named(new QRadioButton(QStringLiteral("从右侧开始折线"), Frame2), "Option13");
  Option5 = Named(new QRadioButton(QStringLiteral("左右自动判读"), Frame2), "Option5");
  Option20 = Named(new QRadioButton(QStringLiteral("自中桩向两端"), Frame2), "Option20");
  Frame3 = Named(new QGroupBox(QStringLiteral("标准横断面数据排列方式(*.CCL)"), this), "Frame3");
  Option14 = Named(new QRadioButton(QStringLiteral("数据横向排列"), Frame3), "Option14");
  Option15 = Named(new QRadioButton(QStringLiteral("数据竖向排列"), Frame3), "Option15");
  Frame4 = Named(new QGroupBox(QStringLiteral("改算目标"), this), "Frame4");
  Option16 = Named(new QRadioButton(QStringLiteral("标准格式(*.ccl)"), Frame4), "Option16");
  Option17 = Named(new QRadioButton(QStringLiteral("点距高代(*.txt)"), Frame4), "Option17");
  Option18 = Named(new QRadioButton(QStringLiteral("单一纵断(*.txt)"), Frame4), "Option18");
  Option19 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame4), "Option19");
  Frame5 = Named(new QGroupBox(QStringLiteral("特性设置"), this), "Frame5");
  Check1 = Named(new QCheckBox(QStringLiteral("点位偏移进行改正"), Frame5), "Check1");
  Check2 = Named(new QCheckBox(QStringLiteral("横断组必须含题头 n"), Frame5), "Check2");
  Check3 = Named(new QCheckBox(QStringLiteral("题头n代表零中桩"), Frame5), "Check3");
  Check4 = Named(new QCheckBox(QStringLiteral("名称待定"), Frame5), "Check4");
  Frame6 = Named(new QGroupBox(QStringLiteral("点偏离基线需改正距离"), this), "Frame6");
  Label3 = Named(new QLabel(QStringLiteral("点偏离限角值（°）="), Frame6), "Label3");
  Text3 = Named(new QLineEdit(Frame6), "Text3");
  Label1 = Named(new QLabel(QStringLiteral("纵断起点桩号="), this), "Label1");
  Text4 = Named(new QLineEdit(QStringLiteral("0+000"), this), "Text4");
  Frame7 = Named(new QGroupBox(QStringLiteral("水深数据计算方式"), this), "Frame7");
  Option31 = Named(new QRadioButton(QStringLiteral("以各点自身高程独立计算"), Frame7), "Option31");
  Option32 = Named(new QRadioButton(QStringLiteral("水深代码保留到点距高代"), Frame7), "Option32");
  Option33 = Named(new QRadioButton(QStringLiteral("不考虑水深数值代码"), Frame7), "Option33");
  Option34 = Named(new QRadioButton(QStringLiteral("自动判读各自断面水面高S"), Frame7), "Option34");
  Label2 = Named(new QLabel(QStringLiteral("加减高度限差(m)="), this), "Label2");
  // Form_Load replaces this 10 with the settings' value before the constructor returns.
  Text5 = Named(new QLineEdit(QStringLiteral("10"), this), "Text5");
  Frame8 = Named(new QGroupBox(QStringLiteral("数据服务领域"), this), "Frame8");
  Combo1 = Named(new QComboBox(Frame8), "Combo1");
  Combo1->setEditable(true);  // the box shows a load text of its own for four entries
  // Editable lets setEditText show a text that is no entry; read-only keeps the user to picking
  // from the list.
  Combo1->lineEdit()->setReadOnly(true);
  for (const LayoutChoice* c : Categories()) Combo1->addItem(ChoiceCaption(*c));
  Text1 = Named(new QLineEdit(this), "Text1");
  Command1 = Named(new QPushButton(QStringLiteral("原始数据"), this), "Command1");
  Text2 = Named(new QLineEdit(this), "Text2");
  Command2 = Named(new QPushButton(QStringLiteral("保存文件"), this), "Command2");
  Command3 = Named(new QPushButton(QStringLiteral("确 定"), this), "Command3");
  Command5 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command6");
  Command4 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command4");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  // A layout constructed with the box as its parent installs itself on that box, so no setLayout
  // call is needed.
  auto column = [](QGroupBox* box, std::initializer_list<QWidget*> widgets) {
    auto* l = new QVBoxLayout(box);
    for (QWidget* w : widgets) l->addWidget(w);
  };
  column(Frame1, {Option1, Option2});
  column(Frame2, {Option3, Option4, Option12, Option13, Option5, Option20});
  column(Frame3, {Option14, Option15});
  column(Frame4, {Option16, Option17, Option18, Option19});
  column(Frame5, {Check1, Check2, Check3, Check4});
  auto* offset = new QHBoxLayout(Frame6);
  offset->addWidget(Label3);
  offset->addWidget(Text3);
  column(Frame7, {Option31, Option32, Option33, Option34});
  column(Frame8, {Combo1});

  auto* files = new QGridLayout;
  files->addWidget(Text1, 0, 0);
  files->addWidget(Command1, 0, 1);
  files->addWidget(Text2, 1, 0);
  files->addWidget(Command2, 1, 1);
  auto* left = new QVBoxLayout;
  left->addWidget(Frame1);
  left->addWidget(Frame2);
  left->addWidget(Frame3);
  auto* middle = new QVBoxLayout;
  middle->addWidget(Frame4);
  middle->addWidget(Frame5);
  middle->addWidget(Frame6);
  auto* start = new QHBoxLayout;
  start->addWidget(Label1);
  start->addWidget(Text4);
  middle->addLayout(start);
  auto* right = new QVBoxLayout;
  right->addWidget(Frame7);
  auto* depth = new QHBoxLayout;
  depth->addWidget(Label2);
  depth->addWidget(Text5);
  right->addLayout(depth);
  right->addWidget(Frame8);
  right->addStretch();
  auto* groups = new QHBoxLayout;
  groups->addLayout(left);
  groups->addLayout(middle);
  groups->addLayout(right);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command3, Command5, Command6, Command4}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(files);
  main->addLayout(groups);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  // The buttons are connected by clicked, which setChecked does not emit. Code that checks an
  // option must therefore call its handler itself when it wants the effects, as Form_Load does for
  // the targets.
  connect(Command1, &QPushButton::clicked, this, &RTKgsybc::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &RTKgsybc::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &RTKgsybc::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &RTKgsybc::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &RTKgsybc::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &RTKgsybc::Command6_Click);
  // activated comes only from a choice by the user, so setCurrentIndex in Form_Load does not write
  // RtkCategoryIndex.
  connect(Combo1, &QComboBox::activated, this, &RTKgsybc::Combo1_Click);
  connect(Check1, &QCheckBox::clicked, this, &RTKgsybc::Check1_Click);
  connect(Option16, &QRadioButton::clicked, this, &RTKgsybc::Option16_Click);
  connect(Option17, &QRadioButton::clicked, this, &RTKgsybc::Option17_Click);
  connect(Option18, &QRadioButton::clicked, this, &RTKgsybc::Option18_Click);
  connect(Option3, &QRadioButton::clicked, this, &RTKgsybc::Option3_Click);
  connect(Option12, &QRadioButton::clicked, this, &RTKgsybc::Option12_Click);
  connect(Option13, &QRadioButton::clicked, this, &RTKgsybc::Option13_Click);
  connect(Option2, &QRadioButton::clicked, this, &RTKgsybc::Option2_Click);
  connect(Option19, &QRadioButton::clicked, this, &RTKgsybc::Option19_Click);

  SetTwipsGeometry(this, 50, 2700, 10600, 7670);
  // Must stay last: it writes to boxes of nearly every group and calls the target handlers, which
  // need all of them built.
  Form_Load();
}

void RTKgsybc::hint(const QString& text) { StatusBar1->showMessage(text); }
void RTKgsybc::setStatusText(const QString& text) { hint(text); }
void RTKgsybc::clearInputBox() { Text1->clear(); }
void RTKgsybc::unloadWindow() { WindowRegistry::Unload(this); }

// Creates the settings file with defaults when there is none, then reads it into the record and
// the boxes. The file has thirteen values known only by their position, so the defaults below, the
// reads after them and the writer in Command5_Click must keep one order. A value added to one of
// the three has to be added to the others at the same place.
void RTKgsybc::Form_Load() {
  RtkJob& rtk = state_.rtk;
  if (!SettingsFileExists(SettingsFileName())) {
    SettingsWriter()
        .text(QStringLiteral("nf"))
        .text(QStringLiteral("mid"))
        .number(0)
        .number(1)
        .number(1000)
        .text(QStringLiteral("ccl"))
        .text(RtkArrangementWord(RtkArrangementForm::Heng))
        .text(FlagWord(true))
        .text(FlagWord(true))
        .text(QStringLiteral("0+000"))
        .text(WaterDepthWord(WaterDepthHandling::Ignored))
        .number(10)
        .text(FlagWord(true))
        .save(SettingsFileName());
  }
  SettingsReader r;
  r.open(SettingsFileName());
  RtkSourceKind_ = r.text(QStringLiteral("nf"));
  modeCode_ = r.text(QStringLiteral("mid"));
  rtk.RtkCategoryIndex = static_cast<int>(r.number(0));
  rtk.RtkOffsetLimit = r.number(1);
  // This window has no box for the preview scale. It is read so that Command5_Click can write the
  // same value back in its place.
  state_.check.PreviewScaleH = RoundHalfEvenToInt32(r.number(1000));
  targetCode_ = r.text(QStringLiteral("ccl"));
  // When the word gives no target, none of the target options is checked below and no target
  // handler runs.
  const std::optional<RtkTarget> target = RtkTargetOf(targetCode_);
  const std::optional<RtkArrangementForm> arrangement =
      RtkArrangementOf(r.text(RtkArrangementWord(RtkArrangementForm::Heng)));
  const bool correction = ReadFlag(r, true);
  rtk.RtkCheckFlag = ReadFlag(r, true);
  // Kept aside until the target is set: Option18_Click puts 0+000 into Text4, so the saved start
  // can be shown only after it.
  const QString start = r.text(QStringLiteral("0+000"));
  waterWord_ = r.text(WaterDepthWord(WaterDepthHandling::Ignored));
  // DepthMode carries the number of Text5, the limit beside 加减高度限差(m). How water depths are
  // handled is in waterWord_.
  rtk.DepthMode = r.number(10);
  rtk.RtkYesNoOption = ReadFlag(r, true);

  Text3->setText(PlainNumberLeadingZero(rtk.RtkOffsetLimit));
  Text5->setText(PlainNumberLeadingZero(rtk.DepthMode));
  if (RtkSourceKind_ == u"nf") Option1->setChecked(true);
  if (RtkSourceKind_ == u"zhd") Option2->setChecked(true);
  selectModeOption();
  Check1->setChecked(correction);
  // Only the box is emptied. The limit stays in RtkOffsetLimit, from which Check1_Click shows it
  // again when the box is ticked.
  if (!Check1->isChecked()) Text3->clear();
  Check2->setChecked(rtk.RtkCheckFlag);
  Check3->setChecked(rtk.RtkYesNoOption);
  if (waterWord_ == WaterDepthWord(WaterDepthHandling::Direct)) Option31->setChecked(true);
  if (waterWord_ == WaterDepthWord(WaterDepthHandling::Kept)) Option32->setChecked(true);
  if (waterWord_ == WaterDepthWord(WaterDepthHandling::Ignored)) Option33->setChecked(true);
  if (waterWord_ == WaterDepthWord(WaterDepthHandling::FromSurface)) Option34->setChecked(true);
  // A position outside the list is not an error here. With 12 entries, 0 to 11 select one, while
  // -1 or 12 leaves Combo1 without a selection.
  if (rtk.RtkCategoryIndex >= 0 && rtk.RtkCategoryIndex < CategoryCount()) {
    const LayoutChoice& c = *Categories()[static_cast<size_t>(rtk.RtkCategoryIndex)];
    Combo1->setCurrentIndex(rtk.RtkCategoryIndex);
    // After setCurrentIndex, which puts the entry's own caption into the edit line and would
    // overwrite this text.
    Combo1->setEditText(ChoiceLoadCaption(c));
  } else {
    Combo1->setCurrentIndex(-1);  // no entry of the settings: no category
  }
  // setChecked does not run the handler, so it is called by hand to set the boxes that depend on
  // the target.
  if (target == RtkTarget::Ccl) {
    Option16->setChecked(true);
    Option16_Click();
  } else if (target == RtkTarget::Djgd) {
    Option17->setChecked(true);
    Option17_Click();
  } else if (target == RtkTarget::Zd) {
    Option18->setChecked(true);
    Option18_Click();
    Text4->setText(start);
  }
  // Comes after the target handlers because they choose an arrangement of their own. With ccl and
  // a saved vertical arrangement, Option16_Click first checks Option14, and Option15 then takes
  // over here. Without a saved arrangement the handler's choice stands.
  if (arrangement == RtkArrangementForm::Heng) Option14->setChecked(true);
  if (arrangement == RtkArrangementForm::Shu) Option15->setChecked(true);
  // The count is in the shared record, so one left from earlier work would otherwise still be
  // there when the window opens.
  rtk.ExtractedSectionCount = 0;
  hint(QStringLiteral(" 当坐标文件中含两个以上断面时,每个断面必须有题头标记!"));
}

// Checks the button of modeCode_, not of what the user last clicked; modeCode_ changes only on
// loading, on applying and when a job has been made. A code not listed leaves the buttons as they
// are. The codes must match those of selectedMode(), or a saved direction does not come back to
// its button.
void RTKgsybc::selectModeOption() {
  const QString& mode = modeCode_;
  if (mode == u"z_y_zhixian") Option3->setChecked(true);
  if (mode == u"z_y_zhexian") Option12->setChecked(true);
  if (mode == u"y_z_zhexian") Option13->setChecked(true);
  if (mode == u"y_z_zhixian") Option4->setChecked(true);
  if (mode == u"auto") Option5->setChecked(true);
  if (mode == u"mid") Option20->setChecked(true);
}

// Gives nothing when Option19 or no option is checked. Command1_Click and Command2_Click then
// return without a dialog.
std::optional<RtkTarget> RTKgsybc::selectedTarget() const {
  if (Option16->isChecked()) return RtkTarget::Ccl;
  if (Option17->isChecked()) return RtkTarget::Djgd;
  if (Option18->isChecked()) return RtkTarget::Zd;
  return std::nullopt;
}

// An empty result means that no direction is checked; Command5_Click then keeps the earlier
// modeCode_ and does not save an empty word.
QString RTKgsybc::selectedMode() const {
  const std::pair<QRadioButton*, const char*> modes[] = {{Option3, "z_y_zhixian"}, {Option4, "y_z_zhixian"},
                                                         {Option12, "z_y_zhexian"}, {Option13, "y_z_zhexian"},
                                                         {Option5, "auto"},         {Option20, "mid"}};
  for (const auto& [option, code] : modes) {
    if (option->isChecked()) return QLatin1String(code);
  }
  return {};
}

// Empty when no option is checked, and Command5_Click then keeps waterWord_.
QString RTKgsybc::selectedWater() const {
  if (Option31->isChecked()) return WaterDepthWord(WaterDepthHandling::Direct);
  if (Option32->isChecked()) return WaterDepthWord(WaterDepthHandling::Kept);
  if (Option33->isChecked()) return WaterDepthWord(WaterDepthHandling::Ignored);
  if (Option34->isChecked()) return WaterDepthWord(WaterDepthHandling::FromSurface);
  return {};
}

// The index is also the position in Categories(), since the constructor added the entries in that
// order. It goes to the shared record at once but reaches the settings file only through
// Command5_Click.
void RTKgsybc::Combo1_Click(int index) {
  state_.rtk.RtkCategoryIndex = index;
}

// Ticking shows the limit of the record, not what was typed before unticking. With 1 in the record
// and 5 typed but neither applied nor run, unticking and ticking again brings back 1.
void RTKgsybc::Check1_Click() {
  if (Check1->isChecked()) {
    Text3->setText(PlainNumberLeadingZero(state_.rtk.RtkOffsetLimit));
  } else {
    Text3->clear();
  }
}

// Horizontal is the default at each click, and the start station is emptied and locked because
// only the single profile uses it. The output name is derived again from Text1, so a name typed
// into Text2 is replaced; without an input file Text2 is left alone.
void RTKgsybc::Option16_Click() {
  Option14->setEnabled(true);
  Option15->setEnabled(true);
  Option14->setChecked(true);
  Text4->clear();
  Text4->setEnabled(false);
  // Option18_Click may have cleared the automatic or centre direction. This checks the button of
  // modeCode_ again: with mid, Option3 gives way to Option20.
  selectModeOption();
  hint(QStringLiteral("标准的数据格式，数据显示的形式分横向与竖向排列两种，请注意选择！"));
  if (!Text1->text().isEmpty()) {
    Text2->setText(RtkBaseOf(Text1->text(), {".txt", ".ism", ".dat", ".csv", ".ccl", ".cgh", ".hdm"}) + QStringLiteral(".ccl"));
  }
}

void RTKgsybc::Option17_Click() {
  selectModeOption();
  Option14->setEnabled(true);
  Option15->setEnabled(true);
  // Vertical is a default only. Option14 stays enabled and can still be chosen.
  Option15->setChecked(true);
  hint(QStringLiteral("点距高代形式的数据为便于浏览、修改以竖向排列。"));
  Text4->clear();
  Text4->setEnabled(false);
  QString base = RtkBaseOf(Text1->text(), {".txt", ".ism", ".dat", ".csv", ".ccl", ".cgh"});
  if (!Text1->text().isEmpty() && !(base.size() > 7 && base.endsWith(QStringLiteral("(点距高代)")))) {
    base += QStringLiteral("(点距高代).txt");
  }
  Text2->setText(TrimBlanks(base));
}

// Sets the window up for a single profile. Water depth codes are ignored, no arrangement is
// chosen, and the direction must be one of the four that start from an end. The water choice made
// here stays when another target is clicked later.
void RTKgsybc::Option18_Click() {
  Option33->setChecked(true);
  // Option5 and Option20 are cleared before a direction is chosen, since neither may remain for
  // this target.
  for (QRadioButton* o : {Option14, Option15, Option5, Option20}) Clear(o);
  // The saved direction is kept if it starts from an end; auto, mid and any other word fall back
  // to Option3. modeCode_ itself is not changed, so with mid saved, going on to Option16 shows mid
  // again unless the settings were applied or a job was made in between.
  const QString& mode = modeCode_;
  if (mode == u"z_y_zhexian") {
    Option12->setChecked(true);
  } else if (mode == u"y_z_zhexian") {
    Option13->setChecked(true);
  } else if (mode == u"y_z_zhixian") {
    Option4->setChecked(true);
  } else {
    Option3->setChecked(true);
  }
  Text4->setEnabled(true);
  // Each click starts again from 0+000. Form_Load writes the saved start over it afterwards.
  Text4->setText(QStringLiteral("0+000"));
  QString base = RtkBaseOf(Text1->text(), {".txt", ".ism", ".dat", ".csv", ".ccl", ".cgh"});
  if (!Text1->text().isEmpty() && !(base.size() > 5 && base.endsWith(QStringLiteral("(单纵断)")))) {
    base += QStringLiteral("(单纵断).txt");
  }
  Text2->setText(TrimBlanks(base));
  hint(QStringLiteral("将特征地貌的加测点变成单一纵断，以左端（坐标数据第一个点）为基点，向右依次计算桩号。"));
}

// The direction handlers only show a hint. The direction itself is taken from the buttons when a
// job is made or the settings are applied.
void RTKgsybc::Option3_Click() {
  hint(QStringLiteral("处理一个直线断面数据文件，以左端点为基点，点与点之间距离不累加，形成各点的总长度。"));
}
void RTKgsybc::Option12_Click() {
  hint(QStringLiteral("处理一个折线断面数据文件，以左端点为基点，点与点之间距离累加，形成各点的总长度。"));
}
void RTKgsybc::Option13_Click() {
  hint(QStringLiteral("处理一个折线断面数据文件，以右端点为基点，点与点之间距离累加，形成各点的总长度。"));
}
// Shows a notice and changes no setting. The button stays checked, so Command5_Click would save
// the source word zhd.
void RTKgsybc::Option2_Click() {
  ui_.message(QStringLiteral("您需要那种横断数据格式,这是给您留的!"), Buttons::Ok, Icon::Information,
              QStringLiteral("Velmora信息提示"));
}
// While Option19 is checked there is no target, and Command5_Click keeps the earlier targetCode_.
void RTKgsybc::Option19_Click() { Option2_Click(); }

// The output name depends on the target, so without one no file is asked for.
void RTKgsybc::Command1_Click() {
  if (!selectedTarget()) return;
  const QString name = AskOpenFileName(this, QStringLiteral("打开坐标数据文件"), kInputFilter);
  if (name.isEmpty()) return;
  InputChosen(name);
}

// Takes the name as given, without a dialog, and proposes an output name that replaces the one in
// Text2. For ccl and djgd an empty base leaves Text2 as it was.
void RTKgsybc::InputChosen(const QString& name) {
  Text1->setText(name);
  const QString base = RtkBaseOf(name, {".txt", ".ism", ".dat", ".csv", ".ccl", ".cgh"});
  const std::optional<RtkTarget> target = selectedTarget();
  if (target == RtkTarget::Ccl && !base.isEmpty()) {
    Text2->setText(DropRawWord(DropCoordinateWord(base)) + QStringLiteral(".ccl"));
    hint(QStringLiteral("一步成自动形成标准的*.ccl文件"));
  } else if (target == RtkTarget::Djgd && !base.isEmpty()) {
    const QString b = DropRawWord(DropCoordinateWord(base));
    Text2->setText(b.endsWith(QStringLiteral("(点距高代)")) ? b : b + QStringLiteral("(点距高代).txt"));
    hint(QStringLiteral("RTK坐标格式改算分两步，先改算为点距高代！"));
  } else if (target == RtkTarget::Zd) {
    // The profile keeps the base as it is; the two other targets first pass it through
    // DropCoordinateWord and DropRawWord.
    Text2->setText(base.endsWith(QStringLiteral("(单纵断)")) ? base : base + QStringLiteral("(单纵断).txt"));
    hint(QStringLiteral("RTK坐标格式改算纵断桩号形式！"));
  }
}

// Puts the chosen name into Text2 and writes nothing. Whether existing files may be replaced is
// asked when the run is started, for typed names too.
void RTKgsybc::Command2_Click() {
  const std::optional<RtkTarget> target = selectedTarget();
  if (!target) return;
  const QString filter =
      *target == RtkTarget::Ccl
          ? QStringLiteral("Ccl files(*.ccl)|*.ccl|all files(*.*)|*.*|Cass files(*.dat)|*.dat|ZHD files(*.ism)|*.ism|excl files(*.csv)|*.csv")
          : QStringLiteral("txt files(*.txt)|*.txt|all files(*.*)|*.*|Cass files(*.dat)|*.dat|ZHD files(*.ism)|*.ism|excl files(*.csv)|*.csv");
  const QString name = AskSaveFileName(this, QStringLiteral("打开保存文件窗口(deruda）"), filter);
  if (name.isEmpty()) return;
  Text2->setText(name);
}

// Tests both limit boxes and passes each one's label caption along with it. Command5_Click relies
// on this before it reads them with CheckedBoxValue.
bool RTKgsybc::LimitBoxesTyped() {
  return BoxesAreNumbers(ui_, {{Text3, BoxCaption(Label3->text())}, {Text5, BoxCaption(Label2->text())}}, kErrorTitle);
}

// The boxes as the user left them, read as declared (RtkOneStepControls), with the limit boxes' captions.
RtkOneStepBoxes RTKgsybc::Boxes() const {
  RtkOneStepBoxes boxes;
  ReadControls(*this, RtkOneStepControls(), boxes);
  boxes.offsetName = BoxCaption(Label3->text());
  boxes.depthName = BoxCaption(Label2->text());
  return boxes;
}

// Makes the job, asks about existing files, then runs. The order matters: job() is read only once
// JobMadeIn has accepted the result, and a refusal at either step returns before the run starts.
// The settings file is not written here, so what the run leaves in the record and in modeCode_ is
// saved only by Command5_Click.
void RTKgsybc::Command3_Click() {
  const auto made = MakeRtkOneStepJob(Boxes());
  if (!JobMadeIn(this, ui_, made)) return;
  const RtkOneStepJob& job = made.job();
  // Set before the question about replacing files, so the direction is remembered even if the user
  // declines. A later change of target then shows this direction.
  modeCode_ = RtkDirectionCode(job.direction);
  // One question names every file the run will replace.
  if (!MayReplaceRtkOneStepOutputs(job, ui_)) {
    hint(QStringLiteral("现保存的文件名已经存在，请另起保存的文件名！"));
    return;
  }
  const RtkOneStepResult result = RunRtkOneStep(job, ui_, *this, Parallelism::Usable());
  // The limit the run took is the one 点位偏移进行改正 shows when ticked again.
  if (result.end != RtkOneStepEnd::Refused) state_.rtk.RtkOffsetLimit = job.RtkOffsetLimit;
}

void RTKgsybc::Command4_Click() { WindowRegistry::Unload(this); }

// Saves the boxes as the settings for the next opening. The limit boxes are tested first, so a
// refused number leaves the record, the words and the file untouched.
void RTKgsybc::Command5_Click() {
  RtkJob& rtk = state_.rtk;
  if (!LimitBoxesTyped()) return;
  rtk.RtkOffsetLimit = CheckedBoxValue(Text3);
  // Neither arrangement chosen (the target zd) is written as the word for off.
  QLatin1String arrangement = FlagWord(false);
  if (Option14->isChecked()) arrangement = RtkArrangementWord(RtkArrangementForm::Heng);
  if (Option15->isChecked()) arrangement = RtkArrangementWord(RtkArrangementForm::Shu);
  if (Option1->isChecked()) RtkSourceKind_ = QStringLiteral("nf");
  if (Option2->isChecked()) RtkSourceKind_ = QStringLiteral("zhd");
  // A group with nothing checked does not overwrite its word. The same holds for the source, the
  // target and the water handling, so the file keeps the last known word.
  if (const QString mode = selectedMode(); !mode.isEmpty()) modeCode_ = mode;
  if (const std::optional<RtkTarget> target = selectedTarget()) targetCode_ = RtkTargetWord(*target);
  if (const QString water = selectedWater(); !water.isEmpty()) waterWord_ = water;
  rtk.RtkCheckFlag = Check2->isChecked();
  rtk.RtkYesNoOption = Check3->isChecked();
  rtk.DepthMode = CheckedBoxValue(Text5);
  SettingsWriter w;
  // The same thirteen values in the order in which Form_Load reads them. Text4 is emptied for ccl
  // and djgd, so the start station is saved blank then; Form_Load shows it only for the target zd.
  w.text(RtkSourceKind_)
      .text(modeCode_)
      .number(rtk.RtkCategoryIndex)
      .number(rtk.RtkOffsetLimit)
      .number(state_.check.PreviewScaleH)
      .text(targetCode_)
      .text(arrangement)
      .text(FlagWord(Check1->isChecked()))
      .text(FlagWord(rtk.RtkCheckFlag))
      .text(TrimBlanks(Text4->text()))
      .text(waterWord_)
      .number(rtk.DepthMode)
      .text(FlagWord(rtk.RtkYesNoOption));
  SaveSettingsAndTell(ui_, w, SettingsFileName());
}

// The help is a window of its own, opened by its name through the window context.
void RTKgsybc::Command6_Click() { context_.windows.show(QStringLiteral("rtk_jg")); }

}  // namespace velmora
