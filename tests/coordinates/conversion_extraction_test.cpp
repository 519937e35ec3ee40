// Sokkia, plane, water-depth and GPS72 sources, and the extraction targets.
#include <gtest/gtest.h>

#include "coordinates/conversion_readers.h"
#include "coordinates/conversion_records.h"
#include "conversion_support.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

using test::CheckReaderLines;
using test::ConversionCase;
using test::ReaderCase;

const QString kTab = u"\t"_qs;

TEST(ConversionReaders, SokkiaAndPlanePoints) {
  // sokia takes name, code, north, east and elevation from fields 1, 4, 7, 8 and 9, so 300.1,500.2
  // comes out as 500.2|300.1. A ninth comma has to close the elevation, and a line ending at 45.3
  // is refused. A missing-comma error names the first one not found: 12,x,y has two, so the third
  // is reported. xibuzb2 and xibuzb1 also read north before east, xibuzb3 east before north. A
  // blank xibuzb2 elevation stays empty, while nan and 1e400 are refused as not being numbers.
  CheckReaderLines({
      {"sokia", u"B,anything"_qs, u"skip"_qs},
      {"sokia", u"A"_qs, u"sokia数据转换错误提示/第一个逗号不存在。A"_qs},
      {"sokia", u"a,x,y,c,p,q,1,2,3,"_qs, u"a|c|2|1|3"_qs},
      {"sokia", u"12,x,y,TREE,p,q,300.1,500.2,45.3,,end"_qs, u"12|TREE|500.2|300.1|45.3"_qs},
      {"sokia", u"12,x,y,TREE,p,q,300.1,500.2,45.3"_qs, u"sokia数据格式转换错误提示/第9个逗号不存在。12,x,y,TREE,p,q,300.1,500.2,45.3"_qs},
      {"sokia", u"12,x,y"_qs, u"sokia数据格式转换错误提示/第三个逗号不存在。12,x,y"_qs},
      {"sokia", u"12,x,y,z,p"_qs, u"sokia数据转换错误提示/第五个逗号不存在。12,x,y,z,p"_qs},
      {"sokia", u"12,x,y,z,p,q,r"_qs, u"sokia数据格式转换错误提示/第7个逗号不存在。12,x,y,z,p,q,r"_qs},
      {"sokia", u""_qs, u"sokia数据转换错误提示/第一个逗号不存在。"_qs},
      {"xibuzb2", u"7,100.5,200.5,30.2"_qs, u"7||200.5|100.5|30.2"_qs},
      {"xibuzb2", u"7,100.5,200.5, 30.2,x"_qs, u"Nikon830数据转换错误提示/7点高程不是数字（30.2,x），检查数据：7,100.5,200.5, 30.2,x"_qs},
      {"xibuzb2", u"7,100.5,200.5,10O.5"_qs, u"Nikon830数据转换错误提示/7点高程不是数字（10O.5），检查数据：7,100.5,200.5,10O.5"_qs},
      {"xibuzb2", u"7,100.5,200.5,nan"_qs, u"Nikon830数据转换错误提示/7点高程不是数字（nan），检查数据：7,100.5,200.5,nan"_qs},
      {"xibuzb2", u"7,100.5,200.5,1e400"_qs, u"Nikon830数据转换错误提示/7点高程不是数字（1e400），检查数据：7,100.5,200.5,1e400"_qs},
      {"xibuzb2", u"7,100.5,200.5, "_qs, u"7||200.5|100.5|"_qs},
      {"xibuzb2", u"7,100.5"_qs, u"Nikon830数据转换错误提示/第二个逗号不存在。7,100.5"_qs},
      {"xibuzb1", u"5,100, 200"_qs, u"5||200|100|"_qs},
      {"xibuzb3", u"5,100,200"_qs, u"5||100|200|"_qs},
      {"xibuzb1", u"5,100,200,30"_qs, u"数据转换错误提示/第三个逗号多余，该形式为NO；N，Z 没有高程。5,100,200,30"_qs},
      {"xibuzb3", u"5"_qs, u"数据转换错误提示/第一个逗号不存在。5"_qs},
  });
}

