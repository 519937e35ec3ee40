// The transformation windows' job functions without their windows: each box a window's OK refuses is
// refused by name (message, title, the box given the focus), in the window's order, and a job made of
// good boxes holds the typed values the run takes.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "support/test_files.h"
#include "transform/append_sections.h"
#include "transform/chainage_renumber.h"
#include "transform/elevation_shift.h"
#include "transform/format_conversion.h"
#include "transform/merge_sections.h"
#include "transform/raw_swap.h"
#include "transform/result_swap.h"

namespace velmora::test {
namespace {

// A refusal as a case expects it.
struct Refused {
  // Labels the case in the test output through SCOPED_TRACE; it takes no part in the comparison.
  const char* what;
  std::function<BoxRefusal()> made;  // the job function on boxes with one fault
  // Expected parts of the refusal, compared exactly. An empty QString is an expectation too: the
  // refusal must then carry no title, or name no box to focus.
  QString text, title, box;
};

// Runs the cases one after another. The checks are EXPECT_ and not ASSERT_, so a wrong message in
// one case still lets its title and box be compared and the remaining cases run.
void ExpectRefusals(const std::vector<Refused>& cases) {
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    // The job function runs here and not when the table is built. The trace is already set, so a
    // failure raised inside RefusalOf is reported with the case's label as well.
    const BoxRefusal r = c.made();
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.title, c.title);
    EXPECT_EQ(r.box, c.box);
  }
}

// Turns a job function's result into its refusal. A Made converts to true when it holds a job and
// to false when it holds a refusal; the template lets one helper serve each window's job type.
template <class Job>
BoxRefusal RefusalOf(const Made<Job>& made) {
  // ASSERT_ macros can be used only in functions returning void, so this has to be an EXPECT_, and
  // the return below is reached even after it fails.
  EXPECT_FALSE(made) << "a job was made";
  return made.refusal();
}

// `with(change)`: the refusal of the job function `make` on `good` boxes changed by `change`.
template <class Boxes, class MakeJob>
auto Changed(const Boxes& good, MakeJob make) {
  // Two closures are nested so that a table row can be written as with(change). The outer one
  // takes its own copy of `good`, so later edits of the test's variable do not reach it. The inner
  // one takes no arguments and returns a BoxRefusal, which is what Refused::made stores.
  return [good, make](auto change) {
    return [good, make, change] {
      // A fresh copy for every run keeps one case's fault out of the next. It is also needed
      // because values captured by a non-mutable lambda are const, and `change` must write to the
      // boxes.
      Boxes b = good;
      change(b);
      return RefusalOf(make(b));
    };
  };
}

