#include "platform/ui/qt_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Presses the button of the given role in the next message box once it is shown.
void PressLater(QMessageBox::StandardButton button, QString* title, QString* text, QString* caption) {
  QTimer::singleShot(0, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        *title = box->windowTitle();
        *text = box->text();
        if (QAbstractButton* b = box->button(button)) {
          *caption = b->text();
          b->click();
        }
        return;
      }
    }
  });
}

TEST(QtUi, MessageBoxesUseStandardButtonsAndTheDefaultTitle) {
  QtUi ui;
  QString title, text, caption;
  PressLater(QMessageBox::Retry, &title, &text, &caption);
  EXPECT_EQ(ui.message("数据错误", Buttons::AbortRetryIgnore, Icon::Critical, QString()), Answer::Retry);
  EXPECT_EQ(title, "Velmora");
  EXPECT_EQ(text, "数据错误");
  PressLater(QMessageBox::No, &title, &text, &caption);
  EXPECT_EQ(ui.message("?", Buttons::YesNo, Icon::Question, "标题"), Answer::No);
  EXPECT_EQ(title, "标题");
  // The Chinese base translations are loaded by the test main, as by the program's main.
  EXPECT_NE(caption, "&No");
}

TEST(QtUi, CarriageReturnsBreakTheLines) {
  QtUi ui;
  QString title, text, caption;
  PressLater(QMessageBox::Ok, &title, &text, &caption);
  ui.message("第一行\r第二行\r\n第三行", Buttons::Ok, Icon::None, QString());
  EXPECT_EQ(text, "第一行\n第二行\n第三行");
}

TEST(QtUi, ProgressWindowsOpenUpdateAndClose) {
  QtUi ui;
  ui.progressOpen("hdjd", 10);
  ui.progressUpdate("hdjd", 5, "5/10");
  ui.progressClose("hdjd");
  SUCCEED();
}

}  // namespace
}  // namespace velmora
