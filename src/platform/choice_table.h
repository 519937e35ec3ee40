#pragma once
// A choice's table of words, as the settings files and the run's lines keep them: one row a word,
// the first row of a choice being the word written for it.
#include <QLatin1String>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <utility>

namespace velmora {

template <class Choice>
using ChoiceWord = std::pair<Choice, const char*>;

// The first word of `choice` in the table; empty for a choice of no row.
template <class Choice, size_t N>
QLatin1String WordIn(const ChoiceWord<Choice> (&table)[N], Choice choice) {
  for (const auto& [c, word] : table) {
    if (c == choice) return QLatin1String(word);
  }
  return {};
}

// The choice of `word`; none for a word of no row.
template <class Choice, size_t N>
std::optional<Choice> ChoiceIn(const ChoiceWord<Choice> (&table)[N], QStringView word) {
  for (const auto& [c, w] : table) {
    if (word == QLatin1String(w)) return c;
  }
  return std::nullopt;
}

}  // namespace velmora
