// The writer stage: every target and category of both runs on the six-point section, whole files of a
// two-section run compared with expected files, and the two-row workbook read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <iostream>
#include <memory>

#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_records.h"
#include "platform/text_writer.h"
#include "platform/workbook.h"
#include "platform/workbook_writer.h"
#include "rtksections/rtk_writers.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {
namespace {

// A section's points as the writers receive them.
struct SectionData {
  // The station is not part of what view() hands over: StageRun::write puts it into the
  // CurrentSection, which the writers take as a separate argument.
  QString station;
  // Index of the centre point, counted from 1 like the point arrays, so the points before k are
  // the left side and those after it the right side.
  int k;
  // Distances along the section from its first point, not offsets from the centre. Slot 0 is a
  // filler in this and the other point arrays. With k = 3 the offset of point 1 is 0 - 51.29 =
  // -51.29 and that of point 4 is 52.01 - 51.29 = 0.72.
  std::vector<double> d;
  std::vector<QString> labels;
  // An elevation is either a text or a number, and the sections below use both kinds so that the
  // writers meet each.
  std::vector<RtkElevation> h;
  std::vector<QString> codes, names, northings, eastings;
  // An empty text means the section brings no closing line; view() derives hasClosingLine from
  // that.
  QString closing;
  // The section's number within its run, from 1. The "begin" formats print it after the colon, as
  // 0003 in a one-step run and as plain 2 in a conversion.
  int ordinal = 1;

