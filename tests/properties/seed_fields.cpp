/*
 * Splits a seed into fields in one pass, so that a test can rewrite one field and get the whole
 * file back as bytes. The constructor decodes the GBK text, cuts it into lines and records each
 * field's line, position, offset and class. The queries filter that list, and the rewriting
 * replaces text in a copy of the lines at the recorded offsets, so the seed itself stays unchanged
 * between calls.
 */
#include "seed_fields.h"

#include <QRegularExpression>

#include <algorithm>

#include "platform/gbk.h"

namespace velmora::test {
namespace {

bool Has(const std::vector<fuzz::FieldPlace>& places, const fuzz::FieldPlace& p) {
  return std::find(places.begin(), places.end(), p) != places.end();
}

}  // namespace

SeedFields::SeedFields(const fuzz::ToolRow& row) {
  QString text = DecodeGbk(row.seed);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // Only one final line end goes, since Encode puts one back; left in, it would give split an
  // extra empty line.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  lines_ = text.split(QLatin1Char('\n'));
  static const QRegularExpression station(QStringLiteral("^[A-Za-z]*(\\d+\\+\\d+(?:\\.\\d+)?)"));
  // A number, then maybe a code, then maybe the record's terminator.
  static const QRegularExpression number(QStringLiteral("^([-+]?(?:\\d+\\.?\\d*|\\.\\d+))([A-Za-z]*?)([pP]*)$"));
  // Carried from line to line, so a point line without a station gets the last one read; fields
  // before the first station get an empty one.
  QString current;
  for (int l = 0; l < lines_.size(); ++l) {
    const QString& line = lines_[l];
    // The fields of the line with where each begins: cut at every comma, or at runs of blanks (and
    // commas) for a blank-separated layout.
    std::vector<std::pair<qsizetype, QString>> parts;
    if (row.blankSeparated) {
      qsizetype at = 0;
      while (at < line.size()) {
        while (at < line.size() && (line[at] == u' ' || line[at] == u'\t' || line[at] == u',')) ++at;
        const qsizetype begin = at;
        while (at < line.size() && line[at] != u' ' && line[at] != u'\t' && line[at] != u',') ++at;
        if (at > begin) parts.emplace_back(begin, line.mid(begin, at - begin));
      }
    } else {
      // Empty fields count here: in "a,,b" the "b" is field 3, while the blank-separated branch
      // would number it 2.
      qsizetype begin = 0;
      for (;;) {
        const qsizetype comma = line.indexOf(u',', begin);
        parts.emplace_back(begin, line.mid(begin, comma < 0 ? -1 : comma - begin));
        if (comma < 0) break;
        begin = comma + 1;
      }
    }
    int f = 0;
    for (const auto& [begin, raw] : parts) {
      ++f;
      SeedField field;
      field.place = {l + 1, f};
      const QString trimmed = raw.trimmed();
      field.offset = static_cast<int>(begin + (trimmed.isEmpty() ? 0 : raw.indexOf(trimmed)));
      field.text = trimmed;
      field.mayBeEmpty = Has(row.mayBeEmpty, field.place);
      if (Has(row.stations, field.place)) {
        field.isStation = true;
        // The row's own list comes first, so a station such as "01250" is not taken for a number.
        current = trimmed;
      } else if (const QRegularExpressionMatch s = station.match(trimmed); s.hasMatch()) {
        field.isStation = true;
        current = s.captured(1);
      } else if (const QRegularExpressionMatch n = number.match(trimmed);
                 n.hasMatch() && !Has(row.notNumbers, field.place)) {
        field.number = n.captured(1);
      }
      field.station = current;
      fields_.push_back(field);
    }
  }
}

std::vector<const SeedField*> SeedFields::numbers() const {
  std::vector<const SeedField*> out;
  for (const SeedField& f : fields_) {
    // The pointers lead into fields_, so they must not outlive this object.
    if (!f.number.isEmpty()) out.push_back(&f);
  }
  return out;
}

std::vector<const SeedField*> SeedFields::stations() const {
  std::vector<const SeedField*> out;
  for (const SeedField& f : fields_) {
    if (f.isStation) out.push_back(&f);
  }
  return out;
}

QByteArray SeedFields::with(const fuzz::FieldPlace& place, const QString& text) const {
  QStringList lines = lines_;
  for (const SeedField& f : fields_) {
    if (f.place == place) {
      // The number and its code give way; the record's terminator ("p") stays.
      static const QRegularExpression terminator(QStringLiteral("[pP]*$"));
      // "80.60p" rewritten as "x" becomes "xp"; a field without a number is replaced whole.
      const QString end = f.number.isEmpty() ? QString() : terminator.match(f.text).captured();
      lines[place.line - 1].replace(f.offset, f.text.size(), text + end);
    }
  }
  return Encode(lines);
}

QByteArray SeedFields::Encode(const QStringList& lines) {
  return EncodeGbk(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
}

}  // namespace velmora::test
