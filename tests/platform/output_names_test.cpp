// An output name that cannot be written is refused before any question about the files a run would
// replace, with one message a cause, by every question a run asks; a question about many files gives
// their count and the first few.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <utility>

#include "alignment/alignment_input.h"
#include "platform/file_messages.h"
#include "platform/replace_question.h"
#include "platform/settings_file.h"
#include "platform/text_writer.h"
#include "support/commit_faults.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
namespace {

using test::ScriptedUi;
using test::TempDir;

struct NameCase {
  const char* what;
  std::function<QString(const TempDir&)> make;  // makes the name's cause, gives the name
  QString words;                                // the message's words before the name
  bool asRoot = true;                           // the cause holds for root too
};

const NameCase kCases[] = {
    {"a folder",
     [](const TempDir& d) {
       QDir().mkpath(d.path("out.dxf"));
       return d.path("out.dxf");
     },
     QStringLiteral("存盘文件名是一个文件夹，无法写入：")},
    {"a FIFO",
     [](const TempDir& d) {
       ::mkfifo(QFile::encodeName(d.path("out.txt")).constData(), 0666);
       return d.path("out.txt");
     },
     QStringLiteral("存盘文件名不是普通文件（管道、设备等），无法写入：")},
    {"a device", [](const TempDir&) { return QStringLiteral("/dev/null"); },
     QStringLiteral("存盘文件名不是普通文件（管道、设备等），无法写入：")},
    {"a name too long for its folder", [](const TempDir& d) { return d.path(QString(300, u'n') + ".txt"); },
     QStringLiteral("存盘文件名太长，超过文件夹允许的长度：")},
    {"a folder that does not exist", [](const TempDir& d) { return d.path("gone/out.txt"); },
     QStringLiteral("存盘文件所在的文件夹不存在：")},
    {"a file where its folder should be",
     [](const TempDir& d) {
       test::WriteBytes(d.path("plain"), "x");
       return d.path("plain/out.txt");
     },
     QStringLiteral("存盘文件所在的文件夹不存在：")},
    {"a read-only folder",
     [](const TempDir& d) {
       QDir().mkpath(d.path("ro"));
       ::chmod(QFile::encodeName(d.path("ro")).constData(), 0555);
       return d.path("ro/out.txt");
     },
     QStringLiteral("存盘文件所在的文件夹只读或没有写入权限，无法建立文件："), false},
    {"a read-only file",
     [](const TempDir& d) {
       test::WriteBytes(d.path("ro.txt"), "x");
       ::chmod(QFile::encodeName(d.path("ro.txt")).constData(), 0444);
       return d.path("ro.txt");
     },
     QStringLiteral("存盘文件是只读文件，无法覆盖："), false},
    {"a symbolic link to nothing",
     [](const TempDir& d) {
       (void)!::symlink(QFile::encodeName(d.path("gone/where.txt")).constData(), QFile::encodeName(d.path("link.txt")).constData());
       return d.path("link.txt");
     },
     QStringLiteral("存盘文件名是一个指向不存在的文件的符号链接，无法写入：")},
};

TEST(OutputNames, EachCauseHasItsOwnMessageNamingTheFile) {
  for (const NameCase& c : kCases) {
    SCOPED_TRACE(c.what);
    if (!c.asRoot && ::geteuid() == 0) continue;  // root writes there all the same
    TempDir dir;
    const QString name = c.make(dir);
    EXPECT_EQ(OutputNameFault(name), c.words + QDir::toNativeSeparators(name));
    // The message of an output that could not be opened names the same cause.
    EXPECT_EQ(CannotCreateMessage(name), OutputNameFault(name));
    // And a writer refuses it, before anything is written.
    TextWriter w;
    EXPECT_FALSE(w.open(name, TextWriter::Mode::WholeOrNothing));
  }
  TempDir dir;
  EXPECT_EQ(OutputNameFault(dir.path("new.txt")), QString());  // a file to be
  test::WriteBytes(dir.path("old.txt"), "x");
  EXPECT_EQ(OutputNameFault(dir.path("old.txt")), QString());  // a file to replace
  EXPECT_EQ(OutputNameFault(QString()), QString());            // no output
  EXPECT_EQ(CannotCreateMessage(dir.path("new.txt")),
            QStringLiteral("数据存盘文件无法建立，请检查文件名与路径：") + dir.path("new.txt"));
}

// A small file system of the test's own (tmpfs, `options` as mount takes them) in `folder`, for the
// causes only a medium shows: one mounted read-only, one that is full. Only root may mount; `mounted`
// says whether it was.
class SmallDisk {
 public:
  SmallDisk(const QString& folder, const char* options) : folder_(QFile::encodeName(folder)) {
    QDir().mkpath(folder);
    mounted = ::geteuid() == 0 && ::mount("velmora-test", folder_.constData(), "tmpfs", 0, options) == 0;
  }
  ~SmallDisk() {
    if (mounted) ::umount2(folder_.constData(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool readOnly() { return ::mount(nullptr, folder_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
  bool mounted = false;

 private:
  QByteArray folder_;
};

// A write-protected medium (EROFS) is the folder's cause, for a file there as for a new one, never
// "只读文件"; a full disk (ENOSPC) is the full-disk message of a failed commit; the settings files are
// told the same causes in the same words.
TEST(OutputNames, TheMediumAndTheDiskAreNamedAsTheCause) {
  TempDir dir;
  {
    SmallDisk stick(dir.path("stick"), "size=256k");
    if (!stick.mounted) GTEST_SKIP() << "only root can mount the small file systems of this test";
    test::WriteBytes(dir.path("stick/old.txt"), "earlier");
    ASSERT_TRUE(stick.readOnly());
    for (const char* name : {"stick/old.txt", "stick/new.txt"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(OutputNameFault(dir.path(name)), ReadOnlyFolderMessage(dir.path(name)));
      EXPECT_EQ(ReadOnlyFolderMessage(dir.path(name)),
                QStringLiteral("存盘文件所在的文件夹只读或没有写入权限，无法建立文件：") + dir.path(name));
    }
  }
  {
    SmallDisk full(dir.path("full"), "size=64k");
    ASSERT_TRUE(full.mounted);
    test::WriteBytes(dir.path("full/old.txt"), "earlier");
    {
      QFile filler(dir.path("full/filler"));
      ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
      const QByteArray block(4096, 'x');
      while (filler.write(block) == block.size() && filler.flush()) {
      }
    }
    EXPECT_TRUE(DiskIsFull(dir.path("full/old.txt")));
    TextWriter w;
    ASSERT_TRUE(w.open(dir.path("full/old.txt"), TextWriter::Mode::WholeOrNothing));
    for (int i = 0; i < 20000; ++i) w.writeLine(QStringLiteral("0+%1,12.345,67.890").arg(i));
    CommitFailure failure;
    EXPECT_FALSE(CommitAll({&w}, failure));
    EXPECT_EQ(CommitFailedMessage(failure), DiskFullMessage(dir.path("full/old.txt")));
    EXPECT_EQ(test::ReadBytes(dir.path("full/old.txt")), "earlier");
    // A settings file there.
    qputenv("SURVTOOL_DIR", QFile::encodeName(dir.path("full")));
    EXPECT_EQ(SettingsWriteFault(QStringLiteral("old.txt")), QStringLiteral("设置文件所在的磁盘已满"));
  }
  // A settings file that is a link to nothing is named as such, not as a full disk.
  QDir().mkpath(dir.path("settings"));
  qputenv("SURVTOOL_DIR", QFile::encodeName(dir.path("settings")));
  (void)!::symlink("/nonexistent/velmora.txt", QFile::encodeName(dir.path("settings/tqsz.txt")).constData());
  EXPECT_EQ(SettingsWriteFault(QStringLiteral("tqsz.txt")), QStringLiteral("它是一个指向不存在的文件的符号链接"));
}

// The output that filled the disk is given up before its message is made, and the disk has room
// again by then: the cause is the one the write met, not what the disk shows afterwards. So for a
// tool's own words (a drawing's), for a run of one output and for a settings file; a cause the user
// cannot act on keeps the tool's words.
TEST(OutputNames, TheCauseIsTheOneTheWriteMetEvenWhenTheDiskHasRoomAgain) {
  TempDir dir;
  SmallDisk small(dir.path("small"), "size=256k");
  if (!small.mounted) GTEST_SKIP() << "only root can mount the small file systems of this test";
  const QString target = dir.path("small/out.dxf");
  test::WriteBytes(target, "earlier");
  TextWriter w;
  ASSERT_TRUE(w.open(target, TextWriter::Mode::WholeOrNothing));
  for (int i = 0; i < 40000; ++i) w.writeLine(QStringLiteral("  0\r\nLINE\r\n  8\r\n%1").arg(i));
  EXPECT_FALSE(w.commit());
  EXPECT_FALSE(DiskIsFull(target));  // the output given up: room again
  EXPECT_EQ(test::ReadBytes(target), "earlier");
  const QString own = QStringLiteral("图形文件写入失败，请检查磁盘空间与权限：") + target;
  EXPECT_EQ(WriteFailedText(target, own), DiskFullMessage(target));
  EXPECT_EQ(CommitFailedMessage({target, {}}, own), DiskFullMessage(target));
  // A new output of that name starts without the old cause.
  ASSERT_TRUE(w.open(target, TextWriter::Mode::WholeOrNothing));
  w.discard();
  EXPECT_EQ(WriteFailedText(target, own), own);

  // The file system refusing a settings file, as it refuses an output.
  for (const auto& [error, fault] : {std::pair{ENOSPC, QStringLiteral("设置文件所在的磁盘已满")},
                                     std::pair{EROFS, QStringLiteral("设置文件所在的文件夹只读或没有写入权限")},
                                     std::pair{EIO, QStringLiteral("设置文件夹不可写入或磁盘已满")}}) {
    SCOPED_TRACE(error);
    test::ScopedCommitFaults faults;
    faults.storeErrorFor = [error = error](const QString&) { return error; };
    SettingsWriter settings;
    settings.text(QStringLiteral("某某公路设计院"));
    EXPECT_FALSE(settings.save(QStringLiteral("tqsz.txt")));
    EXPECT_EQ(SettingsNotSavedMessage(QStringLiteral("tqsz.txt")),
              QStringLiteral("设置文件无法写入：") + QDir::toNativeSeparators(SettingsPath(QStringLiteral("tqsz.txt"))) +
                  QStringLiteral("（") + fault + QStringLiteral("），设置没有保存。"));
    const QString own = QStringLiteral("纵断选项文件写入失败：tqsz.txt");
    EXPECT_EQ(SettingsWriteFailedText(QStringLiteral("tqsz.txt"), own),
              error == EIO ? own : SettingsNotSavedMessage(QStringLiteral("tqsz.txt")));
  }
}

// Every question a run asks about existing files: the name that cannot be written is refused first,
// in one message, and nothing is asked.
TEST(OutputNames, RefusedBeforeAnyQuestion) {
  const std::pair<const char*, std::function<bool(Ui&, const QStringList&)>> questions[] = {
      {"MayReplaceOutputs", [](Ui& ui, const QStringList& f) { return MayReplaceOutputs(ui, f, "t"); }},
      {"MayAddToOutputs", [](Ui& ui, const QStringList& f) { return MayAddToOutputs(ui, f, "t"); }},
      {"KeepExistingDrawing", [](Ui& ui, const QStringList& f) { return KeepExistingDrawing(ui, f, "t", [](const QString&) {}); }},
      {"MayReplaceAlignmentOutputs", [](Ui& ui, const QStringList& f) { return MayReplaceAlignmentOutputs(ui, f); }},
  };
  for (const auto& [what, ask] : questions) {
    SCOPED_TRACE(what);
    TempDir dir;
    test::WriteBytes(dir.path("out.txt"), "earlier");  // would be asked about
    QDir().mkpath(dir.path("out.dxf"));                 // a folder named as the drawing
    ScriptedUi ui;
    ui.answerAllWithFirstButton();
    EXPECT_FALSE(ask(ui, {dir.path("out.txt"), dir.path("out.dxf")}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("存盘文件名是一个文件夹，无法写入：") + dir.path("out.dxf"));
    EXPECT_EQ(ui.messages()[0].icon, Icon::Critical);
    EXPECT_EQ(test::ReadBytes(dir.path("out.txt")), "earlier");
    // A link to nothing named as the drawing: refused naming the link, nothing asked.
    (void)!::symlink(QFile::encodeName(dir.path("gone/x.dxf")).constData(), QFile::encodeName(dir.path("link.dxf")).constData());
    ScriptedUi linked;
    linked.answerAllWithFirstButton();
    EXPECT_FALSE(ask(linked, {dir.path("out.txt"), dir.path("link.dxf")}));
    ASSERT_EQ(linked.messages().size(), 1u);
    EXPECT_EQ(linked.messages()[0].text, QStringLiteral("存盘文件名是一个指向不存在的文件的符号链接，无法写入：") + dir.path("link.dxf"));
  }
}

// A question, a failed commit and a told interruption about many files (one a station) give their
// count and the first six, not every name.
TEST(OutputNames, ManyFilesAreCountedNotAllNamed) {
  QStringList files;
  for (int i = 0; i < 2000; ++i) files << QStringLiteral("/d/%1.txt").arg(i);
  const QString question = ReplaceQuestion(files);
  EXPECT_TRUE(question.startsWith(QStringLiteral("文件名已经存在，是否覆盖现有文件？\r\n（共 2000 个文件，以下是前 6 个）\r\n/d/0.txt")))
      << question.toStdString();
  EXPECT_TRUE(question.endsWith(QStringLiteral("/d/5.txt\r\n……"))) << question.toStdString();
  EXPECT_LT(question.size(), 200);
  const QString failed = CommitFailedMessage({QStringLiteral("/d/x.txt"), files});
  EXPECT_TRUE(failed.endsWith(QStringLiteral("原有文件已被替换：\r（共 2000 个文件，以下是前 6 个）\r/d/0.txt\r/d/1.txt\r/d/2.txt\r/d/3.txt\r/d/4.txt\r/d/5.txt\r……")))
      << failed.toStdString();
  // A few are all named, as before.
  EXPECT_EQ(ReplaceQuestion(files.mid(0, 2)), QStringLiteral("文件名已经存在，是否覆盖现有文件？\r\n/d/0.txt\r\n/d/1.txt"));
}

}  // namespace
}  // namespace velmora
