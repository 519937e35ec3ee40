/*
 * Checks the finishing touches of a cross-section sheet without writing a drawing: a recorder
 * behind the DXF writer turns each entity into a line of text, which the tests compare by layer,
 * position (10/20), height (40) and content (1). Two tests cover the text helpers alone, the other
 * two run the finishing call on a prepared page. That call also advances the page number in the
 * options it is given, so finishing the same page twice numbers it as two successive pages.
 */
#include "drawing/page_finishing.h"

#include <gtest/gtest.h>

#include "drawing/dxf_writer.h"
#include "support/test_files.h"

namespace velmora {
namespace {

// Starts at 1 because element 0 of the name characters is an unused slot. An empty vector gives an
// empty list.
QStringList Joined(const std::vector<QString>& chars) {
  QStringList out;
  for (size_t i = 1; i < chars.size(); ++i) out << chars[i];
  return out;
}

// Folders may be separated by either kind of slash. The listed extensions go whatever their case
// (.HD, .TXT), while .dat stays in the label.
TEST(PageFinishing, NameLabelOfTheSourceFile) {
  const struct {
    const char* path;
    const char* label;
  } cases[] = {
      {"D:\\data\\a.HD", "a"},
      {"D:\\data\\b.ccl", "b"},
      {"D:\\data\\c.dat", "c.dat"},
      {"/home/x/河道(一).TXT", "河道(一)"},
      {"e.hdm", "e"},           // no folder: the whole name is the base name
      {"D:\\f.bak.ccl", "f.bak"},  // only the last extension goes
      {"D:\\g.hd.txt", "g.hd"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Joined(SourceNameCharacters(QString::fromUtf8(c.path))).join(QString()), QString::fromUtf8(c.label))
        << c.path;
  }
  const std::vector<QString> chars = SourceNameCharacters(QStringLiteral("D:\\断面.ccl"));
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_TRUE(chars[0].isEmpty());  // element 0 unused
  EXPECT_EQ(chars[1], QStringLiteral("断"));
  // A name of 2000 characters is cut to 1000, and the unused element 0 makes 1001.
  EXPECT_EQ(SourceNameCharacters(QString(2000, QLatin1Char('x'))).size(), 1001u);
}

TEST(PageFinishing, FlowRelationTexts) {
  EXPECT_EQ(FlowRelationText(FlowRelationKind::WithFlow), QStringLiteral("顺水而行。"));
  EXPECT_EQ(FlowRelationText(FlowRelationKind::AgainstFlow), QStringLiteral("逆水而行。"));
  // "n" is a marker rather than text to draw: FurnitureOfAPage passes it as the flow text and gets
  // no flow note.
  EXPECT_EQ(FlowRelationText(FlowRelationKind::NotJudged), QStringLiteral("n"));
  EXPECT_EQ(FlowRelationText(FlowRelationKind::Other), QStringLiteral("n"));
  // The basis note in hdcad's captions; none without a basis.
  EXPECT_EQ(LeftRightBasisCaption(LeftRightBasisKind::ByTravel), QStringLiteral("以前进方向分左右"));
  EXPECT_EQ(LeftRightBasisCaption(LeftRightBasisKind::ByFlow), QStringLiteral("以水流方向分左右"));
  EXPECT_EQ(LeftRightBasisCaption(LeftRightBasisKind::NotJudged), QString());
  EXPECT_EQ(LeftRightBasisCaption(LeftRightBasisKind::Other), QString());
}

struct Page {
  DrawingOptions options;
  DrawingRunState run;
  TitleBlockFields titleBlock;
  SheetLayout layout;
  CrossSectionPageTexts texts;
  DxfRecorder rec;
  // Declared after rec, since members are built in declaration order and the writer is constructed
  // on the recorder.
  DxfWriter dxf{rec};

