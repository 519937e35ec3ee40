// Line library, road sections, BEGIN and profile texts, instrument files.
#include <gtest/gtest.h>

#include "coordinates/conversion_records.h"
#include "conversion_support.h"
#include "platform/file_messages.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

using test::ConversionCase;

QString Golden(const char* name) { return test::DataPath(VELMORA_TEST_DATA, QString::fromUtf8(name)); }

TEST(ConversionLineLibrary, CassPairsBecomeRecordsAndBack) {
  ConversionCase save(u"CASS_2line"_qs, u"SaveHCLineK"_qs);
  EXPECT_EQ(save.run(u"P1L,zd,100,200,50\nP1R,yd,110,210,\n"_qs, u"lib.lns"_qs),
            u"@zd,-,1,0.000,0.000,P1L,-,200,100,0.000,P1R,-,210,110,0.000\n"_qs);
  ASSERT_EQ(save.ui.messages().size(), 1u);
  EXPECT_EQ(save.ui.messages()[0].text,
            u"CASS数据转换成华测直线库   1 行 *.LNS 格式数据！\r存盘文件名： "_qs + save.outputPath(u"lib.lns"_qs));

  // A blank second line drops the pair, and the line after it starts a new one.
  ConversionCase dropped(u"CASS_2line"_qs, u"SaveHCLineK"_qs);
  EXPECT_EQ(dropped.run(u"A,,1,2,3\n\n0+100L,,1,-2,3\n0+100R,,4,5,6\n"_qs, u"lib.lns"_qs),
            u"@0+100L0+100R,-,1,0.000,0.000,0+100L,-,-2,1,0.000,0+100R,-,5,4,0.000\n"_qs);
  ASSERT_EQ(dropped.ui.messages().size(), 2u);
  EXPECT_EQ(dropped.ui.messages()[0].text, u"0+100L北坐标出现异常: -2"_qs);

  // A file that ends after the first point of a pair would lose that point under the end message:
  // refused naming it, nothing written, with or without a final line end.
  for (const QString& end : {u"\n"_qs, QString()}) {
    ConversionCase lone(u"CASS_2line"_qs, u"SaveHCLineK"_qs);
    EXPECT_EQ(lone.run(u"P1L,zd,100,200,50\nP1R,yd,110,210,\nlast,x,1,2,3"_qs + end, u"lib.lns"_qs), u"<none>"_qs);
    ASSERT_EQ(lone.ui.messages().size(), 1u);
    EXPECT_EQ(lone.ui.messages()[0].text,
              u"文件在点 last 之后结束，它没有配对的第二个点（直线库的每条线由两个点组成）。转换停止，没有写入任何文件。\r\n"
              u"last,x,1,2,3\r错误在文件 "_qs + QDir::toNativeSeparators(lone.inputPath()) + u" 第 3 行。"_qs);
    EXPECT_EQ(lone.ui.messages()[0].title, u"cass数据转换错误提示"_qs);
  }

  ConversionCase split(u"OpenHCLine"_qs, u"cass_huaceline"_qs);
  EXPECT_EQ(split.run(u"@0+100,-,1,0.000,0.000,0+100L,-,302.85,93.72,0.000,0+100R,-,213.79,139.20,0.000\n"
                      u"@,-,1,0.000,0.000,a,-,1,2,3,b,-,4,5,6\n"_qs,
                      u"x(库).lns"_qs),
            u"0+100L,0+100,93.72,302.85,0.000\n0+100R,0+100,139.20,213.79,0.000\na,,2,1,3\nb,,5,4,6\n"_qs);
  EXPECT_TRUE(QFileInfo::exists(split.outputPath(u"x(分解).dat"_qs)));
  ASSERT_EQ(split.ui.messages().size(), 1u);
  EXPECT_TRUE(split.ui.messages()[0].text.startsWith(u"共分解直线库提取了  4 行 *.dat 格式数据！"_qs));

  // Extra fields after the fourteenth comma would make a CASS line the next reader refuses.
  ConversionCase surplus(u"OpenHCLine"_qs, u"cass_huaceline"_qs);
  const QString longer = u"@,-,1,0.000,0.000,a,-,1,2,3,b,-,4,5,6,7,8"_qs;
  EXPECT_EQ(surplus.run(longer + u"\n"_qs), u"<none>"_qs);  // whole or nothing
  ASSERT_EQ(surplus.ui.messages().size(), 1u);
  EXPECT_EQ(surplus.ui.messages()[0].text,
            u"第15个多余逗号存在。"_qs + ShortExcerpt(longer) + u"\r错误在文件 "_qs + surplus.inputPath() + u" 第 1 行。"_qs);

  ConversionCase broken(u"OpenHCLine"_qs, u"cass_huaceline"_qs);
  const QString line = u"@r,-,1,0,0,a,-,1,2,3,b,-,4,5"_qs;
  broken.run(line + u"\n"_qs);
  ASSERT_EQ(broken.ui.messages().size(), 1u);
  EXPECT_EQ(broken.ui.messages()[0].text, u"第14个逗号不存在。"_qs + line + u"\r错误在文件 "_qs + broken.inputPath() + u" 第 1 行。"_qs);
  EXPECT_EQ(broken.ui.messages()[0].title, u"ZidIz数据库数据分解错误提示！"_qs);
}

