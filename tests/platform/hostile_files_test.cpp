// Names that are not plain files, names as long as the file system allows, files of another owner
// or with set-id bits, and what an interrupted output leaves behind: through the shared writer,
// the readers and the settings files.
#include "platform/plain_file.h"
#include "platform/replacing_file.h"
#include "platform/settings_file.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/workbook.h"
#include "platform/workbook_writer.h"
#include "support/commit_faults.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <utime.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <optional>

namespace velmora {
namespace {

using test::TempDir;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

mode_t TypeOf(const QString& path) {
  struct stat st {};
  if (::lstat(Native(path).constData(), &st) != 0) return 0;
  return st.st_mode & S_IFMT;
}

QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A thing that is not a plain file, made at `path`; false (and a reason) where this process may not.
struct Special {
  const char* what;
  std::function<bool(const QString&)> make;
};

const Special kSpecials[] = {
    {"FIFO", [](const QString& p) { return ::mkfifo(Native(p).constData(), 0666) == 0; }},
    {"copy of /dev/null", [](const QString& p) { return ::mknod(Native(p).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
    {"copy of /dev/full", [](const QString& p) { return ::mknod(Native(p).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0; }},
    {"folder", [](const QString& p) { return QDir().mkdir(p); }},
    {"socket",
     [](const QString& p) {
       const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
       sockaddr_un a{};
       a.sun_family = AF_UNIX;
       const QByteArray n = Native(p);
       if (fd < 0 || n.size() >= static_cast<qsizetype>(sizeof a.sun_path)) return false;
       std::memcpy(a.sun_path, n.constData(), static_cast<size_t>(n.size()));
       const bool made = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
       ::close(fd);
       return made;
     }},
};

// Every writer, reader and settings file refuses a name that is not a plain file, at once (a FIFO
// opened for writing or reading would wait here for good), and leaves it as it was, with nothing
// beside it; a link to one is refused the same way.
TEST(HostileFiles, NamesThatAreNotPlainFilesAreRefusedAndLeftAsTheyAre) {
  for (const Special& s : kSpecials) {
    SCOPED_TRACE(s.what);
    TempDir dir;
    const QString target = dir.path(QStringLiteral("out.dxf"));
    if (!s.make(target)) {
      std::printf("[  SKIPPED ] %s: cannot be made here (%s)\n", s.what, std::strerror(errno));
      continue;
    }
    const mode_t type = TypeOf(target);
    const QString link = dir.path(QStringLiteral("link.dxf"));
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_TRUE(IsNotPlainFile(target));
    EXPECT_FALSE(CanReplaceFile(target));
    const auto started = std::chrono::steady_clock::now();
    for (const QString& name : {target, link}) {
      for (const bool unnamed : {true, false}) {
        test::ScopedCommitFaults staging;
        staging.unnamed = unnamed;
        TextWriter w;
        EXPECT_FALSE(w.open(name, TextWriter::Mode::WholeOrNothing));
        EXPECT_FALSE(w.open(name, TextWriter::Mode::WholeOrNothing, TextWriter::Append::Yes));
      }
      TextWriter direct;
      EXPECT_FALSE(direct.open(name));
      EXPECT_FALSE(direct.open(name, TextWriter::Mode::Direct, TextWriter::Append::Yes));
      TextReader r;
      EXPECT_FALSE(r.open(name));
      WorkbookWriter book(WorkbookWriter::Format::Xlsx);
      book.setCell(1, 1, QStringLiteral("x"));
      EXPECT_FALSE(book.save(name));
      EXPECT_TRUE(book.error().contains(QDir::toNativeSeparators(name)));
      Workbook in;
      EXPECT_FALSE(in.open(name));
      EXPECT_TRUE(in.error().contains(name));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(TypeOf(target), type);
    EXPECT_EQ(Entries(dir.path()), (QStringList{"link.dxf", "out.dxf"}));
  }
}

// An empty name (a report asked for without its file) is refused at the opening, for both kinds of
// output file, and nothing is made in the working folder; a run with such a report keeps none of its
// outputs instead of putting the others in place and then failing.
TEST(HostileFiles, AnEmptyNameIsRefusedAndNothingIsMade) {
  TempDir dir;
  const QString was = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  EXPECT_FALSE(CanReplaceFile(QString()));
  for (const bool unnamed : {true, false}) {
    test::ScopedCommitFaults staging;
    staging.unnamed = unnamed;
    TextWriter w;
    EXPECT_FALSE(w.open(QString(), TextWriter::Mode::WholeOrNothing));
    EXPECT_FALSE(w.open(QString(), TextWriter::Mode::WholeOrNothing, TextWriter::Append::Yes));
  }
  TextWriter direct;
  EXPECT_FALSE(direct.open(QString()));
  EXPECT_TRUE(Entries(dir.path()).isEmpty());
  ASSERT_TRUE(QDir::setCurrent(was));
}

// A settings file that is a FIFO, a device or a folder: read as missing (every value its default),
// told to the notice once, never written over nor removed.
TEST(HostileFiles, ASettingsFileThatIsNotAPlainFileGivesTheDefaults) {
  for (const Special& s : kSpecials) {
    SCOPED_TRACE(s.what);
    TempDir dir;
    ASSERT_TRUE(EnsureSettingsDir());
    const QString path = SettingsPath(QStringLiteral("hdcad.dat"));
    if (!s.make(path)) continue;
    QStringList told;
    SetSettingsNotice([&](const QString& text) { told << text; });
    for (int window = 0; window < 2; ++window) {
      SettingsReader r;
      EXPECT_FALSE(r.open(QStringLiteral("hdcad.dat")));
      EXPECT_EQ(r.number(42), 42);
      EXPECT_FALSE(r.complete());
      EXPECT_FALSE(SettingsWriter().raw(QStringLiteral("y")).save(QStringLiteral("hdcad.dat")));
      EXPECT_FALSE(RemoveSettingsFile(QStringLiteral("hdcad.dat")));
    }
    EXPECT_EQ(told, QStringList{NotPlainSettingsMessage(path)});
    EXPECT_TRUE(told.value(0).endsWith(QDir::toNativeSeparators(path)));
    EXPECT_TRUE(IsNotPlainFile(path));
    SetSettingsNotice(nullptr);
  }
}

// The hidden file beside a target (where the file system has no unnamed files): a dot, the
// target's name and a mark of this program, or a hash of the name where the name is too long. What a
// killed run left there (however recently) is removed when the next run on that target begins,
// whether that run's output is unnamed or not; a file another run holds open now, and nothing else, is kept.
TEST(HostileFiles, TheHiddenFileBesideATargetIsMarkedAndLeftoversAreRemoved) {
  test::ScopedCommitFaults staging;
  staging.unnamed = false;
  TempDir dir;
  const QString target = dir.path(QStringLiteral("out.txt"));
  const QByteArray prefix = HiddenPrefix(Native(target));
  EXPECT_EQ(prefix, Native(dir.path(QStringLiteral(".out.txt.velmora-"))));
  {
    TextWriter w;
    ASSERT_TRUE(w.open(target, TextWriter::Mode::WholeOrNothing));
    const QStringList during = Entries(dir.path());
    ASSERT_EQ(during.size(), 1);
    EXPECT_TRUE(during[0].startsWith(QStringLiteral(".out.txt.velmora-")));
    EXPECT_EQ(during[0].size(), QStringLiteral(".out.txt.velmora-").size() + 6);
  }
  EXPECT_TRUE(Entries(dir.path()).isEmpty());

  const auto leave = [&](const QString& name, int hoursAgo) {
    test::WriteBytes(dir.path(name), "left");
    const time_t then = ::time(nullptr) - hoursAgo * 3600;
    const utimbuf times{then, then};
    ::utime(Native(dir.path(name)).constData(), &times);
  };
  for (const bool unnamed : {false, true}) {
    SCOPED_TRACE(unnamed);
    test::ScopedCommitFaults each;
    each.unnamed = unnamed;
    leave(QStringLiteral(".out.txt.velmora-aB3xYz"), 2);    // a killed run's, two hours ago: removed
    leave(QStringLiteral(".out.txt.velmora-k1lled"), 0);    // a run killed a moment ago: removed
    leave(QStringLiteral(".out.txt.velmora-fresh1"), 0);    // another run writing it now (its lock held): kept
    leave(QStringLiteral(".out.txt.velmora-toolong7"), 2);  // not the pattern: kept
    leave(QStringLiteral(".other.txt.velmora-aB3xYz"), 2);  // another target's: kept
    leave(QStringLiteral("out.txt.aB3xYz"), 2);             // a user's file: kept
    const int live = ::open(Native(dir.path(QStringLiteral(".out.txt.velmora-fresh1"))).constData(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    TextWriter w;
    ASSERT_TRUE(w.open(target, TextWriter::Mode::WholeOrNothing));
    w.writeLine(u"new");
    ASSERT_TRUE(w.commit());
    ::close(live);
    EXPECT_EQ(Entries(dir.path()), (QStringList{".other.txt.velmora-aB3xYz", ".out.txt.velmora-fresh1",
                                                ".out.txt.velmora-toolong7", "out.txt", "out.txt.aB3xYz"}));
  }

  // A name too long for the mark: 16 hex digits of its hash instead, the same in every run.
  const QString longName = QString(83, QChar(0x65AD)) + QStringLiteral(".dxf");  // 253 bytes
  const QByteArray longPrefix = HiddenPrefix(Native(dir.path(longName)));
  const QByteArray file = longPrefix.mid(longPrefix.lastIndexOf('/') + 1);
  EXPECT_EQ(file.size(), 1 + 16 + 9);
  EXPECT_TRUE(file.startsWith('.'));
  EXPECT_TRUE(file.endsWith(".velmora-"));
  EXPECT_EQ(HiddenPrefix(Native(dir.path(longName))), longPrefix);
  EXPECT_NE(HiddenPrefix(Native(dir.path(QString(83, QChar(0x9762)) + QStringLiteral(".dxf")))), longPrefix);
}

// A name of 249 to 255 bytes is created and replaced again and again, unnamed or under a hidden
// name, with nothing left beside it.
TEST(HostileFiles, NamesUpToTheLongestAllowedAreReplaced) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed);
    test::ScopedCommitFaults staging;
    staging.unnamed = unnamed;
    TempDir dir;
    for (const int bytes : {249, 252, 255}) {
      SCOPED_TRACE(bytes);
      // Chinese characters of three bytes each, then ASCII letters up to the length.
      const int wide = (bytes - 4) / 3;
      const QString name = QString(wide, QChar(0x65AD)) + QString(bytes - 4 - 3 * wide, QLatin1Char('a')) +
                           QStringLiteral(".dxf");
      ASSERT_EQ(Native(name).size(), bytes);
      const QString path = dir.path(name);
      for (const char* text : {"first", "second", "third"}) {
        TextWriter w;
        ASSERT_TRUE(w.open(path, TextWriter::Mode::WholeOrNothing));
        w.writeAscii(text);
        ASSERT_TRUE(w.commit());
        EXPECT_EQ(test::ReadBytes(path), QByteArray(text));
      }
      WorkbookWriter book(WorkbookWriter::Format::Xls);
      book.setCell(1, 1, QStringLiteral("x"));
      EXPECT_TRUE(book.save(path)) << book.error().toStdString();
      EXPECT_EQ(Entries(dir.path()), QStringList{name});
      QFile::remove(path);
    }
  }
}

// The outputs of one run: a name longer than its folder allows is refused when it is opened, before
// anything is written (not at the last rename, after the run's other outputs replaced their earlier
// files). A rename that still fails after another output was put in place (its folder gone) is told
// with the file that failed and the files that now hold the new run; the outputs after it are given
// up, and no replaced file is named as the one that failed; the next run on those targets tells of
// the mixed set, as after a kill.
TEST(HostileFiles, ACommitOfSeveralOutputsTellsWhatItReplaced) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed);
    test::ScopedCommitFaults staging;
    staging.unnamed = unnamed;
    TempDir dir;
    const QString first = dir.path(QStringLiteral("first.txt"));
    const QString third = dir.path(QStringLiteral("third.txt"));
    test::WriteBytes(first, "old first\r\n");
    test::WriteBytes(third, "old third\r\n");

    TextWriter tooLong;
    EXPECT_FALSE(tooLong.open(dir.path(QString(256, QLatin1Char('n'))), TextWriter::Mode::WholeOrNothing));
    EXPECT_FALSE(tooLong.isOpen());
    StagedFile tooLongBook;  // a workbook's, likewise
    EXPECT_FALSE(tooLongBook.open(dir.path(QString(252, QLatin1Char('n')) + QStringLiteral(".xls"))));
    EXPECT_FALSE(tooLongBook.isOpen());
    EXPECT_EQ(Entries(dir.path()), (QStringList{"first.txt", "third.txt"}));

    ASSERT_TRUE(QDir().mkpath(dir.path(QStringLiteral("gone"))));
    const QString second = dir.path(QStringLiteral("gone/second.txt"));
    TextWriter a, b, c;
    ASSERT_TRUE(a.open(first, TextWriter::Mode::WholeOrNothing));
    ASSERT_TRUE(b.open(second, TextWriter::Mode::WholeOrNothing));
    ASSERT_TRUE(c.open(third, TextWriter::Mode::WholeOrNothing));
    for (TextWriter* w : {&a, &b, &c}) w->writeLine(u"new");
    if (!unnamed) {
      for (const QString& f : Entries(dir.path(QStringLiteral("gone")))) ASSERT_TRUE(QFile::remove(dir.path(QStringLiteral("gone/")) + f));
    }
    ASSERT_TRUE(QDir().rmdir(dir.path(QStringLiteral("gone"))));
    CommitFailure failure;
    EXPECT_FALSE(CommitAll({&a, &b, &c}, failure));
    EXPECT_EQ(failure.failed, second);
    EXPECT_EQ(failure.replaced, QStringList{first});
    EXPECT_EQ(test::ReadBytes(first), "new\r\n");
    EXPECT_EQ(test::ReadBytes(third), "old third\r\n");
    // The set is mixed, as after a kill: the note stays, and the next run on these targets tells it.
    const QString note = QFileInfo(QFile::decodeName(RenamesNoteName(first))).fileName();
    EXPECT_EQ(Entries(dir.path()), (QStringList{note, "first.txt", "third.txt"}));
    EXPECT_EQ(InterruptedCommitMessage({third, first}),
              QStringLiteral("上次计算在替换文件时中断，下列文件已是上次计算的结果，原有文件已被替换：\r") + first +
                  QStringLiteral("\r下列文件未被替换：\r") + second + QStringLiteral("\r") + third);
    EXPECT_EQ(Entries(dir.path()), (QStringList{"first.txt", "third.txt"}));
    EXPECT_EQ(CommitFailedMessage(failure), QStringLiteral("数据写入失败，请检查磁盘与路径：") + second +
                                                QStringLiteral("\r下列文件已是本次计算的结果，原有文件已被替换：\r") + first);
    // A failure before any rename names only the file that failed.
    EXPECT_EQ(CommitFailedMessage({third, {}}), QStringLiteral("数据写入失败，请检查磁盘与路径：") + third);
  }
}

// A commit killed between two renames (simulated: it stops there, its note left) is told by the next
// run on the same targets, from any of them: the files that hold the killed run's output and the ones
// not replaced, once; a target changed since (another file under its name) no longer counts. A
// commit that ends, whole or failed, leaves no note; a file of the note's name that is no note of
// ours is left alone and tells nothing.
TEST(HostileFiles, ACommitKilledBetweenRenamesIsToldByTheNextRun) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed);
    test::ScopedCommitFaults staging;
    staging.unnamed = unnamed;
    TempDir dir;
    const QString first = dir.path(QStringLiteral("first.txt"));
    const QString second = dir.path(QStringLiteral("second.txt"));
    const QString third = dir.path(QStringLiteral("third.txt"));
    test::WriteBytes(first, "old first\r\n");
    test::WriteBytes(second, "old second\r\n");
    const auto commit = [&](int stopAfter) {
      TextWriter a, b, c;
      const std::pair<TextWriter*, QString> outputs[] = {{&a, first}, {&b, second}, {&c, third}};
      for (const auto& [w, path] : outputs) {
        if (!w->open(path, TextWriter::Mode::WholeOrNothing)) return false;
        w->writeLine(u"new");
      }
      std::optional<test::ScopedCommitFaults> faults(std::in_place);
      faults->stopAfterRenames = stopAfter;
      const bool ok = CommitAll({&a, &b, &c});
      faults.reset();
      return ok;
    };
    const QString note = QFile::decodeName(RenamesNoteName(first));
    const QString told = QStringLiteral("上次计算在替换文件时中断，下列文件已是上次计算的结果，原有文件已被替换：\r") + first +
                         QStringLiteral("\r下列文件未被替换：\r") + second + QStringLiteral("\r") + third;

