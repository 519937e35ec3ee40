// The check tells what the computation will do: over every layout of the table of tools
// (fuzz/support/tool_table.h) that has both a check (the raw checks of the levelling and
// distance/elevation windows, the result check) and a computation, transformation or drawing, each
// file of one corpus (every number field and station made faulty, the shapes of a file, the orders of
// its sections, the workbook's rows) is run by every row of the layout. A check finds a fault (its
// summary does not say "无错误", or it asks about the file) exactly when the computation does (it
// refuses, or asks about the file's content), and names the line and the station the computation
// names; a line the computation names where it goes on (the end of a levelling book, a workbook row
// past the data's end) the check names too. A surveyor who checks first and computes
// second is never told "无错误" and then refused, nor refused by the check for a file the computation
// takes.
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/gbk.h"
#include "platform/text_util.h"
#include "row_runs.h"
#include "seed_fields.h"
#include "support/tool_table.h"

namespace velmora {
namespace {

using fuzz::ToolRow;
using test::Outcome;
using test::RunRow;
using test::LinesOf;

// The windows whose rows are checks: they write nothing and end on a summary.
bool IsCheck(const ToolRow& row) {
  const std::string window = row.window ? row.window : "";
  return window == "zj_zhpic" || window == "form2" || window == "zjhdmsj";
}

// The rows a check is held to: a raw check (of a field book) to the computations of its window's
// layouts and the raw swap; the result check to every reader of the result file (transformations,
// conversions, drawings).
bool Computes(const ToolRow& check, const ToolRow& row) {
  if (IsCheck(row)) return false;
  if (std::string(check.window) == "zjhdmsj") return true;
  const std::string window = row.window ? row.window : "";
  return window == "zhuanhuan" || window == "jisuan" || window == "gaochazg" || window == "yszy" || window == "gswqz";
}

// A file of the corpus: its bytes (the sheet's text for a workbook layout) and what it is.
struct CorpusFile {
  QByteArray bytes;
  std::string what;
};


QByteArray Joined(const QList<QByteArray>& lines) {
  QByteArray bytes;
  for (const QByteArray& l : lines) bytes += l;
  return bytes;
}

// The lines of each section of the seed (a station's line up to the next station's), the lines
// before the first and after the last ("END") apart.
struct SeedSections {
  QList<QByteArray> head, tail;
  std::vector<QList<QByteArray>> sections;
  SeedSections(const ToolRow& row, const test::SeedFields& seed) {
    QList<QByteArray> lines = LinesOf(row.seed);
    while (!lines.isEmpty() && lines.back().trimmed() == "END") tail.prepend(lines.takeLast());
    std::vector<int> starts;
    for (const test::SeedField* f : seed.stations()) {
      const int line = f->place.line - 1;
      if (line < lines.size() && (starts.empty() || starts.back() != line)) starts.push_back(line);
    }
    if (starts.empty()) return;
    head = lines.mid(0, starts.front());
    for (size_t i = 0; i < starts.size(); ++i) {
      const int to = i + 1 < starts.size() ? starts[i + 1] : static_cast<int>(lines.size());
      sections.push_back(lines.mid(starts[i], to - starts[i]));
    }
  }
  QByteArray file(const std::vector<QList<QByteArray>>& order) const {
    QByteArray bytes = Joined(head);
    for (const auto& s : order) bytes += Joined(s);
    return bytes + Joined(tail);
  }
};

// The faults put into a number field (as the number-field property puts them) and into a station.
const char* const kFaults[] = {"10O.5", "5.0x", "", "1e400", "nan", "-", "abc"};
const char* const kStationFaults[] = {"0+1O0", "0+1x00"};

// The corpus of a layout, made of its first row's seed.
std::vector<CorpusFile> Corpus(const ToolRow& row) {
  const test::SeedFields seed(row);
  const QByteArray& s = row.seed;
  std::vector<CorpusFile> files;
  const auto add = [&](QByteArray bytes, std::string what) { files.push_back({std::move(bytes), std::move(what)}); };
  add(s, "the seed");
  // Every number field made faulty, one at a time; the first station made faulty.
  for (const test::SeedField* f : seed.numbers()) {
    for (const char* fault : kFaults) {
      QString token = QString::fromLatin1(fault);
      if (token == u"5.0x" && row.mayCarryCode && row.mayCarryCode(f->place)) token = QStringLiteral("5.0x9");
      add(seed.with(f->place, token), "line " + std::to_string(f->place.line) + " field " +
                                          std::to_string(f->place.field) + " as «" + token.toStdString() + "»");
    }
    // A control byte after the number, where a code may follow it.
    if (f->text == f->number && row.mayCarryCode && row.mayCarryCode(f->place)) {
      add(seed.with(f->place, f->text + QChar(1)), "0x01 after line " + std::to_string(f->place.line) + " field " +
                                                       std::to_string(f->place.field));
    }
  }
  const std::vector<const test::SeedField*> stations = seed.stations();
  if (!stations.empty()) {
    for (const char* fault : kStationFaults) {
      const QString first = stations.front()->text;
      add(seed.withStations([&](const QString& st) { return st == first ? QString::fromLatin1(fault) : st; }),
          std::string("the first station as «") + fault + "»");
    }
  }
  const SeedSections sections(row, seed);
  const QList<QByteArray> lines = LinesOf(s);
  if (row.inputFromSeed) {
    // A workbook: its last row holding data but no station, and a heading row before the data.
    QByteArray last = lines.back();
    add(s + last.mid(last.indexOf(',')), "a last row without its station");
    add("station,distance,elevation\r\n" + s, "a heading row");
  } else {
    // The file cut after each line and inside each line (its last field gone).
    QByteArray before;
    for (int l = 1; l <= lines.size(); ++l) {
      QByteArray body = lines[l - 1];
      while (body.endsWith('\n') || body.endsWith('\r')) body.chop(1);
      while (body.endsWith(' ') || body.endsWith(',')) body.chop(1);
      const qsizetype cut = std::max(body.lastIndexOf(','), row.blankSeparated ? body.lastIndexOf(' ') : qsizetype{-1});
      if (cut > 0) add(before + body.left(cut) + "\r\n", "cut inside line " + std::to_string(l));
      before += lines[l - 1];
      if (l < lines.size()) add(before, "cut after line " + std::to_string(l));
    }
    add(s.chopped(2), "without its final CR LF");
    add(s + '\x1a', "a final 0x1A");
    add(s.chopped(2) + "\x1a\r\n", "0x1A before the last CR LF");
    add(s + "\x1a\r\n", "0x1A alone on a line");
    add(s + "\x1a\r\n" + lines.back(), "0x1A with data after it");
    add("\xef\xbb\xbf" + s, "a UTF-8 mark");
    add(s + "\r\n", "a trailing empty line");
    add(s + "\r\n\r\n", "two trailing empty lines");
    add("\r\n", "a file of one empty line");
    if (sections.sections.size() >= 2) {
      add(sections.file({sections.sections[0], {QByteArray("\r\n")}, sections.sections[1]}) ,
          "an empty line between sections");
    }
    // A station line that no point line follows (first, middle or last), where the station stands on
    // a line of its own.
    if (sections.sections.size() >= 2 && sections.sections[1].size() > 1) {
      const QList<QByteArray> alone = {sections.sections[1].front()};
      add(sections.file({alone, sections.sections[0], sections.sections[1]}), "a first station line without points");
      add(sections.file({sections.sections[0], alone, sections.sections[1]}), "a station line without points between sections");
      add(sections.file({sections.sections[0], sections.sections[1], alone}), "a last station line without points");
    }
    // A comma before the terminator, a decimal comma in a BEGIN elevation.
    for (const test::SeedField& f : seed.fields()) {
      if (!f.isStation && !f.number.isEmpty() && f.text.endsWith(QLatin1Char('p')) && f.text.chopped(1) == f.number) {
        add(seed.with(f.place, f.number + QStringLiteral(",p")), "a comma before the terminator");
      }
      if (QByteArray(row.layout) == "BEGIN" && !f.isStation && f.text == f.number && f.place.field == 2 &&
          f.text.contains(QLatin1Char('.')) && !lines[f.place.line - 1].trimmed().endsWith(',')) {
        QString comma = f.text;
        comma.replace(QLatin1Char('.'), QLatin1Char(','));
        add(seed.with(f.place, comma), "a decimal comma «" + comma.toStdString() + "»");
      }
    }
    // A marker record between the first two sections of a book whose records close with "p".
    if (sections.sections.size() >= 2 && s.contains("p\r\n")) {
      for (const char* marker : {"0+125,P\r\n", "0+125,80P\r\n"}) {
        add(sections.file({sections.sections[0], {QByteArray(marker)}, sections.sections[1]}),
            std::string("a marker record ") + QByteArray(marker).trimmed().toStdString());
      }
    }
  }
  // The orders: the last section measured twice, the sections in reverse order.
  if (sections.sections.size() >= 2) {
    add(sections.file({sections.sections[0], sections.sections[1], sections.sections[1]}), "the last section twice");
    add(sections.file({sections.sections[1], sections.sections[0]}), "the sections in reverse order");
  }
  return files;
}

// What a run told of a file: whether it found a fault (refused it, or asked about it where a clean run
// does not ask), the lines ("第 N 行") and the stations of the seed its messages name.
struct Told {
  bool fault = false;
  std::set<QString> lines;
  std::set<QString> stations;
  std::string shown;
};

// The boxes of a run that ask (Yes/No, Abort/Retry/Ignore...), the questions about existing files
// aside.
int AskingBoxes(const Outcome& o) {
  const auto asking = std::count_if(o.buttons.begin(), o.buttons.end(), [](Buttons b) { return b != Buttons::Ok; });
  return static_cast<int>(asking - o.questions.size());
}

// Those a run shows on its clean seed (a drawing asks about its scale there already).
int CleanAskingBoxes(const ToolRow& row) {
  static std::map<std::string, int> counts;
  auto it = counts.find(row.name);
  if (it != counts.end()) return it->second;
  const Outcome o = RunRow(row, row.seed, false);
  EXPECT_TRUE(o.succeeded(row)) << row.name << ": " << o.shown();
  return counts.emplace(row.name, AskingBoxes(o)).first->second;
}

Told TellOf(const ToolRow& row, const Outcome& o, const QStringList& stations) {
  Told t;
  t.shown = o.shown();
  // A box of information a run goes on after is no verdict (the check's summary still says "无错误",
  // the computation still writes): what it names is compared below.
  t.fault = !o.succeeded(row) || AskingBoxes(o) > CleanAskingBoxes(row);
  static const QRegularExpression line(QStringLiteral("第 \\d+ 行"));
  for (const QString& m : o.messages) {
    if (o.questions.contains(m)) continue;
    const QString shown = ShortMessageLines(m);
    for (auto it = line.globalMatch(shown); it.hasNext();) t.lines.insert(it.next().captured());
    if (m.contains(row.success)) continue;
    for (const QString& station : stations) {
      const QStringList names = test::StationNames(station);
      if (std::any_of(names.begin(), names.end(), [&](const QString& n) { return shown.contains(n); })) {
        t.stations.insert(station);
      }
    }
  }
  return t;
}

// The computations whose own rules give a file another verdict than their layout's other readers
// (the shape and order properties list them with the same reasons): the check is not held to them
// there.
struct OwnRule {
  const char* row;   // the rows whose names begin so
  const char* what;  // the cases whose descriptions begin so (empty: every case)
  const char* reason;
};
const OwnRule kOwnRules[] = {
    {"hdcad_begin", "a decimal comma", "the BEGIN drawing's reader does not look after the second comma yet"},
    {"hdcad_excel", "a last row without its station",
     "the drawing names the rows past the data's end in a box of its own after its end message"},
    {"ssygs_to_gsy", "the last section twice", "a file a station: the second section would replace the first's file"},
};

bool OwnRuleFor(const ToolRow& row, const std::string& what) {
  return std::any_of(std::begin(kOwnRules), std::end(kOwnRules), [&](const OwnRule& r) {
    return std::string(row.name).starts_with(r.row) && what.starts_with(r.what);
  });
}

// The divergences a check still shows, with the reason: a row of a check named here is not held to
// the cases whose description begins so (VELMORA_PROPERTIES_PENDING=1 holds it too).
struct PendingCheck {
  const char* check;
  const char* what;
  const char* reason;
};
const char* const kTwoStationLines =
    "the vertical and BEGIN checks read a station line right after another as a section without points closed by "
    "the next, and count the step back, where the computation reads the two lines as one section under the last "
    "station";
const char* const kNoCentrePoint =
    "the computation asks about a section without a centre point (\"没有零点\"), a rule the check does not hold yet";
const char* const kDosEndInside =
    "a 0x1A with lines after it is read as a station by the readers of the layout, each in its own words; one "
    "verdict for it (refused once, naming 0x1A and its line) is not built yet";
const std::vector<PendingCheck> kPendingChecks = {
    {"zj_zhpic_vertical", "a first station line without points", kTwoStationLines},
    {"zj_zhpic_begin", "a first station line without points", kTwoStationLines},
    {"zj_zhpic_vertical", "cut after line 2", kNoCentrePoint},
    {"zj_zhpic_vertical", "cut after line 6", kNoCentrePoint},
    {"zj_zhpic_begin", "cut after line 2", kNoCentrePoint},
    {"zj_zhpic_begin", "cut after line 6", kNoCentrePoint},
    {"zj_zhpic_vertical", "0x1A with data after it", kDosEndInside},
    {"zjhdmsj_result_check", "0x1A with data after it", kDosEndInside},
    {"zj_zhpic_nkyhd", "a first station line without points",
     "the check names the header it stops at by its bare number (\"0\"), the computation as \"0（0+000）\""},
    {"zj_zhpic_point_code", "the sections in reverse order",
     "the point-code check refuses stations stepping back; the code list's conversion converts its sections in file order"},
};

const char* PendingReason(const ToolRow& check, const std::string& what) {
  if (qEnvironmentVariableIsSet("VELMORA_PROPERTIES_PENDING")) return nullptr;
  for (const PendingCheck& p : kPendingChecks) {
    if (std::string(check.name) == p.check && what.starts_with(p.what)) {
      static std::set<std::string> named;
      if (named.insert(std::string(p.check) + p.what).second) {
        std::printf("pending check %s on «%s»: %s\n", p.check, p.what, p.reason);
      }
      return p.reason;
    }
  }
  return nullptr;
}

TEST(CheckProperties, TheCheckFindsAFaultExactlyWhereTheComputationDoes) {
  std::map<std::string, std::vector<const ToolRow*>> layouts;
  for (const ToolRow* row : test::Rows()) layouts[row->layout].push_back(row);
  int layoutsSeen = 0, files = 0, checksSeen = 0, computationsSeen = 0;
  for (const auto& [layout, rows] : layouts) {
    std::vector<const ToolRow*> checks;
    std::set<const ToolRow*> computations;
    for (const ToolRow* check : rows) {
      if (!IsCheck(*check)) continue;
      for (const ToolRow* row : rows) {
        if (Computes(*check, *row)) computations.insert(row);
      }
      if (std::any_of(rows.begin(), rows.end(), [&](const ToolRow* row) { return Computes(*check, *row); })) {
        checks.push_back(check);
      }
    }
    if (checks.empty()) continue;
    ++layoutsSeen;
    std::printf("layout %s: %zu checks, %zu computations\n", layout.c_str(), checks.size(), computations.size());
    checksSeen += static_cast<int>(checks.size());
    computationsSeen += static_cast<int>(computations.size());
    const test::SeedFields seed(*rows.front());
    QStringList stations;
    for (const test::SeedField* f : seed.stations()) stations << f->text;
    for (const CorpusFile& file : Corpus(*rows.front())) {
      ++files;
      SCOPED_TRACE(layout + ", " + file.what + ": «" + DecodeGbk(file.bytes).toStdString() + "»");
      std::map<const ToolRow*, Told> told;
      for (const ToolRow* row : computations) {
        if (!OwnRuleFor(*row, file.what)) told[row] = TellOf(*row, RunRow(*row, file.bytes, false), stations);
      }
      for (const ToolRow* check : checks) {
        if (PendingReason(*check, file.what)) continue;
        SCOPED_TRACE(check->name);
        // The computations' verdict: they agree (but where their own rules set one apart), and the
        // first that finds a fault names it.
        std::string verdicts;
        const Told* found = nullptr;
        const Told* first = nullptr;
        int faults = 0, held = 0;
        for (const auto& [row, t] : told) {
          if (!Computes(*check, *row)) continue;
          ++held;
          faults += t.fault ? 1 : 0;
          verdicts += std::string("\n  ") + row->name + (t.fault ? " finds a fault: " : " finds none: ") + t.shown;
          if (first == nullptr) first = &t;
          if (t.fault && found == nullptr) found = &t;
        }
        if (held == 0) continue;
        EXPECT_TRUE(faults == 0 || faults == held) << "the computations disagree:" << verdicts;
        const Told t = TellOf(*check, RunRow(*check, file.bytes, false), stations);
        if (found == nullptr) {
          EXPECT_FALSE(t.fault) << "the check finds a fault the computations do not:\n  check: " << t.shown << verdicts;
        } else {
          EXPECT_TRUE(t.fault) << "the check finds no fault where the computation does:\n  check: " << t.shown << verdicts;
          if (!t.fault) continue;
          const bool sameStation = found->stations.empty() ||
                                   std::any_of(found->stations.begin(), found->stations.end(),
                                               [&](const QString& st) { return t.stations.contains(st); });
          EXPECT_TRUE(sameStation) << "the check names none of the stations the computation names:\n  check: " << t.shown
                                   << verdicts;
        }
        // The lines the computation names (a refusal's, or a row past the data's end in an end
        // message), the check names too.
        for (const QString& l : (found ? found : first)->lines) {
          EXPECT_TRUE(t.lines.contains(l)) << "the computation names " << l.toStdString()
                                           << ", the check does not:\n  check: " << t.shown << verdicts;
        }
      }
    }
  }
  std::printf("%d layouts with a check and a computation: %d checks, %d computations, %d files\n", layoutsSeen,
              checksSeen, computationsSeen, files);
  EXPECT_GE(layoutsSeen, 8);
}

}  // namespace
}  // namespace velmora
