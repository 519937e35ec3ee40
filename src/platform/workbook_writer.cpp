// glib's headers come before Qt's: Qt's keyword macros would otherwise clash with them.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <xlsxwriter.h>

#include "platform/workbook_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/numtext.h"

namespace velmora {
namespace {

QString SaveFailure(const QString& path) {
  return QStringLiteral("工作簿文件 %1 无法保存，请检查路径或关闭已打开该文件的程序。").arg(QDir::toNativeSeparators(path));
}

// --- BIFF8 -----------------------------------------------------------------------------------------

void Put16(QByteArray& b, unsigned v) {
  b.append(static_cast<char>(v & 0xFF));
  b.append(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(QByteArray& b, unsigned long v) {
  Put16(b, static_cast<unsigned>(v & 0xFFFF));
  Put16(b, static_cast<unsigned>((v >> 16) & 0xFFFF));
}
void PutDouble(QByteArray& b, double v) {
  unsigned char bytes[8];
  std::memcpy(bytes, &v, 8);  // little-endian IEEE 754, as BIFF stores it
  b.append(reinterpret_cast<const char*>(bytes), 8);
}
void Record(QByteArray& out, unsigned type, const QByteArray& body) {
  Put16(out, type);
  Put16(out, static_cast<unsigned>(body.size()));
  out.append(body);
}
// A string of 16-bit characters with an 8- or 16-bit length, as BIFF8 records hold it.
QByteArray UnicodeString(const QString& text, bool longLength) {
  QByteArray b;
  if (longLength) {
    Put16(b, static_cast<unsigned>(text.size()));
  } else {
    b.append(static_cast<char>(text.size()));
  }
  b.append(static_cast<char>(1));  // 16-bit characters
  for (QChar c : text) Put16(b, c.unicode());
  return b;
}

QByteArray Bof(unsigned kind) {
  QByteArray b;
  Put16(b, 0x0600);  // BIFF8
  Put16(b, kind);    // 5 workbook globals, 0x10 worksheet
  Put16(b, 0x0DBB);
  Put16(b, 0x07CC);
  Put32(b, 0);
  Put32(b, 0x06);
  return b;
}

// XF: font, number format, type/protection/parent word, then alignment, borders and pattern left at
// their defaults. usedAttributes marks what a cell XF sets itself (the number format).
QByteArray Xf(unsigned format, unsigned typeWord, unsigned usedAttributes) {
  QByteArray b;
  Put16(b, 0);           // font 0
  Put16(b, format);      // 0 General, 2 "0.00"
  Put16(b, typeWord);
  b.append(static_cast<char>(0x20));  // bottom aligned
  b.append(static_cast<char>(0));
  b.append(static_cast<char>(0));
  b.append(static_cast<char>(usedAttributes));
  Put32(b, 0);
  Put32(b, 0);
  Put16(b, 0x20C0);
  return b;
}

constexpr unsigned kTextXf = 15;
constexpr unsigned kNumberXf = 16;

QByteArray BiffWorkbook(const std::vector<WorkbookWriter::Cell>& cells) {
  QByteArray sheet;
  Record(sheet, 0x0809, Bof(0x10));
  QByteArray dims;
  int lastRow = 0, lastColumn = 0;
  for (const auto& c : cells) {
    lastRow = std::max(lastRow, c.row);
    lastColumn = std::max(lastColumn, c.column);
  }
  Put32(dims, 0);
  Put32(dims, static_cast<unsigned long>(lastRow));
  Put16(dims, 0);
  Put16(dims, static_cast<unsigned>(lastColumn));
  Put16(dims, 0);
  Record(sheet, 0x0200, dims);
  QByteArray window2;
  Put16(window2, 0x06B6);
  Put16(window2, 0);
  Put16(window2, 0);
  Put32(window2, 0x40);
  Put16(window2, 0);
  Put16(window2, 0);
  Put32(window2, 0);
  Record(sheet, 0x023E, window2);
  for (const auto& c : cells) {
    QByteArray b;
    Put16(b, static_cast<unsigned>(c.row - 1));
    Put16(b, static_cast<unsigned>(c.column - 1));
    if (c.isNumber) {
      Put16(b, kNumberXf);
      PutDouble(b, c.number);
      Record(sheet, 0x0203, b);  // NUMBER
    } else {
      Put16(b, kTextXf);
      b.append(UnicodeString(c.text.left(255), true));
      Record(sheet, 0x0204, b);  // LABEL
    }
  }
  Record(sheet, 0x000A, {});

  QByteArray globals;
  Record(globals, 0x0809, Bof(0x05));
  QByteArray codepage;
  Put16(codepage, 0x04B0);  // UTF-16
  Record(globals, 0x0042, codepage);
  QByteArray window1;
  for (unsigned v : {0u, 0u, 0x3A5Cu, 0x23BEu, 0x38u, 0u, 0u, 1u, 0x258u}) Put16(window1, v);
  Record(globals, 0x003D, window1);
  for (int i = 0; i < 4; ++i) {
    QByteArray font;
    for (unsigned v : {200u, 0u, 0x7FFFu, 400u, 0u}) Put16(font, v);
    font.append(4, '\0');  // underline, family, character set, reserved
    font.append(UnicodeString(QStringLiteral("Arial"), false));
    Record(globals, 0x0031, font);
  }
  for (int i = 0; i < 15; ++i) Record(globals, 0x00E0, Xf(0, 0xFFF5, 0));  // style XFs
  Record(globals, 0x00E0, Xf(0, 0x0001, 0));                              // 15: text cells
  Record(globals, 0x00E0, Xf(2, 0x0001, 0x04));                           // 16: "0.00"
  QByteArray style;
  Put16(style, 0x8000);  // built-in style Normal on XF 0
  style.append(static_cast<char>(0));
  style.append(static_cast<char>(0xFF));
  Record(globals, 0x0293, style);
  const QByteArray sheetName = UnicodeString(QStringLiteral("Sheet1"), false);
  const int boundSheetSize = 4 + 4 + 2 + sheetName.size();  // header, position, state and type, name
  const int globalsSize = globals.size() + boundSheetSize + 4;  // + EOF
  QByteArray boundSheet;
  Put32(boundSheet, static_cast<unsigned long>(globalsSize));  // where the sheet's BOF starts
  Put16(boundSheet, 0);                                        // visible worksheet
  boundSheet.append(sheetName);
  Record(globals, 0x0085, boundSheet);
  Record(globals, 0x000A, {});
  return globals + sheet;
}

}  // namespace

WorkbookWriter::WorkbookWriter(Format format) : format_(format) {}

int WorkbookWriter::maxRows() const { return format_ == Format::Xls ? 65536 : 1048576; }
int WorkbookWriter::maxColumns() const { return format_ == Format::Xls ? 256 : 16384; }

bool WorkbookWriter::setCell(int row, int column, const QString& text) {
  if (row < 1 || column < 1 || row > maxRows() || column > maxColumns()) return false;
  Cell c;
  c.row = row;
  c.column = column;
  if (IsNumberText(text)) {
    c.isNumber = true;
    c.number = LeadingNumber(text);
  } else {
    c.text = text;
  }
  if (!cells_.empty()) {
    const Cell& last = cells_.back();
    if (row < last.row || (row == last.row && column <= last.column)) ordered_ = false;
  }
  cells_.push_back(std::move(c));
  return true;
}

std::vector<WorkbookWriter::Cell> WorkbookWriter::sortedCells() const {
  if (ordered_) return cells_;
  std::vector<Cell> cells = cells_;
  std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  // The last setting of a cell wins.
  std::vector<Cell> unique;
  for (Cell& c : cells) {
    if (!unique.empty() && unique.back().row == c.row && unique.back().column == c.column) {
      unique.back() = std::move(c);
    } else {
      unique.push_back(std::move(c));
    }
  }
  return unique;
}

void WorkbookWriter::discard() {
  cells_.clear();
  cells_.shrink_to_fit();
  ordered_ = true;
}

bool WorkbookWriter::save(const QString& path) {
  error_.clear();
  const bool ok = format_ == Format::Xls ? saveXls(path) : saveXlsx(path);
  if (!ok) error_ = SaveFailure(path);
  return ok;
}

bool WorkbookWriter::saveXls(const QString& path) {
  QByteArray stream = BiffWorkbook(sortedCells());
  // A workbook stream below 4096 bytes would go into the compound file's mini stream, which some
  // spreadsheets do not read: pad it (readers stop at the globals' and the sheet's EOF records).
  if (stream.size() < 4096) stream.append(4096 - stream.size(), '\0');
  GsfOutput* memory = gsf_output_memory_new();
  GsfOutfile* ole = gsf_outfile_msole_new(memory);
  bool ok = ole != nullptr;
  if (ok) {
    GsfOutput* child = gsf_outfile_new_child(ole, "Workbook", FALSE);
    ok = child && gsf_output_write(child, static_cast<size_t>(stream.size()),
                                   reinterpret_cast<const guint8*>(stream.constData()));
    if (child) {
      ok = gsf_output_close(child) && ok;
      g_object_unref(child);
    }
    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
    g_object_unref(ole);
  }
  QByteArray bytes;
  if (ok) {
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
    bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(gsf_output_size(memory)));
  }
  if (!gsf_output_is_closed(memory)) gsf_output_close(memory);  // closing the compound file closes it
  g_object_unref(memory);
  if (!ok) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) return false;
  return file.commit();
}

bool WorkbookWriter::saveXlsx(const QString& path) {
  // libxlsxwriter writes a file by name: a temporary file beside the target, renamed over it once
  // complete.
  QTemporaryFile temp(QFileInfo(path).absolutePath() + QStringLiteral("/.velmora-XXXXXX.xlsx"));
  if (!temp.open()) return false;
  const QByteArray tempName = QFile::encodeName(temp.fileName());
  temp.close();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(tempName.constData(), &options);
  if (!book) return false;
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* numberFormat = workbook_add_format(book);
  format_set_num_format(numberFormat, "0.00");
  bool ok = sheet != nullptr;
  for (const Cell& c : sortedCells()) {
    if (!ok) break;
    const auto row = static_cast<lxw_row_t>(c.row - 1);
    const auto col = static_cast<lxw_col_t>(c.column - 1);
    const lxw_error e = c.isNumber ? worksheet_write_number(sheet, row, col, c.number, numberFormat)
                                   : worksheet_write_string(sheet, row, col, c.text.toUtf8().constData(), nullptr);
    ok = e == LXW_NO_ERROR;
  }
  ok = workbook_close(book) == LXW_NO_ERROR && ok;
  if (!ok) return false;
  temp.setAutoRemove(false);
  if (std::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(temp.fileName());
    return false;
  }
  return true;
}

}  // namespace velmora
