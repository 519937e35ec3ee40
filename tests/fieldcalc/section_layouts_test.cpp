#include "app/app_state.h"
#include "fieldcalc/begin_reader.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/layouts/layout_writers.h"
#include "fieldcalc/nky_reader.h"
#include "fieldcalc/profile_section_reader.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_reader.h"
#include "platform/gbk.h"
#include "platform/text_reader.h"
#include "platform/text_writer.h"
#include "section_fixtures.h"
#include "support/scripted_ui.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <tuple>
#include <vector>
#include <string>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::Section;

constexpr LayoutTool kTools[] = {LayoutTool::SecondFormat, LayoutTool::ConversionSource, LayoutTool::ConversionTarget,
                                 LayoutTool::RtkOneStep,   LayoutTool::RtkConversion,    LayoutTool::RtkExtract,
                                 LayoutTool::Drawing,      LayoutTool::Profile,          LayoutTool::FieldSource,
                                 LayoutTool::ElevationShift, LayoutTool::ResultCheck,    LayoutTool::ResultSwap,
                                 LayoutTool::Merge,          LayoutTool::Comparison};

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
      {LayoutTool::Drawing, "tyxhd", SectionLayout::County},
      {LayoutTool::Drawing, "begin", SectionLayout::Begin},
      {LayoutTool::FieldSource, "waixian_sx", SectionLayout::ShuHdm},
      {LayoutTool::FieldSource, "BEGIN", SectionLayout::Begin},
      {LayoutTool::FieldSource, "waixian", std::nullopt},
      {LayoutTool::SecondFormat, "ccl", std::nullopt},
      {LayoutTool::ResultCheck, "zdy", SectionLayout::General},
      {LayoutTool::ResultCheck, "shd", SectionLayout::Shd},
      {LayoutTool::ResultCheck, "cgl", SectionLayout::Cgl},
      {LayoutTool::ResultCheck, "nkyhd", std::nullopt},
      {LayoutTool::ResultSwap, "zdy", SectionLayout::General},
      {LayoutTool::ResultSwap, "cgh", SectionLayout::Cgh},
      {LayoutTool::ResultSwap, "hsy", std::nullopt},
      {LayoutTool::Merge, "y", SectionLayout::Ccl},
      {LayoutTool::Merge, "n", SectionLayout::General},
      {LayoutTool::Merge, "Y", std::nullopt},
      {LayoutTool::Comparison, "y", SectionLayout::Ccl},
      {LayoutTool::Comparison, "n", SectionLayout::General},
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

