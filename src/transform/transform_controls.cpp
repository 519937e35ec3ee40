/*
 * Ties the named controls of the transformation windows to the fields of their box structs, one
 * table per window. An entry joins a control's name to a field and, for an option, to the value it
 * stands for; where a change of the control has no effect to look for, or leads to another input,
 * the entry carries the reason, for every state or for those a predicate picks. Control names
 * belong to their own window: Text1 is a station in one table and a file name or a parameter count
 * in another. The tables are built on first use and then shared unchanged.
 */
#include "transform/transform_controls.h"

#include <iterator>
#include <optional>
#include <tuple>
#include <vector>

#include "fieldcalc/section_layouts.h"

namespace velmora {

const BoxControls<ConversionBoxes>& ConversionControls() {
  using B = ConversionBoxes;
  // The lambda runs once, on the first call, and later calls return the same object, so references
  // handed out stay valid while the program runs. The language makes this first construction
  // happen once even when threads call together.
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::RawFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    // Option1 and Option2 stand for the two values of one bool, so they describe a single choice
    // and must keep opposite values.
    c.push_back(OptionControl<B, bool>("Option1", FieldOf<B>(&B::standardStations), true));
    c.push_back(OptionControl<B, bool>("Option2", FieldOf<B>(&B::standardStations), false)
                    .unseenAlways("the station form is the row's mode: numbered sections are another input"));
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::StartStationText)).asStation());
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::EndStationText)).asStation());
    // The predicate is true where the count is not read: "ccl" gives true and "txt" gives false,
    // so the box counts for the "txt" source alone.
    c.push_back(TextControl<B>("Text5", FieldOf<B>(&B::ParameterCountText))
                    .unseenWhen([](const B& b) { return b.SourceLayoutCodeP != QLatin1String("txt"); }, kNoParametersRead));
    const char* kSource = "the source's layout is the row's mode: another layout cannot read this input";
    // The first pair is spelled out because the list's element type is deduced from it; the braces
    // after it are converted to that type. Removing std::pair from the first entry would stop this
    // from compiling.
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
      // The word written to OutputFormatCode comes from the registry rather than from this list,
      // so the two cannot drift apart. The result of UseOf is dereferenced directly: a layout
      // added to the list must first have a ConversionTarget entry in the registry.
      c.push_back(OptionControl<B, QString>(name, FieldOf<B>(&B::OutputFormatCode),
                                            QString::fromLatin1(UseOf(LayoutTool::ConversionTarget, layout)->code))
                      .unseenAlways(kTarget));
    }
    // These options set no field. With the entries above they account for Option1 to Option28 once
    // each, so a new option belongs in one place or the other.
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
    // The mode is optional, and an empty one compares unequal to Reset, so the box counts as
    // unread before a function is chosen as well as under the other three functions.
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

const BoxControls<ResultSwapBoxes>& ResultSwapControls() {
  using B = ResultSwapBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text5", FieldOf<B>(&B::InputFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::StartStationText)).asStation());
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::EndStationText)).asStation());
    // Mind the negation: the predicate asks where the box is not read, which is where
    // SwapTakesParameters is false, as with standard records.
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::ParameterCountText))
                    .unseenWhen([](const B& b) { return !SwapTakesParameters(b.SourceLayoutCodeP); }, kNoParametersRead));
    // The layouts are the registry's entries for the exchange, in its order, on Option3 onwards.
    const char* kLayout = "the layout is the row's input: another layout cannot read this file";
    const char* const names[] = {"Option3", "Option4", "Option5", "Option6"};
    const std::vector<const LayoutChoice*> layouts = LayoutChoicesOf(LayoutTool::ResultSwap);
    // Names and layouts are paired by position, so reordering the registry's entries changes which
    // layout an option stands for. The loop ends with the shorter list: three layouts would leave
    // Option6 without an entry, and a fifth layout would get no option until a name is added.
    for (size_t i = 0; i < std::size(names) && i < layouts.size(); ++i) {
      c.push_back(OptionControl<B, QString>(names[i], FieldOf<B>(&B::SourceLayoutCodeP), QString::fromLatin1(layouts[i]->code))
                      .unseenAlways(kLayout));
    }
    c.push_back(OptionControl<B, bool>("Option1", FieldOf<B>(&B::standardStations), true));
    c.push_back(OptionControl<B, bool>("Option2", FieldOf<B>(&B::standardStations), false)
                    .unseenAlways("the station form is the row's input: numbered sections are another file"));
    c.push_back(SwitchControl<B>("Check1", FieldOf<B>(&B::exchangeCodes)));
    return d;
  }();
  return declared;
}

