#include "rtksections/rtk_onestep.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "fieldcalc/layouts/layout_writers.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/section_layouts.h"
#include "platform/file_messages.h"
#include "platform/replace_question.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "platform/workbook_writer.h"
#include "rtksections/rtk_codes.h"
#include "rtksections/rtk_engine.h"
#include "rtksections/rtk_extract.h"
#include "rtksections/rtk_onestep_port.h"
#include "rtksections/rtk_section_pipeline.h"
#include "rtksections/rtk_writers.h"
#include "rtksections/rtksections_state.h"

namespace velmora {
namespace {

const QString kLargeSuffix = QStringLiteral("(大横断面位置坐标).dat");
const QString kRefusalTitle = QStringLiteral("RTK坐标数据处理错误提示！");

bool EndsWithOneOf(const QString& name, std::initializer_list<const char*> extensions) {
  const QString tail = name.right(4).toLower();
  for (const char* e : extensions) {
    if (tail == QLatin1String(e)) return true;
  }
  return false;
}

}  // namespace

QString RtkBaseOf(const QString& name, std::initializer_list<const char*> extensions) {
  if (EndsWithOneOf(name, extensions)) return TrimBlanks(name.left(name.size() - 4));
  // Any other name (another extension, or none) still gives a base in its own folder: an empty base
  // would make the proposed outputs hidden files (".ccl") or bare names that land in the working
  // folder, where no file of the user's belongs.
  QString base = TrimBlanks(name);
  const qsizetype dot = base.lastIndexOf(u'.');
  if (dot > LastSeparator(base) + 1) base.truncate(dot);
  return base;
}

QString RtkReportName(const QString& input) {
  return RtkBaseOf(input, {".txt", ".ism", ".dat", ".csv", ".ccl", ".cgh"}) + QStringLiteral("(非定义代码).txt");
}

RtkOneStepNames FormRtkOneStepNames(const RtkOneStepJob& job) {
  RtkOneStepNames names;
  const RtkTarget target = job.SourceLayoutCode;
  const LayoutUse* use = job.RtkCategoryCode;
  const bool large = use && use->largeSection;
  QString name = job.SourceFileName;
  if (target == RtkTarget::Ccl) {
    if (EndsWithOneOf(name, {".dat", ".ism", ".cgh", ".dxf", ".cgl", ".txt", ".cvs"})) name.chop(4);
    name = TrimBlanks(name);
    const QString ccl = QString::fromLatin1(LayoutFileEnding(SectionLayout::Ccl));
    if (!name.toLower().endsWith(ccl)) name = TrimBlanks(name + ccl);
    names.main = name;
    const QString base = TrimBlanks(name.left(name.size() - ccl.size()));
    if (const LayoutUse* c = use) {
      if (c->ending) {
        names.CategoryFileName = TrimBlanks(base + LayoutEnding(*c));
      } else {
        names.workbook = true;
        names.CategoryFileName = base + LayoutWorkbookEnding(*c);
      }
      if (c->companion) names.companion = TrimBlanks(base + LayoutCompanion(*c));
    }
    if (large) names.large = base + kLargeSuffix;
  } else if (target == RtkTarget::Djgd) {
    names.main = RtkWordedOutputName(name, QStringLiteral("(点距高代)"));
    if (large) {
      if (names.main.toLower().endsWith(QStringLiteral("(点距高代).txt"))) {
        names.large = TrimBlanks(names.main).chopped(10) + kLargeSuffix;
      } else {
        // A short typed name has no "(点距高代).txt" to replace: the file is named from the main output.
        QString base = TrimBlanks(names.main);
        const qsizetype dot = base.lastIndexOf(u'.');
        if (dot > LastSeparator(base)) base.truncate(dot);
        names.large = base + kLargeSuffix;
      }
    }
  } else {
    names.main = RtkWordedOutputName(name, QStringLiteral("(单纵断)"));
  }
  return names;
}

QString RtkOneStepRefusal(const RtkOneStepJob& job) {
  if (RtkOutputNameMissing(job.SourceFileName)) return QStringLiteral("还没输入保存文件名！");
  // The profile's start is read as every range box reads a station: "0+100", or "0-050" before the
  // origin; and as every RTK station, by the one station reader: a damaged one ("0-05O", a full-width
  // sign) is refused, never read by its leading digits.
  if (job.SourceLayoutCode == RtkTarget::Zd &&
      (!StandardRangeBoxValue(job.StartStationText) || RtkStationDamaged(job.StartStationText))) {
    return StationBoundMessage(true, job.StartStationText);
  }
  const RtkOneStepNames names = FormRtkOneStepNames(job);
  const QString& input = job.DataFileName;
  for (const QString* out : {&names.main, &names.CategoryFileName, &names.companion, &names.large, &job.RtkNameText}) {
    if (!out->isEmpty() && OutputIsInput(*out, input)) return OutputIsInputMessage();
  }
  return {};
}

Made<RtkOneStepJob> MakeRtkOneStepJob(const RtkOneStepBoxes& boxes) {
  auto refuse = [](const QString& text, const char* box) {
    return BoxRefusal{text, kRefusalTitle, Icon::Critical, QString::fromLatin1(box)};
  };
  if (TrimBlanks(boxes.InputFileName).isEmpty()) return refuse(QStringLiteral("还没选择原始数据文件呢！"), "Text1");
  for (const auto& [text, name, box] : {std::tuple{&boxes.OffsetLimitText, &boxes.offsetName, "Text3"},
                                        std::tuple{&boxes.DepthToleranceText, &boxes.depthName, "Text5"}}) {
    if (!BoxValue(*text)) return refuse(*name + QStringLiteral("不是数字：") + ShortExcerpt(*text), box);
  }
  RtkOneStepJob job;
  job.DepthTolerance = BoxValue(boxes.DepthToleranceText).value_or(0);
  if (!boxes.target) return refuse(QStringLiteral("没有选择该算目标！"), "Frame4");
  job.SourceLayoutCode = *boxes.target;
  job.RtkArrangement = boxes.vertical ? RtkArrangementForm::Shu : RtkArrangementForm::Heng;
  if (boxes.direction == RtkDirection::Mid && !boxes.headerMode) {
    return refuse(QStringLiteral("自中桩向两侧改算,每个横断面必须含题头字符“n”，请重新选择特性设置！"), "Check2");
  }
  if (!boxes.direction) return refuse(QStringLiteral("没有选择改算模式！"), "Frame2");
  job.direction = *boxes.direction;
  // "n" is the word for no category (a word the run has no layout of writes no category file).
  if ((boxes.category.isEmpty() || boxes.category == u"n") && job.SourceLayoutCode == RtkTarget::Ccl) {
    return refuse(QStringLiteral("还没选择服务领域！"), "Combo1");
  }
  const LayoutUse* category = FindLayout(LayoutTool::RtkOneStep, boxes.category);
  job.RtkCategoryCode = category;
  if (job.SourceLayoutCode == RtkTarget::Djgd && !(category && category->layout == SectionLayout::Cgh)) {
    return refuse(QStringLiteral("点距高代格式是过度文件，只能采用常规横断与大横断模式其一！"), "Combo1");
  }
  job.DataFileName = TrimBlanks(boxes.InputFileName);
  job.SourceFileName = TrimBlanks(boxes.SaveFileName);
  job.RtkOffsetLimit = BoxValue(boxes.OffsetLimitText).value_or(0);
  job.StartStationText = TrimBlanks(boxes.StartStationText);
  job.RtkOffsetCorrection = boxes.offsetCorrection;
  job.headerMode = boxes.headerMode;
  job.headerIsCentre = boxes.headerIsCentre;
  // The window's four options give their words; no other word is a handling of the run.
  const std::optional<WaterDepthHandling> water = WaterDepthOf(boxes.WaterDepthMode);
  if (!water || boxes.WaterDepthMode == u"nothink") return refuse(QStringLiteral("没有选择水处理方式！"), "Frame7");
  job.WaterDepthMode = *water;
  // The report is named from the input the run reads, typed or browsed.
  job.RtkNameText = RtkReportName(job.DataFileName);
  if (const QString refusal = RtkOneStepRefusal(job); !refusal.isEmpty()) {
    return refuse(refusal, job.SourceLayoutCode == RtkTarget::Zd && refusal.startsWith(QStringLiteral("起点桩号")) ? "Text4" : "Text2");
  }
  return job;
}

bool RtkOutputNameMissing(const QString& typed) {
  const QString name = TrimBlanks(typed);
  return TrimBlanks(name.mid(LastSeparator(name) + 1)).isEmpty();
}

QStringList RtkOneStepReplacedFiles(const RtkOneStepJob& job) {
  const RtkOneStepNames names = FormRtkOneStepNames(job);
  return ExistingOutputs({names.main, names.CategoryFileName, names.companion, names.large, job.RtkNameText});
}

bool MayReplaceRtkOneStepOutputs(const RtkOneStepJob& job, Ui& ui) {
  // A run on these outputs killed between its renames is told first: which of them hold its output.
  const RtkOneStepNames names = FormRtkOneStepNames(job);
  const QStringList outputs{names.main, names.CategoryFileName, names.companion, names.large, job.RtkNameText};
  if (!OutputNamesMayBeWritten(ui, outputs, QStringLiteral("DERuda"))) return false;
  TellInterruptedCommit(ui, outputs, QStringLiteral("DERuda"));
  const QStringList existing = RtkOneStepReplacedFiles(job);
  return existing.isEmpty() ||
         AskWithSafeAnswer(ui, ReplaceQuestion(existing), Buttons::YesNo, Icon::Critical, QStringLiteral("DERuda")) == Answer::Yes;
}

namespace {

// Mode mid's points that lie off both directions of their section, named so that none is lost
// without a word: the first twenty, then their count.
QString LeftOutPointsText(const QStringList& points) {
  if (points.isEmpty()) return {};
  constexpr int kNamed = 20;
  QString text = QStringLiteral("\r\r以下 %1 个测点偏离断面两个方向均超过60°，未计入断面：").arg(points.size());
  for (int i = 0; i < points.size() && i < kNamed; ++i) text += QStringLiteral("\r") + ShortExcerpt(points[i]);
  if (points.size() > kNamed) text += QStringLiteral("\r……");
  return text;
}

}  // namespace

QString RtkOneStepSummaryText(ConstRtkSectionsState state) {
  const QString leftOut = LeftOutPointsText(state.rtk.RtkLeftOutPoints);
  const QString cr = QStringLiteral("\r");
  const QString sections = NumberText(state.check.ProcessedCount);
  const QString undefined = NumberText(state.rtk.UndefinedCodeCount, Precision::Single);
  if (state.rtk.RtkWarningCount != 0) {
    return QStringLiteral("成果数据自动存盘，共改算横断面个数：") + sections + cr + cr + QStringLiteral("坐标数据中有错误提示 ") +
           NumberText(state.rtk.RtkWarningCount) + QStringLiteral(" 项") + cr + cr + QStringLiteral("数据有非定义编码个数：") +
           undefined + leftOut;
  }
  return QStringLiteral("成果数据自动存盘，共改算横断面个数 ：") + sections + cr + cr + QStringLiteral("软件自动清除非定义编码个数：") +
         undefined + leftOut;
}

QString RtkOneStepSummaryTitle(ConstRtkSectionsState state) {
  return state.rtk.RtkCheckFlag ? QStringLiteral("将坐标格式改算为横断面标准数据结束。")
                                : QStringLiteral("将单独坐标格式改算为标准横断面数据结束。");
}

namespace {

// A section whose writing waits for the calling thread (a workbook's rows follow each other): the
// writers' input, with its own copy of the points.
struct DeferredWrite {
  RtkWriterSection section;
  std::vector<RtkElevation> h;
  std::vector<QString> codes, names, northings, eastings;
  bool pending = false;

