#include "platform/gbk.h"

#include "platform/byte_append.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace velmora {
namespace {

// Tables are built once from the platform's GBK converter, so both directions agree and
// every later conversion is a plain table lookup.
struct GbkTables {
  // decode[(lead - 0x81) * 192 + (trail - 0x40)] -> UTF-16 unit, 0 when undefined.
  std::vector<char16_t> decode;
  // encode[utf16] -> two GBK bytes (lead << 8 | trail), 0 when not representable.
  std::vector<quint16> encode;
  char16_t byte80 = 0x20AC;

  GbkTables() : decode(126 * 192, 0), encode(65536, 0) {
    QStringDecoder dec("GBK", QStringDecoder::Flag::Stateless);
    if (!decodeAllPairs(dec)) decodePairByPair(dec);
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        const char16_t c = decode[(lead - 0x81) * 192 + (trail - 0x40)];
        if (c != 0 && encode[c] == 0) encode[c] = static_cast<quint16>((lead << 8) | trail);
      }
    }
    QString euro = dec.decode(QByteArrayView("\x80", 1));
    if (!dec.hasError() && euro.size() == 1) byte80 = euro[0].unicode();
    else dec.resetState();
  }

  // A pair that decodes to one character of the BMP is defined.
  void take(int lead, int trail, QStringView s) {
    if (s.size() != 1 || s[0].unicode() == 0xFFFD || s[0].isSurrogate()) return;
    decode[(lead - 0x81) * 192 + (trail - 0x40)] = s[0].unicode();
  }

  // Every pair in one call, each followed by a line feed: a table built a pair at a time cost a
  // fresh run some 18 million instructions, most of them a call and a string per pair. False (and
  // nothing taken) when the converter reports an error or the line feeds do not come back one a
  // pair, so that each pair's text is known to be its own; the pairs are then decoded one by one.
  bool decodeAllPairs(QStringDecoder& dec) {
    constexpr int kPairs = 126 * 190;
    QByteArray all(3 * kPairs, Qt::Uninitialized);
    char* o = all.data();
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        *o++ = static_cast<char>(lead);
        *o++ = static_cast<char>(trail);
        *o++ = '\n';
      }
    }
    const QString text = dec.decode(all);
    if (dec.hasError()) {
      dec.resetState();
      return false;
    }
    const char16_t* at = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const stop = at + text.size();
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        const char16_t* end = at;
        while (end != stop && *end != u'\n') ++end;
        if (end == stop) {
          std::fill(decode.begin(), decode.end(), 0);
          return false;
        }
        take(lead, trail, QStringView(at, end - at));
        at = end + 1;
      }
    }
    if (at == stop) return true;
    std::fill(decode.begin(), decode.end(), 0);
    return false;
  }

  void decodePairByPair(QStringDecoder& dec) {
    char pair[2];
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        pair[0] = static_cast<char>(lead);
        pair[1] = static_cast<char>(trail);
        QString s = dec.decode(QByteArrayView(pair, 2));
        if (dec.hasError()) {
          dec.resetState();
          continue;
        }
        take(lead, trail, s);
      }
    }
  }
};

const GbkTables& Tables() {
  static const GbkTables tables;
  return tables;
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
  const GbkTables* t = nullptr;
  for (qsizetype i = 0; i < size; ++i) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      dst[n++] = b;
      continue;
    }
    if (!t) t = &Tables();
    if (b == 0x80) {
      dst[n++] = t->byte80;
    } else if (b <= 0xFE && i + 1 < size && p[i + 1] >= 0x40 && p[i + 1] <= 0xFE && p[i + 1] != 0x7F) {
      const char16_t c = t->decode[(b - 0x81) * 192 + (p[i + 1] - 0x40)];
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
  const GbkTables* t = nullptr;
  for (qsizetype i = 0; i < len; ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80) {
      *o++ = static_cast<char>(c);
      continue;
    }
    if (!t) t = &Tables();
    if (QChar::isHighSurrogate(c)) {
      // A character outside the BMP is never in GBK: one "?" for the whole pair.
      if (i + 1 < len && QChar::isLowSurrogate(text[i + 1].unicode())) ++i;
      *o++ = '?';
      continue;
    }
    if (c == t->byte80) {
      *o++ = '\x80';
      continue;
    }
    const quint16 g = t->encode[c];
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
