// The stepping check of RTK coordinate files: table tests over small files.
#include <gtest/gtest.h>

#include "rtkcheck/rtk_check.h"
#include "app/app_state.h"
#include "platform/file_messages.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {
namespace {

class Port : public RtkCheckPort {
 public:
  void setStartSectionText(const QString& text) override { calls << "Text2:" + text; }
  void setStatusText(const QString& text) override { calls << "status:" + text; }
  void disableStepping() override { calls << "disableStepping"; }
  void clearInputBox() override { calls << "clearInput"; }
  void clearCanvas() override { calls << "clearCanvas"; }
  void plotSection() override { calls << "plot"; }
  void closeWindow() override { calls << "closeWindow"; }
  QStringList calls;
};

// Sections "k+000" of `points` points each (hz, plain points, hy), each opened by its header line.
QString Sections(int count, int points = 3) {
  QString text;
  for (int s = 0; s < count; ++s) {
    text += QString("%1+000,n,1000,%2,100\n").arg(s).arg(2000 + s);
    for (int i = 0; i < points; ++i) {
      const char* code = i == 0 ? "hz" : i == points - 1 ? "hy" : "";
      text += QString("p%1,%2,%3,%4,100\n").arg(i).arg(code).arg(1000 + i).arg(2000 + s);
    }
  }
  return text;
}

struct Check {
  explicit Check(const QString& text, double start = 1) {
    WriteGbk(dir.path("c.dat"), text);
    job.DataFileName = dir.path("c.dat");
    job.StartStationValue = start;
    job.direction = RtkDirection::LeftStraight;
    job.headerMode = true;
    job.headerIsCentre = true;
    job.DepthTolerance = 10;
    job.requireLeftEnd = true;
    job.requireRightEnd = true;
    job.requireCentre = true;
    job.requireDitch = false;
  }
  void go() { run.StartRtkCheck(job); }
  QStringList shown() const {
    QStringList l;
    for (const QString& c : port.calls) {
      if (c.startsWith("Text2:")) l << c.mid(6);
    }
    return l;
  }
  TempDir dir;
  RtkCheckJob job;
  AppState state;
  ScriptedUi ui;
  Port port;
  RtkCheckRun run{state, ui, port};
};

TEST(RtkCheck, StepsThroughTheSections) {
  Check c(Sections(3));
  c.go();
  EXPECT_EQ(c.shown(), QStringList{"1"});
  EXPECT_TRUE(c.port.calls.contains("status:正在检查断面：0+000 ; 总点数: 4"));
  c.run.ReadAndCheckRtkSection();
  c.run.ReadAndCheckRtkSection();
  EXPECT_EQ(c.shown(), (QStringList{"1", "2", "3"}));
  EXPECT_TRUE(c.run.lastSectionShown());
  c.run.ReadAndCheckRtkSection();
  ASSERT_EQ(c.ui.messages().size(), 1u);
  EXPECT_EQ(c.ui.messages()[0].text, "共检查断面个数： 3");
  EXPECT_EQ(c.ui.messages()[0].title, "坐标格式形式文件检查!");
  EXPECT_EQ(c.shown().back(), "1");  // reset for a new check
  EXPECT_TRUE(c.port.calls.contains("disableStepping"));
  EXPECT_FALSE(c.run.isOpen());
  EXPECT_EQ(c.port.calls.count("plot"), 3);
}

TEST(RtkCheck, StartSection) {
  Check three(Sections(5), 3);
  three.go();
  EXPECT_EQ(three.shown(), QStringList{"3"});
  EXPECT_TRUE(three.port.calls.contains("status:正在检查断面：2+000 ; 总点数: 4"));
  Check beyond(Sections(5), 9);
  beyond.go();
  EXPECT_EQ(beyond.shown(), QStringList{"5"});
}

// A restart at a later section (上一步, 重绘, a start section above 1) passes over the earlier sections
// without their boxes; the shown section's warnings still come, and the passed ones are counted.
TEST(RtkCheck, PassedSectionsRaiseNoBoxes) {
  QString text = Sections(3);
  text.replace("0+000,n,1000,2000,100\n", "0+000,n,1000,2000,100\nq,abc,1000,2000,100\nw,m-12,1005,2000,99\n");
  text.replace("2+000,n,1000,2002,100\n", "2+000,n,1000,2002,100\nq,xyz,1000,2002,100\n");
  Check later(text, 3);
  later.go();
  EXPECT_EQ(later.shown(), QStringList{"3"});
  ASSERT_EQ(later.ui.messages().size(), 1u);
  EXPECT_TRUE(later.ui.messages()[0].text.startsWith("q,xyz,")) << later.ui.messages()[0].text.toStdString();
  EXPECT_GE(later.state.rtk.RtkWarningCount, 3);
  // From the first section every box is shown.
  Check first(text, 1);
  first.ui.answerAllWithFirstButton();
  first.go();
  EXPECT_TRUE(first.ui.messages()[0].text.startsWith("q,abc,"));
}

TEST(RtkCheck, SectionBound) {
  Check full(Sections(1, 299));  // header + 299 points = 300 lines
  full.go();
  EXPECT_EQ(full.shown(), QStringList{"1"});
  Check over(Sections(1, 300));
  over.go();
  ASSERT_EQ(over.ui.messages().size(), 1u);
  EXPECT_EQ(over.ui.messages()[0].text, "当前所检查断面点数超过300，可能参数选错所致，\r请检查数据文件或参数选项(考虑题头标记)！");
  EXPECT_EQ(over.ui.messages()[0].title, "RTK 坐标数据格式提示!");
  EXPECT_FALSE(over.run.isOpen());
  over.run.ReadAndCheckRtkSection();  // a closed file is not read again
  EXPECT_EQ(over.ui.messages().size(), 1u);
  EXPECT_TRUE(over.port.calls.contains("disableStepping"));
}

// A header station the conversions refuse ("0+1O0", "0+") ends the check naming it and its line, as
// a typo in a number field does (the one-step conversion refuses the same file).
TEST(RtkCheck, DamagedHeaderStationIsNamed) {
  for (const char* station : {"0+1O0", "K0+100.5.5", "1+2+3", "0+"}) {
    SCOPED_TRACE(station);
    QString text = Sections(2);
    text.replace("1+000,n,", QString(station) + ",n,");
    Check c(text);
    c.go();
    ASSERT_EQ(c.ui.messages().size(), 1u);
    EXPECT_EQ(c.ui.messages()[0].text, QString("第 5 行题头桩号“%1”不是正确的桩号，请改正数据！\r%1,n,1000,2001,100").arg(station));
    EXPECT_EQ(c.ui.messages()[0].title, "RTK 横断面坐标数据错误提示！");
    EXPECT_EQ(c.ui.messages()[0].icon, Icon::Critical);
    EXPECT_FALSE(c.run.isOpen());
    EXPECT_TRUE(c.port.calls.contains("disableStepping"));
    c.run.ReadAndCheckRtkSection();  // a closed file is not read again: no summary
    EXPECT_EQ(c.ui.messages().size(), 1u);
  }
  // A damaged station of the first section ends the check before any section is shown.
  Check first(QString(Sections(1)).replace("0+000,n,", "0+,n,"));
  first.go();
  ASSERT_EQ(first.ui.messages().size(), 1u);
  EXPECT_TRUE(first.ui.messages()[0].text.startsWith("第 1 行题头桩号“0+”")) << first.ui.messages()[0].text.toStdString();
  EXPECT_TRUE(first.shown().isEmpty());
}

TEST(RtkCheck, DepthSuffixes) {
  struct Case {
    const char* code;
    double t;
    const char* message;
  } cases[] = {
      {"m-1.20", 10, nullptr},
      {"m-12", 10, "\r\r 水深值是否正常，继续检查？"},
      {"m+1.5x", 10, "\r\r水深数字与代码组合格式错误，稍后请修改数据格式！"},
      {"", -1, "\r\r 水深值是否正常，继续检查？"},
  };
  for (const Case& k : cases) {
    const QString line = QString("w,%1,1005,2000,99").arg(k.code);
    Check c("0+000,n,1000,2000,100\np0,hz,1000,2000,100\n" + line + "\np1,hy,1010,2000,100\n");
    c.job.DepthTolerance = k.t;
    c.job.requireCentre = false;
    c.ui.answerAllWithFirstButton();
    c.go();
    if (!k.message) {
      EXPECT_TRUE(c.ui.messages().empty()) << k.code;
      continue;
    }
    bool found = false;
    for (const auto& m : c.ui.messages()) found = found || m.text == line + k.message;
    EXPECT_TRUE(found) << k.code;
  }
  // Cancel at the depth question stops the check and closes the window.
  Check stop("0+000,n,1000,2000,100\nw,m-12,1005,2000,99\n");
  stop.ui.answer(Answer::Cancel);
  stop.go();
  EXPECT_EQ(stop.ui.messages().back().text, "w,m-12,1005,2000,99已终止程序运行，请注意修改数据代码!");
  EXPECT_TRUE(stop.port.calls.contains("closeWindow"));
  EXPECT_FALSE(stop.run.isOpen());
}

TEST(RtkCheck, SectionRules) {
  struct Case {
    const char* points;
    const char* mode;
    QStringList messages;
  } cases[] = {
      {"p0,hz,1000,2000,100\np1,hy,1010,2000,150\n", "z_y_zhixian", {}},  // exactly 50 m
      {"p0,hz,1000,2000,100\np1,hy,1010,2000,150.01\n", "z_y_zhixian",
       {"0+000\r最高点高程： 150.01 米，最低点高程： 100 米；\r两点高差超过50米，请核实数据准确性!"}},
      {"p0,hz,1000,2000,100\np1,,1010,2000,100\n", "auto", {"0+000 缺少右端点hy字符；", " 自动判读缺少右端点hy字符；"}},
      {"p0,hz,1000,2000,100\np1,HZ,1005,2000,100\np2,hy,1010,2000,100\n", "z_y_zhixian",
       {"0+000 有  2 个hz字符定义，请检查数据！"}},
  };
  for (const Case& k : cases) {
    Check c(QString("0+000,n,1000,2000,100\n") + k.points);
    c.job.direction = RtkDirectionOf(QString::fromLatin1(k.mode));
    c.go();
    QStringList texts;
    for (const auto& m : c.ui.messages()) texts << m.text;
    EXPECT_EQ(texts, k.messages) << k.points;
  }
  // The header does not stand for the centre: the dx requirement applies.
  Check dx(QString("0+000,n,1000,2000,100\np0,hz,1000,2000,100\np1,hy,1010,2000,100\n"));
  dx.job.headerIsCentre = false;
  dx.go();
  ASSERT_EQ(dx.ui.messages().size(), 1u);
  EXPECT_EQ(dx.ui.messages()[0].text, "0+000 缺少中桩dx字符；");
}

// A coordinate or a given elevation that is not one number as a whole stops the check naming the
// point, the field and the line; an empty elevation is left as it stands.
TEST(RtkCheck, FieldTyposStopTheCheck) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"p1,,1005x,2000,100", "断面 0+000：p1点东坐标不是数字（1005x），检查数据：p1,,1005x,2000,100"},
      {"p1,,1005,,100", "断面 0+000：p1点北坐标为空，检查数据：p1,,1005,,100"},
      {"p1,,1005,2000,1O0", "断面 0+000：p1点高程不是数字（1O0），检查数据：p1,,1005,2000,1O0"},
      {"p1,,1005,2000,nan", "断面 0+000：p1点高程不是数字（nan），检查数据：p1,,1005,2000,nan"},
      {"p1,,1005,2000,3.5e38", "断面 0+000：p1点高程超出数值范围：3.5e38，检查数据：p1,,1005,2000,3.5e38"},
      // A line cut short (a file that ends inside a point) names the section too.
      {"p1,,1005,2000", "断面 0+000：p1,,1005,2000第四个逗号不存在。"},
      {"p1,,1005", "断面 0+000：p1,,1005第三个逗号不存在。"},
      {"p1,,1005,2000,100,x", "断面 0+000：p1,,1005,2000,100,x不符合Cass(*.DAT)格式，第5个多余逗号存在!。"},
      // A control byte in a code: named as its code, as the one-step conversion names it.
      {"p1,h\x01z,1005,2000,100", "断面 0+000：p1点代码含控制字符 0x01，检查数据：p1,h?z,1005,2000,100"},
      // A header names its own station.
      {"0+050,n,1000,2100", "断面 0+050：0+050,n,1000,2100第四个逗号不存在。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Check check(QString("0+000,n,1000,2000,100\np0,hz,1000,2000,100\n") + c.line + "\np2,hy,1010,2000,100\n");
    check.go();
    ASSERT_FALSE(check.ui.messages().empty());
    // The refused line is the third, named after the message.
    EXPECT_EQ(check.ui.messages().back().text,
              QString::fromUtf8(c.message) + QStringLiteral("\r错误在文件 %1 第 3 行。").arg(check.job.DataFileName));
    EXPECT_FALSE(check.run.isOpen());
  }
  // A point of a section without an elevation is named as empty: the conversion of the sections
  // refuses it too.
  Check empty("0+000,n,1000,2000,100\np0,hz,1000,2000,100\np1,,1005,2000,\np2,hy,1010,2000,100\n");
  empty.go();
  ASSERT_FALSE(empty.ui.messages().empty());
  EXPECT_EQ(empty.ui.messages().back().text,
            QStringLiteral("断面 0+000：p1点高程为空，检查数据：p1,,1005,2000,\r错误在文件 %1 第 3 行。").arg(empty.job.DataFileName));
  EXPECT_FALSE(empty.run.isOpen());
}

