// Every source against a set of targets on damaged inputs: no crash, no hang, the input untouched,
// whatever the user answers.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "coordinates/conversion_records.h"
#include "conversion_support.h"

namespace velmora {
namespace {

// Runs ConvertCoordinateFile for every row of ConversionReaders() against twelve targets, four
// rounds each: first with an intact sample, then with copies this function has edited up to six
// times. Only the return of the run and the unchanged input are checked, not the output. One
// generator with a fixed seed supplies all edits, so adding a reader, target or round changes the
// damage in later runs.
QByteArray Damaged(const QByteArray& valid, QRandomGenerator& random) {
  QByteArray bytes = valid;
  const int edits = 1 + random.bounded(6);
  static const char kPieces[][4] = {",", "\r\n", "\t", " ", "+", "-", "@", ":", "\xb1\xb1", "9e9"};
  // A truncation at 0 empties the array, leaving no position to draw.
  for (int i = 0; i < edits && !bytes.isEmpty(); ++i) {
    const int at = random.bounded(static_cast<int>(bytes.size()));
    switch (random.bounded(4)) {
      case 0: bytes.remove(at, 1 + random.bounded(8)); break;
      // The bound has to equal the number of entries in kPieces.
      case 1: bytes.insert(at, kPieces[random.bounded(10)]); break;
      case 2: bytes[at] = static_cast<char>(random.bounded(256)); break;
      case 3: bytes.truncate(at); break;
    }
  }
  return bytes;
}

TEST(ConversionRobustness, DamagedInputsOfEverySource) {
  const QByteArray valid = EncodeGbk(
      u"Waypoint\t001\t\tx y\t330287 5293059\t68 m\tz\r\n"
      u"P1L,zd,100,200,50\r\nP1R,yd,110,210,\r\n"
      u"@0+100,-,1,0.000,0.000,0+100L,-,302.85,93.72,0.000,0+100R,-,213.79,139.20,0.000\r\n"
      u"K0+100,Z1,1,2,3,4,-5,6\r\n,Z2,1,2,3,4,2,6\r\n"
      u"BEGIN,120.5:3\r\n12.5,100.3,zpj\r\nEND\r\n"
      u"12,x,y,TREE,p,q,300.1,500.2,45.3,,end\r\n"
      u"1,2008-10-28,10:17:31,68,m,122,m,0:01:09,6,kph,15°,真,330287,5293059\r\n"
      u"P2,m-12.5,1,2,100,3\r\n北山,n,1,2,3\r\n"_qs);
  const char* targets[] = {"cass", "zhd", "huacertk", "hdm", "dyzd", "Epwcan2003", "GPS72CSV_zh",
                           "SaveHCLineK", "cass_huaceline", "gobegin", "zpj_zhdaitidiaohao", "cs"};
  QRandomGenerator random(20261212);
  int runs = 0;
  for (const ReaderRow& reader : ConversionReaders()) {
    for (const char* target : targets) {
      for (int round = 0; round < 4; ++round) {
        test::ConversionCase c(CoordinateSourceWord(reader.source), QString::fromLatin1(target));
        c.ui.answerAllWithFirstButton();
        // Both ends name points of the intact sample, so the range targets find them in round 0.
        c.job.StartStationText = u"p1l"_qs;
        c.job.EndStationText = u"k0+100"_qs;
        c.job.StandardWaterLevel = 100;
        const QByteArray input = round == 0 ? valid : Damaged(valid, random);
        // Written as raw bytes, since damaged input need not be valid GBK text.
        test::WriteBytes(c.inputPath(), input);
        c.job.ConverterInputFileName = c.inputPath();
        c.job.ConverterOptionText = c.outputPath(u"out.txt"_qs);
        ConvertCoordinateFile(c.job, c.state, c.ui, c.port);
        ASSERT_EQ(test::ReadBytes(c.inputPath()), input);
        ++runs;
      }
    }
  }
  // Each reader gives 12 * 4 = 48 runs, so this needs at least 21 readers.
  EXPECT_GT(runs, 1000);
}

}  // namespace
}  // namespace velmora
