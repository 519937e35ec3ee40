/*
 * Ties the named controls of the large cross-section window to the fields of LargeDrawingBoxes, in
 * one table that is built once and then shared by reference. Entries for text boxes, option
 * buttons and switches go into a single list, and each names its control and the field it fills.
 * An entry may also carry alternative texts, or the reason, sometimes with a condition on the
 * other boxes, for which it counts as unseen. Controls that fill no field are listed apart with
 * their reasons. The fields filled here are the ones MakeLargeDrawingJob checks, and its refusals
 * use the same control names.
 */
#include "largesection/large_section_controls.h"

#include "drawing/drawing_controls.h"

namespace velmora {

const BoxControls<LargeDrawingBoxes>& LargeDrawingControls() {
  using B = LargeDrawingBoxes;
  using S = SheetBoxes;
  // The lambda runs at the first call only, and the language makes that initialisation
  // thread-safe. Later calls return the same object, so the reference stays valid until static
  // objects are destroyed.
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    // Reaches a text inside the nested sheet by joining two member pointers. It takes QString
    // members only, so the bool fields of the sheet spell out FieldOf themselves.
    const auto sheet = [](QString S::*m) { return FieldOf<B>(&B::sheet, m); };
    c.push_back(TextControl<B>("Text15", FieldOf<B>(&B::SourceFileText))
                    .unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text16", FieldOf<B>(&B::DxfFileText))
                    .unseenAlways(kRowsFiles));
    const char* kForm = "the station form is the row's mode: stations of another form are another input";
    // Three buttons share one field, each with its own word. MakeLargeDrawingJob turns the word
    // into a station form, so a changed word must also be known to StationFormOfWord.
    c.push_back(OptionControl<B, QString>("Option11", FieldOf<B>(&B::StationKindFlag), QStringLiteral("y")).unseenAlways(kForm));
    c.push_back(OptionControl<B, QString>("Option17", FieldOf<B>(&B::StationKindFlag), QStringLiteral("K0+000")).unseenAlways(kForm));
    c.push_back(OptionControl<B, QString>("Option12", FieldOf<B>(&B::StationKindFlag), QStringLiteral("n")).unseenAlways(kForm));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::StartStationText)).asStation());
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::EndStationText)).asStation());
    const char* kKind = "the data kind is the row's mode: another kind cannot read this input, and each has rows of its own";
    // The first pair spells out its type so that the braced ones after it can take it.
    // LargeDrawingLayoutOfWord knows "ccl" and "txt"; "begin" has no layout there, so a job with
    // it is refused.
    for (const auto& [name, word] : {std::pair{"Option7", "ccl"}, {"Option8", "txt"}, {"Option13", "begin"}}) {
      c.push_back(OptionControl<B, QString>(name, FieldOf<B>(&B::FileFilterCode), QString::fromLatin1(word)).unseenAlways(kKind));
    }
    c.push_back(TextControl<B>("Text4", sheet(&S::PageRowsText)).otherTexts({"1", "3"}));
    c.push_back(TextControl<B>("Text5", sheet(&S::PageColumnsText)).otherTexts({"1", "3"}));
    c.push_back(TextControl<B>("Text6", sheet(&S::TotalPagesText))
                    .unseenWhen([](const B& b) { return !b.sheet.typedTotal; },
                                "默认图数 ticked: the run counts the pages and the box is disabled"));
    c.push_back(TextControl<B>("Text7", sheet(&S::PageNumberText)).otherTexts({"2", "3"}));
    c.push_back(TextControl<B>("Text8", sheet(&S::HorizontalScaleText)).otherTexts({"500", "2000"}));
    c.push_back(TextControl<B>("Text9", sheet(&S::VerticalScaleText)).otherTexts({"200", "50"}));
    // The parameter count matters for the general layout alone, whose word is "txt".
    c.push_back(TextControl<B>("Text12", sheet(&S::ParameterCountText))
                    .unseenWhen([](const B& b) { return b.FileFilterCode != QLatin1String("txt"); }, kNoParametersRead));
    c.push_back(TextControl<B>("Text11", sheet(&S::BaseRaiseText)).otherTexts({"1", "2"}));
    c.push_back(TextControl<B>("Text10", FieldOf<B>(&B::PageLengthText)).otherTexts({"100", "150"}));
    // Both size boxes count only while the paper name is "zdy", the same test that
    // MakeLargeDrawingJob makes before it reads them as centimetres.
    for (const auto& [name, field] : {std::pair{"Text1", &S::PaperWidthText}, std::pair{"Text14", &S::PaperHeightText}}) {
      c.push_back(TextControl<B>(name, sheet(field))
                      .otherTexts({"50", "60"})
                      .unseenWhen([](const B& b) { return b.sheet.PaperName != QLatin1String("zdy"); },
                                  "a paper of the list: its size boxes are not read"));
    }
    // Two buttons set one bool: Option9 stands for true, Option10 for false.
    c.push_back(OptionControl<B, bool>("Option9", FieldOf<B>(&B::sheet, &S::portrait), true));
    c.push_back(OptionControl<B, bool>("Option10", FieldOf<B>(&B::sheet, &S::portrait), false));
    c.push_back(SwitchControl<B>("Check2", FieldOf<B>(&B::sheet, &S::typedTotal), true).withAlongside(TypedTotalAlongside<B>));
    c.push_back(SwitchControl<B>("Check4", FieldOf<B>(&B::coordinateLabels))
                    .unseenAlways("标注坐标: the large drawing writes no coordinates; its run reads no switch of them "
                                  "(the box is kept with the window's settings)"));
    c.push_back(SwitchControl<B>("Check6", FieldOf<B>(&B::titleBlock)));
    c.push_back(SwitchControl<B>("Check7", FieldOf<B>(&B::fill)));
    c.push_back(SwitchControl<B>("Check3", FieldOf<B>(&B::outerFrame)));
    c.push_back(SwitchControl<B>("Check8", FieldOf<B>(&B::ownSheet)));
    c.push_back(OptionControl<B, VerticalLineKind>("Option15", FieldOf<B>(&B::VerticalLineStyle), VerticalLineKind::Grid));
    c.push_back(OptionControl<B, VerticalLineKind>("Option16", FieldOf<B>(&B::VerticalLineStyle), VerticalLineKind::Lines));
    using F = FlowRelationKind;
    using L = LeftRightBasisKind;
    AddChoices<B, F>(c, FieldOf<B>(&B::FlowRelationCode),
                     {{"Option3", F::WithFlow}, {"Option4", F::AgainstFlow}, {"Option5", F::NotJudged}});
    AddChoices<B, L>(c, FieldOf<B>(&B::LeftRightBasis),
                     {{"Option2", L::ByTravel}, {"Option1", L::ByFlow}, {"Option6", L::NotJudged}});
    // Combo1 is here although the paper name matters: the predicate of the size boxes reads
    // PaperName, which this table does not fill.
    d.notBoxes = {{"Check5", "名称待定: a spare switch no run reads"},
                  {"Check1", "名称待定: a spare switch no run reads"},
                  {"Text13", "名称待定: a spare box no run reads"},
                  {"Option18", "a spare station form: the form stays the last chosen"},
                  {"Option14", "a spare data kind: the kind stays the last chosen"},
                  {"Combo1", "the paper list: its choice is kept in the window's records as it is clicked (PaperName)"}};
    d.unseenElsewhere = {{"dhdxxzdy: 字宽高比 (Text25)",
                          "ProfileRowTable::ProfileTextHeight: saved with the table's settings, and no drawing reads it"}};
    return d;
  }();
  return declared;
}

}  // namespace velmora
