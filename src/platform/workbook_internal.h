#pragma once
// What the workbook readers (.xls and .xlsx) share: the bounds that keep a damaged file from
// exhausting memory and the failure message.
#include <QString>

namespace velmora::workbook_detail {

// Bounds that keep a damaged or hostile file from exhausting memory.
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;
inline constexpr qint64 kMaxPartBytes = 512ll * 1024 * 1024;

inline QString Failure(const QString& path, const QString& reason) {
  return QStringLiteral("无法读取工作簿文件：%1\r%2").arg(path, reason);
}

}  // namespace velmora::workbook_detail
