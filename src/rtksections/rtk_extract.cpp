/*
 * Turns the one section already held in the state's point arrays into output files: a standard
 * record plus an optional category file, or a block of point lines closed by a centre line.
 * MakeRtkExtractJob checks the window's texts and builds the job, and ExtractRtkSection runs it
 * through an Extraction object. That run settles every refusal and question first, then computes
 * distances, sorts the points, forms labels and finds the centre, and only then opens, fills and
 * commits the files. The work happens in the state's own arrays, so codes cleared and points
 * reordered here stay that way for whoever reads the state next.
 */
#include "rtksections/rtk_extract.h"

#include <tuple>

#include <QDir>

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "fieldcalc/feature_codes.h"
#include "fieldcalc/layouts/layout_writers.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/section_layouts.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/numtext_passed.h"
#include "platform/replace_question.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "rtksections/rtk_codes.h"
#include "rtksections/rtk_geometry.h"
#include "rtksections/rtk_onestep.h"
#include "rtksections/rtksections_state.h"

namespace velmora {
namespace {

// Compares exactly the last four characters, lower-cased, so an entry must be a dot and three
// lower-case letters; a longer or upper-case entry would never match.
bool EndsWithOneOf(const QString& name, std::initializer_list<const char*> extensions) {
  const QString tail = name.right(4).toLower();
  for (const char* e : extensions) {
    if (tail == QLatin1String(e)) return true;
  }
  return false;
}

}  // namespace

QString RtkStationOfFile(const QString& path) {
  const QString name = path.mid(LastSeparator(path) + 1);
  // Only a listed ending is cut, so a dot inside a station survives: "K1.250" stays whole, while
  // "K1.250.DAT" gives "K1.250".
  return EndsWithOneOf(name, {".txt", ".csv", ".ccl", ".cgh", ".ism", ".dat"}) ? name.chopped(4) : name;
}

RtkExtractNames FormRtkExtractNames(const QString& typed, RtkTarget target, const LayoutUse* category) {
  RtkExtractNames names;
  QString name = typed;
  if (target == RtkTarget::Ccl) {
    // The standard file's own ending is not in this list, because the test below keeps it; a
    // listed ending is cut first so that the name does not end up with two.
    if (EndsWithOneOf(name, {".dat", ".ism", ".cgh", ".dxf", ".cgl", ".txt", ".cvs"})) name.chop(4);
    name = TrimBlanks(name);
    const QString ccl = QString::fromLatin1(LayoutFileEnding(SectionLayout::Ccl));
    if (!name.toLower().endsWith(ccl)) name = TrimBlanks(name + ccl);
    names.main = name;
    // The category file takes the main file's base, cut by the length of the ending just ensured,
    // so the two outputs differ only in what follows that base.
    const QString base = name.left(name.size() - ccl.size());
    if (category) names.CategoryFileName = TrimBlanks(base + LayoutEnding(*category));
  } else {
    names.main = RtkWordedOutputName(name, QStringLiteral("(点距高代)"));
  }
  return names;
}

QString RtkWordedOutputName(const QString& typed, const QString& word) {
  // The base keeps its folder: a name without a known extension is not emptied into the working folder.
  QString base = TrimBlanks(typed);
  if (EndsWithOneOf(typed, {".txt", ".ism", ".dat", ".csv", ".ccl", ".cgh"})) base = TrimBlanks(typed.left(typed.size() - 4));
  // The length is that of the whole typed text, folder and extension included: "abc.txt" has 7
  // characters and is returned as typed, while "abcd.txt" has 8 and becomes "abcd", the word and
  // ".txt". A base that already ends with the word also returns the typed text, so forming the
  // name twice does not double the word.
  if (!base.endsWith(word) && typed.size() > 7) return base + word + QStringLiteral(".txt");
  return typed;
}

namespace {

// Carries one section through one run. The job, window and point arrays are held by reference, so
// they must outlive the object; ExtractRtkSection keeps to this by running a temporary at once.
class Extraction {
 public:
  Extraction(const RtkExtractJob& job, RtkSectionsState state, Ui& ui, RtkExtractPort& port)
      : x_(job), s_(state), ui_(ui), port_(port), p_(state.rtkPoints) {}

