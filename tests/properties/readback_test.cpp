// What a tool writes, it reads back: every row of the table of tools (fuzz/support/tool_table.h) is run
// on its seed, and again with a prefixed and a fractional station in place of its first one; each
// output the row declares (ToolRow::readBack) is read by the reader of its layout, the program's own
// where it has one (the section records of .ccl, .cgh and .hsy files), a small one here where it has
// none, and must give back the row's input (ToolRow::readBackOf): stations with their prefix and code,
// offsets from the centre, elevations and codes, within the rounding the layout declares. A value the
// input lacks stays missing, or is written as the sentinel the layout declares; nothing is invented.
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "fieldcalc/drawing_section_reader.h"
#include "app/app_state.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/station_value.h"
#include "platform/gbk.h"
#include "platform/text_reader.h"
#include "row_runs.h"
#include "seed_fields.h"
#include "support/test_files.h"
#include "support/tool_table.h"

namespace velmora {
namespace {

using fuzz::ReadBackOutput;
using fuzz::ToolRow;

// ---- The values a row's outputs must give back ----

// A station in its parts: the prefix, the value in metres (NaN for a name that is no station) and the
// code after it; a point file's name is compared as text.
struct Station {
  QString text, prefix, code;
  double value = std::nan("");
};

Station StationOf(const QString& text) {
  Station s;
  s.text = text.trimmed();
  const StationParts parts = SplitStation(s.text);
  s.prefix = parts.prefix.toString();
  s.code = parts.code.toString().toUpper();
  s.value = StationValueSignedOrNumber(parts.number);
  return s;
}

struct Point {
  double offset = 0;     // from the centre stake
  double elevation = 0;  // NaN: missing
  QString code;
};

struct Section {
  Station station;
  std::vector<Point> points;
};

// "station: offset elevation [code]; ..." a line.
std::vector<Section> SectionsOf(const QString& text) {
  std::vector<Section> sections;
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    Section s{StationOf(line.left(colon)), {}};
    for (const QString& p : line.mid(colon + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QStringList f = p.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      s.points.push_back({f.value(0).toDouble(), f.value(1).toDouble(), f.value(2).toUpper()});
    }
    sections.push_back(std::move(s));
  }
  return sections;
}

// A point of a point file in the fields of the canonical order: name, code, E, N, H.
using PointFields = QStringList;

std::vector<PointFields> PointsOf(const QString& text) {
  std::vector<PointFields> points;
  for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) points.push_back(line.split(QLatin1Char(',')));
  return points;
}

const QStringList kPointFieldNames = {QStringLiteral("name"), QStringLiteral("code"), QStringLiteral("E"),
                                      QStringLiteral("N"), QStringLiteral("H")};

// ---- Readers of the outputs ----

// A number part and the code after it ("30.5DX", " 0ZDM"): nullopt when the text is no number so.
std::optional<std::pair<double, QString>> CodedNumber(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+))([A-Za-z]{0,4})\\s*$"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return std::nullopt;
  return std::pair{m.captured(1).toDouble(), m.captured(2).toUpper()};
}

