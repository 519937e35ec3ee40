#pragma once
// Workbooks without a spreadsheet application: the first worksheet of an .xls (OLE2 compound file
// opened with libgsf, BIFF8 records read by biff_reader.h) or .xlsx (zip container read with minizip,
// sheet XML with a byte scanner, xlsx_sheet_scanner.h). The whole sheet is read when the workbook
// opens; cells are then looked up by row and column from 1.
//
// Writing .xlsx belongs here too (libxlsxwriter) once a tool needs it.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace velmora {

class Workbook {
 public:
  enum class Format { None, Xls, Xlsx };

  Workbook();
  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // Opens a workbook, choosing the format by the file's content (an OLE2 compound file is .xls, a
  // zip container .xlsx), and reads its first worksheet in tab order. On failure returns false and
  // error() names the file and the reason; nothing stays open.
  bool open(const QString& path);
  void close();
  bool isOpen() const { return format_ != Format::None; }
  Format format() const { return format_; }
  QString error() const { return error_; }

  // Used range of the first sheet: the highest row and column that hold a cell (0 when empty).
  int rowCount() const;
  int columnCount() const;

  // The text of a cell as a spreadsheet's value-to-text conversion gives it: a number with "." and at
  // most 15 significant digits (0.00 -> "0", -25.32 -> "-25.32"), a boolean "True" or "False", a text
  // unchanged, an empty cell, an error value or a cell outside the sheet "". A formula cell gives its
  // stored result.
  QString cellText(int row, int column) const;
  bool isEmpty(int row, int column) const;
  // The last column of the row whose cell is not empty (isEmpty); 0 for a row of none.
  int lastColumn(int row) const;

  struct Cell {
    enum class Kind : unsigned char { Empty, Number, Text, Boolean, Error } kind = Kind::Empty;
    // A cell the spreadsheet shows as a date or a time: a number under a date or time format (it
    // holds the day count 45296 where "2024/1/3" is shown) or an .xlsx date cell. No tool reads
    // such a cell as a distance or an elevation.
    bool date = false;
    double number = 0;
    QString text;
  };
  // The cell at (row, column); of kind Empty when there is none.
  Cell cell(int row, int column) const;
  bool isDate(int row, int column) const;

 private:
  bool openXls(const QString& path);
  bool openXlsx(const QString& path);
  void put(int row, int column, Cell&& cell);
  void sortRows();

  // Cells are kept sparsely: each row holds only the cells present, ordered by column, so a single
  // value far to the right costs one entry, not a row as wide as the sheet. An entry is 16 bytes (a
  // text is an index into texts_): a large sheet's cells cost as much in fresh memory pages as in
  // reading them.
  struct Entry {
    uint16_t column = 0;  // up to 16,384
    Cell::Kind kind = Cell::Kind::Empty;
    bool date = false;
    union {
      double number = 0;  // Number, Boolean
      uint32_t text;      // Text: index into texts_
    };
  };
  static_assert(sizeof(Entry) == 16, "a sheet's cells cost 16 bytes each");
  const Entry* find(int row, int column) const;

  Format format_ = Format::None;
  QString error_;
  std::vector<std::vector<Entry>> rows_;  // rows_[row - 1], entries ordered by column
  std::vector<QString> texts_;
  std::vector<int> unsortedRows_;         // rows whose cells came out of column order while reading
  int columns_ = 0;
};

}  // namespace velmora