  // Refused and Cancelled are returned before any output is opened, Failed from the opening or the
  // commit, and Written only after the commit. The section counter and the window's boxes change
  // only on that last path.
  RtkExtractEnd run() {
    RtkJob& rtk = s_.rtk;
    const RtkExtractJob& job = x_;
    rtk.LeftEndCode = false;
    rtk.RightEndCode = false;
    s_.current.CurrentStationText = RtkStationOfFile(job.DataFileName);
    // The file's name is the section's station: a damaged one is refused as a damaged header is.
    if (RtkStationDamaged(s_.current.CurrentStationText)) {
      ui_.message(RtkDamagedFileStationMessage(s_.current.CurrentStationText, job.DataFileName), Buttons::Ok,
                  Icon::Critical, QStringLiteral("deruda"));
      return RtkExtractEnd::Refused;
    }
    const bool standardFile = job.SourceLayoutCode == RtkTarget::Ccl;
    const RtkExtractNames names = FormRtkExtractNames(job.SourceFileName, job.SourceLayoutCode, job.RtkCategoryCode);
    // The final names are tested, not the typed ones, because forming them can change the ending
    // and so make an output meet the input file. An empty category name means there is no such
    // file and is skipped.
    for (const QString& out : {names.main, names.CategoryFileName}) {
      if (!out.isEmpty() && OutputIsInput(out, job.DataFileName)) {
        ui_.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, QStringLiteral("deruda"));
        return RtkExtractEnd::Refused;
      }
    }
    n_ = s_.current.PointCount;
    if (n_ < 1) return RtkExtractEnd::Refused;
    if (!mayWrite(names, standardFile)) return RtkExtractEnd::Cancelled;
    // The end flags are read before the loop further down that blanks undefined codes. The
    // comparison does not trim, so a code with a blank around "hz" or "hy" sets no flag.
    for (int i = 1; i <= n_; ++i) {
      const QString code = p_.RtkCodes[i].toLower();
      if (code == u"hz") rtk.LeftEndCode = true;
      if (code == u"hy") rtk.RightEndCode = true;
    }
    // Every question comes before any output is opened: Cancel leaves the earlier files whole.
    std::vector<double> d;
    // Distances depend on the order in which the points were read, since the first point is the
    // origin, so this must come before the sort. A false result also covers a section whose end
    // points coincide, which therefore ends as Cancelled after its message.
    if (!ComputeRtkDistances(p_, n_, RtkDirectionCode(job.direction), job.RtkOffsetLimit, ui_, d)) return RtkExtractEnd::Cancelled;
    // Taken while the codes are still as read. The result is not tested: without a centre point
    // both values are 0, and the closing line of the point list shows them so.
    RtkCentreCoordinates(p_, n_, x0_, y0_);
    for (int i = 1; i <= n_; ++i) {
      const QString c = p_.RtkCodes[i].trimmed().toUpper();
      if (c.isEmpty()) continue;
      int known = 0;
      QString name;
      FeatureNameForCode(c, known, name);
      // Only the code is dropped; the point stays in the section, and its label is then the
      // distance text alone.
      if (known == CodeUndefined) p_.RtkCodes[i].clear();
    }
    // From here on index i means the i-th point from the left in the distances, names, codes and
    // heights alike. Texts, labels and the centre index are all built from this order, so none of
    // them may be formed earlier.
    RtkExchangeSort(d, p_, n_);
    dText_ = RtkRebasedDistanceTexts(d, n_);
    labels_.assign(static_cast<size_t>(n_) + 1, QString());
    for (int i = 1; i <= n_; ++i) labels_[i] = RtkLabel(dText_[i], p_.RtkCodes[i]);
    k_ = RtkCentreIndexByLabel(labels_, n_);
    s_.current.CentreIndex = k_;

    const TextWriter::Append append =
        job.RtkSaveMode == RtkSaving::AppendToOneFile ? TextWriter::Append::Yes : TextWriter::Append::No;
    TextWriter main;
    if (!open(main, names.main, append)) return RtkExtractEnd::Failed;
    TextWriter category;
    if (standardFile) {
      if (!names.CategoryFileName.isEmpty() && !open(category, names.CategoryFileName, append)) return RtkExtractEnd::Failed;
      standard(main);
      // The category writer is open only if a category name was formed; otherwise the standard
      // file is the run's only output.
      if (category.isOpen()) categoryRecord(category);
    } else {
      pointList(main);
    }
    // Both files go in place in one commit: a rename that fails after the other is told with the
    // file that already holds this section.
    if (CommitFailure failure; !CommitAll({&main, &category}, failure)) {
      ui_.message(CommitFailedMessage(failure), Buttons::Ok, Icon::Critical, QStringLiteral("deruda"));
      return RtkExtractEnd::Failed;
    }
    ui_.message(QStringLiteral("共改算个数：") + NumberText(n_), Buttons::Ok, Icon::Exclamation,
                QStringLiteral("将代码距离改算为横断成果形式结束。"));
    // Counted only after the commit, so a series whose first section failed is still at 0 and
    // mayWrite asks its question again.
    ++rtk.ExtractedSectionCount;
    port_.clearInputBox();
    // With a file per section the old name must not serve the next one, so the box is emptied; a
    // series that appends keeps its name.
    if (job.RtkSaveMode == RtkSaving::FilePerSection) port_.clearOutputBox();
    port_.setStatusText(QStringLiteral("刚改算完第 ") + NumberText(rtk.ExtractedSectionCount) + QStringLiteral(" 个断面，") +
                        QStringLiteral("桩号为：") + s_.current.CurrentStationText + QStringLiteral("，请选择下一个断面坐标数据。"));
    return RtkExtractEnd::Written;
  }

