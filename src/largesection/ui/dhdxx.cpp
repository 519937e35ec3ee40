/*
 * Collects the choices for the large cross-section report (source file, report file, station range
 * and which of eight columns to include) and hands them to the report writer. The constructor
 * builds and connects the controls, then loads the settings file into the job parameters and from
 * there into the boxes. After that, two paths lead out of the boxes. The apply button copies them
 * back into the job and writes the settings file, while OK turns them straight into a report job
 * and saves no settings. A file name picked in a dialog goes into both the job and its box.
 */
#include "largesection/ui/dhdxx.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "largesection/large_section_report.h"
#include "largesection/report_controls.h"
#include "platform/numtext.h"
#include "platform/ui/number_boxes.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "largesection/largesection_state.h"

namespace velmora {
namespace {

const QString kFile = QStringLiteral("dhdbgxx.dat");
const QString kBrowseTitle = QStringLiteral("打开数据成果文件窗口(绘制大横断图）");
}  // namespace

// Controls come first, connections next and Form_Load last, because Form_Load writes into the
// boxes and needs all of them to exist.
dhdxx::dhdxx(const WindowContext<LargeSectionState>& context) : state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("dhdxx"));
  setWindowTitle(QStringLiteral("大横断报告格式选项"));

  Label1 = Named(new QLabel(QStringLiteral("数据："), this), "Label1");
  Text1 = Named(new QLineEdit(this), "Text1");
  Command1 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command1");
  Label2 = Named(new QLabel(QStringLiteral("保存："), this), "Label2");
  Text2 = Named(new QLineEdit(this), "Text2");
  Command2 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command2");
  Frame1 = Named(new QGroupBox(QStringLiteral("提取数据名称"), this), "Frame1");
  // The empty first caption lets the index start at 1, so captions, Check, flagField and the
  // object names Check1 to Check8 share one number. The flags stand in the settings file in the
  // same order; moving a caption alone would tie its box to another column's flag.
  const char16_t* captions[] = {u"", u"桩  号", u"左堤顶高程", u"右堤顶高程", u"左地面高程",
                                u"右地面高程", u"水位高程", u"沟底高程", u"名称待定"};
  auto* columns = new QGridLayout(Frame1);
  for (int i = 1; i <= 8; ++i) {
    Check[static_cast<size_t>(i)] = new QCheckBox(QString::fromUtf16(captions[i]), Frame1);
    Check[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Check%1").arg(i));
    // Two boxes to a row: box 1 lands at row 0, column 0, box 4 at row 1, column 1, and box 8 at
    // row 3, column 1.
    columns->addWidget(Check[static_cast<size_t>(i)], (i - 1) / 2, (i - 1) % 2);
  }
  Frame2 = Named(new QGroupBox(QStringLiteral("桩号特征"), this), "Frame2");
  Option1 = Named(new QRadioButton(QStringLiteral("标准桩号"), Frame2), "Option1");
  Option2 = Named(new QRadioButton(QStringLiteral("非标准桩号"), Frame2), "Option2");
  Option3 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame2), "Option3");
  Option4 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame2), "Option4");
  auto* forms = new QGridLayout(Frame2);
  forms->addWidget(Option1, 0, 0);
  forms->addWidget(Option2, 0, 1);
  forms->addWidget(Option3, 1, 0);
  forms->addWidget(Option4, 1, 1);
  Frame3 = Named(new QGroupBox(QStringLiteral("数据格式"), this), "Frame3");
  Check9 = Named(new QCheckBox(QStringLiteral("标准数据格式（*.ccl）"), Frame3), "Check9");
  (new QVBoxLayout(Frame3))->addWidget(Check9);
  Frame4 = Named(new QGroupBox(this), "Frame4");
  Label3 = Named(new QLabel(QStringLiteral("附加参数="), Frame4), "Label3");
  Text3 = Named(new QLineEdit(QStringLiteral("0"), Frame4), "Text3");
  auto* extra = new QHBoxLayout(Frame4);
  extra->addWidget(Label3);
  extra->addWidget(Text3);
  Frame5 = Named(new QGroupBox(this), "Frame5");
  // The captions and texts given here last only until Form_Load, at the end of the constructor,
  // puts in those that fit the stored station form.
  Label4 = Named(new QLabel(QStringLiteral("桩号起点="), Frame5), "Label4");
  Text4 = Named(new QLineEdit(QStringLiteral("0+000"), Frame5), "Text4");
  Label5 = Named(new QLabel(QStringLiteral("桩号终点="), Frame5), "Label5");
  Text5 = Named(new QLineEdit(QStringLiteral("30+000"), Frame5), "Text5");
  auto* range = new QGridLayout(Frame5);
  range->addWidget(Label4, 0, 0);
  range->addWidget(Text4, 0, 1);
  range->addWidget(Label5, 1, 0);
  range->addWidget(Text5, 1, 1);
  Command3 = Named(new QPushButton(QStringLiteral("确 定"), this), "Command3");
  Command4 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command4");
  Command5 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command6");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  auto* files = new QGridLayout;
  files->addWidget(Label1, 0, 0);
  files->addWidget(Text1, 0, 1);
  files->addWidget(Command1, 0, 2);
  files->addWidget(Label2, 1, 0);
  files->addWidget(Text2, 1, 1);
  files->addWidget(Command2, 1, 2);
  auto* right = new QVBoxLayout;
  right->addWidget(Frame2);
  right->addWidget(Frame3);
  right->addWidget(Frame4);
  right->addWidget(Frame5);
  auto* middle = new QHBoxLayout;
  middle->addWidget(Frame1);
  middle->addLayout(right);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command3, Command4, Command5, Command6}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(files);
  main->addLayout(middle);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  // clicked is sent for a user's click and not for setChecked, so Form_Load can select an option
  // without running these handlers and their preset ranges.
  connect(Option1, &QRadioButton::clicked, this, &dhdxx::Option1_Click);
  connect(Option2, &QRadioButton::clicked, this, &dhdxx::Option2_Click);
  connect(Command1, &QPushButton::clicked, this, &dhdxx::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &dhdxx::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &dhdxx::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &dhdxx::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &dhdxx::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &dhdxx::Command6_Click);

  SetTwipsGeometry(this, 1000, 2000, 7000, 5600);
  Form_Load();
}