// Every writer of every layout, one a tool, through the registry: each writes a section whole (lines
// that end in CR LF), and the layouts with a reader here read back to the same offsets from the
// centre and the same elevations, whichever tool wrote them.
TEST(SectionLayouts, EveryLayoutsWritersWriteAndReadBack) {
  // Three points, the centre the second; the distances from the leftmost.
  const float distances[] = {0, 12.5f, 55};
  const float elevations[] = {89.66f, 89.23f, 88.8f};
  SectionRecord record = Section("1+250", 2, {{0, 89.66f, {}}, {12.5f, 89.23f, {}}, {55, 88.8f, {}}});
  record.trailer = {QStringLiteral("SZY"), {QStringLiteral("89.23"), QStringLiteral("1.35")}};
  const auto expectReadBack = [&](const std::vector<float>& offsets, const std::vector<float>& read,
                                  const std::string& what) {
    ASSERT_EQ(offsets.size(), 3u) << what;
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(offsets[i], distances[i] - distances[1], 0.005) << what << " point " << i;
      EXPECT_NEAR(read[i], elevations[i], 0.005) << what << " point " << i;
    }
  };
  // The section read back by the layout's reader, when there is one here; false: none.
  const auto readBack = [&](SectionLayout layout, const QByteArray& bytes, const std::string& what) {
    TextReader in;
    in.openBytes(bytes);
    std::vector<float> d, e;
    if (layout == SectionLayout::Nky || layout == SectionLayout::NkyHd) {
      ReclamationSectionReader reader(in, layout == SectionLayout::Nky ? ReclamationLayout::Nky : ReclamationLayout::NkyHd);
      ReclamationSection read;
      EXPECT_EQ(reader.next(read), ReclamationSectionReader::Result::Section) << what;
      for (const ReclamationPoint& p : read.points) {
        d.push_back(p.distance);
        e.push_back(p.elevation);
      }
    } else if (layout == SectionLayout::Ccl) {
      SectionRecordReader reader = SectionRecordReader::ForCcl(in, StandardTrailerKeywords(), 300);
      SectionRecord read;
      EXPECT_EQ(reader.read(read), ReadStatus::Record) << what << " " << reader.error().toStdString();
      EXPECT_EQ(read.centreIndex, 2) << what;
      EXPECT_EQ(read.trailer.keyword, record.trailer.keyword) << what;
      for (const SectionPoint& p : read.points) {
        d.push_back(p.distance - read.points.at(1).distance);
        e.push_back(p.elevation);
      }
    } else if (layout == SectionLayout::Cgh || layout == SectionLayout::Hsy || layout == SectionLayout::Shd ||
               layout == SectionLayout::General) {
      SectionRecordReader reader = SectionRecordReader::ForGeneral(in, 0, 300);
      SectionRecord read;
      EXPECT_EQ(reader.read(read), ReadStatus::Record) << what << " " << reader.error().toStdString();
      EXPECT_EQ(read.centreIndex, 2) << what;
      for (const SectionPoint& p : read.points) {
        // cgh and shd hold the distances from the leftmost point, hsy the offsets from the centre.
        d.push_back(layout == SectionLayout::Hsy ? p.distance : p.distance - read.points.at(1).distance);
        e.push_back(p.elevation);
      }
    } else {
      return false;
    }
    expectReadBack(d, e, what);
    return true;
  };
  // The same section read back through the readers the layout's descriptor names, when it names any:
  // the drawings' (the distances from the leftmost point once prepared, the centre by the layout's
  // rule) and the profile's (the distances as the file holds them).
  QTemporaryDir readDir;
  const auto readBackThroughDescriptor = [&](SectionLayout layout, const QByteArray& bytes, const std::string& what) {
    const LayoutReaders* readers = LayoutInfo(layout).readers;
    if (!readers) return 0;
    int read = 0;
    AppState state;
    state.job.StationKindFlag = StationFormKind::Standard;
    state.drawing.AddedPointsFlag = true;
    test::ScriptedUi quiet;
    if (readers->drawing) {
      TextReader in;
      in.openBytes(bytes);
      DrawingSectionReader reader(in, quiet, state, SectionReaderUse::DrawingRun, 300);
      DrawingSection section;
      EXPECT_EQ(reader.read(layout, section), SectionRead::Section) << what << " (drawing)";
      int centre = state.current.CentreIndex;
      PrepareDistances(layout, section, centre);
      EXPECT_EQ(centre, 2) << what << " (drawing)";
      std::vector<float> d, e;
      for (const SectionPoint& p : section.points) {
        d.push_back(p.distance - section.points.at(1).distance);
        e.push_back(p.elevation);
      }
      expectReadBack(d, e, what + " (drawing)");
      EXPECT_EQ(reader.read(layout, section), SectionRead::End) << what << " (drawing)";
      ++read;
    }
    if (readers->profile) {
      const LayoutUse* use = UseOf(LayoutTool::Profile, layout);
      EXPECT_NE(use, nullptr) << what << ": a profile reader the profile offers no word for";
      if (!use) return read;
      state.job.SourceLayoutCodeP = ProfileSourceLayout(LayoutCode(*use));
      const QString path = readDir.filePath(QStringLiteral("profile.txt"));
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(bytes);
      file.close();
      ProfileSectionReader reader(state, quiet, ProfilePass::Pass1);
      EXPECT_TRUE(reader.open(path));
      ProfileRecord record;
      EXPECT_EQ(reader.next(record), ProfileRead::Record) << what << " (profile)";
      EXPECT_EQ(record.centre, 2) << what << " (profile)";
      // As the file holds them: offsets from the centre, or distances from the leftmost point where
      // the layout stores its centre's position.
      const bool stored = LayoutInfo(layout).centre == CentreRule::Stored && record.points.size() > 1;
      const double base = stored ? record.points.at(1).distance : 0;
      std::vector<float> d, e;
      for (const ProfilePoint& p : record.points) {
        d.push_back(static_cast<float>(p.distance - base));
        e.push_back(static_cast<float>(p.elevation));
      }
      expectReadBack(d, e, what + " (profile)");
      EXPECT_EQ(reader.next(record), ProfileRead::End) << what << " (profile)";
      ++read;
    }
    if (readers->records) {
      // From a file and from the record's bytes, as the conversion's workers read it; the offsets
      // from the centre by the layout's centre rule.
      const auto offsetsOf = [&](const SectionRecord& r, const std::string& how) {
        EXPECT_EQ(r.centreIndex, 2) << how;
        std::vector<float> d, e;
        for (const SectionPoint& p : r.points) {
          const bool offsets = LayoutInfo(layout).centre == CentreRule::Offsets;
          d.push_back(offsets || r.points.size() < 2 ? p.distance : p.distance - r.points.at(1).distance);
          e.push_back(p.elevation);
        }
        expectReadBack(d, e, how);
      };
      TextReader in;
      in.openBytes(bytes);
      SectionRecordReader fromFile = readers->records(&in, {.pointBound = 300});
      SectionRecord record;
      EXPECT_EQ(fromFile.read(record), ReadStatus::Record) << what << " " << fromFile.error().toStdString();
      offsetsOf(record, what + " (records)");
      EXPECT_EQ(fromFile.read(record), ReadStatus::End) << what << " (records)";
      SectionRecordReader fromBytes = readers->records(nullptr, {.pointBound = 300});
      EXPECT_EQ(fromBytes.read(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), record),
                ReadStatus::Record)
          << what << " " << fromBytes.error().toStdString();
      offsetsOf(record, what + " (record bytes)");
      ++read;
    }
    if (readers->reclamation) {
      TextReader in;
      in.openBytes(bytes);
      ReclamationSectionReader reader = readers->reclamation(in, 300);
      ReclamationSection section;
      EXPECT_EQ(reader.next(section), ReclamationSectionReader::Result::Section) << what << " (reclamation)";
      std::vector<float> d, e;
      for (const ReclamationPoint& p : section.points) {
        d.push_back(p.distance);
        e.push_back(p.elevation);
      }
      expectReadBack(d, e, what + " (reclamation)");
      EXPECT_EQ(reader.next(section), ReclamationSectionReader::Result::End) << what << " (reclamation)";
      ++read;
    }
    if (readers->vertical) {
      // With the computations' rules and with the BEGIN drawing's: one section under the station
      // written, its texts the offsets from the centre.
      for (const BeginReadingRules rules : {BeginReadingRules{}, BeginReadingRules{true, true}}) {
        TextReader in;
        in.openBytes(bytes);
        BeginSectionReader reader = readers->vertical(in, QStringLiteral("K9.hdm"), 300, rules);
        VerticalSection section;
        EXPECT_TRUE(reader.next(section)) << what << " (vertical)";
        EXPECT_TRUE(section.station().contains(QStringLiteral("1+250")))
            << what << " (vertical) " << section.station().toStdString();
        std::vector<float> d, e;
        for (const PointTexts& p : section.points) {
          d.push_back(p.distance.toFloat());
          e.push_back(p.elevation.toFloat());
        }
        expectReadBack(d, e, what + " (vertical)");
        EXPECT_FALSE(reader.next(section)) << what << " (vertical)";
      }
      ++read;
    }
    EXPECT_TRUE(quiet.messages().empty()) << what << ": " << quiet.messages().front().text.toStdString();
    return read;
  };
  const auto whole = [](const QByteArray& bytes, const std::string& what) {
    EXPECT_FALSE(bytes.isEmpty()) << what;
    EXPECT_TRUE(bytes.endsWith("\r\n")) << what;
    EXPECT_FALSE(bytes.contains("\r\r")) << what;
  };

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  test::ScriptedUi ui;
  int written = 0, readBackCount = 0, descriptorReads = 0;
  for (const SectionLayoutInfo& info : SectionLayouts()) {
    if (!info.writers) continue;
    const LayoutWriters& w = *info.writers;
    const std::string name = QString::fromUtf16(info.name).toStdString();
    EXPECT_TRUE(w.standard || w.general || w.record || w.secondFormat || w.rtk || w.rtkSheet || w.rtkExtract || w.conversion ||
                w.conversionFile)
        << name << ": a descriptor with no writer";
    // The field computations' writer is the second format of the layout; its profile line goes with a
    // companion ending of the computations' row.
    EXPECT_EQ(w.secondFormat != nullptr, info.secondFormat.has_value()) << name;
    if (info.secondFormat) {
      EXPECT_EQ(w.secondFormatProfile != nullptr, UseOf(LayoutTool::SecondFormat, info.layout)->companion != nullptr)
          << name;
    }
    if (w.standard) {
      for (const CclStyle& style : {CclStyle{}, CclStyle{CountForm::Digits, LabelForm::Compact, TrailerForm::AsRead},
                                    CclStyle{CountForm::Bare, LabelForm::Short, TrailerForm::OpenTyped}}) {
        QByteArray out;
        w.standard(out, record, style);
        whole(out, name + " (standard)");
        readBackCount += readBack(info.layout, out, name + " (standard)");
        ++written;
      }
    }
    if (w.general) {
      for (const GeneralStyle& style : {GeneralStyle{}, GeneralStyle{CountForm::Bare, LabelForm::Compact}}) {
        QByteArray out;
        w.general(out, record, 0, style);
        whole(out, name + " (general)");
        readBackCount += readBack(info.layout, out, name + " (general)");
        descriptorReads += readBackThroughDescriptor(info.layout, out, name + " (general)");
        ++written;
      }
    }
    if (w.secondFormat) {
      const SecondFormatOptions options;
      const QByteArray mask = options.distanceMask.toLatin1(), shuMask = options.shuHdmOffsetMask.toLatin1();
      const std::string_view maskView(mask.constData(), static_cast<size_t>(mask.size()));
      const NumberMask distance(maskView);
      QByteArray out;
      w.secondFormat({out, record.station, record, options, maskView,
                      {shuMask.constData(), static_cast<size_t>(shuMask.size())}, distance});
      whole(out, name + " (computations)");
      readBackCount += readBack(info.layout, out, name + " (computations)");
      descriptorReads += readBackThroughDescriptor(info.layout, out, name + " (computations)");
      ++written;
      if (w.secondFormatProfile) {
        QByteArray profile;
        w.secondFormatProfile({profile, record.station, record, options, maskView,
                               {shuMask.constData(), static_cast<size_t>(shuMask.size())}, distance});
        // The station field and the centre's elevation.
        EXPECT_EQ(profile, "01250, 0, 89.23,\r\n") << name;
      }
    }
    if (w.rtk) {
      for (const bool oneStep : {true, false}) {
        const std::string what = name + (oneStep ? " (RTK one-step)" : " (RTK code list)");
        QString station = record.station;
        double value = 0;
        const std::vector<double> d = {0, 0, 12.5, 55}, h = {0, 89.66, 89.23, 88.8};
        std::vector<QString> codes = {QString(), QString(), QStringLiteral("dx"), QStringLiteral("sm")};
        SectionLines lines, companion;
        RtkLayoutSection s{station, value, 3, 2, d, h, &codes, 1, oneStep, &companion, nullptr, ui};
        w.rtk(s, lines);
        const QByteArray out(lines.bytes().data(), static_cast<qsizetype>(lines.bytes().size()));
        whole(out, what);
        readBackCount += readBack(info.layout, out, what);
        descriptorReads += readBackThroughDescriptor(info.layout, out, what);
        ++written;
      }
    }
    // A tool that writes into a TextWriter: the file's bytes.
    const auto throughFile = [&](const char* tool, const std::function<void(TextWriter&)>& write) {
      const QString path = dir.filePath(QString::number(static_cast<int>(info.layout)) + tool + ".txt");
      {
        TextWriter out;
        EXPECT_TRUE(out.open(path)) << name;
        write(out);
      }
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
      return file.readAll();
    };
    if (w.rtkExtract) {
      QString station = record.station;
      double value = 0;
      const std::vector<double> d = {0, 0, 12.5, 55}, h = {0, 89.66, 89.23, 88.8};
      std::vector<QString> codes(4);
      RtkLayoutSection s{station, value, 3, 2, d, h, &codes, 1, true, nullptr, nullptr, ui};
      const QByteArray out = throughFile("extract", [&](TextWriter& file) { w.rtkExtract(s, file); });
      whole(out, name + " (RTK extraction)");
      readBackCount += readBack(info.layout, out, name + " (RTK extraction)");
      descriptorReads += readBackThroughDescriptor(info.layout, out, name + " (RTK extraction)");
      ++written;
    }
    if (w.record) {
      const QByteArray out = throughFile("record", [&](TextWriter& file) { w.record(file, record); });
      whole(out, name + " (record)");
      readBackCount += readBack(info.layout, out, name + " (record)");
      ++written;
    }
    if (w.conversionFile) {
      const QStringList tokens = {"0", "12.5", "55"};
      QByteArray out;
      w.conversionFile(out, {record.station, record.station, 1250, record, tokens, record.trailer, 1, false});
      whole(out, name + " (conversion file)");
      ++written;
    }
    if (w.conversion) {
      const QStringList tokens = {"0", "12.5", "55"};
      const QByteArray out = throughFile("conversion", [&](TextWriter& file) {
        w.conversion(file, {record.station, record.station, 1250, record, tokens, record.trailer, 1, false});
      });
      whole(out, name + " (conversion)");
      readBackCount += readBack(info.layout, out, name + " (conversion)");
      descriptorReads += readBackThroughDescriptor(info.layout, out, name + " (conversion)");
      ++written;
    }
  }
  // Every tool's rows name layouts with a writer of that tool.
  for (const LayoutUse* use : LayoutUsesOf(LayoutTool::SecondFormat)) {
    const LayoutWriters* w = LayoutInfo(use->layout).writers;
    EXPECT_TRUE(w && w->secondFormat) << use->code;
  }
  for (const LayoutTool tool : {LayoutTool::RtkOneStep, LayoutTool::RtkConversion}) {
    for (const LayoutUse* use : LayoutUsesOf(tool)) {
      const LayoutWriters* w = LayoutInfo(use->layout).writers;
      EXPECT_TRUE(w && (w->rtk || w->rtkSheet)) << use->code;
    }
  }
  for (const LayoutUse* use : LayoutUsesOf(LayoutTool::RtkExtract)) {
    const LayoutWriters* w = LayoutInfo(use->layout).writers;
    EXPECT_TRUE(w && w->rtkExtract) << use->code;
  }
  // Every reading tool's rows name layouts with a reader of that tool. The conversion reads its
  // source through one of two, a record reader or the reclamation's; the field computations read
  // theirs through the reclamation's or the vertical reader.
  const struct {
    LayoutTool tool;
    bool (*reads)(const LayoutReaders&);
  } readingTools[] = {
      {LayoutTool::Profile, [](const LayoutReaders& r) { return r.profile != nullptr; }},
      {LayoutTool::ConversionSource,
       [](const LayoutReaders& r) { return (r.records != nullptr) != (r.reclamation != nullptr); }},
      {LayoutTool::ElevationShift, [](const LayoutReaders& r) { return r.records != nullptr; }},
      {LayoutTool::FieldSource,
       [](const LayoutReaders& r) { return (r.reclamation != nullptr) != (r.vertical != nullptr); }},
      {LayoutTool::ResultSwap, [](const LayoutReaders& r) { return r.records != nullptr; }},
      {LayoutTool::Merge, [](const LayoutReaders& r) { return r.records != nullptr; }},
  };
  for (const auto& [tool, reads] : readingTools) {
    for (const LayoutUse* use : LayoutUsesOf(tool)) {
      const LayoutReaders* r = LayoutInfo(use->layout).readers;
      EXPECT_TRUE(r && reads(*r)) << use->code << " for tool " << static_cast<int>(tool);
    }
  }
  // The result check reads through the records or the reclamation entry, except the road layout
  // (points on each side of the centre), whose reader is the check's own.
  for (const LayoutUse* use : LayoutUsesOf(LayoutTool::ResultCheck)) {
    const SectionLayoutInfo& info = LayoutInfo(use->layout);
    const LayoutReaders* r = info.readers;
    const bool entry = r && (r->records || r->reclamation);
    EXPECT_NE(entry, info.centre == CentreRule::Sides) << use->code;
  }
  // The exchange and the merge write back what they read: records closed by a keyword through the
  // standard record's writer, records closed by the stated values through the general one; a word
  // neither names falls back to the general layout.
  for (const LayoutTool tool : {LayoutTool::ResultSwap, LayoutTool::Merge}) {
    for (const LayoutUse* use : LayoutUsesOf(tool)) {
      const LayoutWriters* w = LayoutInfo(use->layout).writers;
      ASSERT_NE(w, nullptr) << use->code;
      EXPECT_NE(w->standard != nullptr, w->general != nullptr) << use->code;
    }
  }
  EXPECT_NE(LayoutInfo(SectionLayout::General).writers->general, nullptr);
  // The drawing's words go to one run each: a layout its reader reads, BEGIN files (the vertical
  // reader) or a workbook.
  for (const LayoutUse* use : LayoutUsesOf(LayoutTool::Drawing)) {
    const LayoutReaders* r = LayoutInfo(use->layout).readers;
    EXPECT_EQ((r && r->drawing) + (r && r->vertical) + (use->workbook != nullptr), 1) << use->code;
  }
  EXPECT_GT(written, 30);
  EXPECT_GE(readBackCount, 12);
  EXPECT_GE(descriptorReads, 12);
}

