#include "platform/text_reader.h"

#include "platform/gbk.h"
#include "platform/plain_file.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace velmora {
TextReader::TextReader() = default;
TextReader::~TextReader() = default;

bool TextReader::open(const QString& path) {
  close();
  auto file = std::make_unique<QFile>(path);
#ifdef Q_OS_UNIX
  // Only a plain file, and never a wait for a FIFO's writer.
  const int fd = OpenPlainForReading(path);
  if (fd < 0) return false;
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return false;
#else
  if (IsNotPlainFile(path) || !file->open(QIODevice::ReadOnly)) return false;
#endif
  device_ = std::move(file);
  sourceDone_ = false;
  findDosEnd();
  findUtf8Mark();
  return true;
}

void TextReader::openBytes(const QByteArray& bytes) {
  close();
  auto buffer = std::make_unique<QBuffer>();
  buffer->setData(bytes);
  buffer->open(QIODevice::ReadOnly);
  device_ = std::move(buffer);
  sourceDone_ = false;
  findDosEnd();
}

void TextReader::findDosEnd() {
  dosEnd_ = false;
  dataEnd_ = -1;
  if (device_->isSequential()) return;
  const qint64 size = device_->size();
  // The last run of end bytes and line ends; the data ends at its first end byte.
  qint64 end = size;
  qint64 firstEndByte = -1;
  char c = 0;
  while (end > 0 && device_->seek(end - 1) && device_->getChar(&c) && (c == '\x1a' || c == '\r' || c == '\n')) {
    --end;
    if (c == '\x1a') firstEndByte = end;
  }
  if (firstEndByte >= 0) {
    dosEnd_ = true;
    dataEnd_ = dosEndAt_ = firstEndByte;
  }
  device_->seek(0);
}

void TextReader::findUtf8Mark() {
  utf8Mark_ = false;
  if (device_->isSequential()) return;
  char mark[3] = {};
  if (device_->read(mark, 3) == 3 && mark[0] == '\xef' && mark[1] == '\xbb' && mark[2] == '\xbf') {
    utf8Mark_ = true;
    sourceDone_ = true;
  }
  device_->seek(0);
}

void TextReader::close() {
  device_.reset();
  overlong_ = false;
  dosEnd_ = false;
  utf8Mark_ = false;
  dataEnd_ = -1;
  buf_.clear();
  pos_ = end_ = 0;
  base_ = 0;
  commaEnded_ = false;
  sourceDone_ = true;
}

bool TextReader::seek(qint64 offset) {
  if (!device_ || overlong_ || device_->isSequential() || offset < 0 || !device_->seek(offset)) return false;
  pos_ = end_ = 0;
  base_ = offset;
  commaEnded_ = false;
  sourceDone_ = utf8Mark_;  // nothing of a UTF-8 file is read, from any place
  return true;
}

bool TextReader::isOpen() const { return device_ != nullptr; }

qint64 TextReader::size() const { return device_ && !device_->isSequential() ? device_->size() : -1; }

bool TextReader::fill(qsizetype keepFrom) {
  // Drop what lies before keepFrom (it moves to index 0), then append a chunk.
  if (keepFrom > 0) {
    const qsizetype rest = end_ - keepFrom;
    if (rest > 0) memmove(buf_.data(), buf_.constData() + keepFrom, static_cast<size_t>(rest));
    pos_ -= keepFrom;
    base_ += keepFrom;
    end_ = rest > 0 ? rest : 0;
  }
  if (sourceDone_ || !device_) return false;
  // A small file gets a buffer of its size rather than a whole chunk: many short files are read in
  // one run (settings, row files), and a megabyte each would cost more than reading them.
  qsizetype chunk = chunk_;
  if (!device_->isSequential()) {
    const qint64 left = (dataEnd_ >= 0 ? dataEnd_ : device_->size()) - device_->pos();
    if (dataEnd_ >= 0) {
      // Nothing past the data is read: the DOS end bytes stay unread.
      if (left <= 0) {
        sourceDone_ = true;
        return false;
      }
      chunk = static_cast<qsizetype>(std::min<qint64>(chunk_, left));
    } else if (left >= 0 && left < chunk_) {
      chunk = static_cast<qsizetype>(left) + 1;
    }
  }
  if (buf_.size() < end_ + chunk) buf_.resize(end_ + chunk);
  const qint64 got = device_->read(buf_.data() + end_, chunk);
  if (got <= 0) {
    sourceDone_ = true;
    return false;
  }
  end_ += got;
  if (dataEnd_ >= 0 && device_->pos() >= dataEnd_) sourceDone_ = true;
  return true;
}

