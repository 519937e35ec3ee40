#include "support/tool_cases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

#include "coordinates/conversion_port.h"
#include "coordinates/conversion_records.h"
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

template <typename T, size_t N>
const T& Pick(std::mt19937& rng, const T (&options)[N]) {
  return options[rng() % N];
}

QString Latin(const char* text) { return QString::fromLatin1(text); }

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Written only when it changes, so that a run again over the same inputs writes none of its own (a
// run under a file-size limit could not write them).
void WriteAll(const QString& path, const QByteArray& bytes) {
  if (QFileInfo(path).isFile() && ReadAll(path) == bytes) return;
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::abort();
  }
}

// The second input of a two-file tool: the fuzzed file itself, or, where the input holds the byte
// \x01, the part after it (the part before it being the first input); otherwise a fixed valid file.
struct TwoInputs {
  QString first, second;
  QList<QPair<QString, QByteArray>> written;  // files made here, to be found unchanged after the run
};

TwoInputs SplitInputs(const QString& input, const QString& outDir, const QByteArray& fixed, std::mt19937& rng) {
  TwoInputs t;
  const QByteArray bytes = ReadAll(input);
  const qsizetype cut = bytes.indexOf('\x01');
  const QString a = QDir(outDir).filePath(QStringLiteral("first.txt"));
  const QString b = QDir(outDir).filePath(QStringLiteral("second.txt"));
  if (cut >= 0) {
    t.written = {{a, bytes.left(cut)}, {b, bytes.mid(cut + 1)}};
    t.first = a;
    t.second = b;
  } else if (rng() % 2) {
    t.written = {{b, fixed}};
    t.first = input;
    t.second = b;
  } else {
    t.written = {{a, fixed}};
    t.first = a;
    t.second = input;
  }
  for (const auto& [path, content] : t.written) WriteAll(path, content);
  return t;
}

void CheckWritten(const TwoInputs& t) {
  for (const auto& [path, content] : t.written) {
    if (ReadAll(path) != content) {
      std::fprintf(stderr, "the run wrote to its input file %s\n", qPrintable(path));
      std::abort();
    }
  }
}

void StationRange(JobParameters& job, std::mt19937& rng) {
  job.StationKindFlag = rng() % 4 ? QStringLiteral("y") : QStringLiteral("n");
  if (job.StationKindFlag == u"y") {
    job.StartStationText = Latin(Pick(rng, {"0+000", "0+000", "0+050", "K0+000", "abc"}));
    job.EndStationText = Latin(Pick(rng, {"30+000", "30+000", "0+100", "0+000", "+"}));
  } else {
    job.StartStationText = Latin(Pick(rng, {"1", "1", "2", "0", "x"}));
    job.EndStationText = Latin(Pick(rng, {"50", "3", "1", "-1"}));
  }
  ForcedRange::apply(job.StartStationText, job.EndStationText, job.StationKindFlag == u"y");
}

// The RTK windows' choices, drawn at random.
struct RtkChoices {
  QString mode;
  bool correction = false;
  bool vertical = false;
  bool header = true;
  bool headerIsCentre = false;
  double offset = 1;
  QString water;
  double depth = 10;
};

RtkChoices RtkOptions(std::mt19937& rng) {
  RtkChoices c;
  c.mode = Latin(Pick(rng, {"mid", "z_y_zhixian", "y_z_zhixian", "auto", "z_y_zhexian", "y_z_zhexian", "zdy"}));
  c.correction = rng() % 2;
  c.vertical = rng() % 3 == 0;
  c.header = rng() % 4 != 0;
  c.headerIsCentre = rng() % 2;
  c.offset = Pick(rng, {1.0, 5.0, 0.0, 1000.0});
  c.water = Latin(Pick(rng, {"bukaolvDeep", "saveWaterDeep", "zhijieJS", "AutoFindSMG"}));
  c.depth = Pick(rng, {10, 1, 0, 100});
  return c;
}

