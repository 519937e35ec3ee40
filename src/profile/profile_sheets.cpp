/*
 * Works out how many sheets a profile of a given length fills, and whether that count stays within
 * the shared limit. The bound check and the sections variant both go through the one computation,
 * so a change to its rounding reaches them all.
 */
#include "profile/profile_sheets.h"

#include <cmath>
#include <limits>

namespace velmora {

bool ComputeProfileSheets(double start, double end, const QString& titleBlockFlag, float sheetLength, double factor,
                          float paperWidth, int16_t& count) {
  if (!(sheetLength > 0)) return false;  // also a NaN length
  const double sheet = sheetLength;
  const double length = (end - start) * factor;
  const double ratio = length / sheet;
  const double n = std::floor(ratio);
  const double rest = length - n * sheet;
  const bool titleBlock = titleBlockFlag != QLatin1String("n") && titleBlockFlag != QLatin1String("N");
  double sheets;
  // An exact fit: 1000 mm on 500 mm sheets gives 2, or 3 with the title block. A zero length goes
  // on to the other branches and still gets a sheet.
  if (length > 0 && n == ratio) {
    sheets = titleBlock ? n + 1 : n;
  } else if (static_cast<double>(paperWidth) - rest < 170) {
    // With 700 mm sheets on 841 mm paper, 1390 mm leaves a rest of 690 and 151 free, so the title
    // block makes it 3 sheets, not 2.
    sheets = titleBlock ? n + 2 : n + 1;
  } else {
    sheets = n + 1;
  }
  // Written as a negation so that a NaN count is refused too; the cast below is defined only
  // within this range.
  if (!(sheets >= std::numeric_limits<int16_t>::min() && sheets <= std::numeric_limits<int16_t>::max())) return false;
  count = static_cast<int16_t>(sheets);
  return true;
}

// Counts with the title block, which never gives fewer sheets than without it, so a pass holds for
// both settings.
bool ProfileSheetsWithinBound(double start, double end, float sheetLength, double factor, float paperWidth) {
  int16_t count = 0;
  return ComputeProfileSheets(start, end, QStringLiteral("y"), sheetLength, factor, paperWidth, count) &&
         count <= kMaxProfileSheets;
}

bool ComputeProfileSheetsForSections(double start, double end, const QString& titleBlockFlag, float sheetLength,
                                     double factor, float paperWidth, int16_t& count) {
  return ComputeProfileSheets(start, end, titleBlockFlag, sheetLength, factor, paperWidth, count);
}

}  // namespace velmora