// The standard layout's lines in the RTK runs: the one-step run in either arrangement with the
// centre's or the large section's trailer, the extraction (only blanks cut off the station) and the
// code-list conversion (the station as read, the closing line kept).
TEST(SectionLayouts, RtkStandardLinesOfEachRun) {
  const QString station = QStringLiteral("\t0+100 ");
  const std::vector<QString> labels = {QString(), QStringLiteral("0.0hz"), QStringLiteral("5.0dx"), QStringLiteral("10.0")};
  const std::vector<double> heights = {0, 10.5, 11, 12.25};
  const std::vector<QString> northings = {QString(), "1", "2", "3"};
  const std::vector<QString> eastings = {QString(), "4", "5", "6"};
  const QString closing = QStringLiteral("RTK,9,9");
  struct Case {
    bool oneStep, horizontal, large, extraction;
    const char* lines;
  } cases[] = {
      {true, true, false, false, "0+100,3,2,0.0hz,10.50,5.0dx,11.00,10.0,12.25,RTK,2,5\r\n"},
      {true, false, true, false, "0+100,3,2\r\n0.0hz,10.50\r\n5.0dx,11.00\r\n10.0,12.25\r\nDHD,1,4,3,6\r\n"},
      {true, true, false, true, "\t0+100,3,2,0.0hz,10.50,5.0dx,11.00,10.0,12.25,RTK,2,5\r\n"},
      {false, true, false, false, "\t0+100 ,3,2,0.0hz,10.50,5.0dx,11.00,10.0,12.25,RTK,9,9\r\n"},
  };
  for (const Case& c : cases) {
    RtkStandardSection section{station, 3, 2, labels, heights, c.oneStep, c.horizontal,
                               c.oneStep ? nullptr : &closing, c.large, &northings, &eastings};
    section.extraction = c.extraction;
    SectionLines lines;
    LayoutInfo(SectionLayout::Ccl).writers->rtkStandard(section, lines);
    EXPECT_EQ(std::string(lines.bytes()), c.lines) << c.oneStep << c.horizontal << c.large << c.extraction;
  }
}

