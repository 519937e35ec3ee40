#include "platform/workbook.h"

#include "platform/numtext.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>

#include <freexl.h>
#include <unzip.h>

namespace velmora {
namespace {

// Bounds that keep a damaged or hostile file from exhausting memory.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr qint64 kMaxPartBytes = 512ll * 1024 * 1024;

QString Failure(const QString& path, const QString& reason) {
  return QStringLiteral("无法读取工作簿文件：%1\r%2").arg(path, reason);
}

// --- .xlsx -----------------------------------------------------------------------------------------

class ZipArchive {
 public:
  explicit ZipArchive(const QString& path) : zip_(unzOpen64(QFile::encodeName(path).constData())) {}
  ~ZipArchive() {
    if (zip_) unzClose(zip_);
  }
  bool isOpen() const { return zip_ != nullptr; }
  // Reads a member whole; false when it is missing, too large or damaged.
  bool read(const QString& name, QByteArray& out, QString& why) {
    out.clear();
    if (unzLocateFile(zip_, name.toUtf8().constData(), 2) != UNZ_OK) {
      why = QStringLiteral("缺少 %1").arg(name);
      return false;
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > static_cast<ZPOS64_T>(kMaxPartBytes)) {
      why = QStringLiteral("%1 已损坏或过大").arg(name);
      return false;
    }
    if (unzOpenCurrentFile(zip_) != UNZ_OK) {
      why = QStringLiteral("%1 已损坏").arg(name);
      return false;
    }
    // The whole member in one allocation: appending chunk by chunk regrows and copies it.
    out.reserve(static_cast<qsizetype>(info.uncompressed_size) + 1);
    char buf[65536];
    int got = 0;
    while ((got = unzReadCurrentFile(zip_, buf, sizeof buf)) > 0) {
      out.append(buf, got);
      if (out.size() > kMaxPartBytes) break;
    }
    const int closed = unzCloseCurrentFile(zip_);
    if (got < 0 || closed != UNZ_OK || out.size() > kMaxPartBytes) {
      why = QStringLiteral("%1 已损坏").arg(name);
      return false;
    }
    return true;
  }

 private:
  unzFile zip_;
};

// A number cell's value. Most are plain digits with a point, sign or exponent: those are read from
// their ASCII bytes on the stack (correctly rounded, as toDouble is); anything else (blanks, a "+",
// words, values beyond the range) goes through toDouble as it always did.
double CellNumber(const QString& value, bool& ok) {
  char bytes[64];
  const qsizetype n = value.size();
  bool plain = n > 0 && n <= static_cast<qsizetype>(sizeof bytes);
  for (qsizetype i = 0; plain && i < n; ++i) {
    const char16_t c = value[i].unicode();
    plain = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E';
    bytes[i] = static_cast<char>(c);
  }
  if (plain) {
    double d = 0;
    const auto res = std::from_chars(bytes, bytes + n, d);
    if (res.ec == std::errc() && res.ptr == bytes + n) {
      ok = true;
      return d;
    }
  }
  return value.trimmed().toDouble(&ok);
}

// "AB12" -> column 28, row 12; false when the reference is not of that form.
bool ParseCellRef(QStringView ref, int& row, int& column) {
  qsizetype i = 0;
  long col = 0, r = 0;
  while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
    col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    if (col > kMaxColumns) return false;
    ++i;
  }
  if (i == 0 || i == ref.size()) return false;
  for (; i < ref.size(); ++i) {
    if (ref[i] < QLatin1Char('0') || ref[i] > QLatin1Char('9')) return false;
    r = r * 10 + (ref[i].unicode() - '0');
    if (r > kMaxRows) return false;
  }
  if (r < 1) return false;
  row = static_cast<int>(r);
  column = static_cast<int>(col);
  return true;
}

// Concatenates the <t> texts inside the current element (shared string item or inline string),
// leaving out phonetic runs.
QString ReadRichText(QXmlStreamReader& xml) {
  QString text;
  const QString end = xml.name().toString();
  int phonetic = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (xml.name() == QLatin1String("rPh")) ++phonetic;
      else if (xml.name() == QLatin1String("t") && phonetic == 0) text += xml.readElementText();
    } else if (xml.isEndElement()) {
      if (xml.name() == QLatin1String("rPh")) --phonetic;
      else if (xml.name() == end) break;
    }
  }
  return text;
}

