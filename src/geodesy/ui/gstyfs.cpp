/*
 * Runs the window that turns a file of plane coordinates into latitudes and longitudes. The
 * constructor builds the controls, sets a default choice in each option frame and then lets the
 * settings file override it. A run reads the controls into one InverseBoxes value, has a job made
 * of it and hands that job to the engine of the chosen coordinate system. The apply button reads
 * the same controls but writes them to the settings file, in the field order that loading expects.
 */
#include "geodesy/ui/gstyfs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <optional>

#include "geodesy/geodesy_controls.h"
#include "geodesy/inverse_projection.h"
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

gstyfs::gstyfs(const WindowContext<GeodesyState>& context) : context_(context) {
  setObjectName(QStringLiteral("gstyfs"));
  setWindowTitle(QStringLiteral("多点高斯投影反算"));
  Text1 = Named(new QLineEdit, "Text1");
  Command1 = Named(new QPushButton(QStringLiteral("浏览")), "Command1");
  Text2 = Named(new QLineEdit, "Text2");
  Command2 = Named(new QPushButton(QStringLiteral("浏览")), "Command2");
  Text3 = Named(new QLineEdit, "Text3");
  Option7 = GeodesyOption("1954北京坐标系", "Option7");
  Option8 = GeodesyOption("1980西安坐标系", "Option8");
  Option1 = GeodesyOption("No ，N ，E", "Option1");
  Option2 = GeodesyOption("No ，N ，E ，Z", "Option2");
  Option3 = GeodesyOption("南方(*.dat)", "Option3");
  Option4 = GeodesyOption("中海达(*.ism)", "Option4");
  Option10 = GeodesyOption("y 为自然值", "Option10");
  Option9 = GeodesyOption("y 含500公里常数", "Option9");
  Option11 = GeodesyOption("No ，L ，B", "Option11");
  Option12 = GeodesyOption("No ，L ，B ，Z", "Option12");
  Option13 = GeodesyOption("No ，B ，L", "Option13");
  Option14 = GeodesyOption("No ，B ，L ，Z", "Option14");
  // One default per frame. The buttons have no parent yet, so checking four of them here does not
  // make them switch each other off; that exclusion starts once each sits in its own frame.
  for (QRadioButton* o : {Option7, Option1, Option9, Option11}) o->setChecked(true);
  Check1 = Named(new QCheckBox(QStringLiteral("生成反算成果报告")), "Check1");
  Command3 = Named(new QPushButton(QStringLiteral("确 定")), "Command3");
  Command4 = Named(new QPushButton(QStringLiteral("取 消")), "Command4");
  Command5 = Named(new QPushButton(QStringLiteral("帮 助")), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("应 用")), "Command6");
  StatusBar1 = Named(new QStatusBar, "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  auto* files = new QGridLayout;
  files->addWidget(new QLabel(QStringLiteral("原始文件：")), 0, 0);
  files->addWidget(Text1, 0, 1);
  files->addWidget(Command1, 0, 2);
  files->addWidget(new QLabel(QStringLiteral("保存文件：")), 1, 0);
  files->addWidget(Text2, 1, 1);
  files->addWidget(Command2, 1, 2);
  files->addWidget(new QLabel(QStringLiteral("中央子午线=")), 2, 0);
  files->addWidget(Text3, 2, 1);
  auto* options = new QGridLayout;
  options->addWidget(GeodesyOptionFrame(QStringLiteral("坐标系统"), {Option7, Option8}), 0, 0);
  options->addWidget(GeodesyOptionFrame(QStringLiteral("y 特性"), {Option10, Option9}), 0, 1);
  options->addWidget(GeodesyOptionFrame(QStringLiteral("坐标格式"), {Option1, Option2, Option3, Option4}), 1, 0);
  options->addWidget(GeodesyOptionFrame(QStringLiteral("保存数据格式"), {Option11, Option12, Option13, Option14}), 1, 1);
  options->addWidget(Check1, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command3, Command4, Command5, Command6}) buttons->addWidget(b);
  // The nested layouts belong to no widget until they are added to this one, which is what makes
  // the window the parent, and so the owner, of the boxes and buttons in them.
  auto* main = new QVBoxLayout(this);
  main->addLayout(files);
  main->addLayout(options);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &gstyfs::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &gstyfs::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &gstyfs::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &gstyfs::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &gstyfs::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &gstyfs::Command6_Click);

  SetTwipsGeometry(this, 100, 2000, 6950, 6600);
  // Comes last because it writes into the option buttons, Text3 and Check1, which must exist and
  // hold their defaults by then.
  loadSettings();
}

