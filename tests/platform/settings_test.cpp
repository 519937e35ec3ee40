#include "platform/gbk.h"
#include "platform/settings_file.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ReadBytes;
using test::TempDir;

TEST(SettingsFile, WritesTheConventionAndReadsItBack) {
  TempDir dir;
  SettingsWriter w;
  w.number(13).number(0.8).numberText(3).raw("4").row(u"地面高程"_qs, "D").text("").text("h");
  ASSERT_TRUE(w.save("x.dat"));
  EXPECT_EQ(ReadBytes(dir.settingsDir() + "/x.dat"),
            QByteArray(" 13 \r\n .8 \r\n 3\r\n4\r\n") + EncodeGbk(u"地面高程,D") + "\r\n\r\nh\r\n");

  SettingsReader r;
  ASSERT_TRUE(r.open("X.DAT"));  // letter case of the name does not matter
  EXPECT_EQ(r.number(), 13);
  EXPECT_DOUBLE_EQ(r.number(), 0.8);
  EXPECT_EQ(r.number(), 3);
  EXPECT_EQ(r.number(), 4);
  EXPECT_EQ(r.text(), u"地面高程"_qs);
  EXPECT_EQ(r.text(), "D");
  EXPECT_EQ(r.text("default"), "");
  EXPECT_EQ(r.text(), "h");
  EXPECT_TRUE(r.complete());
  EXPECT_EQ(r.text("gone"), "gone");
  EXPECT_FALSE(r.complete());
}

TEST(SettingsFile, HandEditedFilesLoadWithDefaults) {
  TempDir dir;
  QDir().mkpath(dir.settingsDir());
  test::WriteBytes(dir.settingsDir() + "/Short.dat", "abc\r\n 7 \r\n1e400\r\n2O\r\n");
  SettingsReader r;
  ASSERT_TRUE(r.open("short.dat"));
  EXPECT_EQ(r.number(42), 42);  // text where a number belongs
  EXPECT_EQ(r.number(1), 7);
  EXPECT_EQ(r.number(3), 3);    // a number beyond a double (it was read as 0)
  EXPECT_EQ(r.numberOrEmpty(4), 4.0);  // a typo, not its leading digit
  EXPECT_EQ(r.number(5), 5);    // missing
  EXPECT_FALSE(r.complete());
  SettingsReader missing;
  EXPECT_FALSE(missing.open("none.dat"));
  EXPECT_EQ(missing.text("d"), "d");
}

// A settings file holding a line of megabytes (no line end) costs no more than the reader's bound
// to open: the values before it read as written, the rest as their defaults, and the notice names the
// file and the line once.
TEST(SettingsFile, AnOverlongLineReadsAsDefaultsAndIsTold) {
  TempDir dir;
  QDir().mkpath(dir.settingsDir());
  test::WriteBytes(dir.settingsDir() + "/long.dat", QByteArray(" 7 \r\n") + QByteArray(3 << 20, 'y'));
  QStringList told;
  SetSettingsNotice([&](const QString& text) { told << text; });
  for (int window = 0; window < 2; ++window) {
    SettingsReader r;
    ASSERT_TRUE(r.open("long.dat"));
    EXPECT_EQ(r.number(1), 7);
    EXPECT_EQ(r.text("d"), "d");
    EXPECT_EQ(r.number(5), 5);
    EXPECT_FALSE(r.complete());
  }
  SetSettingsNotice(nullptr);
  EXPECT_EQ(told, QStringList{u"设置文件第 2 行超过 1 MB，不是设置值，窗口使用默认设置："_qs +
                              QDir::toNativeSeparators(dir.settingsDir() + "/long.dat")});
}

// A box the window emptied was saved as an empty line: it reads back empty, while text and a
// missing line still give the default.
TEST(SettingsFile, EmptiedBoxLinesReadBackEmpty) {
  TempDir dir;
  QDir().mkpath(dir.settingsDir());
  test::WriteBytes(dir.settingsDir() + "/boxes.dat", "\r\n 7 \r\nw20\r\n\r\n 8 \r\n");
  SettingsReader r;
  ASSERT_TRUE(r.open("boxes.dat"));
  EXPECT_EQ(r.numberOrEmpty(1), std::nullopt);
  EXPECT_EQ(r.numberOrEmpty(2), 7);
  EXPECT_TRUE(r.complete());
  EXPECT_EQ(r.numberOrEmpty(3), 3);  // text where a number belongs
  EXPECT_FALSE(r.complete());
  EXPECT_EQ(r.numberOrEmpty(4), std::nullopt);
  EXPECT_EQ(r.numberOrEmpty(5), 8);
  EXPECT_EQ(r.numberOrEmpty(6), 6);  // missing
}

TEST(SettingsFile, AnyTextSurvivesAWriteAndARead) {
  TempDir dir;
  const QStringList values{"a,b", " lead", "trail ", "\"quoted\"", "say \"hi\", ok", "", "普通"};
  SettingsWriter w;
  for (const QString& v : values) w.text(v);
  w.row("x,y", "Z");
  ASSERT_TRUE(w.save("q.dat"));
  SettingsReader r;
  ASSERT_TRUE(r.open("q.dat"));
  for (const QString& v : values) EXPECT_EQ(r.text(), v);
  EXPECT_EQ(r.text(), "x,y");
  EXPECT_EQ(r.text(), "Z");
  EXPECT_TRUE(r.complete());
}

TEST(SettingsFile, DirectoryComesFromTheEnvironment) {
  TempDir dir;
  EXPECT_EQ(SettingsDir(), QDir::cleanPath(dir.settingsDir()));
  EXPECT_FALSE(QDir(dir.settingsDir()).exists());
  EXPECT_TRUE(EnsureSettingsDir());
  EXPECT_TRUE(QDir(dir.settingsDir()).exists());
  EXPECT_FALSE(SettingsFileExists("a.dat"));
  SettingsWriter().text("1").save("a.dat");
  EXPECT_TRUE(SettingsFileExists("A.dat"));
  EXPECT_TRUE(RemoveSettingsFile("a.DAT"));
  EXPECT_FALSE(SettingsFileExists("a.dat"));
}

}  // namespace
}  // namespace velmora
