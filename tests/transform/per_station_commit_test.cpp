// The conversion into one file a station puts its files in place together: a rename that fails after
// others is told with the files that already hold the new run, and the next run tells of it first;
// the question about thousands of files gives their count and the first few.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <optional>

#include "conversion_support.h"
#include "platform/text_writer.h"
#include "support/commit_faults.h"

namespace velmora {
namespace {

using test::ConversionRun;
using test::ReadBytes;
using test::WriteBytes;

const QString kTitle = QStringLiteral("数据格式转换提示");

// The station of the i-th section: every 10 m.
QString Station(int i) { return QStringLiteral("%1+%2").arg(i * 10 / 1000).arg(i * 10 % 1000, 3, 10, QLatin1Char('0')); }

QString Sections(int count) {
  QString text;
  for (int i = 1; i <= count; ++i) text += Station(i) + QStringLiteral(",2,1,0,90,5,91,QWG,0,0\n");
  return text;
}

TEST(PerStationCommit, ASecondRenameThatFailsIsToldNowAndByTheNextRun) {
  ConversionRun r(QStringLiteral("ccl"), Sections(3), QStringLiteral("gsy"), QStringLiteral("x.txt"));
  const QStringList files{r.path("0+010.txt"), r.path("0+020.txt"), r.path("0+030.txt")};
  for (const QString& f : files) WriteBytes(f, "earlier\r\n");
  r.ui.answerAllWithFirstButton();
  QString failing;
  std::optional<test::ScopedCommitFaults> faults(std::in_place);
  faults->beforeEachRename = [&](int renamed, const QString& target) {
    if (renamed != 1) return;
    failing = target;
    QFile::remove(target);
    QDir().mkpath(target + QStringLiteral("/x"));
  };
  r.run();
  faults.reset();
  ASSERT_EQ(failing, files[1]);
  EXPECT_EQ(r.messages().back(), kTitle + QStringLiteral("|无法写入文件：") + files[1] +
                                     QStringLiteral("\r下列文件已是本次计算的结果，原有文件已被替换：\r") + files[0]);
  EXPECT_NE(ReadBytes(files[0]), "earlier\r\n");
  EXPECT_EQ(ReadBytes(files[2]), "earlier\r\n");

  ASSERT_TRUE(QDir(failing).removeRecursively());
  WriteBytes(failing, "earlier\r\n");
  test::ScriptedUi next;
  next.answerAllWithFirstButton();
  ConvertSectionResultFormat(r.job, r.state, next, r.port);
  ASSERT_GE(next.messages().size(), 2u);
  EXPECT_EQ(next.messages()[0].text, QStringLiteral("上次计算在替换文件时中断，下列文件已是上次计算的结果，原有文件已被替换：\r") +
                                         files[0] + QStringLiteral("\r下列文件未被替换：\r") + files[1] +
                                         QStringLiteral("\r") + files[2]);
  EXPECT_TRUE(next.messages()[1].text.startsWith(QStringLiteral("文件名已经存在"))) << next.messages()[1].text.toStdString();
  for (const QString& f : files) EXPECT_NE(ReadBytes(f), "earlier\r\n") << f.toStdString();
}

// Thousands of files a station: one question of a few lines, their count and the first six.
TEST(PerStationCommit, TheQuestionAboutManyFilesCountsThem) {
  ConversionRun r(QStringLiteral("ccl"), Sections(900), QStringLiteral("gsy"), QStringLiteral("x.txt"));
  for (int i = 1; i <= 900; ++i) WriteBytes(r.path(Station(i) + QStringLiteral(".txt")), "e");
  r.ui.answer(Answer::No);
  r.run();
  ASSERT_EQ(r.ui.messages().size(), 1u);
  const QString q = r.ui.messages()[0].text;
  EXPECT_TRUE(q.startsWith(QStringLiteral("文件名已经存在，是否覆盖现有文件？\r\n（共 900 个文件，以下是前 6 个）\r\n") + r.path("0+010.txt")))
      << q.toStdString();
  EXPECT_LT(q.count(QStringLiteral("\r\n")), 10);
}

}  // namespace
}  // namespace velmora
