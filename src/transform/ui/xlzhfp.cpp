/*
 * Runs the dialog that changes a line's chainage in one of four ways: reversed, restarted from a
 * new value, sorted, or put in reverse order with the station texts unchanged. The kFunctions
 * table ties it together: position i stands for Option(i+1), and the constructor, selected(),
 * optionClicked(), InputChosen() and Command5_Click() share that index. Choosing an input proposes
 * an output name with the function's suffix; 确 定 turns the boxes into a job and runs
 * RenumberLineChainage. The choices go to linechange.dat with 应 用 and are read back by the
 * constructor.
 */
#include "transform/ui/xlzhfp.h"

#include <QHBoxLayout>
#include <QGridLayout>
#include <QVBoxLayout>

#include "platform/settings_file.h"
#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "transform/chainage_renumber.h"
#include "transform/transform_controls.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

const QString kSettings = QStringLiteral("linechange.dat");

// The word is what identifies the function in linechange.dat, so changing one makes files already
// written miss their option. The char16_t texts are turned into QString where they are used.
struct Function {
  RenumberMode mode;
  const char* word;  // as linechange.dat keeps it
  const char16_t* caption;
  const char16_t* suffix;
  const char16_t* status;
};
// The order is fixed: indexes 0 to 3 must agree with the cases in optionClicked() and with the
// option lists in the constructor and selected(). Reversal and Order carry the same suffix.
const Function kFunctions[] = {
    {RenumberMode::Reversal, "fanpai", u"线路桩号反排序(需标准桩号，左右不变，原终点桩号变零桩)", u"(桩号已反排)",
     u"反排对绘制纵断图可能有影响，注意换图桩号的存在与否。"},
    {RenumberMode::Reset, "new", u"起点桩号重设(需标准桩号)", u"(起点桩号已重设)",
     u"重新改变桩号对绘制纵断图可能有影响，注意换图整桩号的存在与否。"},
    {RenumberMode::Sort, "small", u"线路桩号重新排序(从小到大,需标准桩号)", u"(桩号已重新排序)", u"重新整理桩号,从小到大排列。"},
    {RenumberMode::Order, "f_zhfanpai", u"线路桩号反排序(桩号形式不限，不改变桩号内容)", u"(桩号已反排)",
     u"断面重新排序,前后颠倒,与桩号形式无关,但断面数据必须是横向显示!"},
};

}  // namespace

