#include "fieldcalc/begin_reader.h"

#include <algorithm>

#include <cmath>
#include <optional>
#include <utility>

#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

// The line after its leading blanks (no copy).
QStringView AfterBlanks(QStringView line) {
  qsizetype i = 0;
  while (i < line.size() && line[i] == QLatin1Char(' ')) ++i;
  return line.mid(i);
}

bool StartsWithWord(QStringView line, QLatin1StringView word) {
  return AfterBlanks(line).startsWith(word, Qt::CaseInsensitive);
}

std::string_view AfterBlanks(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  return line.substr(i);
}

// word is upper-case ASCII.
bool StartsWithWord(std::string_view line, std::string_view word) {
  line = AfterBlanks(line);
  if (line.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    const char c = line[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != word[i]) return false;
  }
  return true;
}

}  // namespace

bool IsBeginHeader(QStringView line) { return StartsWithWord(line, QLatin1StringView("BEGIN")); }

bool IsBeginEndLine(QStringView line) { return StartsWithWord(line, QLatin1StringView("END")); }

bool IsBeginHeader(std::string_view line) { return StartsWithWord(line, "BEGIN"); }

bool IsBeginEndLine(std::string_view line) { return StartsWithWord(line, "END"); }

namespace {

// The station field of a header as written, and its metres when it is a plain number of metres.
QString HeaderField(const QString& line, const QString& fileName, std::optional<double>& metres) {
  metres.reset();
  const qsizetype comma = line.indexOf(QLatin1Char(','));
  if (comma < 0) {
    return CutExtension(FileNameOf(fileName), {QStringLiteral(".txt"), QStringLiteral(".csv"), QStringLiteral(".ccl"),
                                               QStringLiteral(".cgh"), QStringLiteral(".hdm")});
  }
  QString station;
  const qsizetype colon = line.indexOf(QLatin1Char(':'), comma + 1);
  if (colon >= 0) {
    station = TrimBlanksLeft(QStringView(line).mid(comma + 1, colon - comma - 1));
  } else {
    // A further comma (a header written like the point lines, "BEGIN,0+100,") ends the station.
    const qsizetype next = line.indexOf(QLatin1Char(','), comma + 1);
    station = line.mid(comma + 1, next < 0 ? -1 : next - comma - 1);
  }
  if (!station.contains(QLatin1Char('+')) && !station.contains(QLatin1Char('-')) && IsNumberText(station)) {
    metres = LeadingNumberOrInfinity(station);
  }
  return station;
}

}  // namespace

QString VerticalEndMessage(const QString& line, const QString& previousStation, const QString& closing,
                           const QString& fileName) {
  const QString what = !previousStation.isEmpty() && !line.contains(QLatin1Char('+')) && RawFieldNumber(line, true)
                           ? QStringLiteral("桩号 %1 的测点“%2”没有高程").arg(ShortExcerpt(previousStation), ShortExcerpt(line))
                           : QStringLiteral("桩号 %1 之后没有测点").arg(ShortExcerpt(line));
  return WithFileEnd(what + QStringLiteral("，文件已结束，") + closing, fileName);
}

