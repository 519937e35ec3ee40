// The order properties of the table of tools (fuzz/support/tool_table.h), one table-driven test a
// shape of file: one section measured twice, the sections in reverse order, a marker record (the
// .ccl rows), a blank row (the workbook rows), and an end typed between two sections. For each shape
// the readers of one layout give one verdict, but where their own rules set different ones (listed
// below with the reason); no run says it succeeded while a section of its range is left out, and
// none writes a section past its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fieldcalc/station_value.h"
#include "platform/gbk.h"
#include "row_runs.h"
#include "seed_fields.h"
#include "support/tool_table.h"

namespace velmora {
namespace {

using fuzz::ToolJob;
using fuzz::ToolRow;
using fuzz::ToolTable;

// Rows whose own rules give another verdict than the rest of their layout, with the reason.
struct OwnVerdict {
  const char* row;
  const char* reason;
};
// Sections in reverse order: a run in file order from the start to the end would take sections of
// the range out of order, or stop at a station past the end before sections of the range that follow
// it, so every tool refuses stations stepping back naming both (the profiles' rule), before it writes
// anything. The rows whose own rules take such a file:
const OwnVerdict kStationsMayStepBack[] = {
    // The raw check of the vertical and BEGIN files reads its file to the end whatever the end station:
    // it shows every section of the range in file order and tells of each station not above the one
    // before it ("当前桩号大于下一个断面是否正常"), so no section of the range is left out; a station
    // stepping back is counted as an error of its summary, as the computation refuses the file.
    {"zj_zhpic_vertical", "the vertical check shows the sections in file order, each step back told and counted"},
    {"zj_zhpic_begin", "the BEGIN check shows the sections in file order, each step back told and counted"},
    {"zj_zhpic_begindouhao", "the BEGIN check shows the sections in file order, each step back told and counted"},
};
// A marker record: the format conversion's target layouts hold no marker record ("0+025, PP"), so
// the conversion names it and writes nothing; every other reader of a .ccl takes it.
const OwnVerdict kMarkerRefused[] = {{"ssygs_conversion", "the conversion's target layouts hold no marker record"},
                                     {"ssygs_to_hsy", "the same conversion"},
                                     {"ssygs_to_shd", "the same conversion"},
                                     {"ssygs_to_steps", "the same conversion"},
                                     {"ssygs_to_shu", "the same conversion"},
                                     {"ssygs_to_heng", "the same conversion"},
                                     {"ssygs_to_county", "the same conversion"},
                                     {"ssygs_to_begin", "the same conversion"},
                                     {"ssygs_to_nky", "the same conversion"},
                                     {"ssygs_to_djgd", "the same conversion"},
                                     {"ssygs_to_nkyhd", "the same conversion"},
                                     {"ssygs_to_gsy", "the same conversion"}};
// A section measured twice: the conversion into files of one a station (gsy) names each file by its
// station, so the second section would write over the first's file; it refuses naming the station
// and writes nothing.
const OwnVerdict kTwiceRefused[] = {{"ssygs_to_gsy", "a file a station: the second section would replace the first's file"}};
// An end typed between two sections: the distance/elevation computation asks "当前桩号大于终点桩号"
// at the first section past an end that is no station of its file, and every answer ends the run
// with nothing written; the single profiles refuse an end that is no station of their file
// ("没找到截止桩号"). The other tools end after the last section before the end.
const OwnVerdict kEndMustBeAStation[] = {
    {"zhuanhuan_qwg", "the computation asks about a station past an end that is no station of its file"},
    {"zhuanhuan_horizontal", "the same computation, horizontal pairs"},
    {"zhuanhuan_qjg", "the same computation, true and assumed heights"},
    {"zhuanhuan_vertical", "the same computation, vertical pairs"},
    {"zhuanhuan_begin", "the same computation, BEGIN file"},
    {"zhuanhuan_nky", "the same computation, reclamation .hdm"},
    {"zhuanhuan_nkyhd", "the same computation, reclamation .hd"},
    {"single_grid", "a single profile's end must be a station of its file"},
    {"single_lines", "a single profile's end must be a station of its file"},
    {"single_nky", "a single profile's end must be a station of its file"},
};

template <size_t N>
bool Listed(const OwnVerdict (&list)[N], const ToolRow& row) {
  for (const OwnVerdict& v : list) {
    if (std::string(v.row) == row.name) return true;
  }
  return false;
}

// What a run showed and left (the row's run of the field properties, tests/properties/row_runs.h):
// its messages, the files of the output folder (it starts empty), and whether it said it succeeded
// (the row's words of success, or of an end at the end station).
struct Outcome {
  QStringList messages;
  std::map<QString, QByteArray> written;
  bool succeeded = false;
  std::string shown() const { return messages.join(QStringLiteral("\n  | ")).toStdString(); }
  bool says(const QString& words) const {
    return std::any_of(messages.begin(), messages.end(), [&](const QString& m) { return m.contains(words); });
  }
};

// Runs the row on `bytes` (the sheet's text for a workbook row) in a folder of its own, in the range
// start..end, as its window does.
Outcome RunRow(const ToolRow& row, const QByteArray& bytes, const QString& start, const QString& end) {
  const test::Outcome o = test::RunRow(row, bytes, false, start, end);
  Outcome r;
  r.messages = o.messages;
  for (auto it = o.after.begin(); it != o.after.end(); ++it) r.written[it.key()] = it.value();
  r.succeeded = o.succeeded(row) || (!row.endSuccess.isEmpty() && r.says(row.endSuccess));
  return r;
}

// A row's seed cut into its sections: each from its station line to the line before the next, the
// lines before the first (a title) and those that close the file ("END") apart.
struct Sections {
  QStringList head;
  std::vector<int> starts;  // each section's first line in the seed, from 0
  std::vector<QStringList> sections;
  QStringList stations;  // each section's station as its line writes it
  QStringList tail;
  std::vector<test::SeedField> firstNumbers;  // the first number field of each section