TEST(ConversionReaders, WaterDepths) {
  // datdeep subtracts a depth held in its own sixth field: 100.50 - 2.3 = 98.2. dat_water adds the
  // signed number that follows the code: 100 - 1.2 = 98.8, and of -1.2+0.5 only the first counts.
  // biaozhun-water adds it to the standard level instead of the point's own elevation: 120.5 - 2.5
  // = 118, with the 99 unused; P5 has no depth and keeps its 99. The blank before a computed
  // elevation is part of the expected text.
  CheckReaderLines({
      {"datdeep", u"P1,m,1,2,100.50,2.3"_qs, u"P1|m|1|2|98.2"_qs},
      {"datdeep", u"P1,M,1,2,100.50"_qs, u"cass数据加水深错误提示/第五个不存在逗号。P1,M,1,2,100.50"_qs},
      {"datdeep", u"P1,m,1,2,100.50,2.3,"_qs, u"cass数据加水深错误提示/第6个多余逗号存在，可能数据选错！P1,m,1,2,100.50,2.3,"_qs},
      {"dat_water", u"P1,M-1.2,1,2,100"_qs, u"P1|m|1|2| 98.8"_qs},
      {"dat_water", u"P2,+1.5,1,2,100"_qs, u"P2||1|2| 101.5"_qs},
      {"dat_water", u"P3,s,1,2,100.250"_qs, u"P3|s|1|2| 100.25"_qs},
      {"dat_water", u"P1,zk-1.2+0.5,1,2,100"_qs, u"P1|zk|1|2| 98.8"_qs},
      // The text after a sign is read whole (the code is read lower-cased): two depths after one "+"
      // are no depth, never +0.5.
      {"dat_water", u"P2,zk+0.5-1.2,1,2,100"_qs, u"cass数据转换错误提示/P2点水深不是数字（0.5-1.2），检查数据：P2,zk+0.5-1.2,1,2,100"_qs},
      {"dat_water", u"P2,s-1O.5,1,2,100"_qs, u"cass数据转换错误提示/P2点水深不是数字（1o.5），检查数据：P2,s-1O.5,1,2,100"_qs},
      {"biaozhun-water", u"P2,m+,1,2,100"_qs, u"cass数据转换错误提示/P2点水深为空，检查数据：P2,m+,1,2,100"_qs, 120.5},
      {"dat_water", u"P4,qqq-1,1,2,100"_qs, u"P4||1|2| 99"_qs},
      {"dat_water", u"P1,m-1,1,2,3,4"_qs, u"cass数据转换错误提示/第五个多余逗号存在。P1,m-1,1,2,3,4"_qs},
      {"biaozhun-water", u"P4,m-2.5,1,2,99"_qs, u"P4|m|1|2| 118"_qs, 120.5},
      {"biaozhun-water", u"P5,dx,1,2,99"_qs, u"P5|dx|1|2|99"_qs, 120.5},
  });
}

