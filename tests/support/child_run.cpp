#include "support/child_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

#include <gtest/gtest.h>
#include <unistd.h>

#include <system_error>
#include <thread>

namespace velmora::test {

namespace {

LimitedRun RunChild(const QString& filter, const QStringList& environment, bool noThreads) {
  return RunProgram(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + filter, QStringLiteral("--gtest_also_run_disabled_tests")},
                    environment, noThreads ? 1 : 0, 20 * 60 * 1000);
}

}  // namespace

namespace {
// `program` run as RunProgram runs it, under prlimit with `limits` (none: no prlimit).
LimitedRun RunUnder(const QStringList& limits, const QString& program, const QStringList& arguments,
                    const QStringList& environment, int timeoutMs) {
  LimitedRun result;
  QStringList args;
  if (!limits.isEmpty()) {
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    if (prlimit.isEmpty()) {
      result.output = QStringLiteral("prlimit is not installed");
      return result;
    }
    args << prlimit << limits;
  }
  if (::geteuid() == 0) {
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
      result.output = QStringLiteral("setpriv is not installed");
      return result;
    }
    // A user of its own, no one's on this machine: the limit counts every process of the user, so two
    // children at once (ctest runs tests side by side) must not share one.
    const QString user = QString::number(200000 + ::getpid() % 100000);
    args << setpriv << QStringLiteral("--reuid=") + user << QStringLiteral("--regid=") + user
         << QStringLiteral("--clear-groups");
  }
  args << program << arguments;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The child's user has no home: the settings folder and the temporary files go where it may write.
  env.insert(QStringLiteral("HOME"), QDir::tempPath());
  // Nothing the child starts may need a thread of its own at start-up or at its end: no GLib event
  // loop, no leak check (it stops the program on a thread of its own).
  env.insert(QStringLiteral("QT_NO_GLIB"), QStringLiteral("1"));
  env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
  for (const QString& e : environment) env.insert(e.section(u'=', 0, 0), e.section(u'=', 1));
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  const QString first = args.takeFirst();
  p.start(first, args);
  if (!p.waitForStarted(30000)) {
    result.output = first + QStringLiteral(" did not start");
    return result;
  }
  result.ran = true;
  if (!p.waitForFinished(timeoutMs)) {
    result.timedOut = true;
    p.kill();
    p.waitForFinished(10000);
  }
  result.crashed = p.exitStatus() == QProcess::CrashExit;
  result.exitCode = p.exitCode();
  result.output = QString::fromLocal8Bit(p.readAll());
  return result;
}
}  // namespace

LimitedRun RunProgram(const QString& program, const QStringList& arguments, const QStringList& environment,
                      int processes, int timeoutMs) {
  const QStringList limits = processes > 0 ? QStringList{QStringLiteral("--nproc=%1").arg(processes)} : QStringList{};
  return RunUnder(limits, program, arguments, environment, timeoutMs);
}

LimitedRun RunProgramInMemory(const QString& program, const QStringList& arguments, const QStringList& environment,
                              qint64 kib, int timeoutMs) {
  const QStringList limits = kib > 0 ? QStringList{QStringLiteral("--as=%1").arg(kib * 1024)} : QStringList{};
  return RunUnder(limits, program, arguments, environment, timeoutMs);
}

LimitedRun RunWithoutThreads(const QString& filter, const QStringList& environment) {
  return RunChild(filter, environment, true);
}

LimitedRun RunAsOrdinaryUser(const QString& filter, const QStringList& environment) {
  return RunChild(filter, environment, false);
}

bool ChildTestsPassed(const LimitedRun& run) {
  static const QRegularExpression passed(QStringLiteral("\\[  PASSED  \\] ([0-9]+) tests?\\."));
  const QRegularExpressionMatch m = passed.match(run.output);
  return run.ran && !run.crashed && run.exitCode == 0 && m.hasMatch() && m.captured(1).toInt() > 0 &&
         !run.output.contains(QStringLiteral("[  FAILED  ]"));
}

void ExpectNoThreadCanStart() {
  try {
    std::thread t([] {});
    t.join();
    ADD_FAILURE() << "a thread started: the limit on processes is not in force";
  } catch (const std::system_error&) {
  }
}

SharedDir::SharedDir()
    : path_(QDir::tempPath() + QStringLiteral("/velmora-shared-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  QDir().mkpath(path_);
  QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                   QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                   QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

SharedDir::~SharedDir() { QDir(path_).removeRecursively(); }

QString SharedDir::path(const QString& name) const { return name.isEmpty() ? path_ : path_ + u'/' + name; }

}  // namespace velmora::test
