/*
 * Builds the rotation dialog and carries the user's two common points from the boxes to a computed
 * translation and angle, then to a rotated file. Command1_Click puts the result in
 * context_.state.rotation and shows it in the labels; Command5_Click takes the numbers from that
 * state and not from the labels. The text of Label14 links the two, because boxes() reports the
 * parameters as shown when it is not blank, so emptying the labels withdraws a result while the
 * state keeps its numbers. The eight point values are stored in kRotationSettings by
 * Command8_Click and read back by the constructor in the same order.
 */
#include "coordinates/ui/zbxzh.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <iterator>
#include <optional>

#include "coordinates/coordinates_controls.h"
#include "coordinates/rotation.h"
#include "geodesy/angle_text.h"
#include "geodesy/ui/geodesy_controls.h"
#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/box_fit.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "coordinates/coordinates_state.h"

namespace velmora {

namespace {
const QString& kErrorTitle = kRotationErrorTitle;

QGroupBox* PointFrame(const QString& caption, QLineEdit* const boxes[4]) {
  auto* frame = new QGroupBox(caption);
  auto* grid = new QGridLayout(frame);
  const char* labels[] = {"转前N=", "转前E=", "转后N=", "转后E="};
  // Two label and box pairs a row: i = 3 gives row 1 with its label in column 2 and its box in
  // column 3. The four boxes must therefore come as N and E before the rotation, then N and E
  // after it.
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(labels[i])), i / 2, (i % 2) * 2);
    grid->addWidget(boxes[i], i / 2, (i % 2) * 2 + 1);
  }
  return frame;
}
}  // namespace

