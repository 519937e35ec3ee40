// The .xlsx reader: zip container read with minizip, sheet XML with QXmlStreamReader.
#include "platform/workbook.h"
#include "platform/numtext.h"
#include "platform/workbook_internal.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>

#include <unzip.h>

namespace velmora {

using workbook_detail::Failure;
using workbook_detail::kMaxColumns;
using workbook_detail::kMaxPartBytes;
using workbook_detail::kMaxRows;

namespace {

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

}  // namespace velmora
