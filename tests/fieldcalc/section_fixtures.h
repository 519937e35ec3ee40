#pragma once
// Small builders for the section records the tests write and read.
#include <initializer_list>
#include <vector>

#include "fieldcalc/section_reader.h"
#include "fieldcalc/section_records.h"
#include "platform/gbk.h"
#include "platform/text_reader.h"
#include "support/scripted_ui.h"

namespace velmora::test {

inline SectionRecord Section(const QString& station, int centreIndex, std::initializer_list<SectionPoint> points,
                             MethodTrailer trailer = {}, QStringList parameters = {}) {
  SectionRecord r;
  r.station = station;
  r.centreIndex = centreIndex;
  r.points = points;
  r.trailer = std::move(trailer);
  r.parameters = std::move(parameters);
  return r;
}

inline SectionRecord Marker(const QString& station, const QString& token, RecordKind kind) {
  SectionRecord r;
  r.station = station;
  r.kind = kind;
  r.markerToken = token;
  return r;
}

// The example section of the second formats: six points, the centre third.
inline SectionRecord ExampleSection(const QString& station = QStringLiteral("0+000")) {
  return Section(station, 3,
                 {{0.0f, 195.55f, {}}, {49.7f, 194.39f, {}}, {51.29f, 194.33f, QStringLiteral("DX")},
                  {52.01f, 194.10f, {}}, {56.45f, 194.37f, {}}, {102.21f, 193.51f, {}}});
}

// Reads every record of `text` with the reader that make(TextReader&) builds; `last` is the
// reader's answer after the last record read and `error` its message.
template <class Make>
std::vector<SectionRecord> ReadRecords(const QString& text, Make make, ReadStatus& last, QString& error) {
  TextReader in;
  in.openBytes(EncodeGbk(text));
  SectionRecordReader reader = make(in);
  std::vector<SectionRecord> out;
  SectionRecord r;
  while ((last = reader.read(r)) == ReadStatus::Record) out.push_back(r);
  error = reader.error();
  return out;
}

}  // namespace velmora::test
