#pragma once
// The 52 option buttons of the conversion dialog as data: control, caption, the word the settings
// file stores, the word the run receives, the output-name suffix and the steps a click runs.
#include <QString>
#include <QStringView>

#include <span>
#include <vector>

#include "platform/window_modes.h"

namespace velmora {

enum class ClickStepKind {
  None,
  Label,      // caption of Label1
  Status,     // text of the status line (empty text allowed)
  Select,     // select another option (in either frame) as a click would; `when` makes it conditional
  Unselect,   // unselect another option; runs nothing
  Points,     // Text6 and Text7
  Message,    // information box, title "Velmora信息提示"
};

struct ClickStep {
  ClickStepKind kind = ClickStepKind::None;
  const char* control = nullptr;
  const char16_t* text = nullptr;
  const char16_t* text2 = nullptr;
  const char* when = nullptr;  // Select: only while this option is selected
};

struct ConversionOption {
  bool source;                 // frame "原始文件数据类型"; otherwise "保存文件的数据形式"
  const char* control;
  const char16_t* caption;
  const char16_t* settingsWord;  // nullptr: none
  const char16_t* runWord;       // nullptr: the field keeps its value
  ClickStep steps[4];
};

// Sources (20, column by column) then targets (32, column by column).
std::span<const ConversionOption> ConversionOptions();
const ConversionOption* FindConversionOption(QLatin1StringView control);
constexpr int kSourceRows = 5;
constexpr int kTargetRows = 8;

// The dialog's modes, made from its options: a source by its run word ("source_CASS"), a target by
// its own ("target_cass"), and each pair a click binds (a source that selects a target of the other
// frame, or a target that selects a source: "pair_datdeep_cass"). An option without a run word starts
// nothing, and 名称待定 of the sources ("dxjiami") is read as CASS: neither is a mode.
const WindowModes& CoordinateConversionWindowModes();
// The names of the modes of a source and a target chosen together: their own, and their pair's where a
// click binds them.
std::vector<const char*> CoordinateConversionModesOf(QLatin1StringView source, QLatin1StringView target);

// The output-name suffixes in the order the request tests them; the later one wins.
struct SuffixRule {
  const char* control;
  const char16_t* suffix;
};
std::span<const SuffixRule> ConversionSuffixRules();

// The output name built by the request from the text of the output box: the base (the box without a
// known extension) with the suffix of the last rule whose option is selected; the box's text when
// none is. isSelected answers for a control name; customCode is the trimmed custom code.
template <typename IsSelected>
QString SuffixedOutputName(const QString& box, const QString& customCode, IsSelected isSelected);

QString ConversionOutputBase(const QString& box);
QString ApplySuffix(const QString& base, const SuffixRule& rule, const QString& customCode);

template <typename IsSelected>
QString SuffixedOutputName(const QString& box, const QString& customCode, IsSelected isSelected) {
  const QString base = ConversionOutputBase(box);
  QString name = box;
  for (const SuffixRule& rule : ConversionSuffixRules()) {
    if (isSelected(rule.control)) name = ApplySuffix(base, rule, customCode);
  }
  return name;
}

}  // namespace velmora
