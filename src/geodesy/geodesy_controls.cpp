/*
 * Declares, for seven geodesy windows, which control fills which field of the window's box struct
 * and with what value. Each function builds its table once, on its first call, and then hands out
 * the same constant table, so reading a window and typing into it rest on one list. Controls that
 * put a value go into `controls`, and those that put none go into `notBoxes` with a reason. A
 * control whose change would not show in a run carries that reason too, either for every row or
 * under a condition tested on the row's boxes.
 */
#include "geodesy/geodesy_controls.h"

#include <utility>

namespace velmora {
namespace {

// A box the window writes its result into: the user's text there is read by nothing.
constexpr const char* kResultBox = "a result box: the computation writes it, nothing reads it";
// The layout a point file is read in: the row's seed is of its layout, which another reader refuses.
constexpr const char* kLayoutIsTheRows = "the layout read is the row's: its seed is written in it";

}  // namespace

const BoxControls<IAngleBoxes>& IAngleControls() {
  using B = IAngleBoxes;
  // The lambda runs once, when the static is first reached, and C++ makes that initialisation safe
  // between threads. The reference returned below stays valid until the program ends, so callers
  // may keep it.
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    // A reference, not a copy: what is pushed to c lands in the table that is returned.
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::nearDistanceText)).otherTexts({"7.2"}));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::farDistanceText)).otherTexts({"45.1"}));
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::a1Text)).otherTexts({"1480.5"}));
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::b1Text)).otherTexts({"1490.1"}));
    c.push_back(TextControl<B>("Text5", FieldOf<B>(&B::a2Text)).otherTexts({"1512.3"}));
    c.push_back(TextControl<B>("Text6", FieldOf<B>(&B::b2Text)).otherTexts({"1519.9"}));
    // The result boxes are listed with a reason instead of being left out, so the table accounts
    // for them without giving them a field.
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
    // One text for each direction: 46.3 fits this box as B and 5283000.5 as N. Text2 below pairs
    // with it in the same order, 130.3 as L and 712000.5 as E, so keep the two lists in step.
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::FirstText)).otherTexts({"46.3", "5283000.5"}));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::SecondText)).otherTexts({"130.3", "712000.5"}));
    // The direction decides what the two known boxes hold: B and L, or N and E.
    const char* kDirection = "the direction is the row's: the known boxes hold the values of its direction";
    // The options of one frame are separate controls over one field, each with the value it stands
    // for: Option1 puts inverse = false and Option2 puts true.
    c.push_back(OptionControl<B, bool>("Option1", FieldOf<B>(&B::inverse), false).unseenAlways(kDirection));
    c.push_back(OptionControl<B, bool>("Option2", FieldOf<B>(&B::inverse), true).unseenAlways(kDirection));
    // The true value comes first in this frame and the next, unlike the direction frame above.
    // Option numbers follow the window, so the value has to be checked for each option and not
    // taken from its position.
    c.push_back(OptionControl<B, bool>("Option3", FieldOf<B>(&B::is1954), true));
    c.push_back(OptionControl<B, bool>("Option4", FieldOf<B>(&B::is1954), false));
    c.push_back(OptionControl<B, bool>("Option5", FieldOf<B>(&B::yWith500km), true));
    c.push_back(OptionControl<B, bool>("Option6", FieldOf<B>(&B::yWith500km), false));
    d.notBoxes = {{"Text3", kResultBox}, {"Text4", kResultBox}};
    return d;
  }();
  return declared;
}