  Page() {
    options.PaperWidth = 420;
    options.PaperHeight = 297;
    options.PageNumber = 3;
    options.TotalPages = 5;
    options.LeftRightBasis = LeftRightBasisKind::NotJudged;
    options.OuterFrameFlag = false;
    // The origin of the second page across and second down: 420 + 20 = 440 and -(297 + 20) = -317.
    // A nonzero origin shows whether positions really follow the page.
    run.PageOriginX = 440.0f;
    run.PageOriginY = -317.0f;
    titleBlock.TbElevationSystem = QStringLiteral(" 1985国家高程基准 ");
    layout.LeftMarginX = 20;
    texts.verticalScaleText = QStringLiteral("100");
    texts.horizontalScaleText = QStringLiteral("200");
    texts.flowRelationText = QStringLiteral("n");
    texts.nameCharacters = SourceNameCharacters(QStringLiteral("D:\\a(1)-b.ccl"));
  }
  QStringList finish() {
    // Without clearing, a second call would still return the first page's entities, and the
    // closing check of NotesFramesAndNumbering would find the old basis note.
    rec.clear();
    FinishCrossSectionPage(dxf, options, run, titleBlock, layout, texts);
    return rec.entities();
  }
};

TEST(PageFinishing, FurnitureOfAPage) {
  Page p;
  const QStringList e = p.finish();
  ASSERT_GE(e.size(), 3);
  EXPECT_TRUE(e[0].startsWith(QStringLiteral("TEXT 8=beizhu 10=814 20=-60 40=2.5 1=比例尺"))) << e[0].toStdString();
  EXPECT_TRUE(e[1].contains(QStringLiteral("10=823 20=-58 40=2 1=竖 1：100"))) << e[1].toStdString();
  EXPECT_TRUE(e[2].contains(QStringLiteral("10=823 20=-62 40=2 1=横 1：200"))) << e[2].toStdString();
  EXPECT_TRUE(e[3].contains(QStringLiteral("10=470 20=-306 40=2 1=高程系统："))) << e[3].toStdString();
  // The leading blank of the title block's value is dropped.
  EXPECT_TRUE(e[4].contains(QStringLiteral("10=479 20=-306 40=2 1=1985国家高程基准 "))) << e[4].toStdString();
  // Basis "n" and flow "n" write no notes: next comes the page-number circle.
  EXPECT_TRUE(e[5].startsWith(QStringLiteral("CIRCLE 8=0 10=825 20=-45 40=8"))) << e[5].toStdString();
  EXPECT_TRUE(e[6].contains(QStringLiteral("10=825 20=-42 40=2.5 1=3"))) << e[6].toStdString();
  // The line is the circle's diameter, 825 - 8 = 817 to 825 + 8 = 833, with the page number above
  // it and the total below.
  EXPECT_TRUE(e[7].startsWith(QStringLiteral("LINE 8=0 10=817 20=-45 11=833 21=-45"))) << e[7].toStdString();
  EXPECT_TRUE(e[8].contains(QStringLiteral("10=825 20=-49.5 40=2.5 1=5"))) << e[8].toStdString();
  EXPECT_EQ(p.options.PageNumber, 4);

  // Inner frame only (outer frame off), then the name: a ( 1 ) - b.
  QStringList frames, names;
  // Sorted by layer, so these checks do not depend on how many entities come before them.
  for (const QString& s : e) {
    if (s.contains(QStringLiteral("8=内廓线")) || s.contains(QStringLiteral("8=外廓线"))) frames << s;
    if (s.startsWith(QStringLiteral("TEXT 8=文件名"))) names << s;
  }
  // The left margin moves the inner frame in: 440 + 20 = 460. Its bottom lies 10 above the origin:
  // -317 + 10 = -307.
  EXPECT_TRUE(frames.join(u'|').contains(QStringLiteral("8=内廓线 10=460 20=-307")));
  EXPECT_FALSE(frames.join(u'|').contains(QStringLiteral("外廓线")));
  ASSERT_EQ(names.size(), 6);
  // Anchor (X + W - 16, Y + H - 15 - 4.6 i) = (844, -35 - 4.6 i).
  EXPECT_TRUE(names[0].contains(QStringLiteral("10=844 20=-39.6 40=3.6 1=a")) && names[0].contains(u"50=0"))
      << names[0].toStdString();
  // Brackets and dashes are turned and shifted off the anchor. For "(" i = 2, so the anchor is -35
  // - 9.2 = -44.2 and the text stands 5 higher, at -39.2.
  EXPECT_TRUE(names[1].contains(QStringLiteral("10=844 20=-39.2 40=3.6 1=(")) && names[1].contains(u"50=-90"))
      << names[1].toStdString();
  EXPECT_TRUE(names[3].contains(QStringLiteral("10=843 20=-49.4 40=3.6 1=)")) && names[3].contains(u"50=-90"))
      << names[3].toStdString();
  // For "-" i = 5: the anchor (844, -58) moves by 2.5 and 1 to (846.5, -57), turned the other way
  // from the brackets.
  EXPECT_TRUE(names[4].contains(QStringLiteral("10=846.5 20=-57 40=3.6 1=-")) && names[4].contains(u"50=90"))
      << names[4].toStdString();
}

TEST(PageFinishing, NotesFramesAndNumbering) {
  Page p;
  p.options.LeftRightBasis = LeftRightBasisKind::ByTravel;
  p.texts.flowRelationText = QStringLiteral("顺水而行。");
  p.options.OuterFrameFlag = true;
  p.options.PageNumber = 7;
  // With the origin at zero, the expected positions are plain offsets on the sheet.
  p.run.PageOriginX = 0.0f;
  p.run.PageOriginY = 0.0f;
  const QString all = p.finish().join(u'\n');
  EXPECT_TRUE(all.contains(QStringLiteral("10=70 20=11 40=2 1=左右划分依据：")));
  EXPECT_TRUE(all.contains(QStringLiteral("10=83 20=11 40=2 1=以前进方向分左右")));
  EXPECT_TRUE(all.contains(QStringLiteral("10=110 20=11 40=2 1=前进方向与水流关系：")));
  EXPECT_TRUE(all.contains(QStringLiteral("10=128 20=11 40=2 1=顺水而行。")));
  // The blank after 7 keeps a longer number such as 70 from matching.
  EXPECT_TRUE(all.contains(QStringLiteral("1=7 ")));
  EXPECT_TRUE(all.contains(QStringLiteral("8=外廓线 10=0 20=0")));
  EXPECT_EQ(p.options.PageNumber, 8);
  // An empty basis is no basis either.
  p.options.LeftRightBasis = LeftRightBasisKind::Other;
  EXPECT_FALSE(p.finish().join(u'\n').contains(QStringLiteral("左右划分依据")));
}

}  // namespace
}  // namespace velmora
