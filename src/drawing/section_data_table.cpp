/*
 * Prints one section's data table from constant descriptions: arrays of header items, column
 * titles and row cells are bundled into a TableVariant, which VariantFor picks by method code.
 * TableWriter then walks the chosen variant, and its draw must run first, since it sets the
 * counts, text sizes, page positions and upper limit that the other methods read. SizeOf serves
 * both the drawing and SectionDataTableHeight, so the height a caller tests is the height the
 * table is drawn with. Before each text its insertion point is also stored in the run's text
 * anchor. Positions are sums of DxfValue, so numbers keep their own precision until a writer
 * formats them.
 */
#include "drawing/section_data_table.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/drawing_state.h"
#include "drawing/large_section_sheet.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/section_layouts.h"
#include "platform/numtext.h"
#include "platform/numtext_passed.h"

namespace velmora {
namespace {

// A position or size of the tables, as the drawing code writes its literals.
DxfValue Lit(double v) { return DxfValue::literal(v); }

// ---- Header items, left to right; x and y from the table's left edge and top line.
enum class Item : unsigned char {
  Station,        // the station, WriteDxfText80, "Hztxt"
  StationNarrow,  // the station, WriteDxfTextNarrow, "Hztxt"
  Label,          // "H0=", "i=", "T=", "R=": WriteDxfTextNarrow, "ZDZ"
  HzLabel,        // "真高=", "假高=": WriteDxfText80, "Hztxt"
  N,              // the values: WriteDxfText, "ZDZ"
  // C prints the centre index. A and B print the a and b handed to DrawSectionDataTable, which are
  // not the two method keywords.
  C,
  A,
  B,
  KeywordBNumber,  // the number MethodKeywordB holds (the reader passed it whole)
  KeywordAText,    // MethodKeywordA as read
};
// The text is read only for Label and HzLabel; the other items take their value from the section
// or the writer, so their text is null.
struct HeaderItem {
  Item item;
  const char16_t* text;
  double x;
  double y;
  double height;
};

// Each label is followed by its value on the same line: b after H0=, a after i=, the point count
// after T= and the centre index after R=.
constexpr HeaderItem kLevellingHeader[] = {
    {Item::Station, nullptr, 26, 9, 2},   {Item::Label, u"H0=", 13, 5.5, 1.8}, {Item::B, nullptr, 18, 5.5, 1.8},
    {Item::Label, u"i=", 32, 5.5, 1.8},   {Item::A, nullptr, 36, 5.5, 1.8},   {Item::Label, u"T=", 13, 2.5, 1.8},
    {Item::N, nullptr, 18, 2.5, 1.8},     {Item::Label, u"R=", 32, 2.5, 1.8}, {Item::C, nullptr, 36, 2.5, 1.8}};
// Without the H0= and i= line, T= and R= stand at 3 instead of 2.5 and in the taller 2 mm text.
constexpr HeaderItem kRtkGlHeader[] = {{Item::Station, nullptr, 26, 9, 2}, {Item::Label, u"T=", 13, 3, 2},
                                       {Item::N, nullptr, 18, 3, 2},       {Item::Label, u"R=", 32, 3, 2},
                                       {Item::C, nullptr, 36, 3, 2}};
// The number after 真高= is MethodKeywordB and the one after 假高= is MethodKeywordA. The
// FalseElevation cells shift by the difference of the same two.
constexpr HeaderItem kTrueFalseHeader[] = {
    {Item::StationNarrow, nullptr, 26, 9, 2},       {Item::HzLabel, u"真高=", 13, 5.5, 1.8},
    {Item::KeywordBNumber, nullptr, 19, 5.5, 1.8},  {Item::HzLabel, u"假高=", 32, 5.5, 1.8},
    {Item::KeywordAText, nullptr, 38, 5.5, 1.8},    {Item::Label, u"T=", 13, 2.5, 1.8},
    {Item::N, nullptr, 20, 2.5, 1.8},               {Item::Label, u"R=", 32, 2.5, 1.8},
    {Item::C, nullptr, 38, 2.5, 1.8}};
// This and the next two headers share their heights and differ only in x. Their highest text ends
// at 5.5 + 2 = 7.5 mm above the top line.
constexpr HeaderItem kRtkCountHeader[] = {{Item::Station, nullptr, 25, 5.5, 2}, {Item::Label, u"T=", 20, 2.5, 2},
                                          {Item::N, nullptr, 25, 2.5, 2},       {Item::Label, u"R=", 35, 2.5, 2},
                                          {Item::C, nullptr, 39, 2.5, 2}};
constexpr HeaderItem kZdyCountHeader[] = {{Item::Station, nullptr, 28, 5.5, 2}, {Item::Label, u"T=", 20, 2.5, 2},
                                          {Item::N, nullptr, 27, 2.5, 2},       {Item::Label, u"R=", 35, 2.5, 2},
                                          {Item::C, nullptr, 41, 2.5, 2}};
constexpr HeaderItem kQjjgcCountHeader[] = {{Item::Station, nullptr, 30, 5.5, 2}, {Item::Label, u"T=", 20, 2.5, 2},
                                            {Item::N, nullptr, 27, 2.5, 2},       {Item::Label, u"R=", 35, 2.5, 2},
                                            {Item::C, nullptr, 41, 2.5, 2}};

// ---- Column titles.
struct Title {
  const char16_t* text;
  double x;
};
// Title positions are set apart from the cell positions and nothing ties the two together, so a
// column that is moved needs both its title and its cell changed.
constexpr Title kLevellingTitles[] = {{u"序号", 3}, {u"距离", 11}, {u"间距", 23}, {u"高差", 36}, {u"高程", 49}, {u"备注", 58}};
constexpr Title kRtkTitles[] = {{u"序号", 3}, {u"距离", 13}, {u"间距", 25}, {u"高程", 42}, {u"备注", 54}};
constexpr Title kQjgTitles[] = {{u"序号", 3.5}, {u"距离", 12}, {u"间距", 25}, {u"假高", 39}, {u"真高", 51}, {u"备注", 60}};
constexpr Title kZdyTitles[] = {{u"序号", 1}, {u"距离", 11}, {u"间距", 24}, {u"高程", 39}, {u"备注", 51}};
constexpr Title kQjjgcTitles[] = {{u"序号", 1}, {u"距离", 12}, {u"间距", 25}, {u"高程", 39}, {u"备注", 52}};
// Same positions as the levelling titles, but the fifth column is 高度, because its cells print the
// height above the centre point and not the elevation.
constexpr Title kSzyGlTitles[] = {{u"序号", 3}, {u"距离", 11}, {u"间距", 23}, {u"高差", 36}, {u"高度", 49}, {u"备注", 58}};
constexpr Title kRtkGlTitles[] = {{u"序号", 3}, {u"距离", 11}, {u"间距", 23}, {u"高程", 36}, {u"高度", 49}, {u"备注", 58}};

// ---- Row cells.
enum class Value : unsigned char {
  Index,            // the point number K
  Distance,
  Offset,
  Reading,
  Elevation,
  Interval,         // t(K): the spacing from the neighbour on the centre side
  RoundedInterval,  // Int(t(K) * 100 + 0.5) / 100
  FalseElevation,   // Int((elevation + A - B) * 100 + 0.5) / 100
  AboveCentre,      // elevation - elevation(C)
};
// The writer is chosen per cell because the same value is formatted differently from table to
// table: Distance goes through Num in kRtkCells, Num2 in kQygCells and Text in kQjgCells.
enum class Writer : unsigned char { Int, Num, Num2, Text };
struct Cell {
  double x;
  Value value;
  Writer writer;
};
constexpr Cell kSzyCells[] = {{3, Value::Index, Writer::Int}, {9, Value::Distance, Writer::Num},
                              {22, Value::Offset, Writer::Num}, {34, Value::Reading, Writer::Num2},
                              {45, Value::Elevation, Writer::Num2}};
constexpr Cell kRtkCells[] = {{3, Value::Index, Writer::Int}, {9, Value::Distance, Writer::Num},
                              {23, Value::Offset, Writer::Num}, {37, Value::Elevation, Writer::Num2}};
constexpr Cell kQygCells[] = {{3, Value::Index, Writer::Int}, {9, Value::Distance, Writer::Num2},
                              {23, Value::Offset, Writer::Num2}, {37, Value::Elevation, Writer::Num2}};
// The shifted elevation comes before the measured one, in the order of the titles 假高 and 真高.
constexpr Cell kQjgCells[] = {{3, Value::Index, Writer::Int}, {10, Value::Distance, Writer::Text},
                              {23, Value::Offset, Writer::Text}, {35, Value::FalseElevation, Writer::Num2},
                              {47, Value::Elevation, Writer::Num2}};
constexpr Cell kZdyCells[] = {{1, Value::Index, Writer::Int}, {9, Value::Distance, Writer::Text},
                              {23, Value::Offset, Writer::Num2}, {37, Value::Elevation, Writer::Num2}};
// The 间距 column holds the spacing to the neighbouring point here, where most tables print the
// offset from the centre stake under that title.
constexpr Cell kQjjgcCells[] = {{1, Value::Index, Writer::Int}, {9, Value::Distance, Writer::Text},
                                {23, Value::Interval, Writer::Num2}, {37, Value::Elevation, Writer::Num2}};
constexpr Cell kSjjgcCells[] = {{3, Value::Index, Writer::Text}, {9, Value::Distance, Writer::Text},
                                {22, Value::RoundedInterval, Writer::Text}, {34, Value::Reading, Writer::Num2},
                                {45, Value::Elevation, Writer::Num2}};
constexpr Cell kSzyGlCells[] = {{3, Value::Index, Writer::Int}, {9, Value::Distance, Writer::Text},
                                {22, Value::Offset, Writer::Text}, {34, Value::Reading, Writer::Num2},
                                {45, Value::AboveCentre, Writer::Num2}};
constexpr Cell kRtkGlCells[] = {{1.5, Value::Index, Writer::Text}, {7, Value::Distance, Writer::Text},
                                {20, Value::Offset, Writer::Text}, {33, Value::Elevation, Writer::Num2},
                                {46, Value::AboveCentre, Writer::Num2}};

// ---- The nine tables.
enum class Sizing : unsigned char { Metrics, Height };
// The spans point at the constant arrays above, which last as long as the program. A variant built
// on a temporary array would be left dangling.
struct TableVariant {
  Sizing sizing;
  std::span<const HeaderItem> header;
  std::span<const Title> titles;
  // Baseline of the titles above the table's top line, in mm; row 1 stands one pitch below that
  // line.
  double titleY;
  const char16_t* titleLayer;
  std::span<const Cell> cells;
  const char16_t* noCode;  // a point whose code is this has no remark
  bool skipV;              // nor one coded "V"
  double remarkX;
  // Added to the row's text height for the remark alone. The test whether a row still fits counts
  // it too.
  double remarkExtraHeight;
};

const TableVariant kSzy{Sizing::Metrics, kLevellingHeader, kLevellingTitles, 0.2, u"sj", kSzyCells, u"", true, 57, 0.2};
const TableVariant kRtk{Sizing::Height, kRtkCountHeader, kRtkTitles, 0, u"sj", kRtkCells, u"", false, 53, 0.2};
// Shares header and titles with kRtk; its cells send distance and offset through Num2 rather than
// Num.
const TableVariant kQyg{Sizing::Height, kRtkCountHeader, kRtkTitles, 0, u"sj", kQygCells, u" ", false, 53, 0.5};
const TableVariant kQjg{Sizing::Metrics, kTrueFalseHeader, kQjgTitles, 0.2, u"sj", kQjgCells, u" ", true, 60, 0.5};
const TableVariant kZdy{Sizing::Height, kZdyCountHeader, kZdyTitles, 0, u"0", kZdyCells, u" ", false, 49, 0.5};
const TableVariant kQjjgc{Sizing::Height, kQjjgcCountHeader, kQjjgcTitles, 0, u"sj", kQjjgcCells, u" ", false, 52, 0.5};
const TableVariant kSjjgc{Sizing::Metrics, kLevellingHeader, kLevellingTitles, 0.2, u"sj", kSjjgcCells, u" ", true, 57, 0.5};
const TableVariant kSzyGl{Sizing::Metrics, kLevellingHeader, kSzyGlTitles, 2, u"sj", kSzyGlCells, u" ", true, 57, 0.5};
const TableVariant kRtkGl{Sizing::Metrics, kRtkGlHeader, kRtkGlTitles, 0.2, u"sj", kRtkGlCells, u" ", true, 58, 0.5};

// The match is exact and case-sensitive, which is why "zdy" and "ZDY" both have an entry. A code
// not listed gives null, on which the callers draw nothing or report a height of 0.
const TableVariant* VariantFor(const QString& methodCode) {
  struct Entry {
    const char16_t* code;
    const TableVariant* variant;
  };
  static const Entry kEntries[] = {
      {u"SZY", &kSzy},   {u"RTK", &kRtk},     {u"DHD", &kRtk},       {u"QWG", &kRtk},       {u"nky", &kRtk},
      {u"begin", &kRtk}, {u"QYG", &kQyg},     {u"QJG", &kQjg},       {u"zdy", &kZdy},       {u"ZDY", &kZdy},
      {u"cgh", &kZdy},   {u"QJJGC", &kQjjgc}, {u"SJJGC", &kSjjgc},   {u"SZY_GL", &kSzyGl}, {u"RTK_GL", &kRtkGl},
  };
  for (const Entry& e : kEntries) {
    if (methodCode == QStringView(e.code)) return e.variant;
  }
  return nullptr;
}

// Layouts other than the standard section file put their own word (the registry's) where the table
// looks for the method keyword.
void MethodCodeFromLayout(JobParameters& job) {
  // A layout without a word of its own leaves MethodCode as the caller set it.
  if (const char* word = LayoutInfo(job.SourceLayoutCode).dataTableWord) job.MethodCode = QString::fromLatin1(word);
}

// Reads a column by point number. An index below 0 or past the end gives a shared empty element,
// so a short column or a stray centre index needs no check at the call. That element is static, so
// the returned reference stays valid.
template <typename T>
const T& At(std::span<const T> column, int i) {
  static const T empty{};
  return i >= 0 && static_cast<std::size_t>(i) < column.size() ? column[static_cast<std::size_t>(i)] : empty;
}

// The rows' text height, the pitch from row to row and the table's height below its top line, as
// draw() sizes them.
struct TableSize {
  double height = 2, pitch = 3, total = 0;
};
// Height variants keep the gap of 1 and add 5 mm under the last row: with 2 mm text and 20 points
// the pitch is 3 and the total 5 + 3 * 20 = 65, so row 20 stands 65 - 60 = 5 mm above the bottom.
// Metrics variants hand height, gap and total to PickTextMetricsByValue instead.
TableSize SizeOf(const TableVariant& table, int n) {
  TableSize size;
  double gap = 1;
  if (table.sizing == Sizing::Metrics) {
    PickTextMetricsByValue(n, size.height, gap, size.total);
  } else {
    PickTextHeightByValue(n, size.height);
  }
  size.pitch = size.height + gap;
  if (table.sizing == Sizing::Height) size.total = 5 + size.pitch * n;
  return size;
}

class TableWriter {
 public:
  // Keeps references to the table, the columns, a and b, so they must outlive the writer.
  // DrawSectionDataTable uses it as a temporary within one statement.
  TableWriter(DxfWriter& dxf, DrawingState state, const TableVariant& table, const SectionTableColumns& columns,
              const DxfValue& a, const DxfValue& b)
      : dxf_(dxf), state_(state), table_(table), columns_(columns), a_(a), b_(b) {}

