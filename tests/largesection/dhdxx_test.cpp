// The report window dhdxx offscreen: its settings file, the station forms, apply, OK and help.
#include "largesection/ui/dhdxx.h"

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
  std::unique_ptr<dhdxx> w;

  explicit Window(const char* settings = nullptr) {
    RegisterWindows(registry, state);
    if (settings) {
      EnsureSettingsDir();
      test::WriteGbk(dir.settingsDir() + u"/dhdbgxx.dat"_qs, QString::fromUtf8(settings));
    }
    w = std::make_unique<dhdxx>(AppContext{state, ui, registry});
  }
  ~Window() {
    w.reset();
    test::Settle();
  }
  QString settings() const { return test::ReadGbk(dir.settingsDir() + u"/dhdbgxx.dat"_qs); }
};

TEST(Dhdxx, FirstOpeningWritesTheDefaults) {
  Window d;
  EXPECT_EQ(d.settings(), u"y\n0+000,10+000\n3\ny\ny\nn\nn\nn\nn\ny\ny\nn\n"_qs);
  dhdxx& w = *d.w;
  EXPECT_EQ(w.windowTitle(), u"大横断报告格式选项"_qs);
  EXPECT_EQ(w.StatusBar1->currentMessage(), u" 通过数据报告文件便于校核特征点高程！"_qs);
  EXPECT_TRUE(w.Option1->isChecked());
  EXPECT_EQ(w.Label4->text(), u"起点桩号="_qs);
  EXPECT_EQ(w.Text4->text(), u"0+000"_qs);
  EXPECT_EQ(w.Text5->text(), u"10+000"_qs);
  EXPECT_TRUE(w.Check9->isChecked());
  EXPECT_TRUE(w.Text3->text().isEmpty());
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(w.Check[i]->isChecked(), i == 1 || i == 6 || i == 7) << i;
  EXPECT_EQ(w.findChild<QCheckBox*>(u"Check8"_qs)->text(), u"名称待定"_qs);

  // Apply with the parameter box empty stores 0; the ZDY box comes back ticked.
  w.Check[8]->setChecked(true);
  w.Command5_Click();
  EXPECT_EQ(d.settings(), u"y\n0+000,10+000\n 0 \ny\ny\nn\nn\nn\nn\ny\ny\ny\n"_qs);
  ASSERT_EQ(d.ui.messages().size(), 1u);
  EXPECT_EQ(d.ui.messages()[0].text, u"设置值已更新保存，以后将默认上述设置！"_qs);
  dhdxx again(AppContext{d.state, d.ui, d.registry});
  EXPECT_TRUE(again.Check[8]->isChecked());

  QImage shot = w.grab().toImage();
  shot.save(u"/tmp/dhdxx.png"_qs);
}

// The report's name is its own: choosing a .csv leaves the drawing name of the drawing windows alone.
TEST(Dhdxx, TheReportNameIsNoDrawingName) {
  Window d;
  d.state.job.DxfFileName = d.dir.path(u"river.dxf"_qs);
  const QString report = d.dir.path(u"river(数据报告).csv"_qs);
  d.w->ReportFileChosen(report);
  EXPECT_EQ(d.w->Text2->text(), report);
  EXPECT_EQ(d.state.job.ReportFileName, report);
  EXPECT_EQ(d.state.job.DxfFileName, d.dir.path(u"river.dxf"_qs));
}

TEST(Dhdxx, StationFormsAndApplyRefusal) {
  Window d("n\n3,40\n 2 \nn\nn\nn\nn\nn\nn\ny\nn\nn\n");
  dhdxx& w = *d.w;
  EXPECT_TRUE(w.Option2->isChecked());
  EXPECT_EQ(w.Label4->text(), u"当前断面="_qs);
  EXPECT_EQ(w.Text4->text(), u"3"_qs);
  EXPECT_EQ(w.Text3->text(), u"2"_qs);
  EXPECT_FALSE(w.Check9->isChecked());
  w.Option1->click();
  EXPECT_EQ(w.Label5->text(), u"终点桩号="_qs);
  EXPECT_EQ(w.Text5->text(), u"30+000"_qs);
  w.Option2->click();
  EXPECT_EQ(w.Text5->text(), u"500"_qs);
  // A comma would split line 2 of the settings file.
  w.Text4->setText(u"1,2"_qs);
  w.Command5_Click();
  EXPECT_EQ(d.ui.messages().back().text, u"桩号中不能含有逗号或双引号：1,2"_qs);
  EXPECT_EQ(d.settings(), u"n\n3,40\n 2 \nn\nn\nn\nn\nn\nn\ny\nn\nn\n"_qs);
  w.Command6_Click();
  EXPECT_EQ(d.ui.messages().back().text, u"本界面作用：从ccl文件中提取选择的项目数据，须有对应的代码！"_qs);
  EXPECT_EQ(d.ui.messages().back().title, u"绘制横断图"_qs);
}

TEST(Dhdxx, OkRebuildsTheColumnsAndWritesTheReport) {
  Window d;
  d.ui.replaceExistingOutputs();  // the second OK writes the report again
  dhdxx& w = *d.w;
  const QString in = d.dir.path(u"river.ccl"_qs);
  test::WriteGbk(in, u"0+000,1,1,0m,99.60,SZY,1,2\n"_qs);
  w.SourceFileChosen(in);
  EXPECT_EQ(w.Text2->text(), d.dir.path(u"river(数据报告).csv"_qs));
  w.SourceFileChosen(QString());  // cancelled
  EXPECT_EQ(w.Text1->text(), in);
  w.Check[6]->setChecked(false);
  w.Command3_Click();
  EXPECT_EQ(test::ReadGbk(w.Text2->text()), u"river(数据报告)\n桩号,河底高程,河底落差\n0+000,99.60,0.00\n"_qs);
  for (int i = 1; i <= 8; ++i) w.Check[i]->setChecked(i == 6);
  w.Command3_Click();
  EXPECT_EQ(test::ReadGbk(w.Text2->text()), u"river(数据报告)\n水面高程\n\n"_qs);
  // The report ran on its job: the files it worked with are not left in the shared records.
  EXPECT_TRUE(d.state.job.ReportFileName.isEmpty());

  // 附加参数 is read whole at OK, the box named, nothing written.
  w.Text3->setText(u"3O"_qs);
  w.Command3_Click();
  EXPECT_EQ(d.ui.messages().back().text, u"附加参数不是数字：3O"_qs);
  EXPECT_EQ(d.ui.messages().back().icon, Icon::Critical);
}

}  // namespace
}  // namespace velmora