// Checks the accepted boxes first, then variants of them, then the refusals. Those cases start
// from `good` and spoil one thing, so `good` itself must stay free of faults: a second fault could
// bring up a different message from the one expected.
TEST(WindowJobs, ResultSwap) {
  TempDir dir;
  // The input is really written to disk here; the other tests in this group work with names alone.
  WriteGbk(dir.path(QStringLiteral("in.txt")), QStringLiteral("0+000,1,1,0,1,QWG,0,0\n"));
  ResultSwapBoxes good;
  // The leading blank is deliberate: the job must hold the path without it, which the check on
  // InputFileName below proves.
  good.InputFileName = QStringLiteral(" ") + dir.path(QStringLiteral("in.txt"));
  good.SaveFileName = dir.path(QStringLiteral("out.txt"));
  good.StartStationText = QStringLiteral("0+000");
  good.EndStationText = QStringLiteral("1+000");
  good.SourceLayoutCodeP = QStringLiteral("txt");
  good.ParameterCountText = QStringLiteral("3");
  good.exchangeCodes = false;
  const Made<ResultSwapJob> made = MakeResultSwapJob(good);
  // ASSERT_ stops the test here on a refusal, so job() is not read from a result that holds none.
  ASSERT_TRUE(made);
  EXPECT_EQ(made.job().InputFileName, dir.path(QStringLiteral("in.txt")));
  EXPECT_EQ(made.job().SaveFileName, dir.path(QStringLiteral("out.txt")));
  EXPECT_EQ(made.job().layout, SectionLayout::General);
  EXPECT_EQ(made.job().ParameterCount, 3);
  EXPECT_EQ(made.job().StartStationText, QStringLiteral("0+000"));
  EXPECT_EQ(made.job().EndStationText, QStringLiteral("1+000"));
  EXPECT_EQ(made.job().StartStationValue, 0);
  // Kilometres and metres are joined into metres: 1+000 is 1 * 1000 + 0 = 1000.
  EXPECT_EQ(made.job().EndStationValue, 1000);
  EXPECT_FALSE(made.job().exchangeCodes);
  // Numbered sections: the boxes are section numbers ("30+000" kept from the standard form is 30).
  ResultSwapBoxes numbered = good;
  // With this flag off the same text gets another meaning. As a standard station 30+000 would be
  // 30 * 1000 + 0 = 30000; as a section number it is 30.
  numbered.standardStations = false;
  numbered.StartStationText = QStringLiteral("2");
  numbered.EndStationText = QStringLiteral("30+000");
  ASSERT_TRUE(MakeResultSwapJob(numbered));
  EXPECT_EQ(MakeResultSwapJob(numbered).job().StartStationValue, 2);
  EXPECT_EQ(MakeResultSwapJob(numbered).job().EndStationValue, 30);
  // A standard record takes no count: whatever the box holds.
  ResultSwapBoxes ccl = good;
  ccl.SourceLayoutCodeP = QStringLiteral("ccl");
  // Under the txt layout a text that is no whole number is refused, as the "count 1O" case shows.
  // Here it must pass unread, and the job gets 0 in its place.
  ccl.ParameterCountText = QStringLiteral("x");
  ASSERT_TRUE(MakeResultSwapJob(ccl));
  EXPECT_EQ(MakeResultSwapJob(ccl).job().ParameterCount, 0);

  const auto with = Changed(good, MakeResultSwapJob);
  // One message serves three different faults: 11 is out of range, 2.5 is not whole, and 1O ends
  // in the letter O instead of a zero.
  const QString count = QStringLiteral("参数个数应为 0 到 10 之间的整数，请重新输入！");
  // The case that captures by reference uses `dir`, which is sound because the closures run inside
  // this call while `dir` is still alive. Its output is spelled ./in.txt, so the clash shows only
  // when the paths are compared as files and not as plain text.
  ExpectRefusals({
      {"no input", with([](ResultSwapBoxes& b) { b.InputFileName = QStringLiteral("  "); }), QStringLiteral("原始文件名没有输入"),
       QStringLiteral("数据转换"), QStringLiteral("Text5")},
      {"no output", with([](ResultSwapBoxes& b) { b.SaveFileName.clear(); }), QStringLiteral("保存文件名没有输入"),
       QStringLiteral("数据转换"), QStringLiteral("Text4")},
      {"output is the input", with([&](ResultSwapBoxes& b) { b.SaveFileName = dir.path(QStringLiteral("./in.txt")); }),
       QStringLiteral("文件名重名,请改变保存文件名！"), QStringLiteral("成果数据左右转换"), QStringLiteral("Text4")},
      {"no end", with([](ResultSwapBoxes& b) { b.EndStationText = QStringLiteral(" "); }), QStringLiteral("终点桩号没有输入"),
       QStringLiteral("数据转换"), QStringLiteral("Text3")},
      {"no section count", with([](ResultSwapBoxes& b) {
         // Turning the flag off changes which message an empty end box gives: the section count is
         // asked for instead of the end station. The focused box stays Text3.
         b.standardStations = false;
         b.EndStationText.clear();
       }),
       QStringLiteral("断面总数没有输入"), QStringLiteral("数据转换"), QStringLiteral("Text3")},
      {"count 11", with([](ResultSwapBoxes& b) { b.ParameterCountText = QStringLiteral("11"); }), count,
       QStringLiteral("数据左右转换错误提示"), QStringLiteral("Text1")},
      {"count 2.5", with([](ResultSwapBoxes& b) { b.ParameterCountText = QStringLiteral("2.5"); }), count,
       QStringLiteral("数据左右转换错误提示"), QStringLiteral("Text1")},
      {"count 1O", with([](ResultSwapBoxes& b) { b.ParameterCountText = QStringLiteral("1O"); }), count,
       QStringLiteral("数据左右转换错误提示"), QStringLiteral("Text1")},
      // The range boxes last, each refused naming itself as typed, before any file is opened.
      {"start no station", with([](ResultSwapBoxes& b) { b.StartStationText = QStringLiteral("0+1O0"); }),
       QStringLiteral("起点桩号“0+1O0”既不是桩号也不是数字，请重新输入！"), QStringLiteral("数据左右转换错误提示"),
       QStringLiteral("Text2")},
      {"end no station", with([](ResultSwapBoxes& b) { b.EndStationText = QStringLiteral("1+2+3"); }),
       QStringLiteral("终点桩号“1+2+3”既不是桩号也不是数字，请重新输入！"), QStringLiteral("数据左右转换错误提示"),
       QStringLiteral("Text3")},
      {"end no section number", with([](ResultSwapBoxes& b) {
         b.standardStations = false;
         // The start gets a plain section number, so that the refusal can come only from the end,
         // where 3O is a three and the letter O.
         b.StartStationText = QStringLiteral("1");
         b.EndStationText = QStringLiteral("3O");
       }),
       QStringLiteral("终点桩号“3O”既不是桩号也不是数字，请重新输入！"), QStringLiteral("数据左右转换错误提示"),
       QStringLiteral("Text3")},
  });
}