// Resolves a relationship target against the folder of the part that refers to it ("xl/").
QString ResolveTarget(const QString& target) {
  if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
  QString t = QStringLiteral("xl/") + target;
  // "xl/../x" style targets are rare; clean them.
  while (t.contains(QLatin1String("/../"))) {
    const qsizetype i = t.indexOf(QLatin1String("/../"));
    const qsizetype s = t.lastIndexOf(QLatin1Char('/'), i - 1);
    t.remove(s + 1, i + 4 - (s + 1));
  }
  return t;
}

}  // namespace

Workbook::Workbook() = default;
Workbook::~Workbook() = default;

void Workbook::close() {
  format_ = Format::None;
  rows_.clear();
  unsortedRows_.clear();
  columns_ = 0;
}

bool Workbook::open(const QString& path) {
  close();
  error_.clear();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    error_ = Failure(path, QStringLiteral("文件不存在、被占用或没有读取权限。"));
    return false;
  }
  const QByteArray head = f.read(8);
  f.close();
  bool ok = false;
  if (head.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1"))) {
    ok = openXls(path);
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
    rows_.clear();
    unsortedRows_.clear();
    columns_ = 0;
  }
  return ok;
}

void Workbook::put(int row, int column, Cell&& cell) {
  if (row < 1 || column < 1 || row > kMaxRows || column > kMaxColumns) return;
  if (cell.kind == Cell::Kind::Empty) return;
  if (static_cast<int>(rows_.size()) < row) rows_.resize(static_cast<size_t>(row));
  auto& r = rows_[static_cast<size_t>(row - 1)];
  // Cells nearly always come in column order; the rare row that does not is sorted once at the end.
  if (!r.empty() && r.back().column >= column) {
    if (r.back().column == column) {
      r.back().cell = std::move(cell);
      if (column > columns_) columns_ = column;
      return;
    }
    if (unsortedRows_.empty() || unsortedRows_.back() != row) unsortedRows_.push_back(row);
  }
  r.push_back(Entry{column, std::move(cell)});
  if (column > columns_) columns_ = column;
}

void Workbook::sortRows() {
  std::sort(unsortedRows_.begin(), unsortedRows_.end());
  unsortedRows_.erase(std::unique(unsortedRows_.begin(), unsortedRows_.end()), unsortedRows_.end());
  for (const int row : unsortedRows_) {
    auto& r = rows_[static_cast<size_t>(row - 1)];
    // Stable, so that of two cells with the same column the later one read is kept, as before.
    std::stable_sort(r.begin(), r.end(), [](const Entry& a, const Entry& b) { return a.column < b.column; });
    std::vector<Entry> kept;
    kept.reserve(r.size());
    for (auto& e : r) {
      if (!kept.empty() && kept.back().column == e.column) kept.back() = std::move(e);
      else kept.push_back(std::move(e));
    }
    r = std::move(kept);
  }
  unsortedRows_.clear();
}

