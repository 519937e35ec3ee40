// The height-difference window, driven offscreen through its controls.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include "fieldcalc/ui/gaochazg.h"
#include "level_windows.h"

namespace velmora::test {
namespace {

// Needed after a click that may close the window: the QPointer checks that follow rely on the
// deletion having been carried out.
void ProcessDeletes() { WindowRun::Settle(); }

TEST(HeightDiffWindow, ControlsAndRun) {
  WindowRun run(QStringLiteral("0+000,88.88,135,0,135,-26,250,-52,263,13,360,36,296p\n0+050,12P\n"));
  QPointer<gaochazg> w = run.open<gaochazg>("numczg", "gaochazg");
  ASSERT_TRUE(w);
  // No parent means a separate top-level window, not a child of the work area.
  EXPECT_EQ(w->parentWidget(), nullptr);
  // At 15 twips to the pixel, 2000 / 15 = 133.3 and 1000 / 15 = 66.7, rounded to 133 and 67.
  EXPECT_EQ(w->pos(), QPoint(133, 67));  // left 2000, top 1000 twips
  EXPECT_EQ(w->objectName(), QStringLiteral("gaochazg"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("高差计算仍为原始数据"));
  EXPECT_TRUE(w->isWindow());
  EXPECT_EQ(w->Text2->text(), QStringLiteral("0+000"));
  EXPECT_EQ(w->Text3->text(), QStringLiteral("3+000"));
  EXPECT_EQ(w->Command3->text(), QStringLiteral("确  定"));
  EXPECT_EQ(w->Command4->text(), QStringLiteral("取  消"));
  EXPECT_EQ(w->Frame1->title(), QStringLiteral("仪器与高差输入精度"));
  EXPECT_EQ(w->Option3->text(), QStringLiteral("米"));
  EXPECT_EQ(w->Option2->text(), QStringLiteral("厘米"));
  EXPECT_EQ(w->Option1->text(), QStringLiteral("毫米"));

  w->Text1->setText(run.boxes.RawFileName);
  // The save name serves as a base: its extension is cut and the suffix and .txt are added.
  w->Text4->setText(run.path(QStringLiteral("result.ccl")));
  // With centimetres chosen, 135 and 250 are 1.35 and 2.50 m, so the point at -26 gets 88.88 +
  // 1.35 - 2.50 = 87.73.
  w->Option2->click();
  w->Command3->click();
  ProcessDeletes();
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(run.out(QStringLiteral("result(高差变高程).txt")),
            QStringLiteral("0+000, 0,88.88,-26,87.73,-52,87.60,13,86.63,36,87.27p\n0+050, 12P\n"));
  // The chosen save name itself is not created.
  EXPECT_FALSE(run.exists(QStringLiteral("result.ccl")));
}

// Each case spoils one box of an otherwise valid window. OK must then show that one message, stay
// open and write nothing.
TEST(HeightDiffWindow, OkRefusals) {
  struct Case {
    const char* what;
    void (*set)(gaochazg&);
    QString message;
  } cases[] = {
      {"no field book", [](gaochazg& w) { w.Text1->clear(); }, QStringLiteral("Velmora|原始文件名没有输入")},
      {"no end station", [](gaochazg& w) { w.Text3->clear(); }, QStringLiteral("Velmora|终点桩号没有输入")},
      {"no save name", [](gaochazg& w) { w.Text4->clear(); }, QStringLiteral("Velmora|保存文件名没有输入")},
      {"start without +", [](gaochazg& w) { w.Text2->clear(); },
       QStringLiteral("Velmora|起点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：")},
      {"output is the field book",
       [](gaochazg& w) { w.Text1->setText(w.Text4->text().chopped(4) + QStringLiteral("(高差变高程).txt")); },
       QStringLiteral("数据计算|计算后数据存盘文件名与原始文件名重复，请重新选择！")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowRun run(QStringLiteral("0+000,10,0,0,0p\n"));
    QPointer<gaochazg> w = run.open<gaochazg>("numczg", "gaochazg");
    w->Text1->setText(run.boxes.RawFileName);
    w->Text4->setText(run.boxes.RawFileName);
    // Runs after the valid names are filled in, because the last case builds its field-book name
    // from the save name: "book.txt" loses four characters and gains the output suffix.
    c.set(*w);
    w->Command3->click();
    ProcessDeletes();
    EXPECT_EQ(run.messages(), QStringList{c.message});
    // Asserted because the cancel button is clicked through this pointer below.
    ASSERT_FALSE(w.isNull());
    // The field book must be the sole file in the folder, which rules out an output under any
    // name.
    EXPECT_EQ(QDir(run.path(QString())).entryList(QDir::Files), QStringList{QStringLiteral("book.txt")});
    w->Command4->click();
    ProcessDeletes();
    EXPECT_TRUE(w.isNull());
  }
}

}  // namespace
}  // namespace velmora::test
