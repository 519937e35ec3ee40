// The properties of a file's shape, over every row of the table of tools (fuzz/support/tool_table.h),
// one table-driven test a shape: the seed cut after each line and inside each line (its last field
// gone, the section's terminator with it); without its final CR LF; followed by the DOS end byte
// 0x1A; with a control byte after a number; with text after END (the BEGIN rows). Every reader of a
// layout gives one verdict on one file (the same sections written, or a refusal naming the same
// section), but for the pairs listed below with the reason; no run says it succeeded while a section
// of the file was left out; a refusal writes nothing; every message names its subject visibly (a
// control byte as its code, "0x1A"; a cut file by the line it ends on and the file read).
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/text_util.h"
#include "row_runs.h"
#include "seed_fields.h"
#include "support/tool_table.h"

namespace velmora {
namespace {

using fuzz::ToolRow;
using test::Outcome;
using test::Rows;
using test::RunRow;
using test::LinesOf;
using test::StationNames;

// A row's clean run on its seed: the outputs every sound shape is compared with.
struct Clean {
  test::Files files;
  QString text;  // every output decoded, one after the other
};

const Clean& CleanRun(const ToolRow& row) {
  static std::map<std::string, Clean> runs;
  auto it = runs.find(row.name);
  if (it != runs.end()) return it->second;
  const Outcome o = RunRow(row, row.seed, false);
  EXPECT_TRUE(o.succeeded(row)) << row.name << ": " << o.shown();
  Clean c{o.after, {}};
  for (const QByteArray& bytes : o.after) c.text += DecodeGbk(bytes);
  return runs.emplace(row.name, c).first->second;
}

// How the row's outputs write a station of its seed: as read, or a station in metres ("01250") in
// the standard form ("1+250"); empty when its clean outputs write it in neither form.
QString StationAsWritten(const ToolRow& row, const QString& station) {
  const QString& text = CleanRun(row).text;
  if (text.contains(station)) return station;
  bool ok = false;
  const double metres = station.toDouble(&ok);
  if (ok) {
    const int whole = static_cast<int>(metres);
    const QString standard = QStringLiteral("%1+%2").arg(whole / 1000).arg(whole % 1000, 3, 10, QLatin1Char('0'));
    if (text.contains(standard)) return standard;
  }
  return {};
}

// The pairs of readers whose own rules give one shape different verdicts, with the reason. With a row
// prefix, only the rows so named may give another verdict than the rest of the layout, whose other
// rows still agree among themselves.
struct DifferentVerdicts {
  const char* shape;
  const char* layout;
  const char* reason;
  const char* rowPrefix = nullptr;
};
const DifferentVerdicts kDifferentVerdicts[] = {
    // Every layout: a check asks about a stray byte after a distance (Abort/Retry/Ignore) and counts
    // an Ignore as an error of its summary, so it never says "无错误"; the computations, swaps and
    // conversions write what Ignore keeps (the number alone). Both ask: the property holds every row
    // to asking or refusing, and a run that writes to writing the seed's own outputs.
    {"control", "*",
     "a check counts an ignored question as an error of its summary where the computation writes the number Ignore keeps"},
    // The format conversion turns each BEGIN header into a standard station and copies every other
    // line as it stands: a header the file ends on is converted like any other (its expected file
    // ends so), nothing left out; the computation, the check and the drawing refuse a section without
    // points.
    {"cut", "BEGIN", "the format conversion converts a last header without points as every header", "conversion_begin"},
    // The curve modes of the alignment refuse a route without a curve point (no radius to draw), so
    // a route cut before its curve point; the polyline and boundary modes take any points.
    {"cut", "alignment_dat", "the curve modes need a curve point's radius, the other modes none", "alignment_curve"},
    // The line library holds CASS points in pairs, a line a pair: it refuses a file that ends after
    // the first point of a pair, naming the point, where every other reader of the points converts it.
    {"cut", "cass_points", "the line library refuses a last point without its pair", "conversion_cass_pairs"},
};

// Whether the row `row` of the layout may give the shape another verdict than the layout's other rows
// (a layout-wide pair: every row may).
bool MayDiffer(const char* shape, const std::string& layout, const ToolRow& row) {
  for (const DifferentVerdicts& d : kDifferentVerdicts) {
    if ((layout == d.layout || std::string(d.layout) == "*") && std::string(shape) == d.shape &&
        (d.rowPrefix == nullptr || std::string(row.name).starts_with(d.rowPrefix))) {
      return true;
    }
  }
  return false;
}

// The readers these shapes do not reach yet, with the reason: a row named here is left out of a
// shape's run and named in its output (VELMORA_PROPERTIES_PENDING=1 runs it too).
struct PendingShape {
  const char* shape;
  const char* rowPrefix;  // the rows whose names begin so
  const char* reason;
};
// A reader that falls behind a shape is listed here with the reason.
const char* const kPointFileEmptyLines =
    "the point-file readers of the coordinate tools still take an empty line for a point without its fields";
const std::vector<PendingShape> kPendingShapes = {
    {"emptyLine", "zone_change_", kPointFileEmptyLines},       {"emptyLine", "conversion_zhd", kPointFileEmptyLines},
    {"emptyLine", "conversion_sokkia", kPointFileEmptyLines},  {"emptyBetween", "zone_change_", kPointFileEmptyLines},
    {"emptyBetween", "conversion_zhd", kPointFileEmptyLines},  {"emptyBetween", "conversion_sokkia", kPointFileEmptyLines},
    {"emptyBetween", "conversion_cass_pairs", kPointFileEmptyLines}, {"emptyBetween", "rotation_cor", kPointFileEmptyLines},
    {"decimalComma", "conversion_begin", "the BEGIN conversion copies the point lines as they stand"},
    {"decimalComma", "hdcad_begin", "the BEGIN drawing's reader does not look after the second comma yet"},
    {"stationAlone", "conversion_distance_code",
     "the conversion's station-line reader converts a last station without points as an empty section"},
};

const char* PendingReason(const char* shape, const ToolRow& row) {
  if (qEnvironmentVariableIsSet("VELMORA_PROPERTIES_PENDING")) return nullptr;
  for (const PendingShape& p : kPendingShapes) {
    if (std::string(shape) == p.shape && std::string(row.name).starts_with(p.rowPrefix)) {
      static std::map<std::string, bool> named;
      if (!named[std::string(shape) + row.name]) {
        named[std::string(shape) + row.name] = true;
        std::printf("pending row %s for the shape %s: %s\n", row.name, shape, p.reason);
      }
      return p.reason;
    }
  }
  return nullptr;
}


bool NamesStation(const Outcome& o, const QString& station) {
  const QStringList names = StationNames(station);
  return std::any_of(o.messages.begin(), o.messages.end(), [&](const QString& m) {
    return std::any_of(names.begin(), names.end(), [&](const QString& n) { return ShortMessageLines(m).contains(n); });
  });
}

// The rows of each layout, the text rows only where a shape is one of bytes (a workbook is made of
// the sheet's cells, so it has no line ends or end byte of its own).
std::map<std::string, std::vector<const ToolRow*>> Layouts(const char* shape, bool textOnly) {
  std::map<std::string, std::vector<const ToolRow*>> layouts;
  for (const ToolRow* row : Rows()) {
    if ((textOnly && row->inputFromSeed) || PendingReason(shape, *row)) continue;
    layouts[row->layout].push_back(row);
  }
  return layouts;
}


// What a run did with a file: succeeded, asked about it and went on, or refused it.
enum class Verdict { Success, Refused };

std::string Name(const Outcome& o, const ToolRow& row) {
  return std::string(row.name) + (o.succeeded(row) ? " succeeds" : " refuses") + ": " + o.shown();
}

// A refusal writes nothing; every message names its subject.
void ExpectSound(const ToolRow& row, const Outcome& o) {
  SCOPED_TRACE(row.name);
  if (!o.succeeded(row)) {
    EXPECT_EQ(o.after, o.before) << "outputs written or changed by a refusal: " << o.shown();
  }
  test::ExpectSubjectsNamed(o);
}

// Some message as the box shows it (a control byte as its code) holds every text of `texts`.
bool Shows(const Outcome& o, const QStringList& texts) {
  return std::any_of(o.messages.begin(), o.messages.end(), [&](const QString& m) {
    const QString shown = ShortMessageLines(m);
    return std::all_of(texts.begin(), texts.end(), [&](const QString& t) { return shown.contains(t); });
  });
}

struct ShapedFile {
  QByteArray bytes;
  QStringList kept;  // the stations whose sections the file holds, whole or not
  QString cutIn;     // the station of a section the file ends in the middle of (empty: none known)
  // A stray byte after the number of a field of the section `strayIn` (empty: none): every row names
  // the section and the byte by its code, asks about it or refuses it, and a row that writes writes
  // what the seed gives.
  QString strayIn;
  // The line the file ends on, a cut file's last line (0: not a cut file): a refusal names it and the
  // file read, so every reader of the layout names the same line.
  int endLine = 0;
};

// Every row of each layout on each file `files(layout's seed fields)` gives: a refusal, or success
// with every station of `kept` that its clean run writes written again. One verdict a layout.
template <typename MakeFiles>
void OneVerdictPerLayout(const char* shape, bool textOnly, MakeFiles files) {
  for (const auto& [layout, rows] : Layouts(shape, textOnly)) {
    const test::SeedFields seed(*rows.front());
    for (const auto& [bytes, kept, cutIn, strayIn, endLine] : files(*rows.front(), seed)) {
      SCOPED_TRACE(std::string(shape) + " " + layout + ": «" + DecodeGbk(bytes).toStdString() + "»");
      std::string verdicts;
      int successes = 0, compared = 0;
      for (const ToolRow* row : rows) {
        const Outcome o = RunRow(*row, bytes, true);
        const bool held = !MayDiffer(shape, layout, *row);
        compared += held ? 1 : 0;
        ExpectSound(*row, o);
        verdicts += "\n  " + Name(o, *row);
        if (!strayIn.isEmpty()) {
          EXPECT_TRUE(NamesStation(o, strayIn) && Shows(o, {QStringLiteral("0x01")}))
              << row->name << ": no message names " << strayIn.toStdString() << " and 0x01: " << o.shown();
          if (o.succeeded(*row)) {
            const bool asked =
                std::any_of(o.buttons.begin(), o.buttons.end(), [](Buttons b) { return b == Buttons::AbortRetryIgnore; });
            EXPECT_TRUE(asked) << row->name << " accepts without a word: " << o.shown();
            if (!row->outputs.isEmpty()) {
              EXPECT_EQ(o.after, CleanRun(*row).files) << row->name << ": Ignore kept more than the number";
            }
          }
        }
        if (!o.succeeded(*row)) {
          // A refusal of a file cut inside a section names that section.
          if (!cutIn.isEmpty()) {
            const bool named = NamesStation(o, cutIn);
            EXPECT_TRUE(named) << row->name << " does not name the section " << cutIn.toStdString() << ": " << o.shown();
          }
          // A refusal of a cut text file names the line the file ends on and the file read (a
          // workbook's sheet has no lines of its own).
          // A cut that leaves no station holds no record: the empty file's refusal names the file.
          if (endLine > 0 && !row->inputFromSeed && !PendingReason("cutLine", *row)) {
            const QString line = QStringLiteral("第 %1 行").arg(endLine);
            const bool empty = kept.isEmpty() && Shows(o, {NothingToDoMessage(QDir::toNativeSeparators(o.input))});
            EXPECT_TRUE(empty || Shows(o, {line, QDir::toNativeSeparators(o.input)}))
                << row->name << " does not name " << line.toStdString() << " of the file read: " << o.shown();
          }
          continue;
        }
        successes += held ? 1 : 0;
        QString written;
        for (const QByteArray& b : o.after) written += DecodeGbk(b);
        for (const QString& station : kept) {
          const QString asWritten = row->outputs.isEmpty() ? QString() : StationAsWritten(*row, station);
          EXPECT_TRUE(asWritten.isEmpty() || written.contains(asWritten))
              << row->name << " succeeds leaving out the section " << station.toStdString() << ": " << o.shown();
        }
      }
      EXPECT_TRUE(successes == 0 || successes == compared) << "the readers disagree:" << verdicts;
    }
  }
}


// Every row of `rows` refuses `bytes`, writes nothing and names `station` (and every text of `named`).
void ExpectEveryRowRefuses(const std::string& layout, const std::vector<const ToolRow*>& rows, const QByteArray& bytes,
                           const QString& station, const QStringList& named = {}) {
  SCOPED_TRACE(layout + ": «" + DecodeGbk(bytes).toStdString() + "»");
  for (const ToolRow* row : rows) {
    SCOPED_TRACE(row->name);
    const Outcome o = RunRow(*row, bytes, true);
    ExpectSound(*row, o);
    EXPECT_FALSE(o.succeeded(*row)) << o.shown();
    EXPECT_TRUE(NamesStation(o, station) && (named.isEmpty() || Shows(o, named)))
        << "the station " << station.toStdString() << " is not named: " << o.shown();
  }
}

// The stations of the seed's lines up to `line` (counted from 1).
QStringList StationsUpTo(const test::SeedFields& seed, int line) {
  QStringList stations;
  for (const test::SeedField* f : seed.stations()) {
    if (f->place.line <= line) stations << f->text;
  }
  return stations;
}

// The station of the section line `line` belongs to.
QString StationOfLine(const test::SeedFields& seed, int line) {
  QString station;
  for (const test::SeedField& f : seed.fields()) {
    if (f.place.line > line) break;
    if (f.isStation) station = f.text;
  }
  return station;
}

TEST(ShapeProperties, CutAfterEachLineOrInsideIt) {
  OneVerdictPerLayout("cut", false, [](const ToolRow& row, const test::SeedFields& seed) {
    std::vector<ShapedFile> files;
    const QList<QByteArray> lines = LinesOf(row.seed);
    QByteArray before;
    for (int l = 1; l <= lines.size(); ++l) {
      const QByteArray& line = lines[l - 1];
      // The line without its last field (a field after a comma or, in a blank-separated layout, a
      // blank): the section's last value, its terminator with it, is gone and the file ends there.
      QByteArray body = line;
      while (body.endsWith('\n') || body.endsWith('\r')) body.chop(1);
      while (body.endsWith(' ') || body.endsWith(',')) body.chop(1);
      const qsizetype cut = std::max(body.lastIndexOf(','), row.blankSeparated ? body.lastIndexOf(' ') : qsizetype{-1});
      // A cut that takes a station away (a BEGIN header's) makes a file of another shape.
      const std::vector<const test::SeedField*> stations = seed.stations();
      const bool stationCut = std::any_of(stations.begin(), stations.end(), [&](const test::SeedField* f) {
        return f->place.line == l && f->offset >= cut;
      });
      if (cut > 0 && !stationCut) {
        const QString station = StationOfLine(seed, l);
        files.push_back({before + body.left(cut) + "\r\n", StationsUpTo(seed, l), station, {}, l});
      }
      before += line;
      if (l < lines.size()) files.push_back({before, StationsUpTo(seed, l), {}, {}, l});
    }
    return files;
  });
}

// A standard section file's first record cut after its first point, the next record on the line after
// it: every reader refuses naming the section cut, nothing written (the readers of the token stream
// find the next station where a point belongs; the renumbering, which reads a record a line, finds
// the line short and names it).
TEST(ShapeProperties, RecordCutInsideTheFileNamesItsSection) {
  int rows = 0;
  for (const ToolRow* row : Rows()) {
    if (std::string(row->layout) != "ccl") continue;
    SCOPED_TRACE(row->name);
    ++rows;
    const QList<QByteArray> lines = LinesOf(row->seed);
    ASSERT_GE(lines.size(), 2);
    const QByteArray first = lines[0].split(',').mid(0, 5).join(',') + "\r\n";
    QByteArray bytes = first;
    for (qsizetype i = 1; i < lines.size(); ++i) bytes += lines[i];
    const Outcome o = RunRow(*row, bytes, true);
    ExpectSound(*row, o);
    EXPECT_FALSE(o.succeeded(*row)) << o.shown();
    const QString station = QString::fromLatin1(lines[0].left(lines[0].indexOf(',')));
    EXPECT_TRUE(NamesStation(o, station)) << "the section cut, " << station.toStdString() << ", is not named: " << o.shown();
  }
  EXPECT_GT(rows, 1);
}

// Without its final CR LF a file is the same file: every row writes what it writes from the seed.
TEST(ShapeProperties, WithoutFinalLineEndTheSameOutputs) {
  for (const ToolRow* row : Rows()) {
    if (row->inputFromSeed || PendingReason("lineEnd", *row)) continue;
    SCOPED_TRACE(row->name);
    QByteArray bytes = row->seed;
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    bytes.chop(2);
    const Outcome o = RunRow(*row, bytes, false);
    ExpectSound(*row, o);
    EXPECT_TRUE(o.succeeded(*row)) << o.shown();
    EXPECT_EQ(o.after, CleanRun(*row).files) << o.shown();
  }
}

// A final 0x1A (the end byte DOS editors and instrument downloads leave): every row refuses the file,
// naming the byte by its code, its line and the file read, and writes nothing.
TEST(ShapeProperties, FinalDosEndByteRefusedNamingItsLine) {
  for (const ToolRow* row : Rows()) {
    if (row->inputFromSeed || PendingReason("dosEnd", *row)) continue;
    SCOPED_TRACE(row->name);
    const QByteArray bytes = row->seed + '\x1a';
    const Outcome o = RunRow(*row, bytes, true);
    ExpectSound(*row, o);
    EXPECT_FALSE(o.succeeded(*row)) << o.shown();
    const int line = static_cast<int>(LinesOf(row->seed).size()) + 1;
    const bool named =
        Shows(o, {QStringLiteral("0x1A"), QStringLiteral("第 %1 行").arg(line), QDir::toNativeSeparators(o.input)});
    EXPECT_TRUE(named) << "no message names 0x1A, line " << line << " and the file: " << o.shown();
  }
}

// A 0x1A that is not the file's last byte: followed by CR LF on the last line of data, or alone on a
// line of its own after it. Every row refuses the file, naming the byte by its code once, its line and
// the file read, and writes nothing: the byte is never read as a station or a value.
TEST(ShapeProperties, DosEndByteBeforeLineEndsNamedOnce) {
  for (const ToolRow* row : Rows()) {
    if (row->inputFromSeed || PendingReason("dosEndLine", *row)) continue;
    SCOPED_TRACE(row->name);
    const int lines = static_cast<int>(LinesOf(row->seed).size());
    const std::pair<QByteArray, int> files[] = {{row->seed.chopped(2) + "\x1a\r\n", lines},
                                                {row->seed + "\x1a\r\n", lines + 1},
                                                {row->seed + "\x1a\r\n\r\n", lines + 1}};
    for (const auto& [bytes, line] : files) {
      const Outcome o = RunRow(*row, bytes, true);
      ExpectSound(*row, o);
      EXPECT_FALSE(o.succeeded(*row)) << o.shown();
      const bool named =
          Shows(o, {QStringLiteral("0x1A"), QStringLiteral("第 %1 行").arg(line), QDir::toNativeSeparators(o.input)});
      EXPECT_TRUE(named) << "no message names 0x1A, line " << line << " and the file: " << o.shown();
      const auto told = std::count_if(o.messages.begin(), o.messages.end(),
                                      [](const QString& m) { return ShortMessageLines(m).contains(QStringLiteral("0x1A")); });
      EXPECT_EQ(told, 1) << "one byte, one message: " << o.shown();
    }
  }
}

// A file saved as UTF-8 with its mark (EF BB BF) is no GBK text: every row refuses it, naming the mark
// and the file and saying to save it as GBK, and writes nothing (read as GBK the mark became part of
// the first station, "锘?0+000", under success).
TEST(ShapeProperties, Utf8MarkRefusedNamingIt) {
  for (const ToolRow* row : Rows()) {
    if (row->inputFromSeed || PendingReason("utf8Mark", *row)) continue;
    SCOPED_TRACE(row->name);
    const Outcome o = RunRow(*row, "\xef\xbb\xbf" + row->seed, true);
    ExpectSound(*row, o);
    EXPECT_FALSE(o.succeeded(*row)) << o.shown();
    EXPECT_TRUE(Shows(o, {QStringLiteral("EF BB BF"), QStringLiteral("GBK"), QDir::toNativeSeparators(o.input)}))
        << "no message names the mark, GBK and the file: " << o.shown();
  }
}

// An empty line after the last section (what most editors leave) costs nothing: every row writes what
// it writes from the seed. A file of one empty line holds nothing: every row says so, writes nothing
// and never speaks of saving.
TEST(ShapeProperties, EmptyLineAfterTheLastSectionCostsNothing) {
  for (const ToolRow* row : Rows()) {
    if (row->inputFromSeed || PendingReason("emptyLine", *row)) continue;
    SCOPED_TRACE(row->name);
    for (const QByteArray& tail : {QByteArray("\r\n"), QByteArray("\r\n\r\n")}) {
      const Outcome o = RunRow(*row, row->seed + tail, false);
      ExpectSound(*row, o);
      EXPECT_TRUE(o.succeeded(*row)) << o.shown();
      EXPECT_EQ(o.after, CleanRun(*row).files) << o.shown();
    }
    const Outcome empty = RunRow(*row, "\r\n", true);
    ExpectSound(*row, empty);
    EXPECT_FALSE(empty.succeeded(*row)) << empty.shown();
    EXPECT_FALSE(Shows(empty, {QStringLiteral("存盘")}) && empty.after == empty.before)
        << "nothing saved, yet a message speaks of saving: " << empty.shown();
  }
}

// An empty line between two sections is passed over by every reader of every layout (the same outputs
// as the seed), but the levelling book's, where it ends the book: there every row of the layout ends
// at it alike, naming the line, and none writes a section after it.
TEST(ShapeProperties, EmptyLineBetweenSections) {
  for (const auto& [layout, rows] : Layouts("emptyBetween", true)) {
    const test::SeedFields seed(*rows.front());
    const std::vector<const test::SeedField*> stations = seed.stations();
    if (stations.size() < 2) continue;
    const int second = stations[1]->place.line;
    const QList<QByteArray> lines = LinesOf(rows.front()->seed);
    QByteArray bytes;
    for (int l = 1; l <= lines.size(); ++l) bytes += (l == second ? QByteArray("\r\n") : QByteArray()) + lines[l - 1];
    SCOPED_TRACE(layout + ": «" + DecodeGbk(bytes).toStdString() + "»");
    const bool endsBook = layout == "levelling";
    std::string verdicts;
    int successes = 0;
    for (const ToolRow* row : rows) {
      const Outcome o = RunRow(*row, bytes, true);
      // A levelling tool keeps what it computed before the end of the book (its message says so).
      if (endsBook) {
        SCOPED_TRACE(row->name);
        test::ExpectSubjectsNamed(o);
      } else {
        ExpectSound(*row, o);
      }
      verdicts += "\n  " + Name(o, *row);
      successes += o.succeeded(*row) ? 1 : 0;
      if (!endsBook) {
        EXPECT_TRUE(o.succeeded(*row)) << row->name << ": " << o.shown();
        // A row that appends adds the sections to the earlier outputs: the seed's run over the same
        // earlier outputs is what it must leave.
        EXPECT_EQ(o.after, row->appendsToOutputs ? RunRow(*row, row->seed, true).after
                                                 : CleanRun(*row).files)
            << row->name << ": " << o.shown();
        continue;
      }
      EXPECT_TRUE(Shows(o, {QStringLiteral("第 %1 行").arg(second)})) << row->name << " does not name the empty line: " << o.shown();
      QString written;
      for (const QByteArray& b : o.after) written += DecodeGbk(b);
      EXPECT_FALSE(o.after != o.before && written.contains(stations[1]->text))
          << row->name << " writes a section after the end of the book: " << o.shown();
    }
    EXPECT_TRUE(successes == 0 || successes == static_cast<int>(rows.size())) << "the readers disagree:" << verdicts;
  }
}

// A station line that no point line follows, where the station stands on a line of its own (vertical
// pairs, BEGIN headers, KSS, point-code lists): before the station measured next, or as the file's last
// line, it is no section. Every row of the layout refuses the file naming the station and writes
// nothing, the checks as the computations (the KSS check once said "无错误"). Two station lines in a
// row are one section of the vertical pairs (its station the last), and a station named again in a
// point-code list is a notice of its own, so in those layouts only the last line is such a shape.
TEST(ShapeProperties, StationLineWithoutPointsRefused) {
  int layoutsSeen = 0;
  for (const auto& [layout, rows] : Layouts("stationAlone", true)) {
    const test::SeedFields seed(*rows.front());
    const std::vector<const test::SeedField*> stations = seed.stations();
    if (stations.size() < 2) continue;
    const int line = stations[1]->place.line;
    const bool alone = std::none_of(seed.fields().begin(), seed.fields().end(),
                                    [&](const test::SeedField& f) { return f.place.line == line && !f.isStation; });
    if (!alone) continue;
    ++layoutsSeen;
    const QList<QByteArray> lines = LinesOf(rows.front()->seed);
    std::vector<QByteArray> files = {rows.front()->seed + lines[line - 1]};
    if (layout != "waixian_sx" && layout != "RTK_JG") {
      QByteArray middle;
      for (int l = 1; l <= lines.size(); ++l) middle += (l == line ? lines[l - 1] : QByteArray()) + lines[l - 1];
      files.push_back(middle);
    }
    for (const QByteArray& bytes : files) ExpectEveryRowRefuses(layout, rows, bytes, stations[1]->text);
  }
  EXPECT_GE(layoutsSeen, 3);
}

// A comma before the terminator ("…,80.60,p"): the "p" stands where a distance belongs. Every row of a
// layout whose records close with "p" refuses the file naming the section, the checks as the
// computations (the QWG check once showed its box and then said "无错误").
TEST(ShapeProperties, CommaBeforeTheTerminatorRefused) {
  int files = 0;
  for (const auto& [layout, rows] : Layouts("commaBeforeP", true)) {
    const test::SeedFields seed(*rows.front());
    for (const test::SeedField& f : seed.fields()) {
      if (f.isStation || f.number.isEmpty() || !f.text.endsWith(QLatin1Char('p')) || f.text.chopped(1) != f.number) continue;
      ++files;
      ExpectEveryRowRefuses(layout, rows, seed.with(f.place, f.number + QStringLiteral(",p")), f.station);
    }
  }
  EXPECT_GE(files, 4);
}

// A marker record (an added point or a structure: the station and a marker where the first value
// after it would stand, "0+120,P", "0+120,80P") between two sections of a book whose records close with
// "p": every reader of the layout (computation, check, each mode of the raw swap) gives one verdict,
// and none that succeeds leaves a section out (the swap's QJG mode once read the marker and the next
// section as one record, and its QYG and QWG modes refused a marker their checks pass).
TEST(ShapeProperties, MarkerRecordBetweenSections) {
  OneVerdictPerLayout("marker", true, [](const ToolRow& row, const test::SeedFields& seed) {
    std::vector<ShapedFile> files;
    const std::string layout = row.layout;
    if (layout != "QWG" && layout != "QYG" && layout != "QJG" && layout != "levelling") return files;
    const std::vector<const test::SeedField*> stations = seed.stations();
    if (stations.size() < 2) return files;
    QStringList kept;
    for (const test::SeedField* f : stations) kept << f->text;
    const QList<QByteArray> lines = LinesOf(row.seed);
    // The marker's station between the first two sections' ("0+025" between 0+000 and 0+050).
    const auto metres = [](const QString& station) {
      return station.section(QLatin1Char('+'), 0, 0).toInt() * 1000 + station.section(QLatin1Char('+'), 1).toInt();
    };
    const int between = (metres(stations[0]->text) + metres(stations[1]->text)) / 2;
    const QString station = QStringLiteral("%1+%2").arg(between / 1000).arg(between % 1000, 3, 10, QLatin1Char('0'));
    for (const char* marker : {",P\r\n", ",80P\r\n"}) {
      QByteArray bytes;
      for (int l = 1; l <= lines.size(); ++l) {
        if (l == stations[1]->place.line) bytes += station.toLatin1() + marker;
        bytes += lines[l - 1];
      }
      files.push_back({bytes, kept, {}, {}, 0});
    }
    return files;
  });
}

// A BEGIN elevation written with a decimal comma ("0dx,82,45": the decimals after the second comma,
// where the layout lets a note stand): every reader of the layout refuses it naming the station, the
// check as the computation (the computation wrote 82.00 under success and the check said "无错误").
TEST(ShapeProperties, BeginDecimalCommaRefused) {
  int files = 0;
  for (const auto& [layout, rows] : Layouts("decimalComma", true)) {
    if (layout != "BEGIN") continue;
    const test::SeedFields seed(*rows.front());
    const QList<QByteArray> lines = LinesOf(rows.front()->seed);
    for (const test::SeedField& f : seed.fields()) {
      if (f.isStation || f.text != f.number || !f.text.contains(QLatin1Char('.')) || f.place.field != 2) continue;
      // A line with a comma after its elevation keeps that comma: "82,10," is a note after the second
      // comma, "10,", and no decimal.
      if (lines[f.place.line - 1].trimmed().endsWith(',')) continue;
      QString comma = f.text;
      comma.replace(QLatin1Char('.'), QLatin1Char(','));
      ++files;
      ExpectEveryRowRefuses(layout, rows, seed.with(f.place, comma), f.station, {comma});
    }
  }
  EXPECT_GE(files, 1);
}

// A control byte after a number: refused naming the section and the byte by its code, or asked about
// (Abort/Retry/Ignore) naming them; on Ignore what is written is what the seed gives, the number kept
// without the byte. One verdict a layout.
TEST(ShapeProperties, ControlByteAfterANumber) {
  OneVerdictPerLayout("control", false, [](const ToolRow& first, const test::SeedFields& seed) {
    std::vector<ShapedFile> files;
    for (const test::SeedField* f : seed.numbers()) {
      // The fields whose number a code may follow: there a stray byte is a code of no meaning.
      if (f->text != f->number || !first.mayCarryCode || !first.mayCarryCode(f->place)) continue;
      files.push_back({seed.with(f->place, f->text + QChar(1)), {}, {}, f->station});
    }
    return files;
  });
}

// Text after END in a BEGIN file: every reader skips the END line and reads on, so the text is read
// as the file's data: a section after END is written, a note after it gets one verdict.
TEST(ShapeProperties, TextAfterEndReadOn) {
  for (const auto& [layout, rows] : Layouts("end", true)) {
    if (!rows.front()->seed.contains("END\r\n")) continue;
    const QByteArray section = rows.front()->seed + "BEGIN,0+200:0003\r\n-1,80\r\n0,81\r\n";
    const QByteArray note = rows.front()->seed + "notes\r\n";
    std::string verdicts;
    int successes = 0;
    for (const ToolRow* row : rows) {
      SCOPED_TRACE(row->name);
      const Outcome more = RunRow(*row, section, true);
      ExpectSound(*row, more);
      EXPECT_TRUE(more.succeeded(*row)) << more.shown();
      if (!row->outputs.isEmpty()) {
        QString written;
        for (const QByteArray& b : more.after) written += DecodeGbk(b);
        EXPECT_TRUE(written.contains(QStringLiteral("0+200"))) << "the section after END left out: " << more.shown();
      }
      const Outcome o = RunRow(*row, note, true);
      ExpectSound(*row, o);
      verdicts += "\n  " + Name(o, *row);
      if (o.succeeded(*row)) ++successes;
      const bool named = std::any_of(o.messages.begin(), o.messages.end(), [](const QString& m) { return m.contains(QStringLiteral("notes")); });
      EXPECT_TRUE(named) << "the text after END is not named: " << o.shown();
    }
    EXPECT_TRUE(successes == 0 || successes == static_cast<int>(rows.size())) << layout << ": the readers disagree:" << verdicts;
  }
}

}  // namespace
}  // namespace velmora
