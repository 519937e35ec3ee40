#include "platform/gbk.h"

#include "platform/byte_append.h"

#include <vector>

namespace velmora {
namespace {

// Each pair's character, and the byte 0x80's last: a table of the platform's converter written
// once into the source (a test checks it against the converter, pair by pair, and rewrites it), so
// that a run reads Chinese text without first converting every pair through the converter, which
// cost a fresh process some 2 ms.
constexpr int kDecodeSize = 126 * 192;
constexpr char16_t kDecode[kDecodeSize + 1] = {
#include "platform/gbk_decode_table.inc"
};
constexpr char16_t kByte80 = kDecode[kDecodeSize];

// encode[utf16] -> two GBK bytes (lead << 8 | trail), 0 when not representable: the first pair
// that reads as the character, so both directions agree.
struct GbkEncodeTable {
  std::vector<quint16> encode;
  GbkEncodeTable() : encode(65536, 0) {
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        const char16_t c = kDecode[(lead - 0x81) * 192 + (trail - 0x40)];
        if (c != 0 && encode[c] == 0) encode[c] = static_cast<quint16>((lead << 8) | trail);
      }
    }
  }
};

const std::vector<quint16>& EncodeTable() {
  static const GbkEncodeTable table;
  return table.encode;
}

}  // namespace

QString DecodeGbk(const char* data, qsizetype size) {
  QString out;
  DecodeGbkInto(data, size, out);
  return out;
}

void DecodeGbkInto(const char* data, qsizetype size, QString& out) {
  // A reused string keeps its capacity, so a reader loop allocates once; when it has room (and
  // shares its characters with no other string) the characters are written in place and the size
  // set once, without a resize call to grow it and another to cut it back.
  QString::DataPointer& d = out.data_ptr();
  const bool inPlace = !d.needsDetach() && d.constAllocatedCapacity() - d.freeSpaceAtBegin() > size;
  // Characters shared with another string (a copy another thread may hold) are let go here, in
  // this program's own code, before the resize allocates anew: let go inside the library's resize,
  // the reference count's hand-over is invisible to the thread checker, which then reports the
  // other thread's release of them as a race.
  if (d.needsDetach()) out = QString();
  if (!inPlace) out.resize(size);
  char16_t* dst = out.data_ptr().data();
  qsizetype n = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  for (qsizetype i = 0; i < size; ++i) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      dst[n++] = b;
      continue;
    }
    if (b == 0x80) {
      dst[n++] = kByte80;
    } else if (b <= 0xFE && i + 1 < size && p[i + 1] >= 0x40 && p[i + 1] <= 0xFE && p[i + 1] != 0x7F) {
      const char16_t c = kDecode[(b - 0x81) * 192 + (p[i + 1] - 0x40)];
      dst[n++] = c ? c : u'\uFFFD';
      ++i;
    } else {
      dst[n++] = u'\uFFFD';
    }
  }
  if (inPlace) {
    out.data_ptr().size = n;
    dst[n] = u'\0';
  } else {
    out.truncate(n);
  }
}

void AppendGbk(QStringView text, QByteArray& out) {
  // At most two bytes a character: written in place, then the buffer is cut to what was written.
  // Written past the end within the capacity (no resize to grow and another to cut back).
  const qsizetype len = text.size();
  if (len == 0) return;
  char* o = AppendRoom(out, 2 * len);
  const std::vector<quint16>* encode = nullptr;
  for (qsizetype i = 0; i < len; ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80) {
      *o++ = static_cast<char>(c);
      continue;
    }
    if (!encode) encode = &EncodeTable();
    if (QChar::isHighSurrogate(c)) {
      // A character outside the BMP is never in GBK: one "?" for the whole pair.
      if (i + 1 < len && QChar::isLowSurrogate(text[i + 1].unicode())) ++i;
      *o++ = '?';
      continue;
    }
    if (c == kByte80) {
      *o++ = '\x80';
      continue;
    }
    const quint16 g = (*encode)[c];
    if (g == 0) {
      *o++ = '?';
    } else {
      *o++ = static_cast<char>(g >> 8);
      *o++ = static_cast<char>(g & 0xFF);
    }
  }
  AppendEnd(out, o);
}

QByteArray EncodeGbk(QStringView text) {
  QByteArray out;
  out.reserve(text.size() * 2 + 1);
  AppendGbk(text, out);
  return out;
}

}  // namespace velmora
