#pragma once
// A switch as the settings files have always held it: the word "y" on, "n" off. The windows keep
// their switches as bool and meet the words only here, when they read or write the file.
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <optional>

#include "platform/settings_file.h"

namespace velmora {

inline QLatin1String FlagWord(bool on) { return on ? QLatin1String("y") : QLatin1String("n"); }

// True for "y", false for "n", nullopt for any other word.
inline std::optional<bool> FlagOfWord(QStringView word) {
  if (word == QLatin1String("y")) return true;
  if (word == QLatin1String("n")) return false;
  return std::nullopt;
}

// The next value as a switch: on only for "y"; def when the file has no more values.
inline bool ReadFlag(SettingsReader& r, bool def) { return r.text(FlagWord(def)) == QLatin1String("y"); }

// The same where a window leaves its box as it was for a word other than "y" and "n" (nullopt).
inline std::optional<bool> ReadFlagOrOther(SettingsReader& r, bool def) { return FlagOfWord(r.text(FlagWord(def))); }

}  // namespace velmora
