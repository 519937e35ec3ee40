/*
 * Builds a window that converts one angle between degrees-minutes-seconds boxes and a decimal box,
 * and starts the conversion of an angle file. The two single-angle handlers work straight from the
 * line edits: each clears its result side first, checks the typed values, then writes the result
 * and a status text. The file path instead runs from the browse handlers, which fill the name
 * boxes, through boxes(), which collects the controls, to a job that must be made successfully
 * before the file is converted.
 */
#include "geodesy/ui/jiaodudanwei.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "geodesy/angle_file.h"
#include "geodesy/angle_text.h"
#include "geodesy/geodesy_controls.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "geodesy/ui/geodesy_controls.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "geodesy/geodesy_state.h"

namespace velmora {

namespace {
// Captions and patterns alternate, split by '|', so an added file kind needs both parts. The open
// and save dialogs share this text.
const QString kAngleFilter = QStringLiteral("text files(*.txt)|*.txt|all files(*.*)|*.*|excel files(*.csv)|*.csv");

// Adding the buttons to a layout installed on the group box makes them its children. Qt's radio
// buttons exclude one another among siblings, so a choice in one frame leaves the other frames
// alone.
QGroupBox* Frame(const QString& caption, const char* name, std::initializer_list<QRadioButton*> options) {
  auto* frame = Named(new QGroupBox(caption), name);
  auto* layout = new QVBoxLayout(frame);
  for (QRadioButton* o : options) layout->addWidget(o);
  return frame;
}
}  // namespace

jiaodudanwei::jiaodudanwei(const WindowContext<GeodesyState>& context) : context_(context) {
  setObjectName(QStringLiteral("jiaodudanwei"));
  setWindowTitle(QStringLiteral("角度单位互算"));
  Frame1 = Named(new QGroupBox(QStringLiteral("单点角度单位互算")), "Frame1");
  Text1 = Named(new QLineEdit(QStringLiteral("131")), "Text1");
  Label1 = Named(new QLabel(QStringLiteral("度")), "Label1");
  Text2 = Named(new QLineEdit(QStringLiteral("30")), "Text2");
  Label2 = Named(new QLabel(QStringLiteral("分")), "Label2");
  Text3 = Named(new QLineEdit(QStringLiteral("30")), "Text3");
  Label3 = Named(new QLabel(QStringLiteral("秒")), "Label3");
  Command1 = Named(new QPushButton(QStringLiteral("变成十进制(向左)")), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("换为度分秒(向右)")), "Command2");
  Text4 = Named(new QLineEdit, "Text4");
  Label4 = Named(new QLabel(QStringLiteral("度")), "Label4");
  auto* single = new QHBoxLayout(Frame1);
  // The element type is spelled out because line edits, labels and buttons have different pointer
  // types, from which no common list type would be deduced. The list order is the order from left
  // to right.
  for (QWidget* w : std::initializer_list<QWidget*>{Text1, Label1, Text2, Label2, Text3, Label3, Command1, Command2,
                                                     Text4, Label4}) {
    single->addWidget(w);
  }
  Label5 = Named(new QLabel(QStringLiteral("源文件名：")), "Label5");
  Text5 = Named(new QLineEdit, "Text5");
  Command3 = Named(new QPushButton(QStringLiteral("浏 览")), "Command3");
  Option1 = GeodesyOption("点名，经度L，纬度B", "Option1");
  Option2 = GeodesyOption("点名，纬度B，经度L", "Option2");
  Option3 = GeodesyOption("名称待定1", "Option3");
  Option4 = GeodesyOption("名称待定2", "Option4");
  Option5 = GeodesyOption("十进制", "Option5");
  Option6 = GeodesyOption("度分秒", "Option6");
  Option7 = GeodesyOption("点名，经度L，纬度B", "Option7");
  Option8 = GeodesyOption("点名，纬度B，经度L", "Option8");
  Option9 = GeodesyOption("名称待定3", "Option9");
  Option10 = GeodesyOption("名称待定4", "Option10");
  Option11 = GeodesyOption("度分秒", "Option11");
  Option12 = GeodesyOption("十进制", "Option12");
  // One button from each of the four frames is checked, so no group starts without a choice. A
  // button added to a frame needs no change here, but a new frame does.
  for (QRadioButton* o : {Option1, Option5, Option7, Option11}) o->setChecked(true);
  Frame2 = Frame(QStringLiteral("源数据格式"), "Frame2", {Option1, Option2, Option3, Option4});
  Frame3 = Frame(QStringLiteral("源角度单位"), "Frame3", {Option5, Option6});
  Frame4 = Frame(QStringLiteral("目标数据格式"), "Frame4", {Option7, Option8, Option9, Option10});
  Frame5 = Frame(QStringLiteral("目标角度单位"), "Frame5", {Option11, Option12});
  Label6 = Named(new QLabel(QStringLiteral("保存文件：")), "Label6");
  Text6 = Named(new QLineEdit, "Text6");
  Command4 = Named(new QPushButton(QStringLiteral("浏 览")), "Command4");
  Command5 = Named(new QPushButton(QStringLiteral("确 定")), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("退 出")), "Command6");
  Command7 = Named(new QPushButton(QStringLiteral("应 用")), "Command7");
  Command8 = Named(new QPushButton(QStringLiteral("帮 助")), "Command8");
  StatusBar1 = Named(new QStatusBar, "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  auto* files = new QGridLayout;
  files->addWidget(Label5, 0, 0);
  files->addWidget(Text5, 0, 1, 1, 2);
  files->addWidget(Command3, 0, 3);
  files->addWidget(Frame2, 1, 0, 1, 2);
  files->addWidget(Frame3, 1, 2, 1, 2);
  files->addWidget(Frame4, 2, 0, 1, 2);
  files->addWidget(Frame5, 2, 2, 1, 2);
  files->addWidget(Label6, 3, 0);
  files->addWidget(Text6, 3, 1, 1, 2);
  files->addWidget(Command4, 3, 3);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command5, Command6, Command7, Command8}) buttons->addWidget(b);
  // This layout belongs to the window, while the files and buttons layouts were made without a
  // parent. Adding them here gives their widgets to the window, which then owns and deletes them.
  auto* main = new QVBoxLayout(this);
  main->addWidget(Frame1);
  main->addLayout(files);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  // The handlers are ordinary methods, not declared slots; connecting by member pointer accepts
  // them and checks the signatures at compile time.
  connect(Command1, &QPushButton::clicked, this, &jiaodudanwei::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &jiaodudanwei::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &jiaodudanwei::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &jiaodudanwei::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &jiaodudanwei::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &jiaodudanwei::Command6_Click);
  connect(Command7, &QPushButton::clicked, this, &jiaodudanwei::Command7_Click);
  connect(Command8, &QPushButton::clicked, this, &jiaodudanwei::Command8_Click);

  SetTwipsGeometry(this, 50, 2000, 9000, 6900);
  StatusBar1->clearMessage();
}