// Fields are read strictly by position: input layout, system, y mode, meridian, report flag,
// output layout. A field added or moved here must move in Command6_Click and in the default list
// too.
void gstyfs::loadSettings() {
  if (!SettingsFileExists(kInverseSettings)) {
    // Without a settings file a default one is written first, so the reading below follows one
    // path. Its values select Option1, Option7, Option9 and Option11 and put 129 in Text3.
    SettingsWriter w;
    for (const char* v : {"pm", "54", "500", "129", "y", "pm"}) w.text(QLatin1String(v));
    w.save(kInverseSettings);
  }
  SettingsReader r;
  r.open(kInverseSettings);
  const QString input = r.text();
  // A word that matches none of the four leaves the constructor's choice standing, so the frame is
  // never left empty. The same holds for the other option fields.
  if (input == u"pm") Option1->setChecked(true);
  if (input == u"xb") Option2->setChecked(true);
  if (input == u"cass") Option3->setChecked(true);
  if (input == u"ism") Option4->setChecked(true);
  const QString system = r.text();
  if (system == u"54") Option7->setChecked(true);
  if (system == u"80") Option8->setChecked(true);
  // The mode is a code: 1 for natural y, 500 for y with the constant.
  const double mode = r.number();
  if (mode == 1) Option10->setChecked(true);
  if (mode == 500) Option9->setChecked(true);
  Text3->setText(PlainNumber(r.number()));
  Check1->setChecked(ReadFlag(r, false));
  // "pm" and "xb" also occur in the first field, but here they choose the row layout of the
  // output: "xb" is Option12 here and Option2 there.
  const QString output = r.text();
  if (output == u"pm") Option11->setChecked(true);
  if (output == u"xb") Option12->setChecked(true);
  if (output == u"pm2") Option13->setChecked(true);
  if (output == u"xb2") Option14->setChecked(true);
}

InverseBoxes gstyfs::boxes() const {
  InverseBoxes b;  // a frame without a choice: its first option
  ReadControls(*this, InverseControls(), b);
  return b;
}

// The filter list starts with the extension that suits the chosen coordinate format; the other
// kinds stay available further down.
void gstyfs::Command1_Click() {
  QString filter =
      QStringLiteral("text files(*.txt)|*.txt|dat files(*.dat)|*.dat|all files(*.*)|*.*|excel files(*.csv)|*.csv");
  if (Option3->isChecked()) {
    filter = QStringLiteral("dat files(*.dat)|*.dat|text files(*.txt)|*.txt|all files(*.*)|*.*|excel files(*.csv)|*.csv");
  } else if (Option4->isChecked()) {
    filter = QStringLiteral(
        "ISM files(*.ism)|*.ism|dat files(*.dat)|*.dat|text files(*.txt)|*.txt|all files(*.*)|*.*|excel files(*.csv)|*.csv");
  }
  const QString name = AskOpenFileName(this, QStringLiteral("打开原始数据文件窗口(高斯投影反算）"), filter);
  if (name.isEmpty()) return;
  Text1->setText(name);
  // The input path also replaces whatever stood in the save box, so a different output has to be
  // chosen after the input. Command3_Click passes this text through InverseOutputName.
  Text2->setText(name);
}

void gstyfs::Command2_Click() {
  const QString name =
      AskSaveFileName(this, QStringLiteral("打开保存数据文件窗口(高斯投影正算）"),
                      QStringLiteral("text files(*.txt)|*.txt|all files(*.*)|*.*|excel files(*.csv)|*.csv"));
  if (!name.isEmpty()) Text2->setText(name);
}

void gstyfs::Command3_Click() {
  Ui& ui = context_.ui;
  const Made<InverseJob> made = MakeInverseJob(boxes());
  if (!JobMadeIn(this, ui, made)) return;
  // Done after the job is accepted, so a refused run leaves the typed name alone. The job was made
  // from the earlier text; this changes what the box shows and what a later run reads.
  Text2->setText(InverseOutputName(Text2->text()));
  // Handed to the engine as a callback, so clearing the input box is left to the engine. It
  // captures this window and must not be called after the window is gone.
  const auto clearInput = [this] { Text1->clear(); };
  if (made.job().system == InverseSystem::Numeric80) {
    GaussInverseMulti80(made.job(), ui, clearInput);
  } else {
    GaussInverseMulti54(made.job(), ui, clearInput);
  }
}

void gstyfs::Command4_Click() {
  // The window that Command5_Click opens is closed along with this one, and first, because the
  // call needs context_ of a window that is still loaded.
  context_.windows.unload(QStringLiteral("hdjssm"));
  WindowRegistry::Unload(this);
}

void gstyfs::Command5_Click() { context_.windows.show(QStringLiteral("hdjssm")); }

void gstyfs::Command6_Click() {
  // A meridian no run would take is not saved for the next one.
  const std::optional<double> meridian =
      MeridianBox(context_.ui, Text3, QStringLiteral("中央子午线"), true, kInverseTitle);
  // MeridianBox has already told the user, and the settings file keeps its former contents.
  if (!meridian) return;
  const InverseBoxes b = boxes();
  // Both tables are indexed by enum value, so their order must follow the enumerators of layout
  // and rows. The words must also be ones loadSettings knows: entry 2 is "cass" here, which it
  // answers with Option3.
  static const char* const kLayouts[] = {"pm", "xb", "cass", "ism"};
  static const char* const kRows[] = {"pm", "xb", "pm2", "xb2"};
  SettingsWriter w;
  w.text(QLatin1String(kLayouts[static_cast<int>(b.layout)]))
      .text(b.system == InverseSystem::Numeric80 ? QStringLiteral("80") : QStringLiteral("54"))
      .number(b.yWith500km ? 500 : 1)
      .text(PlainNumber(*meridian))
      .text(FlagWord(b.report))
      .text(QLatin1String(kRows[static_cast<int>(b.rows)]));
  SaveSettingsAndTell(context_.ui, w, kInverseSettings, kInverseTitle);
}

}  // namespace velmora
