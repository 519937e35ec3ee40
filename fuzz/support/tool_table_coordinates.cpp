// The table's rows of the coordinate, geodesy and alignment tools. Their files are point files: a
// point is named by its first field, which the properties treat as the station a message must name
// (the seeds name their points by numbers, so that a prefixed name "K1" is the name "1" prefixed).
// The land occupation lines, read from a file of stations, are the one alignment row of another kind.
// The single-point calculators read no file: their rows type their windows' boxes (CalculatorRows).
#include "support/tool_table_parts.h"

#include <any>
#include <map>
#include <optional>
#include <utility>

#include "alignment/alignment_controls.h"
#include "alignment/alignment_input.h"
#include "alignment/alignment_port.h"
#include "alignment/alignment_run.h"
#include "alignment/land_occupation.h"
#include "coordinates/conversion_port.h"
#include "coordinates/conversion_options.h"
#include "coordinates/coordinates_controls.h"
#include "coordinates/coordinate_conversion_run.h"
#include "coordinates/rotation.h"
#include "geodesy/angle_file.h"
#include "geodesy/forward_projection.h"
#include "geodesy/geodesy_controls.h"
#include "geodesy/inverse_projection.h"
#include "geodesy/level_iangle.h"
#include "geodesy/single_point.h"
#include "geodesy/zone_change.h"
#include "support/worker_cases.h"

