/*
 * Loads a workbook's first worksheet into memory and answers lookups by row and column from 1.
 * Opening tells the format from the first bytes and hands over to the matching reader; put appends
 * each cell to its row and notes rows that break column order, which sortRows repairs once the
 * reader has succeeded. Lookups go through find, which needs rows ordered by column without
 * duplicates. Texts live in texts_ and entries hold indexes into it, so both are cleared together.
 * The functions at the end decide from number formats which cell styles show dates.
 */
#include "platform/workbook.h"

#include "platform/plain_file.h"

#include "platform/numtext.h"
#include "platform/workbook_internal.h"

#include <QFile>

#include <algorithm>

namespace velmora {

using workbook_detail::Failure;
using workbook_detail::kMaxColumns;
using workbook_detail::kMaxRows;

Workbook::Workbook() = default;
Workbook::~Workbook() = default;

// Leaves error_ alone, so the reason of a failed open can still be read after closing.
void Workbook::close() {
  format_ = Format::None;
  rows_.clear();
  texts_.clear();
  unsortedRows_.clear();
  columns_ = 0;
}

bool Workbook::open(const QString& path) {
  close();
  error_.clear();
  // A FIFO would block the open until someone writes to it; a device or a folder holds no workbook.
  if (IsNotPlainFile(path)) {
    error_ = Failure(path, QStringLiteral("不是普通文件（文件夹、管道或设备），不能读取。"));
    return false;
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    error_ = Failure(path, QStringLiteral("文件不存在、被占用或没有读取权限。"));
    return false;
  }
  // Eight bytes cover the longer of the two signatures; a file too short to hold either one falls
  // through to the last branch.
  const QByteArray head = f.read(8);
  f.close();
  bool ok = false;
  if (head.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1"))) {
    ok = openXls(path);
    // Set only on success: isOpen() goes by format_, which close() has already reset to None.
    if (ok) format_ = Format::Xls;
  } else if (head.startsWith("PK\x03\x04")) {
    ok = openXlsx(path);
    if (ok) format_ = Format::Xlsx;
  } else {
    error_ = Failure(path, QStringLiteral("文件不是 Excel 工作簿（.xls 或 .xlsx）。"));
  }
  if (ok) {
    sortRows();
  } else {
    // A reader that fails midway may already have stored cells.
    rows_.clear();
    texts_.clear();
    unsortedRows_.clear();
    columns_ = 0;
  }
  return ok;
}

// Cells out of bounds or empty are dropped silently and do not widen the used range; error cells
// are stored and do.
void Workbook::put(int row, int column, Cell&& cell) {
  if (row < 1 || column < 1 || row > kMaxRows || column > kMaxColumns) return;
  if (cell.kind == Cell::Kind::Empty) return;
  Entry entry;
  entry.column = static_cast<uint16_t>(column);
  entry.kind = cell.kind;
  entry.date = cell.date;
  if (cell.kind == Cell::Kind::Text) {
    // The size before the push is the index the new text gets.
    entry.text = static_cast<uint32_t>(texts_.size());
    texts_.push_back(std::move(cell.text));
  } else {
    entry.number = cell.number;
  }
  // Skipped rows become empty ones: a first cell in row 5 creates rows 1 to 4 without entries.
  if (static_cast<int>(rows_.size()) < row) rows_.resize(static_cast<size_t>(row));
  auto& r = rows_[static_cast<size_t>(row - 1)];
  // Cells nearly always come in column order; the rare row that does not is sorted once at the end.
  if (!r.empty() && r.back().column >= column) {
    if (r.back().column == column) {
      r.back() = entry;
      if (column > columns_) columns_ = column;
      return;
    }
    // Only the last noted row is compared, so interleaved rows may be listed twice; sortRows
    // removes the repeats.
    if (unsortedRows_.empty() || unsortedRows_.back() != row) unsortedRows_.push_back(row);
  }
  r.push_back(entry);
  if (column > columns_) columns_ = column;
}

void Workbook::sortRows() {
  std::sort(unsortedRows_.begin(), unsortedRows_.end());
  unsortedRows_.erase(std::unique(unsortedRows_.begin(), unsortedRows_.end()), unsortedRows_.end());
  for (const int row : unsortedRows_) {
    auto& r = rows_[static_cast<size_t>(row - 1)];
    // Stable, so that of two cells with the same column the later one read is kept.
    std::stable_sort(r.begin(), r.end(), [](const Entry& a, const Entry& b) { return a.column < b.column; });
    // Columns read as 1, 3, 2, 3 are now 1, 2, 3, 3; the second 3 overwrites the first.
    std::vector<Entry> kept;
    kept.reserve(r.size());
    for (auto& e : r) {
      if (!kept.empty() && kept.back().column == e.column) kept.back() = e;
      else kept.push_back(e);
    }
    r = std::move(kept);
  }
  unsortedRows_.clear();
}

int Workbook::rowCount() const { return static_cast<int>(rows_.size()); }

int Workbook::columnCount() const { return columns_; }

// The pointer refers into rows_ and is valid only until the next open or close.
const Workbook::Entry* Workbook::find(int row, int column) const {
  if (row < 1 || column < 1 || row > static_cast<int>(rows_.size())) return nullptr;
  const auto& r = rows_[static_cast<size_t>(row - 1)];
  // Dense rows (the usual case) hold column c at index c - 1; otherwise search.
  if (static_cast<size_t>(column) <= r.size() && r[static_cast<size_t>(column - 1)].column == column) {
    return &r[static_cast<size_t>(column - 1)];
  }
  // In a row holding columns 2 and 7, asking for 7 finds the second entry; asking for 1 lands on
  // column 2, hence the check below.
  const auto it = std::lower_bound(r.begin(), r.end(), column,
                                   [](const Entry& e, int c) { return e.column < c; });
  if (it == r.end() || it->column != column) return nullptr;
  return &*it;
}

Workbook::Cell Workbook::cell(int row, int column) const {
  Cell c;
  if (const Entry* e = find(row, column)) {
    c.kind = e->kind;
    c.date = e->date;
    // number and text share storage in Entry, so kind must be tested before either is read.
    if (e->kind == Cell::Kind::Text) c.text = texts_[e->text];
    else c.number = e->number;
  }
  return c;
}

bool Workbook::isDate(int row, int column) const {
  const Entry* e = find(row, column);
  return e && e->date;
}

// Error values and zero-length texts count as empty here, although cell() still reports their
// kind; a text of spaces does not.
bool Workbook::isEmpty(int row, int column) const {
  const Entry* e = find(row, column);
  return !e || e->kind == Cell::Kind::Error || (e->kind == Cell::Kind::Text && texts_[e->text].isEmpty());
}

int Workbook::lastColumn(int row) const {
  if (row < 1 || row > static_cast<int>(rows_.size())) return 0;
  const auto& r = rows_[static_cast<size_t>(row - 1)];
  // With entries in columns 1, 4 and 9, where 9 holds an error value, the result is 4.
  for (auto it = r.rbegin(); it != r.rend(); ++it) {
    if (!isEmpty(row, it->column)) return it->column;
  }
  return 0;
}

QString Workbook::cellText(int row, int column) const {
  const Entry* e = find(row, column);
  if (!e) return QString();
  switch (e->kind) {
    case Cell::Kind::Number: return PlainNumberLeadingZero(e->number);
    case Cell::Kind::Text: return texts_[e->text];
    case Cell::Kind::Boolean: return e->number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    default: return QString();
  }
}

namespace workbook_detail {

// A code defined by the workbook overrides the built-in meaning: number 14 defined as "0.00" is no
// date.
bool IsDateFormat(int id, const QString* code) {
  if (!code) return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
  const auto dateLetter = [](QChar c) {
    const char16_t l = c.toLower().unicode();
    return l == u'y' || l == u'm' || l == u'd' || l == u'h' || l == u's';
  };
  const QString& f = *code;
  for (qsizetype i = 0; i < f.size(); ++i) {
    const QChar c = f[i];
    if (c == u'"') {
      const qsizetype close = f.indexOf(u'"', i + 1);
      if (close < 0) break;
      // Continues after the closing quote, so the m in 0.00"m" is never tested; without a closing
      // quote the rest counts as text.
      i = close;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      ++i;  // an escaped character, the width of a character, a fill character
    } else if (c == u'[') {
      const qsizetype close = f.indexOf(u']', i + 1);
      if (close < 0) break;
      // Elapsed hours, minutes or seconds ("[h]", "[mm]") are a time; a colour, a condition or a
      // locale ("[Red]", "[>=100]", "[$-804]") is not.
      const QStringView inside = QStringView(f).mid(i + 1, close - i - 1);
      // all_of is true for an empty range, so "[]" has to be excluded separately.
      const bool elapsed = !inside.isEmpty() && std::all_of(inside.begin(), inside.end(), [](QChar x) {
        const char16_t l = x.toLower().unicode();
        return l == u'h' || l == u'm' || l == u's';
      });
      if (elapsed) return true;
      i = close;
    } else if (dateLetter(c)) {
      return true;
    }
  }
  return false;
}

// The result is indexed like styleFormats: formats 0, 14 and 164, with 164 defined as "0.00", give
// false, true, false.
std::vector<bool> DateStyles(const std::vector<int>& styleFormats, const std::map<int, QString>& codes) {
  std::vector<bool> dates;
  dates.reserve(styleFormats.size());
  for (const int id : styleFormats) {
    const auto defined = codes.find(id);
    dates.push_back(IsDateFormat(id, defined == codes.end() ? nullptr : &defined->second));
  }
  return dates;
}

}  // namespace workbook_detail

}  // namespace velmora
