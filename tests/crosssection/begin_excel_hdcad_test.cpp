// The drawing window hands BEGIN files and Excel workbooks to their runs.
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

#include "crosssection/begin_excel_fixture.h"
#include "crosssection/ui/hdcad.h"
#include "shell/app_state.h"
#include "shell/ui/shell.h"
#include "shell/ui/window_registry.h"
#include "support/qt_print.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include "../shell/settle.h"

namespace velmora {
namespace {

struct Window {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{state, ui};
  std::unique_ptr<hdcad> w;

  Window() {
    state.titleBlock.TitleBlockStyle = 1;
    state.titleBlock.TbElevationSystem = u"1985国家高程基准"_qs;
    state.titleBlock.TbDate = u"2014.05"_qs;
    RegisterWindows(registry);
    w = std::make_unique<hdcad>(registry.context());
  }
  ~Window() {
    w.reset();
    test::Settle();
  }
  // The layout option, the source chosen as the browse button chooses it, OK twice (the first press
  // only reminds).
  void draw(const char* option, const QString& source) {
    w->findChild<QRadioButton*>(QLatin1String(option))->click();
    w->SourceFileChosen(source);
    w->Command1_Click();
    w->Command1_Click();
  }
};

TEST(BeginExcelHdcad, BeginFileDrawnThroughTheWindow) {
  Window d;
  const QString source = d.dir.path(u"河道.hdm"_qs);
  test::WriteGbk(source, u"BEGIN,00000.000:0001\n-5,80\n0,81\n5,80.5\nEND\nBEGIN,00050.000:0002\n-5,80\n0,81\nEND\n"_qs);
  d.draw("Option14", source);
  const QString dxf = d.dir.path(u"河道横断图hd.dxf"_qs);
  ASSERT_TRUE(QFileInfo::exists(dxf)) << test::Messages(d.ui).join(u'\n').toStdString();
  EXPECT_EQ(test::Messages(d.ui).last(),
            u"绘制横断图|  横断 *.dxf 已形成，文件名："_qs + dxf + u"\r终点桩号 :  0+050.000"_qs);
  EXPECT_EQ(d.w->statusText(), u"完成横断绘制："_qs + source);
}

TEST(BeginExcelHdcad, WorkbookDrawnThroughTheWindow) {
  Window d;
  const QString workbook = d.dir.path(u"s.xlsx"_qs);
  ASSERT_TRUE(QFile::copy(test::DataPath(VELMORA_TEST_DATA, u"excel_drawing_left.xlsx"_qs), workbook));
  d.draw("Option20", workbook);
  const QString ccl = d.dir.path(u"sbak.ccl"_qs);
  EXPECT_EQ(test::ReadGbk(ccl), u"0+000, 2 , 2 ,0.0,80.00,6.0,81.00,RTK, 0 , 0 \n"_qs);
  ASSERT_TRUE(QFileInfo::exists(d.dir.path(u"s横断图hd.dxf"_qs))) << test::Messages(d.ui).join(u'\n').toStdString();
  EXPECT_TRUE(test::Messages(d.ui).last().startsWith(u"绘制横断图|横断 *.dxf 已形成，文件名："_qs));
  EXPECT_EQ(d.w->statusText(), u"完成横断绘制："_qs + ccl);
}

}  // namespace
}  // namespace velmora