void jiaodudanwei::Command1_Click() {
  Ui& ui = context_.ui;
  Text4->clear();  // a refused angle leaves no earlier result beside it
  // The boxes are read one at a time, and the first without a number ends the handler, so later
  // boxes are not read and Text4 stays empty.
  const std::optional<double> d = BoxNumber(ui, Text1, QStringLiteral("度"), kAngleUnitTitle);
  if (!d) return;
  const std::optional<double> m = BoxNumber(ui, Text2, QStringLiteral("分"), kAngleUnitTitle);
  if (!m) return;
  const std::optional<double> s = BoxNumber(ui, Text3, QStringLiteral("秒"), kAngleUnitTitle);
  if (!s) return;
  // The test is written as a negated "less than" so that a NaN, for which every comparison is
  // false, is refused along with values at or beyond the limit.
  if (!(std::fabs(*d) < kMaxDmsDegrees)) {
    ui.message(QStringLiteral("度超出范围，检查数据：") + ShortExcerpt(Text1->text()), Buttons::Ok, Icon::Critical,
               kAngleUnitTitle);
    return;
  }
  // Minutes and seconds carry no sign of their own: 59.9 passes, while 60 and -1 are refused. A
  // minus is accepted on the degrees alone.
  if (!(*m >= 0 && *m < 60 && *s >= 0 && *s < 60)) {
    ui.message(QStringLiteral("分、秒应在0至60之间（不含60），检查数据：") + ShortExcerpt(Text2->text()) +
                   QStringLiteral("′") + ShortExcerpt(Text3->text()) + QStringLiteral("″"),
               Buttons::Ok, Icon::Critical, kAngleUnitTitle);
    return;
  }
  // The sign belongs to the whole angle: −1°30′ is −1.5°, and −0°30′ (a minus before 0 degrees) −0.5°.
  const bool negative = std::signbit(*d) || TrimBlanks(Text1->text()).startsWith(u'-');
  // The parts are summed without a sign, which is applied to the total afterwards. For 131, 30, 30
  // this is 131 + 0.5 + 0.00833, about 131.50833. Adding 30 minutes directly to -1 would give -0.5
  // instead of -1.5.
  const double magnitude = std::fabs(*d) + *m / 60 + *s / 3600;
  Text4->setText(FormatMask(negative ? -magnitude : magnitude, u"####0.00#########"));
  StatusBar1->showMessage(QStringLiteral("将度分秒换算成以度为单位、十进制度的结果！"));
}