TEST(ConversionReaders, DepthCountsAndTheDepthWarning) {
  // The four lines share one run, and each ReadCodeDepthPoint call below takes the next of them,
  // so the order of calls and queued answers matters.
  ReaderCase r(u"P1,zk-1.2+0.5,1,2,100\nP6,-9.5,1,2,99\nP7,-9,1,2,99\nP8,+12,1,2,99\n"_qs);
  r.job.SourceLayoutCodeP = CoordinateSource::CodeDepthBelowWaterLevel;
  r.job.StandardWaterLevel = 120.5;
  ASSERT_EQ(ReadCodeDepthPoint(r.run), ReadStep::HandOver);
  // This one line holds two signed numbers: the count stands at 2, while the depth kept is the
  // first, -1.2.
  EXPECT_EQ(r.run.DepthCorrectionCount, 2);
  EXPECT_EQ(r.run.WaterDepth, -1.2);
  // The answer has to be queued before the read that asks. Ignore accepts the depth of P6, giving
  // 120.5 - 9.5 = 111.
  r.ui.answer(Answer::Ignore);
  ASSERT_EQ(ReadCodeDepthPoint(r.run), ReadStep::HandOver);
  EXPECT_EQ(r.run.point.Height, u" 111"_qs);
  ASSERT_EQ(r.ui.messages().size(), 1u);
  EXPECT_EQ(r.ui.messages()[0].text,
            u"P6,-9.5,1,2,99\r\r 代码处输入水深为：9.5\r\r 数据单位是否为米，数值是否正确，请判断！ "_qs);
  EXPECT_EQ(r.ui.messages()[0].title, u"自动计算错误提示！"_qs);
  EXPECT_EQ(r.ui.messages()[0].buttons, Buttons::AbortRetryIgnore);
  ASSERT_EQ(ReadCodeDepthPoint(r.run), ReadStep::HandOver);  // exactly 9: no warning
  EXPECT_EQ(r.ui.messages().size(), 1u);
  // P8 has +12: the warning goes by the size of the number, not its sign. Retry ends the run with
  // a second message, which makes three in all: the warning for P6, the warning for P8 and the
  // stop notice.
  r.ui.answer(Answer::Retry);
  EXPECT_EQ(ReadCodeDepthPoint(r.run), ReadStep::Stop);
  ASSERT_EQ(r.ui.messages().size(), 3u);
  EXPECT_EQ(r.ui.messages()[2].text, u"终止运行，请核实水下数据是否准确。"_qs);
  EXPECT_EQ(r.ui.messages()[2].title, u"自动计算水深错误提示！"_qs);
}

TEST(ConversionReaders, Gps72Files) {
  // A tab-separated line: the name is the second field, the fifth holds east and north parted by a
  // blank, and the sixth is the elevation with its unit, which the reader drops. The text after
  // the last tab shows that the elevation field is closed.
  const QString waypoint = u"Waypoint\t001\t\tx y\t330287 5293059\t68 m\tmore"_qs;
  // Lines that do not start with "Waypoint", spelt with the capital, are skipped, whereas one that
  // does has to have its tabs. Leading blanks go first, so " Waypoint 1" is tested and quoted
  // without its blank. GPS72_jd carries no elevation and gets 99.99. In GPS72_hj the elevation is
  // field 4 and the coordinates are fields 13 and 14, so the thirteenth comma is the last one
  // needed.
  CheckReaderLines({
      {"GPS72TXT", u"Header\tName"_qs, u"skip"_qs},
      {"GPS72TXT", u"waypoint\t1\t2"_qs, u"skip"_qs},
      {"GPS72TXT", u"  "_qs, u"skip"_qs},
      {"GPS72TXT", waypoint, u"001||330287|5293059|68"_qs},
      {"GPS72TXT", u"Waypoint\t001\t\tx y\t330287 5293059\t68"_qs,
       u"手持机数据转换错误提示/第8个逗号不存在。\r\nWaypoint\t001\t\tx y\t330287 5293059\t68"_qs},
      {"GPS72TXT", u" Waypoint 1"_qs, u"GPS72手持机数据转换错误提示!/行数据应该有制表符，但第一个制表符不存在。\r\nWaypoint 1"_qs},
      {"GPS72TXT", u"Waypoint\t1\t2"_qs, u"sokia数据转换错误提示/第三个制表符不存在。\r\nWaypoint\t1\t2"_qs},
      {"GPS72", u"1,P1,a,b,330287,5293059,68,x"_qs, u"P1||330287|5293059|68"_qs},
      {"GPS72", u"1 P1"_qs, u"手持机数据转换错误提示/第一个空格不存在。1 P1"_qs},
      {"GPS72", u"1,P1,a,b,330287,5293059,68"_qs, u"手持机数据转换错误提示/第7个逗号不存在。1,P1,a,b,330287,5293059,68"_qs},
      {"GPS72_zw", u"北山,a,b,330287,5293059,68,x"_qs, u"北山||330287|5293059|68"_qs},
      {"GPS72_zw", u"北山,a,b"_qs, u"sokia数据转换错误提示/第三个逗号不存在。北山,a,b"_qs},
      {"GPS72_zw", u"北山,a,b,330287,5293059,68"_qs, u"手持机数据转换错误提示/第6个逗号不存在。北山,a,b,330287,5293059,68"_qs},
      {"GPS72_jd", u"5,330287,5293059,"_qs, u"5||330287|5293059|99.99"_qs},
      {"GPS72_jd", u"5,330287,5293059"_qs, u"GPS72手持机航迹数据转换错误提示/第三个逗号不存在。5,330287,5293059"_qs},
      {"GPS72_hj", u"1,2008-10-28,10:17:31,68,m,122,m,0:01:09,6,kph,15°,真,330287, 5293059"_qs,
       u"1||330287|5293059|68"_qs},
      {"GPS72_hj", u"1,2008-10-28,10:17:31,68,m,122,m,0:01:09,6,kph,15°,真,330287"_qs,
       u"GPS72手持机航迹数据转换错误提示/第13个逗号不存在。"_qs +
           ShortExcerpt(u"1,2008-10-28,10:17:31,68,m,122,m,0:01:09,6,kph,15°,真,330287"_qs)},
  });
}

