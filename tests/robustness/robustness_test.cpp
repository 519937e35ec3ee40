// Every reader and worker on malformed input: mutated copies of valid files (cut short, pieces removed,
// separators, markers, signs and absurd numbers put in) and random bytes. Whatever the input and
// whatever the user answers, a run must end without a crash (the sanitizers watch), without a hang
// (ctest's timeout), and without writing to the file it reads.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

#include "platform/gbk.h"
#include "platform/text_reader.h"
#include "platform/workbook.h"
#include "app/app_state.h"
#include "support/test_files.h"
#include "support/tool_cases.h"
#include "support/worker_cases.h"

namespace velmora {
namespace {

using fuzz::Case;
using fuzz::Cases;
using fuzz::RandomUi;

// Pieces that make field data go wrong in the ways it does.
const QByteArray kPieces[] = {
    ",", "\r\n", "\n", "\r", " ", ",,,,", "p", "P", "PP", "pp", "+", "-", "K", "0+", "+-", "BEGIN", "BEGIN,",
    "END", "\"", "dx", "hz", "abcde", "J", "j", "SZY", "DHD", "RTK", "QJG", "0", "-0", "99999", "32768",
    "1e308", "-1e308", "1e-320", "nan", ".", "-.", "0.000001", "4294967296", "00000000000000000000001",
    "\xD6\xD0", "\xFF", "\x80", "\x00", "\t", "  -30.5zdm", "200", "501", "1000", "-5,80,-5,81"};

QByteArray Mutate(const QByteArray& seed, std::mt19937& rng) {
  QByteArray b = seed;
  const int steps = std::uniform_int_distribution<int>(1, 6)(rng);
  for (int s = 0; s < steps; ++s) {
    const qsizetype n = b.size();
    const auto at = [&] { return n == 0 ? 0 : std::uniform_int_distribution<qsizetype>(0, n)(rng); };
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
      case 0:  // cut short
        b.truncate(at());
        break;
      case 1: {  // remove a piece
        const qsizetype p = at();
        b.remove(p, std::uniform_int_distribution<int>(1, 12)(rng));
        break;
      }
      case 2: {  // put a piece in
        const QByteArray& piece = kPieces[std::uniform_int_distribution<size_t>(0, std::size(kPieces) - 1)(rng)];
        b.insert(at(), piece);
        break;
      }
      case 3:  // one byte changed
        if (n > 0) b[std::uniform_int_distribution<qsizetype>(0, n - 1)(rng)] = static_cast<char>(rng() & 0xFF);
        break;
      case 4: {  // a line repeated
        const qsizetype p = at();
        const qsizetype e = b.indexOf('\n', p);
        b.insert(p, b.mid(p, e < 0 ? 40 : e - p + 1));
        break;
      }
      default: {  // random bytes
        QByteArray r(std::uniform_int_distribution<int>(1, 64)(rng), '\0');
        for (char& c : r) c = static_cast<char>(rng() & 0xFF);
        b.insert(at(), r);
        break;
      }
    }
  }
  return b;
}

// Runs one case of the list on its seed and on mutated copies of it. VELMORA_ROBUSTNESS_SEED and
// VELMORA_ROBUSTNESS_INPUTS let a developer search further by hand.
void RunMutated(std::vector<Case> (*list)(std::mt19937&), int param) {
  const unsigned seed = qEnvironmentVariableIsSet("VELMORA_ROBUSTNESS_SEED")
                            ? static_cast<unsigned>(qEnvironmentVariableIntValue("VELMORA_ROBUSTNESS_SEED"))
                            : 20261212u;
  std::mt19937 rng(seed + static_cast<unsigned>(param));
  const std::vector<Case> cases = list(rng);
  const Case& c = cases[static_cast<size_t>(param) % cases.size()];
  const int kInputs = qEnvironmentVariableIsSet("VELMORA_ROBUSTNESS_INPUTS")
                          ? qEnvironmentVariableIntValue("VELMORA_ROBUSTNESS_INPUTS")
                          : 150;
  for (int i = 0; i < kInputs; ++i) {
    test::TempDir dir;
    const QString input = dir.path(QStringLiteral("input.txt"));
    const QByteArray bytes = i == 0 ? c.seed : Mutate(c.seed, rng);
    test::WriteBytes(input, bytes);
    QDir(dir.path()).mkpath(QStringLiteral("out"));
    AppState state;
    RandomUi ui(rng);
    SCOPED_TRACE(std::string(c.name) + " input " + std::to_string(i) + ": " + bytes.left(200).toStdString());
    c.run(state, ui, input, dir.path(QStringLiteral("out")));
    if (qEnvironmentVariableIsSet("VELMORA_ROBUSTNESS_VERBOSE")) {
      qInfo("%s %d: %s", c.name, i,
            qPrintable(QDir(dir.path(QStringLiteral("out"))).entryList(QDir::Files).join(QLatin1Char(' '))));
    }
    EXPECT_EQ(test::ReadBytes(input), bytes) << "the input was written";
  }
}

class Robustness : public ::testing::TestWithParam<int> {};

TEST_P(Robustness, MalformedInputsEndCleanly) { RunMutated(&Cases, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Workers, Robustness, ::testing::Range(0, 45));

// The transformation, RTK, coordinate and geodesy tools likewise.
class ToolRobustness : public ::testing::TestWithParam<int> {};

TEST_P(ToolRobustness, MalformedInputsEndCleanly) { RunMutated(&fuzz::ToolCases, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Tools, ToolRobustness, ::testing::Range(0, 20));

// Workbook readers on damaged workbooks: never a crash, a failure names the file.
TEST(Robustness, DamagedWorkbooks) {
  std::mt19937 rng(7u);
  const QString data = QStringLiteral(VELMORA_TEST_DATA_ROOT "/fieldcalc/data/");
  for (const char* name : {"excel_sections.xls", "excel_sections.xlsx"}) {
    const QByteArray seed = test::ReadBytes(data + QString::fromLatin1(name));
    ASSERT_FALSE(seed.isEmpty());
    for (int i = 0; i < 60; ++i) {
      test::TempDir dir;
      QByteArray bytes = seed;
      // Damage the body, keeping the signature so that the format's own reader has to cope.
      const int hits = std::uniform_int_distribution<int>(1, 20)(rng);
      for (int h = 0; h < hits; ++h) {
        const qsizetype p = std::uniform_int_distribution<qsizetype>(8, bytes.size() - 1)(rng);
        bytes[p] = static_cast<char>(rng() & 0xFF);
      }
      if (i % 5 == 0) bytes.truncate(std::uniform_int_distribution<qsizetype>(8, bytes.size())(rng));
      const QString path = dir.path(QString::fromLatin1(name));
      test::WriteBytes(path, bytes);
      Workbook wb;
      if (wb.open(path)) {
        for (int r = 1; r <= wb.rowCount() && r < 50; ++r) {
          for (int col = 1; col <= wb.columnCount() && col < 50; ++col) (void)wb.cellText(r, col);
        }
      } else {
        EXPECT_TRUE(wb.error().contains(path));
      }
    }
  }
}

// The text reader on random bytes: every byte is consumed, lines and tokens alike.
TEST(Robustness, TextReaderOnRandomBytes) {
  std::mt19937 rng(11u);
  for (int i = 0; i < 200; ++i) {
    QByteArray bytes(std::uniform_int_distribution<int>(0, 3000)(rng), '\0');
    for (char& c : bytes) c = static_cast<char>(rng() % 4 == 0 ? ",\r\n\" "[rng() % 5] : rng() & 0xFF);
    TextReader r;
    r.openBytes(bytes);
    QString v;
    int reads = 0;
    while (rng() % 2 ? r.readToken(v) : r.readLine(v)) {
      ASSERT_LE(++reads, bytes.size() + 1);
    }
    EXPECT_TRUE(r.atEnd());
  }
}

}  // namespace
}  // namespace velmora

