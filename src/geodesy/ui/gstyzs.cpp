/*
 * Collects the files, meridian and format options for a forward projection of many points and
 * starts the computation. The constructor sets defaults and then lets the settings file override
 * them; Command6_Click writes that file in the order loadSettings reads it. boxes() reads the
 * widgets for both the job and the settings, and it also refreshes outputCode_, which outlives a
 * click. Command3_Click turns the boxes into a job and picks one of three projection routines by
 * its system.
 */
#include "geodesy/ui/gstyzs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "geodesy/forward_projection.h"
#include "geodesy/geodesy_controls.h"
#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "geodesy/ui/geodesy_controls.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"

namespace velmora {

gstyzs::gstyzs(const WindowContext<GeodesyState>& context) : context_(context) {
  setObjectName(QStringLiteral("gstyzs"));
  setWindowTitle(QStringLiteral("多点高斯-克吕格投影正算"));
  Label3 = Named(new QLabel(QStringLiteral("文件：")), "Label3");
  Text3 = Named(new QLineEdit, "Text3");
  Command1 = Named(new QPushButton(QStringLiteral("浏览")), "Command1");
  Label4 = Named(new QLabel(QStringLiteral("保存：")), "Label4");
  Text4 = Named(new QLineEdit, "Text4");
  Command2 = Named(new QPushButton(QStringLiteral("浏览")), "Command2");
  Frame1 = Named(new QGroupBox, "Frame1");
  Label1 = Named(new QLabel(QStringLiteral("子午线的经度="), Frame1), "Label1");
  Text1 = Named(new QLineEdit(QStringLiteral("129"), Frame1), "Text1");
  Option1 = GeodesyOption("54北京坐标系", "Option1");
  Option10 = GeodesyOption("80西安坐标系", "Option10");
  Option9 = GeodesyOption("54北京坐标系(pc-1500版)", "Option9");
  Option12 = GeodesyOption("计算 Y 值(含加常数500公里)", "Option12");
  Option3 = GeodesyOption("计算 y 的自然值", "Option3");
  Option4 = GeodesyOption("NO，B ，L", "Option4");
  Option14 = GeodesyOption("NO，L，B ", "Option14");
  Option7 = GeodesyOption("NO，B ，L ，H", "Option7");
  Option5 = GeodesyOption("NO ，N ， E", "Option5");
  Option8 = GeodesyOption("NO，N ，E ，H", "Option8");
  Option6 = GeodesyOption("南方CASS(*.dat)", "Option6");
  Option11 = GeodesyOption("名称待定", "Option11");
  Option2 = GeodesyOption("度分秒", "Option2");
  Option13 = GeodesyOption("十进制", "Option13");
  // One default for each of the five option frames. They hold only where the settings name no
  // other option: the first-run file replaces Option9 by Option1, Option3 by Option12 and Option5
  // by Option6, while Option4 and Option2 stay.
  for (QRadioButton* o : {Option9, Option3, Option4, Option5, Option2}) o->setChecked(true);
  Frame4 = Named(new QGroupBox, "Frame4");
  Check3 = Named(new QCheckBox(QStringLiteral("生成报告文件(*.zsb)"), Frame4), "Check3");
  Check3->setChecked(true);
  Command3 = Named(new QPushButton(QStringLiteral("确 定")), "Command3");
  Command4 = Named(new QPushButton(QStringLiteral("退 出")), "Command4");
  Command5 = Named(new QPushButton(QStringLiteral("帮 助")), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("应 用")), "Command6");
  StatusBar1 = Named(new QStatusBar, "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  auto* files = new QGridLayout;
  files->addWidget(Label3, 0, 0);
  files->addWidget(Text3, 0, 1);
  files->addWidget(Command1, 0, 2);
  files->addWidget(Label4, 1, 0);
  files->addWidget(Text4, 1, 1);
  files->addWidget(Command2, 1, 2);
  auto* meridian = new QHBoxLayout(Frame1);
  meridian->addWidget(Label1);
  meridian->addWidget(Text1);
  auto* report = new QHBoxLayout(Frame4);
  report->addWidget(Check3);
  auto* options = new QGridLayout;
  options->addWidget(Frame1, 0, 0);
  options->addWidget(GeodesyOptionFrame(QStringLiteral("坐标系统"), {Option1, Option10, Option9}), 1, 0);
  options->addWidget(GeodesyOptionFrame(QStringLiteral("y 值特性"), {Option12, Option3}), 2, 0);
  options->addWidget(GeodesyOptionFrame(QStringLiteral("数据格式"), {Option4, Option14, Option7}), 0, 1);
  options->addWidget(GeodesyOptionFrame(QStringLiteral("保存格式"), {Option5, Option8, Option6, Option11}), 1, 1);
  options->addWidget(GeodesyOptionFrame(QStringLiteral("经纬度单位"), {Option2, Option13}), 2, 1);
  options->addWidget(Frame4, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command3, Command4, Command5, Command6}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(files);
  main->addLayout(options);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &gstyzs::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &gstyzs::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &gstyzs::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &gstyzs::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &gstyzs::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &gstyzs::Command6_Click);

