/*
 * Turns the texts and switches of the large cross-section window into a checked job, and the job
 * into the records a drawing run reads. MakeLargeDrawingJob goes through the boxes in a fixed
 * order and returns either the first refusal, with the box it concerns where there is one, or a
 * complete LargeDrawingJob. RecordsOfJob then lays that job over the shared records without
 * checking again, so it relies on a job made that way. The bounds functions serve both the job's
 * checks and the list of bounded boxes, which keeps the two in agreement on the limits they share.
 */
#include "largesection/large_section_job.h"

#include <cmath>
#include <optional>
#include <tuple>

#include "drawing/page_finishing.h"
#include "drawing/station_boxes.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

const QString kParamTitle = QStringLiteral("绘制大横断图参数提示");
const QString kDrawTitle = QStringLiteral("绘制大横断");

// Most refusals need only the text and the box, so the icon and title default to a critical
// parameter message. The box is a control name as LargeDrawingControls declares it; an empty one
// names no box.
BoxRefusal Refusal(const QString& text, const char* box = "", Icon icon = Icon::Critical,
                   const QString& title = kParamTitle) {
  return {text, title, icon, QString::fromLatin1(box)};
}

// The name with its known extension cut, trimmed, and ".dxf" added.
QString DrawingName(const QString& box) {
  // The last four characters are compared in lower case and cut once at most: " k1.DXF " gives
  // "k1.dxf", while "k1.txt.dxf" loses only its last ending and comes back unchanged. The second
  // trim removes a blank left before the cut ending, as in "k1 .dxf".
  QString name = box.trimmed();
  using L = SectionLayout;
  static const QStringList kCut =
      LayoutFileEndings({L::General, L::County, L::Ccl, L::Cgh, L::Hsy, L::Nky}) << QStringLiteral(".dxf");
  if (kCut.contains(name.right(4).toLower())) name.chop(4);
  return name.trimmed() + QStringLiteral(".dxf");
}

// A number box as the window reads it: blank is 0, anything but one number none.
struct NumberBox {
  // Exactly one of the two member pointers is set for each box. With text null, of() goes through
  // sheetText unchecked, so an entry with neither would dereference a null member pointer.
  const char* box;
  const char16_t* name;
  const QString LargeDrawingBoxes::*text = nullptr;
  const QString SheetBoxes::*sheetText = nullptr;
  QString of(const LargeDrawingBoxes& b) const { return text ? b.*text : b.sheet.*sheetText; }
};

}  // namespace

// No value means that the word has no layout to read with, which MakeLargeDrawingJob answers with
// a refusal.
std::optional<SectionLayout> LargeDrawingLayoutOfWord(QStringView word) {
  if (word == QLatin1String("ccl")) return SectionLayout::Ccl;
  if (word == QLatin1String("txt")) return SectionLayout::General;
  return std::nullopt;
}

// An empty box is 0: the base on the plan strip, as in the other drawings.
BoxBounds LargeBaseRaiseBounds() {
  BoxBounds b{QStringLiteral("基点超高"), 0, 32767, false, {}};
  b.mayBeEmpty = true;
  return b;
}

// Replaces only the wording of the range shown in a refusal; the limits tested remain those of
// SheetGridBounds.
BoxBounds LargeGridBounds(const QString& label) {
  BoxBounds b = SheetGridBounds(label);
  b.named = QStringLiteral("1至32767");
  return b;
}

std::vector<BoundedBox<SheetBoxes>> LargeDrawingBoundedBoxes(const LargeDrawingBoxes& boxes) {
  // An unreadable page number stands as 1 here, so the bounds of a typed total can still be worked
  // out.
  const double first = BoxValue(boxes.sheet.PageNumberText).value_or(1);
  std::vector<BoundedBox<SheetBoxes>> bounded{{LargeGridBounds(QStringLiteral("图形行数")), &SheetBoxes::PageRowsText},
                                              {LargeGridBounds(QStringLiteral("图形列数")), &SheetBoxes::PageColumnsText},
                                              {PageNumberBounds(), &SheetBoxes::PageNumberText}};
  // The bounds of the total depend on the first page number, so they are added only when that
  // number is itself within bounds. The test also has to come before the cast, since converting a
  // double too large for the integer type is undefined.
  if (boxes.sheet.typedTotal && WithinBounds(first, PageNumberBounds())) {
    bounded.push_back({TypedTotalBounds(static_cast<long long>(first)), &SheetBoxes::TotalPagesText});
  }
  bounded.push_back({LargeBaseRaiseBounds(), &SheetBoxes::BaseRaiseText});
  return bounded;
}