const BoxControls<SingleZoneChangeBoxes>& SingleZoneChangeControls() {
  using B = SingleZoneChangeBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    // True when no report comes out of the row: either the tick is clear or the pocket series is
    // chosen. A row with report = true and Series54 therefore still counts as having none.
    const auto noReport = [](const B& b) { return !b.report || b.system == SingleZoneSystem::Series54; };
    c.push_back(TextControl<B>("Text14", FieldOf<B>(&B::PointNameText))
                    .otherTexts({"测区RTK2"})
                    .unseenWhen(noReport, "the point's name is written in the report alone, and no report is written"));
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::NorthText)).otherTexts({"5283000.5"}));
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::EastText)).otherTexts({"712000.5"}));
    // The passes change the point by the two meridians alone, and the report names none of the widths.
    const char* kWidths = "a zone width must be typed (0 is refused), and no pass or report line reads it";
    // Both widths must still be declared although no result depends on them, because an empty or
    // zero box stops the run.
    c.push_back(TextControl<B>("Text9", FieldOf<B>(&B::FirstZoneWidthText)).unseenAlways(kWidths));
    c.push_back(TextControl<B>("Text10", FieldOf<B>(&B::SecondZoneWidthText)).unseenAlways(kWidths));
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::CentralMeridianText)));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::SecondCentralMeridianText)));
    c.push_back(TextControl<B>("Text19", FieldOf<B>(&B::ReportFileNameText)).unseenAlways(kRowsFiles));
    // No system chosen: nothing is computed (the window puts None in first).
    c.push_back(OptionControl<B, SingleZoneSystem>("Option4", FieldOf<B>(&B::system), SingleZoneSystem::Series54));
    // The three system options share one field, and none of them puts None, so a row without a
    // choice cannot be expressed by choosing an option here.
    c.push_back(OptionControl<B, SingleZoneSystem>("Option1", FieldOf<B>(&B::system), SingleZoneSystem::Numeric54));
    c.push_back(OptionControl<B, SingleZoneSystem>("Option5", FieldOf<B>(&B::system), SingleZoneSystem::Numeric80));
    c.push_back(OptionControl<B, bool>("Option2", FieldOf<B>(&B::yWith500km), true));
    c.push_back(OptionControl<B, bool>("Option3", FieldOf<B>(&B::yWith500km), false));
    // Only the system is tested here. Using noReport would also test this very tick, and the box
    // would then count as unseen in each row that leaves it clear, where ticking it does start a
    // report.
    c.push_back(SwitchControl<B>("Check1", FieldOf<B>(&B::report))
                    .unseenWhen([](const B& b) { return b.system == SingleZoneSystem::Series54; },
                                "the pocket series writes no report: its option clears and disables the box"));
    d.notBoxes = {{"Text7", kResultBox},  {"Text8", kResultBox},  {"Text13", kResultBox},
                  {"Text15", kResultBox}, {"Text16", kResultBox}, {"Text11", kResultBox},
                  {"Text12", kResultBox}, {"Text17", kResultBox}, {"Text18", kResultBox}};
    return d;
  }();
  return declared;
}

const BoxControls<AngleFileBoxes>& AngleFileControls() {
  using B = AngleFileBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    // The two file names are the only fields this window fills; the twelve options and four text
    // boxes below all go into notBoxes.
    d.controls.push_back(TextControl<B>("Text5", FieldOf<B>(&B::InputFileName)).unseenAlways(kRowsFiles));
    d.controls.push_back(TextControl<B>("Text6", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    // The file's layout is fixed (name, decimal L, decimal B into name and two compact ddd.mmss angles):
    // the frames of layouts and units are shown only.
    const char* kShownOnly = "shown only: the file conversion reads decimal degrees and writes ddd.mmss whatever is chosen";
    for (const char* option : {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6", "Option7", "Option8",
                               "Option9", "Option10", "Option11", "Option12"}) {
      // Names and reasons are string literals, which live as long as the program, so the table may
      // hold these pointers after the lambda has returned.
      d.notBoxes.emplace_back(option, kShownOnly);
    }
    const char* kOneAngle = "the one angle converted in the window by its two arrows: no run reads it";
    for (const char* box : {"Text1", "Text2", "Text3", "Text4"}) d.notBoxes.emplace_back(box, kOneAngle);
    return d;
  }();
  return declared;
}

const BoxControls<InverseBoxes>& InverseControls() {
  using B = InverseBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::InputFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::CentralMeridianText)).otherTexts({"130", "128"}));
    // Nothing chosen in a frame: the window's first option (the struct's own values).
    c.push_back(OptionControl<B, InverseSystem>("Option7", FieldOf<B>(&B::system), InverseSystem::Numeric54));
    c.push_back(OptionControl<B, InverseSystem>("Option8", FieldOf<B>(&B::system), InverseSystem::Numeric80));
    // Only the first element spells out std::pair. It fixes the element type as a const char* with
    // an InverseLayout, and the bare braces after it are converted to that type; without it the
    // list would not compile.
    for (const auto& [name, layout] : {std::pair{"Option1", InverseLayout::Ne}, {"Option2", InverseLayout::Neh},
                                       {"Option3", InverseLayout::Cass}, {"Option4", InverseLayout::Ism}}) {
      c.push_back(OptionControl<B, InverseLayout>(name, FieldOf<B>(&B::layout), layout).unseenAlways(kLayoutIsTheRows));
    }
    // The y options have other numbers in each window: Option9 and Option10 here, Option12 and
    // Option3 in the forward window. Lines cannot be copied from one table to another by name.
    c.push_back(OptionControl<B, bool>("Option9", FieldOf<B>(&B::yWith500km), true));
    c.push_back(OptionControl<B, bool>("Option10", FieldOf<B>(&B::yWith500km), false));
    for (const auto& [name, rows] : {std::pair{"Option11", InverseRows::Lb}, {"Option12", InverseRows::LbH},
                                     {"Option13", InverseRows::Bl}, {"Option14", InverseRows::BlH}}) {
      // The rows are what the run writes, so unlike the input layout above they can change on any
      // row and need no reason.
      c.push_back(OptionControl<B, InverseRows>(name, FieldOf<B>(&B::rows), rows));
    }
    c.push_back(SwitchControl<B>("Check1", FieldOf<B>(&B::report)));
    return d;
  }();
  return declared;
}

