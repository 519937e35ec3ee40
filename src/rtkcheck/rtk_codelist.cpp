#include "rtkcheck/rtk_codelist.h"

#include <QFileInfo>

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

#include "fieldcalc/begin_reader.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/layouts/layout_writers.h"
#include "fieldcalc/section_layouts.h"
#include "platform/file_messages.h"
#include "platform/replace_question.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_passed.h"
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

RtkConversionNames FormRtkConversionNames(const QString& standardFile, const LayoutUse* category) {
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
  if (const LayoutUse* c = category) {
    if (c->ending) {
      names.category = base + LayoutEnding(*c);
    } else {
      names.workbook = true;
      names.category = base + LayoutWorkbookEnding(*c);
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
    const std::optional<double> read = StrictNumber(depthText);
    if ((!EndsInDigit(depthText) || !read) && !ask(plus, false, depthText)) return false;
    // Asked about and let pass, a depth that is no number is left out, never taken at its leading digits.
    if (!read) continue;
    const double depth = *read;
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
};

std::string_view CodeBytes(std::string_view bytes, size_t thirdComma) {
  std::string_view code = bytes.substr(thirdComma + 1);
  while (!code.empty() && code.front() == ' ') code.remove_prefix(1);
  return code;
}

// One section of the list. The cutting thread keeps only what a line is cut into: the point lines'
// bytes, the closing line's bytes and the station's; parse() turns them into points 1..count on the
// worker that works the section. The lists keep their entries, and the texts their storage, from
// section to section.
struct ListSection {
  std::string lines;          // the point lines one after another
  std::vector<size_t> ends;   // where each ends in `lines`
  std::vector<qint64> lineNumbers;  // each one's line in the list, counted from 1 (a refusal names it)
  std::string closingBytes;
  std::string stationBytes;
  qint64 stationLine = 0;  // the line of the list the station stands on (0: none)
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
    lineNumbers.clear();
    closingBytes.clear();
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
      const double di = PassedFieldValue(line.substr(c.at[0] + 1, c.at[1] - c.at[0] - 1));
      if (di < 0) ++centre;
      double hi = PassedFieldValue(line.substr(c.at[1] + 1, c.at[2] - c.at[1] - 1));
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
  QString code;  // a code with a depth, decoded for its questions
};

// What working a section met, for the calling thread to show in its place: a question (OK goes on
// and counts a warning, anything else aborts the run), a line that stops the run, an undefined code
// (a notice; the code is cleared and reported), or the writers' notice of a section they refused.
struct ListFinding {
  enum class Kind { Ask, Stop, Undefined, Notice };
  Kind kind = Kind::Ask;
  RtkQuestion question;
};

// A section from the cutting thread through a worker to the calling thread.
struct ListItem {
  ListSection sec;
  std::vector<ListFinding> findings;
  size_t closeAt = 0;        // findings from here on were met once the section was read whole
  bool stopped = false;      // a Stop finding ends the section
  bool written = true;       // the writers took the section (else a Notice told why)
  bool deferred = false;     // the writing waits for the calling thread (workbook rows)
  RtkSectionBytes bytes;
  RtkLines report;           // the undefined-code report's lines of the section
  QString station;           // as the writers left it
  double stationValue = std::numeric_limits<double>::quiet_NaN();  // NaN: not computed
  int points = 0;
  int centre = 0;
  std::vector<RtkQuestion> notices;  // the writers' messages, recorded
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
  Conversion(const RtkConversionJob& job, RtkCheckState state, Ui& ui, RtkConversionPort& port,
             const Parallelism& parallelism)
      : list_(job), s_(state), ui_(ui), port_(port), parallelism_(parallelism) {}

  RtkConversionEnd run() {
    const RtkConversionJob& job = list_;
    s_.check.ProcessedCount = 0;
    s_.rtk.UndefinedCodeCount = 0;
    guding_ = job.saving == RtkListSaving::Appending;
    QString stem = job.SourceFileName;
    if (stem.toLower().endsWith(u".ccl")) stem.chop(4);
    if (RtkOutputNameMissing(stem)) return fail(QStringLiteral("还没输入保存文件名！"));
    if (!input_.open(job.DataFileName)) return fail(QStringLiteral("点距高代数据文件 %1 无法打开！").arg(native(job.DataFileName)));
    if (!openOutputs()) return RtkConversionEnd::Failed;
    // The list is cut into sections on a thread of its own; each section is checked, read, sorted
    // and written whole on a worker, what it would ask or refuse kept with it; this thread takes the
    // sections in the list's order, asks and tells in the order of the lines, and hands the lines to
    // the files (see rtk_section_pipeline.h).
    workers_.resize(RtkSectionRun<ListItem>::WorkerCount(parallelism_));
    run_ = std::make_unique<RtkSectionRun<ListItem>>([this](ListItem& item) { return cut(item); },
                                                     [this](ListItem& item, unsigned worker) { work(item, workers_[worker]); },
                                                     parallelism_);
    const bool whole = run_->each([this](ListItem& item) { return take(item); });
    run_.reset();
    if (!whole) return end_;
    return finish();
  }

 private:
  static QString native(const QString& path) { return QDir::toNativeSeparators(path); }

  RtkConversionEnd fail(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kRunTitle);
    discardAll();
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
    fail(OutputCannotBeMadeMessage(path));
    return false;
  }

  bool openOutputs() {
    const LayoutUse* category = list_.category;
    names_ = FormRtkConversionNames(list_.SourceFileName, category);
    if (names_.workbook) {
      port_.setStatusText(QStringLiteral("正在形成*.xls 格式的横断面数据成果，请等待..... "));
      // Its name is checked with the text outputs', before anything is written.
      if (!bookFile_.open(names_.category)) {
        fail(OutputCannotBeMadeMessage(names_.category));
        return false;
      }
      book_ = std::make_unique<WorkbookWriter>(names_.category.endsWith(u".xlsx") ? WorkbookWriter::Format::Xlsx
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
    if (!open(main_, list_.SourceFileName, guding_)) return false;
    channels_.main = main_.get();
    // With guding every output grows like the standard section file; first lines go only into a
    // file created now.
    // The first lines of the category's files are its layout's (fieldcalc/layouts/).
    const LayoutWriters* writers = WritersOf(category);
    if (!names_.workbook && !names_.category.isEmpty()) {
      const bool created = !guding_ || !QFile::exists(names_.category);
      if (!open(category_, names_.category, guding_)) return false;
      if (created && writers && writers->rtkHeader) category_->writeLine(HeaderText(writers->rtkHeader));
      channels_.category = category_.get();
    }
    if (!names_.companion.isEmpty()) {
      const bool created = !guding_ || !QFile::exists(names_.companion);
      if (!open(companion_, names_.companion, guding_)) return false;
      if (created && writers && writers->rtkCompanionHeader) {
        companion_->writeLine(HeaderText(writers->rtkCompanionHeader));
      }
      channels_.companion = companion_.get();
    }
    if (!open(report_, list_.RtkNameText, false)) return false;
    report_->writeLine(list_.DataFileName);
    report_->writeLine();
    report_->writeLine(QStringLiteral("该数据文件中，代码处输入的字符与软件定义的有出入，请认真核实，避免影响计算结果！"));
    report_->writeLine();
    job_.kind = RtkRunKind::Conversion;
    job_.category = category;
    // The workbook's rows follow each other: its sections are written on this thread.
    workbook_ = names_.workbook;
    autoFind_ = list_.WaterDepthMode == WaterDepthHandling::FromSurface;
    if (list_.WaterDepthMode == WaterDepthHandling::Direct) depthLimit_ = list_.DepthTolerance;
    s_.job.MethodCode = QStringLiteral("n");
    return true;
  }

  // A comma error or a point beyond the table: the run stops, the dialog stays.
  bool stop(const QString& text, const QString& title) {
    ui_.message(text, Buttons::Ok, Icon::Critical, title);
    discardAll();
    port_.setStatusText(QStringLiteral("请修改发现的错误 : ") + list_.DataFileName);
    end_ = RtkConversionEnd::Stopped;
    return false;
  }

  // An OK/Cancel question: OK counts a warning; Cancel aborts the run and closes the dialog.
  bool ask(const QString& text, const QString& title) {
    if (ui_.message(text, Buttons::OkCancel, Icon::Question, title) == Answer::Ok) {
      ++s_.check.ProcessedCount;
      return true;
    }
    discardAll();
    ui_.message(QStringLiteral("已终止程序运行，请注意修改数据代码!"), Buttons::Ok, Icon::Information, kRunTitle);
    port_.unloadWindow();
    end_ = RtkConversionEnd::Aborted;
    return false;
  }

  // The cutting thread: the next section's lines, up to a station line, a closing RTK/DHD line or the
  // end of the list (a station line or a closing line before any point closes nothing); false at the
  // end. A section of more points than the bound ends the cutting: its work stops the run there.
  bool cut(ListItem& item) {
    if (cutEnded_) return false;
    ListSection& sec = item.sec;
    sec.clear();
    sec.closingBytes.clear();
    const auto ends = [&] {
      sec.stationBytes = station_;
      sec.stationLine = stationLine_;
      sec.ordinal = ++cutSections_;
      return true;
    };
    RtkLine line;
    while (input_.next(line)) {
      ++linesRead_;
      const std::string_view raw = line.bytes;
      if (line.commaCount == 0 && TrimBlanks(raw).empty()) continue;
      // A line without a comma names the station, unless it follows the section's one point (a point
      // line without its commas, which its checks refuse).
      if (line.commaCount == 0 && sec.count != 1) {
        const bool closes = sec.count >= 2;
        if (closes) ends();
        station_.assign(TrimBlanks(raw));
        stationLine_ = linesRead_;
        stationOpen_ = true;
        if (closes) return true;
        continue;
      }
      if (line.commaCount > 0) {
        // No other character upper-cases to these ASCII letters.
        const std::string_view first = TrimBlanks(raw.substr(0, line.commas[0]));
        if (RtkBytesUpperIs(first, "RTK") || RtkBytesUpperIs(first, "DHD")) {
          if (sec.count == 0) continue;
          sec.closingBytes.assign(raw);
          return ends();
        }
      }
      stationOpen_ = false;
      sec.lines.append(raw);
      sec.ends.push_back(sec.lines.size());
      sec.lineNumbers.push_back(linesRead_);
      if (++sec.count > kMaxPoints) {
        cutEnded_ = true;
        return ends();
      }
    }
    cutEnded_ = true;
    // A line past the bound or a DOS end byte ends the cutting, not the list: the section it cut
    // into is not worked on, and the run refuses the list at its end (finish).
    if (input_.stopped()) return false;
    return sec.count > 0 && ends();
  }

  // On a worker: the section's lines checked in their order, then the section read, its water
  // levels and undefined codes seen to, sorted and written into memory; what it would ask or refuse
  // kept as findings in the order the lines give them.
  void work(ListItem& item, ListWriting& w) {
    ListSection& sec = item.sec;
    item.findings.clear();
    item.notices.clear();
    item.stopped = false;
    item.written = true;
    item.deferred = false;
    item.bytes.clear();
    item.report.clear();
    DecodeGbkInto(sec.stationBytes, sec.station);
    // A station the layouts would write as 0, or as text in a number field, stops the run before
    // any line of its section.
    if (RtkStationDamaged(sec.station)) {
      stopAt(item, RtkDamagedStationMessage(sec.station, sec.stationLine, sec.station), kRunTitle);
      item.stopped = true;
      return;
    }
    size_t begin = 0;
    for (int i = 0; i < sec.count; ++i) {
      const std::string_view bytes = std::string_view(sec.lines).substr(begin, sec.ends[i] - begin);
      begin = sec.ends[i];
      if (!pointLine(item, w, bytes, i)) {
        item.stopped = true;
        return;
      }
    }
    item.closeAt = item.findings.size();
    if (autoFind_) {
      sec.parse(depthLimit_);
      waterLevels(item);
    }
    if (!sec.parsed) sec.parse(depthLimit_);
    sec.sort();
    for (int i = 1; i <= sec.count; ++i) {
      if (RtkClassifyCode(sec.codes[i]) != RtkCodeKind::Undefined) continue;
      RtkLines& report = item.report;
      report.write(sec.station);
      report.endLine();
      report.write(sec.names[i]);
      report.writeAscii(",");
      report.writeMask(sec.d[i], "####0.00");
      report.writeAscii(",");
      report.writeMask(RtkElevationValue(sec.h[i]), "####0.00");
      report.writeAscii(",");
      report.write(sec.codes[i]);
      report.endLine();
      report.endLine();
      find(item, ListFinding::Kind::Undefined,
           ShortExcerpt(sec.station) + QStringLiteral("---发现非定义代码： ") + sec.codes[i] + kCr + kCr +
               QStringLiteral("该代码在保存数据成果时已经自动清除。"),
           QStringLiteral("DERuda改算错误提示！"), Buttons::Ok, Icon::Information);
      sec.codes[i].clear();
    }
    if (workbook_) {
      item.deferred = true;
      return;
    }
    RtkQuestionRecorder screen(item.notices);
    w.current.CurrentStationValue = std::numeric_limits<double>::quiet_NaN();
    item.written = WriteListSection(sec, w, w.current, job_, channels_, &item.bytes, screen);
    for (RtkQuestion& q : item.notices) item.findings.push_back({ListFinding::Kind::Notice, std::move(q)});
    CopyText(w.current.CurrentStationText, item.station);
    item.stationValue = w.current.CurrentStationValue;
    item.points = w.current.PointCount;
    item.centre = w.current.CentreIndex;
  }

  static void find(ListItem& item, ListFinding::Kind kind, const QString& text, const QString& title,
                   Buttons buttons = Buttons::OkCancel, Icon icon = Icon::Question) {
    ListFinding& f = item.findings.emplace_back();
    f.kind = kind;
    f.question.text = text;
    f.question.title = title;
    f.question.buttons = buttons;
    f.question.icon = icon;
    f.question.assumed = RtkGoOnAnswer(buttons);
  }
  static bool stopAt(ListItem& item, const QString& text, const QString& title) {
    find(item, ListFinding::Kind::Stop, text, title, Buttons::Ok, Icon::Critical);
    return false;
  }
  // A question the work goes on past (as OK would).
  static bool askAt(ListItem& item, const QString& text, const QString& title) {
    find(item, ListFinding::Kind::Ask, text, title);
    return true;
  }

  // A point line's form: its commas, the section's size (the line's number from 0), the depths in
  // its code. False when the line stops the run.
  bool pointLine(ListItem& item, ListWriting& w, std::string_view bytes, int index) {
    const ListSection& sec = item.sec;
    const Commas c(bytes);
    auto error = [&](const char16_t* text, bool first) {
      return stopAt(item,
                    WithFileLine(ShortExcerpt(sec.station) + kCr +
                                     ShortExcerpt(DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size()))) + kCr +
                                     QString::fromUtf16(text),
                                 list_.DataFileName, sec.lineNumbers[static_cast<size_t>(index)]),
                    first ? kRunTitle : QStringLiteral("点距高代改算为标准格式错误提示！"));
    };
    if (c.at[0] == std::string_view::npos) return error(u"第一个逗号不存在，请修改数据格式！", true);
    if (c.at[1] == std::string_view::npos) return error(u"第二个逗号不存在，请修改数据格式！", false);
    if (c.at[2] == std::string_view::npos) return error(u"第三个逗号不存在，请修改数据格式！", false);
    if (c.more) return error(u"第四个多余逗号存在，请修改数据格式！", false);
    // The distance and the elevation read whole: "10O.5" or an empty field would be a point at its
    // leading digits or at 0 in every output.
    // A number beyond what a section holds (single precision) is named as such, not as a non-number.
    // An empty field is told as empty, not as a non-number.
    const auto fault = [](std::string_view field, const char16_t* empty, const char16_t* notNumber,
                          const char16_t* beyond) -> const char16_t* {
      if (field.find_first_not_of(' ') == std::string_view::npos) return empty;
      const std::optional<double> v = StrictNumber(field);
      if (!v) return notNumber;
      return std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max()) ? nullptr : beyond;
    };
    if (const char16_t* f = fault(bytes.substr(c.at[0] + 1, c.at[1] - c.at[0] - 1), u"距离为空，请修改数据格式！",
                                  u"距离不是数字，请修改数据格式！",
                                  u"距离超出数值范围，请修改数据格式！")) {
      return error(f, false);
    }
    if (const char16_t* f = fault(bytes.substr(c.at[1] + 1, c.at[2] - c.at[1] - 1), u"高程为空，请修改数据格式！",
                                  u"高程不是数字，请修改数据格式！",
                                  u"高程超出数值范围，请修改数据格式！")) {
      return error(f, false);
    }
    if (index >= kMaxPoints) return stopAt(item, sec.station + QStringLiteral(" 断面点数超过500个，改算停止，请检查数据！"), kRunTitle);
    const std::string_view codeBytes = CodeBytes(bytes, c.at[2]);
    if (const unsigned char b = RtkCodeControlByte(codeBytes)) {
      const std::string_view name = bytes.substr(0, c.at[0]);
      return stopAt(item,
                    RtkControlCodeMessage(DecodeGbk(name.data(), static_cast<qsizetype>(name.size())).trimmed(), b,
                                          DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())), list_.DataFileName,
                                          sec.lineNumbers[static_cast<size_t>(index)]),
                    kRunTitle);
    }
    if (depthLimit_ && codeBytes.find_first_of("+-") != std::string_view::npos) {
      DecodeGbkInto(codeBytes, w.code);
      // Only the questions here: the elevation takes the depths where the section is parsed.
      const QString raw = ShortExcerpt(DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())));
      CutDepths(
          w.code, *depthLimit_,
          [&](bool plus, bool large, const QString&) {
            if (large) return askAt(item, raw + kCr + QStringLiteral("水深值很大，继续计算？"), kRunTitle);
            return askAt(item,
                         raw + kCr + (plus ? QStringLiteral("水深数字与代码组合格式错误，继续计算！") : QStringLiteral("水深数字与代码组合格式错误，继续计算？")),
                         kCheckTitle);
          },
          [](bool, double) {});
    }
    return true;
  }

  // Mode AutoFindSMG: the water levels of the section and the depths from the first of them.
  void waterLevels(ListItem& item) {
    ListSection& sec = item.sec;
    const int count = sec.count;
    int waterPoints = 0;
    double level1 = 0, level2 = 0;
    for (int i = 1; i <= count; ++i) {
      if (!RtkCodeTrimmedUpperIs(sec.codes[i], "S")) continue;
      ++waterPoints;
      if (waterPoints == 1) level1 = RtkElevationValue(sec.h[i]);
      if (waterPoints == 2) level2 = RtkElevationValue(sec.h[i]);
    }
    const QString head = sec.station + kCr + kCr;
    if (waterPoints == 0) askAt(item, head + QStringLiteral("这个横断面没有水面代码，不再进行水深改算，继续运行。"), kCheckTitle);
    if (waterPoints > 2) askAt(item, head + QStringLiteral("这个横断面水面代码输入超过2个，继续计算！"), kCheckTitle);
    if (waterPoints >= 2 && std::fabs(level1 - level2) > 0.1) {
      askAt(item,
            head + NumberText(level1) + QStringLiteral("---") + NumberText(level2) + kCr + kCr +
                QStringLiteral("这个横断面两个水位差超过Maxwaterdeepcm，继续计算。"),
            kCheckTitle);
    }
    for (int i = 1; i <= count; ++i) {
      QString& code = sec.codes[i];
      CutDepths(
          code, list_.DepthTolerance,
          [&](bool plus, bool large, const QString& depthText) {
            if (large) {
              return askAt(item,
                           sec.station + kCr + depthText + (plus ? QStringLiteral("，水深值很大，继续？") : QStringLiteral("，水深值很大，继续计算。")),
                           kRunTitle);
            }
            return askAt(item,
                         sec.station + kCr + code +
                             (plus ? QStringLiteral("，水深数字与代码组合格式错误，继续计算。") : QStringLiteral("，水深数字与代码组合格式错误，继续计算！")),
                         kCheckTitle);
          },
          // The depth is taken from the first water level, when there is one.
          [&](bool plus, double depth) {
            if (level1 != 0) sec.h[i] = plus ? level1 + depth : level1 - depth;
          });
    }
  }

  // On this thread, in the list's order: the section's findings (questions asked, stops and notices
  // shown), its report lines and its lines to the files, with what it leaves in the records; false
  // where the run ends with it.
  bool take(ListItem& item) {
    ListSection& sec = item.sec;
    for (size_t i = 0; i <= item.findings.size(); ++i) {
      // A closing line is seen once the section's lines are.
      if (i == item.closeAt && !item.stopped && !sec.closingBytes.empty()) s_.job.MethodCode = QStringLiteral("RTK");
      if (i == item.findings.size()) break;
      const RtkQuestion& q = item.findings[i].question;
      switch (item.findings[i].kind) {
        case ListFinding::Kind::Ask:
          if (!ask(q.text, q.title)) return false;
          break;
        case ListFinding::Kind::Stop:
          return stop(q.text, q.title);
        case ListFinding::Kind::Undefined:
          s_.rtk.UndefinedCodeCount += 1;
          ui_.message(q.text, q.buttons, q.icon, q.title);
          break;
        case ListFinding::Kind::Notice:
          ui_.message(q.text, q.buttons, q.icon, q.title);
          break;
      }
    }
    const std::string_view lines = item.report.bytes();
    if (!lines.empty()) report_->writeBytes(lines.data(), static_cast<qsizetype>(lines.size()));
    if (item.deferred) {
      item.written = WriteListSection(sec, writing_, s_.current, job_, channels_, nullptr, ui_);
    } else {
      CopyText(item.station, s_.current.CurrentStationText);
      s_.current.PointCount = item.points;
      s_.current.CentreIndex = item.centre;
      if (!std::isnan(item.stationValue)) s_.current.CurrentStationValue = item.stationValue;
      if (item.written) item.bytes.appendTo(channels_);
    }
    if (!item.written) {
      discardAll();
      end_ = RtkConversionEnd::Stopped;
      return false;
    }
    ++sections_;
    s_.job.MethodCode = QStringLiteral("n");
    return true;
  }

  // The cutting ends and nothing more is taken (from take() too); the workers write only into their
  // sections, and are joined when the run goes.
  void endRun() {
    if (run_) run_->stop();
  }

  // A stop: every output is dropped, the report too: the earlier files, an earlier report among
  // them, stay as they were (the codes it would list were shown as they were met).
  void discardAll() {
    endRun();
    bookFile_.discard();
    DiscardRtkOutputs(book_.get(), {&main_, &category_, &companion_}, report_);
  }

  RtkConversionEnd finish() {
    endRun();
    s_.current.PointCount = 0;
    s_.current.CentreIndex = 0;
    // A line past the reader's bound, named where it began, or a DOS end byte: nothing is written.
    if (input_.stopped()) return fail(input_.stopMessage(list_.DataFileName));
    // A list that ends on a station line no point follows ends inside that section: refused by name,
    // as the check refuses it, and nothing is written (the sections before it were no whole list).
    if (stationOpen_) {
      return fail(VerticalEndMessage(DecodeGbk(station_.data(), static_cast<qsizetype>(station_.size())), QString(),
                                     QStringLiteral("计算停止，没有写入任何文件。"), list_.DataFileName));
    }
    if (sections_ == 0) {
      // Nothing to write: no empty outputs are left, and no earlier file is replaced.
      // An empty list is told as every tool tells an empty file.
      ui_.message(QFileInfo(list_.DataFileName).size() == 0
                      ? NothingToDoMessage(list_.DataFileName)
                      : QStringLiteral("点距高代数据文件 %1 中没有横断面数据，没有生成成果文件！").arg(native(list_.DataFileName)),
                  Buttons::Ok, Icon::Critical, kRunTitle);
      discardAll();
      port_.setStatusText(QStringLiteral("请修改发现的错误 : ") + list_.DataFileName);
      return RtkConversionEnd::Stopped;
    }
    // The outputs go in place together: the workbook is written beside its target like the text
    // files, and all are stored, then renamed over their targets in one commit. A rename that fails
    // after others is told with the files that already hold this run.
    const bool noReport = s_.rtk.UndefinedCodeCount == 0;
    if (noReport && report_) {
      report_->discard();
      report_.reset();
    }
    if (book_ && !book_->writeInto(bookFile_)) return fail(book_->error());
    if (CommitFailure failure;
        !CommitAll({main_.get(), category_.get(), companion_.get(), book_ ? &bookFile_ : nullptr, report_.get()}, failure)) {
      return fail(CommitFailedMessage(failure));
    }
    if (noReport) QFile::remove(list_.RtkNameText);
    ui_.message(RtkConversionSummaryText(sections_, s_.check.ProcessedCount), Buttons::Ok, Icon::Exclamation,
                QStringLiteral("将点距高代格式改算为标准横断成果形式结束！"));
    port_.clearInputBox();
    if (!guding_) port_.clearOutputBox();
    return RtkConversionEnd::Summary;
  }

  const RtkConversionJob& list_;
  RtkCheckState s_;
  Ui& ui_;
  RtkConversionPort& port_;
  bool guding_ = false;
  RtkConversionNames names_;
  std::unique_ptr<TextWriter> main_, category_, companion_, report_;
  std::unique_ptr<WorkbookWriter> book_;
  StagedFile bookFile_;  // the workbook's output, beside its target until the commit
  RtkSheet sheet_;
  RtkChannels channels_;
  RtkWriterJob job_;
  std::optional<double> depthLimit_;  // depths are cut off the codes as they are read
  bool workbook_ = false;  // the writing waits for this thread (rows follow each other)
  bool autoFind_ = false;  // the water levels are looked for in each section
  ListWriting writing_;
  int sections_ = 0;
  RtkConversionEnd end_ = RtkConversionEnd::Stopped;
  Parallelism parallelism_;
  // The cutting thread's.
  RtkLineCutter input_;
  std::string station_;  // the station line read last, trimmed
  qint64 stationLine_ = 0;  // its line, counted from 1
  qint64 linesRead_ = 0;
  int cutSections_ = 0;
  bool cutEnded_ = false;
  bool stationOpen_ = false;  // no point line has followed the station line read last
  // Each worker's state.
  std::vector<ListWriting> workers_;
  // Last, so that it goes first: its threads use the members above.
  std::unique_ptr<RtkSectionRun<ListItem>> run_;
};

}  // namespace

