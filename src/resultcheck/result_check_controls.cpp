/*
 * Builds one table that ties each control of the check window to the field of ResultCheckBoxes it
 * fills, with texts to try in the box and the cases where a change of the control does not show.
 * The layout options are taken from ResultCheckLayoutOptions, so they follow the same list as the
 * window's modes. The table is made on the first call and shared by reference afterwards.
 */
#include "resultcheck/result_check_controls.h"

#include <initializer_list>
#include <utility>

namespace velmora {

const BoxControls<ResultCheckBoxes>& ResultCheckControls() {
  using B = ResultCheckBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    AddCheckWindowHead(c);
    c.push_back(TextControl<B>("Text7", FieldOf<B>(&B::ParameterCountText))
                    .otherTexts({"1", "3"})
                    .unseenWhen([](const B& b) { return WordIsOneOf(b.ResultLayoutCode, {"ccl", "hsy", "nky", "cgl"}); },
                                kNoParametersRead));
    // The limits: the other text is one every small file breaks.
    c.push_back(TextControl<B>("Text6", FieldOf<B>(&B::DistanceLimitText)).otherTexts({"1"}));
    c.push_back(TextControl<B>("Text8", FieldOf<B>(&B::ElevationMaxText)).otherTexts({"1"}));
    // The minimum works the opposite way to the maximum, so its other text is high where the
    // maximum's is low.
    c.push_back(TextControl<B>("Text9", FieldOf<B>(&B::ElevationMinText)).otherTexts({"1000"}));
    const char* kLayout = "the layout is the row's mode: another layout cannot read this input";
    for (const ResultCheckLayoutOption& l : ResultCheckLayoutOptions()) {
      c.push_back(OptionControl<B, QString>(l.option, FieldOf<B>(&B::ResultLayoutCode), QString::fromLatin1(l.code))
                      .unseenAlways(kLayout));
    }
    // Both options write the same bool, one as true and the other as false.
    c.push_back(OptionControl<B, bool>("Option1", FieldOf<B>(&B::standardStations), true));
    c.push_back(OptionControl<B, bool>("Option2", FieldOf<B>(&B::standardStations), false).unseenAlways(kNumberedStations));
    const char* const required[] = {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7"};
    for (size_t i = 0; i < std::size(required); ++i) {
      // The index is captured by value because the accessor outlives the loop; Check1 fills
      // required[0] and Check7 required[6].
      c.push_back(SwitchControl<B>(required[i], [i](B& b) -> bool& { return b.required[i]; })
                      .unseenWhen([](const B& b) { return WordIsOneOf(b.ResultLayoutCode, {"cgh", "hsy", "zdy", "shd", "cgl"}); },
                                  "this layout's check asks for no required code"));
    }
    c.push_back(SwitchControl<B>("Check8", FieldOf<B>(&B::autoScale)).unseenAlways(kPreviewScale));
    return d;
  }();
  return declared;
}

}  // namespace velmora