// The radio handlers listen to clicked, which setChecked does not emit, so the loading part calls
// optionClicked() itself where the boxes have to follow the option.
xlzhfp::xlzhfp(const WindowContext<TransformState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("xlzhfp"));
  setWindowTitle(QStringLiteral("改变线路桩号"));
  Label1 = Named(new QLabel(QStringLiteral("原始："), this), "Label1");
  Text1 = Named(new QLineEdit(this), "Text1");
  Command1 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command1");
  Label4 = Named(new QLabel(QStringLiteral("保存："), this), "Label4");
  Text4 = Named(new QLineEdit(this), "Text4");
  Command2 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command2");
  Frame1 = Named(new QGroupBox(QStringLiteral("原线路桩号"), this), "Frame1");
  Label2 = Named(new QLabel(QStringLiteral("起点桩号="), Frame1), "Label2");
  Text2 = Named(new QLineEdit(QStringLiteral("5+555"), Frame1), "Text2");
  Label3 = Named(new QLabel(QStringLiteral("终点桩号="), Frame1), "Label3");
  Text3 = Named(new QLineEdit(QStringLiteral("100+000"), Frame1), "Text3");
  Frame3 = Named(new QGroupBox(QStringLiteral("计划新线路桩号"), this), "Frame3");
  Label5 = Named(new QLabel(QStringLiteral("原起点改为="), Frame3), "Label5");
  Text5 = Named(new QLineEdit(QStringLiteral("0+000"), Frame3), "Text5");
  Frame2 = Named(new QGroupBox(QStringLiteral("选择功能"), this), "Frame2");
  // Holds the addresses of the members, so the loop can create each button and store it. The
  // lambda captures i by value, as the loop is long over when a click comes.
  QRadioButton** options[] = {&Option1, &Option2, &Option3, &Option4};
  auto* functions = new QVBoxLayout(Frame2);
  for (int i = 0; i < 4; ++i) {
    *options[i] = new QRadioButton(QString::fromUtf16(kFunctions[i].caption), Frame2);
    (*options[i])->setObjectName(QStringLiteral("Option%1").arg(i + 1));
    functions->addWidget(*options[i]);
    connect(*options[i], &QRadioButton::clicked, this, [this, i] { optionClicked(i); });
  }
  // Checked before the settings are read, so it remains the choice when the saved word is none of
  // the four.
  Option2->setChecked(true);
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
  files->addWidget(Label4, 1, 0);
  files->addWidget(Text4, 1, 1);
  files->addWidget(Command2, 1, 2);
  auto* old = new QGridLayout(Frame1);
  old->addWidget(Label2, 0, 0);
  old->addWidget(Text2, 0, 1);
  old->addWidget(Label3, 1, 0);
  old->addWidget(Text3, 1, 1);
  auto* fresh = new QHBoxLayout(Frame3);
  fresh->addWidget(Label5);
  fresh->addWidget(Text5);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(Frame1);
  boxes->addWidget(Frame3);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command3, Command4, Command5, Command6}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(files);
  main->addLayout(boxes);
  main->addWidget(Frame2);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &xlzhfp::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &xlzhfp::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &xlzhfp::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &xlzhfp::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &xlzhfp::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &xlzhfp::Command6_Click);

  // Form_Load.
  SetTwipsGeometry(this, 500, 2500, 8370, 6585);
  // Four lines in the order they are read below and written by Command5_Click(): function word,
  // old start, old end, new start. These defaults bring the dialog up with reversal and 0+000 to
  // 100+000.
  if (!SettingsFileExists(kSettings)) {
    SettingsWriter w;
    for (const char* line : {"fanpai", "0+000", "100+000", "0+000"}) w.raw(QString::fromLatin1(line));
    w.save(kSettings);
  }
  SettingsReader r;
  r.open(kSettings);
  const QString word = r.text(QStringLiteral("fanpai"));
  const QString start = r.text(QStringLiteral("0+000"));
  const QString end = r.text(QStringLiteral("100+000"));
  const QString newStart = r.text(QStringLiteral("0+000"));
  for (int i = 0; i < 4; ++i) {
    // Option2 is already checked, so the word new skips this. For the others optionClicked()
    // decides which boxes are enabled; it also writes its own stations, such as 0+000 to 50+000,
    // so it must run before the file's texts are set below.
    if (word == QLatin1String(kFunctions[i].word) && !(*options[i])->isChecked()) {
      (*options[i])->setChecked(true);
      optionClicked(i);
    }
  }
  Text2->setText(start);
  Text3->setText(end);
  // A blank new start leaves what is there: 0+000 while Option2 is checked, an empty box for the
  // other functions.
  if (!newStart.isEmpty()) Text5->setText(newStart);
  // The lines above may have put texts back into boxes this function does not use, so they are
  // emptied and disabled once more.
  if (word == QLatin1String("f_zhfanpai")) {
    for (QLineEdit* t : {Text2, Text3, Text5}) {
      t->clear();
      t->setEnabled(false);
    }
  }
  // Replaces the status text optionClicked() may have shown during loading.
  StatusBar1->showMessage(QStringLiteral("横断面数据横向排列，与数据形式无关。"));
}

// Gives an index into kFunctions, or -1 when nothing is checked; callers must test for that before
// they index the table.
int xlzhfp::selected() const {
  const QRadioButton* const options[] = {Option1, Option2, Option3, Option4};
  for (int i = 0; i < 4; ++i) {
    if (options[i]->isChecked()) return i;
  }
  return -1;
}

