// The .xls reader: the first worksheet of a BIFF workbook.
#include "platform/workbook.h"
#include "platform/workbook_internal.h"

#include <QFile>

#include <freexl.h>

namespace velmora {

using workbook_detail::Failure;
using workbook_detail::kMaxRows;

bool Workbook::openXls(const QString& path) {
  const void* handle = nullptr;
  const int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
  struct Closer {
    const void* h;
    ~Closer() {
      if (h) freexl_close(h);
    }
  } closer{handle};
  if (rc != FREEXL_OK) {
    error_ = Failure(path, QStringLiteral("文件已损坏，或不是可读取的 Excel 97-2003 工作簿。"));
    return false;
  }
  unsigned int sheets = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 ||
      freexl_select_active_worksheet(handle, 0) != FREEXL_OK) {
    error_ = Failure(path, QStringLiteral("工作簿中没有工作表。"));
    return false;
  }
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
    error_ = Failure(path, QStringLiteral("工作表已损坏。"));
    return false;
  }
  for (unsigned int r = 0; r < rows && r < static_cast<unsigned>(kMaxRows); ++r) {
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue v{};
      if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) continue;
      Cell cell;
      switch (v.type) {
        case FREEXL_CELL_INT:
          cell.kind = Cell::Kind::Number;
          cell.number = v.value.int_value;
          break;
        case FREEXL_CELL_DOUBLE:
          cell.kind = Cell::Kind::Number;
          cell.number = v.value.double_value;
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
          cell.kind = Cell::Kind::Text;
          cell.text = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
          break;
        default:
          break;
      }
      put(static_cast<int>(r) + 1, c + 1, std::move(cell));
    }
  }
  return true;
}

}  // namespace velmora
