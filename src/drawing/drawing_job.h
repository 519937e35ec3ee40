#pragma once
// The part of a cross-section drawing's job that hdcad and gzhdcad make alike: "图形参数" and the
// paper, from the boxes' texts as the user left them to the typed values the run lays its pages out
// with. The boxes that bound the drawing on its sheet (当前页数, a typed 总图数, 基点超高, 偏移(mm)) take
// their domains from one declaration (SheetBoundedBoxes), which the job functions refuse by and the
// tests type into.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/drawing_records.h"
#include "drawing/drawing_state.h"
#include "drawing/station_boxes.h"
#include "platform/box_bounds.h"
#include "platform/window_job.h"

namespace velmora {

// The sheet's boxes as typed (texts) and the choices they are read at.
struct SheetBoxes {
  QString PageRowsText;          // 图形行数= (Text3)
  QString PageColumnsText;       // 图形列数= (Text6)
  QString VerticalScaleText;     // 竖向比例= (Text4)
  QString HorizontalScaleText;   // 横向比例= (Text7)
  QString SectionsPerSheetText;  // 每页个数= (Text5)
  QString CentreOffsetText;      // 偏移(mm)= (Text8)
  QString TotalPagesText;        // 总图数= (Text9)
  QString PageNumberText;        // 当前页数= (Text10)
  QString SketchStripWidthText;  // 略图宽mm= (Text14)
  QString BaseRaiseText;         // 基点超高= (Text18)
  QString ParameterCountText;    // 参数个数= (Text12)
  QString PaperWidthText;        // 宽度(W), cm (Text19)
  QString PaperHeightText;       // 高度(E), cm (Text20)
  QString PaperName;             // the paper list's choice: "A0" .. "A4", "zdy"
  bool portrait = false;         // 打印方向 纵向
  bool typedTotal = false;       // 默认图数 cleared: 总图数 as typed
  bool printData = true;         // 打印数据: the band the offset keeps the centre stake in
  bool titleBlockOnEveryPage = false;  // the GS drawing's 每页绘图签: the slots leave its strip free
};

// The sheet read whole into the run's values, named as DrawingOptions names them.
struct DrawingSheet {
  int16_t PageRows = 0;
  int16_t PageColumns = 0;
  int16_t PageNumber = 0;
  bool TypedTotal = false;
  int16_t TotalPages = 0;  // as typed (TypedTotal); the run counts it otherwise
  double VerticalScale = 0;
  double HorizontalScale = 0;
  double SectionsPerSheet = 0;
  double CentreOffsetMm = 0;
  double SketchStripWidth = 0;
  int16_t DrawingStyleNumber = 0;  // 基点超高
  float ParameterCount = 0;        // 参数个数: the values after a general file's points
  QString PaperName;
  bool Portrait = false;
  double PaperWidthCm = 0;  // a custom paper's size as typed
  double PaperHeightCm = 0;

