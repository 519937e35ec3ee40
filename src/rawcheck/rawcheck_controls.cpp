/*
 * Builds two fixed tables, one for each check window, that tie a control's name to the field of
 * the boxes it fills. Each is a function-local static filled by a lambda on the first call, so
 * later calls return the same object. Several rows may share one field, as the options of a group
 * do, each with its own value. Some rows also carry other texts, or a reason for going unseen that
 * holds always or depends on the boxes' current words. Names that fill no field stand in notBoxes
 * with a reason.
 */
#include "rawcheck/rawcheck_controls.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace velmora {
namespace {


// A required code of the check list, by its place in the boxes' list.
template <class Boxes>
BoxField<Boxes, bool> RequiredField(RequiredCode code) {
  // The written return type hands out the flag itself; without it the lambda would return a copy
  // and nothing could be stored through it. The code is captured by value because the lambda
  // outlives this call.
  return [code](Boxes& b) -> bool& { return b.required[code]; };
}

// The words have to match the codes the layout options put into MethodCode, or the conditions
// below stop applying.
bool MethodIs(const ElevationCheckBoxes& b, std::initializer_list<const char*> words) { return WordIsOneOf(b.MethodCode, words); }

}  // namespace

const BoxControls<LevellingCheckBoxes>& LevellingCheckControls() {
  using B = LevellingCheckBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text16", FieldOf<B>(&B::DataFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text10", FieldOf<B>(&B::StartStationText)).asStation().unseenAlways(kCleanRangeShowsOneWord));
    c.push_back(TextControl<B>("Text11", FieldOf<B>(&B::EndStationText)).asStation().unseenAlways(kCleanRangeShowsOneWord));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::ScaleHText)).unseenAlways(kPreviewScale));
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::ScaleVText)).unseenAlways(kPreviewScale));
    // The limits: the other text is one the sections of a small book break.
    const std::pair<const char*, QString B::*> limits[] = {
        {"Text4", &B::BacksightLimitText},         {"Text5", &B::BacksightLowerLimitText},
        {"Text6", &B::HeightDiffLimitText},        {"Text7", &B::HeightDiffLowerLimitText},
        {"Text8", &B::DistanceLimitText},          {"Text9", &B::DistanceLowerLimitText},
        {"Text12", &B::InstrumentReadingLimitText}, {"Text13", &B::InstrumentReadingLowerLimitText}};
    // Paired with `limits` by index, so both lists need the same length and order: i = 2 gives
    // Text6 the text "0.5", i = 5 gives Text9 "-10". A limit added without its text here would
    // read past the end.
    const QStringList broken[] = {{"80"}, {"89"}, {"0.5"}, {"5"}, {"10"}, {"-10"}, {"1"}, {"1.4"}};
    for (size_t i = 0; i < std::size(limits); ++i) {
      c.push_back(TextControl<B>(limits[i].first, FieldOf<B>(limits[i].second)).otherTexts(broken[i]));
    }
    // Option3 and Option4 share StationKindCode, each standing for one value of it; the distance
    // options below work the same way.
    c.push_back(OptionControl<B, StationKind>("Option3", FieldOf<B>(&B::StationKindCode), StationKind::Standard));
    c.push_back(OptionControl<B, StationKind>("Option4", FieldOf<B>(&B::StationKindCode), StationKind::Numbered)
                    .unseenAlways(kNumberedStations));
    c.push_back(OptionControl<B, DistanceMode>("Option6", FieldOf<B>(&B::DistanceModeCode), DistanceMode::Cumulative));
    c.push_back(OptionControl<B, DistanceMode>("Option7", FieldOf<B>(&B::DistanceModeCode), DistanceMode::Intervals));
    // Only the first element is spelled std::pair: it gives the list its element type, and the
    // bare braces after it are converted to that.
    for (const auto& [name, unit] : {std::pair{"Option1", ReadingUnit::Metre}, {"Option2", ReadingUnit::Centimetre},
                                     {"Option5", ReadingUnit::Millimetre}}) {
      c.push_back(OptionControl<B, std::optional<ReadingUnit>>(name, FieldOf<B>(&B::ReadingUnitCode), unit));
    }
    c.push_back(SwitchControl<B>("Check4", FieldOf<B>(&B::virtualStake)));
    // The numbers follow the window, not the codes, and differ between the two windows: Check3 is
    // ReqDitchBottom here but ReqLeftGround in the elevation check.
    for (const auto& [name, code] : {std::pair{"Check1", ReqLeftDikeTop}, {"Check2", ReqRightDikeTop},
                                     {"Check3", ReqDitchBottom}, {"Check5", ReqLeftGround}, {"Check6", ReqRightGround},
                                     {"Check7", ReqLeftSlopeToe}, {"Check8", ReqRightSlopeToe},
                                     {"Check9", ReqWaterSurface}}) {
      c.push_back(SwitchControl<B>(name, RequiredField<B>(code)));
    }
    d.notBoxes = {{"Option8", "*** keeps the unit the settings held: the window puts it in before the options are read"},
                  {"Check10", "名称待定: a code no check requires"}};
    return d;
  }();
  return declared;
}