// Gives the address of the job flag behind a check box, so that loading, showing, taking and
// saving the flags can each be one loop. The number must be 1 to 8: 0 gives null, and anything
// higher lies outside the table.
bool* dhdxx::flagField(int box) {
  JobParameters& j = state_.job;
  bool* fields[] = {nullptr,          &j.ReqStation,      &j.ReqLeftDikeTop,  &j.ReqRightDikeTop, &j.ReqLeftGround,
                       &j.ReqRightGround, &j.ReqWaterSurface, &j.ReqDitchBottom, &j.ReqSpare};
  return fields[box];
}

// Fills the job from the settings file, then the controls from the job. The reads must follow the
// order in which Command5_Click writes: station form, range, parameter count, data format, eight
// flags.
void dhdxx::Form_Load() {
  JobParameters& job = state_.job;
  StatusBar1->showMessage(QStringLiteral(" 通过数据报告文件便于校核特征点高程！"));
  // Without a file, one with default lines is written and then read back like any other. If the
  // folder cannot be made, nothing is written and the reads below fall back on their own defaults,
  // which are the same values.
  if (!SettingsFileExists(kFile)) {
    SettingsWriter w;
    // The last eight entries are the flags of boxes 1 to 8, with 1, 6 and 7 on. The defaults array
    // further down repeats them, so the two have to change together.
    for (const char* line : {"y", "0+000,10+000", "3", "y", "y", "n", "n", "n", "n", "y", "y", "n"}) {
      w.raw(QString::fromLatin1(line));
    }
    if (EnsureSettingsDir()) w.save(kFile);
  }
  // A missing or short file gives the defaults for what it lacks.
  SettingsReader r;
  r.open(kFile);
  const bool standard = ReadFlag(r, true);
  job.StationKindFlag = standard ? StationFormKind::Standard : StationFormKind::Numbered;
  // The two reads take one line apart at its comma: 0+000,10+000 gives 0+000 here and 10+000 next.
  job.StartStationText = r.text(QStringLiteral("0+000"));
  job.EndStationText = r.text(QStringLiteral("10+000"));
  job.ParameterCount = r.number(3);
  // The file keeps its words "y"/"n"; the job holds what they mean.
  job.StandardFormatFlag = ReadFlag(r, true);
  // Entry 0 is padding, so that the index equals the box number.
  const bool defaults[] = {false, true, false, false, false, false, true, true, false};
  for (int i = 1; i <= 8; ++i) *flagField(i) = ReadFlag(r, defaults[i]);

  // The station form decides what the two texts mean: first and last station, or the current
  // section and the number of sections.
  if (standard) {
    Option1->setChecked(true);
    Label4->setText(QStringLiteral("起点桩号="));
    Label5->setText(QStringLiteral("终点桩号="));
  } else {
    Option2->setChecked(true);
    Label4->setText(QStringLiteral("当前断面="));
    Label5->setText(QStringLiteral("断面总数="));
  }
  Text4->setText(job.StartStationText);
  Text5->setText(job.EndStationText);
  Text3->setText(PlainNumber(job.ParameterCount));
  Check9->setChecked(job.StandardFormatFlag);
  // With the standard data format the box is shown empty, while the job keeps the count read from
  // the file.
  if (Check9->isChecked()) Text3->clear();
  for (int i = 1; i <= 8; ++i) Check[static_cast<size_t>(i)]->setChecked(*flagField(i));
}

// A click also sets a whole new range, so station texts typed before are replaced, even if the
// option was already selected, since a radio button sends clicked then too. The job does not
// change until Command5_Click.
void dhdxx::Option1_Click() {
  Label4->setText(QStringLiteral("起点桩号="));
  Label5->setText(QStringLiteral("终点桩号="));
  Text4->setText(QStringLiteral("0+000"));
  Text5->setText(QStringLiteral("30+000"));
}