// The three result boxes are set to 0 before Text4 is read, so a refused value leaves zeros there
// and not the parts of an earlier angle.
void jiaodudanwei::Command2_Click() {
  for (QLineEdit* box : {Text1, Text2, Text3}) box->setText(QStringLiteral("0"));
  const std::optional<double> typed = BoxNumber(context_.ui, Text4, QStringLiteral("十进制度"), kAngleUnitTitle);
  if (!typed) return;
  const double d = *typed;
  if (d == 0) {
    context_.ui.message(QStringLiteral("十进制数据等于零没有意义，请重新选择！"), Buttons::Ok, Icon::Critical,
                        kAngleUnitTitle);
    return;
  }
  // The same limit as in Command1_Click applies to either sign, and the negated form refuses a NaN
  // too. It must come before the split into parts.
  if (!(std::fabs(d) < kMaxDmsDegrees)) {
    context_.ui.message(QStringLiteral("十进制度超出范围，检查数据：") + ShortExcerpt(Text4->text()), Buttons::Ok,
                        Icon::Critical, kAngleUnitTitle);
    return;
  }
  const DmsBoxes b = DegreesToDmsBoxes(d);
  Text1->setText(b.degrees);
  Text2->setText(b.minutes);
  Text3->setText(b.seconds);
  StatusBar1->showMessage(QStringLiteral("将十进制度换算成度分秒的结果！"));
}

// The chosen name goes into the save box as well, replacing whatever stood there. An output chosen
// through Command4_Click therefore has to be picked after the input; a cancelled dialog changes
// neither box.
void jiaodudanwei::Command3_Click() {
  const QString name = AskOpenFileName(this, QStringLiteral("打开原始数据文件窗口(角度单位互算）"), kAngleFilter);
  if (name.isEmpty()) return;
  Text5->setText(name);
  Text6->setText(name);
}

void jiaodudanwei::Command4_Click() {
  const QString name = AskSaveFileName(this, QStringLiteral("打开保存数据文件窗口(角度单位互算）"), kAngleFilter);
  if (!name.isEmpty()) Text6->setText(name);
}

// The controls are read afresh on each click, so names typed by hand count as much as browsed
// ones. made.job() is used only after JobMadeIn has returned true; otherwise the handler ends
// before the conversion.
void jiaodudanwei::Command5_Click() {
  const Made<AngleFileJob> made = MakeAngleFileJob(boxes());
  if (!JobMadeIn(this, context_.ui, made)) return;
  ConvertAngleFileToDms(made.job(), context_.ui);
}

// Which control feeds which member is decided by the AngleFileControls() table, not here, so a
// change to the file controls has to be matched there.
AngleFileBoxes jiaodudanwei::boxes() const {
  AngleFileBoxes b;
  ReadControls(*this, AngleFileControls(), b);
  return b;
}

void jiaodudanwei::Command6_Click() { WindowRegistry::Unload(this); }
void jiaodudanwei::Command7_Click() {}
void jiaodudanwei::Command8_Click() {}

}  // namespace velmora
