// glib's headers come before Qt's: Qt's keyword macros would otherwise clash with them.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#include <xlsxwriter.h>

#include "platform/workbook_writer.h"

#include "platform/file_messages.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/numtext.h"
#include "platform/text_writer.h"

namespace velmora {
namespace {

QString SaveFailure(const QString& path) {
  return WriteFailedText(
      path, QStringLiteral("工作簿文件 %1 无法保存，请检查路径或关闭已打开该文件的程序。").arg(QDir::toNativeSeparators(path)));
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

// The workbook globals and the worksheet's opening records, up to the first cell.
QByteArray BiffHead(int lastRow, int lastColumn) {
  QByteArray sheet;
  Record(sheet, 0x0809, Bof(0x10));
  QByteArray dims;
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

// Cells are most of a workbook's bytes: each record is packed in a small buffer and appended
// whole, with the label's characters copied straight from the text. QByteArray::append goes through
// its general insert, which costs more than copying a record of a few bytes; growing the array and
// copying does not (the blocks keep their capacity from one megabyte to the next).
void AppendRaw(QByteArray& out, const void* data, qsizetype size) {
  if (size == 0) return;
  const qsizetype at = out.size();
  out.resize(at + size);
  std::memcpy(out.data() + at, data, static_cast<size_t>(size));
}

void Pack16(char* at, unsigned v) {
  at[0] = static_cast<char>(v & 0xFF);
  at[1] = static_cast<char>((v >> 8) & 0xFF);
}

void AppendUtf16(QByteArray& out, QStringView text) {
  if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
    AppendRaw(out, text.utf16(), text.size() * 2);
  } else {
    for (QChar c : text) {
      char b[2];
      Pack16(b, c.unicode());
      AppendRaw(out, b, 2);
    }
  }
}

void BiffCell(QByteArray& out, const WorkbookWriter::Cell& c) {
  if (c.isNumber) {
    char b[4 + 14];
    Pack16(b, 0x0203);  // NUMBER
    Pack16(b + 2, 14);
    Pack16(b + 4, static_cast<unsigned>(c.row - 1));
    Pack16(b + 6, static_cast<unsigned>(c.column - 1));
    Pack16(b + 8, kNumberXf);
    std::memcpy(b + 10, &c.number, 8);  // little-endian IEEE 754, as BIFF stores it
    AppendRaw(out, b, sizeof b);
    return;
  }
  const QStringView text = QStringView(c.text).left(255);
  const auto size = static_cast<unsigned>(text.size());
  char b[4 + 6 + 3];
  Pack16(b, 0x0204);  // LABEL
  Pack16(b + 2, 6 + 3 + 2 * size);
  Pack16(b + 4, static_cast<unsigned>(c.row - 1));
  Pack16(b + 6, static_cast<unsigned>(c.column - 1));
  Pack16(b + 8, kTextXf);
  Pack16(b + 10, size);  // the string's 16-bit length
  b[12] = 1;             // 16-bit characters
  AppendRaw(out, b, sizeof b);
  AppendUtf16(out, text);
}

}  // namespace

bool CellNumber(QStringView text, double& value) {
  // The tools set their numbers as plain decimals ("-12.345"): those are read here in one pass over
  // the characters, exactly as StrictNumber reads them (digits as one integer, one correctly rounded
  // division by an exact power of ten). Anything else, such as an exponent, more digits or a text,
  // goes the general way.
  static constexpr double kExact10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && text[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  auto digit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
  uint64_t m = 0;
  int digits = 0;
  int decimals = 0;
  for (; digit(i) && digits < 20; ++i, ++digits) m = m * 10 + (text[i].unicode() - u'0');
  if (i < n && text[i] == u'.') {
    for (++i; digit(i) && digits < 20; ++i, ++digits, ++decimals) m = m * 10 + (text[i].unicode() - u'0');
  }
  qsizetype end = i;
  while (end < n && text[end] == u' ') ++end;
  if (digits > 0 && digits <= 19 && end == n && m < (uint64_t{1} << 53)) {
    const double v = static_cast<double>(m) / kExact10[decimals];
    value = negative ? -v : v;
    return true;
  }
  // A text that is one finite number as a whole is that number; any other (a word, "12.5hy", "1e400",
  // once a cell of 0) stays a text cell, as written.
  const std::optional<double> read = StrictNumber(text);
  if (!read) return false;
  value = *read;
  return true;
}

WorkbookWriter::WorkbookWriter(Format format) : format_(format) {}
WorkbookWriter::~WorkbookWriter() = default;

int WorkbookWriter::maxRows() const { return format_ == Format::Xls ? 65536 : 1048576; }
int WorkbookWriter::maxColumns() const { return format_ == Format::Xls ? 256 : 16384; }

bool WorkbookWriter::setCell(int row, int column, const QString& text) {
  Cell c;
  c.row = row;
  c.column = column;
  if (CellNumber(text, c.number)) {
    c.isNumber = true;
  } else {
    c.text = text;
  }
  return put(std::move(c));
}

bool WorkbookWriter::setTextCell(int row, int column, const QString& text) {
  return put({.row = row, .column = column, .text = text});
}

bool WorkbookWriter::put(Cell&& c) {
  const int row = c.row, column = c.column;
  if (row < 1 || column < 1 || row > maxRows() || column > maxColumns()) return false;
  if (cellCount_ > 0 && (row < previousRow_ || (row == previousRow_ && column <= previousColumn_))) ordered_ = false;
  previousRow_ = row;
  previousColumn_ = column;
  lastRow_ = std::max(lastRow_, row);
  lastColumn_ = std::max(lastColumn_, column);
  ++cellCount_;
  return spool(c);
}

// Spool record: row (4 bytes), column (4), kind (1), then the number (8) or the text's length (4)
// and its UTF-16 characters.
bool WorkbookWriter::spool(const Cell& c) {
  if (!spool_) {
    spool_ = std::make_unique<QTemporaryFile>();
    if (!spool_->open()) spoolFailed_ = true;
  }
  char head[4 + 4 + 1 + 8];
  const int32_t row = c.row, column = c.column;
  std::memcpy(head, &row, 4);
  std::memcpy(head + 4, &column, 4);
  head[8] = c.isNumber ? 1 : 0;
  if (c.isNumber) {
    std::memcpy(head + 9, &c.number, 8);
    AppendRaw(pending_, head, 17);
  } else {
    const uint32_t size = static_cast<uint32_t>(c.text.size());
    std::memcpy(head + 9, &size, 4);
    AppendRaw(pending_, head, 13);
    AppendRaw(pending_, c.text.constData(), static_cast<qsizetype>(size) * 2);
  }
  if (pending_.size() >= (1 << 20)) {
    if (spoolFailed_ || spool_->write(pending_) != pending_.size()) spoolFailed_ = true;
    pending_.resize(0);  // keeps the block's capacity for the next megabyte
  }
  return !spoolFailed_;
}

bool WorkbookWriter::forEachCell(const std::function<bool(const Cell&)>& visit) {
  if (cellCount_ == 0) return true;
  if (spoolFailed_ || (!pending_.isEmpty() && spool_->write(pending_) != pending_.size())) return false;
  pending_.clear();
  if (!spool_->flush() || !spool_->seek(0)) return false;
  std::vector<Cell> unordered;
  QByteArray buf;
  qsizetype at = 0;
  auto need = [&](qsizetype n) {
    if (buf.size() - at >= n) return true;
    buf = buf.mid(at) + spool_->read(std::max<qint64>(n, 1 << 20));
    at = 0;
    return buf.size() >= n;
  };
  for (int i = 0; i < cellCount_; ++i) {
    Cell c;
    int32_t row = 0, column = 0;
    if (!need(9)) return false;
    std::memcpy(&row, buf.constData() + at, 4);
    std::memcpy(&column, buf.constData() + at + 4, 4);
    const bool number = buf.at(at + 8) == 1;
    at += 9;
    c.row = row;
    c.column = column;
    c.isNumber = number;
    if (number) {
      if (!need(8)) return false;
      std::memcpy(&c.number, buf.constData() + at, 8);
      at += 8;
    } else {
      uint32_t size = 0;
      if (!need(4)) return false;
      std::memcpy(&size, buf.constData() + at, 4);
      at += 4;
      if (!need(static_cast<qsizetype>(size) * 2)) return false;
      c.text = QString(reinterpret_cast<const QChar*>(buf.constData() + at), static_cast<qsizetype>(size));
      at += static_cast<qsizetype>(size) * 2;
    }
    if (ordered_) {
      if (!visit(c)) return false;
    } else {
      unordered.push_back(std::move(c));
    }
  }
  if (ordered_) return true;
  std::stable_sort(unordered.begin(), unordered.end(), [](const Cell& a, const Cell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  for (size_t i = 0; i < unordered.size(); ++i) {
    // The last setting of a cell wins.
    if (i + 1 < unordered.size() && unordered[i + 1].row == unordered[i].row && unordered[i + 1].column == unordered[i].column) continue;
    if (!visit(unordered[i])) return false;
  }
  return true;
}

void WorkbookWriter::discard() {
  spool_.reset();
  pending_.clear();
  spoolFailed_ = false;
  cellCount_ = lastRow_ = lastColumn_ = previousRow_ = previousColumn_ = 0;
  ordered_ = true;
}

bool WorkbookWriter::save(const QString& path) {
  error_.clear();
  // Only a plain file is replaced (a FIFO, a device or a folder is refused before anything is written).
  StagedFile file;
  if (!file.open(path)) {
    error_ = SaveFailure(path);
    return false;
  }
  if (!writeInto(file)) return false;
  if (file.commit()) return true;
  error_ = SaveFailure(path);
  return false;
}

bool WorkbookWriter::writeInto(StagedFile& file) {
  error_.clear();
  const QString name = file.name();
  const bool ok = !name.isEmpty() && (format_ == Format::Xls ? saveXls(name) : saveXlsx(name));
  if (!ok) {
    file.fail();
    error_ = SaveFailure(file.path());
  }
  return ok;
}

bool WorkbookWriter::saveXls(const QString& temp) {
  // The workbook is written by name into the whole-or-nothing output every text output goes through
  // (StagedFile): synced, then put in place of the target (an earlier file stays untouched on failure).
  GError* error = nullptr;
  GsfOutput* file = gsf_output_stdio_new(QFile::encodeName(temp).constData(), &error);
  if (error) g_error_free(error);
  if (!file) return false;
  GsfOutfile* ole = gsf_outfile_msole_new(file);
  bool ok = ole != nullptr;
  if (ok) {
    GsfOutput* child = gsf_outfile_new_child(ole, "Workbook", FALSE);
    ok = child != nullptr;
    qint64 written = 0;
    auto write = [&](const QByteArray& bytes) {
      written += bytes.size();
      return gsf_output_write(child, static_cast<size_t>(bytes.size()), reinterpret_cast<const guint8*>(bytes.constData())) != 0;
    };
    if (ok) ok = write(BiffHead(lastRow_, lastColumn_));
    QByteArray chunk;
    if (ok) {
      ok = forEachCell([&](const Cell& c) {
        BiffCell(chunk, c);
        if (chunk.size() < (1 << 20)) return true;
        const bool done = write(chunk);
        chunk.resize(0);  // keeps the block's capacity for the next megabyte
        return done;
      });
    }
    Record(chunk, 0x000A, {});
    if (ok) ok = write(chunk);
    // A workbook stream below 4096 bytes would go into the compound file's mini stream, which some
    // spreadsheets do not read: pad it (readers stop at the sheet's EOF record).
    if (ok && written < 4096) ok = write(QByteArray(static_cast<qsizetype>(4096 - written), '\0'));
    if (child) {
      ok = gsf_output_close(child) && ok;
      g_object_unref(child);
    }
    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
    g_object_unref(ole);
  }
  if (!gsf_output_is_closed(file)) ok = gsf_output_close(file) && ok;
  g_object_unref(file);
  return ok;
}

bool WorkbookWriter::saveXlsx(const QString& temp) {
  // libxlsxwriter writes a file by name: the whole-or-nothing output's own, put in place once
  // complete. Constant-memory mode writes row by row, as the cells come.
  const QByteArray tempName = QFile::encodeName(temp);
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* book = workbook_new_opt(tempName.constData(), &options);
  if (!book) return false;
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* numberFormat = workbook_add_format(book);
  format_set_num_format(numberFormat, "0.00");
  bool ok = sheet != nullptr && forEachCell([&](const Cell& c) {
    const auto row = static_cast<lxw_row_t>(c.row - 1);
    const auto col = static_cast<lxw_col_t>(c.column - 1);
    const lxw_error e = c.isNumber ? worksheet_write_number(sheet, row, col, c.number, numberFormat)
                                   : worksheet_write_string(sheet, row, col, c.text.toUtf8().constData(), nullptr);
    return e == LXW_NO_ERROR;
  });
  ok = workbook_close(book) == LXW_NO_ERROR && ok;
  return ok;
}

}  // namespace velmora
