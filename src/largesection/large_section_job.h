#pragma once
// The job of the large cross-section drawing window (dhdcad), made by one function from the window's
// boxes as the user left them. The window's OK, the table of tools and the tests make the job the same
// way; the run (DrawLargeCrossSections) takes it and draws with its own copy of the records it sets,
// so that a run leaves nothing of its job in the shared records.
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

#include "drawing/drawing_job.h"
#include "drawing/station_boxes.h"
#include "platform/window_job.h"

namespace velmora {

// The window's boxes as the user left them. The sheet's texts are SheetBoxes' (the large drawing has
// no sections per page, offset or strip width): 图形行数 Text4, 图形列数 Text5, 总图数 Text6, 当前页数
// Text7, 横向比例 Text8, 竖向比例 Text9, 参数个数 Text12, 基点超高 Text11, the paper's width Text1 and
// height Text14; typedTotal is 默认图数 cleared.
struct LargeDrawingBoxes {
  QString SourceFileText;    // 数据: (Text15)
  QString DxfFileText;       // 保存: (Text16)
  QString StationKindFlag;   // 桩号形式's settings word (StationFormOfWord; the spare form keeps the last)
  QString StartStationText;  // Text2
  QString EndStationText;    // Text3
  QString FileFilterCode;    // 数据类型: "ccl", "txt", "begin" (the spare kind keeps the last)
  SheetBoxes sheet;
  QString PageLengthText;    // 页长(mm) (Text10)
  bool coordinateLabels = true;  // 标注坐标 (Check4)
  bool titleBlock = true;        // 绘制图签 (Check6)
  bool fill = false;             // 横向填充 (Check7): each section takes its own horizontal scale
  bool outerFrame = false;       // 绘外廓线 (Check3)
  bool ownSheet = false;         // 断面独幅 (Check8)
  // The choices of 图面形式 (a grid or vertical lines; without a choice the window's own), 前进方向与水流
  // 关系 and 左右划分依据 (either not judged without a choice).
  VerticalLineKind VerticalLineStyle = VerticalLineKind::Other;
  FlowRelationKind FlowRelationCode = FlowRelationKind::NotJudged;
  LeftRightBasisKind LeftRightBasis = LeftRightBasisKind::NotJudged;
};

// The values the run draws with, named as its records name them.
struct LargeDrawingJob {
  QString SourceFileName;
  QString DxfFileName;  // ".dxf" put in place of a known ending
  // 数据类型: Ccl a standard section file, General a general one (LargeDrawingLayoutOfWord).
  SectionLayout FileFilterCode = SectionLayout::Ccl;
  StationFormKind StationKindFlag = StationFormKind::Standard;
  QString StartStationText;
  QString EndStationText;
  // The range the run takes, read from the boxes once by the job function.
  double StartStationValue = 0;
  double EndStationValue = 0;
  double ParameterCount = 0;  // 参数个数: the values after a general file's points
  // The page grid, the page boxes, the paper and the scales as typed (HorizontalScale 0 when filled).
  DrawingSheet sheet;
  float PageLength = 0;  // 页长(mm): SheetDrawLength
  float BaseRaise = 0;   // 基点超高: ProfileOptionValue, metres below the lowest point
  bool CoordinateLabels = true;
  bool TitleBlock = true;
  bool Fill = false;
  bool OuterFrame = false;
  bool OwnSheet = false;
  VerticalLineKind VerticalLineStyle = VerticalLineKind::Other;
  FlowRelationKind FlowRelationCode = FlowRelationKind::NotJudged;
  LeftRightBasisKind LeftRightBasis = LeftRightBasisKind::NotJudged;
};

// 数据类型's settings word as the drawing reads it: "ccl" a standard section file, "txt" a general
// one; nothing for any other word ("begin", the window's 名称待定, has no reader).
std::optional<SectionLayout> LargeDrawingLayoutOfWord(QStringView word);

// The bounds of 基点超高 in the large drawing: any number from 0 (the base at the lowest point; below
// it the ground line runs through the data table) to 32767.
BoxBounds LargeBaseRaiseBounds();
// 图形行数 and 图形列数 of the large drawing: whole numbers 1 to 32767, its refusal naming them "1至32767".
BoxBounds LargeGridBounds(const QString& label);
// The sheet's boxes of `boxes` whose domain bounds the drawing, at its choices: 图形行数, 图形列数,
// 当前页数, a typed 总图数 (from the page number typed) and 基点超高.
std::vector<BoundedBox<SheetBoxes>> LargeDrawingBoundedBoxes(const LargeDrawingBoxes& boxes);

// The large drawing's reading of its station boxes: numbered sections by their numbers
// (NumberedRangeBoxesRefusal); stations as kilometres and metres, trimmed, the "K0+000" form without
// its K ("桩号“…”不是公里+米形式（如 0+000），无法确定绘图范围。").
StationBoxReading LargeDrawingStationReading(StationFormKind form);

// Every check dhdcad's OK makes of its boxes, in its order, with its messages and titles: the data
// file, the number boxes, the drawing's name, a typed total, the end station, the data kind, the
// ranges of the number boxes, a custom paper's size, a drawing that would replace the data file, and
// the station boxes, read once by value (LargeDrawingStationReading, under "绘制大横断图参数提示",
// focusing Text2 or Text3).
Made<LargeDrawingJob> MakeLargeDrawingJob(const LargeDrawingBoxes& boxes);

// The records a run of `job` draws with: the shared ones as they stand (the table rows, the title
// block, the strip's height), with the job's values put in.
DrawingRunRecords RecordsOfJob(const LargeDrawingJob& job, ConstDrawingState shared);

}  // namespace velmora
