/*
 * Round-trips the settings files that hold profile rows, title block texts and one-word switches,
 * comparing what the writers put on disk with what the readers give back. The writers and readers
 * take no path: each test's TempDir supplies the settings folder, so it has to exist before the
 * first call. Row values go from a RowFileValues to disk, back into a second one and then into the
 * row table. Where the exact format matters the tests read the file's lines or bytes directly, and
 * damaged input is written by hand past the writers.
 */
#include "platform/gbk.h"
#include "shell/row_files.h"
#include "shell/title_block_files.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ReadBytes;
using test::ReadGbk;
using test::TempDir;
using test::WriteGbk;

TEST(RowFiles, StartUpFilesReadBackAsTheirDefaults) {
  TempDir dir;
  for (RowFile f : {RowFile::SingleProfile, RowFile::Profile, RowFile::LargeSection}) {
    ASSERT_TRUE(WriteRowFile(f, DefaultRowFile(f), RowFileForm::StartUp));
    RowFileValues v;
    // A height no file here holds, so the 13 expected below can only come from the read.
    v.ProfileRowHeight = -1;
    const RowFileLoad load = ReadRowFile(f, v);
    EXPECT_TRUE(load.opened && load.complete) << RowFileName(f).toStdString();
    EXPECT_EQ(v.rows, DefaultRowFile(f).rows);
    EXPECT_EQ(v.ProfileRowHeight, 13);
    EXPECT_EQ(v.PlanSketchRowHeight, 39);
    EXPECT_EQ(v.ProfileRowOption, 2);
    EXPECT_FLOAT_EQ(v.ProfileTextHeight, 0.8f);
  }
}

TEST(RowFiles, DialogFormWritesNumbersAndPaperFollowsTheRows) {
  TempDir dir;
  RowFileValues v = DefaultRowFile(RowFile::Profile);
  // Two rows on top of the default four: a caption with a comma, which must be quoted, and a code
  // of plain 0.
  v.rows << ProfileRow{u"左堤顶"_qs, u"ZDX"_qs} << ProfileRow{u"备注,说明"_qs, u"0"_qs};
  v.PaperIndex = 5;
  v.SheetOrientation = "z";
  v.PaperWidth = 59.4;
  v.PaperHeight = 120;
  ASSERT_TRUE(WriteRowFile(RowFile::Profile, v));
  const QStringList lines = ReadGbk(dir.settingsDir() + "/zdxxzdyfile.dat").split('\n');
  // Eight lines come before the rows (the row count at index 7), then six rows at 8 to 13 and the
  // paper size at 14 and 15. The last line's own end makes split give an empty 17th entry.
  ASSERT_EQ(lines.size(), 17);  // 16 lines and the end
  EXPECT_EQ(lines[0], " 5 ");
  EXPECT_EQ(lines[1], "z");
  EXPECT_EQ(lines[7], " 6 ");
  EXPECT_EQ(lines[13], u"\"备注,说明\",0"_qs);  // quoted, so the caption keeps its comma
  EXPECT_EQ(lines[14], " 59.4 ");  // line 15
  EXPECT_EQ(lines[15], " 120 ");   // line 16

  RowFileValues back;
  EXPECT_TRUE(ReadRowFile(RowFile::Profile, back).complete);
  EXPECT_EQ(back.rows, v.rows);
  EXPECT_EQ(back.PaperIndex, 5);
  EXPECT_EQ(back.SheetOrientation, "z");
  EXPECT_DOUBLE_EQ(back.PaperWidth, 59.4);
  EXPECT_DOUBLE_EQ(back.PaperHeight, 120);

  ProfileRowTable table;
  LoadRowTable(back, table);
  // The table counts from 1: the sixth row sits at index 6, and index 7, past the count, has an
  // empty name.
  EXPECT_EQ(table.ProfileRowCount, 6);
  EXPECT_EQ(table.ProfileRowNames[3], u"地面高程"_qs);
  EXPECT_EQ(table.ProfileRowCodes[3], "D");
  EXPECT_EQ(table.ProfileRowCodes[6], "0");
  EXPECT_EQ(table.ProfileRowNames[7], "");
  EXPECT_EQ(table.ProfileRowHeight, 13);
}