// Returns a pair of functions: one takes both station texts and gives a refusal or an empty
// string, the other gives the value of one text.
StationBoxReading LargeDrawingStationReading(StationFormKind form) {
  if (form == StationFormKind::Numbered) {
    return {NumberedRangeBoxesRefusal, [](const QString& text) { return RangeBoxValue(text, false); }};
  }
  // Stations as kilometres and metres, blanks around them cut; the "K0+000" form drops its K.
  const bool kForm = form == StationFormKind::StandardK;
  // Holds kForm by value and is copied into both returned functions, so they stay usable after
  // this call ends. In the K form "K1+200" is read as "1+200"; in the standard form the K is left
  // in the text.
  const auto station = [kForm](const QString& text) {
    QStringView v = QStringView(text).trimmed();
    if (kForm && (v.startsWith(u'K') || v.startsWith(u'k'))) v = v.mid(1);
    return StationValueSigned(v);
  };
  // Start is tested before end, and the first unreadable text is the one named. The value function
  // gives 0 for an unreadable text, so its result means something only once this function has
  // returned an empty string.
  return {[station](const QString& start, const QString& end) {
            for (const QString& t : {start, end}) {
              const std::optional<double> value = station(t);
              if (!value || !StationMetresFitText(*value)) {
                return QStringLiteral("桩号“%1”不是公里+米形式（如 0+000），无法确定绘图范围。").arg(t);
              }
            }
            return QString();
          },
          [station](const QString& text) { return station(text).value_or(0); }};
}