QStringList LinesOf(const QString& path) {
  QString text = DecodeGbk(test::ReadBytes(path));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The records of a standard (.ccl) or general (.cgh, .hsy: no values after the points) section file
// as the program reads them; marker records are no measured sections and are passed over.
std::vector<Section> ReadRecords(const QString& path, bool standard, QStringList& faults) {
  TextReader in;
  in.openBytes(test::ReadBytes(path));
  SectionRecordReader reader = standard ? SectionRecordReader::ForCcl(in, StandardTrailerKeywords(), 1000)
                                        : SectionRecordReader::ForGeneral(in, 0, 1000);
  std::vector<Section> sections;
  SectionRecord r;
  for (;;) {
    const ReadStatus status = reader.read(r);
    if (status == ReadStatus::End) break;
    if (status != ReadStatus::Record) {
      faults << QStringLiteral("its reader refuses it: ") + reader.error();
      break;
    }
    if (r.isMarker()) continue;
    Section s{StationOf(r.station), {}};
    const double centre = r.points.at(static_cast<size_t>(r.centreIndex - 1)).distance;
    for (const SectionPoint& p : r.points) s.points.push_back({p.distance - centre, p.elevation, p.code.toUpper()});
    sections.push_back(std::move(s));
  }
  return sections;
}

// The raw field book (the QWG form, the height differences made elevations): station, then
// "distance[code],elevation" pairs from the centre, the last elevation closed by "p".
std::vector<Section> ReadQwg(const QString& path, QStringList& faults) {
  std::vector<Section> sections;
  for (QString line : LinesOf(path)) {
    line = line.trimmed();
    if (line.endsWith(QLatin1Char('p'), Qt::CaseInsensitive)) line.chop(1);
    const QStringList f = line.split(QLatin1Char(','));
    Section s{StationOf(f.front()), {}};
    if (f.size() % 2 == 0) faults << QStringLiteral("a line of no whole pairs: ") + line;
    for (qsizetype i = 1; i + 1 < f.size(); i += 2) {
      const auto d = CodedNumber(f[i]);
      const auto h = CodedNumber(f[i + 1]);
      if (!d || !h || !h->second.isEmpty()) faults << QStringLiteral("no pair: ") + f[i] + u',' + f[i + 1];
      if (d && h) s.points.push_back({d->first, h->first, d->second});
    }
    sections.push_back(std::move(s));
  }
  return sections;
}

// A station line (no comma), then the points: "vertical" a line "distance[code],elevation[,]" a
// point; "nrl" lines of pairs "distance,elevation,...".
std::vector<Section> ReadStationLines(const QString& path, bool pairsPerLine, QStringList& faults) {
  std::vector<Section> sections;
  for (const QString& line : LinesOf(path)) {
    if (!line.contains(QLatin1Char(','))) {
      sections.push_back({StationOf(line), {}});
      continue;
    }
    if (sections.empty()) {
      faults << QStringLiteral("a point before any station: ") + line;
      continue;
    }
    QStringList f = line.split(QLatin1Char(','));
    if (!pairsPerLine && f.size() == 3 && f[2].trimmed().isEmpty()) f.removeLast();
    if (f.size() % 2 != 0 || (!pairsPerLine && f.size() != 2)) faults << QStringLiteral("a point line of no pair: ") + line;
    for (qsizetype i = 0; i + 1 < f.size(); i += 2) {
      const auto d = CodedNumber(f[i]);
      const auto h = CodedNumber(f[i + 1]);
      if (!d || !h || !h->second.isEmpty()) faults << QStringLiteral("no pair: ") + f[i] + u',' + f[i + 1];
      if (d && h) sections.back().points.push_back({d->first, h->first, d->second});
    }
  }
  return sections;
}

// An angle written as degrees, minutes and seconds "DDD.MMSSssss" in degrees.
double DegreesOfDms(const QString& text) {
  const double v = text.trimmed().toDouble();
  const double a = std::fabs(v);
  const double d = std::floor(a + 1e-12);
  const double mm = std::floor((a - d) * 100 + 1e-9);
  const double ss = ((a - d) * 100 - mm) * 100;
  return std::copysign(d + mm / 60 + ss / 3600, v);
}

// The lines of a point file in the canonical fields (name, code, E, N, H) by the output's field
// order: "2|name,-,N,E,H" passes over two heading lines and a field "-"; "*" fields stay unread.
// "cor" files separate fields by blanks and hold group headers ("$"); "lns" lines hold two points
// each ("@code,-,1,0,0,name,-,N,E,H,name,-,N,E,H").
std::vector<PointFields> ReadPoints(const QString& path, const ReadBackOutput& out, QStringList& faults) {
  QString order = QString::fromLatin1(out.fields);
  int headings = 0;
  if (order.contains(QLatin1Char('|'))) {
    headings = order.section(QLatin1Char('|'), 0, 0).toInt();
    order = order.section(QLatin1Char('|'), 1);
  }
  const QStringList names = order.split(QLatin1Char(','));
  const QString layout = QString::fromLatin1(out.layout);
  std::vector<PointFields> points;
  QStringList lines = LinesOf(path).mid(headings);
  for (const QString& line : lines) {
    QStringList f;
    if (layout == u"cor") {
      if (line.contains(QLatin1Char('$'))) continue;
      f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    } else {
      f = line.split(line.contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char('\t'));
    }
    if (layout == u"lns") {
      const QString code = f.front().mid(1);
      for (qsizetype at = 5; at + 4 < f.size() + 1; at += 5) {
        points.push_back({f.value(at), code, f.value(at + 3), f.value(at + 2), QStringLiteral("*")});
      }
      continue;
    }
    if (f.size() != names.size() && !(layout == u"cor" && f.size() > names.size())) {
      faults << QStringLiteral("%1 fields where the layout has %2: ").arg(f.size()).arg(names.size()) + line;
    }
    PointFields p = {QString(), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*")};
    for (qsizetype i = 0; i < names.size() && i < f.size(); ++i) {
      const qsizetype k = kPointFieldNames.indexOf(names[i]);
      if (k < 0) continue;
      QString v = f[i].trimmed();
      if (layout == u"dms" && (k == 2 || k == 3)) v = QString::number(DegreesOfDms(v), 'g', 15);
      p[k] = v;
    }
    points.push_back(p);
  }
  return points;
}

// ---- Comparisons ----

bool Near(double a, double b, double within) { return std::fabs(a - b) <= within + 1e-9; }

// The station read against the station expected: the prefix where the layout holds it (where it does
// not, it may be dropped, never changed), the value within a millimetre, the code.
QString StationDiffers(const Station& read, const Station& want, const ReadBackOutput& out) {
  const QString prefix = out.prefix || !read.prefix.isEmpty() ? want.prefix : QString();
  const bool same = read.prefix == prefix && read.code == want.code &&
                    (std::isnan(want.value) ? read.text == want.text : Near(read.value, want.value, 0.0005));
  return same ? QString() : QStringLiteral("station %1 where %2%3 was").arg(read.text, prefix, want.text.mid(want.prefix.size()));
}

void CompareSections(std::vector<Section> read, const std::vector<Section>& want, const ReadBackOutput& out,
                     QStringList& faults) {
  if (read.size() != want.size()) {
    faults << QStringLiteral("%1 sections where the input has %2").arg(read.size()).arg(want.size());
    return;
  }
  for (size_t i = 0; i < want.size(); ++i) {
    const QString where = want[i].station.text + QStringLiteral(": ");
    if (const QString d = StationDiffers(read[i].station, want[i].station, out); !d.isEmpty()) faults << where + d;
    std::vector<Point> r = read[i].points, w = want[i].points;
    const auto byOffset = [](const Point& a, const Point& b) { return a.offset < b.offset; };
    std::stable_sort(r.begin(), r.end(), byOffset);
    std::stable_sort(w.begin(), w.end(), byOffset);
    if (r.size() != w.size()) {
      faults << where + QStringLiteral("%1 points where the input has %2").arg(r.size()).arg(w.size());
      continue;
    }
    for (size_t k = 0; k < w.size(); ++k) {
      if (!Near(r[k].offset, w[k].offset, out.distance) || !Near(r[k].elevation, w[k].elevation, out.elevation) ||
          (out.codes && r[k].code != w[k].code)) {
        faults << where + QStringLiteral("point %1 reads %2 %3 %4 where the input has %5 %6 %7")
                              .arg(k + 1)
                              .arg(r[k].offset)
                              .arg(r[k].elevation)
                              .arg(r[k].code)
                              .arg(w[k].offset)
                              .arg(w[k].elevation)
                              .arg(w[k].code);
      }
    }
  }
}

// One field of a point: a name as text, a code as text without regard to case, a number within the
// rounding; a value the input lacks is missing (or the layout's sentinel), "*" is not compared.
QString FieldDiffers(int k, const QString& read, const QString& want, const ReadBackOutput& out) {
  if (want == u"*" || read == u"*") return {};
  const bool same = [&] {
    if (k == 0) return read == want;
    if (k == 1) return !out.codes || read.compare(want, Qt::CaseInsensitive) == 0;
    if (want.isEmpty()) return out.missing ? read.toDouble() == QString::fromLatin1(out.missing).toDouble() : read.isEmpty();
    bool ok = false;
    const double v = read.toDouble(&ok);
    return ok && Near(v, want.toDouble(), k == 4 ? out.elevation : out.distance);
  }();
  return same ? QString() : QStringLiteral("%1 «%2» where the input has «%3»").arg(kPointFieldNames[k], read, want);
}

void ComparePoints(const std::vector<PointFields>& read, const std::vector<PointFields>& want, const ReadBackOutput& out,
                   QStringList& faults) {
  const bool route = QLatin1String(out.layout) == QLatin1String("route");
  const QStringList offRoute = out.offRoute ? QString::fromLatin1(out.offRoute).split(QLatin1Char('|')) : QStringList();
  QSet<QString> found;
  for (const PointFields& r : read) {
    const auto w = std::find_if(want.begin(), want.end(), [&](const PointFields& p) { return p.value(0) == r.value(0); });
    if (w == want.end()) {
      // A route's stations between its points: computed, their elevation never measured.
      if (route && !r.value(4).isEmpty()) faults << QStringLiteral("the station %1 between the points has the elevation «%2»").arg(r.value(0), r.value(4));
      if (!route) faults << QStringLiteral("a point the input does not have: ") + r.join(QLatin1Char(','));
      continue;
    }
    found.insert(r.value(0));
    for (int k = 1; k < 5; ++k) {
      if (const QString d = FieldDiffers(k, r.value(k), w->value(k), out); !d.isEmpty()) faults << r.value(0) + QStringLiteral(": ") + d;
    }
  }
  for (const PointFields& w : want) {
    const bool off = offRoute.contains(w.value(0));
    if (!off && !found.contains(w.value(0))) faults << QStringLiteral("the input's point %1 is not read back").arg(w.value(0));
    if (off && found.contains(w.value(0))) faults << QStringLiteral("the point %1 off the route is listed on it").arg(w.value(0));
  }
}

// The profile table (纵断成果表): a station a line after two heading lines, then values taken from
// the section: each is one of its elevations.
void CompareProfileTable(const QString& path, const std::vector<Section>& want, const ReadBackOutput& out,
                         QStringList& faults) {
  const QStringList lines = LinesOf(path).mid(2);
  if (lines.size() != static_cast<qsizetype>(want.size())) {
    faults << QStringLiteral("%1 stations where the input has %2").arg(lines.size()).arg(want.size());
    return;
  }
  for (size_t i = 0; i < want.size(); ++i) {
    const QStringList f = lines[static_cast<qsizetype>(i)].split(QLatin1Char(','));
    if (const QString d = StationDiffers(StationOf(f.front()), want[i].station, out); !d.isEmpty()) faults << d;
    for (const QString& v : f.mid(1)) {
      // An empty field: a value the section lacks (a profile row's code, a report column's code).
      if (v.isEmpty()) continue;
      const bool taken = std::any_of(want[i].points.begin(), want[i].points.end(),
                                     [&](const Point& p) { return Near(v.toDouble(), p.elevation, out.elevation); });
      if (!taken) faults << want[i].station.text + QStringLiteral(": the value %1 is no elevation of the section").arg(v);
    }
  }
}

// A drawing names each section by its station: the text (group 1) of some entity is the station,
// its code kept, its prefix kept where the drawing holds it.
void CompareDrawingStations(const QString& path, const std::vector<Section>& want, const ReadBackOutput& out,
                            QStringList& faults) {
  std::vector<Station> texts;
  // Group codes and values alternate, a value may be empty: every line counts.
  const QStringList lines = DecodeGbk(test::ReadBytes(path)).split(QStringLiteral("\r\n"));
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
    if (lines[i].trimmed() == u"1") texts.push_back(StationOf(lines[i + 1]));
  }
  for (const Section& s : want) {
    const bool drawn = std::any_of(texts.begin(), texts.end(), [&](const Station& t) { return StationDiffers(t, s.station, out).isEmpty(); });
    if (!drawn) faults << QStringLiteral("no text of the drawing is the station ") + s.station.text;
  }
  // "dxf_values": the sections' data tables write each point's offset and elevation; "dxf_elevations"
  // the elevations only (the large drawing's table has distances from the left end).
  const QString layout = QString::fromLatin1(out.layout);
  if (layout == u"dxf") return;
  std::vector<double> numbers;
  for (const Station& t : texts) {
    bool ok = false;
    const double v = t.text.toDouble(&ok);
    if (ok) numbers.push_back(v);
  }
  const auto written = [&](double v, double within) {
    return std::any_of(numbers.begin(), numbers.end(), [&](double n) { return Near(n, v, within); });
  };
  for (const Section& s : want) {
    for (const Point& p : s.points) {
      if (!written(p.elevation, out.elevation)) faults << s.station.text + QStringLiteral(": no text of the drawing is the elevation %1").arg(p.elevation);
      if (layout == u"dxf_values" && !written(p.offset, out.distance)) {
        faults << s.station.text + QStringLiteral(": no text of the drawing is the offset %1").arg(p.offset);
      }
    }
  }
}

// A report names every point.
void CompareReportNames(const QString& path, const std::vector<PointFields>& want, QStringList& faults) {
  const QStringList lines = LinesOf(path);
  for (const PointFields& p : want) {
    const bool named = std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
      return l.trimmed() == p.front() || l.trimmed().endsWith(QChar(u'：') + p.front());
    });
    if (!named) faults << QStringLiteral("the report does not name the point ") + p.front();
  }
}