// What the RTK runs' rows say beyond the word: the large river section ("dhd", the design layout as
// "jsy" is) and the workbook's ending of the two-row city layout.
TEST(SectionLayouts, RtkRowsNameTheLargeSectionAndTheWorkbook) {
  for (const LayoutTool tool : {LayoutTool::RtkOneStep, LayoutTool::RtkConversion, LayoutTool::RtkExtract}) {
    for (const LayoutUse* use : LayoutUsesOf(tool)) {
      EXPECT_EQ(use->largeSection, QLatin1String(use->code) == QLatin1String("dhd")) << use->code;
      if (use->largeSection) {
        EXPECT_EQ(use->layout, SectionLayout::Cgh);
      }
      if (tool == LayoutTool::RtkExtract) continue;
      // A row without an ending is a workbook, and names its own.
      EXPECT_EQ(use->workbook != nullptr, use->ending == nullptr) << use->code;
    }
  }
  for (const LayoutTool tool : {LayoutTool::RtkOneStep, LayoutTool::RtkConversion}) {
    EXPECT_EQ(LayoutWorkbookEnding(*FindLayout(tool, u"yancheng-lianghang-xls")), QStringLiteral(".xls"));
    EXPECT_EQ(LayoutWorkbookEnding(*FindLayout(tool, u"yancheng-lianghang-xlsx")), QStringLiteral(".xlsx"));
  }
}