// Needs i from 0 to 3, since kFunctions[i] is read at the end without a check. Stations typed
// earlier give way to the defaults of the function clicked.
void xlzhfp::optionClicked(int i) {
  const auto enable = [this](bool on) {
    for (QLineEdit* t : {Text2, Text3, Text5}) t->setEnabled(on);
  };
  switch (i) {
    case 0:
      // Enabled first because the order function may have disabled all three. The new start is
      // then shut again: reversal turns the old end, 50+000 by default, into the zero station, so
      // there is nothing to enter.
      enable(true);
      Text2->setText(QStringLiteral("0+000"));
      Text3->setText(QStringLiteral("50+000"));
      Text5->clear();
      Text5->setEnabled(false);
      break;
    case 1:
      enable(true);
      Text2->setText(QStringLiteral("5+555"));
      Text3->setText(QStringLiteral("50+000"));
      Text5->setText(QStringLiteral("0+000"));
      break;
    case 2:
      enable(true);
      Text2->setText(QStringLiteral("0+000"));
      Text3->setText(QStringLiteral("50+000"));
      // Emptied but left enabled, unlike for reversal.
      Text5->clear();
      break;
    default:
      // Index 3 comes here. It works on the order of the sections and not on their stations, so no
      // range applies.
      for (QLineEdit* t : {Text2, Text3, Text5}) t->clear();
      enable(false);
      break;
  }
  StatusBar1->showMessage(QString::fromUtf16(kFunctions[i].status));
}

// Text1 takes the path even if no output name can be proposed; then a message is shown, and Text4
// and the status line stay as they were.
void xlzhfp::InputChosen(const QString& path) {
  Text1->setText(path);
  const int i = selected();
  const QString proposed = RenumberOutputName(path, i < 0 ? QString() : QString::fromUtf16(kFunctions[i].suffix));
  if (proposed.isEmpty()) {
    ui_.message(QStringLiteral("没有对应的常规数据格式！或修改程序，或暂时改变数据属性。"));
    return;
  }
  Text4->setText(proposed);
  StatusBar1->showMessage(QStringLiteral("  横断面数据必须横向排列，与数据形式无关。"));
}

void xlzhfp::Command1_Click() {
  const QString name = AskOpenFileName(
      this, QStringLiteral("打开原始数据文件"),
      QStringLiteral("CCL files(*.CCL)|*.CCL|Cgh files(*.Cgh)|*.cgh|Cass files(*.dat)|*.dat|all files(*.*)|*.*|text files(*.txt)|*.txt"));
  if (!name.isEmpty()) InputChosen(name);
}

void xlzhfp::Command2_Click() {
  const QString name = AskSaveFileName(this, QStringLiteral("打开保存文件窗口(桩号重设）"),
                                       QStringLiteral("Ccl files(*.ccl)|*.ccl|Cgh files(*.Cgh)|*.cgh|all files(*.*)|*.*|Cass "
                                                      "files(*.dat)|*.dat|ZHD files(*.ism)|*.ism|excl files(*.csv)|*.csv"));
  // Cancelling keeps the name InputChosen() proposed or the user typed.
  if (name.isEmpty()) return;
  Text4->setText(name);
}

RenumberBoxes xlzhfp::boxes() const {
  RenumberBoxes b;  // no function chosen: none
  ReadControls(*this, RenumberControls(), b);
  return b;
}

void xlzhfp::Command3_Click() {
  const Made<RenumberJob> made = MakeRenumberJob(boxes());
  // A refusal ends the click here; made.job() is used only past this test.
  if (!JobMadeIn(this, ui_, made)) return;
  RenumberLineChainage(made.job(), state_, ui_, *this);
}

void xlzhfp::Command4_Click() { WindowRegistry::Unload(this); }

void xlzhfp::Command5_Click() {
  const int i = selected();
  SettingsWriter w;
  // With no function checked an empty first line is still written, so the three stations keep
  // their places for the reader. Disabled boxes are saved as they stand.
  w.raw(i < 0 ? QString() : QString::fromLatin1(kFunctions[i].word)).raw(Text2->text()).raw(Text3->text()).raw(Text5->text());
  SaveSettingsAndTell(ui_, w, kSettings);
}

void xlzhfp::Command6_Click() { context_.windows.show(QStringLiteral("xianluchange")); }

void xlzhfp::clearInputBox() { Text1->clear(); }
void xlzhfp::clearOutputBox() { Text4->clear(); }
// No timeout is given, so the text stays until another message replaces it.
void xlzhfp::setStatus(const QString& text) { StatusBar1->showMessage(text); }

}  // namespace velmora
