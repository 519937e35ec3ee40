#include "support/child_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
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
  LimitedRun result;
  QStringList args;
  if (noThreads) {
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    if (prlimit.isEmpty()) {
      result.output = QStringLiteral("prlimit is not installed");
      return result;
    }
    args << prlimit << QStringLiteral("--nproc=1");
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
  args << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + filter
       << QStringLiteral("--gtest_also_run_disabled_tests");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& e : environment) env.insert(e.section(u'=', 0, 0), e.section(u'=', 1));
  // The child's user has no home: the settings folder and the temporary files go where it may write.
  env.insert(QStringLiteral("HOME"), QDir::tempPath());
  // Nothing the child starts may need a thread of its own at start-up or at its end: no GLib event
  // loop, no leak check (it stops the program on a thread of its own).
  env.insert(QStringLiteral("QT_NO_GLIB"), QStringLiteral("1"));
  env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  const QString program = args.takeFirst();
  p.start(program, args);
  if (!p.waitForStarted(30000)) {
    result.output = program + QStringLiteral(" did not start");
    return result;
  }
  p.waitForFinished(20 * 60 * 1000);
  result.ran = true;
  result.crashed = p.exitStatus() == QProcess::CrashExit;
  result.exitCode = p.exitCode();
  result.output = QString::fromLocal8Bit(p.readAll());
  return result;
}

}  // namespace

LimitedRun RunWithoutThreads(const QString& filter, const QStringList& environment) {
  return RunChild(filter, environment, true);
}

LimitedRun RunAsOrdinaryUser(const QString& filter, const QStringList& environment) {
  return RunChild(filter, environment, false);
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
