/*
 * Draws one of three title blocks into a DXF drawing from constexpr tables, so a block's look is
 * data and not code. Each style has a table of lines and a table of texts, both in millimetres
 * from the block's lower left corner. The style procedures add origin and offset to get that
 * corner and hand their two tables to DrawBlock, which writes first the lines and then the texts
 * in table order, resolving content and text style entry by entry. TitleBlockForStyle picks the
 * procedure by number. The survey date functions at the end measure a date against the narrowest
 * date cell of these same tables.
 */
#include "drawing/title_block.h"

#include "platform/text_util.h"
#include "shell/title_block_files.h"

#include <array>
#include <cmath>

namespace velmora {
namespace {

using F = TitleBlockFields;

// The entity writer of a text.
enum class Writer { Text80, TextHz, TextNarrow, Aligned, Text3D };
// Where a text's style comes from.
enum class Style { Text, Number, Hztxt, HT };
// What a text shows.
enum class Source { Field, Literal, VerticalScale, HorizontalScale, SheetTitle };

// One entry of a text table. Of field and literal at most one is set, and source decides which of
// them TextOf reads, so the entries are built through the three helpers below, which keep the two
// in step.
struct BlockText {
  Writer writer;
  // Insertion point relative to the block's lower left corner, and text height, in millimetres.
  double dx, dy, height;
  Source source;
  TitleBlockText field;   // Source::Field
  const char16_t* literal;  // Source::Literal
  Style style;
  // Handed to the entity writer unchanged.
  int justification;
  bool trimmed;  // style 1 trims only its drawing title; styles 2 and 3 trim every text
};

// Entry whose text is a member of TitleBlockFields, kept as a pointer to member so that the table
// can be constexpr and is bound to a record only when a block is drawn.
constexpr BlockText Field(Writer w, double dx, double dy, double h, TitleBlockText f, Style s, int j = 0,
                          bool trimmed = true) {
  return {w, dx, dy, h, Source::Field, f, nullptr, s, j, trimmed};
}
// Entry with a fixed text. The pointer is stored and not the characters, so the text has to live
// as long as the table, as a string literal does.
constexpr BlockText Literal(Writer w, double dx, double dy, double h, const char16_t* text, Style s) {
  return {w, dx, dy, h, Source::Literal, nullptr, text, s, 0, true};
}
// Entry for a scale or the sheet title. Both pointers stay null, so source must be neither Field
// nor Literal: TextOf would otherwise read through a null pointer.
constexpr BlockText Other(Writer w, double dx, double dy, double h, Source source, Style s, int j = 0,
                          bool trimmed = true) {
  return {w, dx, dy, h, source, nullptr, nullptr, s, j, trimmed};
}

// ---- Style 1: 120 x 60 mm, five signature rows of 8 mm and the certificate row ----------------

constexpr std::array<TitleBlockLine, 17> kLines1{{
    {0, 60, 120, 60},  {0, 48, 120, 48}, {0, 40, 50, 40},  {90, 40, 120, 40}, {0, 32, 120, 32},
    {0, 24, 50, 24},   {0, 16, 120, 16}, {0, 8, 120, 8},   {0, 0, 0, 60},     {16, 0, 16, 48},
    {35, 8, 35, 48},   {50, 0, 50, 48},  {65, 0, 65, 16},  {0, 24, 48, 24},   {85, 8, 85, 16},
    {100, 8, 100, 16}, {90, 32, 90, 48},
}};
// Line 14 lies on line 6; both are drawn.

constexpr Writer T80 = Writer::Text80, Hz = Writer::TextHz, Narrow = Writer::TextNarrow, Al = Writer::Aligned,
                 T3D = Writer::Text3D;
// Txt and Num stand for the styles the caller passes in, HzS and HT for names fixed in StyleOf.
constexpr Style Txt = Style::Text, Num = Style::Number, HzS = Style::Hztxt, HT = Style::HT;
// Passed for `trimmed`, to write a text with its blanks kept.
constexpr bool Asis = false;

// The signature texts sit 1 mm above the line under their row: the lines at 40, 32, 24, 16 and 8
// give y = 41, 33, 25, 17 and 9, with the label at x = 2 and the name at x = 17, just right of the
// line at 16. Keep the array size equal to the number of entries. With a larger size the rest
// would be zero-filled, that is Source::Field with a null member pointer, which TextOf would then
// read through.
constexpr std::array<BlockText, 30> kTexts1{{
    Field(T3D, 60, 50, 8, &F::TbUnit, Txt, 1, Asis),
    Field(Hz, 2, 41, 5, &F::TbSign2Label, HzS, 0, Asis),
    Field(Hz, 17, 41, 5, &F::TbSign2Name, HzS, 0, Asis),
    Field(Hz, 2, 33, 5, &F::TbSign4Label, HzS, 0, Asis),
    Field(Hz, 17, 33, 5, &F::TbSign4Name, HzS, 0, Asis),
    Field(Hz, 2, 25, 5, &F::TbSign5Label, HzS, 0, Asis),
    Field(Hz, 17, 25, 5, &F::TbSign5Name, HzS, 0, Asis),
    Field(Hz, 2, 17, 5, &F::TbSign8Label, HzS, 0, Asis),
    Field(Hz, 17, 17, 5, &F::TbSign8Name, HzS, 0, Asis),
    Field(Hz, 2, 9, 5, &F::TbSign6Label, HzS, 0, Asis),
    Field(Hz, 17, 9, 5, &F::TbSign6Name, HzS, 0, Asis),
    Field(T80, 2, 3, 3, &F::TbCertLabel, Txt, 0, Asis),
    Field(T80, 17, 3, 3, &F::TbCertNumber, Txt, 0, Asis),
    Field(T80, 95, 41, 5, &F::TbProjectName, Txt, 0, Asis),
    Field(T80, 110, 41, 5, &F::TbStageLabel, Txt, 0, Asis),
    Field(T80, 95, 33, 5, &F::TbStage, Txt, 0, Asis),
    Field(T80, 110, 33, 5, &F::TbPartLabel, Txt, 0, Asis),
    Literal(T80, 53, 9, 5, u"比例", Txt),
    Literal(T80, 66, 12, 2, u"距离 1:", Txt),
    Other(Narrow, 71, 12, 2, Source::HorizontalScale, Num, 0, Asis),
    Literal(T80, 66, 9, 2, u"高程 1:", Txt),
    Other(Narrow, 71, 9, 2, Source::VerticalScale, Num, 0, Asis),
    Literal(T80, 87, 9, 5, u"日期", Txt),
    Field(T80, 101, 10, 3, &F::TbDate, Num, 0, Asis),
    Literal(T80, 53, 1, 5, u"图号", Txt),
    Field(T80, 69, 1, 5, &F::TbDrawingNo, Txt, 0, Asis),
    Field(Al, 60, 40, 4, &F::TbSpare1, Txt, 1, Asis),
    Field(Al, 60, 35, 4, &F::TbSpare2, Txt, 1, Asis),
    Field(Hz, 78, 37, 5, &F::TbProjectLabel, HzS, 0, Asis),
    Field(T3D, 80, 19, 6, &F::TbDrawingTitle, Txt, 1),
}};

// ---- Style 2: 120 x 61 mm, signature rows of 6.125 mm ------------------------------------------
// The second row line sits at 12.252, not 12.25, and so does every line that ends on it: drawings
// made so far carry it, and a sheet compared with them must match.

constexpr std::array<TitleBlockLine, 18> kLines2{{
    {0, 61, 120, 61},      {0, 49, 120, 49},         {0, 42.875, 50, 42.875}, {90, 42.875, 120, 42.875},
    {0, 36.75, 120, 36.75}, {0, 30.625, 50, 30.625}, {0, 24.5, 50, 24.5},     {0, 18.375, 50, 18.375},
    {0, 12.252, 120, 12.252}, {0, 6.125, 120, 6.125}, {0, 0, 0, 61},          {18, 0, 18, 49},
    {40, 6.125, 40, 49},   {50, 0, 50, 49},          {58, 0, 58, 12.252},     {75, 0, 75, 12.252},
    {90, 0, 90, 12.252},   {90, 36.75, 90, 49},
}};

// Baselines lie about 1 mm above their row line, for example 43.8 over 42.875 and 13.2 over
// 12.252. A line moved in kLines2 therefore needs its texts moved here by hand, as nothing ties
// the two tables together. No entry uses Style::Number or the vertical scale, so those two
// arguments have no effect on this style.
constexpr std::array<BlockText, 34> kTexts2{{
    Field(Al, 60, 52, 5, &F::TbUnit, HT, 1),
    Field(T80, 3, 43.8, 4, &F::TbSign1Label, HzS),
    Field(T80, 20, 43.8, 4, &F::TbSign1Name, HzS),
    Field(T80, 3, 37.7, 4, &F::TbSign2Label, HzS),
    Field(T80, 20, 37.7, 4, &F::TbSign2Name, HzS),
    Field(T80, 0.25, 31.6, 4, &F::TbSign3Label, Txt),
    Field(T80, 20, 31.6, 4, &F::TbSign3Name, Txt),
    Field(T80, 3, 25.5, 4, &F::TbSign4Label, HzS),
    Field(T80, 20, 25.5, 4, &F::TbSign4Name, HzS),
    Field(T80, 3, 19.4, 4, &F::TbSign5Label, HzS),
    Field(T80, 20, 19.4, 4, &F::TbSign5Name, HzS),
    Field(T80, 3, 13.2, 4, &F::TbSign7Label, HzS),
    Field(T80, 20, 13.2, 4, &F::TbSign7Name, HzS),
    Field(T80, 3, 7.1, 4, &F::TbSign8Label, HzS),
    Field(T80, 20, 7.1, 4, &F::TbSign8Name, HzS),
    Field(T80, 2, 1, 4, &F::TbCertLabel, Txt),
    Field(T80, 20, 1.3, 3.7, &F::TbCertNumber, Txt),
    Field(T80, 51, 7.1, 4, &F::TbScaleLabel, HzS),
    Literal(T80, 62, 7.35, 2, u"1：", HzS),
    Other(T80, 65, 7.35, 2, Source::HorizontalScale, HzS),
    Field(T80, 51, 1, 4, &F::TbDateLabel, HzS),
    Field(T80, 62, 2.5, 2, &F::TbDate, Txt),
    Field(T80, 76, 7.1, 4, &F::TbJobNoLabel, Txt),
    Field(T80, 92, 7.1, 4, &F::TbJobNo, Txt),
    Field(T80, 76, 1, 4, &F::TbDrawingNoLabel, HzS),
    Field(T80, 92, 1, 4, &F::TbDrawingNo, HzS),
    Field(T80, 93, 43.8, 4, &F::TbProjectName, HzS),
    Field(T80, 110, 43.8, 4, &F::TbStageLabel, HzS),
    Field(T80, 93, 37.7, 4, &F::TbStage, HzS),
    Field(T80, 110, 37.7, 4, &F::TbPartLabel, HzS),
    Field(T80, 55, 43.8, 4, &F::TbSpare1, Txt),
    Field(T80, 55, 37.7, 4, &F::TbSpare2, Txt),
    Field(T80, 82, 40.8, 4, &F::TbProjectLabel, HzS),
    Other(T80, 60, 19, 4, Source::SheetTitle, HzS),
}};

// ---- Style 3: 120 x 61 mm, signature rows of 7 mm, both scales --------------------------------

constexpr std::array<TitleBlockLine, 20> kLines3{{
    {0, 61, 120, 61},   {0, 49, 120, 49},   {90, 42.875, 120, 42.875}, {0, 42, 50, 42},
    {50, 36.75, 120, 36.75}, {0, 35, 50, 35}, {0, 28, 50, 28},       {0, 21, 50, 21},
    {0, 14, 50, 14},    {50, 12.25, 120, 12.25}, {0, 7, 50, 7},        {50, 6.125, 120, 6.125},
    {0, 0, 0, 61},      {17, 0, 17, 49},    {40, 0, 40, 49},           {50, 0, 50, 49},
    {60, 0, 60, 12.25}, {75, 0, 75, 12.25}, {87, 0, 87, 12.25},        {90, 36.75, 90, 49},
}};

// Baselines of the signature names are 1.5 mm above the 7 mm row lines: 43.5 over 42, 36.5 over
// 35, down to 1.5 over the open bottom edge. The two scales share the cell between y = 6.125 and
// 12.25: at 2 mm high the horizontal one takes 6.8 to 8.8 and the vertical one 9.5 to 11.5. There
// is no certificate row here, and TbSpare2 is not drawn.
constexpr std::array<BlockText, 33> kTexts3{{
    Field(Al, 60, 52, 5, &F::TbUnit, HT, 1),
    Field(T80, 3, 43.5, 4, &F::TbSign1Label, HzS),
    Field(T80, 20, 43.5, 4, &F::TbSign1Name, HzS),
    Field(T80, 3, 36.5, 4, &F::TbSign2Label, HzS),
    Field(T80, 20, 36.5, 4, &F::TbSign2Name, HzS),
    Field(T80, 0.8, 29.7, 3.5, &F::TbSign3Label, Txt),
    Field(T80, 20, 29.5, 4, &F::TbSign3Name, Txt),
    Field(T80, 3, 22.5, 4, &F::TbSign4Label, HzS),
    Field(T80, 20, 22.5, 4, &F::TbSign4Name, HzS),
    Field(T80, 3, 15.5, 4, &F::TbSign5Label, HzS),
    Field(T80, 20, 15.5, 4, &F::TbSign5Name, HzS),
    Field(T80, 3, 8.5, 4, &F::TbSign7Label, HzS),
    Field(T80, 20, 8.5, 4, &F::TbSign7Name, HzS),
    Field(T80, 3, 1.5, 4, &F::TbSign8Label, HzS),
    Field(T80, 20, 1.5, 4, &F::TbSign8Name, HzS),
    Field(T80, 51, 7.1, 4, &F::TbScaleLabel, HzS),
    Literal(T80, 61, 6.8, 2, u"横1：", HzS),
    Other(T80, 66, 6.8, 2, Source::HorizontalScale, HzS),
    Literal(T80, 61, 9.5, 2, u"纵1：", HzS),
    Other(T80, 66, 9.5, 2, Source::VerticalScale, HzS),
    Field(T80, 51, 1, 4, &F::TbDateLabel, HzS),
    Field(T80, 62, 1.5, 2, &F::TbDate, Txt),
    Field(T80, 76, 7.3, 3, &F::TbJobNoLabel, Txt),
    Field(T80, 88, 7.3, 3, &F::TbJobNo, Txt),
    Field(T80, 76, 1, 4, &F::TbDrawingNoLabel, HzS),
    Field(T80, 87.5, 1.5, 2.8, &F::TbDrawingNo, HzS),
    Field(T80, 93, 43.8, 4, &F::TbProjectName, HzS),
    Field(T80, 110, 43.8, 4, &F::TbStageLabel, HzS),
    Field(T80, 93, 37.7, 4, &F::TbStage, HzS),
    Field(T80, 110, 37.7, 4, &F::TbPartLabel, HzS),
    Field(T80, 55, 40.8, 4, &F::TbSpare1, Txt),
    Field(T80, 80, 40.8, 4, &F::TbProjectLabel, HzS),
    Other(T80, 60, 19, 4, Source::SheetTitle, HzS),
}};

// A measure of the tables as the drawing code has always written it: a whole number where it has
// no fraction (so it keeps the kind of the corner it is added to), a double otherwise.
DxfValue Mm(double v) { return DxfValue::literal(v); }

// Returned by reference, so the string is a function static: it is built once and outlives each
// call.
const QString& TqLayer() {
  static const QString s = QStringLiteral("tq");
  return s;
}

// What DrawBlock needs besides the tables. All but the corner (ax, ay) are references to the
// caller's arguments, so an object of this type must not be kept beyond the call it was made for.
struct Arguments {
  const TitleBlockFields& fields;
  const DrawingRunState& run;
  const QString& numberStyle;
  const QString& textStyle;
  DxfValue ax, ay;
  const QString& verticalScaleText;
  const QString& horizontalScaleText;
};

// Resolves the source of an entry to the text to write. The result may be empty, and DrawBlock
// writes the entity all the same.
QString TextOf(const BlockText& t, const Arguments& a) {
  QString s;
  switch (t.source) {
    // Applies the entry's pointer to member to the record of this call.
    case Source::Field: s = a.fields.*t.field; break;
    case Source::Literal: s = QString::fromUtf16(t.literal); break;
    case Source::VerticalScale: s = a.verticalScaleText; break;
    case Source::HorizontalScale: s = a.horizontalScaleText; break;
    // Comes from the run state and not from the fields, so it has to be set before a block of
    // style 2 or 3 is drawn; style 1 takes TbDrawingTitle directly.
    case Source::SheetTitle: s = a.run.SheetTitleText; break;
  }
  // Trimming works on the copy in s, so the caller's fields keep their blanks.
  return t.trimmed ? TrimBlanks(s) : s;
}

// Resolves an entry's style to a name. It returns a reference either to a caller's string or to a
// function static, both of which outlive the use in DrawBlock.
const QString& StyleOf(const BlockText& t, const Arguments& a) {
  static const QString hztxt = QStringLiteral("Hztxt");
  static const QString ht = QStringLiteral("HT");
  switch (t.style) {
    case Style::Text: return a.textStyle;
    case Style::Number: return a.numberStyle;
    case Style::Hztxt: return hztxt;
    case Style::HT: return ht;
  }
  // Reached only with a value outside the enum, since the switch covers all four styles.
  return a.textStyle;
}

// The one place where table entries become entities. The order of the tables is the order in the
// drawing, so reordering entries changes the output even where the picture looks the same.
void DrawBlock(DxfWriter& dxf, std::span<const TitleBlockLine> lines, std::span<const BlockText> texts,
               const Arguments& a) {
  const QString& tq = TqLayer();
  // Each end is worked out from the corner on its own. With the corner at (10, 20), the line {0,
  // 48, 120, 48} runs from (10, 68) to (130, 68).
  for (const TitleBlockLine& l : lines) {
    dxf.WriteDxfLine(tq, a.ax + Mm(l.x1), a.ay + Mm(l.y1), a.ax + Mm(l.x2), a.ay + Mm(l.y2));
  }
  for (const BlockText& t : texts) {
    const DxfValue x = a.ax + Mm(t.dx);
    const DxfValue y = a.ay + Mm(t.dy);
    // The height goes through Mm as the offsets do, so that a whole height such as 5 is not turned
    // into a double.
    const DxfValue h = Mm(t.height);
    const QString text = TextOf(t, a);
    const QString& style = StyleOf(t, a);
    // The first four writers take the same arguments in the same order, so moving an entry between
    // them needs only another Writer value.
    switch (t.writer) {
      case Writer::Text80: dxf.WriteDxfText80(tq, x, y, h, text, style, 0, t.justification); break;
      case Writer::TextHz: dxf.WriteDxfTextHz(tq, x, y, h, text, style, 0, t.justification); break;
      case Writer::TextNarrow: dxf.WriteDxfTextNarrow(tq, x, y, h, text, style, 0, t.justification); break;
      case Writer::Aligned: dxf.WriteDxfAlignedText(tq, x, y, h, text, style, 0, t.justification); break;
      // This writer has its own argument order: an extra 0 comes before the text, there is no 0
      // after the style, and the insertion point is passed a second time at the end.
      case Writer::Text3D: dxf.WriteDxfText3D(tq, x, y, h, 0, text, style, t.justification, x, y); break;
    }
  }
}

}  // namespace

// The spans point at the constexpr tables, which have static storage, so a caller may keep them.
std::span<const TitleBlockLine> TitleBlockLines(int style) {
  switch (style) {
    case 1: return kLines1;
    case 2: return kLines2;
    case 3: return kLines3;
    default: return {};
  }
}

// Equals the y of the first line in the style's table, its top edge; the two must be changed
// together.
int TitleBlockHeight(int style) {
  switch (style) {
    case 1: return 60;
    case 2:
    case 3: return 61;
    default: return 0;
  }
}

// The four position arguments share one type and come as originX, offsetX, offsetY, originY, so
// swapped ones still compile. The sums below pair X with X and Y with Y. This is the only style
// whose table uses numberStyle, for both scales and the date.
void DrawTitleBlockStyle1(DxfWriter& dxf, const TitleBlockFields& fields, const DrawingRunState& run,
                          const QString&, const QString& numberStyle, const QString& textStyle,
                          const DxfValue& originX, const DxfValue& offsetX, const DxfValue& offsetY,
                          const DxfValue& originY, const QString& verticalScaleText,
                          const QString& horizontalScaleText) {
  DrawBlock(dxf, kLines1, kTexts1,
            {fields, run, numberStyle, textStyle, originX + offsetX, originY + offsetY, verticalScaleText,
             horizontalScaleText});
}

// Same signature as the other styles, so that TitleBlockDrawer can point to it; numberStyle and
// verticalScaleText are passed on although no entry of kTexts2 reads them.
void DrawTitleBlockStyle2(DxfWriter& dxf, const TitleBlockFields& fields, const DrawingRunState& run,
                          const QString&, const QString& numberStyle, const QString& textStyle,
                          const DxfValue& originX, const DxfValue& offsetX, const DxfValue& offsetY,
                          const DxfValue& originY, const QString& verticalScaleText,
                          const QString& horizontalScaleText) {
  DrawBlock(dxf, kLines2, kTexts2,
            {fields, run, numberStyle, textStyle, originX + offsetX, originY + offsetY, verticalScaleText,
             horizontalScaleText});
}

// Uses both scale texts; numberStyle is passed on, but no entry of kTexts3 reads it.
void DrawTitleBlockStyle3(DxfWriter& dxf, const TitleBlockFields& fields, const DrawingRunState& run,
                          const QString&, const QString& numberStyle, const QString& textStyle,
                          const DxfValue& originX, const DxfValue& offsetX, const DxfValue& offsetY,
                          const DxfValue& originY, const QString& verticalScaleText,
                          const QString& horizontalScaleText) {
  DrawBlock(dxf, kLines3, kTexts3,
            {fields, run, numberStyle, textStyle, originX + offsetX, originY + offsetY, verticalScaleText,
             horizontalScaleText});
}

// The caller has to test the result before calling through it, because style 0 gives a null
// pointer.
TitleBlockDrawer TitleBlockForStyle(int style) {
  switch (style) {
    case 1: return &DrawTitleBlockStyle1;
    case 2: return &DrawTitleBlockStyle2;
    case 3: return &DrawTitleBlockStyle3;
    default: return nullptr;
  }
}

// Adds up estimated widths per UTF-16 unit: "2012年10月15日" has 8 digits and 3 Chinese characters, 8
// * 0.6 + 3 * 1.0 = 7.8, while "2012.10.15" comes to 8 * 0.6 + 2 * 0.3 = 5.4. An empty date gives
// 0. A character stored as a surrogate pair counts twice.
double SurveyDateWidth(const QString& date) {
  double width = 0;
  for (const QChar c : date) {
    const char16_t u = c.unicode();
    const bool narrow = u == u' ' || u == u'.' || u == u',' || u == u':' || u == u'-' || u == u'/';
    // The test for 128 comes first, so full-width punctuation counts as a whole height and not as
    // 0.3.
    width += u >= 128 ? 1.0 : narrow ? 0.3 : 0.6;
  }
  return width;
}

// The limit follows from the tables. The style 1 date starts at x = 101, 3 mm high, which leaves
// 19 mm to the edge at 120, and 19 / (3 * 0.8) is about 7.9. Moving or enlarging a TbDate entry
// means working out kSurveyDateRoom again, and with it the numbers in the message.
std::optional<BoxRefusal> SurveyDateRefusal(const QString& date, bool titleBlock, const QString& title,
                                            const QString& box) {
  // 13 digits give 7.8 and pass, 14 give 8.4 and are refused; 7 Chinese characters pass with 7.0,
  // 8 do not. Blanks around the date count too, as it is measured untrimmed.
  if (!titleBlock || SurveyDateWidth(date) <= kSurveyDateRoom) return std::nullopt;
  return BoxRefusal{QStringLiteral("测量日期“%1”在图签的日期一栏中写不下：日期一栏最多写 13 个数字或 7 个汉字"
                                   "（如“2012年10月15日”），请缩短测量日期。")
                        .arg(ShortExcerpt(date)),
                    title, Icon::Critical, box};
}

}  // namespace velmora
