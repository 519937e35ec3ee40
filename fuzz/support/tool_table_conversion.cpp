// The table's rows of the format conversion window (ssygs), a row a mode of it: each source it reads
// converted into the design layout (the design file itself into the centre-relative one), the general
// file with the values closing its records counted, and the standard file converted into each target
// it writes. The ccl → cgh row is a core row (tool_table.cpp).
#include "support/tool_table_parts.h"

#include <QFileInfo>

#include <utility>

#include "support/worker_cases.h"
#include "transform/format_conversion.h"

namespace velmora::fuzz {
namespace {

class QuietConversionWindow : public FormatConversionPort {
 public:
  void clearSourceBox() override {}
  void showZhuanhuan() override {}
};

// The window as a row's user leaves it: the source option of `source`, the target option of `target`,
// the output typed "out.txt" (the window gives it the target's ending), `count` in 参数个数 N, standard
// stations over the row's range.
ConversionBoxes ConversionWindowBoxes(const ToolJob& t, const char* source, const char* target, const char* count) {
  ConversionBoxes b;
  b.RawFileName = t.input;
  b.SaveFileName = t.outDir + QStringLiteral("/out.txt");
  b.StartStationText = t.start.isEmpty() ? QStringLiteral("0+000") : t.start;
  b.EndStationText = t.end.isEmpty() ? QStringLiteral("10+000") : t.end;
  b.ParameterCountText = QString::fromLatin1(count);
  b.SourceLayoutCodeP = QString::fromLatin1(source);
  b.OutputFormatCode = QString::fromLatin1(target);
  TypeInto(t, b);
  return b;
}

// A conversion row of `source` into `target` on the row's seed: the window's job function, its
// question about the output its job names (the run asks about gsy's files of one a station), then the
// run. Its outputs: the file the job names, or for gsy the files named by the seed's stations.
ToolRow ConversionWindowRow(ToolRow row, std::vector<const char*> modes, const char* source, const char* target,
                            const char* count = "") {
  row.window = "ssygs";
  row.modes = std::move(modes);
  row.run = [source, target, count](AppState& s, Ui& ui, const ToolJob& t) {
    if (const Made<ConversionJob> made = MakeConversionJob(ConversionWindowBoxes(t, source, target, count)); made.shownTo(ui)) {
      QuietConversionWindow window;
      ConvertSectionResultFormat(made.job(), s, ui, window);
    }
  };
  row.ask = [source, target, count](AppState&, Ui& ui, const ToolJob& t) {
    const Made<ConversionJob> made = MakeConversionJob(ConversionWindowBoxes(t, source, target, count));
    return !made || MayReplaceConversionOutput(ui, made.job());
  };
  ToolJob somewhere;
  somewhere.input = QStringLiteral("in.txt");
  somewhere.outDir = QStringLiteral("o");
  const Made<ConversionJob> made = MakeConversionJob(ConversionWindowBoxes(somewhere, source, target, count));
  if (!made) qFatal("the conversion row %s makes no job", row.name);
  // gsy splits the file into files of one a station and says so.
  if (made.job().target == SectionLayout::Gsy) {
    row.outputs = {QStringLiteral("0+100.txt"), QStringLiteral("0+150.txt")};
    row.success = QStringLiteral("分解数据终点桩号");
  } else {
    row.outputs = {QFileInfo(made.job().SaveFileName).fileName()};
    row.success = QStringLiteral("计算数据终点桩号");
  }
  row.boxes = DeclaredBoxDomains(ConversionBoundedBoxes({}));
  return row;
}

// A section file of "station, count, centre index, distance, elevation..." (cgh, hsy, the general
// file): the seed the other rows of its layout take, in the standard range.
ToolRow CountedSectionFile(const char* name, const char* layout, const char* seed, const char* inputName) {
  return InStandardRange({.name = name,
                          .layout = layout,
                          .seed = Gbk(seed),
                          .inputName = inputName,
                          .mayCarryCode = EveryOtherField(4)},
                         "0+120");
}

constexpr const char* kCghSeed = "0+100, 3 , 2 ,0.0,81.32,25.32,82.65,40.32,81.45\n0+150,2,1,0,80,5,81\n";
constexpr const char* kHsySeed = "0+100, 3 , 2 ,-25.32,81.32,0.0,82.65,15.0,81.45\n0+150, 2 , 1 ,0,80,5,81\n";
// The counted files' one section as the design layout gives it back.
constexpr const char* kCountedSections = "0+100: -25.32 81.32; 0 82.65; 15 81.45\n0+150: 0 80; 5 81";

// The standard seed converted into `target`, read back where the read-back test has a reader of it.
ToolRow CclInto(const char* name, const char* mode, const char* target, std::vector<ReadBackOutput> readBack = {}) {
  ToolRow row = ConversionWindowRow(CclRow(name, {}, {}, {}, {}), {"source_ccl", mode}, "ccl", target);
  if (readBack.empty()) return NothingToReadBack(std::move(row), "the read-back test has no reader of this layout");
  return ReadsBack(std::move(row), kCclSections, std::move(readBack));
}

}  // namespace

std::vector<ToolRow> ConversionWindowRows() {
  // The parameter count is the file's own: any other count misreads the seed's records and is refused,
  // so the box is seen to matter by that refusal rather than by other bytes.
  const char* kCountOfTheFile = "the count is the file's own: another count misreads the seed and is refused";
  ToolRow general = ConversionWindowRow(GeneralFile("ssygs_general"), {"source_txt_parameters"}, "txt", "cgh", "2");
  general.unseenControls.push_back({"Text5", kCountOfTheFile});
  ToolRow txt = ConversionWindowRow(CountedSectionFile("ssygs_txt", "txt", kCghSeed, "in.txt"), {"source_txt"}, "txt", "cgh");
  txt.unseenControls.push_back({"Text5", kCountOfTheFile});
  return {
      // The sources.
      ReadsBack(ConversionWindowRow(CountedSectionFile("ssygs_hsy", "hsy", kHsySeed, "in.hsy"), {"source_hsy"}, "hsy", "cgh"),
                kCountedSections, {CghOut("out.cgh")}),
      ReadsBack(std::move(txt), kCountedSections, {CghOut("out.cgh")}),
      ReadsBack(std::move(general), kCountedSections, {CghOut("out.cgh")}),
      ReadsBack(ConversionWindowRow(CountedSectionFile("ssygs_cgh", "cgh", kCghSeed, "in.cgh"), {"source_cgh"}, "cgh", "hsy"),
                kCountedSections, {{.file = "out.hsy", .layout = "hsy", .codes = false}}),
      ReclamationReadsBack(ConversionWindowRow(NkyRange(InStandardRange({.name = "ssygs_nky", .layout = "nky", .seed = DistanceElevationSeed("nky"),
                                                         .inputName = "in.hdm", .mayCarryCode = PointLineFirstField}, "")),
                                               {"source_nky"}, "nky", "cgh"),
                           {CghOut("out.cgh")}),
      ReclamationReadsBack(ConversionWindowRow(NkyhdRange(InStandardRange({.name = "ssygs_nkyhd", .layout = "nkyhd", .seed = DistanceElevationSeed("nkyhd"),
                                                           .inputName = "in.hd", .mayCarryCode = PointLineFirstField}, "")),
                                               {"source_nkyhd"}, "nkyhd", "cgh"),
                           {CghOut("out.cgh")}),
      // The targets, each of the standard seed.
      CclInto("ssygs_to_hsy", "target_hsy", "hsy", {{.file = "out.hsy", .layout = "hsy", .codes = false}}),
      CclInto("ssygs_to_shd", "target_shd", "shd"),
      CclInto("ssygs_to_steps", "target_steps", "hdm"),
      CclInto("ssygs_to_shu", "target_shu", "shu"),
      CclInto("ssygs_to_heng", "target_heng", "heng"),
      CclInto("ssygs_to_county", "target_county", "tysj"),
      CclInto("ssygs_to_begin", "target_begin", "begin"),
      CclInto("ssygs_to_nky", "target_nky", "nky"),
      CclInto("ssygs_to_djgd", "target_djgd", "djgd"),
      CclInto("ssygs_to_nkyhd", "target_nkyhd", "nkyhd"),
      CclInto("ssygs_to_gsy", "target_gsy", "gsy"),
  };
}

}  // namespace velmora::fuzz
