#pragma once
// The jobs of the two profile drawing windows, each made by one function from the window's boxes as
// the user left them: the profile from sections (zdcad) and the single profile (dyzdcad). The window's
// OK, the table of tools and the tests make a job the same way; the runs take it and draw with their
// own copy of the records it sets (ProfileRunRecords), so a run leaves nothing of its job in the
// shared records. The rows of the profile table and, for the profile from sections, its paper are
// the row file's (zdxxzdy, dyzdxxzdy), not the window's: the runs take them from the shared records.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "drawing/drawing_job.h"
#include "platform/window_job.h"
#include "platform/window_modes.h"
#include "profile/profile_state.h"

namespace velmora {

// The bounded boxes of both profile windows (zdcad, dyzdcad) at the sheet's choices: the grid's
// 图形行数 and 图形列数 (SheetGridBounds, as every drawing bounds them), 当前页数, and a typed 总图数
// (from the page number typed, 1 when it is none). The job functions refuse by these and the box
// property types into them.
std::vector<BoundedBox<SheetBoxes>> ProfileBoundedBoxes(const SheetBoxes& sheet);

// ---- The profile from sections (zdcad) ----
// The boxes as typed: the sheet's 图形行数 (Text3), 图形列数 (Text4), 竖向比例 (Text5), 横向比例
// (Text6), 总 图 数 (Text9, typed when 总图数默认 is cleared), 当前页数 (Text10), 参数个数 (Text12) and
// 基点超高 (Text8) in `sheet`; the rest of SheetBoxes is not the window's.
struct ProfileDrawingBoxes {
  QString SourceFileText;     // 数据: (Text17)
  QString DxfFileText;        // 保存： (Text16)
  QString SourceLayoutCodeP;  // 数据格式's code ("ccl", "tongyongtxt", "nkyhd"...)
  QString StartStationText;   // 起点= (Text1)
  QString EndStationText;     // 终点= (Text2)
  SheetBoxes sheet;
  QString BaseElevationText;  // 高程基点 (Text7), read when 基点自动读 is cleared
  QString SurveyDateText;     // 测量日期 (Text14)
  // The choices' code words: 左右划分原则 ("q", "f", "n"; ProfileSidesOfWord), 前进与水流关系 ("s",
  // "n", "b"), 地面点位置 ("z", "y", "n"); a group without a choice keeps the word the window holds.
  QString ProfileRowKind, LeftRightBasis, FlowRelationCode;
  bool titleBlock = true;     // 绘制图签 (Check2)
  bool addedPoints = true;    // 绘加点线 (Check5)
  bool gridLines = true;      // 绘制网格线 (Check11)
  bool outerFrame = false;    // 绘外廓线 (Check3)
  bool singleSheet = false;   // 图形独幅 (Check8)
  bool baseAuto = true;       // 基点自动读 (Check6)
  bool reportTable = false;   // 纵断文本 (Check7): the profile table file beside the drawing
};

struct ProfileDrawingJob {
  QString SourceFileName;
  QString DxfFileName;  // with ".dxf"
  SectionLayout SourceLayoutCodeP = SectionLayout::Ccl;  // 数据格式's layout (ProfileSourceLayout)
  QString StartStationText;
  QString EndStationText;
  // PageRows, PageColumns, TypedTotal, TotalPages (typed), PageNumber, ParameterCount, and the scales'
  // denominators (whole numbers, the run's CheckRunState::PreviewScaleV/H).
  DrawingSheet sheet;
  int16_t BaseElevation = 0;  // 高程基点: the run's DrawingOptions::DrawingStyleNumber
  float BaseRaise = 0;        // 基点超高: the run's DrawingOptions::ProfileOptionValue
  QString SurveyDate;         // the title block's 测量日期 (TitleBlockFields::TbDate)
  ProfileSidesKind ProfileRowKind = ProfileSidesKind::Other;  // 左右划分原则
  // 前进与水流关系 and 地面点位置 under the names the settings give them; the run's records hold them as
  // DrawingOptions::ProfileFlowRelation and GroundPointSide.
  FlowRelationKind LeftRightBasis = FlowRelationKind::Other;
  SideBasisKind FlowRelationCode = SideBasisKind::Other;
  bool TitleBlock = true;
  bool AddedPoints = true;
  bool GridLines = true;
  bool OuterFrame = false;
  bool SingleSheet = false;
  bool BaseAuto = true;
  bool ReportTable = false;
};

// Every check zdcad's OK makes of its boxes, in its order, with its messages and titles: the data
// file, a typed total left empty, the base elevation without 基点自动读, the number boxes (rows and
// columns by ProfileBoundedBoxes, scales, base elevation, a typed total, the page number, the page boxes' bounds, 基点超高
// and 参数个数), the end station, the station boxes as every drawer reads them, and the relation of
// the flow to the direction.
Made<ProfileDrawingJob> MakeProfileDrawingJob(const ProfileDrawingBoxes& boxes);
// The profile window's modes (zdcad): each 数据格式 it reads, and the profile table file written beside
// the drawing (纵断文本) or not.
const WindowModes& ProfileWindowModes();

// ---- The single profile (dyzdcad) ----
// The boxes as typed: 图形行数 (Text3), 图形列数 (Text4), 横向比例 (Text5), 竖向比例 (Text6), 总图数
// (Text7, typed when 总图默认 is cleared), 当前页数 (Text8), 基点超高 (Text10), the paper (its name, 打印
// 方向 and a custom paper's 宽度/高度, Text12/Text13) in `sheet`.
struct SingleProfileBoxes {
  QString SourceFileText;     // 数据： (Text11)
  QString DxfFileText;        // 保存： (Text19)
  bool standardStations = true;  // 桩号形式: 标准桩号 (Option3) or 非标准 (Option4)
  bool reclamationFile = false;  // 数据格式: vu格式单一纵断 (.zd), else 常规格式 (.txt)
  QString StartStationText;   // 起点桩号= (Text1)
  QString EndStationText;     // 终点桩号= (Text2)
  SheetBoxes sheet;
  QString SheetLengthText;    // 页长(mm) (Text9)
  QString SurveyDateText;     // 测量日期 (Text21)
  bool titleBlock = true;     // 绘制图签 (Check1)
  bool singleSheet = false;   // 图形独幅 (Check3)
  bool outerFrame = false;    // 绘外廓线 (Check4)
  VerticalLineKind VerticalLineStyle = VerticalLineKind::Other;  // 图面形式 (the window's own without a choice)
};

enum class SingleProfileStyle { Grid, Lines, Reclamation };
// The single profile's 数据格式: its text file ("jsy") or the reclamation file ("nky").
enum class SingleProfileSource { Text, Reclamation };

struct SingleProfileJob {
  QString SourceFileName;
  QString DxfFileName;  // trimmed, with ".dxf"
  // 数据格式 (the settings' "jsy" or "nky"): the text (.txt) or the reclamation single-profile file
  // (.zd). The run reads no section layout: the file's drawer is style()'s.
  SingleProfileSource SourceLayoutCodeP = SingleProfileSource::Text;
  bool StandardStations = true;  // standard stations (false: stations in metres)
  QString StartStationText;
  QString EndStationText;
  // The range the run takes, read from the boxes once by the job function.
  double StartStationValue = 0;
  double EndStationValue = 0;
  // PageRows, PageColumns, TypedTotal, TotalPages, PageNumber, the scales' denominators (the run's
  // CheckRunState::PreviewScaleH/V), the paper (PaperName, Portrait, a custom paper's centimetres).
  DrawingSheet sheet;
  float BaseRaise = 0;       // 基点超高: the run's DrawingOptions::ProfileOptionValue
  float SheetLength = 0;     // 页长(mm): DrawingOptions::SheetDrawLength
  QString SurveyDate;
  bool TitleBlock = true;
  bool SingleSheet = false;
  bool OuterFrame = false;
  VerticalLineKind VerticalLineStyle = VerticalLineKind::Other;

