#include "crosssection/ui/bjwjm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "shell/ui/window_registry.h"
#include "support/qt_print.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include "../shell/settle.h"
#include "app/window_list.h"

namespace velmora {
namespace {

// The window opened through the registry, as "绘比较图" opens it.
struct Window {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  bjwjm* w = nullptr;

  Window() {
    RegisterWindows(registry, state);
    state.job.SourceFileName = u" d:\\data\\s1.ccl "_qs;
    // What an earlier comparison left.
    state.job.SecondFileName = u"old.ccl"_qs;
    state.drawing.CompareCclFlag = false;
    state.job.MergeSideCode = true;
    state.drawing.CompareParameterCount = 4;
    w = qobject_cast<bjwjm*>(registry.show(u"bjwjm"_qs));
  }
  ~Window() {
    registry.unload(u"bjwjm"_qs);
    test::Settle();
  }
  bool open() const { return registry.find(u"bjwjm"_qs) != nullptr; }
  QString lastMessage() const { return ui.messages().empty() ? QString() : ui.messages().back().text; }
};

TEST(Bjwjm, OpensInItsInitialState) {
  Window win;
  ASSERT_NE(win.w, nullptr);
  bjwjm& w = *win.w;
  EXPECT_EQ(w.windowTitle(), u"调阅第二个横断面文件(参考文件)"_qs);
  EXPECT_EQ(w.statusText(), u"文件1：d:\\data\\s1.ccl"_qs);
  EXPECT_TRUE(w.Text1->text().isEmpty());
  EXPECT_TRUE(w.Check1->isChecked());
  EXPECT_EQ(w.Check1->text(), u"标准参数（*.ccl）"_qs);
  EXPECT_TRUE(w.Text2->text().isEmpty());
  EXPECT_FALSE(w.Text2->isEnabled());
  EXPECT_TRUE(w.Option1->isChecked());
  EXPECT_EQ(w.Option2->text(), u"需进行距离改正，变为同一中桩"_qs);
  EXPECT_TRUE(w.findChild<QLineEdit*>(u"Text1"_qs));
}

TEST(Bjwjm, OkStoresTheChoicesAndCloses) {
  Window win;
  bjwjm& w = *win.w;
  w.SecondFileChosen(u"  d:\\data\\s2.ccl "_qs);
  w.Option2->click();
  w.Command2_Click();
  EXPECT_FALSE(win.open());
  EXPECT_EQ(win.state.job.SecondFileName, u"d:\\data\\s2.ccl"_qs);
  EXPECT_TRUE(win.state.drawing.CompareCclFlag);
  EXPECT_TRUE(win.state.job.MergeSideCode);
  EXPECT_EQ(win.state.drawing.CompareParameterCount, 0);
  EXPECT_TRUE(win.ui.messages().empty());
}

TEST(Bjwjm, ParameterCountOfOtherFiles) {
  Window win;
  bjwjm& w = *win.w;
  w.Text1->setText(u"s2.txt"_qs);
  // Clearing "标准参数（*.ccl）" offers a count of 0, stored without a message.
  w.Check1->click();
  EXPECT_TRUE(w.Text2->isEnabled());
  EXPECT_EQ(w.Text2->text(), u"0"_qs);
  w.Text2->setText(u"2.5"_qs);
  w.Command2_Click();
  EXPECT_FALSE(win.open());
  EXPECT_FALSE(win.state.drawing.CompareCclFlag);
  EXPECT_EQ(win.state.drawing.CompareParameterCount, 2);  // rounded half to even
  EXPECT_FALSE(win.state.job.MergeSideCode);
}

// A refused choice keeps the window open and leaves the earlier choice for the next drawing: the
// window no longer stores its boxes before checking them (a refused count of -1 was drawn with).
TEST(Bjwjm, RefusalsKeepTheWindowOpenAndTheEarlierChoice) {
  Window win;
  bjwjm& w = *win.w;
  const auto earlierChoiceKept = [&win] {
    EXPECT_EQ(win.state.job.SecondFileName, u"old.ccl"_qs);
    EXPECT_FALSE(win.state.drawing.CompareCclFlag);
    EXPECT_TRUE(win.state.job.MergeSideCode);
    EXPECT_EQ(win.state.drawing.CompareParameterCount, 4);
  };
  w.Command2_Click();
  EXPECT_EQ(win.lastMessage(), u"第二个文件名没有输入"_qs);
  EXPECT_EQ(win.ui.messages().back().title, u"调阅第二个横断面文件(参考文件)"_qs);
  EXPECT_TRUE(win.open());
  earlierChoiceKept();

  w.Text1->setText(u"s2.txt"_qs);
  w.Check1->click();
  w.Text2->setText(u"  "_qs);
  w.Command2_Click();
  EXPECT_EQ(win.lastMessage(), u"参数个数不能为空值！"_qs);
  EXPECT_TRUE(win.open());

  // A typo ("1O") is no count: not the 1 its leading digit gives.
  for (const char16_t* count : {u"-1", u"40000", u"1O", u"3p"}) {
    w.Text2->setText(QString::fromUtf16(count));
    w.Command2_Click();
    EXPECT_EQ(win.lastMessage(), u"参数个数必须是0到32767之间的整数，请重新输入！"_qs);
    EXPECT_TRUE(win.open());
    earlierChoiceKept();
  }
}

TEST(Bjwjm, CancelChangesNothing) {
  Window win;
  win.w->Text1->setText(u"s2.ccl"_qs);
  win.w->Option2->click();
  win.w->Command3_Click();
  EXPECT_FALSE(win.open());
  EXPECT_EQ(win.state.job.SecondFileName, u"old.ccl"_qs);
  EXPECT_FALSE(win.state.drawing.CompareCclFlag);
  EXPECT_TRUE(win.state.job.MergeSideCode);
  EXPECT_EQ(win.state.drawing.CompareParameterCount, 4);

  // The next opening starts from the initial state.
  auto* again = qobject_cast<bjwjm*>(win.registry.show(u"bjwjm"_qs));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->Text1->text().isEmpty());
  EXPECT_TRUE(again->Option1->isChecked());
}

}  // namespace
}  // namespace velmora