bool Workbook::openXls(const QString& path) {
  const void* handle = nullptr;
  const int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
  struct Closer {
    const void* h;
    ~Closer() {
      if (h) freexl_close(h);
    }
  } closer{handle};
  if (rc != FREEXL_OK) {
    error_ = Failure(path, QStringLiteral("文件已损坏，或不是可读取的 Excel 97-2003 工作簿。"));
    return false;
  }
  unsigned int sheets = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 ||
      freexl_select_active_worksheet(handle, 0) != FREEXL_OK) {
    error_ = Failure(path, QStringLiteral("工作簿中没有工作表。"));
    return false;
  }
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
    error_ = Failure(path, QStringLiteral("工作表已损坏。"));
    return false;
  }
  for (unsigned int r = 0; r < rows && r < static_cast<unsigned>(kMaxRows); ++r) {
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue v{};
      if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) continue;
      Cell cell;
      switch (v.type) {
        case FREEXL_CELL_INT:
          cell.kind = Cell::Kind::Number;
          cell.number = v.value.int_value;
          break;
        case FREEXL_CELL_DOUBLE:
          cell.kind = Cell::Kind::Number;
          cell.number = v.value.double_value;
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
          cell.kind = Cell::Kind::Text;
          cell.text = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
          break;
        default:
          break;
      }
      put(static_cast<int>(r) + 1, c + 1, std::move(cell));
    }
  }
  return true;
}

bool Workbook::openXlsx(const QString& path) {
  ZipArchive zip(path);
  if (!zip.isOpen()) {
    error_ = Failure(path, QStringLiteral("文件已损坏，或不是 Excel 2007 及以后的工作簿。"));
    return false;
  }
  QString why;
  QByteArray workbookXml, relsXml, sharedXml, sheetXml;
  if (!zip.read(QStringLiteral("xl/workbook.xml"), workbookXml, why) ||
      !zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"), relsXml, why)) {
    error_ = Failure(path, QStringLiteral("文件不是 Excel 工作簿（%1）。").arg(why));
    return false;
  }
  // The first <sheet> of workbook.xml is the first sheet in tab order.
  QString firstSheetRel;
  {
    QXmlStreamReader xml(workbookXml);
    while (!xml.atEnd() && firstSheetRel.isEmpty()) {
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet")) {
        for (const auto& a : xml.attributes()) {
          if (a.name() == QLatin1String("id") && a.prefix() == QLatin1String("r")) firstSheetRel = a.value().toString();
        }
        if (firstSheetRel.isEmpty()) firstSheetRel = xml.attributes().value(QLatin1String("r:id")).toString();
      }
    }
  }
  QString sheetPath;
  {
    QXmlStreamReader xml(relsXml);
    while (!xml.atEnd()) {
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship") &&
          xml.attributes().value(QLatin1String("Id")) == firstSheetRel) {
        sheetPath = ResolveTarget(xml.attributes().value(QLatin1String("Target")).toString());
        break;
      }
    }
  }
  if (firstSheetRel.isEmpty() || sheetPath.isEmpty()) {
    error_ = Failure(path, QStringLiteral("工作簿中没有工作表。"));
    return false;
  }
  std::vector<QString> shared;
  if (zip.read(QStringLiteral("xl/sharedStrings.xml"), sharedXml, why)) {
    QXmlStreamReader xml(sharedXml);
    while (!xml.atEnd()) {
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si")) {
        shared.push_back(ReadRichText(xml));
      }
    }
  }
  if (!zip.read(sheetPath, sheetXml, why)) {
    error_ = Failure(path, QStringLiteral("工作表已损坏（%1）。").arg(why));
    return false;
  }
  QXmlStreamReader xml(sheetXml);
  int rowNo = 0, nextColumn = 1;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("row")) {
      // A row number outside the sheet (or one that would overflow when counted on) means a damaged
      // file; reading on would drop or misplace its cells.
      const auto r = xml.attributes().value(QLatin1String("r"));
      bool numberOk = true;
      const qlonglong next = r.isEmpty() ? static_cast<qlonglong>(rowNo) + 1 : r.toLongLong(&numberOk);
      if (!numberOk || next < 1 || next > kMaxRows) {
        error_ = Failure(path, QStringLiteral("工作表已损坏（行号 %1 超出范围）。")
                                   .arg(r.isEmpty() ? QString::number(next) : r.toString()));
        return false;
      }
      rowNo = static_cast<int>(next);
      nextColumn = 1;
      continue;
    }
    if (xml.name() != QLatin1String("c")) continue;
    const auto attrs = xml.attributes();
    int row = rowNo, column = nextColumn;
    const auto ref = attrs.value(QLatin1String("r"));
    if (!ref.isEmpty() && !ParseCellRef(ref, row, column)) {
      error_ = Failure(path, QStringLiteral("工作表已损坏（无效的单元格引用 %1）。").arg(ref.toString()));
      return false;
    }
    if (ref.isEmpty() && (row < 1 || column > kMaxColumns)) {
      error_ = Failure(path, QStringLiteral("工作表已损坏（第 %1 行的单元格超出范围）。").arg(row));
      return false;
    }
    nextColumn = column + 1;
    const QString type = attrs.value(QLatin1String("t")).toString();
    QString value;
    bool hasValue = false;
    QString inlineText;
    bool hasInline = false;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement()) {
        if (xml.name() == QLatin1String("v")) {
          value = xml.readElementText();
          hasValue = true;
        } else if (xml.name() == QLatin1String("is")) {
          inlineText = ReadRichText(xml);
          hasInline = true;
        }
      } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
        break;
      }
    }
    Cell cell;
    if (type == QLatin1String("s")) {
      bool ok = false;
      const qulonglong idx = value.toULongLong(&ok);
      if (hasValue && ok && idx < shared.size()) {
        cell.kind = Cell::Kind::Text;
        cell.text = shared[static_cast<size_t>(idx)];
      }
    } else if (type == QLatin1String("inlineStr")) {
      if (hasInline) {
        cell.kind = Cell::Kind::Text;
        cell.text = inlineText;
      }
    } else if (type == QLatin1String("str")) {
      if (hasValue) {
        cell.kind = Cell::Kind::Text;
        cell.text = value;
      }
    } else if (type == QLatin1String("b")) {
      if (hasValue) {
        cell.kind = Cell::Kind::Boolean;
        cell.number = value.trimmed() == QLatin1String("1") ? 1 : 0;
      }
    } else if (type == QLatin1String("e")) {
      if (hasValue) cell.kind = Cell::Kind::Error;
    } else if (hasValue) {  // "n", "d" or none: a number
      bool ok = false;
      const double d = CellNumber(value, ok);
      if (ok) {
        cell.kind = Cell::Kind::Number;
        cell.number = d;
      } else {
        cell.kind = Cell::Kind::Text;
        cell.text = value;
      }
    }
    put(row, column, std::move(cell));
  }
  if (xml.hasError()) {
    error_ = Failure(path, QStringLiteral("工作表已损坏（%1）。").arg(xml.errorString()));
    return false;
  }
  return true;
}

