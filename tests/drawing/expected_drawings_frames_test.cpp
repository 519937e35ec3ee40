// Every expected drawing of the sheet drawers, read as the frame check reads a drawing just made:
// every entity, segment by segment, inside or on the border of exactly one sheet frame, and every
// sheet in the view the drawing opens with. The drawers' own tests check the drawings of their
// station sets; this holds the files kept as their expected output to the same rule.
#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include "drawing/frame_check.h"

namespace velmora {
namespace {

// The folders of the drawers that draw on sheets: cross-sections, the large and GS drawings, the
// profiles. (The alignment drawings are plans without sheets; the drawing layer's own expected files
// are pieces of a sheet written without a view.)
constexpr const char* kSheetFolders[] = {"crosssection/data", "largesection/data", "profile/data"};

TEST(ExpectedDrawings, EveryEntityInsideOneFrameAndEverySheetInView) {
  int sheets = 0;
  for (const char* folder : kSheetFolders) {
    QDirIterator it(QStringLiteral(VELMORA_TEST_DATA_ROOT "/") + QLatin1String(folder), {QStringLiteral("*.dxf")},
                    QDir::Files);
    while (it.hasNext()) {
      const QString dxf = it.next();
      const std::vector<test::FrameBox> frames = test::SheetFrames(test::EntityTextsOfFile(dxf));
      SCOPED_TRACE(dxf.toStdString());
      EXPECT_FALSE(frames.empty());
      ++sheets;
      EXPECT_EQ(test::PointsOutsideOneFrame(dxf), QStringList());
      EXPECT_EQ(test::FramesOutOfView(dxf), QStringList());
    }
  }
  EXPECT_GE(sheets, 9) << "the expected drawings were not found";
}

}  // namespace
}  // namespace velmora