// The category formats of the RTK writers; the workbooks rarely (they are slow to write).
QString RtkCategory(std::mt19937& rng) {
  if (rng() % 16 == 0) return Latin(Pick(rng, {"yancheng-lianghang-xls", "yancheng-lianghang-xlsx"}));
  return Latin(Pick(rng, {"ssy",  "jsy",         "dhd",     "hsy",   "gzzy",   "nky",         "nkyhd",
                          "NKL",  "KSS",         "TYXHD",   "begin", "bjy",    "dny",         "DLWD",
                          "weidi", "JBYY-Kfuhao", "JBYY-douhao", "JBYY-kongge", "yancheng", "hezeshizheng",
                          "cgl",  "gsy",         "zdy1"}));
}

Case ConversionCase(const char* name, QByteArray seed, std::initializer_list<const char*> sources, std::mt19937& rng) {
  std::vector<const char*> list(sources);
  return {name, std::move(seed), [&rng, list](AppState& s, Ui& ui, const QString& in, const QString& out) {
            JobParameters& job = s.job;
            job.RawFileName = in;
            job.SourceLayoutCodeP = Latin(list[rng() % list.size()]);
            job.OutputFormatCode = Latin(Pick(
                rng, {"hsy", "cgh", "shd", "tysj", "shu", "heng", "nky", "nkyhd", "djgd", "begin", "hdm", "gsy"}));
            job.SaveFileName = out + QStringLiteral("/out.txt");
            StationRange(job, rng);
            s.current.CentreElevation = static_cast<float>(rng() % 4 ? 0 : rng() % 3);
            NoWindow w;
            ConvertSectionResultFormat(s, ui, w);
          }};
}

}  // namespace