TEST(RowFiles, HandEditedFilesNeverBreakTheReader) {
  TempDir dir;
  QDir().mkpath(dir.settingsDir());
  const QString path = dir.settingsDir() + "/dyzdxxzdyfile.dat";
  RowFileValues v;

  // Text where numbers belong, and the file ending before its rows.
  WriteGbk(path, u"abc\n 39 \n 2 \n .8 \n 0 \n 5\n桩号,ZH\n高程,2\n"_qs);
  RowFileLoad load = ReadRowFile(RowFile::SingleProfile, v);
  EXPECT_TRUE(load.opened);
  EXPECT_FALSE(load.complete);
  // The unreadable height falls back to 13. The count promises 5 rows but two follow: both are
  // kept and only the complete flag tells of the shortfall.
  EXPECT_EQ(v.ProfileRowHeight, 13);
  EXPECT_EQ(v.rows.size(), 2);
  EXPECT_EQ(v.rows[1], (ProfileRow{u"高程"_qs, u"2"_qs}));

  // More rows than the table holds: the first twenty are kept.
  QString text = " 13 \n 39 \n 2 \n .8 \n 0 \n 25\n";
  for (int i = 1; i <= 25; ++i) text += QString("r%1,%1\n").arg(i);
  WriteGbk(path, text);
  load = ReadRowFile(RowFile::SingleProfile, v);
  EXPECT_TRUE(load.clipped);
  ASSERT_EQ(v.rows.size(), 20);
  EXPECT_EQ(v.rows[19].caption, "r20");

  // Cut off before its rows: the default rows.
  WriteGbk(path, " 13 \n 39 \n");
  load = ReadRowFile(RowFile::SingleProfile, v);
  EXPECT_FALSE(load.complete);
  // The same v held twenty rows from the load before, so the defaults must replace them, not
  // merely fill an empty list.
  EXPECT_EQ(v.rows, DefaultRowFile(RowFile::SingleProfile).rows);

  // A huge or negative count, and a missing file.
  WriteGbk(path, " 13 \n 39 \n 2 \n .8 \n 0 \n 1e300\nA,B\n");
  ReadRowFile(RowFile::SingleProfile, v);
  // The count is only an upper bound: 1e300 must not overflow or reserve space, and reading stops
  // after the one row present.
  EXPECT_EQ(v.rows.size(), 1);
  WriteGbk(path, " 13 \n 39 \n 2 \n .8 \n 0 \n-4\nA,B\n");
  ReadRowFile(RowFile::SingleProfile, v);
  // A negative count was read, so it means no rows; the default rows are for a file that ends
  // before its count or is missing.
  EXPECT_TRUE(v.rows.isEmpty());
  QFile::remove(path);
  load = ReadRowFile(RowFile::SingleProfile, v);
  EXPECT_FALSE(load.opened);
  EXPECT_EQ(v.rows, DefaultRowFile(RowFile::SingleProfile).rows);
}

