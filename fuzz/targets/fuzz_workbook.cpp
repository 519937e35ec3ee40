// Workbooks (.xls and .xlsx) as the Excel section forms open them: the file is opened, named by its
// signature as a user's file would be, and every cell of the used range near the top is read.
#include "platform/workbook.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  const bool zip = size >= 2 && data[0] == 'P' && data[1] == 'K';
  const QString path = fuzz::WriteInput(data, size, zip ? QStringLiteral("book.xlsx") : QStringLiteral("book.xls"));
  Workbook book;
  if (book.open(path)) {
    const int rows = book.rowCount(), columns = book.columnCount();
    for (int r = 1; r <= rows && r <= 200; ++r) {
      for (int c = 1; c <= columns && c <= 100; ++c) (void)book.cellText(r, c);
    }
    (void)book.cellText(rows, columns);
    (void)book.isEmpty(rows, columns);
  } else if (!book.error().contains(path)) {
    __builtin_trap();  // a refusal names the file
  }
  fuzz::CheckUnchanged(path, data, size);
  return 0;
}
