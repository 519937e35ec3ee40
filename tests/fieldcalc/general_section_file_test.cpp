#include "fieldcalc/general_section_file.h"
#include "fieldcalc/section_reader.h"
#include "platform/gbk.h"
#include "platform/text_reader.h"
#include "platform/text_writer.h"
#include "section_fixtures.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::Marker;
using test::ScriptedUi;
using test::Section;

std::vector<SectionRecord> ReadGeneral(const QString& text, int m, ReadStatus& last, QString& error,
                                       int bound = 300) {
  return test::ReadRecords(
      text, [&](TextReader& in) { return SectionRecordReader::ForGeneral(in, m, bound); }, last, error);
}

TEST(GeneralSectionFile, WithoutParametersTheLineEndsAfterTheLastElevation) {
  // The left/right swap's example: N and K as bare numbers, each distance in the number-text form.
  const SectionRecord r = Section("0+000", 2, {{0, 89.66f, {}}, {29, 89.23f, {}}, {55, 88.8f, {}}});
  EXPECT_EQ(GeneralRecordText(r, 0), "0+000, 3 , 2 , 0,89.66, 29,89.23, 55,88.80\r\n");
  EXPECT_EQ(GeneralRecordText(Section("0+000", 1, {{0, 1, "HZ"}, {55, 2, "HY"}}), 0),
            "0+000, 2 , 1 , 0HZ,1.00, 55HY,2.00\r\n");
  EXPECT_EQ(GeneralRecordText(r, 0, {CountForm::Digits, LabelForm::Compact}), "0+000,3,2,0,89.66,29,89.23,55,88.80\r\n");
}

TEST(GeneralSectionFile, FileWithTwoParametersRoundTrip) {
  const std::vector<SectionRecord> records = {
      Section("0+000", 2, {{0, 89.66f, {}}, {29, 89.23f, {}}, {55, 88.8f, {}}}, {}, {"p1", "参数2"}),
      Section("0+010", 1, {{0, 90, {}}}, {}, {"a"}),  // one value short: the record is kept in step
      Marker("0+020", "pp", RecordKind::Structure),
      Section("0+030", 1, {{0, 1, {}}, {5.5f, 2, {}}}, {}, {"x,y", "z", "beyond M"}),
  };
  test::TempDir dir;
  const QString out = dir.path("out.txt");
  const QString golden = test::DataPath(VELMORA_TEST_DATA, "general_m2.txt");
  {
    TextWriter w;
    ASSERT_TRUE(w.open(out));
    for (const SectionRecord& r : records) WriteGeneralRecord(w, r, 2);
    ASSERT_TRUE(w.commit());
  }
  EXPECT_TRUE(test::FilesEqual(out, golden));

  ReadStatus last;
  QString error;
  const auto read = ReadGeneral(test::ReadGbk(golden), 2, last, error);
  EXPECT_EQ(last, ReadStatus::End) << error.toStdString();
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(read[0].parameters, QStringList({"p1", "参数2"}));
  EXPECT_EQ(read[1].parameters, QStringList({"a", ""}));
  EXPECT_EQ(read[2].kind, RecordKind::Structure);
  EXPECT_EQ(read[3].parameters, QStringList({"x,y", "z"}));
  EXPECT_FLOAT_EQ(read[3].points[1].distance, 5.5f);
  EXPECT_TRUE(read[0].trailer.keyword.isEmpty());

  QString again;
  for (const SectionRecord& r : read) again += GeneralRecordText(r, 2);
  EXPECT_TRUE(test::SameBytes(EncodeGbk(again), test::ReadBytes(golden)));
}

TEST(GeneralSectionFile, ParameterCountDecidesWhereRecordsStart) {
  const QString text = QStringLiteral("0+000,1,1,0,74.23,7,8\r\n0+010,1,1,0hz,74.13,9,10\r\n");
  ReadStatus last;
  QString error;
  auto r = ReadGeneral(text, 2, last, error);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].station, "0+010");
  EXPECT_EQ(r[1].points[0].code, "HZ");  // a coded distance is accepted as in a .ccl label
  EXPECT_EQ(last, ReadStatus::End);

  // One parameter too few: the value left over is taken as the next record's station ("8"), and
  // what follows no longer fits.
  r = ReadGeneral(text, 1, last, error);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].parameters, QStringList({"7"}));
  EXPECT_EQ(last, ReadStatus::Error);
  EXPECT_TRUE(error.startsWith(QStringLiteral("断面 8 "))) << error.toStdString();

  // Non-standard stations are names; a record of 300 points is accepted; 301 are refused by name.
  QString big = QStringLiteral("cs1,300,150");
  for (int i = 0; i < 300; ++i) big += QStringLiteral(",%1,1.00").arg(i);
  big += QStringLiteral("\r\n");
  r = ReadGeneral(big, 0, last, error);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].station, "cs1");
  EXPECT_EQ(r[0].pointCount(), 300);
  EXPECT_EQ(last, ReadStatus::End);
  big.replace(0, 7, QStringLiteral("cs2,301"));
  r = ReadGeneral(big, 0, last, error);
  EXPECT_TRUE(r.empty());
  EXPECT_TRUE(error.contains(QStringLiteral("断面 cs2 的点数 301 超过了上限 300"))) << error.toStdString();

  // The end of the file inside the parameters.
  r = ReadGeneral(QStringLiteral("0+000,1,1,0,74.23,7"), 2, last, error);
  EXPECT_EQ(last, ReadStatus::Error);
  EXPECT_TRUE(error.contains(QStringLiteral("断面 0+000 的数据不完整"))) << error.toStdString();
}

}  // namespace
}  // namespace velmora
