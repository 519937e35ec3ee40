// Every worker and tool in a process that can start no thread (a limit on processes): each runs on the
// calling thread and writes the very files and shows the very messages it does with threads. Before,
// the first refused thread ended the program ("terminate called after throwing an instance of
// 'std::system_error'"), taking the window and what was typed in it.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <random>

#include "app/app_state.h"
#include "support/test_files.h"
#include "support/child_run.h"
#include "support/tool_cases.h"
#include "support/worker_cases.h"

namespace velmora {
namespace {

using fuzz::Case;
using CaseList = std::vector<Case> (*)(std::mt19937&);

class RecordingUi : public fuzz::RandomUi {
 public:
  using RandomUi::RandomUi;
  Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override {
    texts << title + u'|' + text;
    return RandomUi::message(text, buttons, icon, title);
  }
  QStringList texts;
};

// The files a case writes for itself as its inputs (a workbook made for the run carries the time it
// was made): not outputs.
bool IsInput(const QString& relative) {
  for (const char* input : {"input.txt", "out/first.txt", "out/second.txt", "out/book.xls", "out/book.xlsx"}) {
    if (relative == QLatin1String(input)) return true;
  }
  return false;
}

// What each case did on its own seed, one entry a case: its messages (the folder's name taken out) and
// every file it wrote, with a hash of its bytes.
QMap<QString, QString> RunEveryCase() {
  QMap<QString, QString> entries;
  const std::pair<const char*, CaseList> lists[] = {{"worker", &fuzz::Cases}, {"tool", &fuzz::ToolCases}};
  for (const auto& [listName, list] : lists) {
    std::mt19937 count(1);
    const size_t n = list(count).size();
    for (size_t i = 0; i < n; ++i) {
      std::mt19937 rng(20261215u + static_cast<unsigned>(i));
      const std::vector<Case> cases = list(rng);
      const Case& c = cases[i];
      test::TempDir dir;
      test::WriteBytes(dir.path(QStringLiteral("input.txt")), c.seed);
      QDir(dir.path()).mkpath(QStringLiteral("out"));
      AppState state;
      RecordingUi ui(rng);
      c.run(state, ui, dir.path(QStringLiteral("input.txt")), dir.path(QStringLiteral("out")));
      QString entry = ui.texts.join(u'\n').replace(dir.path(), QStringLiteral("<dir>")) + u'\n';
      QStringList files;
      QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(dir.path()).relativeFilePath(path);
        if (IsInput(relative)) continue;
        files << relative + u' ' +
                     QString::fromLatin1(QCryptographicHash::hash(test::ReadBytes(path), QCryptographicHash::Sha1).toHex());
      }
      files.sort();
      entry += files.join(u'\n');
      entries.insert(QStringLiteral("%1 %2 %3").arg(QLatin1String(listName)).arg(i).arg(QLatin1String(c.name)), entry);
    }
  }
  return entries;
}

QString Flatten(const QMap<QString, QString>& entries) {
  QString out;
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
    out += QStringLiteral("== ") + it.key() + u'\n' + QString(it.value()).replace(u'\n', u'\x1f') + u'\n';
  }
  return out;
}

TEST(ThreadLimit, EveryWorkerAndToolRunsAsWithThreads) {
  const QMap<QString, QString> first = RunEveryCase();
  const QMap<QString, QString> second = RunEveryCase();
  test::SharedDir shared;
  const QString digest = shared.path(QStringLiteral("digest.txt"));
  const test::LimitedRun child = test::RunWithoutThreads(QStringLiteral("DISABLED_ThreadLimitChild.*"),
                                                         {QStringLiteral("VELMORA_THREAD_LIMIT_DIGEST=") + digest});
  if (!child.ran) GTEST_SKIP() << child.output.toStdString();
  ASSERT_FALSE(child.crashed) << child.output.toStdString();
  ASSERT_EQ(child.exitCode, 0) << child.output.toStdString();
  const QStringList lines = QString::fromUtf8(test::ReadBytes(digest)).split(u'\n', Qt::SkipEmptyParts);
  QMap<QString, QString> limited;
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
    limited.insert(lines[i].mid(3), QString(lines[i + 1]).replace(u'\x1f', u'\n'));
  }
  ASSERT_EQ(limited.keys(), first.keys());
  int compared = 0;
  for (auto it = first.cbegin(); it != first.cend(); ++it) {
    if (second.value(it.key()) != it.value()) continue;  // a run that differs from itself (a time in a file)
    ++compared;
    EXPECT_EQ(limited.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
  }
  EXPECT_GT(compared, first.size() * 3 / 4);
}

// Run only by the test above, in its child process.
TEST(DISABLED_ThreadLimitChild, EveryCase) {
  test::ExpectNoThreadCanStart();
  const QString digest = Flatten(RunEveryCase());
  test::WriteBytes(qEnvironmentVariable("VELMORA_THREAD_LIMIT_DIGEST"), digest.toUtf8());
}

}  // namespace
}  // namespace velmora
