#include "fieldcalc/drawing_section_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "app/app_state.h"
#include "platform/gbk.h"
#include "platform/text_reader.h"
#include "support/qt_print.h"
#include "support/scripted_ui.h"

namespace velmora {
namespace {

// One section file read through the drawing readers.
struct Reading {
  explicit Reading(const QString& text, const char* layoutCode = "ccl",
                   SectionReaderUse use = SectionReaderUse::DrawingRun, int bound = 300) {
    state.job.SourceFileName = QStringLiteral("D:\\data\\a.ccl");
    state.job.StationKindFlag = StationFormKind::Standard;
    state.drawing.AddedPointsFlag = false;
    layout = *DrawingLayoutFromCode(QString::fromLatin1(layoutCode));
    in.openBytes(EncodeGbk(text));
    reader.emplace(in, ui, state, use, bound);
  }
  SectionRead next() { return reader->read(layout, section); }
  std::vector<float> distances() const {
    std::vector<float> d;
    for (const SectionPoint& p : section.points) d.push_back(p.distance);
    return d;
  }
  const QString& lastMessage() const { return ui.messages().back().text; }

  AppState state;
  test::ScriptedUi ui;
  TextReader in;
  DrawingLayout layout = DrawingLayout::Ccl;
  std::optional<DrawingSectionReader> reader;
  DrawingSection section;
};

TEST(DrawingLayout, Codes) {
  EXPECT_EQ(DrawingLayoutFromCode(u"zdy"_qs), DrawingLayout::General);
  EXPECT_EQ(DrawingLayoutFromCode(u"nkyhd"_qs), DrawingLayout::NkyHd);
  EXPECT_FALSE(DrawingLayoutFromCode(u"begin"_qs).has_value());
  EXPECT_FALSE(DrawingLayoutFromCode(u"CCL"_qs).has_value());
}

TEST(SectionReaders, CentreRelativeSectionIsRebased) {
  Reading r(u"0+000,3,2,-5,10.1,0,10.0,5,10.2\n"_qs, "hsy");
  ASSERT_EQ(r.next(), SectionRead::Section);
  PrepareDistances(r.layout, r.section, r.state.current.CentreIndex);
  EXPECT_EQ(r.distances(), (std::vector<float>{0, 5, 10}));
  EXPECT_EQ(r.state.current.CentreIndex, 2);
  EXPECT_EQ(r.section.points[2].elevation, 10.2f);
  EXPECT_TRUE(r.section.points[0].code.isEmpty());
  EXPECT_EQ(r.next(), SectionRead::End);
}

// Centre-relative sections of the layouts that store K: the centre is the point at 0 whether the
// file stores 1 or the true K; without a point at 0 the stored K plus the negatives.
TEST(SectionReaders, CentreRuleAfterTheSort) {
  struct Case {
    const char* layout;
    QString text;
    int centre;
  } cases[] = {
      {"ccl", u"0+000,3,1,-5,10.1,0,10.0,5,10.2,SZY,1,2\n"_qs, 2},
      {"ccl", u"0+000,3,2,-5,10.1,0,10.0,5,10.2,SZY,1,2\n"_qs, 2},
      {"ccl", u"0+000,3,2,5,10.2,0,10.0,-5,10.1,SZY,1,2\n"_qs, 2},  // out of order: sorted first
      {"ccl", u"0+000,3,2,0,10.0,5,10.2,10,10.1,SZY,1,2\n"_qs, 2},  // no negatives: as stored
      {"cgh", u"0+000,3,1,-10,10.1,-5,10.0,5,10.2\n"_qs, 3},        // no point at 0
      {"hsy", u"0+000,3,1,-5,10.1,0,10.0,5,10.2\n"_qs, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    Reading r(c.text, c.layout);
    ASSERT_EQ(r.next(), SectionRead::Section);
    PrepareDistances(r.layout, r.section, r.state.current.CentreIndex);
    EXPECT_EQ(r.state.current.CentreIndex, c.centre);
  }
}

TEST(SectionReaders, ReclamationSectionsAreSortedAndRebased) {
  // The centre index counts the negative distances; a blank line where a station belongs is passed.
  Reading nky(u"K0+100, 77.35, 3\n 5, 10.2\n -5, 10.1\n 0, 10.0\n\n00150, 70.00, 1\n 0, 70.0\n"_qs, "nky");
  ASSERT_EQ(nky.next(), SectionRead::Section);
  EXPECT_EQ(nky.state.current.CurrentStationText, u"0+100"_qs);
  EXPECT_EQ(nky.state.current.CurrentStationValue, 100);
  EXPECT_EQ(nky.state.current.MethodKeywordB, u"77.35"_qs);
  PrepareDistances(nky.layout, nky.section, nky.state.current.CentreIndex);
  EXPECT_EQ(nky.distances(), (std::vector<float>{0, 5, 10}));
  EXPECT_EQ(nky.section.points[0].elevation, 10.1f);
  EXPECT_EQ(nky.state.current.CentreIndex, 2);
  ASSERT_EQ(nky.next(), SectionRead::Section);
  EXPECT_EQ(nky.state.current.CurrentStationValue, 150);  // no sign: the whole text as a number
  EXPECT_EQ(nky.next(), SectionRead::End);

  Reading hd(u"00100, 77.35, 3\n5,10.2,dx \n-5, 10.1,\n0,10.0, zdm\n"_qs, "nkyhd");
  ASSERT_EQ(hd.next(), SectionRead::Section);
  PrepareDistances(hd.layout, hd.section, hd.state.current.CentreIndex);
  EXPECT_EQ(hd.distances(), (std::vector<float>{0, 5, 10}));
  EXPECT_EQ(hd.section.points[0].code, u""_qs);
  EXPECT_EQ(hd.section.points[1].code, u"ZDM"_qs);
  EXPECT_EQ(hd.section.points[2].code, u"DX"_qs);
  EXPECT_EQ(hd.section.points[0].elevation, 10.1f);
}

TEST(SectionReaders, PointLineWithoutItsSecondCommaIsRefused) {
  Reading hd(u"00100, 77.35, 2\n5,10.2,DX\n-5 10.1\n"_qs, "nkyhd");
  EXPECT_EQ(hd.next(), SectionRead::Stop);
  EXPECT_TRUE(hd.lastMessage().contains(u"00100"_qs));
  EXPECT_TRUE(hd.lastMessage().contains(u"-5 10.1"_qs));
  // The pre-count passes the lines whole.
  Reading count(u"00100, 77.35, 2\n5,10.2,DX\n-5 10.1\n"_qs, "nkyhd", SectionReaderUse::PageCount);
  EXPECT_EQ(count.next(), SectionRead::Section);
}

TEST(SectionReaders, AddedSectionMarkComesFromTheStationAlone) {
  const QString text = u"K0+120J, 3 , 2 ,0,10,5M,10.5,10j,11,SZY, 88.88, 1.35\n"_qs;
  Reading off(text);
  ASSERT_EQ(off.next(), SectionRead::Section);
  EXPECT_EQ(off.state.current.CurrentStationText, u"0+120"_qs);
  EXPECT_EQ(off.state.current.CurrentStationValue, 120);
  EXPECT_EQ(off.section.rawStation, u"K0+120J"_qs);
  // The point codes M and J that follow do not clear or set the mark.
  EXPECT_TRUE(IsSkippedAddedSection(off.state));
  EXPECT_EQ(off.section.points[1].code, u"M"_qs);
  EXPECT_EQ(off.section.points[2].code, u"J"_qs);
  EXPECT_EQ(off.state.job.MethodCode, u"SZY"_qs);
  EXPECT_EQ(off.section.levellingValues, (std::array<double, 2>{88.88, 1.35}));

  Reading on(text);
  on.state.drawing.AddedPointsFlag = true;
  ASSERT_EQ(on.next(), SectionRead::Section);
  EXPECT_EQ(on.state.current.CurrentStationValue, 120);
  EXPECT_FALSE(IsSkippedAddedSection(on.state));

  // A point coded J on a section without the mark does not make it an added section.
  Reading point(u"0+130, 2 , 1 ,0,10,5j,11,SZY,1,2\n"_qs);
  ASSERT_EQ(point.next(), SectionRead::Section);
  EXPECT_FALSE(IsSkippedAddedSection(point.state));
}

TEST(SectionReaders, MarkerRecordsAndTrailers) {
  Reading r(u"0+050, P\n0+060, 3pp\n0+100, 1 , 1 ,0,10,QJG,88.88,88.5\n0+110, 1 , 1 ,0,10,RTK,3001.5,502.25\n"
            u"0+120, 1 , 1 ,0,10,dhd,1,2,3,4\n0+130, 1 , 1 ,0,10,ZDZ\n0+140, 1 , 1 ,0,10,SZY_GL,9,8\n"_qs);
  r.state.current.CurrentStationValue = 7;
  ASSERT_EQ(r.next(), SectionRead::Marker);
  EXPECT_EQ(r.section.kind, RecordKind::AddedPoint);
  EXPECT_EQ(r.state.current.CurrentStationValue, 50);
  ASSERT_EQ(r.next(), SectionRead::Marker);
  EXPECT_EQ(r.section.kind, RecordKind::Structure);
  EXPECT_EQ(r.section.markerToken, u"3pp"_qs);
  ASSERT_EQ(r.next(), SectionRead::Section);
  EXPECT_EQ(r.section.kind, RecordKind::Measured);
  EXPECT_EQ(r.state.current.MethodKeywordB, u"88.88"_qs);
  EXPECT_EQ(r.state.current.MethodKeywordA, u"88.5"_qs);
  EXPECT_EQ(r.section.levellingValues, (std::array<double, 2>{0, 0}));
  ASSERT_EQ(r.next(), SectionRead::Section);
  EXPECT_EQ(r.section.centreCoordinates, (std::array<double, 2>{3001.5, 502.25}));
  ASSERT_EQ(r.next(), SectionRead::Section);
  EXPECT_EQ(r.state.job.MethodCode, u"DHD"_qs);
  EXPECT_EQ(r.section.endCoordinates, (std::array<double, 4>{1, 2, 3, 4}));
  // A keyword the run does not know carries no values; the values read before stay.
  ASSERT_EQ(r.next(), SectionRead::Section);
  EXPECT_EQ(r.state.job.MethodCode, u"ZDZ"_qs);
  EXPECT_EQ(r.section.centreCoordinates, (std::array<double, 2>{3001.5, 502.25}));
  ASSERT_EQ(r.next(), SectionRead::Section);
  EXPECT_EQ(r.section.levellingValues, (std::array<double, 2>{9, 8}));
  EXPECT_EQ(r.next(), SectionRead::End);
  EXPECT_TRUE(r.ui.messages().empty());
}

// Trailer values read from their bytes: a value drawn as a number is one number as a whole (a
// character outside ASCII or a letter after it refuses the section, as do the faults in
// RefusesWhatItCannotHold); the texts QYG keeps are decoded whole; a trailer the file cuts short
// changes none of the values kept.
TEST(SectionReaders, TrailerValuesOutsideAscii) {
  Reading r(u"0+100,1,1,0,10,SZY, 12.5 ,9\n0+110,1,1,0,10,QYG,水准点,1高程\n"
            u"0+120,1,1,0,10,rtk,-3e2,7.5\n0+130,1,1,0,10,RTK_GL,1,2\n0+140,1,1,0,10,DHD,5,6"_qs);
  ASSERT_EQ(r.next(), SectionRead::Section);
  EXPECT_EQ(r.section.levellingValues, (std::array<double, 2>{12.5, 9}));
  ASSERT_EQ(r.next(), SectionRead::Section);
  EXPECT_EQ(r.state.current.MethodKeywordB, u"水准点"_qs);
  EXPECT_EQ(r.state.current.MethodKeywordA, u"1高程"_qs);
  EXPECT_EQ(r.section.levellingValues, (std::array<double, 2>{12.5, 9}));
  ASSERT_EQ(r.next(), SectionRead::Section);
  EXPECT_EQ(r.state.job.MethodCode, u"RTK"_qs);
  EXPECT_EQ(r.section.centreCoordinates, (std::array<double, 2>{-300, 7.5}));
  ASSERT_EQ(r.next(), SectionRead::Section);
  EXPECT_EQ(r.section.centreCoordinates, (std::array<double, 2>{1, 2}));
  EXPECT_EQ(r.next(), SectionRead::Stop);
  EXPECT_EQ(r.lastMessage(), u"断面 0+140 的数据不完整：文件在该断面中间结束。\r文件 D:\\data\\a.ccl 已结束。"_qs);
  EXPECT_EQ(r.section.endCoordinates, (std::array<double, 4>{0, 0, 0, 0}));
  EXPECT_EQ(r.state.current.MethodKeywordB, u"水准点"_qs);
}

TEST(SectionReaders, GeneralAndDesignFilesAndNumberedSections) {
  Reading general(u"cs1,2,1,0,10,5,11,p1,p2\ncs2,1,1,0,10,,x\n"_qs, "zdy");
  general.state.job.StationKindFlag = StationFormKind::Numbered;
  general.state.job.SheetParameterCount = 2;  // the dialog's parameter count
  ASSERT_EQ(general.next(), SectionRead::Section);
  EXPECT_EQ(general.state.current.CurrentStationText, u"cs1"_qs);
  EXPECT_EQ(general.state.current.CurrentStationValue, 1);
  ASSERT_EQ(general.next(), SectionRead::Section);
  EXPECT_EQ(general.state.current.CurrentStationValue, 2);
  EXPECT_EQ(general.next(), SectionRead::End);

  Reading cgh(u"0+000, 2 , 1 ,0.0,195.55,-4.5,194.39\n0+010, 1 , 1 ,0.0,190\n"_qs, "cgh");
  ASSERT_EQ(cgh.next(), SectionRead::Section);
  EXPECT_TRUE(cgh.section.negative);
  EXPECT_EQ(cgh.section.distanceTexts, (std::vector<QString>{u"0.0"_qs, u"-4.5"_qs}));
  PrepareDistances(cgh.layout, cgh.section, cgh.state.current.CentreIndex);
  EXPECT_EQ(cgh.distances(), (std::vector<float>{0, 4.5f}));
  EXPECT_EQ(cgh.section.points[0].elevation, 194.39f);
  EXPECT_EQ(cgh.section.distanceTexts[0], u"0.0"_qs);  // the texts stay in file order
  ASSERT_EQ(cgh.next(), SectionRead::Section);
  EXPECT_FALSE(cgh.section.negative);
  EXPECT_EQ(cgh.next(), SectionRead::End);
}

// A distance field's number, code and text, read by the run and by the page pre-count. A plain ASCII
// field is read from its bytes; a field with a character outside ASCII is decoded first: its code is
// cut by characters (a GBK character is two bytes), and a refusal quotes the field as decoded.
TEST(SectionReaders, DistanceFieldsReadAlikeFromBytesAndText) {
  struct Case {
    const char16_t* field;
    float distance;        // NaN: refused, with `message`
    const char16_t* code;  // the run's code ("" for a plain number)
    Answer answer;         // to the undefined-code question the run asks (Ok: none asked)
    const char16_t* message = u"";
  };
  const float refused = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {u"4.5", 4.5f, u"", Answer::Ok},
      {u"-3.25", -3.25f, u"", Answer::Ok},
      {u"4.5d", 4.5f, u"D", Answer::Ok},
      {u"12sw", 12, u"SW", Answer::Ok},
      {u"7.75DX", 7.75f, u"DX", Answer::Ok},
      {u"1e1GL", 10, u"GL", Answer::Ok},
      {u"2.5HGCZ", 2.5f, u"HGCZ", Answer::Ok},  // four characters: the longest code
      {u"9q", 9, u"Q", Answer::Ok},
      {u"6.5中", 6.5f, u"中", Answer::Ignore},     // one character of two bytes
      {u"6.5中线", 6.5f, u"中线", Answer::Ignore},
      {u"8.5水位中线", 8.5f, u"水位中线", Answer::Ignore},  // four characters, eight bytes
      {u"2.5ABCDE", refused, u"", Answer::Ok, u"断面 0+100 的距离“2.5ABCDE”不是数值，无法绘图。"},
      {u"8.5水位中线点", refused, u"", Answer::Ok, u"断面 0+100 的距离“8.5水位中线点”不是数值，无法绘图。"},
      {u"中4.5", refused, u"", Answer::Ok, u"断面 0+100 的距离“中4.5”不是数值，无法绘图。"},
      {u"4.5.1", refused, u"", Answer::Ok, u"断面 0+100 的距离“4.5.1”不是数值，无法绘图。"},
      {u"1e39", refused, u"", Answer::Ok, u"断面 0+100 的距离“1e39”不是数值，无法绘图。"},
  };
  for (const Case& c : cases) {
    const QString field = QString::fromUtf16(c.field);
    SCOPED_TRACE(field.toStdString());
    const QString text = u"0+100, 2 , 1 ,0,10,"_qs + field + u",11,SZY,1,2\n"_qs;
    for (const SectionReaderUse use : {SectionReaderUse::DrawingRun, SectionReaderUse::PageCount}) {
      const bool run = use == SectionReaderUse::DrawingRun;
      SCOPED_TRACE(run ? "run" : "pre-count");
      Reading r(text, "ccl", use);
      if (run && c.answer != Answer::Ok) r.ui.answer(c.answer);
      if (std::isnan(c.distance)) {
        EXPECT_EQ(r.next(), SectionRead::Stop);
        ASSERT_EQ(r.ui.messages().size(), 1u);
        EXPECT_EQ(r.lastMessage(), QString::fromUtf16(c.message));
        continue;
      }
      ASSERT_EQ(r.next(), SectionRead::Section);
      ASSERT_EQ(r.section.points.size(), 2u);
      EXPECT_EQ(r.section.points[1].distance, c.distance);
      EXPECT_EQ(r.section.points[1].elevation, 11.0f);
      EXPECT_EQ(r.section.negative, c.distance < 0);
      EXPECT_EQ(r.ui.messages().size(), run && c.answer != Answer::Ok ? 1u : 0u);
      // Only the run keeps the texts and looks the codes up.
      EXPECT_EQ(r.section.points[1].code, run ? QString::fromUtf16(c.code) : QString());
      EXPECT_EQ(r.section.distanceTexts, run ? (std::vector<QString>{u"0"_qs, field}) : std::vector<QString>{});
      EXPECT_EQ(r.next(), SectionRead::End);
    }
  }
  // Each section's texts are its own, whatever the sections before held (longer, shorter, a marker).
  Reading r(u"0+100,3,1,0,1,2.5d,2,7.25,3,SZY,1,2\n0+110,1,1,0.5,1,SZY,1,2\n0+120,5P\n"
            u"0+130,2,1,-1.5,1,3.5SW,2,SZY,1,2\n"_qs);
  const std::vector<std::vector<QString>> texts = {
      {u"0"_qs, u"2.5d"_qs, u"7.25"_qs}, {u"0.5"_qs}, {}, {u"-1.5"_qs, u"3.5SW"_qs}};
  for (const std::vector<QString>& t : texts) {
    ASSERT_NE(r.next(), SectionRead::End);
    EXPECT_EQ(r.section.distanceTexts, t);
    EXPECT_EQ(r.section.points.size(), t.size());
  }
  EXPECT_EQ(r.next(), SectionRead::End);
}

TEST(SectionReaders, StationQuestions) {
  // No "+" or "-": the question; Ignore keeps the previous section's value.
  Reading r(u"0+050, 1 , 1 ,0,10,SZY,1,2\n0100, 1 , 1 ,0,10,SZY,1,2\n0200, 1 , 1 ,0,10,SZY,1,2\n"_qs);
  r.ui.answer(Answer::Ignore).answer(Answer::Abort);
  ASSERT_EQ(r.next(), SectionRead::Section);
  ASSERT_EQ(r.next(), SectionRead::Section);
  EXPECT_EQ(r.state.current.CurrentStationValue, 50);
  EXPECT_EQ(r.ui.messages()[0].text, u"0100桩号位置无+号，是否正确？，请检查文件D:\\data\\a.ccl"_qs);
  EXPECT_EQ(r.ui.messages()[0].title, u"数据提示"_qs);
  EXPECT_EQ(r.ui.messages()[0].buttons, Buttons::AbortRetryIgnore);
  EXPECT_EQ(r.next(), SectionRead::Stop);

  // An undefined code on the station or on a distance.
  Reading code(u"k0+100xyz, 2 , 1 ,0,10,5qqq,11,SZY,1,2\n"_qs);
  code.ui.answer(Answer::Ignore).answer(Answer::Retry);
  EXPECT_EQ(code.next(), SectionRead::Stop);
  ASSERT_EQ(code.ui.messages().size(), 2u);
  EXPECT_EQ(code.ui.messages()[0].text, u"0+100xyz --- XYZ\r字符没有定义，无法正常使用：桩号 0+100"_qs);
  EXPECT_EQ(code.ui.messages()[0].title, u"桩号后字符是否合理判断"_qs);
  EXPECT_EQ(code.ui.messages()[1].text, u"5qqq --- QQQ\r字符没有定义，无法正常使用：桩号 0+100 第 2 点"_qs);

  // A stray control byte after a distance: the same question, naming the section and the point; what
  // Ignore keeps is the number, no code and no byte in the text the comparison list writes, while a
  // code of letters let through stays the point's code.
  Reading stray(u"0+100, 3 , 1 ,0,10,5\u0001,11,7qqq,12,SZY,1,2\n"_qs);
  stray.ui.answer(Answer::Ignore).answer(Answer::Ignore);
  ASSERT_EQ(stray.next(), SectionRead::Section);
  ASSERT_EQ(stray.ui.messages().size(), 2u);
  EXPECT_EQ(stray.ui.messages()[0].text, u"5\u0001 --- \u0001\r字符没有定义，无法正常使用：桩号 0+100 第 2 点"_qs);
  EXPECT_EQ(stray.section.points[1].code, QString());
  EXPECT_EQ(stray.section.points[2].code, u"QQQ"_qs);
  EXPECT_EQ(stray.section.distanceTexts, (std::vector<QString>{u"0"_qs, u"5"_qs, u"7qqq"_qs}));

  // The page pre-count words the station question its own way and shows the whole station.
  Reading count(u"k0100xyz, 1 , 1 ,0,10,SZY,1,2\n"_qs, "ccl", SectionReaderUse::PageCount);
  count.ui.answer(Answer::Ignore).answer(Answer::Ignore);
  EXPECT_EQ(count.next(), SectionRead::Section);
  EXPECT_EQ(count.ui.messages()[0].text, u"k0100xyz桩号位置无+符号，是否正确？，请检查文件D:\\data\\a.ccl"_qs);
  EXPECT_EQ(count.ui.messages()[1].text, u"k0100xyz --- XYZ\r字符没有定义，无法正常使用：桩号 0100"_qs);

  Reading hsy(u"0100,1,1,0,10\n"_qs, "hsy", SectionReaderUse::PageCount);
  hsy.ui.answer(Answer::Abort);
  EXPECT_EQ(hsy.next(), SectionRead::Stop);
  EXPECT_EQ(hsy.lastMessage(), u"0100桩号位置无+号，是否正确？，请检查文件D:\\data\\a.ccl"_qs);
}

// The layouts that keep no codes (centre-relative, reclamation) ask about a stray control byte after
// a distance as the coded layouts ask: the run names the section and the point, Ignore reads the
// number alone and Abort stops; the page pre-count asks nothing.
TEST(SectionReaders, StrayByteAfterADistanceOfTheLayoutsWithoutCodes) {
  const struct {
    const char* layout;
    QString text;
    const char* station;
  } cases[] = {
      {"hsy", u"0+100,2,1,0,10,5\u0001,11\n"_qs, "0+100"},
      {"nky", u"00100,10,2\n0,10\n5\u0001,11\n"_qs, "00100"},
      {"nkyhd", u"00100,10,2\n0,10,\n5\u0001,11,dx\n"_qs, "00100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    const QString question = QStringLiteral("5\u0001 --- \u0001\r字符没有定义，无法正常使用：桩号 %1 第 2 点").arg(QLatin1String(c.station));
    Reading ignored(c.text, c.layout);
    ignored.ui.answer(Answer::Ignore);
    ASSERT_EQ(ignored.next(), SectionRead::Section);
    ASSERT_EQ(ignored.ui.messages().size(), 1u);
    EXPECT_EQ(ignored.ui.messages()[0].text, question);
    EXPECT_EQ(ignored.ui.messages()[0].title, u"桩号后字符是否合理判断"_qs);
    EXPECT_EQ(ignored.distances(), (std::vector<float>{0, 5}));

    Reading aborted(c.text, c.layout);
    aborted.ui.answer(Answer::Abort);
    EXPECT_EQ(aborted.next(), SectionRead::Stop);
    EXPECT_EQ(aborted.lastMessage(), question);

    Reading counted(c.text, c.layout, SectionReaderUse::PageCount);
    EXPECT_EQ(counted.next(), SectionRead::Section);
    EXPECT_TRUE(counted.ui.messages().empty());
  }
}

TEST(SectionReaders, PointCountField) {
  struct Case {
    const char* field;
    SectionReaderUse use;
    const char* message;
    const char* title;
  };
  const Case cases[] = {
      {"12x", SectionReaderUse::DrawingRun, "0+100\r12x的总点数位置只有p与pp可以输入，返回修改数据：", "数据结束符错误提示"},
      {"12x", SectionReaderUse::PageCount, "0+100的总点数位置出现非法字符,如是加点应为p，返回修改数据：12x",
       "数据结束符错误提示"},
      {"x", SectionReaderUse::PageCount, "0+100 的总点数位置非法输入，如是加点说明应为pp，返回修改数据：x",
       "数据节制符错误提示"},
      {"5ab", SectionReaderUse::DrawingRun, "0+100\r5ab的总点数位置只有p与pp可以输入，返回修改数据：",
       "数据结束符错误提示"},
      {"5ab", SectionReaderUse::PageCount, "0+100 的总点数位置非法输入，如是加点说明应为pp，返回修改数据：5ab",
       "数据节制符错误提示"},
  };
  for (const Case& c : cases) {
    Reading r(u"0+100J, "_qs + QString::fromLatin1(c.field) + u"\n0+200, 1 , 1 ,0,1,SZY,1,2\n"_qs, "ccl", c.use);
    EXPECT_EQ(r.next(), SectionRead::Stop) << c.field;
    EXPECT_EQ(r.lastMessage(), QString::fromUtf8(c.message)) << c.field;
    EXPECT_EQ(r.ui.messages().back().title, QString::fromUtf8(c.title)) << c.field;
    EXPECT_EQ(r.ui.messages().back().icon, Icon::Critical) << c.field;
  }
  // P and PP read alike in both; "P" alone is an added point too, without a message.
  for (const SectionReaderUse use : {SectionReaderUse::DrawingRun, SectionReaderUse::PageCount}) {
    Reading r(u"0+100, 5p\n0+110, 5Pp\n0+120, pp\n0+130, P\n"_qs, "ccl", use);
    for (const RecordKind kind :
         {RecordKind::AddedPoint, RecordKind::Structure, RecordKind::Structure, RecordKind::AddedPoint}) {
      ASSERT_EQ(r.next(), SectionRead::Marker);
      EXPECT_EQ(r.section.kind, kind);
    }
    EXPECT_EQ(r.next(), SectionRead::End);
  }
  // A keyword the pre-count does not know ends it.
  Reading keyword(u"0+100, 1 , 1 ,0,1,ZDZ\n"_qs, "ccl", SectionReaderUse::PageCount);
  EXPECT_EQ(keyword.next(), SectionRead::Stop);
  EXPECT_EQ(keyword.lastMessage(), u"数据格式选择有误，此文件数据不是*.ccl，请重新判断！"_qs);
  EXPECT_EQ(keyword.ui.messages().back().icon, Icon::Question);
}

TEST(SectionReaders, RefusesWhatItCannotHold) {
  struct Case {
    const char* text;
    const char* layout;
    const char* message;
  };
  const Case cases[] = {
      {"0+100, 3 , 1 ,0,1,2,1,4,1,SZY,1,2\n", "ccl", "断面 0+100 的点数 3 超过了上限 2。"},
      {"0+100,3,1,0,1,2,1,4,1\n", "hsy", "断面 0+100 的点数 3 超过了上限 2。"},
      {"00100, 77.35, 3\n0,1\n2,1\n4,1\n", "nky", "断面 00100 的点数 3 超过了上限 2。"},
      {"0+100, 0 , 1 ,SZY,1,2\n", "ccl", "断面 0+100 的点数 0 不是 1 到 2 之间的整数。"},
      {"0+100, 1.5 , 1 ,0,1,SZY,1,2\n", "ccl", "断面 0+100 的点数 1.5 不是 1 到 2 之间的整数。"},
      {"0+100, 2 , 3 ,0,1,2,1,SZY,1,2\n", "ccl", "断面 0+100 的中桩序号 3 不在 1 到 2 之间。"},
      {"0+100,2,0,0,1,2,1\n", "hsy", "断面 0+100 的中桩序号 0 不在 1 到 2 之间。"},
      {"0+100, 2 , 1 ,0,1,2\n", "ccl", "断面 0+100 的数据不完整：文件在该断面中间结束。\r文件 D:\\data\\a.ccl 已结束。"},
      {"0+100, 1 , 1 ,0,1,SZY,1\n", "ccl", "断面 0+100 的数据不完整：文件在该断面中间结束。\r文件 D:\\data\\a.ccl 已结束。"},
      {"00100, 77.35, 2\n0,1,dx\n", "nkyhd", "断面 00100 的数据不完整：文件在该断面中间结束。\r文件 D:\\data\\a.ccl 已结束。"},
      // An elevation that is no number is named as read, GBK characters included.
      {"0+100,2,1,0,1O,2,1,SZY,1,2\n", "ccl", "断面 0+100 的高程“1O”不是数值，无法绘图。"},
      {"0+100,2,1,0,１２,2,1,SZY,1,2\n", "ccl", "断面 0+100 的高程“１２”不是数值，无法绘图。"},
      {"0+100,2,1,0,1,2,高,SZY,1,2\n", "ccl", "断面 0+100 的高程“高”不是数值，无法绘图。"},
      {"0+100,2,1,0,1e39,2,1,SZY,1,2\n", "ccl", "断面 0+100 的高程“1e39”不是数值，无法绘图。"},
      {"0+100,2,1,0,-,2,1,SZY,1,2\n", "ccl", "断面 0+100 的高程“-”不是数值，无法绘图。"},
      // A centre or count with a typo is refused as every section reader refuses it, not drawn at
      // its leading digits.
      {"0+100, 2 , 2x ,0,1,2,1,SZY,1,2\n", "ccl", "断面 0+100 的中桩序号 2x 不在 1 到 2 之间。"},
      {"0+100,2,2x,0,1,2,1\n", "hsy", "断面 0+100 的中桩序号 2x 不在 1 到 2 之间。"},
      {"0+100, 2O2 , 1 ,0,1,2,1,SZY,1,2\n", "ccl", "断面 0+100 的点数 2O2 不是 1 到 2 之间的整数。"},
      {"00100, 77.35, 1e400\n0,1\n", "nky", "断面 00100 的点数 1e400 不是 1 到 2 之间的整数。"},
      // An empty count or centre index is named as empty.
      {"0+100, , 1 ,0,1,SZY,1,2\n", "ccl", "断面 0+100 的总点数为空，无法绘图。"},
      {"0+100, 2 ,  ,0,1,2,1,SZY,1,2\n", "ccl", "断面 0+100 的中桩序号为空，无法绘图。"},
      // Trailer values the drawing draws as numbers (levelling values, coordinates, QJG's heights)
      // are each one number: they were drawn at their leading digits, an empty one at 0.
      {"0+100,2,1,0,1,2,1,SZY, 12.5米,9\n", "ccl", "断面 0+100 的 SZY 参数“12.5米”不是数字，无法绘图。"},
      {"0+100,2,1,0,1,2,1,rtk,-3e2x,7.5\n", "ccl", "断面 0+100 的 RTK 参数“-3e2x”不是数字，无法绘图。"},
      {"0+100,2,1,0,1,2,1,QJG,95.2x9,94\n", "ccl", "断面 0+100 的 QJG 参数“95.2x9”不是数字，无法绘图。"},
      {"0+100,2,1,0,1,2,1,DHD,1,,3,4\n", "ccl", "断面 0+100 的 DHD 第 2 个参数为空，无法绘图。"},
      {"0+100,2,1,0,1,2,1,SJJGC,1e400,1\n", "ccl", "断面 0+100 的 SJJGC 参数“1e400”不是数字，无法绘图。"},
      // A station whose number part is no number, or a chain equation, is no place to draw at.
      {"0+1O0,2,1,0,1,2,1,SZY,1,2\n", "ccl",
       "数据当前桩号 ：0+1O0\r桩号的数值部分“0+1O0”不是数值，数据读取紊乱。\r检查数据文件 :D:\\data\\a.ccl"},
      {"0+200=0+150,2,1,0,1,2,1\n", "hsy",
       "数据当前桩号 ：0+200=0+150\r桩号的数值部分“0+200=0+150”不是数值，数据读取紊乱。\r检查数据文件 :D:\\data\\a.ccl"},
  };
  for (const Case& c : cases) {
    Reading r(QString::fromUtf8(c.text), c.layout, SectionReaderUse::DrawingRun, 2);
    EXPECT_EQ(r.next(), SectionRead::Stop) << c.text;
    ASSERT_FALSE(r.ui.messages().empty()) << c.text;
    EXPECT_EQ(r.lastMessage(), QString::fromUtf8(c.message)) << c.text;
    EXPECT_EQ(r.ui.messages().back().title, u"绘制横断图错误提示"_qs);
  }
  // The bound itself is accepted, and trailing blank lines end the file normally.
  Reading r(u"0+100, 2 , 1 ,0,1,2,1,SZY,1,2\n\n\n"_qs, "ccl", SectionReaderUse::DrawingRun, 2);
  EXPECT_EQ(r.next(), SectionRead::Section);
  EXPECT_EQ(r.next(), SectionRead::End);
  // Elevations in every form a number takes, read to the single the drawing draws.
  Reading e(u"0+100,2,1,0,1.5e1,2,-.25,SZY,1,2\n"_qs, "ccl", SectionReaderUse::DrawingRun, 2);
  ASSERT_EQ(e.next(), SectionRead::Section);
  EXPECT_EQ(e.section.points[0].elevation, 15.0f);
  EXPECT_EQ(e.section.points[1].elevation, -0.25f);
}

TEST(DistanceChecks, QuestionsInOrder) {
  const auto section = [](std::initializer_list<float> distances) {
    DrawingSection s;
    for (float d : distances) s.points.push_back({d, 10, {}});
    return s;
  };
  // One question per equal pair.
  test::ScriptedUi ui;
  ui.answer(Answer::Ignore).answer(Answer::Ignore).answer(Answer::Ignore);
  EXPECT_TRUE(CheckDistances(ui, u"0+100"_qs, section({0, 5, 5, 5})));
  ASSERT_EQ(ui.messages().size(), 3u);
  EXPECT_EQ(ui.messages()[0].text, u"0+100距离输入重复 5"_qs);
  EXPECT_EQ(ui.messages()[0].title, u"横断绘图提示"_qs);

  // Repeated before reversed before no zero point; Abort ends.
  test::ScriptedUi all;
  all.answer(Answer::Ignore).answer(Answer::Ignore).answer(Answer::Ignore).answer(Answer::Retry);
  EXPECT_FALSE(CheckDistances(all, u"0+200"_qs, section({0.5f, 10, 2.25f, 2.25f})));
  ASSERT_EQ(all.messages().size(), 4u);
  EXPECT_EQ(all.messages()[0].text, u"0+200距离输入重复 2.25"_qs);
  EXPECT_EQ(all.messages()[1].text, u"0+200距离输入输倒\r 10-- 2.25"_qs);
  EXPECT_EQ(all.messages()[2].text, u"0+200距离输入输倒\r 10-- 2.25"_qs);
  EXPECT_EQ(all.messages()[3].text, u"0+200没有零点输入"_qs);

  // Distances from 0.5: only the zero-point question; Ignore draws it.
  test::ScriptedUi zero;
  zero.answer(Answer::Ignore);
  EXPECT_TRUE(CheckDistances(zero, u"0+300"_qs, section({0.5f, 1, 2})));
  EXPECT_EQ(zero.messages().size(), 1u);

  test::ScriptedUi none;
  EXPECT_TRUE(CheckDistances(none, u"0+400"_qs, section({0, 1, 2})));
  EXPECT_TRUE(none.messages().empty());
}

// The questions of sections whose faults lie late or apart: a check that passes over a section it
// takes for rising must still find an equal or reversed pair anywhere in it.
TEST(DistanceChecks, FaultsAnywhereInTheSection) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<float> distances;
    std::vector<const char16_t*> questions;
  };
  const Case cases[] = {
      {{0, 1, 2, 3}, {}},
      {{-2, -1, 0, 4.5f}, {}},
      {{1, 2, 3}, {u"0+100没有零点输入"}},
      {{0, 1, 2, 2}, {u"0+100距离输入重复 2"}},                 // equal at the end
      {{0, 1, 3, 2}, {u"0+100距离输入输倒\r 3-- 2"}},          // reversed at the end
      {{0, 5, 3, 5}, {u"0+100距离输入重复 5", u"0+100距离输入输倒\r 5-- 3"}},  // equal pair apart
      {{0, 5, nan, 5}, {u"0+100距离输入重复 5"}},               // rising broken by a NaN only
      {{0, nan, 1}, {}},
      {{0}, {}},
      {{}, {u"0+100没有零点输入"}},
  };
  for (const Case& c : cases) {
    DrawingSection s;
    for (float d : c.distances) s.points.push_back({d, 10, {}});
    test::ScriptedUi ui;
    for (size_t i = 0; i < c.questions.size(); ++i) ui.answer(Answer::Ignore);
    EXPECT_TRUE(CheckDistances(ui, u"0+100"_qs, s));
    std::vector<QString> asked, expected;
    for (const auto& m : ui.messages()) asked.push_back(m.text);
    for (const char16_t* q : c.questions) expected.push_back(QString::fromUtf16(q));
    EXPECT_EQ(asked, expected) << c.distances.size() << " points";
  }
}

TEST(DistancePreparation, ExchangeSortOrder) {
  // Equal distances keep the order the exchange sort leaves them in, elevations and codes with them.
  DrawingSection s;
  s.negative = true;
  s.points = {{3, 1, u"A"_qs}, {2, 2, u"B"_qs}, {2, 3, u"C"_qs}, {-1, 4, u"D"_qs}};
  int centre = 1;
  PrepareDistances(DrawingLayout::Ccl, s, centre);
  EXPECT_EQ(centre, 2);  // no point at 0: the stored K plus the one negative
  std::vector<float> e;
  QStringList codes;
  for (const SectionPoint& p : s.points) {
    e.push_back(p.elevation);
    codes << p.code;
  }
  EXPECT_EQ(e, (std::vector<float>{4, 3, 2, 1}));
  EXPECT_EQ(codes, (QStringList{u"D"_qs, u"C"_qs, u"B"_qs, u"A"_qs}));
  EXPECT_EQ(s.points[1].distance, 3);
  EXPECT_EQ(s.points[3].distance, 4);
  // Without a negative distance a standard section stays as read.
  DrawingSection plain;
  plain.points = {{3, 1, {}}, {0, 2, {}}};
  centre = 1;
  PrepareDistances(DrawingLayout::Ccl, plain, centre);
  EXPECT_EQ(plain.points[0].distance, 3);
  EXPECT_EQ(centre, 1);
}

}  // namespace
}  // namespace velmora
