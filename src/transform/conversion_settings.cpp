/*
 * Seeds, reads and writes the conversion choices as bare values told apart only by position, so
 * the three functions must keep one order: flag, start, end, source, target, count.
 */
#include "transform/conversion_settings.h"

#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"

namespace velmora {

// An existing file is kept whatever it holds; false means the save failed.
bool EnsureConversionSettings() {
  if (SettingsFileExists(ConversionSettingsFile())) return true;
  SettingsWriter w;
  // From "0+000" on these repeat the struct's defaults by hand: change both together.
  for (const char* line : {"y", "0+000", "30+000", "ccl", "cgh", "0"}) w.raw(QString::fromLatin1(line));
  return w.save(ConversionSettingsFile());
}

ConversionSettings ReadConversionSettings() {
  ConversionSettings s;
  const ConversionSettings def;
  SettingsReader r;
  // An unopened file yields plain defaults, unreported to the caller.
  if (!r.open(ConversionSettingsFile())) return s;
  s.stationFlag = ReadFlag(r, def.stationFlag);
  s.startText = r.text(def.startText);
  s.endText = r.text(def.endText);
  s.source = r.text(def.source);
  s.target = r.text(def.target);
  s.parameterCount = r.number(def.parameterCount);
  return s;
}

bool WriteConversionSettings(const ConversionSettings& s) {
  SettingsWriter w;
  w.raw(FlagWord(s.stationFlag)).raw(s.startText).raw(s.endText).raw(s.source).raw(s.target).number(s.parameterCount);
  return w.save(ConversionSettingsFile());
}

}  // namespace velmora
