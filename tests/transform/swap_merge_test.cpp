// The left/right swaps of result files and raw field books, and the merge of two section files.
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <tuple>

#include "app/app_state.h"
#include "platform/file_messages.h"
#include "support/scripted_ui.h"
#include "support/transform_runs.h"
#include "support/test_files.h"
#include "transform/merge_sections.h"
#include "transform/raw_swap.h"
#include "transform/result_swap.h"

namespace velmora::test {
namespace {

struct Job {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  QString path(const QString& name) const { return dir.path(name); }
  QString out(const QString& name) const { return ReadGbk(path(name)); }
  QStringList messages() const {
    QStringList l;
    for (const RecordedMessage& m : ui.messages()) l << m.title + QLatin1Char('|') + m.text;
    return l;
  }
};

// The result swap as its window starts it, from the boxes.
struct SwapJob : Job {
  ResultSwapBoxes boxes;
  SwapJob(const QString& layout, const QString& text) {
    WriteGbk(path(QStringLiteral("in.txt")), text);
    boxes.InputFileName = path(QStringLiteral("in.txt"));
    boxes.SaveFileName = path(QStringLiteral("out.txt"));
    boxes.StartStationText = QStringLiteral("0+000");
    boxes.EndStationText = QStringLiteral("30+000");
    boxes.SourceLayoutCodeP = layout;
    boxes.ParameterCountText = QStringLiteral("0");
  }
  void run() { fuzz::RunResultSwap(boxes, state, ui); }
};

TEST(ResultSwap, MirrorsAndExchangesCodes) {
  SwapJob ccl(QStringLiteral("ccl"),
              QStringLiteral("0+000,4,1,0zdx,90.00,3.5,90.5,8.25kz,91.0,12ydm,90.2,QJG,95.200,94.000\n"
                             "0+050,3,2,0hz,88.8,26,89.23,55hy,89.66,SZY,95.200,1.450\n"
                             "0+100DX,3,2,0,88.8,26,89.23,55,89.66,DHD,1,2.50,abc,4\n"));
  ccl.run();
  EXPECT_EQ(ccl.out(QStringLiteral("out.txt")),
            QStringLiteral("0+000, 4 , 4 , 0ZDM,90.20, 3.75KY,91.00, 8.5,90.50, 12YDX,90.00,QJG,95.200,94.000\n"
                           "0+050, 3 , 2 , 0HZ,89.66, 29,89.23, 55HY,88.80,SZY, 95.2 , 1.45 \n"
                           "0+100DX, 3 , 2 , 0,89.66, 29,89.23, 55,88.80,DHD, 1 , 2.5 ,abc, 4 \n"));
  EXPECT_EQ(ccl.messages(), QStringList{QStringLiteral(
                                "Velmora|  左右转换数据终点桩号 : 0+100\r数据存盘文件名 ") +
                            ccl.boxes.SaveFileName + QStringLiteral("\r按确定键继续 ...")});

  SwapJob keep(QStringLiteral("ccl"), QStringLiteral("0+000,3,2,0hz,88.8,26,89.23,55hy,89.66,QWG,0,0\n"));
  keep.boxes.exchangeCodes = false;
  keep.run();
  EXPECT_EQ(keep.out(QStringLiteral("out.txt")), QStringLiteral("0+000, 3 , 2 , 0HY,89.66, 29,89.23, 55HZ,88.80,QWG,0,0\n"));

  SwapJob txt(QStringLiteral("txt"), QStringLiteral("0+000,3,2,0,88.8,26,89.23,55,89.66\n"));
  txt.run();
  EXPECT_EQ(txt.out(QStringLiteral("out.txt")).section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("0+000, 3 , 2 , 0,89.66, 29,89.23, 55,88.80"));
  SwapJob params(QStringLiteral("cgh"), QStringLiteral("0+010,2,1,0,1,5,2,p1,p2\n"));
  params.boxes.ParameterCountText = QStringLiteral("2");
  params.run();
  EXPECT_EQ(params.out(QStringLiteral("out.txt")), QStringLiteral("0+010, 2 , 2 , 0,2.00, 5,1.00,p1,p2\n"));
}

// A centre-relative record mirrors about the point at 0 whether it stores K = 1 or its true K.
// Either member of a pair in any letter case gives the other, upper-cased; anything else comes back
// as it stands. A character outside ASCII that upper-cases into ASCII (dotless i) still pairs.
TEST(ResultSwap, ExchangedSideCodes) {
  const struct {
    const char16_t* code;
    const char16_t* exchanged;
  } cases[] = {
      {u"ZDX", u"YDX"}, {u"ydx", u"ZDX"},   {u"zDm", u"YDM"},   {u"HZ", u"HY"},     {u"hy", u"HZ"},
      {u"le", u"RI"},   {u"r\u0131", u"LE"}, {u"QFZY", u"SFZY"}, {u"sfzy", u"QFZY"}, {u"dx", u"dx"},
      {u"ZDXX", u"ZDXX"}, {u"", u""},        {u"\u4e2d", u"\u4e2d"},
  };
  for (const auto& c : cases) {
    const QString code = QString::fromUtf16(c.code);
    EXPECT_EQ(ExchangedSideCode(code), QString::fromUtf16(c.exchanged)) << code.toStdString();
  }
}

TEST(ResultSwap, CentreRelativeRecordsWhateverKTheyStore) {
  SwapJob r(QStringLiteral("ccl"), QStringLiteral("0+000,3,1,-5,88.8,0,89.23,10,89.66,SZY,1,2\n"
                                                  "0+050,3,2,-5,88.8,0,89.23,10,89.66,SZY,1,2\n"));
  r.run();
  EXPECT_EQ(r.out(QStringLiteral("out.txt")), QStringLiteral("0+000, 3 , 2 , 0,89.66, 10,89.23, 15,88.80,SZY, 1 , 2 \n"
                                                             "0+050, 3 , 2 , 0,89.66, 10,89.23, 15,88.80,SZY, 1 , 2 \n"));
}

TEST(ResultSwap, RangeEndsAndRefusals) {
  const QString five = QStringLiteral("a,2,1,0,1,5,2,QWG,0,0\nb,2,1,0,1,5,2,QWG,0,0\nc,2,1,0,1,5,2,QWG,0,0\n"
                                      "d,2,1,0,1,5,2,QWG,0,0\ne,2,1,0,1,5,2,QWG,0,0\nf,2,1,0,1,5,2,QWG,0,0\n");
  SwapJob numbered(QStringLiteral("ccl"), five);
  numbered.boxes.standardStations = false;
  numbered.boxes.StartStationText = QStringLiteral("3");
  numbered.boxes.EndStationText = QStringLiteral("5");
  numbered.run();
  EXPECT_EQ(numbered.out(QStringLiteral("out.txt")).count(QLatin1Char('\n')), 3);
  EXPECT_TRUE(numbered.messages().back().startsWith(QStringLiteral("Velmora|  左右转换数据断面个数 :  5\r")));

  // An end between two sections: the run ends after the last one before it, nothing past it written.
  SwapJob past(QStringLiteral("ccl"), QStringLiteral("0+000,2,1,0,1,5,2,QWG,0,0\n0+100,2,1,0,1,5,2,QWG,0,0\n"));
  past.boxes.EndStationText = QStringLiteral("0+050");
  past.run();
  ASSERT_EQ(past.messages().size(), 1);
  EXPECT_TRUE(past.messages().front().startsWith(QStringLiteral("Velmora|  左右转换数据终点桩号 : 0+000\r")));
  EXPECT_EQ(past.out(QStringLiteral("out.txt")).count(QLatin1Char('\n')), 1);

  SwapJob unknown(QStringLiteral("ccl"), QStringLiteral("0+000,2,1,0,1,5,2,ABC,0+050,2,1,0,1,5,2,QWG,0,0\n"));
  unknown.run();
  EXPECT_EQ(unknown.messages(),
            QStringList{QStringLiteral("数据左右转换错误提示|断面 0+000 的方法关键字 ABC 无法识别，转换停止。")});

  SwapJob station(QStringLiteral("ccl"), QStringLiteral("100,2,1,0,1,5,2,QWG,0,0\n"));
  station.ui.answer(Answer::Abort);
  station.run();
  EXPECT_EQ(station.messages(), QStringList{QStringLiteral("数据左右转换错误提示|100桩号位置非桩号，请检查参数选择等.\r上一个断面:0+000")});

  SwapJob same(QStringLiteral("ccl"), QStringLiteral("0+000,2,1,0,1,5,2,QWG,0,0\n"));
  same.boxes.SaveFileName = same.path(QStringLiteral("./in.txt"));
  same.run();
  EXPECT_EQ(same.messages(), QStringList{QStringLiteral("成果数据左右转换|文件名重名,请改变保存文件名！")});
  EXPECT_EQ(same.out(QStringLiteral("in.txt")), QStringLiteral("0+000,2,1,0,1,5,2,QWG,0,0\n"));
}

// The field-book swap as its window starts it, the form `form` chosen by its options.
struct RawJob : Job {
  RawSwapBoxes boxes;
  RawJob(const QString& form, const QString& text) {
    WriteGbk(path(QStringLiteral("book.txt")), text);
    boxes.InputFileName = path(QStringLiteral("book.txt"));
    boxes.SaveFileName = path(QStringLiteral("out.txt"));
    boxes.levellingBook = form == QLatin1String("SZY");
    boxes.centreElevation = form == QLatin1String("QYG");
    boxes.falseElevation = form == QLatin1String("QJG");
    boxes.StartStationText = QStringLiteral("0+000");
    boxes.EndStationText = QStringLiteral("30+000");
  }
  void run() { fuzz::RunRawSwap(boxes, state, ui); }
};

TEST(RawSwap, Forms) {
  RawJob szy(QStringLiteral("SZY"), QStringLiteral("0+000,88.88,135,-26zdx,250,-52,263,13,360,36,296p\n"
                                                   "0+050,88.88p\n0+060,1,2,0,3,-26.125,4,26.125,5p\n"));
  szy.run();
  EXPECT_EQ(szy.out(QStringLiteral("out.txt")), QStringLiteral("0+000,88.88,135, 26ZDX,250, 52,263,-13,360,-36,296p\n"
                                                               "0+050,88.88p\n0+060,1,2, 0,3, 26.12,4,-26.13,5p\n"));
  EXPECT_EQ(szy.messages(), QStringList{QStringLiteral("Velmora|转换数据终点桩号 : 0+060\r数据存盘文件名 ") +
                                        szy.boxes.SaveFileName + QStringLiteral("\r按确定键继续 ...")});

  RawJob qwg(QStringLiteral("QWG"), QStringLiteral("0+000,-45.32,80.23,-15.32,82.66,16.3,81.97,31.6,82.55p\n"));
  qwg.run();
  EXPECT_EQ(qwg.out(QStringLiteral("out.txt")), QStringLiteral("0+000, 45.32,80.23, 15.32,82.66,-16.3,81.97,-31.6,82.55p\n"));

  RawJob qjg(QStringLiteral("QJG"), QStringLiteral("0+000,90,10,-5,9.5,5,9.8P\n"));
  qjg.run();
  EXPECT_EQ(qjg.out(QStringLiteral("out.txt")), QStringLiteral("0+000,90,10, 5,9.5,-5,9.8P\n"));
}

// A distance is a number, or a number followed by its code: anything else ends the swap naming the
// section, the point and the field, with nothing written and no code question (an empty field was
// written as 0, "nan" as "0NAN").
TEST(RawSwap, DistanceThatIsNoNumberIsRefused) {
  const struct {
    const char* field;
    const char* says;
  } cases[] = {
      {"", "断面 0+010 的第 2 点间距为空，转换停止。"},
      {"nan", "断面 0+010 的第 2 点间距“nan”不是数字，转换停止。"},
      {"5x9", "断面 0+010 的第 2 点间距“5x9”不是数字，转换停止。"},
      {"10O.5", "断面 0+010 的第 2 点间距“10O.5”不是数字，转换停止。"},
      {"1e400", "断面 0+010 的第 2 点间距“1e400”不是数字，转换停止。"},
      {"1e300", "断面 0+010 的第 2 点间距“1e300”超出数值范围，转换停止。"},
      {"abc", "断面 0+010 的第 2 点间距“abc”不是数字，转换停止。"},
      {"-", "断面 0+010 的第 2 点间距“-”不是数字，转换停止。"},
  };
  for (const auto& c : cases) {
    RawJob r(QStringLiteral("QWG"),
             QStringLiteral("0+000,-5,80,5,81p\n0+010,-5,80,%1,81p\n").arg(QString::fromLatin1(c.field)));
    WriteGbk(r.path(QStringLiteral("out.txt")), QStringLiteral("earlier\n"));
    r.ui.replaceExistingOutputs();
    r.run();
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("原始数据左右转换提示|") + QString::fromUtf8(c.says)}) << c.field;
    EXPECT_EQ(r.out(QStringLiteral("out.txt")), QStringLiteral("earlier\n")) << c.field;
  }
  // A reading is copied as read, but only a number.
  const struct {
    const char* form;
    const char* book;
    const char* says;
  } readings[] = {
      {"QWG", "0+000,-5,8O.5,5,81p\n", "断面 0+000 的第 1 点高程“8O.5”不是数字，转换停止。"},
      {"QWG", "0+000,-5,,5,81p\n", "断面 0+000 的第 1 点高程为空，转换停止。"},
      {"QWG", "0+000,-5,80,5,nanp\n", "断面 0+000 的第 2 点高程“nanp”不是数字，转换停止。"},
      {"SZY", "0+000,88.88,135,-26,2x50,0,263p\n", "断面 0+000 的第 1 点高差“2x50”不是数字，转换停止。"},
  };
  for (const auto& c : readings) {
    RawJob r(QString::fromLatin1(c.form), QString::fromLatin1(c.book));
    r.run();
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("原始数据左右转换提示|") + QString::fromUtf8(c.says)}) << c.book;
    EXPECT_FALSE(QFileInfo::exists(r.path(QStringLiteral("out.txt")))) << c.book;
  }
  // A number with a code of the vocabulary is a distance.
  RawJob coded(QStringLiteral("QWG"), QStringLiteral("0+000,-5,80,5zdx,81p\n"));
  coded.run();
  EXPECT_EQ(coded.out(QStringLiteral("out.txt")), QStringLiteral("0+000, 5,80,-5ZDX,81p\n"));
}

