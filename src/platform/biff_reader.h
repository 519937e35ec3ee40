#pragma once
// The BIFF8 records of an Excel 97-2003 workbook stream (the "Workbook" member of its OLE2 compound
// file), read from bytes in memory: the cells of the first worksheet in tab order. Every length is
// checked against its record and the stream, so a damaged or hostile stream gives Damaged and never
// reads outside the buffer; memory stays in proportion to the stream.
#include <QByteArray>

#include <functional>

#include "platform/workbook.h"

namespace velmora {

enum class BiffStatus { Ok, Damaged, NoWorksheet };

// Receives each cell of the sheet with its row and column counted from 1 (BLANK cells are not
// passed; a cell may come twice, the later one counts).
using BiffCellSink = std::function<void(int row, int column, Workbook::Cell&& cell)>;

// Reads the workbook globals (BOF, SST, BOUNDSHEET, up to their EOF), then the first worksheet's
// substream at the offset its BOUNDSHEET gives. Streams older than BIFF8 and encrypted workbooks are
// Damaged. Cells already passed to `put` before a Damaged answer are to be thrown away.
BiffStatus ReadBiffWorkbookStream(const QByteArray& stream, const BiffCellSink& put);

}  // namespace velmora
