#include "rtkcheck/rtk_codelist.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "platform/workbook.h"
#include "platform/workbook_writer.h"
#include "rtksections/rtk_codes.h"
#include "rtksections/rtk_geometry.h"
#include "rtksections/rtk_onestep.h"
#include "rtksections/rtk_writers.h"
#include "shell/feature_codes.h"
#include "rtkcheck/rtkcheck_state.h"

namespace velmora {
namespace {

const QString kCr = QStringLiteral("\r");
const QString kCheckTitle = QStringLiteral("检查点距高代模式数据错误提示！");
const QString kRunTitle = QStringLiteral("点距高代改算标准格式错误提示！");
constexpr int kMaxPoints = 500;

struct CategoryFiles {
  const char* code;
  const char* suffix;  // nullptr: the workbook
  const char* companion;
};
constexpr CategoryFiles kFiles[] = {
    {"jsy", ".cgh", nullptr},          {"dhd", ".cgh", nullptr},          {"hsy", ".hsy", nullptr},
    {"TYXHD", ".csv", nullptr},        {"bjy", ".cgl", nullptr},          {"begin", ".hdm", nullptr},
    {"KSS", ".txt", nullptr},          {"JBYY-Kfuhao", "K.txt", nullptr}, {"JBYY-kongge", "(SZ1).txt", nullptr},
    {"JBYY-douhao", "(SZ2).txt", nullptr}, {"NKL", ".HD", ".ZD"},        {"nkyhd", ".HD", ".ZD"},
    {"nky", ".hdm", ".ZD"},            {"gzzy", ".hdm", ".dmx"},          {"DLWD", "(WD).hdm", nullptr},
    {"yancheng", ".txt", "ZD.txt"},    {"yancheng-lianghang-xls", nullptr, "zd.txt"},
    {"yancheng-lianghang-xlsx", nullptr, "zd.txt"},
    // The one-step layouts serve these two as well.
    {"hezeshizheng", ".txt", nullptr}, {"dny", ".dny", nullptr},
};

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
  for (const CategoryFiles& c : kFiles) {
    if (category != QLatin1String(c.code)) continue;
    if (c.suffix) {
      names.category = base + QLatin1String(c.suffix);
    } else {
      names.workbook = true;
      names.category = base + (category.endsWith(u"xlsx") ? QStringLiteral(".xlsx") : QStringLiteral(".xls"));
    }
    if (c.companion) names.companion = base + QLatin1String(c.companion);
  }
  return names;
}

QString RtkConversionSummaryText(int sections, int warnings) {
  if (warnings == 0) return QStringLiteral("成果数据自动存盘，共改算横断面 ：") + NumberText(sections) + QStringLiteral(" 个 ！");
  return QStringLiteral("成果数据自动存盘，共改算横断面：") + NumberText(sections) + QStringLiteral(" 个 。") + kCr +
         QStringLiteral("原始数据中有错误提示 ") + NumberText(warnings) + QStringLiteral(" 项，请进一步核实！");
}

namespace {

class Conversion {
 public:
  Conversion(RtkCheckState state, Ui& ui, RtkConversionPort& port) : s_(state), ui_(ui), port_(port) {}