const BoxControls<ForwardBoxes>& ForwardControls() {
  using B = ForwardBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::InputFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::CentralMeridianText)).otherTexts({"130", "128"}));
    // Nothing chosen in a frame: the struct's own value, the window's fallback (the pocket series,
    // natural y, B and L, ddd.mmss).
    for (const auto& [name, system] : {std::pair{"Option1", ForwardSystem::Numeric54}, {"Option10", ForwardSystem::Numeric80},
                                       {"Option9", ForwardSystem::Series54}}) {
      // The pairs stand in the order of the engines, not of the option numbers: Option1, Option10,
      // Option9. What binds a control to its value is the pair alone.
      c.push_back(OptionControl<B, ForwardSystem>(name, FieldOf<B>(&B::system), system));
    }
    c.push_back(OptionControl<B, bool>("Option12", FieldOf<B>(&B::yWith500km), true));
    c.push_back(OptionControl<B, bool>("Option3", FieldOf<B>(&B::yWith500km), false));
    for (const auto& [name, layout] : {std::pair{"Option4", ForwardLayout::Bl}, {"Option14", ForwardLayout::Lb},
                                       {"Option7", ForwardLayout::Blh}}) {
      // The layout tells how the input lines are read. A row whose file is written as B, L would
      // be misread under Lb, which is why these three are held to the row while the output rows
      // below are free.
      c.push_back(OptionControl<B, ForwardLayout>(name, FieldOf<B>(&B::layout), layout).unseenAlways(kLayoutIsTheRows));
    }
    for (const auto& [name, rows] : {std::pair{"Option5", ForwardRows::Plain}, {"Option8", ForwardRows::WithHeight},
                                     {"Option6", ForwardRows::Cass}}) {
      c.push_back(OptionControl<B, ForwardRows>(name, FieldOf<B>(&B::rows), rows));
    }
    // The angle unit is a field of its own beside the layout, so each layout can be combined with
    // ddd.mmss or decimal degrees.
    c.push_back(OptionControl<B, bool>("Option2", FieldOf<B>(&B::dms), true));
    c.push_back(OptionControl<B, bool>("Option13", FieldOf<B>(&B::dms), false));
    c.push_back(SwitchControl<B>("Check3", FieldOf<B>(&B::report)));
    d.notBoxes = {{"Option11", "名称待定: writes the rows of the code the settings file gave; it puts no value of its own"}};
    return d;
  }();
  return declared;
}

