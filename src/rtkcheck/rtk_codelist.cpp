#include "rtkcheck/rtk_codelist.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fieldcalc/feature_codes.h"
#include "fieldcalc/section_layouts.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "platform/workbook.h"
#include "platform/workbook_writer.h"
#include "rtkcheck/rtkcheck_state.h"
#include "rtksections/rtk_codes.h"
#include "rtksections/rtk_geometry.h"
#include "rtksections/rtk_lines.h"
#include "rtksections/rtk_onestep.h"
#include "rtksections/rtk_section_pipeline.h"
#include "rtksections/rtk_writers.h"

namespace velmora {
namespace {

const QString kCr = QStringLiteral("\r");
const QString kCheckTitle = QStringLiteral("检查点距高代模式数据错误提示！");
const QString kRunTitle = QStringLiteral("点距高代改算标准格式错误提示！");
constexpr int kMaxPoints = 500;

bool EndsInDigit(const QString& text) {
  int digit = 0;
  IsDigitText(text.right(1), digit);
  return digit == 1;
}

}  // namespace

RtkConversionNames FormRtkConversionNames(const QString& standardFile, const QString& category) {
  RtkConversionNames names;
  QString base = standardFile;
  const QString tail = base.right(4).toLower();
  for (const char* e : {".bak", ".txt", ".ccl", ".csv", ".hdm", ".dat"}) {
    if (tail == QLatin1String(e)) {
      base.chop(4);
      break;
    }
  }
  base = TrimBlanks(base);
  if (const LayoutUse* c = FindLayout(LayoutTool::RtkConversion, category)) {
    if (c->ending) {
      names.category = base + LayoutEnding(*c);
    } else {
      names.workbook = true;
      names.category = base + (category.endsWith(u"xlsx") ? QStringLiteral(".xlsx") : QStringLiteral(".xls"));
    }
    if (c->companion) names.companion = base + LayoutCompanion(*c);
  }
  return names;
}

QString RtkConversionSummaryText(int sections, int warnings) {
  if (warnings == 0) return QStringLiteral("成果数据自动存盘，共改算横断面 ：") + NumberText(sections) + QStringLiteral(" 个 ！");
  return QStringLiteral("成果数据自动存盘，共改算横断面：") + NumberText(sections) + QStringLiteral(" 个 。") + kCr +
         QStringLiteral("原始数据中有错误提示 ") + NumberText(warnings) + QStringLiteral(" 项，请进一步核实！");
}

namespace {

// Water depths cut off a code ("s+0.5", "s-1.2"), "+" before "-": the code keeps what stands before
// the sign, and apply(plus, depth) takes each depth. ask(plus, large, depthText) is asked about a
// depth that does not end in a digit (large false) and one beyond `limit` (large true); false stops.
template <class Ask, class Apply>
bool CutDepths(QString& code, double limit, Ask&& ask, Apply&& apply) {
  for (const char16_t sign : {u'+', u'-'}) {
    const qsizetype at = code.indexOf(sign);
    if (at < 0) continue;
    const QString depthText = code.mid(at + 1);
    code.truncate(at);
    const bool plus = sign == u'+';
    // A depth that is no number as a whole ("1O.5") is asked about like one without a digit at its end.
    if ((!EndsInDigit(depthText) || !StrictNumber(depthText)) && !ask(plus, false, depthText)) return false;
    const double depth = LeadingNumber(depthText);
    if ((depth > limit || depth < -limit) && !ask(plus, true, depthText)) return false;
    apply(plus, depth);
  }
  return true;
}

// The depth added to the point's own elevation (mode zhijieJS).
void CutDepthsFromElevation(QString& code, double& h, double limit) {
  CutDepths(code, limit, [](bool, bool, const QString&) { return true; },
            [&](bool plus, double depth) { h = plus ? h + depth : h - depth; });
}

// Where a point line's first three commas stand; npos for a comma missing. `more` says a fourth
// follows.
struct Commas {
  size_t at[3] = {std::string_view::npos, std::string_view::npos, std::string_view::npos};
  bool more = false;
  explicit Commas(std::string_view bytes) {
    size_t from = 0;
    for (size_t& comma : at) {
      comma = bytes.find(',', from);
      if (comma == std::string_view::npos) return;
      from = comma + 1;
    }
    more = bytes.find(',', from) != std::string_view::npos;
  }
  // As the line cutter found them.
  explicit Commas(const RtkLine& line) {
    for (int i = 0; i < line.commaCount && i < 3; ++i) at[i] = line.commas[i];
    more = line.commaCount > 3;
  }
};

std::string_view CodeBytes(std::string_view bytes, size_t thirdComma) {
  std::string_view code = bytes.substr(thirdComma + 1);
  while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
  return code;
}

// One section of the list. The reading thread keeps only what a line is cut into: the point lines'
// bytes (checked for their commas), the closing line's bytes and the station; parse() turns them into
// points 1..count wherever the section is written, a worker or the reading thread. The lists keep
// their entries, and the texts their storage, from section to section.
struct ListSection {
  std::string lines;          // the point lines one after another
  std::vector<size_t> ends;   // where each ends in `lines`
  std::string closingBytes;
  bool undefined = false;     // a code, its depth cut off, is not in the vocabulary
  bool parsed = false;