  // The result holds pointers into this object's arrays, so the SectionData has to outlive it and
  // must not be resized while the view is in use.
  RtkWriterSection view() {
    RtkWriterSection s;
    // Slot 0 is not a point: seven entries in d make a section of six points. The other arrays
    // need the same length as d, which nothing here checks.
    s.n = static_cast<int>(d.size()) - 1;
    s.k = k;
    s.d = d;
    s.labels = labels;
    s.h = &h;
    s.codes = &codes;
    s.names = &names;
    s.northings = &northings;
    s.eastings = &eastings;
    s.closingLine = closing;
    s.hasClosingLine = !closing.isEmpty();
    s.ordinal = ordinal;
    return s;
  }
};

// The six-point section 0+000 with its centre at point 3, as the one-step engine leaves it (distance
// texts, elevations as read) or as the code-list conversion reads it (raw distances, two decimals).
SectionData SixPoints(RtkRunKind kind) {
  SectionData s;
  s.station = "0+000";
  s.k = 3;
  s.d = {0, 0, 49.70, 51.29, 52.01, 56.45, 102.21};
  s.codes = {"", "hz", "", "dx", "", "S", "hy"};
  s.names = {"", "1", "2", "3", "4", "5", "6"};
  s.northings = {"", "5187300.1", "5187349.2", "5187351.855", "5187352.4", "5187356.9", "5187401.3"};
  s.eastings = {"", "591060.1", "591105.5", "591107.979", "591108.6", "591112.2", "591150.8"};
  if (kind == RtkRunKind::OneStep) {
    // Three decimals matter here: 194.392 - 194.325 gives a step of 0.067, printed as 0.07, while
    // the two-decimal texts of the conversion give 194.39 - 194.33 = 0.06. The expected lines of
    // the step formats differ between the runs for this reason.
    s.h = {QString(), QString("195.548"), QString("194.392"), QString("194.325"), QString("194.099"),
           QString("194.373"), QString("193.514")};
    s.labels = {"", "0.0hz", "49.7", "51.29dx", "52.01", "56.45S", "102.21hy"};
  } else {
    s.h = {QString(), QString("195.55"), QString("194.39"), QString("194.33"), QString("194.10"),
           QString("194.37"), QString("193.51")};
    s.labels = {"", "0.0hz", "49.70", "51.29dx", "52.01", "56.45S", "102.21hy"};
    // Northing and easting of the centre point 3. The one-step section leaves the closing empty,
    // yet its expected standard line ends with the same text, so there the writer has to form it
    // from the point arrays.
    s.closing = "RTK,5187351.855,591107.979";
  }
  return s;
}

// A second section: station K1+200.5, three points, the centre first (no left side), one elevation a
// number (changed by a water depth).
SectionData ThreePoints(RtkRunKind kind) {
  SectionData s;
  s.station = "K1+200.5";
  // With the centre at point 1 nothing lies to the left, so every format has to cope with an empty
  // left side.
  s.k = 1;
  s.d = {0, 0, 5, 12};
  s.codes = {"", "dx", "", "hy"};
  s.names = {"", "a", "b", "c"};
  s.northings = {"", "100", "105", "112"};
  s.eastings = {"", "200", "200", "200"};
  // The first elevation stays a text and the other two are numbers, so one section mixes both
  // forms of RtkElevation.
  s.h = {QString(), QString("10.000"), 11.0, 9.0};
  s.labels = kind == RtkRunKind::OneStep ? std::vector<QString>{"", "0.0dx", "5.0", "12.0hy"}
                                         : std::vector<QString>{"", "0.0dx", "5.00", "12.0hy"};
  // This section is written after SixPoints, which keeps the default ordinal 1.
  s.ordinal = 2;
  return s;
}

// Writes both sections through the stage of one run with every channel open; returns the files.
struct StageRun {
  // Opens one text file per channel in the run's own temporary folder. The channels borrow the
  // writers, which stay owned by this object, and no sheet is attached: a test of a workbook
  // category sets channels.sheet itself before the first write.
  StageRun(const RtkWriterJob& j) : job(j) {
    for (const char* name : {"main", "category", "companion", "large"}) {
      writers.push_back(std::make_unique<TextWriter>());
      EXPECT_TRUE(writers.back()->open(dir.path(QString(name) + ".txt")));
    }
    // The indexes follow the order of the names in the loop above; reordering that list without
    // these four lines would send a channel's text to a file of another name.
    channels.main = writers[0].get();
    channels.category = writers[1].get();
    channels.companion = writers[2].get();
    channels.large = writers[3].get();
  }
  // Takes the section by value, so the view's pointers refer to this call's own copy and a test
  // can reuse or change its section afterwards. Successive calls append to the same four files and
  // share `current`, as the sections of one run do.
  void write(SectionData data) {
    current.CurrentStationText = data.station;
    RtkWriterSection s = data.view();
    EXPECT_TRUE(WriteRtkSection(job, current, s, channels, ui));
  }
  // Commits all four writers, not just the one asked for, before giving the path. Call it only
  // after the last write of the run; asking for several channels in turn commits again each time.
  QString file(const char* name) {
    for (auto& w : writers) w->commit();
    return dir.path(QString(name) + ".txt");
  }
  QStringList lines(const char* name) {
    QString text = ReadGbk(file(name));
    // Drops one final line end, since split would otherwise add an empty last line. An empty file
    // still yields a list of one empty string, not an empty list.
    if (text.endsWith('\n')) text.chop(1);
    return text.split('\n');
  }
  // Declared before the writers so that it is destroyed after them: the files are closed before
  // their folder goes.
  TempDir dir;
  RtkWriterJob job;
  // Passed to the writers by reference and kept between sections; StationForms reads back what a
  // writer changed in it.
  CurrentSection current;
  std::vector<std::unique_ptr<TextWriter>> writers;
  RtkChannels channels;
  ScriptedUi ui;
};

// The category's word, for the failure messages.
std::string CategoryName(const RtkWriterJob& job) { return job.category ? job.category->code : "none"; }

// The target word must be a known one, because the result of RtkTargetOf is dereferenced
// unchecked. The start station matters to the "zd" profile, whose points are written as start plus
// distance: 0+100 and 49.70 give 0+149.7.
RtkWriterJob OneStep(const char* target, const char* category, const char* arrangement = "heng") {
  RtkWriterJob j;
  j.kind = RtkRunKind::OneStep;
  j.target = *RtkTargetOf(QString::fromLatin1(target));
  j.category = FindLayout(LayoutTool::RtkOneStep, QString::fromLatin1(category));
  j.arrangement = RtkArrangementOf(QString::fromLatin1(arrangement));
  j.startStation = "0+100";
  return j;
}
// Target, arrangement and start station keep the defaults of RtkWriterJob; the conversion cases
// differ only in their category.
RtkWriterJob Conversion(const char* category) {
  RtkWriterJob j;
  j.kind = RtkRunKind::Conversion;
  j.category = FindLayout(LayoutTool::RtkConversion, QString::fromLatin1(category));
  return j;
}

// The example lines of the formats, from the first (six-point) section.
TEST(RtkWriters, ExampleLines) {
  // Each case names one channel and the first lines expected in it. A category may appear twice
  // with different channels, as "jsy" does: its category line carries 195.548 where the standard
  // line carries 195.55.
  struct Case {
    RtkWriterJob job;
    const char* channel;
    QStringList lines;
  } cases[] = {
      {OneStep("ccl", "ssy"), "category",
       {"0+000, 6 , 3 ,-51.29,195.55,-1.59,194.39,0.0,194.33,0.72,194.10,5.16,194.37,50.92,193.51"}},
      {OneStep("ccl", "dny"), "category", {"0+000", " 2 ,1.59,0.07,51.29,1.22", " 3 ,0.72,-0.23,5.16,0.05,50.92,-0.81"}},
      {OneStep("ccl", "JBYY-Kfuhao"), "category",
       {"K0+000,194.325", "1.59,194.392,51.29,195.548", "0.72,194.099,5.16,194.373,50.92,193.514"}},
      {OneStep("ccl", "yancheng"), "category", {"0.00", "1.59,194.39,51.29,195.55", "0.72,194.10,5.16,194.37,50.92,193.51"}},
      {OneStep("ccl", "yancheng"), "companion", {"000.00,194.33"}},
      {OneStep("ccl", "begin"), "category", {"BEGIN,00000.000:0001", "-51.29,195.55", "-1.59,194.39", "0.0,194.33"}},
      {OneStep("ccl", "hezeshizheng"), "category", {"BEGIN,0+000:1", "-51.29,195.55"}},
      {OneStep("ccl", "KSS"), "category", {"0+000", "-51.29 195.55", "-1.59 194.39", "0.00 194.33"}},
      {OneStep("ccl", "nky"), "category", {"00000, 194.33,  6 ", "  -51.29, 195.55"}},
      {OneStep("ccl", "nkyhd"), "category", {"00000, 194.33,  6 ", "  -51.29, 195.55,", "  -1.59, 194.39,",
                                             "  0.00, 194.33,", "  0.72, 194.10,", "  5.16, 194.37,S"}},
      {OneStep("ccl", "NKL"), "category", {"00000", "2, 1.59, 0.07, 51.29, 1.22,", "3, 0.72, -0.23, 5.16, 0.05, 50.92, -0.81,"}},
      {OneStep("ccl", "NKL"), "companion", {"00000, 0, 194.33,"}},
      // The step heights follow the rule (0.067 is 0.07), not rounded elevations.
      {OneStep("ccl", "weidi"), "category", {"00000", "2  1.59  0.07  49.70  1.16", "3  0.72  -0.23  4.44  0.27  45.76  -0.86"}},
      {OneStep("ccl", "weidi"), "companion", {"00000  194.33"}},
      {OneStep("ccl", "gzzy"), "category", {"0.000", "2   1.5900   0.0670   49.7000   1.1560"}},
      {OneStep("ccl", "gzzy"), "companion", {"0.000  194.325000"}},
      {OneStep("ccl", "TYXHD"), "category", {"0+000,-51.29,195.55,-1.59,194.39,0.0,194.33,0.72,194.10,5.16,194.37,50.92,193.51"}},
      {OneStep("ccl", "bjy"), "category", {"0+000", "1.59,194.39,51.29,195.55", "0.72,194.10,5.16,194.37,50.92,193.51"}},
      {OneStep("ccl", "jsy"), "category", {"0+000,6,3,0.0,195.548,49.7,194.392,51.29,194.325,52.01,194.099,56.45,194.373,102.21,193.514"}},
      {OneStep("ccl", "jsy"), "main",
       {"0+000,6,3,0.0hz,195.55,49.7,194.39,51.29dx,194.33,52.01,194.10,56.45S,194.37,102.21hy,193.51,RTK,5187351.855,591107.979"}},
      {OneStep("ccl", "dhd", "shu"), "main", {"0+000,6,3", "0.0hz,195.55", "49.7,194.39"}},
      {OneStep("ccl", "dhd"), "large", {"0+000hz,1,591060.1,5187300.1,195.548", "0+000hy,6,591150.8,5187401.3,193.514"}},
      {OneStep("djgd", "jsy"), "main", {"0+000", "1,-51.29,195.55,hz", "2,-1.59,194.39,", "3,0.0,194.33,dx"}},
      {OneStep("zd", "n"), "main", {"0+100.0hz,195.55", "0+149.7,194.39", "0+151.3dx,194.33", "0+152.0,194.10"}},
      {Conversion("hsy"), "category",
       {"0+000, 6 , 3 ,-51.29,195.55,-1.59,194.39,0.00,194.33,0.72,194.10,5.16,194.37,50.92,193.51"}},
      {Conversion("hsy"), "main",
       {"0+000,6,3,0.0hz,195.55,49.70,194.39,51.29dx,194.33,52.01,194.10,56.45S,194.37,102.21hy,193.51,RTK,5187351.855,591107.979"}},
      {Conversion("begin"), "category", {"BEGIN,0.000:1"}},
      {Conversion("JBYY-kongge"), "category", {"0 194.330 -51.29 195.550 -1.59 194.390  0.72 194.100 5.16 194.370 50.92 193.510"}},
      {Conversion("JBYY-douhao"), "category", {"0+000", "-51.29 195.550", "-1.59 194.390", "0.00 194.330", "0.72 194.100"}},
      {Conversion("bjy"), "category", {"0+000, 194.33", "1.59, 194.39, 51.29, 195.55", "0.72, 194.10, 5.16, 194.37, 50.92, 193.51"}},
      {Conversion("nky"), "category", {"00000, 194.33, 6"}},
      {Conversion("yancheng"), "category", {"0.00", "1.59,194.390,51.29,195.550"}},
      {Conversion("yancheng"), "companion", {"0.00,194.33"}},
      {Conversion("DLWD"), "category", {"00000", "2 1.59 0.06 49.70 1.16", "3 0.72 -0.23 4.44 0.27 45.76 -0.86"}},
      {Conversion("gzzy"), "category", {"0.000", "2  1.5900  0.0600  49.7000  1.1600"}},
      {Conversion("gzzy"), "companion", {"0.000   194.330000"}},
      {Conversion("jsy"), "category", {"0+000,6,3,0.0,195.55,49.7,194.39,51.29,194.33,52.01,194.10,56.45,194.37,102.21,193.51"}},
  };
  for (Case& c : cases) {
    // A fresh run for each case, so no file, station or ordinal of the case before can show up in
    // the output.
    StageRun run(c.job);
    run.write(SixPoints(c.job.kind));
    const QStringList lines = run.lines(c.channel);
    // Compares only as many lines as the case lists, so a long format can be shown by its head.
    // Output shorter than the list still fails, because mid then returns fewer lines.
    EXPECT_EQ(lines.mid(0, c.lines.size()), c.lines) << CategoryName(c.job) << " " << RtkTargetWord(c.job.target).data() << " " << c.channel;
  }
}

// Varies the station text and the ordinal over fixed points to pin down padding and prefixes. For
// example, 0+050 becomes 050.00 in the one-step companion but 50.00 in that of the conversion, and
// a station without kilometres and metres, A1, is written as it stands.
TEST(RtkWriters, StationForms) {
  struct Case {
    RtkWriterJob job;
    const char* station;
    int ordinal;
    const char* channel;
    const char* first;
  } cases[] = {
      {OneStep("ccl", "begin"), "1+200.5", 3, "category", "BEGIN,01200.500:0003"},
      {OneStep("ccl", "begin"), "K1+200", 2, "category", "BEGIN,01200.000:0002"},
      {Conversion("begin"), "0+100", 2, "category", "BEGIN,100.000:2"},
      {OneStep("ccl", "hezeshizheng"), "0+000", 12, "category", "BEGIN,0+000:12"},
      {OneStep("ccl", "JBYY-Kfuhao"), "k0+000", 1, "category", "k0+000,194.325"},
      {OneStep("ccl", "nky"), "K1+200", 1, "companion", "01200, 0, 194.33,"},
      {OneStep("ccl", "weidi"), "1+200.25", 1, "category", "01200.250"},
      {OneStep("ccl", "yancheng"), "0+050", 1, "companion", "050.00,194.33"},
      {Conversion("yancheng"), "0+050", 1, "companion", "50.00,194.33"},
      {OneStep("ccl", "yancheng"), "A1", 1, "category", "A1"},
      {Conversion("JBYY-kongge"), "1+200", 1, "category", "1200 194.330 -51.29 195.550 -1.59 194.390  0.72 194.100 5.16 194.370 50.92 193.510"},
  };
  for (Case& c : cases) {
    StageRun run(c.job);
    SectionData s = SixPoints(c.job.kind);
    s.station = c.station;
    s.ordinal = c.ordinal;
    run.write(s);
    EXPECT_EQ(run.lines(c.channel).value(0), c.first) << CategoryName(c.job) << " " << c.station;
  }
  // K-stripping lasts for the rest of the section; the kilometre-metre value is kept.
  StageRun run(OneStep("ccl", "nky"));
  SectionData s = SixPoints(RtkRunKind::OneStep);
  s.station = "K1+200";
  run.write(s);
  // `current` was handed over by reference, so the change made while writing is visible here; the
  // value is 1 * 1000 + 200.
  EXPECT_EQ(run.current.CurrentStationText, "1+200");
  EXPECT_EQ(run.current.CurrentStationValue, 1200);
}

// A prefix before the kilometres keeps the station's value in every writer that prints one (a
// station K1+200 read as 0 gave every section the same station).
TEST(RtkWriters, PrefixedStationsKeepTheirValue) {
  // The ordinal stays at 1 in all cases, which is why the "begin" lines end in 0001 or 1.
  struct Case {
    RtkWriterJob job;
    const char* station;
    const char* channel;
    const char* first;
  } cases[] = {
      {OneStep("ccl", "begin"), "K1+200", "category", "BEGIN,01200.000:0001"},
      {OneStep("ccl", "begin"), "闸上0+100", "category", "BEGIN,00100.000:0001"},
      {Conversion("begin"), "K1+200", "category", "BEGIN,1200.000:1"},
      {OneStep("ccl", "yancheng"), "K1+200", "category", "1200.00"},
      {OneStep("ccl", "yancheng"), "K1+200", "companion", "1200.00,194.33"},
      {Conversion("yancheng"), "k1+200", "category", "1200.00"},
      {Conversion("yancheng"), "K1+200", "companion", "1200.00,194.33"},
      {Conversion("JBYY-kongge"), "K1+200", "category", "1200 194.330 -51.29 195.550 -1.59 194.390  0.72 194.100 5.16 194.370 50.92 193.510"},
      {OneStep("ccl", "gzzy"), "K1+200", "category", "1200.000"},
      {OneStep("ccl", "gzzy"), "闸上0+100", "category", "100.000"},
      {OneStep("ccl", "weidi"), "K1+200", "category", "01200"},
      {OneStep("ccl", "nky"), "K1+200", "companion", "01200, 0, 194.33,"},
  };
  for (Case& c : cases) {
    StageRun run(c.job);
    SectionData s = SixPoints(c.job.kind);
    s.station = c.station;
    run.write(s);
    EXPECT_EQ(run.lines(c.channel).value(0), c.first) << CategoryName(c.job) << " " << c.station;
  }
  // The workbook's station cell.
  TempDir dir;
  for (auto format : {WorkbookWriter::Format::Xls, WorkbookWriter::Format::Xlsx}) {
    WorkbookWriter book(format);
    RtkSheet sheet;
    sheet.book = &book;
    // The same category word serves both formats here: the file type comes from the WorkbookWriter
    // in the sheet, not from the job.
    StageRun run(OneStep("ccl", "yancheng-lianghang-xls"));
    // The sheet has to be attached before the section is written, and both it and its book are
    // only borrowed, so they must live as long as the run writes.
    run.channels.sheet = &sheet;
    SectionData s = SixPoints(RtkRunKind::OneStep);
    s.station = "K1+200";
    run.write(s);
    const QString path = dir.path(format == WorkbookWriter::Format::Xls ? "k.xls" : "k.xlsx");
    ASSERT_TRUE(book.save(path));
    Workbook read;
    ASSERT_TRUE(read.open(path));
    // The cell reads back as the bare number 1200, while the companion text of the same section
    // shows two decimals.
    EXPECT_EQ(read.cellText(1, 1), "1200");
    EXPECT_EQ(run.lines("companion").value(0), "1200.00,194.33");
  }
}

// The single profile's chainage carries into the next kilometre: 999.96 m is 1+000.0.
TEST(RtkWriters, ProfileChainageCarries) {
  RtkWriterJob job = OneStep("zd", "jsy");
  job.startStation = "K0+000";
  StageRun run(job);
  SectionData s = ThreePoints(RtkRunKind::OneStep);
  // Rounding to one decimal has to come before the split into kilometres and metres: 999.96
  // becomes 1000.0 and so 1+000.0, never 0+1000.0, while 1999.94 becomes 1999.9 and stays in its
  // kilometre.
  s.d = {0, 0, 999.96, 1999.94};
  run.write(s);
  EXPECT_EQ(run.lines("main"), (QStringList{"0+000.0dx,10.00", "1+000.0,11.00", "1+999.9hy,9.00"}));
}

// A profile started before the origin ("0-050", as the window's start box takes it): the points
// before the origin are written "0-…", those past it "0+…", never "-1+950.0".
TEST(RtkWriters, ProfileStartedBeforeTheOrigin) {
  RtkWriterJob job = OneStep("zd", "jsy");
  job.startStation = "0-050";
  StageRun run(job);
  SectionData s = ThreePoints(RtkRunKind::OneStep);
  // From a start of -50 the points lie at -50, -0.02 and 30.5. The middle one rounds to zero and
  // must then carry the plus sign, 0+000.0, not 0-000.0.
  s.d = {0, 0, 49.98, 80.5};
  run.write(s);
  EXPECT_EQ(run.lines("main"), (QStringList{"0-050.0dx,10.00", "0+000.0,11.00", "0+030.5hy,9.00"}));
}

TEST(RtkWriters, HintcadSteps) {
  StageRun run(OneStep("ccl", "weidi"));
  SectionData s = ThreePoints(RtkRunKind::OneStep);
  s.station = "0+000";
  s.k = 2;
  s.h = {QString(), QString("10"), QString("11"), QString("9")};
  run.write(s);
  EXPECT_EQ(run.lines("category"), (QStringList{"00000", "1  5.00  -1.00", "1  7.00  -2.00"}));
}

// Whole files of a two-section run (the second section has no left side) for every category.
TEST(RtkWriters, TwoSectionRunsMatchExpectedFiles) {
  // Every category of the registry that writes a text file (the workbooks have tests of their own).
  const auto textCategories = [](LayoutTool tool) {
    std::vector<const char*> words;
    for (const LayoutUse* use : LayoutUsesOf(tool)) {
      // Entries with a null ending are left out. The list comes from the registry, so a text
      // category added there is tested at once and needs its expected files.
      if (use->ending) words.push_back(use->code);
    }
    return words;
  };
  const std::vector<const char*> oneStep = textCategories(LayoutTool::RtkOneStep);
  const std::vector<const char*> conversion = textCategories(LayoutTool::RtkConversion);
  // With VELMORA_REGENERATE set, the present output overwrites the expected files before they are
  // compared, so those comparisons pass by construction. Look through the changed files before
  // keeping them.
  const bool regenerate = qEnvironmentVariableIsSet("VELMORA_REGENERATE");
  // The standard section file is the same for every category: kept once per run kind (jsy, dhd).
  auto check = [&](StageRun& run, const QString& folder, const QString& name) {
    // These are names of expected files, not only categories: djgd and zd are targets and dhd-shu
    // is an arrangement of dhd. For every other name the main channel is passed over without a
    // comparison.
    const bool withMain = name == "jsy" || name == "dhd" || name == "djgd" || name == "zd" || name == "dhd-shu";
    for (const char* channel : {"main", "category", "companion", "large"}) {
      if (!withMain && QString(channel) == "main") continue;
      // This commits the run's writers, so both sections must have been written before check is
      // called.
      const QString actual = run.file(channel);
      const QByteArray bytes = ReadBytes(actual);
      // The path is folder, name and channel, for example onestep/jsy.main.txt.
      const QString expected = DataPath(VELMORA_TEST_DATA, folder + "/" + name + "." + channel + ".txt");
      // Only channels with content are stored. Regenerating does not delete the expected file of a
      // channel that has become empty; the check below keeps failing until that file is removed.
      if (regenerate && !bytes.isEmpty()) {
        QDir().mkpath(QFileInfo(expected).absolutePath());
        WriteBytes(expected, bytes);
      }
      if (bytes.isEmpty()) {
        // A channel that stays empty must have no expected file, so a format that stops writing
        // its companion is noticed.
        EXPECT_FALSE(QFile::exists(expected)) << expected.toStdString();
      } else {
        EXPECT_TRUE(FilesEqual(actual, expected)) << expected.toStdString();
      }
    }
  };
  for (const char* c : oneStep) {
    StageRun run(OneStep("ccl", c));
    // The six-point section goes first, matching the ordinals 1 and 2 the two sections carry.
    run.write(SixPoints(RtkRunKind::OneStep));
    run.write(ThreePoints(RtkRunKind::OneStep));
    check(run, "onestep", c);
  }
  for (const char* target : {"djgd", "zd"}) {
    StageRun run(OneStep(target, "jsy", "shu"));
    run.write(SixPoints(RtkRunKind::OneStep));
    run.write(ThreePoints(RtkRunKind::OneStep));
    check(run, "onestep", target);
  }
  // The loop above has already written dhd in the heng arrangement, so this run needs a file name
  // of its own.
  StageRun shu(OneStep("ccl", "dhd", "shu"));
  shu.write(SixPoints(RtkRunKind::OneStep));
  shu.write(ThreePoints(RtkRunKind::OneStep));
  check(shu, "onestep", "dhd-shu");
  for (const char* c : conversion) {
    StageRun run(Conversion(c));
    run.write(SixPoints(RtkRunKind::Conversion));
    SectionData second = ThreePoints(RtkRunKind::Conversion);
    // ThreePoints brings no closing line, so one is given here from the coordinates of its first
    // and last points. The two conversion sections thus end in different kinds of closing line.
    second.closing = "DHD,100,200,112,200";
    run.write(second);
    check(run, "conversion", c);
  }
}

// The two-row workbook: 3 left and 2 right points fill A..G of the first row and B..E of the second;
// the next section takes rows 3 and 4. Both formats read back to the same cells.
TEST(RtkWriters, TwoRowWorkbook) {
  TempDir dir;
  for (auto format : {WorkbookWriter::Format::Xls, WorkbookWriter::Format::Xlsx}) {
    const bool xls = format == WorkbookWriter::Format::Xls;
    // One book and one sheet position serve both sections; the second section goes on at the row
    // where the first one stopped.
    WorkbookWriter book(format);
    RtkSheet sheet;
    sheet.book = &book;
    StageRun run(OneStep("ccl", xls ? "yancheng-lianghang-xls" : "yancheng-lianghang-xlsx"));
    run.channels.sheet = &sheet;
    SectionData s = SixPoints(RtkRunKind::OneStep);
    s.k = 4;  // 3 left, 2 right
    run.write(s);
    SectionData named = SixPoints(RtkRunKind::OneStep);
    // The blanks and the missing kilometre form are deliberate: the cell is expected as A1, while
    // the companion line keeps the text with its blanks.
    named.station = " A1 ";
    run.write(named);
    // Two sections of two rows each leave the sheet at row 5, the next one to fill.
    EXPECT_EQ(sheet.row, 5);
    // The columns belong to the last section only: 1 + 2 * 2 = 5 for its two left points and 1 + 2
    // * 3 = 7 for its three right ones. Had they not started over, the first section's points
    // would be counted in as well.
    EXPECT_EQ(sheet.leftColumn, 5);
    EXPECT_EQ(sheet.rightColumn, 7);
    const QString path = dir.path(xls ? "book.xls" : "book.xlsx");
    ASSERT_TRUE(book.save(path)) << book.error().toStdString();
    Workbook read;
    ASSERT_TRUE(read.open(path)) << read.error().toStdString();
    // The centre is point 4 at 52.01, so the left pairs run outwards: 52.01 - 51.29 = 0.72, 52.01
    // - 49.70 = 2.31, then 52.01. The empty text at the end checks that nothing follows the last
    // pair.
    const QStringList row1{"0", "0.72", "194.33", "2.31", "194.39", "52.01", "195.55", ""};
    // The first cell is empty because the station stands only in the upper row. The last offset,
    // 102.21 - 52.01 = 50.20, reads back as 50.2.
    const QStringList row2{"", "4.44", "194.37", "50.2", "193.51", ""};
    // The letters A and B in the failure messages stand for the first and second row, not for a
    // column.
    for (int c = 1; c <= row1.size(); ++c) EXPECT_EQ(read.cellText(1, c), row1[c - 1]) << xls << " A" << c;
    for (int c = 1; c <= row2.size(); ++c) EXPECT_EQ(read.cellText(2, c), row2[c - 1]) << xls << " B" << c;
    EXPECT_EQ(read.cellText(3, 1), "A1");
    // The second section has its centre at point 3 again, so its right row starts with 52.01 -
    // 51.29.
    EXPECT_EQ(read.cellText(4, 2), "0.72");
    EXPECT_EQ(read.rowCount(), 4);
    EXPECT_EQ(run.lines("companion"), (QStringList{"000.00,194.10", " A1 ,194.33"}));
  }
}

// Covers the limits of both formats, the end of a run on a full sheet, a failed save and the
// overwriting of a cell. The limits are inclusive: the cell at the last row and column is taken,
// one step beyond either makes setCell return false.
TEST(RtkWriters, WorkbookBoundsAndSaveFailure) {
  WorkbookWriter xls(WorkbookWriter::Format::Xls);
  EXPECT_EQ(xls.maxRows(), 65536);
  EXPECT_EQ(xls.maxColumns(), 256);
  EXPECT_TRUE(xls.setCell(65536, 256, "1"));
  EXPECT_FALSE(xls.setCell(65537, 1, "1"));
  EXPECT_FALSE(xls.setCell(1, 257, "1"));
  WorkbookWriter xlsx(WorkbookWriter::Format::Xlsx);
  EXPECT_EQ(xlsx.maxRows(), 1048576);
  EXPECT_EQ(xlsx.maxColumns(), 16384);
  // A section that would pass the sheet's last row ends the run with a message naming the station.
  RtkSheet sheet;
  sheet.book = &xls;
  // The section needs this row and the next, and row 65537 does not exist in an .xls sheet.
  sheet.row = 65536;
  StageRun run(OneStep("ccl", "yancheng-lianghang-xls"));
  run.channels.sheet = &sheet;
  // The writer is called directly below because StageRun::write expects success, so the station
  // has to be put into `current` by hand.
  run.current.CurrentStationText = "0+500";
  SectionData s = SixPoints(RtkRunKind::OneStep);
  s.station = "0+500";
  RtkWriterSection view = s.view();
  EXPECT_FALSE(WriteRtkSection(run.job, run.current, view, run.channels, run.ui));
  // Stops the test here if there is no message, since the next line reads the first one.
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_TRUE(run.ui.messages()[0].text.startsWith("0+500 "));
  // A save that fails names the file and leaves an earlier file whole.
  TempDir dir;
  for (WorkbookWriter* book : {&xls, &xlsx}) {
    book->setCell(1, 1, "x");
    // The folder "missing" is not created, so neither format can write its file there.
    EXPECT_FALSE(book->save(dir.path("missing/book.xls")));
    EXPECT_TRUE(book->error().contains("book.xls"));
  }
  // Text and number cells; a cell set twice keeps the later text.
  WorkbookWriter again(WorkbookWriter::Format::Xls);
  // Row 2 is filled before row 1, so the cells need not arrive in sheet order.
  again.setCell(2, 2, "12.50");
  again.setCell(1, 1, "站 A");
  again.setCell(2, 2, "-3");
  ASSERT_TRUE(again.save(dir.path("again.xls")));
  Workbook read;
  ASSERT_TRUE(read.open(dir.path("again.xls")));
  EXPECT_EQ(read.cellText(1, 1), "站 A");
  EXPECT_EQ(read.cellText(2, 2), "-3");
}

// A second reader where python3 has one: xlrd for .xls, openpyxl for .xlsx (skipped otherwise).
TEST(RtkWriters, WorkbooksOpenInPython) {
  QString python = qEnvironmentVariable("VELMORA_PYTHON");
  // VELMORA_PYTHON takes precedence, then the system's own python3, and otherwise whichever
  // python3 the search path offers.
  if (python.isEmpty()) python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  TempDir dir;
  for (auto format : {WorkbookWriter::Format::Xls, WorkbookWriter::Format::Xlsx}) {
    const bool xls = format == WorkbookWriter::Format::Xls;
    const char* module = xls ? "xlrd" : "openpyxl";
    QProcess probe;
    probe.start(python, {"-c", QString("import ") + module});
    probe.waitForFinished();
    // An import that fails ends Python with a nonzero code. That format is then passed over with a
    // note instead of failing the test, and the loop still tries the other one.
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
      std::cerr << "note: python3 without " << module << "; the workbook is not read back there\n";
      continue;
    }
    WorkbookWriter book(format);
    book.setCell(1, 1, "0+000站");
    book.setCell(1, 2, "1.59");
    book.setCell(2, 3, "-0.23");
    const QString path = dir.path(xls ? "p.xls" : "p.xlsx");
    ASSERT_TRUE(book.save(path));
    // xlrd counts rows and columns from 0 and openpyxl from 1, so both scripts print the same
    // three cells and then the row count. The openpyxl script adds the number format of the second
    // cell.
    const QString script =
        xls ? "import sys,xlrd\ns=xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
              "print(s.cell_value(0,0), s.cell_value(0,1), s.cell_value(1,2), s.nrows)"
            : "import sys,openpyxl\ns=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
              "print(s.cell(1,1).value, s.cell(1,2).value, s.cell(2,3).value, s.max_row, s.cell(1,2).number_format)";
    QProcess p;
    p.start(python, {"-c", script, path});
    p.waitForFinished();
    const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    // Only the start is compared, as the openpyxl output goes on after the row count. The 2 is
    // that count, set by the cell in row 2.
    EXPECT_TRUE(out.startsWith("0+000站 1.59 -0.23 2")) << module << ": " << out.toStdString()
                                                        << QString::fromUtf8(p.readAllStandardError()).toStdString();
    // The text "1.59" has two decimals, and the cell's number format is expected to keep them; the
    // xlrd script does not print a format.
    if (!xls) {
      EXPECT_TRUE(out.endsWith("0.00")) << out.toStdString();
    }
  }
}

}  // namespace
}  // namespace velmora::test
