#include "rtksections/rtk_onestep.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <string_view>
#include <utility>

#include "fieldcalc/output_naming.h"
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

struct CategoryFiles {
  const char* code;
  const char* suffix;     // file 3 (nullptr: the workbook)
  const char* companion;  // file 6
};
constexpr CategoryFiles kCategoryFiles[] = {
    {"jsy", ".cgh", nullptr},          {"dhd", ".cgh", nullptr},       {"ssy", ".hsy", nullptr},
    {"begin", ".hdm", nullptr},        {"KSS", ".txt", nullptr},       {"hezeshizheng", ".txt", nullptr},
    {"yancheng", ".txt", "zd.txt"},    {"bjy", ".cgl", nullptr},       {"dny", ".dny", nullptr},
    {"nky", ".hdm", ".zd"},            {"weidi", ".hdm", ".zdm"},      {"NKL", ".hd", ".zd"},
    {"TYXHD", ".csv", nullptr},        {"gzzy", ".hdm", ".dmx"},       {"JBYY-Kfuhao", "K.txt", nullptr},
    {"yancheng-lianghang-xls", nullptr, "zd.txt"}, {"yancheng-lianghang-xlsx", nullptr, "zd.txt"},
    {"nkyhd", ".hd", ".zd"},
};

}  // namespace

QString RtkReportName(const QString& input) {
  if (!EndsWithOneOf(input, {".txt", ".ism", ".dat", ".csv", ".ccl", ".cgh"})) return QStringLiteral("(非定义代码).txt");
  return TrimBlanks(input.left(input.size() - 4)) + QStringLiteral("(非定义代码).txt");
}