// The order of the checks decides which message appears when several boxes are wrong: missing
// names and mistyped numbers come before ranges, and the stations come last.
Made<LargeDrawingJob> MakeLargeDrawingJob(const LargeDrawingBoxes& b) {
  const SheetBoxes& s = b.sheet;
  if (b.SourceFileText.isEmpty()) return Refusal(QStringLiteral("原始文件名没有输入"), "", Icon::None);
  // Every number box holds one number (blank is 0) before any is taken: a typo is named as one.
  const NumberBox numbers[] = {
      {"Text4", u"图形行数", nullptr, &SheetBoxes::PageRowsText},
      {"Text5", u"图形列数", nullptr, &SheetBoxes::PageColumnsText},
      {"Text6", u"总图数", nullptr, &SheetBoxes::TotalPagesText},
      {"Text7", u"当前页数", nullptr, &SheetBoxes::PageNumberText},
      {"Text8", u"横向比例", nullptr, &SheetBoxes::HorizontalScaleText},
      {"Text9", u"竖向比例", nullptr, &SheetBoxes::VerticalScaleText},
      {"Text12", u"参数个数", nullptr, &SheetBoxes::ParameterCountText},
      {"Text11", u"基点超高", nullptr, &SheetBoxes::BaseRaiseText},
      {"Text10", u"页长(mm)", &LargeDrawingBoxes::PageLengthText, nullptr},
  };
  for (const NumberBox& n : numbers) {
    if (!BoxValue(n.of(b))) {
      return Refusal(QString::fromUtf16(n.name) + QStringLiteral("不是数字：") + ShortExcerpt(n.of(b)), n.box);
    }
  }
  // The loop above has already refused text that is not a number. A blank box therefore continues
  // as 0, which the base raise accepts but the row count and the page length refuse.
  const auto value = [](const QString& text) { return BoxValue(text).value_or(0); };
  const double rows = value(s.PageRowsText);
  const double columns = value(s.PageColumnsText);
  const double total = value(s.TotalPagesText);
  const double first = value(s.PageNumberText);
  const double horizontal = value(s.HorizontalScaleText);
  const double vertical = value(s.VerticalScaleText);
  const double raise = value(s.BaseRaiseText);
  const double length = value(b.PageLengthText);

  if (b.DxfFileText.trimmed().isEmpty()) return Refusal(QStringLiteral("保存文件名没有输入"), "", Icon::None);
  if (s.TotalPagesText.isEmpty() && s.typedTotal) {
    return Refusal(QStringLiteral("请输入总图数"), "Text6", Icon::Information, kDrawTitle);
  }
  // Only the standard form insists on an end station at this point; the other forms leave an empty
  // box to their own station reading below.
  if (StationFormOfWord(b.StationKindFlag) == StationFormKind::Standard && b.EndStationText.isEmpty()) {
    return Refusal(QStringLiteral("请输入终点桩号"), "Text3", Icon::Information, kDrawTitle);
  }
  const std::optional<SectionLayout> layout = LargeDrawingLayoutOfWord(b.FileFilterCode);
  if (!layout) {
    return Refusal(QStringLiteral("数据类型“名称待定”没有对应的读取方式，不能绘制大横断图，请选择标准格式或通用格式。"));
  }

  // What the run cannot draw with is refused naming the box.
  bool longOk = true;
  RoundHalfEvenToInt32(vertical, &longOk);
  RoundHalfEvenToInt32(horizontal, &longOk);
  if (!longOk) return Refusal(QStringLiteral("比例超出了长整数的范围，请重新输入！"), "Text9");
  for (const auto& [box, v, name] : {std::tuple{"Text4", rows, u"图形行数"}, std::tuple{"Text5", columns, u"图形列数"}}) {
    const BoxBounds grid = LargeGridBounds(QString::fromUtf16(name));
    if (!WithinBounds(v, grid)) return Refusal(grid.label + QStringLiteral("应为") + RangeNamed(grid) + QStringLiteral("的整数，请重新输入！"), box);
  }
  bool totalOk = true;
  // Tested even when the run counts the pages itself, so a number too large for 16 bits is refused
  // in either mode.
  RoundHalfEvenToInt16(total, &totalOk);
  if (!totalOk) return Refusal(QStringLiteral("总图数超出了-32768到32767的范围，请重新输入！"), "Text6");
  // The first page's number and a typed total as every drawing bounds them.
  if (const QString why = PageBoxesRefusal(first, std::nullopt); !why.isEmpty()) return Refusal(why, "Text7");
  // A typed total is judged together with the first page number, which the check above has already
  // accepted on its own.
  if (s.typedTotal) {
    if (const QString why = PageBoxesRefusal(first, total); !why.isEmpty()) return Refusal(why, "Text6");
  }
  // Written as a negated comparison so that a value that is not a number would be refused as well.
  if (!(vertical > 0)) return Refusal(QStringLiteral("竖向比例应大于0，请重新输入！"), "Text9");
  // With fill chosen, a horizontal scale of 0 is let through; without it the scale must be
  // positive.
  if (!b.fill && !(horizontal > 0)) return Refusal(QStringLiteral("横向比例应大于0，请重新输入！"), "Text8");
  if (!(length > 0)) return Refusal(QStringLiteral("页长(mm)应大于0，请重新输入！"), "Text10");
  // The base lies that many metres below the lowest point, so below 0 the ground would run through
  // the data table.
  if (!WithinBounds(raise, LargeBaseRaiseBounds())) {
    return Refusal(QStringLiteral("基点超高必须是0到32767之间的数，请重新输入！"), "Text11");
  }

  LargeDrawingJob job;
  DrawingSheet& sheet = job.sheet;
  sheet.PaperName = s.PaperName;
  sheet.Portrait = s.portrait;
  // The two sizes are read only for the custom paper, so bad text left in them does not stop a
  // drawing on a listed paper.
  if (s.PaperName == QLatin1String("zdy")) {
    for (const auto& [text, caption, into] : {std::tuple{&s.PaperWidthText, u"宽度(W)：", &sheet.PaperWidthCm},
                                              std::tuple{&s.PaperHeightText, u"高度(E)：", &sheet.PaperHeightCm}}) {
      const std::optional<double> v = BoxValue(*text);
      if (!v) return Refusal(QString::fromUtf16(caption) + QStringLiteral("不是数字：") + ShortExcerpt(*text));
      *into = *v;
    }
  }
  job.SourceFileName = b.SourceFileText;
  job.DxfFileName = DrawingName(b.DxfFileText);
  job.FileFilterCode = *layout;
  job.StationKindFlag = StationFormOfWord(b.StationKindFlag);
  job.StartStationText = b.StartStationText;
  job.EndStationText = b.EndStationText;
  job.ParameterCount = value(s.ParameterCountText);
  sheet.PageRows = RoundHalfEvenToInt16(rows);
  sheet.PageColumns = RoundHalfEvenToInt16(columns);
  sheet.PageNumber = RoundHalfEvenToInt16(first);
  sheet.TypedTotal = s.typedTotal;
  // The same conversion was tested above, so it needs no flag here. When the pages are counted,
  // the job's total keeps its default.
  if (s.typedTotal) sheet.TotalPages = RoundHalfEvenToInt16(total);
  sheet.VerticalScale = vertical;
  sheet.HorizontalScale = horizontal;
  job.PageLength = static_cast<float>(length);
  job.BaseRaise = static_cast<float>(raise);
  job.CoordinateLabels = b.coordinateLabels;
  job.TitleBlock = b.titleBlock;
  job.Fill = b.fill;
  job.OuterFrame = b.outerFrame;
  job.OwnSheet = b.ownSheet;
  job.VerticalLineStyle = b.VerticalLineStyle;
  job.FlowRelationCode = b.FlowRelationCode;
  job.LeftRightBasis = b.LeftRightBasis;
  // The drawing must not replace the file the run reads.
  if (OutputIsInput(job.DxfFileName, job.SourceFileName)) return Refusal(OutputIsInputMessage());
  // Takes the texts already stored in the job and fills its two station values, so it must follow
  // those assignments. A refusal points at Text2 or Text3.
  if (const std::optional<BoxRefusal> refused =
          ReadStationBoxes(job.StartStationText, job.EndStationText, LargeDrawingStationReading(job.StationKindFlag),
                           {kParamTitle, Icon::Critical, QStringLiteral("Text2"), QStringLiteral("Text3")},
                           job.StartStationValue, job.EndStationValue)) {
    return *refused;
  }
  return job;
}

