// A header's station in the one-step run: a damaged one is refused naming it and its line before
// anything is written; a station before the origin is written by its value where a layout puts a
// number.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "fieldcalc/nky_reader.h"
#include "rtk_support.h"
#include "rtksections/rtk_codes.h"
#include "platform/text_util.h"
#include "rtksections/rtk_onestep.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {
namespace {

// Two sections; the second header's station is `second`.
QString TwoSections(const char* second) {
  return QStringLiteral(
             "0+000,n,594010.000,5222600.000,100.00\n"
             "1,hz,594000.000,5222600.000,101.00\n"
             "2,hy,594016.500,5222600.000,99.50\n"
             "\n"
             "%1,n,594020.000,5222700.000,95.00\n"
             "3,hz,594000.000,5222700.000,96.00\n"
             "5,hy,594045.000,5222700.000,95.5\n")
      .arg(QString::fromUtf8(second));
}

struct OneStepCase {
  OneStepCase(const QString& coordinates, const char* category, const char* target = "ccl") {
    input = dir.path("坐标.dat");
    WriteGbk(input, coordinates);
    job = OneStepJob(input, dir.path("out.dat"), category);
    job.SourceLayoutCode = *RtkTargetOf(target);
  }
  RtkOneStepEnd go(bool inOrder) {
    Parallelism p;
    p.inOrder = inOrder;
    p.workers = 2;
    return RunRtkOneStep(job, ui, port, p).end;
  }
  TempDir dir;
  QString input;
  RtkOneStepJob job;
  ScriptedUi ui;
  RecordingRtkPort port;
};

TEST(RtkHeaderStation, DamagedIsNamedNotWritten) {
  EXPECT_FALSE(RtkStationDamaged(u"0+100"));
  EXPECT_FALSE(RtkStationDamaged(u"K1+200.5"));
  EXPECT_FALSE(RtkStationDamaged(u"0+100J"));
  EXPECT_FALSE(RtkStationDamaged(u"0-050"));
  EXPECT_FALSE(RtkStationDamaged(u"河口"));
  struct Case {
    const char* station;
    const char* category;
  } cases[] = {{"0+1O0", "begin"}, {"K0+100.5.5", "yancheng"}, {"1+2+3", "gzzy"}, {"0+", "begin"},
               {"0+1O0", "nky"},   {"0+", "NKL"},              {"0+1O0", "yancheng-lianghang-xls"},
               // A full-width sign, a letter O for a zero at the end: written as text or as -5 m.
               {"0\xEF\xBC\x8B" "050", "begin"}, {"0-05O", "nky"}, {"0-05O", "NKL"}, {"0\xEF\xBC\x8D" "050", "gzzy"},
               {"0+10O", "jsy"}};
  for (const Case& c : cases) {
    for (const bool inOrder : {true, false}) {
      SCOPED_TRACE(std::string(c.station) + " " + c.category + (inOrder ? " in order" : " on workers"));
      EXPECT_TRUE(RtkStationDamaged(QString::fromUtf8(c.station)));
      OneStepCase r(TwoSections(c.station), c.category);
      WriteBytes(r.dir.path("out.ccl"), "earlier\r\n");
      EXPECT_EQ(r.go(inOrder), RtkOneStepEnd::FixErrors);
      ASSERT_EQ(r.ui.messages().size(), 1u);
      const QString station = QString::fromUtf8(c.station);
      EXPECT_EQ(r.ui.messages()[0].text, QString("第 5 行题头桩号“%1”不是正确的桩号，请改正数据！\r").arg(station) +
                                             ShortExcerpt(station + ",n,594020.000,5222700.000,95.00"));
      EXPECT_EQ(r.ui.messages()[0].icon, Icon::Critical);
      // Nothing written: the earlier file stays, no category file is made, no summary is told.
      EXPECT_EQ(ReadBytes(r.dir.path("out.ccl")), "earlier\r\n");
      EXPECT_EQ(QDir(r.dir.path()).entryList(QDir::Files), (QStringList{"out.ccl", "坐标.dat"}));
    }
  }
  // The first header names its line too.
  OneStepCase first(QStringLiteral("\n0+1O0,n,594010.000,5222600.000,100.00\n1,hz,594000.000,5222600.000,101.00\n"), "begin");
  EXPECT_EQ(first.go(true), RtkOneStepEnd::FixErrors);
  ASSERT_EQ(first.ui.messages().size(), 1u);
  EXPECT_TRUE(first.ui.messages()[0].text.startsWith("第 2 行题头桩号“0+1O0”")) << first.ui.messages()[0].text.toStdString();
  // The single profile (target zd) writes no header's station: the run goes on.
  OneStepCase zd(TwoSections("0+1O0"), "jsy", "zd");
  EXPECT_EQ(zd.go(true), RtkOneStepEnd::Summary);
}

// A station before the origin is -50 m: the layouts that write a station by its value write -50, as
// they write 50 for 0+050, never the text "0-050" in their number field.
TEST(RtkHeaderStation, StationBeforeTheOriginIsWrittenByItsValue) {
  struct Case {
    const char* category;
    const char* file;
    const char* line;  // the second section's station line
  } cases[] = {{"begin", "out.hdm", "BEGIN,-00050.000:0002"},
               {"yancheng", "out.txt", "-50.00"},
               {"yancheng", "outzd.txt", "-050.00,95.00"},
               {"gzzy", "out.hdm", "-50.000"},
               {"gzzy", "out.dmx", "-50.000  95.000000"},
               {"nky", "out.hdm", "-00050, 95.00,  3 "},
               {"NKL", "out.hd", "-00050"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.category) + " " + c.file);
    OneStepCase r(TwoSections("0-050"), c.category);
    EXPECT_EQ(r.go(true), RtkOneStepEnd::Summary);
    const QStringList lines = ReadGbk(r.dir.path(c.file)).split('\n');
    EXPECT_TRUE(lines.contains(QString::fromUtf8(c.line))) << ReadGbk(r.dir.path(c.file)).toStdString();
  }
  // The reclamation layouts' readers take the field back as the station it was.
  EXPECT_EQ(ReclamationStationText(QStringLiteral("-00050")), QStringLiteral("0-050"));
}

}  // namespace
}  // namespace velmora::test
