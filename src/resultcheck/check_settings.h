#pragma once
// chengguocheck.dat: the result check window's options, 15 lines (two of them with two values).
#include <QString>

#include <array>

namespace velmora {

struct ResultCheckSettings {
  bool standardStations = true;  // off: numbered sections
  QString ResultLayoutCode = QStringLiteral("ccl");
  // Required codes: left/right dike top, left/right ground, left/right slope toe, ditch bottom.
  std::array<bool, 7> required{};
  bool autoScale = true;
  double scaleV = 200;
  double scaleH = 1000;
  QString startText = QStringLiteral("0+000");
  QString endText = QStringLiteral("50+000");
  double parameterCount = 7;
  double distanceLimit = 5000;
  double elevationMax = 300;
  double elevationMin = 30;
};

inline const QString& ResultCheckSettingsFile() {
  static const QString name = QStringLiteral("chengguocheck.dat");
  return name;
}

// Writes the file with its default lines when it is missing; false when it cannot be written.
bool EnsureResultCheckSettings();
// Reads the file; a missing value, a text where a number belongs, a switch word other than "y" or
// "n" or a layout the window does not offer gives that value's default.
ResultCheckSettings ReadResultCheckSettings();
// "应 用": the 15 lines, numbers in the bare-number form.
bool WriteResultCheckSettings(const ResultCheckSettings& settings);

}  // namespace velmora
