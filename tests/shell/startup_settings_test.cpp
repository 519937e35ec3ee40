/*
 * Checks what PrepareStartupSettings does with the settings folder when the program starts: it
 * writes the settings files that are absent, leaves present ones as they are, and fills a
 * TitleBlockFields from the style file that the style number selects. The tests lay out a folder
 * first, make the call, then look at the files on disk, the loaded fields and the messages
 * ScriptedUi recorded. Short or unreadable content falls back to defaults silently, while a folder
 * that cannot be used gives a single message and the defaults still load.
 */
#include "platform/gbk.h"
#include "platform/settings_file.h"
#include "shell/row_files.h"
#include "shell/startup_settings.h"
#include "shell/title_block_files.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::FilesEqual;
using test::ReadBytes;
using test::ScriptedUi;
using test::TempDir;
using test::WriteBytes;
using test::WriteGbk;

// Path of the reference copy of a settings file, kept under "startup/" in the test data; a changed
// default needs its copy there changed too.
QString Expected(const QString& name) { return test::DataPath(VELMORA_TEST_DATA, "startup/" + name); }

TEST(StartupSettings, FirstStartWritesTheNineFilesAndLoadsStyleOne) {
  TempDir dir;
  ScriptedUi ui;
  TitleBlockFields tb;
  PrepareStartupSettings(tb, ui);
  EXPECT_TRUE(ui.messages().empty());
  const QStringList names = StartupSettingsFiles();
  ASSERT_EQ(names.size(), 9);
  for (const QString& name : names) EXPECT_TRUE(FilesEqual(dir.settingsDir() + "/" + name, Expected(name))) << name.toStdString();
  // The loop above proves the nine are right; this count proves nothing else was left in the
  // folder.
  EXPECT_EQ(QDir(dir.settingsDir()).entryList(QDir::Files).size(), 9);

  EXPECT_EQ(tb.TitleBlockStyle, 1);
  EXPECT_FALSE(tb.CountersignBlockFlag);
  EXPECT_FALSE(tb.DrawingNoAutoFlag);
  EXPECT_EQ(tb.TbUnit, "Orvane");
  EXPECT_EQ(tb.TbElevationSystem, u"1956年黄海高程系（米）"_qs);
  EXPECT_EQ(tb.TbDate, "2013.10");
  EXPECT_EQ(tb.TbSign2Label, u"审查"_qs);
  EXPECT_EQ(tb.TbSign4Label, u"校核"_qs);
  EXPECT_EQ(tb.TbSign5Label, u"制图"_qs);
  EXPECT_EQ(tb.TbSign8Label, u"测量"_qs);
  EXPECT_EQ(tb.TbSign6Label, u"描图"_qs);
  for (const QString* name : {&tb.TbSign2Name, &tb.TbSign4Name, &tb.TbSign5Name, &tb.TbSign6Name, &tb.TbSign8Name}) {
    EXPECT_EQ(*name, "");
  }
}

TEST(StartupSettings, ExistingFilesAreNeverRewritten) {
  TempDir dir;
  ScriptedUi ui;
  TitleBlockFields tb;
  PrepareStartupSettings(tb, ui);
  // Hand-edited files, one of them with odd bytes that a rewrite would normalise.
  WriteBytes(dir.settingsDir() + "/huiqianlan.dat", "Y");
  WriteBytes(dir.settingsDir() + "/dhdxx_file.dat", " 2\n 10 \n");
  // One file goes missing among eight that stay, so the second start has to decide file by file,
  // not for the folder as a whole.
  QFile::remove(dir.settingsDir() + "/tuqianzdy3.dat");
  const QStringList names = StartupSettingsFiles();
  QList<QByteArray> before;
  // Taken after the edits and the removal, so it holds the edited bytes; the entry of the removed
  // file is not compared below.
  for (const QString& name : names) before << ReadBytes(dir.settingsDir() + "/" + name);

  TitleBlockFields again;
  PrepareStartupSettings(again, ui);
  for (int i = 0; i < names.size(); ++i) {
    if (names[i] == "tuqianzdy3.dat") {
      EXPECT_TRUE(FilesEqual(dir.settingsDir() + "/" + names[i], Expected(names[i])));
    } else {
      EXPECT_EQ(ReadBytes(dir.settingsDir() + "/" + names[i]), before[i]) << names[i].toStdString();
    }
  }
  EXPECT_FALSE(again.CountersignBlockFlag);  // "Y" is not "y"
  EXPECT_TRUE(ui.messages().empty());
}

TEST(StartupSettings, TheActiveStyleIsLoadedAsEdited) {
  TempDir dir;
  QDir().mkpath(dir.settingsDir());
  WriteBytes(dir.settingsDir() + "/TUQIANSTYLE.DAT", "2\r\n");  // letter case of the name does not matter
  QStringList lines = StyleFileDefaults(2);
  // Positions differ by style: in style 2 index 1 is the unit and index 25 the drawing title,
  // while in style 1 the unit is the first line.
  lines[1] = u"河道测量队"_qs;
  lines[25] = u"纵断面图"_qs;
  WriteGbk(dir.settingsDir() + "/tuqianzdy2.dat", lines.join('\n') + '\n');
  WriteBytes(dir.settingsDir() + "/tuhaoauto.dat", "y\r\n");
  ScriptedUi ui;
  TitleBlockFields tb;
  PrepareStartupSettings(tb, ui);
  EXPECT_EQ(tb.TitleBlockStyle, 2);
  EXPECT_TRUE(tb.DrawingNoAutoFlag);
  EXPECT_EQ(tb.TbUnit, u"河道测量队"_qs);
  EXPECT_EQ(tb.TbDrawingTitle, u"纵断面图"_qs);
  EXPECT_EQ(tb.TbSign1Label, u"批 准"_qs);
  EXPECT_FALSE(QFile::exists(dir.settingsDir() + "/tuqianstyle.dat"));  // the existing file is kept
}