// What `out` read back differs from what the row gives in; empty when it gives it all back.
QStringList ReadBackFaults(const QString& path, const ReadBackOutput& out, const QString& expected) {
  QStringList faults;
  const QString layout = QString::fromLatin1(out.layout);
  const bool sections = !out.fields;
  if (sections) {
    const std::vector<Section> want = SectionsOf(expected);
    if (layout == u"ccl" || layout == u"cgh" || layout == u"hsy") {
      CompareSections(ReadRecords(path, layout == u"ccl", faults), want, out, faults);
    } else if (layout == u"qwg") {
      CompareSections(ReadQwg(path, faults), want, out, faults);
    } else if (layout == u"vertical" || layout == u"nrl") {
      CompareSections(ReadStationLines(path, layout == u"nrl", faults), want, out, faults);
    } else if (layout == u"profile_table") {
      CompareProfileTable(path, want, out, faults);
    } else if (layout.startsWith(QLatin1String("dxf"))) {
      CompareDrawingStations(path, want, out, faults);
    } else {
      faults << QStringLiteral("no reader of the layout ") + layout;
    }
  } else if (layout == u"report") {
    CompareReportNames(path, PointsOf(expected), faults);
  } else {
    ComparePoints(ReadPoints(path, out, faults), PointsOf(expected), out, faults);
  }
  return faults;
}