TEST(RtkCheck, MissingHeadersAndEmptyFiles) {
  // The file begins with a line without a code: F7.
  Check f7("p0,,1000,2000,100\n");
  f7.go();
  EXPECT_EQ(f7.ui.messages()[0].text, "p0,,1000,2000,100第一个横断面就没有题头标记，无法进行检查!。\r----- 或重新选择数据特性！ ");
  // No header line at all, the first line coded: the same message, no "section 0".
  Check none("p0,hz,1000,2000,100\np1,hy,1010,2000,100\n");
  none.go();
  ASSERT_EQ(none.ui.messages().size(), 1u);
  EXPECT_TRUE(none.ui.messages()[0].text.startsWith("p0,hz,1000,2000,100第一个横断面就没有题头标记"));
  EXPECT_TRUE(none.shown().isEmpty());
  // A file without a point holds nothing to check: said so, not told it lacks a header.
  for (const char* text : {"", "\n \n"}) {
    Check blank(QString::fromLatin1(text));
    blank.go();
    ASSERT_EQ(blank.ui.messages().size(), 1u);
    EXPECT_EQ(blank.ui.messages()[0].text, NothingToDoMessage(blank.job.DataFileName));
    EXPECT_FALSE(blank.run.isOpen());
  }
  // Single-section mode: a file of blank lines gives F8; a section of points, its count.
  Check empty("\n\n");
  empty.job.headerMode = false;
  empty.go();
  EXPECT_EQ(empty.ui.messages()[0].text, "检查数据点数为零,多数原因是文件中没有标题标记!");
  Check single("0+000,n,1000,2000,100\np0,hz,1000,2000,100\np1,abc,1005,2000,100\np2,hy,1010,2000,100\n");
  single.job.headerMode = false;
  single.job.headerIsCentre = false;
  single.job.requireCentre = false;
  single.go();
  QStringList texts;
  for (const auto& m : single.ui.messages()) texts << m.text;
  EXPECT_EQ(texts, (QStringList{"p1,abc,1005,2000,100\r代码格式存在问题，请核实数据文件!", "共检查点数： 4"}));
  EXPECT_EQ(single.state.rtk.RtkWarningCount, 2);  // when read and again in the section check
}

TEST(RtkCheck, SummaryTexts) {
  AppState s;
  s.current.CurrentStationValue = 12;
  s.rtk.RtkWarningCount = 3;
  EXPECT_EQ(RtkCheckSummaryText(true, s), "共检查断面个数： 12\r数据中有未定义代码： 3个，请注意核实相关代码！");
  s.current.PointCount = 57;
  EXPECT_EQ(RtkCheckSummaryText(false, s), "共检查点数： 57");
}

}  // namespace
}  // namespace velmora::test
