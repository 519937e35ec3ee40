/*
 * Turns the typed boxes of the GS cross-section drawing window into a GsDrawingJob, or into the
 * first refusal met. The bounds and the job both start from a copy passed through WithTitleStrip,
 * so they judge the sheet with the same title strip setting. A finished job is later turned into
 * run records by RecordsOfJob.
 */
#include "largesection/gs_job.h"

#include "drawing/drawing_names.h"
#include "drawing/title_block.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("绘制横断图");

BoxRefusal Titled(const QString& text, const char* box = "") {
  return {text, kTitle, Icon::None, QString::fromLatin1(box)};
}

}  // namespace

namespace {

// The slots leave the title block's strip free on every page.
GsDrawingBoxes WithTitleStrip(const GsDrawingBoxes& typed) {
  GsDrawingBoxes b = typed;
  // Overwrites whatever flag the caller held: EveryPage gives true, LastPage and None give false.
  b.sheet.titleBlockOnEveryPage = b.TitleBlockScope == TitleBlockScopeKind::EveryPage;
  return b;
}

}  // namespace

std::vector<BoundedBox<SheetBoxes>> GsBoundedBoxes(const GsDrawingBoxes& boxes) {
  return SheetBoundedBoxes(WithTitleStrip(boxes).sheet);
}

// The order of the checks decides which message the user sees when several boxes are wrong.
Made<GsDrawingJob> MakeGsDrawingJob(const GsDrawingBoxes& typed) {
  const GsDrawingBoxes b = WithTitleStrip(typed);
  GsDrawingJob job;
  TakeSectionChoices(b, job);
  job.SurveyDate = TrimBlanks(b.SurveyDateText);
  if (std::optional<BoxRefusal> refused = ReadSheetNumbers(b.sheet, job.sheet, kTitle)) return *refused;
  job.SourceFileName = b.SourceFileText;

  QString extension;
  job.DxfFileName = NormalisedDrawingName(b.DxfFileText, &extension);
  // A non-empty extension ends the attempt with a question instead of a job.
  if (!extension.isEmpty()) {
    return BoxRefusal{QStringLiteral("保存的文件名使用") + extension + QStringLiteral("是否正确？"),
                      QStringLiteral("绘制横断面图"), Icon::Question, {}};
  }
  if (std::optional<BoxRefusal> refused = ReadTypedTotal(b.sheet, job.sheet, QStringLiteral("总图数号"), kTitle)) {
    return *refused;
  }
  job.SourceLayoutCode = b.standardFile ? SectionLayout::Ccl : SectionLayout::General;
  if (std::optional<BoxRefusal> refused = ReadCustomPaper(b.sheet, job.sheet, kTitle)) return *refused;

  // Only the standard station form needs an end station, and a box of blanks counts as empty.
  if (StationFormOfWord(b.StationKindFlag) == StationFormKind::Standard && TrimBlanks(b.EndStationText).isEmpty()) {
    return Titled(QStringLiteral("请输入终点桩号"), "Text2");
  }
  const bool totalTyped = !TrimBlanks(b.sheet.TotalPagesText).isEmpty();
  // Switch and box must agree: text with the switch off is refused, and so is a blank box with it
  // on.
  if (!b.sheet.typedTotal && totalTyped) return Titled(QStringLiteral("总图数已默认，不需输入"), "Text9");
  if (b.sheet.typedTotal && !totalTyped) return Titled(QStringLiteral("总图数需输入"), "Text9");
  job.TitleBlockScope = b.TitleBlockScope;
  // Any other scope becomes None, which is refused only while the title block is switched on.
  if (job.TitleBlockScope != TitleBlockScopeKind::EveryPage && job.TitleBlockScope != TitleBlockScopeKind::LastPage) {
    job.TitleBlockScope = TitleBlockScopeKind::None;
    if (b.titleBlock) return Titled(QStringLiteral("没有选择图签格式，请选择一种!"));
  }
  if (auto r = SurveyDateRefusal(job.SurveyDate, b.titleBlock, kTitle, QStringLiteral("Text15"))) return *r;
  if (TrimBlanks(b.SourceFileText).isEmpty()) return Titled(QStringLiteral("原始文件名没有输入"));
  if (TrimBlanks(b.DxfFileText).isEmpty()) return Titled(QStringLiteral("保存文件名没有输入"));

  // The page must be one the drawing can be laid out on (as the run will lay it out).
  if (std::optional<BoxRefusal> refused = SheetLayoutBoxRefusal(job.sheet, b.sheet, kTitle)) return *refused;

  if (std::optional<BoxRefusal> refused = ComparisonIsSourceRefusal(b)) return *refused;
  if (b.compare) job.comparison = b.comparison;
  // The station form is taken from the job, so TakeSectionChoices has to run before this.
  if (std::optional<BoxRefusal> refused = ReadSectionStationBoxes(job, kTitle, GsStationReading(job.StationKindFlag))) {
    return *refused;
  }
  return job;
}

// Starts from the records shared by section drawings and then sets the title block scope on top.
DrawingRunRecords RecordsOfJob(const GsDrawingJob& j, ConstDrawingState shared) {
  DrawingRunRecords r = SectionRecordsOfJob(j, shared);
  r.drawing.TitleBlockScope = j.TitleBlockScope;
  return r;
}

}  // namespace velmora