bool IsDecimalCommaTail(std::string_view afterSecondComma) {
  const std::string_view tail = TrimBlanks(afterSecondComma);
  return !tail.empty() && std::all_of(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QString DecimalCommaMessage(const QString& station, const QString& line, const QString& closing, const QString& fileName) {
  const QString trimmed = TrimBlanks(line);
  const qsizetype first = trimmed.indexOf(QLatin1Char(','));
  const qsizetype second = trimmed.indexOf(QLatin1Char(','), first + 1);
  const QString meant = TrimBlanks(QStringView(trimmed).mid(first + 1, second - first - 1)) + QLatin1Char('.') +
                        TrimBlanks(QStringView(trimmed).mid(second + 1));
  return QStringLiteral("桩号 %1 的测点行“%2”第二个逗号后是数字：高程可能用逗号写了小数点（应为 %3），%4")
             .arg(ShortExcerpt(station), ShortExcerpt(trimmed), ShortExcerpt(meant), closing) +
         QLatin1Char('\r') + QStringLiteral("检查数据文件 :") + fileName;
}

QString VerticalStationsStepBack(BeginSectionReader& reader, double start, const QString& file, const QString& cannot) {
  StationOrderLook order(start, file, cannot);
  VerticalSection s;
  while (reader.nextBytes(s)) {
    // The section is valued as the run values it: by its last station line that has a value.
    std::optional<double> value;
    QString station;
    for (const QString& line : s.stations) {
      const QString trimmed = TrimBlanks(line);
      const std::optional<double> v = StationValueSigned(trimmed);
      if (!v) continue;
      if (!StationMetresFitText(*v)) return QString();
      value = v;
      station = trimmed;
    }
    if (!value) continue;
    if (QString refusal = order.next(*value, station); !refusal.isEmpty()) return refusal;
  }
  return QString();
}

bool BeginHeaderStationFits(const QString& line) {
  std::optional<double> metres;
  HeaderField(line, QString(), metres);
  return !metres || StationMetresFitText(*metres);
}

QString BeginHeaderStation(const QString& line, const QString& fileName) {
  std::optional<double> metres;
  QString station = HeaderField(line, fileName, metres);
  if (!metres || !StationMetresFitText(*metres)) return station;
  // Metres from the origin: " km+mmm.mmm".
  const double v = *metres;
  const double km = std::floor(v / 1000.0);
  return QLatin1Char(' ') + IntegerDigits(static_cast<long long>(km)) + QLatin1Char('+') +
         FormatMask(v - 1000.0 * km, u"000.000");
}

BeginSectionReader::BeginSectionReader(TextReader& in, VerticalLayout layout, QString fileName, int pointBound,
                                       BeginReadingRules rules)
    : in_(in), layout_(layout), fileName_(std::move(fileName)), bound_(pointBound), rules_(rules) {}

bool BeginSectionReader::next(VerticalSection& out) {
  const bool more = nextBytes(out);
  out.points.resize(out.pointTotal());
  for (size_t i = 0; i < out.points.size(); ++i) {
    const PointBytes p = out.pointBytes(i);
    DecodeGbkInto(p.distance.data(), static_cast<qsizetype>(p.distance.size()), out.points[i].distance);
    DecodeGbkInto(p.elevation.data(), static_cast<qsizetype>(p.elevation.size()), out.points[i].elevation);
  }
  return more;
}

// Lines are looked at as bytes: the delimiters (comma, blank) and the words BEGIN and END are ASCII
// below 0x40 or at a line's start, where no GBK second byte can stand. Only station and header
// lines are decoded.
bool BeginSectionReader::nextBytes(VerticalSection& out) {
  out.stations.clear();
  out.points.clear();
  out.pointBytes_.clear();
  out.pointSpans_.clear();
  out.pointsBeyondBound = 0;
  out.tooLargeStation.clear();
  out.decimalCommaLine.clear();
  if (!tooLarge_.isEmpty()) {
    out.carried = false;
    out.continued = false;
    out.tooLargeStation = std::exchange(tooLarge_, QString());
    return false;
  }
  out.carried = pending_.held;
  out.continued = pending_.held && pending_.continues;
  if (pending_.held) out.stations << pending_.DirectionModeCode;
  pending_.held = false;
  bool readAny = false;

  const bool begin = layout_ == VerticalLayout::Begin;
  std::string_view line;
  const auto decodeLine = [&] { DecodeGbkInto(line.data(), static_cast<qsizetype>(line.size()), line_); };
  while (in_.readLine(line)) {
    if (AfterBlanks(line).empty()) continue;
    const bool pending = !out.pointSpans_.empty() || out.pointsBeyondBound > 0;
    if (begin && IsBeginEndLine(line)) {
      if (!rules_.endLineCloses || !pending) continue;
      decodeLine();
      pending_.DirectionModeCode = line_;  // it closes this section; a header after it names the next one
      pending_.held = true;
      pending_.continues = false;
      return true;
    }
    readAny = true;
    const bool header = begin && IsBeginHeader(line);
    const size_t comma = line.find(',');
    const bool hasComma = comma != std::string_view::npos;
    if (header || !hasComma) decodeLine();
    if (header && hasComma && !BeginHeaderStationFits(line_)) {
      // No station text can be written for it: the section before (if any) is still whole, and
      // reading stops at this header.
      std::optional<double> metres;
      QString field = HeaderField(line_, fileName_, metres);
      if (!pending) {
        out.tooLargeStation = std::move(field);
        return false;
      }
      tooLarge_ = std::move(field);
      return true;
    }
    if (header || !hasComma) {
      const QString station = !header                                 ? line_
                              : rules_.bareHeaderIsWord && !hasComma ? QStringLiteral("BEGIN")
                                                                      : BeginHeaderStation(line_, fileName_);
      if (!pending) {
        out.stations << station;  // the station of this section, or one that replaces it
        continue;
      }
      pending_.DirectionModeCode = station;  // it closes this section and opens the next
      pending_.held = true;
      pending_.continues = false;
      return true;
    }

    std::string_view rest = line.substr(comma + 1);
    const size_t second = rest.find(',');
    if (begin && second != std::string_view::npos) {
      if (out.decimalCommaLine.isEmpty() && IsDecimalCommaTail(rest.substr(second + 1))) {
        decodeLine();
        out.decimalCommaLine = line_;
      }
      rest = rest.substr(0, second);
    }
    if (static_cast<int>(out.pointSpans_.size()) < bound_) {
      const std::string_view distance = TrimBlanks(line.substr(0, comma));
      const std::string_view elevation = TrimBlanks(rest);
      std::string& bytes = out.pointBytes_;
      VerticalSection::Span span;
      span.distanceFrom = bytes.size();
      span.distanceSize = distance.size();
      bytes += distance;
      span.elevationFrom = bytes.size();
      span.elevationSize = elevation.size();
      bytes += elevation;
      out.pointSpans_.push_back(span);
    } else {
      ++out.pointsBeyondBound;
    }
    if (!begin && second != std::string_view::npos) {
      // The point closes its section; what follows is read under the same station.
      pending_.DirectionModeCode = out.station();
      pending_.held = !out.stations.isEmpty();
      pending_.continues = true;
      return true;
    }
  }
  // The end of the file: the points read form the last section. A continued station with nothing
  // after it is no station of its own.
  if (out.continued && !readAny) {
    out.stations.clear();
    out.carried = false;
    out.continued = false;
  }
  return !out.pointSpans_.empty() || out.pointsBeyondBound > 0;
}

}  // namespace velmora
