#include "fieldcalc/ccl_file.h"
#include "fieldcalc/nky_reader.h"
#include "fieldcalc/second_formats.h"
#include "platform/text_writer.h"
#include "section_fixtures.h"
#include "support/test_files.h"

#include <QFile>

#include <cmath>
#include <thread>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ExampleSection;
using test::Marker;
using test::Section;

// The four sections of the golden files: the example section; one point at 1+250.5; the centre
// first at 1+250; the centre last at a non-standard Chinese station, with values on rounding edges
// (12.345 and 100.005 round up in their own text, while 100.005 - 100 rounds to 0.00).
std::vector<SectionRecord> GoldenSections() {
  return {
      ExampleSection(),
      Section("1+250.5", 1, {{0, 87.6f, {}}}),
      Section("1+250", 1, {{0, 87.6f, {}}, {0.5f, 87.73f, {}}, {26, -3.25f, {}}}),
      Section("河口1", 2, {{0, 100.005f, {}}, {12.345f, 100, {}}}),
  };
}

// Writes the golden sections through the writer's files and compares them with the expected files.
void ExpectGolden(SecondFormat format, const SecondFormatOptions& options, const QString& resultName,
                  const QString& expectedSecond, const QString& expectedProfile = {}) {
  test::TempDir dir;
  SecondFormatWriter w(format, options);
  const SecondFormatNames names = w.names(dir.path(resultName));
  ASSERT_TRUE(w.open(names)) << names.second.toStdString();
  for (const SectionRecord& s : GoldenSections()) w.write(s.station, s);
  ASSERT_TRUE(w.commit());
  const std::string what = SecondFormatCode(format).toStdString();
  EXPECT_TRUE(test::FilesEqual(names.second, test::DataPath(VELMORA_TEST_DATA, expectedSecond))) << what;
  if (expectedProfile.isEmpty()) {
    EXPECT_TRUE(names.profile.isEmpty()) << what;
  } else {
    EXPECT_TRUE(test::FilesEqual(names.profile, test::DataPath(VELMORA_TEST_DATA, expectedProfile))) << what;
  }
}

TEST(SecondFormats, LevellingLayoutsWholeFiles) {
  const struct {
    SecondFormat format;
    const char* expected;
    const char* profile;
  } cases[] = {
      {SecondFormat::Cgh, "second.cgh", ""}, {SecondFormat::Hsy, "second.hsy", ""},
      {SecondFormat::Tyxhd, "second.csv", ""}, {SecondFormat::Cgl, "second.cgl", ""},
      {SecondFormat::Czj, "second.czj", ""}, {SecondFormat::Kss, "second.txt", ""},
      {SecondFormat::Nky, "second.HDM", "second.ZD"}, {SecondFormat::Nkl, "second.HD", "second.ZD"},
  };
  for (const auto& c : cases) {
    ExpectGolden(c.format, {}, "second.ccl", c.expected, c.profile);
  }
}

// The distance/elevation workers' differences are options of the same writers.
TEST(SecondFormats, FieldDataOptionsWholeFiles) {
  SecondFormatOptions cgh;
  cgh.distanceMask = "####0.00";
  cgh.counts = CountForm::Digits;
  ExpectGolden(SecondFormat::Cgh, cgh, "fielddata.ccl", "fielddata.cgh");

  SecondFormatOptions nky;
  nky.nkySuffix = "(NK).HDM";
  nky.nkyStationDigits = 6;
  nky.nkyPlainStationSeparator = ",";
  nky.nkyPointIndent = "";
  ExpectGolden(SecondFormat::Nky, nky, "fielddata.ccl", "fielddata(NK).HDM", "second.ZD");

  SecondFormatOptions nkl;
  nkl.nklCountBlank = false;
  ExpectGolden(SecondFormat::Nkl, nkl, "fielddata.ccl", "fielddata.HD", "second.ZD");
}