bool TextReader::readMore() {
  if (end_ - pos_ > recordBound_) {
    refuseOverlong(base_ + pos_);
    return false;
  }
  return fill(pos_);
}

void TextReader::refuseOverlong(qint64 at) {
  overlong_ = true;
  overlongAt_ = at;
  sourceDone_ = true;
  pos_ = end_ = 0;
  buf_ = QByteArray();
  quoted_ = QByteArray();
}

qint64 TextReader::overlongLine() { return overlong_ ? lineAt(overlongAt_) : 0; }

qint64 TextReader::dosEndLine() {
  if (!dosEnd_) return 0;
  // The reading goes on where it stood (the byte's place lies behind everything read).
  const qint64 at = device_ ? device_->pos() : 0;
  const qint64 line = lineAt(dosEndAt_);
  if (device_) device_->seek(at);
  return line;
}

qint64 TextReader::lineOfOffset(qint64 offset) {
  if (!device_ || device_->isSequential()) return 0;
  const qint64 at = device_->pos();
  const qint64 line = lineAt(offset);
  device_->seek(at);
  return line;
}

qint64 TextReader::lastLine() {
  if (!device_ || device_->isSequential()) return 0;
  const qint64 at = device_->pos();
  char last = 0;
  qint64 line = lineAt(dataEnd_ >= 0 ? dataEnd_ : device_->size(), &last);
  // The final line end closes the last line; no line begins after it.
  if (line > 1 && (last == '\n' || last == '\r')) --line;
  device_->seek(at);
  return line;
}

qint64 TextReader::lineAt(qint64 offset, char* lastByte) {
  if (!device_ || device_->isSequential() || !device_->seek(0)) return 0;
  // Line ends before the place: LF, CR LF and a CR alone each count once.
  qint64 line = 1;
  qint64 left = offset;
  char last = 0;
  QByteArray chunk(qsizetype{1} << 16, Qt::Uninitialized);
  while (left > 0) {
    const qint64 got = device_->read(chunk.data(), std::min<qint64>(left, chunk.size()));
    if (got <= 0) break;
    for (qint64 k = 0; k < got; ++k) {
      const char c = chunk[static_cast<qsizetype>(k)];
      if (c == '\n' ? last != '\r' : c == '\r') ++line;
      last = c;
    }
    left -= got;
  }
  if (lastByte) *lastByte = last;
  return line;
}

bool TextReader::ensure() {
  if (pos_ < end_) return true;
  return fill(pos_) && pos_ < end_;
}

bool TextReader::atEnd() { return !ensure() && !(commaEnded_ && !overlong_); }

bool TextReader::readToken(QString& out) {
  std::string_view bytes;
  if (!readToken(bytes)) {
    out.clear();
    return false;
  }
  DecodeGbkInto(bytes.data(), static_cast<qsizetype>(bytes.size()), out);
  return true;
}