TEST(StartupSettings, StyleZeroReadsNoStyleFile) {
  TempDir dir;
  QDir().mkpath(dir.settingsDir());
  WriteBytes(dir.settingsDir() + "/tuqianstyle.dat", "0\r\n");
  // Style files that exist but are never read: their texts must not reach memory.
  for (int style = 1; style <= 3; ++style) {
    // Forty lines reach past index 25, the drawing title of style 2, so a style file read by
    // mistake would show as "X" in the fields checked below.
    WriteGbk(dir.settingsDir() + "/" + StyleFileName(style), QString("X\n").repeated(40));
  }
  ScriptedUi ui;
  TitleBlockFields tb;
  PrepareStartupSettings(tb, ui);
  EXPECT_EQ(tb.TitleBlockStyle, 0);
  EXPECT_EQ(tb.TbUnit, "");
  EXPECT_EQ(tb.TbDrawingTitle, "");
}

TEST(StartupSettings, ShortOrFaultyFilesLoadWithDefaults) {
  TempDir dir;
  QDir().mkpath(dir.settingsDir());
  struct {
    QByteArray styleFile;
    // Blanks around the number are ignored, a fraction is rounded (2.6 gives 3), and empty,
    // non-numeric or out-of-range text gives style 1. Zero is not among these cases because it is
    // a valid choice of its own.
    int style;
  } cases[] = {{"", 1}, {"abc\r\n", 1}, {"\r\n", 1}, {" 3 \r\n", 3}, {"2.6\r\n", 3}, {"99999\r\n", 1}};
  for (const auto& c : cases) {
    WriteBytes(dir.settingsDir() + "/tuqianstyle.dat", c.styleFile);
    EXPECT_EQ(ReadStyleChoice(), c.style) << c.styleFile.constData();
  }
  WriteBytes(dir.settingsDir() + "/tuqianstyle.dat", "1\r\n");
  WriteGbk(dir.settingsDir() + "/tuqianzdy1.dat", u"测绘院\n批准\n"_qs);  // 2 of 24 lines
  WriteBytes(dir.settingsDir() + "/huiqianlan.dat", "");
  ScriptedUi ui;
  TitleBlockFields tb;
  PrepareStartupSettings(tb, ui);
  EXPECT_EQ(tb.TitleBlockStyle, 1);
  EXPECT_EQ(tb.TbUnit, u"测绘院"_qs);
  EXPECT_EQ(tb.TbSign2Label, u"批准"_qs);
  EXPECT_EQ(tb.TbSign4Label, u"校核"_qs);  // the rest: defaults
  EXPECT_EQ(tb.TbElevationSystem, u"1956年黄海高程系（米）"_qs);
  EXPECT_FALSE(tb.CountersignBlockFlag);
  EXPECT_TRUE(ui.messages().empty());
}

TEST(StartupSettings, AnUnusableSettingsDirectoryGivesOneMessageAndDefaults) {
  TempDir dir;
  // A plain file takes the folder's name, so none of the nine files can be written, yet the user
  // must see one message, not nine.
  WriteBytes(dir.settingsDir(), "a file, not a folder");
  ScriptedUi ui;
  TitleBlockFields tb;
  PrepareStartupSettings(tb, ui);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_TRUE(ui.messages()[0].text.contains(QDir::toNativeSeparators(dir.settingsDir())));
  EXPECT_EQ(tb.TitleBlockStyle, 1);
  EXPECT_EQ(tb.TbUnit, "Orvane");
  EXPECT_EQ(tb.TbDate, "2013.10");
  // The file standing in the way must survive with its bytes intact.
  EXPECT_EQ(ReadBytes(dir.settingsDir()), "a file, not a folder");

  // A folder that cannot be created (its parent is a plain file).
  qputenv("SURVTOOL_DIR", (dir.settingsDir() + "/inner").toUtf8());
  // A fresh recorder, so the message of the first call is not counted again.
  ScriptedUi ui2;
  PrepareStartupSettings(tb, ui2);
  EXPECT_EQ(ui2.messages().size(), 1u);
}

TEST(StartupSettings, FilesThatCannotBeWrittenAreNamedInOneMessage) {
  // A folder that exists but takes no new files, whatever the rights of the user running the test.
  if (!QFileInfo("/proc/self").isDir()) GTEST_SKIP() << "no /proc";
  TempDir dir;
  qputenv("SURVTOOL_DIR", "/proc/self");
  ScriptedUi ui;
  TitleBlockFields tb;
  PrepareStartupSettings(tb, ui);
  ASSERT_EQ(ui.messages().size(), 1u);
  for (const QString& name : StartupSettingsFiles()) EXPECT_TRUE(ui.messages()[0].text.contains(name)) << name.toStdString();
  // Nothing could be written, so these values come from the built-in defaults and not from a file
  // read back.
  EXPECT_EQ(tb.TitleBlockStyle, 1);
  EXPECT_FALSE(tb.CountersignBlockFlag);
  EXPECT_EQ(tb.TbUnit, "Orvane");
}

}  // namespace
}  // namespace velmora
