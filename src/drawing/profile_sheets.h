#pragma once
// The number of sheets a longitudinal profile takes when the program is to work it out: the
// profile's length on paper cut into sheets of one drawing length, and one sheet more where the
// title block would not fit on the last sheet.
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "drawing/sheet_view.h"
#include "fieldcalc/station_order.h"  // StationStepsBackMessage, the profiles' refusal of stations stepping back

namespace velmora {

// The longest sheet a profile is drawn on, in millimetres of paper (5 km: a 5,000 km profile at
// 1:1000 on one sheet). Grid crosses and rulers follow the sheet length, so a station typed with a
// few digits too many would otherwise draw hundreds of millions of lines. Fuzz builds allow 5 m, so
// that every execution stays quick.
// A segment that crosses several sheet ends draws every sheet it passes, so the sheets of the
// station range are bounded as well: 10,000 sheets (a 3,000 km line at 1:1000 on 300 mm sheets;
// a station typed with digits too many would otherwise draw millions of sheets); fuzz builds allow 50.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
inline constexpr double kMaxSheetLengthMm = 5000;
inline constexpr int kMaxProfileSheets = 50;
#else
inline constexpr double kMaxSheetLengthMm = 5'000'000;
inline constexpr int kMaxProfileSheets = 10000;
#endif

// The refusal of a sheet longer than kMaxSheetLengthMm (a profile on one sheet is as long as its
// last station on paper).
inline QString SheetTooLongMessage() { return QStringLiteral("每页绘图长度超出范围，请检查桩号范围与每页绘图长度。"); }

// The refusal of a station range that takes more than kMaxProfileSheets sheets.
inline QString TooManySheetsMessage() { return QStringLiteral("图幅数超出范围，请检查桩号范围与每页绘图长度。"); }

// A profile sheet's frame reaches from 55 mm left of its origin to the drawable width W less 55; the
// table runs 5 mm past the sheet length. A longer sheet would draw its table, grid and lines across
// the next sheet's frame: the longest sheet length a paper holds is W - 60.
inline double ProfileSheetRoom(float paperWidth) { return static_cast<double>(paperWidth) - 60; }

// The sheet length the option windows propose for a paper (PaperWidth in centimetres, as the
// windows hold it): `wanted`, but no longer than the paper's frame holds (ProfileSheetRoom).
double FittingSheetLength(const QString& paperName, const QString& orientation, float paperWidth, double wanted);

// The refusal of a sheet length beyond ProfileSheetRoom (`paperName` as the options hold it).
QString SheetLongerThanPaperMessage(float sheetLength, float paperWidth, const QString& paperName);

// The refusal of a table (its rows stacked from 10 mm above the origin to `top`) that leaves no
// 20 mm band above it within a sheet `sheetHeight` mm high.
QString TableTallerThanSheetMessage(double top, float sheetHeight);

// The question before a profile (or a large cross-section) whose highest line reaches above its
// sheet's frame: `needed` mm above the sheet's origin at the station named, where the frame is `room`
// mm high. OK draws on.
// The end message's line naming the stations whose profile lines were cut at the frame's top, after
// a line break; empty when none was.
QString ProfileCutNote(const std::vector<QString>& stations);
enum class ReliefOf { Profile, CrossSection };
QString ReliefTooTallQuestion(const QString& station, double elevation, double needed, double room,
                              const QString& verticalScale, ReliefOf what = ReliefOf::Profile);

// The grid of profile sheets for ViewAllSheets: W + 50 across, H + 40 down, each sheet's outer frame
// from 75 mm left of its origin to W - 45, and from 10 mm below it to H + 10.
inline SheetGrid ProfileSheetGrid(float paperWidth, float paperHeight) {
  const double w = paperWidth, h = paperHeight;
  return {w + 50, h + 40, -75, w - 45, -10, h + 10};
}

// True when the sheets from start to end fit kMaxProfileSheets (whatever count the user typed).
bool ProfileSheetsWithinBound(double start, double end, float sheetLength, double factor, float paperWidth);

// The sheet, counted from the current one, that a position on the current sheet's scale falls on: a
// position exactly on a sheet's end belongs to that sheet. A position typed far beyond every sheet
// (a plan-sketch entry is bound by no end station) gives at most 1e9.
inline long long SheetOfPosition(double pos, double sheetLength) {
  if (!(pos > sheetLength)) return 0;
  const double k = std::ceil(pos / sheetLength) - 1;
  return k < 1e9 ? static_cast<long long>(k) : 1'000'000'000LL;
}

// The sheets a station's running position `pos` (from the current sheet's start, in the drawer's
// whole units) has passed: a position past the sheet's length lies on a later sheet, one exactly on
// the end still on this one. `pos` comes back as the position on the sheet it falls on.
inline long long SheetsPassed(long long& pos, long long sheetLength) {
  if (pos <= sheetLength) return 0;
  const long long passed = (pos - 1) / sheetLength;
  pos -= passed * sheetLength;
  return passed;
}

// A profile segment from position a (value va) to b (vb) on the current sheet's scale, cut at every
// sheet end it crosses (a position below 0 lies on an earlier sheet, one past the sheet length on a
// later one, unless `forward` is false: then b is taken to lie on the current sheet). For each piece:
// piece(sheet counted from the current one, x1, v1, x2, v2) with x on that sheet's own scale, the
// values at the cuts on the straight line between. A segment within the current sheet is one piece
// at a and b unchanged.
template <class Piece>
void ForEachSheetPiece(double a, double va, double b, double vb, double sheetLength, bool forward, Piece piece) {
  const long long first = a < 0 && a < b ? static_cast<long long>(std::floor(a / sheetLength)) : 0;
  const long long last = forward && a < b ? static_cast<long long>(std::ceil(b / sheetLength)) - 1 : 0;
  if (first == 0 && last <= 0) {
    piece(0LL, a, va, b, vb);
    return;
  }
  const auto at = [&](double x) { return x == a ? va : x == b ? vb : va + (vb - va) * (x - a) / (b - a); };
  for (long long j = first; j <= last; ++j) {
    const double shift = static_cast<double>(j) * sheetLength;
    const double x1 = std::max(a, shift);
    const double x2 = std::min(b, static_cast<double>(j + 1) * sheetLength);
    piece(j, x1 - shift, at(x1), x2 - shift, at(x2));
  }
}

// L = (end - start) * factor mm of drawing (factor = 1000 / horizontal scale denominator), n =
// Int(L / sheetLength), r = L - n * sheetLength. L > 0 and a whole number of sheets: n + 1 with the
// title block, n without; otherwise n + 2 with the title block when paperWidth - r < 170, else
// n + 1. All in double precision.
//
// A sheet length of 0 or less, or a count outside 16 bits, gives no count: false, and `count` is
// left as it was (the callers refuse such a run with a message).
bool ComputeProfileSheets(double start, double end, bool titleBlock, float sheetLength, double factor,
                          float paperWidth, int16_t& count);
// The same computation under the name the profile drawn from sections calls it by.
bool ComputeProfileSheetsForSections(double start, double end, bool titleBlock, float sheetLength,
                                     double factor, float paperWidth, int16_t& count);

}  // namespace velmora