    EXPECT_FALSE(commit(1));
    EXPECT_EQ(test::ReadBytes(first), "new\r\n");
    EXPECT_EQ(test::ReadBytes(second), "old second\r\n");
    EXPECT_FALSE(QFile::exists(third));
    EXPECT_TRUE(QFile::exists(note));
    EXPECT_EQ(InterruptedCommitMessage({third, first}), told);
    EXPECT_FALSE(QFile::exists(note));
    EXPECT_EQ(InterruptedCommitMessage({first}), QString());  // told once

    // Killed before any rename, or told after the first file was replaced again: nothing to tell.
    EXPECT_FALSE(commit(0));
    EXPECT_TRUE(QFile::exists(note));
    EXPECT_EQ(InterruptedCommitMessage({first, second, third}), QString());
    EXPECT_FALSE(QFile::exists(note));
    EXPECT_FALSE(commit(1));
    test::WriteBytes(first + QStringLiteral(".tmp"), "edited\r\n");
    ASSERT_TRUE(QFile::remove(first));
    ASSERT_TRUE(QFile::rename(first + QStringLiteral(".tmp"), first));
    EXPECT_EQ(InterruptedCommitMessage({first}), QString());

    // Ended whole: no note, nothing to tell.
    EXPECT_TRUE(commit(-1));
    EXPECT_FALSE(QFile::exists(note));
    EXPECT_EQ(InterruptedCommitMessage({first, second, third}), QString());
    EXPECT_EQ(Entries(dir.path()), (QStringList{"first.txt", "second.txt", "third.txt"}));

