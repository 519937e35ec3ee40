#include "rtksections/rtk_lines.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace velmora {

bool RtkLineCutter::open(const QString& path) {
  device_.reset();
  done_ = true;
  start_ = pos_ = end_ = 0;
  if (QFileInfo(path).isDir()) return false;
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) return false;
  device_ = std::move(file);
  done_ = false;
  return true;
}

void RtkLineCutter::openBytes(const QByteArray& bytes) {
  auto buffer = std::make_unique<QBuffer>();
  buffer->setData(bytes);
  buffer->open(QIODevice::ReadOnly);
  device_ = std::move(buffer);
  start_ = pos_ = end_ = 0;
  done_ = false;
}

// Moves the line being cut to the front of the buffer and reads a chunk after it; false at the end.
bool RtkLineCutter::fill() {
  const size_t keep = end_ - start_;
  if (start_ > 0 && keep > 0) std::memmove(buf_.data(), buf_.data() + start_, keep);
  pos_ -= start_;
  end_ = keep;
  start_ = 0;
  if (done_ || !device_) return false;
  if (buf_.size() < end_ + static_cast<size_t>(chunk_)) buf_.resize(end_ + static_cast<size_t>(chunk_));
  const qint64 got = device_->read(buf_.data() + end_, chunk_);
  if (got <= 0) {
    done_ = true;
    return false;
  }
  end_ += static_cast<size_t>(got);
  return true;
}

bool RtkLineCutter::next(RtkLine& line) {
  start_ = pos_;
  if (pos_ >= end_ && !fill()) return false;
  line.commaCount = 0;
  size_t i = pos_;
  unsigned char delim = 0;
  for (;;) {
    const auto* p = reinterpret_cast<const unsigned char*>(buf_.data());
    for (; i < end_; ++i) {
      const unsigned char c = p[i];
      // Comma, CR and LF all lie below '-': one comparison passes most bytes.
      if (c > ',') continue;
      if (c == ',') {
        if (line.commaCount < 4) line.commas[line.commaCount++] = i - start_;
      } else if (c == '\r' || c == '\n') {
        delim = c;
        break;
      }
    }
    if (delim) break;
    // The line runs past the buffer: read more after it (the end of the file ends it).
    const size_t scanned = i - start_;
    const bool more = fill();
    i = start_ + scanned;
    if (!more) break;
  }
  const size_t length = i - start_;
  pos_ = i;
  if (delim) {
    ++pos_;
    if (delim == '\r') {
      // The LF of a CR LF may lie in the next chunk.
      if (pos_ >= end_) fill();
      if (pos_ < end_ && buf_[pos_] == '\n') ++pos_;
    }
  }
  line.bytes = std::string_view(buf_.data() + start_, length);
  return true;
}

}  // namespace velmora
