#include "geodesy/point_pipeline.h"

#include "platform/text_writer.h"

namespace velmora {

namespace {
// Blocks this large go to the file as they are, past the writer's own buffer.
constexpr qsizetype kBlock = 1 << 19;
}  // namespace

PointFileWriter::PointFileWriter(TextWriter& rows, TextWriter* report) : rows_(rows), report_(report) {
  rowBytes_.reserve(kBlock + (kBlock >> 2));
  if (report_) reportBytes_.reserve(kBlock + (kBlock >> 2));
}

bool PointFileWriter::take(const PointOutput& out) {
  rowBytes_.append(out.row.constData(), out.row.size());
  if (report_) reportBytes_.append(out.report.constData(), out.report.size());
  count_ += out.count;
  if (rowBytes_.size() >= kBlock || reportBytes_.size() >= kBlock) flush();
  if (out.refusal.isEmpty()) return true;
  refusal_ = out.refusal;
  refusalTitle_ = out.refusalTitle;
  return false;
}

namespace {
// A block goes to the writer as it is, without a copy where the writer can take the buffer itself
// (it leaves an empty one in its place, capacity kept); the outputs of a run of a million points
// are some 240 MB, and a second copy of them was a tenth of the run.
void Hand(TextWriter& writer, QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  writer.writeBlock(bytes, bytes.size());
  bytes.resize(0);
  if (bytes.capacity() < kBlock + (kBlock >> 2)) bytes.reserve(kBlock + (kBlock >> 2));
}
}  // namespace

void PointFileWriter::flush() {
  Hand(rows_, rowBytes_);
  if (report_) Hand(*report_, reportBytes_);
}

}  // namespace velmora
