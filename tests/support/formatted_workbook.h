#pragma once
// Section workbooks whose number cells carry a number format, saved as a spreadsheet saves them
// (.xls: BIFF8 FORMAT and XF records in an OLE2 compound file; .xlsx: the styles part, written with
// libxlsxwriter): the fixtures of cells that a spreadsheet shows as dates or times.
#include <QList>
#include <QString>

namespace velmora::test {

struct FormattedCell {
  FormattedCell(const QString& text, const QString& format = QString()) : text(text), format(format) {}
  QString text;    // a number as a whole gives a number cell, any other text a text cell
  QString format;  // the number cell's format code ("yyyy-mm-dd"), "#14" a built-in number, "" General
};
using FormattedRow = QList<FormattedCell>;

// Writes the rows (from row 1, column 1) as an .xls or .xlsx workbook by the path's suffix; false
// when it could not be written.
bool WriteFormattedWorkbook(const QString& path, const QList<FormattedRow>& rows);

// Two section rows, 0+000 and 0+050, whose second row's second elevation (row 2, column 5) holds
// 45296 shown as the date 2024/1/3: the fixture every reader of section workbooks refuses.
QList<FormattedRow> DateElevationRows();

}  // namespace velmora::test
