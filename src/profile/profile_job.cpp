/*
 * Turns what was typed in the two profile windows into checked jobs, and those jobs into the
 * records a drawing run works on. The small readers at the top parse one box each and give back
 * either nothing or a refusal carrying message, title, icon and box name. The two Make functions
 * call them in a fixed order, return the first refusal they meet, and hand out a job once all
 * checks have passed. RecordsOfJob then copies the shared records and lays the job's values over
 * the copy, so the shared ones stay as they were. A new setting therefore has to be carried
 * through both steps: boxes to job, then job to records.
 */
#include "profile/profile_job.h"

#include <limits>

#include "drawing/choice_words.h"
#include "drawing/page_finishing.h"
#include "drawing/title_block.h"
#include "fieldcalc/drawing_section_reader.h"
#include "profile/single_profile.h"
#include "fieldcalc/profile_section_reader.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

// The usual message titles of the two windows; a few refusals below, such as those about a missing
// flow relation or the single profile's stations, carry a title of their own instead.
const QString kProfileTitle = QStringLiteral("绘制纵断图错误信息提示");
const QString kSingleTitle = QStringLiteral("绘制单一纵断图错误信息提示");

// Builds a refusal tied to a box, whose control name goes in the last field. Refusals written out
// as a braced list with an empty last field point at no box.
BoxRefusal At(const char* box, const QString& text, const QString& title, Icon icon = Icon::Critical) {
  return {text, title, icon, QString::fromLatin1(box)};
}

// A box read whole (a typo is no number, never its leading digits), halves to even, as the 16-bit
// field it fills.
std::optional<BoxRefusal> Int16Text(const QString& text, const char* box, const QString& name, int16_t& out,
                                    const QString& title) {
  const std::optional<double> n = BoxValue(text);
  if (!n) return At(box, name + QStringLiteral("不是数字，请重新输入！"), title);
  bool ok = true;
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The result is held in a local
  // until ok is known, which leaves out unchanged on a refusal.
  const int16_t v = RoundHalfEvenToInt16(*n, &ok);
  if (!ok) return At(box, name + QStringLiteral("超出了-32768到32767的范围，请重新输入！"), title);
  out = v;
  return std::nullopt;
}

// 图形行数 or 图形列数 by its declaration (SheetGridBounds): a typo is named as one, any other value
// outside 1 to 32767 (no columns, a negative or fractional row count) by the range it takes.
std::optional<BoxRefusal> GridText(const QString& text, const char* box, const QString& name, int16_t& out,
                                   const QString& title) {
  const std::optional<double> n = BoxValue(text);
  if (!n) return At(box, name + QStringLiteral("不是数字，请重新输入！"), title);
  // The name does two jobs: it picks the bounds and appears in the message, so a caller must pass
  // the very wording SheetGridBounds knows.
  const BoxBounds bounds = SheetGridBounds(name);
  if (!WithinBounds(*n, bounds)) return At(box, BoundsRefusal(bounds), title);
  // The bounds test has to come before this cast: it has already turned away fractions and values
  // too large for 16 bits, so nothing is cut off here.
  out = static_cast<int16_t>(*n);
  return std::nullopt;
}

// A scale's denominator: a 32-bit whole number above 0.
std::optional<BoxRefusal> ScaleText(const QString& text, const char* box, const QString& name, int32_t& out,
                                    const QString& title) {
  const std::optional<double> n = BoxValue(text);
  if (!n) return At(box, name + QStringLiteral("不是数字，请重新输入！"), title);
  bool ok = true;
  const int32_t v = RoundHalfEvenToInt32(*n, &ok);
  if (!ok) return At(box, name + QStringLiteral("超出了范围，请重新输入！"), title);
  // Tested on the rounded value, not the typed one: 0.4 is above zero but rounds to 0 and is
  // refused here, while 1.5 is taken as 2.
  if (v <= 0) return At(box, name + QStringLiteral("必须大于0，请重新输入！"), title);
  out = v;
  return std::nullopt;
}