TEST(StyleFiles, EveryStyleRoundTripsEvenTextsTheReaderWouldSplit) {
  TempDir dir;
  for (int style = 1; style <= 3; ++style) {
    const auto layout = StyleFileFields(style);
    ASSERT_EQ(layout.size(), style == 1 ? 24u : style == 2 ? 33u : 30u);
    ASSERT_EQ(StyleFileDefaults(style).size(), static_cast<qsizetype>(layout.size()));
    TitleBlockFields tb;
    int i = 0;
    // Each text carries its style and position, such as 2-7, so two fields swapped between writer
    // and reader show up as a mismatch.
    for (auto field : layout) tb.*field = QString("%1-%2").arg(style).arg(++i);
    tb.*layout[0] = u"甲,乙"_qs;
    tb.*layout[1] = u" \"前后有空格\" "_qs;
    ASSERT_TRUE(WriteStyleFile(style, tb));
    TitleBlockFields back;
    // Set beforehand to show that reading a style leaves alone the fields outside its layout.
    back.TbSign6Label = "kept";
    EXPECT_TRUE(ReadStyleFile(style, back));
    for (auto field : layout) EXPECT_EQ(back.*field, tb.*field);
    if (style != 1) {
      EXPECT_EQ(back.TbSign6Label, "kept");  // not in styles 2 and 3
    }
  }
  // Every field appears in at least one style; each style names a field once.
  TitleBlockFields marks;
  for (int style = 1; style <= 3; ++style) {
    QSet<const QString*> seen;
    for (auto field : StyleFileFields(style)) {
      // The layouts hold member pointers; applied to the one marks object, each gives an address
      // that identifies its field. The set is new for each style, since styles may share fields.
      EXPECT_FALSE(seen.contains(&(marks.*field)));
      seen.insert(&(marks.*field));
      marks.*field = "x";
    }
  }
  for (const QString* f : {&marks.TbSign6Name, &marks.TbJobNo, &marks.TbCertNumber, &marks.TbSpare2}) {
    EXPECT_EQ(*f, "x");
  }
}

TEST(StyleFiles, SwitchFilesKeepWhatTheyHold) {
  TempDir dir;
  EXPECT_EQ(ReadSwitchFile(kCountersignFile), "n");  // missing
  ASSERT_TRUE(WriteSwitchFile(kCountersignFile, true));
  EXPECT_EQ(ReadBytes(dir.settingsDir() + "/huiqianlan.dat"), "y\r\n");
  EXPECT_EQ(ReadSwitchFile(kCountersignFile), "y");
  ASSERT_TRUE(WriteStyleChoice(0));
  EXPECT_EQ(ReadBytes(dir.settingsDir() + "/tuqianstyle.dat"), "0\r\n");
  EXPECT_EQ(ReadStyleChoice(), 0);
}

TEST(StyleFiles, TheTwoTitleBlockSwitchesAreOnOnlyForTheirWordY) {
  // The countersign block takes the word exactly; the drawing-number count takes it with its blanks
  // trimmed (kept only inside quotes). Any other word is off, and comes back as read for the dialog.
  struct Case {
    const char* bytes;  // nullptr: no file
    bool on, trimmedOn;
    const char* word;
  };
  for (const Case& c : {Case{nullptr, false, false, "n"}, Case{"y\r\n", true, true, "y"},
                        Case{"n\r\n", false, false, "n"}, Case{"Y\r\n", false, false, "Y"},
                        Case{" y \r\n", true, true, "y"}, Case{"\" y \"\r\n", false, true, " y "},
                        Case{"yes\r\n", false, false, "yes"}, Case{"", false, false, "n"}}) {
    SCOPED_TRACE(c.bytes ? c.bytes : "no file");
    // A fresh folder for each case, so the files of one case can't stand in for the missing ones
    // of another.
    TempDir dir;
    QDir().mkpath(dir.settingsDir());
    if (c.bytes) {
      test::WriteBytes(dir.settingsDir() + "/huiqianlan.dat", c.bytes);
      test::WriteBytes(dir.settingsDir() + "/tuhaoauto.dat", c.bytes);
    }
    TitleBlockFields fields;
    // Both flags start opposite to the expected result, so a reader that left either untouched
    // would fail.
    fields.CountersignBlockFlag = !c.on;
    fields.DrawingNoAutoFlag = !c.trimmedOn;
    const TitleBlockSwitchWords words = ReadTitleBlockSwitches(fields);
    EXPECT_EQ(fields.CountersignBlockFlag, c.on);
    EXPECT_EQ(fields.DrawingNoAutoFlag, c.trimmedOn);
    EXPECT_EQ(words.countersign, c.word);
    EXPECT_EQ(words.drawingNoAuto, c.word);
  }
  TempDir dir;
  ASSERT_TRUE(WriteSwitchFile(kDrawingNoAutoFile, false));
  EXPECT_EQ(ReadBytes(dir.settingsDir() + "/tuhaoauto.dat"), "n\r\n");
}

}  // namespace
}  // namespace velmora
