#pragma once
// Runs tests of this test program again in a child process, for what a process of root cannot be
// given: a limit on processes, a folder it may not write in. The kernel holds root to neither, so a
// test program running as root starts the child as a user of no one (setpriv, a user number of its
// own); everyone else keeps their own user.
//
// RunWithoutThreads: the child cannot start a single thread, its limit on processes (RLIMIT_NPROC,
// which counts threads) set to 1 by prlimit. It checks first that a thread really cannot be started
// (ExpectNoThreadCanStart), so that a pass means what it says.
#include <QString>
#include <QStringList>

namespace velmora::test {

struct LimitedRun {
  bool ran = false;  // false: prlimit or setpriv is missing; `output` says which
  int exitCode = -1;
  bool crashed = false;  // ended by a signal (an abort)
  QString output;        // stdout and stderr
  bool timedOut = false;  // still running at the time limit: killed
};

// This program run with --gtest_filter=`filter` (disabled tests included), `environment` added to its
// own ("NAME=value"), under the limit.
LimitedRun RunWithoutThreads(const QString& filter, const QStringList& environment = {});
// The same with no limit, as a user the kernel holds to the modes of files and folders.
LimitedRun RunAsOrdinaryUser(const QString& filter, const QStringList& environment = {});
// `program` with `arguments` as such a user, with at most `processes` processes and threads (no
// limit: 0), `environment` added (it may undo what the children above are given); killed after
// `timeoutMs`.
LimitedRun RunProgram(const QString& program, const QStringList& arguments, const QStringList& environment,
                      int processes, int timeoutMs);
// The same under a limit on its address space of `kib` KiB, as `ulimit -v kib` sets it (0: none).
LimitedRun RunProgramInMemory(const QString& program, const QStringList& arguments, const QStringList& environment,
                              qint64 kib, int timeoutMs);

// The child's own verdict: it ran to its end (no signal, status 0), ran at least one test, and its
// summary names none as failed; a test added to or left out of the filter changes nothing here.
bool ChildTestsPassed(const LimitedRun& run);

// In the child: fails the test unless starting a thread is refused (std::system_error).
void ExpectNoThreadCanStart();

// A folder the child may write in whoever it runs as (mode 0777), removed with the object.
class SharedDir {
 public:
  SharedDir();
  ~SharedDir();
  QString path(const QString& name = QString()) const;

 private:
  QString path_;
};

}  // namespace velmora::test
