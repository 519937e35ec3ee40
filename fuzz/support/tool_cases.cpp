/*
 * Builds the table of cases that feed a fuzzed file to the survey tools as if a user had picked it
 * in their windows. A case pairs a name and a sample input with a closure that fills a window's
 * boxes and runs the tool, its outputs going under the given folder. Where a tool has a job step,
 * the boxes pass through it first, and a refusal ends the case without a run. The closures that
 * draw options hold the caller's generator by reference, so it must outlive the table, and seeding
 * it just before a run makes those options repeatable. Tools with two inputs get them from
 * SplitInputs and have them compared by CheckWritten after the run.
 */
#include "support/tool_cases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

#include "fieldcalc/section_layouts.h"
#include "coordinates/conversion_port.h"
#include "coordinates/conversion_records.h"
#include "coordinates/conversion_options.h"
#include "coordinates/coordinate_conversion_run.h"
#include "coordinates/rotation.h"
#include "geodesy/angle_file.h"
#include "geodesy/forward_projection.h"
#include "geodesy/inverse_projection.h"
#include "geodesy/zone_change.h"
#include "rtkcheck/rtk_check.h"
#include "rtkcheck/rtk_codelist.h"
#include "rtkcheck/rtk_merge.h"
#include "rtksections/rtk_extract.h"
#include "rtksections/rtk_onestep.h"
#include "rtksections/rtk_onestep_port.h"
#include "rtksections/rtk_reader.h"
#include "app/app_state.h"
#include "transform/append_sections.h"
#include "transform/chainage_renumber.h"
#include "transform/elevation_shift.h"
#include "transform/format_conversion.h"
#include "transform/merge_sections.h"
#include "transform/raw_swap.h"
#include "transform/result_swap.h"
#include "support/transform_runs.h"