  // Into the run's working options: the paper (a custom one in millimetres), the page grid, the
  // scales and the boxes. The parameter count is the run's JobParameters::SheetParameterCount.
  void putInto(DrawingOptions& options) const;
};

// The sheet's grid boxes as ReadSheetNumbers takes them: 图形行数, 图形列数 and 每页个数, each a whole
// number from 1 to 32767 (the run's 16-bit fields; a slot too low for its sections is refused by the
// layout after).
BoxBounds SheetGridBounds(const QString& label);
// 竖向比例 and 横向比例: the denominators the sheet draws readably (1 to 1000 and 1 to 10000).
BoxBounds VerticalScaleBounds();
BoxBounds HorizontalScaleBounds();

// The sheet's bounded boxes at the choices of `boxes`: the grid (图形行数, 图形列数, 每页个数),
// 当前页数, 总图数 (when typed, from the page number typed, 1 when it is none), 基点超高, the scales,
// and 偏移(mm) and 略图宽mm at the paper, orientation, data table and sections per page chosen.
std::vector<BoundedBox<SheetBoxes>> SheetBoundedBoxes(const SheetBoxes& boxes);

// The options the sheet is laid out by, from the choices of `boxes` and its numbers (the paper in mm).
DrawingOptions SheetOptions(const DrawingSheet& sheet, const SheetBoxes& boxes);

// Reads the number boxes in the windows' order (rows, columns, scales, sections per page, offset,
// page number, parameter count, strip width, base raise): a box that is no number, rows, columns,
// sections per page or the page number not whole from 1 to 32767, a scale outside its bounds
// (VerticalScaleBounds, HorizontalScaleBounds) or a base raise outside its bounds is refused naming
// the box (under `title`), focusing it; the strip width is bounded by the page's slot
// (SheetLayoutBoxRefusal). `sheet` holds the values read so far.
std::optional<BoxRefusal> ReadSheetNumbers(const SheetBoxes& boxes, DrawingSheet& sheet, const QString& title);
// The typed total (when typed): no number or beyond 16 bits refused with `what` ("总图数", the GS
// window's "总图数号") naming it.
std::optional<BoxRefusal> ReadTypedTotal(const SheetBoxes& boxes, DrawingSheet& sheet, const QString& what,
                                         const QString& title);
// The custom paper's boxes (a custom paper only): no number refused as the windows name them.
std::optional<BoxRefusal> ReadCustomPaper(const SheetBoxes& boxes, DrawingSheet& sheet, const QString& title);
// 略图宽mm by the slot of the page (SketchStripBounds, on its box), the page as the run lays it out
// (SheetLayoutRefusal) and the page boxes (PageBoxesRefusal, on the box it names).
std::optional<BoxRefusal> SheetLayoutBoxRefusal(const DrawingSheet& sheet, const SheetBoxes& boxes, const QString& title);

// ---- The comparison file the window bjwjm chooses for the cross-section and GS drawings ----
struct ComparisonBoxes {
  QString SecondFileText;      // 文件名 (Text1)
  bool standardFile = true;    // 标准参数（*.ccl） (Check1)
  QString ParameterCountText;  // 参数个数= (Text2): the values after each section of another layout
  bool corrected = false;      // 需进行距离改正，变为同一中桩 (Option2)
};
struct ComparisonFile {
  QString SecondFileName;
  bool CompareCcl = true;             // CompareCclFlag
  int16_t CompareParameterCount = 0;  // 0 for a standard file
  bool Corrected = false;             // MergeSideCode
};
// Refuses an empty name ("第二个文件名没有输入") and, for a file of another layout, an empty count
// ("参数个数不能为空值！") or one the reader cannot step over ("参数个数必须是0到32767之间的整数，请重新输入！").
Made<ComparisonFile> MakeComparisonFile(const ComparisonBoxes& boxes);
// The chosen file into the shared records the drawing windows read it from (SecondFileName,
// CompareCclFlag, CompareParameterCount, MergeSideCode).
void PutComparisonFile(const ComparisonFile& file, DrawingState state);

// ---- What the jobs of both cross-section windows (hdcad, gzhdcad) hold ----
// The boxes both windows have, as the user left them.
struct SectionDrawingBoxes {
  QString SourceFileText;    // 文件： (Text16)
  QString DxfFileText;       // 保存： (Text17)
  QString StationKindFlag;   // 桩号形式's settings word (StationFormOfWord; the spare forms keep the last)
  QString StartStationText;  // Text1
  QString EndStationText;    // Text2
  SheetBoxes sheet;          // 图形参数 and the paper; its bounded boxes: SheetBoundedBoxes(sheet)
  QString SurveyDateText;    // 测量日期= (Text15)
  bool sketchStrip = true;        // 绘制略图
  bool titleBlock = true;         // 绘制图签
  bool coordinateLabels = false;  // 标注坐标
  bool addedPoints = false;       // 绘加测点 / 绘加测断面
  bool compare = false;           // 绘比较图 / 绘比较断面
  // The choices of 前进与水流关系, 左右划分原则 and 迎水面位置; a group without a choice keeps the
  // window's own.
  FlowRelationKind FlowRelationCode = FlowRelationKind::Other;
  LeftRightBasisKind LeftRightBasis = LeftRightBasisKind::Other;
  SideBasisKind SideBasisCode = SideBasisKind::Other;
  ComparisonFile comparison;  // as bjwjm left it
};
// The values both jobs hold, named as the runs' records name them.
struct SectionDrawingJob {
  QString SourceFileName;
  QString DxfFileName;  // normalised (NormalisedDrawingName)
  SectionLayout SourceLayoutCode = SectionLayout::Ccl;  // the source's layout (a DrawingLayout)
  StationFormKind StationKindFlag = StationFormKind::Standard;
  QString StartStationText;  // trimmed
  QString EndStationText;
  // The range the run draws, read from the boxes once (ReadSectionStationBoxes).
  double StartStationValue = 0;
  double EndStationValue = 0;
  DrawingSheet sheet;
  QString SurveyDate;  // the title block's 测量日期 (TitleBlockFields::TbDate)
  bool PrintData = true;
  bool SketchStrip = true;
  bool TitleBlock = true;
  bool CoordinateLabels = false;
  bool AddedPoints = false;
  FlowRelationKind FlowRelationCode = FlowRelationKind::Other;
  LeftRightBasisKind LeftRightBasis = LeftRightBasisKind::Other;
  SideBasisKind SideBasisCode = SideBasisKind::Other;
  std::optional<ComparisonFile> comparison;  // a comparison is drawn
};
// The choices both jobs take as they stand: the switches, the option groups, the range trimmed, the
// survey date as typed.
void TakeSectionChoices(const SectionDrawingBoxes& boxes, SectionDrawingJob& job);
// The station boxes of both windows read once, by value, after every other check of OK, by the
// window's `reading` (CrossSectionStationReading, GsStationReading) as the job's texts hold them
// (trimmed): a text it cannot read is refused under `title` (Critical), focusing Text1 or Text2.
std::optional<BoxRefusal> ReadSectionStationBoxes(SectionDrawingJob& job, const QString& title,
                                                  const StationBoxReading& reading);
// With a comparison asked for, a second file that is the source ("文件名2与文件名1重复，请重新选择！");
// a file left over from an earlier comparison matters only then.
std::optional<BoxRefusal> ComparisonIsSourceRefusal(const SectionDrawingBoxes& boxes);

// The records a drawing run of a typed job draws with: the shared ones as they stand, with the job's
// values put in (the paper in millimetres, flags as the runs read them, the parameter count in
// SheetParameterCount). A run works on such a copy, so it leaves nothing of its job in the shared
// records. The title block stays the shared one, the title-block dialogs' record: the job's survey
// date is put into it (TbDate), as the window's OK always did, and a GS drawing leaves its counted
// drawing number there for the next.
struct DrawingRunRecords {
  JobParameters job;
  CurrentSection current;
  DrawingOptions drawing;
};
// The records of a run of `job` (SectionDrawingJob's values put in; the job's own windows add theirs).
DrawingRunRecords SectionRecordsOfJob(const SectionDrawingJob& job, ConstDrawingState shared);
// The nine records a drawing state is made of, each taken from wherever the run keeps it: a view of
// `shared` whose job, current section and options are a run's records, or a drawing part's own
// records with a worker's copies of the rest.
struct DrawingRunView {
  JobParameters& job;
  CurrentSection& current;
  SectionPointArrays& points;
  ExcelSession& excel;
  CheckRunState& check;
  DrawingOptions& drawing;
  DrawingRunState& run;
  TitleBlockFields& titleBlock;
  ProfileRowTable& profileRows;
  DrawingRunView(JobParameters& job, CurrentSection& current, SectionPointArrays& points, ExcelSession& excel,
                 CheckRunState& check, DrawingOptions& drawing, DrawingRunState& run, TitleBlockFields& titleBlock,
                 ProfileRowTable& profileRows)
      : job(job), current(current), points(points), excel(excel), check(check), drawing(drawing), run(run),
        titleBlock(titleBlock), profileRows(profileRows) {}
  DrawingRunView(DrawingRunRecords& records, DrawingState shared) : DrawingRunView(records, shared.check, shared) {}
  // A run that keeps a check record of its own too (the profiles': their preview scales are the
  // profiles' scales).
  DrawingRunView(DrawingRunRecords& records, CheckRunState& check, DrawingState shared)
      : DrawingRunView(records.job, records.current, shared.points, shared.excel, check, records.drawing, shared.run,
                       shared.titleBlock, shared.profileRows) {}
};

}  // namespace velmora
