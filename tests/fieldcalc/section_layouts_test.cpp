#include "fieldcalc/nky_reader.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_reader.h"
#include "platform/gbk.h"
#include "platform/text_reader.h"
#include "section_fixtures.h"
#include "support/scripted_ui.h"

#include <QSet>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::Section;

constexpr LayoutTool kTools[] = {LayoutTool::SecondFormat, LayoutTool::ConversionSource, LayoutTool::ConversionTarget,
                                 LayoutTool::RtkOneStep,   LayoutTool::RtkConversion,    LayoutTool::RtkExtract,
                                 LayoutTool::Drawing,      LayoutTool::Profile};

TEST(SectionLayouts, EachLayoutHasOneDescriptorAndEachToolWordOneRow) {
  int index = 0;
  for (const SectionLayoutInfo& info : SectionLayouts()) {
    EXPECT_EQ(static_cast<int>(info.layout), index) << "descriptor out of order at " << index;
    EXPECT_EQ(&LayoutInfo(info.layout), &info);
    ++index;
  }
  for (const LayoutTool tool : kTools) {
    const auto uses = LayoutUsesOf(tool);
    EXPECT_FALSE(uses.empty()) << static_cast<int>(tool);
    QSet<QString> words;
    for (const LayoutUse* u : uses) {
      const QString word = LayoutCode(*u);
      EXPECT_FALSE(words.contains(word)) << word.toStdString() << " twice for tool " << static_cast<int>(tool);
      words.insert(word);
      EXPECT_EQ(FindLayout(tool, word), u) << word.toStdString();
      // A word is found in its own letter case only: the jobs and settings files hold it so.
      if (word.toUpper() != word) {
        EXPECT_EQ(FindLayout(tool, word.toUpper()), nullptr) << word.toStdString();
      }
      EXPECT_NE(UseOf(tool, u->layout), nullptr);
    }
    EXPECT_EQ(FindLayout(tool, u""), nullptr);
  }
}

// The words by which the tools tell the same layout, and the words one tool has and another has
// not (the runs write nothing for a word their table lacks).
TEST(SectionLayouts, ToolsNameTheSameLayoutInTheirOwnWords) {
  const struct {
    LayoutTool tool;
    const char* word;
    std::optional<SectionLayout> layout;
  } cases[] = {
      {LayoutTool::SecondFormat, "tyxhd", SectionLayout::County},
      {LayoutTool::ConversionTarget, "tysj", SectionLayout::County},
      {LayoutTool::RtkOneStep, "TYXHD", SectionLayout::County},
      {LayoutTool::RtkOneStep, "ssy", SectionLayout::Hsy},
      {LayoutTool::RtkOneStep, "hsy", std::nullopt},
      {LayoutTool::RtkConversion, "hsy", SectionLayout::Hsy},
      {LayoutTool::RtkConversion, "ssy", std::nullopt},
      {LayoutTool::RtkOneStep, "weidi", SectionLayout::Steps},
      {LayoutTool::RtkConversion, "DLWD", SectionLayout::Steps},
      {LayoutTool::ConversionTarget, "hdm", SectionLayout::Steps},
      {LayoutTool::RtkOneStep, "JBYY-kongge", std::nullopt},
      {LayoutTool::RtkConversion, "JBYY-douhao", SectionLayout::JbyyColumns},
      {LayoutTool::RtkOneStep, "dhd", SectionLayout::Cgh},
      {LayoutTool::Drawing, "zdy", SectionLayout::General},
      {LayoutTool::Profile, "tongyongtxt", SectionLayout::General},
      {LayoutTool::ConversionSource, "txt", SectionLayout::General},
      {LayoutTool::Drawing, "tyxhd", std::nullopt},
      {LayoutTool::SecondFormat, "ccl", std::nullopt},
  };
  for (const auto& c : cases) {
    const LayoutUse* use = FindLayout(c.tool, QString::fromLatin1(c.word));
    EXPECT_EQ(use ? std::optional(use->layout) : std::nullopt, c.layout) << c.word;
  }
  // "通用*.cgh" is stored in the settings as "ccl".
  EXPECT_STREQ(UseOf(LayoutTool::SecondFormat, SectionLayout::Cgh)->settingsWord, "ccl");
}