const BoxControls<ElevationCheckBoxes>& ElevationCheckControls() {
  using B = ElevationCheckBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    AddCheckWindowHead(c);
    // "nothink" is the word Option17 stores further down; the two spellings have to stay the same.
    c.push_back(TextControl<B>("Text10", FieldOf<B>(&B::DepthToleranceText))
                    .otherTexts({"0.001", "5"})
                    .unseenWhen([](const B& b) { return b.WaterDepthMode == QLatin1String("nothink"); },
                                "不考虑水深: no water depth is taken, so no tolerance is read"));
    // The limits: the other text is one every small book breaks.
    const std::pair<const char*, QString B::*> limits[] = {{"Text6", &B::DistanceLimitText},
                                                           {"Text7", &B::DistanceLowerLimitText},
                                                           {"Text8", &B::ElevationUpperLimitText},
                                                           {"Text9", &B::ElevationLowerLimitText}};
    const QStringList broken[] = {{"1"}, {"1"}, {"1"}, {"1000"}};
    // The conditions in this table look at the boxes they are given, not at the state when the
    // table is built. With MethodCode "RTK_JG" the limits go unseen while depth modes and required
    // codes count; with "nky" limits and required codes count but depth modes do not; with
    // "Excel2003" all three groups go unseen.
    for (size_t i = 0; i < std::size(limits); ++i) {
      c.push_back(TextControl<B>(limits[i].first, FieldOf<B>(limits[i].second))
                      .otherTexts(broken[i])
                      .unseenWhen([](const B& b) { return MethodIs(b, {"Excel2003", "Excel2007", "RTK_JG"}); },
                                  "the workbook and point-code checks read no limit"));
    }
    c.push_back(OptionControl<B, StationKind>("Option1", FieldOf<B>(&B::StationKindCode), StationKind::Standard));
    c.push_back(OptionControl<B, StationKind>("Option2", FieldOf<B>(&B::StationKindCode), StationKind::Numbered)
                    .unseenAlways(kNumberedStations));
    c.push_back(OptionControl<B, DistanceMode>("Option3", FieldOf<B>(&B::DistanceModeCode), DistanceMode::Cumulative));
    c.push_back(OptionControl<B, DistanceMode>("Option4", FieldOf<B>(&B::DistanceModeCode), DistanceMode::Intervals)
                    .unseenAlways("a sound book's check says one word whichever form its distances take"));
    const char* kLayout = "the layout is the row's mode: another layout cannot read this input";
    // The rows come from the shared layout list, so a layout added there gets its option here
    // without a change; the conditions naming layouts by code still have to be looked at.
    for (const ElevationCheckLayoutOption& l : ElevationCheckLayoutOptions()) {
      c.push_back(OptionControl<B, QString>(l.option, FieldOf<B>(&B::MethodCode), QString::fromLatin1(l.code)).unseenAlways(kLayout));
    }
    for (const auto& [name, word] : {std::pair{"Option15", "zhijieJS"}, {"Option16", "AutoFindSMG"}, {"Option17", "nothink"}}) {
      c.push_back(OptionControl<B, QString>(name, FieldOf<B>(&B::WaterDepthMode), QString::fromLatin1(word))
                      .unseenWhen([](const B& b) { return !MethodIs(b, {"RTK_JG"}); },
                                  "only the point-code check takes a water depth"));
    }
    for (const auto& [name, code] : {std::pair{"Check1", ReqLeftDikeTop}, {"Check2", ReqRightDikeTop},
                                     {"Check3", ReqLeftGround}, {"Check4", ReqRightGround}, {"Check5", ReqLeftSlopeToe},
                                     {"Check6", ReqRightSlopeToe}, {"Check7", ReqDitchBottom}}) {
      // The condition is negated, so a layout missing from these three words counts as asking for
      // no required code.
      c.push_back(SwitchControl<B>(name, RequiredField<B>(code))
                      .unseenWhen([](const B& b) { return !MethodIs(b, {"RTK_JG", "nky", "nkyhd"}); },
                                  "this layout's check asks for no required code"));
    }
    const char* kKept = "名称待定: the window keeps the word it held before";
    d.notBoxes = {{"Option21", kKept}, {"Option22", kKept}, {"Option18", kKept},
                  {"Text11", "待定义: a box no run reads"},
                  {"Check8", "图形填充: how the preview fills the section, kept in the shared check records, no word of the check"}};
    return d;
  }();
  return declared;
}

}  // namespace velmora
