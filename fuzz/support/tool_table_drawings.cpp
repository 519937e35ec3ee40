// The table's rows of the drawings and profiles. The .ccl drawings are core rows (tool_table.cpp);
// here the drawings of the other layouts, the comparison drawings and the single profiles. Rows of a
// layout that the computation reads too take the computation's seed, so that the properties give the
// drawing and the computation one verdict on one faulty file.
#include "support/tool_table_parts.h"

#include <utility>

#include "crosssection/begin_run.h"
#include "crosssection/cross_section_controls.h"
#include "crosssection/cross_section_run.h"
#include "largesection/gs_controls.h"
#include "largesection/gs_run.h"
#include "profile/profile_controls.h"
#include "profile/profile_from_sections.h"
#include "profile/single_profile.h"
#include "shell/row_files.h"
#include "support/worker_cases.h"

namespace velmora::fuzz {
namespace {

const QString kDrawn = QStringLiteral("横断 *.dxf 已形成");
const QString kGsDrawn = QStringLiteral("横断面 *.dxf 格式文件已形成");
const QString kProfileSaved = QStringLiteral("保存的文件名");

// The cross-section drawing (hdcad) of a section file of `layout`; a general file ("zdy") with two
// parameters after its points.
auto CrossSections(const char* layout) {
  return [layout](AppState& s, Ui& ui, const ToolJob& t) {
    CrossSectionDrawingBoxes boxes = CrossSectionWindowBoxes(t, layout);
    TypeText(CrossSectionControls(), boxes, "Text12", QStringLiteral("2"));
    RunCrossSectionWindow(s, ui, t, std::move(boxes),
                          [](const CrossSectionDrawingJob& job, AppState& s, Ui& ui) { DrawCrossSectionsDxf(job, s, ui); });
  };
}

// A comparison row: the second file is read from its first section, so a start past it leaves the two
// files' stations apart, which the drawing refuses ("两个文件的桩号不对应").
ToolRow OnTheFirstSection(ToolRow row) {
  row.unseenControls.push_back({"Text1", "the comparison file is read from its first section: a later start is refused"});
  return row;
}

// A drawing row of one output out.dxf, on framed sheets, its window's question before the run.
ToolRow DrawingRow(ToolRow row, std::function<void(AppState&, Ui&, const ToolJob&)> run, QString success,
                   const char* window = "hdcad") {
  row.window = window;
  row.run = std::move(run);
  row.ask = DrawingWindowAsks({"out.dxf"});
  row.outputs = {QStringLiteral("out.dxf")};
  row.success = std::move(success);
  return Sheets(std::move(row));
}

// A section file of the layouts "station, count, centre index, distance, elevation..." (cgh, hsy, the
// general file): one seed and range a layout. A distance may carry a code of the vocabulary, as the
// drawing reads it ("0dx").
ToolRow SectionFile(const char* name, const char* layout, const char* seed) {
  return {.name = name,
          .layout = layout,
          .seed = Gbk(seed),
          .inputName = "in.txt",
          .start = QStringLiteral("0+000"),
          .end = QStringLiteral("10+000"),
          .emptyStart = QStringLiteral("1+000"),
          .emptyEnd = QStringLiteral("2+000"),
          .cutEnd = QStringLiteral("0+120"),
          .mayCarryCode = EveryOtherField(4)};
}


// The single profiles' rows: the row file's (station, plan sketch, the ground) and `series`
// elevation series in all.
void SingleProfileRows(AppState& s, int series) {
  ProfileRowTable& rows = s.profileRows;
  LoadRowTable(DefaultRowFile(RowFile::SingleProfile), rows);
  int k = rows.ProfileRowCount;
  for (int i = 2; i <= series; ++i) {
    ++k;
    rows.ProfileRowNames[static_cast<size_t>(k)] = QStringLiteral("高程") + QString::number(i);
    rows.ProfileRowCodes[static_cast<size_t>(k)] = QString::number(i);
  }
  rows.ProfileRowCount = static_cast<int16_t>(k);
  for (int i = 1; i <= ProfileRowTable::MaxRows; ++i) rows.ProfileRowFlags[static_cast<size_t>(i)] = 1;
  s.titleBlock.TitleBlockStyle = 1;
}

// The single profiles' run: dyzdcad's boxes as the rows' user leaves them, the job made by the
// window's job function, then the drawer of its style; standard stations ("y") or stations in metres
// ("n").
auto Single(SingleProfileStyle style, int series, const char* stationKind) {
  return [style, series, stationKind](AppState& s, Ui& ui, const ToolJob& t) {
    SingleProfileBoxes boxes = SingleProfileWindowBoxes(t, style, stationKind);
    if (t.typedBoxes) {
      std::any typed = &boxes;
      t.typedBoxes(typed);
    }
    SingleProfileRows(s, series);
    const Made<SingleProfileJob> made = MakeSingleProfileJob(boxes);
    if (made.shownTo(ui)) DrawSingleProfile(made.job(), s, ui);
  };
}

// The single profile writes its point file beside its source: the properties keep the input in the
// output folder, where the point file is an output like the drawing.
ToolRow SingleRow(ToolRow row, SingleProfileStyle style, int series = 2, const char* stationKind = "y") {
  row.window = "dyzdcad";
  row.modes = {style == SingleProfileStyle::Grid ? "grid" : style == SingleProfileStyle::Lines ? "lines" : "reclamation"};
  row.run = Single(style, series, stationKind);
  row.boxes = ProfileBoxDomains<SingleProfileBoxes>();
  const char* points = style == SingleProfileStyle::Grid ? "in(zd).cgh" : "in(ZD).cgh";
  row.outputs = {QStringLiteral("out.dxf"), QString::fromUtf8(points)};
  row.inputInOutputFolder = true;
  row.ask = DrawingWindowAsks({"out.dxf", points});
  row.success = QStringLiteral("单一纵断图形已形成");
  return Sheets(std::move(row));
}

// The single-profile text: station, then one elevation a series.
ToolRow SingleProfileFile(const char* name) {
  return {.name = name,
          .layout = "jsy",
          .seed = Gbk("0+000,98.9,99.5\n0+050,102.34,100.6\n0+100,99.5,99.8\n"),
          .inputName = "in.txt",
          .start = QStringLiteral("0+000"),
          .end = QStringLiteral("10+000"),
          .emptyStart = QStringLiteral("1+000"),
          .emptyEnd = QStringLiteral("2+000"),
          .cutEnd = QStringLiteral("0+070")};
}

}  // namespace

SingleProfileBoxes SingleProfileWindowBoxes(const ToolJob& t, SingleProfileStyle style, const char* stationKind) {
  const BoxControls<SingleProfileBoxes>& c = SingleProfileControls();
  SingleProfileBoxes b;
  // The format list's choice and the paper list's, kept by the window.
  b.reclamationFile = style == SingleProfileStyle::Reclamation;
  b.sheet.PaperName = QStringLiteral("A3");
  const bool standard = QByteArray(stationKind) == "y";
  TypeText(c, b, "Text11", t.input);
  TypeText(c, b, "Text19", t.outDir + QStringLiteral("/out.dxf"));
  Choose(c, b, standard ? "Option3" : "Option4");
  TypeText(c, b, "Text1", t.start.isEmpty() ? QString::fromLatin1(standard ? "0+000" : "0") : t.start);
  TypeText(c, b, "Text2", t.end.isEmpty() ? QString::fromLatin1(standard ? "10+000" : "10000") : t.end);
  for (const auto& [name, text] : {std::pair{"Text3", "50"}, {"Text4", "2"}, {"Text5", "1000"}, {"Text6", "100"},
                                   {"Text8", "1"}, {"Text10", "0"}, {"Text12", "42"}, {"Text13", "29.7"},
                                   {"Text9", "300"}}) {
    TypeText(c, b, name, QString::fromLatin1(text));
  }
  for (const auto& [name, on] : {std::pair{"Check2", true}, {"Check1", true}, {"Check3", true}, {"Check4", true}}) {
    Tick(c, b, name, on);
  }
  Choose(c, b, "Option2");
  Choose(c, b, style == SingleProfileStyle::Grid ? "Option5" : "Option6");
  return b;
}

// The general file: its two parameters after the points are texts ("a", "b"), never numbers.
ToolRow GeneralFile(const char* name) {
  ToolRow row = SectionFile(name, "zdy", "0+100,3,2,0,81.32,25.32,82.65,40.32,81.45,a,b\n0+150,2,1,0,80,5,81,c,d\n");
  row.notNumbers = {{1, 10}, {1, 11}, {2, 8}, {2, 9}};
  return row;
}

std::vector<ToolRow> DrawingRows() {
  // The seeds of the cgh, hsy and general files, one section for the three as their drawings and
  // profile tables give it back.
  constexpr const char* kCghSections = "0+100: -25.32 81.32; 0 82.65; 15 81.45\n0+150: 0 80; 5 81";
  std::vector<ToolRow> rows = {
      // The cross-section drawing of the other layouts.
      ReadsBack(InModes({"cgh"}, DrawingRow(SectionFile("hdcad_cgh", "cgh", "0+100, 3 , 2 ,0.0,81.32,25.32,82.65,40.32,81.45\n0+150,2,1,0,80,5,81\n"),
                           CrossSections("cgh"), kDrawn)),
                kCghSections, {DxfOut()}),
      ReadsBack(InModes({"hsy"}, DrawingRow(SectionFile("hdcad_hsy", "hsy", "0+100, 3 , 2 ,-25.32,81.32,0.0,82.65,15.0,81.45\n0+150, 2 , 1 ,0,80,5,81\n"),
                           CrossSections("hsy"), kDrawn)),
                // A centre-relative file is drawn without a table: its stations alone are texts.
                kCghSections, {DxfOut(false, "dxf")}),
      ReadsBack(InModes({"zdy"}, DrawingRow(GeneralFile("hdcad_general"), CrossSections("zdy"), kDrawn)), kCghSections, {DxfOut()}),
      ReclamationReadsBack(InModes({"nky"}, DrawingRow(NkyRange({.name = "hdcad_nky", .layout = "nky", .seed = DistanceElevationSeed("nky"), .inputName = "in.hdm",
                           .mayCarryCode = PointLineFirstField}),
                 CrossSections("nky"), kDrawn)), {DxfOut()}),
      ReclamationReadsBack(InModes({"nkyhd"}, DrawingRow(NkyhdRange({.name = "hdcad_nkyhd", .layout = "nkyhd", .seed = DistanceElevationSeed("nkyhd"), .inputName = "in.hd",
                             .mayCarryCode = PointLineFirstField}),
                 CrossSections("nkyhd"), kDrawn)), {DxfOut()}),
      ReadsBack(DrawingRow({.name = "hdcad_begin",
                  .modes = {"begin"},
                  .layout = "BEGIN",
                  .seed = DistanceElevationSeed("BEGIN"),
                  .inputName = "in.hdm",
                  .start = QStringLiteral("0+000"),
                  .end = QStringLiteral("10+000"),
                  .emptyStart = QStringLiteral("1+000"),
                  .emptyEnd = QStringLiteral("2+000"),
                  .cutEnd = QStringLiteral("0+120"),
                  .mayCarryCode = FirstField},
                 [](AppState& s, Ui& ui, const ToolJob& t) {
                   RunCrossSectionWindow(s, ui, t, CrossSectionWindowBoxes(t, "begin"),
                                         [](const CrossSectionDrawingJob& job, AppState& s, Ui& ui) {
                                           DrawBeginSectionsDxf(job, s, ui);
                                         });
                 },
                 kDrawn),
                kVerticalSections, {DxfOut()}),
      // The comparison drawings: the input drawn over a second file, here a copy of it.
      // The comparison file as bjwjm hands it over (a standard file, the centre stakes one point).
      ReadsBack(Sheets(InModes({"ccl", "compare"}, OnTheFirstSection(OfWindow("hdcad", CclRow("hdcad_compare_ccl",
                    [](AppState& s, Ui& ui, const ToolJob& t) {
                      CrossSectionDrawingBoxes boxes = CrossSectionWindowBoxes(t, "ccl");
                      Tick(CrossSectionControls(), boxes, "Check11", true);
                      boxes.comparison = MakeComparisonFile({SecondFileBeside(t.input), true, QString(), false}).job();
                      RunCrossSectionWindow(s, ui, t, std::move(boxes),
                                            [](const CrossSectionDrawingJob& job, AppState& s, Ui& ui) {
                                              DrawCrossSectionsDxf(job, s, ui);
                                            });
                    },
                    {QStringLiteral("out.dxf")}, kDrawn, DrawingWindowAsks({"out.dxf"})))))),
                kCclSections, {DxfOut()}),
      ReadsBack(Sheets(OnTheFirstSection(OfWindow("gzhdcad", CclRow("gzhdcad_compare_ccl",
                    [](AppState& s, Ui& ui, const ToolJob& t) {
                      GsDrawingBoxes boxes = GsWindowBoxes(t, "ccl");
                      Tick(GsDrawingControls(), boxes, "Check8", true);
                      boxes.comparison = MakeComparisonFile({SecondFileBeside(t.input), true, QString(), false}).job();
                      RunGsWindow(s, ui, t, std::move(boxes));
                    },
                    {QStringLiteral("out.dxf")}, kGsDrawn, DrawingWindowAsks({"out.dxf"}))))),
                kCclSections, {DxfOut(true)}),
      // The GS drawing and the profile of a general file, and the profile of a .hd file.
      ReadsBack(DrawingRow(GeneralFile("gzhdcad_general"),
                 [](AppState& s, Ui& ui, const ToolJob& t) {
                   GsDrawingBoxes boxes = GsWindowBoxes(t, "zdy");
                   TypeText(GsDrawingControls(), boxes, "Text12", QStringLiteral("2"));
                   RunGsWindow(s, ui, t, std::move(boxes));
                 },
                 kGsDrawn, "gzhdcad"),
                kCghSections, {DxfOut(true)}),
  };
  for (auto [base, layout] : {std::pair{GeneralFile("zdcad_general"), "tongyongtxt"},
                              std::pair{NkyhdRange({.name = "zdcad_nkyhd", .layout = "nkyhd", .seed = DistanceElevationSeed("nkyhd"),
                                                    .inputName = "in.hd", .mayCarryCode = PointLineFirstField}),
                                        "nkyhd"}}) {
    // Captured by a name of its own: a structured binding cannot be captured before C++20 compilers
    // catch up (clang 14, which builds the fuzz targets).
    base.window = "zdcad";
    base.modes = {QByteArray(layout) == "nkyhd" ? "source_nkyhd" : "source_tongyongtxt", "report_table"};
    base.boxes = ProfileBoxDomains<ProfileDrawingBoxes>();
    base.run = [layout = layout](AppState& s, Ui& ui, const ToolJob& t) {
      RunProfileWindow(s, ui, t, ProfileWindowBoxes(t, layout));
    };
    base.outputs = {QStringLiteral("out.dxf"), QStringLiteral("out(纵断成果表).csv")};
    base.ask = DrawingWindowAsks({"out.dxf", "out(纵断成果表).csv"});
    base.success = kProfileSaved;
    const bool reclamation = QByteArray(base.layout) == "nkyhd";
    base = reclamation ? ReclamationReadsBack(std::move(base), {DxfOut(false, "dxf"), ProfileTableOut()})
                       : ReadsBack(std::move(base), kCghSections, {DxfOut(false, "dxf"), ProfileTableOut()});
    rows.push_back(Sheets(std::move(base)));
  }
  // The profile without its table (纵断文本 cleared): the drawing alone.
  rows.push_back(ReadsBack(Sheets(InModes({"source_ccl", "drawing_alone"}, OfWindow("zdcad", CclRow("zdcad_drawing_alone",
                    [](AppState& s, Ui& ui, const ToolJob& t) {
                      ProfileDrawingBoxes boxes = ProfileWindowBoxes(t, "ccl");
                      boxes.reportTable = false;
                      RunProfileWindow(s, ui, t, std::move(boxes));
                    },
                    {QStringLiteral("out.dxf")}, kProfileSaved, DrawingWindowAsks({"out.dxf"}))))),
                           kCclSections, {DxfOut(false, "dxf")}));
  rows.back().boxes = ProfileBoxDomains<ProfileDrawingBoxes>();
  // The single profiles: the grid and the lines style of one single-profile text, and a reclamation
  // profile file (a title line; station, a field the drawer passes over, the elevation, a code).
  // A single profile names its stations; its first is 0+000, so the station put in its place is K0+000
  // (a fractional first station is refused: "数据起点桩号有问题").
  for (auto [name, style] : {std::pair{"single_grid", SingleProfileStyle::Grid},
                             std::pair{"single_lines", SingleProfileStyle::Lines}}) {
    ToolRow row = ReadsBack(SingleRow(SingleProfileFile(name), style), "0+000: 0 98.9\n0+050: 0 102.34\n0+100: 0 99.5",
                            {DxfOut(false, "dxf_elevations")});
    row.readBackStations = {QStringLiteral("K0+000")};
    rows.push_back(std::move(row));
  }
  rows.push_back(ReadsBack(SingleRow({.name = "single_nky",
                            .layout = "nky_profile",
                            .seed = Gbk("渠道纵断\n00000,0,61.2,\n00050,0,60.90,dj\n00100,0,61.5,\n"),
                            .inputName = "in.zd",
                            .start = QStringLiteral("0"),
                            .end = QStringLiteral("10000"),
                            .emptyStart = QStringLiteral("1000"),
                            .emptyEnd = QStringLiteral("2000"),
                            .cutEnd = QStringLiteral("70"),
                            .notNumbers = {{2, 2}, {3, 2}, {4, 2}},
                            .stations = {{2, 1}, {3, 1}, {4, 1}},
                            // Stations in metres: none put in place of the first.
                            .readBackStations = {}},
                           SingleProfileStyle::Reclamation, 1, "n"),
                           "00000: 0 61.2\n00050: 0 60.90\n00100: 0 61.5", {DxfOut(false, "dxf_elevations")}));
  return rows;
}

}  // namespace velmora::fuzz
