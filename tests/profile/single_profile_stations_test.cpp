// The single profile's station fields on awkward inputs, in every style and both station kinds: the
// messages, the point file and the drawing's bytes (as a digest) of each run. The expected file was
// taken from the reading that decoded and split every station as text before plain stations were
// read as bytes; it holds the behaviour both readings must share.
#include "profile/single_profile.h"
#include "drawing/station_boxes.h"

#include <QCryptographicHash>
#include <QStringList>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "profile_test_job.h"
#include "support/test_files.h"

namespace velmora {
namespace {

using test::TempDir;

using test::NotingUi;
using test::SetSingleProfileStartUp;

// One run of `drawer` on `text` (written as GBK), stations of the kind `standard` ("y"/"n").
QString Transcript(SingleProfileDrawer drawer, const QString& text, const QString& standard,
                   const QString& end) {
  TempDir dir;
  AppState st;
  NotingUi ui;
  const QString source = dir.path(QStringLiteral("line.txt"));
  test::WriteGbk(source, text);
  st.job.SourceFileName = source;
  st.job.DxfFileName = dir.path(QStringLiteral("line.dxf"));
  st.job.StartStationText = standard == QLatin1String("y") ? QStringLiteral("0+000") : QStringLiteral("0");
  st.job.EndStationText = end;
  st.job.StationKindFlag = StationFormOfWord(standard);
  SetSingleProfileStartUp(st, 1);
  // The range as the window's job function reads its boxes.
  if (ReadRecordsRange(st.job, ui, SingleProfileStationReading(standard == u"y"), QStringLiteral("绘单一纵断图错误提示"))) {
    drawer(st, ui, {});
  }
  QString out = ui.log.join(u'\n');
  const QByteArray dxf = test::ReadBytes(st.job.DxfFileName);
  out += QStringLiteral("\ndrawing ") +
         QString::fromLatin1(QCryptographicHash::hash(dxf, QCryptographicHash::Md5).toHex());
  if (!st.job.SecondOutputFileName.isEmpty()) {
    out += QStringLiteral("\npoints:\n") + QString::fromUtf8(test::ReadBytes(st.job.SecondOutputFileName));
  }
  return out.replace(dir.path(QString()), QStringLiteral("<dir>"));
}

struct Case {
  const char* name;
  const char* standard;
  const char16_t* end;
  const char16_t* text;
};
const Case kCases[] = {
    {"k, blanks, decimals", "y", u"0+040", u"K0+000,100\n0+010.5,101\n  k0+020  ,102\n00+030,103\n0+040,104\n"},
    {"codes", "y", u"0+040", u"0+000,100\n0+010zd,101\n0+020A,102\n0+030桥,103\n0+040,104\n"},
    {"quoted and exponent", "y", u"0+030", u"\"0+000\",100\n\"k0+010\",101\n0+0.2e2,102\n0+030,103\n"},
    {"entries", "y", u"0+020", u"0+000,100\n0+005dj,地类界p\n0+010,101\n0+015ql,桥p\n0+020,102\n"},
    {"plus gone with the code", "y", u"0+020", u"0+000,100\n0+010,101\n0+,102\n0+020,103\n"},
    {"no plus", "y", u"0+020", u"0+000,100\n0010,101\n0+020,102\n"},
    {"too large", "y", u"0+020", u"0+000,100\n99999999999999999999999+000,101\n0+020,102\n"},
    {"zero and minus", "y", u"0+020", u"0+000,100\n0+000.0,100.5\n0-010,101\n0+020,102\n"},
    {"numbers", "n", u"30", u"0,100\n10.5,101\n 20 ,102\n25a,103\n30,104\n"},
    {"numbers too large", "n", u"30", u"0,100\n1e400,101\n30,102\n"},
};

// Every case in the grid and vertical-lines styles, against the expected file
// (VELMORA_UPDATE_GOLDENS=1 rewrites it).
TEST(SingleProfileStations, AwkwardStationsInBothStyles) {
  QString all;
  for (const Case& c : kCases) {
    const QString text = QString::fromUtf16(c.text);
    const QString end = QString::fromUtf16(c.end);
    const QString standard = QString::fromLatin1(c.standard);
    all += QStringLiteral("== ") + QString::fromUtf8(c.name) + QStringLiteral("\n-- grid\n") +
           Transcript(DrawSingleProfileGrid, text, standard, end) + QStringLiteral("\n-- lines\n") +
           Transcript(DrawSingleProfileLines, text, standard, end) + u'\n';
  }
  TempDir dir;
  const QString out = dir.path(QStringLiteral("transcripts.txt"));
  test::WriteBytes(out, all.toUtf8());
  EXPECT_TRUE(test::FilesEqual(out, test::DataPath(VELMORA_TEST_DATA, QStringLiteral("single_profile_stations.txt"))));
}

}  // namespace
}  // namespace velmora
