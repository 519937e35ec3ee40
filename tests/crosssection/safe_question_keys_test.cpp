// The question of a section that cannot be drawn inside its slot, on the real message box with real
// keys: Enter and Esc both stop the run, so no drawing with cut sections replaces the earlier one.
#include <QMessageBox>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "begin_excel_fixture.h"
#include "crosssection/cross_section_run.h"
#include "platform/ui/qt_ui.h"
#include "support/box_keys.h"
#include "support/test_files.h"

namespace velmora {
namespace {

TEST(SafeQuestionKeys, ASectionOutsideItsSlotIsNotDrawnOnEnterOrEsc) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    SCOPED_TRACE(key == Qt::Key_Escape ? "Esc" : "Enter");
    test::TempDir dir;
    AppState state;
    test::SetPlainRun(state);
    // 150 m left of the centre stake: 750 mm at 1:200, on a band of some 200 mm.
    test::WriteGbk(dir.path(QStringLiteral("宽.ccl")),
                   QStringLiteral("0+000, 3 , 2 ,0,101.2,150,102.5,160,101.8,SZY, 102.5, 1.35\n"));
    state.job.SourceFileName = dir.path(QStringLiteral("宽.ccl"));
    state.job.DxfFileName = dir.path(QStringLiteral("宽横断图hd.dxf"));
    state.job.SourceLayoutCode = SectionLayout::Ccl;
    test::WriteBytes(state.job.DxfFileName, "earlier");
    QtUi ui;
    const auto keyed = test::PressOnNextBox(key);
    ASSERT_TRUE(test::ReadCrossSectionRange(state, ui));
    EXPECT_FALSE(DrawCrossSectionsDxf(state, ui));
    ASSERT_TRUE(keyed->seen);
    EXPECT_TRUE(keyed->text.contains(QStringLiteral("按“取消”停止"))) << keyed->text.toStdString();
    EXPECT_EQ(keyed->focused, test::StandardCaption(QMessageBox::Cancel));
    EXPECT_TRUE(test::ReadBytes(state.job.DxfFileName) == "earlier");
    EXPECT_TRUE(keyed->later.isEmpty()) << keyed->later.join(u'|').toStdString();
  }
}

}  // namespace
}  // namespace velmora
