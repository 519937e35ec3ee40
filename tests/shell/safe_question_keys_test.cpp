// The questions whose yes replaces or deletes, on the real message box with real keys: Enter and Esc
// both give the answer that keeps every file, whatever button Qt would otherwise make the default.
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "alignment/alignment_input.h"
#include "app/window_list.h"
#include "platform/replace_question.h"
#include "platform/ui/qt_ui.h"
#include "settle.h"
#include "shell/ui/shell.h"
#include "shell/ui/window_registry.h"
#include "support/box_keys.h"
#include "support/test_files.h"

namespace velmora {
namespace {

using test::PressOnNextBox;
using test::StandardCaption;
using test::TempDir;

const char* KeyName(Qt::Key key) { return key == Qt::Key_Escape ? "Esc" : "Enter"; }

// "文件名已经存在，是否覆盖现有文件？" and its twin for runs that add to a file: Enter is 否.
TEST(SafeQuestionKeys, ReplaceAndAddQuestionsKeepTheFiles) {
  TempDir dir;
  const QString earlier = dir.path(QStringLiteral("成果.txt"));
  test::WriteBytes(earlier, "earlier");
  QtUi ui;
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    SCOPED_TRACE(KeyName(key));
    auto keyed = PressOnNextBox(key);
    EXPECT_FALSE(MayReplaceOutputs(ui, {earlier}, QStringLiteral("数据转换")));
    EXPECT_TRUE(keyed->seen);
    EXPECT_TRUE(keyed->text.startsWith(QStringLiteral("文件名已经存在，是否覆盖现有文件？"))) << keyed->text.toStdString();
    EXPECT_EQ(keyed->focused, StandardCaption(QMessageBox::No));
    keyed = PressOnNextBox(key);
    EXPECT_FALSE(MayAddToOutputs(ui, {earlier}, QStringLiteral("数据提取")));
    EXPECT_TRUE(keyed->seen);
    EXPECT_TRUE(test::ReadBytes(earlier) == "earlier");
  }
  // The alignment window asks its own question, with the same safe keys.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(KeyName(key));
    auto keyed = PressOnNextBox(key);
    EXPECT_FALSE(MayReplaceAlignmentOutputs(ui, {earlier}));
    EXPECT_TRUE(keyed->seen);
    EXPECT_TRUE(keyed->text.startsWith(QStringLiteral("保存的文件名已经存在，是否覆盖现有文件？"))) << keyed->text.toStdString();
    EXPECT_EQ(keyed->focused, StandardCaption(QMessageBox::No));
    EXPECT_TRUE(test::ReadBytes(earlier) == "earlier");
  }
  // The yes is still there for the user who means it.
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box) box->button(QMessageBox::Yes)->click();
  });
  EXPECT_TRUE(MayReplaceOutputs(ui, {earlier}, QStringLiteral("数据转换")));
}

// The settings reset's "将删除设置目录 … 是否清除？": 清除, then Enter or Esc on the question, keeps every
// settings file and the program open.
TEST(SafeQuestionKeys, TheSettingsResetKeepsEverySettingOnEnterAndEsc) {
  TempDir dir;
  AppState state;
  QtUi ui;
  AppShell shell{state, ui, [] {}};
  shell.Main();
  test::Settle();
  const QString s = dir.settingsDir();
  test::WriteBytes(s + QStringLiteral("/hdcad.dat"), "mine");
  const QStringList before = QDir(s).entryList(QDir::Files);
  ASSERT_FALSE(before.isEmpty());
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(KeyName(key));
    QWidget* reset = shell.windows().show(QStringLiteral("qcblsz"));
    ASSERT_NE(reset, nullptr);
    test::Settle();
    auto* clear = reset->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(clear, nullptr);
    auto keyed = PressOnNextBox(key);
    clear->click();
    test::Settle();
    EXPECT_TRUE(keyed->seen);
    EXPECT_TRUE(keyed->text.contains(QStringLiteral("是否清除？"))) << keyed->text.toStdString();
    EXPECT_EQ(keyed->focused, StandardCaption(QMessageBox::No));
    EXPECT_EQ(QDir(s).entryList(QDir::Files), before);
    EXPECT_TRUE(test::ReadBytes(s + QStringLiteral("/hdcad.dat")) == "mine");
    EXPECT_TRUE(keyed->later.isEmpty()) << keyed->later.join(u'|').toStdString();
    EXPECT_TRUE(shell.mainWindow().isVisible());
    shell.windows().unload(QStringLiteral("qcblsz"));
    test::Settle();
  }
}

}  // namespace
}  // namespace velmora
