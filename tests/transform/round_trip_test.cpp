// What the format conversion writes in a layout it also reads is read back the same: the file written
// from a source, converted again in its own layout, comes out byte for byte as it went in, with its
// codes; and the per-station files it would replace are asked about once, before any is written.
#include <QFileInfo>

#include <gtest/gtest.h>

#include "conversion_support.h"
#include "platform/text_util.h"

namespace velmora::test {
namespace {

// Sources with codes on their points where the layout carries them (no signed distances: those
// sections are re-based on the first pass).
const char* const kCcl = "0+000,3,2,0zdm,95.10,5dx,95.20,10ydm,95.05,SZY,95.2,1.45\n"
                         "0+100,2,1,0,96.00,7.5,96.50,QJG,95.200,94.000\n";
const char* const kGeneral = "0+000,3,2,0zdm,95.10,5dx,95.20,10,95.05\n0+100,2,1,0,96.00,7.5,96.50\n";
const char* const kCentre = "0+000,3,2,-5,95.10,0,95.20,5.5,95.05\n0+100,2,1,0,96.00,7.5,96.50\n";
const char* const kNky = "0+000,95.20,3\n-5,95.10\n0,95.20\n5.5,95.05\n0+100,96.00,2\n0,96.00\n7.5,96.50\n";
const char* const kHd = "00000,95.2,3\n-5,95.1,zdm\n0,95.2,dx\n5.5,95.05,\n00100,96.0,2\n0,96.0,\n7.5,96.5,ydm\n";

TEST(ConversionRoundTrip, EveryLayoutReadBackInItsOwnLayout) {
  struct Case {
    const char* source;  // the layout read
    const char* target;  // the target that writes that layout
    const char* text;
    QStringList codes;   // labels with their codes the written file keeps
  } cases[] = {
      {"ccl", "heng", kCcl, {QStringLiteral("0zdm"), QStringLiteral("5dx"), QStringLiteral("10ydm")}},
      {"ccl", "shu", kCcl, {QStringLiteral("0zdm"), QStringLiteral("5dx"), QStringLiteral("10ydm")}},
      {"cgh", "cgh", kGeneral, {}},
      {"cgh", "shd", kGeneral, {}},
      {"cgh", "heng", kGeneral, {QStringLiteral("0zdm"), QStringLiteral("5dx")}},
      {"cgh", "shu", kGeneral, {QStringLiteral("0zdm"), QStringLiteral("5dx")}},
      {"txt", "shd", kGeneral, {}},
      {"txt", "heng", kGeneral, {QStringLiteral("0zdm"), QStringLiteral("5dx")}},
      {"txt", "shu", kGeneral, {QStringLiteral("0zdm"), QStringLiteral("5dx")}},
      {"hsy", "hsy", kCentre, {}},
      {"nky", "nky", kNky, {}},
      {"nkyhd", "nkyhd", kHd, {QStringLiteral(",zdm"), QStringLiteral(",dx"), QStringLiteral(",ydm")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
    const QString source = QString::fromLatin1(c.source), target = QString::fromLatin1(c.target);
    ConversionRun first(source, QString::fromLatin1(c.text), target);
    first.run();
    ASSERT_EQ(first.messages().size(), 1) << first.messages().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(first.messages().back().startsWith(QStringLiteral("格式转换结束!|")));
    const QString written = first.out();
    for (const QString& code : c.codes) EXPECT_TRUE(written.contains(code)) << code.toStdString();

    ConversionRun again(source, written, target);
    again.run();
    EXPECT_EQ(again.messages().size(), 1) << again.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(again.out(), written);
  }
}

// The .hd header names the station, the centre elevation and the count, as the layout's readers
// expect; the points keep their codes.
TEST(ConversionRoundTrip, HdToHdKeepsCodes) {
  ConversionRun r(QStringLiteral("nkyhd"), QString::fromLatin1(kHd), QStringLiteral("nkyhd"));
  r.run();
  EXPECT_EQ(r.out(), QStringLiteral("00000,95.20, 3 \n-5.0,95.10,zdm\n0.0,95.20,dx\n5.5,95.05,\n"
                                    "00100,96.00, 2 \n0.0,96.00,\n7.5,96.50,ydm\n"));
}

struct GsyRun : ConversionRun {
  GsyRun()
      : ConversionRun(QStringLiteral("cgh"), QStringLiteral("0+100,2,1,0,90,5,91\n0+200,1,1,0,92\n"),
                      QStringLiteral("gsy"), QStringLiteral("x.txt")) {
    WriteGbk(path(QStringLiteral("0+200.txt")), QStringLiteral("old\n"));
  }
};

TEST(ConversionRoundTrip, PerStationFilesAskedAboutOnce) {
  const QString question = QStringLiteral(
      "数据格式转换提示|输出文件夹 %1 中已有 1 个同名文件：%2\r是否全部替换？选“否”则不写入任何文件。");

  GsyRun no;
  no.ui.answer(Answer::No);
  no.run();
  EXPECT_EQ(no.messages(), QStringList{question.arg(FolderOf(no.path(QStringLiteral("x.txt"))), QStringLiteral("0+200.txt"))});
  EXPECT_FALSE(QFileInfo::exists(no.path(QStringLiteral("0+100.txt"))));
  EXPECT_EQ(no.out(QStringLiteral("0+200.txt")), QStringLiteral("old\n"));
  EXPECT_EQ(no.port.cleared, 0);

  GsyRun yes;
  yes.ui.answer(Answer::Yes);
  yes.run();
  ASSERT_EQ(yes.messages().size(), 2);
  EXPECT_EQ(yes.messages().back(), QStringLiteral("格式转换结束!|分解数据终点桩号 : 0+200\r共分解横断面个数=  2"));
  EXPECT_EQ(yes.out(QStringLiteral("0+100.txt")), QStringLiteral(" 1 ,0.0,90.00\n 2 ,5.0,91.00\n"));
  EXPECT_EQ(yes.out(QStringLiteral("0+200.txt")), QStringLiteral(" 1 ,0.0,92.00\n"));
}

// Two sections of one station would share one file: the run names the station and writes no file,
// so that no section is lost without a word.
TEST(ConversionRoundTrip, PerStationFilesRefuseARepeatedStation) {
  ConversionRun r(QStringLiteral("cgh"), QStringLiteral("A,1,1,0,90\nB,1,1,0,91\nA,1,1,0,92\n"), QStringLiteral("gsy"),
                  QStringLiteral("x.txt"));
  r.state.job.StationKindFlag = QStringLiteral("n");
  r.state.job.StartStationText = QStringLiteral("0");
  r.state.job.EndStationText = QStringLiteral("99");
  r.run();
  ASSERT_EQ(r.messages().size(), 1);
  EXPECT_TRUE(r.messages().front().contains(QStringLiteral("桩号 A 的断面出现两次"))) << r.messages().front();
  for (const char* name : {"A.txt", "B.txt"}) EXPECT_FALSE(QFileInfo::exists(r.path(QString::fromLatin1(name)))) << name;
}

}  // namespace
}  // namespace velmora::test
