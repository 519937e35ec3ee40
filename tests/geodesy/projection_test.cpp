// Multi-point forward and inverse projection and the angle-unit conversion: engines, reports and
// windows.
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <unistd.h>

#include "geodesy/angle_file.h"
#include "geodesy/angle_text.h"
#include "geodesy/forward_projection.h"
#include "geodesy/inverse_projection.h"
#include "geodesy/ui/gstyfs.h"
#include "geodesy/ui/gstyzs.h"
#include "geodesy/ui/jiaodudanwei.h"
#include "geodesy_windows.h"
#include "platform/file_messages.h"
#include "platform/settings_file.h"

namespace velmora::test {
namespace {

// 46.352857632 packs degrees, minutes and seconds into one number: 46°35′28.57632″, or about
// 46.5912712 in decimal degrees. It must pass through DmsNumberToDegrees before an engine sees it.
const double kB = DmsNumberToDegrees(46.352857632);
// Read the same way, this is 130°52′37.68226″, about 130.8771340°, so the point lies about 1.877°
// east of the 129° meridian used below.
const double kL = DmsNumberToDegrees(130.523768226);
constexpr double kArcSecond = 1.0 / 3600;

// ---- per-point computations ---------------------------------------------------------------------

TEST(ForwardEngines, WorkedPoint) {
  // The engines take decimal degrees, and the longitude as a difference from the central meridian.
  // Passing kL itself would place the point 130° away from the meridian.
  const ForwardResult n54 = RoundedNumericForward(GeodeticSystem::Beijing1954, kB, kL - 129);
  const ForwardResult n80 = RoundedNumericForward(GeodeticSystem::Xian1980, kB, kL - 129);
  const ForwardResult pc = PocketForward(kB, kL - 129);
  // The rounding of the intermediate values moves x from the unrounded 5163613.069.
  EXPECT_NEAR(n54.x, 5163613.068, 1e-9);
  // The engine returns the natural y, measured from the central meridian. Adding 500000 here gives
  // the false easting that the output rows carry: 143853.378 becomes 643853.378.
  EXPECT_NEAR(n54.y + 500000, 643853.378, 1e-9);
  // The same angles on the other system give an x about 88.56 m smaller (5163613.068 against
  // 5163524.509), so a mix-up of the two systems cannot pass the 1e-9 tolerance.
  EXPECT_NEAR(n80.x, 5163524.509, 1e-9);
  EXPECT_NEAR(n80.y + 500000, 643851.043, 1e-9);
  // The pocket engine: x within the last written digit, E about 5 cm smaller (0.0174533).
  EXPECT_NEAR(pc.x, n54.x, 1.5e-3);
  EXPECT_NEAR(n54.y - pc.y, 0.05, 0.01);
  EXPECT_GT(n54.gamma, 0);
  // Round trip: each check function gets the x and natural y of its own engine and must come back
  // to the starting angles. Pairing one engine's result with another system's check would miss by
  // metres.
  const CheckResult checks[] = {RoundedNumericCheck(GeodeticSystem::Beijing1954, n54.x, n54.y),
                                RoundedNumericCheck(GeodeticSystem::Xian1980, n80.x, n80.y), PocketCheck(pc.x, pc.y)};
  for (const CheckResult& c : checks) {
    // 0.0002″ is about 6 mm along the meridian, which leaves room for the rounded intermediate
    // values but not for a wrong constant.
    EXPECT_NEAR(c.b, kB, 0.0002 * kArcSecond);
    // The check returns the longitude as a difference too, so the 129° taken off before the
    // forward run is added back.
    EXPECT_NEAR(c.l + 129, kL, 0.0002 * kArcSecond);
  }
}

TEST(ForwardEngines, MeridianAndWest) {
  // On the central meridian y and the convergence must be exactly 0, hence EXPECT_EQ without a
  // tolerance. One degree west both turn negative, which pins the sign convention the other tests
  // rely on.
  for (GeodeticSystem s : {GeodeticSystem::Beijing1954, GeodeticSystem::Xian1980}) {
    EXPECT_EQ(RoundedNumericForward(s, 40, 0).y, 0);
    EXPECT_EQ(RoundedNumericForward(s, 40, 0).gamma, 0);
    EXPECT_LT(RoundedNumericForward(s, 40, -1).y, 0);
    EXPECT_LT(RoundedNumericForward(s, 40, -1).gamma, 0);
  }
  EXPECT_EQ(PocketForward(40, 0).y, 0);
  EXPECT_LT(PocketForward(40, -1).gamma, 0);
}

TEST(AngleTexts, CompactAndBoxes) {
  // The compact form is degrees, a point, then two digits of minutes, two of seconds and four
  // decimals of a second; the boxes keep five decimals. For 131.50833333333 the seconds come to
  // 29.999999988, so cutting leaves 29.9999 and 29.99999 where rounding would show 30. For -0.5
  // the sign has to survive on a degree part of zero, as "-0".
  struct Case {
    double degrees;
    const char* compact;
    const char* boxes;
  } cases[] = {
      {131.5, "131.30000000", "131|30|00.00000"},
      {131.50833333333, "131.30299999", "131|30|29.99999"},  // cut, not rounded
      {130.25, "130.15000000", "130|15|00.00000"},
      {0.1, "0.06000000", "0|06|00.00000"},
      {-0.5, "-0.30000000", "-0|30|00.00000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DegreesToDmsCompactText(c.degrees), QLatin1String(c.compact));
    const DmsBoxes b = DegreesToDmsBoxes(c.degrees);
    // Joining the three boxes with a bar compares them in one go and still shows which box is
    // wrong when the texts differ.
    EXPECT_EQ(b.degrees + u'|' + b.minutes + u'|' + b.seconds, QLatin1String(c.boxes));
  }
}

TEST(ProjectionNames, OutputsAndReports) {
  // A .TXT ending is recognised in either letter case and replaced, while an unknown one such as
  // .xyz is kept and the suffix goes after it. The flag chooses a plain .dat name over the one
  // with the suffix.
  EXPECT_EQ(ForwardOutputSuggestion(QStringLiteral("D:\\p\\pts.TXT"), false), QStringLiteral("D:\\p\\pts(正算成果).txt"));
  EXPECT_EQ(ForwardOutputSuggestion(QStringLiteral("D:\\p\\pts.TXT"), true), QStringLiteral("D:\\p\\pts.dat"));
  EXPECT_EQ(ForwardOutputSuggestion(QStringLiteral("D:\\p\\pts.xyz"), false),
            QStringLiteral("D:\\p\\pts.xyz(正算成果).txt"));
  // The report name drops the result suffix together with .txt, so pts(正算成果).txt and pts.dat lead
  // to the same report name. An ending it does not know stays in the name.
  EXPECT_EQ(ForwardReportName(QStringLiteral("D:\\p\\pts(正算成果).txt")), QStringLiteral("D:\\p\\pts(正算报告).zsb"));
  EXPECT_EQ(ForwardReportName(QStringLiteral("D:\\p\\pts.dat")), QStringLiteral("D:\\p\\pts(正算报告).zsb"));
  EXPECT_EQ(ForwardReportName(QStringLiteral("D:\\p\\pts.out")), QStringLiteral("D:\\p\\pts.out(正算报告).zsb"));
  // Blanks around the name are trimmed before the ending is looked at; otherwise ".CSV " would not
  // be recognised. An empty name still yields the bare suffix, so callers have to test for an
  // empty box themselves.
  EXPECT_EQ(InverseOutputName(QStringLiteral(" D:\\a\\out.CSV ")), QStringLiteral("D:\\a\\out(反算).txt"));
  EXPECT_EQ(InverseOutputName(QStringLiteral("D:\\a\\out.xls")), QStringLiteral("D:\\a\\out.xls(反算).txt"));
  EXPECT_EQ(InverseOutputName(QString()), QStringLiteral("(反算).txt"));
  // Unlike the forward report, the inverse one keeps the suffix of the output, so both suffixes
  // stand in the name.
  EXPECT_EQ(InverseReportName(QStringLiteral("D:\\a\\out(反算).txt")), QStringLiteral("D:\\a\\out(反算)(反算报告).fsb"));
}

// ---- forward run --------------------------------------------------------------------------------

ForwardLayout LayoutOf(const char* code) {
  const std::string c(code);
  // A code other than "nlb" and "xb" falls through to Bl; that is how "pm" gets its layout, and a
  // mistyped code would too.
  return c == "nlb" ? ForwardLayout::Lb : c == "xb" ? ForwardLayout::Blh : ForwardLayout::Bl;
}
ForwardRows RowsOf(const char* code) {
  // Here "pm" has to be matched by name: an unknown code gives None, not plain rows.
  const std::string c(code);
  return c == "pm" ? ForwardRows::Plain : c == "xb" ? ForwardRows::WithHeight : c == "cass" ? ForwardRows::Cass
                                                                                            : ForwardRows::None;
}

// A forward run of the input `input` about meridian 129: the rows into out.txt, the report beside.
struct ForwardRunOf {
  TempDir dir;
  ForwardJob job;
  ScriptedUi ui;
  // Set by the callback given to the run. Tests read it to tell a finished run, which calls it,
  // from a refused one, which must not.
  bool unloaded = false;

  // The constructor writes the input and fills the job but runs nothing, so a test can still
  // change job fields before calling run(). The defaults are angles in degrees, minutes and
  // seconds, and y with 500 km added.
  ForwardRunOf(const QString& input, const char* layout, const char* output, bool dms = true, bool yWith500km = true) {
    WriteGbk(dir.path(QStringLiteral("pts.txt")), input);
    job.InputFileName = dir.path(QStringLiteral("pts.txt"));
    job.SaveFileName = dir.path(QStringLiteral("out.txt"));
    job.ReportFileName = dir.path(QStringLiteral("out(正算报告).zsb"));
    job.rows = RowsOf(output);
    job.CentralMeridian = 129;
    job.YModeValue = yWith500km ? YMode::Plus500km : YMode::Natural;
    job.InputLayoutCode = LayoutOf(layout);
    job.AngleUnitCode = dms ? AngleUnit::Dms : AngleUnit::Degrees;
  }
  // Returns the number of points projected, or no value when the run was refused. The system is
  // set here, so a value put in job.system beforehand is overwritten.
  std::optional<int> run(ForwardSystem system) {
    job.system = system;
    return GaussForwardMulti(job, ui, [this] { unloaded = true; }, Parallelism{});
  }
  // Gives the content of the output file, while report() below gives only a path. After a refused
  // run that wrote no file, the tests expect an empty text from it.
  QString out() const { return ReadGbk(dir.path(QStringLiteral("out.txt"))); }
  QString report() const { return dir.path(QStringLiteral("out(正算报告).zsb")); }
};

TEST(ForwardRun, GoldenReportsAndRows) {
  // The three cases between them take each engine, each input layout and each kind of row once,
  // with both angle units and both y modes. The trailing blank lines of the last input must not
  // count as points, and the quoted name in the first has to pass through the GBK files.
  struct Case {
    const char* golden;
    ForwardSystem system;
    const char* layout;
    const char* output;
    bool dms;
    bool yWith500km;
    QString input;
  } cases[] = {
      {"forward54", ForwardSystem::Numeric54, "pm", "pm", true, true,
       QStringLiteral("P1,46.352857632,130.523768226\nP2,40,129\n\"西3\",45.3,128.3\n")},
      {"forward80", ForwardSystem::Numeric80, "xb", "xb", false, true,
       QStringLiteral("P1,46.591271198,130.878823962,96.6\nP2,40,129,0\nP3,45.5,128.5,0\n")},
      {"forward54pc", ForwardSystem::Series54, "nlb", "cass", true, false,
       QStringLiteral("P1,130.523768226,46.352857632\nP2,129,40\nP3,128.3,45.3\n\n\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    ForwardRunOf job(c.input, c.layout, c.output, c.dms, c.yWith500km);
    // The count is of points, not lines: the third input has two more line ends after its last
    // point and still gives 3.
    EXPECT_EQ(job.run(c.system), 3);
    EXPECT_TRUE(job.unloaded);
    ASSERT_EQ(job.ui.messages().size(), 1u);
    EXPECT_EQ(job.ui.messages()[0].title, QStringLiteral("高斯正算信息提示。"));
    EXPECT_EQ(job.ui.messages()[0].text,
              QStringLiteral("已完成 3 个点数据正算，文件名为：") + job.job.SaveFileName + QStringLiteral("。"));
    EXPECT_EQ(job.ui.messages()[0].icon, Icon::Exclamation);
    const QString golden = QLatin1String(c.golden);
    // Rows and report are compared as whole files with the stored ones, so a change of format,
    // rounding or line ends shows here even when the coordinates are right.
    EXPECT_TRUE(FilesEqual(job.job.SaveFileName, DataPath(VELMORA_TEST_DATA, golden + QStringLiteral(".txt"))));
    EXPECT_TRUE(FilesEqual(job.report(), DataPath(VELMORA_TEST_DATA, golden + QStringLiteral(".zsb"))));
  }
}

TEST(ForwardRun, WorkedPointRowsAndReportSwitch) {
  ForwardRunOf job(QStringLiteral("P1,46.352857632,130.523768226\n"), "pm", "cass", true, false);
  // An empty report name switches the report off; the rows are written all the same.
  job.job.ReportFileName.clear();
  // This tests only that the optional holds a value. A run that finished with a count of 0 would
  // pass too, so the row comparison below is what proves the point was projected.
  ASSERT_TRUE(job.run(ForwardSystem::Numeric54));
  // The CASS row always carries 500 km; no report file is written.
  EXPECT_EQ(job.out(), QStringLiteral("P1,,643853.378,5163613.068,\n"));
  EXPECT_FALSE(QFileInfo::exists(job.report()));
}

// An input without elevations leaves the elevation field of the xb and cass rows empty, as the
// inverse projection leaves it: a 0.00 nobody measured would be contoured as ground at 0 m. An xb
// input keeps every elevation it has, 0 too.
TEST(ForwardRun, MissingElevationStaysEmpty) {
  // The rows differ in order as well as in the elevation: cass puts an empty code field, then y
  // before x, while xb puts x before y. A missing elevation leaves a closing comma with nothing
  // after it, a read 0 becomes 0.00, and pm rows drop the field with its comma.
  struct Case {
    const char* layout;
    const char* output;
    QString input;
    QString row;
  } cases[] = {
      {"pm", "cass", QStringLiteral("P1,46.352857632,130.523768226\n"), QStringLiteral("P1,,643853.378,5163613.068,\n")},
      {"pm", "xb", QStringLiteral("P1,46.352857632,130.523768226\n"), QStringLiteral("P1,5163613.068,643853.378,\n")},
      {"nlb", "xb", QStringLiteral("P1,130.523768226,46.352857632\n"), QStringLiteral("P1,5163613.068,643853.378,\n")},
      {"xb", "cass", QStringLiteral("P1,46.352857632,130.523768226,0\n"), QStringLiteral("P1,,643853.378,5163613.068,0.00\n")},
      {"xb", "xb", QStringLiteral("P1,46.352857632,130.523768226,96.6\n"), QStringLiteral("P1,5163613.068,643853.378,96.60\n")},
      {"xb", "pm", QStringLiteral("P1,46.352857632,130.523768226,96.6\n"), QStringLiteral("P1,5163613.068,643853.378\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " to " + c.output);
    ForwardRunOf job(c.input, c.layout, c.output);
    // Without a report name only the row file is made, which is all this test compares.
    job.job.ReportFileName.clear();
    ASSERT_TRUE(job.run(ForwardSystem::Numeric54));
    EXPECT_EQ(job.out(), c.row);
  }
}

TEST(ForwardRun, RefusedPoints) {
  // Angles in the inputs are in degrees, minutes and seconds: 95.3 is 95°30′ and 89.5959 is
  // 89°59′59″, just under 90. Messages quote the value as it was read, not the converted one. %IN%
  // in an expected message stands for the path of the input, known only once the temporary
  // directory exists.
  struct Case {
    const char* what;
    ForwardSystem engine;
    const char* layout;
    QString input;
    QString message;  // empty: the run ends normally
    QString rows;     // a refused run writes none (an earlier file stays)
  } cases[] = {
      {"B above 90", ForwardSystem::Numeric54, "pm", QStringLiteral("A,40,129\nB,95.3,129\nC,40,129\n"),
       QStringLiteral("B点位置北纬值大于90，检查数据：95.3"), QString()},
      {"L below 90, B checked first", ForwardSystem::Numeric80, "xb", QStringLiteral("A,91,89.5959,1\n"),
       QStringLiteral("A点位置北纬值大于90，检查数据：91"), QString()},
      // No test of L of its own: a longitude far from the central meridian (129°) is refused by the
      // domain test.
      {"L far from the meridian", ForwardSystem::Numeric54, "nlb", QStringLiteral("A,-89,40\n"),
       QStringLiteral("A点距中央子午线超过10°，无法计算，检查数据：-89"), QString()},
      {"L below 90 far from the meridian", ForwardSystem::Series54, "pm", QStringLiteral("A,40,87\n"),
       QStringLiteral("A点距中央子午线超过10°，无法计算，检查数据：87"), QString()},
      {"pocket: checked as read", ForwardSystem::Series54, "pm", QStringLiteral("A,95,x\n"),
       QStringLiteral("A点位置北纬值大于90，检查数据：95"), QString()},
      // The pocket engine's own tests pass over xb, the domain test does not: 49° from the meridian.
      {"pocket: xb by the domain test", ForwardSystem::Series54, "xb", QStringLiteral("A,50,80,1\n"),
       QStringLiteral("A点距中央子午线超过10°，无法计算，检查数据：80"), QString()},
      {"not a number", ForwardSystem::Numeric54, "pm", QStringLiteral("A,40,129\nB,4o,129\n"),
       QStringLiteral("B点数据不是数字，检查数据：4o"), QString()},
      // A line of one value more than the layout (B, L, H read as "NO，B ，L") is named as such with
      // its line, not as its extra value's point ("12.5点数据不是数字，检查数据：P2").
      {"one field more", ForwardSystem::Numeric54, "pm", QStringLiteral("A,40,129\nP1,40,129,12.5\nP2,40,129\n"),
       QStringLiteral("P1点所在行的数据项多于所选数据格式，多出：12.5，检查数据。\r错误在文件 %IN% 第 2 行。"), QString()},
      {"one field more, pocket", ForwardSystem::Series54, "nlb", QStringLiteral("P1,129,40,12.5,x\n"),
       QStringLiteral("P1点所在行的数据项多于所选数据格式，多出：12.5,x，检查数据。\r错误在文件 %IN% 第 1 行。"), QString()},
      // Blanks and commas alone after the last value are no values.
      {"a trailing comma", ForwardSystem::Numeric54, "pm", QStringLiteral("N,90,129, ,\n"), QString(),
       QStringLiteral("N,10002137.499,500000.000\n")},
      {"cut short", ForwardSystem::Numeric54, "xb", QStringLiteral("A,40,129\n"),
       QStringLiteral("A点数据不完整，文件已结束。\r文件 %IN% 在第 1 行结束。"), QString()},
      // B = 90 passes; with π as 3.141592654 cos 90° is not exactly 0 and the numbers stay finite.
      {"at the pole", ForwardSystem::Numeric54, "pm", QStringLiteral("N,90,129\n"), QString(),
       QStringLiteral("N,10002137.499,500000.000\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForwardRunOf job(c.input, c.layout, "pm");
    const bool done = job.run(c.engine).has_value();
    // One table serves both outcomes: an empty message means the run must finish, a filled one
    // that it must be refused.
    EXPECT_EQ(done, c.message.isEmpty());
    // The callback belongs to success alone. If a refused run called it, the caller would unload
    // although nothing had been computed.
    EXPECT_EQ(job.unloaded, done);
    if (!c.message.isEmpty()) {
      ASSERT_EQ(job.ui.messages().size(), 1u);
      EXPECT_EQ(job.ui.messages()[0].title, QStringLiteral("正算错误提示"));
      EXPECT_EQ(job.ui.messages()[0].text, QString(c.message).replace(QStringLiteral("%IN%"), job.job.InputFileName));
      EXPECT_EQ(job.ui.messages()[0].icon, Icon::Critical);
    }
    // A refused run writes nothing: an earlier output would stay as it was.
    EXPECT_EQ(job.out(), c.message.isEmpty() ? c.rows : QString());
    // At the pole the tangent of the latitude is huge, and a division by zero would reach the
    // files as the words nan or inf. Both texts are searched, since the report holds more values
    // than the rows.
    for (const QString& text : {ReadGbk(job.report()), job.out()}) {
      EXPECT_FALSE(text.contains(u"nan") || text.contains(u"inf"));
    }
  }
}

// A job in Xinjiang (73°–90° E): a longitude below 90° near its meridian is projected by every
// engine, as the single-point calculator and the inverse projection compute it.
TEST(ForwardRun, LongitudesBelowNinetyNearTheirMeridian) {
  // With the meridian at 81°, 87.3 (87°30′) is 6.5° east and 75° is 6° west, both inside the 10°
  // limit. A plain test for longitudes under 90 would wrongly refuse both points.
  for (const ForwardSystem engine : {ForwardSystem::Numeric54, ForwardSystem::Numeric80, ForwardSystem::Series54}) {
    ForwardRunOf job(QStringLiteral("A,43.3,87.3\nB,40,75\n"), "pm", "pm");
    job.job.CentralMeridian = 81;
    job.job.ReportFileName.clear();
    ASSERT_TRUE(job.run(engine)) << (job.ui.messages().empty() ? std::string() : job.ui.messages()[0].text.toStdString());
    // Each row ends with a line feed, so two of them mean that both points were written.
    EXPECT_EQ(job.out().count(u'\n'), 2) << job.out().toStdString();
  }
}

TEST(ForwardRun, FilesRefusedBeforeWriting) {
  {
    ForwardRunOf job(QStringLiteral("A,40,129\n"), "pm", "pm");
    // The same file under a different spelling: comparing the two names as plain text would miss
    // it, and the run would write over its own input.
    job.job.SaveFileName = job.dir.path(QStringLiteral("./pts.txt"));
    EXPECT_FALSE(job.run(ForwardSystem::Numeric54));
    EXPECT_EQ(job.ui.messages().at(0).text, QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"));
    EXPECT_EQ(ReadGbk(job.job.InputFileName), QStringLiteral("A,40,129\n"));
  }
  {
    ForwardRunOf job(QStringLiteral("A,40,129\n"), "pm", "pm");
    job.job.InputFileName = job.dir.path(QStringLiteral("missing.txt"));
    EXPECT_FALSE(job.run(ForwardSystem::Numeric54));
    EXPECT_EQ(job.ui.messages().at(0).text,
              QStringLiteral("原始数据文件无法打开，请检查文件：") + job.job.InputFileName);
    // A missing input must be noticed before the output is created; otherwise a failed run would
    // leave an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(job.job.SaveFileName));
  }
}

// A report named as the output itself (the same path, or a hard link to it): one file would be
// written over the other. The run is refused naming it before anything is opened for writing, and
// the earlier output stays.
TEST(ForwardRun, AReportThatIsTheOutputIsRefused) {
  // Both directions are run with both ways of naming one file twice. A shared path can be found by
  // comparing names, but a hard link has a different name and shows only when the files themselves
  // are compared.
  for (const bool forward : {true, false}) {
    for (const bool hardLink : {false, true}) {
      SCOPED_TRACE(std::string(forward ? "forward" : "inverse") + (hardLink ? ", hard link" : ", same path"));
      // The forward fixture serves the inverse run too: it supplies the directory, the scripted
      // messages and the input file, here filled with a CASS row. Its layout arguments matter only
      // to the forward job.
      ForwardRunOf job(forward ? QStringLiteral("A,40,129\n") : QStringLiteral("P1,dx,712401.425,5283914.058,96.6\n"), "pm",
                       "pm");
      // The three values fill the leading fields in order: input, output, report. The names are
      // copied, so a later change to the forward job does not reach this one.
      InverseJob inverse{job.job.InputFileName, job.job.SaveFileName, job.job.ReportFileName};
      inverse.InputLayoutCode = InverseLayout::Cass;
      inverse.rows = InverseRows::LbH;
      inverse.CentralMeridian = 129;
      const QString output = job.job.SaveFileName;
      // An earlier output has to exist: it gives the hard link a target, and it is what a run
      // refused too late would destroy.
      WriteBytes(output, "earlier\r\n");
      if (hardLink) {
        // link() returns 0 on success and makes the report name a second name of the output file.
        // ASSERT stops the test if the link was not made, as the case would then check nothing.
        ASSERT_EQ(::link(QFile::encodeName(output).constData(), QFile::encodeName(job.job.ReportFileName).constData()), 0);
      } else {
        // Both jobs are changed, since which of them runs is decided only below.
        job.job.ReportFileName = inverse.ReportFileName = output;
      }
      const bool ran = forward ? job.run(ForwardSystem::Numeric54).has_value()
                               : GaussInverseMulti(inverse, job.ui, [] {}).has_value();
      EXPECT_FALSE(ran);
      ASSERT_EQ(job.ui.messages().size(), 1u);
      EXPECT_EQ(job.ui.messages()[0].text, SameOutputsMessage(output));
      EXPECT_EQ(ReadBytes(output), "earlier\r\n");
      // Input and output make two files, the hard link a third. Hidden files are counted as well,
      // so a temporary file left behind by the refused run would show.
      EXPECT_EQ(QDir(job.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), hardLink ? 3 : 2);
    }
  }
}

// ---- inverse run --------------------------------------------------------------------------------

TEST(InverseRun, GoldenReportsAndRows) {
  // The Cass input has a code after the name and y before x; Ism has x, y, elevation, then the
  // code. The second case reads natural y, where -1000 lies west of the meridian, and its first
  // point has y 212401.425, the 712401.425 of the first case less 500 km.
  struct Case {
    const char* golden;
    InverseSystem system;
    InverseLayout layout;
    InverseRows rows;
    bool yWith500km;
    QString input;
  } cases[] = {
      {"inverse54", InverseSystem::Numeric54, InverseLayout::Cass, InverseRows::LbH, true,
       QStringLiteral("P1,dx,712401.425,5283914.058,96.6\nP2,,500000,5163613.068,\n")},
      {"inverse80", InverseSystem::Numeric80, InverseLayout::Ism, InverseRows::BlH, false,
       QStringLiteral("P1,5283914.058,212401.425,96.6,dx\nP2,5163613.068,-1000,12,\n\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    TempDir dir;
    ScriptedUi ui;
    WriteGbk(dir.path(QStringLiteral("xy.txt")), c.input);
    InverseJob job;
    job.InputFileName = dir.path(QStringLiteral("xy.txt"));
    job.SaveFileName = dir.path(QStringLiteral("xy(反算).txt"));
    job.ReportFileName = dir.path(QStringLiteral("xy(反算)(反算报告).fsb"));
    job.rows = c.rows;
    job.CentralMeridian = 129;
    job.YModeValue = c.yWith500km ? YMode::Plus500km : YMode::Natural;
    job.InputLayoutCode = c.layout;
    job.system = c.system;
    bool cleared = false;
    // Two points are expected in both cases, although the second input ends in a blank line and
    // each second point has an empty field.
    EXPECT_EQ(GaussInverseMulti(job, ui, [&cleared] { cleared = true; }), 2);
    EXPECT_TRUE(cleared);
    const QString golden = QLatin1String(c.golden);
    EXPECT_TRUE(FilesEqual(job.SaveFileName, DataPath(VELMORA_TEST_DATA, golden + QStringLiteral(".txt"))));
    EXPECT_TRUE(FilesEqual(job.ReportFileName, DataPath(VELMORA_TEST_DATA, golden + QStringLiteral(".fsb"))));
  }
}

// ---- windows ------------------------------------------------------------------------------------

TEST(ForwardWindow, SettingsAndRun) {
  GeodesyWindowRun run;
  // A guarded pointer, because a finished run destroys this window: it turns null then, where a
  // plain pointer would dangle.
  QPointer<gstyzs> w = run.open<gstyzs>("mnuddzsbar2", "gstyzs");
  ASSERT_TRUE(w);
  EXPECT_EQ(ReadGbk(SettingsPath(kForwardSettings)), QStringLiteral("pm\n54\n500\n129\ny\ncass\njwd\n"));
  // The default settings select other options than the window starts with.
  EXPECT_TRUE(w->Option1->isChecked() && w->Option12->isChecked() && w->Option4->isChecked());
  EXPECT_TRUE(w->Option6->isChecked() && w->Option2->isChecked() && w->Check3->isChecked());
  EXPECT_EQ(w->Text1->text(), QStringLiteral("129"));

  w->Command3->click();  // both boxes empty: the duplicate message first
  // With a name in the output box the two boxes no longer match, so the check behind the duplicate
  // test, the one for a missing input, is reached.
  w->Text4->setText(QStringLiteral("x.txt"));
  w->Command3->click();
  EXPECT_EQ(run.messages(), (QStringList{QStringLiteral("高斯正算|计算后数据存盘文件名与原始文件名重复，请重新选择！"),
                                         QStringLiteral("Velmora|请选择原始数据文件！")}));

  // Option11 keeps the code the settings gave; Apply writes it back.
  w->Option11->click();
  w->Option13->click();
  w->Option3->click();
  w->Text1->setText(QStringLiteral("120.25abc"));  // a typo is named, nothing saved
  w->Command6->click();
  EXPECT_EQ(run.messages().last(), QStringLiteral("高斯正算|中央子午线不是数字：120.25abc"));
  w->Text1->setText(QStringLiteral("120.25"));
  w->Command6->click();
  // The third line has changed from 500 to a 0 between blanks and the last from jwd to sjz. The
  // row code is still cass, although Option11 was clicked.
  EXPECT_EQ(ReadGbk(SettingsPath(kForwardSettings)), QStringLiteral("pm\n54\n 0 \n120.25\ny\ncass\nsjz\n"));

  // These are decimal degrees, to fit the sjz setting just saved. Read as degrees, minutes and
  // seconds, 46.5914711 would be 46°59′14.711″, a different point.
  WriteGbk(run.path(QStringLiteral("pts.txt")), QStringLiteral("P1,46.5914711,130.8788228\n"));
  w->Text3->setText(run.path(QStringLiteral("pts.txt")));
  w->Text4->setText(run.path(QStringLiteral("pts.dat")));
  // An empty central meridian would project every point on meridian 0.
  w->Text1->clear();
  w->Command3->click();
  EXPECT_EQ(run.messages().last(), QStringLiteral("高斯正算|中央子午线没有赋值！"));
  EXPECT_FALSE(QFileInfo::exists(run.path(QStringLiteral("pts.dat"))));
  w->Text1->setText(QStringLiteral("129"));
  // From here on w may only be asked whether it is null: the run unloads the window, and its boxes
  // go with it.
  w->Command3->click();
  run.Settle();
  EXPECT_TRUE(w.isNull());  // unloaded before the completion message
  EXPECT_EQ(run.messages().last(), QStringLiteral("高斯正算信息提示。|已完成 1 个点数据正算，文件名为：") +
                                       run.path(QStringLiteral("pts.dat")) + QStringLiteral("。"));
  // Decimal degrees (sjz, saved by Apply) and the CASS code that Option11 kept.
  EXPECT_EQ(ReadGbk(run.path(QStringLiteral("pts.dat"))), QStringLiteral("P1,,643982.270,5163638.373,\n"));
  EXPECT_TRUE(QFileInfo::exists(run.path(QStringLiteral("pts(正算报告).zsb"))));
}

TEST(InverseWindow, WorkedPointAndSettings) {
  GeodesyWindowRun run;
  // A plain pointer is enough here: this window stays open after a run, and its boxes are read
  // again below.
  gstyfs* w = run.open<gstyfs>("mnufsddbar2", "gstyfs");
  ASSERT_TRUE(w);
  EXPECT_EQ(ReadGbk(SettingsPath(kInverseSettings)), QStringLiteral("pm\n54\n500\n129\ny\npm\n"));
  EXPECT_TRUE(w->Option9->isChecked() && w->Check1->isChecked() && w->Option11->isChecked());
  w->Command3->click();
  WriteGbk(run.path(QStringLiteral("p.txt")), QStringLiteral("P1,5283914.058,712401.425\n"));
  w->Text1->setText(run.path(QStringLiteral("p.txt")));
  // Input and output boxes hold the same name on purpose. The inverse run puts its suffix into the
  // name, so it writes p(反算).txt and leaves p.txt alone.
  w->Text2->setText(run.path(QStringLiteral("p.txt")));
  w->Text3->clear();
  w->Command3->click();
  w->Text3->setText(QStringLiteral("129"));
  w->Check1->setChecked(false);
  w->Command3->click();
  const QString out = run.path(QStringLiteral("p(反算).txt"));
  EXPECT_EQ(run.messages(),
            (QStringList{QStringLiteral("Velmora|请选择原始数据文件！"), QStringLiteral("Velmora|请选择中央子午线！"),
                         QStringLiteral("多点高斯投影反算信息提示!|已完成  1 个点数据反算。\n\r\n\r 文件名为：") + out}));
  // The 500 km is taken off first: 712401.425 leaves 212401.425 m east of 129°, which gives a
  // longitude of 131°49′. The row has longitude before latitude.
  EXPECT_EQ(ReadGbk(out), QStringLiteral("P1,131°49′38.7690″,47°39′14.0520″\n"));
  // After the run the input box is emptied and the output box shows the name actually written, not
  // the one typed.
  EXPECT_TRUE(w->Text1->text().isEmpty());
  EXPECT_EQ(w->Text2->text(), out);
  // The previous output as input with the same save box is a new name; with the plain name it is
  // the input itself.
  w->Text1->setText(out);
  w->Text2->setText(run.path(QStringLiteral("p.txt")));
  w->Command3->click();
  EXPECT_EQ(run.messages().last(), QStringLiteral("高斯反算|计算后数据存盘文件名与原始文件名重复，请重新选择！"));
  // Apply: natural y is written as 1, without a mask.
  w->Option10->click();
  w->Option8->click();
  w->Option14->click();
  w->Text3->setText(QStringLiteral("120.25"));
  w->Command6->click();
  // Apply stores the typed meridian 120.25 and the choices clicked above without running anything.
  // The file has six lines, one fewer than that of the forward window, which ends with an angle
  // unit.
  EXPECT_EQ(ReadGbk(SettingsPath(kInverseSettings)), QStringLiteral("pm\n80\n 1 \n120.25\nn\nxb2\n"));
}

TEST(AngleUnitWindow, SingleValueBothWays) {
  GeodesyWindowRun run;
  jiaodudanwei* w = run.open<jiaodudanwei>("mnujdbar2", "jiaodudanwei");
  ASSERT_TRUE(w);
  w->Command1->click();
  EXPECT_EQ(w->Text4->text(), QStringLiteral("131.50833333333"));
  // The way back starts from the eleven decimals shown, not from the exact value. 131°30′30″
  // therefore returns as 29.99999 seconds, because the text is cut.
  w->Command2->click();
  EXPECT_EQ(w->Text1->text() + u'|' + w->Text2->text() + u'|' + w->Text3->text(), QStringLiteral("131|30|29.99999"));
  EXPECT_EQ(w->StatusBar1->currentMessage(), QStringLiteral("将十进制度换算成度分秒的结果！"));
  w->Text4->setText(QStringLiteral("-0.5"));
  w->Command2->click();
  EXPECT_EQ(w->Text1->text() + u'|' + w->Text2->text() + u'|' + w->Text3->text(), QStringLiteral("-0|30|00.00000"));
  w->Text4->clear();
  // An empty box counts as zero, and zero is refused with a message. The three result boxes are
  // then each set to 0, so the result of the -0.5 before does not stay in view.
  w->Command2->click();
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("角度单位互算!|十进制数据等于零没有意义，请重新选择！")});
  EXPECT_EQ(w->Text1->text() + w->Text2->text() + w->Text3->text(), QStringLiteral("000"));
}

TEST(AngleUnitWindow, FileRun) {
  GeodesyWindowRun run;
  run.ui.replaceExistingOutputs();
  jiaodudanwei* w = run.open<jiaodudanwei>("mnujdbar2", "jiaodudanwei");
  // The blank lines between and after the points are passed over, so the message counts 2 points.
  // The angles are decimal degrees: 131.5 becomes 131.30000000, that is 131°30′.
  WriteGbk(run.path(QStringLiteral("a.txt")), QStringLiteral("A,131.5,46.5\n\nB,120.25,30\n\n"));
  w->Text5->setText(run.path(QStringLiteral("a.txt")));
  // Same name in both boxes first: the run must stop with the duplicate message before the input
  // is touched, since the next click still reads it.
  w->Text6->setText(run.path(QStringLiteral("a.txt")));
  w->Command5->click();
  w->Text6->setText(run.path(QStringLiteral("b.txt")));
  w->Command5->click();
  EXPECT_EQ(ReadGbk(run.path(QStringLiteral("b.txt"))), QStringLiteral("A,131.30000000,46.30000000\nB,120.15000000,30.00000000\n"));
  EXPECT_EQ(run.messages(),
            (QStringList{QStringLiteral("角度单位互算!|计算后数据存盘文件名与原始文件名重复，请重新选择！"),
                         QStringLiteral("角度单位信息提示！|已完成 2 个点角度单位互算，文件名为：") +
                             run.path(QStringLiteral("b.txt")) + QStringLiteral("。")}));
  // A point cut short, an angle that is not a number: named, the earlier output stays as it was.
  const QByteArray earlier = ReadBytes(run.path(QStringLiteral("b.txt")));
  // The first point is good and only the second is wrong, so a run that wrote rows as it went
  // would already have replaced b.txt with the row of A.
  WriteGbk(run.path(QStringLiteral("a.txt")), QStringLiteral("A,131.5,46.5\nB,1x,2\n"));
  w->Command5->click();
  EXPECT_EQ(run.messages().last(), QStringLiteral("角度单位互算!|B点数据不是数字，检查数据：1x"));
  EXPECT_EQ(ReadBytes(run.path(QStringLiteral("b.txt"))), earlier);
  WriteGbk(run.path(QStringLiteral("a.txt")), QStringLiteral("A,131.5"));
  w->Command5->click();
  EXPECT_EQ(run.messages().last(), QStringLiteral("角度单位互算!|A点数据不完整，文件已结束。\r文件 ") +
                                       run.path(QStringLiteral("a.txt")) + QStringLiteral(" 在第 1 行结束。"));
}

}  // namespace
}  // namespace velmora::test