TEST(ConversionReaders, DetailPointsCountOncePerPoint) {
  ConversionCase c(u"xibuzb2"_qs, u"cass"_qs);
  // The blank second line must not count: four lines, three points.
  c.run(u"1,1,2,3\n\n2,1,2,3\n3,1,2,3\n"_qs);
  ASSERT_EQ(c.ui.messages().size(), 1u);
  EXPECT_TRUE(c.ui.messages()[0].text.contains(u"本次共进行转换行数： 3"_qs));
}

TEST(ConversionWriters, Extractions) {
  struct Case {
    const char* target;
    QString input;
    QString written;
    QString report;  // the count part of the report
  };
  // One input serves all targets. The codes vary in case and blanks on purpose, A1 has no
  // elevation, and 0+100 with code n is the section title that the cs target needs for the points
  // after it.
  const QString sections =
      u"0+100,n,1,2,3\nA1,zpj,1,2,\nA2, ZPJ ,1,2,3\nA3,Zpj,1,2,3\nA4,ypj,1,2,3\n12,w,512.6,345.1,40\n"
      u"13,hz,1,2,3\n14,hy,1,2,3\n15,m,1,2,3\n16,zk,1,2,3\n17,dx,1,2,3\n"_qs;
  // Codes match whatever their case and outer blanks and are written lower-case, so "A2, ZPJ ,"
  // becomes "A2,zpj,". A missing elevation does not keep A1 out. name_w puts the code w before the
  // name while dx-zz leaves the line in its order. cs joins name and code and puts the section
  // title in the code's place: 13 with hz under 0+100 gives "13hz,0+100". The blank before 行 in
  // the report differs between targets.
  const Case cases[] = {
      {"zpj", sections, u"A1,zpj,1,2,\nA2,zpj,1,2,3\nA3,zpj,1,2,3\n"_qs, u"共有: 3 行"_qs},
      {"ypj", sections, u"A4,ypj,1,2,3\n"_qs, u"共有: 1 行"_qs},
      {"zypj", sections, u"A1,zpj,1,2,\nA2,zpj,1,2,3\nA3,zpj,1,2,3\nA4,ypj,1,2,3\n"_qs, u"共有: 4 行"_qs},
      {"m", sections, u"15,m,1,2,3\n"_qs, u"共有: 1 行"_qs},
      {"zk", sections, u"16,zk,1,2,3\n"_qs, u"共有: 1行"_qs},
      {"name", sections, u"0+100,n,1,2,3\n"_qs, u"共有: 1行"_qs},
      {"name_w", sections, u"0+100,n,1,2,3\nw,12,512.6,345.1,40\n"_qs, u"共有: 2行"_qs},
      {"dx-zz", sections, u"0+100,n,1,2,3\n12,w,512.6,345.1,40\n17,dx,1,2,3\n"_qs, u"共有: 3行"_qs},
      {"cs", sections, u"13hz,0+100,1,2,3\n14hy,0+100,1,2,3\n"_qs, u"共有: 2行"_qs},
  };
  for (const Case& k : cases) {
    ConversionCase c(u"CASS"_qs, QString::fromLatin1(k.target));
    EXPECT_EQ(c.run(k.input), k.written) << k.target;
    ASSERT_EQ(c.ui.messages().size(), 1u) << k.target;
    EXPECT_TRUE(c.ui.messages()[0].text.contains(k.report)) << k.target << " " << c.ui.messages()[0].text.toStdString();
  }
}