  void draw(const DxfValue& leftX, const DxfValue& bottomY, double slotTop) {
    const CurrentSection& cur = state_.current;
    n_ = cur.PointCount;
    c_ = cur.CentreIndex;
    const TableSize size = SizeOf(table_, n_);
    h_ = size.height;
    pitch_ = size.pitch;
    x0_ = state_.run.PageOriginX + leftX;
    // The table is hung from its top line, found by adding the total height to the bottom edge.
    // Header and titles rise from this line and the rows descend from it.
    top_ = state_.run.PageOriginY + bottomY + DxfValue(size.total);
    // Both limits include the page origin, as the y values tested against them do. With the
    // default infinite slotTop only the page's inner frame counts.
    frameTop_ = std::min((state_.run.PageOriginY + state_.drawing.PaperHeight).number() - 10,
                         state_.run.PageOriginY.number() + slotTop);

    // Must come before the rows, whose interval cells index intervals_ without a bounds check.
    if (usesIntervals()) buildIntervals();
    for (const HeaderItem& item : table_.header) {
      if (inFrame(top_ + Lit(item.y), item.height)) header(item);
    }
    const QString titleLayer = QString::fromUtf16(table_.titleLayer);
    for (const Title& t : table_.titles) {
      if (inFrame(top_ + Lit(table_.titleY), 2)) text80(titleLayer, t.x, top_ + Lit(table_.titleY), 2, QString::fromUtf16(t.text));
    }
    for (int k = 1; k <= n_; ++k) {
      // The row is tested with the taller remark height and is kept or dropped whole. Because rows
      // run downward, a cut takes the header, titles and first rows and leaves the last ones.
      if (inFrame(top_ - DxfValue(pitch_ * k), h_ + table_.remarkExtraHeight)) row(k);
    }
  }

