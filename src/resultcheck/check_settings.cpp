#include "resultcheck/check_settings.h"

#include "fieldcalc/section_layouts.h"
#include "platform/numtext.h"
#include "platform/settings_file.h"

namespace velmora {
namespace {

// The window's list is the registry's; a word a job may name but the window does not offer (the road
// layout) is not a setting.
bool OfferedLayout(const QString& code) {
  for (const LayoutChoice* c : LayoutChoicesOf(LayoutTool::ResultCheck)) {
    if (code == QLatin1String(c->code)) return true;
  }
  return false;
}

QString Flag(const QString& value, const QString& def) {
  return value == QLatin1String("y") || value == QLatin1String("n") ? value : def;
}

}  // namespace

bool EnsureResultCheckSettings() {
  if (SettingsFileExists(ResultCheckSettingsFile())) return true;
  SettingsWriter w;
  for (const char* line : {"y", "ccl", "n", "n", "n", "n", "n", "n", "n", "y", "200,1000", "0+000,50+000", "7", "5000",
                           "300,30"}) {
    w.raw(QString::fromLatin1(line));
  }
  return w.save(ResultCheckSettingsFile());
}

ResultCheckSettings ReadResultCheckSettings() {
  ResultCheckSettings s;
  const ResultCheckSettings def;
  SettingsReader r;
  if (!r.open(ResultCheckSettingsFile())) return s;
  s.stationFlag = Flag(r.text(def.stationFlag), def.stationFlag);
  s.layoutCode = r.text(def.layoutCode);
  if (!OfferedLayout(s.layoutCode)) s.layoutCode = def.layoutCode;
  for (int i = 0; i < 7; ++i) s.required[i] = Flag(r.text(def.required[i]), def.required[i]);
  s.autoScale = Flag(r.text(def.autoScale), def.autoScale);
  s.scaleV = r.number(def.scaleV);
  s.scaleH = r.number(def.scaleH);
  s.startText = r.text(def.startText);
  s.endText = r.text(def.endText);
  s.parameterCount = r.number(def.parameterCount);
  s.distanceLimit = r.number(def.distanceLimit);
  s.elevationMax = r.number(def.elevationMax);
  s.elevationMin = r.number(def.elevationMin);
  return s;
}

bool WriteResultCheckSettings(const ResultCheckSettings& s) {
  SettingsWriter w;
  w.text(s.stationFlag).text(s.layoutCode);
  for (const QString& f : s.required) w.text(f);
  w.text(s.autoScale);
  w.raw(BareNumber(s.scaleV) + QLatin1Char(',') + BareNumber(s.scaleH));
  w.raw(s.startText + QLatin1Char(',') + s.endText);
  w.number(s.parameterCount);
  w.number(s.distanceLimit, Precision::Single);
  w.raw(BareNumber(s.elevationMax) + QLatin1Char(',') + BareNumber(s.elevationMin));
  return w.save(ResultCheckSettingsFile());
}

}  // namespace velmora