  // The drawer the job's file and style take: the reclamation file's, or the text's grid or lines.
  std::optional<SingleProfileStyle> style() const;
};

// The number boxes of the single profile read in the window's order (rows, columns, scales, total,
// page number, 基点超高, the page boxes' bounds, the page length): the OK's and the 应 用's reading.
struct SingleProfileNumbers {
  int16_t PageRows = 0, PageColumns = 0, TotalPages = 0, PageNumber = 0, BaseRaise = 0;
  int32_t HorizontalScale = 0, VerticalScale = 0;
  double SheetLength = 0;
};
std::optional<BoxRefusal> ReadSingleProfileNumbers(const SingleProfileBoxes& boxes, SingleProfileNumbers& numbers);

// Every check dyzdcad's OK makes of its boxes, in its order, with its messages and titles: the data
// file, the number boxes (rows and columns by ProfileBoundedBoxes, scales, a total, the page number, 基点超高, the page boxes'
// bounds, the page length), a total typed or not as 总图默认 says, the end station, a custom paper's
// size, and the station boxes, read once by value (SingleProfileStationReading, refused under
// "绘单一纵断图错误提示", focusing Text1 or Text2).
Made<SingleProfileJob> MakeSingleProfileJob(const SingleProfileBoxes& boxes);
// The single profile window's modes (dyzdcad): the text file drawn on a grid or with vertical lines,
// and the reclamation profile file. Each writes its point file beside its source too.
const WindowModes& SingleProfileWindowModes();

// ---- The records a run of a job draws with ----
// The shared records as they stand with the job's values put in; the check record too (its preview
// scales are the profiles' scales). A run works on such a copy.
struct ProfileRunRecords : DrawingRunRecords {
  CheckRunState check;
};
ProfileRunRecords RecordsOfJob(const ProfileDrawingJob& job, ConstProfileState shared);
ProfileRunRecords RecordsOfJob(const SingleProfileJob& job, ConstProfileState shared);
// A run of such records draws on DrawingRunView(records, records.check, shared): its job, current
// section, options and check record are the run's; the title block stays the shared one, the
// title-block dialogs' record (a run puts the job's survey date into it, as the window's OK did).

}  // namespace velmora
