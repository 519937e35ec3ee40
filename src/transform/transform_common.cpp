#include "transform/transform_common.h"

#include "shell/app_state.h"
#include "shell/feature_codes.h"

namespace velmora {

bool SplitAndKnow(AppState& state, Ui& ui, QString& token, QString& code) {
  CurrentSection& cur = state.current;
  int length = 0;
  SplitFeatureSuffix(token, length, cur.TokenClass, cur.TokenSuffixFlag, state.drawing.AddedPointsFlag, ui);
  FeatureNameForCode(cur.TokenClass, cur.SectionPointTotal, cur.FeatureCodeValue);
  code = cur.TokenClass;
  return cur.SectionPointTotal != CodeUndefined;
}

QString CutShortText(const QString& station) {
  return QStringLiteral("断面 %1 的数据不完整：文件在该断面中间结束，转换停止。").arg(station);
}

bool LabelCodes(AppState& state, Ui& ui, SectionRecord& record, const QStringList& labels, const QString& title) {
  for (int j = 0; j < record.pointCount() && j < labels.size(); ++j) {
    QString label = labels[j], code;
    if (!SplitAndKnow(state, ui, label, code) &&
        ui.message(labels[j] + QStringLiteral(" --- ") + code + QStringLiteral("\r字符没有定义，无法正常使用："),
                   Buttons::AbortRetryIgnore, Icon::None, title) != Answer::Ignore) {
      return false;
    }
    record.points[static_cast<size_t>(j)].code = code == QLatin1String("shuzi") ? QString() : code.toUpper();
  }
  return true;
}

QString EndStationErrorText(const QString& current, const QString& end) {
  return QStringLiteral("终点桩号输入有问题\r数据当前桩号 ：") + current + QStringLiteral("\r检查终点桩号 ：") + end;
}

}  // namespace velmora