  SetTwipsGeometry(this, 50, 2000, 6500, 6750);
  StatusBar1->showMessage(QStringLiteral("由 B、L 换算为 x、y 。 其中B为北纬，L为东经。"));
  // Comes last because it counts on the frames: radio buttons exclude each other only among
  // siblings, so a default gives way to the stored choice only once a frame holds both.
  loadSettings();
}

// Reads seven values strictly by position: layout, system, y constant, meridian, report flag,
// output code, unit. Command6_Click and the first-run defaults must keep this order, or later
// values land in the wrong field. An unknown option word checks nothing and leaves the
// constructor's default.
void gstyzs::loadSettings() {
  if (!SettingsFileExists(kForwardSettings)) {
    SettingsWriter w;
    for (const char* v : {"pm", "54", "500", "129", "y", "cass", "jwd"}) w.text(QLatin1String(v));
    w.save(kForwardSettings);
  }
  SettingsReader r;
  r.open(kForwardSettings);
  const QString layout = r.text();
  if (layout == u"pm") Option4->setChecked(true);
  if (layout == u"nlb") Option14->setChecked(true);
  if (layout == u"xb") Option7->setChecked(true);
  const QString system = r.text();
  if (system == u"54") Option1->setChecked(true);
  if (system == u"54pc") Option9->setChecked(true);
  if (system == u"80") Option10->setChecked(true);
  // Only 500 is acted on. The 0 saved for natural y works because the constructor has already
  // checked Option3, so changing that default would break the reading of 0.
  if (r.number() == 500) Option12->setChecked(true);
  Text1->setText(PlainNumber(r.number()));
  Check3->setChecked(ReadFlag(r, false));
  // Kept even if no option carries it, since Option11 has no code of its own and works with the
  // one held here.
  outputCode_ = r.text();
  if (outputCode_ == u"pm") Option5->setChecked(true);
  if (outputCode_ == u"xb") Option8->setChecked(true);
  if (outputCode_ == u"cass") Option6->setChecked(true);
  const QString unit = r.text();
  if (unit == u"jwd") Option2->setChecked(true);
  if (unit == u"sjz") Option13->setChecked(true);
}

// Not const, because it updates outputCode_ from the selected option. With Option11 none of the
// three tests applies and the last code remains: if the settings gave cass and OK was then pressed
// with Option5, the code is pm, and Option11 yields ForwardRows::Plain.
ForwardBoxes gstyzs::boxes() {
  if (Option5->isChecked()) outputCode_ = QStringLiteral("pm");
  if (Option8->isChecked()) outputCode_ = QStringLiteral("xb");
  if (Option6->isChecked()) outputCode_ = QStringLiteral("cass");
  ForwardBoxes b;
  // Option11 writes the rows of the code the settings gave (none for a code no option carries).
  b.rows = outputCode_ == u"pm"     ? ForwardRows::Plain
           : outputCode_ == u"xb"   ? ForwardRows::WithHeight
           : outputCode_ == u"cass" ? ForwardRows::Cass
                                    : ForwardRows::None;
  ReadControls(*this, ForwardControls(), b);
  return b;
}