TEST(RawSwap, EndsAndFaults) {
  // A section without its closing "p" at the end of the file: the message, and no output (an earlier
  // file stays as it was).
  RawJob open(QStringLiteral("QWG"), QStringLiteral("0+000,-5,80p\n0+010,-5,80,5,81\n"));
  open.run();
  EXPECT_EQ(open.messages(), QStringList{QStringLiteral(
                                 "原始数据左右转换提示|断面 0+010 的数据不完整：文件在该断面中间结束（缺少以 p 结尾的数据），转换停止。\r文件 ") +
                             open.path(QStringLiteral("book.txt")) + QStringLiteral(" 在第 2 行结束。")});
  EXPECT_FALSE(QFileInfo::exists(open.path(QStringLiteral("out.txt"))));

  // The end value by the start rule: 100+000 is 100000 m, so 99+000 is inside the range.
  RawJob far(QStringLiteral("QWG"), QStringLiteral("99+000,-5,80p\n"));
  far.boxes.EndStationText = QStringLiteral("100+000");
  far.run();
  EXPECT_TRUE(far.messages().back().startsWith(QStringLiteral("Velmora|转换数据终点桩号 : 99+000")));

  RawJob plus(QStringLiteral("QWG"), QStringLiteral("0+000,-5,0+010p\n"));
  plus.run();
  EXPECT_EQ(plus.messages(), QStringList{QStringLiteral("原始数据左右转换提示|0+000高差位置出现桩号,数据读取紊乱：") +
                                         plus.boxes.InputFileName});
}