 private:
  // Recognises the variants by address, so table_ must refer to the constants themselves and not
  // to a copy. A new variant with Interval or RoundedInterval cells has to be added here, or its
  // cells would index an empty vector.
  bool usesIntervals() const { return &table_ == &kQjjgc || &table_ == &kSjjgc; }

  // A table taller than its slot (drawn on after the slot question) is cut at the slot's top, and
  // never runs past the inner frame's top (10 mm under the page's): a text whose top would stand
  // above it is left out.
  bool inFrame(const DxfValue& y, double height) const { return y.number() + height <= frameTop_; }

  // Every point's spacing from its neighbour on the centre side, signed like the offsets; the centre
  // stake its own offset. Sized by the section.
  void buildIntervals() {
    // One element more than the points, so that a point number is the index; a negative count is
    // taken as 0.
    intervals_.assign(static_cast<std::size_t>(std::max(n_, 0) + 1), DxfValue());
    const auto offset = [this](int i) { return At(columns_.offsets, i); };
    if (c_ >= 0 && c_ <= n_) intervals_[static_cast<std::size_t>(c_)] = offset(c_);
    // With offsets -10, -4, 0, 6 and the centre at 3, points 1 and 2 get -10 - (-4) = -6 and -4 -
    // 0 = -4, and the loop below gives point 4 the value 6 - 0 = 6. The limit n_ holds when the
    // centre index lies past the last point.
    for (int k = 1; k <= c_ - 1 && k <= n_; ++k) intervals_[static_cast<std::size_t>(k)] = offset(k) - offset(k + 1);
    // Starts at 1 even for a negative centre index, so no element before the vector is written.
    for (int k = std::max(c_ + 1, 1); k <= n_; ++k) {
      intervals_[static_cast<std::size_t>(k)] = offset(k) - offset(k - 1);
    }
  }

