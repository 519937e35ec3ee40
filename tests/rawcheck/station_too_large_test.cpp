// Every raw-data checker stops at a station too large for a station text (1e15 m and more, or a
// number beyond the range of a double), naming it as read, after the sections before it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>

#include "check_support.h"
#include "platform/workbook_writer.h"
#include "rawcheck/levelling_check.h"

namespace velmora::test {
namespace {

QString TooLarge(const QString& title, const QString& station, const QString& file) {
  return title + QStringLiteral("|数据当前桩号 ：") + station +
         QStringLiteral("\r桩号数值过大（须小于 1e15 米），无法写成桩号，数据读取紊乱。\r检查数据文件 :") + file;
}

struct Layout {
  const char* method;
  const char* title;
  const char* first;   // a sound first section
  const char* second;  // the section of the hostile station, "%1" standing for it
  int line = 0;        // the hostile station's line, where the checker names the line it stops at
};

// The checkers of the distance/elevation window, each with the station texts its layout values.
TEST(StationTooLarge, EveryElevationCheckerStopsNamingTheStation) {
  const char* signed_[] = {"1e22+000", "99999999999999999+000", "1e400+000", "1000000000000+000"};
  const char* plain[] = {"1e15", "1e22", "99999999999999999", "1e400", "-1e15"};
  const Layout layouts[] = {
      {"QWG", "距离、高程模式数据检查", "0+000,0,80,10,81p\n", "%1,0,80,10,81p\n"},
      {"waixian", "距离、高程模式数据检查", "0+000,0,80,10,81\n", "%1,0,80,10,81\n", 2},
      {"waixian_sx", "距离、高程模式数据检查", "0+000\n0,80\n10,81\n", "%1\n0,80\n"},
      {"begin", "距离、高程模式数据检查", "BEGIN,0+000\n0,80\n10,81\n", "BEGIN,%1:2\n0,80\n"},
      {"RTK_JG", "点距高代格式数据检查错误提示！", "0+000\nb1,0,80,\nb2,10,81,\n", "%1\nb3,0,80,\n", 4},
      {"nky", "vor横断模式数据检查", "00000,80,2\n0,80\n10,81\n", "%1,80,1\n0,80\n"},
      {"begin", "距离、高程模式数据检查", "BEGIN,0+000\n0,80\n10,81\n", "BEGIN,%1\n0,80\n"},
  };
  for (const Layout& l : layouts) {
    const bool plainStations = QByteArray(l.method) == "nky" || QByteArray(l.second).startsWith("BEGIN,%1\n");
    for (const char* station : plainStations ? std::span<const char* const>(plain) : std::span<const char* const>(signed_)) {
      SCOPED_TRACE(std::string(l.method) + " " + station);
      ElevationFixture r(QString::fromLatin1(l.first) + QString::fromLatin1(l.second).arg(QLatin1String(station)),
                         l.method);
      r.ui.answer(Answer::Ok);
      r.start();
      for (int i = 0; i < 4 && r.run.running(); ++i) r.run.step();
      EXPECT_FALSE(r.run.running());
      const QString line = l.line == 0 ? QString()
                                       : QStringLiteral("\r错误在文件 %1 第 %2 行。").arg(r.boxes.DataFileName).arg(l.line);
      EXPECT_THAT(r.messages(), ::testing::ElementsAre(TooLarge(QString::fromUtf8(l.title), QLatin1String(station),
                                                                r.boxes.DataFileName) + line));
      // Nothing of it became a station text: the stations listed are the sound first one only.
      EXPECT_NE(r.state.check.stationAt(1), QStringLiteral("-9223372036854775808+000"));
      EXPECT_FALSE(r.window.startText.contains(QStringLiteral("9223372036854775")));
    }
  }
}

// Names that are no numbers ("nan", "inf") are stations as written, not values: no stop for them.
TEST(StationTooLarge, NamesThatAreNoNumbersAreKeptAsWritten) {
  for (const char* station : {"nan", "inf"}) {
    ElevationFixture r(QStringLiteral("BEGIN,0+000\n0,80\n10,81\nBEGIN,%1\n0,80\n").arg(QLatin1String(station)), "begin");
    r.boxes.press = ElevationCheckPress::Previous;  // no station order test: such a name has no value
    r.start();
    r.run.step();
    EXPECT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
    EXPECT_EQ(r.state.current.CurrentStationText, QLatin1String(station));
  }
}

TEST(StationTooLarge, TheExcelCheckStopsNamingTheStation) {
  for (const char* station : {"1e22+000", "99999999999999999+000", "1e400+000"}) {
    SCOPED_TRACE(station);
    ElevationFixture r(QString(), "Excel2007");
    WorkbookWriter book(WorkbookWriter::Format::Xlsx);
    const char* rows[2][5] = {{"0+000", "0", "80", "10", "81"}, {station, "0", "80", "10", "81"}};
    for (int row = 0; row < 2; ++row) {
      for (int c = 0; c < 5; ++c) book.setCell(row + 1, c + 1, QString::fromLatin1(rows[row][c]));
    }
    r.boxes.DataFileName = r.dir.path(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(book.save(r.boxes.DataFileName)) << book.error().toStdString();
    r.ui.answer(Answer::Ok);
    r.start();
    for (int i = 0; i < 4 && r.run.running(); ++i) r.run.step();
    EXPECT_FALSE(r.run.running());
    EXPECT_THAT(r.messages(), ::testing::ElementsAre(TooLarge(QStringLiteral("Excel 距离、高程数据检查"),
                                                              QLatin1String(station), r.boxes.DataFileName)));
  }
}

TEST(StationTooLarge, TheLevellingCheckStopsNamingTheStation) {
  for (const char* station : {"1e22+000", "99999999999999999+000", "1e400+000"}) {
    SCOPED_TRACE(station);
    CheckFixture f(QStringLiteral("0+000,88.88,135,0,135,-26,250p\n%1,88.88,135,0,135,-26,250p\n")
                       .arg(QLatin1String(station)));
    LevellingCheck run{f.state, f.ui, f.window, f.canvas};
    f.ui.answer(Answer::Ok);
    run.StartLevellingCheck(MakeLevellingCheckJob(LevellingBoxes(f.dataFile)).job());
    for (int i = 0; i < 4 && run.running(); ++i) run.CheckLevellingSections();
    EXPECT_FALSE(run.running());
    EXPECT_THAT(f.messages(), ::testing::ElementsAre(TooLarge(QStringLiteral("数据自检(距离、高差)错误提示"),
                                                              QLatin1String(station), f.dataFile)));
    EXPECT_EQ(f.state.check.stationAt(1), QStringLiteral("0+000"));
  }
}

}  // namespace
}  // namespace velmora::test