// A box any number may stand in, named as no number otherwise.
std::optional<BoxRefusal> NumberText(const QString& text, const char16_t* name, double& out, const QString& title) {
  const std::optional<double> v = BoxValue(text);
  // Quotes an excerpt of what was typed, since this refusal names no box that could show the user
  // where the typo stands.
  if (!v) return BoxRefusal{QString::fromUtf16(name) + QStringLiteral("不是数字：") + ShortExcerpt(text), title, Icon::Critical, {}};
  out = *v;
  return std::nullopt;
}

// 当前页数: a typo is named as one, any other value outside its domain by the range it takes.
std::optional<BoxRefusal> PageNumberText(const QString& text, const char* box, int16_t& out, const QString& title) {
  const std::optional<double> n = BoxValue(text);
  if (!n) return At(box, QStringLiteral("当前页数不是数字，请重新输入！"), title);
  if (!WithinBounds(*n, PageNumberBounds())) return At(box, BoundsRefusal(PageNumberBounds()), title);
  // As with the grid counts, the cast relies on the bounds test just above having passed.
  out = static_cast<int16_t>(*n);
  return std::nullopt;
}

// A name that already has the ending comes back exactly as given, blanks included; otherwise it is
// trimmed and the ending added. Another ending is kept, not replaced: "a.txt" becomes "a.txt.dxf".
QString WithDxfExtension(const QString& name) {
  return HasExtension(name, u".dxf") ? name : TrimBlanks(name) + QStringLiteral(".dxf");
}

}  // namespace

// Pairs bounds with the member holding the box's text, so a caller can check a box without knowing
// its rule. The total is the one entry that depends on another box.
std::vector<BoundedBox<SheetBoxes>> ProfileBoundedBoxes(const SheetBoxes& sheet) {
  // An unreadable first number counts as 1 here, so a typed total still gets bounds while that box
  // holds a typo.
  const double first = BoxValue(sheet.PageNumberText).value_or(1);
  std::vector<BoundedBox<SheetBoxes>> bounded{{SheetGridBounds(QStringLiteral("图形行数")), &SheetBoxes::PageRowsText},
                                              {SheetGridBounds(QStringLiteral("图形列数")), &SheetBoxes::PageColumnsText},
                                              {PageNumberBounds(), &SheetBoxes::PageNumberText}};
  // The total's bounds are derived from the first sheet's number: with "3" in that box they come
  // from TypedTotalBounds(3). A first number outside its own domain gives no usable start, so the
  // total is left off the list, as it is when the sheets are counted.
  if (sheet.typedTotal && WithinBounds(first, PageNumberBounds())) {
    bounded.push_back({TypedTotalBounds(static_cast<long long>(first)), &SheetBoxes::TotalPagesText});
  }
  return bounded;
}

// Built at the first call and shared by later ones, so the returned reference stays valid. The
// last two entries name the same control, Check7.
const WindowModes& ProfileWindowModes() {
  static const WindowModes modes = {
      {"source_ccl", "Combo1=标准横断面数据成果（*.ccl）", "reader"},
      {"source_tongyongtxt", "Combo1=通用格式横断面数据成果（*.txt）", "reader"},
      {"source_nkyhd", "Combo1=vu横断面数据格式成果（*.hd）", "reader"},
      {"drawing_alone", "Check7", "outputs"},
      {"report_table", "Check7", "outputs"},
  };
  return modes;
}

