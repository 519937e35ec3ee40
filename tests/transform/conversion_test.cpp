// The format conversion worker: readers, normalisation and checks, the twelve writers (whole-file
// goldens), the run's range, end messages and refusals.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>
#include <tuple>

#include <gtest/gtest.h>

#include "conversion_support.h"
#include "fieldcalc/begin_reader.h"
#include "fieldcalc/station_value.h"
#include "fieldcalc/section_layouts.h"
#include "platform/file_messages.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"

namespace velmora::test {
namespace {

const QString kEndTitle = QStringLiteral("格式转换结束!");

QString SampleCcl() { return ReadGbk(DataPath(VELMORA_TEST_DATA, QStringLiteral("sections.ccl"))); }

// The sample holds signed distances with codes, a station with a code, the four trailer groups and
// an unknown keyword; its second section has DX off its K (answered Yes).
// A "K" before a station is a prefix: the section is valued by its number part and kept in the range.
// A station whose number part is no number stops the run naming it; no section of it is written.
TEST(FormatConversion, PrefixedStationsAndStationTypos) {
  ConversionRun k(QStringLiteral("ccl"), QStringLiteral("K0+100,2,1,0,80,5,81,QWG,0,0\n"), QStringLiteral("cgh"));
  k.job.StartStationText = QStringLiteral("0+050");
  k.job.EndStationText = QStringLiteral("0+150");
  k.run();
  EXPECT_TRUE(k.out().contains(QStringLiteral("0+100"))) << (k.out()).toStdString();

  ConversionRun typo(QStringLiteral("ccl"),
                     QStringLiteral("0+000,2,1,0,80,5,81,QWG,0,0\n1+2O0,2,1,0,80,5,81,QWG,0,0\n"), QStringLiteral("cgh"));
  typo.run();
  ASSERT_FALSE(typo.messages().isEmpty());
  EXPECT_TRUE(typo.messages().back().contains(QStringLiteral("桩号的数值部分“1+2O0”不是数值"))) << (typo.messages().back()).toStdString();
  EXPECT_FALSE(typo.out().contains(QStringLiteral("1+2O0")));
}

// A distance or an elevation that is not one number as a whole (a letter O for a zero, a stray
// letter, nan, a value no single holds) and a range box that is neither a station nor a number stop
// the conversion naming the section, the point and the token; the earlier output stays byte for byte.
TEST(FormatConversion, FieldTyposLeaveTheEarlierOutput) {
  const QString good = QStringLiteral("0+000,2,1,0,80,5,81,QWG,0,0\n");
  struct Case {
    const char* name;
    QString text;
    const char* start;
    const char* end;
    const char16_t* message;
  };
  const Case cases[] = {
      {"letter O in an elevation", good + QStringLiteral("0+100,2,1,0,10O.5,5,81,QWG,0,0\n"), "0+000", "30+000",
       u"断面 0+100 的第 1 点高程不是数字：10O.5，转换停止。"},
      {"letter inside a distance", QStringLiteral("0+000,2,1,0,80,5x9,81,QWG,0,0\n"), "0+000", "30+000",
       u"断面 0+000 的第 2 点距离不是数字：5x9，转换停止。"},
      {"nan", QStringLiteral("0+000,2,1,0,nan,5,81,QWG,0,0\n"), "0+000", "30+000", u"断面 0+000 的第 1 点高程不是数字：nan"},
      {"empty elevation", QStringLiteral("0+000,2,1,0,,5,81,QWG,0,0\n"), "0+000", "30+000", u"断面 0+000 的第 1 点高程为空。转换停止。"},
      {"beyond a double", QStringLiteral("0+000,2,1,0,80,5,1e400,QWG,0,0\n"), "0+000", "30+000",
       u"断面 0+000 的第 2 点高程不是数字：1e400"},
      {"beyond a single", QStringLiteral("0+000,2,1,0,80,5,1e308,QWG,0,0\n"), "0+000", "30+000",
       u"断面 0+000 的第 2 点高程超出范围：1e308"},
      {"start box", good, "0+1O0", "30+000", u"起点桩号“0+1O0”既不是桩号也不是数字，请重新输入！"},
      {"end box", good, "0+000", "abc", u"终点桩号“abc”既不是桩号也不是数字，请重新输入！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConversionRun r(QStringLiteral("ccl"), c.text, QStringLiteral("cgh"));
    r.job.StartStationText = QString::fromLatin1(c.start);
    r.job.EndStationText = QString::fromLatin1(c.end);
    WriteBytes(r.path(QStringLiteral("out.txt")), "earlier\r\n");
    r.run();
    ASSERT_FALSE(r.messages().isEmpty());
    EXPECT_TRUE(r.messages().back().contains(QString::fromUtf16(c.message))) << r.messages().back().toStdString();
    EXPECT_EQ(ReadBytes(r.path(QStringLiteral("out.txt"))), QByteArray("earlier\r\n"));
  }
  // The reclamation layouts: a distance with a letter inside, an elevation with a letter O.
  for (const auto& [source, text, message] :
       {std::tuple{"nky", u"0+000,80,2,0dx,80,5O.2,81\n", u"断面 0+000 的第 2 点距离不是数字：5O.2，转换停止。"},
        std::tuple{"nkyhd", u"0+000,80,2\n0,80,dx\n5,8O.1\n", u"断面 0+000 的第 2 点高程不是数字：8O.1，转换停止。"}}) {
    SCOPED_TRACE(source);
    ConversionRun r(QString::fromLatin1(source), QString::fromUtf16(text), QStringLiteral("cgh"));
    WriteBytes(r.path(QStringLiteral("out.txt")), "earlier\r\n");
    r.run();
    ASSERT_FALSE(r.messages().isEmpty());
    EXPECT_TRUE(r.messages().back().contains(QString::fromUtf16(message))) << r.messages().back().toStdString();
    EXPECT_EQ(ReadBytes(r.path(QStringLiteral("out.txt"))), QByteArray("earlier\r\n"));
  }
  // Numbered sections: a code after a section number is a typo in a box ("1O" is not section 1).
  {
    ConversionRun r(QStringLiteral("ccl"), good, QStringLiteral("cgh"));
    r.job.standardStations = false;
    r.job.StartStationText = QStringLiteral("1");
    r.job.EndStationText = QStringLiteral("1O");
    WriteBytes(r.path(QStringLiteral("out.txt")), "earlier\r\n");
    r.run();
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("数据格式转换提示|终点桩号“1O”既不是桩号也不是数字，请重新输入！")});
    EXPECT_EQ(ReadBytes(r.path(QStringLiteral("out.txt"))), QByteArray("earlier\r\n"));
  }
  // "-0" is a number (0) and "1e308" a double: only the single a section stores refuses it.
  ConversionRun zero(QStringLiteral("ccl"), QStringLiteral("0+000,2,1,-0,80,5,81,QWG,0,0\n"), QStringLiteral("cgh"));
  zero.run();
  EXPECT_TRUE(zero.out().startsWith(QStringLiteral("0+000"))) << zero.out().toStdString();
}

// Every target word of the registry but gsy (a file a section, PerSectionFiles): a word without a
// writer, or a writer without its expected file, fails here.
TEST(FormatConversion, EveryTargetFromTheStandardFile) {
  for (const LayoutUse* use : LayoutUsesOf(LayoutTool::ConversionTarget)) {
    if (use->layout == SectionLayout::Gsy) continue;
    const char* t = use->code;
    SCOPED_TRACE(t);
    ConversionRun r(QStringLiteral("ccl"), SampleCcl(), QString::fromLatin1(t));
    r.ui.answer(Answer::Yes);
    r.run();
    EXPECT_TRUE(FilesEqual(r.path(QStringLiteral("out.txt")),
                           DataPath(VELMORA_TEST_DATA, QStringLiteral("expected/ccl_to_%1.txt").arg(QLatin1String(t)))));
    EXPECT_EQ(r.messages().back(), kEndTitle + QStringLiteral("|计算数据终点桩号 : 0+300\r数据存盘文件名 ") +
                                       r.job.SaveFileName + QStringLiteral("\r"));
    EXPECT_EQ(r.ui.messages().back().icon, Icon::Exclamation);
    EXPECT_EQ(r.port.cleared, 1);
  }
}

TEST(FormatConversion, AcceptanceLines) {
  const QString src = QStringLiteral("0+100,3,1,-2.5,95.10,0,95.20,3.25,95.05,SZY,95.20,1.40\n");
  ConversionRun nky(QStringLiteral("ccl"), src, QStringLiteral("nky"));
  nky.run();
  EXPECT_EQ(nky.out(), QStringLiteral("100.000,95.20, 3 \n-2.5,95.10\n0.0,95.20\n3.25,95.05\n\n"));
  ConversionRun djgd(QStringLiteral("ccl"), src, QStringLiteral("djgd"));
  djgd.run();
  EXPECT_EQ(djgd.out(), QStringLiteral("0+100\n 1,-2.5,95.10,\n 2,0.0,95.20,dx\n 3,3.25,95.05,\nRTK,0,0\n\n"));

  // BEGIN headers: the plus value with the fraction its mask holds (it was rounded to whole metres:
  // 0+012.5 and 0+012.9 shared one header); the sequence number counts sections written.
  ConversionRun begin(QStringLiteral("cgh"),
                      QStringLiteral("0+012.125,2,1,0,90,5,91\n0+012.5,2,1,0,90,5,91\n0+012.9,2,1,0,90,5,91\n"
                                     "K0+100,2,1,0,90,5,91\n1+200.5,2,1,0,90,5,91\n1+201.5,2,1,0,90,5,91\n"),
                      QStringLiteral("begin"));
  begin.job.StartStationText = QStringLiteral("K0+000");  // K0+000 is 0, K0+100 is 100
  begin.run();
  const QStringList lines = begin.out().split(QLatin1Char('\n'));
  EXPECT_EQ(lines.value(0), QStringLiteral("BEGIN,00012.13:0001"));  // the mask's two decimals
  EXPECT_EQ(lines.value(3), QStringLiteral("BEGIN,00012.50:0002"));
  EXPECT_EQ(lines.value(6), QStringLiteral("BEGIN,00012.90:0003"));
  EXPECT_EQ(lines.value(9), QStringLiteral("BEGIN,00100.00:0004"));
  EXPECT_EQ(lines.value(12), QStringLiteral("BEGIN,01200.50:0005"));
  EXPECT_EQ(lines.value(15), QStringLiteral("BEGIN,01201.50:0006"));
  // Read back by the layout's reader: each section under its own station, to the centimetre.
  TextReader in;
  ASSERT_TRUE(in.open(begin.path(QStringLiteral("out.txt"))));
  BeginSectionReader reader(in, VerticalLayout::Begin, begin.path(QStringLiteral("out.txt")));
  VerticalSection section;
  std::vector<double> stations;
  while (reader.next(section)) stations.push_back(StationValueSigned(section.station()).value_or(-1));
  const std::vector<double> expected{12.13, 12.5, 12.9, 100, 1200.5, 1201.5};
  ASSERT_EQ(stations.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(stations[i], expected[i], 1e-9) << i;

  // Road design: K = 1 leaves the left line its count alone.
  ConversionRun hdm(QStringLiteral("cgh"), QStringLiteral("0+000,3,1,0,95.06,1.59,95.00,5.0,95.30\n"),
                    QStringLiteral("hdm"));
  hdm.run();
  EXPECT_EQ(hdm.out(), QStringLiteral("0.000\n 0  \n 2  1.590 -0.060 3.410 0.300\n"));
}

TEST(FormatConversion, CentreRelativeAndReclamationSources) {
  // hsy: sorted with its codes, rebased, tokens rebuilt; K as read.
  ConversionRun hsy(QStringLiteral("hsy"), QStringLiteral("0+000,3,2,5,90,-5,91,0,92\n"), QStringLiteral("shu"));
  hsy.run();
  EXPECT_EQ(hsy.out(), QStringLiteral("0+000, 3 , 2 \n0, 91 \n5, 92 \n10, 90 \n"));

  // nky: one duplicate, no zero point; both ignored, written 0, 0, 5.
  ConversionRun nky(QStringLiteral("nky"), QStringLiteral("0+100,95.20,3\n-2,95.0\n-2,95.2\n3,95.1\n"),
                    QStringLiteral("cgh"));
  nky.ui.answer(Answer::Ignore).answer(Answer::Ignore);
  nky.run();
  EXPECT_EQ(nky.messages().mid(0, 2), (QStringList{QStringLiteral("数据格式转换提示|0+100距离输入重复-2"),
                                                   QStringLiteral("数据格式转换提示|0+100没有零点输入")}));
  EXPECT_EQ(nky.out(), QStringLiteral("0+100, 3 , 3 ,0.0,95.00,0.0,95.20,5.0,95.10\n"));

  // nkyhd: point lines read as lines, the code after the second comma kept with its point; the header
  // written as the layout's readers take it.
  ConversionRun hd(QStringLiteral("nkyhd"), QStringLiteral("00100,95.2,3\n-2,95.0,\n0,95.2,dx\n3,95.1,\n"),
                   QStringLiteral("nkyhd"));
  hd.job.standardStations = false;
  hd.job.StartStationText = QStringLiteral("1");
  hd.job.EndStationText = QStringLiteral("5");
  hd.run();
  EXPECT_EQ(hd.out(), QStringLiteral("00100,95.20, 3 \n-2.0,95.00,\n0.0,95.20,dx\n3.0,95.10,\n"));
}

TEST(FormatConversion, ChecksAndAnswers) {
  // cgh: one pair out of order, written in its read order.
  ConversionRun order(QStringLiteral("cgh"), QStringLiteral("0+000,4,1,0,90,5,91,3,92,8,93\n"), QStringLiteral("cgh"),
                      QStringLiteral("o.cgh"));
  order.ui.answer(Answer::Ignore);
  order.run();
  EXPECT_EQ(order.messages().value(0), QStringLiteral("数据格式转换提示|0+000距离输入输倒\r 5-- 3"));
  EXPECT_EQ(order.out(QStringLiteral("o.cgh")), QStringLiteral("0+000, 4 , 1 ,0.0,90.00,5.0,91.00,3.0,92.00,8.0,93.00\n"));

  struct Case {
    Answer answer;
    QString k;
    bool ended;
  } cases[] = {{Answer::Yes, QStringLiteral(" 4 "), false},
               {Answer::No, QStringLiteral(" 3 "), false},
               {Answer::Cancel, QString(), true}};
  for (const Case& c : cases) {
    ConversionRun dx(QStringLiteral("ccl"), QStringLiteral("0+000,4,3,0,90,5,91,8,92,12dx,93,QWG,0,0\n0+050,1,1,0,90,QWG,0,0\n"),
                     QStringLiteral("cgh"), QStringLiteral("o.cgh"));
    dx.ui.answer(c.answer);
    dx.run();
    EXPECT_EQ(dx.messages().value(0),
              QStringLiteral("数据格式转换提示|0+000中心点序与中线字符标定位置不一致： 3-- 4\r\n    是否进行改正?"));
    EXPECT_EQ(dx.ui.messages().front().buttons, Buttons::YesNoCancel);
    if (c.ended) {
      EXPECT_EQ(dx.messages().size(), 1);
      EXPECT_EQ(dx.out(QStringLiteral("o.cgh")), QString());
      EXPECT_EQ(dx.port.cleared, 0);
    } else {
      EXPECT_TRUE(dx.out(QStringLiteral("o.cgh")).startsWith(QStringLiteral("0+000, 4 ,") + c.k + QLatin1Char(',')));
    }
  }
}

TEST(FormatConversion, ReadersNameMarkersAndRefuseWhatTheyCannotHold) {
  // A marker in the range has no place in a target layout: named, nothing written, no splitter's
  // box about its "P" first. One before the start is no record of the run.
  for (const char* marker : {"P", "PP"}) {
    ConversionRun markers(QStringLiteral("ccl"),
                          QStringLiteral("0+100,%1\n0+200,2,1,0,90,5,91,QWG,0,0\n").arg(QLatin1String(marker)),
                          QStringLiteral("cgh"), QStringLiteral("o.cgh"));
    markers.run();
    EXPECT_FALSE(QFileInfo::exists(markers.path(QStringLiteral("o.cgh"))));
    EXPECT_EQ(markers.messages(),
              QStringList{QStringLiteral("数据格式转换提示|断面 0+100 是标记记录（%1），转换的目标格式不能保存标记记录，转换停止。")
                              .arg(QLatin1String(marker))});
  }
  ConversionRun before(QStringLiteral("ccl"), QStringLiteral("0+100,PP\n0+200,2,1,0,90,5,91,QWG,0,0\n"),
                       QStringLiteral("cgh"), QStringLiteral("o.cgh"));
  before.job.StartStationText = QStringLiteral("0+150");
  before.run();
  EXPECT_EQ(before.out(QStringLiteral("o.cgh")), QStringLiteral("0+200, 2 , 1 ,0.0,90.00,5.0,91.00\n"));

  // A station ending in a letter cannot be ignored: the run ends and zhuanhuan is shown.
  ConversionRun illegal(QStringLiteral("ccl"), QStringLiteral("0+100ABCDE,2,1,0,90,5,91,QWG,0,0\n"), QStringLiteral("cgh"),
                        QStringLiteral("o.cgh"));
  illegal.ui.answer(Answer::Ok).answer(Answer::Ignore).answer(Answer::Ignore).answer(Answer::Ok);
  illegal.run();
  const QStringList m = illegal.messages();
  ASSERT_EQ(m.size(), 4);
  EXPECT_EQ(m[0], QStringLiteral("代码是否定义错误提示！|0+100ABCDE 发现了5个字符组成的代码，没有意义了，请检查数据的正确性：\rABCDE"));
  EXPECT_EQ(m[1], QStringLiteral("桩号后字符是否合理判断|0+100ABCDE --- ABCDE\r字符没有定义，无法正常使用：桩号 0+100ABCDE"));
  EXPECT_EQ(m[2], QStringLiteral("数据格式转换提示|0+100ABCDE位置字符非法输入E"));
  EXPECT_EQ(m[3], QStringLiteral("Velmora|该问题不能忽略，返回修改数据"));
  EXPECT_EQ(illegal.port.zhuanhuan, 1);
  EXPECT_EQ(illegal.port.cleared, 0);

  struct Case {
    const char* what;
    QString source, text, message;
  } cases[] = {
      {"over 300 points", QStringLiteral("ccl"), QStringLiteral("0+000,301,1,0,90\n"),
       QStringLiteral("断面 0+000 的点数 301 超过了上限 300。转换停止。")},
      {"cut short", QStringLiteral("ccl"), QStringLiteral("0+000,3,1,0,90,5\n"),
       QStringLiteral("断面 0+000 的数据不完整：文件在该断面中间结束。转换停止。\r文件 %SRC% 在第 1 行结束。")},
      // A record with a field too many: the next "record" starts at that field. The stop names the
      // record before and the token read as its station, apart from the closing words; a fault that
      // ends with its full stop keeps it (one stop, one text).
      {"out of step", QStringLiteral("cgh"), QStringLiteral("0+000,2,1,0,95,5,96,0+025\n0+050,2,1,0,95,5,97\n"),
       QStringLiteral("断面 0+000 之后的记录（桩号位置为 0+025）的点数位置不是数字：0+050，转换停止。")},
      {"first record misread", QStringLiteral("cgh"), QStringLiteral("0+000,2,K0+100,0,95,5,96\n"),
       QStringLiteral("断面 0+000 的中桩序号位置不是数字：K0+100，转换停止。")},
      {"reclamation out of step", QStringLiteral("nky"), QStringLiteral("0+000,90,1\n0,90\n5\n0+050,90.5,1\n"),
       QStringLiteral("断面 0+000 之后的记录（桩号位置为 5）的总点数 90.5 不是 1 到 300 之间的整数。转换停止。")},
      {"reclamation cut short", QStringLiteral("nky"), QStringLiteral("0+000,90,3\n-1,90\n"),
       QStringLiteral("断面 0+000 的数据不完整：文件在该断面中间结束。转换停止。\r文件 %SRC% 在第 2 行结束。")},
      // Past its counts a record was read in step: after other records it is named by its own station.
      {"a point after a record", QStringLiteral("cgh"), QStringLiteral("0+000,2,1,0,95,5,96\n0+100,2,1,0,95,5,8O\n"),
       QStringLiteral("断面 0+100 的第 2 点高程不是数字：8O，转换停止。")},
      {"cut short after a record", QStringLiteral("cgh"), QStringLiteral("0+000,2,1,0,95,5,96\n0+100,2,1,0,95\n"),
       QStringLiteral("断面 0+100 的数据不完整：文件在该断面中间结束。转换停止。\r文件 %SRC% 在第 2 行结束。")},
      {"reclamation point line without its comma", QStringLiteral("nkyhd"),
       QStringLiteral("00000,95.2,1\n0,95.2,\n00100,96.0,2\n0,96.0,\n7.5\n"),
       QStringLiteral("断面 00100 的测点行没有逗号，数据读取紊乱。转换停止。\r错误在文件 %SRC% 第 5 行。")},
      {"reclamation point line without its comma inside the file", QStringLiteral("nkyhd"),
       QStringLiteral("00000,95.2,2\n0,95.2,\n7.5\n00100,96.0,1\n0,96.0,\n"),
       QStringLiteral("断面 00000 的测点行没有逗号，数据读取紊乱。转换停止。")},
      // A depth the targets write as a number is one ("x" was written as 0).
      {"depth no number", QStringLiteral("ccl"), QStringLiteral("0+000,2,1,0,95,5,96,SZY_GL,x,1\n"),
       QStringLiteral("断面 0+000 的 SZY_GL 第 1 个值“x”不是数字，转换停止。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConversionRun r(c.source, c.text, QStringLiteral("cgh"), QStringLiteral("o.cgh"));
    r.run();
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("数据格式转换提示|") +
                                        QString(c.message).replace(QStringLiteral("%SRC%"), r.path(QStringLiteral("src.txt")))});
    EXPECT_EQ(r.port.cleared, 0);
  }
}

TEST(FormatConversion, RangeAndEndMessages) {
  const QString five = QStringLiteral(
      "0+000,2,1,0,90,5,91,QWG,0,0\n0+100,2,1,0,90,5,91,QWG,0,0\n0+200,2,1,0,90,5,91,QWG,0,0\n"
      "0+300zdx,2,1,0,90,5,91,QWG,0,0\n0+400,2,1,0,90,5,91,QWG,0,0\n");
  ConversionRun exact(QStringLiteral("ccl"), five, QStringLiteral("cgh"), QStringLiteral("o.cgh"));
  exact.job.EndStationText = QStringLiteral("0+300");
  exact.run();
  EXPECT_EQ(exact.out(QStringLiteral("o.cgh")).count(QLatin1Char('\n')), 4);
  EXPECT_TRUE(exact.messages().back().startsWith(kEndTitle + QStringLiteral("|计算数据终点桩号 : 0+300\r")));

  ConversionRun past(QStringLiteral("ccl"), five, QStringLiteral("cgh"), QStringLiteral("o.cgh"));
  past.job.EndStationText = QStringLiteral("0+250");
  past.run();
  // The typed end lies between two sections: the run ends after the last one before it, and nothing
  // past it is written.
  EXPECT_EQ(past.out(QStringLiteral("o.cgh")).count(QLatin1Char('\n')), 3);
  EXPECT_FALSE(past.out(QStringLiteral("o.cgh")).contains(QStringLiteral("0+300")));
  EXPECT_TRUE(past.messages().back().startsWith(kEndTitle + QStringLiteral("|计算数据终点桩号 : 0+200\r")));
  EXPECT_EQ(past.port.cleared, 1);

  ConversionRun numbered(QStringLiteral("ccl"), five, QStringLiteral("begin"), QStringLiteral("o.hdm"));
  numbered.job.standardStations = false;
  numbered.job.StartStationText = QStringLiteral("3");
  numbered.job.EndStationText = QStringLiteral("5");
  numbered.run();
  EXPECT_EQ(numbered.out(QStringLiteral("o.hdm")).count(QStringLiteral("BEGIN")), 3);

}

// Nothing to convert (an empty file, blank lines, a start after the last section, in one file or
// one file a section): one message naming the file and the range, no file written or replaced, no
// end of a conversion announced.
TEST(FormatConversion, NothingConvertedWritesNothing) {
  const QString two = QStringLiteral("0+000,2,1,0,90,5,91,QWG,0,0\n0+100,2,1,0,90,5,91,QWG,0,0\n");
  struct Case {
    const char* name;
    QString text;
    const char* target;
    const char* start;
  };
  for (const Case& c : {Case{"empty file", QString(), "cgh", "0+000"}, Case{"blank lines", QStringLiteral("\n \n"), "hsy", "0+000"},
                        Case{"start after the last", two, "cgh", "5+000"}, Case{"one file a section", two, "gsy", "5+000"}}) {
    SCOPED_TRACE(c.name);
    ConversionRun r(QStringLiteral("ccl"), c.text, QString::fromLatin1(c.target), QStringLiteral("o.txt"));
    r.job.StartStationText = QString::fromLatin1(c.start);
    WriteBytes(r.path(QStringLiteral("o.txt")), "earlier\r\n");
    r.run();
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("数据格式转换提示|") +
                                        NothingToDoMessage(r.job.RawFileName, QString::fromLatin1(c.start),
                                                           QStringLiteral("30+000"))});
    EXPECT_EQ(ReadBytes(r.path(QStringLiteral("o.txt"))), QByteArray("earlier\r\n"));
    EXPECT_EQ(QDir(r.path(QString())).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(r.port.cleared, 0);
  }
}

TEST(FormatConversion, PerSectionFiles) {
  ConversionRun gsy(QStringLiteral("ccl"),
                    QStringLiteral("0+100,2,1,0,90,5,91.2,QWG,0,0\n0+200,2,1,0,90,5,91,QWG,0,0\n 0+300 ,2,1,0,90,5,91,QWG,0,0\n"),
                    QStringLiteral("gsy"), QStringLiteral("x.txt"));
  gsy.run();
  EXPECT_EQ(gsy.out(QStringLiteral("0+100.txt")), QStringLiteral(" 1 ,0.0,90.00\n 2 ,5.0,91.20\n"));
  EXPECT_TRUE(QFileInfo::exists(gsy.path(QStringLiteral("0+300.txt"))));
  EXPECT_EQ(gsy.messages().back(), kEndTitle + QStringLiteral("|分解数据终点桩号 : 0+300\r共分解横断面个数=  3"));

  // A station that is no plain file name ends the run with a message naming it.
  ConversionRun bad(QStringLiteral("ccl"), QStringLiteral("../0+100,2,1,0,90,5,91,QWG,0,0\n"), QStringLiteral("gsy"),
                    QStringLiteral("x.txt"));
  bad.job.standardStations = false;
  bad.job.StartStationText = QStringLiteral("1");
  bad.run();
  EXPECT_EQ(bad.messages(), QStringList{QStringLiteral("数据格式转换提示|桩号 ../0+100 不能作为文件名，转换停止。")});
  EXPECT_EQ(QDir(bad.path(QString())).entryList(QDir::Files), QStringList{QStringLiteral("src.txt")});
  // A station of thousands of characters is quoted as a short excerpt, not as a screenful.
  const QString longStation = QStringLiteral("../") + QString(5000, QLatin1Char('7'));
  ConversionRun longBad(QStringLiteral("ccl"), longStation + QStringLiteral(",2,1,0,90,5,91,QWG,0,0\n"),
                        QStringLiteral("gsy"), QStringLiteral("x.txt"));
  longBad.job.standardStations = false;
  longBad.job.StartStationText = QStringLiteral("1");
  longBad.run();
  EXPECT_EQ(longBad.messages(), QStringList{QStringLiteral("数据格式转换提示|桩号 ") + ShortExcerpt(longStation) +
                                            QStringLiteral(" 不能作为文件名，转换停止。")});

  // An output name without a folder uses the source's folder.
  ConversionRun bare(QStringLiteral("ccl"), QStringLiteral("0+100,2,1,0,90,5,91,QWG,0,0\n"), QStringLiteral("gsy"));
  bare.job.SaveFileName = QStringLiteral("x");
  bare.run();
  EXPECT_TRUE(QFileInfo::exists(bare.path(QStringLiteral("0+100.txt"))));
}

TEST(FormatConversion, RefusalsBeforeAnythingIsCreated) {
  // An output that is the input under another name: the same path, a symbolic link, a hard link (a
  // name of its own, one device and inode).
  enum class Name { SamePath, SymbolicLink, HardLink };
  for (const Name name : {Name::SamePath, Name::SymbolicLink, Name::HardLink}) {
    SCOPED_TRACE(static_cast<int>(name));
    const QString text = QStringLiteral("0+100,2,1,0,90,5,91,QWG,0,0\n");
    ConversionRun same(QStringLiteral("ccl"), text, QStringLiteral("cgh"));
    const QByteArray src = QFile::encodeName(same.path(QStringLiteral("src.txt")));
    const QString other = same.path(QStringLiteral("other.cgh"));
    same.job.SaveFileName = name == Name::SamePath ? same.path(QStringLiteral("./src.txt")) : other;
    if (name == Name::SymbolicLink) {
      ASSERT_EQ(::symlink(src.constData(), QFile::encodeName(other).constData()), 0);
    }
    if (name == Name::HardLink) {
      ASSERT_EQ(::link(src.constData(), QFile::encodeName(other).constData()), 0);
    }
    same.run();
    EXPECT_EQ(same.messages(),
              QStringList{QStringLiteral("改算为省水院格式|计算后数据存盘文件名与原始文件名重复，请重新选择！")});
    EXPECT_EQ(same.out(QStringLiteral("src.txt")), text);
    if (name == Name::HardLink) {
      EXPECT_TRUE(SameFile(other, same.path(QStringLiteral("src.txt"))));  // the link was not replaced
    }
  }

  ConversionRun missing(QStringLiteral("ccl"), QString(), QStringLiteral("cgh"), QStringLiteral("o.cgh"));
  missing.job.RawFileName = missing.path(QStringLiteral("none.ccl"));
  missing.run();
  EXPECT_EQ(missing.messages(),
            QStringList{QStringLiteral("数据格式转换提示|无法打开源文件：") + missing.job.RawFileName});
  EXPECT_FALSE(QFileInfo::exists(missing.path(QStringLiteral("o.cgh"))));

  ConversionRun shu(QStringLiteral("nky"), QStringLiteral("0+100,90,1\n0,90\n"), QStringLiteral("shu"), QStringLiteral("o.txt"));
  shu.run();
  EXPECT_EQ(shu.messages().size(), 1);
  EXPECT_FALSE(QFileInfo::exists(shu.path(QStringLiteral("o.txt"))));
}

}  // namespace
}  // namespace velmora::test