TEST(SecondFormats, ExampleLines) {
  const SectionRecord s = ExampleSection("1+250");
  EXPECT_TRUE(SecondFormatWriter(SecondFormat::Nky).sectionText("1+250", s).startsWith("01250, 194.33,  6 \r\n  -51.29, 195.55\r\n"));
  EXPECT_EQ(SecondFormatWriter(SecondFormat::Nky).profileText("0+100", s), "00100, 0, 194.33,\r\n");
  EXPECT_EQ(SecondFormatWriter(SecondFormat::Cgh).profileText("0+100", s), "");
  // czj rises come from the elevations held, not from their rounded texts: held as 194.394 and
  // 194.325 they print as 194.39 and 194.33, and the rise is 0.07.
  const SectionRecord held = Section("0+000", 3, {{0, 195.55f, {}}, {49.7f, 194.394f, {}}, {51.29f, 194.325f, {}}});
  EXPECT_EQ(SecondFormatWriter(SecondFormat::Czj).sectionText("0+000", held), "0+000\r\n 1.59 ,0.07, 51.29 ,1.23\r\n");
  EXPECT_EQ(SecondFormatWriter(SecondFormat::Cgh).sectionText("0+000", held),
            "0+000, 3 , 3 ,0.0,195.55,49.7,194.39,51.29,194.33\r\n");
  // The workbook's county csv example: offsets from the centre, no N and K.
  const SectionRecord row = Section("0+000", 2, {{0, 81.32f, {}}, {25.32f, 82.65f, {}}, {40.32f, 81.45f, {}}});
  EXPECT_EQ(SecondFormatWriter(SecondFormat::Tyxhd).sectionText("0+000", row), "0+000,-25.32,81.32,0.0,82.65,15.0,81.45\r\n");
  // NKL: the left side nearest point first; three points left, two right.
  const SectionRecord hd = Section("0+100", 4,
                                   {{0, 75, {}}, {30, 75.13f, {}}, {47.7f, 75.34f, {}}, {54, 77.69f, {}},
                                    {60, 77.63f, {}}, {66, 76.43f, {}}});
  EXPECT_EQ(SecondFormatWriter(SecondFormat::Nkl).sectionText("0+100", hd),
            "00100\r\n 3, 6.30, -2.35, 24.00, -2.56, 54.00, -2.69,\r\n 2, 6.00, -0.06, 12.00, -1.26,\r\n");
}

// The pairs written right after the standard line of a record, on the same thread (the computations'
// order, where the pairs may take over what that line rounded and wrote), are the bytes written on a
// thread that wrote no standard line: for the same values, for other values of as many points in the
// same record (the kept numbers belong to other values), under distance masks of other decimals,
// offsets from the centre, values off the quick road and more points than are kept.
TEST(SecondFormats, PairsAfterAStandardLineAsWrittenAlone) {
  const SectionRecord example = ExampleSection();
  SectionRecord shifted = example;
  for (SectionPoint& p : shifted.points) {
    p.distance += 0.01f;
    p.elevation -= 0.005f;
  }
  const SectionRecord signs = Section("0+100", 2,
                                      {{-0.0f, -0.0f, {}}, {0.0f, 0.0f, QStringLiteral("高")}, {0.005f, -0.004f, {}},
                                       {1e9f, 1.5e7f, {}}, {NAN, NAN, {}}, {99999.995f, 123456.789f, {}}});
  SectionRecord zeros = signs;
  zeros.points[0] = {0.0f, 0.0f, {}};
  zeros.points[1] = {-0.0f, -0.0f, {}};
  SectionRecord many;
  many.station = QStringLiteral("1+000");
  many.centreIndex = 150;
  for (int i = 0; i < 300; ++i) many.points.push_back({0.25f * static_cast<float>(i), 80.0f + 0.01f * static_cast<float>(i), {}});
  SectionRecord manyOther = many;
  for (int i = 250; i < 300; ++i) manyOther.points[static_cast<size_t>(i)].elevation += 1;

  const SecondFormatOptions plain;
  SecondFormatOptions hundredths;
  hundredths.distanceMask = "####0.00";
  SecondFormatOptions thousandths;
  thousandths.distanceMask = "####0.000";
  SecondFormatOptions tenths;
  tenths.distanceMask = "0.0";
  const struct {
    const SectionRecord& standard;  // the record of the standard line written first
    const SectionRecord& pairs;     // the record whose pairs are written then
    SecondFormat format;
    const SecondFormatOptions& options;
  } cases[] = {
      {example, example, SecondFormat::Cgh, plain},       {example, shifted, SecondFormat::Cgh, plain},
      {shifted, example, SecondFormat::Cgh, hundredths},  {example, example, SecondFormat::Cgh, thousandths},
      {example, example, SecondFormat::Cgh, tenths},      {example, example, SecondFormat::Hsy, plain},
      {signs, signs, SecondFormat::Cgh, plain},           {signs, zeros, SecondFormat::Cgh, hundredths},
      {zeros, signs, SecondFormat::Tyxhd, plain},         {many, many, SecondFormat::Cgh, plain},
      {many, manyOther, SecondFormat::Cgh, plain},
  };
  for (const auto& c : cases) {
    const SecondFormatWriter w(c.format, c.options);
    QByteArray alone;
    std::thread([&] { w.appendSection(alone, c.pairs.station, c.pairs); }).join();
    // The record written into again where the standard line's record was, as a run's slots are.
    SectionRecord record = c.standard;
    QByteArray standard, after;
    AppendCclRecord(standard, record);
    record = c.pairs;
    w.appendSection(after, record.station, record);
    EXPECT_EQ(after, alone) << SecondFormatCode(c.format).toStdString() << " " << c.options.distanceMask.toStdString();
    EXPECT_FALSE(alone.isEmpty());
  }
}

