// The elevation shift, the chainage renumbering and the appending of section files.
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/transform_runs.h"
#include "support/test_files.h"
#include "transform/append_sections.h"
#include "transform/chainage_renumber.h"
#include "transform/elevation_shift.h"

namespace velmora::test {
namespace {

struct Ports : ShiftPort, RenumberPort, AppendPort {
  int cleared = 0;
  QString status;
  void clearFileBoxes() override { ++cleared; }
  void clearInputBox() override { ++cleared; }
  void clearOutputBox() override { ++cleared; }
  void clearSourceBox() override { ++cleared; }
  void setStatus(const QString& text) override { status = text; }
};

struct ToolRun {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  Ports port;
  QString path(const QString& name) const { return dir.path(name); }
  QString out(const QString& name) const { return ReadGbk(path(name)); }
  QStringList messages() const {
    QStringList l;
    for (const RecordedMessage& m : ui.messages()) l << m.title + QLatin1Char('|') + m.text;
    return l;
  }
};

// The shift as its window starts it, from the boxes: `shift` typed, or (automatic()) read after each record.
struct ShiftRun : ToolRun {
  ElevationShiftBoxes boxes;
  ShiftRun(const QString& layout, const QString& text, double shift) {
    const QString ext = layout.mid(1);
    WriteGbk(path(QStringLiteral("in") + ext), text);
    boxes.InputFileName = path(QStringLiteral("in") + ext);
    boxes.SaveFileName = path(QStringLiteral("out") + ext);
    boxes.StartStationText = QStringLiteral("0+000");
    boxes.EndStationText = QStringLiteral("30+000");
    boxes.FileFilterCode = layout;
    boxes.ElevationShiftText = QString::number(shift);
    boxes.ParameterCountText = QStringLiteral("0");
  }
  void automatic() {
    boxes.automatic = true;
    boxes.ElevationShiftText.clear();
  }
  void run() { fuzz::RunElevationShift(boxes, state, ui, port); }
};

TEST(ElevationShift, StandardFileAndCompanion) {
  ShiftRun r(QStringLiteral("*.ccl"),
             QStringLiteral("0+000,3,2,0hz,74.23,9.07,74.13,18.5hy,79.98,RTK,0,0\n"
                            "0+100DX,4,1,-10,90.0,-5,90.5,0dx,91.0,5,90.2,SZY,95.548,1.2\n"),
             -1.22);
  r.run();
  EXPECT_EQ(r.out(QStringLiteral("out.ccl")),
            QStringLiteral("0+000, 3 , 2 ,0hz,73.01,9.07,72.91,18.5hy,78.76,RTK,0,0\n"
                           "0+100, 4 , 3 ,-10,88.78,-5,89.28,0dx,89.78,5,88.98,SZY, 95.548 , 1.2 \n"));
  EXPECT_EQ(r.out(QStringLiteral("out.cgh")),
            QStringLiteral("0+000, 3 , 2 ,0.0,73.01,9.07,72.91,18.5,78.76\n"
                           "0+100, 4 , 3 ,0.0,88.78,5.0,89.28,10.0,89.78,15.0,88.98\n"));
  EXPECT_EQ(r.messages(), QStringList{QStringLiteral("Velmora|    断面高程增减结束，终点桩号 :  0+100\r数据存盘文件名 ") +
                                      r.boxes.SaveFileName + QStringLiteral("\r按确定键继续 ...")});
  EXPECT_EQ(r.port.cleared, 1);

  // Mode auto: each .ccl record's correction follows its trailer.
  ShiftRun a(QStringLiteral("*.ccl"), QStringLiteral("0+000,2,1,0,95.55,4,94.39,SZY,95.55,1.20,-0.5\n"), 0);
  a.automatic();
  a.run();
  EXPECT_EQ(a.out(QStringLiteral("out.ccl")), QStringLiteral("0+000, 2 , 1 ,0,95.05,4,93.89,SZY, 95.55 , 1.2 \n"));
  EXPECT_EQ(a.out(QStringLiteral("out.cgh")), QStringLiteral("0+000, 2 , 1 ,0.0,95.05,4.0,93.89\n"));
}

// The companion of centre-relative records takes the point at 0 whatever K they store; every
// record reaches both files, and a centre past the points stops both at the same record.
TEST(ElevationShift, CompanionCentreWhateverKTheFileStores) {
  ShiftRun r(QStringLiteral("*.ccl"), QStringLiteral("0+100,3,1,-5,95,0,95.2,5,95.1,SZY,1,2\n"
                                                     "0+200,3,3,-5,95,0,95.2,5,95.1,SZY,1,2\n"
                                                     "0+300,3,2,0,95,5,95.2,10,95.1,SZY,1,2\n"),
             1);
  r.run();
  EXPECT_EQ(r.out(QStringLiteral("out.cgh")), QStringLiteral("0+100, 3 , 2 ,0.0,96.00,5.0,96.20,10.0,96.10\n"
                                                             "0+200, 3 , 2 ,0.0,96.00,5.0,96.20,10.0,96.10\n"
                                                             "0+300, 3 , 2 ,0.0,96.00,5.0,96.20,10.0,96.10\n"));
  EXPECT_EQ(r.out(QStringLiteral("out.ccl")).count(u'\n'), 3);

  ShiftRun off(QStringLiteral("*.ccl"), QStringLiteral("0+100,3,2,0,95,5,95.2,10,95.1,SZY,1,2\n"
                                                       "0+200,2,2,-5,95,5,95.1,SZY,1,2\n"),
               1);
  off.run();
  EXPECT_EQ(off.messages(), QStringList{QStringLiteral("数据计算错误提示|断面 0+200 的中桩序号 3 不在 1 到 2 之间。计算停止。")});
  // Both outputs or neither: the stopped run leaves neither.
  EXPECT_EQ(off.out(QStringLiteral("out.ccl")), QString());
  EXPECT_EQ(off.out(QStringLiteral("out.cgh")), QString());
}

// The shift puts a standard file's points in order: K then names the centre among them (the point
// at 0), as the companion's K does; the K read named a place in the old order (here the point at
// +5 m). A file whose points are in order keeps its K.
TEST(ElevationShift, KNamesTheCentreAfterThePointsAreSorted) {
  ShiftRun r(QStringLiteral("*.ccl"), QStringLiteral("0+100,4,4,5,90.2,-10,90.0,-5,90.5,0dx,91.0,RTK,0,0\n"
                                                     "0+200,3,2,0,95,5,95.2,10,95.1,RTK,0,0\n"),
             1);
  r.run();
  EXPECT_EQ(r.out(QStringLiteral("out.ccl")), QStringLiteral("0+100, 4 , 3 ,-10,91.00,-5,91.50,0dx,92.00,5,91.20,RTK,0,0\n"
                                                             "0+200, 3 , 2 ,0,96.00,5,96.20,10,96.10,RTK,0,0\n"));
  EXPECT_EQ(r.out(QStringLiteral("out.cgh")), QStringLiteral("0+100, 4 , 3 ,0.0,91.00,5.0,91.50,10.0,92.00,15.0,91.20\n"
                                                             "0+200, 3 , 2 ,0.0,96.00,5.0,96.20,10.0,96.10\n"));
}

TEST(ElevationShift, SplitStationsAndTrailerForms) {
  // Both files carry the station as split (an unknown code let through), the points reordered; the
  // trailers' values as the keyword has them written (as read, bare numbers, a depth as a single).
  ShiftRun run(QStringLiteral("*.ccl"),
               QStringLiteral("0+010hz,3,2,-5,88.8,0dx,89.23,10,89.66,RTK,0,0\n"
                              "0+020ABC,3,1,10,1,-5,2,0zdx,3,QWG,a,b\n"
                              "0+036,1,1,0,1,DHD,1.50,b,-0.5,左\n"
                              "0+037,1,1,0,1,SZY_GL,2.50,1.0e1\n"),
               -1.25);
  run.ui.answer(Answer::Ignore);
  run.run();
  EXPECT_EQ(run.out(QStringLiteral("out.ccl")), QStringLiteral("0+010, 3 , 2 ,-5,87.55,0dx,87.98,10,88.41,RTK,0,0\n"
                                                               "0+020, 3 , 2 ,-5,0.75,0zdx,1.75,10,-0.25,QWG,a,b\n"
                                                               "0+036, 1 , 1 ,0,-0.25,DHD, 1.5 ,b,-.5 ,左\n"
                                                               "0+037, 1 , 1 ,0,-0.25,SZY_GL, 2.5 , 10 \n"));
  EXPECT_EQ(run.out(QStringLiteral("out.cgh")), QStringLiteral("0+010, 3 , 2 ,0.0,87.55,5.0,87.98,15.0,88.41\n"
                                                               "0+020, 3 , 2 ,0.0,0.75,5.0,1.75,15.0,-0.25\n"
                                                               "0+036, 1 , 1 ,0.0,-0.25\n0+037, 1 , 1 ,0.0,-0.25\n"));
  EXPECT_EQ(run.messages().value(0), QStringLiteral("桩号后字符是否合理判断|0+020ABC --- ABC\r字符没有定义，无法正常使用：桩号 0+020"));
}

// A depth keyword's first value is written back as a number: one that is none ("x" was written as
// 0) or is empty stops the run naming the section, the keyword and the value, and nothing is written.
TEST(ElevationShift, DepthThatIsNoNumberIsRefused) {
  const struct {
    const char* depth;
    const char* message;
  } cases[] = {
      {"x", "数据计算错误提示|断面 0+037 的 SZY_GL 第 1 个值“x”不是数字，计算停止。"},
      {"", "数据计算错误提示|断面 0+037 的 SZY_GL 第 1 个值为空，计算停止。"},
      {"9O.5", "数据计算错误提示|断面 0+037 的 SZY_GL 第 1 个值“9O.5”不是数字，计算停止。"},
      {"1e300", "数据计算错误提示|断面 0+037 的 SZY_GL 第 1 个值“1e300”超出范围，计算停止。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    ShiftRun run(QStringLiteral("*.ccl"),
                 QStringLiteral("0+000,1,1,0,1,QWG,0,0\n0+037,1,1,0,1,SZY_GL,%1,1\n").arg(QString::fromLatin1(c.depth)), 1);
    WriteGbk(run.path(QStringLiteral("out.ccl")), QStringLiteral("earlier\n"));
    run.ui.replaceExistingOutputs();
    run.run();
    EXPECT_EQ(run.messages(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(run.out(QStringLiteral("out.ccl")), QStringLiteral("earlier\n"));
    EXPECT_EQ(run.out(QStringLiteral("out.cgh")), QString());
  }
}

TEST(ElevationShift, DesignFilesRangesAndFaults) {
  ShiftRun cgh(QStringLiteral("*.cgh"), QStringLiteral("0+000,2,1,0,95.55,4,94.39,-0.5\n0+010,2,1,-1,1,4,2,x\n"), 0);
  cgh.automatic();
  cgh.boxes.EndStationText = QStringLiteral("0+000");
  cgh.run();
  EXPECT_EQ(cgh.out(QStringLiteral("out.cgh")), QStringLiteral("0+000, 2 , 1 ,0,95.05,4,93.89\n"));

  ShiftRun params(QStringLiteral("*.txt"), QStringLiteral("0+000,2,1,-1,1,4,2,p,q\n"), 1);
  params.boxes.ParameterCountText = QStringLiteral("2");
  params.run();
  EXPECT_EQ(params.out(QStringLiteral("out.txt")), QStringLiteral("0+000, 2 , 1 ,-1,2.00,4,3.00,p,q\n"));

  // Range values by the record rule: 120+000 is 120000, so 119+000 lies inside; 121+000, past the
  // end, ends the run unwritten.
  ShiftRun far(QStringLiteral("*.cgh"), QStringLiteral("119+000,1,1,0,1\n121+000,1,1,0,1\n"), 0);
  far.boxes.EndStationText = QStringLiteral("120+000");
  far.run();
  ASSERT_EQ(far.messages().size(), 1);
  EXPECT_TRUE(far.messages().front().contains(QStringLiteral("断面高程增减结束，终点桩号 :  119+000"))) << far.messages().front().toStdString();
  EXPECT_FALSE(far.out(QStringLiteral("out.cgh")).contains(QStringLiteral("121+000")));

  ShiftRun noPlus(QStringLiteral("*.cgh"), QStringLiteral("100,1,1,0,1\n"), 0);
  noPlus.ui.answer(Answer::Ignore).answer(Answer::Ok);
  noPlus.run();
  // The file named is the file read, where the station is to be mended, not the output.
  EXPECT_EQ(noPlus.messages().value(0), QStringLiteral("数据计算错误提示|    桩号位置后无桩号，\r检查终点桩号 ： 30+000。\r请检查文件") +
                                            noPlus.boxes.InputFileName);
  EXPECT_EQ(noPlus.messages().value(1), QStringLiteral("数据计算错误提示|该问题不能忽略，返回"));

  ShiftRun keyword(QStringLiteral("*.ccl"), QStringLiteral("0+000,1,1,0,1,ABC\n"), 0);
  keyword.run();
  EXPECT_EQ(keyword.messages(),
            QStringList{QStringLiteral("绘制纵断图错误提示|数据参数选择有误，此文件数据不是标准数据，请重新判断！")});

  // An output named with the companion's ending is its own companion: two outputs on one file, told
  // as such (the input is another file); a companion that would be the input is the input's clash.
  ShiftRun companion(QStringLiteral("*.ccl"), QStringLiteral("0+000,1,1,0,1,QWG,0,0\n"), 0);
  companion.boxes.SaveFileName = companion.path(QStringLiteral("x.cgh"));
  companion.run();
  EXPECT_EQ(companion.messages(), QStringList{QStringLiteral("横断面高程数据改算|两个存盘文件名指向同一文件，请重新选择：") +
                                              companion.path(QStringLiteral("x.cgh"))});
  EXPECT_FALSE(QFileInfo::exists(companion.path(QStringLiteral("x.cgh"))));
  ShiftRun intoInput(QStringLiteral("*.ccl"), QStringLiteral("0+000,1,1,0,1,QWG,0,0\n"), 0);
  WriteGbk(intoInput.path(QStringLiteral("in.cgh")), QStringLiteral("keep\n"));
  intoInput.boxes.InputFileName = intoInput.path(QStringLiteral("in.cgh"));
  intoInput.boxes.SaveFileName = intoInput.path(QStringLiteral("in.txt"));
  intoInput.run();
  EXPECT_EQ(intoInput.messages(), QStringList{QStringLiteral("横断面高程数据改算|计算后数据存盘文件名与原始文件名重复，请重新选择！")});
  EXPECT_EQ(intoInput.out(QStringLiteral("in.cgh")), QStringLiteral("keep\n"));
}

// The new stations' texts themselves are StationTextOf's (station_value_test.cpp).
TEST(ChainageRenumbering, StationTextsAndValues) {
  EXPECT_EQ(StationValueSigned(u"1+234.5"), 1234.5);
  EXPECT_EQ(StationValueSigned(u"0-050"), -50);
  EXPECT_EQ(StationValueSigned(u"K1+200"), 1200);
  EXPECT_EQ(RenumberOutputName(QStringLiteral("D:\\a\\L1.CCL"), QStringLiteral("(桩号已反排)")),
            QStringLiteral("D:\\a\\L1(桩号已反排).ccl"));
  EXPECT_TRUE(RenumberOutputName(QStringLiteral("a.zdm"), QStringLiteral("x")).isEmpty());
}

// The input is a text of lines (not a standard section file, whose records are read whole) unless
// named otherwise.
// The renumbering as its window starts it, from the boxes; `mode` the function's word
// ("fanpai", "guiling0", "small", "f_zhfanpai").
struct RenumberRun : ToolRun {
  RenumberBoxes boxes;
  RenumberRun(const QString& mode, const QString& text, const QString& input = QStringLiteral("in.txt")) {
    WriteGbk(path(input), text);
    boxes.InputFileName = path(input);
    boxes.SaveFileName = path(QStringLiteral("out.ccl"));
    boxes.StartStationText = QStringLiteral("0+000");
    boxes.EndStationText = QStringLiteral("0+100");
    boxes.LastStationText = QStringLiteral("1+000");
    const std::pair<const char*, RenumberMode> modes[] = {{"fanpai", RenumberMode::Reversal},
                                                          {"guiling0", RenumberMode::Reset},
                                                          {"small", RenumberMode::Sort},
                                                          {"f_zhfanpai", RenumberMode::Order}};
    for (const auto& [word, m] : modes) {
      if (mode == QLatin1String(word)) boxes.mode = m;
    }
  }
  void run() { fuzz::RunRenumbering(boxes, state, ui, port); }
};

const QString kSix = QStringLiteral("0+000,a \n0+020,b\n0+040,c\n0+060,d\n0+080,e\n0+100,f\n0+120,g\n");

// "K0+080" is 80 m under the renumbering, not a second 0 m; a station whose number part is no number
// stops the shift and the renumbering naming it.
TEST(ChainageRenumbering, StationTyposInShiftAndRenumbering) {
  const QString bad = QStringLiteral("桩号的数值部分“1+2O0”不是数值");
  ShiftRun shift(QStringLiteral("*.ccl"), QStringLiteral("0+000,1,1,0,74,RTK,0,0\n1+2O0,1,1,0,75,RTK,0,0\n"), 1);
  shift.run();
  ASSERT_FALSE(shift.messages().isEmpty());
  EXPECT_TRUE(shift.messages().back().contains(bad)) << (shift.messages().back()).toStdString();
  EXPECT_FALSE(shift.out(QStringLiteral("out.ccl")).contains(QStringLiteral("1+2O0")));

  RenumberRun typo(QStringLiteral("guiling0"), QStringLiteral("0+000,a\n1+2O0,b\n"));
  typo.run();
  ASSERT_FALSE(typo.messages().isEmpty());
  EXPECT_TRUE(typo.messages().back().contains(bad)) << (typo.messages().back()).toStdString();

  RenumberRun k(QStringLiteral("guiling0"), QStringLiteral("0+000,a\nK0+080,b\n"));
  k.run();
  EXPECT_EQ(k.out(QStringLiteral("out.ccl")), QStringLiteral("1+000,a\nK1+080,b\n"));
}

// The shift's correction read after each record, and a renumbering box, are read whole: "0.5x" and
// "1e400" are no correction (they shifted by 0.5 and by 0), "1+2O0" no station (it renumbered from
// NaN). Each stops the run naming the token; the outputs written before stay byte for byte.
TEST(FieldTypos, ShiftAndRenumberingLeaveTheEarlierOutputs) {
  const QByteArray earlier("earlier\r\n");
  for (const char* correction : {"0.5x", "1e400", "1e308"}) {
    SCOPED_TRACE(correction);
    ShiftRun shift(QStringLiteral("*.ccl"),
                   QStringLiteral("0+000,1,1,0,74,RTK,0,0,%1\n").arg(QString::fromLatin1(correction)), 0);
    shift.automatic();
    WriteBytes(shift.path(QStringLiteral("out.ccl")), earlier);
    shift.ui.replaceExistingOutputs();
    shift.run();
    ASSERT_FALSE(shift.messages().isEmpty());
    EXPECT_TRUE(shift.messages().back().contains(
        QStringLiteral("断面 0+000 的高程改正值 %1 不是数字，计算停止。").arg(QString::fromLatin1(correction))))
        << shift.messages().back().toStdString();
    EXPECT_EQ(ReadBytes(shift.path(QStringLiteral("out.ccl"))), earlier);
  }

  RenumberRun typo(QStringLiteral("fanpai"), kSix);
  typo.boxes.EndStationText = QStringLiteral("1+2O0");
  WriteBytes(typo.path(QStringLiteral("out.ccl")), earlier);
  typo.run();
  ASSERT_FALSE(typo.messages().isEmpty());
  EXPECT_TRUE(typo.messages().back().contains(QStringLiteral("终点桩号“1+2O0”不是标准桩号（公里+米），请重新输入！")))
      << typo.messages().back().toStdString();
  EXPECT_EQ(ReadBytes(typo.path(QStringLiteral("out.ccl"))), earlier);
}

TEST(ChainageRenumbering, Functions) {
  RenumberRun rev(QStringLiteral("fanpai"), kSix);
  rev.run();
  EXPECT_EQ(rev.out(QStringLiteral("out.ccl")),
            QStringLiteral("0+000,f\n0+020,e\n0+040,d\n0+060,c\n0+080,b\n0+100,a\n"));
  EXPECT_EQ(rev.messages().back(), QStringLiteral("Velmora|线路桩号倒排计算结束，终点桩号 : 0+100\r\n数据存盘文件名 ") +
                                       rev.boxes.SaveFileName);

  RenumberRun reset(QStringLiteral("guiling0"), kSix);
  reset.boxes.StartStationText = QStringLiteral("0+020");
  reset.run();
  EXPECT_EQ(reset.out(QStringLiteral("out.ccl")),
            QStringLiteral("1+000,b\n1+020,c\n1+040,d\n1+060,e\n1+080,f\n"));

  RenumberRun sort(QStringLiteral("small"), QStringLiteral("0+005,x\n0+005,y\n\n0+001,z\n"));
  sort.boxes.SaveFileName = sort.path(QStringLiteral("out.txt"));
  sort.run();
  EXPECT_EQ(sort.out(QStringLiteral("out.ccl")), QStringLiteral("0+001,z\n0+005,y\n0+005,x\n"));
  EXPECT_EQ(sort.messages().back(), QStringLiteral("Velmora|线路桩号重新排序计算结束，终点桩号 : 0+005\r\n数据存盘文件名 ") +
                                        sort.path(QStringLiteral("out.ccl")));

  RenumberRun order(QStringLiteral("f_zhfanpai"), QStringLiteral("A\n\nB\nC\n"));
  order.run();
  EXPECT_EQ(order.out(QStringLiteral("out.ccl")), QStringLiteral("C\nB\nA\n"));
}

// The renumbering keeps the metres' fraction and reads "0-050" as -50 m; the shift takes a file with
// a station west of the start like any other (it stopped: "桩号位置后无桩号").
TEST(ChainageRenumbering, FractionsAndStationsWestOfTheStart) {
  const QString half = QStringLiteral("0+000,a\n0+050.5,b\n0+100,c\n");
  RenumberRun reset(QStringLiteral("guiling0"), half);
  reset.run();
  EXPECT_EQ(reset.out(QStringLiteral("out.ccl")), QStringLiteral("1+000,a\n1+050.5,b\n1+100,c\n"));
  RenumberRun rev(QStringLiteral("fanpai"), half);
  rev.run();
  EXPECT_EQ(rev.out(QStringLiteral("out.ccl")), QStringLiteral("0+000,c\n0+049.5,b\n0+100,a\n"));
  RenumberRun west(QStringLiteral("guiling0"), QStringLiteral("0-050,w\n0+000,a\n"));
  west.boxes.StartStationText = QStringLiteral("0-050");
  west.run();
  EXPECT_EQ(west.out(QStringLiteral("out.ccl")), QStringLiteral("1+000,w\n1+050,a\n"));

  ShiftRun shift(QStringLiteral("*.ccl"), QStringLiteral("0-050,1,1,0,74,RTK,0,0\n0+000,1,1,0,75,RTK,0,0\n"), 1);
  shift.boxes.StartStationText = QStringLiteral("0-100");
  shift.run();
  EXPECT_EQ(shift.out(QStringLiteral("out.ccl")),
            QStringLiteral("0-050, 1 , 1 ,0,75.00,RTK,0,0\n0+000, 1 , 1 ,0,76.00,RTK,0,0\n"));
  ASSERT_EQ(shift.messages().size(), 1);
  EXPECT_TRUE(shift.messages()[0].contains(QStringLiteral("断面高程增减结束"))) << shift.messages()[0].toStdString();
}

// A renumbered station is written from its new value: the difference of two stations to the
// millimetre without noise digits ("0+005.19999999999993"), a zero before the point below 1 m
// ("0+00.5"), and the station's prefix and code kept ("K0+050zdm" was written "1+050"). Every
// station written reads back as the value it was given, with its prefix and code.
TEST(ChainageRenumbering, NewStationsKeepMillimetresPrefixAndCode) {
  const QString lines = QStringLiteral("0+094.8,a\nK0+099.5zdm,b\n0+100,c\n");
  RenumberRun rev(QStringLiteral("fanpai"), lines);
  rev.run();
  EXPECT_EQ(rev.out(QStringLiteral("out.ccl")), QStringLiteral("0+000,c\nK0+000.5zdm,b\n0+005.2,a\n"));
  EXPECT_EQ(rev.messages().back(), QStringLiteral("Velmora|线路桩号倒排计算结束，终点桩号 : 0+005.2\r\n数据存盘文件名 ") +
                                       rev.boxes.SaveFileName);

  RenumberRun reset(QStringLiteral("guiling0"), QStringLiteral("0+000.4,a\nK0+050zdm,b\n东线0+060.6J,c\n"));
  reset.boxes.StartStationText = QStringLiteral("0+000.4");
  reset.boxes.LastStationText = QStringLiteral("1+000.2");
  reset.run();
  const QString out = reset.out(QStringLiteral("out.ccl"));
  EXPECT_EQ(out, QStringLiteral("1+000.2,a\nK1+049.8zdm,b\n东线1+060.4J,c\n"));
  const double expected[] = {1000.2, 1049.8, 1060.4};
  const QStringList written = out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(written.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const QString station = written[i].section(u',', 0, 0);
    EXPECT_NEAR(StationValueSigned(station).value_or(0), expected[i], 1e-9) << station.toStdString();
  }

  // A new value no station text holds is refused before anything is written.
  RenumberRun far(QStringLiteral("guiling0"), QStringLiteral("0+000,a\n"));
  far.boxes.LastStationText = QStringLiteral("999999999999+999");
  far.boxes.StartStationText = QStringLiteral("0-999999999000");
  far.boxes.EndStationText = QStringLiteral("1+000");
  far.run();
  ASSERT_FALSE(far.messages().isEmpty());
  EXPECT_TRUE(far.messages().back().contains(QStringLiteral("桩号 0+000 改变后的数值过大"))) << far.messages().back().toStdString();
  EXPECT_FALSE(QFileInfo::exists(far.path(QStringLiteral("out.ccl"))));
}

// A reversal whose range holds no line, or of an empty file, says there is nothing to do (it said a
// comma was missing).
TEST(ChainageRenumbering, ReversalOfNothing) {
  for (const QString& text : {kSix, QString()}) {
    RenumberRun r(QStringLiteral("fanpai"), text);
    r.boxes.StartStationText = QStringLiteral("0+500");
    r.boxes.EndStationText = QStringLiteral("0+900");
    r.run();
    ASSERT_EQ(r.ui.messages().size(), 1u);
    EXPECT_EQ(r.ui.messages()[0].text, NothingToDoMessage(r.boxes.InputFileName, QStringLiteral("0+500"), QStringLiteral("0+900")));
    EXPECT_FALSE(QFileInfo::exists(r.path(QStringLiteral("out.ccl"))));
  }
}

// Nothing to renumber, reverse in order or sort: one message naming the input (and the range where
// one is used), no output file, nothing reported as done.
TEST(ChainageRenumbering, NothingToDoWritesNothing) {
  struct Case {
    const char* mode;
    QString text;
    const char* start;  // the range named, or none
    const char* end;
  };
  for (const Case& c : {Case{"f_zhfanpai", QStringLiteral("\n \n"), "", ""}, Case{"small", QString(), "", ""},
                        Case{"guiling0", kSix, "0+500", "0+900"}}) {
    SCOPED_TRACE(c.mode);
    RenumberRun r(QString::fromLatin1(c.mode), c.text);
    if (*c.start) {
      r.boxes.StartStationText = QString::fromLatin1(c.start);
      r.boxes.EndStationText = QString::fromLatin1(c.end);
    }
    r.run();
    ASSERT_EQ(r.ui.messages().size(), 1u);
    EXPECT_EQ(r.ui.messages()[0].text,
              NothingToDoMessage(r.boxes.InputFileName, QString::fromLatin1(c.start), QString::fromLatin1(c.end)));
    EXPECT_FALSE(QFileInfo::exists(r.path(QStringLiteral("out.ccl"))));
    EXPECT_EQ(r.port.cleared, 0);
  }
}

TEST(ChainageRenumbering, Refusals) {
  RenumberRun end(QStringLiteral("fanpai"), kSix);
  end.boxes.EndStationText = QStringLiteral("0+090");
  end.run();
  EXPECT_EQ(end.messages(), QStringList{QStringLiteral("桩号倒排|界面输入终点桩号：0+090\r\n原数据文件终点桩号：0+080\r\n"
                                                       "两个参数不一致，可导致结果不正确，请检查终点桩号！")});
  EXPECT_FALSE(QFileInfo::exists(end.path(QStringLiteral("out.ccl"))));

  RenumberRun comma(QStringLiteral("guiling0"), QStringLiteral("0+000,a\nbad line\n0+050,b\n"));
  comma.run();
  EXPECT_EQ(comma.messages(), QStringList{QStringLiteral("桩号倒排|逗号不存在,数据格式有问题。bad line")});
  EXPECT_FALSE(QFileInfo::exists(comma.path(QStringLiteral("out.ccl"))));  // nothing written

  RenumberRun box(QStringLiteral("guiling0"), kSix);
  box.boxes.LastStationText = QString();
  box.run();
  EXPECT_EQ(box.messages(), QStringList{QStringLiteral("桩号倒排|原起点改为“”不是标准桩号（公里+米），请重新输入！")});

  // The sort's renamed output must not be the input.
  RenumberRun renamed(QStringLiteral("small"), kSix, QStringLiteral("in.ccl"));
  renamed.boxes.SaveFileName = renamed.path(QStringLiteral("in.txt"));
  renamed.run();
  EXPECT_EQ(renamed.messages(), QStringList{QStringLiteral("桩号改变界面|计算后数据存盘文件名与原始文件名重复，请重新选择！")});
  EXPECT_EQ(renamed.out(QStringLiteral("in.ccl")), kSix);
}

// A file cut short: its last line cut before its first comma, or (a standard section file, read
// record by record) inside its record, is refused naming the line the file ends on and the file read,
// as every refusal of a cut file names them, in every function that reads the stations; nothing is
// written. A line without a comma in the middle of the file is named by its text alone; a record cut
// on a line with lines after it is named by the line it was cut on (the file did not end there).
TEST(ChainageRenumbering, ACutLastLineNamesTheLineTheFileEndsOn) {
  const struct {
    const char* mode;
    const char* input;
    const char* text;
    const char* says;  // %1: the file read
  } cases[] = {
      {"guiling0", "in.txt", "0+000,a\n0+0", "桩号倒排|逗号不存在,数据格式有问题。0+0\r文件 %1 在第 2 行结束。"},
      {"fanpai", "in.txt", "0+000,a\n0+020,b\n0+04\n", "桩号倒排|逗号不存在,数据格式有问题。\r\n0+04\r文件 %1 在第 3 行结束。"},
      {"small", "in.txt", "0+000,a\n\n0+020", "桩号重新排序!|逗号不存在,数据格式有问题。0+020\r文件 %1 在第 3 行结束。"},
      {"guiling0", "in.ccl", "0+000,1,1,0hz,80,QWG,0,0\n0+020,2,1,0,80,5\n",
       "桩号倒排|断面 0+020 的数据不完整：文件在该断面中间结束。桩号改变停止。\r文件 %1 在第 2 行结束。"},
      {"guiling0", "in.txt", "0+000,a\n0+0\n0+020,b\n", "桩号倒排|逗号不存在,数据格式有问题。0+0"},
      {"guiling0", "in.ccl", "0+000,1,1,0hz,80,QWG,0,0\n0+020,2,1,0,80\n0+050,1,1,0,80,QWG,0,0\n",
       "桩号倒排|断面 0+020 的数据不完整：该断面的记录在本行中间结束。桩号改变停止。\r错误在文件 %1 第 2 行。"},
      {"fanpai", "in.ccl", "0+000,1,1,0hz,80\n0+020,1,1,0,80,QWG,0,0\n",
       "桩号倒排|断面 0+000 的数据不完整：该断面的记录在本行中间结束。桩号改变停止。\r错误在文件 %1 第 1 行。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RenumberRun run(QString::fromUtf8(c.mode), QString::fromUtf8(c.text), QString::fromUtf8(c.input));
    run.boxes.EndStationText = QStringLiteral("0+020");
    run.run();
    QString says = QString::fromUtf8(c.says);
    if (says.contains(QLatin1String("%1"))) says = says.arg(QDir::toNativeSeparators(run.boxes.InputFileName));
    EXPECT_EQ(run.messages(), QStringList{says});
    EXPECT_FALSE(QFileInfo::exists(run.path(QStringLiteral("out.ccl"))));
  }
}

// A standard section file is renumbered record by record, each read whole first: a typo in a count,
// a distance or an elevation stops the run naming the section and the token, nothing written; the
// same lines in a file of another layout keep their tail unread.
TEST(ChainageRenumbering, StandardFileRecordsAreReadWhole) {
  const struct {
    const char* record;
    const char* says;
  } cases[] = {
      {"0+020,2,1,0,80,5,8O.5,QWG,0,0", "断面 0+020 的第 2 点高程不是数字：8O.5，桩号改变停止。"},
      {"0+020,2,1,5.0x9,80,5,81,QWG,0,0", "断面 0+020 的第 1 点距离不是数字：5.0x9，桩号改变停止。"},
      {"0+020,,1,0,80,QWG,0,0", "断面 0+020 的点数位置为空。桩号改变停止。"},
      {"0+020,2,1,0,80", "断面 0+020 的数据不完整"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    const QString text = QStringLiteral("0+000,1,1,0hz,80,QWG,0,0\n%1\n").arg(QString::fromUtf8(c.record));
    RenumberRun ccl(QStringLiteral("guiling0"), text, QStringLiteral("in.ccl"));
    ccl.run();
    ASSERT_EQ(ccl.messages().size(), 1);
    EXPECT_TRUE(ccl.messages()[0].contains(QString::fromUtf8(c.says))) << ccl.messages()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(ccl.path(QStringLiteral("out.ccl"))));
    RenumberRun lines(QStringLiteral("guiling0"), text);
    lines.run();
    EXPECT_TRUE(lines.out(QStringLiteral("out.ccl")).startsWith(QStringLiteral("1+000,1,1,0hz,80,QWG,0,0\n1+020,")));
  }
  RenumberRun clean(QStringLiteral("guiling0"), QStringLiteral("0+000,1,1,0hz,80,QWG,0,0\nK0+020,2,1,0,80,5,81,SZY,80,1.2\n"),
                    QStringLiteral("in.ccl"));
  clean.run();
  EXPECT_EQ(clean.out(QStringLiteral("out.ccl")), QStringLiteral("1+000,1,1,0hz,80,QWG,0,0\nK1+020,2,1,0,80,5,81,SZY,80,1.2\n"));
}

TEST(AppendSections, BothModesAndRefusals) {
  ToolRun r;
  WriteGbk(r.path(QStringLiteral("out.txt")), QStringLiteral("old\n"));
  WriteGbk(r.path(QStringLiteral("0+100.HDM")), QStringLiteral("BEGIN\n 1,2 \n   \n3,4"));
  WriteGbk(r.path(QStringLiteral("b.ccl")), QStringLiteral("0+200,1\n"));
  AppendBoxes job;
  AppendSeries series;
  job.SaveFileName = r.path(QStringLiteral("out.txt"));
  job.form = AppendForm::BeginBlocks;
  job.InputFileName = r.path(QStringLiteral("0+100.HDM"));
  const auto append = [&] { fuzz::RunAppend(job, series, r.ui, r.port); };
  // The series starts on a file it did not make: asked first, naming it; 否 (what Esc gives) keeps it.
  r.ui.answer(Answer::No);
  append();
  const QString question = QStringLiteral("多断面归一错误提示!|文件名已经存在，新的数据将添加到现有文件之后，是否继续？\r\n") +
                           job.SaveFileName;
  EXPECT_EQ(r.messages(), QStringList{question});
  EXPECT_EQ(r.out(QStringLiteral("out.txt")), QStringLiteral("old\n"));
  EXPECT_EQ(series.SectionCounter, 0);
  r.ui.answer(Answer::Yes);
  append();
  EXPECT_EQ(r.port.status, QStringLiteral("刚合并的断面桩号为：0+100，请选择下一个断面数据文件！"));
  append();  // the same section again
  EXPECT_EQ(r.messages(), (QStringList{question, question, QStringLiteral("多断面归一错误提示!|0+100,该断面已被选择过!")}));
  job.form = AppendForm::Lines;
  job.InputFileName = r.path(QStringLiteral("b.ccl"));
  append();
  EXPECT_EQ(r.out(QStringLiteral("out.txt")), QStringLiteral("old\n0+100\n 1,2 \n3,4\n0+200,1\n"));
  EXPECT_EQ(series.SectionCounter, 2);
  EXPECT_EQ(series.WorkText, QStringLiteral("刚选择的：") + job.InputFileName);

  job.InputFileName = r.path(QStringLiteral("./out.txt"));
  append();
  EXPECT_EQ(r.messages().back(), QStringLiteral("多断面数据归一并|原始断面数据文件与保存断面数据文件名重复，请重新选择！"));
  EXPECT_EQ(AppendSectionName(QStringLiteral("C:\\0+100.hdm")), QStringLiteral("0+100"));
  EXPECT_EQ(AppendSectionName(QStringLiteral("0+100.hd")), QStringLiteral("0+100.hd"));
}

// A file without a point line adds nothing (no bare station line) and is named; the series goes on
// with the next file.
TEST(AppendSections, AFileWithoutAPointLineIsRefused) {
  const struct {
    const char* mode;
    const char* text;
  } empties[] = {{"gobegin", ""}, {"gobegin", "\n  \n\n"}, {"gobegin", "begin\n"}, {"gobegin", "BEGIN\n \n"},
                 {"changgui", ""}, {"changgui", " \n\n"}};
  for (const auto& e : empties) {
    SCOPED_TRACE(std::string(e.mode) + " [" + e.text + "]");
    ToolRun r;
    WriteGbk(r.path(QStringLiteral("0+100.hdm")), QString::fromUtf8(e.text));
    AppendBoxes job;
    AppendSeries series;
    job.SaveFileName = r.path(QStringLiteral("all.txt"));
    job.form = std::string(e.mode) == "gobegin" ? AppendForm::BeginBlocks : AppendForm::Lines;
    job.InputFileName = r.path(QStringLiteral("0+100.hdm"));
    fuzz::RunAppend(job, series, r.ui, r.port);
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("多断面归一错误提示!|文件中没有数据：") + job.InputFileName});
    EXPECT_FALSE(QFileInfo::exists(job.SaveFileName));
    EXPECT_TRUE(r.port.status.isEmpty());
    EXPECT_EQ(series.SectionCounter, 0);
  }
}

// An output whose last line has no line end (saved so by an editor): the appended lines start on a
// line of their own, in both modes; an output ending in its line end gets no empty line.
TEST(AppendSections, AnOutputWithoutItsLastLineEndGetsItFirst) {
  for (const char* mode : {"changgui", "gobegin"}) {
    for (const char* old : {"0+000,1,1,0,80,QWG,0,0", "0+000,1,1,0,80,QWG,0,0\r\n"}) {
      SCOPED_TRACE(std::string(mode) + " [" + old + "]");
      ToolRun r;
      WriteBytes(r.path(QStringLiteral("all.txt")), old);
      WriteGbk(r.path(QStringLiteral("0+100.hdm")), QStringLiteral("0+100,1,1,0,81,QWG,0,0\n"));
      AppendBoxes job;
      AppendSeries series;
      job.SaveFileName = r.path(QStringLiteral("all.txt"));
      job.form = std::string(mode) == "gobegin" ? AppendForm::BeginBlocks : AppendForm::Lines;
      job.InputFileName = r.path(QStringLiteral("0+100.hdm"));
      r.ui.answer(Answer::Yes);
      fuzz::RunAppend(job, series, r.ui, r.port);
      const QString first = std::string(mode) == "gobegin" ? QStringLiteral("0+100\n") : QString();
      EXPECT_EQ(r.out(QStringLiteral("all.txt")),
                QStringLiteral("0+000,1,1,0,80,QWG,0,0\n") + first + QStringLiteral("0+100,1,1,0,81,QWG,0,0\n"));
    }
  }
}

}  // namespace
}  // namespace velmora::test
