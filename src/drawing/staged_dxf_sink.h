#pragma once
// A drawing written whole or not at all and put in place together with its run's other outputs: its
// bytes go to a whole-or-nothing text file, synced when the drawing ends (EndDxfFile), and renamed
// only by the run's CommitAll, after every output of the run is stored.
#include "drawing/dxf_writer.h"
#include "platform/text_writer.h"

namespace velmora {

class StagedDxfSink : public DxfSink {
 public:
  bool open(const QString& path) { return writer_.open(path, TextWriter::Mode::WholeOrNothing); }
  void put(const char* data, qsizetype size) override { writer_.writeBytes(data, size); }
  void putBlock(QByteArray& block, qsizetype size) override { writer_.writeBlock(block, size); }
  bool finish() override {
    writer_.syncAhead();
    return !writer_.failed();
  }
  void abandon() override { writer_.discard(); }
  // What CommitAll puts in place.
  StagedOutput& output() { return writer_; }

 private:
  TextWriter writer_;
};

}  // namespace velmora
