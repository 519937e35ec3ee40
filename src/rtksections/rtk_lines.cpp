#include "rtksections/rtk_lines.h"

#include "platform/file_messages.h"

namespace velmora {

QString RtkLineCutter::stopMessage(const QString& fileName) { return ReadStopMessage(fileName, in_); }

bool RtkLineCutter::next(RtkLine& line) {
  std::string_view data = in_.buffered();
  if (data.empty()) {
    in_.readMore();
    data = in_.buffered();
    if (data.empty()) return false;
  }
  line.commaCount = 0;
  const qint64 start = in_.offset();
  size_t i = 0;
  unsigned char delim = 0;
  for (;;) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    for (; i < data.size(); ++i) {
      const unsigned char c = p[i];
      // Comma, CR and LF all lie below '-': one comparison passes most bytes.
      if (c > ',') continue;
      if (c == ',') {
        if (line.commaCount < 4) line.commas[line.commaCount++] = i;
      } else if (c == '\r' || c == '\n') {
        delim = c;
        break;
      }
    }
    // Past the bound is refused whether the line's end is in the bytes read or not, as the reader
    // refuses its own lines: nothing of it is held any more, and the file is read no further.
    if (i > static_cast<size_t>(textBound_)) {
      in_.refuseOverlong(start);
      return false;
    }
    if (delim) break;
    // The line runs past the buffer: read more after it (the end of the file ends it). The bytes
    // from the line's start stay (moved to the buffer's front), so `i` still counts from there.
    const bool more = in_.readMore();
    if (in_.overlong()) return false;
    data = in_.buffered();
    if (!more) break;
  }
  size_t used = i;
  if (delim) {
    ++used;
    // The LF of a CR LF may lie in the next chunk.
    if (delim == '\r' && used >= data.size()) {
      in_.readMore();
      if (in_.overlong()) return false;
      data = in_.buffered();
    }
    if (delim == '\r' && used < data.size() && data[used] == '\n') ++used;
  }
  line.bytes = data.substr(0, i);
  in_.skip(used);
  return true;
}

}  // namespace velmora