TEST(ConversionLineLibrary, GoldenBothWays) {
  ConversionCase save(u"CASS_2line"_qs, u"SaveHCLineK"_qs);
  save.run(test::ReadGbk(Golden("pairs.dat")), u"pairs.lns"_qs);
  EXPECT_TRUE(test::FilesEqual(save.outputPath(u"pairs.lns"_qs), Golden("pairs.lns")));
  ConversionCase back(u"OpenHCLine"_qs, u"cass_huaceline"_qs);
  back.run(test::ReadGbk(Golden("pairs.lns")), u"pairs.lns"_qs);
  EXPECT_TRUE(test::FilesEqual(back.outputPath(u"pairs(分解).dat"_qs), Golden("pairs_split.dat")));
}

TEST(ConversionRoadSections, SortedSectionsAndTheReport) {
  ConversionCase c(u"huacertk"_qs, u"huacertk"_qs);
  c.run(test::ReadGbk(Golden("road.dat")), u"road.nrl"_qs);
  EXPECT_TRUE(test::FilesEqual(c.outputPath(u"road.nrl"_qs), Golden("road.nrl")));
  ASSERT_EQ(c.ui.messages().size(), 1u);
  EXPECT_EQ(c.ui.messages()[0].title, u"ZidIz数据提取完成!"_qs);
  EXPECT_TRUE(c.ui.messages()[0].text.contains(u"共有: 3行"_qs));
}

TEST(ConversionRoadSections, AFileWithoutSectionsWritesNone) {
  ConversionCase c(u"huacertk"_qs, u"huacertk"_qs);
  EXPECT_EQ(c.run(u"横断面名称,点名,X,Y,H,距中桩,横偏,纵偏\n\n"_qs, u"r.nrl"_qs), u"<none>"_qs);
  // Said so, not reported as a conversion of 0 lines.
  ASSERT_EQ(c.ui.messages().size(), 1u);
  EXPECT_TRUE(c.ui.messages()[0].text.startsWith(u"文件中没有数据："_qs));
}