// The category lists of the RTK windows: every entry gives a word of its tool, and the list keeps
// its positions (the settings hold them).
TEST(SectionLayouts, CategoryListsGiveTheirToolsWords) {
  for (const LayoutTool tool : {LayoutTool::RtkOneStep, LayoutTool::RtkConversion}) {
    const auto choices = LayoutChoicesOf(tool);
    ASSERT_EQ(choices.size(), 20u);
    for (const LayoutChoice* c : choices) {
      EXPECT_NE(FindLayout(tool, QString::fromLatin1(c->code)), nullptr) << c->code;
      EXPECT_FALSE(ChoiceCaption(*c).isEmpty());
    }
  }
  const auto oneStep = LayoutChoicesOf(LayoutTool::RtkOneStep);
  const auto conversion = LayoutChoicesOf(LayoutTool::RtkConversion);
  // The one-step run writes the K-led company text for all three company entries.
  for (const size_t i : {14u, 15u, 16u}) EXPECT_STREQ(oneStep[i]->code, "JBYY-Kfuhao");
  EXPECT_STREQ(conversion[15]->code, "JBYY-kongge");
  EXPECT_STREQ(conversion[16]->code, "JBYY-douhao");
  EXPECT_EQ(ChoiceLoadCaption(*oneStep[14]), QStringLiteral(" 嘉博永业 (K符号开头 * .txt)"));
  EXPECT_EQ(ChoiceLoadCaption(*oneStep[0]), ChoiceCaption(*oneStep[0]));
  // The profile window's formats: every word of the profile, in the order its settings store.
  const auto profile = LayoutChoicesOf(LayoutTool::Profile);
  ASSERT_EQ(profile.size(), LayoutUsesOf(LayoutTool::Profile).size());
  for (size_t i = 0; i < profile.size(); ++i) {
    EXPECT_STREQ(profile[i]->code, LayoutUsesOf(LayoutTool::Profile)[i]->code);
  }
  EXPECT_EQ(ChoiceLoadCaption(*profile[1]), QStringLiteral("通用横断面数据成果（*.txt）"));
  // The drawing's list: every drawing word once, each entry with its dialog's filter; the BEGIN and
  // workbook entries start runs of their own: their layouts have no drawing reader.
  const auto drawing = LayoutChoicesOf(LayoutTool::Drawing);
  QStringList listed;
  for (const LayoutChoice* c : drawing) {
    const QString code = QString::fromLatin1(c->code);
    listed << code;
    ASSERT_NE(c->filter, nullptr) << c->code;
    EXPECT_TRUE(QString::fromUtf16(c->filter).endsWith(QStringLiteral("|all files(*.*)|*.*"))) << c->code;
    const bool ownRun = code == QStringLiteral("begin") || code == QStringLiteral("tyxhd");
    EXPECT_NE(FindLayout(LayoutTool::Drawing, code), nullptr) << c->code;
    EXPECT_EQ(!DrawingLayoutFromCode(code).has_value(), ownRun) << c->code;
  }
  EXPECT_EQ(listed.size(), static_cast<qsizetype>(LayoutUsesOf(LayoutTool::Drawing).size()));
  EXPECT_EQ(listed.removeDuplicates(), 0);
  // The exchange's list: every word of the exchange once, each entry with its open and save filters.
  QStringList swapWords;
  for (const LayoutChoice* c : LayoutChoicesOf(LayoutTool::ResultSwap)) {
    swapWords << QString::fromLatin1(c->code);
    EXPECT_NE(FindLayout(LayoutTool::ResultSwap, swapWords.back()), nullptr) << c->code;
    ASSERT_NE(c->filter, nullptr) << c->code;
    ASSERT_NE(c->saveFilter, nullptr) << c->code;
    EXPECT_TRUE(QString::fromUtf16(c->filter).endsWith(QStringLiteral("|all files(*.*)|*.*"))) << c->code;
    EXPECT_TRUE(QString::fromUtf16(c->saveFilter).endsWith(QStringLiteral("|excl files(*.csv)|*.csv"))) << c->code;
  }
  EXPECT_EQ(swapWords, (QStringList{"ccl", "cgh", "txt", "zdy"}));
  for (const LayoutTool tool : {LayoutTool::RtkOneStep, LayoutTool::RtkConversion, LayoutTool::Profile}) {
    for (const LayoutChoice* c : LayoutChoicesOf(tool)) EXPECT_EQ(c->filter, nullptr) << c->code;
  }
  // The result check's list: a word of the check each, with the filter of its file dialog, in the
  // order of the check's rows (its settings store the word); the road layout is a job's word only.
  const auto check = LayoutChoicesOf(LayoutTool::ResultCheck);
  const auto checkRows = LayoutUsesOf(LayoutTool::ResultCheck);
  ASSERT_EQ(check.size() + 1, checkRows.size());
  for (size_t i = 0; i < check.size(); ++i) {
    EXPECT_STREQ(check[i]->code, checkRows[i]->code);
    ASSERT_NE(check[i]->filter, nullptr) << check[i]->code;
    EXPECT_TRUE(QString::fromUtf16(check[i]->filter).endsWith(QStringLiteral("|all files(*.*)|*.*|excl files(*.csv)|*.csv")))
        << check[i]->code;
  }
  EXPECT_EQ(checkRows.back()->layout, SectionLayout::Cgl);
}