  RtkConversionEnd run() {
    JobParameters& job = s_.job;
    s_.check.ProcessedCount = 0;
    s_.rtk.UndefinedCodeCount = 0;
    guding_ = job.FileFilterCode == u"guding";
    QString stem = job.SourceFileName;
    if (stem.toLower().endsWith(u".ccl")) stem.chop(4);
    if (RtkOutputNameMissing(stem)) return fail(QStringLiteral("还没输入保存文件名！"));
    TextReader input;
    if (!input.open(job.DataFileName)) return fail(QStringLiteral("点距高代数据文件 %1 无法打开！").arg(native(job.DataFileName)));
    if (!openOutputs()) return RtkConversionEnd::Failed;
    // Lines are split as bytes (a comma or blank is never part of a GBK character); only the texts
    // that are kept are decoded, each into storage reused from section to section.
    std::string_view raw;
    while (input.readLine(raw)) {
      if (TrimBlanks(raw).empty()) continue;
      const size_t comma = raw.find(',');
      if (comma == std::string_view::npos && n() != 1) {
        if (n() >= 2 && !closeSection()) return end_;
        DecodeGbkInto(TrimBlanks(raw), station_);
        continue;
      }
      if (comma != std::string_view::npos) {
        // No other character upper-cases to these ASCII letters.
        const std::string_view first = TrimBlanks(raw.substr(0, comma));
        if (RtkBytesUpperIs(first, "RTK") || RtkBytesUpperIs(first, "DHD")) {
          DecodeGbkInto(raw, closing_);
          job.MethodCode = QStringLiteral("RTK");
          if (!closeSection()) return end_;
          continue;
        }
      }
      if (!pointLine(raw)) return end_;
    }
    if (n() > 0 && !closeSection()) return end_;
    return finish();
  }

 private:
  int n() const { return count_; }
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
      if (guding_ && QFile::exists(names_.category) && earlier.open(names_.category)) {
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
    resetSection();
    return true;
  }

  // The section's lists keep their entries (and the texts their storage); only points 1..n() count.
  void resetSection() {
    count_ = 0;
    centre_ = 1;
    closing_.resize(0);
    s_.job.MethodCode = QStringLiteral("n");
  }

