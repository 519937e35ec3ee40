#include "rawcheck/rawcheck_controls.h"

#include <optional>
#include <utility>

namespace velmora {
namespace {

constexpr const char* kPreviewScale = "the preview's scale: the check draws the section with it, which no message words";

// A required code of the check list, by its place in the boxes' list.
template <class Boxes>
BoxField<Boxes, bool> RequiredField(RequiredCode code) {
  return [code](Boxes& b) -> bool& { return b.required[code]; };
}

}  // namespace

const BoxControls<LevellingCheckBoxes>& LevellingCheckControls() {
  using B = LevellingCheckBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text16", FieldOf<B>(&B::DataFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text10", FieldOf<B>(&B::StartStationText)).asStation());
    c.push_back(TextControl<B>("Text11", FieldOf<B>(&B::EndStationText)).asStation());
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::ScaleHText)).unseenAlways(kPreviewScale));
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::ScaleVText)).unseenAlways(kPreviewScale));
    // The limits: the other text is one the sections of a small book break.
    const std::pair<const char*, QString B::*> limits[] = {
        {"Text4", &B::BacksightLimitText},         {"Text5", &B::BacksightLowerLimitText},
        {"Text6", &B::HeightDiffLimitText},        {"Text7", &B::HeightDiffLowerLimitText},
        {"Text8", &B::DistanceLimitText},          {"Text9", &B::DistanceLowerLimitText},
        {"Text12", &B::InstrumentReadingLimitText}, {"Text13", &B::InstrumentReadingLowerLimitText}};
    const QStringList broken[] = {{"80"}, {"89"}, {"0.5"}, {"5"}, {"10"}, {"-10"}, {"1"}, {"1.4"}};
    for (size_t i = 0; i < std::size(limits); ++i) {
      c.push_back(TextControl<B>(limits[i].first, FieldOf<B>(limits[i].second)).otherTexts(broken[i]));
    }
    c.push_back(OptionControl<B, StationKind>("Option3", FieldOf<B>(&B::StationKindCode), StationKind::Standard));
    c.push_back(OptionControl<B, StationKind>("Option4", FieldOf<B>(&B::StationKindCode), StationKind::Numbered)
                    .unseenAlways(kNumberedStations));
    c.push_back(OptionControl<B, DistanceMode>("Option6", FieldOf<B>(&B::DistanceModeCode), DistanceMode::Cumulative));
    c.push_back(OptionControl<B, DistanceMode>("Option7", FieldOf<B>(&B::DistanceModeCode), DistanceMode::Intervals));
    for (const auto& [name, unit] : {std::pair{"Option1", ReadingUnit::Metre}, {"Option2", ReadingUnit::Centimetre},
                                     {"Option5", ReadingUnit::Millimetre}}) {
      c.push_back(OptionControl<B, std::optional<ReadingUnit>>(name, FieldOf<B>(&B::ReadingUnitCode), unit));
    }
    c.push_back(SwitchControl<B>("Check4", FieldOf<B>(&B::virtualStake)));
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

}  // namespace velmora
