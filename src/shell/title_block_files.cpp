/*
 * Maps the title-block texts to the lines of the three style files, and reads and writes the style
 * choice and the two switches. Each style has an array of member pointers whose order is the line
 * order of its file, and a list of defaults in that same order. Reading, writing and setting
 * defaults all walk the array, so a layout is changed in the array and its defaults together. The
 * styles share one TitleBlockFields, and loading one leaves the fields it does not list as they
 * were.
 */
#include "shell/title_block_files.h"

#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/text_util.h"

#include <array>

namespace velmora {
namespace {

using F = TitleBlockFields;

// The size is stated by hand: raising it without adding an entry would leave a null member pointer
// at the end, which the loops below would then dereference. The lines do not follow the signer
// numbers; signer 8 comes before signer 6.
constexpr std::array<TitleBlockText, 24> kStyle1{
    &F::TbUnit,         &F::TbSign2Label,  &F::TbSign2Name,       &F::TbSign4Label,  &F::TbSign4Name,
    &F::TbSign5Label,   &F::TbSign5Name,   &F::TbSign8Label,      &F::TbSign8Name,   &F::TbSign6Label,
    &F::TbSign6Name,    &F::TbCertLabel,   &F::TbCertNumber,      &F::TbElevationSystem, &F::TbDate,
    &F::TbDrawingNo,    &F::TbProjectName, &F::TbStageLabel,      &F::TbStage,       &F::TbPartLabel,
    &F::TbSpare1,       &F::TbSpare2,      &F::TbProjectLabel,    &F::TbDrawingTitle,
};

// A signer row has no fixed role across styles: by the defaults, row 5 is 制图 in style 1 but 校核 in
// styles 2 and 3.
constexpr std::array<TitleBlockText, 33> kStyle2{
    &F::TbElevationSystem, &F::TbUnit,        &F::TbSign1Label,   &F::TbSign1Name,    &F::TbSign2Label,
    &F::TbSign2Name,       &F::TbSign3Label,  &F::TbSign3Name,    &F::TbSign4Label,   &F::TbSign4Name,
    &F::TbSign5Label,      &F::TbSign5Name,   &F::TbSign7Label,   &F::TbSign7Name,    &F::TbSign8Label,
    &F::TbSign8Name,       &F::TbCertLabel,   &F::TbCertNumber,   &F::TbSpare1,       &F::TbSpare2,
    &F::TbProjectName,     &F::TbStageLabel,  &F::TbStage,        &F::TbPartLabel,    &F::TbProjectLabel,
    &F::TbDrawingTitle,    &F::TbScaleLabel,  &F::TbDateLabel,    &F::TbDate,         &F::TbJobNoLabel,
    &F::TbJobNo,           &F::TbDrawingNoLabel, &F::TbDrawingNo,
};

constexpr std::array<TitleBlockText, 30> kStyle3{
    &F::TbElevationSystem, &F::TbUnit,         &F::TbSign1Label,  &F::TbSign1Name,      &F::TbSign2Label,
    &F::TbSign2Name,       &F::TbSign3Label,   &F::TbSign3Name,   &F::TbSign4Label,     &F::TbSign4Name,
    &F::TbSign5Label,      &F::TbSign5Name,    &F::TbSign7Label,  &F::TbSign7Name,      &F::TbSign8Label,
    &F::TbSign8Name,       &F::TbSpare1,       &F::TbProjectLabel, &F::TbProjectName,   &F::TbStageLabel,
    &F::TbStage,           &F::TbPartLabel,    &F::TbDrawingTitle, &F::TbScaleLabel,    &F::TbDateLabel,
    &F::TbDate,            &F::TbJobNoLabel,   &F::TbJobNo,        &F::TbDrawingNoLabel, &F::TbDrawingNo,
};

// The certificate number of style 2 and the job number of style 3 start empty: a made-up number
// would be printed on real drawings.
const QStringList& Defaults1() {
  // Entry i belongs to kStyle1[i], so the empty entries hold places and cannot be dropped. The 24
  // entries here match the 24 pointers there; styles 2 and 3 pair up likewise with 33 and 30.
  static const QStringList d{
      u"Orvane"_qs, u"审查"_qs, {}, u"校核"_qs, {}, u"制图"_qs, {}, u"测量"_qs, {}, u"描图"_qs, {},
      u"勘测证号"_qs, {}, u"1956年黄海高程系（米）"_qs, u"2013.10"_qs, {}, {}, {}, {}, {}, {}, {}, {}, {},
  };
  return d;
}

const QStringList& Defaults2() {
  static const QStringList d{
      u"1956年黄海高程系。"_qs, u"Orvane"_qs, u"批 准"_qs, {}, u"核 定"_qs, {}, u"项目负责人"_qs, {},
      u"审 查"_qs, {}, u"校 核"_qs, {}, u"测 量"_qs, {}, u"制 图"_qs, {}, u"勘测证号"_qs, {},
      {}, {}, {}, u"阶段"_qs, {}, u"部分"_qs, u"工程"_qs, u"横断面图"_qs, u"比例"_qs, u"日期"_qs,
      u"2011/03"_qs, u"业务编号"_qs, {}, u"图 号"_qs, {},
  };
  return d;
}

const QStringList& Defaults3() {
  static const QStringList d{
      u"1956年黄海高程系。"_qs, u"Orvane"_qs, u"批 准"_qs, {}, u"核 定"_qs, {}, u"项目负责人"_qs, {},
      u"审 查"_qs, {}, u"校 核"_qs, {}, u"测 量"_qs, {}, u"制 图"_qs, {}, {}, u"工程"_qs, {},
      u"阶段"_qs, {}, u"部分"_qs, u"横断面图"_qs, u"比例"_qs, u"日期"_qs, u"2011/03"_qs,
      u"业务编号"_qs, {}, u"图 号"_qs, {},
  };
  return d;
}

}  // namespace

QString StyleFileName(int style) {
  // Callers can take an empty name as the sign that the style has no file, as with style 0, which
  // draws no title block.
  if (style < 1 || style > 3) return {};
  return QStringLiteral("tuqianzdy%1.dat").arg(style);
}

// The span points into the constant arrays above, so it stays valid after the call; an unknown
// style gives an empty one.
std::span<const TitleBlockText> StyleFileFields(int style) {
  switch (style) {
    case 1: return kStyle1;
    case 2: return kStyle2;
    case 3: return kStyle3;
    default: return {};
  }
}

QStringList StyleFileDefaults(int style) {
  switch (style) {
    case 1: return Defaults1();
    case 2: return Defaults2();
    case 3: return Defaults3();
    default: return {};
  }
}

void SetStyleDefaults(int style, TitleBlockFields& fields) {
  const auto layout = StyleFileFields(style);
  const QStringList defaults = StyleFileDefaults(style);
  // Indexes the defaults by layout position without a check, so the list must be at least as long
  // as the array. An unknown style has an empty layout and changes nothing.
  for (size_t i = 0; i < layout.size(); ++i) fields.*layout[i] = defaults[static_cast<qsizetype>(i)];
}

bool ReadStyleFile(int style, TitleBlockFields& fields) {
  const auto layout = StyleFileFields(style);
  if (layout.empty()) return false;
  const QStringList defaults = StyleFileDefaults(style);
  SettingsReader r;
  const bool opened = SettingsFileExists(StyleFileName(style)) && r.open(StyleFileName(style));
  // Runs even when the file was not opened: each read then falls back to the default passed in, so
  // the fields are filled whatever the result. False therefore means that some defaults may be in
  // use, except for an unknown style, which returns earlier with the fields untouched.
  for (size_t i = 0; i < layout.size(); ++i) fields.*layout[i] = r.text(defaults[static_cast<qsizetype>(i)]);
  return opened && r.complete();
}

bool WriteStyleFile(int style, const TitleBlockFields& fields) {
  const auto layout = StyleFileFields(style);
  if (layout.empty()) return false;
  SettingsWriter w;
  for (const TitleBlockText field : layout) w.text(fields.*field);
  return w.save(StyleFileName(style));
}

int16_t ReadStyleChoice() {
  SettingsReader r;
  if (!SettingsFileExists(kStyleChoiceFile) || !r.open(kStyleChoiceFile)) return 1;
  const double value = r.number(1);
  bool ok = true;
  // A fraction is rounded half to even, so 2.5 selects style 2, and a number that cannot be
  // converted gives style 1. The range 1 to 3 is not enforced: 7 is returned as it is, and
  // StyleFileName then has no name for it.
  const int16_t style = RoundHalfEvenToInt16(value, &ok);
  return ok ? style : int16_t{1};
}

bool WriteStyleChoice(int16_t style) { return SettingsWriter().text(IntegerDigits(style)).save(kStyleChoiceFile); }

// Returns the word itself, not a bool, so that a caller can still see a word that is neither on
// nor off.
QString ReadSwitchFile(const QString& fileName) {
  const QString off = FlagWord(false);
  SettingsReader r;
  if (!SettingsFileExists(fileName) || !r.open(fileName)) return off;
  return r.text(off);
}

bool WriteSwitchFile(const QString& fileName, bool on) { return SettingsWriter().text(FlagWord(on)).save(fileName); }

TitleBlockSwitchWords ReadTitleBlockSwitches(TitleBlockFields& fields) {
  TitleBlockSwitchWords words{ReadSwitchFile(kCountersignFile), ReadSwitchFile(kDrawingNoAutoFile)};
  // A word FlagOfWord does not recognise counts as off. Only the drawing-number word is trimmed
  // before matching, and the returned words keep the text as read.
  fields.CountersignBlockFlag = FlagOfWord(words.countersign).value_or(false);
  fields.DrawingNoAutoFlag = FlagOfWord(TrimBlanks(words.drawingNoAuto)).value_or(false);
  return words;
}

}  // namespace velmora
