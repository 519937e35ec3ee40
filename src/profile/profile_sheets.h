#pragma once
// The number of sheets a longitudinal profile takes when the program is to work it out: the
// profile's length on paper cut into sheets of one drawing length, and one sheet more where the
// title block would not fit on the last sheet.
#include <QString>

#include <cstdint>

namespace velmora {

// The longest sheet a profile is drawn on, in millimetres of paper (5 km: a 5,000 km profile at
// 1:1000 on one sheet). Grid crosses and rulers follow the sheet length, so a station typed with a
// few digits too many would otherwise draw hundreds of millions of lines. Fuzz builds allow 5 m, so
// that every execution stays quick.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
inline constexpr double kMaxSheetLengthMm = 5000;
#else
inline constexpr double kMaxSheetLengthMm = 5'000'000;
#endif

// The refusal of a sheet longer than kMaxSheetLengthMm (a profile on one sheet is as long as its
// last station on paper).
inline QString SheetTooLongMessage() { return QStringLiteral("每页绘图长度超出范围，请检查桩号范围与每页绘图长度。"); }

// L = (end - start) * factor mm of drawing (factor = 1000 / horizontal scale denominator), n =
// Int(L / sheetLength), r = L - n * sheetLength. L > 0 and a whole number of sheets: n + 1 with the
// title block, n without; otherwise n + 2 with the title block when paperWidth - r < 170, else
// n + 1. The title block is wanted unless titleBlockFlag is "n" or "N". All in double precision.
//
// A sheet length of 0 or less, or a count outside 16 bits, gives no count: false, and `count` is
// left as it was (the callers refuse such a run with a message).
bool ComputeProfileSheets(double start, double end, const QString& titleBlockFlag, float sheetLength, double factor,
                          float paperWidth, int16_t& count);
// The same computation under the name the profile drawn from sections calls it by.
bool ComputeProfileSheetsForSections(double start, double end, const QString& titleBlockFlag, float sheetLength,
                                     double factor, float paperWidth, int16_t& count);

}  // namespace velmora