// The format conversion's dialogs: every source word it reads has its open dialog's title and
// filter, the layouts it rewrites titled apart from those it computes from; the targets whose save
// dialog filters have their filter.
TEST(SectionLayouts, TheConversionsDialogsComeFromItsWords) {
  QStringList sources;
  for (const LayoutChoice* c : LayoutChoicesOf(LayoutTool::ConversionSource)) {
    sources << QString::fromLatin1(c->code);
    EXPECT_NE(FindLayout(LayoutTool::ConversionSource, sources.back()), nullptr) << c->code;
    ASSERT_NE(c->filter, nullptr) << c->code;
    ASSERT_NE(c->openTitle, nullptr) << c->code;
    EXPECT_TRUE(QString::fromUtf16(c->filter).endsWith(QStringLiteral("|excl files(*.csv)|*.csv"))) << c->code;
    const bool rewritten = sources.back() == u"cgh" || sources.back() == u"nky" || sources.back() == u"nkyhd";
    EXPECT_EQ(QString::fromUtf16(c->openTitle),
              rewritten ? QStringLiteral("打开原始数据文件窗口(格式改算）") : QStringLiteral("打开原始数据文件窗口(计算）"))
        << c->code;
  }
  EXPECT_EQ(sources, (QStringList{"ccl", "txt", "hsy", "cgh", "nky", "nkyhd"}));
  QStringList targets;
  for (const LayoutChoice* c : LayoutChoicesOf(LayoutTool::ConversionTarget)) {
    targets << QString::fromLatin1(c->code);
    EXPECT_NE(FindLayout(LayoutTool::ConversionTarget, targets.back()), nullptr) << c->code;
    ASSERT_NE(c->saveFilter, nullptr) << c->code;
    const QString ending = targets.back() == u"nky" ? QStringLiteral("hdm") : targets.back();
    EXPECT_EQ(QString::fromUtf16(c->saveFilter).section(u'|', 1, 1), QStringLiteral("*.") + ending) << c->code;
  }
  EXPECT_EQ(targets, (QStringList{"hsy", "cgh", "hdm", "nky"}));
}

