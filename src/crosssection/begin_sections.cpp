/*
 * Turns a BEGIN file into sections with numeric distances, elevations and a station value, one per
 * call of BeginDrawingReader::next. The layout's reader delivers texts; next() then settles the
 * station value and converts the points, refusing the first field that cannot be drawn. The
 * station value is carried in value_ from one section to the next. When next() answers false,
 * fieldFault or tooLargeStation tells why, and both empty means the end of the file; callers pass
 * the result to ShowBeginReadStop to tell the two apart.
 */
#include "crosssection/begin_sections.h"

#include <cmath>
#include <limits>
#include <optional>

#include "crosssection/crosssection_state.h"
#include "fieldcalc/begin_reader.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"

namespace velmora {
namespace {

BeginReadingRules DrawingRules() {
  BeginReadingRules rules;
  rules.endLineCloses = true;
  rules.bareHeaderIsWord = true;
  return rules;
}

// The BEGIN layout's reader, with the drawing's rules.
BeginSectionReader DrawingReader(TextReader& in, const QString& fileName) {
  return LayoutInfo(SectionLayout::Begin).readers->vertical(in, fileName, kBeginDrawingPointBound, DrawingRules());
}

}  // namespace

// startValue is what value_ holds before the first section: numbered stations count on from it, so
// 0 gives 1, 2, 3, and a section without a readable station keeps it.
BeginDrawingReader::BeginDrawingReader(TextReader& in, ConstCrossSectionState state, double startValue)
    : in_(in),
      reader_(DrawingReader(in, state.job.SourceFileName)),
      kind_(state.job.StationKindFlag),
      fileName_(state.job.SourceFileName),
      value_(startValue) {}

void ShowBeginStationTooLarge(Ui& ui, ConstCrossSectionState state, const QString& station) {
  ui.message(StationTooLargeMessage(station, state.job.SourceFileName), Buttons::Ok, Icon::Critical,
             QStringLiteral("绘制横断图错误提示"));
}

// `title` applies to a field fault alone; a station that is too large is shown under its own fixed
// title.
bool ShowBeginReadStop(Ui& ui, ConstCrossSectionState state, const BeginDrawingSection& s, const QString& title) {
  if (!s.fieldFault.isEmpty()) {
    ui.message(s.fieldFault, Buttons::Ok, Icon::Critical, title);
    return true;
  }
  if (s.tooLargeStation.isEmpty()) return false;
  ShowBeginStationTooLarge(ui, state, s.tooLargeStation);
  return true;
}

bool BeginDrawingReader::next(BeginDrawingSection& out) {
  out.tooLargeStation.clear();
  out.fieldFault.clear();
  const bool read = reader_.next(out.read);
  // Asked before `read` is looked at, since a reading broken off can look like a section or like
  // the end of the file.
  if (in_.stopped()) {
    out.fieldFault = ReadStopMessage(fileName_, in_);
    return false;
  }
  if (!read) {
    out.tooLargeStation = out.read.tooLargeStation;
    // The file ends on a line no point follows, other than END ("notes" after END, a station without
    // points): refused naming it, as the computation and the check refuse it.
    for (const QString& line : out.read.stations) {
      if (out.tooLargeStation.isEmpty() && !IsBeginEndLine(line) && !TrimBlanks(line).isEmpty()) {
        out.fieldFault = VerticalEndMessage(TrimBlanks(line), out.station, QStringLiteral("绘图停止，没有写入任何文件。"),
                                            fileName_);
        break;
      }
    }
    return false;
  }
  out.station = out.read.station();
  if (kind_ == StationFormKind::Standard) {
    // Every station line that reads as a number sets value_, so the last one counts. Where none
    // does, the section keeps the value of the one before.
    for (const QString& line : out.read.stations) {
      const std::optional<double> v = DrawingStationValue(line);
      if (!v) continue;
      if (!StationMetresFitText(*v)) {
        out.tooLargeStation = line;
        return false;
      }
      value_ = *v;
    }
  } else if (kind_ == StationFormKind::Numbered) {
    value_ += 1;
  }
  out.value = value_;
  out.distances.clear();
  out.elevations.clear();
  out.negatives = 0;
  for (const PointTexts& p : out.read.points) {
    // A feature code may follow the distance's number ("5.0J"); the elevation is a number alone.
    const std::optional<double> d = CodedFieldNumber(p.distance), e = StrictNumber(p.elevation);
    // The drawing stores its points as float, so a number must also fit that range: 1e39 is
    // refused although a double holds it, and NaN fails the comparison too.
    const auto single = [](const std::optional<double>& v) {
      return v && std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max());
    };
    // Comes before the number test so that "12+345" is reported as a misplaced station and not
    // just as a bad number. Any "+" counts, even a leading sign.
    if (p.elevation.contains(QLatin1Char('+'))) {
      // A station where an elevation belongs: the file has lost step.
      out.fieldFault = QStringLiteral("高程位置出现桩号 ") + ShortExcerpt(p.elevation) + QStringLiteral("， 数据读取紊乱 。") +
                       QLatin1Char('\r') + QStringLiteral("检查数据文件 :") + fileName_;
      return false;
    }
    // When both fields are bad, the distance is the one named.
    if (!single(d) || !single(e)) {
      out.fieldFault = QStringLiteral("断面 %1 的%2“%3”不是数值，无法绘图。")
                           .arg(ShortExcerpt(out.station), single(d) ? QStringLiteral("高程") : QStringLiteral("距离"),
                                ShortExcerpt(single(d) ? p.elevation : p.distance));
      return false;
    }
    out.distances.push_back(*d);
    out.elevations.push_back(*e);
    // Zero is not counted, so the number of negatives is also the number of points left of the
    // centre, from which the drawing places its centre point.
    if (*d < 0) ++out.negatives;
  }
  return true;
}

}  // namespace velmora
