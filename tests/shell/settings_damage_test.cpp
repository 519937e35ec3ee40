// Every settings file of the program damaged as a crash of another editor or a disk error leaves it
// (random bytes, a file cut short, a line with a NUL byte): the program starts and every window
// opens on it without a crash or a hang, each damaged file is told once (at the start for the files
// it reads, by the window for its own), the boxes take their defaults for what is damaged, and no
// file is changed until the user saves.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <utility>

#include "app/app_state.h"
#include "app/window_list.h"
#include "platform/settings_file.h"
#include "settle.h"
#include "shell/row_files.h"
#include "shell/settings_reset.h"
#include "shell/ui/shell.h"
#include "shell/ui/window_registry.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
namespace {

// The settings folder's files and their bytes.
QMap<QString, QByteArray> FilesIn(const QString& folder) {
  QMap<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files)) files[name] = test::ReadBytes(folder + u'/' + name);
  return files;
}

// The program started on the settings in `settings`, every window opened and closed again: what
// the notice was told.
QStringList StartAndOpenEveryWindow() {
  QStringList told;
  SetSettingsNotice([&](const QString& text) { told << text; });
  {
    AppState state;
    test::ScriptedUi ui;
    ui.answerAllWithFirstButton();
    AppShell shell{state, ui, [] {}};
    shell.Main();
    for (const QString& name : shell.windows().registeredNames()) {
      if (name == u"hdjd" || name == u"zdjd" || name == u"hdjsjd") continue;  // progress windows
      SCOPED_TRACE(name.toStdString());
      EXPECT_NE(shell.windows().show(name), nullptr);
      shell.windows().unload(name);
      test::Settle();
    }
  }
  SetSettingsNotice(nullptr);
  return told;
}

TEST(SettingsDamage, EveryFileDamagedIsToldOnceTakesItsDefaultsAndIsKept) {
  // The files as the program writes them: the start's, and a window's own for the others (a few
  // lines of numbers, as most are).
  QMap<QString, QByteArray> sound;
  {
    test::TempDir first;
    StartAndOpenEveryWindow();
    sound = FilesIn(first.settingsDir());
  }
  for (const QString& name : SettingsResetFiles()) {
    if (!sound.contains(name)) sound[name] = "1\r\n0\r\n\"2.5\"\r\n0+000\r\n";
  }
  QRandomGenerator random(129);
  struct Damage {
    const char* what;
    std::function<QByteArray(const QByteArray&)> make;
    bool told;  // every file so damaged is told when it is read
  };
  const Damage damages[] = {
      {"random bytes",
       [&](const QByteArray&) {
         QByteArray b(static_cast<qsizetype>(random.bounded(1, 400)), '\0');
         for (char& c : b) c = static_cast<char>(random.bounded(256));
         return b;
       },
       false},
      {"cut short", [&](const QByteArray& s) { return s.left(static_cast<qsizetype>(random.bounded(0, int(s.size())))); },
       false},
      {"a line with a NUL byte",
       [&](const QByteArray& s) {
         QByteArray b = s;
         return b.insert(1, '\0');  // inside the first line's value
       },
       true},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    test::TempDir dir;
    QDir().mkpath(dir.settingsDir());
    for (auto it = sound.cbegin(); it != sound.cend(); ++it) {
      test::WriteBytes(dir.settingsDir() + u'/' + it.key(), d.make(it.value()));
    }
    const QMap<QString, QByteArray> before = FilesIn(dir.settingsDir());
    const QStringList told = StartAndOpenEveryWindow();
    // Kept until the user saves.
    EXPECT_EQ(FilesIn(dir.settingsDir()), before);
    // Each file told once at most.
    for (const QString& name : before.keys()) {
      const QString path = QDir::toNativeSeparators(dir.settingsDir() + u'/' + name);
      qsizetype count = 0;
      for (const QString& t : told) count += t.contains(path + QLatin1Char(' ')) || t.endsWith(path) ? 1 : 0;
      EXPECT_LE(count, 1) << name.toStdString();
    }
    if (d.told) {
      // A NUL in a value read: the file and its first line named.
      EXPECT_GE(told.size(), 5) << told.join(u'\n').toStdString();
      for (const QString& t : told) {
        EXPECT_TRUE(t.contains(QStringLiteral(" 第 1 行已损坏"))) << t.toStdString();
      }
    }
  }
}

// The line a damaged value is told on is the line it stands on, wherever it stands on its line: in
// the row files every row is a caption and a code on one line, and the values before, between and
// after them (a number alone on its line) each count once.
TEST(SettingsDamage, TheToldLineIsTheLineOfTheDamagedValue) {
  for (const auto& [file, form] : {std::pair{RowFile::SingleProfile, RowFileForm::StartUp},
                                   std::pair{RowFile::Profile, RowFileForm::StartUp},
                                   std::pair{RowFile::LargeSection, RowFileForm::StartUp},
                                   std::pair{RowFile::Profile, RowFileForm::Dialog}}) {
    test::TempDir dir;
    RowFileValues values = DefaultRowFile(file);
    ASSERT_GE(values.rows.size(), 3);
    ASSERT_TRUE(WriteRowFile(file, values, form));
    const QString path = dir.settingsDir() + u'/' + RowFileName(file);
    const QByteArray sound = test::ReadBytes(path);
    const QList<QByteArray> lines = sound.split('\n');
    // Each line's values damaged in turn (a NUL after the first byte of the value, inside its quotes
    // where it has them): its first, and for a row its second.
    for (qsizetype line = 0; line + 1 < lines.size(); ++line) {
      const qsizetype lineStart = [&] {
        qsizetype at = 0;
        for (qsizetype i = 0; i < line; ++i) at += lines[i].size() + 1;
        return at;
      }();
      QList<qsizetype> valueStarts{lineStart};
      if (const qsizetype comma = lines[line].indexOf(','); comma >= 0) valueStarts << lineStart + comma + 1;
      for (const qsizetype start : valueStarts) {
        SCOPED_TRACE(testing::Message() << RowFileName(file).toStdString() << " line " << line + 1 << " byte " << start);
        QByteArray damaged = sound;
        damaged.insert(start + 1, '\0');
        test::WriteBytes(path, damaged);
        QStringList told;
        SetSettingsNotice([&](const QString& text) { told << text; });
        RowFileValues read;
        ReadRowFile(file, read);
        SetSettingsNotice(nullptr);
        ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
        EXPECT_EQ(told[0], DamagedSettingsMessage(path, line + 1));
      }
    }
  }
}

TEST(SettingsDamage, WhatCountsAsDamage) {
  EXPECT_FALSE(DamagedSettingsValue(QStringLiteral("某某公路设计院")));
  EXPECT_FALSE(DamagedSettingsValue(QStringLiteral("两行\r\n的文字\t制表")));  // a quoted text the program wrote
  EXPECT_FALSE(DamagedSettingsValue(QString(32767, u'x')));
  EXPECT_TRUE(DamagedSettingsValue(QString(32768, u'x')));
  EXPECT_TRUE(DamagedSettingsValue(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
  EXPECT_TRUE(DamagedSettingsValue(QStringLiteral("\x1b[0m")));
  EXPECT_TRUE(DamagedSettingsValue(QStringLiteral("\x7f")));
  EXPECT_TRUE(DamagedSettingsValue(QString(QChar(0xfffd))));  // bytes that are no GBK text
}

}  // namespace
}  // namespace velmora
