#include "geodesy/point_pipeline.h"

#include "platform/text_writer.h"

namespace velmora {

namespace {
// Blocks this large go to the file as they are, past the writer's own buffer.
constexpr qsizetype kBlock = 1 << 19;
}  // namespace

PointBatching& MultiPointBatching() {
  static PointBatching batching;
  return batching;
}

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

void PointFileWriter::flush() {
  rows_.writeBytes(rowBytes_);
  rowBytes_.resize(0);
  if (report_) {
    report_->writeBytes(reportBytes_);
    reportBytes_.resize(0);
  }
}

}  // namespace velmora