TEST(ConversionRoadSections, Refusals) {
  ConversionCase other(u"huacertk"_qs, u"cass"_qs);
  EXPECT_EQ(other.run(u"K0+100,Z1,1,2,3,4,-5,6\n"_qs), u"<none>"_qs);
  ASSERT_EQ(other.ui.messages().size(), 1u);
  EXPECT_EQ(other.ui.messages()[0].text, u"HaCe横纵偏数据只能保存为道路成果(*.nrl)形式。"_qs);

  ConversionCase eight(u"huacertk"_qs, u"huacertk"_qs);
  eight.run(u"K0+100,Z1,1,2,3,4,-5,6,7\n"_qs, u"r.nrl"_qs);
  ASSERT_EQ(eight.ui.messages().size(), 1u);
  EXPECT_EQ(eight.ui.messages()[0].text,
            u"第8个多余逗号存在!K0+100,Z1,1,2,3,4,-5,6,7\r错误在文件 "_qs + eight.inputPath() + u" 第 1 行。"_qs);
  EXPECT_EQ(eight.ui.messages()[0].title, u"ZidIz_RTK 数据格式转换错误提示"_qs);

  // More than 500 points in one section: named, and nothing is stored past the arrays.
  QString many = u"K0+100,Z0,1,2,3,4,-1,6\n"_qs;
  for (int i = 1; i <= 500; ++i) many += u",P"_qs + QString::number(i) + u",1,2,3,4,"_qs + QString::number(i) + u",6\n"_qs;
  ConversionCase big(u"huacertk"_qs, u"huacertk"_qs);
  big.run(many, u"r.nrl"_qs);
  ASSERT_EQ(big.ui.messages().size(), 1u);
  EXPECT_TRUE(big.ui.messages()[0].text.contains(u"K0+100"_qs));
  EXPECT_TRUE(big.ui.messages()[0].text.contains(u"500"_qs));
}

TEST(ConversionSectionTexts, BeginHeadsBecomeStations) {
  ConversionCase c(u"begin"_qs, u"gobegin"_qs);
  EXPECT_EQ(c.run(u"  begin , 1250.5 :7\n 1,2\nEND\nBEGIN,-20\nBEGIN\nENDX\n end \nBEGIN,534.567:003\nbegin,0.000:001\n"
                  u"BEGIN,120\n"_qs,
                  u"b.txt"_qs),
            u"1+250.500\n1,2\n-1+980.000\nBEGIN\nENDX\n0+534.567\n0+000.000\n0+120.000\n"_qs);
  ASSERT_EQ(c.ui.messages().size(), 1u);
  EXPECT_EQ(c.ui.messages()[0].text, u"变成标准桩号完成！\r共有: 8行\r存盘文件名 "_qs + c.outputPath(u"b.txt"_qs));
}

// A header's station is read by the one station reader ("0+100" and "K0+100" were 0 m, their
// leading number); one whose number part is no number stops the run, and the earlier output stays.
TEST(ConversionSectionTexts, BeginHeadStationsReadWhole) {
  ConversionCase c(u"begin"_qs, u"gobegin"_qs);
  EXPECT_EQ(c.run(u"BEGIN,0+100:001\n1,2\nBEGIN,K1+250.5:002\n"_qs, u"b.txt"_qs), u"0+100.000\n1,2\n1+250.500\n"_qs);
  ConversionCase typo(u"begin"_qs, u"gobegin"_qs);
  typo.ui.replaceExistingOutputs();
  test::WriteBytes(typo.outputPath(u"b.txt"_qs), "earlier\r\n");
  typo.run(u"BEGIN,1O0:001\n1,2\n"_qs, u"b.txt"_qs);
  ASSERT_FALSE(typo.ui.messages().empty());
  EXPECT_TRUE(typo.ui.messages().back().text.contains(u"桩号的数值部分“1O0”不是数值"_qs))
      << typo.ui.messages().back().text.toStdString();
  EXPECT_EQ(test::ReadBytes(typo.outputPath(u"b.txt"_qs)), QByteArray("earlier\r\n"));
}

TEST(ConversionSectionTexts, BeginFileGolden) {
  ConversionCase c(u"begin"_qs, u"gobegin"_qs);
  c.run(test::ReadGbk(Golden("begin.txt")), u"begin(zh).txt"_qs);
  EXPECT_TRUE(test::FilesEqual(c.outputPath(u"begin(zh).txt"_qs), Golden("begin(zh).txt")));
}