  static QStringList Lines(const QByteArray& bytes) {
    QString text = DecodeGbk(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.split(QLatin1Char('\n'));
  }

  explicit Sections(const ToolRow& row) {
    const test::SeedFields fields(row);
    QStringList lines = Lines(row.seed);
    while (!lines.isEmpty() && lines.back().trimmed() == QLatin1String("END")) tail.prepend(lines.takeLast());
    for (const test::SeedField* f : fields.stations()) {
      const int line = f->place.line - 1;
      if (line >= lines.size() || (!starts.empty() && starts.back() == line)) continue;
      starts.push_back(line);
      stations << f->station;
    }
    if (!starts.empty()) head = lines.mid(0, starts.front());
    for (size_t i = 0; i < starts.size(); ++i) {
      const int to = i + 1 < starts.size() ? starts[i + 1] : static_cast<int>(lines.size());
      sections.push_back(lines.mid(starts[i], to - starts[i]));
      firstNumbers.emplace_back();
      for (const test::SeedField* n : fields.numbers()) {
        if (n->place.line - 1 >= starts[i] && n->place.line - 1 < to) {
          firstNumbers.back() = *n;
          break;
        }
      }
    }
  }

  static QByteArray Encode(const QStringList& lines) {
    return EncodeGbk(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
  }
  QByteArray file(const std::vector<QStringList>& order) const {
    QStringList lines = head;
    for (const QStringList& s : order) lines += s;
    return Encode(lines + tail);
  }
};

// A station as the row's range boxes take it: "k+mmm" where its boxes do, else the number of metres.
QString RangeText(const ToolRow& row, const QString& station) {
  const double metres = StationValueSignedOrNumber(station);
  if (!row.end.contains(QLatin1Char('+'))) return QString::number(metres);
  const int km = static_cast<int>(metres / 1000);
  return QStringLiteral("%1+%2").arg(km).arg(metres - km * 1000.0, 3, 'f', 0, QLatin1Char('0'));
}

// How often the outputs name the station, as its file writes it or as "k+mmm".
int Mentions(const Outcome& r, const ToolRow& row, const QString& station, const QString& file) {
  const QString standard = row.end.contains(QLatin1Char('+')) ? RangeText(row, station) : station;
  const QString text = DecodeGbk(r.written.at(file));
  return static_cast<int>(text.count(station) + (standard != station ? text.count(standard) : 0));
}

// The rows that read sections in a range: a range of their own and at least two sections.
std::vector<const ToolRow*> RangedRows() {
  std::vector<const ToolRow*> rows;
  for (const ToolRow& row : ToolTable()) {
    if (row.start.isEmpty()) continue;
    if (Sections(row).sections.size() < 2) continue;
    rows.push_back(&row);
  }
  return rows;
}

// The verdicts of one shape, by layout: every reader of a layout gives the same.
class Verdicts {
 public:
  void add(const ToolRow& row, bool accepted) { byLayout_[row.layout][accepted].push_back(row.name); }
  void expectOnePerLayout(const char* shape) const {
    for (const auto& [layout, verdicts] : byLayout_) {
      if (verdicts.size() < 2) continue;
      ADD_FAILURE() << shape << ", layout " << layout << ": accepted by " << Join(verdicts.at(true)) << "; refused by "
                    << Join(verdicts.at(false));
    }
  }

 private:
  static std::string Join(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
  }
  std::map<std::string, std::map<bool, std::vector<std::string>>> byLayout_;
};

// 0+000, 0+050, 0+050, 0+100 with the end 0+050: every section at the end station is the run's. The
// sound file is taken and each output names the station more often than with one section; a fault
// in the second section at the end is found, as any section of the range is.
TEST(OrderProperties, SectionMeasuredTwiceAtTheEndIsTakenTwice) {
  Verdicts verdicts;
  int rows = 0;
  for (const ToolRow* row : RangedRows()) {
    SCOPED_TRACE(row->name);
    ++rows;
    const Sections s(*row);
    const QString station = s.stations.front();
    const QString end = RangeText(*row, station);
    std::vector<QStringList> twice = s.sections;
    twice.insert(twice.begin() + 1, s.sections.front());
    const Outcome once = RunRow(*row, row->seed, row->start, end);
    const Outcome repeated = RunRow(*row, s.file(twice), row->start, end);
    if (Listed(kTwiceRefused, *row)) {
      EXPECT_FALSE(repeated.succeeded) << repeated.shown();
      EXPECT_TRUE(repeated.written.empty()) << repeated.shown();
      EXPECT_TRUE(repeated.says(station)) << repeated.shown();
      continue;
    }
    verdicts.add(*row, repeated.succeeded);
    EXPECT_TRUE(repeated.succeeded) << repeated.shown();
    for (const auto& [file, bytes] : repeated.written) {
      if (!once.written.count(file) || Mentions(once, *row, station, file) == 0) continue;
      EXPECT_GT(Mentions(repeated, *row, station, file), Mentions(once, *row, station, file))
          << file.toStdString() << ": the second section at the end station is not in it";
    }
    if (row->readsNoFields || s.firstNumbers.front().number.isEmpty()) continue;
    // The second section at the end station with a field that is no number.
    const test::SeedFields fields(*row);
    twice[1] = Sections::Lines(fields.with(s.firstNumbers.front().place, QStringLiteral("abc")))
                   .mid(s.starts.front(), static_cast<int>(s.sections.front().size()));
    const Outcome found = RunRow(*row, s.file(twice), row->start, end);
    EXPECT_FALSE(found.succeeded) << "the second section at the end was not read: " << found.shown();
    EXPECT_TRUE(found.written.empty()) << found.shown();
    EXPECT_TRUE(found.says(QStringLiteral("abc"))) << found.shown();
  }
  verdicts.expectOnePerLayout("one section measured twice");
  EXPECT_GT(rows, 30);
}

// 0+150 before 0+100: every tool refuses the file before it writes anything, naming both stations,
// in the whole range and with the end between them (never "范围内没有断面" while sections lie in the
// range, never a success), but the rows whose own rules take the sections in file order. With the
// end between them none of those says it succeeded without the section below the end, which comes
// after one past it: a run that reads it finds a fault put into it, one that stops before it says no
// success.
TEST(OrderProperties, SectionsInReverseOrder) {
  int refusing = 0;
  for (const ToolRow* row : RangedRows()) {
    SCOPED_TRACE(row->name);
    const Sections s(*row);
    std::vector<QStringList> reversed(s.sections.rbegin(), s.sections.rend());
    const QByteArray file = s.file(reversed);
    // The first step back: the last station of the seed, then the one before it.
    const QString& low = s.stations[s.stations.size() - 2];
    const QString& high = s.stations[s.stations.size() - 1];
    const auto refusesNamingBoth = [&](const Outcome& o) {
      EXPECT_FALSE(o.succeeded) << o.shown();
      EXPECT_TRUE(o.written.empty()) << o.shown();
      EXPECT_FALSE(o.says(QStringLiteral("范围内没有断面"))) << o.shown();
      EXPECT_TRUE(std::any_of(o.messages.begin(), o.messages.end(), [&](const QString& m) {
        return m.contains(QStringLiteral("小于")) && m.contains(low) && m.contains(high);
      })) << o.shown();
    };
    const Outcome whole = RunRow(*row, file, row->start, row->end);
    const bool takes = Listed(kStationsMayStepBack, *row);
    if (!takes) {
      ++refusing;
      refusesNamingBoth(whole);
      if (!row->cutEnd.isEmpty()) refusesNamingBoth(RunRow(*row, file, row->start, row->cutEnd));
      continue;
    }
    EXPECT_FALSE(whole.says(QStringLiteral("范围内没有断面"))) << whole.shown();
    if (row->cutEnd.isEmpty()) continue;
    const Outcome cut = RunRow(*row, file, row->start, row->cutEnd);
    // The first section of the seed, below the end, now after one past it.
    for (const auto& [name, bytes] : cut.written) {
      EXPECT_GT(Mentions(cut, *row, s.stations.front(), name), 0) << name.toStdString() << ": " << cut.shown();
    }
    if (row->readsNoFields || s.firstNumbers.front().number.isEmpty()) continue;
    const test::SeedFields fields(*row);
    reversed.back() = Sections::Lines(fields.with(s.firstNumbers.front().place, QStringLiteral("abc")))
                          .mid(s.starts.front(), static_cast<int>(s.sections.front().size()));
    const Outcome faulty = RunRow(*row, s.file(reversed), row->start, row->cutEnd);
    EXPECT_FALSE(faulty.succeeded) << "a section of the range left out: " << faulty.shown();
  }
  EXPECT_GT(refusing, 20);
}

// "0+125, PP" between the two sections of a .ccl: every transformation whose output holds it carries
// it over ("PP" in a section file it writes), the conversion names it and writes nothing, and the
// checks and drawings pass it over without a word more than for the plain file.
TEST(OrderProperties, MarkerRecordIsCarriedOverOrNamed) {
  Verdicts verdicts;
  int rows = 0;
  for (const ToolRow* row : RangedRows()) {
    if (std::string(row->layout) != "ccl") continue;
    SCOPED_TRACE(row->name);
    ++rows;
    const Sections s(*row);
    std::vector<QStringList> marked = s.sections;
    marked.insert(marked.begin() + 1, QStringList{QStringLiteral("0+125, PP")});
    const Outcome plain = RunRow(*row, row->seed, row->start, row->end);
    const Outcome o = RunRow(*row, s.file(marked), row->start, row->end);
    if (Listed(kMarkerRefused, *row)) {
      EXPECT_FALSE(o.succeeded) << o.shown();
      EXPECT_TRUE(o.written.empty()) << o.shown();
      EXPECT_TRUE(std::any_of(o.messages.begin(), o.messages.end(), [](const QString& m) {
        return m.contains(QStringLiteral("0+125")) && m.contains(QStringLiteral("PP"));
      })) << o.shown();
      continue;
    }
    verdicts.add(*row, o.succeeded);
    EXPECT_TRUE(o.succeeded) << o.shown();
    EXPECT_EQ(o.messages.size(), plain.messages.size()) << "a word more for the marker: " << o.shown();
    for (const auto& [file, bytes] : o.written) {
      if (file.endsWith(QLatin1String(".dxf")) || file.endsWith(QLatin1String(".csv")) || file.endsWith(QLatin1String(".cgh"))) {
        continue;
      }
      EXPECT_TRUE(bytes.contains("PP")) << file.toStdString() << ": the marker record was left out";
    }
  }
  verdicts.expectOnePerLayout("a marker record");
  EXPECT_GT(rows, 8);
}

// A blank row between the two sections of a workbook ends the data; every reader says where, and
// that the rows after it were not read, in the message that ends its run.
TEST(OrderProperties, BlankWorkbookRowSaysWhereTheDataEnded) {
  Verdicts verdicts;
  int rows = 0;
  for (const ToolRow* row : RangedRows()) {
    if (!row->inputFromSeed) continue;
    SCOPED_TRACE(row->name);
    ++rows;
    const Sections s(*row);
    std::vector<QStringList> blank = s.sections;
    blank.insert(blank.begin() + 1, QStringList{QString()});
    const Outcome o = RunRow(*row, s.file(blank), row->start, row->end);
    verdicts.add(*row, o.succeeded);
    EXPECT_TRUE(o.succeeded) << o.shown();
    EXPECT_TRUE(o.says(QStringLiteral("第 2 行为空，其后的行没有读取"))) << o.shown();

    // The last row holding data but no station: named, not lost under the end message.
    std::vector<QStringList> stationless = s.sections;
    QStringList last = stationless.back();
    last.front() = last.front().mid(last.front().indexOf(QLatin1Char(',')));
    stationless.back() = last;
    const Outcome lost = RunRow(*row, s.file(stationless), row->start, row->end);
    EXPECT_TRUE(lost.says(QStringLiteral("第 2 行没有桩号（第一格为空），该行及其后的行没有读取"))) << lost.shown();
  }
  verdicts.expectOnePerLayout("a blank workbook row");
  EXPECT_GE(rows, 4);
}

// A heading row over the sections ("桩号,距离,高程"): the computation and the check refuse the workbook
// naming row 1, nothing written (it was read as a section of no station, and the run said it found
// no section in its range). The workbook drawing, whose reader is the drawings', is not held to it yet.
TEST(OrderProperties, WorkbookHeadingRowRefusedNamingRowOne) {
  int rows = 0;
  for (const ToolRow* row : RangedRows()) {
    if (!row->inputFromSeed || std::string(row->name).starts_with("hdcad_")) continue;
    SCOPED_TRACE(row->name);
    ++rows;
    const Sections s(*row);
    std::vector<QStringList> headed = s.sections;
    headed.insert(headed.begin(), QStringList{QStringLiteral("桩号,距离,高程,距离,高程")});
    const Outcome o = RunRow(*row, s.file(headed), row->start, row->end);
    EXPECT_FALSE(o.succeeded) << o.shown();
    EXPECT_TRUE(o.written.empty()) << o.shown();
    EXPECT_TRUE(o.says(QStringLiteral("第 1 行是表头"))) << o.shown();
  }
  EXPECT_GE(rows, 3);
}

// The end typed between the first two sections: a run ends after the first, and no output names the
// second; the distance/elevation computation asks about it and writes nothing, and a single profile
// refuses an end that is no station of its file (their own rules). A check counts no error for it.
TEST(OrderProperties, EndBetweenTwoSectionsEndsTheRunBeforeIt) {
  Verdicts verdicts;
  for (const ToolRow* row : RangedRows()) {
    if (row->cutEnd.isEmpty()) continue;
    SCOPED_TRACE(row->name);
    const Sections s(*row);
    const Outcome o = RunRow(*row, row->seed, row->start, row->cutEnd);
    for (const auto& [file, bytes] : o.written) {
      EXPECT_EQ(Mentions(o, *row, s.stations[1], file), 0) << file.toStdString() << " holds a section past the end";
    }
    if (Listed(kEndMustBeAStation, *row)) {
      EXPECT_FALSE(o.succeeded) << o.shown();
      EXPECT_TRUE(o.written.empty()) << o.shown();
      continue;
    }
    verdicts.add(*row, o.succeeded);
    EXPECT_TRUE(o.succeeded) << o.shown();
  }
  verdicts.expectOnePerLayout("an end between two sections");
}

}  // namespace
}  // namespace velmora

