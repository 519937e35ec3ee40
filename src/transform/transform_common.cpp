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

}  // namespace velmora
