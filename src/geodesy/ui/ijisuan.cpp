/*
 * Works out the i angle of a level from two distances and four staff readings, as a calculator
 * that stores nothing. Command1_Click drives it: old results are cleared, boxes() gathers the
 * entries, MakeIAngleJob accepts or refuses them, and ComputeIAngle returns the result texts or
 * nothing. The window opens with a worked example, which Command4_Click can bring back after other
 * values have been typed.
 */
#include "geodesy/ui/ijisuan.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <iterator>
#include <optional>
#include <utility>

#include "geodesy/geodesy_controls.h"
#include "geodesy/level_iangle.h"
#include "geodesy/ui/geodesy_controls.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "geodesy/geodesy_state.h"
#include "platform/ui/job_refusal.h"

namespace velmora {

// The sample distances and readings given here are repeated in Command4_Click, so a change to the
// example has to be made in both places. The result fields start empty because nothing is computed
// on opening.
ijisuan::ijisuan(const WindowContext<GeodesyState>& context) : context_(context) {
  setObjectName(QStringLiteral("ijisuan"));
  setWindowTitle(QStringLiteral("i 角计算"));
  auto label = [](const QString& text, const char* name) { return Named(new QLabel(text), name); };
  auto box = [](const QString& text, const char* name) { return Named(new QLineEdit(text), name); };

  Label28 = label(QStringLiteral("近距离D1="), "Label28");
  Text1 = box(QStringLiteral("6.8"), "Text1");
  Label30 = label(QStringLiteral("远距离D2="), "Label30");
  Text2 = box(QStringLiteral("40.3"), "Text2");
  Label1 = label(QStringLiteral("仪器站"), "Label1");
  Label2 = label(QStringLiteral("I1"), "Label2");
  Label3 = label(QStringLiteral("I2"), "Label3");
  Label12 = label(QStringLiteral("观测次序"), "Label12");
  Label13 = label(QStringLiteral("A尺读数a1"), "Label13");
  Label14 = label(QStringLiteral("B尺读数b1"), "Label14");
  Label4 = label(QStringLiteral("A尺读数a2"), "Label4");
  Label5 = label(QStringLiteral("B尺读数b2"), "Label5");
  Label6 = label(QStringLiteral("中数(mm)"), "Label6");
  Text3 = box(QStringLiteral("1484.2"), "Text3");
  Text4 = box(QStringLiteral("1487.8"), "Text4");
  Text5 = box(QStringLiteral("1510.8"), "Text5");
  Text6 = box(QStringLiteral("1516.8"), "Text6");
  Label7 = label(QStringLiteral("a-b(mm)"), "Label7");
  Text7 = box(QString(), "Text7");
  Text8 = box(QString(), "Text8");
  // For the sample readings, a1-b1 = 1484.2-1487.8 = -3.6 and a2-b2 = 1510.8-1516.8 = -6.0, so
  // this formula gives (-6.0+3.6)/2 = -1.2 mm.
  Label8 = label(QStringLiteral("△=[(a2-b2)-(a1-b1)]/2="), "Label8");
  Label11 = label(QString(), "Label11");
  // The formula divides by D2-D1, so the two distances must differ; the sample has 40.3-6.8 =
  // 33.5.
  Label10 = label(QStringLiteral("i″=△×p\"/(D2-D1)-1.61×10-5×(D1+D2)="), "Label10");
  Label9 = label(QString(), "Label9");
  Image1 = label(QString(), "Image1");  // no picture is stored with the window
  Command1 = Named(new QPushButton(QStringLiteral("计 算")), "Command1");
  Command4 = Named(new QPushButton(QStringLiteral("算 例1")), "Command4");
  Command5 = Named(new QPushButton(QStringLiteral("清 空")), "Command5");
  Command2 = Named(new QPushButton(QStringLiteral("应 用")), "Command2");
  Command3 = Named(new QPushButton(QStringLiteral("退 出")), "Command3");
  Label15 = label(QStringLiteral("本表作用：将外业观测的数据计算平均中数后，输入本界面，显示i角值(相当于计算器)。"),
                  "Label15");
  Label15->setWordWrap(true);
  StatusBar1 = Named(new QStatusBar, "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  auto* distances = new QGridLayout;
  distances->addWidget(Label28, 0, 0);
  distances->addWidget(Text1, 0, 1);
  distances->addWidget(Label30, 1, 0);
  distances->addWidget(Text2, 1, 1);
  auto* table = new QGridLayout;
  // Column 0 holds the row captions, columns 1 and 2 belong to station I1, and columns 3 and 4 to
  // I2. That is why each a-b field spans two columns, under the pair of readings it is taken from.
  table->addWidget(Label1, 0, 0);
  table->addWidget(Label2, 0, 1, 1, 2);
  table->addWidget(Label3, 0, 3, 1, 2);
  table->addWidget(Label12, 1, 0);
  table->addWidget(Label13, 1, 1);
  table->addWidget(Label14, 1, 2);
  table->addWidget(Label4, 1, 3);
  table->addWidget(Label5, 1, 4);
  table->addWidget(Label6, 2, 0);
  table->addWidget(Text3, 2, 1);
  table->addWidget(Text4, 2, 2);
  table->addWidget(Text5, 2, 3);
  table->addWidget(Text6, 2, 4);
  table->addWidget(Label7, 3, 0);
  table->addWidget(Text7, 3, 1, 1, 2);
  table->addWidget(Text8, 3, 3, 1, 2);
  table->addWidget(Label8, 4, 0, 1, 3);
  table->addWidget(Label11, 4, 3, 1, 2);
  table->addWidget(Label10, 5, 0, 1, 3);
  table->addWidget(Label9, 5, 3, 1, 2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command4, Command5, Command2, Command3}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(distances);
  main->addLayout(table);
  main->addWidget(Image1);
  main->addLayout(buttons);
  main->addWidget(Label15);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &ijisuan::Command1_Click);
  connect(Command4, &QPushButton::clicked, this, &ijisuan::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &ijisuan::Command5_Click);
  connect(Command2, &QPushButton::clicked, this, &ijisuan::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &ijisuan::Command3_Click);

  SetTwipsGeometry(this, 50, 2000, 8350, 9300);
  StatusBar1->showMessage(QStringLiteral(" 该公式来源GB/T 12898 -2009 《国家三、四等水准测量规范》"));
}

// There are two ways to fail: entries that make no job, and a job for which no result can be
// given. Both return with the four result fields blank.
void ijisuan::Command1_Click() {
  // A refused calculation leaves no earlier result beside the new readings.
  for (QLineEdit* box : {Text7, Text8}) box->clear();
  Label11->clear();
  Label9->clear();
  const Made<IAngleInputs> made = MakeIAngleJob(boxes());
  if (!JobMadeIn(this, context_.ui, made)) return;
  // An empty optional means the entries were accepted but gave no usable result, so it has to be
  // tested before t is read below.
  const std::optional<IAngleTexts> t = ComputeIAngle(made.job());
  if (!t) {
    context_.ui.message(kIAngleOutOfRange, Buttons::Ok, Icon::Critical, kIAngleTitle);
    return;
  }
  Text7->setText(t->h1);
  Text8->setText(t->h2);
  Label11->setText(t->delta);
  Label9->setText(t->iAngle);
}

// Starts from a fresh struct on each call, so nothing carries over from an earlier calculation.
// Whether the entries make a job is decided afterwards by MakeIAngleJob.
IAngleBoxes ijisuan::boxes() const {
  IAngleBoxes b;
  ReadControls(*this, IAngleControls(), b);
  return b;
}

// Restores the inputs without calculating. The results are cleared because they would belong to
// the readings just replaced; Command1_Click has to be run to fill them again.
void ijisuan::Command4_Click() {
  Text1->setText(QStringLiteral("6.8"));
  Text2->setText(QStringLiteral("40.3"));
  Text3->setText(QStringLiteral("1484.2"));
  Text4->setText(QStringLiteral("1487.8"));
  Text5->setText(QStringLiteral("1510.8"));
  Text6->setText(QStringLiteral("1516.8"));
  Text7->clear();
  Text8->clear();
  Label11->clear();
  Label9->clear();
}

// Empties the distances and readings as well as the results, and no defaults come back by
// themselves; Command4_Click restores the sample.
void ijisuan::Command5_Click() {
  for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8}) box->clear();
  Label11->clear();
  Label9->clear();
}

void ijisuan::Command2_Click() {}

void ijisuan::Command3_Click() { WindowRegistry::Unload(this); }

}  // namespace velmora