TEST(ConversionWriters, CustomCode) {
  ConversionCase zk(u"CASS"_qs, u"selfcode"_qs);
  // The custom code is compared without regard to case: zk picks the point coded ZK.
  zk.job.CustomCodeText = u"zk"_qs;
  EXPECT_EQ(zk.run(u"1,ZK,1,2,3\n2,dx,1,2,3\n"_qs), u"1,zk,1,2,3\n"_qs);
  EXPECT_EQ(zk.ui.messages().back().title, u"数据提取完成"_qs);
  ConversionCase n(u"CASS"_qs, u"selfcode"_qs);
  n.job.CustomCodeText = u"n"_qs;
  EXPECT_EQ(n.run(u"1,n,1,2,3\n"_qs), u"<none>"_qs);  // nothing extracted: no file, not an empty one
  // The file has a point, none with the code: not told that it holds no data.
  EXPECT_TRUE(n.ui.messages().back().text.contains(u"中没有可提取的点（共读取 1 个点），没有生成文件。"_qs))
      << n.ui.messages().back().text.toStdString();
  // Nothing written: the box does not carry the title of a finished extraction.
  EXPECT_EQ(n.ui.messages().back().title, u"坐标格式转换"_qs);
  // Only a blank line, so no point is read at all: this has its own message, unlike a file whose
  // points do not match.
  ConversionCase empty(u"CASS"_qs, u"selfcode"_qs);
  empty.job.CustomCodeText = u"zk"_qs;
  EXPECT_EQ(empty.run(u"\n"_qs), u"<none>"_qs);
  EXPECT_TRUE(empty.ui.messages().back().text.startsWith(u"文件中没有数据："_qs));
  EXPECT_EQ(empty.ui.messages().back().title, u"坐标格式转换"_qs);
  // The ordinary CASS target refuses an empty file under the same title as the extraction.
  ConversionCase cass(u"CASS"_qs, u"cass"_qs);
  EXPECT_EQ(cass.run(u"\n"_qs), u"<none>"_qs);
  EXPECT_EQ(cass.ui.messages().back().title, u"坐标格式转换"_qs);
}