namespace velmora::fuzz {
namespace {

// Every window a tool may reach, doing nothing.
class NoWindow : public FormatConversionPort,
                 public ShiftPort,
                 public RenumberPort,
                 public AppendPort,
                 public RtkOneStepPort,
                 public RtkExtractPort,
                 public RtkCheckPort,
                 public RtkConversionPort,
                 public RtkMergePort,
                 public ConversionPort,
                 public ZoneChangePort {
 public:
  // One body here overrides the function of the same signature in each port that declares it, so a
  // name shared by several ports is written once. A pure virtual added to a port needs an empty
  // body here too, or NoWindow becomes abstract and the cases that create one no longer compile.
  void clearSourceBox() override {}
  void showZhuanhuan() override {}
  void clearFileBoxes() override {}
  void clearInputBox() override {}
  void clearOutputBox() override {}
  void setStatus(const QString&) override {}
  void setStatusText(const QString&) override {}
  void unloadWindow() override {}
  void setStartSectionText(const QString&) override {}
  void disableStepping() override {}
  void clearCanvas() override {}
  void plotSection() override {}
  void closeWindow() override {}
  void clearInputBoxes() override {}
  void focusOutputBox() override {}
  void focusStartPointBox() override {}
  void hideDialog() override {}
  void showDialog() override {}
};

// Takes one draw and indexes the braced list with it, so an entry written twice is twice as
// likely: {"0+000", "0+000", "0+050", "K0+000", "abc"} gives "0+000" two times in five. The
// reference points into a temporary array that ends with the full expression, so the result has to
// be used or copied there and not kept as a reference.
template <typename T, size_t N>
const T& Pick(std::mt19937& rng, const T (&options)[N]) {
  return options[rng() % N];
}

// Meant for plain ASCII words: each byte becomes one character, so a Chinese name held as UTF-8
// would come out garbled. Those names are written with QStringLiteral instead.
QString Latin(const char* text) { return QString::fromLatin1(text); }

// A file that cannot be opened gives the same empty array as an empty file; a caller that must
// tell the two apart has to ask separately, as WriteAll does.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Written only when it changes, so that a run again over the same inputs writes none of its own (a
// run under a file-size limit could not write them).
void WriteAll(const QString& path, const QByteArray& bytes) {
  // The isFile test matters for empty content: a missing file reads as empty too, so without the
  // test it would compare equal and never be created.
  if (QFileInfo(path).isFile() && ReadAll(path) == bytes) return;
  QFile f(path);
  // Ends the process on a failed open or a short count, since a tool run on a partial second input
  // would give a result that does not follow from the fuzzed bytes.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::abort();
  }
}

// The second input of a two-file tool: the fuzzed file itself, or, where the input holds the byte
// \x01, the part after it (the part before it being the first input); otherwise a fixed valid file.
struct TwoInputs {
  // Paths in the order the tool takes them. One of them may be the fuzzed file itself, which is
  // then not listed in written; RunWorkerCase compares that file after the run.
  QString first, second;
  QList<QPair<QString, QByteArray>> written;  // files made here, to be found unchanged after the run
};

// An input of AB\x01CD gives a first file holding AB and a second holding CD. Without the
// separator one side is the fuzzed file and the other the fixed text. The draw is made only in
// that second case, so the presence of \x01 also shifts the options drawn later in the same run.
TwoInputs SplitInputs(const QString& input, const QString& outDir, const QByteArray& fixed, std::mt19937& rng) {
  TwoInputs t;
  const QByteArray bytes = ReadAll(input);
  // Only the first \x01 cuts; later ones stay in the second part. A separator at position 0 gives
  // an empty first file, and one at the very end an empty second file.
  const qsizetype cut = bytes.indexOf('\x01');
  // Both files lie in the output folder, which WriteInput empties before each input. Their names
  // must stay different from the outputs the two-file cases ask for (merged.txt, merged.cgh,
  // merged.dat), or the tool would replace its own input and CheckWritten would abort.
  const QString a = QDir(outDir).filePath(QStringLiteral("first.txt"));
  const QString b = QDir(outDir).filePath(QStringLiteral("second.txt"));
  if (cut >= 0) {
    t.written = {{a, bytes.left(cut)}, {b, bytes.mid(cut + 1)}};
    t.first = a;
    t.second = b;
  } else if (rng() % 2) {
    // Which side gets the fuzzed bytes is drawn, so that over many inputs both the first and the
    // second file of a tool are the damaged one.
    t.written = {{b, fixed}};
    t.first = input;
    t.second = b;
  } else {
    t.written = {{a, fixed}};
    t.first = a;
    t.second = input;
  }
  // The files have to exist before the caller builds its boxes and runs the tool, so they are
  // written here and not left to the case.
  for (const auto& [path, content] : t.written) WriteAll(path, content);
  return t;
}

// Does for the files made by SplitInputs what CheckUnchanged does for the fuzzed file. It must be
// called after the tool has returned and before the output folder is emptied for the next input.
void CheckWritten(const TwoInputs& t) {
  for (const auto& [path, content] : t.written) {
    if (ReadAll(path) != content) {
      std::fprintf(stderr, "the run wrote to its input file %s\n", qPrintable(path));
      std::abort();
    }
  }
}

// A range as a user types it: the station form and the two boxes.
struct RangeTexts {
  // True when the two texts are stations such as 0+050, false when they are plain section numbers
  // such as 2.
  bool standard = true;
  QString start, end;
};

// Draws the station form three times in four. The lists mix usable ranges with texts that are no
// station (abc, +) and with reversed ones: a start of 0+050 may meet an end of 0+000, and in the
// numbered form a start of 2 may meet an end of 1.
RangeTexts StationRange(std::mt19937& rng) {
  RangeTexts r;
  r.standard = rng() % 4 != 0;
  if (r.standard) {
    r.start = Latin(Pick(rng, {"0+000", "0+000", "0+050", "K0+000", "abc"}));
    r.end = Latin(Pick(rng, {"30+000", "30+000", "0+100", "0+000", "+"}));
  } else {
    r.start = Latin(Pick(rng, {"1", "1", "2", "0", "x"}));
    r.end = Latin(Pick(rng, {"50", "3", "1", "-1"}));
  }
  // Comes after the draws, so the generator has moved on by the same steps whatever this call
  // makes of the texts.
  ForcedRange::apply(r.start, r.end, r.standard);
  return r;
}

// The RTK windows' choices, drawn at random.
struct RtkChoices {
  // A word that the cases turn into a direction through RtkDirectionOf, and not a direction
  // itself.
  QString mode;
  bool correction = false;
  bool vertical = false;
  bool header = true;
  bool headerIsCentre = false;
  double offset = 1;
  QString water;
  double depth = 10;
};

// Makes its eight draws in a fixed order even where a case uses few of them; the code list case,
// for one, reads just depth and water. The seed comes from the input's bytes, so adding, removing
// or moving a draw changes the options that a saved input leads to in the cases calling this.
RtkChoices RtkOptions(std::mt19937& rng) {
  RtkChoices c;
  c.mode = Latin(Pick(rng, {"mid", "z_y_zhixian", "y_z_zhixian", "auto", "z_y_zhexian", "y_z_zhexian", "zdy"}));
  c.correction = rng() % 2;
  c.vertical = rng() % 3 == 0;
  c.header = rng() % 4 != 0;
  c.headerIsCentre = rng() % 2;
  // The callers pass this on as text through QString::number, so 1000.0 reaches the box as "1000"
  // and 0.0 as "0".
  c.offset = Pick(rng, {1.0, 5.0, 0.0, 1000.0});
  c.water = Latin(Pick(rng, {"bukaolvDeep", "saveWaterDeep", "zhijieJS", "AutoFindSMG"}));
  c.depth = Pick(rng, {10, 1, 0, 100});
  return c;
}

// A word from every tool's words of a registry's tool list, the tool's own and those of the others.
QString LayoutWord(std::mt19937& rng, std::initializer_list<LayoutTool> tools, bool workbooks) {
  // Gathers the uses of all the named tools before drawing, so a tool with many layouts weighs
  // more than one with few.
  std::vector<const LayoutUse*> uses;
  for (const LayoutTool tool : tools) {
    for (const LayoutUse* u : LayoutUsesOf(tool)) {
      // A use belongs to the workbooks when its workbook pointer is set; the flag picks one kind
      // or the other, never a mix.
      if ((u->workbook != nullptr) == workbooks) uses.push_back(u);
    }
  }
  // The tools named must have at least one layout of the kind asked for, because the remainder by
  // a size of 0 is undefined.
  return LayoutCode(*uses[rng() % uses.size()]);
}

// The category formats of the RTK writers, with the words of the other RTK runs and one no run has;
// the workbooks rarely (they are slow to write).
QString RtkCategory(std::mt19937& rng) {
  // One draw in 16 gives a workbook, about 6 percent. Of the rest one in 24 gives zdy1, about 4
  // percent overall, which leaves about 90 percent for the text layouts below.
  if (rng() % 16 == 0) return LayoutWord(rng, {LayoutTool::RtkOneStep, LayoutTool::RtkConversion}, true);
  if (rng() % 24 == 0) return QStringLiteral("zdy1");
  return LayoutWord(rng, {LayoutTool::RtkOneStep, LayoutTool::RtkConversion, LayoutTool::RtkExtract}, false);
}

// Makes one case for a family of source layouts that share a sample. The closure outlives this
// call, so it keeps its own copy of the list, while the generator stays a reference and sees each
// reseeding.
Case ConversionCase(const char* name, QByteArray seed, std::initializer_list<const char*> sources, std::mt19937& rng) {
  // An initializer_list does not own its elements, and the array behind it ends with the caller's
  // expression. The copied pointers stay good because they point to string literals.
  std::vector<const char*> list(sources);
  return {name, std::move(seed), [&rng, list](AppState& s, Ui& ui, const QString& in, const QString& out) {
            ConversionBoxes b;
            b.RawFileName = in;
            // Repeats act as weights here too: {"ccl", "ccl", "cgh", "txt"} gives ccl half of the
            // time.
            b.SourceLayoutCodeP = Latin(list[rng() % list.size()]);
            b.OutputFormatCode = LayoutWord(rng, {LayoutTool::ConversionTarget}, false);
            b.SaveFileName = out + QStringLiteral("/out.txt");
            const RangeTexts range = StationRange(rng);
            b.standardStations = range.standard;
            b.StartStationText = range.start;
            b.EndStationText = range.end;
            // Three times in four the count is 0 without a second draw; otherwise it is 0, 1 or 2.
            // A count other than 0 therefore comes up about once in six runs.
            b.ParameterCountText = QString::number(rng() % 4 ? 0 : rng() % 3);
            NoWindow w;
            RunConversion(b, s, ui, w);
          }};
}

}  // namespace

