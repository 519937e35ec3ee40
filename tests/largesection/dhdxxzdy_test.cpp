// The large-section options window dhdxxzdy offscreen: loading dhdxx_file.dat, the presets, the save
// and its warnings and refusals.
#include "largesection/ui/dhdxxzdy.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

#include "platform/settings_file.h"
#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include "../shell/settle.h"
#include "app/window_list.h"

namespace velmora {
namespace {

struct Window {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  std::unique_ptr<dhdxxzdy> w;

  explicit Window(const char* settings = nullptr) {
    RegisterWindows(registry, state);
    state.drawing.PaperName = u"A3"_qs;
    if (settings) {
      EnsureSettingsDir();
      test::WriteGbk(path(), QString::fromUtf8(settings));
    }
    w = std::make_unique<dhdxxzdy>(AppContext{state, ui, registry});
  }
  ~Window() {
    w.reset();
    test::Settle();
  }
  QString path() const { return dir.settingsDir() + u"/dhdxx_file.dat"_qs; }
  QString settings() const { return test::ReadGbk(path()); }
};

TEST(Dhdxxzdy, PresetThreeSavedByteForByte) {
  Window d;
  dhdxxzdy& w = *d.w;
  EXPECT_EQ(w.windowTitle(), u"大横断绘图选项"_qs);
  EXPECT_EQ(w.StatusBar1->currentMessage(), u"当前图纸型号为：A3"_qs);
  // No file: the start-up defaults.
  EXPECT_EQ(w.Text(21)->text(), u"3"_qs);
  EXPECT_EQ(w.Text(25)->text(), u"0.8"_qs);
  EXPECT_EQ(w.Text(3)->text(), u"平面略图"_qs);
  w.Command6_Click();
  w.Command1_Click();
  EXPECT_TRUE(test::FilesEqual(d.path(), test::DataPath(VELMORA_TEST_DATA, u"dhdxx_file_preset3.dat"_qs)));
  ASSERT_EQ(d.ui.messages().size(), 1u);
  EXPECT_EQ(d.ui.messages()[0].text, u" 大横断绘图选项参数保存结束。"_qs);
  EXPECT_EQ(d.ui.messages()[0].title, u"修改提示"_qs);
  EXPECT_EQ(d.state.profileRows.ProfileRowCount, 5);
  EXPECT_EQ(d.state.drawing.SketchStripWidth, 39);
  w.grab().toImage().save(u"/tmp/dhdxxzdy.png"_qs);
}

TEST(Dhdxxzdy, SaveWarnsAndRefuses) {
  Window d;
  dhdxxzdy& w = *d.w;
  w.Command5_Click();
  // A code typed in lower case with blanks is stored trimmed in upper case; in memory as typed.
  w.Text(6)->setText(u" pmlt "_qs);
  w.Text(7)->clear();
  w.Text(8)->clear();
  w.Text(24)->setText(u"39.5"_qs);
  // A count beyond the named rows: one refusal naming the first empty row, and nothing saved or
  // taken (it saved the count after a box per empty field and "保存结束").
  const ProfileRowTable rowsBefore = d.state.profileRows;
  w.Command1_Click();
  ASSERT_EQ(d.ui.messages().size(), 1u);
  EXPECT_EQ(d.ui.messages()[0].text, u"项数与名称不对应，第 4项没有赋值。"_qs);
  EXPECT_EQ(d.ui.messages()[0].icon, Icon::Critical);
  EXPECT_FALSE(QFileInfo::exists(d.path()));
  EXPECT_EQ(d.state.profileRows.ProfileRowCount, rowsBefore.ProfileRowCount);
  EXPECT_EQ(d.state.profileRows.ProfileRowCodes, rowsBefore.ProfileRowCodes);
  // A name without its code is named by the code.
  w.Text(7)->setText(u"地面高程"_qs);
  w.Command1_Click();
  EXPECT_EQ(d.ui.messages().back().text, u"项数与代码不对应，第 4项没有赋值。"_qs);
  EXPECT_FALSE(QFileInfo::exists(d.path()));
  w.Text(7)->clear();
  // The count of the named rows saves; a row height of 13.5 is rounded to 14, halves to even.
  w.Text(21)->setText(u"3"_qs);
  w.Text(22)->setText(u"13.5"_qs);
  w.Command1_Click();
  EXPECT_EQ(d.ui.messages().back().text, u" 大横断绘图选项参数保存结束。"_qs);
  EXPECT_EQ(d.settings(), u" 3 \n 14 \n 2 \n 39.5 \n .8 \n 300 \n桩号,ZH\n间距,JJ\n平面略图,PMLT\n"_qs);
  w.Text(22)->setText(u"12.5"_qs);
  w.Command1_Click();
  EXPECT_EQ(d.settings(), u" 3 \n 12 \n 2 \n 39.5 \n .8 \n 300 \n桩号,ZH\n间距,JJ\n平面略图,PMLT\n"_qs);
  w.Text(22)->setText(u"13"_qs);
  w.Command1_Click();
  EXPECT_EQ(d.state.profileRows.ProfileRowCodes[3], u" pmlt "_qs);
  EXPECT_EQ(d.state.drawing.SketchStripWidth, 39.5);
  // Loading again reads the sketch width as a whole number, the rows cleared beyond the count.
  dhdxxzdy again(AppContext{d.state, d.ui, d.registry});
  EXPECT_EQ(again.Text(24)->text(), u"40"_qs);
  EXPECT_EQ(d.state.profileRows.PlanSketchRowHeight, 40);
  EXPECT_TRUE(again.Text(9)->text().isEmpty());

  for (const char* count : {"11", "-1", "40000", "abc", "2.5", ""}) {
    const QString before = d.settings();
    w.Text(21)->setText(QString::fromLatin1(count));
    w.Command1_Click();
    EXPECT_EQ(d.ui.messages().back().text,
              QStringLiteral("绘制项数“%1”应为0至10的整数，未保存。").arg(QString::fromLatin1(count)));
    EXPECT_EQ(d.settings(), before);
  }
  w.Text(21)->setText(u"0"_qs);
  w.Text(22)->setText(u"99999"_qs);
  w.Command1_Click();
  EXPECT_EQ(d.ui.messages().back().text, u"行距(mm)“99999”应为1至32767的整数，未保存。"_qs);
  w.Text(22)->setText(u"13"_qs);
  // Only values a drawing can use, read strictly: each refused, naming its box, the file kept.
  const QString kept = d.settings();
  for (const auto& [box, text, message] :
       {std::tuple{22, "abc", u"行距(mm)“abc”应为1至32767的整数，未保存。"_qs},
        std::tuple{22, "-5", u"行距(mm)“-5”应为1至32767的整数，未保存。"_qs},
        std::tuple{22, "0.4", u"行距(mm)“0.4”应为1至32767的整数，未保存。"_qs},
        std::tuple{22, "32767.5", u"行距(mm)“32767.5”应为1至32767的整数，未保存。"_qs},
        std::tuple{23, "0", u"数字高(mm)“0”应为大于0的数，未保存。"_qs},
        std::tuple{24, "39mm", u"略图宽(mm)“39mm”应为大于0的数，未保存。"_qs},
        std::tuple{25, "", u"字宽高比“”应为大于0的数，未保存。"_qs},
        std::tuple{26, "x", u"名称待定“x”不是数，未保存。"_qs}}) {
    const QString before = w.Text(box)->text();
    w.Text(box)->setText(QString::fromLatin1(text));
    w.Command1_Click();
    EXPECT_EQ(d.ui.messages().back().text, message) << text;
    EXPECT_EQ(d.settings(), kept) << text;
    w.Text(box)->setText(before);
  }
  w.Command1_Click();
  EXPECT_EQ(d.settings(), u" 0 \n 13 \n 2 \n 39.5 \n .8 \n 300 \n"_qs);
}

// The table must stand on the sheet the drawing window chose: its rows (行距 each, the plan-sketch
// row 略图宽) with 30 mm around them inside the frame, its values (数字高, standing a quarter turned)
// inside their row. Each box beyond what the sheet allows is refused naming it and that range, the
// file kept; at the bound it saves. A row height of 100 mm and more ran the table up the page, and
// digits 100 mm high drew thousands of texts over one another.
TEST(Dhdxxzdy, TheTableBoxesAreBoundedByTheSheet) {
  Window d;
  dhdxxzdy& w = *d.w;
  w.Command4_Click();  // 桩号, 平面略图, 地面高程: 13, 2, 39
  w.Command1_Click();
  ASSERT_EQ(d.ui.messages().back().text, u" 大横断绘图选项参数保存结束。"_qs);
  const QString kept = d.settings();
  const QString a3 = u"（A3 图纸横向的图框高 277 mm，绘制项目栏连同上下 30 mm 要画在图框之内），未保存。"_qs;
  // A3 across: 247 mm for two rows of 行距 and the plan-sketch row of at least 1 mm.
  for (const auto& [box, text, message] :
       {std::tuple{22, "124", u"行距(mm)“124”应为1至123的整数"_qs + a3},
        std::tuple{23, "2.51", u"数字高(mm)“2.51”应为大于0至2.5的数（数字竖写在行距 13 mm 的一行之内，最高 2.5 mm，相邻测点的数字才不致重叠），未保存。"_qs},
        std::tuple{23, "100", u"数字高(mm)“100”应为大于0至2.5的数（数字竖写在行距 13 mm 的一行之内，最高 2.5 mm，相邻测点的数字才不致重叠），未保存。"_qs},
        std::tuple{24, "222", u"略图宽(mm)“222”应为大于0至221的数"_qs + a3},
        std::tuple{24, "1e30", u"略图宽(mm)“1e30”应为大于0至221的数"_qs + a3}}) {
    SCOPED_TRACE(text);
    const QString before = w.Text(box)->text();
    w.Text(box)->setText(QString::fromLatin1(text));
    w.Command1_Click();
    EXPECT_EQ(d.ui.messages().back().text, message);
    EXPECT_EQ(d.ui.messages().back().icon, Icon::Critical);
    EXPECT_EQ(d.settings(), kept);
    w.Text(box)->setText(before);
  }
  // At the bounds: saved.
  w.Text(23)->setText(u"2.5"_qs);
  w.Text(24)->setText(u"221"_qs);
  w.Command1_Click();
  EXPECT_EQ(d.ui.messages().back().text, u" 大横断绘图选项参数保存结束。"_qs);
  EXPECT_EQ(d.state.drawing.SketchStripWidth, 221);
  // A smaller paper chosen in the drawing window bounds the table by its own frame (A4 across: 190 mm).
  d.state.drawing.PaperName = u"A4"_qs;
  d.state.drawing.SheetOrientation = u"h"_qs;
  w.Command1_Click();
  EXPECT_EQ(d.ui.messages().back().text,
            u"略图宽(mm)“221”应为大于0至134的数（A4 图纸横向的图框高 190 mm，绘制项目栏连同上下 30 mm 要画在图框之内），未保存。"_qs);
}

TEST(Dhdxxzdy, ShortFileLoadsTheDefaultsForWhatIsMissing) {
  Window d(" 2 \n 15 \n");
  EXPECT_EQ(d.w->Text(22)->text(), u"15"_qs);
  EXPECT_EQ(d.w->Text(23)->text(), u"2"_qs);
  EXPECT_EQ(d.w->Text(24)->text(), u"39"_qs);
  EXPECT_EQ(d.w->Text(1)->text(), u"桩号"_qs);
}

}  // namespace
}  // namespace velmora
