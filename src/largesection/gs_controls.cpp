/*
 * Ties the named controls of the GS cross-section drawing window to fields of GsDrawingBoxes in
 * one table. Shared helpers add the groups for the head, the sheet grid and the comparison, and
 * the window's own switches and options are pushed between them. Names that fill no field go into
 * notBoxes, each with its reason.
 */
#include "largesection/gs_controls.h"

#include "drawing/drawing_controls.h"

namespace velmora {

const BoxControls<GsDrawingBoxes>& GsDrawingControls() {
  using B = GsDrawingBoxes;
  // The lambda runs on the first call only; later calls return the same constant object, so
  // references to it stay valid.
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    AddSectionDrawingHead(c);
    c.push_back(SwitchControl<B>("Check4", FieldOf<B>(&B::standardFile))
                    .unseenAlways("标准参数 is the row's mode: a standard file and a general one are other inputs, each "
                                  "with rows of its own"));
    AddSheetGrid<B>(c, [](const B& b) { return !b.standardFile; });
    // Option9 and Option10 share one bool: the first stands for portrait true, the second for
    // false.
    c.push_back(OptionControl<B, bool>("Option9", FieldOf<B>(&B::sheet, &SheetBoxes::portrait), true));
    c.push_back(OptionControl<B, bool>("Option10", FieldOf<B>(&B::sheet, &SheetBoxes::portrait), false));
    c.push_back(SwitchControl<B>("Check5", FieldOf<B>(&B::sheet, &SheetBoxes::typedTotal), true).withAlongside(TypedTotalAlongside<B>));
    c.push_back(SwitchControl<B>("Check1", FieldOf<B>(&B::sheet, &SheetBoxes::printData)));
    c.push_back(SwitchControl<B>("Check3", FieldOf<B>(&B::sketchStrip)));
    // Cleared, 绘制图签 clears and disables the scope's options (the window's clearScope).
    c.push_back(SwitchControl<B>("Check2", FieldOf<B>(&B::titleBlock)).withAlongside([](B& b, bool on) {
      // Switching on leaves the scope as it was, so after a clear it stays None until Option6 or
      // Option7 is chosen, and MakeGsDrawingJob refuses a title block without a scope.
      if (!on) b.TitleBlockScope = TitleBlockScopeKind::None;
    }));
    c.push_back(SwitchControl<B>("Check7", FieldOf<B>(&B::coordinateLabels)));
    c.push_back(SwitchControl<B>("Check6", FieldOf<B>(&B::addedPoints)));
    using T = TitleBlockScopeKind;
    AddChoices<B, T>(c, FieldOf<B>(&B::TitleBlockScope), {{"Option6", T::EveryPage}, {"Option7", T::LastPage}});
    AddCompareAndOrientation<B>(c, "Check8", {"Option1", "Option2", "Option5"}, {"Option3", "Option13", "Option8"},
                                {"Option4", "Option14", "Option15"});
    d.notBoxes = {{"Option16", "a spare station form: the form stays the last chosen"},
                  {"Option17", "a spare station form: the form stays the last chosen"},
                  {"Combo1", "the paper list: its choice is kept in the window's records as it is clicked (PaperName)"}};
    return d;
  }();
  return declared;
}

}  // namespace velmora