QString RtkListBaseOf(const QString& name, std::initializer_list<const char*> extensions) {
  static const QString word = QStringLiteral("(点距高代)");
  QString base = name;
  const QString tail = base.right(4).toLower();
  for (const char* e : extensions) {
    if (tail == QLatin1String(e)) {
      base = TrimBlanks(base.left(base.size() - 4));
      break;
    }
  }
  if (base.endsWith(word)) base = TrimBlanks(base.chopped(word.size()));
  return base;
}

Made<RtkConversionJob> MakeRtkConversionJob(const RtkConversionBoxes& boxes) {
  const QString title = QStringLiteral("数据计算");
  if (boxes.InputFileName.isEmpty()) return BoxRefusal{QStringLiteral("原始文件名没有输入！"), {}, Icon::None, QStringLiteral("Text1")};
  const std::optional<double> depth = BoxValue(boxes.DepthToleranceText);
  if (!depth) {
    return BoxRefusal{QStringLiteral("加减高度差值（m）不是数字：") + ShortExcerpt(boxes.DepthToleranceText), title, Icon::Critical,
                      QStringLiteral("Text3")};
  }
  const BoxRefusal duplicate{QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"), title, Icon::Critical,
                             QStringLiteral("Text2")};
  if (boxes.InputFileName == boxes.SaveFileName) return duplicate;
  if (RtkOutputNameMissing(boxes.SaveFileName)) {
    return BoxRefusal{QStringLiteral("还没输入保存文件名！"), title, Icon::Critical, QStringLiteral("Text2")};
  }
  RtkConversionJob job;
  job.DataFileName = TrimBlanks(boxes.InputFileName);
  job.RtkNameText = RtkListBaseOf(job.DataFileName, {".txt", ".ism", ".dat"}) + QStringLiteral("(非定义代码).txt");
  job.DepthTolerance = *depth;
  job.saving = boxes.saving;
  // A word the conversion has no layout of writes no category file.
  job.category = FindLayout(LayoutTool::RtkConversion, boxes.category);
  // A word loaded that is none of the handlings takes no depth, as not taking it does.
  job.WaterDepthMode = WaterDepthOf(boxes.WaterDepthMode).value_or(WaterDepthHandling::Ignored);
  job.SourceFileName = TrimBlanks(boxes.SaveFileName);
  if (!job.SourceFileName.toLower().endsWith(u".ccl")) job.SourceFileName = TrimBlanks(job.SourceFileName + QStringLiteral(".ccl"));
  // No output of the run may replace the list it reads.
  const RtkConversionNames names = FormRtkConversionNames(job.SourceFileName, job.category);
  for (const QString& out : {job.SourceFileName, names.category, names.companion, job.RtkNameText}) {
    if (!out.isEmpty() && OutputIsInput(out, job.DataFileName)) return duplicate;
  }
  return job;
}