// Starts from the shared records and overwrites what the job decides. A field not assigned here,
// such as the paper size of a listed paper, keeps the value it had in the shared records.
DrawingRunRecords RecordsOfJob(const LargeDrawingJob& j, ConstDrawingState shared) {
  DrawingRunRecords r{shared.job, shared.current, shared.drawing};
  JobParameters& job = r.job;
  job.SourceFileName = j.SourceFileName;
  job.DxfFileName = j.DxfFileName;
  job.FileFilterCode = j.FileFilterCode;
  job.StationKindFlag = j.StationKindFlag;
  job.StartStationText = j.StartStationText;
  job.EndStationText = j.EndStationText;
  job.StartStationValue = j.StartStationValue;
  job.EndStationValue = j.EndStationValue;
  job.ParameterCount = j.ParameterCount;
  DrawingOptions& d = r.drawing;
  const DrawingSheet& s = j.sheet;
  d.PaperName = s.PaperName;
  d.SheetOrientation = s.Portrait ? QStringLiteral("z") : QStringLiteral("h");
  if (s.PaperName == QLatin1String("zdy")) {
    // The run reads a custom paper in centimetres, as the boxes hold it.
    d.PaperWidth = static_cast<float>(s.PaperWidthCm);
    d.PaperHeight = static_cast<float>(s.PaperHeightCm);
  }
  d.PageRows = s.PageRows;
  d.PageColumns = s.PageColumns;
  d.PageNumber = s.PageNumber;
  d.PageCountMode = s.TypedTotal ? PageTotal::Typed : PageTotal::Counted;
  // Left alone when the pages are counted, so a total found here in that mode is an earlier one
  // and not this job's.
  if (s.TypedTotal) d.TotalPages = s.TotalPages;
  // The scales become whole numbers here, with halves going to the even neighbour: 200.5 gives 200
  // and 201.5 gives 202.
  d.PreviewScaleV = RoundHalfEvenToInt32(s.VerticalScale);
  d.PreviewScaleH = RoundHalfEvenToInt32(s.HorizontalScale);
  d.SheetDrawLength = j.PageLength;
  // From here on several record names do not tell their use: ProfileOptionValue carries the base
  // raise, GsOptionFlag the coordinate labels, CheckOptionFlag the fill and ProfileFlag the sheet
  // of its own. Follow the assignments when tracing a setting into the run.
  d.ProfileOptionValue = j.BaseRaise;
  d.GsOptionFlag = j.CoordinateLabels;
  d.TitleBlockFlag = j.TitleBlock;
  d.CheckOptionFlag = j.Fill;
  d.OuterFrameFlag = j.OuterFrame;
  d.ProfileFlag = j.OwnSheet;
  d.VerticalLineStyle = j.VerticalLineStyle;
  d.FlowRelationCode = j.FlowRelationCode;
  d.LeftRightBasis = j.LeftRightBasis;
  return r;
}

}  // namespace velmora