TEST(ConversionSectionTexts, DistanceCodeLists) {
  ConversionCase c(u"ty_jugaochengdaima"_qs, u"ty_juligaocheng"_qs);
  EXPECT_EQ(c.run(u"0+100\n12.5,100.3,zpj\n-3,99.8,\nend\n"_qs, u"t.txt"_qs), u"0+100\n12.5zpj,100.3\n-3,99.8\n"_qs);
  ConversionCase broken(u"ty_jugaochengdaima"_qs, u"ty_juligaocheng"_qs);
  broken.run(u"12.5,\n"_qs, u"t.txt"_qs);
  ASSERT_EQ(broken.ui.messages().size(), 1u);
  EXPECT_EQ(broken.ui.messages()[0].text, u"12.5第二哥逗号不存在。12.5,\r错误在文件 "_qs + broken.inputPath() + u" 第 1 行。"_qs);
  EXPECT_EQ(broken.ui.messages()[0].title, u"begin题头数据转换错误提示"_qs);
}

// The point fields of the section forms are read whole before a line is copied: a typo was written
// into the output as it stood. The refusal names the section, the point and the token, and the
// earlier output stays; the road points name their section, not the empty name of a later point.
TEST(ConversionSectionTexts, PointFieldsReadWhole) {
  struct Case {
    const char16_t* reader;
    const char16_t* target;
    const char16_t* output;
    const char16_t* text;
    const char16_t* message;
  } cases[] = {
      {u"begin", u"gobegin", u"b.txt", u"BEGIN,0+100:1\n0,45.6\n5.2,44O.1,\n",
       u"断面 0+100.000 的第 2 点高程“44O.1”不是数字，转换停止。"},
      {u"begin", u"gobegin", u"b.txt", u"BEGIN,0+100:1\n5.2x9,44.1\n", u"断面 0+100.000 的第 1 点距离“5.2x9”不是数字，转换停止。"},
      {u"begin", u"gobegin", u"b.txt", u"BEGIN,0+100:1\n0dx,1e400\n", u"断面 0+100.000 的第 1 点高程“1e400”"},
      {u"ty_jugaochengdaima", u"ty_juligaocheng", u"t.txt", u"0+100\n12.5,100.3,zpj\n-3,,\n",
       u"断面 0+100 的第 2 点高程为空，转换停止。"},
      {u"ty_jugaochengdaima", u"ty_juligaocheng", u"t.txt", u"0+100\n12.5zpj,100.3,\n",
       u"断面 0+100 的第 1 点距离“12.5zpj”不是数字，转换停止。"},
      {u"huacertk", u"huacertk", u"r.nrl", u"K0+100,Z1,1,2,3,4,-5,6\n,Z2,1,2,3O,4,2,6\n", u"K0+100点高程不是数字（3O）"},
      // A file cut inside a point (its last field gone) names the section it ends in, the second
      // section's own station, not the one before.
      {u"ty_jugaochengdaima", u"ty_juligaocheng", u"t.txt", u"0+100\n12.5,100.3,zpj\n0+150\n-3,99.8\n",
       u"断面 0+150：-3第二哥逗号不存在。-3,99.8"},
      {u"huacertk", u"huacertk", u"r.nrl", u"K0+100,Z1,1,2,3,4,-5,6\nK0+150,Z1,1,2,3,4,-5,6\n,Z2,1,2,3,4,2\n",
       u"断面 K0+150：第7个逗号不存在。,Z2,1,2,3,4,2"},
  };
  for (const Case& k : cases) {
    const QString text = QString::fromUtf16(k.text);
    SCOPED_TRACE(text.toStdString());
    ConversionCase c(QString::fromUtf16(k.reader), QString::fromUtf16(k.target));
    c.ui.replaceExistingOutputs();
    const QString output = QString::fromUtf16(k.output);
    test::WriteBytes(c.outputPath(output), "earlier\r\n");
    c.run(text, output);
    ASSERT_EQ(c.ui.messages().size(), 1u);
    EXPECT_TRUE(c.ui.messages().back().text.startsWith(QString::fromUtf16(k.message))) << c.ui.messages().back().text.toStdString();
    EXPECT_EQ(test::ReadBytes(c.outputPath(output)), QByteArray("earlier\r\n"));
  }
}

