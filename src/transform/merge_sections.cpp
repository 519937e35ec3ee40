#include "transform/merge_sections.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "fieldcalc/level_sections.h"
#include "fieldcalc/ccl_file.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/layouts/layout_writers.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/numtext_passed.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "transform/transform_common.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

constexpr int kPositionBound = 500;
constexpr int kParameterBound = 10;
const QString kTitle = QStringLiteral("合并横断面数据");

}  // namespace

QString MergeCopyName(const QString& mergedName) {
  QString base = mergedName;
  for (const char* ext : {".bak", ".txt", ".ccl", ".csv", ".cgh"}) {
    if (base.right(4).compare(QLatin1String(ext), Qt::CaseInsensitive) == 0) {
      base.chop(4);
      break;
    }
  }
  return TrimBlanks(base) + QString::fromLatin1(LayoutFileEnding(SectionLayout::Cgh));
}

bool MergedSection(const SectionRecord& main, const SectionRecord& sub, const QString& mode, double d,
                   SectionRecord& merged) {
  struct Entry {
    float m;
    float e;
    QString c;
    bool centre = false;  // the main section's centre stake
  };
  const int n1 = main.pointCount(), n2 = sub.pointCount();
  const float c1 = main.points[static_cast<size_t>(main.centreIndex - 1)].distance;
  const float c2 = sub.points[static_cast<size_t>(sub.centreIndex - 1)].distance;
  std::vector<Entry> entries;
  entries.reserve(static_cast<size_t>(n1 + n2));
  for (size_t i = 0; i < main.points.size(); ++i) {
    const SectionPoint& p = main.points[i];
    entries.push_back({static_cast<float>(p.distance - c1), p.elevation, p.code,
                       static_cast<int>(i) + 1 == main.centreIndex});
  }
  const float left = entries.front().m, right = entries[static_cast<size_t>(n1 - 1)].m;
  const float firstElevation = entries.front().e;
  const bool one = mode == QLatin1String("1"), two = mode == QLatin1String("2"), z = mode == QLatin1String("z"),
             y = mode == QLatin1String("y"), y0 = mode == QLatin1String("y0");
  if (!one && !two && !z && !y && !y0) return false;
  for (int j = 0; j < n2; ++j) {
    const SectionPoint& p = sub.points[static_cast<size_t>(j)];
    const bool centre = j + 1 == sub.centreIndex;
    // Left out: the sub's centre stake where it falls on a main point (modes "1" and "y"), and in
    // modes "z" and "y0" the sub's last point, its centre stake when measured from its right end.
    if ((one || y) && centre) continue;
    if ((z || y0) && j == n2 - 1) continue;
    const float r = static_cast<float>(p.distance - c2);
    float m = r;
    float e = p.elevation;
    if (two) m = static_cast<float>(r + d);
    if (z || y0) m = r + left;
    if (y) m = r + right;
    if (y0) e = p.elevation + firstElevation;
    const QString code = p.code == QLatin1String("X") ? QString() : p.code;
    entries.push_back({m, e, code});
  }
  // Sorted by distance keeping the order of points at one distance (the main's before the sub's, each
  // as measured), and the centre stays the main's own stake: a wall at the centre (two points at 0,
  // K on the second) keeps its face the way it was measured and its K.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.m < b.m; });
  int k = 1;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].centre) k = static_cast<int>(i) + 1;
  }
  const float b = entries.front().m;
  merged = SectionRecord();
  merged.station = main.station;
  merged.trailer = main.trailer;
  merged.parameters = main.parameters;
  merged.centreIndex = k;
  for (const Entry& en : entries) {
    // The distance as its two-decimal text gives it (a mask's text is always a number).
    const double rounded = PassedFieldValue(FormatMask(std::fabs(static_cast<float>(en.m - b)), u"####0.00", Precision::Single));
    merged.points.push_back({static_cast<float>(rounded), en.e, en.c});
  }
  return true;
}

