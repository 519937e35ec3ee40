#include "transform/merge_sections.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "fieldcalc/level_sections.h"
#include "fieldcalc/ccl_file.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/layouts/layout_writers.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/station_order.h"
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

void MergedSection(const SectionRecord& main, const SectionRecord& sub, MergeSide side, double d, SectionRecord& merged) {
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
  const bool one = side == MergeSide::SameCentre, two = side == MergeSide::TwoCentres, z = side == MergeSide::Left,
             y = side == MergeSide::Right, y0 = side == MergeSide::RightAtZero;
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
}

std::vector<BoundedBox<MergeBoxes>> MergeBoundedBoxes(const MergeBoxes& boxes) {
  if (!boxes.standardStations) return {};
  return StationRangeBoxes<MergeBoxes>();
}

Made<MergeJob> MakeMergeJob(const MergeBoxes& boxes) {
  MergeJob job;
  const QString error = QStringLiteral("横断面合并错误信息提示");
  const QString merge = QStringLiteral("横断面合并");
  // The count boxes read whole, named as the window names them.
  const struct {
    const QString& text;
    const char16_t* name;
    const char* box;
    int& value;
  } counts[] = {{boxes.MergeSectionCountText, u"合并个数", "Text3", job.MergeSectionCount},
                {boxes.MainParameterCountText, u"第一个文件参数", "Text4", job.MainParameterCount},
                {boxes.SubParameterCountText, u"第二个文件参数", "Text5", job.SubParameterCount}};
  double values[3] = {};
  for (int i = 0; i < 3; ++i) {
    const std::optional<double> v = BoxValue(counts[i].text);
    if (!v) {
      return BoxRefusal{QString::fromUtf16(counts[i].name) + QStringLiteral("不是数字：") + ShortExcerpt(counts[i].text), QString(),
                        Icon::Critical, QString()};
    }
    values[i] = *v;
  }
  job.standardStations = boxes.standardStations;
  job.StartStationText = boxes.StartStationText;
  job.EndStationText = boxes.EndStationText;
  if (job.standardStations && job.StartStationText.isEmpty()) return BoxRefusal{QStringLiteral("没有输入起点桩号"), error, Icon::Critical, QStringLiteral("Text1")};
  if (job.standardStations && job.EndStationText.isEmpty()) return BoxRefusal{QStringLiteral("没有输入终点桩号"), error, Icon::Critical, QStringLiteral("Text2")};
  job.MergeMainFileName = boxes.MergeMainFileName;
  job.MergeSubFileName = boxes.MergeSubFileName;
  job.MergedFileName = boxes.MergedFileName;
  if (job.MergeMainFileName.isEmpty()) return BoxRefusal{QStringLiteral("第一断面数据文件名没有输入"), merge, Icon::Question, QStringLiteral("Text6")};
  if (job.MergeSubFileName.isEmpty()) return BoxRefusal{QStringLiteral("第二断面数据文件名没有输入"), merge, Icon::Question, QStringLiteral("Text7")};
  if (job.MergedFileName.isEmpty()) return BoxRefusal{QStringLiteral("合并断面数据文件名没有输入"), merge, Icon::Question, QStringLiteral("Text8")};
  const auto same = [](const QString& a, const QString& b) { return a == b || SameFile(a, b); };
  if (same(job.MergeMainFileName, job.MergeSubFileName)) {
    return BoxRefusal{QStringLiteral("第一断面数据文件与第二断面数据文件名重复，请重新选择！"), merge, Icon::Critical, QStringLiteral("Text7")};
  }
  if (same(job.MergeMainFileName, job.MergedFileName)) {
    return BoxRefusal{QStringLiteral("第一断面数据文件与合并数据文件名重复，请重新选择！"), merge, Icon::Critical, QStringLiteral("Text8")};
  }
  if (same(job.MergeSubFileName, job.MergedFileName)) {
    return BoxRefusal{QStringLiteral("第二断面数据文件与合并数据文件名重复，请重新选择！"), merge, Icon::Critical, QStringLiteral("Text8")};
  }
  job.layout = boxes.MergeModeFlag ? SectionLayout::Ccl : SectionLayout::General;
  // Standard records close with a method keyword and carry no parameter values.
  if (!boxes.MergeModeFlag) {
    for (const double c : {values[1], values[2]}) {
      if (!WithinBounds(c, SectionParameterCountBounds())) {
        return BoxRefusal{QStringLiteral("参数个数应为 0 到 10 之间的整数，请重新输入！"), merge, Icon::Critical, QStringLiteral("Text4")};
      }
    }
    job.MainParameterCount = static_cast<int>(values[1]);
    job.SubParameterCount = static_cast<int>(values[2]);
  } else {
    job.MainParameterCount = job.SubParameterCount = 0;
  }
  job.designCopy = boxes.designCopy;
  if (job.designCopy) {
    const QString copy = MergeCopyName(job.MergedFileName);
    for (const QString& f : {job.MergeMainFileName, job.MergeSubFileName, job.MergedFileName}) {
      if (same(copy, f)) {
        return BoxRefusal{QStringLiteral("生成的 *.cgh 文件 %1 与其他数据文件名重复，请重新选择合并后文件名！").arg(copy), merge,
                          Icon::Critical, QStringLiteral("Text8")};
      }
    }
  }
  if (!boxes.side) return BoxRefusal{QStringLiteral("请选择合并方式！"), merge, Icon::Critical, QString()};
  job.side = *boxes.side;
  job.MergeSectionCount = RoundHalfEvenToInt32(values[0]);
  // Non-standard stations are merged by order and counted, not by a range: the window empties the
  // range boxes then, so they are not read.
  if (job.standardStations) {
    if (const std::optional<BoxRefusal> refused =
            ReadRangeBoxes(job.StartStationText, job.EndStationText, true, kTitle, {QStringLiteral("Text1"), QStringLiteral("Text2")},
                           job.StartStationValue, job.EndStationValue)) {
      return *refused;
    }
  } else {
    job.StartStationValue = RangeBoxValue(job.StartStationText, false);
    job.EndStationValue = RangeBoxValue(job.EndStationText, false);
  }
  return job;
}