// ---- Running the rows ----

class GoOnUi : public Ui {
 public:
  Answer message(const QString& text, Buttons buttons, Icon, const QString&) override {
    texts << text;
    return GoingOnAnswer(buttons);
  }
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}
  QStringList texts;
};

// The expected text with the first station (or point name) replaced by `station`, moved by the
// tool's shift.
QString WithFirstStation(const ToolRow& row, const QString& station) {
  QStringList lines = row.readBackOf.split(QLatin1Char('\n'));
  QString& first = lines.front();
  const bool points = row.readBack.front().fields != nullptr;
  const qsizetype end = first.indexOf(points ? QLatin1Char(',') : QLatin1Char(':'));
  QString moved = station;
  if (row.readBackStationShift != 0) {
    const Station s = StationOf(station);
    const double v = s.value + row.readBackStationShift;
    const int km = static_cast<int>(std::floor(v / 1000));
    moved = s.prefix + QString::number(km) + u'+' + QString::number(v - km * 1000.0, 'f', 3).rightJustified(7, u'0');
  }
  first.replace(0, end, moved);
  return lines.join(QLatin1Char('\n'));
}

// Runs the row on `input` into `outDir` as its window does, going on wherever it offers to: empty
// when the run succeeded, else its messages.
QString RunToItsEnd(const ToolRow& row, const QString& input, const QString& outDir) {
  AppState state;
  GoOnUi ui;
  QStringList shown;
  fuzz::ToolJob job{input, outDir, {}, {}};
  job.resultBoxes = &shown;
  if (!row.ask || row.ask(state, ui, job)) row.run(state, ui, job);
  if (test::Succeeded(row, ui.texts, shown)) return QString();
  return ui.texts.isEmpty() ? QStringLiteral("(no message)") : ui.texts.join(QStringLiteral("\n  | "));
}