// The order of the checks decides which message a user with several wrong boxes sees first. The
// job is filled after the last check, so no half-filled one can leave this function.
Made<ProfileDrawingJob> MakeProfileDrawingJob(const ProfileDrawingBoxes& b) {
  const QString& title = kProfileTitle;
  if (b.SourceFileText.isEmpty()) return BoxRefusal{QStringLiteral("文件名选择数据文件。"), title, Icon::None, {}};
  const SheetBoxes& s = b.sheet;
  if (s.typedTotal && s.TotalPagesText.isEmpty()) return At("Text9", QStringLiteral("请输入总图数"), title, Icon::None);
  // With 基点自动读 the box is emptied: the run finds the base itself.
  const QString baseText = b.baseAuto ? QString() : b.BaseElevationText;
  // A typed 0 is answered like a missing base. A typo gives no value, which is unequal to 0.0, so
  // it passes here and is named as no number by Int16Text further down.
  if (!b.baseAuto && BoxValue(baseText) == 0.0) return At("Text7", QStringLiteral("没有输入高程基点"), title);

  ProfileDrawingJob job;
  DrawingSheet& sheet = job.sheet;
  int16_t rows = 0, columns = 0, first = 0, pages = 0;
  int32_t vertical = 0, horizontal = 0;
  if (auto r = GridText(s.PageRowsText, "Text3", QStringLiteral("图形行数"), rows, title)) return *r;
  if (auto r = GridText(s.PageColumnsText, "Text4", QStringLiteral("图形列数"), columns, title)) return *r;
  if (auto r = ScaleText(s.VerticalScaleText, "Text5", QStringLiteral("竖向比例"), vertical, title)) return *r;
  if (auto r = ScaleText(s.HorizontalScaleText, "Text6", QStringLiteral("横向比例"), horizontal, title)) return *r;
  if (auto r = Int16Text(baseText, "Text7", QStringLiteral("高程基点"), job.BaseElevation, title)) return *r;
  if (s.typedTotal) {
    if (auto r = Int16Text(s.TotalPagesText, "Text9", QStringLiteral("总 图 数"), pages, title)) return *r;
  }
  if (auto r = PageNumberText(s.PageNumberText, "Text10", first, title)) return *r;
  // The first sheet's number and a typed total as every drawing bounds them.
  if (const QString why = PageBoxesRefusal(first, std::nullopt); !why.isEmpty()) return At("Text10", why, title);
  // A total consisting of blanks counts as none for the comparison below, although the isEmpty
  // test above lets it by.
  const bool totalTyped = s.typedTotal && !s.TotalPagesText.trimmed().isEmpty();
  // The first number has already passed on its own, so a refusal at this point concerns the total
  // and is tied to the total's box.
  if (const QString why = PageBoxesRefusal(first, totalTyped ? std::optional<double>(pages) : std::nullopt); !why.isEmpty()) {
    return At("Text9", why, title);
  }
  double raise = 0, count = 0;
  if (auto r = NumberText(s.BaseRaiseText, u"基点超高", raise, title)) return *r;
  if (auto r = NumberText(s.ParameterCountText, u"参数个数", count, title)) return *r;
  // The end station must be given, but an empty start passes. Neither text is parsed here, unlike
  // in MakeSingleProfileJob, which reads the range before it returns.
  if (b.EndStationText.isEmpty()) return At("Text2", QStringLiteral("没有输入终点桩号"), title);
  if (b.LeftRightBasis.isEmpty()) {
    return BoxRefusal{QStringLiteral("没有选择水流与前进的关系"), QStringLiteral("纵断错误提示"), Icon::Critical, {}};
  }
  if (auto r = SurveyDateRefusal(b.SurveyDateText, b.titleBlock, title, QStringLiteral("Text14"))) return *r;

  sheet.PageRows = rows;
  sheet.PageColumns = columns;
  sheet.VerticalScale = vertical;
  sheet.HorizontalScale = horizontal;
  sheet.TypedTotal = s.typedTotal;
  // Stays 0 when the sheets are counted; RecordsOfJob then leaves the value out.
  sheet.TotalPages = pages;
  sheet.PageNumber = first;
  // Read as double and narrowed to float, as is the raise below, so about seven significant digits
  // remain.
  sheet.ParameterCount = static_cast<float>(count);
  job.BaseRaise = static_cast<float>(raise);
  job.SourceFileName = b.SourceFileText;
  job.DxfFileName = WithDxfExtension(b.DxfFileText);
  job.SourceLayoutCodeP = ProfileSourceLayout(b.SourceLayoutCodeP);
  job.StartStationText = b.StartStationText;
  job.EndStationText = b.EndStationText;
  job.SurveyDate = b.SurveyDateText;
  // This and the next two lines turn the window's words into the enumerations the run uses, so the
  // job no longer depends on the wording of the choices.
  job.ProfileRowKind = ProfileSidesOfWord(b.ProfileRowKind);
  job.LeftRightBasis = ProfileFlowRelationOfWord(b.LeftRightBasis);
  job.FlowRelationCode = SideBasisOfWord(b.FlowRelationCode);
  job.TitleBlock = b.titleBlock;
  job.AddedPoints = b.addedPoints;
  job.GridLines = b.gridLines;
  job.OuterFrame = b.outerFrame;
  job.SingleSheet = b.singleSheet;
  job.BaseAuto = b.baseAuto;
  job.ReportTable = b.reportTable;
  return job;
}

