/*
 * Turns what the user left in the window into a job, or into the one refusal to show instead. A
 * single table of options supplies both the option list and the window's modes.
 * MakeLevelSectionsJob tests for missing entries first, then copies the boxes, converts the range
 * texts to numbers, and last derives the output names and compares them with the input. Each stage
 * relies on the ones before it, and the first failure returns at once, so a partly filled job
 * never gets out.
 */
#include "fieldcalc/level_job.h"

#include <vector>

#include "fieldcalc/level_sections.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/station_value.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

// Callers receive the rows in this order, which is not that of the option numbers: Option1 stands
// fourth. Match a row by its option name, not by its position.
const LevelSectionsFormatOption kFormatOptions[] = {
    {"Option2", SectionLayout::Cgh, "second_cgh"},   {"Option3", SectionLayout::Hsy, "second_hsy"},
    {"Option4", SectionLayout::Cgl, "second_cgl"},   {"Option1", SectionLayout::Czj, "second_czj"},
    {"Option12", SectionLayout::Nky, "second_nky"},  {"Option13", SectionLayout::Kss, "second_kss"},
    {"Option14", SectionLayout::Nkl, "second_nkl"},  {"Option15", SectionLayout::County, "second_county"},
};

}  // namespace

std::span<const LevelSectionsFormatOption> LevelSectionsFormatOptions() { return kFormatOptions; }

const WindowModes& LevelSectionsWindowModes() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. A row added to the table gets its mode here without further change.
  static const WindowModes modes = [] {
    WindowModes m;
    for (const LevelSectionsFormatOption& f : kFormatOptions) m.push_back({f.mode, f.option, "writer"});
    return m;
  }();
  return modes;
}

std::vector<BoundedBox<LevelSectionsBoxes>> LevelSectionsBoundedBoxes(const LevelSectionsBoxes& boxes) {
  // Numbered sections hold ordinals in the range boxes, so station limits would not fit them.
  if (boxes.StationKindCode != StationKind::Standard) return {};
  return StationRangeBoxes<LevelSectionsBoxes>();
}

Made<LevelSectionsJob> MakeLevelSectionsJob(const LevelSectionsBoxes& boxes) {
  const auto refused = [](const QString& text) { return BoxRefusal{text, QString(), Icon::None, QString()}; };
  const bool standard = boxes.StationKindCode == StationKind::Standard;
  if (boxes.RawFileName.isEmpty()) return refused(QStringLiteral("原始文件名没有输入"));
  if (standard && boxes.EndStationText.isEmpty()) return refused(QStringLiteral("终点桩号没有输入"));
  if (boxes.SaveFileName.isEmpty()) return refused(QStringLiteral("保存文件名没有输入"));
  // This must come before the job is filled, because the optional is dereferenced there without
  // another test.
  if (!boxes.OutputFormatCode) return refused(QStringLiteral("请选择数据保存形式（“名称待定”不能计算）！"));

  LevelSectionsJob job;
  job.RawFileName = boxes.RawFileName;
  job.StartStationText = TrimBlanks(boxes.StartStationText);
  job.EndStationText = TrimBlanks(boxes.EndStationText);
  job.StationKindCode = boxes.StationKindCode;
  job.DistanceModeCode = boxes.DistanceModeCode;
  job.ReadingUnitCode = boxes.ReadingUnitCode;
  job.OutputFormatCode = *boxes.OutputFormatCode;
  // The start box is converted first, so when both are bad the refusal names Text1.
  if (standard) {
    // Both boxes by value: the "+" form, or a station before the origin ("0-050" is -50 m).
    for (const bool isStart : {true, false}) {
      const QString& text = isStart ? job.StartStationText : job.EndStationText;
      const std::optional<double> v = StandardRangeBoxValue(text);
      if (!v) return BoxRefusal{StationBoundMessage(isStart, text), QString(), Icon::None, isStart ? u"Text1"_qs : u"Text2"_qs};
      (isStart ? job.StartStationValue : job.EndStationValue) = *v;
    }
  } else {
    // Numbered sections: each box a number as a whole (or the "+" form kept from standard stations,
    // "30+000" being 30), never its leading digits; a blank box is 0, so that an empty end box still
    // stops the run after its first record.
    const QString refusal =
        NumberedRangeBoxValues(job.StartStationText, job.EndStationText, job.StartStationValue, job.EndStationValue);
    if (!refusal.isEmpty()) return BoxRefusal{refusal, ComputeErrorTitle(), Icon::Critical, QString()};
  }

  // The second file and its profile take their names from this result, not from the name as typed,
  // so it has to be settled first.
  const std::optional<QString> result = CclResultName(
      boxes.SaveFileName, {{QStringLiteral(".txt"), QStringLiteral(".csv"), QStringLiteral(".ccl"), QStringLiteral(".hdm")}});
  if (!result) return BoxRefusal{RepeatedCclMessage(), QStringLiteral("数据转换输入"), Icon::Question, QString()};
  // No result (the .ccl file, the second file or its profile file) may replace the field book.
  const SecondFormatNames names = SecondFormatWriter(job.OutputFormatCode).names(*result);
  for (const QString& out : {*result, names.second, names.profile}) {
    if (OutputIsInput(out, job.RawFileName)) {
      return BoxRefusal{OutputIsInputMessage(), QStringLiteral("数据计算"), Icon::Critical, QString()};
    }
  }
  job.SaveFileName = *result;
  job.SecondOutputFileName = names.second;
  job.ProfileFileName = names.profile;
  return job;
}

}  // namespace velmora