  void take(const RtkWriterSection& s, const RtkPointArrays& p) {
    const auto size = static_cast<size_t>(s.n) + 1;
    section.n = s.n;
    section.k = s.k;
    section.d = s.d;
    // Copied, not shared: the worker writes its next section's labels into the storage of these,
    // in place once this thread has let them go, and only a copy keeps this thread off it.
    CopyTexts(s.labels, section.labels);
    section.ordinal = s.ordinal;
    h.assign(p.RtkElevations.begin(), p.RtkElevations.begin() + static_cast<std::ptrdiff_t>(size));
    codes.assign(p.RtkCodes.begin(), p.RtkCodes.begin() + static_cast<std::ptrdiff_t>(size));
    names.assign(p.RtkNames.begin(), p.RtkNames.begin() + static_cast<std::ptrdiff_t>(size));
    northings.assign(p.RtkNorthings.begin(), p.RtkNorthings.begin() + static_cast<std::ptrdiff_t>(size));
    eastings.assign(p.RtkEastings.begin(), p.RtkEastings.begin() + static_cast<std::ptrdiff_t>(size));
    section.h = &h;
    section.codes = &codes;
    section.names = &names;
    section.northings = &northings;
    section.eastings = &eastings;
    pending = true;
  }
};

// The one-step writer stage: the engine's section into the run's channels, or with `into` into
// memory (a worker's section, handed to the files later in its turn).
class OneStepStage : public RtkWriterStage {
 public:
  OneStepStage(const RtkWriterJob& job, const RtkChannels& channels, Ui& ui, RtkSectionBytes* into = nullptr)
      : job_(job), channels_(channels), ui_(&ui), into_(into) {}
  // The screen the writers tell a stop on.
  void setUi(Ui& ui) { ui_ = &ui; }
  // Into memory (`into`), or kept for the calling thread to write (`defer`), or straight to the files.
  void setInto(RtkSectionBytes* into, DeferredWrite* defer) {
    into_ = into;
    defer_ = defer;
  }
  bool writeSection(RtkSectionsState state, const RtkSection& section) override {
    RtkWriterSection& s = s_;
    s.n = state.current.PointCount;
    s.k = state.current.CentreIndex;
    s.d.assign(section.values.begin(), section.values.begin() + s.n + 1);
    s.labels = section.SectionLabels;
    RtkPointArrays& p = state.rtkPoints;
    s.h = &p.RtkElevations;
    s.codes = &p.RtkCodes;
    s.names = &p.RtkNames;
    s.northings = &p.RtkNorthings;
    s.eastings = &p.RtkEastings;
    s.ordinal = state.check.ProcessedCount;
    if (defer_) {
      defer_->take(s, p);
      s.labels.clear();
      return true;
    }
    const bool ok = into_ ? WriteRtkSectionInto(job_, state.current, s, channels_, *into_, *ui_)
                          : WriteRtkSection(job_, state.current, s, channels_, *ui_);
    // The labels are let go, so that the engine writes the next section's into their storage.
    s.labels.clear();
    return ok;
  }