  DxfValue at(double dx) const { return x0_ + Lit(dx); }

  void anchor(const DxfValue& x, const DxfValue& y) {
    state_.run.TextAnchorX = x;
    state_.run.TextAnchorY = y;
  }

  void text80(const QString& layer, double dx, const DxfValue& y, const DxfValue& height, const QString& text,
              const QString& style = QStringLiteral("Hztxt")) {
    const DxfValue x = at(dx);
    anchor(x, y);
    dxf_.WriteDxfText80(layer, x, y, height, text, style, 0, 0);
  }

  void header(const HeaderItem& item) {
    static const QString kSj = QStringLiteral("sj");
    static const QString kZdz = QStringLiteral("ZDZ");
    static const QString kHztxt = QStringLiteral("Hztxt");
    const CurrentSection& cur = state_.current;
    const DxfValue x = at(item.x);
    const DxfValue y = top_ + Lit(item.y);
    const DxfValue height = Lit(item.height);
    anchor(x, y);
    const auto value = [&](const DxfValue& v) { dxf_.WriteDxfText(kSj, x, y, height, v, kZdz, 0, 0); };
    switch (item.item) {
      case Item::Station: return dxf_.WriteDxfText80(kSj, x, y, height, cur.CurrentStationText, kHztxt, 0, 0);
      case Item::StationNarrow:
        return dxf_.WriteDxfTextNarrow(kSj, x, y, height, cur.CurrentStationText, kHztxt, 0, 0);
      case Item::Label: return dxf_.WriteDxfTextNarrow(kSj, x, y, height, QString::fromUtf16(item.text), kZdz, 0, 0);
      case Item::HzLabel: return dxf_.WriteDxfText80(kSj, x, y, height, QString::fromUtf16(item.text), kHztxt, 0, 0);
      case Item::N: return value(n_);
      case Item::C: return value(c_);
      case Item::A: return value(a_);
      case Item::B: return value(b_);
      // Keyword B is turned into a number before it is written, while keyword A below goes out as
      // it was read.
      case Item::KeywordBNumber: return value(PassedFieldValue(cur.MethodKeywordB));
      case Item::KeywordAText: return value(cur.MethodKeywordA);
    }
  }