const BoxControls<MultiZoneBoxes>& MultiZoneControls() {
  using B = MultiZoneBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    // Tests the layout field alone, not corInput or corOutput. The conditions below choose between
    // these three on purpose, so they are not interchangeable.
    const auto cor = [](const B& b) { return b.layout == ZoneLayout::Cor; };
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::CentralMeridianText)).otherTexts({"123", "135"}));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::SecondCentralMeridianText)).otherTexts({"135", "129"}));
    // The passes change the points by the two meridians; the widths are written in the report, and the
    // .cor output numbers its zone by the second width, which must have the second meridian.
    c.push_back(TextControl<B>("Text5", FieldOf<B>(&B::FirstZoneWidthText))
                    .otherTexts({"3", "6"})
                    .unseenWhen([](const B& b) { return !b.report; }, "the first zone's width is written in the report alone"));
    // Seen only with a report and a layout other than .cor: a Cass row with the report ticked
    // shows the width, while a .cor row does not, ticked or not. The inner lambda captures cor by
    // copy because the table outlives this local; a reference would dangle.
    c.push_back(TextControl<B>("Text6", FieldOf<B>(&B::SecondZoneWidthText))
                    .otherTexts({"6", "3"})
                    .unseenWhen([cor](const B& b) { return !b.report || cor(b); },
                                "the second zone's width is written in the report, and a .cor run refuses a width whose "
                                "zones have not the second meridian"));
    c.push_back(TextControl<B>("Text7", FieldOf<B>(&B::InputFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text8", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    // No engine chosen: nothing runs (the struct's own value).
    const char* kPocketOnly = ".cor points are changed by the pocket series alone: the other engines are refused";
    for (const auto& [name, system] : {std::pair{"Option14", ZoneSystem::Series54}, {"Option11", ZoneSystem::Numeric54},
                                       {"Option15", ZoneSystem::Numeric80}}) {
      // The value type is std::optional<ZoneSystem>, the type of the field, whose empty state
      // means that no engine is chosen. No option puts that empty state back.
      c.push_back(OptionControl<B, std::optional<ZoneSystem>>(name, FieldOf<B>(&B::system), system).unseenWhen(cor, kPocketOnly));
    }
    // No y option chosen: y without 500 km (the window puts false in first).
    const char* kCorY = "the .cor run writes y with the second zone's number in front whatever the y mode";
    // Both y options need the same condition, since a .cor row ignores the choice whichever of the
    // two is made.
    c.push_back(OptionControl<B, bool>("Option12", FieldOf<B>(&B::yWith500km), true).unseenWhen(cor, kCorY));
    c.push_back(OptionControl<B, bool>("Option13", FieldOf<B>(&B::yWith500km), false).unseenWhen(cor, kCorY));
    // An input or output option not chosen: the layout the settings gave (the window puts it in first).
    for (const auto& [name, layout] : {std::pair{"Option1", ZoneLayout::Cg}, {"Option3", ZoneLayout::Cb},
                                       {"Option8", ZoneLayout::Rtk}, {"Option4", ZoneLayout::Cass}}) {
      // Cor is absent from this loop because choosing it sets two fields, which a plain option
      // over layout cannot do; it is declared by hand below.
      c.push_back(OptionControl<B, ZoneLayout>(name, FieldOf<B>(&B::layout), layout).unseenAlways(kLayoutIsTheRows));
    }
    // The .cor input chooses the .cor reader and, by its click, the .cor output.
    BoxControl<B> corInput = OptionControl<B, ZoneLayout>("Option2", FieldOf<B>(&B::layout), ZoneLayout::Cor);
    // Replaces the plain option's action. Setting layout alone would leave corInput false, and
    // Option6 below would then be treated as a .cor output asked for without .cor points.
    corInput.choose = [](B& b) {
      b.layout = ZoneLayout::Cor;
      b.corInput = true;
    };
    // The mirror of choose: both fields must agree before the option counts as chosen, so layout =
    // Cor with corInput = false reads as not chosen. Change the two functions together.
    corInput.chosen = [](const B& b) { return b.layout == ZoneLayout::Cor && b.corInput; };
    // corInput is moved from here and must not be used after this line.
    c.push_back(std::move(corInput).unseenAlways(kLayoutIsTheRows));
    const char* kCorRows = "the .cor output writes .cor points whatever rows are chosen";
    for (const auto& [name, rows] : {std::pair{"Option5", ZoneRows::Cg}, {"Option7", ZoneRows::Cb},
                                     {"Option9", ZoneRows::Rtk}, {"Option10", ZoneRows::Cass}}) {
      // Tested on corOutput and not on the input: what makes the rows irrelevant is the format
      // written, not the format read.
      c.push_back(OptionControl<B, ZoneRows>(name, FieldOf<B>(&B::rows), rows).unseenWhen([](const B& b) { return b.corOutput; }, kCorRows));
    }
    // The .cor output is put through a bool of its own and not as a value of rows, so rows keeps
    // its value while this is chosen.
    c.push_back(OptionControl<B, bool>("Option6", FieldOf<B>(&B::corOutput), true)
                    .unseenWhen([](const B& b) { return !b.corInput; }, "a .cor output is refused for any input but .cor points"));
    // The condition looks at the row as it stands: report = false is the row where a change would
    // mean ticking the box. On a row that already has the report, clearing it is seen.
    c.push_back(SwitchControl<B>("Check1", FieldOf<B>(&B::report))
                    .unseenWhen([](const B& b) { return !b.report; },
                                "ticked, the report goes beside the input, which this row keeps outside its output folder "
                                "(the report row keeps its input among its outputs)"));
    const char* kSettings = "名称待定: the layout the settings file gave is read; it puts no value of its own";
    // Both options share one reason and put nothing into layout or rows, so they are listed only
    // to account for them.
    d.notBoxes = {{"Option16", kSettings}, {"Option17", kSettings}};
    return d;
  }();
  return declared;
}

}  // namespace velmora