const BoxControls<RawSwapBoxes>& RawSwapControls() {
  using B = RawSwapBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::InputFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::StartStationText)).asStation());
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::EndStationText)).asStation());
    // The book's form is the row's mode: another form cannot read its book.
    const char* kForm = "the book's form is the row's mode: another form cannot read this book";
    c.push_back(OptionControl<B, bool>("Option1", FieldOf<B>(&B::levellingBook), true).unseenAlways(kForm));
    c.push_back(OptionControl<B, bool>("Option2", FieldOf<B>(&B::levellingBook), false).unseenAlways(kForm));
    // 数据特性, one of three (disabled, none ticked, with the levelling book): the centre elevation, the
    // true and false elevations, or neither.
    for (const auto& [name, centreOn, falseOn] : {std::tuple{"Option3", true, false}, {"Option4", false, true}, {"Option5", false, false}}) {
      const bool centre = centreOn, falseToo = falseOn;  // copies: a lambda captures no structured binding here
      // Built by hand because this choice spans two fields, while OptionControl binds one. Option3
      // is (true, false), Option4 (false, true) and Option5 (false, false), as centre and false
      // elevation.
      BoxControl<B> o;
      o.name = name;
      o.kind = ControlKind::Option;
      // Both fields are written each time: going from Option4 to Option3 must also clear
      // falseElevation, or neither option would match afterwards. The captures are by value
      // because the stored function outlives the loop's variables.
      o.choose = [centre, falseToo](B& b) {
        b.centreElevation = centre;
        b.falseElevation = falseToo;
      };
      // Both fields must agree. With both elevations true, none of the three options reads as
      // chosen.
      o.chosen = [centre, falseToo](const B& b) { return b.centreElevation == centre && b.falseElevation == falseToo; };
      c.push_back(std::move(o).unseenAlways(kForm));
    }
    return d;
  }();
  return declared;
}

const WindowModes& RawSwapWindowModes() {
  // A "+" joins options that are chosen together, and the names must match those in
  // RawSwapControls. Option2+Option4, for example, gives levellingBook false, centreElevation
  // false and falseElevation true. The levelling mode names Option1 alone, since the data options
  // are disabled with that book.
  static const WindowModes modes = {{"levelling", "Option1", "reader and writer"},
                                    {"qwg", "Option2+Option5", "reader and writer"},
                                    {"qyg", "Option2+Option3", "reader and writer"},
                                    {"qjg", "Option2+Option4", "reader and writer"}};
  return modes;
}

const BoxControls<MergeBoxes>& MergeControls() {
  using B = MergeBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text6", FieldOf<B>(&B::MergeMainFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text7", FieldOf<B>(&B::MergeSubFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text8", FieldOf<B>(&B::MergedFileName)).unseenAlways(kRowsFiles));
    // This predicate and the one on the section count are opposites over the same flag, so either
    // the two range boxes or the count is read, not both. With standardStations false, Text1 and
    // Text2 are marked unread and Text3 is read.
    const auto numbered = [](const B& b) { return !b.standardStations; };
    const char* kByOrder = "numbered sections are merged by their order: the range is not read";
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::StartStationText)).asStation().unseenWhen(numbered, kByOrder));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::EndStationText)).asStation().unseenWhen(numbered, kByOrder));
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::MergeSectionCountText))
                    .otherTexts({"1", "2"})
                    .unseenWhen([](const B& b) { return b.standardStations; },
                                "standard stations are merged over the range: the count of numbered sections is not read"));
    // Despite the similar name, this tests the records' layout (MergeModeFlag), not the station
    // form (standardStations). The two are independent: numbered sections can hold standard
    // records, and then the count in Text3 is read while both parameter boxes are not.
    const auto standard = [](const B& b) { return b.MergeModeFlag; };
    const char* kNoParameters = "standard records close with a method keyword, not parameter values: the box is not read";
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::MainParameterCountText)).unseenWhen(standard, kNoParameters));
    c.push_back(TextControl<B>("Text5", FieldOf<B>(&B::SubParameterCountText)).unseenWhen(standard, kNoParameters));
    c.push_back(SwitchControl<B>("Check1", FieldOf<B>(&B::MergeModeFlag))
                    .unseenAlways("the records' layout is the row's input: standard records read as general ones are another file"));
    c.push_back(SwitchControl<B>("Check2", FieldOf<B>(&B::designCopy)));
    c.push_back(SwitchControl<B>("Check3", FieldOf<B>(&B::standardStations)));
    // 合并方式, where the second file's points go.
    for (const auto& [name, side] : {std::pair{"Option1", MergeSide::SameCentre}, {"Option2", MergeSide::TwoCentres},
                                     {"Option3", MergeSide::Left}, {"Option4", MergeSide::Right},
                                     {"Option5", MergeSide::RightAtZero}}) {
      // The field is optional, so it can also be empty, a state that none of the five options
      // stands for.
      c.push_back(OptionControl<B, std::optional<MergeSide>>(name, FieldOf<B>(&B::side), side));
    }
    d.notBoxes = {{"Check4", "名称待定: a box no run reads"}};
    return d;
  }();
  return declared;
}

const BoxControls<AppendBoxes>& AppendControls() {
  using B = AppendBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::InputFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    // The file kinds (*.txt, *.hdm, *.*, *.ccl, *.cgh) choose the browse's filter; each copies the
    // lines alike.
    for (const char* name : {"Option1", "Option2", "Option3", "Option5", "Option6"}) {
      // Five options share the value Lines, so the form alone cannot tell which of them was
      // ticked. A kind that needs handling of its own would need a new AppendForm value.
      c.push_back(OptionControl<B, std::optional<AppendForm>>(name, FieldOf<B>(&B::form), AppendForm::Lines));
    }
    c.push_back(OptionControl<B, std::optional<AppendForm>>("Option4", FieldOf<B>(&B::form), AppendForm::BeginBlocks));
    for (const char* name : {"Option7", "Option8"}) {
      // The empty value is set on purpose: choosing one of these clears an earlier Lines or
      // BeginBlocks instead of leaving it in force.
      c.push_back(OptionControl<B, std::optional<AppendForm>>(name, FieldOf<B>(&B::form), std::nullopt)
                      .unseenAlways("名称待定: a placeholder form, which OK refuses"));
    }
    return d;
  }();
  return declared;
}

}  // namespace velmora
