// glib's headers come before Qt's: Qt's keyword macros would otherwise clash with them.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include "support/formatted_workbook.h"
#include "support/biff_records.h"

#include <QByteArray>
#include <QFile>

#include <xlsxwriter.h>

#include <cstring>
#include <map>
#include <optional>

#include "platform/numtext.h"

namespace velmora::test {
namespace {

using biff::Bof;
using biff::Put16;
using biff::Put32;
using biff::PutDouble;
using biff::Rec;

// A string with a 16-bit count and 16-bit characters.
QByteArray String16(const QString& s) {
  QByteArray b;
  Put16(b, static_cast<unsigned>(s.size()));
  // The flag byte between count and characters: 1 marks two bytes a character, so "S1" takes 2 + 1
  // + 4 = 7 bytes.
  b.append('\1');
  for (QChar c : s) Put16(b, c.unicode());
  return b;
}
// One 20-byte BIFF8 XF body. Cells name an XF by its position among these records, so the order of
// the calls matters.
QByteArray Xf(unsigned format) {
  QByteArray b;
  Put16(b, 0);       // font
  Put16(b, format);  // number format
  Put16(b, 0x0001);  // a cell XF whose parent is style XF 0
  b.append(14, '\0');
  return Rec(0x00E0, b);
}

// Decides the cell kind for both writers: "0+000" is no number as a whole and becomes a text cell.
std::optional<double> NumberOf(const FormattedCell& c) { return StrictNumber(c.text); }

// The first pass gives each distinct format its XF, the second writes cells that refer to those
// XFs by index.
bool WriteXls(const QString& path, const QList<FormattedRow>& rows) {
  // XF 15 is General; every other format gets an XF of its own, custom codes a FORMAT record each.
  std::map<QString, unsigned> xfOf{{QString(), 15}};
  QByteArray formats, xfs;
  for (int i = 0; i < 16; ++i) xfs += Xf(0);
  // BIFF8 leaves the ids below 164 to built-in formats; custom codes count up from here.
  unsigned nextCode = 164;
  for (const FormattedRow& row : rows) {
    for (const FormattedCell& c : row) {
      if (xfOf.count(c.format)) continue;
      unsigned id = 0;
      if (c.format.startsWith(u'#')) {
        // "#14" refers to built-in format 14, which needs no FORMAT record.
        id = c.format.mid(1).toUInt();
      } else {
        id = nextCode++;
        QByteArray body;
        Put16(body, id);
        formats += Rec(0x041E, body + String16(c.format));
      }
      // The map starts with General, so its size is 1 at the first new format, giving XF 16, then
      // 17. Each entry must go with exactly one appended XF, or indices and records drift apart.
      const unsigned index = 15 + static_cast<unsigned>(xfOf.size());  // after the General XF 15
      xfOf.emplace(c.format, index);
      xfs += Xf(id);
    }
  }
  QByteArray cells;
  for (int r = 0; r < rows.size(); ++r) {
    for (int k = 0; k < rows[r].size(); ++k) {
      const FormattedCell& c = rows[r][k];
      QByteArray at;
      Put16(at, static_cast<unsigned>(r));
      Put16(at, static_cast<unsigned>(k));
      if (const std::optional<double> v = NumberOf(c)) {
        Put16(at, xfOf[c.format]);
        PutDouble(at, *v);
        cells += Rec(0x0203, at);
      } else if (!c.text.isEmpty()) {
        // Text cells stay General whatever format they carry; an empty text writes no record.
        Put16(at, 15);
        cells += Rec(0x0204, at + String16(c.text));
      }
    }
  }
  const QByteArray head = Bof(0x0005) + formats + xfs;
  QByteArray sheetName;
  sheetName.append('\2');
  sheetName.append('\0');
  sheetName.append("S1");
  // Offset of the sheet's BOF from the stream's start: the head, a 4-byte record header, 6 bytes
  // of offset and flags, the 4-byte name and the 4-byte EOF record, so head + 18. A record added
  // between them must be counted here.
  const uint32_t sheetAt = static_cast<uint32_t>(head.size() + 4 + 6 + sheetName.size() + 4);
  QByteArray boundSheet;
  Put32(boundSheet, sheetAt);
  Put16(boundSheet, 0);  // a visible worksheet
  QByteArray stream = head + Rec(0x0085, boundSheet + sheetName) + Rec(0x000A, {}) + Bof(0x0010) + cells +
                      Rec(0x000A, {});
  // Below 4096 bytes the stream would go into the compound file's mini stream.
  if (stream.size() < 4096) stream.append(4096 - stream.size(), '\0');

  GsfOutput* file = gsf_output_stdio_new(QFile::encodeName(path).constData(), nullptr);
  if (!file) return false;
  GsfOutfile* ole = gsf_outfile_msole_new(file);
  bool ok = ole != nullptr;
  if (ok) {
    GsfOutput* child = gsf_outfile_new_child(ole, "Workbook", FALSE);
    ok = child && gsf_output_write(child, static_cast<size_t>(stream.size()),
                                   reinterpret_cast<const guint8*>(stream.constData()));
    if (child) {
      // Close stands before "&& ok" so that it runs after a failed write too; the child must be
      // closed before its container.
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

bool WriteXlsx(const QString& path, const QList<FormattedRow>& rows) {
  lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
  if (!book) return false;
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  std::map<QString, lxw_format*> formats;
  bool ok = sheet != nullptr;
  for (int r = 0; ok && r < rows.size(); ++r) {
    for (int k = 0; ok && k < rows[r].size(); ++k) {
      const FormattedCell& c = rows[r][k];
      // The empty format keeps a null entry, which libxlsxwriter takes as the default format.
      lxw_format*& format = formats[c.format];
      if (!format && !c.format.isEmpty()) {
        format = workbook_add_format(book);
        if (c.format.startsWith(u'#')) format_set_num_format_index(format, static_cast<uint8_t>(c.format.mid(1).toUInt()));
        else format_set_num_format(format, c.format.toUtf8().constData());
      }
      const auto row = static_cast<lxw_row_t>(r);
      const auto col = static_cast<lxw_col_t>(k);
      if (const std::optional<double> v = NumberOf(c)) {
        ok = worksheet_write_number(sheet, row, col, *v, format) == LXW_NO_ERROR;
      } else if (!c.text.isEmpty()) {
        ok = worksheet_write_string(sheet, row, col, c.text.toUtf8().constData(), nullptr) == LXW_NO_ERROR;
      }
    }
  }
  // This call writes the file and frees the workbook, so it comes first and runs even when a cell
  // failed.
  return workbook_close(book) == LXW_NO_ERROR && ok;
}

}  // namespace

// As .xls, "0.00" becomes format 164 on XF 16 and "yyyy/m/d" format 165 on XF 17.
QList<FormattedRow> DateElevationRows() {
  return {{{"0+000"}, {"-5"}, {"80.5"}, {"0"}, {"81"}, {"4"}, {"80.2"}},
          {{"0+050"}, {"-3"}, {"80.1"}, {"0", "0.00"}, {"45296", "yyyy/m/d"}, {"6"}, {"80.4"}}};
}

// ".xlsx" does not end in ".xls", so it takes the second writer, as any other suffix does.
bool WriteFormattedWorkbook(const QString& path, const QList<FormattedRow>& rows) {
  return path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive) ? WriteXls(path, rows) : WriteXlsx(path, rows);
}

}  // namespace velmora::test