  DxfValue cellValue(Value v, int k) const {
    const auto elevation = [this](int i) { return At(columns_.elevations, i); };
    switch (v) {
      case Value::Index: return k;
      case Value::Distance: return At(columns_.distances, k);
      case Value::Offset: return At(columns_.offsets, k);
      case Value::Reading: return At(columns_.readings, k);
      case Value::Elevation: return elevation(k);
      case Value::Interval: return intervals_[static_cast<std::size_t>(k)];
      case Value::RoundedInterval:
        // Rounds to hundredths with halves going up: 0.125 becomes floor(13) / 100 = 0.13 and
        // -0.125 becomes floor(-12) / 100 = -0.12.
        return std::floor((intervals_[static_cast<std::size_t>(k)] * 100).number() + 0.5) / 100;
      // These a and b are the section's method keywords, not the members a_ and b_. With A = 31
      // and B = 30 an elevation of 30.5 prints as 31.5.
      case Value::FalseElevation: {
        const double a = PassedFieldValue(state_.current.MethodKeywordA);
        const double b = PassedFieldValue(state_.current.MethodKeywordB);
        return std::floor(((elevation(k) + a - b) * 100).number() + 0.5) / 100;
      }
      // A centre index outside the column reads as 0, and the cell then shows the plain elevation.
      case Value::AboveCentre: return elevation(k) - elevation(c_);
    }
    return {};
  }

