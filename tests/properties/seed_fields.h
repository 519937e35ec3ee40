#pragma once
// The fields of a row's seed as the properties change them: each line split at its commas (or
// blanks), each field classed as a station, a number (maybe followed by a code: "0dx") or other, and
// each field given the station of the section it belongs to (the last station before it).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "support/tool_table.h"

namespace velmora::test {

struct SeedField {
  fuzz::FieldPlace place;
  QString text;     // the field as written (blanks around it left out)
  QString number;   // its number part ("0" of "0dx"); empty when it is no number
  QString station;  // the station of its section as the file writes it
  bool isStation = false;
  bool mayBeEmpty = false;
  int offset = 0;  // where the field stands in its line
};

class SeedFields {
 public:
  explicit SeedFields(const fuzz::ToolRow& row);
  const std::vector<SeedField>& fields() const { return fields_; }
  // The number fields the properties change: numbers that are neither stations nor marked as no number.
  std::vector<const SeedField*> numbers() const;
  std::vector<const SeedField*> stations() const;
  // The seed with the field at `place` written as `text` (GBK, CR LF kept).
  QByteArray with(const fuzz::FieldPlace& place, const QString& text) const;
  // The seed with every station written as f(station).
  template <typename F>
  QByteArray withStations(F f) const {
    QStringList lines = lines_;
    // From the last field of a line to its first, so that the offsets before stay true.
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it) {
      if (it->isStation) lines[it->place.line - 1].replace(it->offset, it->text.size(), f(it->text));
    }
    return Encode(lines);
  }

 private:
  static QByteArray Encode(const QStringList& lines);

  QStringList lines_;
  std::vector<SeedField> fields_;
};

}  // namespace velmora::test
