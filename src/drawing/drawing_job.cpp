#include "drawing/drawing_job.h"

#include <cmath>
#include <limits>

#include "drawing/page_finishing.h"
#include "drawing/sheet_layout.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

#include <tuple>

namespace velmora {
namespace {

// A number box read whole: blank is 0 (as an empty box always was), anything but one number is NaN,
// which every test below refuses. A typo such as "2O0" would otherwise take its leading "2".
double BoxNumber(const QString& text) { return BoxValue(text).value_or(std::numeric_limits<double>::quiet_NaN()); }

// The box's label without its "=" (names the box in a refusal).
QString BoxName(const char16_t* label) {
  QString name = QString::fromUtf16(label);
  if (name.endsWith(QLatin1Char('='))) name.chop(1);
  return name;
}

// The comparison file's window (bjwjm) refuses under its own caption.
BoxRefusal Plain(const QString& text, const char* box = "") {
  return {text, QStringLiteral("调阅第二个横断面文件(参考文件)"), Icon::None, QString::fromLatin1(box)};
}

BoxRefusal RefusalAt(const char* box, const QString& text, const QString& title) {
  return {text, title, Icon::None, QString::fromLatin1(box)};
}

}  // namespace

void DrawingSheet::putInto(DrawingOptions& o) const {
  o.PaperName = PaperName;
  o.SheetOrientation = Portrait ? QStringLiteral("z") : QStringLiteral("h");
  if (PaperName == QLatin1String("zdy")) {
    // The millimetres are the boxes' values times 10 in double, then held as singles.
    o.PaperWidth = static_cast<float>(PaperWidthCm * 10);
    o.PaperHeight = static_cast<float>(PaperHeightCm * 10);
  }
  o.PageRows = PageRows;
  o.PageColumns = PageColumns;
  o.PageNumber = PageNumber;
  o.PageCountMode = TypedTotal ? PageTotal::Typed : PageTotal::Counted;
  if (TypedTotal) o.TotalPages = TotalPages;
  o.VerticalScale = VerticalScale;
  o.HorizontalScale = HorizontalScale;
  o.SectionsPerSheet = SectionsPerSheet;
  o.CentreOffsetMm = CentreOffsetMm;
  o.SketchStripWidth = SketchStripWidth;
  o.DrawingStyleNumber = DrawingStyleNumber;
}

DrawingOptions SheetOptions(const DrawingSheet& sheet, const SheetBoxes& boxes) {
  DrawingOptions o;
  sheet.putInto(o);
  o.PrintDataFlag = boxes.printData;
  o.TitleBlockScope = boxes.titleBlockOnEveryPage ? TitleBlockScopeKind::EveryPage : TitleBlockScopeKind::Other;
  return o;
}

BoxBounds SheetGridBounds(const QString& label) { return {label, 1, 32767, true, {}}; }

// The scales' denominators a section sheet draws readably: the elevation ruler labels every second
// metre (20 mm over the run's scale N / 100 apart), so past 1:1000 its 1.9 mm labels run into one
// another (at 1:200000 they stood on one point); across, 1:10000 still labels its ruler 100 mm
// apart. Below 1:1 a section of metres needs metres of paper.
BoxBounds VerticalScaleBounds() {
  return {QStringLiteral("竖向比例"), 1, 1000, false, QStringLiteral("（比例尺分母）")};
}
BoxBounds HorizontalScaleBounds() {
  return {QStringLiteral("横向比例"), 1, 10000, false, QStringLiteral("（比例尺分母）")};
}

std::vector<BoundedBox<SheetBoxes>> SheetBoundedBoxes(const SheetBoxes& boxes) {
  DrawingSheet sheet;
  sheet.PaperName = boxes.PaperName;
  sheet.Portrait = boxes.portrait;
  sheet.PaperWidthCm = BoxValue(boxes.PaperWidthText).value_or(0);
  sheet.PaperHeightCm = BoxValue(boxes.PaperHeightText).value_or(0);
  const double first = BoxValue(boxes.PageNumberText).value_or(1);
  std::vector<BoundedBox<SheetBoxes>> bounded{{SheetGridBounds(QStringLiteral("图形行数")), &SheetBoxes::PageRowsText},
                                               {SheetGridBounds(QStringLiteral("图形列数")), &SheetBoxes::PageColumnsText},
                                               {SheetGridBounds(QStringLiteral("每页个数")), &SheetBoxes::SectionsPerSheetText},
                                               {PageNumberBounds(), &SheetBoxes::PageNumberText}};
  if (boxes.typedTotal && WithinBounds(first, PageNumberBounds())) {
    bounded.push_back({TypedTotalBounds(static_cast<long long>(first)), &SheetBoxes::TotalPagesText});
  }
  bounded.push_back({BaseRaiseBounds(), &SheetBoxes::BaseRaiseText});
  bounded.push_back({VerticalScaleBounds(), &SheetBoxes::VerticalScaleText});
  bounded.push_back({HorizontalScaleBounds(), &SheetBoxes::HorizontalScaleText});
  if (const std::optional<BoxBounds> offset = CentreOffsetBounds(SheetOptions(sheet, boxes))) {
    bounded.push_back({*offset, &SheetBoxes::CentreOffsetText});
  }
  sheet.SectionsPerSheet = BoxValue(boxes.SectionsPerSheetText).value_or(1);
  if (const std::optional<BoxBounds> strip = SketchStripBounds(SheetOptions(sheet, boxes))) {
    bounded.push_back({*strip, &SheetBoxes::SketchStripWidthText});
  }
  return bounded;
}

std::optional<BoxRefusal> ReadSheetNumbers(const SheetBoxes& b, DrawingSheet& s, const QString& title) {
  std::optional<BoxRefusal> refused;
  const auto refuse = [&](const char* box, const char16_t* label, const char16_t* what) {
    refused = RefusalAt(box, BoxName(label) + QString::fromUtf16(what), title);
    return false;
  };
  // A grid box by its declaration (SheetGridBounds): anything else, a typo too, refused by its range.
  const auto whole = [&](const char* box, const QString& text, const char16_t* label, double& value) {
    value = BoxNumber(text);
    const BoxBounds bounds = SheetGridBounds(BoxName(label));
    if (std::isfinite(value) && WithinBounds(value, bounds)) return true;
    refused = RefusalAt(box, BoundsRefusal(bounds), title);
    return false;
  };
  // A typo is named as one ("2O0" is no number), not as a value out of range.
  const auto number = [&](const char* box, const QString& text, const char16_t* label, double& value) {
    value = BoxNumber(text);
    return !std::isnan(value) || refuse(box, label, u"不是数字，请重新输入！");
  };
  const auto positive = [&](const char* box, const QString& text, const char16_t* label, double& value) {
    if (!number(box, text, label, value)) return false;
    return (std::isfinite(value) && value > 0) || refuse(box, label, u"必须大于0，请重新输入！");
  };
  // A box of its bounds, read half to even as the run's 16-bit fields take it.
  const auto bounded = [&](const char* box, const QString& text, const BoxBounds& bounds, int16_t& field) {
    double v = 0;
    if (!number(box, text, bounds.label.toStdU16String().c_str(), v)) return false;
    bool ok = true;
    const int16_t rounded = RoundHalfEvenToInt16(v, &ok);
    if (!ok || !WithinBounds(rounded, bounds)) {
      refused = RefusalAt(box, BoundsRefusal(bounds), title);
      return false;
    }
    field = rounded;
    return true;
  };
  double v = 0;
  if (!whole("Text3", b.PageRowsText, u"图形行数=", v)) return refused;
  s.PageRows = static_cast<int16_t>(v);
  if (!whole("Text6", b.PageColumnsText, u"图形列数=", v)) return refused;
  s.PageColumns = static_cast<int16_t>(v);
  // The scales by their declarations: 200000 (three zeros too many) drew its ruler's labels on one
  // point, 1e-300 asked about a slot of 300 digits of millimetres.
  const auto scale = [&](const char* box, const QString& text, const char16_t* label, const BoxBounds& bounds,
                         double& value) {
    if (!positive(box, text, label, value)) return false;
    if (WithinBounds(value, bounds)) return true;
    refused = RefusalAt(box, BoundsRefusal(bounds), title);
    return false;
  };
  if (!scale("Text4", b.VerticalScaleText, u"竖向比例=", VerticalScaleBounds(), s.VerticalScale)) return refused;
  if (!scale("Text7", b.HorizontalScaleText, u"横向比例=", HorizontalScaleBounds(), s.HorizontalScale)) return refused;
  if (!whole("Text5", b.SectionsPerSheetText, u"每页个数=", v)) return refused;
  s.SectionsPerSheet = v;
  // The offset moves the centre stake either way; its bounds are the page's (SheetLayoutBoxRefusal).
  if (!number("Text8", b.CentreOffsetText, u"偏移(mm)=", s.CentreOffsetMm)) return refused;
  // The first page's number: a typo is named as one, any other value outside 1..32767 by its range.
  if (!number("Text10", b.PageNumberText, u"当前页数=", v)) return refused;
  if (!WithinBounds(v, PageNumberBounds())) return RefusalAt("Text10", BoundsRefusal(PageNumberBounds()), title);
  s.PageNumber = static_cast<int16_t>(v);
  double count = 0;
  if (!number("Text12", b.ParameterCountText, u"参数个数=", count)) return refused;
  s.ParameterCount = static_cast<float>(count);
  // The strip's width is drawn upwards from the slot's bottom: below 0 it would draw over the
  // distance scale, wider than the slot above the sheet. Its bounds are the slot's
  // (SketchStripBounds), refused with the page's layout (SheetLayoutBoxRefusal).
  if (!number("Text14", b.SketchStripWidthText, u"略图宽mm=", s.SketchStripWidth)) return refused;
  // The base lies that many whole metres below the lowest point: below 0 the ground would run under
  // the slot's bottom, through the strip and the table.
  if (!bounded("Text18", b.BaseRaiseText, BaseRaiseBounds(), s.DrawingStyleNumber)) return refused;
  s.PaperName = b.PaperName;
  s.Portrait = b.portrait;
  return std::nullopt;
}

std::optional<BoxRefusal> ReadTypedTotal(const SheetBoxes& b, DrawingSheet& s, const QString& what, const QString& title) {
  s.TypedTotal = b.typedTotal;
  if (!b.typedTotal) return std::nullopt;
  const std::optional<double> typed = BoxValue(b.TotalPagesText);
  if (!typed) return RefusalAt("Text9", what + QStringLiteral("不是数字，请重新输入！"), title);
  bool ok = true;
  const int16_t pages = RoundHalfEvenToInt16(*typed, &ok);
  if (!ok) return RefusalAt("Text9", what + QStringLiteral("超出了-32768到32767的范围，请重新输入！"), title);
  s.TotalPages = pages;
  return std::nullopt;
}

std::optional<BoxRefusal> ReadCustomPaper(const SheetBoxes& b, DrawingSheet& s, const QString& title) {
  if (b.PaperName != QLatin1String("zdy")) return std::nullopt;
  for (const auto& [text, name, value] : {std::tuple{&b.PaperWidthText, u"宽度(W)", &s.PaperWidthCm},
                                          std::tuple{&b.PaperHeightText, u"高度(E)", &s.PaperHeightCm}}) {
    const std::optional<double> v = BoxValue(*text);
    if (!v) {
      return BoxRefusal{QString::fromUtf16(name) + QStringLiteral("不是数字：") + ShortExcerpt(*text), title, Icon::Critical, {}};
    }
    *value = *v;
  }
  return std::nullopt;
}

std::optional<BoxRefusal> SheetLayoutBoxRefusal(const DrawingSheet& sheet, const SheetBoxes& boxes, const QString& title) {
  const DrawingOptions run = SheetOptions(sheet, boxes);
  // The strip by the slot of this page, on its box (the layout refuses it too, for the runs).
  if (const std::optional<BoxBounds> strip = SketchStripBounds(run); strip && !WithinBounds(run.SketchStripWidth, *strip)) {
    return RefusalAt("Text14", BoundsRefusal(*strip), title);
  }
  if (const QString refusal = SheetLayoutRefusal(run); !refusal.isEmpty()) return BoxRefusal{refusal, title, Icon::None, {}};
  if (const QString refusal = PageBoxesRefusal(run); !refusal.isEmpty()) {
    return RefusalAt(sheet.TypedTotal && run.PageNumber >= 1 ? "Text9" : "Text10", refusal, title);
  }
  return std::nullopt;
}

Made<ComparisonFile> MakeComparisonFile(const ComparisonBoxes& boxes) {
  ComparisonFile file;
  file.SecondFileName = TrimBlanks(boxes.SecondFileText);
  file.CompareCcl = boxes.standardFile;
  file.Corrected = boxes.corrected;
  if (file.SecondFileName.isEmpty()) return Plain(QStringLiteral("第二个文件名没有输入"));
  // The count read whole: a typo ("1O") is refused like a count out of range.
  const std::optional<double> typed = BoxValue(boxes.ParameterCountText);
  bool inRange = typed.has_value();
  const int16_t count = RoundHalfEvenToInt16(typed.value_or(0), inRange ? &inRange : nullptr);
  if (!boxes.standardFile) {
    if (TrimBlanks(boxes.ParameterCountText).isEmpty()) return Plain(QStringLiteral("参数个数不能为空值！"));
    // A count the reader cannot step over (negative, or beyond the 16-bit range) is refused.
    if (!inRange || count < 0) return Plain(QStringLiteral("参数个数必须是0到32767之间的整数，请重新输入！"), "Text2");
  }
  file.CompareParameterCount = count;
  return file;
}

void PutComparisonFile(const ComparisonFile& file, DrawingState state) {
  state.job.SecondFileName = file.SecondFileName;
  state.drawing.CompareCclFlag = file.CompareCcl;
  state.job.MergeSideCode = file.Corrected;
  state.drawing.CompareParameterCount = file.CompareParameterCount;
}

void TakeSectionChoices(const SectionDrawingBoxes& b, SectionDrawingJob& job) {
  job.StationKindFlag = StationFormOfWord(b.StationKindFlag);
  job.SurveyDate = b.SurveyDateText;
  job.PrintData = b.sheet.printData;
  job.SketchStrip = b.sketchStrip;
  job.TitleBlock = b.titleBlock;
  job.CoordinateLabels = b.coordinateLabels;
  job.AddedPoints = b.addedPoints;
  job.FlowRelationCode = b.FlowRelationCode;
  job.LeftRightBasis = b.LeftRightBasis;
  job.SideBasisCode = b.SideBasisCode;
  job.StartStationText = TrimBlanks(b.StartStationText);
  job.EndStationText = TrimBlanks(b.EndStationText);
}

std::optional<BoxRefusal> ReadSectionStationBoxes(SectionDrawingJob& job, const QString& title,
                                                  const StationBoxReading& reading) {
  return ReadStationBoxes(job.StartStationText, job.EndStationText, reading,
                          {title, Icon::Critical, QStringLiteral("Text1"), QStringLiteral("Text2")}, job.StartStationValue,
                          job.EndStationValue);
}

std::optional<BoxRefusal> ComparisonIsSourceRefusal(const SectionDrawingBoxes& b) {
  if (!b.compare || b.comparison.SecondFileName != b.SourceFileText) return std::nullopt;
  return BoxRefusal{QStringLiteral("文件名2与文件名1重复，请重新选择！"), QStringLiteral("两横断图计较"), Icon::Critical, {}};
}

DrawingRunRecords SectionRecordsOfJob(const SectionDrawingJob& j, ConstDrawingState shared) {
  DrawingRunRecords r{shared.job, shared.current, shared.drawing};
  JobParameters& job = r.job;
  job.SourceFileName = j.SourceFileName;
  job.DxfFileName = j.DxfFileName;
  job.SourceLayoutCode = j.SourceLayoutCode;
  job.StationKindFlag = j.StationKindFlag;
  job.StartStationText = j.StartStationText;
  job.EndStationText = j.EndStationText;
  job.StartStationValue = j.StartStationValue;
  job.EndStationValue = j.EndStationValue;
  DrawingOptions& d = r.drawing;
  j.sheet.putInto(d);
  d.PrintDataFlag = j.PrintData;
  d.SketchStripFlag = j.SketchStrip;
  d.TitleBlockFlag = j.TitleBlock;
  d.CoordinateLabelFlag = j.CoordinateLabels;
  d.AddedPointsFlag = j.AddedPoints;
  d.FlowRelationCode = j.FlowRelationCode;
  d.LeftRightBasis = j.LeftRightBasis;
  d.SideBasisCode = j.SideBasisCode;
  d.CompareFileFlag = j.comparison.has_value();
  if (j.comparison) {
    job.SecondFileName = j.comparison->SecondFileName;
    job.MergeSideCode = j.comparison->Corrected;
    d.CompareCclFlag = j.comparison->CompareCcl;
    d.CompareParameterCount = j.comparison->CompareParameterCount;
  }
  r.job.SheetParameterCount = j.sheet.ParameterCount;
  return r;
}

}  // namespace velmora
