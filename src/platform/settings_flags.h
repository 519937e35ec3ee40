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

// The next value as a switch, nullopt for a word other than "y" and "n" (a window that leaves its box
// as it was, or takes the default, for such a word); def when the file has no more values. Every
// reading of a switch comes through here, so the words are told apart in one place.
inline std::optional<bool> ReadFlagOrOther(SettingsReader& r, bool def) { return FlagOfWord(r.text(FlagWord(def))); }

// The next value as a switch: on only for "y" (any other word is off); def when the file has no more values.
inline bool ReadFlag(SettingsReader& r, bool def) { return ReadFlagOrOther(r, def).value_or(false); }

}  // namespace velmora
