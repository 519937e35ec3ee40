// The .xlsx part scanner on bytes: the input is a shared-strings part and a sheet part, split at the
// first NUL byte (no NUL: the whole input is the sheet, with a few shared strings of its own), read
// in memory and also through the piece-by-piece reader with a small window, so that every cut of a
// name, a reference or a text falls at a window edge somewhere.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/xlsx_sheet_scanner.h"
#include "support/fuzz_support.h"

namespace {

using namespace velmora;

class Count : public xlsx::SheetCells {
 public:
  void cell(int row, int column, Workbook::Cell&&) override {
    if (row < 1 || column < 1 || row > 1048576 || column > 16384) __builtin_trap();
  }
};

// Hands the part out a few bytes at a time.
class Pieces : public xlsx::PartReader {
 public:
  Pieces(const char* data, size_t size, size_t step) : data_(data), size_(size), step_(step) {}
  long long read(char* to, size_t room) override {
    const size_t n = std::min({room, step_, size_ - at_});
    if (n) std::memcpy(to, data_ + at_, n);
    at_ += n;
    return static_cast<long long>(n);
  }
  QString why() const override { return QString(); }

 private:
  const char* data_;
  size_t size_, step_, at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const char* data = reinterpret_cast<const char*>(bytes);
  const char* nul = static_cast<const char*>(std::memchr(data, 0, size));
  std::vector<QString> shared;
  QString why;
  const char* sheet = data;
  size_t sheetSize = size;
  if (nul) {
    const size_t sharedSize = static_cast<size_t>(nul - data);
    if (!xlsx::ScanSharedStrings(data, sharedSize, shared, why)) shared.clear();
    Pieces pieces(data, sharedSize, 1 + size % 7);
    std::vector<QString> again;
    (void)xlsx::ScanSharedStrings(pieces, again, why);
    sheet = nul + 1;
    sheetSize = size - sharedSize - 1;
  } else {
    shared = {QStringLiteral("A"), QStringLiteral("中文"), QString()};
  }
  Count cells;
  (void)xlsx::ScanSheet(sheet, sheetSize, shared, cells, why);
  Pieces pieces(sheet, sheetSize, 1 + size % 13);
  (void)xlsx::ScanSheet(pieces, shared, cells, why);
  return 0;
}
