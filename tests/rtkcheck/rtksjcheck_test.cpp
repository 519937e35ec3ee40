// The RTK check window, driven offscreen through its controls by name.
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include "platform/settings_file.h"
#include "rtkcheck/ui/rtksjcheck.h"
#include "rtksections/ui/rtk_plan_canvas.h"
#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "app/window_list.h"

namespace velmora::test {
namespace {

struct Window {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  AppShell shell{state, ui, [] {}};
  Window() { shell.Main(); }
  ~Window() { Settle(); }
  RTKsjcheck* open(const char* item) {
    QAction* a = shell.mainWindow().findChild<QAction*>(QLatin1String(item));
    if (!a || !a->isEnabled()) return nullptr;
    a->trigger();
    return shell.windows().find<RTKsjcheck>(QStringLiteral("RTKsjcheck"));
  }
  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

TEST(RtkSjcheck, LoadPresetsAndSettings) {
  Window run;
  RTKsjcheck* w = run.open("mnuRTK1");
  ASSERT_TRUE(w);
  EXPECT_EQ(run.open("mnurtkhdmcheck"), w);
  EXPECT_EQ(run.open("tucheck1"), w);
  EXPECT_EQ(w->windowTitle(), "检查--RTK横断面坐标格式数据");
  EXPECT_EQ(ReadGbk(SettingsPath(RTKsjcheck::SettingsFileName())),
            "nf\nmid\n 5 \n 10000 \n1\n500\ny\ny\ny\nn\nn\nn\ny\ny\n 10 \n");
  EXPECT_EQ(w->Text5->text(), "10000");
  EXPECT_TRUE(w->Option8->isChecked());
  EXPECT_EQ(w->Label3->text(), "偏航限值(°)=");
  for (QCheckBox* b : {w->Check1, w->Check2, w->Check3, w->Check7, w->Check8}) EXPECT_EQ(b->checkState(), Qt::Checked);
  for (QCheckBox* b : {w->Check4, w->Check5, w->Check6}) EXPECT_EQ(b->checkState(), Qt::Unchecked);
  for (QPushButton* b : {w->Command2, w->Command3, w->Command4, w->Command8}) EXPECT_FALSE(b->isEnabled());
  const std::pair<const char*, const char*> captions[] = {
      {"Command1", "数据文件"}, {"Label1", "断面起点="}, {"Label2", "断面总数="}, {"Label4", "屏显比例 1："},
      {"Label5", "加减高度限差(m)="}, {"Check1", "左符号hz"}, {"Check2", "右符号hy"}, {"Check3", "中桩符 dx"},
      {"Check4", "沟底符m"}, {"Check5", "图形填充"}, {"Check6", "自定义2"}, {"Option1", "左右自动判读"},
      {"Option2", "自左向右采点"}, {"Option3", "自右向左采点"}, {"Option4", "自左向右折线"}, {"Option5", "自右向左折线"},
      {"Option8", "自中桩向两端"}, {"Option6", "CASS(*.dat)"}, {"Option7", "zdy"}, {"Check7", "横断组含题头 n"},
      {"Check8", "题头可代表中桩"}, {"Command3", "参数确定"}, {"Command4", "下一个断面"}, {"Command8", "上一步"},
      {"Command2", "重 绘"}, {"Command6", "应 用"}, {"Command7", "帮 助"}, {"Command5", "退 出"},
      {"Frame1", "检查选项"}, {"Frame2", "检查模式"}, {"Frame3", "数据形式"}, {"Frame4", "数据特性"}};
  for (const auto& [name, caption] : captions) {
    QWidget* c = w->findChild<QWidget*>(name);
    ASSERT_NE(c, nullptr) << name;
    const QVariant text = c->property("text").isValid() ? c->property("text") : c->property("title");
    EXPECT_EQ(text.toString(), QString(caption)) << name;
  }
  // Mode presets: mid grays Check2 and Check8 (read as "n"); a straight mode clears the boxes.
  w->ModeClick(w->Option8);
  EXPECT_EQ(w->Check2->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(w->Check8->checkState(), Qt::PartiallyChecked);
  w->Option7->setChecked(true);
  w->Command6_Click();
  EXPECT_EQ(ReadGbk(SettingsPath(RTKsjcheck::SettingsFileName())),
            "zdy\nmid\n 5 \n 10000 \n1\n500\ny\nn\ny\nn\nn\nn\ny\nn\n 10 \n");
  w->Option2->setChecked(true);
  w->ModeClick(w->Option2);
  EXPECT_EQ(w->Label3->text(), "偏航限值(m)=");
  for (QCheckBox* b : {w->Check1, w->Check2, w->Check3, w->Check7, w->Check8}) EXPECT_EQ(b->checkState(), Qt::Unchecked);
  w->Option1->setChecked(true);
  w->ModeClick(w->Option1);
  for (QCheckBox* b : {w->Check1, w->Check2, w->Check7, w->Check8}) EXPECT_EQ(b->checkState(), Qt::Checked);
  w->Check7->setCheckState(Qt::Unchecked);
  w->Check7_Click();
  EXPECT_EQ(w->Check8->checkState(), Qt::Unchecked);
}

// The offset limit, the preview scale and the depth limit are read whole at OK and at 应 用: a typo
// is named with the box's caption, nothing is read or saved.
TEST(RtkSjcheck, TypedSettingsAreReadWhole) {
  Window run;
  RTKsjcheck* w = run.open("mnuRTK1");
  ASSERT_TRUE(w);
  WriteGbk(run.dir.path("c.dat"), "0+000,n,1010,2000,100\n1,hz,1000,2000,100\n2,hy,1020,2000,100\n");
  w->InputChosen(run.dir.path("c.dat"));
  const QString settings = ReadGbk(SettingsPath(RTKsjcheck::SettingsFileName()));
  const struct {
    QLineEdit* RTKsjcheck::*box;
    const char* text;
    const char* message;
  } cases[] = {
      {&RTKsjcheck::Text4, "5O", "偏航限值(°)不是数字：5O"},
      {&RTKsjcheck::Text5, "1000O", "屏显比例不是数字：1000O"},
      {&RTKsjcheck::Text6, "10m", "加减高度限差(m)不是数字：10m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    QLineEdit* box = w->*c.box;
    const QString kept = box->text();
    box->setText(QString::fromUtf8(c.text));
    w->Command3_Click();
    EXPECT_EQ(run.ui.messages().back().text, QString::fromUtf8(c.message));
    EXPECT_TRUE(w->Picture2->plot().items.empty());
    w->Command6_Click();
    EXPECT_EQ(run.ui.messages().back().text, QString::fromUtf8(c.message));
    EXPECT_EQ(ReadGbk(SettingsPath(RTKsjcheck::SettingsFileName())), settings);
    box->setText(kept);
  }
}

// The eight switches of lines 7 to 14 (Check1 … Check8) are read at load and written back by 应 用
// as they were: a file that differs from the defaults in every switch comes back byte for byte, a
// word other than "y" clears its box, and a file that ends early gives the defaults of the lines it
// lacks.
TEST(RtkSjcheck, SwitchesRoundTripThroughTheWindow) {
  const struct {
    const char* file;
    Qt::CheckState boxes[8];
    const char* saved;
  } cases[] = {
      {"nf\nmid\n 5 \n 10000 \n1\n500\nn\ny\nn\ny\ny\ny\nn\nn\n 10 \n",
       {Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked, Qt::Checked, Qt::Unchecked, Qt::Unchecked},
       "nf\nmid\n 5 \n 10000 \n1\n500\nn\ny\nn\ny\ny\ny\nn\nn\n 10 \n"},
      {"nf\nmid\n 5 \n 10000 \n1\n500\nx\nY\n",
       {Qt::Unchecked, Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked, Qt::Unchecked, Qt::Checked, Qt::Checked},
       "nf\nmid\n 5 \n 10000 \n1\n500\nn\nn\ny\nn\nn\nn\ny\ny\n 10 \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Window run;
    WriteGbk(SettingsPath(RTKsjcheck::SettingsFileName()), QString::fromLatin1(c.file));
    RTKsjcheck* w = run.open("mnuRTK1");
    ASSERT_TRUE(w);
    const QCheckBox* boxes[] = {w->Check1, w->Check2, w->Check3, w->Check4, w->Check5, w->Check6, w->Check7, w->Check8};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(boxes[i]->checkState(), c.boxes[i]) << "Check" << i + 1;
    // Check5 (图形填充) is what the plots read.
    EXPECT_EQ(run.state.check.CheckOptionFlag, c.boxes[4] == Qt::Checked);
    w->Command6_Click();
    EXPECT_EQ(ReadGbk(SettingsPath(RTKsjcheck::SettingsFileName())), QString::fromLatin1(c.saved));
  }
}

TEST(RtkSjcheck, SteppingBackAndForth) {
  Window run;
  RTKsjcheck* w = run.open("mnuRTK1");
  ASSERT_TRUE(w);
  w->Command3_Click();
  EXPECT_EQ(run.ui.messages().back().text, "没有选择原始文件!");
  QString text;
  for (int s = 0; s < 3; ++s) {
    text += QString("%1+000,n,1010,%2,100\n1,hz,1000,%2,100\n2,,1005,%2,100\n3,hy,1020,%2,100\n").arg(s).arg(2000 + s * 20);
  }
  WriteGbk(run.dir.path("c.dat"), text);
  w->InputChosen(run.dir.path("c.dat"));
  EXPECT_TRUE(w->Command3->isEnabled());
  // A section number with a letter O is named, not checked from its leading digit.
  w->Text2->setText("1O");
  w->Command3_Click();
  EXPECT_EQ(run.ui.messages().back().text, "起点桩号“1O”既不是桩号也不是数字，请重新输入！");
  EXPECT_TRUE(w->Picture2->plot().items.empty());
  w->Text2->setText("1");
  w->Command3_Click();
  EXPECT_EQ(w->Text2->text(), "1");
  EXPECT_FALSE(w->Picture2->plot().items.empty());
  EXPECT_TRUE(w->Command4->isEnabled());
  w->Command4_Click();
  EXPECT_EQ(w->Text2->text(), "2");
  EXPECT_TRUE(w->Command8->isEnabled());
  w->Command8_Click();  // back to section 1
  EXPECT_EQ(w->Text2->text(), "1");
  w->Command8_Click();  // at the first section: shown again, and the button disables itself
  EXPECT_EQ(w->Text2->text(), "1");
  EXPECT_FALSE(w->Command8->isEnabled());
  w->Command4_Click();
  w->Command4_Click();
  EXPECT_EQ(w->Text2->text(), "3");
  w->Command4_Click();
  EXPECT_EQ(run.ui.messages().back().text, "共检查断面个数： 3");
  EXPECT_EQ(w->Text1->text(), "");
  EXPECT_FALSE(w->Command4->isEnabled());
  EXPECT_FALSE(w->Command8->isEnabled());
  // Header mode off with the header standing for the centre: refused.
  w->Text1->setText(run.dir.path("c.dat"));
  w->Check7->setCheckState(Qt::Unchecked);
  w->Check8->setCheckState(Qt::Checked);
  w->Command3_Click();
  EXPECT_EQ(run.ui.messages().back().text, "横断组数据含题头n,可选择此项，否则没有意义！");
}

}  // namespace
}  // namespace velmora::test
