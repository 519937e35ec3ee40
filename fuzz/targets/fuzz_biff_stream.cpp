// The BIFF8 record reader on bytes: the input is the workbook stream of an .xls (what the OLE2
// container holds), so the fuzzer works on the records themselves rather than on the container.
#include "platform/biff_reader.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  const QByteArray stream(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  (void)ReadBiffWorkbookStream(stream, [](int row, int column, Workbook::Cell&&) {
    if (row < 1 || column < 1 || row > 65536 || column > 16384) __builtin_trap();
  });
  return 0;
}
