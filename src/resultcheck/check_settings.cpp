#include "resultcheck/check_settings.h"

#include "fieldcalc/section_layouts.h"
#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"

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

}  // namespace

bool EnsureResultCheckSettings() {
  if (SettingsFileExists(ResultCheckSettingsFile())) return true;
  // The switches and the layout from the defaults; the number lines as first written, without the
  // blanks that 应 用 puts round its numbers.
  const ResultCheckSettings def;
  SettingsWriter w;
  w.text(FlagWord(def.standardStations)).text(def.ResultLayoutCode);
  for (const bool f : def.required) w.text(FlagWord(f));
  w.text(FlagWord(def.autoScale));
  for (const char* line : {"200,1000", "0+000,50+000", "7", "5000", "300,30"}) w.raw(QString::fromLatin1(line));
  return w.save(ResultCheckSettingsFile());
}

ResultCheckSettings ReadResultCheckSettings() {
  ResultCheckSettings s;
  const ResultCheckSettings def;
  SettingsReader r;
  if (!r.open(ResultCheckSettingsFile())) return s;
  // A word other than "y" and "n" gives the switch's default.
  s.standardStations = ReadFlagOrOther(r, def.standardStations).value_or(def.standardStations);
  s.ResultLayoutCode = r.text(def.ResultLayoutCode);
  if (!OfferedLayout(s.ResultLayoutCode)) s.ResultLayoutCode = def.ResultLayoutCode;
  for (size_t i = 0; i < s.required.size(); ++i) {
    s.required[i] = ReadFlagOrOther(r, def.required[i]).value_or(def.required[i]);
  }
  s.autoScale = ReadFlagOrOther(r, def.autoScale).value_or(def.autoScale);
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
  w.text(FlagWord(s.standardStations)).text(s.ResultLayoutCode);
  for (const bool f : s.required) w.text(FlagWord(f));
  w.text(FlagWord(s.autoScale));
  w.raw(BareNumber(s.scaleV) + QLatin1Char(',') + BareNumber(s.scaleH));
  w.raw(s.startText + QLatin1Char(',') + s.endText);
  w.number(s.parameterCount);
  w.number(s.distanceLimit, Precision::Single);
  w.raw(BareNumber(s.elevationMax) + QLatin1Char(',') + BareNumber(s.elevationMin));
  return w.save(ResultCheckSettingsFile());
}

}  // namespace velmora
