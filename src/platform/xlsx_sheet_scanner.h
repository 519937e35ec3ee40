#pragma once
// The worksheet and shared-string parts of an .xlsx read straight from their UTF-8 bytes.
//
// The scanner knows the part of XML these parts use: elements with namespace prefixes (matched by
// local name), attributes in any order with either quote, self-closing elements, character data with
// the five predefined entities and character references, CDATA sections, comments, processing
// instructions and a document type declaration (skipped; its entities are not honoured). Whatever is
// not well formed (a tag left open, a mismatched end tag, an attribute without quotes or given twice,
// an unknown entity, a control character, bytes that are not UTF-8, content after the root element)
// makes the part damaged. Every read is checked against the size given; nothing is read past it.
#include "platform/workbook.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <vector>

namespace velmora::xlsx {

// Where a part's bytes come from, piece by piece (a zip member is inflated as it is read, so that a
// large sheet is never held whole).
class PartReader {
 public:
  virtual ~PartReader() = default;
  // Up to `room` more bytes into `to`: how many, 0 at the end of the part, -1 when the part cannot be
  // read (why() says why).
  virtual long long read(char* to, size_t room) = 0;
  virtual QString why() const = 0;
};

// Receives the cells of a sheet in the order they are written.
class SheetCells {
 public:
  virtual ~SheetCells() = default;
  virtual void cell(int row, int column, Workbook::Cell&& cell) = 0;
};

// Reads the shared-string items (<si>) in order: the <t> texts of each, phonetic runs (<rPh>) left
// out. On damage returns false and `why` says what is wrong (in Chinese, for a message).
bool ScanSharedStrings(PartReader& part, std::vector<QString>& strings, QString& why);
bool ScanSharedStrings(const char* data, size_t size, std::vector<QString>& strings, QString& why);

// Reads the cells of a worksheet: <row r> (a row without r follows the previous one), <c r t> (a cell
// without r follows the previous cell), the cached value <v> (formulas are not evaluated) or the
// inline string <is>. Cell kinds: "s" a shared string (an index outside the table gives no cell),
// "inlineStr", "str" texts, "b" a boolean, "e" an error, any other a number (a value that is not one
// is kept as text). A row or cell number outside the sheet makes the sheet damaged: false, `why`
// names the number. A number cell whose style (s, an index into `dateStyles`) shows a date or a
// time, and a "d" cell, are marked as dates.
bool ScanSheet(PartReader& part, const std::vector<QString>& shared, SheetCells& cells, QString& why,
               const std::vector<bool>& dateStyles = {});
bool ScanSheet(const char* data, size_t size, const std::vector<QString>& shared, SheetCells& cells, QString& why,
               const std::vector<bool>& dateStyles = {});

// The cell styles (<cellXfs> of the styles part) told as dates or not, by their number formats
// (numFmtId, and the <numFmt> codes the part defines). A part that cannot be read tells none.
std::vector<bool> ScanDateStyles(const QByteArray& styles);

}  // namespace velmora::xlsx
