// The hidden files a run makes beside its outputs for a later step to read (the RTK merge's first
// pass, ".velmora-merge-XXXXXX.dat", up to 14 MB of points): a run killed while it holds one leaves it
// behind, and the next run that makes one in that folder removes it; a file a running copy of the
// program holds (its lock) stays, and so does every other file, whatever its name is like.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/replacing_file.h"
#include "support/test_files.h"

namespace velmora {
namespace {

TEST(HeldHiddenFile, TheNextRunRemovesWhatAKilledRunLeftAndNothingElse) {
  test::TempDir dir;
  const QString folder = dir.path(QStringLiteral("out"));
  QDir().mkpath(folder);
  const auto at = [&](const char* name) { return folder + u'/' + QString::fromLatin1(name); };
  // A run killed while it held its file (SIGKILL: no destructor, no clean-up of any kind).
  const pid_t child = ::fork();
  if (child == 0) {
    HeldHiddenFile killed;
    if (!killed.create(folder, "merge", ".dat")) ::_exit(1);
    ::kill(::getpid(), SIGKILL);
    ::_exit(2);
  }
  // The child drew its random name from a copy of this process's generator: one draw more here, or
  // the next name made here would be the same one (separate programs share no generator).
  (void)QRandomGenerator::global()->generate();
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  ASSERT_EQ(left.size(), 1);
  const QString killedName = left[0];
  EXPECT_TRUE(killedName.startsWith(u".velmora-merge-") && killedName.endsWith(u".dat") && killedName.size() == 25)
      << killedName.toStdString();
  // What must stay: a file a running copy holds, and files that only look alike.
  const char* kept[] = {".velmora-merge-held12.dat", ".velmora-merge-abc12.dat", "velmora-merge-abc123.dat",
                        ".velmora-merge-abc123.txt", ".velmora-merge-abc123.dat.bak", "notes.dat",
                        ".velmora-mergeabc1234.dat"};
  for (const char* name : kept) test::WriteBytes(at(name), "user's");
  const int holder = ::open(QFile::encodeName(at(".velmora-merge-held12.dat")).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(::symlink("/nonexistent", QFile::encodeName(at(".velmora-merge-lnk123.dat")).constData()), 0);
  ASSERT_EQ(::mkdir(QFile::encodeName(at(".velmora-merge-dir123.dat")).constData(), 0755), 0);
  {
    HeldHiddenFile next;
    ASSERT_TRUE(next.create(folder, "merge", ".dat"));
    EXPECT_FALSE(QFile::exists(folder + u'/' + killedName));
    for (const char* name : kept) EXPECT_EQ(test::ReadBytes(at(name)), "user's") << name;
    EXPECT_TRUE(QFileInfo(at(".velmora-merge-lnk123.dat")).isSymLink());
    EXPECT_TRUE(QFileInfo(at(".velmora-merge-dir123.dat")).isDir());
    // A second run beside it (another copy of the program) leaves the first one's file alone.
    HeldHiddenFile beside;
    ASSERT_TRUE(beside.create(folder, "merge", ".dat"));
    EXPECT_TRUE(QFile::exists(next.fileName()));
    // Still held after a commit put a new file under its name.
    test::WriteBytes(folder + QStringLiteral("/replacement"), "first pass");
    ASSERT_EQ(::rename(QFile::encodeName(folder + QStringLiteral("/replacement")).constData(),
                       QFile::encodeName(next.fileName()).constData()),
              0);
    next.holdAgain();
    HeldHiddenFile third;
    ASSERT_TRUE(third.create(folder, "merge", ".dat"));
    EXPECT_EQ(test::ReadBytes(next.fileName()), "first pass");
  }
  // Each removed with its object.
  left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
  for (const QString& name : left) {
    const bool made = name.size() == 25 && name.startsWith(u".velmora-merge-") && name.endsWith(u".dat");
    EXPECT_FALSE(made && name != u".velmora-merge-held12.dat" && name != u".velmora-merge-lnk123.dat" &&
                 name != u".velmora-merge-dir123.dat")
        << name.toStdString();
  }
  ::close(holder);
}

}  // namespace
}  // namespace velmora
