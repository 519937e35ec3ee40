/*
 * Projects one point from geographic to plane coordinates or back. The direction options rename
 * the captions of the value boxes, and boxes() takes the names of the known values from those
 * captions. A press of the arrow sends the boxes through MakeSingleProjectionJob, which may refuse
 * them, and on to ProjectSinglePoint, whose two texts fill the result boxes. No input is kept
 * outside the widgets, so each computation reads them afresh.
 */
#include "geodesy/ui/gstyzfs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include <iterator>
#include <optional>
#include <utility>

#include "geodesy/angle_text.h"
#include "geodesy/domain.h"
#include "geodesy/geodesy_controls.h"
#include "geodesy/single_point.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "geodesy/geodesy_state.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/job_refusal.h"

namespace velmora {

namespace {
// Qt keeps radio buttons exclusive among siblings, and the layout makes the frame the parent of
// both. A frame for each pair keeps direction, system and y mode independent; under one common
// parent, choosing a system would clear the direction.
QGroupBox* PairFrame(QWidget* parent, QRadioButton* a, QRadioButton* b) {
  auto* frame = new QGroupBox(parent);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(a);
  layout->addWidget(b);
  return frame;
}
}  // namespace

gstyzfs::gstyzfs(const WindowContext<GeodesyState>& context) : context_(context) {
  setObjectName(QStringLiteral("gstyzfs"));
  setWindowTitle(QStringLiteral("高斯投影单点正、反算"));

  Option1 = Named(new QRadioButton(QStringLiteral("高斯投影正算（由B，L推算X，Y）")), "Option1");
  Option2 = Named(new QRadioButton(QStringLiteral("高斯投影反算（由X，Y推算B，L）")), "Option2");
  Option3 = Named(new QRadioButton(QStringLiteral("1954年北京坐标系")), "Option3");
  Option4 = Named(new QRadioButton(QStringLiteral("1980年西安坐标系")), "Option4");
  Option5 = Named(new QRadioButton(QStringLiteral("Y去带号含常数")), "Option5");
  Option6 = Named(new QRadioButton(QStringLiteral("y 为自然值")), "Option6");
  // setChecked emits no clicked signal, so Option1_Click does not run here and the captions set
  // below must match the forward direction by themselves.
  Option1->setChecked(true);
  Option3->setChecked(true);
  Option5->setChecked(true);
  Label5 = Named(new QLabel(QStringLiteral("中央子午线（度）=")), "Label5");
  Text5 = Named(new QLineEdit(QStringLiteral("129")), "Text5");
  Label1 = Named(new QLabel(QStringLiteral("B=")), "Label1");
  Text1 = Named(new QLineEdit, "Text1");
  Label2 = Named(new QLabel(QStringLiteral("L=")), "Label2");
  Text2 = Named(new QLineEdit, "Text2");
  Label3 = Named(new QLabel(QStringLiteral("N=")), "Label3");
  Text3 = Named(new QLineEdit, "Text3");
  Label4 = Named(new QLabel(QStringLiteral("E=")), "Label4");
  Text4 = Named(new QLineEdit, "Text4");
  Command1 = Named(new QPushButton, "Command1");
  Command1->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  Command1->setDefault(true);  // the computation, for Enter: the arrow has no caption to be found by
  Command5 = Named(new QPushButton(QStringLiteral("算 例 1")), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("清 空")), "Command6");
  Command2 = Named(new QPushButton(QStringLiteral("应 用")), "Command2");
  Command3 = Named(new QPushButton(QStringLiteral("帮 助")), "Command3");
  Command4 = Named(new QPushButton(QStringLiteral("退 出")), "Command4");
  StatusBar1 = Named(new QStatusBar, "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  auto* grid = new QGridLayout;
  grid->addWidget(PairFrame(this, Option1, Option2), 0, 0);
  grid->addWidget(PairFrame(this, Option3, Option4), 0, 1);
  auto* meridianFrame = new QGroupBox(this);
  auto* meridian = new QHBoxLayout(meridianFrame);
  meridian->addWidget(Label5);
  meridian->addWidget(Text5);
  grid->addWidget(meridianFrame, 1, 0);
  grid->addWidget(PairFrame(this, Option5, Option6), 1, 1);
  auto* knownFrame = new QGroupBox(this);
  auto* known = new QGridLayout(knownFrame);
  known->addWidget(Label1, 0, 0);
  known->addWidget(Text1, 0, 1);
  known->addWidget(Label2, 1, 0);
  known->addWidget(Text2, 1, 1);
  auto* resultFrame = new QGroupBox(this);
  auto* result = new QGridLayout(resultFrame);
  result->addWidget(Command1, 0, 0, 2, 1);
  result->addWidget(Label3, 0, 1);
  result->addWidget(Text3, 0, 2);
  result->addWidget(Label4, 1, 1);
  result->addWidget(Text4, 1, 2);
  grid->addWidget(knownFrame, 2, 0);
  grid->addWidget(resultFrame, 2, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command5, Command6, Command2, Command3, Command4}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Option1, &QRadioButton::clicked, this, &gstyzfs::Option1_Click);
  connect(Option2, &QRadioButton::clicked, this, &gstyzfs::Option2_Click);
  connect(Command1, &QPushButton::clicked, this, &gstyzfs::Command1_Click);
  connect(Command5, &QPushButton::clicked, this, &gstyzfs::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &gstyzfs::Command6_Click);
  connect(Command2, &QPushButton::clicked, this, &gstyzfs::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &gstyzfs::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &gstyzfs::Command4_Click);

