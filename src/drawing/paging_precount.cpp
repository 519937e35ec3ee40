#include "drawing/paging_precount.h"

#include "fieldcalc/drawing_section_reader.h"
#include "platform/text_reader.h"

#include <cmath>
#include "drawing/drawing_state.h"

namespace velmora {

bool CountSectionsForPaging(DrawingState state, Ui& ui, double startValue, double endValue, int pointBound,
                            float& result, const DrawingReaderRules& rules) {
  return CountSectionsForPaging(state.job.SourceFileName, state, ui, startValue, endValue, pointBound, result, rules);
}

bool CountSectionsForPaging(const QString& path, DrawingState state, Ui& ui, double startValue, double endValue,
                            int pointBound, float& result, const DrawingReaderRules& rules) {
  const double perSheet = state.drawing.SectionsPerSheet;
  if (!std::isfinite(perSheet) || perSheet < 1) return false;
  const DrawingLayout layout = state.job.SourceLayoutCode;
  if (!HasDrawingReader(layout)) return false;
  TextReader in;
  if (!in.open(path)) return false;
  const std::optional<long long> count =
      CountSectionsInRange(in, layout, state, ui, startValue, endValue, pointBound, rules);
  if (!count) return false;
  result = static_cast<float>(static_cast<double>(*count) / perSheet);
  return true;
}

std::optional<long long> CountSectionsInRange(TextReader& in, DrawingLayout layout, DrawingState state, Ui& ui,
                                              double startValue, double endValue, int pointBound,
                                              const DrawingReaderRules& rules) {
  DrawingSectionReader reader(in, ui, state, SectionReaderUse::PageCount, pointBound, rules);
  DrawingSection section;
  long long count = 0;
  for (;;) {
    const SectionRead r = reader.read(layout, section);
    if (r == SectionRead::End) break;
    if (r == SectionRead::Stop) return std::nullopt;
    const double value = state.current.CurrentStationValue;
    if (r == SectionRead::Marker) {
      if (value > endValue) break;
      continue;
    }
    if (value < startValue) continue;
    // The first section past the end ends the count uncounted: the drawing does not draw it (it was
    // counted when no section stood at the end station, and the total named a page never drawn).
    if (value > endValue) break;
    // Every section at the end station is drawn (a station measured twice), so every one is counted.
    if (!IsSkippedAddedSection(state)) ++count;
  }
  return count;
}

namespace {
// The same question in the pre-count's and in the drawing's words: the pre-count says "无+符号"
// where the drawing says "无+号", and shows a station as read where the drawing has cut its K.
QString QuestionKey(const QString& text, Buttons buttons, const QString& title) {
  QString key = text;
  key.replace(QStringLiteral("桩号位置无+符号，"), QStringLiteral("桩号位置无+号，"));
  if (key.startsWith(QLatin1Char('K')) || key.startsWith(QLatin1Char('k'))) key.remove(0, 1);
  return QString::number(static_cast<int>(buttons)) + QLatin1Char('\n') + title + QLatin1Char('\n') + key;
}
}  // namespace

Answer PreCountQuestions::message(const QString& text, Buttons buttons, Icon icon, const QString& title) {
  const QString key = QuestionKey(text, buttons, title);
  if (replaying_) {
    const auto it = answered_.find(key);
    if (it != answered_.end()) {
      const Answer a = it.value();
      answered_.erase(it);
      return a;
    }
  }
  ++shown_;
  const Answer a = ui_.message(text, buttons, icon, title);
  if (!replaying_) answered_.insert(key, a);
  return a;
}

}  // namespace velmora
