#include "rawcheck/elevation_step.h"

#include "platform/numtext.h"
#include "platform/text_reader.h"

namespace velmora {

ElevationCheck::Step::Step(ElevationCheck& run)
    : run_(run),
      state_(run.state_),
      job_(run.state_.job),
      cur_(run.state_.current),
      check_(run.state_.check),
      ui_(run.ui_),
      window_(run.window_) {}

TextReader& ElevationCheck::Step::input() { return run_.input_->text(); }

bool ElevationCheck::Step::ask(const QString& text, const QString& title, Icon icon, Outcome onAbort,
                               Outcome onRetry) {
  const Answer a = ui_.message(text, Buttons::AbortRetryIgnore, icon, title);
  if (a == Answer::Ignore) {
    ++check_.ProcessedCount;
    return true;
  }
  apply(a == Answer::Abort ? onAbort : onRetry);
  return false;
}

void ElevationCheck::Step::apply(Outcome o) {
  if (o == Outcome::Count) return;
  run_.end();
  if (o == Outcome::StopAndClose) window_.unloadLater();
}

void ElevationCheck::Step::halt(const QString& text, const QString& title, bool stop) {
  ui_.message(text, Buttons::Ok, Icon::Critical, title);
  if (stop) run_.end();
}

void ElevationCheck::Step::terminatorAfterDistance(const QString& text, const QString& title) {
  const Answer a = ui_.message(text, Buttons::AbortRetryIgnore, Icon::Critical, title);
  if (a == Answer::Ignore) {
    ui_.message(QStringLiteral("    该问题不能忽略，首先返回修改") + CrLf() + QStringLiteral("原始数据文件 ： ") +
                    job_.DataFileName,
                Buttons::Ok, Icon::Critical, QStringLiteral("数据读取紊乱错误提示"));
  }
  apply(a == Answer::Abort ? Outcome::StopAndClose : Outcome::Stop);
}

void ElevationCheck::Step::display(ShownSection& section, bool (*draw)(AppState&, Ui&, PreviewCanvas&)) {
  const int n = static_cast<int>(section.distances.size());
  section.centreIndex = std::min(cur_.CentreIndex, n);
  check_.Shown = section;
  SectionPointArrays& arrays = state_.points;
  for (int i = 0; i < n && i + 1 < static_cast<int>(arrays.PointDistances.size()); ++i) {
    arrays.PointDistances[i + 1] = static_cast<float>(section.distances[i].value);
    arrays.PointElevations[i + 1] = static_cast<float>(section.values[i].value);
  }
  cur_.PointCount = n;
  if (n > 0) draw(state_, ui_, run_.canvas_);
}

QString TooManyCheckPointsMessage(const QString& station) {
  return QStringLiteral("桩号 ") + station + QStringLiteral(" 的断面点数超过 ") + IntegerDigits(kElevationPointBound) +
         QStringLiteral(" 个，检查终止。");
}

}  // namespace velmora
