// The table's rows of the raw and result checks and the RTK tools.
#include "support/tool_table_parts.h"

#include <QFile>
#include <QFileInfo>

#include "rtkcheck/rtk_check.h"
#include "rtkcheck/rtk_codelist.h"
#include "rtkcheck/rtk_controls.h"
#include "rtkcheck/rtk_merge.h"
#include "rtksections/rtk_extract.h"
#include "rtksections/rtk_onestep.h"
#include "rtksections/rtk_onestep_port.h"
#include "rtksections/rtk_reader.h"
#include "rtksections/rtk_section_controls.h"
#include "support/worker_cases.h"

namespace velmora::fuzz {

namespace {

// A row of a check window: no outputs, its summary's "无错误" the success, the range of its window.
ToolRow CheckRow(const char* name, const char* layout, QByteArray seed, const char* inputName,
                 std::function<void(AppState&, Ui&, const ToolJob&)> run,
                 std::function<bool(const FieldPlace&)> mayCarryCode) {
  return NothingToReadBack(InStandardRange({.name = name,
                                            .layout = layout,
                                            .seed = std::move(seed),
                                            .inputName = inputName,
                                            .run = std::move(run),
                                            .success = QStringLiteral("无错误"),
                                            .mayCarryCode = std::move(mayCarryCode)},
                                           "0+120"),
                           kCheckWritesNothing);
}

// The distance/elevation check (zj_zhpic) on the layout `method`.
ToolRow ElevationCheckRow(const char* name, const char* layout, const char* method, QByteArray seed,
                          const char* inputName, std::function<bool(const FieldPlace&)> mayCarryCode) {
  return InModes({method}, WithBoxes(OfWindow("zj_zhpic", CheckRow(name, layout, std::move(seed), inputName,
                                                                  ElevationCheckOf(method), std::move(mayCarryCode))),
                                     ElevationCheckBoxDomains()));
}

// The result check (zjhdmsj) on `layout`.
ToolRow ResultCheckRow(const char* name, const char* layout, QByteArray seed, const char* inputName,
                       std::function<bool(const FieldPlace&)> mayCarryCode) {
  return InModes({layout}, OfWindow("zjhdmsj", CheckRow(name, layout, std::move(seed), inputName, ResultCheckOf(layout),
                                                       std::move(mayCarryCode))));
}

// The windows of the RTK tools, doing nothing.
class QuietRtkWindows : public RtkOneStepPort,
                        public RtkCheckPort,
                        public RtkExtractPort,
                        public RtkMergePort,
                        public RtkConversionPort {
 public:
  void clearInputBoxes() override {}
  void clearOutputBox() override {}
  void clearInputBox() override {}
  void setStatusText(const QString&) override {}
  void setStartSectionText(const QString&) override {}
  void disableStepping() override {}
  void clearCanvas() override {}
  void plotSection() override {}
  void closeWindow() override {}
  void unloadWindow() override {}
};

}  // namespace

// The one-step window's boxes as its row types them: the .ccl and its category file jsy (.cgh, the
// window's first) in the output folder, sections opened by their header points (which stand for the
// centre), from the centre to both ends, offsets beyond 1° corrected, water depths not taken; the
// report of undefined codes beside the input.
RtkOneStepBoxes RtkOneStepRowBoxes(const ToolJob& t) {
  const BoxControls<RtkOneStepBoxes>& c = RtkOneStepControls();
  RtkOneStepBoxes b;
  b.offsetName = QStringLiteral("点偏离限角值（°）");  // the captions of Text3 and Text5
  b.depthName = QStringLiteral("加减高度限差(m)");
  TypeText(c, b, "Text1", t.input);
  TypeText(c, b, "Text2", t.outDir + QStringLiteral("/out.ccl"));
  TypeText(c, b, "Text3", QStringLiteral("1"));
  TypeText(c, b, "Text4", t.start.isEmpty() ? QStringLiteral("0+000") : t.start);
  TypeText(c, b, "Text5", QStringLiteral("10"));
  Choose(c, b, "Option16");  // 标准格式(*.ccl)
  Choose(c, b, "Option14");  // 数据横向排列
  Choose(c, b, "Option20");  // 自中桩向两端
  for (const char* on : {"Check1", "Check2", "Check3"}) Tick(c, b, on, true);
  Choose(c, b, "Option33");       // 不考虑水深数值代码
  ChooseEntry(c, b, "Combo1", 0);  // jsy
  TypeInto(t, b);
  return b;
}

namespace {

// A CASS coordinate file of two sections, each opened by its header point (the station, code "n"):
// "name,code,E,N,H". The point names are no numbers.
QByteArray RtkSeed() {
  return Gbk("0+000,n,594010.000,5222600.000,100.00\n1,hz,594000.000,5222600.000,101.00\n"
             "2,,594016.500,5222600.000,99.50\n\n0+100,N,594020.000,5222700.000,95.00\n"
             "3,hz,594000.000,5222700.000,96.00\n4,dx,594030.000,5222700.000,94.123\n");
}

// 点距高代RTK: a station line, then "name,distance,elevation,code" a point, the section closed by
// "RTK,northing,easting". The point names (b1...) are no numbers; the closing line's position is
// passed on as written by every reader of the layout (the check and the code-list conversion copy it),
// never read as numbers, as the QWG trailer of a .ccl.
QByteArray PointCodeSeed() {
  return Gbk("0+100\nb1,-21.56,118.70,\nb3,0.00,118.57,dx\nb4,13.03,118.48,\n\n"
             "0+150\nb15,-30,117.34,\nb14,0.00,117.49,dx\nRTK,5222600.000,594010.000\n");
}

ToolRow PointCodeCheckRow() {
  ToolRow row = ElevationCheckRow("zj_zhpic_point_code", "RTK_JG", "RTK_JG", PointCodeSeed(), "raw.txt",
                                  [](const FieldPlace&) { return false; });
  row.notNumbers = {{9, 2}, {9, 3}};
  row.unseenControls = {{"Option15", "the seed's codes carry no water depth for 自身高程加减水深 to take"}};
  return row;
}

}  // namespace

// The code-list window's boxes as its row types them: the list, the standard section file out.ccl in
// the output folder, the window's first category jsy (.cgh), each output written anew (单一), water
// depths not taken.
RtkConversionBoxes RtkConversionRowBoxes(const ToolJob& t) {
  const BoxControls<RtkConversionBoxes>& c = RtkConversionControls();
  RtkConversionBoxes b;
  TypeText(c, b, "Text1", t.input);
  TypeText(c, b, "Text2", t.outDir + QStringLiteral("/out.ccl"));
  TypeText(c, b, "Text3", QStringLiteral("10"));
  Choose(c, b, "Option2");    // 单一
  ChooseEntry(c, b, "Combo1", 0);  // jsy
  Choose(c, b, "Option21");   // 不考虑水深代码
  return b;
}

namespace {

// The code-list conversion (gswqz) of the point-code file the check above reads: the same file, one
// verdict. 单一 writes its outputs anew; 固定 (`appending`) adds its sections to the files a list of
// another day left, without a question (only a report it would replace is asked about).
constexpr const char* kNoWaterCodes = "the seed's sections hold no water-depth code: each handling leaves their points as they are";

ToolRow RtkCodeListRow(const char* name, RtkListSaving saving) {
  auto made = [saving](const ToolJob& t) {
    RtkConversionBoxes boxes = RtkConversionRowBoxes(t);
    Choose(RtkConversionControls(), boxes, saving == RtkListSaving::Appending ? "Option1" : "Option2");
    TypeInto(t, boxes);
    return MakeRtkConversionJob(boxes);
  };
  ToolRow row{.name = name,
              .window = "gswqz",
              .modes = {saving == RtkListSaving::Appending ? "appending" : "single"},
              .layout = "RTK_JG",
              .seed = PointCodeSeed(),
              .inputName = "raw.txt",
              .run =
                  [made](AppState& s, Ui& ui, const ToolJob& t) {
                    const auto job = made(t);
                    if (!job.shownTo(ui)) return;
                    QuietRtkWindows w;
                    WritePointDistanceCodeFormats(job.job(), s, ui, w);
                  },
              .ask = [made](AppState&, Ui& ui, const ToolJob& t) {
                const auto job = made(t);
                return job.shownTo(ui) && MayReplaceRtkConversionOutputs(job.job(), ui);
              },
              .outputs = {QStringLiteral("out.ccl"), QStringLiteral("out.cgh")},
              .success = QStringLiteral("成果数据自动存盘"),
              .notNumbers = {{9, 2}, {9, 3}},
              .readBack = {CclOut(), CghOut()},
              .readBackOf = QStringLiteral("0+100: -21.56 118.70; 0 118.57 DX; 13.03 118.48\n0+150: -30 117.34; 0 117.49 DX")};
  row.unseenControls = {{"Option19", kNoWaterCodes}, {"Option20", kNoWaterCodes}};
  if (saving == RtkListSaving::Appending) {
    row.appendsToOutputs = true;
    row.addsWithoutAsking = "固定 keeps one result file over many lists: it adds to it as its mode says, and asks only about a report it replaces";
  }
  return row;
}

// The section-by-section extraction (Rtkybc): one coordinate file is one section, its station the
// file's name ("0+100.dat"), read by the browse (ReadRtkCoordinateFile, CASS points "name,code,E,N,H")
// and extracted into a .ccl and its category file jsy (.cgh), one file a section. The file has no
// station of its own: its points are named, and the names stand for the stations a message must name
// (as in the point files of the coordinate tools). It takes no range. Its layout is not the one-step
// tool's: a section of its own without a header point, and an empty elevation is refused (the one-step
// file keeps header points "n" and several sections).
// With `saving` AppendToOneFile every section is added to one file: asked about at the first section
// of the series when the files are there.
ToolRow RtkExtractRow(const char* name, RtkSaving saving) {
  ToolRow row{.name = name,
              .window = "Rtkybc",
              .modes = {saving == RtkSaving::AppendToOneFile ? "append_to_one_file" : "file_per_section"},
              .layout = "rtk_section_points",
              .seed = Gbk("1,hz,594117.433,5222637.426,118.38\n2,,594121.703,5222637.426,118.01\n"
                          "3,dx,594126.383,5222637.426,117.72\n4,hy,594131.033,5222637.426,117.54\n"),
              .inputName = "0+100.dat",
              .run =
                  [saving](AppState& s, Ui& ui, const ToolJob& t) {
                    // From hz to hy on a straight line, offsets beyond 1 m named, a .ccl in a row and
                    // its category file jsy (.cgh), a file a section or all in one.
                    const BoxControls<RtkExtractBoxes>& c = RtkExtractControls();
                    RtkExtractBoxes b;
                    b.offsetName = QStringLiteral("偏离限值(m)");  // the captions of Text3 and Text4
                    b.scaleName = QStringLiteral("绘图比例");
                    TypeText(c, b, "Text1", t.input);
                    TypeText(c, b, "Text2", t.outDir + QStringLiteral("/out.ccl"));
                    TypeText(c, b, "Text3", QStringLiteral("1"));
                    TypeText(c, b, "Text4", QStringLiteral("1000"));
                    Choose(c, b, "Option4");   // CASS(*.dat)
                    Choose(c, b, "Option17");  // 自动判读
                    Choose(c, b, "Option15");  // 标准格式(*.ccl)
                    Choose(c, b, "Option7");   // 标准(横*.ccl)
                    Choose(c, b, "Option21");  // 常规横断面(*.cgh)
                    Choose(c, b, saving == RtkSaving::AppendToOneFile ? "Option1" : "Option2");
                    TypeInto(t, b);
                    const auto made = MakeRtkExtractJob(b);
                    if (!made.shownTo(ui)) return;
                    // The window's browse reads the section before its OK.
                    const RtkExtractJob& job = made.job();
                    if (!ReadRtkCoordinateFile(job.DataFileName, job.layout, job.direction, s, ui)) return;
                    QuietRtkWindows w;
                    ExtractRtkSection(job, s, ui, w);
                  },
              .outputs = {QStringLiteral("out.ccl"), QStringLiteral("out.cgh")},
              .success = QStringLiteral("共改算个数"),
              // The points' distances along the line from the centre stake (dx); the station is
              // the file's name, so none is put in place of a first station.
              .readBack = {CclOut(), CghOut()},
              .readBackOf = QStringLiteral("0+100: -8.95 118.38 HZ; -4.68 118.01; 0 117.72 DX; 4.65 117.54 HY"),
              .readBackStations = {}};
  for (int line = 1; line <= 4; ++line) row.stations.push_back({line, 1});
  row.appendsToOutputs = saving == RtkSaving::AppendToOneFile;
  // The points lie on one straight line, hz to hy in order, the centre stake coded: measured from either
  // end, straight or along the polyline, they fall at the same distances (only 从右测量(折线) measures
  // them otherwise).
  const char* oneLine = "the seed's points lie on one straight line, hz to hy in order: measured from either end, "
                        "straight or along the polyline, they fall at the same distances";
  row.unseenControls = {{"Option5", oneLine}, {"Option6", oneLine}, {"Option9", oneLine}};
  return row;
}

// The merge of left and right halves (RTKhebingshuju) of the one-step tool's file with copies of it
// beside it (the window refuses one file named twice): the sections of every file the same, so each
// merged section holds the first file's header and points, then the other files' points. The merge
// copies the lines as written and reads only their names and codes: the coordinates and elevations
// are no number fields of it.
ToolRow RtkMergeRow(const char* name, bool threeFiles) {
  ToolRow row{.name = name,
              .window = "RTKhebingshuju",
              .modes = {threeFiles ? "three_files" : "two_files"},
              .layout = "cass_halves",
              .seed = RtkSeed(),
              .inputName = "raw.dat",
              .run =
                  [threeFiles](AppState& s, Ui& ui, const ToolJob& t) {
                    const QString second = SecondFileBeside(t.input);
                    QString third;
                    if (threeFiles) {
                      third = QFileInfo(t.input).absolutePath() + QStringLiteral("/third.dat");
                      QFile::remove(third);
                      QFile::copy(t.input, third);
                    }
                    const BoxControls<RtkMergeBoxes>& c = RtkMergeControls();
                    RtkMergeBoxes b;
                    TypeText(c, b, "Text1", t.input);
                    TypeText(c, b, "Text2", second);
                    TypeText(c, b, "Text3", third);
                    TypeText(c, b, "Text4", t.outDir + QStringLiteral("/merged.dat"));
                    TypeInto(t, b);
                    const auto made = MakeRtkMergeJob(b);
                    if (!made.shownTo(ui)) return;
                    QuietRtkWindows w;
                    MergeRtkCoordinateFiles(made.job(), s, ui, w);
                  },
              .outputs = {QStringLiteral("merged.dat")},
              .success = QStringLiteral("合并断面个数"),
              .notNumbers = {{2, 1}, {3, 1}, {6, 1}, {7, 1}},
              .readsNoFields = "the merge copies the point lines as written and reads only their names and codes",
              .readBack = {{.file = "merged.dat", .layout = "points", .fields = "name,code,E,N,H"}},
              .readBackOf = QStringLiteral("0+000,n,594010.000,5222600.000,100.00\n1,hz,594000.000,5222600.000,101.00\n"
                                           "2,,594016.500,5222600.000,99.50\n0+100,N,594020.000,5222700.000,95.00\n"
                                           "3,hz,594000.000,5222700.000,96.00\n4,dx,594030.000,5222700.000,94.123")};
  for (const int line : {1, 2, 3, 5, 6, 7}) {
    for (const int field : {3, 4, 5}) row.notNumbers.push_back({line, field});
  }
  return row;
}

}  // namespace

std::vector<ToolRow> CheckAndRtkRows() {
  // The section files of the result check: station, point count, centre index, then the pairs.
  const auto pairsAfterCount = EveryOtherField(4);
  ToolRow kss = ElevationCheckRow("zj_zhpic_kss", "KSS", "KSS",
                                  Gbk("0+100\n30.5zdm 81.20\n0dx 82.45\n12.3 82.10\n0+150\n5 80\n0 81\n"), "raw.txt",
                                  FirstField);
  kss.blankSeparated = true;
  ToolRow cgl = ResultCheckRow("zjhdmsj_cgl", "cgl",
                               Gbk("0+100 194.33\n-5.2 194.10 -1.5 194.30\n2.0 194.25 6.4 194.00\n0+150 190\n-1 191\n2 189\n"),
                               "in.cgl", [](const FieldPlace& p) { return p.field % 2 == 1; });
  cgl.blankSeparated = true;
  // The window offers no cgl option: the row types the layout's word into the window's boxes, as a
  // caller of the check may name it, and runs no mode of the window (tests/properties/window_rows_test.cpp).
  cgl.modes = {};
  return {
      // The raw checks of the distance/elevation window on the computation's own seeds: one file, one
      // verdict from both.
      ElevationCheckRow("zj_zhpic_vertical", "waixian_sx", "waixian_sx", DistanceElevationSeed("waixian_sx"), "raw.hdm",
                        FirstField),
      ElevationCheckRow("zj_zhpic_begin", "BEGIN", "begin", DistanceElevationSeed("BEGIN"), "raw.hdm", FirstField),
      // begin（竖向多逗）: a comma after every elevation.
      ElevationCheckRow("zj_zhpic_begindouhao", "begindouhao", "begindouhao",
                        Gbk("BEGIN,0+100:0001\n-30.5zdm,81.20,\n0dx,82.45,\n12.3,82.10,\nBEGIN,0+150:0002\n-5,80,\n0,81,\nEND\n"),
                        "raw.hdm", FirstField),
      ReclamationRange(ElevationCheckRow("zj_zhpic_nky", "nky", "nky", DistanceElevationSeed("nky"), "raw.hdm",
                                         PointLineFirstField),
                       "5+000", "6+000", "1+280"),
      ReclamationRange(ElevationCheckRow("zj_zhpic_nkyhd", "nkyhd", "nkyhd", DistanceElevationSeed("nkyhd"), "raw.hd",
                                         PointLineFirstField),
                       "1+000", "2+000", "0+020"),
      kss,
      // The QYG book (a centre-stake elevation before the pairs), on the seed of the raw swap's QYG mode.
      ElevationCheckRow("zj_zhpic_qyg", "QYG", "QYG", QygSeed(), "raw.txt", EveryOtherField(3)),
      PointCodeCheckRow(),
      // The result check of the other layouts.
      ResultCheckRow("zjhdmsj_cgh", "cgh", Gbk("0+100, 3 , 2 ,0.0,81.32,25.32,82.65,40.32,81.45\n0+150,2,1,0,80,5,81\n"),
                     "in.cgh", pairsAfterCount),
      ResultCheckRow("zjhdmsj_hsy", "hsy",
                     Gbk("0+100, 3 , 2 ,-25.32,81.32,0.0,82.65,15.0,81.45\n0+150, 2 , 1 ,0,80,5,81\n"), "in.hsy",
                     pairsAfterCount),
      ReclamationRange(ResultCheckRow("zjhdmsj_nky", "nky", DistanceElevationSeed("nky"), "in.hdm", PointLineFirstField),
                       "5+000", "6+000", "1+280"),
      cgl,
      // The general file (two parameters after the points, the drawings' seed) and the vertical file
      // (.shd): a head line "station,N,K", then a line "distance,elevation" a point.
      [] {
        ToolRow row = InModes({"zdy"}, OfWindow("zjhdmsj", GeneralFile("zjhdmsj_zdy")));
        row.run = ResultCheckOf("zdy", 2);
        row.success = QStringLiteral("无错误");
        row.readBackNone = kCheckWritesNothing;
        return row;
      }(),
      ResultCheckRow("zjhdmsj_shd", "shd", Gbk("0+100,3,2\n-25.32,81.32\n0.0,82.65\n15.0,81.45\n0+150,2,1\n0,80\n5,81\n"),
                     "in.shd", PointLineFirstField),
      // The one-step conversion of the RTK sections (rtkgsybc) into a .ccl and its category file jsy
      // (.cgh), the undefined codes reported beside them.
      [] {
        ToolRow row{.name = "rtk_onestep",
            .window = "RTKgsybc",
            .layout = "cass_sections",
            .seed = RtkSeed(),
            .inputName = "raw.dat",
            .run =
                [](AppState&, Ui& ui, const ToolJob& t) {
                  const auto made = MakeRtkOneStepJob(RtkOneStepRowBoxes(t));
                  if (!made.shownTo(ui)) return;
                  QuietRtkWindows w;
                  RunRtkOneStep(made.job(), ui, w);
                },
            .ask = [](AppState&, Ui& ui, const ToolJob& t) {
              const auto made = MakeRtkOneStepJob(RtkOneStepRowBoxes(t));
              return made.shownTo(ui) && MayReplaceRtkOneStepOutputs(made.job(), ui);
            },
            // The report of undefined codes is written only when there are some.
            .outputs = {QStringLiteral("out.ccl"), QStringLiteral("out.cgh")},
            .success = QStringLiteral("成果数据自动存盘"),
            .notNumbers = {{2, 1}, {3, 1}, {6, 1}, {7, 1}},
            // The distances along each section from its centre: the point coded dx, else the header
            // point, which then carries the centre's code DX.
            .readBack = {CclOut(), CghOut()},
            .readBackOf = QStringLiteral("0+000: -10 101 HZ; 0 100 DX; 6.5 99.50\n0+100: -30 96 HZ; -10 95 N; 0 94.123 DX")};
        // The seed's sections lie on straight lines, opened by their header points, hz at their left ends
        // only, without a water-depth code.
        const char* onLine = "the seed's points lie on their sections' lines: no offset to correct, whatever the limit";
        row.unseenControls = {{"Text3", onLine}, {"Check1", onLine},
                              {"Option3", "the seed's sections are straight, hz at their left ends: measured from that end or "
                                          "from the centre stake, their points fall at the same distances"},
                              {"Option5", "左右自动判读 needs both end codes: the seed's sections carry hz alone, which OK's "
                                          "run refuses naming the section"},
                              {"Option31", kNoWaterCodes}, {"Option32", kNoWaterCodes}, {"Option34", kNoWaterCodes}};
        return row;
      }(),
      // The stepping check of the RTK window (RTKsjcheck) on the same file, from its first section.
      {.name = "rtk_check",
       .window = "RTKsjcheck",
       .layout = "cass_sections",
       .seed = RtkSeed(),
       .inputName = "raw.dat",
       .run =
           [](AppState& s, Ui& ui, const ToolJob& t) {
             // From the first section, sections opened by their header points (which stand for the
             // centre), from the centre to both ends, no code required.
             const BoxControls<RtkCheckBoxes>& c = RtkCheckControls();
             RtkCheckBoxes b;
             b.press = RtkCheckPress::Confirm;
             b.offsetName = QStringLiteral("偏航限值(°)");  // Text4's caption with 自中桩向两端
             TypeText(c, b, "Text1", t.input);
             TypeText(c, b, "Text2", QStringLiteral("1"));
             TypeText(c, b, "Text3", QStringLiteral("500"));
             TypeText(c, b, "Text4", QStringLiteral("1"));
             TypeText(c, b, "Text5", QStringLiteral("2000"));
             TypeText(c, b, "Text6", QStringLiteral("10"));
             Choose(c, b, "Option8");  // 自中桩向两端
             for (const char* off : {"Check1", "Check2", "Check3", "Check4", "Check5"}) Tick(c, b, off, false);
             for (const char* on : {"Check7", "Check8"}) Tick(c, b, on, true);
             TypeInto(t, b);
             const auto made = MakeRtkCheckJob(b);
             if (!made.shownTo(ui)) return;
             QuietRtkWindows w;
             RtkCheckRun check(s, ui, w);
             check.StartRtkCheck(made.job());
             PressThrough([&] { return check.isOpen(); }, [&] { check.ReadAndCheckRtkSection(); }, 200);
           },
       .success = QStringLiteral("共检查断面个数"),
       .notNumbers = {{2, 1}, {3, 1}, {6, 1}, {7, 1}},
       .readBackNone = kCheckWritesNothing},
      RtkExtractRow("rtk_extract", RtkSaving::FilePerSection),
      RtkExtractRow("rtk_extract_append", RtkSaving::AppendToOneFile),
      RtkCodeListRow("rtk_codelist", RtkListSaving::Single),
      RtkCodeListRow("rtk_codelist_guding", RtkListSaving::Appending),
      RtkMergeRow("rtk_merge_two", false),
      RtkMergeRow("rtk_merge_three", true),
  };
}

}  // namespace velmora::fuzz