TEST(ToolReadBack, OutputsGiveBackTheInput) {
  const QByteArray only = qgetenv("VELMORA_PROPERTIES_ROW");
  int read = 0;
  for (const ToolRow& row : fuzz::ToolTable()) {
    if (!only.isEmpty() && only != row.name) continue;
    SCOPED_TRACE(row.name);
    if (row.readBack.empty()) {
      EXPECT_TRUE(row.readBackNone) << row.name << " declares no output to read back and no reason";
      continue;
    }
    ASSERT_FALSE(row.readBackOf.isEmpty()) << "outputs to read back, but no input to give back";
    for (const ReadBackOutput& out : row.readBack) {
      EXPECT_TRUE(row.outputs.contains(QString::fromUtf8(out.file))) << out.file << " is no output of the row";
    }
    std::vector<std::pair<QString, QByteArray>> runs = {{QString(), row.seed}};
    const test::SeedFields seed(row);
    // A row whose input is its boxes has no file whose first station could be put in place.
    if (row.inputIsBoxes) {
      EXPECT_TRUE(row.readBackStations.isEmpty()) << "stations to put in place, but no file";
    }
    for (const QString& station : row.readBackStations) {
      ASSERT_FALSE(seed.stations().empty()) << "a station to put in place of the first, but the seed has none";
      const QString first = seed.stations().front()->text;
      runs.emplace_back(station, seed.withStations([&](const QString& s) { return s == first ? station : s; }));
    }
    for (const auto& [station, bytes] : runs) {
      SCOPED_TRACE(station.isEmpty() ? std::string("seed") : "first station " + station.toStdString());
      test::TempDir dir;
      const QString outDir = dir.path(QStringLiteral("out"));
      QDir().mkpath(outDir);
      QString input;
      if (!row.inputIsBoxes) {
        input = (row.inputInOutputFolder ? outDir : dir.path()) + QLatin1Char('/') + QString::fromUtf8(row.inputName);
        test::WriteBytes(input, row.inputFromSeed ? row.inputFromSeed(bytes) : bytes);
      }
      const QString refused = RunToItsEnd(row, input, outDir);
      ASSERT_TRUE(refused.isEmpty()) << refused.toStdString();
      const QString expected = station.isEmpty() ? row.readBackOf : WithFirstStation(row, station);
      for (const ReadBackOutput& out : row.readBack) {
        const QString file = QString::fromUtf8(out.file);
        const QStringList faults = ReadBackFaults(outDir + QLatin1Char('/') + file, out, expected);
        ++read;
        EXPECT_TRUE(faults.isEmpty()) << out.file << " (" << out.layout << ") does not give back its input:\n  "
                                      << faults.join(QStringLiteral("\n  ")).toStdString() << "\n"
                                      << DecodeGbk(test::ReadBytes(outDir + QLatin1Char('/') + file)).left(1500).toStdString();
      }
    }
  }
  std::printf("outputs read back: %d\n", read);
}

