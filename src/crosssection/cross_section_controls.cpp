/*
 * Builds the table that ties each control name of the drawing window to the field it fills in
 * CrossSectionDrawingBoxes. Shared helpers add the head, the sheet grid and the compare and
 * orientation groups, and the rows between them belong to this window. Some rows also carry a
 * condition, with its reason, under which the control is unseen.
 */
#include "crosssection/cross_section_controls.h"

#include <iterator>

#include "drawing/drawing_controls.h"
#include "fieldcalc/section_layouts.h"

namespace velmora {

const BoxControls<CrossSectionDrawingBoxes>& CrossSectionControls() {
  using B = CrossSectionDrawingBoxes;
  // The lambda runs on the first call only; later calls return a reference to the same table, so
  // it must not depend on anything that changes while the program runs.
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    AddSectionDrawingHead(c);
    const std::vector<const LayoutChoice*> sources = LayoutChoicesOf(LayoutTool::Drawing);
    // Buttons and layouts pair by position alone, so a change of order in either list binds a
    // button to the wrong layout. The loop ends with the shorter list, and an entry beyond it gets
    // no button.
    for (size_t i = 0; i < sources.size() && i < std::size(kCrossSectionLayoutOptions); ++i) {
      const SectionLayout layout = FindLayout(LayoutTool::Drawing, QString::fromLatin1(sources[i]->code))->layout;
      // All these buttons share the one field SourceLayoutCode, each standing for its own layout
      // value.
      c.push_back(OptionControl<B, SectionLayout>(kCrossSectionLayoutOptions[i], FieldOf<B>(&B::SourceLayoutCode), layout)
                      .unseenAlways("the source's layout is the row's mode: another layout cannot read this input, and "
                                    "each layout has rows of its own"));
    }
    AddSheetGrid<B>(c, [](const B& b) { return b.SourceLayoutCode == SectionLayout::General; });
    // Two buttons stand for one flag: Option9 is portrait true, Option10 is portrait false.
    c.push_back(OptionControl<B, bool>("Option9", FieldOf<B>(&B::sheet, &SheetBoxes::portrait), true));
    c.push_back(OptionControl<B, bool>("Option10", FieldOf<B>(&B::sheet, &SheetBoxes::portrait), false));
    c.push_back(SwitchControl<B>("Check5", FieldOf<B>(&B::sheet, &SheetBoxes::typedTotal), true).withAlongside(TypedTotalAlongside<B>));
    c.push_back(SwitchControl<B>("Check1", FieldOf<B>(&B::sheet, &SheetBoxes::printData)));
    c.push_back(SwitchControl<B>("Check10", FieldOf<B>(&B::autoOffset)));
    c.push_back(SwitchControl<B>("Check3", FieldOf<B>(&B::sketchStrip)));
    c.push_back(SwitchControl<B>("Check2", FieldOf<B>(&B::titleBlock)));
    c.push_back(SwitchControl<B>("Check8", FieldOf<B>(&B::outerFrame)));
    c.push_back(SwitchControl<B>("Check6", FieldOf<B>(&B::addedPoints)));
    c.push_back(SwitchControl<B>("Check9", FieldOf<B>(&B::coordinateLabels)));
    c.push_back(SwitchControl<B>("Check4", FieldOf<B>(&B::verticalLines))
                    .unseenWhen([](const B& b) { return b.SourceLayoutCode == SectionLayout::Begin; },
                                "the BEGIN drawing's rules draw no vertical lines (BeginSectionDrawingRules)"));
    AddCompareAndOrientation<B>(c, "Check11", {"Option1", "Option2", "Option5"}, {"Option3", "Option7", "Option6"},
                                {"Option15", "Option16", "Option17"});
    d.notBoxes = {{"Check7", "名称待定: a spare switch no run reads"},
                  {"Check12", "名称待定: a spare switch no run reads"},
                  {"Option22", "a spare station form: the form stays the last chosen"},
                  {"Option23", "a spare station form: the form stays the last chosen"},
                  {"Combo1", "the paper list: its choice is kept in the window's records as it is clicked (PaperName)"}};
    return d;
  }();
  return declared;
}

}  // namespace velmora