// The source is asked first: a reclamation file has its style whatever line kind is set. For a
// text source the line kind decides, and a kind other than Grid or Lines, such as Plain, gives no
// style, which the caller must be ready for.
std::optional<SingleProfileStyle> SingleProfileJob::style() const {
  if (SourceLayoutCodeP == SingleProfileSource::Reclamation) return SingleProfileStyle::Reclamation;
  if (VerticalLineStyle == VerticalLineKind::Grid) return SingleProfileStyle::Grid;
  if (VerticalLineStyle == VerticalLineKind::Lines) return SingleProfileStyle::Lines;
  return std::nullopt;
}

// Fills n box by box and returns nothing on success. After a refusal n holds the values read up to
// that point, so it must not be used then.
std::optional<BoxRefusal> ReadSingleProfileNumbers(const SingleProfileBoxes& b, SingleProfileNumbers& n) {
  const QString& title = kSingleTitle;
  const SheetBoxes& s = b.sheet;
  if (auto r = GridText(s.PageRowsText, "Text3", QStringLiteral("图形行数"), n.PageRows, title)) return r;
  if (auto r = GridText(s.PageColumnsText, "Text4", QStringLiteral("图形列数"), n.PageColumns, title)) return r;
  // Text5 is the horizontal scale and Text6 the vertical one here, the reverse of the other
  // window; box names cannot be copied between the two functions.
  if (auto r = ScaleText(s.HorizontalScaleText, "Text5", QStringLiteral("横向比例"), n.HorizontalScale, title)) return r;
  if (auto r = ScaleText(s.VerticalScaleText, "Text6", QStringLiteral("竖向比例"), n.VerticalScale, title)) return r;
  if (auto r = Int16Text(s.TotalPagesText, "Text7", QStringLiteral("总图数"), n.TotalPages, title)) return r;
  if (auto r = PageNumberText(s.PageNumberText, "Text8", n.PageNumber, title)) return r;
  if (auto r = Int16Text(s.BaseRaiseText, "Text10", QStringLiteral("基点超高"), n.BaseRaise, title)) return r;
  // The first sheet's number and a typed total as every drawing bounds them (an empty total is
  // asked for by OK itself).
  if (const QString why = PageBoxesRefusal(n.PageNumber, std::nullopt); !why.isEmpty()) return At("Text8", why, title);
  const bool totalTyped = s.typedTotal && !s.TotalPagesText.trimmed().isEmpty();
  // Same two-step test as in MakeProfileDrawingJob: the first number alone, then together with the
  // total, so that each refusal points at the right box.
  if (const QString why = PageBoxesRefusal(n.PageNumber, totalTyped ? std::optional<double>(n.TotalPages) : std::nullopt);
      !why.isEmpty()) {
    return At("Text7", why, title);
  }
  // A typo reads NaN, refused with the page length's own message.
  n.SheetLength = BoxValue(b.SheetLengthText).value_or(std::numeric_limits<double>::quiet_NaN());
  // Written as "not above 0" because comparisons with NaN are false: "abc" reads NaN, NaN > 0 is
  // false, and the negation refuses it. A test for <= 0 would let it through.
  if (!(n.SheetLength > 0)) return At("Text9", QStringLiteral("页长(mm)必须大于0，请重新输入！"), title);
  return std::nullopt;
}

// The three entries match the three results of SingleProfileJob::style(): line kind decides
// between the first two, the source alone gives the third.
const WindowModes& SingleProfileWindowModes() {
  static const WindowModes modes = {
      {"grid", "Combo2=常规格式单一纵断（.txt）+Option5", "worker"},
      {"lines", "Combo2=常规格式单一纵断（.txt）+Option6", "worker"},
      {"reclamation", "Combo2=vu格式单一纵断（.zd）", "worker"},
  };
  return modes;
}