int Workbook::rowCount() const { return static_cast<int>(rows_.size()); }

int Workbook::columnCount() const { return columns_; }

const Workbook::Cell* Workbook::cell(int row, int column) const {
  if (row < 1 || column < 1 || row > static_cast<int>(rows_.size())) return nullptr;
  const auto& r = rows_[static_cast<size_t>(row - 1)];
  // Dense rows (the usual case) hold column c at index c - 1; otherwise search.
  if (static_cast<size_t>(column) <= r.size() && r[static_cast<size_t>(column - 1)].column == column) {
    return &r[static_cast<size_t>(column - 1)].cell;
  }
  const auto it = std::lower_bound(r.begin(), r.end(), column,
                                   [](const Entry& e, int c) { return e.column < c; });
  if (it == r.end() || it->column != column) return nullptr;
  return &it->cell;
}

bool Workbook::isEmpty(int row, int column) const {
  const Cell* c = cell(row, column);
  return !c || c->kind == Cell::Kind::Error || (c->kind == Cell::Kind::Text && c->text.isEmpty());
}

QString Workbook::cellText(int row, int column) const {
  const Cell* c = cell(row, column);
  if (!c) return QString();
  switch (c->kind) {
    case Cell::Kind::Number: return PlainNumberLeadingZero(c->number);
    case Cell::Kind::Text: return c->text;
    case Cell::Kind::Boolean: return c->number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    default: return QString();
  }
}

}  // namespace velmora
