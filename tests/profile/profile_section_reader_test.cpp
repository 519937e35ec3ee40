// The section reader of the profile from sections, pass by pass, on awkward standard-layout records:
// every record's fields, the current-section fields the reader leaves, and every message in order.
// The expected transcripts were taken from the reader that decoded every field as text before the
// numbers and plain stations were read as bytes; they hold the behaviour both readings must share.
#include "fieldcalc/profile_section_reader.h"

#include <QStringList>

#include <cstdio>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "profile_test_job.h"
#include "support/test_files.h"

namespace velmora {
namespace {

using test::TempDir;

using test::NotingUi;

QString Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return QString::fromLatin1(buf);
}

// Every record of `text` (written as GBK) read in `pass`, with the messages between them.
QString Transcript(const QString& text, ProfilePass pass, const QString& layout = QStringLiteral("ccl")) {
  TempDir dir;
  const QString path = dir.path(QStringLiteral("s.ccl"));
  test::WriteGbk(path, text);
  AppState st;
  st.job.SourceLayoutCodeP = ProfileSourceLayout(layout);
  NotingUi ui;
  ProfileSectionReader reader(st, ui, pass);
  if (!reader.open(path)) return QStringLiteral("cannot open");
  ProfileRecord r;
  for (;;) {
    const ProfileRead rd = reader.next(r);
    if (rd != ProfileRead::Record) {
      ui.log << (rd == ProfileRead::End ? QStringLiteral("end ") : QStringLiteral("stop ")) + reader.lastStation();
      break;
    }
    const CurrentSection& c = st.current;
    QString line = QStringLiteral("rec %1 %2 %3 %4 k%5 [").arg(r.station, Num(r.value), r.featureCode).arg(static_cast<int>(r.kind)).arg(r.centre);
    for (const ProfilePoint& p : r.points) line += Num(p.distance) + u'/' + Num(p.elevation) + u'/' + p.code + u' ';
    line += QStringLiteral("] %1 %2 %3 | %4 %5 %6 %7 %8 %9")
                .arg(Num(r.addedElevation), Num(r.addedLeading), r.addedName, c.CurrentStationText, c.TokenClass,
                     c.TokenSuffixFlag ? QStringLiteral("y") : QString(), QString::number(c.SectionPointTotal), c.FeatureCodeValue)
                .arg(QStringLiteral("%1/%2").arg(c.PointCount).arg(c.CentreIndex));
    ui.log << line;
  }
  return ui.log.join(u'\n');
}

// Awkward records, one file each (a message ends a pass, so each fault stands alone).
struct Case {
  const char* name;
  const char16_t* text;
};
const Case kCases[] = {
    {"plain", u"0+000,3,2\n0,100.5\n5.5D,99\n10,98.25\nSZY,1,2\n0+010,2,1\n0,100\n5,99\nDHD,1,2,3,4\n"},
    {"k and codes on stations", u"K0+020A,2,1\n0,100\n5,99\nszy,0,0\nk0+030zd,2,1\n0,100\n5,99\nSzy_gl,0,0\n"},
    {"odd spacing", u"  0+040 ,  2 , 1 \n 0 , 100 \n  5.00SW ,99.5\n SZY , 0 , 0\n\n\n0+050,2,2\n0,1\n3.5hy,2\nRTK,0,0\n"},
    {"blank fields", u"0+060,2,1\n,100\n5,\nSZY,,\n"},
    {"quoted fields", u"\"0+065\",\"2\",1\n\"0\",\"100\"\n5 ,  \"99\"\nSZY,0,0\n"},
    {"bad count", u"0+080,2x,1\n0,100\n5,99\nSZY,0,0\n"},
    {"count as text", u"0+081,二,1\n0,100\n5,99\nSZY,0,0\n"},
    {"bad numbers", u"0+085,2,1\n1e3,abc\n-.5D,+7.\nSZY,0,0\n0+086,2.6,1.5\n0,1\n5,2\n6,3\nSZY,0,0\n"},
    {"gbk codes", u"0+100,2,1\n0桥,100\n5涵洞,99\nSZY,0,0\n0+101桥,2,1\n0,100\n5,99\nSZY,0,0\n"},
    {"added points", u"0+110,101.234p\n0+115,100.5+泵站 p\n0+116,99.996+P\n0+120,涵洞pp\n0+121,1.5Pp\n"},
    {"added point with a letter O", u"0+111,8O.5p\n"},
    {"added point with a named typo", u"0+112,1O1+泵站 p\n"},
    {"undefined and long codes", u"0+130,2,1\n0XYZ,100\n5ABCDE,99\nSZY,0,0\n0+131QQ,2,1\n0,1\n5,2\nSZY,0,0\n"},
    {"station without a sign", u"0+135,2,1\n0,100\n5,99\nSZY,0,0\nabc,2,1\n0,100\n5,99\nSZY,0,0\n"},
    {"unknown trailer", u"0+160,2,1\n0,100\n5,99\nXYZ,0,0\n0+170,2,1\n0,100\n5,99\nSZY,0,0\n"},
    {"too many points", u"0+180,1001,1\n"},
    {"centre outside", u"0+190,2,5\n0,100\n5,99\nSZY,0,0\n"},
    {"cut short", u"0+200,3,2\n0,100\n5,99\n"},
    {"cut in the trailer", u"0+210,2,1\n0,100\n5,99\nDHD,1,2\n"},
    {"centre relative", u"0+220,4,1\n-20D,98\n-50ZDX,97\n0,100\n10s,99\nSZY,0,0\n"},
};

// The transcripts of every case in every pass, against the expected file (VELMORA_UPDATE_GOLDENS=1
// rewrites it).
TEST(ProfileSectionReader, AwkwardStandardRecordsInEveryPass) {
  QString all;
  for (const Case& c : kCases) {
    const QString text = QString::fromUtf16(c.text);
    all += QStringLiteral("== ") + QString::fromUtf8(c.name) + u'\n';
    for (const ProfilePass pass : {ProfilePass::PreScan, ProfilePass::Pass1, ProfilePass::Pass2}) {
      all += QStringLiteral("-- pass %1\n").arg(static_cast<int>(pass)) + Transcript(text, pass) + u'\n';
    }
  }
  TempDir dir;
  const QString out = dir.path(QStringLiteral("transcripts.txt"));
  test::WriteBytes(out, all.toUtf8());
  EXPECT_TRUE(test::FilesEqual(out, test::DataPath(VELMORA_TEST_DATA, QStringLiteral("section_reader_transcripts.txt"))));
}

// A station whose number part is no number ("0+1O0", a chain equation) and a point value beyond a
// single ("1e300") stop every pass of every layout with a message naming them, as the single profile
// refuses them: never a section placed at 0+000, never a 301-digit value in the table file.
TEST(ProfileSectionReader, ValuelessStationsAndHugePointValuesStopEveryPass) {
  const struct {
    const char* layout;
    const char16_t* text;
    const char16_t* says;
  } cases[] = {
      {"ccl", u"0+000,2,1\n0,100\n5,99\nSZY,0,0\n0+1O0,2,1\n0,100\n5,99\nSZY,0,0\n", u"桩号的数值部分“0+1O0”不是数值"},
      {"ccl", u"0+200=0+150,2,1\n0,100\n5,99\nSZY,0,0\n", u"桩号的数值部分“0+200=0+150”不是数值"},
      {"ccl", u"0+000,2,1\n0,1e300\n5,99\nSZY,0,0\n", u"高程“1e300”超出数值范围"},
      {"ccl", u"0+000,2,1\n0,100\n-1e300,99\nSZY,0,0\n", u"距离“-1e300”超出数值范围"},
      {"tongyongtxt", u"0+200=0+150,2,1,0,100,5,99\n", u"桩号的数值部分“0+200=0+150”不是数值"},
      {"tongyongtxt", u"0+000,2,1,0,100,5,1e300\n", u"高程“1e300”超出数值范围"},
      {"nkyhd", u"0+1O0, 77.35, 2\n0,100,\n5,99,\n", u"桩号的数值部分“0+1O0”不是数值"},
      {"nkyhd", u"00000, 77.35, 2\n0,1e300,\n5,99,\n", u"高程“1e300”超出数值范围"},
  };
  for (const auto& c : cases) {
    for (const ProfilePass pass : {ProfilePass::PreScan, ProfilePass::Pass1, ProfilePass::Pass2}) {
      const QString t = Transcript(QString::fromUtf16(c.text), pass, QString::fromLatin1(c.layout));
      SCOPED_TRACE(std::string(c.layout) + " pass " + std::to_string(static_cast<int>(pass)) + "\n" + t.toStdString());
      EXPECT_TRUE(t.contains(QString::fromUtf16(c.says)));
      EXPECT_TRUE(t.contains(QStringLiteral("\nstop ")) || t.startsWith(QStringLiteral("msg")));
      EXPECT_FALSE(t.contains(QStringLiteral("end ")));
    }
  }
}

}  // namespace
}  // namespace velmora