TEST(ConversionProfiles, SingleProfileTexts) {
  ConversionCase zd(u"CASS"_qs, u"zd"_qs);
  // A point without an elevation keeps an empty field (0.00 would be ground at sea level).
  EXPECT_EQ(zd.run(u"0+100,,1,2,\n0+120,dx,1,2,45.6\n"_qs, u"p.txt"_qs), u"0+100,\n0+120,45.60\n"_qs);
  ConversionCase coded(u"CASS"_qs, u"zd_b"_qs);
  EXPECT_EQ(coded.run(u"0+100,dx,1,2,45.6\n"_qs, u"p.txt"_qs), u"0+100dx,45.60\n"_qs);

  ConversionCase range(u"CASS"_qs, u"dyzd"_qs);
  range.job.ShiftH = 0.25;
  range.job.StartStationText = u"0+100"_qs;
  range.job.EndStationText = u"0+200"_qs;
  EXPECT_EQ(range.run(u"0+000,dx,1,2,40\n0+100,dx,1,2,45.6\n0+150,dx,1,2,\n0+200,dx,1,2,46\n0+300,dx,1,2,47\n"_qs,
                      u"p.txt"_qs),
            u"0+100dx,45.85\n0+150dx,\n0+200dx,46.25\n"_qs);
  ASSERT_EQ(range.ui.messages().size(), 1u);
  EXPECT_TRUE(range.ui.messages()[0].text.startsWith(u"提取中心桩号与高程完成！\r共有: 3行"_qs));
  EXPECT_EQ(range.port.calls, (QStringList{u"status:提取中心桩号与高程完成：；起止点：0+100 - 0+200。"_qs, u"clearInput"_qs}));

  ConversionCase missing(u"CASS"_qs, u"dyzd"_qs);
  missing.job.StartStationText = u"9+999"_qs;
  missing.run(u"0+000,dx,1,2,40\n"_qs, u"p.txt"_qs);
  ASSERT_EQ(missing.ui.messages().size(), 1u);
  EXPECT_EQ(missing.ui.messages()[0].text, u"起点号输入错误！"_qs);
  EXPECT_EQ(missing.ui.messages()[0].title, u"起点桩号输入错误提示！"_qs);
}