bool TextReader::readToken(std::string_view& out) {
  // The usual value first: plain (no blank or quote before it), its separator in the buffer, and
  // after a CR the byte that tells whether an LF follows. The same bytes as the road below.
  if (pos_ < end_) {
    const char* p = buf_.constData();
    if (p[pos_] != ' ' && p[pos_] != '"') {
      qsizetype i = pos_;
      while (i < end_ && !(p[i] <= ',' && (p[i] == ',' || p[i] == '\r' || p[i] == '\n'))) ++i;
      // A value past the bound takes the road below, which refuses it.
      if (i < end_ && (p[i] != '\r' || i + 1 < end_) && i - pos_ <= textBound_) {
        qsizetype stop = i;
        while (stop > pos_ && p[stop - 1] == ' ') --stop;
        out = std::string_view(p + pos_, static_cast<size_t>(stop - pos_));
        commaEnded_ = p[i] == ',';
        pos_ = i + 1;
        if (p[i] == '\r' && p[pos_] == '\n') ++pos_;
        return true;
      }
    }
  }
  out = {};
  // Skip blanks before the value.
  for (;;) {
    if (!ensure()) {
      // The data ends after a comma: the empty value after it, as before a line end ("a," is the
      // line "a,"), so a file without its final line end reads as the same values.
      const bool emptyLast = commaEnded_ && !overlong_;
      commaEnded_ = false;
      if (emptyLast) out = std::string_view(buf_.constData(), 0);
      return emptyLast;
    }
    if (buf_[pos_] != ' ') break;
    ++pos_;
  }
  if (buf_[pos_] == '"') {
    const qint64 at = base_ + pos_;
    ++pos_;
    quoted_.clear();
    for (;;) {
      if (quoted_.size() > textBound_) {
        refuseOverlong(at);
        return false;
      }
      if (!ensure()) break;
      const char c = buf_[pos_++];
      if (c == '"') {
        if (doubledQuotes_ && ensure() && buf_[pos_] == '"') {
          ++pos_;
          quoted_.append('"');
          continue;
        }
        break;
      }
      quoted_.append(c);
    }
    if (quoted_.size() > textBound_) {
      refuseOverlong(at);
      return false;
    }
    // Whatever follows the closing quote up to the separator is not part of the value.
    commaEnded_ = false;
    while (ensure()) {
      const char c = buf_[pos_++];
      commaEnded_ = c == ',';
      if (c == ',' || c == '\n') break;
      if (c == '\r') {
        if (ensure() && buf_[pos_] == '\n') ++pos_;
        break;
      }
    }
    out = std::string_view(quoted_.constData(), static_cast<size_t>(quoted_.size()));
    return true;
  }
  // Plain value: to a comma or a line end; blanks at its end are dropped.
  out = scanToSeparator(true, true);
  commaEnded_ = lastSeparator_ == ',';
  return !overlong_;
}

bool TextReader::readLine(QString& out) {
  commaEnded_ = false;
  if (!ensure()) {
    out.clear();
    return false;
  }
  const std::string_view line = scanToSeparator(false, false);
  DecodeGbkInto(line.data(), static_cast<qsizetype>(line.size()), out);
  return !overlong_;
}

bool TextReader::readLine(std::string_view& out) {
  out = {};
  commaEnded_ = false;
  if (!ensure()) return false;
  out = scanToSeparator(false, false);
  return !overlong_;
}

std::string_view TextReader::scanToSeparator(bool commaEnds, bool trimEnd) {
  qsizetype start = pos_;
  qsizetype i = pos_;
  char delim = 0;
  for (;;) {
    const char* p = buf_.constData();
    if (commaEnds) {
      while (i < end_) {
        const char c = p[i];
        // Separators are all below '-': one comparison passes most bytes of a value.
        if (c <= ',' && (c == ',' || c == '\r' || c == '\n')) {
          delim = c;
          break;
        }
        ++i;
      }
    } else if (i < end_) {
      // A line ends at its first CR or LF: the LF is searched for, then a CR before it (the C
      // library's searches take many bytes an instruction; a loop over a line's bytes was a tenth
      // of what a zone change's reading thread does).
      const char* from = p + i;
      const char* to = p + end_;
      const auto* lf = static_cast<const char*>(std::memchr(from, '\n', static_cast<size_t>(to - from)));
      const char* before = lf ? lf : to;
      if (const auto* cr = static_cast<const char*>(std::memchr(from, '\r', static_cast<size_t>(before - from)))) {
        i = cr - p;
        delim = '\r';
      } else if (lf) {
        i = lf - p;
        delim = '\n';
      } else {
        i = end_;
      }
    }
    // Past the bound is refused whether the value's end is in the bytes read or not: the bound is
    // the same for a value read in one chunk and one read across several.
    if (i - start > textBound_) {
      refuseOverlong(base_ + start);
      return {};
    }
    if (delim || sourceDone_) break;
    // The value runs past the buffer: keep it and read more.
    pos_ = i;
    const bool more = fill(start);
    i -= start;
    start = 0;
    if (!more) break;
  }
  lastSeparator_ = delim;
  qsizetype stop = i;
  if (trimEnd) {
    while (stop > start && buf_[stop - 1] == ' ') --stop;
  }
  pos_ = i;
  if (delim) {
    ++pos_;
    if (delim == '\r') {
      // The LF of a CR LF may lie in the next chunk; reading it moves the buffer, so the value's
      // place is taken from the move.
      if (pos_ >= end_) {
        fill(start);  // moves the value to the front of the buffer
        stop -= start;
        start = 0;
      }
      if (pos_ < end_ && buf_[pos_] == '\n') ++pos_;
    }
  }
  return std::string_view(buf_.constData() + start, static_cast<size_t>(stop - start));
}

}  // namespace velmora
