// One table of station sets over every drawer of cross-sections and profiles: each drawer is given
// the same sets in its own input layout, with the options its window fills, and must keep every
// measured point inside its own frame, or ask before it draws a section that does not fit its slot
// (the default stops with nothing written; "draw anyway" cuts the section and names it at the end),
// or refuse before writing. A drawer that lacks one of these behaviours fails its row of the table.
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "crosssection/begin_run.h"
#include "crosssection/cross_section_run.h"
#include "crosssection/excel_drawing.h"
#include "drawing/frame_check.h"
#include "drawing/text_overlap.h"
#include "drawing/page_finishing.h"
#include "drawing/profile_sheets.h"
#include "drawing/section_sheet.h"
#include "largesection/gs_job.h"
#include "largesection/gs_run.h"
#include "largesection/large_section_job.h"
#include "largesection/large_section_run.h"
#include "largesection/large_table_bounds.h"
#include "platform/workbook_writer.h"
#include "profile/profile_from_sections.h"
#include "profile/single_profile.h"
#include "shell/row_files.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "support/tool_table_parts.h"

namespace velmora {
namespace {

// A point of a section: its distance from the centre stake (left negative), its elevation and the
// code a profile reads it by ("D" the ground).
struct Point {
  double offset;
  double elevation;
  const char* code = "";
};
// A section at `station` metres; its centre stake is the point at offset 0.
struct Section {
  int station;
  std::vector<Point> points;
};
using Sections = std::vector<Section>;

QString StationText(int m) { return QStringLiteral("%1+%2").arg(m / 1000).arg(m % 1000, 3, 10, QLatin1Char('0')); }
QString Number(double v) { return QString::number(v, 'f', 2); }

int CentreIndex(const Section& s) {
  for (size_t i = 0; i < s.points.size(); ++i) {
    if (s.points[i].offset == 0) return static_cast<int>(i) + 1;
  }
  return 1;
}
double Centre(const Section& s) { return s.points[static_cast<size_t>(CentreIndex(s)) - 1].elevation; }
double Lowest(const Section& s) {
  double low = 1e300;
  for (const Point& p : s.points) low = std::min(low, p.elevation);
  return low;
}

// The input layouts. The standard file: distances from the leftmost point, a trailer after the points;
// the profile reads the codes after the distances.
QString CclText(const Sections& sections, bool codes) {
  QString text;
  for (const Section& s : sections) {
    QStringList values;
    for (const Point& p : s.points) {
      values << Number(p.offset - s.points.front().offset) + (codes ? QString::fromLatin1(p.code) : QString())
             << Number(p.elevation);
    }
    text += QStringLiteral("%1, %2 , %3 ,%4,SZY, 102.5, 1.35\n")
                .arg(StationText(s.station))
                .arg(s.points.size())
                .arg(CentreIndex(s))
                .arg(values.join(u','));
  }
  return text;
}
// The BEGIN file: a header a section, its points as distance from the centre stake and elevation.
QString BeginText(const Sections& sections) {
  QString text;
  int serial = 0;
  for (const Section& s : sections) {
    text += QStringLiteral("BEGIN,%1:%2\n").arg(StationText(s.station)).arg(++serial, 4, 10, QLatin1Char('0'));
    for (const Point& p : s.points) text += Number(p.offset) + u',' + Number(p.elevation) + u'\n';
  }
  return text + QStringLiteral("END\n");
}
// The workbook: a row a section, the station, then distance from the centre stake and elevation.
void WriteWorkbook(const QString& path, const Sections& sections) {
  WorkbookWriter w(WorkbookWriter::Format::Xlsx);
  int row = 0;
  for (const Section& s : sections) {
    ++row;
    w.setCell(row, 1, StationText(s.station));
    int column = 1;
    for (const Point& p : s.points) {
      w.setCell(row, ++column, Number(p.offset));
      w.setCell(row, ++column, Number(p.elevation));
    }
  }
  ASSERT_TRUE(w.save(path)) << w.error().toStdString();
}
// The single profile: the station, the centre stake's elevation and the section's lowest point.
QString SingleProfileText(const Sections& sections) {
  QString text;
  for (const Section& s : sections) text += StationText(s.station) + u',' + Number(Centre(s)) + u',' + Number(Lowest(s)) + u'\n';
  return text;
}
// The reclamation profile: a title line, then the station in metres, a field passed over, the
// elevation (the lowest point of the section: it has one series only).
QString NkyProfileText(const Sections& sections) {
  QString text = QStringLiteral("渠道纵断\n");
  for (const Section& s : sections) text += QStringLiteral("%1,0,%2,\n").arg(s.station, 5, 10, QLatin1Char('0')).arg(Number(Lowest(s)));
  return text;
}

enum class Kind {
  Section,  // a section in a slot of a page: the width and height questions, the page bound by count
  Large,    // the large drawing: a section on pages of its own, its width running over the next pages
  Profile,  // a profile along the stations
};

// A drawer as its window starts it: its input written in its layout, its window's job, its run.
struct Drawer {
  const char* name;
  Kind kind;
  const char* inputName;
  std::function<void(const QString& path, const Sections&)> write;
  std::function<void(AppState&, const fuzz::ToolJob&)> job;
  std::function<void(AppState&, Ui&)> run;
  bool metres = false;      // stations typed in metres ("500") rather than standard ("0+500")
  const char* ground = "";  // the layer of a section's ground line, one polyline a section drawn
};

void WriteCcl(const QString& path, const Sections& s) { test::WriteGbk(path, CclText(s, false)); }

// The range of the records' texts as each window's job function reads its boxes (a refusal shown as
// the window shows it): false when refused.
bool CrossSectionRange(AppState& s, Ui& ui) {
  return ReadRecordsRange(s.job, ui, CrossSectionStationReading(s.job.StationKindFlag), QStringLiteral("绘制横断图"));
}
bool GsRange(AppState& s, Ui& ui) {
  return ReadRecordsRange(s.job, ui, GsStationReading(s.job.StationKindFlag), QStringLiteral("绘制横断图"));
}
bool LargeRange(AppState& s, Ui& ui) {
  return ReadRecordsRange(s.job, ui, LargeDrawingStationReading(s.job.StationKindFlag), QStringLiteral("绘制大横断图参数提示"));
}
bool SingleProfileRange(AppState& s, Ui& ui) {
  return ReadRecordsRange(s.job, ui, SingleProfileStationReading(s.job.StationKindFlag == StationFormKind::Standard),
                          QStringLiteral("绘单一纵断图错误提示"));
}

// The single profiles' job: the window's start-up rows with a second elevation series (the lowest
// point), standard stations or metres.
auto SingleProfileJob(bool metres) {
  return [metres](AppState& s, const fuzz::ToolJob& t) {
    fuzz::ProfileRecords(s, t, "jsy");
    ProfileRowTable& rows = s.profileRows;
    LoadRowTable(DefaultRowFile(RowFile::SingleProfile), rows);
    if (!metres) {
      const int k = ++rows.ProfileRowCount;
      rows.ProfileRowNames[static_cast<size_t>(k)] = QStringLiteral("高程2");
      rows.ProfileRowCodes[static_cast<size_t>(k)] = QStringLiteral("2");
    }
    for (int i = 1; i <= ProfileRowTable::MaxRows; ++i) rows.ProfileRowFlags[static_cast<size_t>(i)] = 1;
    s.job.StationKindFlag = metres ? StationFormKind::Numbered : StationFormKind::Standard;
  };
}

const std::vector<Drawer>& Drawers() {
  static const std::vector<Drawer> drawers{
      {"hdcad (.ccl)", Kind::Section, "in.ccl", WriteCcl,
       [](AppState& s, const fuzz::ToolJob& t) { fuzz::DrawingJob(s, t, "ccl"); },
       [](AppState& s, Ui& ui) { if (CrossSectionRange(s, ui)) DrawCrossSectionsDxf(s, ui); }, false, "DM"},
      {"hdcad BEGIN", Kind::Section, "in.hdm",
       [](const QString& path, const Sections& s) { test::WriteGbk(path, BeginText(s)); },
       [](AppState& s, const fuzz::ToolJob& t) { fuzz::DrawingJob(s, t, "begin"); },
       [](AppState& s, Ui& ui) { if (CrossSectionRange(s, ui)) DrawBeginSectionsDxf(s, ui); }, false, "DM"},
      {"hdcad workbook", Kind::Section, "in.xlsx", WriteWorkbook,
       [](AppState& s, const fuzz::ToolJob& t) { fuzz::DrawingJob(s, t, "tyxhd"); },
       [](AppState& s, Ui& ui) { if (CrossSectionRange(s, ui)) DrawFromExcelWorkbook(s, ui, [](const QString&) {}); }, false, "DM"},
      {"hdcad comparison", Kind::Section, "in.ccl", WriteCcl,
       [](AppState& s, const fuzz::ToolJob& t) {
         fuzz::DrawingJob(s, t, "ccl");
         s.drawing.CompareFileFlag = true;
         s.job.SecondFileName = fuzz::SecondFileBeside(t.input);
       },
       [](AppState& s, Ui& ui) { if (CrossSectionRange(s, ui)) DrawCrossSectionsDxf(s, ui); }, false, "DM"},
      {"gzhdcad", Kind::Section, "in.ccl", WriteCcl,
       [](AppState& s, const fuzz::ToolJob& t) { fuzz::GsRecords(s, t, "ccl"); },
       [](AppState& s, Ui& ui) { if (GsRange(s, ui)) DrawGsCrossSections(s, ui); }, false, "DM"},
      {"gzhdcad comparison", Kind::Section, "in.ccl", WriteCcl,
       [](AppState& s, const fuzz::ToolJob& t) {
         fuzz::GsRecords(s, t, "ccl");
         s.drawing.CompareFileFlag = true;
         s.job.SecondFileName = fuzz::SecondFileBeside(t.input);
       },
       [](AppState& s, Ui& ui) { if (GsRange(s, ui)) DrawGsCrossSections(s, ui); }, false, "DM"},
      {"dhdcad (large)", Kind::Large, "in.ccl", WriteCcl, fuzz::LargeDrawingRecords,
       [](AppState& s, Ui& ui) { if (LargeRange(s, ui)) DrawLargeCrossSections(s, ui); }},
      {"zdcad (profile from sections)", Kind::Profile, "in.ccl",
       [](const QString& path, const Sections& s) { test::WriteGbk(path, CclText(s, true)); },
       [](AppState& s, const fuzz::ToolJob& t) { fuzz::ProfileRecords(s, t, "ccl"); },
       [](AppState& s, Ui& ui) { DrawProfileFromSections(s, ui, ProfileRunPort{}); }},
      {"dyzdcad grid", Kind::Profile, "in.txt",
       [](const QString& path, const Sections& s) { test::WriteGbk(path, SingleProfileText(s)); }, SingleProfileJob(false),
       [](AppState& s, Ui& ui) { if (SingleProfileRange(s, ui)) DrawSingleProfileGrid(s, ui); }},
      {"dyzdcad lines", Kind::Profile, "in.txt",
       [](const QString& path, const Sections& s) { test::WriteGbk(path, SingleProfileText(s)); }, SingleProfileJob(false),
       [](AppState& s, Ui& ui) { if (SingleProfileRange(s, ui)) DrawSingleProfileLines(s, ui); }},
      {"dyzdcad reclamation", Kind::Profile, "in.zd",
       [](const QString& path, const Sections& s) { test::WriteGbk(path, NkyProfileText(s)); }, SingleProfileJob(true),
       [](AppState& s, Ui& ui) { if (SingleProfileRange(s, ui)) DrawSingleProfileNky(s, ui); }, true},
  };
  return drawers;
}

// What a station set must give in a drawer.
struct Expect {
  enum Outcome {
    Fits,           // drawn without a question, every entity inside one frame
    Asks,           // the question (its start in `words`) before anything is written; see below
    Refused,        // one message (its start in `words`) and nothing written
    NotApplicable,  // the drawer has no such case; `words` says why
  } outcome;
  QString words{};
  std::vector<QString> cut{};  // Asks: the sections the end message names as cut
};

// The horizontal scale as each kind of window holds it.
void HorizontalScale(AppState& s, Kind kind, int n) {
  if (kind == Kind::Section) s.drawing.HorizontalScale = static_cast<float>(n);
  if (kind == Kind::Large) s.drawing.PreviewScaleH = static_cast<float>(n);
  if (kind == Kind::Profile) s.check.PreviewScaleH = static_cast<float>(n);
}
void VerticalScale(AppState& s, Kind kind, int n) {
  if (kind == Kind::Section) s.drawing.VerticalScale = static_cast<float>(n);
  if (kind == Kind::Large) s.drawing.PreviewScaleV = static_cast<float>(n);
  if (kind == Kind::Profile) s.check.PreviewScaleV = static_cast<float>(n);
}

struct StationSet {
  const char* what;
  Sections sections;
  int start;
  int end;
  std::function<void(AppState&, Kind)> options;  // after the window's job
  std::function<Expect(const Drawer&)> expect;
};

// A section of points from `from` to `to` metres of the centre stake every `step` metres, the centre
// stake at 102 m, the others at `low` and `high` in turn.
Section Wide(int station, int from, int to, int step, double low = 101.5, double high = 102.5) {
  Section s{station, {}};
  for (int d = from, i = 0; d <= to; d += step, ++i) s.points.push_back({double(d), d == 0 ? 102.0 : (i % 2 ? high : low)});
  return s;
}
// A small section whose centre stake stands at `centre`, the banks 0.5 m lower.
Section Small(int station, double centre) { return {station, {{-10, centre - 0.5}, {0, centre}, {10, centre - 0.5}}}; }

// A river section of 60 points 0.5 m apart: banks at 2.3 m, a vertical wall (two points at one
// offset), a bed scoured 11 m deep, below sea level.
Section Deep(int station, bool wall = true) {
  Section s{station, {}};
  for (int i = -30; i <= 29; ++i) {
    const double d = i * 0.5;
    const double bed = std::abs(d) < 8 ? -9.0 + std::abs(d) * 0.3 : 3.0 - std::abs(d) * 0.05;
    s.points.push_back({d, i == 0 ? -9.0 : bed});
    if (i == 20 && wall) s.points.push_back({d, -4.0});  // the wall's foot at the same offset
  }
  return s;
}

Sections Stepping(std::initializer_list<int> stations) {
  Sections out;
  double centre = 100;
  for (int st : stations) out.push_back(Small(st, centre += 0.5));
  return out;
}

const QString kNoWidth = QStringLiteral("a profile draws the centre stakes along the line: a section's width is not drawn");
const QString kNoSlot = QStringLiteral("a profile has no section slots; its own relief question is asked over the line");

Expect Question(const QString& words, std::vector<QString> cut) { return {Expect::Asks, words, std::move(cut)}; }

// The large drawing at 1:200 across: its points 0.5 m apart stand 2.5 mm apart, room for their row
// texts (at 1:1000, 0.5 mm apart, they cannot all stand clear of one another).
void LargeAt200(AppState& s, Kind k) {
  if (k == Kind::Large) HorizontalScale(s, k, 200);
}

// What the deep section without its wall gives each drawer.
Expect DeepExpected(const Drawer& d);

// The large drawing's table boxes (dhdxxzdy's 行距, 数字高, 略图宽) at what its save lets through on A3
// across (247 mm for the station sets' four plain rows and the plan-sketch row): the smallest, the
// preset, the largest rows with the largest digits they hold, the largest strip.
struct LargeTableBoxes {
  const char* what;
  double row, digit, sketch;
};
const std::vector<LargeTableBoxes>& LargeTableBoxValues() {
  static const double rowMax = std::floor((247 - 1) / 4.0);
  static const std::vector<LargeTableBoxes> values{
      {"smallest", 1, 0.01, 0.01},
      {"preset", 13, 2, 39},
      {"largest rows", rowMax, LargeRowDigitMax(rowMax), 247 - 4 * rowMax},
      {"largest strip", 1, LargeRowDigitMax(1), 247 - 4},
  };
  return values;
}
// The deep bed with its wall drawn by the large drawing at 1:200 with its table boxes at `b`, each
// value one the options window saves.
std::function<void(AppState&, Kind)> LargeTableAt(const LargeTableBoxes& b) {
  return [b](AppState& s, Kind k) {
    LargeAt200(s, k);
    if (k != Kind::Large) return;
    s.profileRows.ProfileRowHeight = static_cast<int16_t>(b.row);
    s.profileRows.ProfileRowOption = b.digit;
    s.drawing.SketchStripWidth = b.sketch;
    const QString n = QStringLiteral("n");
    EXPECT_FALSE(LargeTableBoxesRefusal(LargeSheetRoomOf(s.drawing), s.profileRows.ProfileRowCount, true, n, b.row, n,
                                        b.digit, n, b.sketch))
        << b.what;
  };
}
Expect LargeTableExpected(const Drawer& d, const LargeTableBoxes& b);

const std::vector<StationSet>& Sets() {
  static const std::vector<StationSet> sets{
      {"a 100 m wide section at 1:200", {Wide(0, -50, 50, 5)}, 0, 0,
       [](AppState& s, Kind k) { HorizontalScale(s, k, 200); },
       [](const Drawer& d) -> Expect {
         if (d.kind == Kind::Large) return {Expect::Fits};  // 500 mm go on over the next page
         if (d.kind == Kind::Profile) return {Expect::NotApplicable, kNoWidth};
         return Question(u"断面 0+000 按横向比例 1:200 从中桩向左需要 250 mm、向右需要 250 mm，"_qs, {u"0+000"_qs});
       }},
      {"sections 30 to 250 m wide at 1:200",
       {Wide(0, -15, 15, 5), Wide(50, -100, 150, 25), Wide(100, -60, 60, 10), Wide(150, -30, 30, 5)}, 0, 150,
       [](AppState& s, Kind k) { HorizontalScale(s, k, 200); },
       [](const Drawer& d) -> Expect {
         if (d.kind == Kind::Large) return {Expect::Fits};
         if (d.kind == Kind::Profile) return {Expect::NotApplicable, kNoWidth};
         return Question(u"断面 0+050 按横向比例 1:200 从中桩向左需要 500 mm、向右需要 750 mm，"_qs,
                         {u"0+050"_qs, u"0+100"_qs});  // 0+150, 60 m, just fills its band's 150 mm a side
       }},
      {"a section twice its slot's height", {Wide(0, -20, 20, 5, 100, 160)}, 0, 0,
       [](AppState& s, Kind k) { VerticalScale(s, k, 100); },
       [](const Drawer& d) -> Expect {
         if (d.kind == Kind::Large) return Question(u"桩号 0+000 的高程 160 按竖向比例 1:100 需要画到图纸原点以上"_qs, {u"0+000"_qs});
         if (d.kind == Kind::Profile) return {Expect::NotApplicable, kNoSlot};
         return Question(u"断面 0+000 的高差按竖向比例 1:100 连同略图、标尺和桩号需要高 "_qs, {u"0+000"_qs});
       }},
      // Every drawer lays its sections out by station: stations stepping back are refused naming both,
      // before anything is written, wherever the end station lies.
      {"stations stepping back before the end station", Stepping({0, 200, 100, 300}), 0, 300, {},
       [](const Drawer& d) -> Expect {
         return {Expect::Refused, d.metres ? u"桩号 00100 小于它前面的桩号 00200"_qs : u"桩号 0+100 小于它前面的桩号 0+200"_qs};
       }},
      {"stations stepping back from the end station", Stepping({500, 400, 100, 0}), 0, 500, {},
       [](const Drawer& d) -> Expect {
         return {Expect::Refused, d.metres ? u"桩号 00400 小于它前面的桩号 00500"_qs : u"桩号 0+400 小于它前面的桩号 0+500"_qs};
       }},
      {"stations stepping back from past the end station", Stepping({500, 400, 100, 0}), 0, 450, {},
       [](const Drawer& d) -> Expect {
         return {Expect::Refused, d.metres ? u"桩号 00400 小于它前面的桩号 00500"_qs : u"桩号 0+400 小于它前面的桩号 0+500"_qs};
       }},
      {"a ground point 3.5 m below the lowest centre stake",
       {Small(0, 101.2), {100, {{-10, 101}, {-5, 98, "D"}, {0, 101.5}, {10, 101}}}, Small(200, 103)}, 0, 200, {},
       [](const Drawer&) -> Expect { return {Expect::Fits}; }},
      {"stations 1 m apart, irregular",
       {Small(0, 101), Small(1, 101.2), Small(2, 101.1), Small(7, 100.9), Small(8, 101.3), Small(50, 101), Small(51, 100.8)},
       0, 51, {}, [](const Drawer&) -> Expect { return {Expect::Fits}; }},
      {"60 points with a wall, a deep bed and negative elevations", {Small(0, -2), Deep(50)}, 0, 50, LargeAt200,
       [](const Drawer& d) -> Expect {
         if (d.kind == Kind::Section) {
           return {Expect::NotApplicable, u"the cross-section drawers ask about a repeated distance first"_qs};
         }
         return {Expect::Fits};
       }},
      {"60 points, a deep bed and negative elevations", {Small(0, -2), Deep(50, false)}, 0, 50, LargeAt200,
       [](const Drawer& d) -> Expect { return DeepExpected(d); }},
      {"the large table's boxes at their smallest", {Small(0, -2), Deep(50)}, 0, 50, LargeTableAt(LargeTableBoxValues()[0]),
       [](const Drawer& d) { return LargeTableExpected(d, LargeTableBoxValues()[0]); }},
      {"the large table's boxes at their preset", {Small(0, -2), Deep(50)}, 0, 50, LargeTableAt(LargeTableBoxValues()[1]),
       [](const Drawer& d) { return LargeTableExpected(d, LargeTableBoxValues()[1]); }},
      {"the large table's rows at their largest", {Small(0, -2), Deep(50)}, 0, 50, LargeTableAt(LargeTableBoxValues()[2]),
       [](const Drawer& d) { return LargeTableExpected(d, LargeTableBoxValues()[2]); }},
      {"the large table's strip at its largest", {Small(0, -2), Deep(50)}, 0, 50, LargeTableAt(LargeTableBoxValues()[3]),
       [](const Drawer& d) { return LargeTableExpected(d, LargeTableBoxValues()[3]); }},
      {"a scale of 1", {Wide(0, -500, 500, 250), Wide(1000, -500, 500, 250), Wide(2000, -500, 500, 250), Wide(4000, -500, 500, 250)},
       0, 4000,
       [](AppState& s, Kind k) {
         HorizontalScale(s, k, 1);
         s.drawing.ProfileFlag = false;  // a profile on sheets of 300 mm, not on one sheet
       },
       [](const Drawer& d) -> Expect {
         // 1,000 m at 1:1 is 3,334 pages of the large drawing a section; 4 km of profile 13,334 sheets.
         if (d.kind == Kind::Large) return {Expect::Refused, u"大横断图到桩号 2+000 为止的 3 个断面需要的图页超过10000页，不能绘图。请缩小桩号范围，或检查横向比例（1:1）"_qs};
         if (d.kind == Kind::Profile) return {Expect::Refused, TooManySheetsMessage()};
         return Question(u"断面 0+000 按横向比例 1:1 从中桩向左需要 500000 mm、向右需要 500000 mm，"_qs,
                         {u"0+000"_qs, u"1+000"_qs, u"2+000"_qs, u"4+000"_qs});
       }},
      {"10,001 sections at one a page",
       [] {
         Sections s;
         for (int i = 0; i <= 10000; ++i) s.push_back(Small(i, 100));
         return s;
       }(),
       0, 10000, [](AppState& s, Kind) { s.drawing.SectionsPerSheet = 1; },
       [](const Drawer& d) -> Expect {
         // The cause is the count of sections, not the scale: the remedy is a shorter range.
         if (d.kind == Kind::Large) {
           return {Expect::Refused, u"大横断图到桩号 10+000 为止的 10001 个断面需要的图页超过10000页，不能绘图。请缩小桩号范围。"_qs};
         }
         if (d.kind == Kind::Profile) {
           return {Expect::NotApplicable, u"a profile's sheets follow the line's length, bounded by the scale of 1"_qs};
         }
         return {Expect::Refused, TooManySectionPagesMessage(10001, 10001)};
       }},
  };
  return sets;
}

Expect LargeTableExpected(const Drawer& d, const LargeTableBoxes& b) {
  if (d.kind != Kind::Large) return {Expect::NotApplicable, u"the table boxes of the large drawing's options window"_qs};
  if (QByteArray(b.what) == "smallest" || QByteArray(b.what) == "preset") return {Expect::Fits};
  // The strip leaves no room for the data table: asked about at the first section, both cut.
  return Question(u"断面 0+000 的数据表（3 个点）需要高 8 mm，而底部绘制项目栏之上只有 0 mm 高"_qs, {u"0+000"_qs, u"0+050"_qs});
}

Expect DeepExpected(const Drawer& d) {
  // Too high for its slot, and (where the data table is printed) its table too: one question names
  // both; drawn on, the section and its table are cut at the slot's top.
  if (d.kind == Kind::Section) return Question(u"断面 0+050 的高差按竖向比例 1:100 连同略图、标尺和桩号需要高 "_qs, {u"0+050"_qs});
  return {Expect::Fits};
}

// One run of a drawer on a station set, the Ui answering the first question with `answer` (none:
// no question expected).
struct DrawerRun {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  QString dxf;

