// The section-by-section extraction: the coordinate-file reader, the run with its own record layouts,
// and the plan preview's primitives.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "rtk_support.h"
#include "rtksections/rtk_extract.h"
#include "rtksections/rtk_plan_plot.h"
#include "rtksections/rtk_reader.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {
namespace {

// Five points due east: hz, a plain point, dx, a point with an undefined code, hy.
const QString kFivePoints = QStringLiteral(
    "p1,hz,594117.433,5222637.426,118.38\n"
    "p2,,594121.703,5222637.426,118.01\n"
    "p3,dx,594126.383,5222637.426,117.72\n"
    "p4,abc,594131.033,5222637.426,117.54\n"
    "p5,hy,594136.483,5222637.426,117.18\n");

// Each override appends one line to the call list instead of touching a window, so a test can
// check both what the extraction sent to the boxes and in which order. FivePointExample compares
// the full list, which makes an extra, missing or reordered call fail.
class Port : public RtkExtractPort {
 public:
  void clearInputBox() override { calls << "clearInput"; }
  void clearOutputBox() override { calls << "clearOutput"; }
  void setStatusText(const QString& text) override { calls << "status:" + text; }
  QStringList calls;
};

TEST(RtkReader, CassAndZhdLines) {
  TempDir dir;
  AppState s;
  ScriptedUi ui;
  // Cass order is name, code, easting, northing, elevation. The extra line break leaves an empty
  // second line, which must not raise the point count above 1.
  WriteGbk(dir.path("a.dat"), "d382,hz,594125.876,5222636.574,118.380\n\n");
  ASSERT_TRUE(ReadRtkCoordinateFile(dir.path("a.dat"), RtkCoordinateLayout::Cass, RtkDirection::Custom, s, ui));
  // A reference, so the later reads into the same state show through p without fetching it again.
  // The point arrays count from 1, so index 1 is the first point.
  const RtkPointArrays& p = s.rtkPoints;
  EXPECT_EQ(s.current.PointCount, 1);
  EXPECT_EQ((QStringList{p.RtkNames[1], p.RtkCodes[1], p.RtkEastings[1], p.RtkNorthings[1]}),
            (QStringList{"d382", "hz", "594125.876", "5222636.574"}));
  // The Cass reader stores the elevation as the text it read, trailing zero included, while the
  // ZHD reader further down stores a double. std::get throws on the wrong alternative, so these
  // checks pin the stored type as well as the value.
  EXPECT_EQ(std::get<QString>(p.RtkElevations[1]), "118.380");
  EXPECT_TRUE(s.rtk.LeftEndCode);
  // ZHD order is name, northing, easting, elevation, code. The same point is written with its
  // fields rearranged and must land in the same arrays as the Cass line did.
  WriteGbk(dir.path("a.ism"), "d382,5222636.574,594125.876,118.380,hz\n");
  ASSERT_TRUE(ReadRtkCoordinateFile(dir.path("a.ism"), RtkCoordinateLayout::Zhd, RtkDirection::Custom, s, ui));
  EXPECT_EQ((QStringList{p.RtkNames[1], p.RtkCodes[1], p.RtkEastings[1], p.RtkNorthings[1]}),
            (QStringList{"d382", "hz", "594125.876", "5222636.574"}));
  EXPECT_EQ(std::get<double>(p.RtkElevations[1]), 118.38);
  EXPECT_TRUE(ui.messages().empty());
  // A header code is dropped with its message; " n " is an ordinary code.
  WriteGbk(dir.path("h.dat"), "0+000,n,594124.144,5222632.948,118.342\n0+000, n ,594124.144,5222632.948,118.342\n");
  ASSERT_TRUE(ReadRtkCoordinateFile(dir.path("h.dat"), RtkCoordinateLayout::Cass, RtkDirection::Custom, s, ui));
  EXPECT_EQ(s.current.PointCount, 1);
  // The space before the letter is gone but the one after it stays, so this code differs from the
  // bare header code on the first line and its point is kept.
  EXPECT_EQ(p.RtkCodes[1], "n ");
  EXPECT_EQ(ui.messages()[0].text, "含题头定义,已剔除该行坐标数据!\r\n0+000,n,594124.144,5222632.948,118.342");
}

TEST(RtkReader, RefusedFiles) {
  // One refused file per row. A null message means the exact text is not compared, only that it
  // mentions the file name.
  struct Case {
    const char* layout;
    const char* text;
    const char* message;
    const char* title;
    int line = 1;  // the refused line, named after the message (0: a refusal of the whole file)
  } cases[] = {
      {"cassRTK", "a\n", "第一个逗号不存在。a", "RTK坐标数据转换为距离错误提示"},
      {"cassRTK", "a,b,c,d\n", "第四个逗号不存在。a,b,c,d", "RTK坐标数据转换为距离错误提示"},
      {"cassRTK", "a,b,c,d,e,f\n", "第五个多余逗号存在。a,b,c,d,e,f", "RTK坐标数据转换为距离错误提示"},
      {"cassRTK", "a,b,1,2, \n", "a点高程为空值，可能断面数据坐标格式选错。", "Cass_RTK 坐标数据转换为距离错误提示"},
      {"zhdRTK", "a, ,2,3,hz\n", "a点北坐标为空值，可能断面数据坐标格式选错。", "ZHD_RTK 坐标数据转换为距离错误提示"},
      {"cassRTK", "a,hz,1,2,3\nb,HZ,1,3,3\n", "有  2 个hz字符，有  0 个hy字符输入！\r\n请检查数据或重新选择改算方式！",
       "RTK坐标数据转换错误提示", 0},
      {"cassRTK", "\n\n", nullptr, "RTK坐标数据转换为距离错误提示"},
      // Coordinates and elevations read whole: a stray letter, a letter O, an empty ZHD elevation.
      {"cassRTK", "a,hz,594125.876x,5222636.574,118.380\n",
       "a点东坐标不是数字（594125.876x），检查数据：a,hz,594125.876x,5222636.574,118.380", "RTK坐标数据转换为距离错误提示"},
      {"zhdRTK", "a,5222636.574,594125.876,1O8.3,hz\n",
       "a点高程不是数字（1O8.3），检查数据：a,5222636.574,594125.876,1O8.3,hz", "RTK坐标数据转换为距离错误提示"},
      {"zhdRTK", "a,5222636.574,594125.876,,hz\n", "a点高程为空，检查数据：a,5222636.574,594125.876,,hz",
       "RTK坐标数据转换为距离错误提示"},
      // A number beyond what a section holds is named so, not as a non-number.
      {"zhdRTK", "a,5222636.574,594125.876,3.5e38,hz\n", "a点高程超出数值范围：3.5e38，检查数据：a,5222636.574,594125.876,3.5e38,hz",
       "RTK坐标数据转换为距离错误提示"},
      {"cassRTK", "a,hz,594125.876,1e300,118.380\n", "a点北坐标超出数值范围：1e300，检查数据：a,hz,594125.876,1e300,118.380",
       "RTK坐标数据转换为距离错误提示"},
      // A control byte in a code is named as its code (shown, "h\x01z" would read "hz").
      {"cassRTK", "a,h\x01z,594125.876,5222636.574,118.380\n",
       "a点代码含控制字符 0x01，检查数据：a,h?z,594125.876,5222636.574,118.380", "RTK坐标数据转换为距离错误提示"},
      {"zhdRTK", "a,5222636.574,594125.876,118.3,h\x1fy\n", "a点代码含控制字符 0x1F，检查数据：a,5222636.574,594125.876,118.3,h?y",
       "RTK坐标数据转换为距离错误提示"},
  };
  // A trailing empty line (as editors leave it) is no point and no error in either layout.
  {
    TempDir dir;
    AppState s;
    ScriptedUi ui;
    // The file ends in two line breaks. The hz and hy points make two, and the empty line after
    // them must neither count as a third nor be reported as a line without commas.
    WriteGbk(dir.path("f.dat"), "a,1,2,3,hz\nb,1,4,3,hy\n\n");
    EXPECT_TRUE(ReadRtkCoordinateFile(dir.path("f.dat"), RtkCoordinateLayout::Zhd, RtkDirection::Auto, s, ui));
    EXPECT_EQ(s.current.PointCount, 2);
    EXPECT_TRUE(ui.messages().empty());
  }
  for (const Case& c : cases) {
    TempDir dir;
    AppState s;
    ScriptedUi ui;
    WriteGbk(dir.path("f.dat"), c.text);
    // Any layout word other than cassRTK selects the ZHD reader, so a mistyped word in the table
    // would run the wrong layout instead of failing to compile.
    EXPECT_FALSE(ReadRtkCoordinateFile(dir.path("f.dat"), QLatin1String(c.layout) == u"cassRTK" ? RtkCoordinateLayout::Cass : RtkCoordinateLayout::Zhd, RtkDirection::Auto, s, ui)) << c.text;
    // A refusal must give exactly one message. This is an ASSERT because the checks below index
    // the first message, which does not exist if the list is empty.
    ASSERT_EQ(ui.messages().size(), 1u) << c.text;
    if (c.message) {
      const QString line = c.line > 0 ? QStringLiteral("\r错误在文件 %1 第 %2 行。").arg(dir.path("f.dat")).arg(c.line) : QString();
      EXPECT_EQ(ui.messages()[0].text, QString::fromUtf8(c.message) + line);
    } else {
      EXPECT_TRUE(ui.messages()[0].text.contains("f.dat"));
    }
    EXPECT_EQ(ui.messages()[0].title, c.title);
  }
  // Two hz points in the ZHD layout pass: that reader counts no end codes.
  TempDir dir;
  // This state is used for three reads in a row: 2 points, then 300, then 301. The 300 must still
  // pass after the earlier 2, so the limit applies to one file and not to a running total.
  AppState s;
  ScriptedUi ui;
  WriteGbk(dir.path("z.ism"), "a,1,2,3,hz\nb,2,2,3,hz\n");
  EXPECT_TRUE(ReadRtkCoordinateFile(dir.path("z.ism"), RtkCoordinateLayout::Zhd, RtkDirection::Auto, s, ui));
  // 300 points pass, the 301st is refused.
  for (int points : {300, 301}) {
    QString text;
    // The code field is left empty, so the points bring no hz or hy that the end-code check could
    // refuse. That leaves the number of points as the difference between the two rounds.
    for (int i = 0; i < points; ++i) text += QString("p%1,,%2,100,1\n").arg(i).arg(i);
    WriteGbk(dir.path("big.dat"), text);
    ScriptedUi bigUi;
    EXPECT_EQ(ReadRtkCoordinateFile(dir.path("big.dat"), RtkCoordinateLayout::Cass, RtkDirection::Auto, s, bigUi), points == 300);
  }
}

TEST(RtkReader, EndPointsFollowTheMode) {
  struct Case {
    const char* mode;
    QStringList names;
  } cases[] = {{"auto", {"l", "m", "r"}}, {"z_y_zhixian", {"l", "m", "r"}}, {"y_z_zhixian", {"r", "m", "l"}},
               {"z_y_zhexian", {"r", "m", "l"}}};
  for (const Case& c : cases) {
    TempDir dir;
    AppState s;
    ScriptedUi ui;
    // The file runs from right to left: r at easting 10, m at 5, l at 0. The modes auto and
    // z_y_zhixian must bring the hz point to slot 1, whereas z_y_zhexian keeps the listed order
    // although it also starts from the left. With three points, swapping the ends and reversing
    // the list give the same result.
    WriteGbk(dir.path("f.dat"), "r,hy,10,0,1\nm,,5,0,1\nl,hz,0,0,1\n");
    ASSERT_TRUE(ReadRtkCoordinateFile(dir.path("f.dat"), RtkCoordinateLayout::Cass, *RtkDirectionOf(QString::fromLatin1(c.mode)), s, ui));
    const RtkPointArrays& p = s.rtkPoints;
    EXPECT_EQ((QStringList{p.RtkNames[1], p.RtkNames[2], p.RtkNames[3]}), c.names) << c.mode;
  }
}

// Sets up one extraction run in its own folder. A test may change the job between construction and
// run(). The job is assigned in the constructor body because it is declared before the state and
// the ui that ExtractJob receives, and members are built in declaration order.
struct Extract {
  Extract(const QString& points = kFivePoints) {
    // The file name matters: the extraction takes the station from it, so 0+100.dat gives the
    // 0+100 that opens the expected records.
    input = dir.path("0+100.dat");
    WriteGbk(input, points);
    job = ExtractJob(state, ui, input, dir.path("out.dat"), "hsy");
  }
  RtkExtractEnd run() { return ExtractRtkSection(job, state, ui, port); }
  TempDir dir;
  QString input;
  RtkExtractJob job;
  AppState state;
  ScriptedUi ui;
  Port port;
};

TEST(RtkExtract, FivePointExample) {
  Extract r;
  EXPECT_EQ(r.run(), RtkExtractEnd::Written);
  // The head is station, 5 points, centre at point 3 (the dx point). Distances are easting
  // differences from p1, such as 594126.383 - 594117.433 = 8.95. Known codes are joined to their
  // distance, while the undefined abc is left out. The tail holds the northing and easting of the
  // dx point.
  EXPECT_EQ(ReadGbk(r.dir.path("out.ccl")),
            "0+100,5,3,0.0hz,118.38,4.27,118.01,8.95dx,117.72,13.6,117.54,19.05hy,117.18,RTK,5222637.426,594126.383\n");
  // The same section measured from the centre: 8.95 is taken off each distance, so 0.0 becomes
  // -8.95, 4.27 becomes -4.68 and 19.05 becomes 10.1.
  EXPECT_EQ(ReadGbk(r.dir.path("out.hsy")), "0+100, 5 , 3 ,-8.95,118.38,-4.68,118.01,0.0,117.72,4.65,117.54,10.1,117.18\n");
  ASSERT_EQ(r.ui.messages().size(), 1u);
  EXPECT_EQ(r.ui.messages()[0].text, "共改算个数： 5");
  EXPECT_EQ(r.ui.messages()[0].title, "将代码距离改算为横断成果形式结束。");
  EXPECT_EQ(r.port.calls, (QStringList{"clearInput", "clearOutput",
                                       "status:刚改算完第  1 个断面，桩号为：0+100，请选择下一个断面坐标数据。"}));
  EXPECT_EQ(r.state.rtk.ExtractedSectionCount, 1);
}

TEST(RtkExtract, CategoryRecords) {
  // Each row changes the target, category or arrangement and names the one file to read back. The
  // jsy file measures from the left end and drops the codes, dhd ends the main record with the
  // coordinates of both end points, and cgl lists the left side outward from the centre before the
  // right side. With shu, each distance and elevation pair gets its own line.
  struct Case {
    const char* target;
    const char* category;
    const char* arrangement;
    const char* file;
    const char* text;
  } cases[] = {
      {"ccl", "jsy", "heng", "out.cgh", "0+100,5,3,0,118.38,4.27,118.01,8.95,117.72,13.6,117.54,19.05,117.18\n"},
      {"ccl", "dhd", "heng", "out.ccl",
       "0+100,5,3,0.0hz,118.38,4.27,118.01,8.95dx,117.72,13.6,117.54,19.05hy,117.18,DHD,5222637.426,594117.433,5222637.426,594136.483\n"},
      {"ccl", "jsy", "shu", "out.ccl",
       "0+100,5,3\n0.0hz,118.38\n4.27,118.01\n8.95dx,117.72\n13.6,117.54\n19.05hy,117.18\nRTK,5222637.426,594126.383\n"},
      {"ccl", "cgl", "heng", "out.cgl", "0+100 117.72\n-4.68 118.01 -8.95 118.38\n4.65 117.54 10.1 117.18\n"},
      {"ccl", "gsy", "heng", "out.txt", " 1 ,0.00,118.38\n 2 ,4.27,118.01\n 3 ,8.95,117.72\n 4 ,13.60,117.54\n 5 ,19.05,117.18\n"},
      {"djgd", "jsy", "heng", "out(点距高代).txt",
       "0+100\np1,-8.95,118.38,hz\np2,-4.68,118.01,\np3,0.0,117.72,dx\np4,4.65,117.54,\np5,10.1,117.18,hy\nRTK,5222637.426,594126.383\n"},
  };
  for (const Case& c : cases) {
    Extract r;
    r.job.SourceLayoutCode = *RtkTargetOf(c.target);
    r.job.RtkCategoryCode = ExtractCategory(c.category);
    r.job.RtkArrangement = *RtkArrangementOf(QString::fromLatin1(c.arrangement));
    EXPECT_EQ(r.run(), RtkExtractEnd::Written);
    EXPECT_EQ(ReadGbk(r.dir.path(c.file)), c.text) << c.category << " " << c.file;
  }
  // zdy1, the window's word when no category is checked, writes no category file: the job function
  // finds no row of the extraction for it.
  Extract none;
  RtkExtractBoxes boxes{.InputFileName = none.input,
                        .SaveFileName = none.dir.path("out.dat"),
                        .OffsetLimitText = "5",
                        .offsetName = "偏离限值(m)",
                        .ScaleText = "1000",
                        .scaleName = "绘图比例",
                        .direction = RtkDirection::LeftStraight,
                        .category = "zdy1"};
  // The result converts to false when a box is refused, and only then is refusal() read for the
  // failure text. The ASSERT keeps the job from being used after a refusal.
  const auto made = MakeRtkExtractJob(boxes);
  ASSERT_TRUE(made) << made.refusal().text.toStdString();
  EXPECT_EQ(made.job().RtkCategoryCode, nullptr);
  boxes.category = "hsy";
  EXPECT_EQ(MakeRtkExtractJob(boxes).job().RtkCategoryCode, ExtractCategory("hsy"));
  // Only the null category is carried over. The input, the save name and the other settings stay
  // those of the fixture, so the missing category file can be put down to this one value.
  none.job.RtkCategoryCode = made.job().RtkCategoryCode;
  EXPECT_EQ(none.run(), RtkExtractEnd::Written);
  EXPECT_EQ(QDir(none.dir.path()).entryList(QDir::Files), (QStringList{"0+100.dat", "out.ccl"}));
}

TEST(RtkExtract, NamesAndSaveModes) {
  // The known extension is recognised whatever its case and the main name keeps it as typed, while
  // the category file replaces it with its own.
  EXPECT_EQ(FormRtkExtractNames("out.CCL", RtkTarget::Ccl, ExtractCategory("jsy")).main, "out.CCL");
  EXPECT_EQ(FormRtkExtractNames("out.CCL", RtkTarget::Ccl, ExtractCategory("jsy")).CategoryFileName, "out.cgh");
  EXPECT_EQ(FormRtkExtractNames("out", RtkTarget::Ccl, ExtractCategory("hsy")).main, "out.ccl");
  EXPECT_EQ(FormRtkExtractNames("D:\\rtk\\out.ccl", RtkTarget::Djgd, ExtractCategory("jsy")).main, "D:\\rtk\\out(点距高代).txt");
  // A name that already carries the suffix is left alone, so feeding a formed name back in does
  // not add the suffix twice.
  EXPECT_EQ(FormRtkExtractNames("D:\\rtk\\out(点距高代).txt", RtkTarget::Djgd, ExtractCategory("jsy")).main, "D:\\rtk\\out(点距高代).txt");
  // Without a known extension the name keeps its folder: never "(点距高代).txt" in the working folder.
  EXPECT_EQ(FormRtkExtractNames("D:\\rtk\\river", RtkTarget::Djgd, ExtractCategory("jsy")).main, "D:\\rtk\\river(点距高代).txt");
  EXPECT_EQ(FormRtkExtractNames("D:\\rtk\\river.xyz", RtkTarget::Djgd, ExtractCategory("jsy")).main, "D:\\rtk\\river.xyz(点距高代).txt");
  EXPECT_EQ(RtkStationOfFile("D:\\rtk\\0+100.dat"), "0+100");
  // Save mode 1 appends; save mode 2 starts the files anew.
  Extract a;
  a.ui.replaceExistingOutputs();
  a.job.RtkSaveMode = RtkSaving::AppendToOneFile;
  WriteGbk(a.dir.path("out.hsy"), "earlier\n");
  a.run();
  EXPECT_TRUE(ReadGbk(a.dir.path("out.hsy")).startsWith("earlier\n0+100, 5 , 3 ,"));
  // Cancel at an offset question writes nothing and leaves earlier files whole, in either mode.
  QString off = kFivePoints;
  // Moves p2 6 m north of the line (5222643.426 - 5222637.426), far enough to raise the offset
  // question that the scripted Cancel answers.
  off.replace("p2,,594121.703,5222637.426", "p2,,594121.703,5222643.426");
  for (RtkSaving mode : {RtkSaving::AppendToOneFile, RtkSaving::FilePerSection}) {
    Extract c(off);
    c.ui.replaceExistingOutputs();
    c.job.RtkSaveMode = mode;
    WriteGbk(c.dir.path("out.ccl"), "earlier\n");
    c.ui.answer(Answer::Cancel);
    EXPECT_EQ(c.run(), RtkExtractEnd::Cancelled);
    // The old content must survive even in the mode that starts files anew, so the output may not
    // be opened for writing until the offset questions are answered.
    EXPECT_EQ(ReadGbk(c.dir.path("out.ccl")), "earlier\n");
    EXPECT_FALSE(QFile::exists(c.dir.path("out.hsy")));
    EXPECT_EQ(c.state.rtk.ExtractedSectionCount, 0);
  }
  // The station is the file's name: a damaged one is refused naming it and the file, nothing written.
  for (const char* station : {"0+1O0", "0\xEF\xBC\x8B" "100", "0-1O0"}) {
    Extract bad;
    const QString data = bad.dir.path(QString::fromUtf8(station) + ".dat");
    // The good data is copied under the damaged name, so the content cannot be what causes the
    // refusal.
    QFile::copy(bad.job.DataFileName, data);
    bad.job.DataFileName = data;
    EXPECT_EQ(bad.run(), RtkExtractEnd::Refused);
    ASSERT_EQ(bad.ui.messages().size(), 1u);
    EXPECT_EQ(bad.ui.messages()[0].text, QStringLiteral("数据文件 %1 的文件名桩号“%2”不是正确的桩号，请改正文件名！")
                                             .arg(QDir::toNativeSeparators(data), QString::fromUtf8(station)));
    EXPECT_FALSE(QFile::exists(bad.dir.path("out.ccl")));
  }
  // An output that names the input is refused before anything is written.
  Extract same;
  // The two names differ as given. They collide only once the save name has received its .ccl
  // extension, so the comparison has to use the formed output name and not the typed one.
  same.job.SourceFileName = same.dir.path("0+100.cvs");
  same.job.DataFileName = same.dir.path("0+100.ccl");
  EXPECT_EQ(same.run(), RtkExtractEnd::Refused);
  EXPECT_EQ(same.ui.messages()[0].text, "计算后数据存盘文件名与原始文件名重复，请重新选择！");
}

// Returns the first text item that matches exactly, blanks included, or null. The pointer refers
// into the plot's own list, so it must be looked up again after the plot is assigned anew.
const PlotPrimitive* FindText(const PlanPlot& plot, const QString& text) {
  for (const PlotPrimitive& p : plot.items) {
    if (p.kind == PlotPrimitive::Kind::Text && p.text == text) return &p;
  }
  return nullptr;
}

TEST(RtkPreview, ScaleBoxAndAxes) {
  AppState s;
  SetRtkSection(s, "x", {{"a", "hz", 1000, 2000, "1"}, {"b", "", 1000, 2037.5, "1"}, {"c", "hy", 1000, 2060, "1"}});
  // The two flags follow the section's codes in these tests: the first is true when it has an hz
  // point, the second when it has an hy point.
  PlanPlot plot = PlanRtkPreview(s.rtkPoints, 3, "auto", true, true, 1000);
  std::vector<double> dots;
  for (const PlotPrimitive& p : plot.items) {
    if (p.kind == PlotPrimitive::Kind::Dot) dots.push_back(p.x1);
  }
  // A dot stands at 10 plus the distance in metres times 1000 / scale. At 1:1000 the point 37.5 m
  // along lands on 47.5 and the one at 60 m on 70.
  EXPECT_EQ(dots, (std::vector<double>{10, 47.5, 70}));
  EXPECT_EQ(plot.boxWidth, 7100);
  EXPECT_FALSE(plot.hScrollEnabled);
  // 1:500 over 150 m: an enlarged box and its scroll range.
  SetRtkSection(s, "x", {{"a", "", 1000, 2000, "1"}, {"b", "", 1000, 2150, "1"}});
  plot = PlanRtkPreview(s.rtkPoints, 2, "auto", false, false, 500);
  EXPECT_DOUBLE_EQ(plot.boxWidth, 18010);
  EXPECT_EQ(plot.hScrollMax, 10960);
  EXPECT_TRUE(plot.hScrollEnabled);
  EXPECT_TRUE(plot.message.isEmpty());
  // 1:200 over 100 m is too wide.
  SetRtkSection(s, "x", {{"a", "", 1000, 2000, "1"}, {"b", "", 1000, 2100, "1"}});
  // 100 m at 1:200 needs 500 drawing units, against 300 for the 150 m at 1:500 that still fitted.
  // The plan then returns its message with no items, not a partly drawn plot.
  plot = PlanRtkPreview(s.rtkPoints, 2, "auto", false, false, 200);
  EXPECT_EQ(plot.message, "绘图出现异常，请调整横向比例尺设置！");
  EXPECT_TRUE(plot.items.empty());
  // 7 m at 1:1000: a 10 m axis labelled " 0 " and " 10 ".
  SetRtkSection(s, "x", {{"a", "", 1000, 2000, "1"}, {"b", "", 1000, 2007, "1"}});
  plot = PlanRtkPreview(s.rtkPoints, 2, "auto", false, false, 1000);
  ASSERT_TRUE(FindText(plot, " 0 "));
  const PlotPrimitive* ten = FindText(plot, " 10 ");
  ASSERT_TRUE(ten);
  // The axis runs from 10 to 20, and the label of its far end starts 3 units before that end, at
  // 17.
  EXPECT_DOUBLE_EQ(ten->x1, 17);
  // The axis line must be the first item, so adding a primitive ahead of it breaks this check even
  // if the picture looks the same.
  EXPECT_EQ(plot.items.front(), (PlotPrimitive{PlotPrimitive::Kind::Line, 10, 7, 20, 7, 0, {}, 0}));
  EXPECT_TRUE(FindText(plot, "(m)"));
  // The step is the scale divided by 1000 up to 1:50000, but 1:200000 gives 100 and not 200.
  for (auto [scale, step] : {std::pair{1000, 1}, {2000, 2}, {5000, 5}, {10000, 10}, {50000, 50}, {200000, 100}}) {
    EXPECT_EQ(PlanTickStep(scale), step) << scale;
  }
}

TEST(RtkPreview, EndMarkers) {
  AppState s;
  // A line due north: the markers stand to the west.
  SetRtkSection(s, "x", {{"a", "hz", 1000, 2000, "1"}, {"b", "hy", 1020, 2000, "1"}});
  PlanPlot plot = PlanRtkPreview(s.rtkPoints, 2, "auto", true, true, 1000);
  const PlotPrimitive* left = FindText(plot, "左");
  const PlotPrimitive* right = FindText(plot, "右");
  // Both pointers are dereferenced below, so a missing marker has to end the test here.
  ASSERT_TRUE(left && right);
  EXPECT_NEAR(left->x1, 10 - 9, 1e-3);
  // The vertical position grows with the northing: the start sits at 10, and the end 20 m further
  // north sits at 30. Both markers are 9 units left of the line, which stands at x = 10.
  EXPECT_NEAR(left->y1, 10, 1e-3);
  EXPECT_NEAR(right->x1, 10 - 9, 1e-3);
  EXPECT_NEAR(right->y1, 30, 1e-3);
  int circles = 0;
  for (const PlotPrimitive& p : plot.items) {
    if (p.kind == PlotPrimitive::Kind::Circle) {
      ++circles;
      EXPECT_EQ(p.radius, 1);
    }
  }
  EXPECT_EQ(circles, 2);
  // From the right: one blue marker at point 1, on the right-hand side of the line.
  SetRtkSection(s, "x", {{"b", "hy", 1000, 2000, "1"}, {"a", "", 1020, 2000, "1"}});
  plot = PlanRtkPreview(s.rtkPoints, 2, "y_z_zhixian", false, true, 1000);
  right = FindText(plot, "右");
  ASSERT_TRUE(right);
  // The line still runs north, but it now starts from the right end, so the marker moves to the
  // other side: 10 + 9 = 19.
  EXPECT_NEAR(right->x1, 19, 1e-3);
  EXPECT_FALSE(FindText(plot, "左"));
  // No hz: no marker; coinciding ends: no marker.
  plot = PlanRtkPreview(s.rtkPoints, 2, "z_y_zhixian", false, true, 1000);
  EXPECT_FALSE(FindText(plot, "左"));
  // The middle point gives the section some extent, yet first and last point share the same
  // coordinates. The line between the ends then has no direction to set a marker beside, even
  // though both codes are present.
  SetRtkSection(s, "x", {{"a", "hz", 1000, 2000, "1"}, {"m", "", 1010, 2000, "1"}, {"b", "hy", 1000, 2000, "1"}});
  plot = PlanRtkPreview(s.rtkPoints, 3, "auto", true, true, 1000);
  EXPECT_FALSE(FindText(plot, "左") || FindText(plot, "右"));
}

}  // namespace
}  // namespace velmora::test