RtkOneStepNames FormRtkOneStepNames(ConstRtkSectionsState state) {
  RtkOneStepNames names;
  const QString& target = state.job.SourceLayoutCode;
  const QString& category = state.rtk.RtkCategoryCode;
  QString name = state.job.SourceFileName;
  if (target == u"ccl") {
    if (EndsWithOneOf(name, {".dat", ".ism", ".cgh", ".dxf", ".cgl", ".txt", ".cvs"})) name.chop(4);
    name = TrimBlanks(name);
    if (!name.toLower().endsWith(u".ccl")) name = TrimBlanks(name + QStringLiteral(".ccl"));
    names.main = name;
    const QString base = TrimBlanks(name.left(name.size() - 4));
    for (const CategoryFiles& c : kCategoryFiles) {
      if (category != QLatin1String(c.code)) continue;
      if (c.suffix) {
        names.category = TrimBlanks(base + QLatin1String(c.suffix));
      } else {
        names.workbook = true;
        names.category = base + (category.endsWith(u"xlsx") ? QStringLiteral(".xlsx") : QStringLiteral(".xls"));
      }
      if (c.companion) names.companion = TrimBlanks(base + QLatin1String(c.companion));
    }
    if (category == u"dhd") names.large = base + kLargeSuffix;
  } else if (target == u"djgd") {
    names.main = RtkWordedOutputName(name, QStringLiteral("(点距高代)"));
    if (category == u"dhd") {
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
  } else if (target == u"zd") {
    names.main = RtkWordedOutputName(name, QStringLiteral("(单纵断)"));
  } else {
    names.main = name;
  }
  return names;
}

QString RtkOneStepRefusal(ConstRtkSectionsState state) {
  if (RtkOutputNameMissing(state.job.SourceFileName)) return QStringLiteral("还没输入保存文件名！");
  if (state.job.SourceLayoutCode == u"zd" && !state.job.StartStationText.contains(u'+')) {
    return QStringLiteral("纵断起点桩号必须含“+”符号！");
  }
  const RtkOneStepNames names = FormRtkOneStepNames(state);
  const QString& input = state.job.DataFileName;
  for (const QString* out : {&names.main, &names.category, &names.companion, &names.large, &state.rtk.RtkNameText}) {
    if (!out->isEmpty() && OutputIsInput(*out, input)) return OutputIsInputMessage();
  }
  return {};
}

bool RtkOutputNameMissing(const QString& typed) {
  const QString name = TrimBlanks(typed);
  return TrimBlanks(name.mid(LastSeparator(name) + 1)).isEmpty();
}

QStringList RtkExistingFiles(std::initializer_list<QString> outputs) {
  QStringList existing;
  for (const QString& out : outputs) {
    if (!out.isEmpty() && QFile::exists(out) && !existing.contains(out)) existing << out;
  }
  return existing;
}

QString RtkOverwriteQuestion(const QStringList& existing) {
  QString text = QStringLiteral("文件名已经存在，是否覆盖现有文件？");
  for (const QString& out : existing) text += QStringLiteral("\r\n") + QDir::toNativeSeparators(out);
  return text;
}

QStringList RtkOneStepReplacedFiles(ConstRtkSectionsState state) {
  const RtkOneStepNames names = FormRtkOneStepNames(state);
  return RtkExistingFiles({names.main, names.category, names.companion, names.large, state.rtk.RtkNameText});
}

QString RtkOneStepSummaryText(ConstRtkSectionsState state) {
  const QString cr = QStringLiteral("\r");
  const QString sections = NumberText(state.check.ProcessedCount);
  const QString undefined = NumberText(state.rtk.UndefinedCodeCount, Precision::Single);
  if (state.rtk.RtkWarningCount != 0) {
    return QStringLiteral("成果数据自动存盘，共改算横断面个数：") + sections + cr + cr + QStringLiteral("坐标数据中有错误提示 ") +
           NumberText(state.rtk.RtkWarningCount) + QStringLiteral(" 项") + cr + cr + QStringLiteral("数据有非定义编码个数：") +
           undefined;
  }
  return QStringLiteral("成果数据自动存盘，共改算横断面个数 ：") + sections + cr + cr + QStringLiteral("软件自动清除非定义编码个数：") +
         undefined;
}

QString RtkOneStepSummaryTitle(ConstRtkSectionsState state) {
  if (state.rtk.RtkCheckFlag == u"y") return QStringLiteral("将坐标格式改算为横断面标准数据结束。");
  if (state.rtk.RtkCheckFlag == u"n") return QStringLiteral("将单独坐标格式改算为标准横断面数据结束。");
  return {};
}

namespace {

// The one-step writer stage: the engine's section into the run's channels.
class OneStepStage : public RtkWriterStage {
 public:
  OneStepStage(const RtkWriterJob& job, const RtkChannels& channels, Ui& ui) : job_(job), channels_(channels), ui_(ui) {}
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
    const bool ok = WriteRtkSection(job_, state.current, s, channels_, ui_);
    // The labels are let go, so that the engine writes the next section's into their storage.
    s.labels.clear();
    return ok;
  }

 private:
  const RtkWriterJob& job_;
  const RtkChannels& channels_;
  Ui& ui_;
  RtkWriterSection s_;
};

std::string_view TrimBlanksLeft(std::string_view bytes) {
  while (!bytes.empty() && bytes.front() == ' ') bytes.remove_prefix(1);
  return bytes;
}

// One CASS line as read: its bytes and the five fields (untrimmed) between its four commas.
struct CassLine {
  std::string_view bytes;
  std::string_view fields[5];
  // What the code becomes: kept (lower-cased in header mode), cleared, or the header "n".
  enum class Code { Kept, Cleared, Header } code = Code::Kept;
  QString text() const { return DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())); }
};

class OneStepRun {
 public:
  OneStepRun(RtkSectionsState state, Ui& ui, RtkOneStepPort& port) : s_(state), ui_(ui), port_(port) {}

  RtkOneStepEnd run() {
    if (const QString refusal = RtkOneStepRefusal(s_); !refusal.isEmpty()) {
      ui_.message(refusal, Buttons::Ok, Icon::Critical, kRefusalTitle);
      return RtkOneStepEnd::Refused;
    }
    s_.check.ProcessedCount = 0;
    s_.check.SectionNameText.clear();
    s_.rtk.RtkWarningCount = 0;
    s_.rtk.UndefinedCodeCount = 0;
    if (!input_.open(s_.job.DataFileName)) {
      return fail(QStringLiteral("坐标数据文件 %1 无法打开！").arg(QDir::toNativeSeparators(s_.job.DataFileName)));
    }
    header_ = s_.rtk.RtkCheckFlag == u"y";
    return header_ ? headerMode() : singleSection();
  }

