#include "fieldcalc/begin_reader.h"

#include <cmath>
#include <optional>
#include <utility>

#include "fieldcalc/station_value.h"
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

}  // namespace

bool IsBeginHeader(QStringView line) { return StartsWithWord(line, QLatin1StringView("BEGIN")); }

bool IsBeginEndLine(QStringView line) { return StartsWithWord(line, QLatin1StringView("END")); }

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
  out.stations.clear();
  out.points.clear();
  out.pointsBeyondBound = 0;
  out.tooLargeStation.clear();
  if (!tooLarge_.isEmpty()) {
    out.carried = false;
    out.continued = false;
    out.tooLargeStation = std::exchange(tooLarge_, QString());
    return false;
  }
  out.carried = haveCarry_;
  out.continued = haveCarry_ && carryContinues_;
  if (haveCarry_) out.stations << carry_;
  haveCarry_ = false;
  bool readAny = false;

  const bool begin = layout_ == VerticalLayout::Begin;
  while (in_.readLine(line_)) {
    if (AfterBlanks(line_).isEmpty()) continue;
    const bool pending = !out.points.empty() || out.pointsBeyondBound > 0;
    if (begin && IsBeginEndLine(line_)) {
      if (!rules_.endLineCloses || !pending) continue;
      carry_ = line_;  // it closes this section; a header after it names the next one
      haveCarry_ = true;
      carryContinues_ = false;
      return true;
    }
    readAny = true;
    const bool header = begin && IsBeginHeader(line_);
    if (header && line_.contains(QLatin1Char(',')) && !BeginHeaderStationFits(line_)) {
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
    if (header || !line_.contains(QLatin1Char(','))) {
      const QString station = !header                                                   ? line_
                              : rules_.bareHeaderIsWord && !line_.contains(QLatin1Char(',')) ? QStringLiteral("BEGIN")
                                                                                          : BeginHeaderStation(line_, fileName_);
      if (!pending) {
        out.stations << station;  // the station of this section, or one that replaces it
        continue;
      }
      carry_ = station;  // it closes this section and opens the next
      haveCarry_ = true;
      carryContinues_ = false;
      return true;
    }

    const qsizetype comma = line_.indexOf(QLatin1Char(','));
    QStringView rest = QStringView(line_).mid(comma + 1);
    const qsizetype second = rest.indexOf(QLatin1Char(','));
    if (begin && second >= 0) rest = rest.left(second);
    if (static_cast<int>(out.points.size()) < bound_) {
      out.points.push_back({TrimBlanks(QStringView(line_).left(comma)), TrimBlanks(rest)});
    } else {
      ++out.pointsBeyondBound;
    }
    if (!begin && second >= 0) {
      // The point closes its section; what follows is read under the same station.
      carry_ = out.station();
      haveCarry_ = !out.stations.isEmpty();
      carryContinues_ = true;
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
  return !out.points.empty() || out.pointsBeyondBound > 0;
}

}  // namespace velmora