    // Not a note of ours.
    test::WriteBytes(note, "something else\n");
    EXPECT_EQ(InterruptedCommitMessage({first}), QString());
    EXPECT_TRUE(QFile::exists(note));
    QFile::remove(note);

    // A workbook written by name is renamed in the same commit as the text outputs, under the note.
    const QString bookPath = dir.path(QStringLiteral("book.xlsx"));
    {
      StagedFile book;
      ASSERT_TRUE(book.open(bookPath));
      WorkbookWriter cells(WorkbookWriter::Format::Xlsx);
      cells.setCell(1, 1, QStringLiteral("x"));
      ASSERT_TRUE(cells.writeInto(book));
      TextWriter text;
      ASSERT_TRUE(text.open(third, TextWriter::Mode::WholeOrNothing));
      text.writeLine(u"newer");
      std::optional<test::ScopedCommitFaults> faults(std::in_place);
      faults->stopAfterRenames = 1;
      EXPECT_FALSE(CommitAll({&book, &text}));
      faults.reset();
    }
    EXPECT_EQ(InterruptedCommitMessage({third, bookPath}),
              QStringLiteral("上次计算在替换文件时中断，下列文件已是上次计算的结果，原有文件已被替换：\r") + bookPath +
                  QStringLiteral("\r下列文件未被替换：\r") + third);
    Workbook written;
    EXPECT_TRUE(written.open(bookPath)) << written.error().toStdString();
    EXPECT_EQ(test::ReadBytes(third), "new\r\n");
    EXPECT_EQ(Entries(dir.path()), (QStringList{"book.xlsx", "first.txt", "second.txt", "third.txt"}));
  }
}