// One reclamation hd file gives one verdict in every reader of the layout (the reclamation reader
// of the computations, conversion and checks, the drawing reader, the profile reader): the same
// points and codes, or a refusal in each.
TEST(SectionLayouts, ReclamationFilesOneVerdictInEveryReader) {
  using Points = std::vector<std::tuple<float, float, QString>>;
  const auto reclamation = [](const QByteArray& bytes) -> std::optional<Points> {
    TextReader in;
    in.openBytes(bytes);
    ReclamationSectionReader reader = LayoutInfo(SectionLayout::NkyHd).readers->reclamation(in, 300);
    ReclamationSection s;
    if (reader.next(s) != ReclamationSectionReader::Result::Section || s.faultyPoint != 0) return std::nullopt;
    Points p;
    for (const ReclamationPoint& q : s.points) p.emplace_back(q.distance, q.elevation, q.codeToken.toUpper());
    return p;
  };
  const auto drawing = [](const QByteArray& bytes) -> std::optional<Points> {
    TextReader in;
    in.openBytes(bytes);
    AppState state;
    state.job.StationKindFlag = StationFormKind::Standard;
    test::ScriptedUi ui;
    DrawingSectionReader reader(in, ui, state, SectionReaderUse::DrawingRun, 300);
    DrawingSection s;
    if (reader.read(*DrawingLayoutFromCode(QStringLiteral("nkyhd")), s) != SectionRead::Section) return std::nullopt;
    Points p;
    for (const SectionPoint& q : s.points) p.emplace_back(q.distance, q.elevation, q.code);
    return p;
  };
  QTemporaryDir dir;
  const auto profile = [&dir](const QByteArray& bytes) -> std::optional<Points> {
    const QString path = dir.filePath(QStringLiteral("s.hd"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return std::nullopt;
    f.write(bytes);
    f.close();
    AppState state;
    state.job.SourceLayoutCodeP = SectionLayout::NkyHd;
    test::ScriptedUi ui;
    ui.answerAllWithFirstButton();
    ProfileSectionReader reader(state, ui, ProfilePass::Pass2);
    if (!reader.open(path)) return std::nullopt;
    ProfileRecord r;
    if (reader.next(r) != ProfileRead::Record) return std::nullopt;
    Points p;
    for (const ProfilePoint& q : r.points) {
      p.emplace_back(static_cast<float>(q.distance), static_cast<float>(q.elevation), q.code);
    }
    return p;
  };
  const struct {
    const char* what;
    const char* text;
    bool read;
  } cases[] = {
      {"closed lines", "00100, 77.35, 2\r\n5,10.2,dx\r\n-5,10.1,\r\n", true},
      {"a line without its closing comma has no code", "00100, 77.35, 2\r\n5,10.2\r\n-5,10.1,ZDM\r\n", true},
      {"a header joined to its first point line", "00100,77.35,2,5,10.2,dx\r\n-5,10.1,\r\n", true},
      {"a point line without a comma", "00100, 77.35, 2\r\n5 10.2\r\n-5,10.1,\r\n", false},
      {"a count with a typo", "00100, 77.35, 2x\r\n5,10.2,\r\n-5,10.1,\r\n", false},
      {"an elevation with a typo", "00100, 77.35, 2\r\n5,10O.2,\r\n-5,10.1,\r\n", false},
      {"an elevation beyond a single", "00100, 77.35, 2\r\n5,1e300,\r\n-5,10.1,\r\n", false},
      {"an empty distance", "00100, 77.35, 2\r\n,10.2,\r\n-5,10.1,\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray bytes(c.text);
    const std::optional<Points> r = reclamation(bytes), d = drawing(bytes), p = profile(bytes);
    EXPECT_EQ(r.has_value(), c.read);
    EXPECT_EQ(d.has_value(), c.read);
    EXPECT_EQ(p.has_value(), c.read);
    if (r && d) {
      EXPECT_EQ(*r, *d);
    }
    if (r && p) {
      EXPECT_EQ(*r, *p);
    }
  }
}

}  // namespace
}  // namespace velmora
