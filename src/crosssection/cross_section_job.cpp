/*
 * Turns the boxes of the drawing window into a job, or into the refusal that tells the user what
 * to correct, and turns a finished job into the records a run draws with. The checks run one after
 * another and the first that fails ends the work, so their order decides which message is shown
 * when several boxes are wrong. Choices are copied into the job early because later checks read
 * them from there.
 */
#include "crosssection/cross_section_job.h"

#include "drawing/drawing_names.h"
#include "drawing/title_block.h"
#include "fieldcalc/output_naming.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("绘制横断图");

// A refusal under the window's title with no icon; `box` is the control it concerns, and stays
// empty where none is named.
BoxRefusal Plain(const QString& text, const char* box = "") { return {text, kTitle, Icon::None, QString::fromLatin1(box)}; }

}  // namespace

const WindowModes& CrossSectionWindowModes() {
  // The eight reader rows name the same buttons in the same order as kCrossSectionLayoutOptions,
  // so a layout added or moved there has to follow here.
  static const WindowModes modes = {
      {"ccl", "Option4", "reader"},    {"hsy", "Option8", "reader"},    {"cgh", "Option13", "reader"},
      {"nky", "Option18", "reader"},   {"begin", "Option14", "reader"}, {"nkyhd", "Option21", "reader"},
      {"zdy", "Option19", "reader"},   {"tyxhd", "Option20", "reader"}, {"compare", "Check11", "worker"},
  };
  return modes;
}

Made<CrossSectionDrawingJob> MakeCrossSectionDrawingJob(const CrossSectionDrawingBoxes& b) {
  CrossSectionDrawingJob job;
  // These copied fields reach the drawing only through RecordsOfJob, so a new choice needs a line
  // in both functions.
  job.SourceLayoutCode = b.SourceLayoutCode;
  TakeSectionChoices(b, job);
  job.ArrangementFlag = b.autoOffset;
  job.OuterFrame = b.outerFrame;
  job.VerticalLines = b.verticalLines;
  if (std::optional<BoxRefusal> refused = ReadSheetNumbers(b.sheet, job.sheet, kTitle)) return *refused;
  job.SourceFileName = b.SourceFileText;

  QString extension;
  job.DxfFileName = NormalisedDrawingName(b.DxfFileText, &extension);
  // Any extension handed back in `extension` stops the job with a question under a different title
  // from the other refusals.
  if (!extension.isEmpty()) {
    return BoxRefusal{QStringLiteral("保存的文件名使用") + extension + QStringLiteral("是否正确？"),
                      QStringLiteral("数据转换输入"), Icon::Question, {}};
  }
  if (std::optional<BoxRefusal> refused = ReadTypedTotal(b.sheet, job.sheet, QStringLiteral("总图数"), kTitle)) {
    return *refused;
  }
  if (std::optional<BoxRefusal> refused = ReadCustomPaper(b.sheet, job.sheet, kTitle)) return *refused;

  if (StationFormOfWord(b.StationKindFlag) == StationFormKind::Standard && b.EndStationText.isEmpty()) return Plain(QStringLiteral("请输入终点桩号"), "Text2");
  // Together with the next check this keeps one rule: the total box holds text exactly when the
  // total is typed. Text with typedTotal off is refused here, an empty box with it on just below.
  if (!b.sheet.typedTotal && !b.sheet.TotalPagesText.isEmpty()) {
    // The box may have been disabled by the browse button; the user has to be able to empty it.
    return Plain(QStringLiteral("总图数已默认，不需输入"), "Text9");
  }
  if (b.sheet.typedTotal && b.sheet.TotalPagesText.isEmpty()) return Plain(QStringLiteral("总图数需输入"), "Text9");
  if (b.titleBlock && b.SurveyDateText.isEmpty()) {
    return BoxRefusal{QStringLiteral("输入测量时间"), kTitle, Icon::Question, QStringLiteral("Text15")};
  }
  if (auto r = SurveyDateRefusal(b.SurveyDateText, b.titleBlock, kTitle, QStringLiteral("Text15"))) return *r;
  if (b.SourceFileText.isEmpty()) return Plain(QStringLiteral("原始文件名没有输入"));
  if (b.DxfFileText.isEmpty()) return Plain(QStringLiteral("保存文件名没有输入"));

  // The page must be one the drawing can be laid out on (as the run will lay it out).
  if (std::optional<BoxRefusal> refused = SheetLayoutBoxRefusal(job.sheet, b.sheet, kTitle)) return *refused;

  if (std::optional<BoxRefusal> refused = ComparisonIsSourceRefusal(b)) return *refused;
  // The comparison is put in the job only when asked for, so job.comparison stays empty otherwise
  // and the output check below skips the second file.
  if (b.compare) {
    if (TrimBlanks(b.comparison.SecondFileName).isEmpty()) return Plain(QStringLiteral("第二个文件名没有输入"));
    job.comparison = b.comparison;
  }
  // The drawing must not replace a file the run reads.
  if (OutputIsInput(job.DxfFileName, job.SourceFileName) ||
      (job.comparison && OutputIsInput(job.DxfFileName, job.comparison->SecondFileName))) {
    return BoxRefusal{OutputIsInputMessage(), kTitle, Icon::Critical, {}};
  }
  // Works from the job, not from the boxes, so the station choices have to be in it by now.
  if (std::optional<BoxRefusal> refused = ReadSectionStationBoxes(job, kTitle, CrossSectionStationReading(job.StationKindFlag))) return *refused;
  return job;
}

DrawingRunRecords RecordsOfJob(const CrossSectionDrawingJob& j, ConstDrawingState shared) {
  // `shared` is read only; the values set below go into the returned records, so the caller's own
  // state stays as it was.
  DrawingRunRecords r = SectionRecordsOfJob(j, shared);
  r.job.ArrangementFlag = j.ArrangementFlag;
  r.drawing.OuterFrameFlag = j.OuterFrame;
  r.drawing.VerticalLineStyle = j.VerticalLines ? VerticalLineKind::Lines : VerticalLineKind::Plain;
  return r;
}

}  // namespace velmora