TEST(ConversionWriters, ToesByStationWarnAtTheSecondToeOfASection) {
  ConversionCase c(u"CASS"_qs, u"zpj_zhdaitidiaohao"_qs);
  // Each toe's name is replaced by the title of the section it lies in. A0 comes before any title
  // and gets an empty name. A2 is the second toe under 0+100 and raises the warning, yet it is
  // still written; the title 0+120 starts the count again, so B1 raises none.
  EXPECT_EQ(c.run(u"A0,zpj,1,2,3\n0+100,n,1,2,3\nA1,zpj,1,2,3\nA2,zpj,1,2,3\n0+120,n,1,2,3\nB1,zpj,1,2,3\n"_qs),
            u",zpj,1,2,3\n0+100,zpj,1,2,3\n0+100,zpj,1,2,3\n0+120,zpj,1,2,3\n"_qs);
  // The warning comes up while the lines are read, the report after them, hence this order.
  ASSERT_EQ(c.ui.messages().size(), 2u);
  EXPECT_EQ(c.ui.messages()[0].text, u"0+100 横断面下出现了  2 个左坡脚字符\r坐标数据是否存在问题。"_qs);
  EXPECT_EQ(c.ui.messages()[0].title, u"提取左坡脚信息提示！"_qs);
  EXPECT_EQ(c.ui.messages()[1].text, u"提取左坡脚完成,点号被相应的桩号代替！\r共有: 4 行\r存盘文件名 "_qs + c.outputPath());
}

TEST(ConversionWriters, PointRange) {
  const QString points = u"P1,n,1,2,3\nP2,dx,1,2,3\nP3,dx,1,2,3\nP4,dx,1,2,3\nP5,zk,1,2,3\nP6,dx,1,2,3\n"_qs;
  ConversionCase c(u"CASS"_qs, u"hdm"_qs);
  // The ends are typed in lower case and still find P3 and P5. Both ends belong to the range, and
  // points between them are taken whatever their code.
  c.job.StartStationText = u"p3"_qs;
  c.job.EndStationText = u"p5"_qs;
  EXPECT_EQ(c.run(points), u"P3,dx,1,2,3\nP4,dx,1,2,3\nP5,zk,1,2,3\n"_qs);
  ASSERT_EQ(c.ui.messages().size(), 1u);
  EXPECT_EQ(c.ui.messages()[0].text, u"完成横断面坐标数据提取！\r共有: 3行\r存盘文件名 "_qs + c.outputPath());
  EXPECT_EQ(c.ui.messages()[0].title, u"横断面坐标数据提取"_qs);
  // The status repeats the ends as typed, p3 and p5, not as the file spells them.
  EXPECT_EQ(c.port.status, u"刚完成：ZK 断面坐标数据摘取，起止点：p3 - p5。"_qs);
  EXPECT_FALSE(c.port.calls.contains(u"clearInput"_qs));

  ConversionCase missing(u"CASS"_qs, u"hdm"_qs);
  missing.job.StartStationText = u"p9"_qs;
  missing.job.EndStationText = u"p5"_qs;
  EXPECT_EQ(missing.run(points), u"<none>"_qs);  // refused: no file, not an empty one
  ASSERT_EQ(missing.ui.messages().size(), 1u);
  EXPECT_EQ(missing.ui.messages()[0].text, u"点号输入错误,或者数据类型选择错误！"_qs);
  EXPECT_EQ(missing.ui.messages()[0].title, u"提取横断面点号错误提示！"_qs);
  // The refusal moves the focus to an input box and makes no other call on the port.
  EXPECT_EQ(missing.port.calls, QStringList{u"focusText6"_qs});

  // An end point before the start point, or none at all, would run the range to the end of the
  // file: refused naming both, nothing written (it wrote everything to the end under "完成").
  struct Range {
    const char* source;
    const char* target;
    const char* start;
    const char* end;
  } ranges[] = {{"dat_water", "hdm", "p4", "p2"}, {"CASS", "hdm", "p3", "p9"}, {"CASS", "dyzd", "p3", "p9"}};
  // In the first row p2 exists but lies before p4. The end is looked for only after the start, so
  // it counts as not found, just like p9, which is nowhere in the file. Both range targets, hdm
  // and dyzd, have to refuse.
  for (const Range& r : ranges) {
    SCOPED_TRACE(std::string(r.target) + " " + r.start + " " + r.end);
    ConversionCase late(QString::fromLatin1(r.source), QString::fromLatin1(r.target));
    late.job.StartStationText = QString::fromLatin1(r.start);
    late.job.EndStationText = QString::fromLatin1(r.end);
    EXPECT_EQ(late.run(points), u"<none>"_qs);
    ASSERT_EQ(late.ui.messages().size(), 1u);
    EXPECT_TRUE(late.ui.messages()[0].text.startsWith(u"终点点号“%1”在起点点号“%2”之后没有找到"_qs.arg(
        QString::fromLatin1(r.end), QString::fromLatin1(r.start))))
        << late.ui.messages()[0].text.toStdString();
  }
}