 private:
  const RtkWriterJob& job_;
  const RtkChannels& channels_;
  Ui* ui_;
  RtkSectionBytes* into_;
  DeferredWrite* defer_ = nullptr;
  RtkWriterSection s_;
};

// One CASS line as read: its bytes and the five fields (untrimmed) between its four commas.
struct CassLine {
  std::string_view bytes;
  std::string_view fields[5];
  // What the code becomes: kept (lower-cased in header mode), cleared, or the header "n".
  enum class Code { Kept, Cleared, Header } code = Code::Kept;
  QString text() const { return DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())); }
};

// The fields of a line into point `slot`, each decoded into the storage of the text it replaces. In
// header mode a kept code is lower-cased.
void StoreCassPoint(RtkPointArrays& p, int slot, const std::string_view* fields, CassLine::Code kind, bool header) {
  if (p.capacity() < slot) p.resize(slot);
  DecodeGbkInto(fields[0], p.RtkNames[slot]);
  QString& code = p.RtkCodes[slot];
  if (kind == CassLine::Code::Cleared) {
    code.clear();
  } else if (kind == CassLine::Code::Header) {
    DecodeGbkInto("n", code);
  } else {
    DecodeGbkInto(fields[1], code);
    if (header) RtkLowerInPlace(code);
  }
  DecodeGbkInto(fields[2], p.RtkEastings[slot]);
  DecodeGbkInto(fields[3], p.RtkNorthings[slot]);
  RtkElevation& h = p.RtkElevations[slot];
  QString* text = std::get_if<QString>(&h);
  if (!text) text = &h.emplace<QString>();
  DecodeGbkInto(fields[4], *text);
}

// What reading one CASS line gave: a line, the end of the file, or a line not in the layout (its
// message and title given).
enum class CassRead { Line, End, Fault };

// Reads the next non-blank line and splits it into its five fields, as bytes (a comma or blank is
// never part of a GBK character); the fields are decoded only where they are stored. In header mode
// the code "n" or "name" marks a header and "132100" is cleared; otherwise "132100" and "00000000"
// are cleared (the caller sees to a code "n"). `lines` counts every line read, blank ones too.
CassRead ReadCassLine(TextReader& in, const QString& fileName, bool header, CassLine& l, QString& fault, QString& title,
                      qint64& lines) {
  while (in.readLine(l.bytes)) {
    ++lines;
    if (TrimBlanks(l.bytes).empty()) continue;
    size_t from = 0;
    int found = 0;
    for (; found < 5; ++found) {
      const size_t at = l.bytes.find(',', from);
      if (at == std::string_view::npos) break;
      l.fields[found] = l.bytes.substr(from, at - from);
      from = at + 1;
    }
    if (found < 4 || found == 5) {
      static const char16_t* const kTexts[] = {u"第一个逗号不存在。", u"第二个逗号不存在。", u"第三个逗号不存在。",
                                               u"第四个逗号不存在。", u"不符合Cass(*.DAT)格式，第5个多余逗号存在!。"};
      title = found == 0 ? QStringLiteral("ZidIz_RTK 数据转换错误提示") : QStringLiteral("ZidIz_RTK 数据格式转换错误提示");
      fault = WithFileLine(QString::fromUtf16(kTexts[found == 5 ? 4 : found]) + ShortExcerpt(l.text()), fileName, lines);
      return CassRead::Fault;
    }
    l.fields[4] = l.bytes.substr(from);
    l.fields[0] = TrimBlanks(l.fields[0]);
    for (int k = 1; k < 4; ++k) l.fields[k] = TrimBlanksLeft(l.fields[k]);
    l.fields[4] = TrimBlanks(l.fields[4]);
    // E, N and H read whole: "5283914.058x", "10O.5" or an empty field would place the point at
    // its leading digits or at 0 and draw the section through it.
    for (const auto& [k, label] : {std::pair{2, u"东坐标"}, std::pair{3, u"北坐标"}, std::pair{4, u"高程"}}) {
      const std::optional<double> v = StrictNumber(l.fields[k]);
      if (v && std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max())) continue;
      title = QStringLiteral("ZidIz_RTK 数据格式转换错误提示");
      fault = WithFileLine(FieldFaultMessage(DecodeGbk(l.fields[0].data(), static_cast<qsizetype>(l.fields[0].size())),
                                             QString::fromUtf16(label), l.fields[k]) +
                               ShortExcerpt(l.text()),
                           fileName, lines);
      return CassRead::Fault;
    }
    const std::string_view code = l.fields[1];
    if (const unsigned char c = RtkCodeControlByte(code)) {
      title = QStringLiteral("ZidIz_RTK 数据格式转换错误提示");
      fault = RtkControlCodeMessage(DecodeGbk(l.fields[0].data(), static_cast<qsizetype>(l.fields[0].size())), c, l.text(),
                                    fileName, lines);
      return CassRead::Fault;
    }
    l.code = CassLine::Code::Kept;
    if (header) {
      // Lower-cased, "name" is the header n (no character but an ASCII letter lower-cases to theirs).
      if (RtkBytesLowerIs(code, "n") || RtkBytesLowerIs(code, "name")) l.code = CassLine::Code::Header;
      if (code == "132100") l.code = CassLine::Code::Cleared;
    } else if (code == "132100" || code == "00000000") {
      l.code = CassLine::Code::Cleared;
    }
    return CassRead::Line;
  }
  // A line past the reader's bound ended the reading, not the file.
  if (in.stopped()) {
    title = QStringLiteral("ZidIz_RTK 数据转换错误提示");
    fault = ReadStopMessage(fileName, in);
    return CassRead::Fault;
  }
  return CassRead::End;
}

