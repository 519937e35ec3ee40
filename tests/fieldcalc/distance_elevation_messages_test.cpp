// The buttons, icons and titles of every message the distance/elevation workers show: the field books
// with a terminator, the horizontal, vertical and BEGIN data and the reclamation data. The texts and
// what each answer does are checked beside each worker; here the box each message comes in.
#include <QLineEdit>
#include <QString>

#include <vector>

#include <gtest/gtest.h>

#include "fieldcalc/ui/zhuanhuan.h"
#include "shell/ui/shell.h"
#include "text_layouts_support.h"
#include "app/window_list.h"

namespace velmora {
namespace {

using test::LayoutRun;

// One message box as a case expects it. The message text is no part of it: a case can pass with a
// changed text, as long as title, buttons and icon hold.
struct Box {
  // Compared character by character after decoding from UTF-8, so the leading space and the
  // closing "!" in some titles count.
  const char* title;
  Buttons buttons;
  Icon icon;
};

constexpr Buttons ARI = Buttons::AbortRetryIgnore;

// Compares the messages of a finished run with the expected boxes, in the order they were shown.
// The ASSERT on the sizes keeps the loop from indexing past either list; it returns from this
// helper only, so RunCases still goes on to its next case.
void ExpectBoxes(const LayoutRun& run, const std::vector<Box>& boxes) {
  const auto& shown = run.ui.messages();
  ASSERT_EQ(shown.size(), boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    // A mismatch is reported with the text of the message, the only thing that tells apart boxes
    // sharing a title.
    SCOPED_TRACE(shown[i].text.toStdString());
    EXPECT_EQ(shown[i].title, QString::fromUtf8(boxes[i].title));
    EXPECT_EQ(shown[i].buttons, boxes[i].buttons);
    EXPECT_EQ(shown[i].icon, boxes[i].icon);
  }
}

// The rows fill these fields by position, so a field added or moved here shifts the meaning of
// each row below.
struct Case {
  const char* name;
  const char* method;
  const char* text;
  // Only the end station varies; RunCases starts each run at 0+000.
  const char* end;
  const char* format;
  // One answer for each box that offers a choice, in the order they come up. Boxes with Ok alone
  // take none: the undefined station code row has two answers for three boxes, as the last is the
  // plain end-of-data notice.
  std::vector<Answer> answers;
  std::vector<Box> boxes;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new run for each case, so messages and answers of one row cannot reach the next.
    LayoutRun run(c.method, QString::fromUtf8(c.text));
    run.range("0+000", QString::fromUtf8(c.end)).format(c.format);
    // The answers are queued before go(), because the questions come up while the run is under
    // way.
    for (Answer a : c.answers) run.ui.answer(a);
    run.go();
    ExpectBoxes(run, c.boxes);
  }
}

// Comes once a section's questions were passed over with Ignore, and is itself a question that
// needs its own answer.
const Box kSummary{"错误提示", ARI, Icon::Information};
const Box kNotice{"Velmora", Buttons::Ok, Icon::None};  // "忽略不能解决，返回重试"

TEST(DistanceElevationMessages, FieldBooksWithATerminator) {
  const Box dataEnd{" 横断数据计算提示!", Buttons::Ok, Icon::Exclamation};
  // Ignore leads on to a further box, while in the rows with Retry or Abort that question is the
  // last one. The end station picks the closing box: "0+000,0,80p" with the end at 0+000 closes
  // with the completion title, whereas a book that runs out before 0+100 closes with dataEnd.
  RunCases({
      {"station without a sign", "QWG", "A1,0,81p", "0+100", "cgh", {Answer::Ignore},
       {{"数据提示", ARI, Icon::None}, dataEnd}},
      {"undefined station code, then the summary", "QWG", "0+000qqq,0,80p", "0+100", "cgh",
       {Answer::Ignore, Answer::Ignore}, {{"桩号后字符是否合理判断", ARI, Icon::None}, kSummary, dataEnd}},
      {"QJG centre elevation with another code", "QJG", "0+010,81.00x,100,0,99p", "0+100", "cgh", {},
       {{"数据结束符错误提示", Buttons::Ok, Icon::Critical}}},
      {"station in a distance position", "QWG", "0+000,0,80,0+010,81p", "0+100", "cgh", {},
       {{"数据转换自检错误提示", Buttons::Ok, Icon::Critical}}},
      {"station in an elevation position", "QWG", "0+000,0,0+010,5,81p", "0+100", "cgh", {},
       {{"数据转换自检错误提示", Buttons::Ok, Icon::Critical}}},
      // A field that is no number stops the run (an elevation ending in another character was asked
      // about, and Ignore kept its leading digits).
      {"elevation ending in another character", "QWG", "0+000,0,80.1x,5,81p", "0+100", "cgh", {},
       {{"数据计算提示", Buttons::Ok, Icon::Critical}}},
      {"distance of a number and letters", "QWG", "0+000,5x9,80,0,81p", "0+100", "cgh", {},
       {{"数据计算提示", Buttons::Ok, Icon::Critical}}},
      {"beyond the end station", "QWG", "0+200,0,81p", "0+100", "cgh", {Answer::Ignore},
       {{"数据提示", ARI, Icon::None}, kNotice}},
      {"no zero point", "QWG", "0+000,1,80p", "0+100", "cgh", {Answer::Retry}, {{"数据提示", ARI, Icon::Critical}}},
      {"equal distances", "QWG", "0+000,0,80,0,81p", "0+100", "cgh", {Answer::Abort}, {{"数据提示", ARI, Icon::None}}},
      {"the end station reached", "QWG", "0+000,0,80p", "0+000", "cgh", {},
       {{"全站仪数据计算窗口", Buttons::Ok, Icon::Exclamation}}},
  });
}

TEST(DistanceElevationMessages, HorizontalVerticalAndBeginData) {
  // Differs from the box of the terminated field books in two ways: no "!" after the title, and a
  // question icon in place of the exclamation mark.
  const Box outOfData{" 横断数据计算提示", Buttons::Ok, Icon::Question};
  RunCases({
      {"station without a sign (horizontal)", "waixian", "A1,0,81", "0+100", "cgh", {Answer::Ignore},
       {{"数据提示", ARI, Icon::None}, outOfData}},
      {"station without a sign (vertical)", "waixian_sx", "A1\n0,81", "0+100", "cgh", {Answer::Ignore},
       {{"数据提示", ARI, Icon::None}, outOfData}},
      {"undefined station code, then the summary", "waixian", "0+000qqq,0,80", "0+100", "cgh",
       {Answer::Ignore, Answer::Ignore}, {{"桩号后字符是否合理判断", ARI, Icon::None}, kSummary, outOfData}},
      {"undefined distance code", "waixian", "0+000,0qqq,80", "0+100", "cgh", {Answer::Abort},
       {{"距离后字符是否合理判断", ARI, Icon::None}}},
      {"elevation ending in another character", "waixian", "0+000,0,80.1x", "0+100", "cgh", {},
       {{"数据计算提示", Buttons::Ok, Icon::Critical}}},
      {"station whose number part is no number", "waixian", "0+1O0,0,80", "0+100", "cgh", {},
       {{"数据转换自检错误提示", Buttons::Ok, Icon::Critical}}},
      {"short station check", "waixian_sx", "0+000\n0,80\n0+010zdm\n0,81", "0+100", "cgh", {Answer::Abort},
       {{"数据计算提示", ARI, Icon::None}}},
      {"beyond the end station", "waixian", "0+200,0,81", "0+100", "cgh", {Answer::Ignore},
       {{"数据提示", ARI, Icon::None}, kNotice}},
      {"no zero point", "waixian", "0+000,1,80", "0+100", "cgh", {Answer::Retry}, {{"数据提示", ARI, Icon::Critical}}},
      {"equal distances", "waixian", "0+000,0,80,0,81", "0+100", "cgh", {Answer::Abort},
       {{"数据提示", ARI, Icon::None}}},
      {"missing first comma", "waixian", "0+000", "0+100", "cgh", {},
       {{"距离、高程数据模式计算（无截止符）", Buttons::Ok, Icon::Critical}}},
      {"station in a distance position", "waixian", "0+000,0+010,81", "0+100", "cgh", {},
       {{"数据转换自检错误提示", Buttons::Ok, Icon::Critical}}},
      {"station in an elevation position", "waixian", "0+000,0,0+010", "0+100", "cgh", {},
       {{"数据转换自检错误提示", Buttons::Ok, Icon::Critical}}},
      // A "K" station is valued by its number part when it is read, so it is asked about as 0+100 is.
      {"K station above the end (NKL)", "waixian", "K0+100,0,81", "0+050", "NKL", {Answer::Abort},
       {{"数据提示", ARI, Icon::None}}},
      {"out of data (BEGIN)", "BEGIN", "BEGIN,0+000\n0,80", "0+100", "cgh", {}, {outOfData}},
      {"the end station reached", "waixian_sx", "0+000\n0,80", "0+000", "cgh", {},
       {{"距离\\高程模式横断数据计算提示", Buttons::Ok, Icon::Exclamation}}},
  });
}

TEST(DistanceElevationMessages, ReclamationData) {
  const Box dataEnd{" 横断数据计算提示!", Buttons::Ok, Icon::Exclamation};
  // These stations are written without a sign: 00200 lies beyond the end 0+100, and 00000 meets
  // the end 0+000. The missing zero point shares its title with the other data questions and is
  // told from them by its Critical icon.
  RunCases({
      {"beyond the end station", "nky", "00200,82,1,0,82", "0+100", "cgh", {Answer::Ignore},
       {{"数据提示", ARI, Icon::None}, kNotice}},
      {"no zero point, then the summary", "nky", "00000,80,1,5,80", "0+100", "cgh", {Answer::Ignore, Answer::Ignore},
       {{"数据提示", ARI, Icon::Critical}, kSummary, dataEnd}},
      {"equal distances", "nkyhd", "00000,80,2\n0,80,\n0,81,", "0+100", "cgh", {Answer::Abort},
       {{"数据提示", ARI, Icon::None}}},
      {"the end station reached", "nky", "00000,80,1,0,80", "0+000", "cgh", {},
       {{"全站仪数据计算窗口", Buttons::Ok, Icon::Exclamation}}},
  });
}

// The dialog's own refusals and its overwrite question.
TEST(DistanceElevationMessages, DialogRefusals) {
  const struct {
    const char* name;
    const char* end;
    const char* result;  // in the result box; "" keeps the field book's name
    Box box;
  } cases[] = {
      {"no end station", "", "", {"距离、高程横断数据计算", Buttons::Ok, Icon::Question}},
      {".ccl twice", "0+100", "Y.ccl.ccl", {"距离、高程横断数据计算", Buttons::Ok, Icon::Question}},
      {"the result exists", "0+100", "X.ccl", {"距离、高程横断数据计算", Buttons::YesNo, Icon::Critical}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    AppState state;
    test::ScriptedUi ui;
    WindowRegistry registry{ui};
    // Declared after state, ui and registry, so the window is destroyed before the objects its
    // context was built from.
    zhuanhuan w(AppContext{state, ui, registry});
    test::WriteGbk(dir.path("X.txt"), QStringLiteral("0+000,0,80p"));
    // The empty X.ccl is what the third case runs into: its result name is already taken, which
    // brings up the overwrite question.
    test::WriteGbk(dir.path("X.ccl"), QString());
    w.RawFileChosen(dir.path("X.txt"));
    // Set after the book is chosen, so that the case's name is the one left in the box when the
    // button is clicked.
    if (*c.result) w.Text4->setText(dir.path(c.result));
    w.Text2->setText(QString::fromUtf8(c.end));
    // Only the overwrite question has a choice. No declines it, and the size check below then also
    // shows that no further message follows.
    if (c.box.buttons == Buttons::YesNo) ui.answer(Answer::No);
    w.Command1_Click();
    // Also guards the index 0 below. Here the ASSERT stands in the test body itself, so a failure
    // ends the whole test and the remaining cases are not run.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QString::fromUtf8(c.box.title));
    EXPECT_EQ(ui.messages()[0].buttons, c.box.buttons);
    EXPECT_EQ(ui.messages()[0].icon, c.box.icon);
  }
}

}  // namespace
}  // namespace velmora