void MergeTwoSectionFiles(const MergeJob& job, TransformState state, Ui& ui) {
  CurrentSection& cur = state.current;
  const SectionLayoutInfo& layout = LayoutInfo(job.layout);
  // Standard records close with a method keyword and carry no parameter values.
  const bool keyword = layout.writers->standard != nullptr;
  const bool standard = job.standardStations;
  const bool copy = job.designCopy;
  const auto refuse = [&](const QString& text) { ui.message(text, Buttons::Ok, Icon::Critical, QStringLiteral("横断面合并")); };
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
  const QString copyName = copy ? MergeCopyName(job.MergedFileName) : QString();
  if (copy) {
    const QString& c = copyName;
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
  if (!MayReplaceOutputs(ui, copy ? QStringList{job.MergedFileName, copyName} : QStringList{job.MergedFileName},
                         QStringLiteral("横断面合并"))) {
    return;
  }
  TextWriter out, cgh;
  if (!out.open(NativePath(job.MergedFileName), TextWriter::Mode::WholeOrNothing)) {
    ui.message(QStringLiteral("无法创建文件：%1").arg(job.MergedFileName), Buttons::Ok, Icon::Critical, kTitle);
    return;
  }
  if (copy && !cgh.open(NativePath(copyName), TextWriter::Mode::WholeOrNothing)) {
    ui.message(QStringLiteral("无法创建文件：%1").arg(copyName), Buttons::Ok, Icon::Critical, kTitle);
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
  const double startValue = job.StartStationValue;
  const double endValue = job.EndStationValue;
  // No section of the main file merged (an empty file, a range past its stations, or reversed):
  // nothing is written and no merge is announced.
  const auto nothingMerged = [&] {
    close();
    ui.message(NothingToDoMessage(job.MergeMainFileName, TrimBlanks(job.StartStationText), TrimBlanks(job.EndStationText)),
               Buttons::Ok, Icon::Exclamation, kTitle);
  };
  // A reversed range holds no station: the merge would otherwise run from the start to the file's end.
  if (standard && startValue > endValue) return nothingMerged();
  // Sections are merged in the main file's order, the second file's taken along with them.
  if (standard) {
    for (const auto& [name, parameters] : {std::pair{&job.MergeMainFileName, job.MainParameterCount},
                                           std::pair{&job.MergeSubFileName, job.SubParameterCount}}) {
      if (const QString refusal = SectionFileStepsBack(*name, job.layout, state, startValue, kPositionBound, parameters,
                                                       QStringLiteral("不能合并"));
          !refusal.isEmpty()) {
        return stop(refusal);
      }
    }
  }
  const auto makeReader = [&](TextReader& in, int parameters) {
    SectionRecordReader r = layout.readers->records(&in, RecordReading{nullptr, parameters, kPositionBound});
    r.setKeepTokens(true);
    return r;
  };
  SectionRecordReader mainReader = makeReader(mainIn, job.MainParameterCount);
  SectionRecordReader subReader = makeReader(subIn, job.SubParameterCount);
  int counter = 0;
  int written = 0;  // sections merged
  RangeEnd rangeEnd(endValue);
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
      stop(ReadStopText(reader.fault(), reader.error(), r.station, before, QStringLiteral("合并停止。"), file) + inFile);
      return false;
    }
    if (keyword && !r.isMarker() && !StandardTrailerKeywords().contains(r.trailer.keyword)) {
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
    // The main file's first record past the end, or after the end's sections, ends the run: neither
    // file is read further.
    if (standard) {
      const std::optional<double> at = StationValueSigned(mainRecord.station);
      if ((rangeEnd.reached() && at != endValue) || (at && rangeEnd.endsAt(*at))) break;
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
    const ReadStatus ss = subReader.read(subRecord);
    if (ss == ReadStatus::End) {
      if (subIn.stopped()) return stop(ReadStopMessage(job.MergeSubFileName, subIn));
      stop(QStringLiteral("第二个文件在断面 %1 之前已经结束，合并停止。").arg(ShortExcerpt(mainRecord.station)));
      return;
    }
    subBefore = std::exchange(subLast, subRecord.station);
    if (!readable(ss, subRecord, subReader, subBefore, job.MergeSubFileName)) return;
    double d = 0;
    if (job.side == MergeSide::TwoCentres) {
      QString token;
      if (!subIn.readToken(token)) {
        stop(subIn.stopped() ? ReadStopMessage(job.MergeSubFileName, subIn) : CutShortText(subRecord.station, job.MergeSubFileName));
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
    // A marker of both files at one station is carried over as read (the copy, like the
    // computation's second file, holds none); a marker facing a section has no points to merge with
    // it and is named with its file.
    if (mainRecord.isMarker() || subRecord.isMarker()) {
      const bool mainMarker = mainRecord.isMarker();
      const SectionRecord& marker = mainMarker ? mainRecord : subRecord;
      if (!mainMarker || !subRecord.isMarker() || mainRecord.station != subRecord.station) {
        stop(QStringLiteral("断面 %1 是标记记录（%2），没有测点，无法与另一文件的断面合并，合并停止。")
                 .arg(ShortExcerpt(marker.station), ShortExcerpt(marker.markerToken)) +
             QStringLiteral("\r请检查文件：") + (mainMarker ? job.MergeMainFileName : job.MergeSubFileName));
        return;
      }
      if (standard && value < startValue) continue;
      out.writeWith([&](QByteArray& bytes) { AppendMarkerLine(bytes, mainRecord); });
      ++written;
      if (!standard && job.MergeSectionCount != 0 && counter == job.MergeSectionCount) break;
      continue;
    }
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
      if (value < startValue) continue;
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
    MergedSection(mainRecord, subRecord, job.side, d, merged);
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
        layout.writers->general(bytes, merged, job.MainParameterCount,
                                GeneralStyle{CountForm::Bare, LabelForm::Compact});
      });
    }
    if (copy) {
      SectionRecord plain = merged;
      for (SectionPoint& p : plain.points) p.code.clear();
      cgh.write(copyWriter.sectionText(merged.station, plain));
    }
    ++written;
    if (!standard && job.MergeSectionCount != 0 && counter == job.MergeSectionCount) break;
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
