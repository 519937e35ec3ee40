// Every expected drawing kept with the tests is written as the DXF reference writes it and opens
// in ezdxf's strict reader; the checks themselves catch each wrong spelling of those words.
#include <QDirIterator>
#include <QProcess>

#include <gtest/gtest.h>

#include "drawing/dxf_test_util.h"
#include "support/test_files.h"

namespace velmora {
namespace {

QStringList GoldenDrawings() {
  QStringList out;
  QDirIterator it(QStringLiteral(VELMORA_TEST_DATA_ROOT), {QStringLiteral("*.dxf")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) out << it.next();
  out.sort();
  return out;
}

TEST(DxfGoldens, EveryGoldenUsesTheReferenceWordsAndOpensStrictly) {
  const QStringList goldens = GoldenDrawings();
  EXPECT_GE(goldens.size(), 13);
  for (const QString& path : goldens) EXPECT_EQ(test::NonReferenceWords(path), QStringList()) << path.toStdString();
  const auto verdicts = test::EzdxfReadsBackEach(goldens);
  for (qsizetype i = 0; i < goldens.size(); ++i) EXPECT_TRUE(verdicts[static_cast<size_t>(i)]) << goldens[i].toStdString();
}

// The strict reader's own verdict, without the word scan in front of it.
bool StrictReaderAccepts(const QString& path) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(test::EzdxfPython(), {test::DxfCheckScript(), path});
  return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Wrong spellings (mixed case, a decimal in an integer group, no code page), put one at a time
// into an expected drawing.
TEST(DxfGoldens, TheChecksCatchTheOldSpellings) {
  struct Case {
    const char* what;
    QByteArray from, to;
    bool scanFinds;       // NonReferenceWords reports it
    bool readerRefuses;   // ezdxf's strict reader (with dxf_check.py's comparison) refuses it alone
  };
  // ezdxf itself takes a lower-case table entry, a section name in mixed case (and then finds no
  // entities) and "0.0" in an integer group: the scan in front of it catches those.
  const Case cases[] = {
      {"entity word", "\r\nCIRCLE\r\n", "\r\nCircle\r\n", true, true},
      {"polyline word", "\r\nPOLYLINE\r\n", "\r\npolyline\r\n", true, true},
      {"table word", "\r\n 0 \r\nTABLE\r\n", "\r\n 0 \r\nTable\r\n", true, true},
      {"table entry word", "\r\n0\r\nLAYER\r\n2\r\n0\r\n", "\r\n0\r\nLayer\r\n2\r\n0\r\n", true, false},
      {"section name", "\r\nENTITIES\r\n", "\r\nEntities\r\n", true, false},
      {"decimal in an integer group", "\r\n73\r\n0\r\n", "\r\n73\r\n0.0\r\n", true, false},
      {"no code page (Chinese texts misread)", "\r\n9\r\n$DWGCODEPAGE\r\n3\r\nANSI_936", "", false, true},
  };
  test::TempDir dir;
  const QByteArray golden = test::ReadBytes(test::DataPath(VELMORA_TEST_DATA, QStringLiteral("entities.dxf")));
  ASSERT_FALSE(golden.isEmpty());
  for (const Case& c : cases) {
    ASSERT_TRUE(golden.contains(c.from)) << c.what;
    QByteArray bytes = golden;
    bytes.replace(bytes.indexOf(c.from), c.from.size(), c.to);
    const QString path = dir.path(QStringLiteral("old.dxf"));
    test::WriteBytes(path, bytes);
    EXPECT_EQ(!test::NonReferenceWords(path).isEmpty(), c.scanFinds) << c.what;
    if (test::EzdxfPython().isEmpty()) continue;
    EXPECT_FALSE(test::EzdxfReadsBack(path)) << c.what;
    if (c.readerRefuses) {
      EXPECT_FALSE(StrictReaderAccepts(path)) << c.what;
    }
  }
}

// The update switch rewrites only expected files kept with the tests: a comparison with a file
// elsewhere still fails and leaves that file alone.
TEST(GoldenUpdate, LeavesFilesOutsideTheTestsAlone) {
  test::TempDir dir;
  const QString actual = dir.path(QStringLiteral("actual.txt"));
  const QString expected = dir.path(QStringLiteral("expected.txt"));
  test::WriteBytes(actual, "new\r\n");
  test::WriteBytes(expected, "old\r\n");
  const QByteArray before = qgetenv("VELMORA_UPDATE_GOLDENS");
  qputenv("VELMORA_UPDATE_GOLDENS", "1");
  EXPECT_TRUE(test::UpdatingGoldens());
  EXPECT_FALSE(test::FilesEqual(actual, expected));
  if (before.isNull()) qunsetenv("VELMORA_UPDATE_GOLDENS");
  else qputenv("VELMORA_UPDATE_GOLDENS", before);
  EXPECT_EQ(test::ReadBytes(expected), QByteArray("old\r\n"));
}

}  // namespace
}  // namespace velmora