 private:
  // The one question before the files are written: a run that replaces them names them; a series
  // that adds its sections to files it did not make asks at its first section.
  bool mayWrite(const RtkExtractNames& names, bool withCategory) {
    const QStringList outputs = withCategory ? QStringList{names.main, names.CategoryFileName} : QStringList{names.main};
    if (x_.RtkSaveMode != RtkSaving::AppendToOneFile) return MayReplaceOutputs(ui_, outputs, QStringLiteral("deruda"));
    // A count above 0 short-circuits the question, so a series that appends is asked about its
    // files until one section has been written and not afterwards.
    return s_.rtk.ExtractedSectionCount > 0 || MayAddToOutputs(ui_, outputs, QStringLiteral("deruda"));
  }
  bool open(TextWriter& w, const QString& path, TextWriter::Append append) {
    // Written whole: a failed write leaves the earlier file, appended to or not, as it was.
    if (w.open(path, TextWriter::Mode::WholeOrNothing, append)) return true;
    ui_.message(OutputCannotBeMadeMessage(path), Buttons::Ok,
                Icon::Critical, QStringLiteral("deruda"));
    return false;
  }
  // Reads the number back from the distance text, so the files and the labels carry the same
  // rounded value instead of the full computed one.
  double dv(int i) const { return PassedFieldValue(dText_[i]); }
  double h(int i) const { return RtkElevationValue(p_.RtkElevations[i]); }
  QString& station() { return s_.current.CurrentStationText; }

  // Slot 0 stays 0 and is not a point; the list is 1-based like the point arrays.
  std::vector<double> heights() const {
    std::vector<double> v(static_cast<size_t>(n_) + 1);
    for (int i = 1; i <= n_; ++i) v[static_cast<size_t>(i)] = h(i);
    return v;
  }