Made<SingleProfileJob> MakeSingleProfileJob(const SingleProfileBoxes& b) {
  const QString& title = kSingleTitle;
  if (b.SourceFileText.isEmpty()) return BoxRefusal{QStringLiteral("文件名选择数据文件。"), title, Icon::None, {}};
  const SheetBoxes& s = b.sheet;
  SingleProfileNumbers n;
  // Runs before the two tests on the total, so a typo in any numeric box is reported ahead of a
  // missing total; MakeProfileDrawingJob asks for the total first.
  if (std::optional<BoxRefusal> refused = ReadSingleProfileNumbers(b, n)) return *refused;
  // The count box's rules put the focus on the page length, as the window always did.
  if (s.typedTotal && s.TotalPagesText.isEmpty()) return At("Text9", QStringLiteral("总图数不默认，需要输入总图数"), title);
  // The opposite case is refused as well: a total left in the box while the sheets are counted is
  // not silently ignored.
  if (!s.typedTotal && !s.TotalPagesText.isEmpty()) {
    return At("Text9", QStringLiteral("总图数已默认，不需输入总图数"), title, Icon::Information);
  }
  if (b.EndStationText.isEmpty()) return At("Text2", QStringLiteral("没有输入终点桩号"), QStringLiteral("单一纵断错误提示"));
  if (auto r = SurveyDateRefusal(b.SurveyDateText, b.titleBlock, title, QStringLiteral("Text21"))) return *r;

  SingleProfileJob job;
  DrawingSheet& sheet = job.sheet;
  sheet.PageRows = n.PageRows;
  sheet.PageColumns = n.PageColumns;
  sheet.HorizontalScale = n.HorizontalScale;
  sheet.VerticalScale = n.VerticalScale;
  sheet.TypedTotal = s.typedTotal;
  sheet.TotalPages = n.TotalPages;
  sheet.PageNumber = n.PageNumber;
  sheet.PaperName = s.PaperName;
  sheet.Portrait = s.portrait;
  // The typed width and height matter for this paper name alone; with another name the job's
  // fields keep their defaults. A size that cannot be read becomes 0 here.
  if (s.PaperName == QLatin1String("zdy")) {
    sheet.PaperWidthCm = BoxValue(s.PaperWidthText).value_or(0);
    sheet.PaperHeightCm = BoxValue(s.PaperHeightText).value_or(0);
  }
  // The raise as typed: the 16-bit reading above only bounds it.
  job.BaseRaise = static_cast<float>(BoxValue(s.BaseRaiseText).value_or(0));
  job.SheetLength = static_cast<float>(n.SheetLength);
  job.SourceFileName = b.SourceFileText;
  // Trimmed beforehand because WithDxfExtension returns a name that has the ending untouched.
  job.DxfFileName = WithDxfExtension(TrimBlanks(b.DxfFileText));
  job.SourceLayoutCodeP = b.reclamationFile ? SingleProfileSource::Reclamation : SingleProfileSource::Text;
  job.StandardStations = b.standardStations;
  job.StartStationText = b.StartStationText;
  job.EndStationText = b.EndStationText;
  job.SurveyDate = b.SurveyDateText;
  job.TitleBlock = b.titleBlock;
  job.SingleSheet = b.singleSheet;
  job.OuterFrame = b.outerFrame;
  job.VerticalLineStyle = b.VerticalLineStyle;
  // The range is read once, here, as the run used to read it before it drew.
  if (const std::optional<BoxRefusal> refused =
          ReadStationBoxes(job.StartStationText, job.EndStationText, SingleProfileStationReading(b.standardStations),
                           {QStringLiteral("绘单一纵断图错误提示"), Icon::Critical, QStringLiteral("Text1"), QStringLiteral("Text2")},
                           job.StartStationValue, job.EndStationValue)) {
    // The station values are written straight into the job by the call above; returning the
    // refusal drops that job, so values from a rejected range go no further.
    return *refused;
  }
  return job;
}

