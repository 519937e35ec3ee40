/*
 * Builds two tables that tie the named controls of two profile windows to the fields of the boxes
 * structure a run reads. An entry joins a control name to a field and, where needed, carries other
 * texts for it or a condition under which its value makes no difference, with the reason in words.
 * Conditions look at the same boxes object, so one control's field can decide whether another
 * control counts. Names with no field behind them go to a separate list with their reason. The
 * same control name can mean different things in the two tables, so entries can't be copied across
 * unchecked.
 */
#include "profile/profile_controls.h"

#include "drawing/drawing_controls.h"

namespace velmora {

// Returns a reference to one shared table, so callers must not expect a fresh copy; it stays valid
// until static objects are destroyed at exit.
const BoxControls<ProfileDrawingBoxes>& ProfileDrawingControls() {
  using B = ProfileDrawingBoxes;
  using S = SheetBoxes;
  // The lambda is called on the spot and runs once, at the first call; the language makes
  // concurrent first calls wait for it.
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    // Reaches a text inside the nested sheet member, so the entries below can name just the
    // SheetBoxes field.
    const auto sheet = [](QString S::*m) { return FieldOf<B>(&B::sheet, m); };
    c.push_back(TextControl<B>("Text17", FieldOf<B>(&B::SourceFileText)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text16", FieldOf<B>(&B::DxfFileText)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::StartStationText)).asStation());
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::EndStationText)).asStation());
    c.push_back(TextControl<B>("Text3", sheet(&S::PageRowsText)).otherTexts({"40", "60"}));
    c.push_back(TextControl<B>("Text4", sheet(&S::PageColumnsText)).otherTexts({"1", "3"}));
    // Depends on the field Check1 sets: with typedTotal false the condition holds and this text
    // doesn't count.
    c.push_back(TextControl<B>("Text9", sheet(&S::TotalPagesText))
                    .unseenWhen([](const B& b) { return !b.sheet.typedTotal; },
                                "总图数默认 ticked: the run counts the pages and the box is disabled"));
    c.push_back(TextControl<B>("Text10", sheet(&S::PageNumberText)).otherTexts({"2", "3"}));
    // The count matters for one layout code only. The comparison is case-sensitive, so an empty
    // code or "Tongyongtxt" also makes the condition true.
    c.push_back(TextControl<B>("Text12", sheet(&S::ParameterCountText))
                    .unseenWhen([](const B& b) { return b.SourceLayoutCodeP != QLatin1String("tongyongtxt"); },
                                kNoParametersRead));
    // Vertical scale is Text5 and horizontal is Text6 here; the single-profile table has them the
    // other way round.
    c.push_back(TextControl<B>("Text5", sheet(&S::VerticalScaleText)).otherTexts({"200", "50"}));
    c.push_back(TextControl<B>("Text6", sheet(&S::HorizontalScaleText)).otherTexts({"2000", "500"}));
    c.push_back(TextControl<B>("Text7", FieldOf<B>(&B::BaseElevationText))
                    .otherTexts({"70", "75"})
                    .unseenWhen([](const B& b) { return b.baseAuto; }, "基点自动读 ticked: the run finds the base itself"));
    c.push_back(TextControl<B>("Text8", sheet(&S::BaseRaiseText)).otherTexts({"1", "2"}));
    c.push_back(TextControl<B>("Text14", FieldOf<B>(&B::SurveyDateText))
                    .otherTexts({"2020.01", "2021.02"})
                    .unseenWhen([](const B& b) { return !b.titleBlock; }, "绘制图签 cleared: no title block shows the date"));
    // The extra true reverses the switch: ticked means typedTotal is false, unlike the plain
    // switches below.
    c.push_back(SwitchControl<B>("Check1", FieldOf<B>(&B::sheet, &S::typedTotal), true).withAlongside(TypedTotalAlongside<B>));
    c.push_back(SwitchControl<B>("Check2", FieldOf<B>(&B::titleBlock)));
    c.push_back(SwitchControl<B>("Check5", FieldOf<B>(&B::addedPoints)));
    c.push_back(SwitchControl<B>("Check11", FieldOf<B>(&B::gridLines)));
    c.push_back(SwitchControl<B>("Check3", FieldOf<B>(&B::outerFrame)));
    c.push_back(SwitchControl<B>("Check8", FieldOf<B>(&B::singleSheet)));
    c.push_back(SwitchControl<B>("Check6", FieldOf<B>(&B::baseAuto)));
    c.push_back(SwitchControl<B>("Check7", FieldOf<B>(&B::reportTable)));
    // Adds one option per pair, all on the same field, so a group of buttons shares one code word.
    // The words go through fromLatin1 and must stay plain Latin-1.
    const auto words = [&c](BoxField<B, QString> field, std::initializer_list<std::pair<const char*, const char*>> options) {
      for (const auto& [name, word] : options) c.push_back(OptionControl<B, QString>(name, field, QString::fromLatin1(word)));
    };
    words(FieldOf<B>(&B::ProfileRowKind), {{"Option4", "q"}, {"Option5", "f"}, {"Option6", "n"}});
    words(FieldOf<B>(&B::LeftRightBasis), {{"Option9", "s"}, {"Option10", "n"}, {"Option11", "b"}});
    // Button numbers don't follow the order of the codes: Option1 is "y" and Option2 is "z".
    words(FieldOf<B>(&B::FlowRelationCode), {{"Option2", "z"}, {"Option1", "y"}, {"Option3", "n"}});
    // A name belongs either here or among the controls above, not in both.
    d.notBoxes = {{"Check12", "既有工程 (DrawingOptions::ExistingWorksFlag): kept with the window's settings, and no run "
                              "reads it"},
                  {"Check4", "名称待定: a spare switch no run reads"},
                  {"Text13", "名称待定: a spare box no run reads"},
                  {"Text18", "名称待定: a spare box no run reads"},
                  {"Combo1", "the source's layout list: its choice is kept as it is clicked, and is the row's mode"}};
    return d;
  }();
  return declared;
}