  std::vector<QString> names;
  std::vector<double> d;
  std::vector<RtkElevation> h;
  std::vector<QString> codes;
  int count = 0;
  int centre = 1;  // the first point not left of the centre: one past the points with a negative distance
  QString station;
  QString closing;
  int ordinal = 1;

  void clear() {
    lines.clear();
    ends.clear();
    closingBytes.clear();
    undefined = false;
    parsed = false;
    count = 0;
    centre = 1;
  }

  // The points from the lines' bytes; with `depthLimit` the depths are cut off the codes (every
  // question about them was asked, in order, as the lines were read).
  void parse(std::optional<double> depthLimit) {
    parsed = true;
    const auto size = static_cast<size_t>(count) + 1;
    if (d.size() < size) {
      names.resize(size);
      d.resize(size);
      h.resize(size);
      codes.resize(size);
    }
    centre = 1;
    size_t begin = 0;
    for (int i = 1; i <= count; ++i) {
      const std::string_view line = std::string_view(lines).substr(begin, ends[i - 1] - begin);
      begin = ends[i - 1];
      const Commas c(line);
      const double di = LeadingNumber(line.substr(c.at[0] + 1, c.at[1] - c.at[0] - 1));
      if (di < 0) ++centre;
      double hi = LeadingNumber(line.substr(c.at[1] + 1, c.at[2] - c.at[1] - 1));
      DecodeGbkInto(CodeBytes(line, c.at[2]), codes[i]);
      if (depthLimit) CutDepthsFromElevation(codes[i], hi, *depthLimit);
      DecodeGbkInto(TrimBlanks(line.substr(0, c.at[0])), names[i]);
      d[i] = di;
      h[i] = hi;
    }
    DecodeGbkInto(closingBytes, closing);
  }

  // Exchange sort by distance, moving each point's four entries.
  void sort() {
    for (int i = 1; i < count; ++i) {
      for (int j = i + 1; j <= count; ++j) {
        if (d[i] > d[j]) {
          std::swap(d[i], d[j]);
          std::swap(h[i], h[j]);
          std::swap(codes[i], codes[j]);
          std::swap(names[i], names[j]);
        }
      }
    }
  }
};

// What writing a section reuses from one section to the next; `current` is the records the writers
// read and change (the run's own, or a worker's).
struct ListWriting {
  RtkWriterSection section;
  QString distance;
  CurrentSection current;
};

// The sorted section through the writers: distances from the leftmost point, labels, the centre.
// Into `into` when given (a worker), else straight to the channels.
bool WriteListSection(ListSection& sec, ListWriting& w, CurrentSection& current, const RtkWriterJob& job,
                      const RtkChannels& channels, RtkSectionBytes* into, Ui& ui) {
  const int count = sec.count;
  RtkWriterSection& section = w.section;
  section.n = count;
  section.d.assign(static_cast<size_t>(count) + 1, 0.0);
  section.labels.resize(static_cast<size_t>(count) + 1);
  const double base = sec.d[1];
  int k = 0;
  for (int i = 1; i <= count; ++i) {
    section.d[i] = std::fabs(sec.d[i] - base);
    const bool coded = !QStringView(sec.codes[i]).trimmed().isEmpty();
    const std::string_view mask = coded ? "####0.0#" : "####0.00";
    char chars[MaskCharsBound(8)];
    const char* end = MaskChars(section.d[i], mask, Precision::Double, chars);
    DecodeGbkInto(std::string_view(chars, static_cast<size_t>(end - chars)), w.distance);
    RtkLabelInto(w.distance, sec.codes[i], section.labels[i]);
    if (k == 0 && RtkUpperEndsWith(section.labels[i], "DX")) k = i;
  }
  // Without a dx label the centre is the first point not left of it; held within the section.
  if (k == 0) k = std::min(sec.centre, count);
  section.k = k;
  section.h = &sec.h;
  section.codes = &sec.codes;
  CopyText(sec.closing, section.closingLine);
  section.hasClosingLine = !sec.closing.isEmpty();
  section.ordinal = sec.ordinal;
  CopyText(sec.station, current.CurrentStationText);
  current.PointCount = count;
  current.CentreIndex = k;
  return into ? WriteRtkSectionInto(job, current, section, channels, *into, ui)
              : WriteRtkSection(job, current, section, channels, ui);
}

class Conversion {
 public:
  Conversion(RtkCheckState state, Ui& ui, RtkConversionPort& port, const Parallelism& parallelism)
      : s_(state), ui_(ui), port_(port), parallelism_(parallelism) {}