TEST(SectionLayouts, EverySecondFormatIsTheWriterOfOneLayoutAndNamesItsFilesByTheRegistry) {
  QSet<int> formats;
  for (const LayoutUse* use : LayoutUsesOf(LayoutTool::SecondFormat)) {
    const std::optional<SecondFormat> f = LayoutInfo(use->layout).secondFormat;
    ASSERT_TRUE(f.has_value()) << use->code;
    EXPECT_FALSE(formats.contains(static_cast<int>(*f))) << use->code;
    formats.insert(static_cast<int>(*f));
    EXPECT_EQ(SecondFormatForCode(LayoutCode(*use)), f);
    EXPECT_EQ(SecondFormatCode(*f), LayoutCode(*use));
    const SecondFormatWriter w(*f);
    const SecondFormatNames names = w.names(QStringLiteral("/d/out.txt"));
    EXPECT_EQ(names.second, QStringLiteral("/d/out") + LayoutEnding(*use)) << use->code;
    EXPECT_EQ(w.hasProfile(), use->companion != nullptr) << use->code;
    EXPECT_EQ(names.profile, use->companion ? QStringLiteral("/d/out") + LayoutCompanion(*use) : QString()) << use->code;
  }
  EXPECT_EQ(formats.size(), 9);
}

// Each layout written by its writer reads back through its reader to the same points and centre.
TEST(SectionLayouts, WrittenSectionsReadBack) {
  const SectionRecord sections[] = {
      Section("0+000", 2, {{0, 89.66f, {}}, {12.5f, 89.23f, {}}, {55, 88.8f, {}}}),
      Section("1+250.5", 1, {{0, 87.6f, {}}, {0.5f, 87.73f, {}}}),
      Section("2+000", 3, {{0, 10, {}}, {3.25f, 9.5f, {}}, {7, 9.75f, {}}}),
  };
  const auto expectPoints = [](const SectionRecord& want, const std::vector<float>& distances,
                               const std::vector<float>& elevations, const char* what) {
    ASSERT_EQ(distances.size(), want.points.size()) << what << " " << want.station.toStdString();
    const float centre = want.points[static_cast<size_t>(want.centreIndex - 1)].distance;
    for (size_t i = 0; i < distances.size(); ++i) {
      EXPECT_NEAR(distances[i], want.points[i].distance - centre, 0.005) << what << " point " << i;
      EXPECT_NEAR(elevations[i], want.points[i].elevation, 0.005) << what << " point " << i;
    }
  };
  for (const SectionLayout layout : {SectionLayout::Cgh, SectionLayout::Hsy, SectionLayout::Nky}) {
    const LayoutUse* use = UseOf(LayoutTool::SecondFormat, layout);
    ASSERT_NE(use, nullptr);
    const SecondFormatWriter writer(*LayoutInfo(layout).secondFormat);
    QByteArray bytes;
    for (const SectionRecord& s : sections) writer.appendSection(bytes, s.station, s);
    TextReader in;
    in.openBytes(bytes);
    if (layout == SectionLayout::Nky) {
      ReclamationSectionReader reader(in, ReclamationLayout::Nky);
      ReclamationSection read;
      for (const SectionRecord& want : sections) {
        ASSERT_EQ(reader.next(read), ReclamationSectionReader::Result::Section) << use->code;
        std::vector<float> d, e;
        for (const ReclamationPoint& p : read.points) {
          d.push_back(p.distance);
          e.push_back(p.elevation);
        }
        expectPoints(want, d, e, use->code);
        EXPECT_NEAR(read.centreElevation.toDouble(), want.points[static_cast<size_t>(want.centreIndex - 1)].elevation,
                    0.005);
      }
      EXPECT_EQ(reader.next(read), ReclamationSectionReader::Result::End);
      continue;
    }
    SectionRecordReader reader = SectionRecordReader::ForGeneral(in, 0, 300);
    SectionRecord read;
    for (const SectionRecord& want : sections) {
      ASSERT_EQ(reader.read(read), ReadStatus::Record) << use->code << " " << reader.error().toStdString();
      EXPECT_EQ(read.station, want.station) << use->code;
      EXPECT_EQ(read.centreIndex, want.centreIndex) << use->code;
      std::vector<float> d, e;
      const float base = layout == SectionLayout::Cgh ? read.points[static_cast<size_t>(read.centreIndex - 1)].distance : 0;
      for (const SectionPoint& p : read.points) {
        d.push_back(p.distance - base);
        e.push_back(p.elevation);
      }
      expectPoints(want, d, e, use->code);
    }
    EXPECT_EQ(reader.read(read), ReadStatus::End) << use->code;
  }
}

}  // namespace
}  // namespace velmora
