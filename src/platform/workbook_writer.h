#pragma once
// Writing a workbook of one worksheet without a spreadsheet application: cells are set by row and
// column (from 1) and the workbook is saved whole as .xls (BIFF8 records in an OLE2 compound file,
// written through libgsf) or .xlsx (libxlsxwriter). A text that is a number (IsNumberText) becomes a
// number cell shown with the format "0.00", as a spreadsheet shows such a text typed into a cell;
// any other text is a text cell.
#include <QString>

#include <vector>

namespace velmora {

class WorkbookWriter {
 public:
  enum class Format { Xls, Xlsx };

  explicit WorkbookWriter(Format format);
  Format format() const { return format_; }
  // Sheet bounds: 65,536 rows x 256 columns (.xls), 1,048,576 x 16,384 (.xlsx).
  int maxRows() const;
  int maxColumns() const;

  // Sets a cell; false (and nothing set) outside the sheet's bounds. Setting a cell again replaces it.
  bool setCell(int row, int column, const QString& text);
  // Saves the workbook under path, whole or not at all (an earlier file of that name stays untouched
  // on failure). On failure returns false and error() names the file.
  bool save(const QString& path);
  // Drops every cell; the writer can be filled anew.
  void discard();
  QString error() const { return error_; }
  int cellCount() const { return static_cast<int>(cells_.size()); }

  struct Cell {
    int row = 0;     // from 1
    int column = 0;  // from 1
    bool isNumber = false;
    double number = 0;
    QString text;
  };

 private:
  // Cells in row, then column order (replacing a cell keeps one entry).
  std::vector<Cell> sortedCells() const;
  bool saveXls(const QString& path);
  bool saveXlsx(const QString& path);

  Format format_;
  std::vector<Cell> cells_;
  bool ordered_ = true;
  QString error_;
};

}  // namespace velmora