  RtkConversionEnd run() {
    JobParameters& job = s_.job;
    s_.check.ProcessedCount = 0;
    s_.rtk.UndefinedCodeCount = 0;
    guding_ = job.FileFilterCode == u"guding";
    QString stem = job.SourceFileName;
    if (stem.toLower().endsWith(u".ccl")) stem.chop(4);
    if (RtkOutputNameMissing(stem)) return fail(QStringLiteral("还没输入保存文件名！"));
    RtkLineCutter input;
    if (!input.open(job.DataFileName)) return fail(QStringLiteral("点距高代数据文件 %1 无法打开！").arg(native(job.DataFileName)));
    if (!openOutputs()) return RtkConversionEnd::Failed;
    // Lines are split as bytes (a comma or blank is never part of a GBK character). This thread only
    // cuts the list into sections and checks each line's form (everything that can stop the run or
    // ask, in the order of the lines); the texts and numbers are read where the section is written.
    RtkLine line;
    while (input.next(line)) {
      const std::string_view raw = line.bytes;
      if (line.commaCount == 0 && TrimBlanks(raw).empty()) continue;
      const size_t comma = line.commaCount > 0 ? line.commas[0] : std::string_view::npos;
      if (comma == std::string_view::npos && n() != 1) {
        if (n() >= 2 && !closeSection()) return end_;
        DecodeGbkInto(TrimBlanks(raw), sec_.station);
        continue;
      }
      if (comma != std::string_view::npos) {
        // No other character upper-cases to these ASCII letters.
        const std::string_view first = TrimBlanks(raw.substr(0, comma));
        if (RtkBytesUpperIs(first, "RTK") || RtkBytesUpperIs(first, "DHD")) {
          sec_.closingBytes.assign(raw);
          job.MethodCode = QStringLiteral("RTK");
          if (!closeSection()) return end_;
          continue;
        }
      }
      if (!pointLine(raw, Commas(line))) return end_;
    }
    if (n() > 0 && !closeSection()) return end_;
    return finish();
  }

 private:
  int n() const { return sec_.count; }
  static QString native(const QString& path) { return QDir::toNativeSeparators(path); }

  RtkConversionEnd fail(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kRunTitle);
    discardAll(false);
    return RtkConversionEnd::Failed;
  }

  // Every output is written beside its target (an appended one starting as a copy of it) and renamed
  // over it only at the summary: a run that stops leaves the earlier files as they were, and a
  // stopped guding run appends nothing.
  bool open(std::unique_ptr<TextWriter>& w, const QString& path, bool append) {
    w = std::make_unique<TextWriter>();
    if (w->open(path, TextWriter::Mode::WholeOrNothing, append ? TextWriter::Append::Yes : TextWriter::Append::No)) {
      return true;
    }
    fail(QStringLiteral("文件 %1 无法建立，请检查路径！").arg(native(path)));
    return false;
  }

