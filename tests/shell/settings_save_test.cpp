// "应 用" in every window that keeps settings tells what happened: the saved message only when the
// file was written whole; otherwise the settings file and why it could not be written, and the earlier
// file stays as it was. Before, nine windows said "saved" whatever the write did.
#include <QDir>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/app_state.h"
#include "app/window_list.h"
#include "platform/settings_file.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "support/child_run.h"
#include "settle.h"

namespace velmora {
namespace {

using test::ScriptedUi;
using test::TempDir;

const QString kSaved = QStringLiteral("设置值已更新保存，以后将默认上述设置！");

// The windows that keep no settings: their "应 用" does nothing.
const QSet<QString> kApplyKeepsNothing = {QStringLiteral("gstyzfs"), QStringLiteral("jiaodudanwei"),
                                          QStringLiteral("ijisuan"), QStringLiteral("duoduanmianhb")};

QPushButton* ApplyButton(QWidget* w) {
  for (QPushButton* b : w->findChildren<QPushButton*>()) {
    if (QString(b->text()).remove(u' ') == u"应用"_qs) return b;
  }
  return nullptr;
}

QStringList DatFiles(const QString& dir) { return QDir(dir).entryList({QStringLiteral("*.dat")}, QDir::Files); }

struct Fault {
  const char* name;
  const char* reason;  // the words the message gives for it
};

// The settings file made a folder or a FIFO, the settings folder made a plain file (SURVTOOL_DIR
// unusable, as start-up reports), and (run as a user the kernel holds to permissions) the settings
// folder read-only.
void ExpectEveryApplyTellsWhatHappened(bool readOnly) {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  ui.answerAllWithFirstButton();
  AppShell shell(state, ui, [] {});
  shell.Main();
  const QString settings = dir.settingsDir();
  // Every window with an "应 用" button, found in the registry rather than listed by hand.
  int windows = 0;
  for (const QString& name : shell.windows().registeredNames()) {
    SCOPED_TRACE(name.toStdString());
    QWidget* w = shell.windows().show(name);
    ASSERT_NE(w, nullptr);
    QPushButton* apply = ApplyButton(w);
    if (!apply) {
      shell.windows().unload(name);
      continue;
    }
    ++windows;
    if (kApplyKeepsNothing.contains(name)) {
      // These windows keep no settings: their apply button writes nothing and says nothing of saving.
      for (const QString& f : DatFiles(settings)) ASSERT_TRUE(QFile::remove(settings + u'/' + f));
      const size_t before = ui.messages().size();
      apply->click();
      EXPECT_TRUE(DatFiles(settings).isEmpty()) << DatFiles(settings).join(u' ').toStdString();
      for (size_t i = before; i < ui.messages().size(); ++i) EXPECT_NE(ui.messages()[i].text, kSaved);
      shell.windows().unload(name);
      continue;
    }

    // Saved: the one file the window writes appears, and the message says so.
    for (const QString& f : DatFiles(settings)) ASSERT_TRUE(QFile::remove(settings + u'/' + f));
    apply->click();
    const QStringList written = DatFiles(settings);
    ASSERT_EQ(written.size(), 1) << written.join(u' ').toStdString();
    const QString file = settings + u'/' + written[0];
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().text, kSaved);
    const QByteArray saved = test::ReadBytes(file);

    const auto expectRefused = [&](const char* reason) {
      const size_t before = ui.messages().size();
      apply->click();
      ASSERT_GT(ui.messages().size(), before);
      const test::RecordedMessage& m = ui.messages().back();
      EXPECT_TRUE(m.text.startsWith(u"设置文件无法写入："_qs + QDir::toNativeSeparators(file))) << m.text.toStdString();
      EXPECT_TRUE(m.text.contains(QString::fromUtf8(reason))) << m.text.toStdString();
      EXPECT_EQ(m.icon, Icon::Critical);
      for (size_t i = before; i < ui.messages().size(); ++i) EXPECT_NE(ui.messages()[i].text, kSaved);
    };
    if (readOnly) {
      ASSERT_EQ(::chmod(QFile::encodeName(settings).constData(), 0555), 0);
      expectRefused("设置文件所在的文件夹只读或没有写入权限");
      ASSERT_EQ(::chmod(QFile::encodeName(settings).constData(), 0755), 0);
      EXPECT_EQ(test::ReadBytes(file), saved) << "the earlier file changed";
      shell.windows().unload(name);
      continue;
    }
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkdir(file));
    expectRefused("不是普通文件");
    EXPECT_TRUE(QFileInfo(file).isDir());
    ASSERT_TRUE(QDir().rmdir(file));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);
    expectRefused("不是普通文件");
    ASSERT_TRUE(QFile::remove(file));

    // The settings folder's name taken by a plain file: the folder cannot be made.
    const QByteArray old = qgetenv("SURVTOOL_DIR");
    const QString blocked = dir.path(QStringLiteral("blocked"));
    test::WriteBytes(blocked, "x");
    qputenv("SURVTOOL_DIR", blocked.toUtf8());
    {
      const size_t before = ui.messages().size();
      apply->click();
      ASSERT_GT(ui.messages().size(), before);
      const test::RecordedMessage& m = ui.messages().back();
      EXPECT_TRUE(m.text.startsWith(u"设置文件无法写入："_qs + QDir::toNativeSeparators(blocked + u'/' + written[0])))
          << m.text.toStdString();
      EXPECT_TRUE(m.text.contains(u"设置文件夹不存在，也无法建立"_qs)) << m.text.toStdString();
    }
    qputenv("SURVTOOL_DIR", old);
    shell.windows().unload(name);
  }
  EXPECT_GE(windows, 28) << "windows with an apply button found";
  test::Settle();
}

TEST(SettingsSave, EveryApplyTellsWhetherItSaved) { ExpectEveryApplyTellsWhatHappened(false); }

// A read-only settings folder: root writes there all the same, so the windows run in a process of a
// user the kernel holds to the folder's mode (see child_run.h).
TEST(SettingsSave, AReadOnlyFolderIsReported) {
  const test::LimitedRun child = test::RunAsOrdinaryUser(QStringLiteral("DISABLED_SettingsSaveChild.*"));
  if (!child.ran) GTEST_SKIP() << child.output.toStdString();
  EXPECT_FALSE(child.crashed) << child.output.toStdString();
  EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
  EXPECT_TRUE(test::ChildTestsPassed(child)) << child.output.toStdString();
}

TEST(DISABLED_SettingsSaveChild, ReadOnlyFolder) { ExpectEveryApplyTellsWhatHappened(true); }

}  // namespace
}  // namespace velmora