void gstyzs::Command1_Click() {
  const QString name =
      AskOpenFileName(this, QStringLiteral("打开原始数据文件窗口(高斯投影正算）"),
                      QStringLiteral("text files(*.txt)|*.txt|all files(*.*)|*.*|excel files(*.csv)|*.csv"));
  if (name.isEmpty()) return;
  Text3->setText(name);
  // Option11 leaves the output name alone. Otherwise each new input overwrites it with a
  // suggestion that depends on whether Option6 is on at this moment; a later change of option does
  // not renew it.
  if (Option11->isChecked()) return;
  Text4->setText(ForwardOutputSuggestion(name, Option6->isChecked()));
}

void gstyzs::Command2_Click() {
  // The same four types in two orders, so that the one matching the chosen output format heads the
  // list.
  const QString filter =
      Option6->isChecked()
          ? QStringLiteral("Cass files(*.dat)|*.dat|text files(*.txt)|*.txt|all files(*.*)|*.*|excel files(*.csv)|*.csv")
          : QStringLiteral("text files(*.txt)|*.txt|Cass files(*.dat)|*.dat|all files(*.*)|*.*|excel files(*.csv)|*.csv");
  const QString name = AskSaveFileName(this, QStringLiteral("打开保存数据文件窗口(高斯投影正算）"), filter);
  if (!name.isEmpty()) Text4->setText(name);
}

void gstyzs::Command3_Click() {
  Ui& ui = context_.ui;
  const Made<ForwardJob> made = MakeForwardJob(boxes());
  if (!JobMadeIn(this, ui, made)) return;
  // The routine receives the closing of the window as an action, so this method does not unload
  // after the call.
  const WindowAction unload = [this] { WindowRegistry::Unload(this); };
  const ForwardJob& job = made.job();
  const Parallelism parallelism = Parallelism::Usable();
  // Follows the option words of Command6_Click: 54pc is Series54, 54 is Numeric54 and 80 is
  // Numeric80. There is no default branch, so a further system needs its own case or OK would do
  // nothing.
  switch (job.system) {
    case ForwardSystem::Series54: GaussForwardMultiSeries54(job, ui, unload, parallelism); break;
    case ForwardSystem::Numeric80: GaussForwardMulti80(job, ui, unload, parallelism); break;
    case ForwardSystem::Numeric54: GaussForwardMulti54(job, ui, unload, parallelism); break;
  }
}

void gstyzs::Command4_Click() { WindowRegistry::Unload(this); }

void gstyzs::Command5_Click() { context_.windows.show(QStringLiteral("hdjssm")); }

void gstyzs::Command6_Click() {
  // Checked first: without a usable meridian nothing is written and the existing settings stay.
  // The unit option decides how the text is read, as degrees, minutes and seconds unless Option13
  // is on.
  const std::optional<double> meridian =
      MeridianBox(context_.ui, Text1, QStringLiteral("中央子午线"), !Option13->isChecked(), kForwardTitle);
  if (!meridian) return;
  // Must run before the writer takes outputCode_, which it refreshes. With Option11 the older code
  // is saved, so after cass the window reopens with Option6 checked, not Option11.
  const ForwardBoxes b = boxes();
  SettingsWriter w;
  w.text(b.layout == ForwardLayout::Lb ? QStringLiteral("nlb") : b.layout == ForwardLayout::Blh ? QStringLiteral("xb") : QStringLiteral("pm"))
      .text(b.system == ForwardSystem::Numeric54   ? QStringLiteral("54")
            : b.system == ForwardSystem::Numeric80 ? QStringLiteral("80")
                                                   : QStringLiteral("54pc"))
      .number(b.yWith500km ? 500 : 0)
      .text(PlainNumber(*meridian))
      .text(FlagWord(b.report))
      .text(outputCode_)
      .text(b.dms ? QStringLiteral("jwd") : QStringLiteral("sjz"));
  SaveSettingsAndTell(context_.ui, w, kForwardSettings, kForwardTitle);
}

}  // namespace velmora