  bool openOutputs() {
    const QString& category = s_.job.SourceLayoutCode;
    names_ = FormRtkConversionNames(s_.job.SourceFileName, category);
    s_.job.SecondOutputFileName = names_.category;
    if (names_.workbook) {
      port_.setStatusText(QStringLiteral("正在形成*.xls 格式的横断面数据成果，请等待..... "));
      book_ = std::make_unique<WorkbookWriter>(category.endsWith(u"xlsx") ? WorkbookWriter::Format::Xlsx
                                                                           : WorkbookWriter::Format::Xls);
      sheet_.book = book_.get();
      sheet_.row = 1;
      // Appending: the workbook keeps the rows of the earlier runs.
      Workbook earlier;
      if (guding_ && QFile::exists(names_.category)) {
        // An earlier workbook that cannot be read is not replaced by one holding only this run's
        // sections while the section file is appended to: the two would no longer match. Nothing
        // is written.
        if (!earlier.open(names_.category)) {
          fail(QStringLiteral("已有的成果表 %1 无法读取，不能在其后追加，没有写入任何文件！").arg(native(names_.category)));
          return false;
        }
        for (int r = 1; r <= earlier.rowCount(); ++r) {
          for (int c = 1; c <= earlier.columnCount(); ++c) {
            if (!earlier.isEmpty(r, c)) book_->setCell(r, c, earlier.cellText(r, c));
          }
        }
        // Two rows a section: a last section without right points leaves its second row empty,
        // and the next section still starts below it.
        sheet_.row = earlier.rowCount() + 1 + earlier.rowCount() % 2;
      }
      channels_.sheet = &sheet_;
    }
    if (!open(main_, s_.job.SourceFileName, guding_)) return false;
    channels_.main = main_.get();
    // With guding every output grows like the standard section file; first lines go only into a
    // file created now.
    if (!names_.workbook && !names_.category.isEmpty()) {
      const bool created = !guding_ || !QFile::exists(names_.category);
      if (!open(category_, names_.category, guding_)) return false;
      if (created && category == u"gzzy") category_->writeLine(QStringLiteral("HINTCAD5.83_HDM_SHUJU"));
      channels_.category = category_.get();
    }
    if (!names_.companion.isEmpty()) {
      const bool created = !guding_ || !QFile::exists(names_.companion);
      if (!open(companion_, names_.companion, guding_)) return false;
      if (created && category == u"gzzy") companion_->writeLine(QStringLiteral("HINTCAD5.83_DMX_SHUJU"));
      if (created && category.startsWith(u"yancheng")) companion_->writeLine(QStringLiteral("桩号,中桩高程,备注"));
      channels_.companion = companion_.get();
    }
    if (!open(report_, s_.rtk.RtkNameText, false)) return false;
    report_->writeLine(s_.job.DataFileName);
    report_->writeLine();
    report_->writeLine(QStringLiteral("该数据文件中，代码处输入的字符与软件定义的有出入，请认真核实，避免影响计算结果！"));
    report_->writeLine();
    job_.kind = RtkRunKind::Conversion;
    job_.category = category;
    // The workbook's rows follow each other, and the water levels ask about most sections: such runs
    // write every section on this thread.
    parallel_ = !parallelism_.inOrder && !names_.workbook && s_.rtk.WaterDepthMode != u"AutoFindSMG";
    if (s_.rtk.WaterDepthMode == u"zhijieJS") depthLimit_ = s_.rtk.DepthMode;
    resetSection();
    return true;
  }

  // The section's lists keep their entries (and the texts their storage); only points 1..n() count.
  void resetSection() {
    sec_.clear();
    s_.job.MethodCode = QStringLiteral("n");
  }

  // A comma error or a point beyond the table: the run stops, the dialog stays.
  bool stop(const QString& text, const QString& title) {
    ui_.message(text, Buttons::Ok, Icon::Critical, title);
    discardAll(s_.rtk.UndefinedCodeCount > 0);
    port_.setStatusText(QStringLiteral("请修改发现的错误 : ") + s_.job.DataFileName);
    end_ = RtkConversionEnd::Stopped;
    return false;
  }

  // An OK/Cancel question: OK counts a warning; Cancel aborts the run and closes the dialog.
  bool ask(const QString& text, const QString& title) {
    if (ui_.message(text, Buttons::OkCancel, Icon::Question, title) == Answer::Ok) {
      ++s_.check.ProcessedCount;
      return true;
    }
    discardAll(false);
    ui_.message(QStringLiteral("已终止程序运行，请注意修改数据代码!"), Buttons::Ok, Icon::Information, kRunTitle);
    port_.unloadWindow();
    end_ = RtkConversionEnd::Aborted;
    return false;
  }

