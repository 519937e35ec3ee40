#include "crosssection/begin_precount.h"

#include <cmath>

#include "crosssection/begin_sections.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "crosssection/crosssection_state.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("BEGIN横断绘图计算图数提示");

bool HasStationSign(const QString& station) {
  return station.contains(QLatin1Char('+')) || station.contains(QLatin1Char('-'));
}

}  // namespace

bool CountBeginSections(CrossSectionState state, Ui& ui, double startValue, double endValue, float& result) {
  const double perSheet = state.drawing.SectionsPerSheet;
  if (!std::isfinite(perSheet) || perSheet < 1) return true;
  TextReader in;
  if (!in.open(NativePath(state.job.SourceFileName))) return true;

  const bool standard = state.job.StationKindFlag == StationFormKind::Standard;
  CurrentSection& cur = state.current;
  BeginDrawingReader reader(in, state, cur.CurrentStationValue);
  BeginDrawingSection s;
  long long count = 0;
  bool lastCounted = false;
  for (;;) {
    if (!reader.next(s)) {
      if (!ShowBeginReadStop(ui, state, s, kTitle)) break;
      return false;
    }
    cur.CurrentStationText = s.station;
    // A station without a sign is asked about as it is met: the line that closed a counted section
    // under the title "数据提示", every other line under the scan's own title. The line that closed
    // a section below the start is taken without a question; an "END" line is no station.
    if (standard) {
      for (qsizetype i = 0; i < s.read.stations.size(); ++i) {
        const QString& line = s.read.stations[i];
        const bool closing = i == 0 && s.read.carried;
        if (IsBeginEndLine(line) || (closing && !lastCounted) || HasStationSign(line)) continue;
        const Answer a = ui.message(ShortExcerpt(line) + QStringLiteral("桩号位置无桩号，是否正确，请检查数据"), Buttons::AbortRetryIgnore,
                                    Icon::None, closing ? QStringLiteral("数据提示") : kTitle);
        if (a != Answer::Ignore) return false;
      }
    }
    cur.CurrentStationValue = s.value;
    if (s.value > endValue && count > 0) break;
    // A station in an elevation's place was refused by the reader (BeginDrawingSection::fieldFault).
    lastCounted = false;
    if (s.value < startValue) continue;
    if (s.value > endValue) {
      const Answer a = ui.message(ShortExcerpt(s.station) + QStringLiteral(" 当前桩号大于终点桩号") + state.job.EndStationText,
                                  Buttons::AbortRetryIgnore, Icon::None, kTitle);
      if (a == Answer::Ignore) ui.message(QStringLiteral("忽略不能解决，返回重新输入！"), Buttons::Ok, Icon::None, kTitle);
      return false;
    }
    ++count;
    lastCounted = true;
    // A section at the end station is not the last while the same station follows (measured
    // twice): the first section past the end ends the count.
  }
  result = static_cast<float>(static_cast<double>(count) / perSheet);
  return true;
}

}  // namespace velmora