// A book whose stations step back is refused naming both before anything is written, in each form
// with a look of its own and with the end at the higher station too (a swap in file order would stop
// there and leave 0+050 out); an earlier output stays as it was. One below the start is passed over as
// every section before the start is.
TEST(RawSwap, StationsSteppingBackAreRefusedBeforeAnythingIsWritten) {
  const struct {
    const char* form;
    const char* book;
  } cases[] = {
      {"QWG", "0+000,-5,80,5,81p\n0+100,-5,81,5,82p\n0+050,-5,82,5,83p\n"},
      {"QYG", "0+000,80,-5,80,5,81p\n0+100,81,-5,81,5,82p\n0+050,82,-5,82,5,83p\n"},
      {"QJG", "0+000,80,90,-5,90,5,91p\n0+100,81,91,-5,91,5,92p\n0+050,82,92,-5,92,5,93p\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    for (const char* end : {"30+000", "0+100"}) {
      RawJob r(QString::fromLatin1(c.form), QString::fromLatin1(c.book));
      r.boxes.EndStationText = QString::fromLatin1(end);
      WriteGbk(r.path(QStringLiteral("out.txt")), QStringLiteral("earlier\n"));
      r.ui.replaceExistingOutputs();
      r.run();
      EXPECT_EQ(r.messages(), QStringList{QStringLiteral("原始数据左右转换提示|桩号 0+050 小于它前面的桩号 0+100：数据文件中的桩号应由"
                                                         "小到大排列，不能转换。请检查文件") +
                                          r.boxes.InputFileName});
      EXPECT_EQ(r.out(QStringLiteral("out.txt")), QStringLiteral("earlier\n"));
    }
  }
  RawJob below(QStringLiteral("QWG"), QStringLiteral("0+000,-5,80p\n0-050,-5,79p\n0+100,-5,81p\n"));
  below.run();
  EXPECT_EQ(below.out(QStringLiteral("out.txt")), QStringLiteral("0+000, 5,80p\n0+100, 5,81p\n"));
}