  void row(int k) {
    static const QString kSj = QStringLiteral("sj");
    static const QString kZdz = QStringLiteral("ZDZ");
    const DxfValue y = top_ - DxfValue(pitch_ * k);
    const DxfValue height(h_);
    for (const Cell& cell : table_.cells) {
      const DxfValue x = at(cell.x);
      const DxfValue v = cellValue(cell.value, k);
      anchor(x, y);
      switch (cell.writer) {
        case Writer::Int: dxf_.WriteDxfIntegerText(kSj, x, y, height, v, kZdz, 0, 0); break;
        case Writer::Num: dxf_.WriteDxfNumberText(kSj, x, y, height, v, kZdz, 0, 0); break;
        case Writer::Num2: dxf_.WriteDxfNumberText2(kSj, x, y, height, v, kZdz, 0, 0); break;
        case Writer::Text: dxf_.WriteDxfText(kSj, x, y, height, v, kZdz, 0, 0); break;
      }
    }
    const QString& code = At(columns_.codes, k);
    // The cells are already written here, so this return drops only the remark.
    if (code == QStringView(table_.noCode) || (table_.skipV && code == u"V")) return;
    CurrentSection& cur = state_.current;
    // The lookup leaves the name in FeatureCodeValue, which the next line prints, so the two calls
    // must keep this order.
    FeatureNameForCode(code, cur.SectionPointTotal, cur.FeatureCodeValue);
    text80(kSj, table_.remarkX, y, DxfValue(h_ + table_.remarkExtraHeight), cur.FeatureCodeValue);
  }

  DxfWriter& dxf_;
  DrawingState state_;
  const TableVariant& table_;
  const SectionTableColumns& columns_;
  const DxfValue& a_;
  const DxfValue& b_;
  int n_ = 0;
  int c_ = 0;
  double h_ = 2;
  double pitch_ = 3;
  DxfValue x0_;
  DxfValue top_;
  // Highest y a text's top may reach, in page coordinates with the origin included.
  double frameTop_ = 0;
  // Indexed by point number, and left empty for variants that print no intervals.
  std::vector<DxfValue> intervals_;
};

}  // namespace

// Takes the job by value, so the layout's word replaces MethodCode only in this copy and asking
// for the height changes nothing for the caller.
double SectionDataTableHeight(JobParameters job, int points) {
  MethodCodeFromLayout(job);
  const TableVariant* table = VariantFor(job.MethodCode);
  if (!table) return 0;
  // Above the top line: the header's items and the column titles (2 mm high).
  double above = table->titleY + 2;
  for (const HeaderItem& item : table->header) above = std::max(above, item.y + item.height);
  return SizeOf(*table, points).total + above;
}

void DrawSectionDataTable(DxfWriter& dxf, DrawingState state, const DxfValue& leftX, const DxfValue& bottomY,
                          const SectionTableColumns& columns, const DxfValue& a, const DxfValue& b,
                          double slotTop) {
  MethodCodeFromLayout(state.job);
  const TableVariant* table = VariantFor(state.job.MethodCode);
  if (!table) return;
  TableWriter(dxf, state, *table, columns, a, b).draw(leftX, bottomY, slotTop);
}

}  // namespace velmora