zbxzh::zbxzh(const WindowContext<CoordinatesState>& context) : context_(context) {
  setObjectName(QStringLiteral("zbxzh"));
  setWindowTitle(QStringLiteral("坐标系旋转"));
  // Starting texts only: the end of the constructor replaces all eight with the numbers of the
  // settings file.
  const char* design[] = {"1922.605", "1511.546", "5129232.710", "582669.367", "2000", "2000", "5129429.218", "583123.367"};
  QLineEdit** boxes[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8};
  for (int i = 0; i < 8; ++i) {
    const QByteArray name = "Text" + QByteArray::number(i + 1);
    *boxes[i] = Named(new QLineEdit(QLatin1String(design[i])), name.constData());
    // A national grid northing with millimetres: the boxes share their column with the results.
    FitBoxToText(*boxes[i], QStringLiteral("5129232.710"));
  }
  Text9 = Named(new QLineEdit, "Text9");
  Text10 = Named(new QLineEdit, "Text10");
  Label12 = Named(new QLabel, "Label12");
  Label13 = Named(new QLabel, "Label13");
  Label14 = Named(new QLabel, "Label14");
  Label19 = Named(new QLabel, "Label19");
  Label20 = Named(new QLabel, "Label20");
  Option1 = GeodesyOption("EPW98Cor", "Option1");
  Option3 = GeodesyOption("sokkia", "Option3");
  Option4 = GeodesyOption("中海达RTK", "Option4");
  Option8 = GeodesyOption("cass7.0", "Option8");
  Option2 = GeodesyOption("EPW98Cor", "Option2");
  Option5 = GeodesyOption("sokkia", "Option5");
  Option7 = GeodesyOption("中海达RTK", "Option7");
  Option6 = GeodesyOption("cass7.0", "Option6");
  Command1 = Named(new QPushButton(QStringLiteral("计算旋转参数")), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("修改数据")), "Command2");
  Command3 = Named(new QPushButton(QStringLiteral("浏览")), "Command3");
  Command4 = Named(new QPushButton(QStringLiteral("浏览")), "Command4");
  Command5 = Named(new QPushButton(QStringLiteral("开始转换")), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("取  消")), "Command6");
  Command7 = Named(new QPushButton(QStringLiteral("帮  助")), "Command7");
  Command8 = Named(new QPushButton(QStringLiteral("应 用")), "Command8");
  StatusBar1 = Named(new QStatusBar, "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  QLineEdit* const base[] = {Text1, Text2, Text3, Text4};
  QLineEdit* const ref[] = {Text5, Text6, Text7, Text8};
  auto* results = new QGridLayout;
  // Label19 shows the azimuth after the rotation, Label20 the one before it.
  const char* captions[] = {"N平移值=", "E平移值=", "旋转角=", "现方位=", "原方位="};
  QLabel* values[] = {Label12, Label13, Label14, Label19, Label20};
  for (int i = 0; i < 5; ++i) {
    results->addWidget(new QLabel(QString::fromUtf8(captions[i])), i, 0);
    results->addWidget(values[i], i, 1);
  }
  auto* files = new QGroupBox(QStringLiteral("数据文件"));
  auto* fileGrid = new QGridLayout(files);
  fileGrid->addWidget(new QLabel(QStringLiteral("转换前")), 0, 0);
  fileGrid->addWidget(Text9, 0, 1);
  fileGrid->addWidget(Command3, 0, 2);
  fileGrid->addWidget(new QLabel(QStringLiteral("转换后")), 1, 0);
  fileGrid->addWidget(Text10, 1, 1);
  fileGrid->addWidget(Command4, 1, 2);
  // The file types two by two: four a column made the window taller than a laptop's work area.
  const auto typeFrame = [](const QString& caption, std::initializer_list<QRadioButton*> options) {
    // Each type group needs its own QGroupBox as parent. Qt makes radio buttons exclusive among
    // siblings, so with a common parent choosing a save type would clear the chosen file type.
    auto* frame = new QGroupBox(caption);
    auto* grid = new QGridLayout(frame);
    int i = 0;
    for (QRadioButton* o : options) {
      grid->addWidget(o, i / 2, i % 2);
      ++i;
    }
    return frame;
  };
  auto* types = new QHBoxLayout;
  types->addWidget(typeFrame(QStringLiteral("文件类型"), {Option1, Option3, Option4, Option8}));
  types->addWidget(typeFrame(QStringLiteral("保存类型"), {Option2, Option5, Option7, Option6}));
  auto* buttons = new QGridLayout;
  QPushButton* order[] = {Command1, Command2, Command5, Command6, Command7, Command8};
  for (int i = 0; i < 6; ++i) buttons->addWidget(order[i], i / 3, i % 3);
  // Two columns, the points and the results left, the files, their types and the buttons right: in
  // one column the window was taller than a 720-pixel screen's work area with Noto Sans CJK. Tab
  // walks the left column before the right one, in the order of the single column.
  auto* left = new QVBoxLayout;
  left->addWidget(PointFrame(QStringLiteral("公共坐标基点"), base));
  left->addWidget(PointFrame(QStringLiteral("公共坐标参照点"), ref));
  left->addLayout(results);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(files);
  right->addLayout(types);
  right->addLayout(buttons);
  right->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  auto* main = new QVBoxLayout(this);
  // The boxes, frames and buttons were created without a parent. Joining a layout that is already
  // installed on the dialog hands them to it, and Qt then deletes them with the window.
  main->addLayout(columns, 1);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &zbxzh::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &zbxzh::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &zbxzh::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &zbxzh::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &zbxzh::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &zbxzh::Command6_Click);
  connect(Command7, &QPushButton::clicked, this, &zbxzh::Command7_Click);
  connect(Command8, &QPushButton::clicked, this, &zbxzh::Command8_Click);

  // In two columns the window is wider and lower than its 6650 x 7800 twips (its width grows to
  // what the columns need): 5800 twips high leave no blank band above the status bar.
  SetTwipsGeometry(this, 200, 2000, 6650, 5800);
  // A newly opened dialog shows no parameters, even when context_.state.rotation still holds a
  // result from before, so boxes() reports none until Command1_Click succeeds.
  emptyParameters();
  // With no settings file yet, one is written first, so the boxes are filled by the same reading
  // code either way. The values go in box order: 500 and 500 to Text1 and Text2, 1000 and 1000 to
  // Text3 and Text4, and so on to 8000 in Text8.
  if (!SettingsFileExists(kRotationSettings)) {
    SettingsWriter w;
    for (double v : {500, 500, 1000, 1000, 2000, 2000, 8000, 8000}) w.number(v);
    w.save(kRotationSettings);
  }
  SettingsReader r;
  r.open(kRotationSettings);
  // The file holds bare numbers without names, so this order must stay the one Command8_Click
  // writes: base point before and after, then reference point before and after, north ahead of
  // east each time.
  for (QLineEdit** box : boxes) (*box)->setText(PlainNumber(r.number()));
}

// Computing asks for points that lie apart, since two that coincide give no direction to turn by;
// saving the boxes does not ask for it.
std::optional<RotationParameters> zbxzh::readPoints(bool apart) {
  const RotationPointBoxes b = boxes().points;
  const Made<RotationParameters> made = apart ? MakeRotationPoints(b) : RotationPointsOfBoxes(b);
  // Clears the old result before the refusal is handled, so figures from earlier points do not
  // stay on show beside boxes that were refused.
  if (!made) emptyParameters();
  if (!JobMadeIn(this, context_.ui, made)) return std::nullopt;
  return made.job();
}

RotationWindowBoxes zbxzh::boxes() const {
  RotationWindowBoxes b;
  // The label stands for "a result is available": any path that calls emptyParameters() makes the
  // next Command5_Click build its job with parametersShown false.
  b.file.parametersShown = !TrimBlanks(Label14->text()).isEmpty();
  ReadControls(*this, RotationControls(), b);
  return b;
}