  DrawerRun(const Drawer& d, const StationSet& set, std::optional<Answer> answer) {
    const QString input = dir.path(QString::fromLatin1(d.inputName));
    d.write(input, set.sections);
    const auto station = [&](int m) { return d.metres ? QString::number(m) : StationText(m); };
    const fuzz::ToolJob job{input, dir.path(), station(set.start), station(set.end)};
    d.job(state, job);
    if (set.options) set.options(state, d.kind);
    dxf = state.job.DxfFileName;
    if (answer) ui.answer(*answer);
    d.run(state, ui);
  }
  bool written() const { return QFileInfo::exists(dxf); }
  QString messages() const {
    QStringList l;
    for (const test::RecordedMessage& m : ui.messages()) l << m.title + u'|' + m.text;
    return l.join(u'\n');
  }
};

// The polylines of the ground on `layer`.
int Polylines(const QString& dxf, const QString& layer) {
  int n = 0;
  for (const QString& e : test::EntityTextsOfFile(dxf)) {
    if (e.startsWith(QLatin1String("POLYLINE")) && test::LayerOf(e) == layer) ++n;
  }
  return n;
}

// A drawing written: every entity inside one frame, every frame in view, one ground line a section
// where the drawer draws them so.
void ExpectInsideFrames(const Drawer& d, const DrawerRun& r, size_t sections) {
  EXPECT_EQ(test::PointsOutsideOneFrame(r.dxf), QStringList());
  EXPECT_EQ(test::PointsOutsideInnerFrames(r.dxf), QStringList());
  EXPECT_EQ(test::FramesOutOfView(r.dxf), QStringList());
  if (*d.ground) {
    EXPECT_EQ(Polylines(r.dxf, QString::fromLatin1(d.ground)), static_cast<int>(sections));
  }
  // No text the drawer places is drawn over another (table cells, rulers, row texts, labels).
  EXPECT_EQ(test::TextsOverTexts(r.dxf, test::PlacedByTheDrawer), QStringList());
}

// One cell of the table: the drawer given the set, against what the set expects of it.
void CheckCell(const StationSet& set, const Drawer& d, const Expect& e) {
  if (e.outcome == Expect::Refused) {
    DrawerRun r(d, set, std::nullopt);
    EXPECT_FALSE(r.written());
    ASSERT_EQ(r.ui.messages().size(), 1u) << r.messages().toStdString();
    EXPECT_TRUE(r.ui.messages()[0].text.startsWith(e.words)) << r.messages().toStdString();
    return;
  }
  if (e.outcome == Expect::Fits) {
    DrawerRun r(d, set, std::nullopt);
    ASSERT_TRUE(r.written()) << r.messages().toStdString();
    EXPECT_FALSE(r.messages().contains(u"超出断面位置"_qs)) << r.messages().toStdString();
    ExpectInsideFrames(d, r, set.sections.size());
    // A profile's automatic base lies under every line drawn: none runs through the table.
    if (d.kind == Kind::Profile) {
      double lowest = 1e300;
      for (const Section& s : set.sections) lowest = std::min(lowest, Lowest(s));
      EXPECT_LE(r.state.drawing.DrawingStyleNumber, std::floor(lowest));
    }
    return;
  }
  // The question, answered with its default (stop): nothing written.
  {
    DrawerRun r(d, set, Answer::Cancel);
    ASSERT_GE(r.ui.messages().size(), 1u);
    const test::RecordedMessage& q = r.ui.messages()[0];
    EXPECT_TRUE(q.text.startsWith(e.words)) << r.messages().toStdString();
    EXPECT_EQ(q.buttons, Buttons::OkCancel);
    EXPECT_EQ(r.ui.messages().size(), 1u) << r.messages().toStdString();
    EXPECT_FALSE(r.written());
  }
  // Draw anyway: drawn, the sections cut named at the end, every entity inside one frame.
  DrawerRun r(d, set, Answer::Ok);
  ASSERT_TRUE(r.written()) << r.messages().toStdString();
  ASSERT_EQ(r.ui.messages().size(), 2u) << r.messages().toStdString();
  EXPECT_TRUE(r.ui.messages()[1].text.contains(SectionsOutsideSlotNote(e.cut))) << r.messages().toStdString();
  ExpectInsideFrames(d, r, set.sections.size());
}

TEST(StationSets, EveryDrawerKeepsEveryPointInsideItsFrameOrSaysWhy) {
  for (const StationSet& set : Sets()) {
    for (const Drawer& d : Drawers()) {
      const Expect e = set.expect(d);
      if (e.outcome == Expect::NotApplicable) {
        EXPECT_FALSE(e.words.isEmpty()) << d.name << ": " << set.what << " is not applicable without a reason";
        continue;
      }
      SCOPED_TRACE(testing::Message() << d.name << ": " << set.what);
      CheckCell(set, d, e);
    }
  }
}

}  // namespace
}  // namespace velmora
