#pragma once
// What the workbook readers (.xls and .xlsx) share: the bounds that keep a damaged file from
// exhausting memory and the failure message.
#include <QString>

#include <map>
#include <vector>

namespace velmora::workbook_detail {

// Bounds that keep a damaged or hostile file from exhausting memory.
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;
inline constexpr qint64 kMaxPartBytes = 512ll * 1024 * 1024;

inline QString Failure(const QString& path, const QString& reason) {
  return QStringLiteral("无法读取工作簿文件：%1\r%2").arg(path, reason);
}

// Whether a number format shows its number as a date or a time. `code` is the format's own text
// when the workbook defines the number (nullptr when it does not): a code is a date or time when it
// holds y, m, d, h or s outside its quoted texts, escaped characters and bracketed colours or
// conditions (yyyy-mm-dd, h:mm, [h]:mm; not 0.00"m" nor [Red]0.00). A number left
// to its built-in meaning is a date or time for 14–22 and 45–47, and for the East Asian built-in
// dates 27–36 and 50–58 that Chinese spreadsheets write ("yyyy年m月d日" is 31).
bool IsDateFormat(int id, const QString* code);

// The formats of a workbook's cell styles (XF records, cellXfs) told as dates or not: `styleFormats`
// gives each style's number format, `codes` the codes the workbook defines.
std::vector<bool> DateStyles(const std::vector<int>& styleFormats, const std::map<int, QString>& codes);

}  // namespace velmora::workbook_detail