// Covers the choice of the record form, the reading of the range and the refusals. No file is
// created, so making this job needs names only.
TEST(WindowJobs, RawSwap) {
  // The station boxes are not filled here, yet jobs are made from these boxes below while an
  // emptied end box is refused. The struct's own defaults must therefore keep holding a usable
  // range.
  RawSwapBoxes good;
  good.InputFileName = QStringLiteral("a.txt");
  good.SaveFileName = QStringLiteral("b.txt");
  // Three separate flags select one of four forms. Qwg has no flag of its own: it is what remains
  // when all three are off, as in the second tuple.
  for (const auto& [levelling, centre, falseOne, form] :
       {std::tuple{true, false, false, RawForm::Szy}, std::tuple{false, false, false, RawForm::Qwg},
        std::tuple{false, true, false, RawForm::Qyg}, std::tuple{false, false, true, RawForm::Qjg}}) {
    RawSwapBoxes b = good;
    b.levellingBook = levelling;
    b.centreElevation = centre;
    b.falseElevation = falseOne;
    ASSERT_TRUE(MakeRawSwapJob(b));
    EXPECT_EQ(MakeRawSwapJob(b).job().form, form);
  }
  // Both ends by value: a station before the origin, a prefix, a number of metres.
  for (const auto& [start, end, startValue, endValue] :
       {std::tuple{"0-050", "K1+100", -50.0, 1100.0}, std::tuple{"0+000", "100+000", 0.0, 100000.0}}) {
    RawSwapBoxes b = good;
    // QStringLiteral accepts only a literal, and the texts arrive here as char pointers from the
    // tuple, so they are converted at run time.
    b.StartStationText = QString::fromLatin1(start);
    b.EndStationText = QString::fromLatin1(end);
    ASSERT_TRUE(MakeRawSwapJob(b)) << start;
    // The sign between the parts counts: 0-050 is 0 * 1000 - 50 = -50, while K1+100 loses its
    // prefix and gives 1 * 1000 + 100 = 1100. The values are whole numbers, which a double holds
    // exactly, so plain equality is enough.
    EXPECT_EQ(MakeRawSwapJob(b).job().StartStationValue, startValue);
    EXPECT_EQ(MakeRawSwapJob(b).job().EndStationValue, endValue);
  }
  const auto with = Changed(good, MakeRawSwapJob);
  // Shared by the box checks. The two range refusals at the end of the table come under a
  // different title, so they spell theirs out.
  const QString title = QStringLiteral("左右转换错误信息提示");
  // In the case where the output is the input, the name a.txt is typed with a trailing blank, so
  // it is caught only if blanks are removed before the names are compared.
  ExpectRefusals({
      // The end first, as the window checks it (an empty input is named after it).
      {"no end", with([](RawSwapBoxes& b) {
         // Two boxes are emptied on purpose. The expected message is the end station's, so the
         // case fails if the input name is ever checked first.
         b.EndStationText.clear();
         b.InputFileName.clear();
       }),
       QStringLiteral("没有输入终点桩号"), title, QStringLiteral("Text4")},
      {"no input", with([](RawSwapBoxes& b) { b.InputFileName.clear(); }), QStringLiteral("原始文件名没有输入"), title,
       QStringLiteral("Text1")},
      {"no output", with([](RawSwapBoxes& b) { b.SaveFileName = QStringLiteral(" "); }), QStringLiteral("保存文件名没有输入"),
       title, QStringLiteral("Text2")},
      {"output is the input", with([](RawSwapBoxes& b) { b.SaveFileName = QStringLiteral("a.txt "); }),
       QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"), title, QString()},
      // The range boxes last, under the run's own title, as the run refused them.
      {"start no station", with([](RawSwapBoxes& b) { b.StartStationText = QStringLiteral("0+1O0"); }),
       QStringLiteral("起点桩号“0+1O0”既不是桩号也不是数字，请重新输入！"), QStringLiteral("原始数据左右转换提示"),
       QStringLiteral("Text3")},
      {"end no station", with([](RawSwapBoxes& b) { b.EndStationText = QStringLiteral("abc"); }),
       QStringLiteral("终点桩号“abc”既不是桩号也不是数字，请重新输入！"), QStringLiteral("原始数据左右转换提示"),
       QStringLiteral("Text4")},
  });
}

// Follows the same plan as the result swap, with a correction value added. The box to focus
// depends on the station kind here: the end is Text2 for standard stations and Text8 for numbered
// sections.
TEST(WindowJobs, ElevationShift) {
  ElevationShiftBoxes good;
  good.InputFileName = QStringLiteral("in.cgh");
  good.SaveFileName = QStringLiteral("out.cgh");
  good.StartStationText = QStringLiteral("0+000");
  good.EndStationText = QStringLiteral("1+000");
  // The layout is chosen by a file filter with its star and dot, not by the bare code the result
  // swap takes; *.txt still leads to the General layout.
  good.FileFilterCode = QStringLiteral("*.txt");
  good.ElevationShiftText = QStringLiteral("-1.25");
  good.ParameterCountText = QStringLiteral("2");
  const Made<ElevationShiftJob> made = MakeElevationShiftJob(good);
  ASSERT_TRUE(made);
  EXPECT_EQ(made.job().layout, SectionLayout::General);
  // -1.25 is a sum of powers of two, so it is exact in single and in double precision and can be
  // compared with EXPECT_EQ.
  EXPECT_EQ(made.job().ElevationShiftValue, -1.25);
  EXPECT_EQ(made.job().ParameterCount, 2);
  // `good` never sets this flag, so the check also pins its default to off.
  EXPECT_FALSE(made.job().automatic);
  EXPECT_EQ(made.job().StartStationValue, 0);
  EXPECT_EQ(made.job().EndStationValue, 1000);

  const auto with = Changed(good, MakeElevationShiftJob);
  const QString title = QStringLiteral("横断面高程数据改算");
  // 1e39 is a valid number for a double but lies above the largest single, about 3.4e38, so it is
  // refused as no number. The automatic case needs no further change because `good` already holds
  // a typed correction of -1.25. A count left in place for *.ccl is refused here, whereas the
  // result swap ignores it.
  ExpectRefusals({
      {"no input", with([](ElevationShiftBoxes& b) { b.InputFileName.clear(); }), QStringLiteral("原始数据文件名还没有选择!"),
       QString(), QString()},
      {"no end", with([](ElevationShiftBoxes& b) { b.EndStationText.clear(); }), QStringLiteral("终点桩号没有输入"), title,
       QStringLiteral("Text2")},
      {"no section count", with([](ElevationShiftBoxes& b) {
         // The flag decides both the message and the box: the same empty end asks for the section
         // count and sends the focus to Text8 instead of Text2.
         b.standardStations = false;
         b.EndStationText.clear();
       }),
       QStringLiteral("断面总数没有输入"), title, QStringLiteral("Text8")},
      {"a correction with a letter", with([](ElevationShiftBoxes& b) { b.ElevationShiftText = QStringLiteral("-1.8x"); }),
       QStringLiteral("高程改正值不是数字：-1.8x"), title, QStringLiteral("Text6")},
      {"a correction past a single", with([](ElevationShiftBoxes& b) { b.ElevationShiftText = QStringLiteral("1e39"); }),
       QStringLiteral("高程改正值不是数字：1e39"), title, QStringLiteral("Text6")},
      {"a correction typed for the automatic shift", with([](ElevationShiftBoxes& b) { b.automatic = true; }),
       QStringLiteral("改正值应在数据文件中体现！"), QString(), QString()},
      {"the placeholder layout", with([](ElevationShiftBoxes& b) { b.FileFilterCode = QStringLiteral("*.zdy"); }),
       QStringLiteral("请选择原数据文件格式（“名称待定”不能计算）！"), title, QString()},
      {"no output", with([](ElevationShiftBoxes& b) { b.SaveFileName.clear(); }), QStringLiteral("保存文件名没有输入"), title,
       QStringLiteral("Text5")},
      {"output is the input", with([](ElevationShiftBoxes& b) { b.SaveFileName = QStringLiteral("in.cgh"); }),
       QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"), title, QString()},
      {"a count that is no number", with([](ElevationShiftBoxes& b) { b.ParameterCountText = QStringLiteral("2a"); }),
       QStringLiteral("参数个数不是数字：2a"), title, QStringLiteral("Text3")},
      {"a count for a .ccl", with([](ElevationShiftBoxes& b) { b.FileFilterCode = QStringLiteral("*.ccl"); }),
       QStringLiteral("*.ccl文件不必输入参数，请重新选择！"), title, QString()},
      {"a count past 10", with([](ElevationShiftBoxes& b) { b.ParameterCountText = QStringLiteral("11"); }),
       QStringLiteral("参数个数应为 0 到 10 之间的整数，请重新输入！"), title, QStringLiteral("Text3")},
      // The range boxes last, under the run's title, the box of the station kind focused.
      {"start no station", with([](ElevationShiftBoxes& b) { b.StartStationText = QStringLiteral("0+1O0"); }),
       QStringLiteral("起点桩号“0+1O0”既不是桩号也不是数字，请重新输入！"), QStringLiteral("数据计算错误提示"),
       QStringLiteral("Text1")},
      {"end no section number", with([](ElevationShiftBoxes& b) {
         b.standardStations = false;
         // A valid start number leaves the end as the one fault, so Text8 is the box to be named.
         b.StartStationText = QStringLiteral("1");
         b.EndStationText = QStringLiteral("3O");
       }),
       QStringLiteral("终点桩号“3O”既不是桩号也不是数字，请重新输入！"), QStringLiteral("数据计算错误提示"),
       QStringLiteral("Text8")},
  });
}

// Besides the range, this job settles the output name, whose ending depends on the mode. The clash
// check has to work on that final name.
TEST(WindowJobs, Renumbering) {
  RenumberBoxes good;
  good.InputFileName = QStringLiteral("in.txt");
  good.SaveFileName = QStringLiteral("out.abc");
  // Blanks and a prefix together: the text kept in the job loses the blanks but not the K, and the
  // value is 0 * 1000 + 20 = 20.
  good.StartStationText = QStringLiteral(" K0+020 ");
  good.EndStationText = QStringLiteral("0+100");
  good.LastStationText = QStringLiteral("1+000");
  good.mode = RenumberMode::Reset;
  const Made<RenumberJob> made = MakeRenumberJob(good);
  ASSERT_TRUE(made);
  EXPECT_EQ(made.job().SaveFileName, QStringLiteral("out.abc.txt"));  // an unknown ending gets ".txt"
  EXPECT_EQ(made.job().StartStationText, QStringLiteral("K0+020"));
  EXPECT_EQ(made.job().StartStationValue, 20);
  EXPECT_EQ(made.job().EndStationValue, 100);
  EXPECT_EQ(made.job().LastStationValue, 1000);
  RenumberBoxes sort = good;
  // Sorting has an ending of its own. out.txt becomes out.ccl, so the typed ending is replaced,
  // whereas Reset above appends to out.abc.
  sort.mode = RenumberMode::Sort;
  sort.SaveFileName = QStringLiteral("out.txt");
  ASSERT_TRUE(MakeRenumberJob(sort));
  EXPECT_EQ(MakeRenumberJob(sort).job().SaveFileName, QStringLiteral("out.ccl"));

  const auto with = Changed(good, MakeRenumberJob);
  const QString title = QStringLiteral("桩号倒排");
  // A station must have its plus sign in this window: 20 is refused although it is a number. An
  // emptied box fails the same test, which is why its message quotes nothing between the marks.
  ExpectRefusals({
      {"no input", with([](RenumberBoxes& b) { b.InputFileName.clear(); }), QStringLiteral("请选择原始数据文件！"), QString(),
       QString()},
      {"no output", with([](RenumberBoxes& b) { b.SaveFileName.clear(); }), QStringLiteral("请选择保存数据文件！"), QString(),
       QString()},
      {"output is the input", with([](RenumberBoxes& b) { b.SaveFileName = QStringLiteral("in.txt"); }),
       QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"), QStringLiteral("桩号改变界面"), QString()},
      {"no function", with([](RenumberBoxes& b) { b.mode.reset(); }), QStringLiteral("请选择功能！"), title, QString()},
      {"a start without +", with([](RenumberBoxes& b) { b.StartStationText = QStringLiteral("20"); }),
       QStringLiteral("起点桩号“20”不是标准桩号（公里+米），请重新输入！"), title, QStringLiteral("Text2")},
      {"an end with a typo", with([](RenumberBoxes& b) { b.EndStationText = QStringLiteral("1+2O0"); }),
       QStringLiteral("终点桩号“1+2O0”不是标准桩号（公里+米），请重新输入！"), title, QStringLiteral("Text3")},
      {"no new start", with([](RenumberBoxes& b) { b.LastStationText.clear(); }),
       QStringLiteral("原起点改为“”不是标准桩号（公里+米），请重新输入！"), title, QStringLiteral("Text5")},
      {"the sort's output is the input", with([](RenumberBoxes& b) {
         // The typed names differ, but in sort mode in.txt is written as in.ccl, which is the
         // input. A comparison of the names as typed would miss this and let the sort write over
         // its own source.
         b.mode = RenumberMode::Sort;
         b.InputFileName = QStringLiteral("in.ccl");
         b.SaveFileName = QStringLiteral("in.txt");
       }),
       QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"), QStringLiteral("桩号改变界面"), QString()},
  });
}

// Three file names take part here, so the clash checks go by pairs, and the two parameter counts
// are checked separately.
TEST(WindowJobs, Merge) {
  MergeBoxes good;
  good.MergeMainFileName = QStringLiteral("a.txt");
  good.MergeSubFileName = QStringLiteral("b.txt");
  good.MergedFileName = QStringLiteral("c.txt");
  good.StartStationText = QStringLiteral("0+000");
  good.EndStationText = QStringLiteral("1+000");
  // A tie, picked to show the rounding: half to even gives 2 where half up would give 3.
  good.MergeSectionCountText = QStringLiteral("2.5");
  good.MainParameterCountText = QStringLiteral("2");
  good.SubParameterCountText = QStringLiteral("1");
  good.MergeModeFlag = false;
  // With MergeModeFlag off a side has to be chosen; the "no side" case resets it and expects a
  // refusal.
  good.side = MergeSide::Left;
  const Made<MergeJob> made = MakeMergeJob(good);
  ASSERT_TRUE(made);
  EXPECT_EQ(made.job().layout, SectionLayout::General);
  EXPECT_EQ(made.job().MergeSectionCount, 2);  // half to even
  EXPECT_EQ(made.job().MainParameterCount, 2);
  EXPECT_EQ(made.job().SubParameterCount, 1);
  EXPECT_EQ(made.job().side, MergeSide::Left);
  EXPECT_EQ(made.job().StartStationValue, 0);
  EXPECT_EQ(made.job().EndStationValue, 1000);

  const auto with = Changed(good, MakeMergeJob);
  const QString merge = QStringLiteral("横断面合并");
  // Used for the missing station boxes, while missing or clashing files, a count out of range and
  // a missing side come under the shorter title above.
  const QString error = QStringLiteral("横断面合并错误信息提示");
  // The merge also produces a *.cgh file named after the merged one. For c.txt that is c.cgh, a
  // separate file; when the merged file is itself c.cgh the two would be the same, so the name is
  // refused.
  ExpectRefusals({
      {"a count that is no number", with([](MergeBoxes& b) { b.SubParameterCountText = QStringLiteral("1x"); }),
       QStringLiteral("第二个文件参数不是数字：1x"), QString(), QString()},
      {"no start", with([](MergeBoxes& b) { b.StartStationText.clear(); }), QStringLiteral("没有输入起点桩号"), error,
       QStringLiteral("Text1")},
      {"no end", with([](MergeBoxes& b) { b.EndStationText.clear(); }), QStringLiteral("没有输入终点桩号"), error,
       QStringLiteral("Text2")},
      {"no first file", with([](MergeBoxes& b) { b.MergeMainFileName.clear(); }), QStringLiteral("第一断面数据文件名没有输入"),
       merge, QStringLiteral("Text6")},
      {"no second file", with([](MergeBoxes& b) { b.MergeSubFileName.clear(); }), QStringLiteral("第二断面数据文件名没有输入"),
       merge, QStringLiteral("Text7")},
      {"no merged file", with([](MergeBoxes& b) { b.MergedFileName.clear(); }), QStringLiteral("合并断面数据文件名没有输入"),
       merge, QStringLiteral("Text8")},
      {"second is the first", with([](MergeBoxes& b) { b.MergeSubFileName = QStringLiteral("a.txt"); }),
       QStringLiteral("第一断面数据文件与第二断面数据文件名重复，请重新选择！"), merge, QStringLiteral("Text7")},
      {"merged is the second", with([](MergeBoxes& b) { b.MergedFileName = QStringLiteral("b.txt"); }),
       QStringLiteral("第二断面数据文件与合并数据文件名重复，请重新选择！"), merge, QStringLiteral("Text8")},
      {"a second count past 10", with([](MergeBoxes& b) { b.SubParameterCountText = QStringLiteral("11"); }),
       QStringLiteral("参数个数应为 0 到 10 之间的整数，请重新输入！"), merge, QStringLiteral("Text4")},
      {"the copy is the merged file", with([](MergeBoxes& b) { b.MergedFileName = QStringLiteral("c.cgh"); }),
       QStringLiteral("生成的 *.cgh 文件 c.cgh 与其他数据文件名重复，请重新选择合并后文件名！"), merge, QStringLiteral("Text8")},
      {"no side", with([](MergeBoxes& b) { b.side.reset(); }), QStringLiteral("请选择合并方式！"), merge, QString()},
      // The range boxes last, under the run's title.
      {"end no station", with([](MergeBoxes& b) { b.EndStationText = QStringLiteral("1+2+3"); }),
       QStringLiteral("终点桩号“1+2+3”既不是桩号也不是数字，请重新输入！"), QStringLiteral("合并横断面数据"),
       QStringLiteral("Text2")},
  });
  // Numbered sections are merged by count: the boxes the window empties are not read.
  MergeBoxes numbered = good;
  numbered.standardStations = false;
  numbered.StartStationText.clear();
  // With standard stations either of these two boxes would be refused, the start as empty and the
  // end as no station. A job made here shows that neither is looked at once the flag is off.
  numbered.EndStationText = QStringLiteral("x");
  EXPECT_TRUE(MakeMergeJob(numbered));
}

// The source file is never written to the temporary folder, so a job can be made before the file
// exists.
TEST(WindowJobs, Conversion) {
  TempDir dir;
  ConversionBoxes good;
  good.RawFileName = dir.path(QStringLiteral("src.txt"));
  // The ending follows the target format and not what was typed: with hsy chosen, out.txt becomes
  // out.hsy.
  good.SaveFileName = dir.path(QStringLiteral("out.txt"));
  good.StartStationText = QStringLiteral(" 0+000");
  good.EndStationText = QStringLiteral("1+000 ");
  good.ParameterCountText = QStringLiteral("2");
  good.SourceLayoutCodeP = QStringLiteral("txt");
  good.OutputFormatCode = QStringLiteral("hsy");
  const Made<ConversionJob> made = MakeConversionJob(good);
  ASSERT_TRUE(made);
  EXPECT_EQ(made.job().source, SectionLayout::General);
  EXPECT_EQ(made.job().target, SectionLayout::Hsy);
  EXPECT_EQ(made.job().SaveFileName, dir.path(QStringLiteral("out.hsy")));
  EXPECT_EQ(made.job().ParameterCount, 2);
  EXPECT_EQ(made.job().StartStationText, QStringLiteral("0+000"));
  EXPECT_EQ(made.job().EndStationText, QStringLiteral("1+000"));

  const auto with = Changed(good, MakeConversionJob);
  const QString pairs = QStringLiteral("横断成果数据格式互转");
  // The hsy case changes the source alone, since the target in `good` is hsy already. The refusals
  // that concern the choice of formats share one title; the missing boxes and the bad count have
  // none.
  ExpectRefusals({
      {"no source file", with([](ConversionBoxes& b) { b.RawFileName.clear(); }), QStringLiteral("原始文件名没有输入"), QString(),
       QString()},
      {"no end", with([](ConversionBoxes& b) { b.EndStationText.clear(); }), QStringLiteral("终点桩号没有输入"), QString(),
       QStringLiteral("Text2")},
      {"no output", with([](ConversionBoxes& b) { b.SaveFileName.clear(); }), QStringLiteral("保存文件名没有输入"), QString(),
       QString()},
      {"the multi-comma source", with([](ConversionBoxes& b) { b.SourceLayoutCodeP = QStringLiteral("sxddouhao"); }),
       QStringLiteral("请选择源数据格式（“竖向排列(多逗)”与“名称待定”尚不能转换）！"), pairs, QString()},
      {"no target", with([](ConversionBoxes& b) { b.OutputFormatCode.clear(); }),
       QStringLiteral("请选择转换格式（“*.cgh（保留参数）”与“名称待定”尚不能转换）！"), pairs, QString()},
      {"nky arranged", with([](ConversionBoxes& b) {
         // It is the pair that is refused: as the message says, the target keeps the fields of the
         // source, and nky data cannot be turned into it.
         b.SourceLayoutCodeP = QStringLiteral("nky");
         b.OutputFormatCode = QStringLiteral("shu");
       }),
       QStringLiteral("竖向排列和横项排列保留源数据的字段，nky 源数据不能转换为这两种格式，请重新选择！"), pairs, QString()},
      {"count 2x", with([](ConversionBoxes& b) { b.ParameterCountText = QStringLiteral("2x"); }),
       QStringLiteral("参数个数不是数字：2x"), QString(), QString()},
      {"output is the source", with([&](ConversionBoxes& b) {
         // The target must be cgh for the clash to arise, because it turns the typed src.txt into
         // src.cgh, the source's own name. The comparison therefore has to come after the output
         // has been renamed.
         b.OutputFormatCode = QStringLiteral("cgh");
         b.RawFileName = dir.path(QStringLiteral("src.cgh"));
         b.SaveFileName = dir.path(QStringLiteral("src.txt"));  // named src.cgh
       }),
       QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"), QStringLiteral("改算为省水院格式"), QString()},
      {"hsy to hsy", with([](ConversionBoxes& b) { b.SourceLayoutCodeP = QStringLiteral("hsy"); }),
       QStringLiteral("自定义成果格式互转无意义！"), pairs, QString()},
  });
}

// The smallest of the jobs: two names and a form, with no range or count to read.
TEST(WindowJobs, Append) {
  AppendBoxes good;
  // The blanks before this name and after the next one must be gone from the job. The clash case
  // relies on this too: it types a.hdm without a blank and must still match this input.
  good.InputFileName = QStringLiteral(" a.hdm");
  good.SaveFileName = QStringLiteral("all.txt ");
  good.form = AppendForm::BeginBlocks;
  const Made<AppendJob> made = MakeAppendJob(good);
  ASSERT_TRUE(made);
  EXPECT_EQ(made.job().InputFileName, QStringLiteral("a.hdm"));
  EXPECT_EQ(made.job().SaveFileName, QStringLiteral("all.txt"));
  EXPECT_EQ(made.job().form, AppendForm::BeginBlocks);

  const auto with = Changed(good, MakeAppendJob);
  // The clash case has a title one character longer than this one. Titles are compared exactly, so
  // the two must be kept apart.
  const QString title = QStringLiteral("多断面数据归一");
  ExpectRefusals({
      {"no source", with([](AppendBoxes& b) { b.InputFileName.clear(); }), QStringLiteral("原始断面数据文件名没有输入"), title,
       QStringLiteral("Text1")},
      {"no output", with([](AppendBoxes& b) { b.SaveFileName.clear(); }), QStringLiteral("保存断面数据文件名没有输入"), title,
       QStringLiteral("Text2")},
      {"output is the source", with([](AppendBoxes& b) { b.SaveFileName = QStringLiteral("a.hdm"); }),
       QStringLiteral("原始断面数据文件与保存断面数据文件名重复，请重新选择！"), QStringLiteral("多断面数据归一并"),
       QStringLiteral("Text2")},
      {"a placeholder form", with([](AppendBoxes& b) { b.form.reset(); }), QStringLiteral("请选择数据形式（“名称待定”不能合并）！"),
       title, QString()},
  });
}

}  // namespace
}  // namespace velmora::test