// A marker record (an added point, a structure) is copied as read in every form: the QJG swap once
// took "0+125,80P" and the next section for one record ("0+125,80P,0+150,-81,100,…" under success),
// and the QWG and QYG forms refused a marker their check passes. A levelling book whose stations step
// back is refused as its computation and check refuse it; a head field that is no number is refused
// naming the section and the field, never copied.
TEST(RawSwap, MarkersStepsBackAndHeadFieldsAsTheComputationReadsThem) {
  const struct {
    const char* form;
    const char* book;
    const char* out;
  } markers[] = {
      {"QJG", "0+100,81,100,-5,99p\n0+125,80P\n0+150,81,100,0,100p\n", "0+100,81,100, 5,99p\n0+125,80P\n0+150,81,100, 0,100p\n"},
      {"QYG", "0+100,81,-5,80p\n0+125,p\n0+150,81,0,81p\n", "0+100,81, 5,80p\n0+125,p\n0+150,81, 0,81p\n"},
      {"QWG", "0+100,-5,80p\n0+125,P\n0+150,0,81p\n", "0+100, 5,80p\n0+125,P\n0+150, 0,81p\n"},
      {"SZY", "0+100,88.88,1.35,0,1.35p\n0+125,88.5p\n", "0+100,88.88,1.35, 0,1.35p\n0+125,88.5p\n"},
  };
  for (const auto& c : markers) {
    SCOPED_TRACE(c.form);
    RawJob r(QString::fromLatin1(c.form), QString::fromLatin1(c.book));
    r.run();
    EXPECT_EQ(r.out(QStringLiteral("out.txt")), QString::fromLatin1(c.out));
    EXPECT_TRUE(r.messages().back().contains(QStringLiteral("转换数据终点桩号"))) << r.messages().join(u'\n').toStdString();
  }

  RawJob back(QStringLiteral("SZY"), QStringLiteral("0+000,88,1,0,1p\n0+100,88,1,0,1p\n0+050,88,1,0,1p\n"));
  back.run();
  EXPECT_EQ(back.messages(), QStringList{QStringLiteral("原始数据左右转换提示|桩号 0+050 小于它前面的桩号 0+100：数据文件中的桩号应由"
                                                        "小到大排列，不能转换。请检查文件") +
                                         back.boxes.InputFileName});
  EXPECT_FALSE(QFileInfo::exists(back.path(QStringLiteral("out.txt"))));

  const struct {
    const char* form;
    const char* book;
    const char* says;
  } heads[] = {
      {"SZY", "0+000,8O.5,1.35,0,1.35p\n", "断面 0+000 的中桩高程“8O.5”不是数字，转换停止。"},
      {"SZY", "0+000,88.5,,0,1.35p\n", "断面 0+000 的后视读数为空，转换停止。"},
      {"QYG", "0+000,nan,0,80p\n", "断面 0+000 的中桩高程“nan”不是数字，转换停止。"},
      {"QJG", "0+000,81,1e400,0,80p\n", "断面 0+000 的假高“1e400”不是数字，转换停止。"},
  };
  for (const auto& c : heads) {
    SCOPED_TRACE(c.book);
    RawJob r(QString::fromLatin1(c.form), QString::fromLatin1(c.book));
    r.run();
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("原始数据左右转换提示|") + QString::fromUtf8(c.says)});
    EXPECT_FALSE(QFileInfo::exists(r.path(QStringLiteral("out.txt"))));
  }
}

// An empty line ends a levelling book in the swap as in the computation: after the last section it
// costs nothing; before more data the swap ends there naming the line and the station before it, the
// sections before it kept (nothing written when none came before).
TEST(RawSwap, AnEmptyLineEndsALevellingBook) {
  RawJob trailing(QStringLiteral("SZY"), QStringLiteral("0+000,88,1,0,1p\n\n\n"));
  trailing.run();
  EXPECT_EQ(trailing.out(QStringLiteral("out.txt")), QStringLiteral("0+000,88,1, 0,1p\n"));
  EXPECT_TRUE(trailing.messages().back().contains(QStringLiteral("转换数据终点桩号 : 0+000")));

  RawJob between(QStringLiteral("SZY"), QStringLiteral("0+000,88,1,0,1p\n\n0+050,88,1,0,1p\n"));
  between.run();
  EXPECT_EQ(between.out(QStringLiteral("out.txt")), QStringLiteral("0+000,88,1, 0,1p\n"));
  EXPECT_EQ(between.messages(),
            QStringList{QStringLiteral("原始数据左右转换提示|桩号 0+000 之后是空行：记录簿在此结束，其后的数据没有读取。"
                                       "转换结束，之前的断面已存盘。\r错误在文件 %1 第 2 行。")
                            .arg(QDir::toNativeSeparators(between.boxes.InputFileName))});

  RawJob first(QStringLiteral("SZY"), QStringLiteral("\n0+050,88,1,0,1p\n"));
  first.run();
  EXPECT_FALSE(QFileInfo::exists(first.path(QStringLiteral("out.txt"))));
  ASSERT_EQ(first.messages().size(), 1);
  EXPECT_TRUE(first.messages().front().contains(QStringLiteral("没有写入任何文件"))) << first.messages().front().toStdString();
}

// The merge as its window starts it, from the boxes; `mode` the side's word ("1", "2", "z", "y", "y0").
struct MergeJob : Job {
  MergeBoxes boxes;
  MergeJob(const QString& main, const QString& sub, const QString& mode) {
    WriteGbk(path(QStringLiteral("main.ccl")), main);
    WriteGbk(path(QStringLiteral("sub.ccl")), sub);
    boxes.MergeMainFileName = path(QStringLiteral("main.ccl"));
    boxes.MergeSubFileName = path(QStringLiteral("sub.ccl"));
    boxes.MergedFileName = path(QStringLiteral("merged.txt"));
    boxes.StartStationText = QStringLiteral("0+000");
    boxes.EndStationText = QStringLiteral("8+000");
    boxes.MergeSectionCountText = QStringLiteral("0");
    boxes.MainParameterCountText = boxes.SubParameterCountText = QStringLiteral("0");
    boxes.designCopy = false;
    const std::pair<const char*, MergeSide> sides[] = {{"1", MergeSide::SameCentre}, {"2", MergeSide::TwoCentres},
                                                       {"z", MergeSide::Left},       {"y", MergeSide::Right},
                                                       {"y0", MergeSide::RightAtZero}};
    for (const auto& [word, side] : sides) {
      if (mode == QLatin1String(word)) boxes.side = side;
    }
  }
  void run() { fuzz::RunMerge(boxes, state, ui); }
};