 private:
  RtkOneStepEnd fail(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kRefusalTitle);
    discardAll(false);
    return RtkOneStepEnd::Failed;
  }
  // An output could not be created (openWriter named it).
  RtkOneStepEnd openFailed() {
    discardAll(false);
    return RtkOneStepEnd::Failed;
  }

  // Every output is written beside its target and renamed over it only at the summary: a run that
  // stops leaves the earlier files of those names as they were.
  bool openWriter(std::unique_ptr<TextWriter>& w, const QString& path) {
    w = std::make_unique<TextWriter>();
    if (w->open(path, TextWriter::Mode::WholeOrNothing)) return true;
    ui_.message(QStringLiteral("文件 %1 无法建立，请检查路径！").arg(QDir::toNativeSeparators(path)), Buttons::Ok,
                Icon::Critical, kRefusalTitle);
    return false;
  }

  // Names, files, first lines, the workbook.
  bool openOutputs() {
    names_ = FormRtkOneStepNames(s_);
    s_.job.SourceFileName = names_.main;
    const QString& target = s_.job.SourceLayoutCode;
    const bool ccl = target == u"ccl";
    if (ccl) s_.rtk.CategoryFileName = names_.category;
    if (ccl && names_.workbook) {
      port_.setStatusText(QStringLiteral("正在形成*.xls 格式的横断面数据成果，请等待..... "));
      book_ = std::make_unique<WorkbookWriter>(s_.rtk.RtkCategoryCode.endsWith(u"xlsx") ? WorkbookWriter::Format::Xlsx
                                                                                         : WorkbookWriter::Format::Xls);
      sheet_.book = book_.get();
      sheet_.row = 1;
      channels_.sheet = &sheet_;
    }
    if (!openWriter(main_, names_.main) || !openWriter(report_, s_.rtk.RtkNameText)) return false;
    report_->writeLine(s_.job.DataFileName);
    report_->writeLine();
    report_->writeLine(QStringLiteral("该数据文件中，代码处输入的字符与软件定义的有出入，请认真核实，避免影响计算结果！"));
    report_->writeLine();
    channels_.main = main_.get();
    const QString& category = s_.rtk.RtkCategoryCode;
    if (ccl && !names_.workbook && !names_.category.isEmpty()) {
      if (!openWriter(category_, names_.category)) return false;
      if (category == u"gzzy") category_->writeLine(QStringLiteral("HINTCAD5.83_HDM_SHUJU"));
      channels_.category = category_.get();
    }
    if (ccl && !names_.companion.isEmpty()) {
      if (!openWriter(companion_, names_.companion)) return false;
      if (category == u"gzzy") {
        companion_->writeLine(QStringLiteral("HINTCAD5.83_DMX_SHUJU"));
      } else if (category.startsWith(u"yancheng")) {
        companion_->writeLine(QStringLiteral("桩号,中桩高程,备注"));
      }
      channels_.companion = companion_.get();
    }
    if ((ccl || target == u"djgd") && !names_.large.isEmpty()) {
      if (!openWriter(large_, names_.large)) return false;
      channels_.large = large_.get();
    }
    job_.kind = RtkRunKind::OneStep;
    job_.target = target;
    job_.arrangement = s_.rtk.RtkArrangement;
    job_.category = category;
    job_.startStation = s_.job.StartStationText;
    return true;
  }

  // Reads the next CASS line and splits it into its five fields; false at the end of the file or at a
  // line-format stop (lineFormatStop_ set). The line is split as bytes (a comma or blank is never part
  // of a GBK character) and its fields decoded only where they are stored.
  bool readPoint(CassLine& l) {
    while (input_.readLine(l.bytes)) {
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
        const QString title = found == 0 ? QStringLiteral("ZidIz_RTK 数据转换错误提示") : QStringLiteral("ZidIz_RTK 数据格式转换错误提示");
        ui_.message(QString::fromUtf16(kTexts[found == 5 ? 4 : found]) + l.text(), Buttons::Ok, Icon::Critical, title);
        lineFormatStop_ = true;
        return false;
      }
      l.fields[4] = l.bytes.substr(from);
      l.fields[0] = TrimBlanks(l.fields[0]);
      for (int k = 1; k < 4; ++k) l.fields[k] = TrimBlanksLeft(l.fields[k]);
      l.fields[4] = TrimBlanks(l.fields[4]);
      const std::string_view code = l.fields[1];
      l.code = CassLine::Code::Kept;
      if (header_) {
        // Lower-cased, "name" is the header n (no character but an ASCII letter lower-cases to theirs).
        if (RtkBytesLowerIs(code, "n") || RtkBytesLowerIs(code, "name")) l.code = CassLine::Code::Header;
        if (code == "132100") l.code = CassLine::Code::Cleared;
      } else {
        if (code == "132100" || code == "00000000") l.code = CassLine::Code::Cleared;
        if (RtkBytesLowerIs(code, "n")) {
          ui_.message(QStringLiteral("没有选择含题头n选项,坐标数据发现题头n代码，将其清为空格!\r\n") + l.text(), Buttons::Ok,
                      Icon::Critical, QStringLiteral("RTK坐标数据格式改算提示"));
          ++s_.rtk.RtkWarningCount;
          l.code = CassLine::Code::Cleared;
        }
      }
      // The code of the line read last, lower-cased, into the storage the field already has.
      QString& last = s_.check.SectionNameText;
      if (l.code == CassLine::Code::Kept) {
        DecodeGbkInto(code, last);
        RtkLowerInPlace(last);
      } else {
        DecodeGbkInto(l.code == CassLine::Code::Header ? "n" : "", last);
      }
      return true;
    }
    return false;
  }

  // The fields of a line into point `slot`, each decoded into the storage of the text it replaces.
  void store(int slot, const CassLine& l) {
    RtkPointArrays& p = s_.rtkPoints;
    if (p.capacity() < slot) p.resize(slot);
    DecodeGbkInto(l.fields[0], p.RtkNames[slot]);
    QString& code = p.RtkCodes[slot];
    if (l.code == CassLine::Code::Cleared) {
      code.clear();
    } else if (l.code == CassLine::Code::Header) {
      DecodeGbkInto("n", code);
    } else {
      DecodeGbkInto(l.fields[1], code);
      if (header_) RtkLowerInPlace(code);
    }
    DecodeGbkInto(l.fields[2], p.RtkEastings[slot]);
    DecodeGbkInto(l.fields[3], p.RtkNorthings[slot]);
    RtkElevation& h = p.RtkElevations[slot];
    QString* text = std::get_if<QString>(&h);
    if (!text) text = &h.emplace<QString>();
    DecodeGbkInto(l.fields[4], *text);
  }

  // The section's points have passed the bound: stopped with a message naming the station.
  RtkOneStepEnd tooManyPoints() {
    ui_.message(RtkTooManyPointsMessage(s_.current.CurrentStationText), Buttons::Ok, Icon::Critical,
                QStringLiteral("RTK坐标格式数据检查"));
    return PromptFixErrors();
  }

  RtkOneStepEnd lineFormatStop() {
    discardAll(false);
    port_.unloadWindow();
    return RtkOneStepEnd::LineFormat;
  }

  // The report of the sections read so far is kept: it lists the codes to fix.
  RtkOneStepEnd PromptFixErrors() {
    discardAll(true);
    port_.setStatusText(QStringLiteral("请修改发现的错误 : ") + s_.job.DataFileName);
    return RtkOneStepEnd::FixErrors;
  }

  // The engine on the section collected; false when it stopped the run.
  bool process(OneStepStage& stage) {
    return ProcessRtkSection(s_, ui_, port_, report_.get(), stage, &buffers_) == RtkSectionOutcome::Written;
  }

  RtkOneStepEnd headerMode() {
    if (!openOutputs()) return openFailed();
    OneStepStage stage(job_, channels_, ui_);
    s_.current.PointCount = 1;
    bool seen = false;
    int dropped = 0;
    QString firstDropped;
    CassLine line;
    while (readPoint(line)) {
      if (line.code == CassLine::Code::Header) {
        if (!seen && dropped > 0) {
          ui_.message(QStringLiteral("坐标文件第一个题头n之前有 %1 个数据行，不属于任何断面，已舍去，其中第一行：\r\n").arg(dropped) +
                          firstDropped,
                      Buttons::Ok, Icon::Exclamation, QStringLiteral("RTK坐标数据格式改算提示"));
          ++s_.rtk.RtkWarningCount;
        }
        if (seen) {
          if (!process(stage)) return PromptFixErrors();
          ++s_.check.ProcessedCount;
        } else {
          seen = true;
          s_.check.ProcessedCount = 1;
        }
        store(s_.current.PointCount, line);
        CopyText(s_.rtkPoints.RtkNames[s_.current.PointCount], s_.current.CurrentStationText);
      } else if (!seen) {
        // Points before the first header line belong to no section: told once, at that header.
        if (dropped == 0) firstDropped = line.text();
        ++dropped;
      } else {
        if (s_.current.PointCount >= RtkPointArrays::kMaxPoints) return tooManyPoints();
        ++s_.current.PointCount;
        store(s_.current.PointCount, line);
      }
    }
    if (lineFormatStop_) return lineFormatStop();
    if (!seen) {
      ui_.message(QStringLiteral("坐标文件中没有题头标记,不能正常改算!"), Buttons::Ok, Icon::Critical,
                  QStringLiteral("RTK 坐标数据格式改算错误提示!"));
      discardAll(false);
      return RtkOneStepEnd::MissingHeader;
    }
    if (!process(stage)) return PromptFixErrors();
    return ReportRtkOneStepSummary();
  }

  RtkOneStepEnd singleSection() {
    const QString& input = s_.job.DataFileName;
    s_.job.SecondFileName = input.mid(LastSeparator(input) + 1);
    s_.current.CurrentStationText = EndsWithOneOf(s_.job.SecondFileName, {".txt", ".csv", ".ccl", ".cgh", ".ism", ".dat"})
                                        ? s_.job.SecondFileName.chopped(4)
                                        : s_.job.SecondFileName;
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

  // A stop: every output is dropped (the earlier files stay as they were); the report is kept when
  // asked.
  void discardAll(bool keepReport) {
    DiscardRtkOutputs(book_.get(), {&main_, &category_, &companion_, &large_}, report_, keepReport);
    input_.close();
  }

  // Closes every output; the first that could not be written whole is named.
  QString closeAll() {
    QString failed;
    for (auto* w : {&main_, &category_, &companion_, &large_, &report_}) {
      if (!*w) continue;
      const bool ok = (*w)->commit() && !(*w)->failed();
      if (!ok && failed.isEmpty()) failed = w == &main_ ? names_.main : w == &category_ ? names_.category
                                                      : w == &companion_ ? names_.companion
                                                      : w == &large_ ? names_.large : s_.rtk.RtkNameText;
      w->reset();
    }
    input_.close();
    return failed;
  }

  RtkOneStepEnd ReportRtkOneStepSummary() {
    if (book_ && !book_->save(s_.rtk.CategoryFileName)) {
      ui_.message(book_->error(), Buttons::Ok, Icon::Critical, kRefusalTitle);
      discardAll(false);
      return RtkOneStepEnd::Failed;
    }
    if (const QString failed = closeAll(); !failed.isEmpty()) {
      ui_.message(QStringLiteral("文件 %1 写入失败，成果不完整！").arg(QDir::toNativeSeparators(failed)), Buttons::Ok,
                  Icon::Critical, kRefusalTitle);
      return RtkOneStepEnd::Failed;
    }
    if (s_.rtk.UndefinedCodeCount == 0) QFile::remove(s_.rtk.RtkNameText);
    const QString title = RtkOneStepSummaryTitle(s_);
    if (!title.isEmpty()) ui_.message(RtkOneStepSummaryText(s_), Buttons::Ok, Icon::Exclamation, title);
    port_.clearInputBox();
    port_.setStatusText(QStringLiteral("完成坐标改算 : ") + s_.job.DataFileName);
    return RtkOneStepEnd::Summary;
  }

  RtkSectionsState s_;
  Ui& ui_;
  RtkOneStepPort& port_;
  TextReader input_;
  bool header_ = true;
  bool lineFormatStop_ = false;
  RtkOneStepNames names_;
  std::unique_ptr<TextWriter> main_, category_, companion_, large_, report_;
  std::unique_ptr<WorkbookWriter> book_;
  RtkSheet sheet_;
  RtkChannels channels_;
  RtkWriterJob job_;
  RtkEngineBuffers buffers_;
};

}  // namespace

RtkOneStepEnd RunRtkOneStep(RtkSectionsState state, Ui& ui, RtkOneStepPort& port) { return OneStepRun(state, ui, port).run(); }

}  // namespace velmora