// A replaced file keeps its owner and group where the process may set them (a run as root replacing
// a file of another user), and never carries a set-user-id, set-group-id or sticky bit to the new
// file; through the text writer and the workbook writer alike.
TEST(HostileFiles, AReplacedFileKeepsItsOwnerAndLosesItsSetIdBits) {
  const bool root = ::geteuid() == 0;
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed);
    test::ScopedCommitFaults staging;
    staging.unnamed = unnamed;
    TempDir dir;
    const QString path = dir.path(QStringLiteral("out.txt"));
    const auto replace = [&](bool workbook) {
      if (workbook) {
        WorkbookWriter book(WorkbookWriter::Format::Xlsx);
        book.setCell(1, 1, QStringLiteral("x"));
        return book.save(path);
      }
      TextWriter w;
      if (!w.open(path, TextWriter::Mode::WholeOrNothing)) return false;
      w.writeLine(u"new");
      return w.commit();
    };
    for (const bool workbook : {false, true}) {
      SCOPED_TRACE(workbook);
      test::WriteBytes(path, "earlier");
      const uid_t owner = root ? 65534 : ::geteuid();  // "nobody" where we may give it away
      const gid_t group = root ? 65534 : ::getegid();
      ASSERT_EQ(::chown(Native(path).constData(), owner, group), 0);
      ASSERT_EQ(::chmod(Native(path).constData(), 07755), 0);
      ASSERT_TRUE(replace(workbook));
      struct stat st {};
      ASSERT_EQ(::stat(Native(path).constData(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0755u);
      EXPECT_EQ(st.st_uid, owner);
      EXPECT_EQ(st.st_gid, group);
    }
  }
}