TEST(MergeSections, PlacementModes) {
  const QString main = QStringLiteral("0+100,3,2,0,50.00,5,50.50,10,50.20,SZY,50.50,1.35\n");
  struct Case {
    const char* mode;
    QString sub, merged;
  } cases[] = {
      {"z", QStringLiteral("0+100,3,3,0,49.00,3,49.50,6,50.00,QWG,0,0\n"),
       QStringLiteral("0+100, 5 , 4 ,0,49.00,3,49.50,6,50.00,11,50.50,16,50.20,SZY, 50.5 , 1.35 \n")},
      {"1", QStringLiteral("0+100,3,2,0,49.00,2,50.50,4.25,49.80,QWG,0,0\n"),
       QStringLiteral("0+100, 5 , 3 ,0,50.00,3,49.00,5,50.50,7.25,49.80,10,50.20,SZY, 50.5 , 1.35 \n")},
      {"2", QStringLiteral("0+100,2,1,0,49.00,1,49.50,QWG,0,0,2.5\n"),
       QStringLiteral("0+100, 5 , 2 ,0,50.00,5,50.50,7.5,49.00,8.5,49.50,10,50.20,SZY, 50.5 , 1.35 \n")},
      // The sub's centre stake lands on the main's rightmost point and is left out; its farthest
      // point stays.
      {"y", QStringLiteral("0+100,3,1,0,49.00,2,49.50,3.75,50.00,QWG,0,0\n"),
       QStringLiteral("0+100, 5 , 2 ,0,50.00,5,50.50,10,50.20,12,49.50,13.75,50.00,SZY, 50.5 , 1.35 \n")},
      {"y0", QStringLiteral("0+100,2,2,0,-1.00,4,0,QWG,0,0\n"),
       QStringLiteral("0+100, 4 , 3 ,0,49.00,4,50.00,9,50.50,14,50.20,SZY, 50.5 , 1.35 \n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    MergeJob m(main, c.sub, QString::fromLatin1(c.mode));
    m.run();
    EXPECT_EQ(m.out(QStringLiteral("merged.txt")), c.merged);
    EXPECT_EQ(m.messages(), QStringList{QStringLiteral("合并横断面数据|横断数据合并已完成，文件名：") +
                                        m.boxes.MergedFileName + QStringLiteral("\r终点桩号 : 0+100")});
    EXPECT_EQ(m.ui.messages().back().icon, Icon::Information);
  }
}

// A wall at the main's centre (two points at 0, K on the second): the merged section keeps the
// main's K and the wall's two points in the order measured, in every mode (mode z put K on the first
// point at 0; modes 1 and y swapped the two points).
TEST(MergeSections, WallAtTheCentreKeepsItsOrderAndK) {
  const QString main = QStringLiteral("0+000,4,3,-5,95.10,0,94.00,0,95.20,5,95.05,QWG,0,0\n");
  const QString sub = QStringLiteral("0+000,2,1,0,95.00,4,95.30,QWG,0,0\n");
  struct Case {
    const char* mode;
    const char* body;  // count, K and points as merged
  } cases[] = {
      {"z", " 5 , 4 ,0,95.10,0,95.00,5,94.00,5,95.20,10,95.05,"},
      {"1", " 5 , 3 ,0,95.10,5,94.00,5,95.20,9,95.30,10,95.05,"},
      {"y", " 5 , 3 ,0,95.10,5,94.00,5,95.20,10,95.05,14,95.30,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    MergeJob m(main, sub, QString::fromLatin1(c.mode));
    m.run();
    EXPECT_TRUE(m.out(QStringLiteral("merged.txt")).startsWith(QStringLiteral("0+000,") + QString::fromLatin1(c.body)))
        << m.out(QStringLiteral("merged.txt")).toStdString();
  }
}

// Non-standard stations are merged by order: the range boxes, which the window empties in that mode,
// are not read (the merge refused "起点桩号“”既不是桩号也不是数字").
TEST(MergeSections, NonStandardStationsNeedNoRange) {
  MergeJob m(QStringLiteral("cs1,2,1,0,50.00,5,50.50,QWG,0,0\ncs2,2,1,0,51.00,5,51.50,QWG,0,0\n"),
             QStringLiteral("cs1,2,1,0,49.00,3,49.50,QWG,0,0\ncs2,2,1,0,48.00,3,48.50,QWG,0,0\n"), QStringLiteral("1"));
  m.boxes.standardStations = false;
  m.boxes.StartStationText.clear();
  m.boxes.EndStationText.clear();
  m.run();
  ASSERT_EQ(m.messages().size(), 1);
  EXPECT_TRUE(m.messages()[0].contains(QStringLiteral("横断数据合并已完成"))) << m.messages()[0].toStdString();
  EXPECT_EQ(m.out(QStringLiteral("merged.txt")).count(QLatin1Char('\n')), 2);
}

// Centre-relative main and sub records place by the point at 0 whatever K they store.
TEST(MergeSections, CentreRelativeRecordsWhateverKTheyStore) {
  const QString sub = QStringLiteral("0+100,3,3,0,49.00,3,49.50,6,50.00,QWG,0,0\n");
  QString merged[2];
  for (int k : {1, 2}) {
    MergeJob m(QStringLiteral("0+100,3,%1,-5,50.00,0,50.50,5,50.20,SZY,50.50,1.35\n").arg(k), sub, QStringLiteral("z"));
    m.run();
    merged[k - 1] = m.out(QStringLiteral("merged.txt"));
  }
  EXPECT_EQ(merged[0], QStringLiteral("0+100, 5 , 4 ,0,49.00,3,49.50,6,50.00,11,50.50,16,50.20,SZY, 50.5 , 1.35 \n"));
  EXPECT_EQ(merged[1], merged[0]);
}

TEST(MergeSections, CopyParameters) {
  MergeJob m(QStringLiteral("0+100hy,2,1,0x,50,0.25hy,50.5,7,8\n0+200,2,1,0,50,1,51,7,8\n"),
             QStringLiteral("0+100,2,1,0,49,1x,49.5,9\n0+200,2,1,0,49,1,49.5,9\n"), QStringLiteral("2"));
  m.boxes.MergeModeFlag = false;
  m.boxes.MainParameterCountText = QStringLiteral("2");
  m.boxes.designCopy = true;
  m.run();
  EXPECT_EQ(m.out(QStringLiteral("merged.txt")),
            QStringLiteral("0+100, 4 , 1 ,0X,50.00,.25HY,50.50,9,49.00,10,49.50, 7 , 8 \n"
                           "0+200, 4 , 1 ,0,50.00,1,51.00,9,49.00,10,49.50, 7 , 8 \n"));
  EXPECT_EQ(m.out(QStringLiteral("merged.cgh")),
            QStringLiteral("0+100, 4 , 1 ,0.00,50.00,0.25,50.50,9.00,49.00,10.00,49.50\n"
                           "0+200, 4 , 1 ,0.00,50.00,1.00,51.00,9.00,49.00,10.00,49.50\n"));
  EXPECT_EQ(m.messages().size(), 1);
}

// With standard stations a pair is one section only where both stations are one place, their
// prefixes and codes aside: a pair of two places is refused before anything is written, naming both
// stations and both files, and the earlier merged files stay. Numbered sections pair by order.
TEST(MergeSections, APairOfTwoStationsIsRefused) {
  const struct {
    const char* what;
    const char* main;
    const char* sub;
    const char* kind;
    const char* refusedMain;  // nullptr: merged
    const char* refusedSub;
  } cases[] = {
      {"different places", "0+000,1,1,0,50,QWG,0,0\n", "0+100,1,1,0,49,QWG,0,0\n", "y", "0+000", "0+100"},
      {"the second pair", "0+000,1,1,0,50,QWG,0,0\n0+200,1,1,0,50,QWG,0,0\n",
       "0+000,1,1,0,49,QWG,0,0\n0+250,1,1,0,49,QWG,0,0\n", "y", "0+200", "0+250"},
      {"a prefix and a code aside", "K0+100hy,1,1,0,50,QWG,0,0\n", "0+100.000,1,1,0,49,QWG,0,0\n", "y", nullptr, nullptr},
      {"numbered sections by order", "0+000,1,1,0,50,QWG,0,0\n", "0+100,1,1,0,49,QWG,0,0\n", "n", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MergeJob m(QString::fromLatin1(c.main), QString::fromLatin1(c.sub), QStringLiteral("1"));
    MergeBoxes& b = m.boxes;
    b.standardStations = *c.kind == 'y';
    if (*c.kind == 'n') b.StartStationText = QStringLiteral("1"), b.EndStationText = QStringLiteral("9");
    b.designCopy = true;
    b.MergedFileName = m.path(QStringLiteral("merged.ccl"));
    WriteGbk(m.path(QStringLiteral("merged.ccl")), QStringLiteral("earlier\n"));
    WriteGbk(m.path(QStringLiteral("merged.cgh")), QStringLiteral("earlier copy\n"));
    m.ui.answer(Answer::Yes);  // replace the earlier files
    m.run();
    ASSERT_GE(m.messages().size(), 2);
    EXPECT_TRUE(m.messages()[0].startsWith(QStringLiteral("横断面合并|文件名已经存在，是否覆盖现有文件？"))) << m.messages()[0].toStdString();
    if (c.refusedMain) {
      EXPECT_EQ(m.messages().back(), QStringLiteral("合并横断面数据|横断数据合并时桩号不对应：%1 的断面 %2 与 %3 的断面 %4，合并停止。")
                                         .arg(b.MergeMainFileName, QLatin1String(c.refusedMain), b.MergeSubFileName,
                                              QLatin1String(c.refusedSub)));
      EXPECT_EQ(m.out(QStringLiteral("merged.ccl")), QStringLiteral("earlier\n"));
      EXPECT_EQ(m.out(QStringLiteral("merged.cgh")), QStringLiteral("earlier copy\n"));
    } else {
      EXPECT_TRUE(m.messages().back().contains(QStringLiteral("横断数据合并已完成"))) << m.messages().back().toStdString();
      EXPECT_NE(m.out(QStringLiteral("merged.ccl")), QStringLiteral("earlier\n"));
    }
  }
}

// A parameter that is no number is written as read, not as its leading digits or 0.
TEST(MergeSections, ParameterThatIsNoNumberIsKeptAsRead) {
  MergeJob m(QStringLiteral("0+100,2,1,0,50,1,51,7x,abc\n"), QStringLiteral("0+100,2,1,0,49,1,49.5,9\n"),
             QStringLiteral("2"));
  m.boxes.MergeModeFlag = false;
  m.boxes.MainParameterCountText = QStringLiteral("2");
  m.boxes.designCopy = true;
  m.run();
  EXPECT_TRUE(m.out(QStringLiteral("merged.txt")).endsWith(QStringLiteral(",7x,abc\n")))
      << m.out(QStringLiteral("merged.txt")).toStdString() << m.messages().join(QLatin1Char('/')).toStdString();
}

// The exchange and the merge read and write the layout their word names; a word they do not name
// reads and writes general records (the values after the pairs as many as the user states).
TEST(SwapsAndMerge, WordsReadAndWriteTheirLayouts) {
  for (const char* word : {"cgh", "txt", "zdy", "hsy", ""}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(SwapTakesParameters(QString::fromLatin1(word)));
    SwapJob swap(QString::fromLatin1(word), QStringLiteral("0+010,2,1,0,1,5,2,p1,p2\n"));
    swap.boxes.ParameterCountText = QStringLiteral("2");
    swap.run();
    EXPECT_EQ(swap.out(QStringLiteral("out.txt")), QStringLiteral("0+010, 2 , 2 , 0,2.00, 5,1.00,p1,p2\n"));
  }
  EXPECT_FALSE(SwapTakesParameters(u"ccl"));

  // General records merged: the first file's parameter written after the points.
  MergeJob m(QStringLiteral("0+100,2,1,0,50,1,51,7\n"), QStringLiteral("0+100,3,3,0,49,3,49.5,6,50\n"), QStringLiteral("z"));
  m.boxes.MergeModeFlag = false;
  m.boxes.MainParameterCountText = QStringLiteral("1");
  m.run();
  EXPECT_EQ(m.out(QStringLiteral("merged.txt")), QStringLiteral("0+100, 4 , 3 ,0,49.00,3,49.50,6,50.00,7,51.00, 7 \n"));
}

TEST(MergeSections, Refusals) {
  MergeJob shortSub(QStringLiteral("0+100,1,1,0,50,QWG,0,0\n0+200,1,1,0,50,QWG,0,0\n"),
                    QStringLiteral("0+100,1,1,0,49,QWG,0,0\n"), QStringLiteral("1"));
  shortSub.run();
  EXPECT_EQ(shortSub.messages(), QStringList{QStringLiteral("合并横断面数据|第二个文件在断面 0+200 之前已经结束，合并停止。")});
  EXPECT_FALSE(QFileInfo::exists(shortSub.path(QStringLiteral("merged.txt"))));

  MergeJob copy(QStringLiteral("0+100,1,1,0,50,QWG,0,0\n"), QStringLiteral("0+100,1,1,0,49,QWG,0,0\n"), QStringLiteral("1"));
  copy.boxes.MergedFileName = copy.path(QStringLiteral("merged.cgh"));
  copy.boxes.designCopy = true;
  copy.run();
  EXPECT_EQ(copy.messages().size(), 1);
  EXPECT_FALSE(QFileInfo::exists(copy.path(QStringLiteral("merged.cgh"))));

  // The second file holds a field too many in its first record: the stop names that record (of the
  // file that lost step) and keeps the misread count apart from the closing words.
  MergeJob step(QStringLiteral("0+100,1,1,0,50\n0+200,1,1,0,50\n"), QStringLiteral("0+100,1,1,0,49,7.50\n0+200,1,1,0,49\n"),
                QStringLiteral("1"));
  step.boxes.MergeModeFlag = false;
  step.run();
  EXPECT_EQ(step.messages().back(), QStringLiteral("合并横断面数据|断面 0+100 之后的记录（桩号位置为 7.50）的点数位置不是数字："
                                                   "0+200，合并停止。\r请检查文件：") + step.path(QStringLiteral("sub.ccl")));

  MergeJob unknown(QStringLiteral("0+100,1,1,0,50,ABC\n"), QStringLiteral("0+100,1,1,0,49,QWG,0,0\n"), QStringLiteral("1"));
  unknown.run();
  EXPECT_EQ(unknown.messages(), QStringList{QStringLiteral("合并横断面数据|断面 0+100 的方法关键字 ABC 无法识别，合并停止。\r请检查文件：") +
                                           unknown.path(QStringLiteral("main.ccl"))});
}

// A station whose number part is no number is named and stops each tool; a "K" station is valued
// by its number part, so a range that holds it keeps it.
TEST(MergeSections, StationTyposInSwapsAndMerge) {
  const QString bad = QStringLiteral("桩号的数值部分“1+2O0”不是数值");
  SwapJob swap(QStringLiteral("ccl"), QStringLiteral("K0+100,2,1,0,1,5,2,QWG,0,0\n1+2O0,2,1,0,1,5,2,QWG,0,0\n"));
  swap.run();
  ASSERT_FALSE(swap.messages().isEmpty());
  EXPECT_TRUE(swap.messages().back().contains(bad)) << (swap.messages().back()).toStdString();
  EXPECT_FALSE(swap.out(QStringLiteral("out.txt")).contains(QStringLiteral("1+2O0")));

  RawJob raw(QStringLiteral("QWG"), QStringLiteral("K0+000,-5,80p\n1+2O0,-5,80p\n"));
  raw.run();
  ASSERT_FALSE(raw.messages().isEmpty());
  EXPECT_TRUE(raw.messages().back().contains(bad)) << (raw.messages().back()).toStdString();
  EXPECT_FALSE(raw.out(QStringLiteral("out.txt")).contains(QStringLiteral("1+2O0")));

  MergeJob merge(QStringLiteral("K0+100,1,1,0,50,QWG,0,0\n1+2O0,1,1,0,50,QWG,0,0\n"),
                 QStringLiteral("0+100,1,1,0,49,QWG,0,0\n1+200,1,1,0,49,QWG,0,0\n"), QStringLiteral("1"));
  merge.run();
  ASSERT_FALSE(merge.messages().isEmpty());
  EXPECT_TRUE(merge.messages().back().contains(bad)) << (merge.messages().back()).toStdString();
  EXPECT_FALSE(merge.out(QStringLiteral("merged.txt")).contains(QStringLiteral("1+2O0")));
}

// Stations stepping back in either file of the merge (0+150 before 0+100, the end 0+120): in the
// main file's order the run would stop at 0+150, past the end, and say no section lay in the range.
// Refused naming both stations and that file before a byte is written; the earlier output stays.
TEST(MergeSections, StationsSteppingBackInEitherFileAreRefused) {
  const QString ordered = QStringLiteral("0+100,1,1,0,50,QWG,0,0\n0+150,1,1,0,50,QWG,0,0\n");
  const QString back = QStringLiteral("0+150,1,1,0,49,QWG,0,0\n0+100,1,1,0,49,QWG,0,0\n");
  for (const bool inMain : {true, false}) {
    SCOPED_TRACE(inMain ? "main file" : "second file");
    MergeJob merge(inMain ? back : ordered, inMain ? ordered : back, QStringLiteral("1"));
    merge.boxes.EndStationText = QStringLiteral("0+120");
    WriteGbk(merge.boxes.MergedFileName, QStringLiteral("earlier\n"));
    merge.ui.answerAllWithFirstButton();  // 是 to the replace question
    merge.run();
    const QString& file = inMain ? merge.boxes.MergeMainFileName : merge.boxes.MergeSubFileName;
    ASSERT_FALSE(merge.messages().isEmpty());
    EXPECT_EQ(merge.messages().back(),
              QStringLiteral("合并横断面数据|桩号 0+100 小于它前面的桩号 0+150：数据文件中的桩号应由小到大排列，不能合并。请检查文件") +
                  file);
    EXPECT_EQ(merge.out(QStringLiteral("merged.txt")), QStringLiteral("earlier\n"));
  }
}

// A swap that reads no section in its range (an empty file, a range beside the file's stations, a
// reversed range) says so in one message, shows no end text and leaves an earlier output as it was.
TEST(Swaps, NothingInTheRangeWritesNothing) {
  const struct {
    const char* what;
    const char* text;
    const char* start;
    const char* end;
    bool reversed;  // may be refused by a message of its own
  } ranges[] = {
      {"an empty file", "", "0+000", "30+000", false},
      {"a range after the last station", nullptr, "50+000", "60+000", false},
      {"a reversed range", nullptr, "0+100", "0+000", true},
  };
  for (const bool raw : {false, true}) {
    for (const auto& r : ranges) {
      SCOPED_TRACE(std::string(raw ? "raw: " : "result: ") + r.what);
      const QString text = r.text ? QString::fromUtf8(r.text)
                           : raw  ? QStringLiteral("0+000,-5,80p\n0+050,-5,80p\n")
                                  : QStringLiteral("0+000,2,1,0,90,5,91,SZY,95.2,1.4\n0+050,2,1,0,90,5,91,SZY,95.2,1.4\n");
      // `start`, `end`: the range boxes of the job's window.
      const auto check = [&](Job& job, QString& start, QString& end, const QString& input, const QString& output,
                             const auto& run) {
        start = QString::fromUtf8(r.start);
        end = QString::fromUtf8(r.end);
        WriteGbk(output, QStringLiteral("earlier\n"));
        job.ui.answerAllWithFirstButton();  // 是 to the replace question: the run then finds nothing to write
        run();
        EXPECT_EQ(job.out(QStringLiteral("out.txt")), QStringLiteral("earlier\n"));
        QStringList m;
        for (const RecordedMessage& shown : job.ui.messages()) {
          if (!shown.text.startsWith(QStringLiteral("文件名已经存在"))) m << shown.text;
        }
        ASSERT_EQ(m.size(), 1) << job.messages().join(u'\n').toStdString();
        EXPECT_FALSE(m[0].contains(QStringLiteral("数据存盘文件名")));
        if (!r.reversed) {
          EXPECT_EQ(m[0], NothingToDoMessage(input, start, end));
        }
      };
      if (raw) {
        RawJob job(QStringLiteral("QWG"), text);
        RawSwapBoxes& b = job.boxes;
        check(job, b.StartStationText, b.EndStationText, b.InputFileName, b.SaveFileName, [&] { job.run(); });
      } else {
        SwapJob job(QStringLiteral("ccl"), text);
        ResultSwapBoxes& b = job.boxes;
        check(job, b.StartStationText, b.EndStationText, b.InputFileName, b.SaveFileName, [&] { job.run(); });
      }
    }
  }
}

// A field that is not one number as a whole stops each tool naming it, and the output written before
// stays byte for byte: a point's elevation in the swap, a typed range in the field-book swap, the
// offset of the second file's section in the merge.
TEST(FieldTypos, SwapsAndMergeLeaveTheEarlierOutput) {
  const QByteArray earlier("earlier\r\n");
  // Runs a tool over an earlier output and expects its last message to hold `message`.
  const auto stops = [&](auto& job, const char* output, const QString& message) {
    WriteBytes(job.path(QString::fromLatin1(output)), earlier);
    job.ui.answerAllWithFirstButton();  // 是 to the replace question
    job.run();
    ASSERT_FALSE(job.messages().isEmpty());
    EXPECT_TRUE(job.messages().back().contains(message)) << job.messages().back().toStdString();
    EXPECT_EQ(ReadBytes(job.path(QString::fromLatin1(output))), earlier);
  };
  SwapJob swap(QStringLiteral("ccl"), QStringLiteral("0+000,2,1,0,1,5,2O,QWG,0,0\n"));
  stops(swap, "out.txt", QStringLiteral("断面 0+000 的第 2 点高程不是数字：2O，转换停止。"));
  RawJob raw(QStringLiteral("QWG"), QStringLiteral("0+000,-5,80p\n"));
  raw.boxes.StartStationText = QStringLiteral("0+1O0");
  stops(raw, "out.txt", QStringLiteral("起点桩号“0+1O0”既不是桩号也不是数字，请重新输入！"));
  // Numbered sections: "3O" is no section number (a station could carry "O" as a code).
  SwapJob numbered(QStringLiteral("ccl"), QStringLiteral("0+000,2,1,0,1,5,2,QWG,0,0\n"));
  numbered.boxes.standardStations = false;
  numbered.boxes.StartStationText = QStringLiteral("1");
  numbered.boxes.EndStationText = QStringLiteral("3O");
  stops(numbered, "out.txt", QStringLiteral("终点桩号“3O”既不是桩号也不是数字，请重新输入！"));
  MergeJob merge(QStringLiteral("0+100,3,2,0,50.00,5,50.50,10,50.20,SZY,50.50,1.35\n"),
                 QStringLiteral("0+100,2,1,0,49.00,1,49.50,QWG,0,0,2O.5\n"), QStringLiteral("2"));
  stops(merge, "merged.txt", QStringLiteral("断面 0+100 后的间距不是数字：2O.5，合并停止。"));
}

// A trailer value written back as a number is read whole first: a depth keyword's first value in
// the swap, every value but the texts of QJG, QYG, QWG, QJJGC in the merge ("x" was written as 0,
// "1e300" as inf). The earlier output stays; the texts of QWG pass.
TEST(FieldTypos, TrailerValuesWrittenAsNumbers) {
  const QByteArray earlier("earlier\r\n");
  const struct {
    const char* trailer;
    const char* swapSays;   // empty: the swap writes the record
    const char* mergeSays;  // empty: the merge writes the record
  } cases[] = {
      {"SZY_GL,x,1", "断面 0+100 的 SZY_GL 第 1 个值“x”不是数字，转换停止。",
       "断面 0+100 的 SZY_GL 第 1 个值“x”不是数字，合并停止。"},
      {"SZY,,1.35", "断面 0+100 的 SZY 第 1 个值为空，转换停止。", "断面 0+100 的 SZY 第 1 个值为空，合并停止。"},
      {"SJJGC,1e300,1", "断面 0+100 的 SJJGC 第 1 个值“1e300”超出范围，转换停止。",
       "断面 0+100 的 SJJGC 第 1 个值“1e300”超出范围，合并停止。"},
      // The swap writes the second value as read when it is no number; the merge writes it bare.
      {"SZY,50.5,1O", "", "断面 0+100 的 SZY 第 2 个值“1O”不是数字，合并停止。"},
      {"RTK,a,0", "", "断面 0+100 的 RTK 第 1 个值“a”不是数字，合并停止。"},
      {"QWG,a,b", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trailer);
    const QString record = QStringLiteral("0+100,2,1,0,50.00,5,50.50,%1\n").arg(QString::fromLatin1(c.trailer));
    SwapJob swap(QStringLiteral("ccl"), record);
    WriteBytes(swap.path(QStringLiteral("out.txt")), earlier);
    swap.ui.answerAllWithFirstButton();
    swap.run();
    MergeJob merge(record, QStringLiteral("0+100,2,1,0,49.00,1,49.50,QWG,0,0\n"), QStringLiteral("1"));
    WriteBytes(merge.path(QStringLiteral("merged.txt")), earlier);
    merge.ui.answerAllWithFirstButton();
    merge.run();
    for (const auto& [job, output, says] : {std::tuple<Job*, const char*, const char*>{&swap, "out.txt", c.swapSays},
                                            std::tuple<Job*, const char*, const char*>{&merge, "merged.txt", c.mergeSays}}) {
      SCOPED_TRACE(output);
      ASSERT_FALSE(job->messages().isEmpty());
      if (*says) {
        EXPECT_TRUE(job->messages().back().contains(QString::fromUtf8(says))) << job->messages().back().toStdString();
        EXPECT_EQ(ReadBytes(job->path(QString::fromLatin1(output))), earlier);
      } else {
        EXPECT_NE(ReadBytes(job->path(QString::fromLatin1(output))), earlier) << job->messages().back().toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace velmora::test