// The code of the line read last, lower-cased, as the run leaves it in SectionNameText.
void LastCodeInto(CassLine::Code kind, std::string_view code, QString& to) {
  if (kind == CassLine::Code::Kept) {
    DecodeGbkInto(code, to);
    RtkLowerInPlace(to);
  } else {
    DecodeGbkInto(kind == CassLine::Code::Header ? "n" : "", to);
  }
}

// Lines copied out of the reader's buffer: each line's five fields and what its code becomes.
struct SectionLines {
  struct Line {
    uint32_t at[5];
    uint32_t size[5];
    CassLine::Code code;
  };
  std::string bytes;
  std::vector<Line> lines;

  void clear() {
    bytes.clear();
    lines.clear();
  }
  void add(const std::string_view* fields, CassLine::Code code) {
    Line& line = lines.emplace_back();
    for (int k = 0; k < 5; ++k) {
      line.at[k] = static_cast<uint32_t>(bytes.size());
      line.size[k] = static_cast<uint32_t>(fields[k].size());
      bytes.append(fields[k]);
    }
    line.code = code;
  }
  void fields(const Line& line, std::string_view* out) const {
    for (int k = 0; k < 5; ++k) out[k] = std::string_view(bytes).substr(line.at[k], line.size[k]);
  }
  // The lines into points 1.. of `p`, the station (the header's name) into `station`; the number of
  // points, at least 1.
  int store(RtkPointArrays& p, QString& station) const {
    int slot = 0;
    std::string_view f[5];
    for (const Line& l : lines) {
      fields(l, f);
      StoreCassPoint(p, ++slot, f, l.code, true);
    }
    if (slot > 0) CopyText(p.RtkNames[1], station);
    return std::max(slot, 1);
  }
};

// One section of a header-mode run, from the cutting thread through a worker to the calling thread.
struct OneStepSection {
  // How the cutting of the section ended.
  enum class End {
    Header,      // at the next section's header line
    Last,        // at the end of the file
    TooMany,     // at a point beyond the bound (the points before it kept)
    LineFormat,  // at a line not in the layout (fault, faultTitle)
    Damaged,     // at its header, whose station is damaged (fault): no line of it is read
    NoHeader,    // the file ended before any header line: no section
  };

  // Cut.
  SectionLines lines;  // the header line first (none when the file has no header before its end)
  End end = End::Last;
  int ordinal = 0;      // the section's number in the run
  int dropped = 0;      // the first section: lines before its header, which belong to no section
  QString firstDropped;
  QString fault, faultTitle;
  std::string lastCode;  // the code of the line read last when the section's cutting ended
  CassLine::Code lastKind = CassLine::Code::Cleared;

  // Worked (a section with lines that ends at a header or the end of the file).
  bool worked = false;
  std::vector<RtkQuestion> questions;
  RtkSectionOutcome outcome = RtkSectionOutcome::Written;
  RtkSectionBytes bytes;
  RtkLines report;
  DeferredWrite deferred;
  int warnings = 0;
  float undefined = 0;
  QStringList leftOut;  // mode mid: the section's points off both directions
  int processed = 0;
  bool errorFlag = false;
  bool leftEnd = false, rightEnd = false;
  int midIndex = -1;    // -1: the engine left it as it was
  int centre = -1;      // likewise
  int points = 0;
  QString station;      // as the writers left it
  double stationValue = std::numeric_limits<double>::quiet_NaN();  // NaN: not computed

  void clearCut() {
    lines.clear();
    end = End::Last;
    dropped = 0;
    worked = false;
  }
};

// The window as a worker sees it: a stop that unloads it travels with the section as its outcome.
class NoWindow : public RtkOneStepPort {
 public:
  void setStatusText(const QString&) override {}
  void clearInputBox() override {}
  void unloadWindow() override {}
};

// The records the engine works a run's sections in, the run's own: made from its job, never read
// from or left in the shared ones.
struct RunRecords {
  JobParameters job;
  CurrentSection current;
  SectionPointArrays points;
  ExcelSession excel;
  CheckRunState check;
  RtkJob rtk;
  RtkPointArrays rtkPoints;
};

// The records a worker works its sections in: its own copy of the run's settings and the point
// arrays, buffers and texts it reuses from section to section.
struct WorkerRecords : RunRecords {
  RtkEngineBuffers buffers;
  NoWindow window;
  std::unique_ptr<OneStepStage> stage;  // kept, with the section it hands the writers
};