std::vector<Case> ToolCases(std::mt19937& rng) {
  const QByteArray ccl = Gbk(
      "0+000,4,1,0zdx,90.00,3.5,90.5,8.25kz,91.0,12ydm,90.2,QJG,95.200,94.000\n"
      "0+050,3,2,0hz,88.8,26,89.23,55hy,89.66,SZY,95.200,1.450\n0+060,88.2p\n"
      "0+100DX,3,2,0,88.8,26,89.23,55,89.66,DHD,1,2.50,abc,4\n");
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
         JobParameters& job = s.job;
         job.InputFileName = in;
         job.SourceFileName = out + QStringLiteral("/out.txt");
         StationRange(job, rng);
         job.SourceLayoutCodeP = Latin(Pick(rng, {"ccl", "ccl", "cgh", "txt", "zdy"}));
         job.DirectionModeCode = rng() % 2 ? QStringLiteral("y") : QStringLiteral("n");
         job.ParameterCount = static_cast<double>(rng() % 4 ? 0 : rng() % 4);
         SwapResultFileLeftRight(s, ui);
       }},
      {"swap_raw",
       Gbk("0+000,88.88,135,-26zdx,250,-52,263,13,360,36,296p\n0+050,88.88p\n0+060,1,2,0,3,-26.125,4,26.125,5p\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         JobParameters& job = s.job;
         job.InputFileName = in;
         job.SourceFileName = out + QStringLiteral("/out.txt");
         job.MethodCode = Latin(Pick(rng, {"SZY", "QWG", "QYG", "QJG"}));
         job.StartStationText = Latin(Pick(rng, {"0+000", "0+000", "0+050"}));
         job.EndStationText = Latin(Pick(rng, {"30+000", "100+000", "0+050"}));
         ForcedRange::apply(job.StartStationText, job.EndStationText, true);
         SwapRawDataLeftRight(s, ui);
       }},
      {"merge_sections", ccl + '\x01' + Gbk("0+000,2,1,0,49.00,1,49.50,QWG,0,0,2.5\n0+050,3,3,0,49.00,3,49.50,6,50.00,QWG,0,0\n"),
       [&rng, ccl](AppState& s, Ui& ui, const QString& in, const QString& out) {
         const TwoInputs t = SplitInputs(in, out, ccl, rng);
         JobParameters& job = s.job;
         job.MergeMainFileName = t.first;
         job.MergeSubFileName = t.second;
         job.MergedFileName = out + (rng() % 3 ? QStringLiteral("/merged.txt") : QStringLiteral("/merged.cgh"));
         job.MergeModeFlag = rng() % 3 ? QStringLiteral("y") : QStringLiteral("n");
         job.MainParameterCount = static_cast<double>(rng() % 3 ? 0 : rng() % 4);
         job.SubParameterCount = static_cast<double>(rng() % 3 ? 0 : rng() % 4);
         StationRange(job, rng);
         if (ForcedRange::active()) {
           // Numbered sections are merged by their count, not by a range.
           job.StationKindFlag = QStringLiteral("y");
           ForcedRange::apply(job.StartStationText, job.EndStationText, true);
         }
         job.MergeSectionCount = static_cast<int>(rng() % 3);
         job.MergeSideCode = Latin(Pick(rng, {"1", "2", "z", "y", "y0", "x"}));
         job.FileFilterCode = rng() % 2 ? QStringLiteral("n") : QStringLiteral("*.cgh");
         MergeTwoSectionFiles(s, ui);
         CheckWritten(t);
       }},
      {"shift_elevation", ccl,
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         JobParameters& job = s.job;
         job.SourceFileName = in;
         StationRange(job, rng);
         job.FileFilterCode = Latin(Pick(rng, {"*.ccl", "*.ccl", "*.cgh", "*.txt"}));
         job.InputFileName = out + QStringLiteral("/out") + job.FileFilterCode.mid(1);
         job.MethodCode = rng() % 2 ? QStringLiteral("shuru") : QStringLiteral("auto");
         job.ElevationShiftValue = Pick(rng, {-1.22, 0.0, 1000.5, -1e9});
         job.ParameterCount = static_cast<double>(rng() % 4 ? 0 : rng() % 4);
         NoWindow w;
         ShiftSectionElevations(s, ui, w);
       }},
      {"renumber", ccl,
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         JobParameters& job = s.job;
         job.DataFileName = in;
         job.SourceFileName = out + QStringLiteral("/out.ccl");
         job.StartStationText = Latin(Pick(rng, {"0+000", "0+000", "0+050", "abc"}));
         job.EndStationText = Latin(Pick(rng, {"0+100", "30+000", "0+000"}));
         s.check.LastStationText = Latin(Pick(rng, {"1+000", "0+000", "", "-5"}));
         job.DirectionModeCode = Latin(Pick(rng, {"fanpai", "guiling0", "small", "f_zhfanpai"}));
         NoWindow w;
         RenumberLineChainage(s, ui, w);
       }},
      {"append_sections", Gbk("begin\n0,80\n5,81\n\n10dx,80.5\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         JobParameters& job = s.job;
         job.SourceFileName = in;
         job.DataFileName = out + QStringLiteral("/all.txt");
         job.SourceLayoutCodeP = rng() % 2 ? QStringLiteral("changgui") : QStringLiteral("gobegin");
         NoWindow w;
         const int calls = 1 + static_cast<int>(rng() % 2);
         for (int i = 0; i < calls; ++i) AppendSectionFile(s, ui, w);
       }},
      // ---- RTK ----
      {"rtk_onestep", cass,
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         const RtkChoices c = RtkOptions(rng);
         RtkOneStepBoxes boxes{.InputFileName = in,
                               .SaveFileName = out + QStringLiteral("/out.dat"),
                               .OffsetLimitText = QString::number(c.offset),
                               .offsetName = QStringLiteral("点偏离限角值（°）"),
                               .StartStationText = Latin(Pick(rng, {"0+000", "0+000", "K1+250", "5", "0-050"})),
                               .DepthToleranceText = QString::number(c.depth),
                               .depthName = QStringLiteral("加减高度限差(m)"),
                               .target = Latin(Pick(rng, {"ccl", "ccl", "ccl", "djgd", "zd"})),
                               .vertical = c.vertical,
                               .direction = RtkDirectionOf(c.mode),
                               .offsetCorrection = c.correction,
                               .headerMode = c.header,
                               .headerIsCentre = c.headerIsCentre,
                               .category = RtkCategory(rng),
                               .WaterDepthMode = c.water};
         const auto made = MakeRtkOneStepJob(boxes);
         if (!made.shownTo(ui)) return;
         NoWindow w;
         RunRtkOneStep(made.job(), s, ui, w);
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
              .target = rng() % 4 ? QStringLiteral("ccl") : QStringLiteral("djgd"),
              .category = Latin(Pick(rng, {"jsy", "dhd", "hsy", "cgl", "gsy", "zdy1"})),
              .vertical = c.vertical,
              .saveMode = static_cast<int16_t>(1 + rng() % 2)});
         if (!made.shownTo(ui)) return;
         const RtkExtractJob& job = made.job();
         if (!ReadRtkCoordinateFile(job.DataFileName, job.layout, job.direction, s, ui)) return;
         NoWindow w;
         ExtractRtkSection(job, s, ui, w);
       }},
      {"rtk_check", cass,
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) {
         const RtkChoices c = RtkOptions(rng);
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
         if (rng() % 4 == 0) {
           third = out + QStringLiteral("/third.dat");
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
         const auto readers = ConversionReaders();
         const auto writers = ConversionWriters();
         s.job.SourceLayoutCodeP = readers[rng() % readers.size()].word.toString();
         s.job.OutputFormatCode = writers[rng() % writers.size()].word.toString();
         s.job.StartStationText = Latin(Pick(rng, {"p1l", "p2", "k0+100", ""}));
         s.job.EndStationText = Latin(Pick(rng, {"k0+100", "p2", ""}));
         ConversionRequest& c = s.conversion;
         c.StandardWaterLevel = Pick(rng, {0.0, 100.0});
         c.ShiftN = c.ShiftE = c.ShiftH = Pick(rng, {0.0, 0.0, 10.5, -1e7});
         c.CustomCodeText = Latin(Pick(rng, {"n", "JD"}));
         c.InputPathAsTyped = in;
         c.ConverterInputFileName = in.toLower();
         c.OutputPathAsTyped = out + QStringLiteral("/out.dat");
         c.ConverterOptionText = c.OutputPathAsTyped.toLower();
         NoWindow w;
         ConvertCoordinateFile(s, ui, w);
       }},
      {"coord_rotation", Gbk("P1,dx,100,100,45.6\nP2,,100,100,\n\n879 3 0 $1\n5 100 100 96.6 1 1 0 0\n"),
       [&rng](AppState&, Ui& ui, const QString& in, const QString& out) {
         RotationParameters p;
         switch (rng() % 3) {
           case 0:  // a worked rotation
             p.BaseNorthBefore = 1922.605, p.BaseEastBefore = 1511.546;
             p.BaseNorthAfter = 5129232.710, p.BaseEastAfter = 582669.367;
             p.RefNorthBefore = 2000, p.RefEastBefore = 2000;
             p.RefNorthAfter = 5129429.218, p.RefEastAfter = 583123.367;
             break;
           case 1:  // a pure shift
             p.BaseNorthBefore = p.BaseEastBefore = 500;
             p.BaseNorthAfter = p.BaseEastAfter = 1000;
             p.RefNorthBefore = p.RefEastBefore = 2000;
             p.RefNorthAfter = p.RefEastAfter = 2500;
             break;
           default:  // both common points the same
             break;
         }
         ComputeRotationParameters(p);
         const bool cor = rng() % 2;
         const QString word = cor ? QStringLiteral("EPW98cor") : QStringLiteral("cass");
         RotationJob job{in, out + QStringLiteral("/out.dat"), word, rng() % 5 ? word : QStringLiteral("x")};
         const auto status = [](const QString&) {};
         if (cor) {
           RotateCorFile(p, job, ui, status);
         } else {
           RotateCassFile(p, job, ui, status);
         }
       }},
      // ---- geodesy ----
      {"geo_forward", Gbk("P1,46.352857632,130.523768226\nP2,45.3,129.1,12.5\n\nP3,40,129\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         s.job.InputFileName = in;
         s.job.SecondFileName = out + QStringLiteral("/out.txt");
         s.job.AuxFileName = out + QStringLiteral("/out(正算报告).zsb");
         s.job.OutputFormatCode = Latin(Pick(rng, {"pm", "xb", "cass"}));
         GeodesyPointBlock& g = s.geodesy;
         g.CentralMeridian = Pick(rng, {129.0, 129.0, 117.0, 0.0, 400.0});
         g.YModeValue = Pick(rng, {500.0, 0.0, 1.0});
         g.InputLayoutCode = Latin(Pick(rng, {"pm", "xb", "nlb"}));
         g.AngleUnitCode = rng() % 2 ? QStringLiteral("jwd") : QStringLiteral("sjz");
         g.ReportFlag = rng() % 2 ? QStringLiteral("y") : QStringLiteral("n");
         const WindowAction unload = [] {};
         switch (rng() % 3) {
           case 0: GaussForwardMulti54(s, ui, unload); break;
           case 1: GaussForwardMulti80(s, ui, unload); break;
           default: GaussForwardMultiSeries54(s, ui, unload); break;
         }
       }},
      {"geo_inverse", Gbk("P1,dx,712401.425,5283914.058,96.6\nP2,,500000,5163613.068,\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         s.job.InputFileName = in;
         s.job.SecondFileName = out + QStringLiteral("/xy(反算).txt");
         s.job.AuxFileName = out + QStringLiteral("/xy(反算)(反算报告).fsb");
         s.job.OutputFormatCode = Latin(Pick(rng, {"pm", "pm2", "xb", "xb2"}));
         GeodesyPointBlock& g = s.geodesy;
         g.CentralMeridian = Pick(rng, {129.0, 129.0, 0.0});
         g.YModeText = rng() % 2 ? QStringLiteral("500") : QStringLiteral("0");
         g.YModeValue = g.YModeText == u"500" ? 500 : 1;
         g.InputLayoutCode = Latin(Pick(rng, {"cass", "cass", "ism", "xb", "pm"}));
         g.ReportFlag = rng() % 2 ? QStringLiteral("y") : QStringLiteral("n");
         const auto clear = [] {};
         if (rng() % 2) {
           GaussInverseMulti54(s, ui, clear);
         } else {
           GaussInverseMulti80(s, ui, clear);
         }
       }},
      {"geo_zone", Gbk("P1,5283914.058,712401.425\nP2,5163613.068,500000,12.5\nP3,dx,712401.425,5283914.058,96.6\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         s.job.DataFileName = in;
         s.job.ConverterOptionText = out + QStringLiteral("/out.dat");
         GeodesyPointBlock& g = s.geodesy;
         g.CentralMeridian = Pick(rng, {129.0, 129.0, 117.0, 0.0});
         g.SecondCentralMeridian = Pick(rng, {132.0, 132.0, 129.0, 0.0});
         g.FirstZoneWidth = Pick(rng, {6.0, 3.0, 0.0});
         g.SecondZoneWidth = Pick(rng, {3.0, 6.0, 0.0});
         g.YModeText = rng() % 2 ? QStringLiteral("500") : QStringLiteral("0");
         g.InputLayoutCode = Latin(Pick(rng, {"cg", "cb", "RTK", "CASS", "COR"}));
         g.OutputLayoutCode = Latin(Pick(rng, {"cg", "cb", "RTK", "CASS", "COR"}));
         g.ReportFlag = rng() % 2 ? QStringLiteral("y") : QStringLiteral("n");
         g.ReportFileName = out + QStringLiteral("/pts(多点换带报告).hdb");
         NoWindow w;
         switch (g.InputLayoutCode == u"COR" ? 3 : rng() % 3) {
           case 0: ZoneChangeMulti54(s, ui, w); break;
           case 1: ZoneChangeMulti80(s, ui, w); break;
           case 2: ZoneChangeMultiSeries54(s, ui, w); break;
           default: ZoneChangeMultiCor(s, ui, w); break;
         }
       }},
      {"geo_angle", Gbk("A1,45.5,120.25\nA2,\n0.000001,359.9999999\nA3,-12.5,0\n"),
       [](AppState& s, Ui& ui, const QString& in, const QString& out) {
         s.job.InputFileName = in;
         s.job.SecondFileName = out + QStringLiteral("/angles.txt");
         ConvertAngleFileToDms(s, ui);
       }},
  };
}

}  // namespace velmora::fuzz