TEST(SecondFormats, ReclamationStationNumbers) {
  const std::pair<const char*, const char*> five[] = {
      {"0+000", "00000"}, {"1+250", "01250"}, {"12+005.5", "12005.500"}, {"1+250.5", "01250.500"},
      {"123+456", "123456"}, {"K1+250", "01250"}, {"cs1", "cs1"}, {"0-050", "0-050"},
      // The field holds no prefix: the number part is written, never 0.
      {"ZK2+000", "02000"}, {"闸上0+100", "00100"}, {"1+2O0", "1+2O0"},
  };
  for (const auto& [station, number] : five) {
    EXPECT_EQ(ReclamationStationNumber(QString::fromUtf8(station)), QString::fromUtf8(number)) << station;
  }
  EXPECT_EQ(ReclamationStationNumber("0+100", 6), "000100");
  EXPECT_EQ(ReclamationStationNumber("1+250.5", 6), "001250.500");
}

// The .hdm header keeps a station's prefix before its number, and the layout's reader gives the
// station back with it ("K1+000" came back "1+000" from a computation's .hdm). The road file (.HD)
// and the profile file hold the number alone.
TEST(SecondFormats, ReclamationHeaderKeepsThePrefix) {
  const struct {
    const char* station;
    const char* header;
    const char* readBack;
  } cases[] = {
      {"K1+000", "K01000, ", "K1+000"},        {"ZK0+080", "ZK00080, ", "ZK0+080"},
      {"闸上1+250.5", "闸上01250.500, ", "闸上1+250.500"}, {"0+100", "00100, ", "0+100"},
  };
  for (const auto& c : cases) {
    const QString station = QString::fromUtf8(c.station);
    const SectionRecord section = ExampleSection(station);
    const QString hdm = SecondFormatWriter(SecondFormat::Nky).sectionText(station, section);
    EXPECT_TRUE(hdm.startsWith(QString::fromUtf8(c.header))) << hdm.toStdString();
    EXPECT_EQ(ReclamationStationText(hdm.section(u',', 0, 0)), QString::fromUtf8(c.readBack)) << c.station;
    const QString hd = SecondFormatWriter(SecondFormat::Nkl).sectionText(station, section);
    EXPECT_TRUE(hd.startsWith(ReclamationStationNumber(station) + QStringLiteral("\r\n"))) << hd.toStdString();
  }
}

