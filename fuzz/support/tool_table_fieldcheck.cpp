// The table's rows of the field computation windows and the checks, a row a mode of them: the levelling
// computation (jisuan) with each second format it writes beside the .ccl, the height differences made
// elevations (gaochazg).
#include "support/tool_table_parts.h"

#include <QFileInfo>

#include <list>
#include <string>
#include <utility>

#include "fieldcalc/fieldcalc_controls.h"
#include "fieldcalc/height_diff.h"
#include "fieldcalc/level_sections.h"
#include "support/worker_cases.h"

namespace velmora::fuzz {
namespace {

QString StartText(const ToolJob& t) { return t.start.isEmpty() ? QStringLiteral("0+000") : t.start; }
QString EndText(const ToolJob& t) { return t.end.isEmpty() ? QStringLiteral("10+000") : t.end; }

// A row reading the levelling book: its seed, its range with an end between the two sections, the
// distance of each pair (fields 4, 6, 8...) may carry a code.
ToolRow OnLevellingBook(ToolRow row) {
  row.layout = "levelling";
  row.seed = LevellingSeed();
  row.inputName = "raw.txt";
  row.mayCarryCode = EveryOtherField(4);
  return InStandardRange(std::move(row), "0+020");
}

// The levelling seed's distances are measured from the centre, the left ones negative: read as
// intervals they step back, which the computation refuses.
constexpr const char* kDistancesFromTheCentre =
    "the seed's distances are from the centre, the left ones negative: as intervals they are refused";

// jisuan as the rows' user leaves it: the field book, the result "out.ccl", standard stations,
// distances from the centre, readings in metres, the second format of the option `format`.
LevelSectionsBoxes LevellingBoxes(const ToolJob& t, const char* format) {
  const BoxControls<LevelSectionsBoxes>& c = LevelSectionsControls();
  LevelSectionsBoxes b;
  TypeText(c, b, "Text3", t.input);
  TypeText(c, b, "Text4", t.outDir + QStringLiteral("/out.ccl"));
  Choose(c, b, "Option10");  // standard stations
  TypeText(c, b, "Text1", StartText(t));
  TypeText(c, b, "Text2", EndText(t));
  Choose(c, b, "Option8");  // distances from the centre
  Choose(c, b, "Option5");  // readings in metres
  Choose(c, b, format);
  TypeInto(t, b);
  return b;
}

// gaochazg as the rows' user leaves it: the field book, the save name "out.txt", the row's range,
// readings in metres.
HeightDiffBoxes HeightDiffRowBoxes(const ToolJob& t) {
  const BoxControls<HeightDiffBoxes>& c = HeightDiffControls();
  HeightDiffBoxes b;
  TypeText(c, b, "Text1", t.input);
  TypeText(c, b, "Text4", t.outDir + QStringLiteral("/out.txt"));
  TypeText(c, b, "Text2", StartText(t));
  TypeText(c, b, "Text3", EndText(t));
  Choose(c, b, "Option3");  // metres
  TypeInto(t, b);
  return b;
}

// The levelling computation writing the second format of `f`: its outputs the .ccl, the second file
// and the profile file its job names.
ToolRow LevellingRow(const LevelSectionsFormatOption& f) {
  const char* option = f.option;
  ToolJob somewhere;
  somewhere.input = QStringLiteral("raw.txt");
  somewhere.outDir = QStringLiteral("o");
  const Made<LevelSectionsJob> made = MakeLevelSectionsJob(LevellingBoxes(somewhere, option));
  if (!made) qFatal("the levelling row of %s makes no job", option);
  QStringList outputs;
  for (const QString& name : {made.job().SaveFileName, made.job().SecondOutputFileName, made.job().ProfileFileName}) {
    if (!name.isEmpty()) outputs << QFileInfo(name).fileName();
  }
  const bool cgh = f.layout == SectionLayout::Cgh;
  // The cgh row keeps the window's name; the others are named by their format.
  static std::list<std::string> names;
  const char* name = cgh ? "jisuan" : names.emplace_back(std::string("jisuan_") + UseOf(LayoutTool::SecondFormat, f.layout)->code).c_str();
  ToolRow row = OnLevellingBook({.name = name,
                                 .window = "jisuan",
                                 .modes = {f.mode},
                                 .run =
                                     [option](AppState& s, Ui& ui, const ToolJob& t) {
                                       const Made<LevelSectionsJob> job = MakeLevelSectionsJob(LevellingBoxes(t, option));
                                       if (job.shownTo(ui)) ComputeLevelSections(job.job(), s, ui);
                                     },
                                 .outputs = outputs,
                                 .success = QStringLiteral("终点桩号"),
                                 .boxes = DeclaredBoxDomains(LevelSectionsBoundedBoxes({})),
                                 .unseenControls = {{"Option9", kDistancesFromTheCentre}}});
  std::vector<ReadBackOutput> readBack{CclOut()};
  if (cgh) readBack.push_back(CghOut());
  return ReadsBack(std::move(row), kLevelledSections, std::move(readBack));
}

}  // namespace

std::vector<ToolRow> FieldCheckRows() {
  std::vector<ToolRow> rows;
  for (const LevelSectionsFormatOption& f : LevelSectionsFormatOptions()) rows.push_back(LevellingRow(f));
  // gaochazg, height differences into elevations.
  rows.push_back(ReadsBack(OnLevellingBook({.name = "gaochazg",
                                            .window = "gaochazg",
                                            .run =
                                                [](AppState& s, Ui& ui, const ToolJob& t) {
                                                  const Made<HeightDiffJob> made = MakeHeightDiffJob(HeightDiffRowBoxes(t));
                                                  if (made.shownTo(ui)) ConvertHeightDiffToElevation(made.job(), s, ui);
                                                },
                                            .outputs = {QStringLiteral("out(高差变高程).txt")},
                                            .success = QStringLiteral("终点桩号"),
                                            .boxes = DeclaredBoxDomains(HeightDiffBoundedBoxes())}),
                           kLevelledSections, {{.file = "out(高差变高程).txt", .layout = "qwg"}}));
  return rows;
}

}  // namespace velmora::fuzz