class OneStepRun {
 public:
  OneStepRun(const RtkOneStepJob& job, Ui& ui, RtkOneStepPort& port, const Parallelism& parallelism)
      : run_job_(job), own_(std::make_unique<RunRecords>()), s_(*own_), ui_(ui), port_(port),
        parallelism_(parallelism) {}

  RtkOneStepResult run() {
    RtkOneStepResult result;
    result.end = convert();
    result.ProcessedCount = s_.check.ProcessedCount;
    result.RtkWarningCount = s_.rtk.RtkWarningCount;
    result.UndefinedCodeCount = s_.rtk.UndefinedCodeCount;
    result.RtkLeftOutPoints = s_.rtk.RtkLeftOutPoints;
    result.CurrentStationText = s_.current.CurrentStationText;
    result.CurrentStationValue = s_.current.CurrentStationValue;
    return result;
  }

 private:
  RtkOneStepEnd convert() {
    if (const QString refusal = RtkOneStepRefusal(run_job_); !refusal.isEmpty()) {
      ui_.message(refusal, Buttons::Ok, Icon::Critical, kRefusalTitle);
      return RtkOneStepEnd::Refused;
    }
    // The engine's working values, from the job.
    RtkJob& rtk = s_.rtk;
    rtk.RtkDirectionMode = run_job_.direction;
    rtk.RtkOffsetCorrection = run_job_.RtkOffsetCorrection;
    rtk.RtkOffsetLimit = run_job_.RtkOffsetLimit;
    rtk.RtkCheckFlag = run_job_.headerMode;
    rtk.RtkYesNoOption = run_job_.headerIsCentre;
    rtk.WaterDepthMode = run_job_.WaterDepthMode;
    rtk.DepthMode = run_job_.DepthTolerance;
    rtk.RtkCategoryCode = run_job_.RtkCategoryCode;
    rtk.RtkNameText = run_job_.RtkNameText;
    if (!input_.open(run_job_.DataFileName)) {
      return fail(QStringLiteral("坐标数据文件 %1 无法打开！").arg(QDir::toNativeSeparators(run_job_.DataFileName)));
    }
    header_ = run_job_.headerMode;
    return header_ ? headerMode() : singleSection();
  }

