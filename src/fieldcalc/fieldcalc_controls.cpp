/*
 * Ties the named controls of two windows to the fields of their boxes, one table a window. A text
 * control is paired with the field that takes its text, an option with a field and the one value
 * it stands for, so options that share a field are the choices of one group. Each table is built
 * at the first call and handed out by constant reference from then on, so callers share one
 * unchanging list.
 */
#include "fieldcalc/fieldcalc_controls.h"

#include <optional>
#include <utility>

#include "fieldcalc/second_formats.h"

namespace velmora {
namespace {

constexpr const char* kSecondFormat = "the second format is the row's mode: each writes a file of its own";
constexpr const char* kNoFormat = "名称待定 names no format: OK refuses it";

}  // namespace

const BoxControls<LevelSectionsBoxes>& LevelSectionsControls() {
  using B = LevelSectionsBoxes;
  // A function-local static: the lambda runs once, even when threads call together, and the
  // reference returned stays valid between calls.
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::RawFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    c.push_back(OptionControl<B, StationKind>("Option10", FieldOf<B>(&B::StationKindCode), StationKind::Standard));
    c.push_back(OptionControl<B, StationKind>("Option11", FieldOf<B>(&B::StationKindCode), StationKind::Numbered)
                    .unseenAlways(kNumberedStations));
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::StartStationText)).asStation());
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::EndStationText)).asStation());
    c.push_back(OptionControl<B, DistanceMode>("Option8", FieldOf<B>(&B::DistanceModeCode), DistanceMode::Cumulative));
    c.push_back(OptionControl<B, DistanceMode>("Option9", FieldOf<B>(&B::DistanceModeCode), DistanceMode::Intervals));
    // Only the first entry spells out std::pair: it gives the list its element type, and the bare
    // braces after it convert to that.
    for (const auto& [name, unit] : {std::pair{"Option5", ReadingUnit::Metre}, {"Option6", ReadingUnit::Centimetre},
                                     {"Option7", ReadingUnit::Millimetre}}) {
      c.push_back(OptionControl<B, ReadingUnit>(name, FieldOf<B>(&B::ReadingUnitCode), unit));
    }
    for (const LevelSectionsFormatOption& f : LevelSectionsFormatOptions()) {
      // The option list gives a control name and a layout; the format is looked up through the
      // code of that layout's SecondFormat use, so no format is spelled out here.
      const std::optional<SecondFormat> format = SecondFormatForCode(QString::fromLatin1(UseOf(LayoutTool::SecondFormat, f.layout)->code));
      c.push_back(OptionControl<B, std::optional<SecondFormat>>(f.option, FieldOf<B>(&B::OutputFormatCode), format)
                      .unseenAlways(kSecondFormat));
    }
    // The field holds an optional so that this choice can be the empty value, apart from every
    // real format.
    c.push_back(OptionControl<B, std::optional<SecondFormat>>("Option16", FieldOf<B>(&B::OutputFormatCode), std::nullopt)
                    .unseenAlways(kNoFormat));
    return d;
  }();
  return declared;
}

const BoxControls<HeightDiffBoxes>& HeightDiffControls() {
  using B = HeightDiffBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::RawFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    // The range boxes are Text2 and Text3 here but Text1 and Text2 in the levelling window.
    // MakeHeightDiffJob names these two in its refusals, so the names must agree.
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::StartStationText)).asStation());
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::EndStationText)).asStation());
    // The numbers run against the units: Option3 is metres, Option1 millimetres.
    for (const auto& [name, unit] : {std::pair{"Option3", ReadingUnit::Metre}, {"Option2", ReadingUnit::Centimetre},
                                     {"Option1", ReadingUnit::Millimetre}}) {
      c.push_back(OptionControl<B, ReadingUnit>(name, FieldOf<B>(&B::ReadingUnitCode), unit));
    }
    return d;
  }();
  return declared;
}

}  // namespace velmora
