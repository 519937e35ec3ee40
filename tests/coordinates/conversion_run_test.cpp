// The conversion run: output names, the frame's refusals, the CASS/ZHD/S750 readers, the CASS-family
// writers and the completion report.
#include <gtest/gtest.h>

#include <QDir>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "coordinates/conversion_options.h"
#include "coordinates/conversion_readers.h"
#include "coordinates/conversion_records.h"
#include "coordinates/conversion_writers.h"
#include "coordinates/coordinate_conversion_run.h"
#include "platform/gbk.h"
#include "conversion_support.h"
#include "support/test_files.h"

namespace velmora {
namespace {

using test::ConversionCase;
using test::ReaderCase;
using test::CheckReaderLines;

TEST(ConversionOutputName, FollowsTheTargetRule) {
  struct Case {
    const char* target;
    QString typed;
    QString expected;
    bool accepted;
  };
  const Case cases[] = {
      {"cass", u"d:\\a\\x.ism"_qs, u"d:\\a\\x.dat"_qs, true},
      {"cass", u"d:\\a\\x"_qs, u"d:\\a\\x.dat"_qs, true},
      {"cass", u"d:\\a\\x.DAT"_qs, u"d:\\a\\x.dat"_qs, true},
      {"zhd", u"d:\\a\\x.lns"_qs, u"d:\\a\\x.lns"_qs, false},
      {"zhd", u"d:\\a\\x.dat"_qs, u"d:\\a\\x.ism"_qs, true},
      {"Epwcan2003", u"d:\\a\\x"_qs, u"d:\\a\\x.cor"_qs, true},
      {"SaveHCLineK", u"d:\\a\\x.dat"_qs, u"d:\\a\\x.lns"_qs, true},
      {"huacertk", u"d:\\a\\x.txt"_qs, u"d:\\a\\x.nrl"_qs, true},
      {"hdm", u"d:\\a\\x.abc"_qs, u"d:\\a\\x.abc"_qs, false},
      // The first "." of the file name, not of the path.
      {"zhdtsk", u"d:\\data.old\\x(1).dat"_qs, u"d:\\data.old\\x(1).tsk"_qs, true},
      {"zhdtsk", u"/home/s/x"_qs, u"/home/s/x.tsk"_qs, true},
      {"cass_huaceline", u"d:\\a\\x(库).lns"_qs, u"d:\\a\\x(分解).dat"_qs, true},
      {"CGPM", u"d:\\a\\x.dat"_qs, u"d:\\a\\x.txt"_qs, true},
      {"CGPM", u"d:\\a\\x.cvs"_qs, u"d:\\a\\x.cvs"_qs, true},
      // Names too short for an ending get one.
      {"cass", u"ab"_qs, u"ab.dat"_qs, true},
      {"name_w", u" d:\\a\\x.ism "_qs, u" d:\\a\\x.ism "_qs, true},
  };
  for (const Case& c : cases) {
    QString name = c.typed;
    QString message;
    EXPECT_EQ(ConversionOutputName(CoordinateTargetOf(QString::fromLatin1(c.target)), name, message), c.accepted)
        << c.target << " " << c.typed.toStdString();
    EXPECT_EQ(name, c.expected) << c.target;
    if (!c.accepted) {
      EXPECT_TRUE(message.startsWith(u"保存的文件名后缀不是"_qs));
    }
  }
}

TEST(ConversionRun, RefusesAnOutputNameWithoutItsEndingBeforeAnyFile) {
  ConversionCase c(u"CASS"_qs, u"zhd"_qs);
  EXPECT_EQ(c.run(u"P1,dx,1,2,3\n"_qs, u"x.lns"_qs), u"<none>"_qs);
  ASSERT_EQ(c.ui.messages().size(), 1u);
  EXPECT_EQ(c.ui.messages()[0].text, u"保存的文件名后缀不是.ism形式。"_qs);
  EXPECT_EQ(c.ui.messages()[0].title, u"转换操作错误提示"_qs);
  EXPECT_EQ(c.port.calls, QStringList{u"focusText2"_qs});
}

// A point the file leaves without an elevation is written without one, never as 0 (ground at sea
// level); its neighbour keeps its own.
TEST(ConversionRun, AnEmptyElevationStaysEmpty) {
  const struct {
    const char* target;
    const char* output;
    QString expected;
  } cases[] = {
      {"cass", "out.dat", u"P1,dx,1.000,2.000,\nP2,dx,1.000,2.000,3.000\n"_qs},
      {"zhd", "out.ism", u"P1, 2, 1,,dx\nP2, 2, 1,3,dx\n"_qs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    ConversionCase run(u"CASS"_qs, QString::fromLatin1(c.target));
    EXPECT_EQ(run.run(u"P1,dx,1,2,\nP2,dx,1,2,3\n"_qs, QString::fromLatin1(c.output)), c.expected);
  }
}

TEST(ConversionRun, RefusesAnOutputThatIsTheInput) {
  ConversionCase c(u"CASS"_qs, u"cass"_qs);
  const QString input = u"P1,dx,1,2,3\n"_qs;
  test::WriteGbk(c.inputPath(), input);
  // Differently spelt, same file: the canonical comparison still catches it.
  const QString same = c.dir.path(u"./in.dat"_qs);
  c.run(input, same);
  ASSERT_EQ(c.ui.messages().size(), 1u);
  EXPECT_EQ(c.ui.messages()[0].text, u"原始与保存两个文件名不能重复使用。"_qs);
  EXPECT_EQ(c.ui.messages()[0].title, u"坐标格式转换"_qs);
  EXPECT_EQ(test::ReadGbk(c.inputPath()), input);
}

// The window's choices as the job holds them: each option's run word typed as its source or target
// (and written back as that word), the line-library options making the run-only words of the CASS
// options, and the settings' target word where the chosen target gives none, a word of no target kept
// for the refusal that names it. Every source typed has its reader, every target its writer.
TEST(CoordinateConversionJob, TheJobTypesTheWordsOfItsChoices) {
  using S = CoordinateSource;
  using T = CoordinateTarget;
  struct Case {
    const char* source;  // the chosen options' controls ("": none)
    const char* target;
    std::optional<S> typedSource;
    std::optional<T> typedTarget;
    QString settingsWord = u"cass"_qs;  // the boxes' target word
    QString unknownWord = {};
  };
  const Case cases[] = {
      // Each source option (to the CASS target).
      {"Option8", "Option13", S::Cass, T::Cass},
      {"Option2", "Option13", S::CassDepthColumn, T::Cass},
      {"Option33", "Option13", S::CodeDepth, T::Cass},
      {"Option44", "Option13", S::CodeDepthBelowWaterLevel, T::Cass},
      {"Option22", "Option13", S::S750, T::Cass},
      {"Option12", "Option13", S::Gps72Waypoints, T::Cass},
      {"Option14", "Option13", S::Gps72WaypointsEnglish, T::Cass},
      {"Option21", "Option13", S::Gps72TrackPoints, T::Cass},
      {"Option20", "Option13", S::Gps72Track, T::Cass},
      {"Option43", "Option13", S::Gps72Text, T::Cass},
      {"Option11", "Option10", S::RoadPoints, T::RoadSections},
      {"Option7", "Option13", S::Zhd, T::Cass},
      {"Option31", "Option35", S::BeginSections, T::StandardStations},
      {"Option3", "Option13", S::Sokkia, T::Cass},
      {"Option34", "Option40", S::DistanceElevationCode, T::DistanceElevation},
      {"Option6", "Option13", S::PlanePointsNE, T::Cass},
      {"Option41", "Option13", S::PlanePointsEN, T::Cass},
      {"Option1", "Option13", S::DetailPoints, T::Cass},
      {"Option32", "Option13", S::CassUnnamed, T::Cass},
      // Each target option (from the English waypoints).
      {"Option14", "Option18", S::Gps72WaypointsEnglish, T::CassCodeFirst},
      {"Option14", "Option17", S::Gps72WaypointsEnglish, T::TitlesAndBends},
      {"Option14", "Option45", S::Gps72WaypointsEnglish, T::Titles},
      {"Option14", "Option25", S::Gps72WaypointsEnglish, T::SectionEnds},
      {"Option14", "Option26", S::Gps72WaypointsEnglish, T::BoreHoles},
      {"Option14", "Option24", S::Gps72WaypointsEnglish, T::PointRange},
      {"Option14", "Option19", S::Gps72WaypointsEnglish, T::PlanePoints},
      {"Option14", "Option4", S::Gps72WaypointsEnglish, T::HuaceStakeOut},
      {"Option14", "Option29", S::Gps72WaypointsEnglish, T::CassStakeOut},
      {"Option14", "Option36", S::Gps72WaypointsEnglish, T::Gps72Transfer},
      {"Option14", "Option37", S::Gps72WaypointsEnglish, T::Gps72TransferSwapped},
      {"Option14", "Option48", S::Gps72WaypointsEnglish, T::CassDefinedCodes},
      {"Option14", "Option16", S::Gps72WaypointsEnglish, T::Adjustment},
      {"Option14", "Option28", S::Gps72WaypointsEnglish, T::ProfileRange},
      {"Option14", "Option38", S::Gps72WaypointsEnglish, T::Profile},
      {"Option14", "Option39", S::Gps72WaypointsEnglish, T::CodedProfile},
      {"Option14", "Option9", S::Gps72WaypointsEnglish, T::Zhd},
      {"Option14", "Option15", S::Gps72WaypointsEnglish, T::ZhdTask},
      {"Option14", "Option5", S::Gps72WaypointsEnglish, T::Epw},
      {"Option14", "Option42", S::Gps72WaypointsEnglish, T::LeftToesByStation},
      {"Option14", "Option46", S::Gps72WaypointsEnglish, T::RightToesByStation},
      {"Option14", "Option23", S::Gps72WaypointsEnglish, T::LeftToes},
      {"Option14", "Option27", S::Gps72WaypointsEnglish, T::RightToes},
      {"Option14", "Option30", S::Gps72WaypointsEnglish, T::BothToes},
      {"Option14", "Option47", S::Gps72WaypointsEnglish, T::DitchBottoms},
      {"Option14", "Option50", S::Gps72WaypointsEnglish, T::CustomCode},
      // The line library: the CASS options' run-only words.
      {"Option8", "hclineKOption", S::CassLinePairs, T::LineLibrary},
      {"HcLineOption", "Option13", S::LineLibrary, T::LibraryAsPoints},
      // No option's word: none chosen, or the settings' (or last run's) target word.
      {"", "Option13", std::nullopt, T::Cass, u"zhd"_qs},
      {"Option8", "", S::Cass, T::PointRange, u"hdm"_qs},
      {"Option8", "Option49", S::Cass, T::CentresAndBends, u"dx-zz"_qs},
      {"Option8", "Option49", S::Cass, std::nullopt, u"corzengzhi"_qs, u"corzengzhi"_qs},
      {"Option8", "Option49", S::Cass, std::nullopt, u""_qs, u""_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " " + c.target + " " + c.settingsWord.toStdString());
    CoordinateConversionBoxes b;
    b.InputFileName = u"in.dat"_qs;
    b.SaveFileName = u"out.dat"_qs;
    b.ShiftHText = u"100"_qs;  // the standard water level
    b.CustomCodeText = u"gc"_qs;
    b.sourceControl = QString::fromLatin1(c.source);
    b.targetControl = QString::fromLatin1(c.target);
    b.OutputFormatCode = c.settingsWord;
    const Made<CoordinateConversionJob> made = MakeCoordinateConversionJob(b);
    ASSERT_TRUE(made) << made.refusal().text.toStdString();
    const CoordinateConversionJob& job = made.job();
    EXPECT_EQ(job.SourceLayoutCodeP, c.typedSource);
    EXPECT_EQ(job.OutputFormatCode, c.typedTarget);
    EXPECT_EQ(job.UnknownTargetWord, c.unknownWord);
    if (job.SourceLayoutCodeP) {
      EXPECT_NE(ConversionReaderOf(*job.SourceLayoutCodeP), nullptr);
    }
    if (!job.OutputFormatCode) continue;
    bool written = false;
    for (const WriterRow& row : ConversionWriters()) written = written || row.target == *job.OutputFormatCode;
    EXPECT_TRUE(written);
    // The word the window keeps for the settings is the option's own.
    const ConversionOption* option = FindConversionOption(QLatin1StringView(c.target));
    const QString word = option && option->runWord ? QString::fromUtf16(option->runWord) : c.settingsWord;
    if (*job.OutputFormatCode != T::LibraryAsPoints) {
      EXPECT_EQ(CoordinateTargetWord(*job.OutputFormatCode), word);
    }
  }
}

// A target that writes only what one source hands over (a road section, a rewritten line, a line
// pair), a source read only for such a target, and a run without a source: refused before anything
// is written, an earlier output kept. They wrote three lines "p" under "转换完成！ 共有: 3行", empty
// lines under "变成标准桩号完成！" and nine empty lines under "变成距离、高程模式完成！".
TEST(ConversionRun, PairsTheTargetCannotServeAreRefused) {
  struct Case {
    const char* source;
    const char* target;
    QString message;
  } cases[] = {
      {"CASS", "huacertk", u"原始文件数据类型“南方CASS数据( *.dat)”不能转换为“道路成果(*.nrl))”，请重新选择数据类型！没有生成文件。"_qs},
      {"CASS", "gobegin", u"原始文件数据类型“南方CASS数据( *.dat)”不能转换为“BEGIN变标准桩号”，请重新选择数据类型！没有生成文件。"_qs},
      {"CASS", "ty_juligaocheng", u"原始文件数据类型“南方CASS数据( *.dat)”不能转换为“距离、高程”，请重新选择数据类型！没有生成文件。"_qs},
      {"begin", "cass", u"原始文件数据类型“BEGIN题头”不能转换为“南方CASS数据( *.dat)”，请重新选择数据类型！没有生成文件。"_qs},
      {"ty_jugaochengdaima", "zd", u"原始文件数据类型“距、高、代”不能转换为“变单纵断(无码)(*.txt)”，请重新选择数据类型！没有生成文件。"_qs},
      {"CASS", "SaveHCLineK", u"原始文件数据类型“南方CASS数据( *.dat)”不能转换为“HC直线库数据.LNS”，请重新选择数据类型！没有生成文件。"_qs},
      // Plane points hold no elevation: a profile of them would be a profile of empty elevations.
      {"xibuzb1", "zd", u"原始文件数据类型“NO，N，E(平面点)”不能转换为“变单纵断(无码)(*.txt)”，请重新选择数据类型！没有生成文件。"_qs},
      {"xibuzb3", "zd_b", u"原始文件数据类型“NO，E，N(平面点)”不能转换为“变单纵断(含码)(*.txt)”，请重新选择数据类型！没有生成文件。"_qs},
      {"xibuzb1", "dyzd", u"原始文件数据类型“NO，N，E(平面点)”不能转换为“提取单一纵断(*.txt)”，请重新选择数据类型！没有生成文件。"_qs},
      // A target word of no target (an old settings word) is named as it is.
      {"begin", "corzengzhi", u"原始文件数据类型“BEGIN题头”不能转换为“corzengzhi”，请重新选择数据类型！没有生成文件。"_qs},
      {"", "gobegin", u"还没有选择原始文件数据类型，请选择后再转换！"_qs},
      {"", "cass", u"还没有选择原始文件数据类型，请选择后再转换！"_qs},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.source) + " to " + k.target);
    ConversionCase c(QString::fromLatin1(k.source), QString::fromLatin1(k.target));
    c.ui.replaceExistingOutputs();
    const std::string target = k.target;
    const QString out = target == "SaveHCLineK" ? u"out.lns"_qs : target == "huacertk" ? u"out.nrl"_qs : u"out.dat"_qs;
    test::WriteGbk(c.outputPath(out), u"earlier\n"_qs);
    EXPECT_EQ(c.run(u"0+000,n,1,2,3\n1,p,4,5,6\n2,,7,8,9\n"_qs, out), u"earlier\n"_qs);
    ASSERT_EQ(c.ui.messages().size(), 1u);
    EXPECT_EQ(c.ui.messages()[0].text, k.message);
    EXPECT_EQ(c.ui.messages()[0].title, u"转换操作错误提示"_qs);
    EXPECT_EQ(c.ui.messages()[0].icon, Icon::Critical);
    EXPECT_TRUE(c.port.calls.isEmpty());
  }
  // The pairs that belong together run.
  for (const auto& [source, target] : {std::pair{"begin", "gobegin"}, std::pair{"ty_jugaochengdaima", "ty_juligaocheng"},
                                       std::pair{"CASS", "zd"}, std::pair{"xibuzb1", "cass"}}) {
    CoordinateConversionJob job;
    job.SourceLayoutCodeP = CoordinateSourceOf(QString::fromLatin1(source));
    job.OutputFormatCode = CoordinateTargetOf(QString::fromLatin1(target));
    EXPECT_TRUE(CoordinatePairRefusal(job).isEmpty()) << source;
  }
}

TEST(ConversionRun, OpensFilesUnderTheirTypedNames) {
  // The request lower-cases the paths; on a case-sensitive file system the typed names open.
  ConversionCase c(u"CASS"_qs, u"cass"_qs);
  QDir(c.dir.path()).mkdir(u"Survey"_qs);
  const QString in = c.dir.path(u"Survey/Pts.DAT"_qs);
  test::WriteGbk(in, u"P1,dx,1,2,3\n"_qs);
  c.job.ConverterInputFileName = in;
  c.job.ConverterOptionText = c.dir.path(u"Survey/Out.ism"_qs);
  ConvertCoordinateFile(c.job, c.state, c.ui, c.port);
  EXPECT_EQ(test::ReadGbk(c.dir.path(u"Survey/Out.dat"_qs)), u"P1,dx,1.000,2.000,3.000\n"_qs);
}

TEST(ConversionRun, MissingInputIsNamedAndNothingIsWritten) {
  ConversionCase c(u"CASS"_qs, u"cass"_qs);
  c.job.ConverterInputFileName = c.dir.path(u"nothing.dat"_qs);
  c.job.ConverterOptionText = c.outputPath();
  ConvertCoordinateFile(c.job, c.state, c.ui, c.port);
  ASSERT_EQ(c.ui.messages().size(), 1u);
  EXPECT_TRUE(c.ui.messages()[0].text.contains(u"nothing.dat"_qs));
  EXPECT_FALSE(QFileInfo::exists(c.outputPath()));
}

TEST(ConversionReaders, CassZhdAndS750) {
  CheckReaderLines({
      {"CASS", u"P1,DX,500.000,3000.0,12.5"_qs, u"P1|dx|500.000|3000|12.5"_qs},
      {"CASS", u" P2 , zk ,1,2,3"_qs, u"P2|zk |1|2|3"_qs},
      {"CASS", u"P3,,1,2,"_qs, u"P3||1|2|"_qs},
      // A field that is not a number is refused, never read as 0 or as its leading digits.
      {"CASS", u"P3,,1,abc,"_qs, u"cass数据转换错误提示/P3点北坐标不是数字（abc），检查数据：P3,,1,abc,"_qs},
      {"CASS", u"P3,,1,5283914.058x,"_qs,
       u"cass数据转换错误提示/P3点北坐标不是数字（5283914.058x），检查数据：P3,,1,5283914.058x,"_qs},
      {"CASS", u"P3,,,2,"_qs, u"cass数据转换错误提示/P3点东坐标为空，检查数据：P3,,,2,"_qs},
      {"CASS", u"P3,,1,2,10O.5"_qs, u"cass数据转换错误提示/P3点高程不是数字（10O.5），检查数据：P3,,1,2,10O.5"_qs},
      {"CASS", u"P3,,1,2,1e400"_qs, u"cass数据转换错误提示/P3点高程不是数字（1e400），检查数据：P3,,1,2,1e400"_qs},
      // A number no coordinate or elevation has (beyond single precision) was written in 300 digits.
      {"CASS", u"P3,,1e300,2,3"_qs, u"cass数据转换错误提示/P3点东坐标超出数值范围：1e300，检查数据：P3,,1e300,2,3"_qs},
      {"CASS", u"P3,,1,2,3.5e38"_qs, u"cass数据转换错误提示/P3点高程超出数值范围：3.5e38，检查数据：P3,,1,2,3.5e38"_qs},
      {"zhd", u"K1,1e300,40.25,12.0,dx"_qs, u"zhd数据转换错误提示/K1点北坐标超出数值范围：1e300，检查数据：K1,1e300,40.25,12.0,dx"_qs},
      {"CASS", u"   "_qs, u"skip"_qs},
      {"CASS", u"P1,dx,1,2,3,4"_qs, u"cass数据转换错误提示/第五个多余逗号存在。P1,dx,1,2,3,4"_qs},
      {"CASS", u"P1,dx,1,2"_qs, u"cass数据转换错误提示/第四个逗号不存在。P1,dx,1,2"_qs},
      {"CASS", u"P1"_qs, u"cass数据转换错误提示/第一个逗号不存在。P1"_qs},
      {"dxjiami", u"P1,dx,1,2"_qs, u"cass数据转换错误提示/第四个逗号不存在。P1,dx,1,2"_qs},
      {"zhd", u"K1,25.5,40.25,12.0,dx "_qs, u"K1|dx|40.25|25.5|12.0"_qs},
      {"zhd", u""_qs, u"zhd数据转换错误提示/第一个逗号不存在。"_qs},
      {"nikon", u"K1,25.5,40.25,12.0,dx,"_qs, u"zhd数据转换错误提示/第五个多余逗号存在。K1,25.5,40.25,12.0,dx,"_qs},
      {"s750", u"K7,100.5,200.25,30.10,x,y,z"_qs, u"K7||200.25|100.5|30.1"_qs},
      {"s750", u"K7,1,2,3"_qs, u"南方S750数据转换错误提示/第四个逗号不存在。K7,1,2,3"_qs},
      {"s750", u""_qs, u"skip"_qs},
  });
}

// The CASS reader cuts the line's bytes: every field, decoded, is what the cut of the decoded line
// gives (GBK names, full-width letters, blanks, missing and extra commas).
TEST(FieldCutting, BytesCutLikeTheDecodedLine) {
  const QString lines[] = {u" 测点一 , Ｄx ,  500.5 , 480.25 , 96.6 "_qs, u"P1,,,,"_qs, u"界桩,dx"_qs, u"  "_qs,
                           u"a,b,c,d,e,f,g"_qs, u",  高程点,1"_qs};
  for (const QString& line : lines) {
    SCOPED_TRACE(line.toStdString());
    const QByteArray bytes = EncodeGbk(line);
    FieldCutter chars(line);
    ByteFieldCutter cut(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    const auto decoded = [](std::string_view b) { return DecodeGbk(b.data(), static_cast<qsizetype>(b.size())); };
    for (int k = 1; k <= 8; ++k) {
      ASSERT_EQ(cut.has(k), chars.has(k)) << k;
      if (chars.has(k)) {
        EXPECT_EQ(decoded(cut.field(k)), chars.field(k)) << k;
        EXPECT_EQ(decoded(cut.rest(k)), chars.rest(k)) << k;
      }
    }
  }
}

TEST(ConversionReaders, CassMarksTitlesRangeStartsAndUndefinedCodes) {
  ReaderCase r(u"P9,N,1,2,3\nP4,qqq,1,-2,3\n"_qs, u"hdm"_qs);
  r.job.StartStationText = u"p9"_qs;
  r.run.LeftToeCount = 3;
  ASSERT_EQ(ReadCassPoint(r.run), ReadStep::HandOver);
  EXPECT_EQ(r.run.RecordCount, 1);
  EXPECT_EQ(r.run.SectionTitle, u"P9"_qs);
  EXPECT_EQ(r.run.LeftToeCount, 0);
  EXPECT_EQ(r.run.RunCounter, 0);
  ASSERT_EQ(ReadCassPoint(r.run), ReadStep::HandOver);
  EXPECT_EQ(r.run.RunCounter, 1);
  EXPECT_EQ(r.run.point.Code, u"qqq"_qs);
  ASSERT_EQ(r.ui.messages().size(), 1u);
  EXPECT_EQ(r.ui.messages()[0].text, u"P4北坐标出现异常: -2"_qs);
  EXPECT_EQ(r.ui.messages()[0].title, u"*.dat数据转换信息提示"_qs);
  EXPECT_EQ(r.ui.messages()[0].icon, Icon::Information);

  ReaderCase swap(u"P1,qqq,1,2,3\n"_qs, u"CASSchange"_qs);
  ReadCassPoint(swap.run);
  EXPECT_EQ(swap.run.RunCounter, 0);
}

// A CASS point read in place writes a value nothing is added to from its field's bytes where they are
// its plain text: every point-line target writes the very bytes the formatted values give, for fields
// of every form (and random ones), with the corrections zero and not.
TEST(ConversionWriters, ValuesWrittenAsReadAreTheFormattedValues) {
  std::vector<std::string> fields = {
      "500000.125", "3000000.250", "40.5", "41", "-2", "0", "-0", "1.5", "0.000", "-5.25", "0.125",
      "123456789012345", "1234567890123456", "00.1", "0.30000000000000004", "100", "100.", "-100.000",
      "999999999999999.9", "99999999999999.99", "7.10", "12345.678901234500", "1.000000000000001",
      "-999999999999999", "1e3", "5.", ".5", "-.5", "12.3456789012345678", "9007199254740993",
      "4503599627370497.5", "0.1", "-0.000", "100000000000000"};
  std::mt19937_64 random(11);
  for (int i = 0; i < 20000; ++i) {
    std::string f = random() % 4 == 0 ? "-" : "";
    const int whole = 1 + static_cast<int>(random() % 16), fraction = static_cast<int>(random() % 8);
    for (int k = 0; k < whole; ++k) f += static_cast<char>('0' + (k == 0 ? 1 + random() % 9 : random() % 10));
    if (fraction > 0 || random() % 2) f += '.';
    for (int k = 0; k < fraction; ++k) f += static_cast<char>('0' + (random() % 3 == 0 ? 0 : random() % 10));
    fields.push_back(f);
  }
  for (const char* target : {"cass", "cass_fy", "HCRTK_fangyang", "zhd", "CASSchange", "CGPM", "zhdtsk"}) {
    const PointLineLayout* layout = FindPointLineLayout(CoordinateTargetOf(QString::fromLatin1(target)));
    ASSERT_NE(layout, nullptr);
    for (const double shift : {0.0, 0.25}) {
      CoordinateConversionJob request;
      request.ShiftN = request.ShiftE = request.ShiftH = shift;
      for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& e = fields[i];
        const std::string& n = fields[(i * 7 + 3) % fields.size()];
        const std::string& h = fields[(i * 13 + 5) % fields.size()];
        const std::optional<double> east = StrictNumber(e), north = StrictNumber(n), height = StrictNumber(h);
        if (!east || !north || !height) continue;
        const CassLinePoint asRead{"P1", "dx", h, e, n, *east, *north, *height};
        // The same point decoded: its values are read from its texts and always formatted.
        ConversionPoint decoded{u"P1"_qs, u"dx"_qs, QString::fromStdString(e), QString::fromStdString(n),
                                QString::fromStdString(h)};
        QByteArray a, b;
        WritePointLineBytes(a, asRead, request, *layout);
        WritePointLineBytes(b, decoded, request, *layout);
        ASSERT_EQ(a, b) << target << " " << e << " " << n << " " << h << " shift " << shift;
      }
    }
  }
}

TEST(ConversionWriters, OnePointToEachCassFamilyTarget) {
  struct Case {
    const char* source;
    const char* target;
    QString line;
    QString written;
    double shiftH = 0;
  };
  const Case cases[] = {
      {"zhd", "cass", u"K1,25.5,40.25,12.0,dx"_qs, u"K1,dx,40.250,25.500,12.000\n"_qs},
      {"zhd", "cass_fy", u"K1,25.5,40.25,12.0,dx"_qs, u"K1,25.500,40.250,12.000,dx\n"_qs},
      {"zhd", "CGPM", u"K1,25.5,40.25,12.0,dx"_qs, u"K1,25.500,40.250\n"_qs},
      {"zhd", "HCRTK_fangyang", u"K1,25.5,40.25,12.0,dx"_qs, u"K1,dx,25.5,40.25,12\n"_qs},
      {"s750", "zhd", u"K7,100.5,200.25,30.10,x,y"_qs, u"K7, 100.5, 200.25,30.1,\n"_qs},
      // An empty elevation stays empty (it was written as 0, a real-looking height).
      {"CASS", "cass", u"P1,dx,512.678,345.123,"_qs, u"P1,dx,512.678,345.123,\n"_qs, 1.5},
      // A measured elevation of 0 is shifted like any other (it was copied unshifted as a missing one).
      {"CASS", "cass", u"P1,dx,512.678,345.123,0.000"_qs, u"P1,dx,512.678,345.123,1.500\n"_qs, 1.5},
      {"CASS", "cass", u"P1,dx,512.678,345.123,-0.0"_qs, u"P1,dx,512.678,345.123,1.500\n"_qs, 1.5},
      {"CASS", "cass", u"P1,dx,512.678,345.123,-0.0"_qs, u"P1,dx,512.678,345.123,0.000\n"_qs},
      {"CASS", "cass", u"P1,dx,512.678,345.123,45.6"_qs, u"P1,dx,512.678,345.123,47.100\n"_qs, 1.5},
      {"CASS", "zhd", u"P1,dx,512.678,345.123,45.6"_qs, u"P1, 345.123, 512.678,45.6,dx\n"_qs},
      {"CASS", "zhd", u"P1,dx,-512.678,345.123,"_qs, u"P1, 345.123,-512.678,,dx\n"_qs},
      {"CASS", "HCRTK_fangyang", u"P1,dx,512.678,345.123,0.25"_qs, u"P1,dx,345.123,512.678,.25\n"_qs},
      {"CASS", "CASSchange", u"P1,dx,512.678,345.123,45.6"_qs, u"dx,P1,512.678,345.123,45.6\n"_qs},
      {"CASS", "cass-name", u"P1,qqq,512.678,345.123,45.6"_qs, u"P1,,512.678,345.123,45.600\n"_qs},
      {"CASS", "cass-name", u"P1,dx,512.678,345.123,45.6"_qs, u"P1,dx,512.678,345.123,45.600\n"_qs},
      {"CASS", "nothing", u"P1,dx,512.678,345.123,45.6"_qs, u"<none>"_qs},  // no target: refused
  };
  for (const Case& c : cases) {
    ConversionCase run(QString::fromLatin1(c.source), QString::fromLatin1(c.target));
    run.ui.answerAllWithFirstButton();
    run.job.ShiftH = c.shiftH;
    const QString out = QString::fromLatin1(c.target) == u"zhd" ? u"out.ism"_qs : u"out.dat"_qs;
    EXPECT_EQ(run.run(c.line + u"\n"_qs, out), c.written) << c.source << " -> " << c.target << " " << c.line.toStdString();
  }
}

TEST(ConversionReport, CassCountsLinesAndUndefinedCodesThenEmptiesTheInputBox) {
  ConversionCase c(u"CASS"_qs, u"cass-name"_qs);
  c.run(u"P1,qqq,1,2,3\nP2,dx,1,2,3\n\nP3,zzz,1,2,3\n"_qs);
  ASSERT_EQ(c.ui.messages().size(), 1u);
  EXPECT_EQ(c.ui.messages()[0].title, u"格式变为CASS形式"_qs);
  EXPECT_EQ(c.ui.messages()[0].text, u"转换完成！\r\r本次共进行转换行数： 3\r\r数据文件存在非定义编码个数：  2"_qs);
  EXPECT_EQ(c.ui.messages()[0].icon, Icon::Information);
  EXPECT_EQ(c.port.calls, QStringList{u"clearInput"_qs});
}

TEST(ConversionReport, StandardTextAndTargetsWithoutARow) {
  ConversionCase c(u"CASS"_qs, u"cass_fy"_qs);
  c.run(u"P1,dx,1,2,3\nP2,dx,1,2,3\n"_qs);
  ASSERT_EQ(c.ui.messages().size(), 1u);
  EXPECT_EQ(c.ui.messages()[0].text, u"转换完成！\r共有: 2行\r存盘文件名 "_qs + c.outputPath());
  EXPECT_EQ(c.ui.messages()[0].title, u"格式变为CASS放样形式"_qs);

  // A target word no writer knows writes nothing and says so (it used to leave an empty output
  // under no message).
  ConversionCase unknown(u"CASS"_qs, u"unknown"_qs);
  EXPECT_EQ(unknown.run(u"P1,dx,1,2,3\n"_qs), u"<none>"_qs);
  ASSERT_EQ(unknown.ui.messages().size(), 1u);
  EXPECT_EQ(unknown.ui.messages()[0].text,
            u"原始文件数据类型“南方CASS数据( *.dat)”不能转换为“unknown”，请重新选择数据类型！没有生成文件。"_qs);
}

// A refused line leaves an earlier output as it was and shows no report.
TEST(ConversionRun, AReaderErrorKeepsTheEarlierOutputAndShowsNoReport) {
  ConversionCase c(u"CASS"_qs, u"cass"_qs);
  c.ui.replaceExistingOutputs();
  test::WriteGbk(c.outputPath(), u"earlier\n"_qs);
  EXPECT_EQ(c.run(u"P1,dx,1,2,3\nP2,dx,1\nP3,dx,1,2,3\n"_qs), u"earlier\n"_qs);
  ASSERT_EQ(c.ui.messages().size(), 1u);
  EXPECT_EQ(c.ui.messages()[0].text, u"第三个逗号不存在。P2,dx,1\r错误在文件 "_qs + c.inputPath() + u" 第 2 行。"_qs);
  EXPECT_EQ(c.ui.messages()[0].icon, Icon::Critical);
  EXPECT_TRUE(c.port.calls.isEmpty());
}

TEST(ConversionGoldens, CassFileToEachPointTarget) {
  struct Case {
    const char* target;
    const char* expected;
  };
  const Case cases[] = {
      {"cass", "points_cass.dat"},       {"cass-name", "points_cass_name.dat"},
      {"cass_fy", "points_cass_fy.dat"}, {"HCRTK_fangyang", "points_hcrtk.dat"},
      {"zhd", "points_zhd.ism"},         {"CASSchange", "points_change.dat"},
      {"CGPM", "points_cgpm.txt"},
  };
  for (const Case& k : cases) {
    ConversionCase c(u"CASS"_qs, QString::fromLatin1(k.target));
    c.ui.answerAllWithFirstButton();
    c.job.ShiftN = 0.5;
    c.job.ShiftE = -1.25;
    c.job.ShiftH = 0.1;
    test::WriteBytes(c.inputPath(), test::ReadBytes(test::DataPath(VELMORA_TEST_DATA, u"points.dat"_qs)));
    c.job.ConverterInputFileName = c.inputPath();
    const QString out = c.dir.path(QString::fromLatin1(k.expected));
    c.job.ConverterOptionText = out;
    ConvertCoordinateFile(c.job, c.state, c.ui, c.port);
    EXPECT_TRUE(test::FilesEqual(c.written(),
                                 test::DataPath(VELMORA_TEST_DATA, QString::fromLatin1(k.expected))))
        << k.target;
  }
}

}  // namespace
}  // namespace velmora