namespace velmora::fuzz {
namespace {

using Run = std::function<void(AppState&, Ui&, const ToolJob&)>;

// A row of a point file of `layout`: the first field of every line of the seed names its point.
ToolRow PointRow(const char* name, const char* layout, const char* seed, const char* inputName, Run run,
                 QStringList outputs, const char* success, std::vector<FieldPlace> mayBeEmpty = {},
                 std::vector<FieldPlace> notNumbers = {}) {
  ToolRow row{.name = name,
              .layout = layout,
              .seed = Gbk(seed),
              .inputName = inputName,
              .run = std::move(run),
              .outputs = std::move(outputs),
              .success = QString::fromUtf8(success),
              .mayBeEmpty = std::move(mayBeEmpty),
              .notNumbers = std::move(notNumbers)};
  const QByteArray text(seed);
  for (int line = 1; line <= text.count('\n'); ++line) row.stations.push_back({line, 1});
  return row;
}

// The seeds of the plane point layouts, one a layout: rows of one layout share it. The second
// point's elevation is left empty where the layout lets it be.
constexpr const char* kPlaneNe = "1,5283914.058,712401.425\n2,5283814.058,712501.425\n";
constexpr const char* kPlaneNeh = "1,5283914.058,712401.425,96.6\n2,5283814.058,712501.425,\n";
constexpr const char* kPlaneNehCode = "1,5283914.058,712401.425,96.6,dx\n2,5283814.058,712501.425,,dx\n";
const std::vector<FieldPlace> kFourthMayBeEmpty = {{1, 4}, {2, 4}};
constexpr const char* kPlaneEn = "1,712401.425,5283914.058\n2,712501.425,5283814.058\n";
// The CASS points: name, code, E, N and the elevation, left empty on the second point.
constexpr const char* kCass = "1,dx,712401.425,5283914.058,96.6\n2,dx,712501.425,5283814.058,\n";
const std::vector<FieldPlace> kFifthMayBeEmpty = {{1, 5}, {2, 5}};
constexpr const char* kConverted = "本次共进行转换行数";

// The seeds' points as their outputs give them back, in the order name, code, E, N, H ("" where the
// layout has no such value).
constexpr const char* kCassPoints = "1,dx,712401.425,5283914.058,96.6\n2,dx,712501.425,5283814.058,";
constexpr const char* kPlanePoints = "1,,712401.425,5283914.058,\n2,,712501.425,5283814.058,";
constexpr const char* kPlaneHeightPoints = "1,,712401.425,5283914.058,96.6\n2,,712501.425,5283814.058,";
constexpr const char* kPlaneCodePoints = kCassPoints;
// A point file of `fields` (ReadBackOutput::fields), the coordinates written to the millimetre.
ReadBackOutput PointsOut(const char* file, const char* fields, double within = 0.0005) {
  return {.file = file, .layout = "points", .distance = within, .elevation = within, .fields = fields};
}
// The coordinate conversion's target: CASS points "name,code,E,N,H".
ReadBackOutput CassOut(const char* file = "out.dat") { return PointsOut(file, "name,code,E,N,H"); }
// A report that names every point.
ReadBackOutput ReportOut(const char* file) { return {.file = file, .layout = "report", .fields = "name"}; }

// The zone change window (hdddjs) as a user leaves it: meridians 129 and 132 (6° and 3° zones), y
// with 500 km, the points of its input option `in` into the rows of its output option `out` saved as
// out.dat, the report (beside the input) where `report`; the 1954 numeric engine unless `system` names
// another (the pocket series for .cor points, whose meridians are degrees).
Run ZoneChange(const char* in, const char* out, const char* system = "Option11", bool report = false) {
  return [=](AppState&, Ui& ui, const ToolJob& t) {
    const BoxControls<MultiZoneBoxes>& c = MultiZoneControls();
    MultiZoneBoxes boxes;
    boxes.rows = ZoneRows::None;  // the settings' rows under the .cor output, which writes none
    for (const auto& [name, text] : {std::pair{"Text1", "129"}, {"Text2", "132"}, {"Text5", "6"}, {"Text6", "3"}}) {
      TypeText(c, boxes, name, QString::fromLatin1(text));
    }
    TypeText(c, boxes, "Text7", t.input);
    TypeText(c, boxes, "Text8", t.outDir + QStringLiteral("/out.dat"));
    for (const char* option : {system, "Option12", in, out}) Choose(c, boxes, option);
    Tick(c, boxes, "Check1", report);
    TypeInto(t, boxes);
    const Made<MultiZoneJob> made = MakeMultiZoneJob(boxes);
    QuietZoneChange dialog;
    if (made.shownTo(ui)) ChangeZoneOfFile(made.job(), ui, dialog);
  };
}

// The forward window (gstyzs) as a user leaves it: meridian 129 (ddd.mmss), y with 500 km, the
// system `system`, the points of `layout` into rows `rows` saved as out.txt, the report (beside it,
// named by the window) when `report`.
Run Forward(const char* system, const char* layout, const char* rows, bool report = true) {
  return [=](AppState&, Ui& ui, const ToolJob& t) {
    const BoxControls<ForwardBoxes>& c = ForwardControls();
    ForwardBoxes boxes;
    TypeText(c, boxes, "Text3", t.input);
    TypeText(c, boxes, "Text4", t.outDir + QStringLiteral("/out.txt"));
    TypeText(c, boxes, "Text1", QStringLiteral("129"));
    for (const char* option : {system, "Option12", layout, rows, "Option2"}) Choose(c, boxes, option);
    Tick(c, boxes, "Check3", report);
    TypeInto(t, boxes);
    const Made<ForwardJob> made = MakeForwardJob(boxes);
    if (made.shownTo(ui)) GaussForwardMulti(made.job(), ui, {});
  };
}

// The inverse window (gstyfs) as a user leaves it: meridian 129, y with 500 km, the points of its
// layout option `layout` into the rows of its option `rows` (L, B, H unless named; the window names
// them "out(反算).txt" after the save box "out.txt") on the system of `system` (1954 unless named),
// the report beside them unless `report` is false.
Run Inverse(const char* layout, const char* rows = "Option12", const char* system = "Option7", bool report = true) {
  return [=](AppState&, Ui& ui, const ToolJob& t) {
    const BoxControls<InverseBoxes>& c = InverseControls();
    InverseBoxes boxes;
    TypeText(c, boxes, "Text1", t.input);
    TypeText(c, boxes, "Text2", t.outDir + QStringLiteral("/out.txt"));
    TypeText(c, boxes, "Text3", QStringLiteral("129"));
    for (const char* option : {layout, rows, system, "Option9"}) Choose(c, boxes, option);
    Tick(c, boxes, "Check1", report);
    TypeInto(t, boxes);
    const Made<InverseJob> made = MakeInverseJob(boxes);
    if (made.shownTo(ui)) GaussInverseMulti(made.job(), ui, {});
  };
}

// The row `row` as the run of the window `window` (its registered name).
ToolRow InWindow(const char* window, ToolRow row) {
  row.window = window;
  return row;
}

// A row whose points are named in the fields `first` (and `second`) of each line, not the first.
ToolRow Named(ToolRow row, int first, int second = 0) {
  row.stations.clear();
  const int lines = static_cast<int>(row.seed.count('\n'));
  for (int line = 1; line <= lines; ++line) {
    row.stations.push_back({line, first});
    if (second > 0) row.stations.push_back({line, second});
  }
  return row;
}

class QuietConversionWindow : public ConversionPort {
 public:
  void setStatusText(const QString&) override {}
  void clearInputBox() override {}
  void focusOutputBox() override {}
  void focusStartPointBox() override {}
};

// The conversion window's option (its control) that gives the run word `word` in the source or the
// target frame.
QString ConversionControl(bool source, const char* word) {
  for (const ConversionOption& o : ConversionOptions()) {
    if (o.source == source && o.runWord && QStringView(o.runWord) == QLatin1String(word)) return QString::fromLatin1(o.control);
  }
  return {};
}

// The coordinate conversion window (nikoncode) with the source option of the reader `reader` and the
// target option of the writer `target` (CASS points unless named) chosen, the output box `output`
// (the window adds the options' suffix), nothing added to the points, no range; `typed` puts what a
// mode asks for into the other boxes (the points' range, the custom code, the water level).
using ConversionTyped = std::function<void(CoordinateConversionBoxes&)>;
Run Conversion(const char* reader, const char* target = "cass", const char* output = "out.dat", ConversionTyped typed = {}) {
  return [reader, target, output, typed](AppState& s, Ui& ui, const ToolJob& t) {
    CoordinateConversionBoxes b;
    b.InputFileName = t.input;
    b.SaveFileName = t.outDir + QLatin1Char('/') + QString::fromLatin1(output);
    b.sourceControl = ConversionControl(true, reader);
    b.targetControl = ConversionControl(false, target);
    if (typed) typed(b);
    const Made<CoordinateConversionJob> made = MakeCoordinateConversionJob(b);
    if (!made.shownTo(ui)) return;
    QuietConversionWindow window;
    ConvertCoordinateFile(made.job(), s, ui, window);
  };
}

// The rotation window (zbxzh) as a user leaves it: the common points of a worked rotation (a shift
// and a turn of some 20°) typed and computed, then a point file of `format` rotated into the same
// layout.
Run Rotation(RotationFormat format) {
  return [format](AppState&, Ui& ui, const ToolJob& t) {
    const BoxControls<RotationWindowBoxes>& c = RotationControls();
    RotationWindowBoxes b;
    for (const auto& [name, text] : {std::pair{"Text1", "1922.605"}, {"Text2", "1511.546"}, {"Text3", "5129232.710"},
                                     {"Text4", "582669.367"}, {"Text5", "2000"}, {"Text6", "2000"},
                                     {"Text7", "5129429.218"}, {"Text8", "583123.367"}}) {
      TypeText(c, b, name, QString::fromLatin1(text));
    }
    TypeText(c, b, "Text9", t.input);
    TypeText(c, b, "Text10", t.outDir + QStringLiteral("/out.dat"));
    const bool cor = format == RotationFormat::Cor;
    Choose(c, b, cor ? "Option1" : "Option8");
    Choose(c, b, cor ? "Option2" : "Option6");
    TypeInto(t, b);
    Made<RotationParameters> p = MakeRotationPoints(b.points);
    if (!p.shownTo(ui)) return;
    ComputeRotationParameters(p.job());
    b.file.parametersShown = true;  // the parameters computed and shown
    const Made<RotationJob> job = MakeRotationJob(b.file);
    if (job.shownTo(ui)) RotateFile(p.job(), job.job(), ui, {});
  };
}

// The EPW98 .cor points: a group header (its count of lines, then "$" and the group's name), then
// the points "name E N H" and the four fields of the rest. The zone change copies a line with "$" as
// it stands and the rotation reads its count: the header's fields are no number fields the two share
// (the rotation's test of a count that is no number is its own). The rest ("1 x 0 0") is text.
constexpr const char* kCorPoints = "1,,712401.425,5283914.058,96.6\n2,,712501.425,5283814.058,90";
ReadBackOutput CorOut() { return {.file = "out.dat", .layout = "cor", .fields = "name,*,*,H"}; }

// The .cor zone change's declared boxes, a value between two zones' meridians near its own.
std::vector<BoxDomain> CorZoneBoxes() {
  MultiZoneBoxes cor;
  cor.SecondZoneWidthText = QStringLiteral("3");
  cor.layout = ZoneLayout::Cor;
  std::vector<BoxDomain> boxes = DeclaredBoxDomains(MultiZoneBoundedBoxes(cor));
  for (BoxDomain& b : boxes) {
    if (b.step > 0) b.between = QStringLiteral("130.50");
  }
  return boxes;
}

ToolRow CorRow(const char* name, Run run, const char* success) {
  ToolRow row = PointRow(name, "cor_points", "879 2 0 $1\n1 712401.425 5283914.058 96.6 1 x 0 0\n2 712501.425 5283814.058 90 1 x 0 0\n",
                         "points.cor", std::move(run), {QStringLiteral("out.dat")}, success, {},
                         {{1, 1}, {1, 2}, {1, 3}, {2, 5}, {2, 7}, {2, 8}, {3, 5}, {3, 7}, {3, 8}});
  row.stations = {{2, 1}, {3, 1}};
  row.blankSeparated = true;
  return row;
}

// The Sokkia records: name, two fields the reader passes over, the code, two more, N, E, the
// elevation and the rest of the record; records "A" and "B" are passed over.
ToolRow SokkiaRow() {
  return PointRow("conversion_sokkia", "sokkia",
                  "1,0,0,dx,0,0,5283914.058,712401.425,96.6,x\n2,0,0,dx,0,0,5283814.058,712501.425,,x\n",
                  "points.txt", Conversion("sokia"), {QStringLiteral("out.dat")}, kConverted, {{1, 9}, {2, 9}},
                  {{1, 2}, {1, 3}, {1, 5}, {1, 6}, {2, 2}, {2, 3}, {2, 5}, {2, 6}});
}

class QuietAlignmentWindow : public AlignmentPort {
 public:
  void clearInputBox() override {}
};

// The alignment window (fansuanangle) as a user leaves it on a route in the layout `method` ("DAT":
// name, code, E, N, H, with "r<radius>" in the code of a curve point; "DNE", "DEN": name and the two
// coordinates) and the mode `mode`: the start chainage 0+000, whole stations every 20 m on straights
// and 10 m on arcs, the output box out.csv (the table; the drawing and the point file named after it)
// in the output folder.
AlignmentBoxes AlignmentRowBoxes(const ToolJob& t, const char* method, const char* mode) {
  AlignmentBoxes b;
  b.SourceFileName = t.input;
  b.SaveFileName = t.outDir + QStringLiteral("/out.csv");
  b.StartStationText = QStringLiteral("0+000");
  b.StraightIntervalText = QStringLiteral("20");
  b.ArcIntervalText = QStringLiteral("10");
  b.MethodCode = QString::fromLatin1(method);
  b.OutputFormatCode = QString::fromLatin1(mode);
  if (t.typedBoxes) {
    std::any typed = &b;
    t.typedBoxes(typed);
  }
  return b;
}

// The interval boxes of the alignment window, whole metres from 0 to 32767; an empty box is 0, as
// the window reads every number box.
std::vector<BoxDomain> AlignmentIntervalBoxes(bool arc) {
  std::vector<BoxDomain> boxes = {{QStringLiteral("直线段"), 0, 32767, true, {},
                                   [](std::any& b, const QString& typed) {
                                     std::any_cast<AlignmentBoxes*>(b)->StraightIntervalText = typed;
                                   },
                                   {}, false, true}};
  if (arc) {
    boxes.push_back({QStringLiteral("圆弧段"), 0, 32767, true, {},
                     [](std::any& b, const QString& typed) { std::any_cast<AlignmentBoxes*>(b)->ArcIntervalText = typed; },
                     {}, false, true});
  }
  return boxes;
}

// A row of the alignment window: its job function, its question about the outputs present, then the
// worker of its mode.
ToolRow AlignmentRow(const char* name, const char* layout, const char* seed, const char* method, const char* mode,
                     const char* success) {
  QStringList outputs = {QStringLiteral("out.csv"), QStringLiteral("out.dxf")};
  if (const std::optional<AlignmentMode> m = AlignmentModeOf(QString::fromLatin1(mode)); m && WritesAlignmentPointFile(*m)) {
    outputs << QStringLiteral("out(解算后).dat");
  }
  ToolRow row = PointRow(name, layout, seed, "route.dat",
                         [method, mode](AppState& s, Ui& ui, const ToolJob& t) {
                           const Made<AlignmentJob> made = MakeAlignmentJob(AlignmentRowBoxes(t, method, mode));
                           if (!made.shownTo(ui)) return;
                           QuietAlignmentWindow window;
                           RunAlignmentWorker(made.job(), s, ui, window);
                         },
                         std::move(outputs), success);
  row.window = "fansuanangle";
  row.ask = [method, mode](AppState&, Ui& ui, const ToolJob& t) {
    const Made<AlignmentJob> made = MakeAlignmentJob(AlignmentRowBoxes(t, method, mode));
    return !made || MayReplaceAlignmentOutputs(ui, made.job().outputs());
  };
  return row;
}

// A route of four CASS points, the second a curve point of radius 20 m.
constexpr const char* kRoute = "1,,100.5,200.25,1\n2,r20,150,260,2\n3,,80,300,3\n4,,90,310,4\n";
constexpr const char* kRoutePoints = "1,,100.5,200.25,1\n2,,150,260,2\n3,,80,300,3\n4,,90,310,4";
// The alignment's tables and point file write to the centimetre and hold no codes.
ReadBackOutput RouteTableOut(const char* fields) {
  return {.file = "out.csv", .layout = "points", .codes = false, .fields = fields};
}
ReadBackOutput RouteFileOut(const char* offRoute = nullptr) {
  return {.file = "out(解算后).dat", .layout = "route", .codes = false, .fields = "-,name,E,N,H", .offRoute = offRoute};
}

// The land occupation lines: the offsets of each station to its left and right boundaries, joined
// into lines written as one file a side and kind, and drawn. The window (TUzdline) as a user leaves it:
// the layout option `layout` (two widths a point, Option1, or one, Option2) and its seed, relative full
// widths, the drawing of option `drawing`, the output box "x" in the output folder.
LandOccupationBoxes LandOccupationBoxesOf(const QString& input, const QString& outDir, const char* layout, const char* drawing) {
  const BoxControls<LandOccupationBoxes>& c = LandOccupationControls();
  LandOccupationBoxes b;
  TypeText(c, b, "Text1", input);
  TypeText(c, b, "Text2", outDir + QStringLiteral("/x"));
  for (const char* option : {layout, "Option11", drawing}) Choose(c, b, option);
  return b;
}

ToolRow LandOccupationRow(const char* name, const char* layout, const char* drawing) {
  const bool two = QByteArrayView(layout) == "Option1";
  // The files the drawing writes, named after the output box.
  const Made<LandOccupationJob> named = MakeLandOccupationJob(LandOccupationBoxesOf(QStringLiteral("in.txt"), QStringLiteral("o"), layout, drawing));
  if (!named) qFatal("the land occupation's drawing %s makes no job", drawing);
  QStringList outputs;
  const LandOccupationJob& j = named.job();
  for (const QString& file : {j.SaveFileName, j.DxfFileName, j.LeftPermanentFileName, j.LeftTemporaryFileName,
                              j.RightPermanentFileName, j.RightTemporaryFileName}) {
    if (!file.isEmpty()) outputs << file.mid(2);
  }
  return {.name = name,
          .window = "TUzdline",
          .layout = two ? "land_offsets" : "land_offsets_one",
          .seed = two ? Gbk(" 0+000.00,A,0.00,0.00,12.30,10,20\n 0+100.00,ZYD,70.71,70.71,0.00,10,20\n"
                            " 0+125.00,zd,90.40,86.01,0.00,10,20\n")
                      : Gbk(" 0+000.00,A,0.00,0.00,12.30,10\n 0+100.00,ZYD,70.71,70.71,0.00,10\n"
                            " 0+125.00,zd,90.40,86.01,0.00,10\n"),
          .inputName = "offsets.txt",
          .run =
              [layout, drawing](AppState& s, Ui& ui, const ToolJob& t) {
                LandOccupationBoxes b = LandOccupationBoxesOf(t.input, t.outDir, layout, drawing);
                TypeInto(t, b);
                const Made<LandOccupationJob> made = MakeLandOccupationJob(b);
                if (!made.shownTo(ui)) return;
                QuietAlignmentWindow dialog;
                LandOccupationLines(made.job(), s, ui, dialog);
              },
          .outputs = outputs,
          .success = QStringLiteral("个横断面占地线"),
          // The route's point file leaves a whole station's height empty.
          .mayBeEmpty = {{1, 5}, {2, 5}, {3, 5}},
          .notNumbers = {{1, 2}, {2, 2}, {3, 2}},
          // Coordinates and widths are offset and joined, never summed into a single: 1e300 stays finite.
          .refusesHuge = false};
}

// The centre line file gives back the offsets file's stations, codes and values.
constexpr const char* kLandPoints = "0+000.00,A,0.00,0.00,12.30\n0+100.00,ZYD,70.71,70.71,0.00\n0+125.00,zd,90.40,86.01,0.00";
ReadBackOutput LandCentreOut() { return PointsOut("x(中轴线).dat", "name,code,E,N,H", 0.005); }

// The conversion's section forms: the BEGIN file turned into standard stations (the computation's
// seed: rows of the layout share it), the "distance, elevation, code" lines turned into
// distance/elevation pairs, the road points (cross offsets) collected into a road file (.nrl).
ToolRow ConversionBeginRow() {
  return {.name = "conversion_begin",
          .layout = "BEGIN",
          .seed = DistanceElevationSeed("BEGIN"),
          .inputName = "raw.hdm",
          .run = Conversion("begin", "gobegin"),
          // The window adds the suffix of its BEGIN source to the output box.
          .outputs = {QStringLiteral("out(zh).txt")},
          .success = QStringLiteral("变成标准桩号完成"),
          .mayCarryCode = FirstField};
}

// A station line, then "distance,elevation,code" a point: the code has a field of its own, so the
// distance is a plain number.
ToolRow ConversionDistanceCodeRow() {
  return {.name = "conversion_distance_code",
          .layout = "distance_elevation_code",
          .seed = Gbk("0+100\n-5.2,81.20,zdm\n0,82.45,dx\n12.3,82.10,\n0+150\n-5,80,\n0,81,\n"),
          .inputName = "raw.txt",
          .run = Conversion("ty_jugaochengdaima", "ty_juligaocheng"),
          .outputs = {QStringLiteral("out.dat")},
          .success = QStringLiteral("变成距离、高程模式完成")};
}

// The road points: the section's name on its first point, then code, E, N, elevation, the distance
// from the centre stake, the cross offset and the longitudinal offset. The reader takes the elevation
// and the cross offset only; the fields it passes over are no number fields of it.
ToolRow ConversionRoadRow() {
  ToolRow road{.name = "conversion_road",
               .layout = "road_offsets",
               .seed = Gbk("0+100,Z1,594117.433,5222637.426,118.38,0,-5.5,1\n,Z2,594121.703,5222637.426,118.01,0,0,1\n"
                           ",Z3,594126.383,5222637.426,117.72,0,6.2,1\n0+150,Z1,594117.433,5222687.426,117.5,0,-3,1\n"
                           ",Z2,594121.703,5222687.426,117.6,0,2,1\n"),
               .inputName = "road.dat",
               .run = Conversion("huacertk", "huacertk", "out.nrl"),
               .outputs = {QStringLiteral("out.nrl")},
               .success = QStringLiteral("转换完成！")};
  for (int line = 1; line <= 5; ++line) {
    for (int field : {3, 4, 6, 8}) road.notNumbers.push_back({line, field});
  }
  return road;
}

// The handheld's waypoints saved as tab-separated text: "Waypoint", the name, two texts, and
// "E N", "H text" joined by blanks; the elevation may be empty.
ToolRow ConversionGps72TextRow() {
  ToolRow text = Named(PointRow("conversion_gps72_text", "gps72_text",
                                "Waypoint\t1\ta\tb c\t712401.425 5283914.058\t96.6 x\n"
                                "Waypoint\t2\ta\tb c\t712501.425 5283814.058\t90 x\n",
                                "points.txt", Conversion("GPS72TXT"), {QStringLiteral("out.dat")}, kConverted,
                                {{1, 8}, {2, 8}}),
                       2);
  text.blankSeparated = true;
  return text;
}

// ---- The coordinate conversion's modes: a row a target, each of the CASS points ----

// The output a conversion of `reader` into `target` writes from the box "out.dat": the window's
// suffix, then the target's name rule.
QString ConversionOutputOf(const char* reader, const char* target, const ConversionTyped& typed) {
  CoordinateConversionBoxes b;
  b.InputFileName = QStringLiteral("points.dat");
  b.SaveFileName = QStringLiteral("o/out.dat");
  b.sourceControl = ConversionControl(true, reader);
  b.targetControl = ConversionControl(false, target);
  if (typed) typed(b);
  const Made<CoordinateConversionJob> made = MakeCoordinateConversionJob(b);
  if (!made) qFatal("the conversion of %s into %s makes no job", reader, target);
  QString name = made.job().ConverterOptionText;
  QString message;
  if (!ConversionOutputName(made.job().OutputFormatCode, name, message)) qFatal("the conversion into %s names no output", target);
  return name.mid(2);
}

// A row of the CASS points converted into `target`. Its end words: "共有" and the count of the lines
// or points it wrote, the CASS targets' "本次共进行转换行数".
ToolRow ConversionTargetRow(const char* name, const char* target, const char* success = "共有") {
  ToolRow row = PointRow(name, "cass_points", kCass, "points.dat", Conversion("CASS", target),
                         {ConversionOutputOf("CASS", target, {})}, success, kFifthMayBeEmpty);
  row.window = "nikoncode";
  row.modes = CoordinateConversionModesOf(QLatin1StringView("CASS"), QLatin1StringView(target));
  // The EPW98 .cor points, fields separated by blanks: read back as the zone change and the rotation
  // read them, the missing elevation written as the layout's 9999.999 (the code goes to the group's
  // header line).
  if (QLatin1StringView(target) == QLatin1StringView("Epwcan2003")) {
    const char* file = qstrdup(row.outputs.front().toUtf8().constData());
    return ReadsBack(std::move(row), kCassPoints,
                     {{.file = file, .layout = "cor", .missing = "9999.999", .codes = false, .fields = "name,E,N,H"}});
  }
  return NothingToReadBack(std::move(row), "its target's layout has no reader in the read-back test");
}

// ---- The extracting targets and the ranges of points ----

// A row of `seed` converted from CASS points into the extracting target `target`: it writes only the
// points of its code, so its seed is CASS points of that code, a layout of their own (`layout`, rows of
// one layout share their seed), each line of which the target extracts: a file cut after any line still
// holds a point to extract. `typed` puts the custom code into its box where the target asks for one.
ToolRow ExtractionRow(const char* target, const char* layout, const char* seed, ConversionTyped typed = {}) {
  ToolRow row = PointRow(qstrdup((QByteArray("conversion_extract_") + target).constData()), layout, seed, "points.dat",
                         Conversion("CASS", target, "out.dat", typed), {ConversionOutputOf("CASS", target, typed)}, "共有",
                         kFifthMayBeEmpty);
  row.window = "nikoncode";
  row.modes = CoordinateConversionModesOf(QLatin1StringView("CASS"), QLatin1StringView(target));
  return row;
}

// CASS points all of the code `code`, the second point's elevation left empty: the seed of an
// extraction, and its points as the outputs give them back.
struct CodedPoints {
  const char* seed;
  const char* points;
};
CodedPoints PointsOfCode(const char* code) {
  const QByteArray points =
      QByteArray("1,") + code + ",712401.425,5283914.058,96.6\n2," + code + ",712501.425,5283814.058,";
  return {qstrdup(points + "\n"), qstrdup(points)};
}
// The section ends, and a section's title (code n) before the toe its target writes under the title's
// name.
constexpr const char* kSectionEnds = "1,hz,712401.425,5283914.058,96.6\n2,hy,712501.425,5283814.058,\n";
constexpr const char* kTitleLeftToe = "100,n,712401.425,5283914.058,96.6\n1,zpj,712501.425,5283814.058,\n";
constexpr const char* kTitleRightToe = "100,n,712401.425,5283914.058,96.6\n1,ypj,712501.425,5283814.058,\n";

// The range of points by name (摘横断面点, 提取单一纵断): from the point typed as its start (Text6) to the
// one typed as its end (Text7), "1".."2" on the CASS points. Its points are found by their names, so a
// name changed is a range not found: the ranges are a layout of their own, whose first name is no
// station to put another in place of, and a prefixed point is another name, which the prefix property
// types prefixed too (ToolRow::pointRange).
ToolRow PointRangeRow(const char* name, const char* target, const char* success) {
  ToolRow row = PointRow(name, "cass_points_range", kCass, "points.dat", {}, {ConversionOutputOf("CASS", target, {})},
                         success, kFifthMayBeEmpty);
  row.run = [target](AppState& s, Ui& ui, const ToolJob& t) {
    Conversion("CASS", target, "out.dat", [&t](CoordinateConversionBoxes& b) {
      b.StartStationText = t.start.isEmpty() ? QStringLiteral("1") : t.start;
      b.EndStationText = t.end.isEmpty() ? QStringLiteral("2") : t.end;
    })(s, ui, t);
  };
  row.pointRange = {QStringLiteral("1"), QStringLiteral("2")};
  row.readBackStations = {};
  row.window = "nikoncode";
  row.modes = CoordinateConversionModesOf(QLatin1StringView("CASS"), QLatin1StringView(target));
  return row;
}

// The extraction of the code `code` into `target`: its points given back by its one output.
ToolRow ExtractsPoints(const char* target, const char* layout, const char* code, ConversionTyped typed = {}) {
  const CodedPoints p = PointsOfCode(code);
  ToolRow row = ExtractionRow(target, layout, p.seed, std::move(typed));
  const char* file = qstrdup(row.outputs.front().toUtf8().constData());
  return ReadsBack(std::move(row), p.points, {CassOut(file)});
}

std::vector<ToolRow> ExtractionRows() {
  const ConversionTyped customCode = [](CoordinateConversionBoxes& b) { b.CustomCodeText = QStringLiteral("zk"); };
  return {
      ExtractsPoints("name_w", "cass_points_n", "n"),
      ExtractsPoints("name", "cass_points_n", "n"),
      ExtractsPoints("zk", "cass_points_zk", "zk"),
      // The custom code typed as the bore holes' code: the same points, into a file named by it.
      ExtractsPoints("selfcode", "cass_points_zk", "zk", customCode),
      ExtractsPoints("zpj", "cass_points_zpj", "zpj"),
      ExtractsPoints("zypj", "cass_points_zpj", "zpj"),
      ExtractsPoints("ypj", "cass_points_ypj", "ypj"),
      ExtractsPoints("m", "cass_points_m", "m"),
      NothingToReadBack(ExtractionRow("cs", "cass_points_hz_hy", kSectionEnds),
                        "an end point is written named by its name and code, under its section's title"),
      NothingToReadBack(ExtractionRow("zpj_zhdaitidiaohao", "cass_points_n_zpj", kTitleLeftToe),
                        "the toe is written under its section's title, the title itself not"),
      NothingToReadBack(ExtractionRow("ypj_zhdaitidiaohao", "cass_points_n_ypj", kTitleRightToe),
                        "the toe is written under its section's title, the title itself not"),
      ReadsBack(PointRangeRow("conversion_range_hdm", "hdm", "完成横断面坐标数据提取"), kCassPoints, {CassOut()}),
      NothingToReadBack(PointRangeRow("conversion_range_dyzd", "dyzd", "提取中心桩号与高程完成"),
                        "a profile line joins each point's name and code into its station"),
  };
}

// The targets that write every point read. The adjustment file is a mode without a row yet
// (tests/properties/window_rows_test.cpp says why).
std::vector<ToolRow> ConversionTargetRows() {
  std::vector<ToolRow> rows;
  for (const char* target : {"CASSchange", "CGPM", "HCRTK_fangyang", "cass_fy", "zhd", "zhdtsk", "Epwcan2003", "GPS72CSV",
                             "GPS72CSV_zh", "zd", "zd_b"}) {
    rows.push_back(ConversionTargetRow(qstrdup((QByteArray("conversion_to_") + target).constData()), target));
  }
  rows.push_back(ConversionTargetRow("conversion_to_cass-name", "cass-name", kConverted));
  // The water level typed (H(m) =) and the depths signed in the codes.
  ToolRow level = PointRow("conversion_water_level", "cass_points", kCass, "points.dat",
                           Conversion("biaozhun-water", "cass", "out.dat",
                                      [](CoordinateConversionBoxes& b) { b.ShiftHText = QStringLiteral("100"); }),
                           {QStringLiteral("out(标高减水深).dat")}, kConverted, kFifthMayBeEmpty);
  level.window = "nikoncode";
  level.modes = CoordinateConversionModesOf(QLatin1StringView("biaozhun-water"), QLatin1StringView("cass"));
  rows.push_back(NothingToReadBack(std::move(level), "its elevations are the water level's, not the points'"));
  return rows;
}

// ---- The calculators: their input is typed into their window's boxes, their results shown in boxes ----

constexpr const char* kTypedIn = "a calculator: the point or the readings are typed into its window's boxes";
constexpr const char* kShownInBoxes = "the results are shown in the window's boxes: no file is written";

// A row of the calculator window `window`: its run types the boxes, makes the job with the window's
// job function and runs the worker; a clean run shows `shows` in the window's result boxes.
ToolRow TypedInBoxes(const char* name, const char* window, Run run, QStringList shows) {
  return {.name = name,
          .window = window,
          .inputIsBoxes = kTypedIn,
          .shows = std::move(shows),
          .run = std::move(run),
          .readBackStations = {}};
}

// What the window shows in its result boxes after OK.
void Show(const ToolJob& t, QStringList texts) {
  if (t.resultBoxes) *t.resultBoxes = std::move(texts);
}

// The single-point projection window (gstyzfs) as a user leaves it on its worked example: meridian
// 129, y with 500 km (Option5), B and L typed forward on the 1954 system, or N and E inverse on the
// 1980 system, each named by the window's captions. Its result boxes: Text3 and Text4.
Run SingleProjection(bool inverse) {
  return [inverse](AppState&, Ui& ui, const ToolJob& t) {
    const BoxControls<SingleProjectionBoxes>& c = SingleProjectionControls();
    SingleProjectionBoxes b;
    b.firstName = inverse ? QStringLiteral("N") : QStringLiteral("B");  // the known boxes' captions
    b.secondName = inverse ? QStringLiteral("E") : QStringLiteral("L");
    Choose(c, b, inverse ? "Option2" : "Option1");
    Choose(c, b, inverse ? "Option4" : "Option3");
    Choose(c, b, "Option5");
    TypeText(c, b, "Text5", QStringLiteral("129"));
    TypeText(c, b, "Text1", inverse ? QStringLiteral("5283914.058") : QStringLiteral("46.352857632"));
    TypeText(c, b, "Text2", inverse ? QStringLiteral("712401.425") : QStringLiteral("130.523768226"));
    TypeInto(t, b);
    const Made<SingleProjectionJob> made = MakeSingleProjectionJob(b);
    if (!made.shownTo(ui)) return;
    const ProjectionBoxes shown = ProjectSinglePoint(made.job());
    if (!shown.refusal.isEmpty()) {
      ui.message(shown.refusal, Buttons::Ok, Icon::Critical, ProjectionRefusalTitle(made.job().inverse));
    }
    Show(t, {shown.first, shown.second});
  };
}

// The single-point zone change window (hd92) as a user leaves it on its example 5 (Command10): the
// point 测区RTK1 from meridian 129 (a 6° zone) to 132 (a 3° zone), y with 500 km, on the formula set
// `system`, and where `report` the report box out.hdb in the output folder with 形成计算报告 ticked.
// Its result boxes: Text7, Text8, Text13, Text15, Text16 (into the second zone) and Text11, Text12,
// Text17, Text18 (back into the first).
Run SingleZoneChange(SingleZoneSystem system, bool report) {
  return [system, report](AppState&, Ui& ui, const ToolJob& t) {
    const BoxControls<SingleZoneChangeBoxes>& c = SingleZoneChangeControls();
    SingleZoneChangeBoxes b;
    b.system = SingleZoneSystem::None;
    TypeText(c, b, "Text1", QStringLiteral("129"));
    TypeText(c, b, "Text2", QStringLiteral("132"));
    TypeText(c, b, "Text3", QStringLiteral("5283914.058"));
    TypeText(c, b, "Text4", QStringLiteral("712401.425"));
    TypeText(c, b, "Text9", QStringLiteral("6"));
    TypeText(c, b, "Text10", QStringLiteral("3"));
    TypeText(c, b, "Text14", QStringLiteral("测区RTK1"));
    TypeText(c, b, "Text19", report ? t.outDir + QStringLiteral("/out.hdb") : QString());
    Choose(c, b, system == SingleZoneSystem::Series54 ? "Option4" : system == SingleZoneSystem::Numeric54 ? "Option1" : "Option5");
    Choose(c, b, "Option2");
    Tick(c, b, "Check1", report);
    TypeInto(t, b);
    const Made<SingleZoneChangeJob> made = MakeSingleZoneChangeJob(b);
    if (!made.shownTo(ui)) return;
    const ZoneChangeOutcome out = ChangeZoneOfPoint(made.job(), ui);
    const ZoneChangeBoxes& r = out.boxes;
    QStringList shown;
    for (const QString& text : {r.north, r.east, r.convergence, r.latitude, r.longitude}) {
      shown << (out.firstPass ? text : QString());
    }
    for (const QString& text : {r.checkNorth, r.checkEast, r.checkLatitude, r.checkLongitude}) {
      shown << (out.secondPass ? text : QString());
    }
    Show(t, shown);
  };
}

// The i-angle window (ijisuan) as a user leaves it on its worked example: D1 6.8 m, D2 40.3 m, the
// readings 1484.2 and 1487.8 at I1, 1510.8 and 1516.8 at I2. Its result boxes: Text7, Text8, Label11
// and Label9.
Run IAngle() {
  return [](AppState&, Ui& ui, const ToolJob& t) {
    const BoxControls<IAngleBoxes>& c = IAngleControls();
    IAngleBoxes b;
    for (const auto& [name, text] : {std::pair{"Text1", "6.8"}, {"Text2", "40.3"}, {"Text3", "1484.2"}, {"Text4", "1487.8"},
                                     {"Text5", "1510.8"}, {"Text6", "1516.8"}}) {
      TypeText(c, b, name, QString::fromLatin1(text));
    }
    TypeInto(t, b);
    const Made<IAngleInputs> made = MakeIAngleJob(b);
    if (!made.shownTo(ui)) return;
    const std::optional<IAngleTexts> r = ComputeIAngle(made.job());
    if (!r) {
      ui.message(kIAngleOutOfRange, Buttons::Ok, Icon::Critical, kIAngleTitle);
      return;
    }
    Show(t, {r->h1, r->h2, r->delta, r->iAngle});
  };
}

std::vector<ToolRow> CalculatorRows() {
  const std::vector<BoxDomain> projectionBoxes = DeclaredBoxDomains(SingleProjectionBoundedBoxes());
  const std::vector<BoxDomain> zoneBoxes = DeclaredBoxDomains(SingleZoneChangeBoundedBoxes());
  ToolRow zoneReport = TypedInBoxes("single_zone_change_report", "hd92",
                                    SingleZoneChange(SingleZoneSystem::Numeric80, true),
                                    {"5280053.372", "487043.379", "-0°07′38.9131″", "47°39′16.9768″",
                                     "131°49′39.0919″", "5283914.0586", "712401.4253", "47°39′16.9768″",
                                     "131°49′39.0919″"});
  zoneReport.outputs = {QStringLiteral("out.hdb")};
  return {
      NothingToReadBack(WithBoxes(TypedInBoxes("single_projection_forward", "gstyzfs", SingleProjection(false),
                                               {"5163613.069", "643853.378"}),
                                  projectionBoxes),
                        kShownInBoxes),
      NothingToReadBack(WithBoxes(TypedInBoxes("single_projection_inverse", "gstyzfs", SingleProjection(true),
                                               {"47°39′16.9768″", "131°49′39.0919″"}),
                                  projectionBoxes),
                        kShownInBoxes),
      // The pocket series writes no report.
      NothingToReadBack(WithBoxes(TypedInBoxes("single_zone_change_series", "hd92",
                                               SingleZoneChange(SingleZoneSystem::Series54, false),
                                               {" 5280053.56", " 487036.229", "-0°07′39.14587″", "47°39′14.05199″",
                                                "131°49′38.76901″", " 5283914.058", " 712401.425", "47°39′14.05199″",
                                                "131°49′38.76901″"}),
                                  zoneBoxes),
                        kShownInBoxes),
      // The report names the point it was given.
      ReadsBack(WithBoxes(std::move(zoneReport), zoneBoxes), "测区RTK1", {ReportOut("out.hdb")}),
      NothingToReadBack(TypedInBoxes("i_angle", "ijisuan", IAngle(), {"-3.6", "-6.0", "-1.2", "-8.15"}), kShownInBoxes),
  };
}

}  // namespace

std::vector<ToolRow> CoordinateRows() {
  const QStringList zoneOut = {QStringLiteral("out.dat")};
  const QStringList inverseOut = {QStringLiteral("out(反算).txt"), QStringLiteral("out(反算)(反算报告).fsb")};
  const QStringList forwardOut = {QStringLiteral("out.txt"), QStringLiteral("out(正算报告).zsb")};
  const QStringList conversionOut = {QStringLiteral("out.dat")};
  std::vector<ToolRow> rows = {
      // The zone change and the inverse projection read the same plane layouts: name, N, E (cg and
      // pm), with an elevation (cb and xb), with an elevation and a code (RTK and ism).
      // The coordinates projected ("*": not compared here); names, codes and elevations carried over.
      ReadsBack(WithBoxes(InWindow("hdddjs", PointRow("zone_change_cg", "plane_ne", kPlaneNe, "points.txt",
                                   ZoneChange("Option1", "Option5"), zoneOut, "点进行换带")),
                          DeclaredBoxDomains(MultiZoneBoundedBoxes())),
                kPlanePoints, {PointsOut("out.dat", "name,*,*")}),
      ReadsBack(WithBoxes(InWindow("gstyfs", PointRow("inverse_projection_pm", "plane_ne", kPlaneNe, "points.txt",
                                   Inverse("Option1"), inverseOut, "个点数据反算")),
                          DeclaredBoxDomains(InverseBoundedBoxes())),
                kPlanePoints, {PointsOut("out(反算).txt", "name,*,*,H"), ReportOut("out(反算)(反算报告).fsb")}),
      ReadsBack(InWindow("hdddjs", PointRow("zone_change_cb", "plane_neh", kPlaneNeh, "points.txt",
                         ZoneChange("Option3", "Option7"), zoneOut, "点进行换带",
                         kFourthMayBeEmpty)),
                kPlaneHeightPoints, {PointsOut("out.dat", "name,*,*,H")}),
      ReadsBack(InWindow("gstyfs", PointRow("inverse_projection_xb", "plane_neh", kPlaneNeh, "points.txt",
                         Inverse("Option2"), inverseOut,
                         "个点数据反算", kFourthMayBeEmpty)),
                kPlaneHeightPoints, {PointsOut("out(反算).txt", "name,*,*,H"), ReportOut("out(反算)(反算报告).fsb")}),
      ReadsBack(InWindow("hdddjs", PointRow("zone_change_cass", "cass_points", kCass, "points.dat",
                         ZoneChange("Option4", "Option10"), zoneOut,
                         "点进行换带", kFifthMayBeEmpty)),
                kCassPoints, {PointsOut("out.dat", "name,code,*,*,H")}),
      ReadsBack(InWindow("gstyfs", PointRow("inverse_projection_cass", "cass_points", kCass, "points.dat",
                         Inverse("Option3"), inverseOut,
                         "个点数据反算", kFifthMayBeEmpty)),
                kCassPoints, {PointsOut("out(反算).txt", "name,*,*,H"), ReportOut("out(反算)(反算报告).fsb")}),
      ReadsBack(InWindow("hdddjs", PointRow("zone_change_rtk", "plane_neh_code", kPlaneNehCode, "points.txt",
                         ZoneChange("Option8", "Option9"), zoneOut,
                         "点进行换带", kFourthMayBeEmpty)),
                kPlaneCodePoints, {PointsOut("out.dat", "name,*,*,H,code")}),
      ReadsBack(InWindow("gstyfs", PointRow("inverse_projection_ism", "plane_neh_code", kPlaneNehCode, "points.txt",
                         Inverse("Option4"), inverseOut,
                         "个点数据反算", kFourthMayBeEmpty)),
                kPlaneCodePoints, {PointsOut("out(反算).txt", "name,*,*,H"), ReportOut("out(反算)(反算报告).fsb")}),
      // The inverse projection's other rows and systems: L, B on the 1980 system; B, L without the
      // report; B, L, H on the 1980 system.
      ReadsBack(InWindow("gstyfs", PointRow("inverse_projection_lb", "plane_ne", kPlaneNe, "points.txt",
                                            Inverse("Option1", "Option11", "Option8"), inverseOut, "个点数据反算")),
                kPlanePoints, {PointsOut("out(反算).txt", "name,*,*"), ReportOut("out(反算)(反算报告).fsb")}),
      ReadsBack(InWindow("gstyfs", PointRow("inverse_projection_bl", "plane_ne", kPlaneNe, "points.txt",
                                            Inverse("Option1", "Option13", "Option7", false),
                                            {QStringLiteral("out(反算).txt")}, "个点数据反算")),
                kPlanePoints, {PointsOut("out(反算).txt", "name,*,*")}),
      ReadsBack(InWindow("gstyfs", PointRow("inverse_projection_blh", "plane_neh", kPlaneNeh, "points.txt",
                                            Inverse("Option2", "Option14", "Option8"), inverseOut, "个点数据反算",
                                            kFourthMayBeEmpty)),
                kPlaneHeightPoints, {PointsOut("out(反算).txt", "name,*,*,H"), ReportOut("out(反算)(反算报告).fsb")}),
      // The zone change on the 1980 system with its report, which goes beside the input: the input is
      // kept among the outputs.
      [&] {
        ToolRow row = PointRow("zone_change_report", "cass_points", kCass, "points.dat",
                               ZoneChange("Option4", "Option10", "Option15", true),
                               {QStringLiteral("out.dat"), QStringLiteral("points(多点换带报告).hdb")}, "点进行换带",
                               kFifthMayBeEmpty);
        row.inputInOutputFolder = true;
        return ReadsBack(InWindow("hdddjs", std::move(row)), kCassPoints,
                         {PointsOut("out.dat", "name,code,*,*,H"), ReportOut("points(多点换带报告).hdb")});
      }(),
      // The forward projection (1954) of B, L, H points into the same layout, no report.
      ReadsBack(InWindow("gstyzs", PointRow("forward_projection_xb", "geodetic_points", "1,46.35,129.5,96.6\n2,45.3,128.3,90\n", "points.txt",
               Forward("Option1", "Option7", "Option8", false),
               {QStringLiteral("out.txt")}, "个点数据正算")),
                "1,,*,*,96.6\n2,,*,*,90", {PointsOut("out.txt", "name,*,*,H", 0.005)}),
      // The forward projection's layouts without an elevation: B, L (pm) and L, B (nlb).
      ReadsBack(WithBoxes(InWindow("gstyzs", PointRow("forward_projection_pm", "geodetic_bl", "1,46.35,129.5\n2,45.3,128.3\n",
                                   "points.txt", Forward("Option10", "Option4", "Option5"),
                                   forwardOut, "个点数据正算")),
                          DeclaredBoxDomains(ForwardBoundedBoxes())),
                "1,,*,*,\n2,,*,*,", {PointsOut("out.txt", "name,*,*"), ReportOut("out(正算报告).zsb")}),
      ReadsBack(InWindow("gstyzs", PointRow("forward_projection_nlb", "geodetic_lb", "1,129.5,46.35\n2,128.3,45.3\n", "points.txt",
                         Forward("Option10", "Option14", "Option5"),
                         forwardOut, "个点数据正算")),
                "1,,*,*,\n2,,*,*,", {PointsOut("out.txt", "name,*,*"), ReportOut("out(正算报告).zsb")}),
      // The pocket series into CASS rows (name, empty code, E, N, H), with its report.
      ReadsBack(InWindow("gstyzs", PointRow("forward_projection_cass", "geodetic_points", "1,46.35,129.5,96.6\n2,45.3,128.3,90\n",
                                            "points.txt", Forward("Option9", "Option7", "Option6"), forwardOut, "个点数据正算")),
                "1,,*,*,96.6\n2,,*,*,90",
                {PointsOut("out.txt", "name,code,*,*,H", 0.005), ReportOut("out(正算报告).zsb")}),
      // The coordinate conversion, a row a reader (the target, CASS points, is the same for all): the
      // readers of the plane layouts above, and layouts of their own.
      ReadsBack(PointRow("conversion_cass", "cass_points", kCass, "points.dat", Conversion("CASS"), conversionOut, kConverted,
                         kFifthMayBeEmpty),
                kCassPoints, {CassOut()}),
      ReadsBack(PointRow("conversion_water_depth", "cass_points", kCass, "points.dat", Conversion("dat_water"),
                         {QStringLiteral("out(已减水深).dat")}, kConverted, kFifthMayBeEmpty),
                kCassPoints, {CassOut("out(已减水深).dat")}),
      ReadsBack(PointRow("conversion_ne", "plane_ne", kPlaneNe, "points.txt", Conversion("xibuzb1"), conversionOut, kConverted),
                kPlanePoints, {CassOut()}),
      ReadsBack(PointRow("conversion_neh", "plane_neh", kPlaneNeh, "points.txt", Conversion("xibuzb2"), conversionOut, kConverted,
                         kFourthMayBeEmpty),
                kPlaneHeightPoints, {CassOut()}),
      ReadsBack(PointRow("conversion_zhd", "plane_neh_code", kPlaneNehCode, "points.txt", Conversion("zhd"), conversionOut,
                         kConverted, kFourthMayBeEmpty),
                kPlaneCodePoints, {CassOut()}),
      // The S750 list's fields after the elevation are no code.
      ReadsBack(PointRow("conversion_s750", "plane_neh_code", kPlaneNehCode, "points.txt", Conversion("s750"),
                         {QStringLiteral("out(标准).dat")}, kConverted, kFourthMayBeEmpty),
                kPlaneHeightPoints, {CassOut("out(标准).dat")}),
      ReadsBack(PointRow("conversion_en", "plane_en", kPlaneEn, "points.txt", Conversion("xibuzb3"), conversionOut, kConverted),
                kPlanePoints, {CassOut()}),
      // The readers of layouts of their own: the Sokkia records (fields the reader passes over are
      // no number fields of it), CASS points with a depth column, the handheld's waypoints and
      // tracks (English and Chinese), CASS points taken in pairs into a line library, and the line
      // library split into CASS points.
      ReadsBack(SokkiaRow(), kCassPoints, {CassOut()}),
      // The elevation less the depth.
      ReadsBack(PointRow("conversion_depth_column", "cass_depth",
                         "1,dx,712401.425,5283914.058,96.6,1.5\n2,dx,712501.425,5283814.058,90,2\n", "points.dat",
                         Conversion("datdeep"), {QStringLiteral("out(已减水深).dat")}, kConverted),
                "1,dx,712401.425,5283914.058,95.1\n2,dx,712501.425,5283814.058,88", {CassOut("out(已减水深).dat")}),
      ReadsBack(Named(PointRow("conversion_gps72", "gps72_waypoints",
                               "W,1,a,b,712401.425,5283914.058,96.6,x\nW,2,a,b,712501.425,5283814.058,,x\n", "points.txt",
                               Conversion("GPS72"), conversionOut, kConverted, {{1, 7}, {2, 7}}),
                      2),
                kPlaneHeightPoints, {CassOut()}),
      ReadsBack(PointRow("conversion_gps72_zw", "gps72_waypoints_zw",
                         "1,a,b,712401.425,5283914.058,96.6,x\n2,a,b,712501.425,5283814.058,,x\n", "points.txt",
                         Conversion("GPS72_zw"), conversionOut, kConverted, {{1, 6}, {2, 6}}),
                kPlaneHeightPoints, {CassOut()}),
      // The track points carry no elevation: the layout writes its sentinel 99.99.
      [] {
        ToolRow row = PointRow("conversion_gps72_track", "gps72_track", "1,712401.425,5283914.058,x\n2,712501.425,5283814.058,x\n",
                               "points.txt", Conversion("GPS72_jd"), {QStringLiteral("out.dat")}, kConverted);
        ReadBackOutput out = CassOut();
        out.missing = "99.99";
        return ReadsBack(std::move(row), kPlanePoints, {out});
      }(),
      ReadsBack(PointRow("conversion_gps72_track_zw", "gps72_track_zw",
                         "1,a,b,96.6,c,d,e,f,g,h,i,j,712401.425,5283914.058\n2,a,b,,c,d,e,f,g,h,i,j,712501.425,5283814.058\n",
                         "points.txt", Conversion("GPS72_hj"), conversionOut, kConverted, {{1, 4}, {2, 4}}),
                kPlaneHeightPoints, {CassOut()}),
      // Two points a line: "@code,-,1,0,0," then name, "-", N, E and the constant "0.000" of each
      // (the layout holds no elevation).
      ReadsBack(PointRow("conversion_cass_pairs", "cass_points", kCass, "points.dat", Conversion("CASS", "SaveHCLineK"),
                         {QStringLiteral("out(库).lns")}, "华测直线库", kFifthMayBeEmpty),
                kCassPoints, {{.file = "out(库).lns", .layout = "lns", .distance = 0.0005, .elevation = 0.0005, .fields = "lns"}}),
      ReadsBack(Named(PointRow("conversion_line_library", "line_library",
                               "@R1,-,1,0.000,0.000,1,-,5283914.058,712401.425,96.6,2,-,5283814.058,712501.425,\n",
                               "lines.lns", Conversion("OpenHCLine", "cass"), {QStringLiteral("out(分解).dat")},
                               "分解直线库", {{1, 10}, {1, 15}}, {{1, 3}, {1, 4}, {1, 5}}),
                      6, 11),
                "1,R1,712401.425,5283914.058,96.6\n2,R1,712501.425,5283814.058,", {CassOut("out(分解).dat")}),
      ReadsBack(ConversionGps72TextRow(), "1,,712401.425,5283914.058,96.6\n2,,712501.425,5283814.058,90", {CassOut()}),
      // The conversion's section forms.
      // The BEGIN header holds the mileage: the target writes its standard station, no prefix.
      ReadsBack(ConversionBeginRow(), kVerticalSections, {{.file = "out(zh).txt", .layout = "vertical", .prefix = false}}),
      ReadsBack(ConversionDistanceCodeRow(), "0+100: -5.2 81.20 ZDM; 0 82.45 DX; 12.3 82.10\n0+150: -5 80; 0 81",
                {{.file = "out.dat", .layout = "vertical"}}),
      // The road file holds no codes; its values are written to the millimetre.
      ReadsBack(ConversionRoadRow(), "0+100: -5.5 118.38; 0 118.01; 6.2 117.72\n0+150: -3 117.5; 2 117.6",
                {{.file = "out.nrl", .layout = "nrl", .distance = 0.0005, .elevation = 0.0005, .codes = false}}),
      // The rotation by two common points (their boxes checked by the window: coincident points are
      // refused there, issue 101) of the CASS and .cor points, and the zone change of .cor points.
      ReadsBack(InWindow("zbxzh", PointRow("rotation_cass", "cass_points", kCass, "points.dat",
                         Rotation(RotationFormat::Cass), {QStringLiteral("out.dat")},
                         "旋转完成", kFifthMayBeEmpty)),
                kCassPoints, {PointsOut("out.dat", "name,code,*,*,H")}),
      ReadsBack(InWindow("zbxzh", CorRow("rotation_cor", Rotation(RotationFormat::Cor), "旋转完成")), kCorPoints, {CorOut()}),
      // Its second meridian's box takes only the meridians of 3° zones: the y it writes carries the
      // zone number (130.5, near the points, would be computed and written as zone 43.5).
      ReadsBack(WithBoxes(InWindow("hdddjs", CorRow("zone_change_cor", ZoneChange("Option2", "Option6", "Option14"), "数据存盘")),
                          CorZoneBoxes()),
                kCorPoints, {CorOut()}),
      // The angle-unit window's file of points with two angles, into degrees, minutes and seconds.
      // The two angles (as E and N here) in degrees, minutes and seconds.
      ReadsBack(InWindow("jiaodudanwei", PointRow("angle_file", "angle_points", "1,131.5,46.5\n2,120.25,30\n", "angles.txt",
               [](AppState&, Ui& ui, const ToolJob& t) {
                 const BoxControls<AngleFileBoxes>& c = AngleFileControls();
                 AngleFileBoxes b;
                 TypeText(c, b, "Text5", t.input);
                 TypeText(c, b, "Text6", t.outDir + QStringLiteral("/out.txt"));
                 TypeInto(t, b);
                 const Made<AngleFileJob> made = MakeAngleFileJob(b);
                 if (made.shownTo(ui)) ConvertAngleFileToDms(made.job(), ui);
               },
               {QStringLiteral("out.txt")}, "个点角度单位互算")),
                "1,,131.5,46.5,\n2,,120.25,30,",
                {{.file = "out.txt", .layout = "dms", .distance = 1e-6, .elevation = 1e-6, .fields = "name,E,N"}}),
      // The alignment window's modes on one route of CASS points (the turning-point table, the
      // boundary points with and without their table, the curve elements and the curves with their
      // whole stations), and its plane layouts on the seeds of the tools above that read them.
      // The route's points come back in the tables (X the northing, Y the easting, the stake's top
      // height last) and in the point file of the route, whose stations between them are computed:
      // no elevation was measured there.
      ReadsBack(WithBoxes(AlignmentRow("alignment_polyline", "alignment_dat", kRoute, "DAT", "zhixian_csv", "共反算折角点数"),
                          AlignmentIntervalBoxes(false)),
                kRoutePoints, {RouteTableOut("2|name,-,-,-,N,E,H"), RouteFileOut()}),
      ReadsBack(AlignmentRow("alignment_boundary", "alignment_dat", kRoute, "DAT", "jiezhidian_csv", "共连接界址点点数"),
                kRoutePoints, {RouteTableOut("2|name,N,E")}),
      NothingToReadBack(AlignmentRow("alignment_boundary_line", "alignment_dat", kRoute, "DAT", "line", "共连接界址点点数"),
                        "the boundary points drawn without their table: the table file holds its headings only"),
      ReadsBack(AlignmentRow("alignment_curves", "alignment_dat", kRoute, "DAT", "quxian_csv", "共有折角"), kRoutePoints,
                {RouteTableOut("2|name,-,-,-,-,-,-,-,N,E,H")}),
      // Point 2 carries the curve ("r20"): the route passes by it, from its ZY to its YZ.
      ReadsBack(WithBoxes(AlignmentRow("alignment_curve_stations", "alignment_dat", kRoute, "DAT", "zxhexianTJZH", "共有折角"),
                          AlignmentIntervalBoxes(true)),
                kRoutePoints, {RouteTableOut("2|name,-,-,-,-,-,-,-,N,E,H"), RouteFileOut("2")}),
      ReadsBack(AlignmentRow("alignment_polyline_ne", "plane_ne", kPlaneNe, "DNE", "zhixian_csv", "共反算折角点数"), kPlanePoints,
                {RouteTableOut("2|name,-,-,-,N,E,H"), RouteFileOut()}),
      ReadsBack(AlignmentRow("alignment_boundary_en", "plane_en", kPlaneEn, "DEN", "jiezhidian_csv", "共连接界址点点数"),
                kPlanePoints, {RouteTableOut("2|name,N,E")}),
      // Each layout and drawing of the window: both sides, the left, the right, with the temporary lines
      // from two widths a point and without them from one.
      ReadsBack(LandOccupationRow("land_occupation", "Option1", "Option6"), kLandPoints, {LandCentreOut()}),
      ReadsBack(LandOccupationRow("land_occupation_left", "Option1", "Option7"), kLandPoints, {LandCentreOut()}),
      ReadsBack(LandOccupationRow("land_occupation_right", "Option1", "Option8"), kLandPoints, {LandCentreOut()}),
      ReadsBack(LandOccupationRow("land_occupation_one", "Option2", "Option9"), kLandPoints, {LandCentreOut()}),
      ReadsBack(LandOccupationRow("land_occupation_one_left", "Option2", "Option10"), kLandPoints, {LandCentreOut()}),
      ReadsBack(LandOccupationRow("land_occupation_one_right", "Option2", "Option16"), kLandPoints, {LandCentreOut()}),
  };
  // The coordinate conversion's rows are runs of its window (Conversion: its job function), each of
  // the modes of its source and target.
  const std::map<QByteArray, std::pair<const char*, const char*>> words = {
      {"conversion_cass", {"CASS", "cass"}},
      {"conversion_water_depth", {"dat_water", "cass"}},
      {"conversion_ne", {"xibuzb1", "cass"}},
      {"conversion_neh", {"xibuzb2", "cass"}},
      {"conversion_zhd", {"zhd", "cass"}},
      {"conversion_s750", {"s750", "cass"}},
      {"conversion_en", {"xibuzb3", "cass"}},
      {"conversion_sokkia", {"sokia", "cass"}},
      {"conversion_depth_column", {"datdeep", "cass"}},
      {"conversion_gps72", {"GPS72", "cass"}},
      {"conversion_gps72_zw", {"GPS72_zw", "cass"}},
      {"conversion_gps72_track", {"GPS72_jd", "cass"}},
      {"conversion_gps72_track_zw", {"GPS72_hj", "cass"}},
      {"conversion_cass_pairs", {"CASS", "SaveHCLineK"}},
      {"conversion_line_library", {"OpenHCLine", "cass"}},
      {"conversion_gps72_text", {"GPS72TXT", "cass"}},
      {"conversion_begin", {"begin", "gobegin"}},
      {"conversion_distance_code", {"ty_jugaochengdaima", "ty_juligaocheng"}},
      {"conversion_road", {"huacertk", "huacertk"}},
  };
  for (ToolRow& row : rows) {
    if (!QByteArray(row.name).startsWith("conversion_")) continue;
    row.window = "nikoncode";
    const auto [source, target] = words.at(QByteArray(row.name));
    row.modes = CoordinateConversionModesOf(QLatin1StringView(source), QLatin1StringView(target));
  }
  // The projection and zone change windows' rows run the modes of their options (InverseWindowModes,
  // ForwardWindowModes, MultiZoneWindowModes).
  const std::map<QByteArray, std::vector<const char*>> inverseModes = {
      {"inverse_projection_pm", {"reader_ne", "writer_lbh", "system_54", "with_report"}},
      {"inverse_projection_xb", {"reader_neh", "writer_lbh", "system_54", "with_report"}},
      {"inverse_projection_cass", {"reader_cass", "writer_lbh", "system_54", "with_report"}},
      {"inverse_projection_ism", {"reader_ism", "writer_lbh", "system_54", "with_report"}},
      {"inverse_projection_lb", {"reader_ne", "writer_lb", "system_80", "with_report"}},
      {"inverse_projection_bl", {"reader_ne", "writer_bl", "system_54", "without_report"}},
      {"inverse_projection_blh", {"reader_neh", "writer_blh", "system_80", "with_report"}},
      {"forward_projection_xb", {"reader_blh", "writer_height", "system_54", "without_report"}},
      {"forward_projection_pm", {"reader_bl", "writer_plain", "system_80", "with_report"}},
      {"forward_projection_nlb", {"reader_lb", "writer_plain", "system_80", "with_report"}},
      {"forward_projection_cass", {"reader_blh", "writer_cass", "system_54pc", "with_report"}},
      {"zone_change_cg", {"reader_cg", "writer_cg", "system_54", "without_report"}},
      {"zone_change_cb", {"reader_cb", "writer_cb", "system_54", "without_report"}},
      {"zone_change_cass", {"reader_cass", "writer_cass", "system_54", "without_report"}},
      {"zone_change_rtk", {"reader_rtk", "writer_rtk", "system_54", "without_report"}},
      {"zone_change_cor", {"reader_cor", "writer_cor", "system_54pc", "without_report"}},
      {"zone_change_report", {"reader_cass", "writer_cass", "system_80", "with_report"}},
      {"rotation_cass", {"cass"}},
      {"land_occupation", {"reader_two_widths", "both_sides_two_lines"}},
      {"land_occupation_left", {"reader_two_widths", "left_two_lines"}},
      {"land_occupation_right", {"reader_two_widths", "right_two_lines"}},
      {"land_occupation_one", {"reader_one_width", "both_sides_one_line"}},
      {"land_occupation_one_left", {"reader_one_width", "left_one_line"}},
      {"land_occupation_one_right", {"reader_one_width", "right_one_line"}},
      {"rotation_cor", {"cor"}},
  };
  for (ToolRow& row : rows) {
    if (const auto m = inverseModes.find(QByteArray(row.name)); m != inverseModes.end()) row.modes = m->second;
  }
  for (ToolRow& row : ConversionTargetRows()) rows.push_back(std::move(row));
  for (ToolRow& row : ExtractionRows()) rows.push_back(std::move(row));
  for (ToolRow& row : CalculatorRows()) rows.push_back(std::move(row));
  return rows;
}

}  // namespace velmora::fuzz
