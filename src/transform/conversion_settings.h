#pragma once
// geshichange.dat: the format conversion dialog's choices, six text lines.
#include <QString>

namespace velmora {

struct ConversionSettings {
  bool stationFlag = true;  // standard stations (false: numbered sections)
  QString startText = QStringLiteral("0+000");
  QString endText = QStringLiteral("30+000");
  QString source = QStringLiteral("ccl");
  QString target = QStringLiteral("cgh");  // the settings word: "no" stands for the road design target
  double parameterCount = 0;
};

inline const QString& ConversionSettingsFile() {
  static const QString name = QStringLiteral("geshichange.dat");
  return name;
}

bool EnsureConversionSettings();
// A missing value, or a text where the count belongs, gives that value's default.
ConversionSettings ReadConversionSettings();
bool WriteConversionSettings(const ConversionSettings& settings);

}  // namespace velmora
