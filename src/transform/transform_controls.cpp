#include "transform/transform_controls.h"

#include <optional>

#include "fieldcalc/section_layouts.h"

namespace velmora {

const BoxControls<ConversionBoxes>& ConversionControls() {
  using B = ConversionBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::RawFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    c.push_back(OptionControl<B, bool>("Option1", FieldOf<B>(&B::standardStations), true));
    c.push_back(OptionControl<B, bool>("Option2", FieldOf<B>(&B::standardStations), false)
                    .unseenAlways("the station form is the row's mode: numbered sections are another input"));
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::StartStationText)).asStation());
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::EndStationText)).asStation());
    c.push_back(TextControl<B>("Text5", FieldOf<B>(&B::ParameterCountText))
                    .unseenWhen([](const B& b) { return b.SourceLayoutCodeP != QLatin1String("txt"); }, kNoParametersRead));
    const char* kSource = "the source's layout is the row's mode: another layout cannot read this input";
    for (const auto& [name, code] : {std::pair{"Option3", "ccl"}, {"Option4", "hsy"}, {"Option7", "txt"}, {"Option8", "cgh"},
                                     {"Option11", "nky"}, {"Option12", "sxddouhao"}, {"Option17", "nkyhd"}, {"Option18", ""}}) {
      c.push_back(OptionControl<B, QString>(name, FieldOf<B>(&B::SourceLayoutCodeP), QString::fromLatin1(code)).unseenAlways(kSource));
    }
    const char* kTarget = "the target's layout is the row's mode: each target writes files of its own";
    for (const auto& [name, layout] :
         {std::pair{"Option5", SectionLayout::Hsy}, {"Option6", SectionLayout::Cgh}, {"Option9", SectionLayout::Shd},
          {"Option10", SectionLayout::Steps}, {"Option13", SectionLayout::Shu}, {"Option14", SectionLayout::Heng},
          {"Option15", SectionLayout::County}, {"Option16", SectionLayout::Begin}, {"Option19", SectionLayout::Nky},
          {"Option21", SectionLayout::Djgd}, {"Option22", SectionLayout::NkyHd}, {"Option25", SectionLayout::Gsy}}) {
      c.push_back(OptionControl<B, QString>(name, FieldOf<B>(&B::OutputFormatCode),
                                            QString::fromLatin1(UseOf(LayoutTool::ConversionTarget, layout)->code))
                      .unseenAlways(kTarget));
    }
    d.notBoxes = {{"Option23", "a spare station form: the form stays the last chosen"},
                  {"Option24", "a spare station form: the form stays the last chosen"},
                  {"Option20", "a target no writer writes: OK refuses it"},
                  {"Option26", "名称待定: a target no writer writes"},
                  {"Option27", "名称待定: a target no writer writes"},
                  {"Option28", "名称待定: a target no writer writes"}};
    return d;
  }();
  return declared;
}

const BoxControls<RenumberBoxes>& RenumberControls() {
  using B = RenumberBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::InputFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::StartStationText)).asStation());
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::EndStationText)).asStation());
    c.push_back(TextControl<B>("Text5", FieldOf<B>(&B::LastStationText))
                    .otherTexts({"2+000", "0+500"})
                    .unseenWhen([](const B& b) { return b.mode != RenumberMode::Reset; },
                                "the new start is read by the start reset alone"));
    const char* kFunction = "the function is the row's mode: each writes stations of its own";
    for (const auto& [name, mode] : {std::pair{"Option1", RenumberMode::Reversal}, {"Option2", RenumberMode::Reset},
                                     {"Option3", RenumberMode::Sort}, {"Option4", RenumberMode::Order}}) {
      c.push_back(OptionControl<B, std::optional<RenumberMode>>(name, FieldOf<B>(&B::mode), mode).unseenAlways(kFunction));
    }
    return d;
  }();
  return declared;
}

}  // namespace velmora
