// The .xlsx reader: zip container read with minizip; workbook.xml and its relationships (small) with
// QXmlStreamReader, the shared strings and the sheet with the byte scanner of xlsx_sheet_scanner.h.
#include "platform/workbook.h"
#include "platform/workbook_internal.h"
#include "platform/xlsx_sheet_scanner.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>

#include <unzip.h>

namespace velmora {

using workbook_detail::Failure;
using workbook_detail::kMaxPartBytes;

namespace {

// --- .xlsx -----------------------------------------------------------------------------------------

class ZipArchive {
 public:
  explicit ZipArchive(const QString& path) : zip_(unzOpen64(QFile::encodeName(path).constData())) {}
  ~ZipArchive() {
    if (zip_) unzClose(zip_);
  }
  bool isOpen() const { return zip_ != nullptr; }
  // Reads a (small) member whole; false when it is missing, too large or damaged.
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
  friend class ZipMember;
  unzFile zip_;
};

// One member of the archive, inflated as it is read.
class ZipMember : public xlsx::PartReader {
 public:
  explicit ZipMember(ZipArchive& zip) : zip_(zip.zip_) {}
  ~ZipMember() override {
    if (open_) unzCloseCurrentFile(zip_);
  }
  // False when the member is missing or cannot be read (why()).
  bool open(const QString& name) {
    name_ = name;
    if (unzLocateFile(zip_, name.toUtf8().constData(), 2) != UNZ_OK) {
      why_ = QStringLiteral("缺少 %1").arg(name);
      missing_ = true;
      return false;
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > static_cast<ZPOS64_T>(kMaxPartBytes) || unzOpenCurrentFile(zip_) != UNZ_OK) {
      why_ = QStringLiteral("%1 已损坏或过大").arg(name);
      return false;
    }
    open_ = true;
    return true;
  }
  long long read(char* to, size_t room) override {
    if (!open_) return 0;
    const int got = unzReadCurrentFile(zip_, to, static_cast<unsigned>(std::min<size_t>(room, 1u << 30)));
    if (got > 0) read_ += got;
    if (got < 0 || read_ > kMaxPartBytes) {
      why_ = QStringLiteral("%1 已损坏或过大").arg(name_);
      return -1;
    }
    return got;
  }
  QString why() const override { return why_; }
  bool missing() const { return missing_; }
  // Ends the member; false when its check sum does not match what was read (why set).
  bool close(QString& why) {
    if (!open_) return true;
    open_ = false;
    if (unzCloseCurrentFile(zip_) != UNZ_OK) {
      why = QStringLiteral("%1 已损坏").arg(name_);
      return false;
    }
    return true;
  }

 private:
  unzFile zip_;
  bool open_ = false;
  bool missing_ = false;
  qint64 read_ = 0;
  QString name_;
  QString why_;
};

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
  QByteArray workbookXml, relsXml;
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
  QString sheetPath, stylesPath;
  {
    QXmlStreamReader xml(relsXml);
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship")) continue;
      const QXmlStreamAttributes a = xml.attributes();
      if (sheetPath.isEmpty() && a.value(QLatin1String("Id")) == firstSheetRel) {
        sheetPath = ResolveTarget(a.value(QLatin1String("Target")).toString());
      } else if (stylesPath.isEmpty() && a.value(QLatin1String("Type")).endsWith(QLatin1String("/styles"))) {
        stylesPath = ResolveTarget(a.value(QLatin1String("Target")).toString());
      }
    }
  }
  if (firstSheetRel.isEmpty() || sheetPath.isEmpty()) {
    error_ = Failure(path, QStringLiteral("工作簿中没有工作表。"));
    return false;
  }
  // The shared strings and the sheet are inflated piece by piece as they are scanned: a large sheet
  // is never held whole (its pages cost as much as scanning it).
  std::vector<QString> shared;
  {
    // A workbook without texts has no shared strings; one that cannot be read is damage (its cells
    // would read as empty).
    ZipMember member(zip);
    const bool opened = member.open(QStringLiteral("xl/sharedStrings.xml"));
    if (!opened && !member.missing()) why = member.why();
    if ((!opened && !member.missing()) ||
        (opened && (!xlsx::ScanSharedStrings(member, shared, why) || !member.close(why)))) {
      error_ = Failure(path, QStringLiteral("工作表已损坏（共享字符串表：%1）。").arg(why));
      return false;
    }
  }
  // The styles tell which numbers are shown as dates; a workbook without them (or with styles that
  // cannot be read) shows every number as a number.
  std::vector<bool> dateStyles;
  {
    QByteArray styles;
    QString ignored;
    if (zip.read(stylesPath.isEmpty() ? QStringLiteral("xl/styles.xml") : stylesPath, styles, ignored)) {
      dateStyles = xlsx::ScanDateStyles(styles);
    }
  }
  ZipMember sheet(zip);
  if (!sheet.open(sheetPath)) {
    error_ = Failure(path, QStringLiteral("工作表已损坏（%1）。").arg(sheet.why()));
    return false;
  }
  class Cells : public xlsx::SheetCells {
   public:
    explicit Cells(Workbook& book) : book_(book) {}
    void cell(int row, int column, Cell&& cell) override {
      // A new row takes room for as many cells as the row before it: rows are mostly alike, and
      // growing each one cell by cell reallocates it five times.
      auto& rows = book_.rows_;
      const auto r = static_cast<size_t>(row);
      if (cell.kind != Cell::Kind::Empty && r >= 2 && r <= rows.size() + 1) {
        if (r > rows.size()) rows.emplace_back();
        if (rows[r - 1].empty()) rows[r - 1].reserve(rows[r - 2].size());
      }
      book_.put(row, column, std::move(cell));
    }

   private:
    Workbook& book_;
  } cells(*this);
  if (!xlsx::ScanSheet(sheet, shared, cells, why, dateStyles) || !sheet.close(why)) {
    error_ = Failure(path, QStringLiteral("工作表已损坏（%1）。").arg(why));
    return false;
  }
  return true;
}

}  // namespace velmora