// The boxes now hold a section number and a total, yet they go into the same StartStationText and
// EndStationText. Code that uses those fields has to look at StationKindFlag first.
void dhdxx::Option2_Click() {
  Label4->setText(QStringLiteral("当前断面="));
  Label5->setText(QStringLiteral("断面总数="));
  Text4->setText(QStringLiteral("1"));
  Text5->setText(QStringLiteral("500"));
}

void dhdxx::Command1_Click() {
  // Both lists offer the same four filters; the data format box only decides whether *.ccl or
  // *.txt comes first.
  const QString filter =
      Check9->isChecked()
          ? QStringLiteral("ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|all files(*.*)|*.*|cgh files(*.cgh)|*.cgh")
          : QStringLiteral("text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|ccl files(*.ccl)|*.ccl|all files(*.*)|*.*");
  SourceFileChosen(AskOpenFileName(this, kBrowseTitle, filter));
}

// The report box gets a name derived from the source and loses one picked earlier, so a report
// name of the user's own has to be chosen after the source.
void dhdxx::SourceFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  state_.job.SourceFileName = name;
  Text1->setText(name);
  Text2->setText(LargeSectionReportName(name));
}

// The report does not exist yet, so the name is asked for as a save name.
void dhdxx::Command2_Click() {
  ReportFileChosen(AskSaveFileName(this, kBrowseTitle,
                                   QStringLiteral("csv files(*.csv)|*.csv|text files(*.txt)|*.txt|all files(*.*)|*.*")));
}

void dhdxx::ReportFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  state_.job.ReportFileName = name;
  Text2->setText(name);
}

// The number check comes before the first assignment, so a refusal leaves the job as it was; the
// caller must stop on false.
bool dhdxx::takeCommonChoices() {
  if (!BoxesAreNumbers(ui_, {{Text3, u"附加参数"}}, windowTitle())) return false;
  JobParameters& job = state_.job;
  // Every choice but Option1, so Option3 and Option4 too, is stored as Numbered, and the next load
  // shows it as Option2.
  job.StationKindFlag = Option1->isChecked() ? StationFormKind::Standard : StationFormKind::Numbered;
  job.StartStationText = Text4->text();
  job.EndStationText = Text5->text();
  job.ParameterCount = CheckedBoxValue(Text3);
  job.StandardFormatFlag = Check9->isChecked();
  return true;
}

LargeSectionReportBoxes dhdxx::boxes() const {
  LargeSectionReportBoxes b;
  ReadControls(*this, LargeSectionReportControls(), b);
  return b;
}

// OK: the boxes into the job (MakeLargeSectionReportJob), then the report.
void dhdxx::Command3_Click() {
  const Made<LargeSectionReportJob> made = MakeLargeSectionReportJob(boxes());
  // job() is asked for only once a job has been made. The run uses the boxes as they stand at the
  // click; this handler itself changes neither state_.job nor the settings file.
  if (!JobMadeIn(this, ui_, made)) return;
  WriteLargeSectionReport(made.job(), ui_);
}

// Leaving takes nothing from the boxes; Command5_Click is what stores them.
void dhdxx::Command4_Click() { WindowRegistry::Unload(this); }

void dhdxx::Command5_Click() {
  // The station texts and then the parameter count can each refuse, and both do so before the job
  // has changed. A refused apply therefore alters neither the job nor the file.
  JobParameters& job = state_.job;
  // Line 2 holds both station texts separated by a comma.
  for (QLineEdit* box : {Text4, Text5}) {
    // The range is written as raw text, so a typed comma would shift the parts: 1,5 and 9 would be
    // stored as 1,5,9 and read back as 1 and 5.
    if (box->text().contains(u',') || box->text().contains(u'"')) {
      ui_.message(QStringLiteral("桩号中不能含有逗号或双引号：%1").arg(box->text()), Buttons::Ok, Icon::None, windowTitle());
      box->setFocus();
      return;
    }
  }
  if (!takeCommonChoices()) return;
  for (int i = 1; i <= 8; ++i) {
    *flagField(i) = Check[static_cast<size_t>(i)]->isChecked();
  }
  SettingsWriter w;
  // The values carry no names in the file, so these calls have to stay in step with the reads in
  // Form_Load.
  w.text(FlagWord(job.StationKindFlag == StationFormKind::Standard)).raw(job.StartStationText + QLatin1Char(',') + job.EndStationText);
  w.number(job.ParameterCount).text(FlagWord(job.StandardFormatFlag));
  for (int i = 1; i <= 8; ++i) w.text(FlagWord(*flagField(i)));
  SaveSettingsAndTell(ui_, w, kFile);
}

void dhdxx::Command6_Click() {
  ui_.message(QStringLiteral("本界面作用：从ccl文件中提取选择的项目数据，须有对应的代码！"), Buttons::Ok,
              Icon::Information, QStringLiteral("绘制横断图"));
}

}  // namespace velmora
