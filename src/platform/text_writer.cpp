#include "platform/text_writer.h"

#include "platform/gbk.h"

#include <QFile>
#include <QSaveFile>

namespace velmora {
namespace {
constexpr qsizetype kFlushAt = 1 << 20;

// The earlier file's bytes, the start of an appended whole-or-nothing output.
bool CopyInto(const QString& path, QFileDevice& to) {
  QFile from(path);
  if (!from.open(QIODevice::ReadOnly)) return false;
  QByteArray chunk;
  while (!(chunk = from.read(kFlushAt)).isEmpty()) {
    if (to.write(chunk) != chunk.size()) return false;
  }
  return from.error() == QFileDevice::NoError;
}
}

TextWriter::TextWriter() = default;

TextWriter::~TextWriter() {
  if (!file_) return;
  if (mode_ == Mode::Direct) commit();
  else discard();
}

bool TextWriter::open(const QString& path, Mode mode, Append append) {
  discard();
  mode_ = mode;
  failed_ = false;
  buf_.clear();
  // Starts small and grows to the flush size only for files that get that big: a run opens many
  // writers, most of which write a few lines.
  buf_.reserve(64 * 1024);
  if (mode == Mode::WholeOrNothing) {
    auto f = std::make_unique<QSaveFile>(path);
    if (!f->open(QIODevice::WriteOnly)) return false;
    if (append == Append::Yes && QFile::exists(path) && !CopyInto(path, *f)) {
      f->cancelWriting();
      return false;
    }
    file_ = std::move(f);
  } else {
    auto f = std::make_unique<QFile>(path);
    const auto flags = append == Append::Yes ? (QIODevice::WriteOnly | QIODevice::Append)
                                             : (QIODevice::WriteOnly | QIODevice::Truncate);
    if (!f->open(flags)) return false;
    file_ = std::move(f);
  }
  return true;
}

bool TextWriter::isOpen() const { return file_ != nullptr; }

void TextWriter::write(QStringView text) {
  AppendGbk(text, buf_);
  flushIfFull();
}

void TextWriter::writeLine(QStringView text) {
  AppendGbk(text, buf_);
  buf_.append("\r\n", 2);
  flushIfFull();
}

void TextWriter::writeBytes(const QByteArray& bytes) { writeBytes(bytes.constData(), bytes.size()); }

void TextWriter::writeBytes(const char* data, qsizetype size) {
  if (size >= kFlushAt / 4 && file_) {
    // A large block (a drawing's) goes to the file as it is, after what is waiting.
    flush();
    if (file_->write(data, size) != size) failed_ = true;
    return;
  }
  buf_.append(data, size);
  flushIfFull();
}

void TextWriter::writeAscii(std::string_view ascii) {
  buf_.append(ascii.data(), static_cast<qsizetype>(ascii.size()));
  flushIfFull();
}
void TextWriter::writeMask(double value, std::string_view mask, Precision precision) {
  AppendMask(buf_, value, mask, precision);
  flushIfFull();
}
void TextWriter::writePlain(double value, Precision precision) {
  AppendPlainNumber(buf_, value, precision);
  flushIfFull();
}
void TextWriter::writeBare(double value, Precision precision) {
  AppendBareNumber(buf_, value, precision);
  flushIfFull();
}
void TextWriter::writeNumberText(double value, Precision precision) {
  AppendNumberText(buf_, value, precision);
  flushIfFull();
}
void TextWriter::writeInteger(long long value) {
  AppendInteger(buf_, value);
  flushIfFull();
}
void TextWriter::endLine() {
  buf_.append("\r\n", 2);
  flushIfFull();
}

void TextWriter::flushIfFull() {
  if (buf_.size() >= kFlushAt) flush();
}

bool TextWriter::flush() {
  if (!file_) return false;
  if (!buf_.isEmpty()) {
    if (file_->write(buf_.constData(), buf_.size()) != buf_.size()) failed_ = true;
    buf_.resize(0);  // keeps the capacity: clear() would free it and the next megabyte regrow it
  }
  return !failed_;
}

bool TextWriter::commit() {
  if (!file_) return false;
  bool ok = flush();
  if (mode_ == Mode::WholeOrNothing) {
    auto* save = static_cast<QSaveFile*>(file_.get());
    if (ok) ok = save->commit();
    else save->cancelWriting();
  } else {
    file_->close();
    ok = ok && file_->error() == QFileDevice::NoError;
  }
  file_.reset();
  return ok;
}

void TextWriter::discard() {
  if (!file_) return;
  if (mode_ == Mode::Direct) {
    commit();
    return;
  }
  buf_.clear();
  static_cast<QSaveFile*>(file_.get())->cancelWriting();
  file_.reset();
}

}  // namespace velmora
