#pragma once
// Writing a workbook of one worksheet without a spreadsheet application: cells are set by row and
// column (from 1) and the workbook is saved whole as .xls (BIFF8 records in an OLE2 compound file,
// written through libgsf) or .xlsx (libxlsxwriter). A text that is a number (IsNumberText) becomes a
// number cell shown with the format "0.00", as a spreadsheet shows such a text typed into a cell;
// any other text is a text cell.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

class QTemporaryFile;

namespace velmora {

class StagedFile;

// Whether a cell's text is a number and, if so, its value: StrictNumber's answer (a finite number as a
// whole; "1e400" or "12.5hy" stays a text cell), reached in one pass for the plain decimals the tools
// write.
bool CellNumber(QStringView text, double& value);

class WorkbookWriter {
 public:
  enum class Format { Xls, Xlsx };

  explicit WorkbookWriter(Format format);
  ~WorkbookWriter();
  WorkbookWriter(const WorkbookWriter&) = delete;
  WorkbookWriter& operator=(const WorkbookWriter&) = delete;
  Format format() const { return format_; }
  // Sheet bounds: 65,536 rows x 256 columns (.xls), 1,048,576 x 16,384 (.xlsx).
  int maxRows() const;
  int maxColumns() const;

  // Sets a cell; false (and nothing set) outside the sheet's bounds. Setting a cell again replaces it.
  bool setCell(int row, int column, const QString& text);
  // Sets a text cell whatever the text holds, as a cell formatted as text keeps "1e300" as typed.
  bool setTextCell(int row, int column, const QString& text);
  // Saves the workbook under path, whole or not at all (an earlier file of that name stays untouched
  // on failure). On failure returns false and error() names the file.
  bool save(const QString& path);
  // Writes the workbook into `file` (open), which a run then puts in place with its other outputs
  // (CommitAll). On failure returns false, marks the file failed and error() names its target.
  bool writeInto(StagedFile& file);
  // Drops every cell; the writer can be filled anew.
  void discard();
  QString error() const { return error_; }
  int cellCount() const { return cellCount_; }

  struct Cell {
    int row = 0;     // from 1
    int column = 0;  // from 1
    bool isNumber = false;
    double number = 0;
    QString text;
  };

 private:
  // Cells are spooled to a temporary file as they are set, so memory stays flat however large the
  // sheet; a save reads them back in row, then column order (sorting in memory only when they were
  // not set in that order, or a cell was set twice).
  bool put(Cell&& cell);
  bool spool(const Cell& cell);
  bool forEachCell(const std::function<bool(const Cell&)>& visit);
  // Write the workbook under `temp`, the staged file's own name.
  bool saveXls(const QString& temp);
  bool saveXlsx(const QString& temp);

  Format format_;
  std::unique_ptr<QTemporaryFile> spool_;
  QByteArray pending_;
  bool spoolFailed_ = false;
  int cellCount_ = 0;
  int lastRow_ = 0;
  int lastColumn_ = 0;
  int previousRow_ = 0;
  int previousColumn_ = 0;
  bool ordered_ = true;
  QString error_;
};

}  // namespace velmora