// Every row that adds to its outputs, given outputs of an earlier run whose last line lacks its line
// end (an editor saved them so), starts its own on a line of its own: each output read back by its
// layout's reader gives the earlier run's sections and then this run's, none joined to another.
TEST(ToolReadBack, AppendsStartOnALineOfTheirOwn) {
  int rows = 0;
  for (const ToolRow& row : fuzz::ToolTable()) {
    if (!row.appendsToOutputs) continue;
    SCOPED_TRACE(row.name);
    ASSERT_FALSE(row.readBack.empty()) << "an appending row with nothing to read back";
    ++rows;
    test::TempDir dir;
    const QString outDir = dir.path(QStringLiteral("out"));
    QDir().mkpath(outDir);
    const QString input = dir.path() + QLatin1Char('/') + QString::fromUtf8(row.inputName);
    test::WriteBytes(input, row.inputFromSeed ? row.inputFromSeed(row.seed) : row.seed);
    const auto run = [&] { return RunToItsEnd(row, input, outDir); };
    const QString first = run();
    ASSERT_TRUE(first.isEmpty()) << first.toStdString();
    for (const ReadBackOutput& out : row.readBack) {
      const QString path = outDir + QLatin1Char('/') + QString::fromUtf8(out.file);
      QByteArray bytes = test::ReadBytes(path);
      ASSERT_TRUE(bytes.endsWith("\r\n")) << out.file;
      bytes.chop(2);
      test::WriteBytes(path, bytes);
    }
    const QString second = run();
    ASSERT_TRUE(second.isEmpty()) << second.toStdString();
    const QString twice = row.readBackOf + QLatin1Char('\n') + row.readBackOf;
    for (const ReadBackOutput& out : row.readBack) {
      const QString path = outDir + QLatin1Char('/') + QString::fromUtf8(out.file);
      const QStringList faults = ReadBackFaults(path, out, twice);
      EXPECT_TRUE(faults.isEmpty()) << out.file << " (" << out.layout << ") joins the appended run to the last line:\n  "
                                    << faults.join(QStringLiteral("\n  ")).toStdString() << "\n"
                                    << DecodeGbk(test::ReadBytes(path)).left(1500).toStdString();
    }
  }
  // The transformations' append, the code list's 固定 mode, the extraction's one file.
  EXPECT_GE(rows, 3);
}

}  // namespace
}  // namespace velmora