// A line of ten megabytes never reaches a message box whole: the last guard before the box keeps the
// start and the end of every line (where a message names its file and asks its question).
TEST(HostileFiles, MessageLinesAreCutToTheirStartAndEnd) {
  EXPECT_EQ(ShortMessageLines(QStringLiteral("0+100桩号位置无+号\r文件")), QStringLiteral("0+100桩号位置无+号\r文件"));
  const QString line = QString(10 << 20, QLatin1Char('x')) + QStringLiteral("桩号位置无+号，是否正确？，请检查文件a.ccl");
  const QString shown = ShortMessageLines(QStringLiteral("第一行\r") + line + QStringLiteral("\n末行"));
  EXPECT_LT(shown.size(), 500);
  EXPECT_TRUE(shown.startsWith(QStringLiteral("第一行\rxxx")));
  EXPECT_TRUE(shown.endsWith(QStringLiteral("请检查文件a.ccl\n末行")));
  EXPECT_TRUE(shown.contains(QChar(0x2026)));
  // A control byte of a quoted field is shown as its code; the line ends stay.
  EXPECT_EQ(ShortMessageLines(QStringLiteral("高程不是数字（80.1\x01）\r文件\x1a\x7f\ta")),
            QStringLiteral("高程不是数字（80.10x01）\r文件0x1A0x7F0x09a"));
}

// The control bytes a field keeps out of itself are the ones found in it (a code holding one is a
// stray byte, not a word): every byte below the blank but the line ends, and DEL.
TEST(HostileFiles, ControlBytesFoundAreTheOnesDropped) {
  const struct {
    QString text, kept;
  } cases[] = {
      {u"12.5zdx"_qs, u"12.5zdx"_qs}, {u"\x1a"_qs, QString()},    {u"dx\x7f"_qs, u"dx"_qs},       {u"\t泵站\x01"_qs, u"泵站"_qs},
      {u"a\rb\n"_qs, u"a\rb\n"_qs},   {u"~ \x1f"_qs, u"~ "_qs},    {QString(), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ShortMessageLines(c.text).toStdString());
    EXPECT_EQ(WithoutControlBytes(c.text), c.kept);
    EXPECT_EQ(HasControlBytes(c.text), c.kept != c.text);
  }
}

}  // namespace
}  // namespace velmora
