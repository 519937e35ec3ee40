#pragma once
// The texts of a table's row (a profile's 桩号, 地面高程, 堤顶高程, the large drawing's distances and
// elevations) stand a quarter turned, each reaching its height left of its x. Where the next text of
// a row on the same sheet would stand less than its height right of the one before it (sections
// added at a structure 1.4 m apart at 1:1000, a vertical wall's two points at one distance), it is
// moved right to the earlier one's x plus the height, clear of it, but never more than its height
// right of its own place (texts of points closer still stay on one another rather than run off the
// page); a text clear of the one before it keeps its place, so a drawing without close texts keeps
// its bytes.
#include <algorithm>
#include <limits>
#include <vector>

namespace velmora {

class RowTextStagger {
 public:
  // The x the next text of `row` on the sheet whose origin is (sheetX, sheetY) stands at.
  template <typename T>
  T place(int row, double sheetX, double sheetY, T x, T height) {
    if (row < 0) return x;
    if (static_cast<size_t>(row) >= rows_.size()) rows_.resize(static_cast<size_t>(row) + 1);
    Last& last = rows_[static_cast<size_t>(row)];
    // Moved by one height at most: on points closer still (a river bed measured every 0.1 m at
    // 1:1000) the texts would march off the page, so those stay on one another.
    if (last.sheetX == sheetX && last.sheetY == sheetY && x < last.x + height) {
      x = static_cast<T>(std::min<double>(last.x + height, static_cast<double>(x) + height));
    }
    last = {sheetX, sheetY, x};
    return x;
  }

 private:
  struct Last {
    double sheetX = 0, sheetY = 0;
    double x = -std::numeric_limits<double>::infinity();
  };
  std::vector<Last> rows_;
};

}  // namespace velmora
