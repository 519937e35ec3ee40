// The sheet parts of the large cross-section run: the table of rows under each page with its ruler
// and grid, the per-point row values and marks, the sheet notes, the data table of each section and
// the three sequences that finish a page.
#include <algorithm>
#include <cmath>

#include "drawing/large_section_sheet.h"
#include "drawing/page_finishing.h"
#include "drawing/sheet_frame_parts.h"
#include "fieldcalc/feature_codes.h"
#include "largesection/large_section_drawing.h"
#include "platform/numtext.h"

namespace velmora {
namespace {

const QString kHz = QStringLiteral("Hztxt");
const QString kZdz = QStringLiteral("ZDZ");
const QString kLt = QStringLiteral("lt");
const QString kBeizhu = QStringLiteral("beizhu");

// Horizontal scales whose distance axis carries ticks.
bool TickedScale(int32_t h) {
  static constexpr int32_t kScales[] = {500, 1000, 2000, 4000, 5000, 10000, 25000, 50000};
  return std::find(std::begin(kScales), std::end(kScales), h) != std::end(kScales);
}

}  // namespace

// The sketch strip ("PMLT") has a width of its own, while the other rows share ProfileRowHeight.
// Both the geometry and the ruled lines of the table take their heights from here, so a new kind
// of row needs its height added in this one place.
double LargeSectionDrawer::rowHeight(int i) const {
  const ProfileRowTable& t = s_.profileRows;
  return t.ProfileRowCodes[static_cast<size_t>(i)] == u"PMLT" ? s_.drawing.SketchStripWidth
                                                              : static_cast<double>(t.ProfileRowHeight);
}

// Stacks the rows upwards from 10 mm above the page origin, top_[i] being the upper edge of row i
// and top_[i - 1] its lower one. Two rows of 15 mm with flag 1 give 10, 25 and 40, so tableTop_ is
// 40 and baseLine_ 50. It has to run before anything that places row texts, the strip or the data
// table, since they read top_, sketchMid_ and tableTop_.
void LargeSectionDrawer::computeRowGeometry() {
  const ProfileRowTable& t = s_.profileRows;
  rows_ = std::clamp<int>(t.ProfileRowCount, 0, 10);
  top_.fill(0);
  top_[0] = 10;
  sketchRow_ = 0;
  for (int i = 1; i <= rows_; ++i) {
    // The flag multiplies the height: a row with flag 0 adds nothing, and its upper edge falls on
    // its lower one.
    top_[static_cast<size_t>(i)] = top_[static_cast<size_t>(i - 1)] + t.ProfileRowFlags[static_cast<size_t>(i)] * rowHeight(i);
    // Zero means no sketch strip; of several "PMLT" rows the last one counts.
    if (t.ProfileRowCodes[static_cast<size_t>(i)] == u"PMLT") sketchRow_ = i;
  }
  tableTop_ = top_[static_cast<size_t>(rows_)];
  baseLine_ = tableTop_ + 10;
  if (sketchRow_ > 0) {
    const double below = top_[static_cast<size_t>(sketchRow_ - 1)];
    sketchMid_ = below + (top_[static_cast<size_t>(sketchRow_)] - below) / 2;
    // Rounded down to whole millimetres: a strip of 25 gives 6.
    quarter_ = FloorToInt32(s_.drawing.SketchStripWidth / 4);
    SetSymbolStripCounts(s_.run, s_.drawing.SketchStripWidth);
  }
  // The number of whole 10 mm steps for the ruler and the grid, after 20 mm are kept free. A paper
  // 297 high with tableTop_ 40 leaves 237, hence 23. A table taller than the paper gives 0 rather
  // than a negative count, so the loops over grid rows stay empty.
  s_.run.ProfileRowCursor = std::max(0, FloorToInt32((paperH_ - tableTop_ - 20) / 10));
}

// The values of the rows at one point, written upwards from the row's bottom line.
void LargeSectionDrawer::drawRowValues(int i, float sheetX) {
  const ProfileRowTable& t = s_.profileRows;
  const LargeSectionPoint& pt = LargeSectionPoints[static_cast<size_t>(i)];
  const double d = pt.distance;
  // Points count from 1. The first has none before it, so its interval in the "JJ" row is its full
  // distance from 0.
  const double before = i > 1 ? LargeSectionPoints[static_cast<size_t>(i - 1)].distance : 0.0;
  const DxfValue height = t.ProfileRowOption;
  // The texts stand a quarter turned, each reaching its height left of its x. Where two of one row
  // would stand on one another (a vertical wall: two points at one distance, "105.0" over "95.0"),
  // the later is moved right, clear of the earlier; a text clear of the one before keeps its place.
  const double pageX = s_.run.PageOriginX.number(), pageY = s_.run.PageOriginY.number();
  // Called just in the branches that write a text, once for each: place remembers where the row's
  // last text stands, so an extra call could push the next text aside for nothing.
  const auto at = [&](int r) { return rowTexts_.place(r, pageX, pageY, sheetX, static_cast<float>(height.number())); };
  for (int r = 1; r <= rows_; ++r) {
    const QString& code = t.ProfileRowCodes[static_cast<size_t>(r)];
    const DxfValue bottom = s_.run.PageOriginY + top_[static_cast<size_t>(r - 1)];
    // "ZH" and "LJJ" write the same distance d, on different layers and at slightly different
    // heights; "JJ" writes the step from the point before.
    if (code == u"ZH") {
      dxf_.WriteDxfNumberText(QStringLiteral("1"), at(r), bottom + 0.3, height, d, kZdz, 90, 0);
    } else if (code == u"JJ") {
      dxf_.WriteDxfNumberText(QStringLiteral("2"), at(r), bottom + 0.5, height, d - before, kZdz, 90, 0);
    } else if (code == u"LJJ") {
      dxf_.WriteDxfNumberText(QStringLiteral("3"), at(r), bottom + 0.5, height, d, kZdz, 90, 0);
    } else if (code == u"1" || code == u"2" || code == u"3") {
      // Codes "1" to "3" go to layers "4" to "6", clear of the layers "1" to "3" of the distance
      // rows above. All three write the point's one elevation.
      const QString layer = QString::number(code.toInt() + 3);
      dxf_.WriteDxfNumberText2(layer, at(r), bottom + 1, height, pt.elevation, kZdz, 90, 0);
    }
  }
}

// Draws the table's lines, then the elevation ruler in one of two styles; with neither style set,
// the table stands alone. The length is the caller's: L_ for a full page, drawnLength_ where the
// section stops. Table lines reach 25 mm past it on both sides.
void LargeSectionDrawer::DrawLargeSectionTableRows(double length) {
  const DxfValue X = s_.run.PageOriginX;
  const DxfValue Y = s_.run.PageOriginY;
  double y = 10;
  // A table of rows_ rows needs rows_ + 1 lines. The break comes before the height is added, so no
  // row past the last is looked up.
  for (int i = 1; i <= rows_ + 1; ++i) {
    dxf_.WriteDxfLine(kLt, X - 25, Y + y, X + length + 25, Y + y);
    if (i == rows_ + 1) break;
    y += rowHeight(i);
  }
  const double top = y;
  dxf_.WriteDxfLine(kLt, X - 25, Y + top, X - 25, Y + 10);
  dxf_.WriteDxfLine(kLt, X + 17, Y + 10, X + 17, Y + top);
  dxf_.WriteDxfLine(kLt, X + length + 25, Y + top, X + length + 25, Y + 10);

  // R counts steps of 10 mm, and the step below is the metres in one of them: a vertical scale of
  // 200 gives 2, while 50 gives 0.5, rounds to 0 and is lifted to 1.
  const int R = s_.run.ProfileRowCursor;
  // A step below one metre would never move the ruler on.
  const int step = std::max(1, RoundHalfEvenToInt32(scaleV_ / 100.0));
  // Turns k, in metres above BaseElevation, into millimetres on the sheet, for the ticks as well
  // as their labels.
  const float heightLimit = s_.drawing.HeightLimit;
  const QString zero = QStringLiteral("0");
  if (gridStyle_) {
    const double base = top + 10;
    const int C = workInteger_;
    const QString wgx = QStringLiteral("wgx");
    // Crosses 2 mm wide at every 10 mm, starting one step right of the ruler and one above the
    // base line, since the two axes already mark column 0 and row 0. Their number is C times R.
    for (int c = 1; c <= C; ++c) {
      for (int r = 1; r <= R; ++r) {
        const DxfValue cx = X + (20 + 10 * c);
        const DxfValue cy = Y + (base + 10 * r);
        dxf_.WriteDxfLine(wgx, cx - 1, cy, cx + 1, cy);
        dxf_.WriteDxfLine(wgx, cx, cy - 1, cx, cy + 1);
      }
    }
    const QString hbc = QStringLiteral("hbc");
    dxf_.WriteDxfLine(hbc, X + 20, Y + base, X + 20, Y + (base + 10 * R));
    // Counted in 64 bits, so that R times a large step cannot overflow. Both ends are included: R
    // 23 and step 2 run k from 0 to 46, which makes 24 marks.
    for (long long k = 0; k <= static_cast<long long>(R) * step; k += step) {
      const DxfValue ty = Y + (base + static_cast<double>(static_cast<float>(k) * heightLimit));
      // Even metres get a tick of 2 mm and odd ones 1 mm. With an even step every tick is
      // therefore long.
      dxf_.WriteDxfLine(zero, X + (k % 2 == 0 ? 18 : 19), ty, X + 20, ty);
      dxf_.WriteDxfIntegerText(zero, X + 12, ty, 2, BaseElevation + k, kZdz, 0, 0);
    }
    dxf_.WriteDxfLine(hbc, X + 20, Y + base, X + (20 + 10 * C), Y + base);
    // Other scales keep the plain axis line without ticks.
    if (TickedScale(scaleH_)) {
      for (int c = 0; c <= C; ++c) {
        const DxfValue tx = X + (20 + 10 * c);
        dxf_.WriteDxfLine(zero, tx, Y + base, tx, Y + base - 1.8);
        // At 1:10000 a column of 10 mm is 100 m, so every tenth tick is a whole kilometre: column
        // 20 reads "2KM". The label goes to whatever layer CurrentLayerName holds at that moment.
        if (scaleH_ == 10000 && c % 10 == 0) {
          dxf_.WriteDxfText(s_.run.CurrentLayerName, tx - 4, Y + base - 1.8, 2,
                            QLatin1Char(' ') + QString::number(c / 10) + QStringLiteral("KM"), kZdz, 0, 0);
        }
      }
    }
  } else if (shuxian_) {
    // The vertical-line style has no grid and no distance axis: its ruler stands on the line that
    // closes the heading column, 17 mm right of the origin, with the same step and parity rule as
    // the grid's.
    dxf_.WriteDxfLine(zero, X + 17, Y + top, X + 17, Y + (top + 10 + 10 * R));
    for (long long k = 0; k <= static_cast<long long>(R) * step; k += step) {
      const DxfValue ty = Y + (top + 10 + static_cast<double>(static_cast<float>(k) * heightLimit));
      dxf_.WriteDxfLine(zero, X + (k % 2 == 0 ? 15 : 16), ty, X + 17, ty);
      dxf_.WriteDxfIntegerText(zero, X + 9, ty + 0.5, 2, BaseElevation + k, kZdz, 0, 0);
    }
  }
}

// The elevation system down the left margin, one character every 7 mm (at most 20).
void LargeSectionDrawer::DrawLargeSectionLabels(const QString& layer, const DxfValue& originX, const DxfValue& originY) {
  // The vertical-line style writes the elevation system in its sheet notes instead.
  if (!gridStyle_) return;
  const QString& text = s_.titleBlock.TbElevationSystem;
  const int n = std::min<int>(static_cast<int>(text.size()), 20);
  for (int i = 1; i <= n; ++i) {
    const QString c = text.mid(i - 1, 1).trimmed();
    // The first character stands 23 mm below the paper's top, the second 30 and the twentieth 156.
    // A blank is trimmed to nothing but still keeps its place in the column.
    const DxfValue y = originY + (paperH_ - 23 - 7 * (i - 1));
    // Brackets, in either width, are turned a quarter so that they close the column from above and
    // below; the 5 mm added to y makes up for the turn.
    if (c == u"(" || c == u"（" || c == u")" || c == u"）") {
      dxf_.WriteDxfText80(layer, originX + 6, y + 5, 5.5, c, kHz, -90, 0);
    } else {
      dxf_.WriteDxfText80(layer, originX + 6, y, 5.5, c, kHz, 0, 0);
    }
  }
}

void LargeSectionDrawer::drawRowHeadingTexts() {
  const ProfileRowTable& t = s_.profileRows;
  const DxfValue X = s_.run.PageOriginX;
  const DxfValue Y = s_.run.PageOriginY;
  for (int i = 1; i <= rows_; ++i) {
    const double below = top_[static_cast<size_t>(i - 1)];
    const QString& name = t.ProfileRowNames[static_cast<size_t>(i)];
    if (t.ProfileRowCodes[static_cast<size_t>(i)] != u"PMLT") {
      dxf_.WriteDxfText80(QString::number(i), X - 22, Y + (below + 1), 10, name, kHz, 0, 0);
    } else {
      // The strip is higher than one line of text, so its heading stands a quarter of the way up:
      // a strip from 40 to 80 puts it at 51.
      const double y = below + (top_[static_cast<size_t>(i)] - below) / 4 + 1;
      dxf_.WriteDxfText80(kLt, X - 22, Y + y, 10, name, kHz, 0, 0);
    }
  }
}

// Draws what belongs to one ground point: its number, the centre mark, the annotation over the
// ground and the symbols in the sketch strip. The sheetX given is a position on the sheet, while
// groundY is counted from the page origin.
void LargeSectionDrawer::MarkLargeSectionPoint(int i, float sheetX, double groundY) {
  // The first point marked brings the section's data table. This stands before the strip test, so
  // a table of rows without a sketch strip still gets its data table, though no point numbers or
  // symbols.
  if (!tableDrawn_) DrawLargeSectionDataTable();
  if (sketchRow_ == 0) return;
  const LargeSectionPoint& pt = LargeSectionPoints[static_cast<size_t>(i)];
  const DxfValue px = sheetX;
  const DxfValue py = s_.run.PageOriginY + groundY;
  const DxfValue Y = s_.run.PageOriginY;
  // A break mark takes no number, and the count does not move on for it; its annotation and
  // symbols below are still drawn.
  if (!pt.breakMark) {
    ++pointNumber_;
    dxf_.WriteDxfText80(QStringLiteral("dm2"), px - 1, py + 0.5, 1.2, NumberText(pointNumber_), kHz, 0, 0);
    if (shuxian_) dxf_.WriteDxfLine(QStringLiteral("竖线"), px, py, px, Y + top_[static_cast<size_t>(rows_)]);
  }
  if (i == centre_) dxf_.WriteDxfTriangle(kBeizhu, px, py, 2, 2);
  // The code is read from the shared TokenClass and not from the point, so the caller must have
  // put this point's code there first.
  const QString code = s_.current.TokenClass;
  const double m = Y.number() + sketchMid_;
  drawFeatureAnnotation(code, sheetX, py.number(), m, pt.elevation);
  // Has to come before the symbol at the point, which is given slopeExtent_; the other way round a
  // slope would be drawn with the extent of the one before.
  followSlope(i, code);
  const double stripBottom = Y.number() + top_[static_cast<size_t>(sketchRow_ - 1)];
  symbols_.DrawCodeSymbolAtPoint(code, sheetX, stripBottom, m, quarter_, slopeExtent_, quarter_);
  if (i - 1 > centre_) {
    symbols_.DrawCodeSymbolRight(code, sheetX, stripBottom, m, quarter_);
  } else {
    symbols_.DrawCodeSymbolLeft(code, sheetX, stripBottom, m, quarter_);
  }
}

// The sheet extent of a slope ("RI" to the next point, "LE" to the one before); every later symbol
// takes the last one, in this section and the next.
void LargeSectionDrawer::followSlope(int i, const QString& code) {
  const LargeSectionPoint& pt = LargeSectionPoints[static_cast<size_t>(i)];
  // Element 0 of the list is not a point, so the last index is also the number of points.
  const int last = static_cast<int>(LargeSectionPoints.size()) - 1;
  if (code == u"RI") {
    // The extent is signed: positive for "RI" and negative for "LE" while distances rise. From 120
    // to 150 with kx_ 0.5 it is 15 mm. A slope with no neighbour on its side gets 0.
    slopeExtent_ = i < last ? (LargeSectionPoints[static_cast<size_t>(i + 1)].distance - pt.distance) * kx_ : 0.0;
  } else if (code == u"LE") {
    slopeExtent_ = i > 1 ? (LargeSectionPoints[static_cast<size_t>(i - 1)].distance - pt.distance) * kx_ : 0.0;
  }
}

// Here y is the ground on the sheet and m the middle of the sketch strip: flags and water marks
// stand on y, the upright words around m. A code without a branch draws nothing.
void LargeSectionDrawer::drawFeatureAnnotation(const QString& code, double x, double y, double m, double elevation) {
  const QString zero = QStringLiteral("0");
  const auto flag = [&](const char16_t* word) {
    dxf_.WriteDxfLine(zero, x, y, x, y + 10);
    dxf_.WriteDxfLine(zero, x, y + 10, x + 5, y + 10);
    dxf_.WriteDxfText80(kLt, x, y + 10.5, 3, QString::fromUtf16(word), kHz, 0, 0);
  };
  // Four lines that widen upwards from 0.5 to 6.5 mm form the water mark, with the word and the
  // elevation above them.
  const auto water = [&](const char16_t* word) {
    dxf_.WriteDxfLine(zero, x, y, x + 0.5, y);
    dxf_.WriteDxfLine(zero, x - 1, y + 1, x + 1.5, y + 1);
    dxf_.WriteDxfLine(zero, x - 2, y + 2, x + 2.5, y + 2);
    dxf_.WriteDxfLine(zero, x - 3, y + 3, x + 3.5, y + 3);
    dxf_.WriteDxfText80(kLt, x - 2.5, y + 5, 3, QString::fromUtf16(word) + NumberText(elevation), kHz, 0, 0);
  };
  // Writes a word downwards, one character at a time, each at its own offset from the strip's
  // middle.
  const auto strip = [&](double dx, std::initializer_list<std::pair<const char16_t*, double>> chars) {
    for (const auto& [c, dy] : chars) dxf_.WriteDxfText80(kLt, x + dx, m + dy, 2, QString::fromUtf16(c), kHz, 0, 0);
  };
  if (code == u"SW") {
    water(u"水位");
  } else if (code == u"BM") {
    water(u"冰边");
  } else if (code == u"MM") {
    strip(-1, {{u"主", 5}, {u"河", 1}, {u"道", -3}});
  } else if (code == u"CH") {
    strip(-1, {{u"叉", 3}, {u"河", -3}});
  } else if (code == u"ZX") {
    // "ZX" puts its strip word left of the point and "ZZ" right of it. The right dike mirrors
    // this: "YX" writes to the right and "YY" to the left.
    flag(u"左堤");
    strip(-2.5, {{u"堤", 3}, {u"线", -3}});
  } else if (code == u"ZZ") {
    flag(u"左堤");
    strip(1, {{u"堤", 3}, {u"防", -3}});
  } else if (code == u"YX") {
    flag(u"右堤");
    strip(1.2, {{u"堤", 3}, {u"线", -3}});
  } else if (code == u"YY") {
    flag(u"右堤");
    strip(-2.5, {{u"堤", 3}, {u"防", -3}});
  } else if (code == u"DF") {
    flag(u"堤防");
  } else if (code == u"R" || code == u"TL") {
    flag(u"铁路");
    strip(-1, {{u"铁", 3}, {u"路", -3}});
  } else if (code == u"GL") {
    flag(u"公路");
  } else if (code == u"YC") {
    strip(-1, {{u"鱼", 3}, {u"池", -3}});
  }
}

void LargeSectionDrawer::drawStationCaption() {
  // Starts 50 mm left of the paper's middle and 20 mm below its top: a width of 420 puts it 160 mm
  // from the origin.
  dxf_.WriteDxfText80(QStringLiteral("0"), s_.run.PageOriginX + (s_.drawing.PaperWidth / 2.0f - 50.0f),
                      s_.run.PageOriginY + (paperH_ - 20.0f), 5.5, s_.current.CurrentStationText, kHz, 0, 0);
}

// Writes the notes in the 10 mm under the table, at 1 mm above the origin. The asciiColon choice
// changes one label alone, the flow relation's.
void LargeSectionDrawer::DrawLargeSectionSheetNotes(bool asciiColon) {
  const DrawingOptions& o = s_.drawing;
  const DxfValue X = s_.run.PageOriginX;
  const DxfValue Y = s_.run.PageOriginY;
  const auto note = [&](const DxfValue& x, const DxfValue& y, const DxfValue& h, const QString& text) {
    dxf_.WriteDxfText80(kBeizhu, x, y, h, text, kHz, 0, 0);
  };
  if (gridStyle_) {
    note(X - 30, Y + 1, 2.5, QStringLiteral("横向比例尺 1："));
    note(X - 15, Y + 1, 2.5, hsText_);
  } else if (shuxian_) {
    // Here the two scales stand near the top beside the ruler, and the elevation system takes the
    // place under the table where the grid style has its horizontal scale.
    note(X - 41, Y + 1, 2.5, QStringLiteral("高程系统："));
    note(X - 30, Y + 1, 2.5, s_.titleBlock.TbElevationSystem);
    const DxfValue top = Y + paperH_;
    note(X + 20, top - 15, 2, QStringLiteral("比例尺"));
    note(X + 27, top - 13, 2, QStringLiteral("竖1："));
    note(X + 30.5, top - 13, 2, vsText_);
    note(X + 27, top - 17, 2, QStringLiteral("横1："));
    note(X + 30.5, top - 17, 2, hsText_);
  }
  // A choice of none of the buttons writes its label with nothing after it.
  if (o.FlowRelationCode != FlowRelationKind::NotJudged) {
    note(X + 20, Y + 1, 2.5, asciiColon ? QStringLiteral("前进方向与水流关系:") : QStringLiteral("前进方向与水流关系："));
    note(X + 42, Y + 1, 2.5,
         o.FlowRelationCode == FlowRelationKind::WithFlow      ? QStringLiteral("顺水而行。")
         : o.FlowRelationCode == FlowRelationKind::AgainstFlow ? QStringLiteral("逆水而行。")
                                                               : QString());
  }
  if (o.LeftRightBasis != LeftRightBasisKind::NotJudged) {
    note(X + 68, Y + 1, 2.5, QStringLiteral("左右划分依据："));
    note(X + 85, Y + 1, 2.5,
         o.LeftRightBasis == LeftRightBasisKind::ByTravel ? QStringLiteral("以前进方向分左右。")
         : o.LeftRightBasis == LeftRightBasisKind::ByFlow ? QStringLiteral("以顺水方向分左右。")
                                                          : QString());
  }
}

void LargeSectionDrawer::drawSketchCentreLine() {
  if (sketchRow_ == 0) return;
  const DxfValue m = s_.run.PageOriginY + sketchMid_;
  // Ends at lastSheetX_, a position on the sheet and not a length from the origin, so it must
  // still be the last point of the page being finished.
  dxf_.WriteDxfLine(kLt, s_.run.PageOriginX + 20, m, lastSheetX_, m);
}

void LargeSectionDrawer::drawFrame() {
  // Element 0 of FileNameChars is not counted, hence the size less one.
  DrawLargeSectionSheetFrame(dxf_, s_.drawing, s_.run, static_cast<int>(FileNameChars.size()) - 1, FileNameChars);
}

// The procedure of the title block's style; styles 2 and 3 take the drawing's title as the sheet's.
TitleBlockDrawer LargeSectionDrawer::pageTitleBlock() {
  // Besides choosing the procedure this sets SheetTitleText for styles 2 and 3, so it must run
  // before the block is drawn. The result is null for a style without a procedure, and then the
  // title stays as it was.
  const int style = s_.titleBlock.TitleBlockStyle;
  const TitleBlockDrawer draw = TitleBlockForStyle(style);
  if (draw && (style == 2 || style == 3)) s_.run.SheetTitleText = s_.titleBlock.TbDrawingTitle.trimmed();
  return draw;
}

void LargeSectionDrawer::drawPageTitleBlock() {
  const TitleBlockDrawer draw = pageTitleBlock();
  if (!draw) return;
  // The block starts 170 mm left of the paper's width: at 420 that is 250 mm from the origin.
  draw(dxf_, s_.titleBlock, s_.run, s_.run.CurrentLayerName, kZdz, kHz, s_.run.PageOriginX,
       DxfValue(s_.drawing.PaperWidth) - 170, 0, s_.run.PageOriginY, vsText_, hsText_);
}

void LargeSectionDrawer::DrawLargeSectionRowHeadings() {
  drawRowHeadingTexts();
  // With a sheet per section the title block comes along here, so calling this twice on one page
  // would draw the block twice.
  if (ownSheet_ && titleBlock_) drawPageTitleBlock();
}

// The three cases draw the same seven parts. They differ in the order the parts are handed to the
// drawing, in the table's length and in the colon of one note, so a new part has to be added to
// each case.
void LargeSectionDrawer::FinishLargeSectionPage(PageFinish kind) {
  const QString zbc = QStringLiteral("zbc");
  switch (kind) {
    case PageFinish::PageFull:
      // The section goes on over the next page, so the table fills the full L_; the other two
      // cases stop it at drawnLength_.
      DrawLargeSectionTableRows(L_);
      DrawLargeSectionLabels(zbc, s_.run.PageOriginX, s_.run.PageOriginY);
      DrawLargeSectionRowHeadings();
      drawFrame();
      drawStationCaption();
      DrawLargeSectionSheetNotes(false);
      drawSketchCentreLine();
      break;
    case PageFinish::SectionEnd:
      DrawLargeSectionTableRows(drawnLength_);
      drawSketchCentreLine();
      DrawLargeSectionSheetNotes(true);
      drawStationCaption();
      DrawLargeSectionLabels(zbc, s_.run.PageOriginX, s_.run.PageOriginY);
      drawFrame();
      DrawLargeSectionRowHeadings();
      break;
    case PageFinish::EndStation:
      DrawLargeSectionRowHeadings();
      drawFrame();
      DrawLargeSectionTableRows(drawnLength_);
      drawSketchCentreLine();
      DrawLargeSectionSheetNotes(false);
      drawStationCaption();
      DrawLargeSectionLabels(zbc, s_.run.PageOriginX, s_.run.PageOriginY);
      break;
  }
}

// Each of the three sequences draws one frame, which numbers its page, and the row headings, which on
// a sheet of its own bring its title block.
void LargeSectionDrawer::pageFinished() {
  AdvancePageNumber(s_.drawing);  // what the frame drawn on a worker left
  // Called for its effect on SheetTitleText alone; the block itself was drawn with the row
  // headings.
  if (ownSheet_ && titleBlock_) pageTitleBlock();
}

// A sheet of its own (断面独幅) has its title block already, drawn with its row headings.
void LargeSectionDrawer::PlaceLastTitleBlock() {
  if (titleBlock_ && !ownSheet_) {
    // The new position must be set before the origin and the origin before the frame, because
    // frame and block are both placed from it. The total length written afterwards lands on this
    // new page too.
    if (lastBlockNeedsPage(drawnLength_)) {
      nextPagePosition();
      setPageOrigin();
      drawFrame();
    }
    drawPageTitleBlock();
  }
  drawTotalLength();
}

void LargeSectionDrawer::drawTotalLength() {
  const DxfValue X = s_.run.PageOriginX;
  const DxfValue Y = s_.run.PageOriginY;
  dxf_.WriteDxfText80(kBeizhu, X + 105, Y + 1, 2.5, QStringLiteral("横断总长度(Km)："), kHz, 0, 0);
  // Cut to whole metres before the division: 12345.678 m is written as 12.345 km.
  dxf_.WriteDxfNumberText2(kBeizhu, X + 125, Y + 1, 2.5, std::floor(totalLength_) / 1000, kZdz, 0, 0);
}

// Works out the data table's size without drawing, so that the number of rows that fit can be
// known beforehand. Up to 50 points the text is 1.8 mm high, up to 100 it is 1.5, beyond that 1.2,
// with 0.8 mm between rows.
LargeSectionValues::TableRows LargeSectionValues::tableRows() const {
  TableRows t;
  t.points = static_cast<int>(measured_.size()) - 1;
  t.top = RoundHalfEvenToInt16(paperH_ - 20.0f);
  t.height = t.points <= 50 ? 1.8 : (t.points <= 100 ? 1.5 : 1.2);
  t.pitch = t.height + 0.8;
  // The table's columns reach over the row headings and the scale note under them (from 25 mm left
  // of the page origin): its rows end 1 mm above the strip of rows at the page's bottom.
  t.bottom = tableTop_ + 1.0;
  // Row r stands at top - r * pitch, as the table writes it.
  t.inFrame = t.points;
  while (t.inFrame > 0 && t.top - t.inFrame * t.pitch < t.bottom) --t.inFrame;
  // A paper 150 high gives top 130. With 60 points the pitch is 2.3, and with tableTop_ 40 the
  // bottom is 41: row 39 would stand at 40.3, so inFrame is 38.
  return t;
}

// The points of the record as read, under its station, count, centre and method values, in the left
// margin of the page on which the section begins. A table longer than the room above the rows'
// strip ends 1 mm above it (the run asks before it draws one).
void LargeSectionDrawer::DrawLargeSectionDataTable() {
  // This stays set after the table is done: the kilometre labels and the title block, which write
  // to CurrentLayerName, then go to layer "0" until something changes it.
  s_.run.CurrentLayerName = QStringLiteral("0");
  const QString sj = QStringLiteral("sj");
  const TableRows table = tableRows();
  const int n = table.points;
  const int16_t T = table.top;
  const DxfValue x0 = s_.run.PageOriginX - 50;
  const DxfValue yT = s_.run.PageOriginY + T;
  const double h = table.height;
  // The rows past the room are left out (the count pass asked about them).
  const int rows = table.inFrame;
  const auto word = [&](const DxfValue& x, const DxfValue& y, const DxfValue& height, const QString& text) {
    dxf_.WriteDxfText80(sj, x, y, height, text, kHz, 0, 0);
  };
  const auto number = [&](const DxfValue& x, const DxfValue& y, const DxfValue& value) {
    dxf_.WriteDxfNumberText(sj, x, y, h, value, kZdz, 0, 0);
  };
  word(x0 + 25, yT + 9, 2.5, s_.current.CurrentStationText);
  word(x0 + 12, yT + 6, h, QStringLiteral("总点数="));
  // The full number of points, even where fewer rows fit below.
  dxf_.WriteDxfText(sj, x0 + 16, yT + 6, h, n, kZdz, 0, 0);
  word(x0 + 33, yT + 6, h, QStringLiteral("中心数="));
  dxf_.WriteDxfText(sj, x0 + 38, yT + 6, h, centre_, kZdz, 0, 0);

  const QString& keyword = s_.job.MethodCode;
  // Positions outside 1 to n give an empty record, so a centre that is not among the measured
  // points does not read past the list.
  const auto at = [&](int r) -> const LargeSectionMeasured& {
    static const LargeSectionMeasured kNone;
    return r >= 1 && r <= n ? measured_[static_cast<size_t>(r)] : kNone;
  };
  // The rows are the points as measured, so their centre is measuredCentre_; the centre_ printed
  // above belongs to the points being drawn.
  const int K = measuredCentre_;
  const auto remark = [&](int r, const DxfValue& x, const DxfValue& y) {
    const QString& code = at(r).code;
    if (code.isEmpty() || code == u"V") return;
    QString name;
    // The lookup reports its result through its second argument, here the shared
    // SectionPointTotal, so do not count on that value being kept across a remark.
    FeatureNameForCode(code, s_.current.SectionPointTotal, name);
    word(x, y, h, name);
  };
  const DxfValue heads = yT + 0.8;
  const DxfValue method = yT + 3.3;
  if (keyword == u"SZY") {
    // A trailer value that is missing or not a number counts as 0, so the table is still written.
    const double H = StrictNumber(trailer_.value(0)).value_or(0);
    const double iValue = StrictNumber(trailer_.value(1)).value_or(0);
    word(x0 + 10, method, h, QStringLiteral("H="));
    number(x0 + 15, method, H);
    word(x0 + 35, method, h, QStringLiteral("i="));
    number(x0 + 38, method, iValue);
    word(x0 + 6, heads, h, QStringLiteral("点号"));
    word(x0 + 19, heads, h, QStringLiteral("距离"));
    word(x0 + 32, heads, h, QStringLiteral("高差"));
    word(x0 + 44, heads, h, QStringLiteral("高程"));
    word(x0 + 52, heads, h, QStringLiteral("备注"));
    for (int r = 1; r <= rows; ++r) {
      const DxfValue y = yT - r * (h + 0.8);
      dxf_.WriteDxfText(sj, x0 + 5, y, h, QString::number(r), kZdz, 0, 0);
      number(x0 + 17, y, at(r).fileDistance);
      // The drop from the instrument line to the point: centre 100.00 and i 1.50 make 101.50, and
      // a point at 98.20 shows 3.30.
      number(x0 + 30, y, (at(K).elevation + iValue) - at(r).elevation);
      number(x0 + 41, y, at(r).elevation);
      remark(r, x0 + 52, y);
    }
  } else if (keyword == u"QJG") {
    const double falseH = StrictNumber(s_.current.MethodKeywordA).value_or(0);
    const double trueH = StrictNumber(s_.current.MethodKeywordB).value_or(0);
    word(x0 + 12, method, h, QStringLiteral("假高="));
    number(x0 + 16, method, falseH);
    word(x0 + 30, method, h, QStringLiteral("真高="));
    number(x0 + 35, method, trueH);
    word(x0 + 5, heads, h, QStringLiteral("距离"));
    word(x0 + 12, heads, h, QStringLiteral("间距"));
    word(x0 + 25, heads, h, QStringLiteral("假高"));
    word(x0 + 37, heads, h, QStringLiteral("真高"));
    word(x0 + 51, heads, h, QStringLiteral("备注"));
    const double centre = at(K).fileDistance;
    for (int r = 1; r <= rows; ++r) {
      const DxfValue y = yT - r * (h + 0.8);
      const double d = at(r).fileDistance;
      dxf_.WriteDxfText(sj, x0 + 3, y, h, PlainNumberLeadingZero(d), kZdz, 0, 0);
      number(x0 + 16, y, std::abs(d - centre));
      // Moves the true elevation back to the assumed height: with 50 assumed and 120 true, a point
      // at 118 shows 48.
      number(x0 + 28, y, at(r).elevation + (falseH - trueH));
      number(x0 + 37, y, at(r).elevation);
      remark(r, x0 + 51, y);
    }
  } else if (keyword == u"RTK" || keyword == u"RTZ" || keyword == u"DHD" || keyword == u"QWG" ||
             keyword == u"ZDY" || keyword == u"QJJGC") {
    // These headings keep 1.8 mm whatever the row height, while the rows below shrink with the
    // number of points.
    word(x0 + 5, heads, 1.8, QStringLiteral("点号"));
    word(x0 + 18, heads, 1.8, QStringLiteral("距离"));
    word(x0 + 34, heads, 1.8, QStringLiteral("高程"));
    word(x0 + 45, heads, 1.8, QStringLiteral("备注"));
    for (int r = 1; r <= rows; ++r) {
      const DxfValue y = yT - r * (h + 0.8);
      dxf_.WriteDxfText(sj, x0 + 4, y, h, QString::number(r), kZdz, 0, 0);
      number(x0 + 15, y, at(r).fileDistance);
      number(x0 + 32, y, at(r).elevation);
      remark(r, x0 + 45, y);
    }
  }
  // Set for a method without columns of its own too, which gets just the station and the counts;
  // otherwise every further point would draw them again.
  tableDrawn_ = true;
}

// The methods whose data table has a remark column (DrawLargeSectionDataTable).
bool LargeSectionDrawer::tableHasRemarks() const {
  // The list must match the branches of DrawLargeSectionDataTable: a method added there with a
  // remark column has to be added here as well.
  const QString& k = s_.job.MethodCode;
  return k == u"SZY" || k == u"QJG" || k == u"RTK" || k == u"RTZ" || k == u"DHD" || k == u"QWG" || k == u"ZDY" ||
         k == u"QJJGC";
}

}  // namespace velmora