// RunWorkerCase finds a case by comparing names and aborts when none matches, so renaming one here
// means renaming it in the target that asks for it. It takes the first match, and these cases
// stand after those of Cases, so a name used there would hide one used here.
std::vector<Case> ToolCases(std::mt19937& rng) {
  // Serves as the sample of several cases and also as the fixed second file of merge_sections, so
  // a change to it affects what that tool is paired with.
  const QByteArray ccl = Gbk(
      "0+000,4,1,0zdx,90.00,3.5,90.5,8.25kz,91.0,12ydm,90.2,QJG,95.200,94.000\n"
      "0+050,3,2,0hz,88.8,26,89.23,55hy,89.66,SZY,95.200,1.450\n0+060,88.2p\n"
      "0+100DX,3,2,0,88.8,26,89.23,55,89.66,DHD,1,2.50,abc,4\n");
  // Sample of the one-step and check cases and the fixed file of rtk_merge. That closure captures
  // it by value, since this local is gone once the table has been returned.
  const QByteArray cass = Gbk(
      "0+000,n,594010.000,5222600.000,100.00\n1,hz,594000.000,5222600.000,101.00\n"
      "2,,594016.500,5222600.000,99.50\n\n0+100,N,594020.000,5222700.000,95.00\n"
      "3,hz,594000.000,5222700.000,96.00\n4,abc,594030.000,5222700.000,94.123\n"
      "5,hy,594045.000,5222700.000,95.5\n");
  return {
      // ---- transformations ----
      ConversionCase("convert_coded", ccl, {"ccl", "ccl", "cgh", "txt"}, rng),
      ConversionCase("convert_hsy",
                     Gbk("0+000, 3 , 2 ,-25.32,81.32,0.0,82.65,15.0,81.45\n0+050, 2 , 1 ,0,80,5,81\n0+060,p\n"),
                     {"hsy"}, rng),
      ConversionCase("convert_reclamation",
                     Gbk("01250, 194.33,  3 \n  -51.29, 195.55\n  0.0, 194.33\n  5.16, 194.37\n"
                         "01300, 190.00,  2 \n  -1, 191\n  0, 190\n"),
                     {"nky", "nkyhd"}, rng),
      {"swap_result", ccl,
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         ResultSwapBoxes b;
         b.InputFileName = in;
         b.SaveFileName = out + QStringLiteral("/out.txt");
         const RangeTexts range = StationRange(rng);
         b.standardStations = range.standard;
         b.StartStationText = range.start;
         b.EndStationText = range.end;
         b.SourceLayoutCodeP = Latin(Pick(rng, {"ccl", "ccl", "cgh", "txt", "zdy"}));
         b.exchangeCodes = rng() % 2 != 0;
         // Gives 0 to 3, with a count other than 0 in about three runs of sixteen.
         b.ParameterCountText = QString::number(rng() % 4 ? 0 : rng() % 4);
         RunResultSwap(b, s, ui);
       }},
      {"swap_raw",
       Gbk("0+000,88.88,135,-26zdx,250,-52,263,13,360,36,296p\n0+050,88.88p\n0+060,1,2,0,3,-26.125,4,26.125,5p\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         RawSwapBoxes b;
         b.InputFileName = in;
         b.SaveFileName = out + QStringLiteral("/out.txt");
         // The four forms: levelling, then distances and elevations plain, with the centre's, with false ones.
         const unsigned form = rng() % 4;
         // At most one of the three flags is set. Form 1 sets none of them, which is the plain
         // distances and elevations form.
         b.levellingBook = form == 0;
         b.centreElevation = form == 2;
         b.falseElevation = form == 3;
         b.StartStationText = Latin(Pick(rng, {"0+000", "0+000", "0+050"}));
         b.EndStationText = Latin(Pick(rng, {"30+000", "100+000", "0+050"}));
         // The flag is a constant here because both lists hold texts of the station form only.
         ForcedRange::apply(b.StartStationText, b.EndStationText, true);
         RunRawSwap(b, s, ui);
       }},
      {"merge_sections", ccl + '\x01' + Gbk("0+000,2,1,0,49.00,1,49.50,QWG,0,0,2.5\n0+050,3,3,0,49.00,3,49.50,6,50.00,QWG,0,0\n"),
       [&rng, ccl](AppState& s, Ui& ui, const QString& in, const QString& out) {
         const TwoInputs t = SplitInputs(in, out, ccl, rng);
         MergeBoxes b;
         b.MergeMainFileName = t.first;
         b.MergeSubFileName = t.second;
         // The extension varies as well, with .txt twice as likely as .cgh.
         b.MergedFileName = out + (rng() % 3 ? QStringLiteral("/merged.txt") : QStringLiteral("/merged.cgh"));
         b.MergeModeFlag = rng() % 3 != 0;
         b.MainParameterCountText = QString::number(rng() % 3 ? 0 : rng() % 4);
         b.SubParameterCountText = QString::number(rng() % 3 ? 0 : rng() % 4);
         const RangeTexts range = StationRange(rng);
         b.standardStations = range.standard;
         b.StartStationText = range.start;
         b.EndStationText = range.end;
         if (ForcedRange::active()) {
           // Numbered sections are merged by their count, not by a range.
           b.standardStations = true;
           // Applied a second time because StationRange may have drawn the numbered form and
           // applied the range with standard false; the texts must agree with the flag just set to
           // true.
           ForcedRange::apply(b.StartStationText, b.EndStationText, true);
         }
         b.MergeSectionCountText = QString::number(rng() % 3);
         // Each side, or none chosen.
         const unsigned side = rng() % 6;
         // Draws 0 to 4 are taken as the enum's values, and 5 leaves the member as MergeBoxes sets
         // it up. A side added to the enum needs both this bound and the remainder above raised by
         // one, or it is never drawn.
         if (side < 5) b.side = static_cast<MergeSide>(side);
         b.designCopy = rng() % 2 == 0;
         RunMerge(b, s, ui);
         // Has to follow RunMerge, as it compares the files with what they held before the run.
         CheckWritten(t);
       }},
      {"shift_elevation", ccl,
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         ElevationShiftBoxes b;
         b.InputFileName = in;
         const RangeTexts range = StationRange(rng);
         b.standardStations = range.standard;
         b.StartStationText = range.start;
         b.EndStationText = range.end;
         b.FileFilterCode = Latin(Pick(rng, {"*.ccl", "*.ccl", "*.cgh", "*.txt"}));
         // The name takes its extension from the filter: "*.cgh" without its first character is
         // ".cgh", so the output is /out.cgh under the folder.
         b.SaveFileName = out + QStringLiteral("/out") + b.FileFilterCode.mid(1);
         b.automatic = rng() % 2 != 0;
         // An automatic shift leaves the text box untouched and makes no draw for it.
         if (!b.automatic) b.ElevationShiftText = Latin(Pick(rng, {"-1.22", "0", "1000.5", "-1e9"}));
         // A .ccl takes no parameters (its window refuses a count).
         const bool ccl = b.FileFilterCode == QLatin1String("*.ccl");
         // The condition groups as (ccl || rng() % 4) ? 0 : rng() % 4. For *.ccl it stops at the
         // first operand and draws nothing; for *.cgh a first draw of 0 lets a second one choose 0
         // to 3.
         b.ParameterCountText = QString::number(ccl || rng() % 4 ? 0 : rng() % 4);
         NoWindow w;
         RunElevationShift(b, s, ui, w);
       }},
      {"renumber", ccl,
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         RenumberBoxes b;
         b.InputFileName = in;
         b.SaveFileName = out + QStringLiteral("/out.ccl");
         b.StartStationText = Latin(Pick(rng, {"0+000", "0+000", "0+050", "abc"}));
         b.EndStationText = Latin(Pick(rng, {"0+100", "30+000", "0+000"}));
         // The empty text and -5 stand for a box left blank and one filled with something that is
         // no station.
         b.LastStationText = Latin(Pick(rng, {"1+000", "0+000", "", "-5"}));
         b.mode = Pick(rng, {RenumberMode::Reversal, RenumberMode::Reset, RenumberMode::Sort, RenumberMode::Order});
         NoWindow w;
         RunRenumbering(b, s, ui, w);
       }},
      {"append_sections", Gbk("begin\n0,80\n5,81\n\n10dx,80.5\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         AppendBoxes b;
         b.InputFileName = in;
         b.SaveFileName = out + QStringLiteral("/all.txt");
         b.form = rng() % 2 ? AppendForm::Lines : AppendForm::BeginBlocks;
         NoWindow w;
         // Declared outside the loop so that a second append carries on with the series of the
         // first, over the same output file. Inside the loop each call would start a series of its
         // own.
         AppendSeries series;
         const int calls = 1 + static_cast<int>(rng() % 2);
         for (int i = 0; i < calls; ++i) RunAppend(b, series, ui, w);
       }},
      // ---- RTK ----
      {"rtk_onestep", cass,
       [&rng](AppState&, Ui& ui, const QString& in, const QString& out) {
         const RtkChoices c = RtkOptions(rng);
         // The members of a braced list are evaluated from left to right, so the start station is
         // drawn first, then the target, then the category. Reordering the members would change
         // what a given input leads to.
         RtkOneStepBoxes boxes{.InputFileName = in,
                               .SaveFileName = out + QStringLiteral("/out.dat"),
                               .OffsetLimitText = QString::number(c.offset),
                               .offsetName = QStringLiteral("点偏离限角值（°）"),
                               .StartStationText = Latin(Pick(rng, {"0+000", "0+000", "K1+250", "5", "0-050"})),
                               .DepthToleranceText = QString::number(c.depth),
                               .depthName = QStringLiteral("加减高度限差(m)"),
                               .target = Pick(rng, {RtkTarget::Ccl, RtkTarget::Ccl, RtkTarget::Ccl, RtkTarget::Djgd, RtkTarget::Zd}),
                               .vertical = c.vertical,
                               .direction = RtkDirectionOf(c.mode),
                               .offsetCorrection = c.correction,
                               .headerMode = c.header,
                               .headerIsCentre = c.headerIsCentre,
                               .category = RtkCategory(rng),
                               .WaterDepthMode = c.water};
         const auto made = MakeRtkOneStepJob(boxes);
         // A refused set of boxes has no job to run, so job() is asked for only once shownTo has
         // returned true. The other cases that make a job keep to the same order.
         if (!made.shownTo(ui)) return;
         NoWindow w;
         RunRtkOneStep(made.job(), ui, w);
       }},
      {"rtk_extract", Gbk("p1,hz,594117.433,5222637.426,118.38\np2,,594121.703,5222637.426,118.01\n"
                          "p3,dx,594126.383,5222637.426,117.72\np4,abc,594131.033,5222637.426,117.54\n"
                          "p5,hy,594136.483,5222637.426,117.18\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         const RtkChoices c = RtkOptions(rng);
         const auto made = MakeRtkExtractJob(
             {.InputFileName = in,
              .SaveFileName = out + QStringLiteral("/out.dat"),
              .OffsetLimitText = QString::number(c.offset),
              .offsetName = QStringLiteral("偏离限值(m)"),
              .ScaleText = QStringLiteral("1000"),
              .scaleName = QStringLiteral("绘图比例"),
              .layout = rng() % 4 ? RtkCoordinateLayout::Cass : RtkCoordinateLayout::Zhd,
              .direction = RtkDirectionOf(c.mode),
              .target = rng() % 4 ? RtkTarget::Ccl : RtkTarget::Djgd,
              .category = Latin(Pick(rng, {"jsy", "dhd", "hsy", "cgl", "gsy", "zdy1"})),
              .vertical = c.vertical,
              .saveMode = rng() % 2 ? RtkSaving::FilePerSection : RtkSaving::AppendToOneFile});
         if (!made.shownTo(ui)) return;
         const RtkExtractJob& job = made.job();
         // The reader is given the same AppState as the extraction after it, so it has to come
         // first, and its false ends the case before anything is extracted.
         if (!ReadRtkCoordinateFile(job.DataFileName, job.layout, job.direction, s, ui)) return;
         NoWindow w;
         ExtractRtkSection(job, s, ui, w);
       }},
      {"rtk_check", cass,
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) {
         const RtkChoices c = RtkOptions(rng);
         // The kept tolerance and header mode are given the same values as the boxes show. The
         // start texts include a number far beyond the sections a small file can hold and "1O",
         // which ends in a letter O.
         RtkCheckBoxes boxes{.press = Pick(rng, {RtkCheckPress::Confirm, RtkCheckPress::Redraw, RtkCheckPress::Previous}),
                             .DataFileName = in,
                             .StartStationText = Latin(Pick(rng, {"1", "1", "2", "0", "1000000000", "1O"})),
                             .EndStationText = QStringLiteral("500"),
                             .OffsetLimitText = QString::number(c.offset),
                             .offsetName = QStringLiteral("偏航限值(m)"),
                             .ScaleText = QStringLiteral("2000"),
                             .DepthToleranceText = QString::number(c.depth),
                             .direction = RtkDirectionOf(c.mode),
                             .headerMode = c.header,
                             .headerIsCentre = c.headerIsCentre,
                             .keptDepthTolerance = c.depth,
                             .keptHeaderMode = c.header};
         // Four separate draws, made after those of the boxes above, so each of the 16
         // combinations of required points can occur.
         for (bool* flag : {&boxes.requireLeftEnd, &boxes.requireRightEnd, &boxes.requireCentre, &boxes.requireDitch}) {
           *flag = rng() % 2;
         }
         const auto made = MakeRtkCheckJob(boxes);
         if (!made.shownTo(ui)) return;
         NoWindow w;
         RtkCheckRun check(s, ui, w);
         check.StartRtkCheck(made.job());
         // Every press shows one section or the summary: a file of n bytes cannot need more.
         const qsizetype bound = QFileInfo(in).size() + 3;
         for (qsizetype i = 0; check.isOpen(); ++i) {
           // With a file of 100 bytes the bound is 103, so the steps numbered 0 to 103 may run,
           // and a check still open at 104 aborts. This turns endless stepping into a crash that
           // names its cause instead of a timeout.
           if (i > bound) {
             std::fprintf(stderr, "the stepping check does not come to its end\n");
             std::abort();
           }
           check.ReadAndCheckRtkSection();
         }
       }},
      {"rtk_codelist",
       Gbk("0+000\n1,-10.0,101.00,hz\n0+000,0.0,100.00,dx\n2,6.5,99.50,\nRTK,5222600.000,594010.000\n\n"
           "0+100\n3,-20.0,96.00,hz\n4,10.0,94.12,\n5,25.0,95.50,hy\n0+100,0.0,95.00,dx\nrtk ,5222700.000,594020.000\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         const RtkChoices c = RtkOptions(rng);
         // Of the drawn choices just the depth and the water mode matter here; the saving and the
         // category have draws of their own.
         const auto made = MakeRtkConversionJob({.InputFileName = in,
                                                 .SaveFileName = out + QStringLiteral("/road.ccl"),
                                                 .DepthToleranceText = QString::number(c.depth),
                                                 .saving = rng() % 2 ? RtkListSaving::Single : RtkListSaving::Appending,
                                                 .category = RtkCategory(rng),
                                                 .WaterDepthMode = c.water});
         if (!made.shownTo(ui)) return;
         NoWindow w;
         WritePointDistanceCodeFormats(made.job(), s, ui, w);
       }},
      {"rtk_merge",
       Gbk("0+000,n,1000,2000,10\nLa,,1001,2000,10\n\nLb,,1002,2000,10\n0+100,n,1000,2000,10\nLa,,1001,2000,10\n") +
           '\x01' + Gbk("0+000,n,1000,2000,10\nRa,,1001,2000,10\n 0+100 ,n,1000,2000,10\nRb,,1002,2000,10\n"),
       [&rng, cass](AppState& s, Ui& ui, const QString& in, const QString& out) {
         const TwoInputs t = SplitInputs(in, out, cass, rng);
         // The third file is the second under another name (the window refuses one name twice).
         QString third;
         // Three times in four the third name stays empty, so the tool is mostly run with two
         // files.
         if (rng() % 4 == 0) {
           third = out + QStringLiteral("/third.dat");
           // QFile::copy does not replace an existing file. It works on each input because the
           // output folder has been emptied before the case starts.
           QFile::copy(t.second, third);
         }
         const auto made = MakeRtkMergeJob({t.first, t.second, third, out + QStringLiteral("/merged.dat")});
         if (!made.shownTo(ui)) return;
         NoWindow w;
         MergeRtkCoordinateFiles(made.job(), s, ui, w);
         CheckWritten(t);
       }},
      // ---- coordinates ----
      {"coord_conversion",
       Gbk("P1L,zd,100,200,50\nP1R,yd,110,210,\nP2,dx,120.5,230.25,51.3\n"
           "K0+100,Z1,1,2,3,4,-5,6\n,Z2,1,2,3,4,2,6\nBEGIN,120.5:3\n12.5,100.3,zpj\nEND\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         // The window (nikoncode): a source and a target option, the boxes as a user may type them,
         // through its job function.
         const auto options = ConversionOptions();
         std::vector<const ConversionOption*> sources, targets;
         // The loop goes by reference because the addresses are kept; the address of a copy would
         // dangle after its turn.
         for (const ConversionOption& o : options) (o.source ? sources : targets).push_back(&o);
         CoordinateConversionBoxes b;
         // Source and target are drawn apart, so pairs that do not go together come up as well and
         // are left for the job function to judge. Both lists must hold at least one option, or
         // the remainder is taken by 0.
         b.sourceControl = QString::fromLatin1(sources[rng() % sources.size()]->control);
         b.targetControl = QString::fromLatin1(targets[rng() % targets.size()]->control);
         b.StartStationText = Latin(Pick(rng, {"p1l", "p2", "k0+100", ""}));
         b.EndStationText = Latin(Pick(rng, {"k0+100", "p2", ""}));
         // One draw fills both boxes, so the north and east shifts are always equal in this case;
         // the height shift has its own draw.
         b.ShiftNText = b.ShiftEText = Latin(Pick(rng, {"", "0", "10.5", "-1e7"}));
         b.ShiftHText = Latin(Pick(rng, {"", "100", "10.5", "-1e7"}));
         b.CustomCodeText = Latin(Pick(rng, {"", "JD"}));
         b.InputFileName = in;
         b.SaveFileName = out + QStringLiteral("/out.dat");
         const Made<CoordinateConversionJob> made = MakeCoordinateConversionJob(b);
         if (!made.shownTo(ui)) return;
         NoWindow w;
         ConvertCoordinateFile(made.job(), s, ui, w);
       }},
      {"coord_rotation", Gbk("P1,dx,100,100,45.6\nP2,,100,100,\n\n879 3 0 $1\n5 100 100 96.6 1 1 0 0\n"),
       [&rng](AppState&, Ui& ui, const QString& in, const QString& out) {
         // The rotation window's common points as a user may type them: a worked rotation, a pure
         // shift, both common points the same (refused by the window).
         const char* const worked[] = {"1922.605", "1511.546", "5129232.710", "582669.367",
                                       "2000",     "2000",     "5129429.218", "583123.367"};
         // Read in pairs, 500,500 goes to 1000,1000 and 2000,2000 goes to 2500,2500: both points
         // move by 500 on each axis, so there is no turn and no change of scale.
         const char* const shift[] = {"500", "500", "1000", "1000", "2000", "2000", "2500", "2500"};
         const char* const same[] = {"0", "0", "0", "0", "0", "0", "0", "0"};
         // The arrays decay to pointers in the list, so what is copied out is a pointer to one of
         // the three locals above, which live to the end of the case.
         const char* const* texts = Pick(rng, {worked, shift, same});
         RotationPointBoxes points;
         // The pointer no longer carries the array's length, so the 8 must match the number of
         // texts in each of the three arrays.
         for (int i = 0; i < 8; ++i) points.texts[i] = Latin(texts[i]);
         Made<RotationParameters> p = MakeRotationPoints(points);
         if (!p.shownTo(ui)) return;
         // Works on the job held in p, which is why p is not const, and must come before
         // RotateFile reads the parameters from it.
         ComputeRotationParameters(p.job());
         const bool cor = rng() % 2;
         const RotationFormat format = cor ? RotationFormat::Cor : RotationFormat::Cass;
         // The last member follows the chosen format four times in five; otherwise it is Rtk or
         // None, which tries formats that do not match the first one.
         const RotationFileBoxes files{in, out + QStringLiteral("/out.dat"), true, format,
                                       rng() % 5 ? format : Pick(rng, {RotationFormat::Rtk, RotationFormat::None})};
         const Made<RotationJob> job = MakeRotationJob(files);
         if (job.shownTo(ui)) RotateFile(p.job(), job.job(), ui, [](const QString&) {});
       }},
      // ---- geodesy ----
      {"geo_forward", Gbk("P1,46.352857632,130.523768226\nP2,45.3,129.1,12.5\n\nP3,40,129\n"),
       [&rng](AppState&, Ui& ui, const QString& in, const QString& out) {
         // The forward window's boxes as a user may leave them; the window refuses a meridian it
         // cannot take.
         const ForwardBoxes boxes{
             .InputFileName = in,
             .SaveFileName = out + QStringLiteral("/out.txt"),
             .CentralMeridianText = Latin(Pick(rng, {"129", "129", "117", "0", "400", " ", "12x"})),
             .system = Pick(rng, {ForwardSystem::Numeric54, ForwardSystem::Numeric80, ForwardSystem::Series54}),
             .yWith500km = rng() % 2 == 0,
             .layout = Pick(rng, {ForwardLayout::Bl, ForwardLayout::Blh, ForwardLayout::Lb}),
             .rows = Pick(rng, {ForwardRows::Plain, ForwardRows::WithHeight, ForwardRows::Cass, ForwardRows::None}),
             .dms = rng() % 2 == 0,
             .report = rng() % 2 == 0};
         const Made<ForwardJob> made = MakeForwardJob(boxes);
         // The callback does nothing, as there is no window here to bring up to date.
         if (made.shownTo(ui)) GaussForwardMulti(made.job(), ui, [] {});
       }},
      {"geo_inverse", Gbk("P1,dx,712401.425,5283914.058,96.6\nP2,,500000,5163613.068,\n"),
       [&rng](AppState&, Ui& ui, const QString& in, const QString& out) {
         // Cass stands twice among five layouts and so comes up in two runs of five. The meridians
         // include 0 and 129.65, which is not a whole degree.
         const InverseBoxes boxes{
             .InputFileName = in,
             .SaveFileName = out + QStringLiteral("/xy.txt"),
             .CentralMeridianText = Latin(Pick(rng, {"129", "129", "0", "129.65"})),
             .system = rng() % 2 ? InverseSystem::Numeric54 : InverseSystem::Numeric80,
             .layout = Pick(rng, {InverseLayout::Cass, InverseLayout::Cass, InverseLayout::Ism, InverseLayout::Neh,
                                  InverseLayout::Ne}),
             .yWith500km = rng() % 2 == 0,
             .rows = Pick(rng, {InverseRows::Lb, InverseRows::Bl, InverseRows::LbH, InverseRows::BlH}),
             .report = rng() % 2 == 0};
         const Made<InverseJob> made = MakeInverseJob(boxes);
         if (made.shownTo(ui)) GaussInverseMulti(made.job(), ui, [] {});
       }},
      {"geo_zone", Gbk("P1,5283914.058,712401.425\nP2,5163613.068,500000,12.5\nP3,dx,712401.425,5283914.058,96.6\n"),
       [&rng](AppState&, Ui& ui, const QString& in, const QString& out) {
         // The zone change window's boxes as a user may leave them; the window refuses what it cannot
         // take (a meridian or width of 0, .cor input to a numeric engine).
         const ZoneLayout layout =
             Pick(rng, {ZoneLayout::Cg, ZoneLayout::Cb, ZoneLayout::Rtk, ZoneLayout::Cass, ZoneLayout::Cor});
         // Derived from the layout so that the three members using it agree: corInput is true
         // exactly for the Cor layout, corOutput can be true only with it, and Series54 fills two
         // of the four system entries instead of one. For other layouts the draw of corOutput is
         // skipped, which shifts the one for the report.
         const bool cor = layout == ZoneLayout::Cor;
         const MultiZoneBoxes boxes{
             .CentralMeridianText = Latin(Pick(rng, {"129", "129", "117", "0"})),
             .SecondCentralMeridianText = Latin(Pick(rng, {"132", "132", "129", "0"})),
             .FirstZoneWidthText = Latin(Pick(rng, {"6", "3", "0"})),
             .SecondZoneWidthText = Latin(Pick(rng, {"3", "6", "0"})),
             .InputFileName = in,
             .SaveFileName = out + QStringLiteral("/out.dat"),
             .system = Pick(rng, {ZoneSystem::Numeric54, ZoneSystem::Numeric80, ZoneSystem::Series54,
                                  cor ? ZoneSystem::Series54 : ZoneSystem::Numeric54}),
             .yWith500km = rng() % 2 == 0,
             .layout = layout,
             .rows = Pick(rng, {ZoneRows::Cg, ZoneRows::Cb, ZoneRows::Rtk, ZoneRows::Cass, ZoneRows::None}),
             .corInput = cor,
             .corOutput = cor && rng() % 2 == 0,
             .report = rng() % 2 == 0};
         const Made<MultiZoneJob> made = MakeMultiZoneJob(boxes);
         NoWindow w;
         if (made.shownTo(ui)) ChangeZoneOfFile(made.job(), ui, w);
       }},
      {"geo_angle", Gbk("A1,45.5,120.25\nA2,\n0.000001,359.9999999\nA3,-12.5,0\n"),
       [](AppState&, Ui& ui, const QString& in, const QString& out) {
         // This window has no options to draw, so the closure captures nothing and the boxes are
         // just the two file names.
         const Made<AngleFileJob> made = MakeAngleFileJob({in, out + QStringLiteral("/angles.txt")});
         if (made.shownTo(ui)) ConvertAngleFileToDms(made.job(), ui);
       }},
  };
}

}  // namespace velmora::fuzz