  // A comma error or a point beyond the table: the run stops, the dialog stays.
  bool stop(const QString& text, const QString& title) {
    ui_.message(text, Buttons::Ok, Icon::Critical, title);
    discardAll(true);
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

  bool pointLine(std::string_view bytes) {
    auto error = [&](const char16_t* text, bool first) {
      return stop(station_ + kCr + DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())) + kCr + QString::fromUtf16(text),
                  first ? kRunTitle : QStringLiteral("点距高代改算为标准格式错误提示！"));
    };
    constexpr size_t npos = std::string_view::npos;
    const size_t c1 = bytes.find(',');
    if (c1 == npos) return error(u"第一个逗号不存在，请修改数据格式！", true);
    const size_t c2 = bytes.find(',', c1 + 1);
    if (c2 == npos) return error(u"第二个逗号不存在，请修改数据格式！", false);
    const size_t c3 = bytes.find(',', c2 + 1);
    if (c3 == npos) return error(u"第三个逗号不存在，请修改数据格式！", false);
    if (bytes.find(',', c3 + 1) != npos) return error(u"第四个多余逗号存在，请修改数据格式！", false);
    if (n() >= kMaxPoints) {
      return stop(station_ + QStringLiteral(" 断面点数超过500个，改算停止，请检查数据！"), kRunTitle);
    }
    const double d = LeadingNumber(bytes.substr(c1 + 1, c2 - c1 - 1));
    if (d < 0) ++centre_;
    double h = LeadingNumber(bytes.substr(c2 + 1, c3 - c2 - 1));
    const int i = ++count_;
    if (static_cast<int>(d_.size()) <= i) {
      names_p_.resize(static_cast<size_t>(i) + 1);
      d_.resize(static_cast<size_t>(i) + 1);
      h_.resize(static_cast<size_t>(i) + 1);
      codes_.resize(static_cast<size_t>(i) + 1);
    }
    QString& code = codes_[i];
    std::string_view codeBytes = bytes.substr(c3 + 1);
    while (!codeBytes.empty() && codeBytes.front() == ' ') codeBytes.remove_prefix(1);
    DecodeGbkInto(codeBytes, code);
    if (s_.rtk.WaterDepthMode == u"zhijieJS") {
      const QString raw = DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size()));
      const double t = s_.rtk.DepthMode;
      for (const char16_t sign : {u'+', u'-'}) {
        const qsizetype at = code.indexOf(sign);
        if (at < 0) continue;
        const QString depthText = code.mid(at + 1);
        code.truncate(at);
        const bool plus = sign == u'+';
        if (!EndsInDigit(depthText) &&
            !ask(raw + kCr + (plus ? QStringLiteral("水深数字与代码组合格式错误，继续计算！") : QStringLiteral("水深数字与代码组合格式错误，继续计算？")),
                 kCheckTitle)) {
          return false;
        }
        const double depth = LeadingNumber(depthText);
        if ((depth > t || depth < -t) && !ask(raw + kCr + QStringLiteral("水深值很大，继续计算？"), kRunTitle)) return false;
        h = plus ? h + depth : h - depth;
      }
    }
    DecodeGbkInto(TrimBlanks(bytes.substr(0, c1)), names_p_[i]);
    d_[i] = d;
    h_[i] = h;
    return true;
  }

  bool waterLevels() {
    const int count = n();
    int waterPoints = 0;
    double level1 = 0, level2 = 0;
    for (int i = 1; i <= count; ++i) {
      if (!RtkCodeTrimmedUpperIs(codes_[i], "S")) continue;
      ++waterPoints;
      if (waterPoints == 1) level1 = RtkElevationValue(h_[i]);
      if (waterPoints == 2) level2 = RtkElevationValue(h_[i]);
    }
    const QString head = station_ + kCr + kCr;
    if (waterPoints == 0 && !ask(head + QStringLiteral("这个横断面没有水面代码，不再进行水深改算，继续运行。"), kCheckTitle)) return false;
    if (waterPoints > 2 && !ask(head + QStringLiteral("这个横断面水面代码输入超过2个，继续计算！"), kCheckTitle)) return false;
    if (waterPoints >= 2 && std::fabs(level1 - level2) > 0.1 &&
        !ask(head + NumberText(level1) + QStringLiteral("---") + NumberText(level2) + kCr + kCr +
                 QStringLiteral("这个横断面两个水位差超过Maxwaterdeepcm，继续计算。"),
             kCheckTitle)) {
      return false;
    }
    const double t = s_.rtk.DepthMode;
    for (int i = 1; i <= count; ++i) {
      QString& code = codes_[i];
      for (const char16_t sign : {u'+', u'-'}) {
        const qsizetype at = code.indexOf(sign);
        if (at < 0) continue;
        const QString depthText = code.mid(at + 1);
        code.truncate(at);
        const bool plus = sign == u'+';
        if (!EndsInDigit(depthText) &&
            !ask(station_ + kCr + code +
                     (plus ? QStringLiteral("，水深数字与代码组合格式错误，继续计算。") : QStringLiteral("，水深数字与代码组合格式错误，继续计算！")),
                 kCheckTitle)) {
          return false;
        }
        const double depth = LeadingNumber(depthText);
        if ((depth > t || depth < -t) &&
            !ask(station_ + kCr + depthText + (plus ? QStringLiteral("，水深值很大，继续？") : QStringLiteral("，水深值很大，继续计算。")),
                 kRunTitle)) {
          return false;
        }
        if (level1 != 0) h_[i] = plus ? level1 + depth : level1 - depth;
      }
    }
    return true;
  }

  bool closeSection() {
    const int count = n();
    if (count == 0) {
      resetSection();
      return true;
    }
    if (s_.rtk.WaterDepthMode == u"AutoFindSMG" && !waterLevels()) return false;
    for (int i = 1; i < count; ++i) {
      for (int j = i + 1; j <= count; ++j) {
        if (d_[i] > d_[j]) {
          std::swap(d_[i], d_[j]);
          std::swap(h_[i], h_[j]);
          std::swap(codes_[i], codes_[j]);
          std::swap(names_p_[i], names_p_[j]);
        }
      }
    }
    for (int i = 1; i <= count; ++i) {
      if (RtkClassifyCode(codes_[i]) != RtkCodeKind::Undefined) continue;
      report_->writeLine(station_);
      report_->write(names_p_[i]);
      report_->writeAscii(",");
      report_->writeMask(d_[i], "####0.00");
      report_->writeAscii(",");
      report_->writeMask(RtkElevationValue(h_[i]), "####0.00");
      report_->writeAscii(",");
      report_->write(codes_[i]);
      report_->endLine();
      report_->writeLine();
      s_.rtk.UndefinedCodeCount += 1;
      ui_.message(station_ + QStringLiteral("---发现非定义代码： ") + codes_[i] + kCr + kCr +
                      QStringLiteral("该代码在保存数据成果时已经自动清除。"),
                  Buttons::Ok, Icon::Information, QStringLiteral("DERuda改算错误提示！"));
      codes_[i].clear();
    }
    RtkWriterSection& section = section_;
    section.n = count;
    section.d.assign(static_cast<size_t>(count) + 1, 0.0);
    section.labels.resize(static_cast<size_t>(count) + 1);
    const double base = d_[1];
    int k = 0;
    for (int i = 1; i <= count; ++i) {
      section.d[i] = std::fabs(d_[i] - base);
      const bool coded = !QStringView(codes_[i]).trimmed().isEmpty();
      const std::string_view mask = coded ? "####0.0#" : "####0.00";
      char chars[MaskCharsBound(8)];
      const char* end = MaskChars(section.d[i], mask, Precision::Double, chars);
      DecodeGbkInto(std::string_view(chars, static_cast<size_t>(end - chars)), distance_);
      RtkLabelInto(distance_, codes_[i], section.labels[i]);
      if (k == 0 && RtkUpperEndsWith(section.labels[i], "DX")) k = i;
    }
    // Without a dx label the centre is the first point not left of it; held within the section.
    if (k == 0) k = std::min(centre_, count);
    section.k = k;
    section.h = &h_;
    section.codes = &codes_;
    CopyText(closing_, section.closingLine);
    section.hasClosingLine = !closing_.isEmpty();
    section.ordinal = sections_ + 1;
    CopyText(station_, s_.current.CurrentStationText);
    s_.current.PointCount = count;
    s_.current.CentreIndex = k;
    if (!WriteRtkSection(job_, s_.current, section, channels_, ui_)) {
      discardAll(true);
      end_ = RtkConversionEnd::Stopped;
      return false;
    }
    ++sections_;
    resetSection();
    return true;
  }

  // A stop: every output is dropped; the report of the sections read so far is kept when asked.
  void discardAll(bool keepReport) { DiscardRtkOutputs(book_.get(), {&main_, &category_, &companion_}, report_, keepReport); }

  QString closeAll() {
    QString failed;
    const std::pair<std::unique_ptr<TextWriter>*, QString> files[] = {{&main_, s_.job.SourceFileName},
                                                                        {&category_, names_.category},
                                                                        {&companion_, names_.companion},
                                                                        {&report_, s_.rtk.RtkNameText}};
    for (const auto& [w, name] : files) {
      if (!*w) continue;
      if (!((*w)->commit() && !(*w)->failed()) && failed.isEmpty()) failed = name;
      w->reset();
    }
    return failed;
  }

  RtkConversionEnd finish() {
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
    if (book_ && !book_->save(names_.category)) return fail(book_->error());
    if (const QString failed = closeAll(); !failed.isEmpty()) {
      return fail(QStringLiteral("文件 %1 写入失败，成果不完整！").arg(native(failed)));
    }
    if (s_.rtk.UndefinedCodeCount == 0) QFile::remove(s_.rtk.RtkNameText);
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
  QString station_;
  QString closing_;
  QString distance_;
  RtkWriterSection section_;
  int count_ = 0;
  std::vector<QString> names_p_;
  std::vector<double> d_;
  std::vector<RtkElevation> h_;
  std::vector<QString> codes_;
  int centre_ = 1;
  int sections_ = 0;
  RtkConversionEnd end_ = RtkConversionEnd::Stopped;
};

}  // namespace

RtkConversionEnd WritePointDistanceCodeFormats(RtkCheckState state, Ui& ui, RtkConversionPort& port) {
  return Conversion(state, ui, port).run();
}

}  // namespace velmora