bool MayReplaceRtkConversionOutputs(const RtkConversionJob& job, Ui& ui) {
  const RtkConversionNames names = FormRtkConversionNames(job.SourceFileName, job.category);
  const QString title = QStringLiteral("改为标准横断数据成果形式（RTK第二步）");
  const QStringList outputs{job.SourceFileName, names.category, names.companion, job.RtkNameText};
  if (!OutputNamesMayBeWritten(ui, outputs, title)) return false;
  // A run on these outputs killed between its renames is told first: which of them hold its output.
  TellInterruptedCommit(ui, outputs, title);
  // Appending, the outputs are appended to and only the report is written anew.
  const QStringList existing = job.saving == RtkListSaving::Appending
                                   ? ExistingOutputs({job.RtkNameText})
                                   : ExistingOutputs({job.SourceFileName, names.category, names.companion, job.RtkNameText});
  return existing.isEmpty() ||
         AskWithSafeAnswer(ui, ReplaceQuestion(existing), Buttons::YesNo, Icon::Critical, title) == Answer::Yes;
}

RtkConversionEnd WritePointDistanceCodeFormats(const RtkConversionJob& job, RtkCheckState state, Ui& ui,
                                                RtkConversionPort& port, const Parallelism& parallelism) {
  return Conversion(job, state, ui, port, parallelism).run();
}

}  // namespace velmora