TEST(ConversionInstrumentFiles, PointLines) {
  ConversionCase epw(u"CASS"_qs, u"Epwcan2003"_qs);
  epw.job.ShiftE = 0.5;
  epw.job.ShiftH = 1;
  EXPECT_EQ(epw.run(u"5,,100,100,96.6\n"_qs, u"e.cor"_qs), u"879 1 0 $1\n5 100.5 100 96.6 1 1 0 0\n"_qs);

  // A name holding a blank, or none, would be read back one field shifted, and a code holding a blank
  // gives its group's header a count that is no number: refused naming the point and the line.
  const struct {
    QString line;
    QString message;
  } blanks[] = {
      {u"P 1,,100,100,96.6"_qs, u"点名“P 1”中有空格，EPWCAN2003 (*.cor) 格式以空格分隔各项，无法写入，请改正点名！"_qs},
      {u",dx,100,100,96.6"_qs, u"点名为空，EPWCAN2003 (*.cor) 格式以空格分隔各项，无法写入，请补上点名！"_qs},
      {u"P1,d x,100,100,96.6"_qs, u"点P1的编码“d x”中有空格，EPWCAN2003 (*.cor) 格式以空格分隔各项，无法写入，请改正编码！"_qs},
  };
  for (const auto& c : blanks) {
    SCOPED_TRACE(c.line.toStdString());
    ConversionCase blank(u"CASS"_qs, u"Epwcan2003"_qs);
    test::WriteGbk(blank.outputPath(u"e.cor"_qs), u"earlier\n"_qs);
    blank.ui.replaceExistingOutputs();
    EXPECT_EQ(blank.run(u"5,,100,100,96.6\n"_qs + c.line + u"\n"_qs, u"e.cor"_qs), u"earlier\n"_qs);
    ASSERT_FALSE(blank.ui.messages().empty());
    EXPECT_EQ(blank.ui.messages().back().text, c.message + u"\r错误在文件 "_qs + blank.inputPath() + u" 第 2 行。"_qs);
  }

  ConversionCase gps(u"CASS"_qs, u"GPS72CSV"_qs);
  gps.job.ShiftH = 0.5;
  EXPECT_EQ(gps.run(u"P1,,512.678,345.123,\n"_qs, u"g.csv"_qs), u"索引,点号,N,E,H,备注\n 1 ,P1,345.123,512.678,100.490,m\n"_qs);
  EXPECT_TRUE(gps.ui.messages()[0].text.startsWith(u"共有  1 航点保存为过渡格式。\r存盘文件名： "_qs));

  ConversionCase swapped(u"CASS"_qs, u"GPS72CSV_zh"_qs);
  EXPECT_EQ(swapped.run(u"a,x,1,2,3\nb,y,1,2,3\nP3,,512.678,345.123,45.6\n"_qs, u"g.csv"_qs),
            u"索引,点号,N,E,H,备注\n 1 ,x,2.000,1.000,3.000,m\n 2 ,y,2.000,1.000,3.000,m\n 3 ,3,345.123,512.678,45.600,m\n"_qs);

  ConversionCase tsk(u"CASS"_qs, u"zhdtsk"_qs);
  EXPECT_EQ(tsk.run(u"P1,dx,512.678,345.123,45.6\n"_qs, u"t.dat"_qs), u"[VER 1.03(*.tsk)] \nP1, 345.123, 512.678,45.6\n"_qs);
  EXPECT_TRUE(QFileInfo::exists(tsk.outputPath(u"t.tsk"_qs)));

  ConversionCase pcy(u"CASS"_qs, u"pcy"_qs);
  EXPECT_EQ(pcy.run(u"P1,dx,512.678,345.123,45.6\n"_qs, u"a.pcy"_qs), u"P1, 345.123, 512.678,45.6\n"_qs);
  EXPECT_TRUE(pcy.ui.messages().empty());
  EXPECT_TRUE(pcy.port.calls.isEmpty());
  // A source in which no point is found: said as every other target says it, nothing written.
  ConversionCase none(u"CASS"_qs, u"pcy"_qs);
  EXPECT_EQ(none.run(u"\n  \n"_qs, u"a.pcy"_qs), u"<none>"_qs);
  EXPECT_FALSE(QFileInfo::exists(none.outputPath(u"a.pcy"_qs)));
  ASSERT_EQ(none.ui.messages().size(), 1u);
  EXPECT_EQ(none.ui.messages()[0].text, NothingToDoMessage(none.job.ConverterInputFileName));
}

TEST(ConversionInstrumentFiles, Goldens) {
  ConversionCase epw(u"CASS"_qs, u"Epwcan2003"_qs);
  epw.job.ShiftN = 1;
  epw.ui.answerAllWithFirstButton();
  epw.run(test::ReadGbk(Golden("points.dat")), u"points.cor"_qs);
  EXPECT_TRUE(test::FilesEqual(epw.outputPath(u"points.cor"_qs), Golden("points.cor")));
  ConversionCase gps(u"CASS"_qs, u"GPS72CSV"_qs);
  gps.ui.answerAllWithFirstButton();
  gps.run(test::ReadGbk(Golden("points.dat")), u"points(GPS72航点).csv"_qs);
  EXPECT_TRUE(test::FilesEqual(gps.outputPath(u"points(GPS72航点).csv"_qs), Golden("points_gps72.csv")));
}

}  // namespace
}  // namespace velmora