void zbxzh::emptyParameters() {
  for (QLabel* l : {Label12, Label13, Label14, Label19, Label20}) l->clear();
}

// Works on a local copy and stores it last. A refused box, a "no" to the question or a result out
// of range leaves context_.state.rotation as it was, with the labels empty. Both file names are
// cleared at the start, so they must be chosen again after each computation, even a refused one.
void zbxzh::Command1_Click() {
  Text9->clear();
  Text10->clear();
  RotationParameters& p = context_.state.rotation;
  const std::optional<RotationParameters> points = readPoints(true);
  if (!points) return;
  RotationParameters q = *points;
  const CommonPointDistances distances = DistancesOfCommonPoints(q);
  // A rotation with a translation keeps lengths, so the distance between the common points should
  // agree before and after. Where it does not, the user decides: any answer but Yes drops the
  // computation.
  if (CommonPointDistancesDisagree(distances) &&
      context_.ui.message(CommonPointDistancesQuestion(distances), Buttons::YesNo, Icon::Question, kErrorTitle) !=
          Answer::Yes) {
    emptyParameters();
    return;
  }
  ComputeRotationParameters(q);
  // Coordinates that each pass as numbers can still overflow in the computation, so the results
  // are tested before they reach the state that Command5_Click uses.
  if (!IsFiniteResult(q.ShiftN) || !IsFiniteResult(q.ShiftE) || !IsFiniteResult(q.RotationAngle)) {
    emptyParameters();
    context_.ui.message(QStringLiteral("旋转参数超出数值范围，检查坐标！"), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }
  // The single place in this dialog that writes the shared parameters; the labels below are filled
  // from the stored values, so both agree.
  p = q;
  Label12->setText(NumberText(p.ShiftN));
  Label13->setText(NumberText(p.ShiftE));
  Label19->setText(RadiansToDmsText(p.AzimuthAfter));
  Label20->setText(RadiansToDmsText(p.AzimuthBefore));
  Label14->setText(NumberText(p.RotationAngle));
}

// Withdraws the result from view but leaves context_.state.rotation and the eight boxes alone.
void zbxzh::Command2_Click() { emptyParameters(); }

void zbxzh::Command3_Click() {
  const QString name = AskOpenFileName(
      this, QStringLiteral("打开原始数据文件窗口(旋转）"),
      QStringLiteral("cass files(*.dat)|*.dat|cor files(*.cor)|*.cor|text files(*.txt)|*.txt|excl files(*.csv)|*.csv"));
  if (name.isEmpty()) return;
  Text9->setText(name);
  // The last four characters include the dot and are compared in lower case. "points.DAT" gives
  // the tail ".dat" and proposes "points(旋转后).dat"; with another ending, such as ".cor", Text10
  // keeps what it had.
  const QString tail = name.right(4).toLower();
  if (tail == u".txt" || tail == u".ism" || tail == u".dat" || tail == u".csv") {
    Text10->setText(TrimBlanks(name.left(name.size() - 4)) + QStringLiteral("(旋转后)") + tail);
  }
}

void zbxzh::Command4_Click() {
  const QString name = AskSaveFileName(
      this, QStringLiteral("打开保存的数据文件窗口"),
      QStringLiteral("cass files(*.dat)|*.dat|all files(*.*)|*.*|text files(*.txt)|*.txt|excl files(*.csv)|*.csv"));
  // A cancelled dialog returns an empty name, and the output name already entered stays.
  if (!name.isEmpty()) Text10->setText(name);
}

// The job carries what the file boxes and type options say, while the rotation itself is the one
// last stored by Command1_Click. A refused job ends here, before RotateFile is called.
void zbxzh::Command5_Click() {
  const Made<RotationJob> made = MakeRotationJob(boxes().file);
  if (!JobMadeIn(this, context_.ui, made)) return;
  const auto status = [this](const QString& text) { StatusBar1->showMessage(text); };
  RotateFile(context_.state.rotation, made.job(), context_.ui, status);
}

void zbxzh::Command6_Click() { WindowRegistry::Unload(this); }

void zbxzh::Command7_Click() { context_.windows.show(QStringLiteral("zbxhelp")); }

// Saves the points without computing: the labels and the shared parameters stay unchanged when the
// boxes are accepted. A refused box writes nothing and empties the labels through readPoints.
void zbxzh::Command8_Click() {
  const std::optional<RotationParameters> p = readPoints(false);
  if (!p) return;
  SettingsWriter w;
  for (const double v : {p->BaseNorthBefore, p->BaseEastBefore, p->BaseNorthAfter, p->BaseEastAfter, p->RefNorthBefore,
                         p->RefEastBefore, p->RefNorthAfter, p->RefEastAfter}) {
    w.number(v);
  }
  SaveSettingsAndTell(context_.ui, w, kRotationSettings, kErrorTitle);
}

}  // namespace velmora