  SetTwipsGeometry(this, 100, 2000, 7600, 6200);
}

// The old results belong to the other direction and go, while the known values stay and are only
// renamed. clicked also fires for an option that is already on, so a second press clears the
// results too.
void gstyzfs::Option1_Click() {
  Text3->clear();
  Text4->clear();
  Label1->setText(QStringLiteral("B="));
  Label2->setText(QStringLiteral("L="));
  Label3->setText(QStringLiteral("N="));
  Label4->setText(QStringLiteral("E="));
}

// Each known caption must be a name plus one closing character, because boxes() cuts exactly one
// off.
void gstyzfs::Option2_Click() {
  Text3->clear();
  Text4->clear();
  Label1->setText(QStringLiteral("N="));
  Label2->setText(QStringLiteral("E="));
  Label3->setText(QStringLiteral("B="));
  Label4->setText(QStringLiteral("L="));
}

void gstyzfs::Command1_Click() {
  Ui& ui = context_.ui;
  const Made<SingleProjectionJob> made = MakeSingleProjectionJob(boxes());
  // Clears before JobMadeIn ends the method, so that an earlier point's results do not stand
  // beside refused input.
  if (!made) {
    Text3->clear();
    Text4->clear();
  }
  if (!JobMadeIn(this, ui, made)) return;
  const SingleProjectionJob& job = made.job();
  const QString yTitle = QStringLiteral("y 值属性错误提示");
  // A warning only: the computation goes on with the value as typed. East values below 500000 also
  // occur with the constant included, for points west of the meridian. 499000 brings the message,
  // 500000 does not.
  if (job.inverse && Option5->isChecked() && job.second < 500000) {
    ui.message(QStringLiteral("东坐标可能不含常数，应为自然值，重新选择y属性"), Buttons::Ok, Icon::Critical, yTitle);
  }
  // A natural y is the distance from the meridian, so a value above 500000 hints at a constant
  // left in. The example's 712401.425 warns here under Option6 but not under Option5.
  if (job.inverse && Option6->isChecked() && job.second > 500000) {
    ui.message(QStringLiteral("东坐标选项为自然值，当前值可能包含了常数5000000，重新选择y属性"), Buttons::Ok,
               Icon::Critical, yTitle);
  }
  const ProjectionBoxes boxes = ProjectSinglePoint(job);
  // A refusal at this stage does not end the method: the texts that came with it still replace the
  // old results.
  if (!boxes.refusal.isEmpty()) {
    ui.message(boxes.refusal, Buttons::Ok, Icon::Critical, ProjectionRefusalTitle(job.inverse));
  }
  Text3->setText(boxes.first);
  Text4->setText(boxes.second);
}

SingleProjectionBoxes gstyzfs::boxes() const {
  SingleProjectionBoxes b;
  // "B=" gives "B", and after Option2_Click "N=" gives "N", so the names follow the direction
  // without a look at the options.
  b.firstName = Label1->text().chopped(1);
  b.secondName = Label2->text().chopped(1);
  ReadControls(*this, SingleProjectionControls(), b);
  return b;
}

// Fills only the two known values that suit the direction. Meridian, system and y mode stay as
// set, and nothing is computed until the arrow is pressed.
void gstyzfs::Command5_Click() {
  if (Option2->isChecked()) {
    Text1->setText(QStringLiteral("5283914.058"));
    Text2->setText(QStringLiteral("712401.425"));
  } else {
    Text1->setText(QStringLiteral("46.352857632"));
    Text2->setText(QStringLiteral("130.523768226"));
  }
  StatusBar1->showMessage(QStringLiteral("实际算例。"));
}

void gstyzfs::Command6_Click() {
  for (QLineEdit* box : {Text1, Text2, Text3, Text4}) box->clear();
}

void gstyzfs::Command2_Click() {}

void gstyzfs::Command3_Click() { context_.windows.show(QStringLiteral("hdjssm")); }

void gstyzfs::Command4_Click() { WindowRegistry::Unload(this); }

}  // namespace velmora