// Same construction as the table above, for the single-profile boxes, with its own static
// instance.
const BoxControls<SingleProfileBoxes>& SingleProfileControls() {
  using B = SingleProfileBoxes;
  using S = SheetBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    const auto sheet = [](QString S::*m) { return FieldOf<B>(&B::sheet, m); };
    c.push_back(TextControl<B>("Text11", FieldOf<B>(&B::SourceFileText)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text19", FieldOf<B>(&B::DxfFileText)).unseenAlways(kRowsFiles));
    // Two buttons share one bool: Option3 stands for true and Option4 for false, and both carry
    // this reason.
    const char* kForm = "the station form is the row's mode: stations of another form are another input";
    c.push_back(OptionControl<B, bool>("Option3", FieldOf<B>(&B::standardStations), true).unseenAlways(kForm));
    c.push_back(OptionControl<B, bool>("Option4", FieldOf<B>(&B::standardStations), false).unseenAlways(kForm));
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::StartStationText)).asStation());
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::EndStationText)).asStation());
    c.push_back(TextControl<B>("Text3", sheet(&S::PageRowsText)).otherTexts({"40", "60"}));
    c.push_back(TextControl<B>("Text4", sheet(&S::PageColumnsText)).otherTexts({"1", "3"}));
    c.push_back(TextControl<B>("Text5", sheet(&S::HorizontalScaleText)).otherTexts({"2000", "500"}));
    c.push_back(TextControl<B>("Text6", sheet(&S::VerticalScaleText)).otherTexts({"200", "50"}));
    c.push_back(TextControl<B>("Text7", sheet(&S::TotalPagesText))
                    .unseenWhen([](const B& b) { return !b.sheet.typedTotal; },
                                "总图默认 ticked: the run counts the pages and the box is disabled"));
    c.push_back(TextControl<B>("Text8", sheet(&S::PageNumberText)).otherTexts({"2", "3"}));
    c.push_back(TextControl<B>("Text10", sheet(&S::BaseRaiseText)).otherTexts({"1", "2"}));
    c.push_back(TextControl<B>("Text21", FieldOf<B>(&B::SurveyDateText))
                    .otherTexts({"2020.01", "2021.02"})
                    .unseenWhen([](const B& b) { return !b.titleBlock; }, "绘制图签 cleared: no title block shows the date"));
    c.push_back(TextControl<B>("Text9", FieldOf<B>(&B::SheetLengthText)).otherTexts({"250", "200"}));
    // Width and height count only when PaperName is exactly "zdy"; with another name, or an empty
    // one, the condition is true and both texts are unseen.
    for (const auto& [name, field] : {std::pair{"Text12", &S::PaperWidthText}, std::pair{"Text13", &S::PaperHeightText}}) {
      c.push_back(TextControl<B>(name, sheet(field))
                      .otherTexts({"50", "60"})
                      .unseenWhen([](const B& b) { return b.sheet.PaperName != QLatin1String("zdy"); },
                                  "a paper of the list: its size boxes are not read"));
    }
    // Reversed as in the other table, but the control is Check2 here, and it governs Text7.
    c.push_back(SwitchControl<B>("Check2", FieldOf<B>(&B::sheet, &S::typedTotal), true).withAlongside(TypedTotalAlongside<B>));
    c.push_back(SwitchControl<B>("Check1", FieldOf<B>(&B::titleBlock)));
    c.push_back(SwitchControl<B>("Check3", FieldOf<B>(&B::singleSheet)));
    c.push_back(SwitchControl<B>("Check4", FieldOf<B>(&B::outerFrame)));
    // Option1 and Option2 are the two values of one bool, portrait true and portrait false.
    c.push_back(OptionControl<B, bool>("Option1", FieldOf<B>(&B::sheet, &S::portrait), true));
    c.push_back(OptionControl<B, bool>("Option2", FieldOf<B>(&B::sheet, &S::portrait), false));
    // Shared by both buttons below, whose choice of VerticalLineStyle makes no difference while
    // reclamationFile is true.
    const char* kOwnForm = "the reclamation file has a drawer of its own form: 图面形式 chooses between the text file's two";
    for (const auto& [name, kind] : {std::pair{"Option5", VerticalLineKind::Grid}, {"Option6", VerticalLineKind::Lines}}) {
      c.push_back(OptionControl<B, VerticalLineKind>(name, FieldOf<B>(&B::VerticalLineStyle), kind)
                      .unseenWhen([](const B& b) { return b.reclamationFile; }, kOwnForm));
    }
    // Combo1 has no entry of its own, yet the PaperName it sets decides whether Text12 and Text13
    // count.
    d.notBoxes = {{"Check5", "名称待定: a spare switch no run reads"},
                  {"Check8", "名称待定: a spare switch no run reads"},
                  {"Text14", "a spare box beside the switches no run reads"},
                  {"Combo1", "the paper list: its choice is kept in the window's records as it is clicked (PaperName)"},
                  {"Combo2", "the file's format list: its choice is kept as it is clicked, and is the row's mode"}};
    return d;
  }();
  return declared;
}

}  // namespace velmora