TEST(SecondFormats, NothingIsWrittenForWhatCannotBePlaced) {
  for (SecondFormat f : {SecondFormat::Cgh, SecondFormat::Cgl, SecondFormat::Czj, SecondFormat::Nkl}) {
    const SecondFormatWriter w(f);
    EXPECT_EQ(w.sectionText("0+000", Marker("0+000", "0pp", RecordKind::Structure)), "");
    EXPECT_EQ(w.sectionText("0+000", Section("0+000", 3, {{0, 1, {}}, {1, 1, {}}})), "");
    EXPECT_EQ(w.sectionText("0+000", Section("0+000", 0, {{0, 1, {}}})), "");
    EXPECT_EQ(w.sectionText("0+000", Section("0+000", 1, {})), "");
  }
}

TEST(SecondFormats, CodeWords) {
  const std::pair<const char*, SecondFormat> words[] = {
      {"cgh", SecondFormat::Cgh}, {"hsy", SecondFormat::Hsy}, {"tyxhd", SecondFormat::Tyxhd},
      {"cgl", SecondFormat::Cgl}, {"czj", SecondFormat::Czj}, {"KSS", SecondFormat::Kss},
      {"nky", SecondFormat::Nky}, {"NKL", SecondFormat::Nkl}, {"shuHDM", SecondFormat::ShuHdm},
  };
  for (const auto& [word, format] : words) {
    EXPECT_EQ(SecondFormatForCode(QString::fromLatin1(word)), format) << word;
    EXPECT_EQ(SecondFormatCode(format), QString::fromLatin1(word));
  }
  for (const char* word : {"ccl", "CGH", "kss", "shuhdm", ""}) {
    EXPECT_FALSE(SecondFormatForCode(QString::fromLatin1(word)).has_value()) << word;
  }
}

TEST(SecondFormats, OutputNames) {
  const struct {
    SecondFormat format;
    const char* result;
    const char* second;
    const char* profile;
  } cases[] = {
      {SecondFormat::Cgh, "D:\\data\\X.ccl", "D:\\data\\X.cgh", ""},
      {SecondFormat::Hsy, "D:/data/X.CCL", "D:/data/X.hsy", ""},
      {SecondFormat::Tyxhd, "X.bak", "X.csv", ""},
      {SecondFormat::Kss, "X.csv", "X.txt", ""},
      {SecondFormat::Czj, "X.txt", "X.czj", ""},
      {SecondFormat::Cgl, " X .ccl", "X .cgl", ""},
      {SecondFormat::Nky, "D:\\数据\\横断.ccl", "D:\\数据\\横断.HDM", "D:\\数据\\横断.ZD"},
      {SecondFormat::Nkl, "X.ccl", "X.HD", "X.ZD"},
      // A name that ends in none of the extensions keeps it whole instead of losing its base.
      {SecondFormat::Cgh, "X.dat", "X.dat.cgh", ""},
  };
  for (const auto& c : cases) {
    const SecondFormatNames n = SecondFormatWriter(c.format).names(QString::fromUtf8(c.result));
    EXPECT_EQ(n.second, QString::fromUtf8(c.second)) << c.result;
    EXPECT_EQ(n.profile, QString::fromUtf8(c.profile)) << c.result;
  }
  SecondFormatOptions o;
  o.nkySuffix = "(NK).HDM";
  EXPECT_EQ(SecondFormatWriter(SecondFormat::Nky, o).names("X.ccl").second, "X(NK).HDM");
  EXPECT_EQ(SecondFormatWriter(SecondFormat::Cgh).names("X.hdm", {".hdm"}).second, "X.cgh");
}

TEST(SecondFormats, OpenThatFailsLeavesNoFile) {
  test::TempDir dir;
  SecondFormatWriter w(SecondFormat::Nkl);
  SecondFormatNames names = w.names(dir.path("r.ccl"));
  names.second = dir.path("no such folder/r.HD");
  EXPECT_FALSE(w.open(names));
  EXPECT_EQ(w.failedName(), names.second);
  EXPECT_FALSE(QFile::exists(names.profile));  // the profile file opened first is not left behind
  w.write("0+000", ExampleSection());           // nothing open: nothing happens
  EXPECT_TRUE(w.commit());
}

}  // namespace
}  // namespace velmora