void MergeTwoSectionFiles(TransformState state, Ui& ui) {
  JobParameters& job = state.job;
  CurrentSection& cur = state.current;
  // The layout of both files and of the merged one, by the window's "standard results" box; any
  // other flag reads and writes general records.
  const LayoutUse* use = FindLayout(LayoutTool::Merge, job.MergeModeFlag);
  const SectionLayoutInfo& layout = LayoutInfo(use ? use->layout : SectionLayout::General);
  // Standard records close with a method keyword and carry no parameter values.
  const bool keyword = layout.writers->standard != nullptr;
  const bool standard = job.StationKindFlag == QLatin1String("y");
  const bool copy = job.FileFilterCode == QLatin1String("*.cgh");
  const QString& mode = job.MergeSideCode;
  const auto refuse = [&](const QString& text) { ui.message(text, Buttons::Ok, Icon::Critical, QStringLiteral("横断面合并")); };
  for (const double c : {job.MainParameterCount, job.SubParameterCount}) {
    if (!keyword && (c < 0 || c > kParameterBound || c != std::floor(c))) {
      refuse(QStringLiteral("参数个数应为 0 到 10 之间的整数，请重新输入！"));
      return;
    }
  }
  if (SameFile(job.MergeMainFileName, job.MergeSubFileName)) {
    refuse(QStringLiteral("第一断面数据文件与第二断面数据文件名重复，请重新选择！"));
    return;
  }
  if (SameFile(job.MergeMainFileName, job.MergedFileName)) {
    refuse(QStringLiteral("第一断面数据文件与合并数据文件名重复，请重新选择！"));
    return;
  }
  if (SameFile(job.MergeSubFileName, job.MergedFileName)) {
    refuse(QStringLiteral("第二断面数据文件与合并数据文件名重复，请重新选择！"));
    return;
  }
  if (copy) {
    job.SecondOutputFileName = MergeCopyName(job.MergedFileName);
    const QString& c = job.SecondOutputFileName;
    if (SameFile(c, job.MergedFileName) || SameFile(c, job.MergeMainFileName) || SameFile(c, job.MergeSubFileName)) {
      refuse(QStringLiteral("生成的 *.cgh 文件 %1 与其他数据文件名重复，请重新选择合并后文件名！").arg(c));
      return;
    }
  }
  TextReader mainIn, subIn;
  for (auto [reader, name] : {std::pair{&mainIn, &job.MergeMainFileName}, std::pair{&subIn, &job.MergeSubFileName}}) {
    if (!reader->open(NativePath(*name))) {
      ui.message(QStringLiteral("无法打开文件：%1").arg(*name), Buttons::Ok, Icon::Critical, kTitle);
      return;
    }
  }
  if (!MayReplaceOutputs(ui, copy ? QStringList{job.MergedFileName, job.SecondOutputFileName} : QStringList{job.MergedFileName},
                         QStringLiteral("横断面合并"))) {
    return;
  }
  TextWriter out, cgh;
  if (!out.open(NativePath(job.MergedFileName), TextWriter::Mode::WholeOrNothing)) {
    ui.message(QStringLiteral("无法创建文件：%1").arg(job.MergedFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  if (copy && !cgh.open(NativePath(job.SecondOutputFileName), TextWriter::Mode::WholeOrNothing)) {
    ui.message(QStringLiteral("无法创建文件：%1").arg(job.SecondOutputFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  // A run that ends before its last section leaves the earlier files as they were.
  const auto close = [&] {
    out.discard();
    cgh.discard();
  };
  const auto stop = [&](const QString& text) {
    ui.message(text, Buttons::Ok, Icon::Critical, kTitle);
    close();
  };
  // Non-standard stations are merged by order and counted, not by a range: the window empties the
  // range boxes then, so they are not read.
  if (const QString refusal = standard ? RangeBoxesRefusal(job.StartStationText, job.EndStationText) : QString();
      !refusal.isEmpty()) {
    stop(refusal);
    return;
  }
  job.StartStationValue = RangeBoxValue(job.StartStationText, standard);
  job.EndStationValue = RangeBoxValue(job.EndStationText, standard);
  // No section of the main file merged (an empty file, a range past its stations, or reversed):
  // nothing is written and no merge is announced.
  const auto nothingMerged = [&] {
    close();
    ui.message(NothingToDoMessage(job.MergeMainFileName, TrimBlanks(job.StartStationText), TrimBlanks(job.EndStationText)),
               Buttons::Ok, Icon::Exclamation, kTitle);
  };
  // A reversed range holds no station: the merge would otherwise run from the start to the file's end.
  if (standard && job.StartStationValue > job.EndStationValue) return nothingMerged();
  const auto makeReader = [&](TextReader& in, double parameters) {
    SectionRecordReader r = layout.readers->records(&in, RecordReading{nullptr, static_cast<int>(parameters), kPositionBound});
    r.setKeepTokens(true);
    return r;
  };
  SectionRecordReader mainReader = makeReader(mainIn, job.MainParameterCount);
  SectionRecordReader subReader = makeReader(subIn, job.SubParameterCount);
  int counter = 0;
  int written = 0;  // sections merged
  double value = 0;
  SectionRecord mainRecord, subRecord;
  const SecondFormatWriter copyWriter(SecondFormat::Cgh, SecondFormatOptions{QStringLiteral("####0.00")});

  // Station tests, the code split and the point codes of one record; false when the run ends.
  const auto prepare = [&](SectionRecord& r, const SectionRecordReader& reader, const QString& file, bool isMain) {
    if (standard) {
      if (!r.station.contains(QLatin1Char('+')) && !r.station.contains(QLatin1Char('-')) &&
          ui.message(ShortExcerpt(r.station) + QStringLiteral("桩号位置无+号，是否正确？，请检查文件") + file,
                     Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("数据提示")) != Answer::Ignore) {
        return false;
      }
      const QString asRead = r.station;
      QString code;
      if (!SplitAndKnow(state, ui, r.station, code) &&
          ui.message(UndefinedCodeText(asRead, code, r.station, 0),
                     Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("桩号后字符是否合理判断")) != Answer::Ignore) {
        return false;
      }
      if (isMain) {
        if (const auto v = StationValueSigned(r.station)) value = *v;
        if (!StationMetresFitText(value)) {
          ui.message(StationTooLargeMessage(asRead, file), Buttons::Ok, Icon::Critical, kTitle);
          return false;
        }
      }
    }
    return LabelCodes(state, ui, r, reader.tokens().labels, QStringLiteral("间距后字符是否合理判断"));
  };
  // A record the merge cannot hold ends the run with a message naming its station and the file of
  // the two that holds it.
  QString mainBefore, subBefore, mainLast, subLast;  // stations of the records before, per file
  const auto readable = [&](ReadStatus status, const SectionRecord& r, const SectionRecordReader& reader,
                            const QString& before, const QString& file) {
    const QString inFile = QStringLiteral("\r请检查文件：") + file;
    if (status == ReadStatus::Error) {
      stop(ReadStopText(reader.fault(), reader.error(), r.station, before, QStringLiteral("合并停止。")) + inFile);
      return false;
    }
    if (r.isMarker()) {
      stop(QStringLiteral("断面 %1 是标记记录（%2），没有测点，无法合并，合并停止。").arg(ShortExcerpt(r.station), ShortExcerpt(r.markerToken)) + inFile);
      return false;
    }
    if (keyword && !StandardTrailerKeywords().contains(r.trailer.keyword)) {
      stop(QStringLiteral("断面 %1 的方法关键字 %2 无法识别，合并停止。").arg(ShortExcerpt(r.station), ShortExcerpt(r.trailer.keyword)) + inFile);
      return false;
    }
    return true;
  };

  for (;;) {
    const ReadStatus ms = mainReader.read(mainRecord);
    if (ms == ReadStatus::End) {
      // A value past the reader's bound ended the reading, not the file.
      if (mainIn.stopped()) return stop(ReadStopMessage(job.MergeMainFileName, mainIn));
      break;
    }
    cur.CurrentStationText = mainRecord.station;
    if (!standard) ++counter;
    mainBefore = std::exchange(mainLast, mainRecord.station);
    if (!readable(ms, mainRecord, mainReader, mainBefore, job.MergeMainFileName)) return;
    // The merged record carries the main section's trailer, its values written as numbers but the
    // texts of QJG, QYG, QWG and QJJGC: each must be one ("x" was written as 0).
    if (keyword) {
      if (const QString refusal = TrailerNumbersRefusal(mainRecord, mainRecord.station, true); !refusal.isEmpty()) {
        stop(StopText(refusal, QStringLiteral("合并停止。")) + QStringLiteral("\r请检查文件：") + job.MergeMainFileName);
        return;
      }
    }
    if (!prepare(mainRecord, mainReader, job.MergeMainFileName, true)) return close();
    cur.CurrentStationText = mainRecord.station;
    job.MethodCode = mainRecord.trailer.keyword;
    const ReadStatus ss = subReader.read(subRecord);
    if (ss == ReadStatus::End) {
      if (subIn.stopped()) return stop(ReadStopMessage(job.MergeSubFileName, subIn));
      stop(QStringLiteral("第二个文件在断面 %1 之前已经结束，合并停止。").arg(ShortExcerpt(mainRecord.station)));
      return;
    }
    subBefore = std::exchange(subLast, subRecord.station);
    if (!readable(ss, subRecord, subReader, subBefore, job.MergeSubFileName)) return;
    double d = 0;
    if (mode == QLatin1String("2")) {
      QString token;
      if (!subIn.readToken(token)) {
        stop(subIn.stopped() ? ReadStopMessage(job.MergeSubFileName, subIn) : CutShortText(subRecord.station));
        return;
      }
      // The offset of the second section is a distance: read whole, so "1O.5" is not 1 m.
      const std::optional<double> offset = StrictNumber(token);
      if (!offset || std::fabs(*offset) > static_cast<double>(std::numeric_limits<float>::max()) / 2) {
        stop(StopText(QStringLiteral("断面 %1 后的间距不是数字：%2").arg(ShortExcerpt(subRecord.station), ShortExcerpt(token)),
                      QStringLiteral("合并停止。")));
        return;
      }
      d = *offset;
    }
    if (!prepare(subRecord, subReader, job.MergeSubFileName, false)) return close();
    // Both sections are placed by their centres: centre-relative records take them by the one rule.
    for (SectionRecord* r : {&mainRecord, &subRecord}) {
      r->centreIndex = SectionCentreIndex(*r);
      if (!CentreIndexFits(r->centreIndex, r->pointCount())) {
        stop(StopText(CentreOutsideMessage(r->station, r->centreIndex, r->pointCount()), QStringLiteral("合并停止。")));
        return;
      }
    }
    if (mainRecord.pointCount() + subRecord.pointCount() > kPositionBound) {
      stop(QStringLiteral("断面 %1 合并后的点数超过 %2 个，合并停止。").arg(ShortExcerpt(mainRecord.station)).arg(kPositionBound));
      return;
    }
    if (standard) {
      if (value < job.StartStationValue) continue;
      // The pair is one section only where both stations are one place (their prefixes and codes
      // split off already): two places merged would widen a section with another's points.
      const auto placeOf = [](const QString& station) {
        const std::optional<double> v = StationValueSigned(station);
        return v && !std::isnan(*v) ? v : std::nullopt;
      };
      const std::optional<double> mainAt = placeOf(mainRecord.station);
      const std::optional<double> subAt = placeOf(subRecord.station);
      if (mainAt != subAt || (!mainAt && subRecord.station != mainRecord.station)) {
        stop(QStringLiteral("横断数据合并时桩号不对应：%1 的断面 %2 与 %3 的断面 %4，合并停止。")
                 .arg(job.MergeMainFileName, ShortExcerpt(mainRecord.station), job.MergeSubFileName,
                      ShortExcerpt(subRecord.station)));
        return;
      }
    }
    SectionRecord merged;
    if (!MergedSection(mainRecord, subRecord, mode, d, merged)) {
      stop(QStringLiteral("合并方式“%1”无法识别，合并停止。").arg(ShortExcerpt(mode)));
      return;
    }
    cur.PointCount = merged.pointCount();
    cur.CentreIndex = merged.centreIndex;
    // The merge's own print forms: bare counts, compact labels, numbers bare except the text values.
    if (keyword) {
      out.writeWith([&](QByteArray& bytes) {
        layout.writers->standard(bytes, merged, CclStyle{CountForm::Bare, LabelForm::Compact, TrailerForm::BareExceptTexts});
      });
    } else {
      // A numeric parameter is written as a bare number; any other text as read (it was written as
      // its leading digits, or 0).
      for (QString& p : merged.parameters) {
        if (const std::optional<double> n = StrictNumber(p)) p = BareNumber(*n);
      }
      out.writeWith([&](QByteArray& bytes) {
        layout.writers->general(bytes, merged, static_cast<int>(job.MainParameterCount),
                                GeneralStyle{CountForm::Bare, LabelForm::Compact});
      });
    }
    if (copy) {
      SectionRecord plain = merged;
      for (SectionPoint& p : plain.points) p.code.clear();
      cgh.write(copyWriter.sectionText(merged.station, plain));
    }
    ++written;
    if (standard ? value == job.EndStationValue : job.MergeSectionCount != 0 && counter == job.MergeSectionCount) break;
    // A station past the end value: the typed end is not in the main file. Merged on, the file would
    // hold sections beyond the range under the merge's success; it is refused as the other
    // transformations refuse it, the earlier files left as they were.
    if (standard && value > job.EndStationValue) {
      stop(EndStationErrorText(cur.CurrentStationText, job.EndStationText));
      return;
    }
  }
  if (written == 0) return nothingMerged();
  if (CommitFailure failure; !CommitAll({&out, copy ? &cgh : nullptr}, failure)) {
    ui.message(CommitFailedMessage(failure), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  ui.message(QStringLiteral("横断数据合并已完成，文件名：") + job.MergedFileName + QStringLiteral("\r终点桩号 : ") +
                 ShortExcerpt(cur.CurrentStationText),
             Buttons::Ok, Icon::Information, kTitle);
}

}  // namespace velmora