  // A point line's form: its commas, the section's size, the depths in its code (questions asked
  // here, in the order of the lines), and whether its code is undefined. Its bytes join the section.
  bool pointLine(std::string_view bytes, const Commas& c) {
    auto error = [&](const char16_t* text, bool first) {
      return stop(sec_.station + kCr + DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())) + kCr + QString::fromUtf16(text),
                  first ? kRunTitle : QStringLiteral("点距高代改算为标准格式错误提示！"));
    };
    if (c.at[0] == std::string_view::npos) return error(u"第一个逗号不存在，请修改数据格式！", true);
    if (c.at[1] == std::string_view::npos) return error(u"第二个逗号不存在，请修改数据格式！", false);
    if (c.at[2] == std::string_view::npos) return error(u"第三个逗号不存在，请修改数据格式！", false);
    if (c.more) return error(u"第四个多余逗号存在，请修改数据格式！", false);
    // The distance and the elevation read whole: "10O.5" or an empty field would be a point at its
    // leading digits or at 0 in every output.
    const auto sound = [](std::string_view field) {
      const std::optional<double> v = StrictNumber(field);
      return v && std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max());
    };
    if (!sound(bytes.substr(c.at[0] + 1, c.at[1] - c.at[0] - 1))) return error(u"距离不是数字，请修改数据格式！", false);
    if (!sound(bytes.substr(c.at[1] + 1, c.at[2] - c.at[1] - 1))) return error(u"高程不是数字，请修改数据格式！", false);
    if (n() >= kMaxPoints) {
      return stop(sec_.station + QStringLiteral(" 断面点数超过500个，改算停止，请检查数据！"), kRunTitle);
    }
    const std::string_view codeBytes = CodeBytes(bytes, c.at[2]);
    if (depthLimit_ && codeBytes.find_first_of("+-") != std::string_view::npos) {
      DecodeGbkInto(codeBytes, code_);
      // Only the questions here: the elevation takes the depths where the section is parsed.
      const QString raw = DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size()));
      const bool asked = CutDepths(
          code_, *depthLimit_,
          [&](bool plus, bool large, const QString&) {
            if (large) return ask(raw + kCr + QStringLiteral("水深值很大，继续计算？"), kRunTitle);
            return ask(raw + kCr + (plus ? QStringLiteral("水深数字与代码组合格式错误，继续计算！") : QStringLiteral("水深数字与代码组合格式错误，继续计算？")),
                       kCheckTitle);
          },
          [](bool, double) {});
      if (!asked) return false;
      if (RtkClassifyCode(code_) == RtkCodeKind::Undefined) sec_.undefined = true;
    } else if (undefinedCode(codeBytes)) {
      sec_.undefined = true;
    }
    sec_.lines.append(bytes);
    sec_.ends.push_back(sec_.lines.size());
    ++sec_.count;
    return true;
  }

  // Whether a code (its bytes as they stand in the line) is undefined. A list repeats a handful of
  // codes on millions of lines: the answers for the first few different codes are kept for the run.
  bool undefinedCode(std::string_view code) {
    if (code.empty()) return false;
    for (const auto& [bytes, undefined] : knownCodes_) {
      if (bytes == code) return undefined;
    }
    const bool undefined = RtkClassifyCodeBytes(code) == RtkCodeKind::Undefined;
    if (knownCodes_.size() < 16) knownCodes_.emplace_back(code, undefined);
    return undefined;
  }

  bool waterLevels() {
    const int count = n();
    int waterPoints = 0;
    double level1 = 0, level2 = 0;
    for (int i = 1; i <= count; ++i) {
      if (!RtkCodeTrimmedUpperIs(sec_.codes[i], "S")) continue;
      ++waterPoints;
      if (waterPoints == 1) level1 = RtkElevationValue(sec_.h[i]);
      if (waterPoints == 2) level2 = RtkElevationValue(sec_.h[i]);
    }
    const QString head = sec_.station + kCr + kCr;
    if (waterPoints == 0 && !ask(head + QStringLiteral("这个横断面没有水面代码，不再进行水深改算，继续运行。"), kCheckTitle)) return false;
    if (waterPoints > 2 && !ask(head + QStringLiteral("这个横断面水面代码输入超过2个，继续计算！"), kCheckTitle)) return false;
    if (waterPoints >= 2 && std::fabs(level1 - level2) > 0.1 &&
        !ask(head + NumberText(level1) + QStringLiteral("---") + NumberText(level2) + kCr + kCr +
                 QStringLiteral("这个横断面两个水位差超过Maxwaterdeepcm，继续计算。"),
             kCheckTitle)) {
      return false;
    }
    for (int i = 1; i <= count; ++i) {
      QString& code = sec_.codes[i];
      const bool asked = CutDepths(
          code, s_.rtk.DepthMode,
          [&](bool plus, bool large, const QString& depthText) {
            if (large) {
              return ask(sec_.station + kCr + depthText + (plus ? QStringLiteral("，水深值很大，继续？") : QStringLiteral("，水深值很大，继续计算。")),
                         kRunTitle);
            }
            return ask(sec_.station + kCr + code +
                           (plus ? QStringLiteral("，水深数字与代码组合格式错误，继续计算。") : QStringLiteral("，水深数字与代码组合格式错误，继续计算！")),
                       kCheckTitle);
          },
          // The depth is taken from the first water level, when there is one.
          [&](bool plus, double depth) {
            if (level1 != 0) sec_.h[i] = plus ? level1 + depth : level1 - depth;
          });
      if (!asked) return false;
    }
    return true;
  }

  // The section read: to a worker when the run asks nothing about it (no water levels looked for,
  // no undefined code), else sorted, told and written here once every earlier section is in its files.
  bool closeSection() {
    const int count = n();
    if (count == 0) {
      resetSection();
      return true;
    }
    if (s_.rtk.WaterDepthMode == u"AutoFindSMG") {
      sec_.parse(depthLimit_);
      if (!waterLevels()) return false;
    }
    sec_.ordinal = sections_ + 1;
    const bool asksNothing = parallel_ && !sec_.undefined;
    if (!asksNothing) workers_.kept(sec_.ordinal);
    if (asksNothing && workers_.takes(sec_.ordinal)) {
      // The worker's section gives its storage to the next one read here.
      ListSection& slot = workers_.slot();
      std::swap(slot, sec_);
      CopyText(slot.station, sec_.station);
      workers_.commit();
      ++sections_;
      resetSection();
      return true;
    }
    drain();
    if (!sec_.parsed) sec_.parse(depthLimit_);
    sec_.sort();
    for (int i = 1; i <= count; ++i) {
      if (RtkClassifyCode(sec_.codes[i]) != RtkCodeKind::Undefined) continue;
      report_->writeLine(sec_.station);
      report_->write(sec_.names[i]);
      report_->writeAscii(",");
      report_->writeMask(sec_.d[i], "####0.00");
      report_->writeAscii(",");
      report_->writeMask(RtkElevationValue(sec_.h[i]), "####0.00");
      report_->writeAscii(",");
      report_->write(sec_.codes[i]);
      report_->endLine();
      report_->writeLine();
      s_.rtk.UndefinedCodeCount += 1;
      ui_.message(ShortExcerpt(sec_.station) + QStringLiteral("---发现非定义代码： ") + sec_.codes[i] + kCr + kCr +
                      QStringLiteral("该代码在保存数据成果时已经自动清除。"),
                  Buttons::Ok, Icon::Information, QStringLiteral("DERuda改算错误提示！"));
      sec_.codes[i].clear();
    }
    if (!WriteListSection(sec_, writing_, s_.current, job_, channels_, nullptr, ui_)) {
      discardAll(s_.rtk.UndefinedCodeCount > 0);
      end_ = RtkConversionEnd::Stopped;
      return false;
    }
    ++sections_;
    resetSection();
    return true;
  }

  // Every section handed to the workers is in its files; the records show the last one written.
  void drain() {
    if (!workers_.running()) return;
    workers_.drain();
    if (workers_.lastStation()) CopyText(*workers_.lastStation(), s_.current.CurrentStationText);
    if (workers_.lastStationValue()) s_.current.CurrentStationValue = *workers_.lastStationValue();
  }

  // A stop: every output is dropped; the report of the sections read so far is kept when asked (a
  // report that lists no code is never kept: it would replace an earlier one with nothing).
  void discardAll(bool keepReport) {
    drain();
    DiscardRtkOutputs(book_.get(), {&main_, &category_, &companion_}, report_, keepReport);
  }

  // Stores every text output (store) or puts every stored one in place; the first that failed is named.
  QString closeAll(bool store) {
    drain();
    QString failed;
    const std::pair<std::unique_ptr<TextWriter>*, QString> files[] = {{&main_, s_.job.SourceFileName},
                                                                        {&category_, names_.category},
                                                                        {&companion_, names_.companion},
                                                                        {&report_, s_.rtk.RtkNameText}};
    for (const auto& [w, name] : files) {
      if (!*w) continue;
      if (store) {
        (*w)->syncAhead();
        if ((*w)->failed()) return name;
        continue;
      }
      if (!((*w)->commit() && !(*w)->failed()) && failed.isEmpty()) failed = name;
      w->reset();
    }
    return failed;
  }

  RtkConversionEnd finish() {
    drain();
    s_.current.PointCount = 0;
    s_.current.CentreIndex = 0;
    if (sections_ == 0) {
      // Nothing to write: no empty outputs are left, and no earlier file is replaced.
      ui_.message(QStringLiteral("点距高代数据文件 %1 中没有横断面数据，没有生成成果文件！").arg(native(s_.job.DataFileName)),
                  Buttons::Ok, Icon::Critical, kRunTitle);
      discardAll(false);
      port_.setStatusText(QStringLiteral("请修改发现的错误 : ") + s_.job.DataFileName);
      return RtkConversionEnd::Stopped;
    }
    // The outputs go in place together: the text files are stored first, then the workbook is
    // written and put in place, and only then the text files.
    const bool noReport = s_.rtk.UndefinedCodeCount == 0;
    if (noReport && report_) {
      report_->discard();
      report_.reset();
    }
    if (const QString failed = closeAll(true); !failed.isEmpty()) {
      return fail(QStringLiteral("文件 %1 写入失败，成果不完整！").arg(native(failed)));
    }
    if (book_ && !book_->save(names_.category)) return fail(book_->error());
    if (const QString failed = closeAll(false); !failed.isEmpty()) {
      return fail(QStringLiteral("文件 %1 写入失败，成果不完整！").arg(native(failed)));
    }
    if (noReport) QFile::remove(s_.rtk.RtkNameText);
    ui_.message(RtkConversionSummaryText(sections_, s_.check.ProcessedCount), Buttons::Ok, Icon::Exclamation,
                QStringLiteral("将点距高代格式改算为标准横断成果形式结束！"));
    port_.clearInputBox();
    if (!guding_) port_.clearOutputBox();
    return RtkConversionEnd::Summary;
  }

  RtkCheckState s_;
  Ui& ui_;
  RtkConversionPort& port_;
  bool guding_ = false;
  RtkConversionNames names_;
  std::unique_ptr<TextWriter> main_, category_, companion_, report_;
  std::unique_ptr<WorkbookWriter> book_;
  RtkSheet sheet_;
  RtkChannels channels_;
  RtkWriterJob job_;
  ListSection sec_;
  std::optional<double> depthLimit_;  // depths are cut off the codes as they are read
  QString code_;                      // a code with a depth, decoded for its questions
  std::vector<std::pair<std::string, bool>> knownCodes_;  // codes seen, and whether each is undefined
  ListWriting writing_;
  int sections_ = 0;
  RtkConversionEnd end_ = RtkConversionEnd::Stopped;
  // Sections written on workers.
  Parallelism parallelism_;
  bool parallel_ = false;
  RtkSectionPipeline<ListSection, ListWriting> workers_{
      parallelism_, channels_,
      [this](ListSection& sec, ListWriting& w, RtkWrittenSection& out) {
        sec.parse(depthLimit_);
        sec.sort();
        RtkWorkerScreen screen;
        w.current.CurrentStationValue = out.stationValue;  // unset
        WriteListSection(sec, w, w.current, job_, channels_, &out.bytes, screen);
        CopyText(w.current.CurrentStationText, out.station);
        out.stationValue = w.current.CurrentStationValue;
      },
      [](ListWriting&) {}};
};

}  // namespace

RtkConversionEnd WritePointDistanceCodeFormats(RtkCheckState state, Ui& ui, RtkConversionPort& port,
                                                const Parallelism& parallelism) {
  return Conversion(state, ui, port, parallelism).run();
}

}  // namespace velmora
