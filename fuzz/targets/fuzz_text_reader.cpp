// GBK text tokens and lines: the input is the text; its first byte chooses, bit by bit, whether each
// read takes a token (as text or as bytes) or a line.
#include <QString>

#include <string_view>

#include "platform/text_reader.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned choice = data[0];
  velmora::TextReader reader;
  reader.openBytes(QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
  QString text;
  std::string_view bytes;
  size_t reads = 0;
  for (;; ++reads) {
    bool more = false;
    switch ((choice >> ((reads % 4) * 2)) & 3) {
      case 0: more = reader.readToken(text); break;
      case 1: more = reader.readToken(bytes); break;
      default: more = reader.readLine(text); break;
    }
    if (!more) break;
    // Every read consumes at least one byte or ends the text.
    if (reads > size + 1) __builtin_trap();
  }
  if (!reader.atEnd()) __builtin_trap();
  return 0;
}