  // The standard layout's lines of the section (fieldcalc/layouts/ccl.cpp), in the arrangement chosen.
  void standard(TextWriter& w) {
    const LayoutUse* use = x_.RtkCategoryCode;
    const std::vector<double> v = heights();
    // The labels, heights and coordinates passed here are all in sorted order, matching k_. With
    // no category chosen, use is null and the large-section flag is false.
    RtkStandardSection section{station(), n_, k_, labels_, v, true, x_.RtkArrangement == RtkArrangementForm::Heng, nullptr,
                               use && use->largeSection, &p_.RtkNorthings, &p_.RtkEastings};
    section.extraction = true;
    SectionLines lines;
    LayoutInfo(SectionLayout::Ccl).writers->rtkStandard(section, lines);
    const std::string_view bytes = lines.bytes();
    w.writeBytes(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }

  // The category's layout in the registry, written by the layout's own file (fieldcalc/layouts/).
  void categoryRecord(TextWriter& w) {
    const LayoutWriters* writers = WritersOf(x_.RtkCategoryCode);
    // A category without an extraction writer adds no lines here.
    if (!writers || !writers->rtkExtract) return;
    std::vector<double> d(static_cast<size_t>(n_) + 1);
    for (int i = 1; i <= n_; ++i) d[static_cast<size_t>(i)] = dv(i);
    const std::vector<double> v = heights();
    RtkLayoutSection section{station(), s_.current.CurrentStationValue, n_, k_, d, v, &p_.RtkCodes, 1, true,
                             nullptr, nullptr, ui_};
    writers->rtkExtract(section, w);
  }

  // One block is the station line, a line for each point, and an "RTK" line with the centre's
  // northing and easting. Distances are shifted to the centre, so points left of it are negative:
  // 0, 5.2 and 11.7 with the centre at the second point give -5.2, 0 and 6.5. With no centre point
  // k_ is 1 and the distances start at 0.
  void pointList(TextWriter& w) {
    w.write(station());
    w.endLine();
    for (int i = 1; i <= n_; ++i) {
      w.write(p_.RtkNames[i]);
      w.writeAscii(",");
      w.writeMask(dv(i) - dv(k_), "####0.0#");
      w.writeAscii(",");
      w.writeMask(h(i), "####0.00");
      w.writeAscii(",");
      w.write(p_.RtkCodes[i]);
      w.endLine();
    }
    w.writeAscii("RTK,");
    w.writePlain(x0_);
    w.writeAscii(",");
    w.writePlain(y0_);
    w.endLine();
  }

  const RtkExtractJob& x_;
  RtkSectionsState s_;
  Ui& ui_;
  RtkExtractPort& port_;
  RtkPointArrays& p_;
  int n_ = 0;
  int k_ = 1;
  double x0_ = 0;
  double y0_ = 0;
  // Both lists are 1-based with slot 0 unused, and are filled after the sort.
  std::vector<QString> dText_;
  std::vector<QString> labels_;
};

}  // namespace

// The checks run in a fixed order and the first one that fails is returned, with the name of the
// box it concerns. Only the texts are examined; nothing is read or written.
Made<RtkExtractJob> MakeRtkExtractJob(const RtkExtractBoxes& boxes) {
  auto refuse = [](const QString& text, const char* box) {
    return BoxRefusal{text, QStringLiteral("deruda"), Icon::Critical, QString::fromLatin1(box)};
  };
  if (boxes.InputFileName.isEmpty()) return refuse(QStringLiteral("原始文件名没有输入，请重新选择！"), "Text1");
  if (RtkOutputNameMissing(boxes.SaveFileName)) return refuse(QStringLiteral("保存文件名没有输入，请重新选择！"), "Text2");
  // This compares the raw texts only; the names finally formed are compared with the input again
  // when the extraction runs.
  if (boxes.InputFileName == boxes.SaveFileName) {
    return refuse(QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"), "Text2");
  }
  // "名称待定" has no rule for distances: nothing sound can be computed in it (chosen, or as loaded).
  if (!boxes.direction || *boxes.direction == RtkDirection::Custom) {
    return refuse(QStringLiteral("“名称待定”改算模式没有距离计算规则，请选择其他改算模式！"), "Frame3");
  }
  for (const auto& [text, name, box] : {std::tuple{&boxes.OffsetLimitText, &boxes.offsetName, "Text3"},
                                        std::tuple{&boxes.ScaleText, &boxes.scaleName, "Text4"}}) {
    if (!BoxValue(*text)) return refuse(*name + QStringLiteral("不是数字：") + ShortExcerpt(*text), box);
  }
  RtkExtractJob job;
  job.DataFileName = TrimBlanks(boxes.InputFileName);
  job.SourceFileName = TrimBlanks(boxes.SaveFileName);
  job.SourceLayoutCode = boxes.target;
  // A word the extraction has no layout of ("zdy1", none chosen) writes no category file.
  job.RtkCategoryCode = FindLayout(LayoutTool::RtkExtract, boxes.category);
  job.RtkArrangement = boxes.vertical ? RtkArrangementForm::Shu : RtkArrangementForm::Heng;
  job.layout = boxes.layout;
  job.direction = *boxes.direction;
  // The loop above has already refused texts that are not numbers, so the fallback of 0 is not
  // reached here or for the scale.
  job.RtkOffsetLimit = BoxValue(boxes.OffsetLimitText).value_or(0);
  job.PreviewScaleH = RoundHalfEvenToInt32(BoxValue(boxes.ScaleText).value_or(0));
  job.RtkSaveMode = boxes.saveMode;
  // The file's name tells the side it was measured from: a section measured from the left has no
  // "y" in it, one from the right no "z".
  QString name = job.DataFileName.mid(LastSeparator(job.DataFileName) + 1);
  // The ending goes before the letter test because it may hold the letter itself: the "y" of
  // ".hsy" would otherwise refuse every such file measured from the left.
  for (const char* e : {".txt", ".csv", ".ccl", ".cgh", ".dat", ".hsy"}) {
    if (name.right(4).toLower() == QLatin1String(e)) {
      name.chop(4);
      break;
    }
  }
  // Straight and polyline modes of one side share the test; the automatic and mid modes belong to
  // neither side and skip it. The test is for lower-case letters only.
  const bool fromLeft = job.direction == RtkDirection::LeftStraight || job.direction == RtkDirection::LeftPolyline;
  const bool fromRight = job.direction == RtkDirection::RightStraight || job.direction == RtkDirection::RightPolyline;
  if (fromLeft && name.contains(u'y')) return refuse(QStringLiteral("从左向右采点，文件名有 y 符号！"), "Text1");
  if (fromRight && name.contains(u'z')) return refuse(QStringLiteral("从右向左采点，文件名有 z 符号！"), "Text1");
  return job;
}

RtkExtractEnd ExtractRtkSection(const RtkExtractJob& job, RtkSectionsState state, Ui& ui, RtkExtractPort& port) {
  return Extraction(job, state, ui, port).run();
}

}  // namespace velmora