// Starts from copies of the shared records, so a field not assigned below keeps its shared value.
// Whatever the run must take from the window has to be set here.
ProfileRunRecords RecordsOfJob(const ProfileDrawingJob& j, ConstProfileState shared) {
  ProfileRunRecords r{{shared.job, shared.current, shared.drawing}, shared.check};
  r.job.SourceFileName = j.SourceFileName;
  r.job.DxfFileName = j.DxfFileName;
  r.job.SourceLayoutCodeP = j.SourceLayoutCodeP;
  r.job.StartStationText = j.StartStationText;
  r.job.EndStationText = j.EndStationText;
  DrawingOptions& d = r.drawing;
  d.ProfileFlag = j.SingleSheet;
  d.OuterFrameFlag = j.OuterFrame;
  d.ProfileCsvFlag = j.ReportTable;
  // This job knows two line kinds only; Lines comes from the single profile's job.
  d.VerticalLineStyle = j.GridLines ? VerticalLineKind::Grid : VerticalLineKind::Plain;
  d.PageCountMode = j.sheet.TypedTotal ? PageTotal::Typed : PageTotal::Counted;
  d.TitleBlockFlag = j.TitleBlock;
  d.AddedPointsFlag = j.AddedPoints;
  d.BaseAutoFlag = j.BaseAuto;
  d.GroundPointSide = j.FlowRelationCode;
  d.ProfileFlowRelation = j.LeftRightBasis;
  d.ProfileRowKind = j.ProfileRowKind;
  d.PageRows = j.sheet.PageRows;
  d.PageColumns = j.sheet.PageColumns;
  d.DrawingStyleNumber = j.BaseElevation;
  d.ProfileOptionValue = j.BaseRaise;
  // With counted sheets the copy keeps the shared total, and PageCountMode tells the run which way
  // the total is found.
  if (j.sheet.TypedTotal) d.TotalPages = j.sheet.TotalPages;
  d.PageNumber = j.sheet.PageNumber;
  // MakeProfileDrawingJob has let through whole scales above 0 only, so the cast drops no fraction
  // from a job made there.
  r.check.PreviewScaleV = static_cast<int32_t>(j.sheet.VerticalScale);
  r.check.PreviewScaleH = static_cast<int32_t>(j.sheet.HorizontalScale);
  r.job.SheetParameterCount = j.sheet.ParameterCount;
  return r;
}

// The single profile's counterpart. Its stations go over both as text and as the numbers already
// read, so the records carry the range that was checked.
ProfileRunRecords RecordsOfJob(const SingleProfileJob& j, ConstProfileState shared) {
  ProfileRunRecords r{{shared.job, shared.current, shared.drawing}, shared.check};
  r.job.SourceFileName = j.SourceFileName;
  r.job.DxfFileName = j.DxfFileName;
  r.job.StationKindFlag = j.StandardStations ? StationFormKind::Standard : StationFormKind::Numbered;
  r.job.StartStationText = j.StartStationText;
  r.job.EndStationText = j.EndStationText;
  r.job.StartStationValue = j.StartStationValue;
  r.job.EndStationValue = j.EndStationValue;
  DrawingOptions& d = r.drawing;
  d.OuterFrameFlag = j.OuterFrame;
  d.SheetOrientation = j.sheet.Portrait ? QStringLiteral("z") : QStringLiteral("h");
  d.PageCountMode = j.sheet.TypedTotal ? PageTotal::Typed : PageTotal::Counted;
  d.ProfileFlag = j.SingleSheet;
  d.TitleBlockFlag = j.TitleBlock;
  d.VerticalLineStyle = j.VerticalLineStyle;
  d.PaperName = j.sheet.PaperName;
  // For other paper names the copy keeps the shared sizes. The centimetre figures are stored as
  // they are, without conversion.
  if (j.sheet.PaperName == QLatin1String("zdy")) {
    d.PaperWidth = static_cast<float>(j.sheet.PaperWidthCm);
    d.PaperHeight = static_cast<float>(j.sheet.PaperHeightCm);
  }
  d.PageRows = j.sheet.PageRows;
  d.PageColumns = j.sheet.PageColumns;
  // Set in either mode, unlike in the other RecordsOfJob; PageCountMode above says whether it is a
  // typed total.
  d.TotalPages = j.sheet.TotalPages;
  d.PageNumber = j.sheet.PageNumber;
  d.SheetDrawLength = j.SheetLength;
  d.ProfileOptionValue = j.BaseRaise;
  r.check.PreviewScaleH = static_cast<int32_t>(j.sheet.HorizontalScale);
  r.check.PreviewScaleV = static_cast<int32_t>(j.sheet.VerticalScale);
  return r;
}

}  // namespace velmora
