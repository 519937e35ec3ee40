/*
 * Builds the table that ties the land-occupation form's controls to the fields of
 * LandOccupationBoxes. Two text controls bind file names, and three groups of option controls each
 * share one QString field, every option carrying the word for its choice. Some controls also carry
 * a reason for being unseen, either always or while a condition on the boxes holds. Option names
 * without a choice are listed apart in notBoxes.
 */
#include "alignment/alignment_controls.h"

#include <utility>

namespace velmora {

const BoxControls<LandOccupationBoxes>& LandOccupationControls() {
  using B = LandOccupationBoxes;
  // The lambda runs once, on the first call; later calls return the same const object, so callers
  // may keep the reference.
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::SourceFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    // A frame without a choice: the word the settings gave (the window puts it in first; the drawing
    // mode none).
    const auto word = [](auto choice) { return QString(choice); };
    const char* kLayout = "the layout read is the row's: its seed is written in it";
    c.push_back(OptionControl<B, QString>("Option1", FieldOf<B>(&B::LandInputLayoutCode),
                                          word(LandInputLayoutWord(LandInputLayout::TwoWidths)))
                    .unseenAlways(kLayout));
    c.push_back(OptionControl<B, QString>("Option2", FieldOf<B>(&B::LandInputLayoutCode),
                                          word(LandInputLayoutWord(LandInputLayout::OneWidth)))
                    .unseenAlways(kLayout));
    // Captures nothing and judges the boxes it is handed, so both loops below can attach it to
    // their options.
    const auto oneWidth = [](const B& b) {
      return b.LandInputLayoutCode == LandInputLayoutWord(LandInputLayout::OneWidth);
    };
    // The two full-width rules differ in how the temporary width holds the permanent one.
    const char* kNoTemporary = "with one width a point there is no temporary width: both full-width rules read it alike";
    // Only the first entry spells out std::pair; it fixes the type of the braced entries, so
    // whichever entry stands first must keep it.
    for (const auto& [name, rule] : {std::pair{"Option11", LandWidthRule::RelativeFullWidths},
                                     {"Option12", LandWidthRule::HalfWidths}, {"Option13", LandWidthRule::AbsoluteFullWidths}}) {
      BoxControl<B> option = OptionControl<B, QString>(name, FieldOf<B>(&B::DistanceModeCode), word(LandWidthRuleWord(rule)));
      // With one width, Option11 and Option13 are unseen while Option12 still counts.
      if (rule != LandWidthRule::HalfWidths) option = std::move(option).unseenWhen(oneWidth, kNoTemporary);
      c.push_back(std::move(option));
    }
    for (const auto& [name, mode] :
         {std::pair{"Option6", LandDrawingMode::BothSidesTwoLines}, {"Option7", LandDrawingMode::LeftTwoLines},
          {"Option8", LandDrawingMode::RightTwoLines}, {"Option9", LandDrawingMode::BothSidesOneLine},
          {"Option10", LandDrawingMode::LeftOneLine}, {"Option16", LandDrawingMode::RightOneLine}}) {
      BoxControl<B> option = OptionControl<B, QString>(name, FieldOf<B>(&B::OutputFormatCode), word(LandDrawingModeWord(mode)));
      if (IsTwoLineMode(mode)) {
        option = std::move(option).unseenWhen(oneWidth, "a temporary line needs the second width: refused for a file of one");
      }
      c.push_back(std::move(option));
    }
    const char* kSpare = "待定义: an option without a layout, rule or drawing of its own";
    for (const char* name : {"Option3", "Option4", "Option5", "Option14", "Option15", "Option17", "Option18"}) {
      // These get a name and a reason but no field, so they never enter d.controls.
      d.notBoxes.emplace_back(name, kSpare);
    }
    return d;
  }();
  return declared;
}

}  // namespace velmora
