#include "geodesy/geodesy_controls.h"

#include <utility>

namespace velmora {
namespace {

// A box the window writes its result into: the user's text there is read by nothing.
constexpr const char* kResultBox = "a result box: the computation writes it, nothing reads it";

}  // namespace

const BoxControls<IAngleBoxes>& IAngleControls() {
  using B = IAngleBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::nearDistanceText)).otherTexts({"7.2"}));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::farDistanceText)).otherTexts({"45.1"}));
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::a1Text)).otherTexts({"1480.5"}));
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::b1Text)).otherTexts({"1490.1"}));
    c.push_back(TextControl<B>("Text5", FieldOf<B>(&B::a2Text)).otherTexts({"1512.3"}));
    c.push_back(TextControl<B>("Text6", FieldOf<B>(&B::b2Text)).otherTexts({"1519.9"}));
    d.notBoxes = {{"Text7", kResultBox}, {"Text8", kResultBox}};
    return d;
  }();
  return declared;
}

const BoxControls<SingleProjectionBoxes>& SingleProjectionControls() {
  using B = SingleProjectionBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text5", FieldOf<B>(&B::CentralMeridianText)).otherTexts({"130", "128"}));
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::FirstText)).otherTexts({"46.3", "5283000.5"}));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::SecondText)).otherTexts({"130.3", "712000.5"}));
    // The direction decides what the two known boxes hold: B and L, or N and E.
    const char* kDirection = "the direction is the row's: the known boxes hold the values of its direction";
    c.push_back(OptionControl<B, bool>("Option1", FieldOf<B>(&B::inverse), false).unseenAlways(kDirection));
    c.push_back(OptionControl<B, bool>("Option2", FieldOf<B>(&B::inverse), true).unseenAlways(kDirection));
    c.push_back(OptionControl<B, bool>("Option3", FieldOf<B>(&B::is1954), true));
    c.push_back(OptionControl<B, bool>("Option4", FieldOf<B>(&B::is1954), false));
    c.push_back(OptionControl<B, bool>("Option5", FieldOf<B>(&B::yWith500km), true));
    c.push_back(OptionControl<B, bool>("Option6", FieldOf<B>(&B::yWith500km), false));
    d.notBoxes = {{"Text3", kResultBox}, {"Text4", kResultBox}};
    return d;
  }();
  return declared;
}

}  // namespace velmora