TEST(ConversionGoldens, DepthRunAndRangeRun) {
  {
    ConversionCase c(u"dat_water"_qs, u"cass"_qs);
    // The run brings up one message before its report, and this answer lets it go on to write the
    // file.
    c.ui.answer(Answer::Ignore);
    // An elevation correction is set as well, so the stored file fixes the result of depth and
    // correction together.
    c.job.ShiftH = 0.25;
    const QString out = c.run(test::ReadGbk(test::DataPath(VELMORA_TEST_DATA, u"water.dat"_qs)));
    EXPECT_TRUE(test::FilesEqual(c.outputPath(), test::DataPath(VELMORA_TEST_DATA, u"water_cass.dat"_qs)));
    ASSERT_EQ(c.ui.messages().size(), 2u);
    EXPECT_EQ(c.ui.messages()[1].text,
              u"转换完成！\r\r本次共进行转换行数： 5\r\r其中进行水深改正点数： 4\r\r数据文件存在非定义编码个数：  1"_qs);
  }
  {
    // A depth is added to the point's own elevation: a point measured without one is refused naming
    // it (0.3 written for it was ground nobody measured), nothing written; without a depth an empty
    // elevation stays empty.
    ConversionCase c(u"dat_water"_qs, u"cass"_qs);
    // W1 is good and is read first, yet no file appears: a refused line discards the whole output.
    EXPECT_EQ(c.run(u"W1,dx,1,2,100.5\nW5,zk+0.3,3,4,\n"_qs), u"<none>"_qs);
    ASSERT_EQ(c.ui.messages().size(), 1u);
    EXPECT_TRUE(c.ui.messages()[0].text.contains(u"W5"_qs)) << c.ui.messages()[0].text.toStdString();
    ConversionCase dry(u"dat_water"_qs, u"cass"_qs);
    EXPECT_EQ(dry.run(u"W1,dx,1,2,100.5\nW5,zk,3,4,\n"_qs), u"W1,dx,1.000,2.000,100.500\nW5,zk,3.000,4.000,\n"_qs);
  }
  {
    // Two depths after one sign stop the run naming the point: nothing is written.
    ConversionCase c(u"dat_water"_qs, u"cass"_qs);
    EXPECT_EQ(c.run(u"W1,dx,1,2,3\nW2,zk+0.5-1.2,1,2,100\n"_qs), u"<none>"_qs);
    ASSERT_FALSE(c.ui.messages().empty());
    EXPECT_TRUE(c.ui.messages().back().text.startsWith(u"W2点水深不是数字（0.5-1.2）"_qs)) << c.ui.messages().back().text.toStdString();
  }
  {
    ConversionCase c(u"CASS"_qs, u"hdm"_qs);
    c.job.StartStationText = u"0+100"_qs;
    c.job.EndStationText = u"4"_qs;
    // The stored file fixes what a north correction does to an extracted range, which the
    // PointRange test leaves open because it sets none.
    c.job.ShiftN = 1;
    c.run(test::ReadGbk(test::DataPath(VELMORA_TEST_DATA, u"points.dat"_qs)));
    EXPECT_TRUE(test::FilesEqual(c.outputPath(), test::DataPath(VELMORA_TEST_DATA, u"points_range.dat"_qs)));
  }
}

}  // namespace
}  // namespace velmora