  RtkOneStepEnd fail(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kRefusalTitle);
    discardAll();
    return RtkOneStepEnd::Failed;
  }
  // An output could not be created (openWriter named it).
  RtkOneStepEnd openFailed() {
    discardAll();
    return RtkOneStepEnd::Failed;
  }

  // Every output is written beside its target and renamed over it only at the summary: a run that
  // stops leaves the earlier files of those names as they were.
  bool openWriter(std::unique_ptr<TextWriter>& w, const QString& path) {
    w = std::make_unique<TextWriter>();
    if (w->open(path, TextWriter::Mode::WholeOrNothing)) return true;
    ui_.message(OutputCannotBeMadeMessage(path), Buttons::Ok,
                Icon::Critical, kRefusalTitle);
    return false;
  }

  // Names, files, first lines, the workbook.
  bool openOutputs() {
    names_ = FormRtkOneStepNames(run_job_);
    const RtkTarget target = run_job_.SourceLayoutCode;
    const bool ccl = target == RtkTarget::Ccl;
    if (ccl && names_.workbook) {
      port_.setStatusText(QStringLiteral("正在形成*.xls 格式的横断面数据成果，请等待..... "));
      // Its name is checked with the text outputs', before anything is written.
      if (!bookFile_.open(names_.CategoryFileName)) {
        ui_.message(OutputCannotBeMadeMessage(names_.CategoryFileName), Buttons::Ok,
                    Icon::Critical, kRefusalTitle);
        return false;
      }
      book_ = std::make_unique<WorkbookWriter>(names_.CategoryFileName.endsWith(u".xlsx") ? WorkbookWriter::Format::Xlsx
                                                                                   : WorkbookWriter::Format::Xls);
      sheet_.book = book_.get();
      sheet_.row = 1;
      channels_.sheet = &sheet_;
    }
    if (!openWriter(main_, names_.main) || !openWriter(report_, run_job_.RtkNameText)) return false;
    report_->writeLine(run_job_.DataFileName);
    report_->writeLine();
    report_->writeLine(QStringLiteral("该数据文件中，代码处输入的字符与软件定义的有出入，请认真核实，避免影响计算结果！"));
    report_->writeLine();
    channels_.main = main_.get();
    const LayoutUse* category = run_job_.RtkCategoryCode;
    // The first lines of the category's files are its layout's (fieldcalc/layouts/).
    const LayoutWriters* writers = WritersOf(category);
    if (ccl && !names_.workbook && !names_.CategoryFileName.isEmpty()) {
      if (!openWriter(category_, names_.CategoryFileName)) return false;
      if (writers && writers->rtkHeader) category_->writeLine(HeaderText(writers->rtkHeader));
      channels_.category = category_.get();
    }
    if (ccl && !names_.companion.isEmpty()) {
      if (!openWriter(companion_, names_.companion)) return false;
      if (writers && writers->rtkCompanionHeader) companion_->writeLine(HeaderText(writers->rtkCompanionHeader));
      channels_.companion = companion_.get();
    }
    if ((ccl || target == RtkTarget::Djgd) && !names_.large.isEmpty()) {
      if (!openWriter(large_, names_.large)) return false;
      channels_.large = large_.get();
    }
    job_.kind = RtkRunKind::OneStep;
    job_.target = target;
    job_.arrangement = run_job_.RtkArrangement;
    job_.category = category;
    job_.startStation = run_job_.StartStationText;
    return true;
  }

  // Reads the next CASS line on the calling thread (one-section mode), telling what it finds; false at
  // the end of the file or at a line-format stop (lineFormatStop_ set).
  bool readPoint(CassLine& l) {
    QString fault, title;
    const CassRead read = ReadCassLine(input_, run_job_.DataFileName, header_, l, fault, title, linesRead_);
    if (read == CassRead::Fault) {
      ui_.message(fault, Buttons::Ok, Icon::Critical, title);
      lineFormatStop_ = true;
    }
    if (read != CassRead::Line) return false;
    if (!header_ && RtkBytesLowerIs(l.fields[1], "n")) {
      ui_.message(QStringLiteral("没有选择含题头n选项,坐标数据发现题头n代码，将其清为空格!\r\n") + ShortExcerpt(l.text()), Buttons::Ok,
                  Icon::Critical, QStringLiteral("RTK坐标数据格式改算提示"));
      ++s_.rtk.RtkWarningCount;
      l.code = CassLine::Code::Cleared;
    }
    LastCodeInto(l.code, l.fields[1], s_.check.SectionNameText);
    return true;
  }

  void store(int slot, const CassLine& l) { StoreCassPoint(s_.rtkPoints, slot, l.fields, l.code, header_); }

  RtkOneStepEnd lineFormatStop() {
    discardAll();
    port_.unloadWindow();
    return RtkOneStepEnd::LineFormat;
  }

  // A stop leaves every earlier output as it was, the report too (the codes were shown as met).
  RtkOneStepEnd PromptFixErrors() {
    discardAll();
    port_.setStatusText(QStringLiteral("请修改发现的错误 : ") + run_job_.DataFileName);
    return RtkOneStepEnd::FixErrors;
  }

  // The engine on the section collected; false when it stopped the run.
  bool process(OneStepStage& stage) {
    return ProcessRtkSection(s_, ui_, port_, report_.get(), stage, &buffers_) == RtkSectionOutcome::Written;
  }

  // Header mode: the file is cut into sections (a header line and the lines up to the next) on a
  // thread of its own; each section is worked whole on a worker, its lines into memory and what the
  // engine would ask kept with it; this thread takes the sections in the file's order, asks the
  // questions and hands the lines to the files (see rtk_section_pipeline.h).
  RtkOneStepEnd headerMode() {
    if (!openOutputs()) return openFailed();
    s_.current.PointCount = 1;
    workbook_ = names_.workbook;
    const unsigned workers = RtkSectionRun<OneStepSection>::WorkerCount(parallelism_);
    records_.resize(workers);
    for (std::unique_ptr<WorkerRecords>& r : records_) {
      r = std::make_unique<WorkerRecords>();
      r->job = s_.job;
      r->rtk = s_.rtk;
      r->check = s_.check;
    }
    run_ = std::make_unique<RtkSectionRun<OneStepSection>>(
        [this](OneStepSection& sec) { return cut(sec); },
        [this](OneStepSection& sec, unsigned worker) { work(sec, *records_[worker]); }, parallelism_);
    std::optional<RtkOneStepEnd> end;
    run_->each([&](OneStepSection& sec) {
      end = take(sec);
      return !end;
    });
    run_.reset();
    if (end) return *end;
    return ReportRtkOneStepSummary();
  }

  // The cutting thread: the next section's lines, up to the next header line (kept for the section
  // after), the end of the file, a point beyond the bound or a line not in the layout; false once
  // the section that ended the cutting was given.
  bool cut(OneStepSection& sec) {
    if (cutEnded_) return false;
    sec.clearCut();
    sec.ordinal = ++cutOrdinal_;
    const auto ends = [&](OneStepSection::End end) {
      sec.end = end;
      sec.lastCode = lastCode_;
      sec.lastKind = lastKind_;
      cutEnded_ = end != OneStepSection::End::Header;
      return true;
    };
    CassLine line;
    QString fault, title;
    const auto read = [&] {
      const CassRead r = ReadCassLine(input_, run_job_.DataFileName, true, line, fault, title, linesRead_);
      if (r == CassRead::Line) {
        lastCode_.assign(line.fields[1]);
        lastKind_ = line.code;
      } else if (r == CassRead::Fault) {
        // A point's fault names the section it belongs to (its header's station) besides the point.
        sec.fault = fault;
        if (!sec.lines.lines.empty()) {
          std::string_view header[5];
          sec.lines.fields(sec.lines.lines.front(), header);
          sec.fault = QStringLiteral("断面 ") + DecodeGbk(header[0].data(), static_cast<qsizetype>(header[0].size())) +
                      QStringLiteral("：") + fault;
        }
        sec.faultTitle = title;
      }
      return r;
    };
    if (nextHeader_.lines.empty()) {
      // Points before the first header line belong to no section: told once, at that header.
      for (;;) {
        const CassRead r = read();
        if (r == CassRead::Fault) return ends(OneStepSection::End::LineFormat);
        if (r == CassRead::End) return ends(OneStepSection::End::NoHeader);
        if (line.code == CassLine::Code::Header) break;
        if (sec.dropped == 0) sec.firstDropped = line.text();
        ++sec.dropped;
      }
      sec.fault = damagedHeader(line);
      if (!sec.fault.isEmpty()) return ends(OneStepSection::End::Damaged);
      sec.lines.add(line.fields, line.code);
    } else {
      if (!nextHeaderFault_.isEmpty()) {
        sec.fault = nextHeaderFault_;
        return ends(OneStepSection::End::Damaged);
      }
      std::string_view fields[5];
      nextHeader_.fields(nextHeader_.lines.front(), fields);
      sec.lines.add(fields, nextHeader_.lines.front().code);
    }
    for (;;) {
      const CassRead r = read();
      if (r == CassRead::Fault) return ends(OneStepSection::End::LineFormat);
      if (r == CassRead::End) return ends(OneStepSection::End::Last);
      if (line.code == CassLine::Code::Header) {
        nextHeader_.clear();
        nextHeader_.add(line.fields, line.code);
        // Told when the section it begins is taken, after the sections before it.
        nextHeaderFault_ = damagedHeader(line);
        return ends(OneStepSection::End::Header);
      }
      if (static_cast<int>(sec.lines.lines.size()) >= RtkPointArrays::kMaxPoints) return ends(OneStepSection::End::TooMany);
      sec.lines.add(line.fields, line.code);
    }
  }

  // The refusal of a header line whose station is damaged, naming it and the line; empty for a sound
  // one. The target zd writes no header's station (its stations run from the start station).
  QString damagedHeader(const CassLine& header) const {
    const std::string_view name = header.fields[0];
    // A header without a sign (ASCII, or the bytes of a full-width one) is a name.
    const bool signed_ = std::any_of(name.begin(), name.end(), [](char c) {
      return c == '+' || c == '-' || static_cast<unsigned char>(c) >= 0x80;
    });
    if (run_job_.SourceLayoutCode == RtkTarget::Zd || !signed_) return {};
    const QString station = DecodeGbk(name.data(), static_cast<qsizetype>(name.size()));
    if (!RtkStationDamaged(station)) return {};
    return RtkDamagedStationMessage(station, linesRead_, header.text());
  }

  // On a worker: a whole section through the engine and the writers, its lines into memory and its
  // messages kept as questions, with what it leaves in the records.
  void work(OneStepSection& sec, WorkerRecords& r) {
    sec.worked = false;
    // In order, the calling thread works each section itself with the user's answers.
    if (parallelism_.inOrder) return;
    if (sec.lines.lines.empty() || (sec.end != OneStepSection::End::Header && sec.end != OneStepSection::End::Last)) return;
    sec.worked = true;
    sec.questions.clear();
    sec.bytes.clear();
    sec.report.clear();
    sec.deferred.pending = false;
    r.current.PointCount = sec.lines.store(r.rtkPoints, r.current.CurrentStationText);
    r.check.ProcessedCount = sec.ordinal;
    r.rtk.RtkWarningCount = 0;
    r.rtk.UndefinedCodeCount = 0;
    r.rtk.RtkLeftOutPoints.clear();
    r.rtk.RtkMidIndex = -1;
    r.current.CentreIndex = -1;
    r.current.CurrentStationValue = std::numeric_limits<double>::quiet_NaN();
    RtkQuestionRecorder screen(sec.questions);
    if (!r.stage) r.stage = std::make_unique<OneStepStage>(job_, channels_, screen);
    r.stage->setUi(screen);
    r.stage->setInto(&sec.bytes, workbook_ ? &sec.deferred : nullptr);
    sec.outcome = ProcessRtkSectionInto(r, screen, r.window, &sec.report, *r.stage, &r.buffers);
    sec.warnings = r.rtk.RtkWarningCount;
    sec.undefined = r.rtk.UndefinedCodeCount;
    sec.leftOut.swap(r.rtk.RtkLeftOutPoints);
    sec.processed = r.check.ProcessedCount;
    sec.errorFlag = r.rtk.RtkErrorFlag;
    sec.leftEnd = r.rtk.LeftEndCode;
    sec.rightEnd = r.rtk.RightEndCode;
    sec.midIndex = r.rtk.RtkMidIndex;
    sec.centre = r.current.CentreIndex;
    sec.points = r.current.PointCount;
    CopyText(r.current.CurrentStationText, sec.station);
    sec.stationValue = r.current.CurrentStationValue;
  }

  // On this thread, in the file's order: what the cutting met, the section's questions, its lines to
  // the files and what it leaves in the records; a value where the run ends with it.
  std::optional<RtkOneStepEnd> take(OneStepSection& sec) {
    using End = OneStepSection::End;
    if (sec.dropped > 0 && !sec.lines.lines.empty()) {
      ui_.message(QStringLiteral("坐标文件第一个题头n之前有 %1 个数据行，不属于任何断面，已舍去，其中第一行：\r\n").arg(sec.dropped) +
                      sec.firstDropped,
                  Buttons::Ok, Icon::Exclamation, QStringLiteral("RTK坐标数据格式改算提示"));
      ++s_.rtk.RtkWarningCount;
    }
    LastCodeInto(sec.lastKind, sec.lastCode, s_.check.SectionNameText);
    if (!sec.lines.lines.empty()) s_.check.ProcessedCount = sec.ordinal;
    switch (sec.end) {
      case End::NoHeader:
        // A file without any point holds nothing to convert, rather than points without a header.
        ui_.message(sec.dropped == 0 ? NothingToDoMessage(run_job_.DataFileName)
                                     : QStringLiteral("坐标文件中没有题头标记,不能正常改算!"),
                    Buttons::Ok, Icon::Critical, QStringLiteral("RTK 坐标数据格式改算错误提示!"));
        discardAll();
        return RtkOneStepEnd::MissingHeader;
      case End::LineFormat:
        ui_.message(sec.fault, Buttons::Ok, Icon::Critical, sec.faultTitle);
        storeLines(sec);
        return lineFormatStop();
      case End::Damaged:
        // A header whose station the layouts would write as 0 or as text in a number field: the run
        // stops there, and nothing is written.
        ui_.message(sec.fault, Buttons::Ok, Icon::Critical, kRefusalTitle);
        return PromptFixErrors();
      case End::TooMany:
        // The section's points have passed the bound: stopped with a message naming the station.
        storeLines(sec);
        ui_.message(RtkTooManyPointsMessage(s_.current.CurrentStationText), Buttons::Ok, Icon::Critical,
                    QStringLiteral("RTK坐标格式数据检查"));
        return PromptFixErrors();
      case End::Header:
      case End::Last:
        break;
    }
    if (!sec.worked) answers_.clear();
    if (!sec.worked || !AskRtkQuestions(sec.questions, ui_, answers_)) {
      // An answer the worker did not go on with: the section again, here, from its lines.
      storeLines(sec);
      RtkReplayUi replay(answers_, ui_);
      OneStepStage stage(job_, channels_, replay);
      const RtkSectionOutcome outcome = ProcessRtkSection(s_, replay, port_, report_.get(), stage, &buffers_);
      if (outcome != RtkSectionOutcome::Written) return PromptFixErrors();
      return std::nullopt;
    }
    // The section as the worker left it.
    if (report_) {
      const std::string_view lines = sec.report.bytes();
      if (!lines.empty()) report_->writeBytes(lines.data(), static_cast<qsizetype>(lines.size()));
    }
    s_.rtk.RtkWarningCount = static_cast<int16_t>(s_.rtk.RtkWarningCount + sec.warnings);
    s_.rtk.UndefinedCodeCount += sec.undefined;
    s_.rtk.RtkLeftOutPoints << sec.leftOut;
    s_.check.ProcessedCount = sec.processed;
    s_.rtk.RtkErrorFlag = sec.errorFlag;
    s_.rtk.LeftEndCode = sec.leftEnd;
    s_.rtk.RightEndCode = sec.rightEnd;
    if (sec.midIndex >= 0) s_.rtk.RtkMidIndex = static_cast<int16_t>(sec.midIndex);
    if (sec.centre >= 0) s_.current.CentreIndex = sec.centre;
    s_.current.PointCount = sec.points;
    if (sec.outcome == RtkSectionOutcome::Written && sec.deferred.pending) {
      // The writing waited for its turn: here, with the run's own records and screen.
      CopyText(sec.station, s_.current.CurrentStationText);
      s_.current.PointCount = sec.deferred.section.n;
      s_.current.CentreIndex = sec.deferred.section.k;
      if (!WriteRtkSection(job_, s_.current, sec.deferred.section, channels_, ui_)) {
        s_.rtk.RtkErrorFlag = true;
        return PromptFixErrors();
      }
      s_.current.PointCount = 1;
      return std::nullopt;
    }
    CopyText(sec.station, s_.current.CurrentStationText);
    if (!std::isnan(sec.stationValue)) s_.current.CurrentStationValue = sec.stationValue;
    sec.bytes.appendTo(channels_);
    if (sec.outcome == RtkSectionOutcome::StoppedAndClosed) port_.unloadWindow();
    if (sec.outcome != RtkSectionOutcome::Written) return PromptFixErrors();
    return std::nullopt;
  }

  // The section's lines into the run's point arrays, as the engine is given them.
  void storeLines(const OneStepSection& sec) {
    s_.current.PointCount = sec.lines.store(s_.rtkPoints, s_.current.CurrentStationText);
  }

  // The cutting ends and nothing more is taken (from take() too); the workers write only into
  // their sections, and are joined when the run goes.
  void endRun() {
    if (run_) run_->stop();
  }

  RtkOneStepEnd singleSection() {
    const QString& input = run_job_.DataFileName;
    const QString file = input.mid(LastSeparator(input) + 1);
    s_.current.CurrentStationText =
        EndsWithOneOf(file, {".txt", ".csv", ".ccl", ".cgh", ".ism", ".dat"}) ? file.chopped(4) : file;
    // The one section is read whole before any output is created.
    int count = 0;
    CassLine line;
    while (readPoint(line)) {
      if (count >= RtkPointArrays::kMaxPoints) {
        ui_.message(RtkTooManyPointsMessage(s_.current.CurrentStationText), Buttons::Ok, Icon::Critical,
                    QStringLiteral("RTK坐标格式数据检查"));
        port_.setStatusText(QStringLiteral("请修改发现的错误 : ") + input);
        return RtkOneStepEnd::FixErrors;
      }
      store(++count, line);
    }
    if (lineFormatStop_) {
      port_.unloadWindow();
      return RtkOneStepEnd::LineFormat;
    }
    if (count == 0) return fail(QStringLiteral("坐标数据文件 %1 中没有坐标点！").arg(QDir::toNativeSeparators(input)));
    if (!openOutputs()) return openFailed();
    OneStepStage stage(job_, channels_, ui_);
    s_.current.PointCount = count;
    s_.check.ProcessedCount = 1;
    if (!process(stage)) return PromptFixErrors();
    return ReportRtkOneStepSummary();
  }

  // A stop: every output is dropped, the report too (the earlier files stay as they were).
  void discardAll() {
    endRun();
    bookFile_.discard();
    DiscardRtkOutputs(book_.get(), {&main_, &category_, &companion_, &large_}, report_);
    input_.close();
  }

  // The outputs of the run go in place together: the workbook is written beside its target like the
  // text files, and all are stored, then renamed over their targets in one commit. A failure before
  // the renames leaves every earlier file as it was; a rename that fails after others is told with
  // the files that already hold this run.
  RtkOneStepEnd ReportRtkOneStepSummary() {
    endRun();
    // A report that lists no code is not written (and an earlier one of its name, which would
    // contradict this run, is removed below).
    const bool noReport = s_.rtk.UndefinedCodeCount == 0;
    if (noReport && report_) {
      report_->discard();
      report_.reset();
    }
    if (book_ && !book_->writeInto(bookFile_)) return fail(book_->error());
    if (CommitFailure failure; !CommitAll({main_.get(), category_.get(), companion_.get(), large_.get(),
                                           book_ ? &bookFile_ : nullptr, report_.get()},
                                          failure)) {
      return fail(CommitFailedMessage(failure));
    }
    input_.close();
    if (noReport) QFile::remove(s_.rtk.RtkNameText);
    ui_.message(RtkOneStepSummaryText(s_), Buttons::Ok, Icon::Exclamation, RtkOneStepSummaryTitle(s_));
    port_.clearInputBox();
    port_.setStatusText(QStringLiteral("完成坐标改算 : ") + run_job_.DataFileName);
    return RtkOneStepEnd::Summary;
  }

  const RtkOneStepJob& run_job_;
  std::unique_ptr<RunRecords> own_;
  RtkSectionsState s_;  // the view of own_
  Ui& ui_;
  RtkOneStepPort& port_;
  TextReader input_;  // the cutting thread's while the sections are cut (header mode)
  bool header_ = true;
  bool lineFormatStop_ = false;
  RtkOneStepNames names_;
  std::unique_ptr<TextWriter> main_, category_, companion_, large_, report_;
  std::unique_ptr<WorkbookWriter> book_;
  StagedFile bookFile_;  // the workbook's output, beside its target until the commit
  RtkSheet sheet_;
  RtkChannels channels_;
  RtkWriterJob job_;
  RtkEngineBuffers buffers_;
  std::vector<Answer> answers_;
  Parallelism parallelism_;
  bool workbook_ = false;  // the writing waits for this thread (rows follow each other)
  // The cutting thread's.
  bool cutEnded_ = false;
  int cutOrdinal_ = 0;
  SectionLines nextHeader_;  // the header line that ended the last section cut
  QString nextHeaderFault_;  // its refusal when its station is damaged (damagedHeader)
  qint64 linesRead_ = 0;     // the lines of the input read so far, blank ones too
  std::string lastCode_;
  CassLine::Code lastKind_ = CassLine::Code::Cleared;
  // Each worker's records.
  std::vector<std::unique_ptr<WorkerRecords>> records_;
  // Last, so that it goes first: its threads use the members above.
  std::unique_ptr<RtkSectionRun<OneStepSection>> run_;
};

}  // namespace

RtkOneStepResult RunRtkOneStep(const RtkOneStepJob& job, Ui& ui, RtkOneStepPort& port, const Parallelism& parallelism) {
  return OneStepRun(job, ui, port, parallelism).run();
}

}  // namespace velmora
