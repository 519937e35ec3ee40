// The one question a run asks before it replaces files: the files are named (their count and the
// first few past a handful), the answer that keeps them is what Esc and closing the box give, and
// nothing is touched whatever the answer (the run writes, not the question).
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "drawing/ui/drawing_panels.h"
#include "platform/replace_question.h"
#include "support/escaping_ui.h"
#include "support/test_files.h"

namespace velmora {
namespace {

using test::EscapingUi;
using test::ScriptedUi;
using test::TempDir;

QStringList Made(const TempDir& dir, std::initializer_list<const char*> names) {
  QStringList paths;
  for (const char* name : names) {
    paths << dir.path(QString::fromUtf8(name));
    test::WriteBytes(paths.back(), "earlier");
  }
  return paths;
}

TEST(ReplaceQuestion, NamesEveryFileOrTheirCountAndTheFirstFew) {
  TempDir dir;
  const QStringList few = Made(dir, {"a.ccl", "a.cgh"});
  EXPECT_EQ(ReplaceQuestion(few), QStringLiteral("文件名已经存在，是否覆盖现有文件？\r\n") + few[0] + QStringLiteral("\r\n") + few[1]);

  QStringList many;
  for (int i = 0; i < 14; ++i) many << dir.path(QStringLiteral("0+%1.txt").arg(i * 50, 3, 10, QLatin1Char('0')));
  const QString text = ReplaceQuestion(many);
  EXPECT_TRUE(text.startsWith(QStringLiteral("文件名已经存在，是否覆盖现有文件？\r\n（共 14 个文件，以下是前 6 个）\r\n")));
  for (int i = 0; i < 14; ++i) EXPECT_EQ(text.contains(many[i]), i < kNamedReplacedFiles) << i;
  EXPECT_TRUE(text.endsWith(QStringLiteral("……")));
}

TEST(ReplaceQuestion, AskedOnlyWhenAFileExistsAndEscKeeps) {
  TempDir dir;
  const QStringList existing = Made(dir, {"out.txt"});
  const QStringList outputs{dir.path(QStringLiteral("new.txt")), existing[0], QString(), existing[0]};
  {
    ScriptedUi ui;  // any message would fail the test
    EXPECT_TRUE(MayReplaceOutputs(ui, {dir.path(QStringLiteral("new.txt")), QString()}, QStringLiteral("t")));
  }
  const struct {
    const char* what;
    bool escape;
    Answer answer;
    bool goesOn;
  } answers[] = {{"Esc", true, Answer::Ok, false}, {"否", false, Answer::No, false}, {"是", false, Answer::Yes, true}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.what);
    EscapingUi ui;
    if (a.escape) ui.answerAllWithEscape();
    else ui.answer(a.answer);
    EXPECT_EQ(MayReplaceOutputs(ui, outputs, QStringLiteral("t")), a.goesOn);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, ReplaceQuestion({existing[0]}));  // named once
    EXPECT_EQ(ui.messages()[0].buttons, Buttons::YesNo);
    EXPECT_TRUE(test::ReadBytes(existing[0]) == "earlier");
  }
}

// The drawing windows' question keeps its text and adds the files; 是 (another name) keeps them and is
// what Esc gives; the status line claims nothing replaced before the run.
TEST(ReplaceQuestion, TheDrawingWindowsQuestionNamesTheFilesAndEscKeepsThem) {
  TempDir dir;
  const QStringList files = Made(dir, {"s横断图hd.dxf", "sbak.ccl"});
  const QStringList outputs{files[0], files[1], dir.path(QStringLiteral("sbak.cgh"))};
  QStringList status;
  const auto record = [&status](const QString& text) { status << text; };
  {
    EscapingUi ui;
    ui.answerAllWithEscape();
    EXPECT_FALSE(KeepExistingDrawing(ui, outputs, QStringLiteral("绘制横断图提示"), record));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("现保存文件如被Autocad调阅可导致运行错误，建议另起保存文件名！\r\n"
                                                    "选“否”将覆盖下列已有文件：\r\n") +
                                         files[0] + QStringLiteral("\r\n") + files[1]);
    EXPECT_EQ(ui.safeAnswers().at(0), Answer::Yes);
    EXPECT_EQ(status.back(), QStringLiteral("为避免运行错误，已经另起了保存文件名！"));
  }
  {
    ScriptedUi ui;
    ui.answer(Answer::No);
    status.clear();
    EXPECT_TRUE(KeepExistingDrawing(ui, outputs, QStringLiteral("绘制横断图提示"), record));
    EXPECT_FALSE(status.join(u'\n').contains(QStringLiteral("覆盖了"))) << status.join(u'\n').toStdString();
  }
  for (const QString& f : files) EXPECT_TRUE(test::ReadBytes(f) == "earlier");
  ScriptedUi none;
  EXPECT_TRUE(KeepExistingDrawing(none, {dir.path(QStringLiteral("new.dxf"))}, QStringLiteral("t"), record));
  EXPECT_TRUE(none.messages().empty());
}

}  // namespace
}  // namespace velmora
