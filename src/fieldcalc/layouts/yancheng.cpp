// The city layouts: the text (.txt; the station, then a line each side) and the two-row workbook
// (.xls/.xlsx; left side on the station's row, right side on the next), both with the profile line
// "station,elevation" in the companion zd.txt.
#include "fieldcalc/layouts/layout_writers.h"

#include "platform/gbk.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "platform/workbook_writer.h"

namespace velmora {
namespace {

void Profile(RtkLayoutSection& s) {
  SectionLines* profile = s.companion;
  if (!profile) return;
  double v = 0;
  if (RtkKilometreMetre(s.station(), v)) {
    profile->writeMask(v, s.oneStep ? "####000.00" : "########0.00");
  } else {
    profile->write(s.station());
  }
  profile->writeAscii(",");
  profile->writeMask(s.h(s.k), "####0.00");
  profile->endLine();
}

void Text(RtkLayoutSection& s, SectionLines& w) {
  const int k = s.k;
  const char* hMask = s.oneStep ? "####0.00" : "####0.000";
  double v = 0;
  if (s.stationValue(v)) {
    w.writeMask(v, s.oneStep ? "######0.00" : "########0.00");
  } else {
    w.write(s.station());
  }
  w.endLine();
  if (k > 1) {
    for (int i = k - 1; i >= 1; --i) {
      w.writeMask(std::fabs(s.dd(i)), "####0.00");
      w.writeAscii(",");
      w.writeMask(s.h(i), hMask);
      if (i > 1) w.writeAscii(",");
    }
    w.endLine();
  }
  if (k < s.n) {
    for (int i = k + 1; i <= s.n; ++i) {
      w.writeMask(s.dd(i), "####0.00");
      w.writeAscii(",");
      w.writeMask(s.h(i), hMask);
      if (i < s.n) w.writeAscii(",");
    }
    w.endLine();
  }
  Profile(s);
}

bool Sheet(RtkLayoutSection& s) {
  RtkSheet* sheet = s.sheet;
  if (!sheet || !sheet->book) return true;
  WorkbookWriter& book = *sheet->book;
  const int k = s.k;
  const int columns = 1 + 2 * std::max(k - 1, s.n - k);
  if (sheet->row + 1 > book.maxRows() || columns > book.maxColumns()) {
    s.ui.message(ShortExcerpt(s.station()) + QStringLiteral(" 断面超出工作表的行数或列数，改算停止！"), Buttons::Ok,
                 Icon::Critical, QStringLiteral("RTK坐标数据格式改算提示"));
    return false;
  }
  sheet->leftColumn = 1;
  sheet->rightColumn = 1;
  // A sheet of many sections sets millions of cells: each number is formatted as characters into the
  // sheet's own text (FormatMask's characters; QString::trimmed drops only ASCII blanks from them).
  auto number = [&](double value, bool trimmed) -> const QString& {
    char chars[MaskCharsBound(8)];
    const char* begin = chars;
    const char* end = MaskChars(value, "####0.00", Precision::Double, chars);
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (trimmed && begin < end && blank(*begin)) ++begin;
    while (trimmed && end > begin && blank(end[-1])) --end;
    DecodeGbkInto(std::string_view(begin, static_cast<size_t>(end - begin)), sheet->cell);
    return sheet->cell;
  };
  double v = 0;
  book.setCell(sheet->row, 1, s.stationValue(v) ? number(v, false) : s.station().trimmed());
  for (int i = k - 1; i >= 1; --i) {
    book.setCell(sheet->row, ++sheet->leftColumn, number(std::fabs(s.dd(i)), true));
    book.setCell(sheet->row, ++sheet->leftColumn, number(s.h(i), false));
  }
  ++sheet->row;
  for (int i = k + 1; i <= s.n; ++i) {
    book.setCell(sheet->row, ++sheet->rightColumn, number(s.dd(i), false));
    book.setCell(sheet->row, ++sheet->rightColumn, number(s.h(i), false));
  }
  ++sheet->row;
  Profile(s);
  return true;
}

// The companion's heading, in a companion the run creates.
constexpr const char16_t* kCompanionHeader = u"桩号,中桩高程,备注";

}  // namespace

extern const LayoutWriters kYanchengWriters{.rtk = Text, .rtkCompanionHeader = kCompanionHeader};
extern const LayoutWriters kYanchengSheetWriters{.rtkSheet = Sheet, .rtkCompanionHeader = kCompanionHeader};

}  // namespace velmora
