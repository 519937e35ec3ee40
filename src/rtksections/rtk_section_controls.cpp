/*
 * Builds the tables that tie the controls of two RTK windows, the extraction and the one-step run,
 * to the fields of their box structs. An entry pairs a control's name with a member and, for an
 * option button, with the value it stands for. Marks on an entry give the reason why changing that
 * control does not show in the output, either in general or while a condition on the other boxes
 * holds. The mode list at the end names extraction buttons again, so it has to agree with the
 * first table.
 */
#include "rtksections/rtk_section_controls.h"

#include <QByteArray>

#include <optional>
#include <utility>
#include <vector>

#include "fieldcalc/section_layouts.h"

#include "rtksections/rtk_reader.h"
#include "rtksections/rtk_records.h"

namespace velmora {

const BoxControls<RtkExtractBoxes>& RtkExtractControls() {
  using B = RtkExtractBoxes;
  // The lambda runs once, on the first call, and later calls return the same table, so references
  // handed out stay valid until the program ends.
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::InputFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::OffsetLimitText))
                    .unseenAlways("the limit names the points off the section's line in a message, and writes no other bytes"));
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::ScaleText))
                    .unseenAlways("the preview's scale: the section is drawn on the window, no output reads it"));
    const char* kSaving = "the saving is the row's mode: one file for every section, or a file each";
    c.push_back(OptionControl<B, RtkSaving>("Option1", FieldOf<B>(&B::saveMode), RtkSaving::AppendToOneFile).unseenAlways(kSaving));
    c.push_back(OptionControl<B, RtkSaving>("Option2", FieldOf<B>(&B::saveMode), RtkSaving::FilePerSection).unseenAlways(kSaving));
    const char* kLayout = "the coordinate file's layout is the row's input: the other layout cannot read it";
    // The numbering runs against the enum's order: Option3 is Zhd and Option4 is Cass.
    c.push_back(OptionControl<B, RtkCoordinateLayout>("Option3", FieldOf<B>(&B::layout), RtkCoordinateLayout::Zhd).unseenAlways(kLayout));
    c.push_back(OptionControl<B, RtkCoordinateLayout>("Option4", FieldOf<B>(&B::layout), RtkCoordinateLayout::Cass).unseenAlways(kLayout));
    // 改算模式, by their settings words.
    for (const auto& [name, code] : {std::pair{"Option5", "z_y_zhixian"}, {"Option6", "y_z_zhixian"}, {"Option9", "z_y_zhexian"},
                                     {"Option10", "y_z_zhexian"}, {"Option17", "auto"}, {"Option18", "zdy"}}) {
      // RtkDirectionOf gives nullopt for a word it does not know, so a misspelt word here still
      // compiles and leaves the button standing for no mode. This window offers "zdy" but not
      // "mid"; the one-step window has it the other way round.
      BoxControl<B> mode = OptionControl<B, std::optional<RtkDirection>>(name, FieldOf<B>(&B::direction), RtkDirectionOf(QString::fromLatin1(code)));
      // `name` is a plain character pointer, so it is wrapped to compare the text; a bare == would
      // compare addresses.
      if (QByteArray(name) == "Option18") mode = std::move(mode).unseenAlways("名称待定: a mode without a rule for the distances, which OK refuses");
      c.push_back(std::move(mode));
    }
    // 服务于工程类别, by their category words ("zdy1": none).
    for (const auto& [name, code] : {std::pair{"Option21", "jsy"}, {"Option14", "dhd"}, {"Option11", "cgl"}, {"Option8", "hsy"},
                                     {"Option22", "gsy"}, {"Option19", "zdy1"}}) {
      // These words are fixed here, while the one-step window fills its list from the layout
      // registry. A category added to the registry appears there by itself but needs a button in
      // this list.
      c.push_back(OptionControl<B, QString>(name, FieldOf<B>(&B::category), QString::fromLatin1(code)));
    }
    // No button stands for Zd, because the single profile belongs to the one-step run.
    c.push_back(OptionControl<B, RtkTarget>("Option15", FieldOf<B>(&B::target), RtkTarget::Ccl));
    c.push_back(OptionControl<B, RtkTarget>("Option16", FieldOf<B>(&B::target), RtkTarget::Djgd));
    c.push_back(OptionControl<B, bool>("Option7", FieldOf<B>(&B::vertical), false));
    c.push_back(OptionControl<B, bool>("Option20", FieldOf<B>(&B::vertical), true));
    return d;
  }();
  return declared;
}

const BoxControls<RtkOneStepBoxes>& RtkOneStepControls() {
  using B = RtkOneStepBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::InputFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    // Unlike the extraction's limit in metres, this one is an angle in degrees that the distance
    // correction uses, so it counts as unseen just while offsetCorrection is off.
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::OffsetLimitText))
                    .otherTexts({"0.5", "3"})
                    .unseenWhen([](const B& b) { return !b.offsetCorrection; },
                                "点位偏移进行改正 cleared: the limit angle is not read"));
    // `target` is optional, and an empty optional compares unequal to Zd, so the start station is
    // also unseen when no target is chosen.
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::StartStationText))
                    .otherTexts({"1+000", "0+500"})
                    .unseenWhen([](const B& b) { return b.target != RtkTarget::Zd; },
                                "the profile's start: read by the single profile (单一纵断) alone, disabled otherwise"));
    c.push_back(TextControl<B>("Text5", FieldOf<B>(&B::DepthToleranceText))
                    .otherTexts({"5", "20"})
                    .unseenWhen(
                        [](const B& b) {
                          // Both inequalities must hold: "saveWaterDeep" differs from both words,
                          // so the tolerance is unseen, while "zhijieJS" fails the first test and
                          // keeps it seen. With || the condition would be true for any word.
                          return b.WaterDepthMode != WaterDepthWord(WaterDepthHandling::Direct) &&
                                 b.WaterDepthMode != WaterDepthWord(WaterDepthHandling::FromSurface);
                        },
                        "the water depth is not worked into the elevations: 加减高度限差 is not read"));
    // 改算模式, by their settings words.
    for (const auto& [name, code] : {std::pair{"Option3", "z_y_zhixian"}, {"Option4", "y_z_zhixian"}, {"Option12", "z_y_zhexian"},
                                     {"Option13", "y_z_zhexian"}, {"Option5", "auto"}, {"Option20", "mid"}}) {
      // Button numbers do not carry over between the windows: Option3 is a direction here and a
      // file layout in the extraction.
      c.push_back(OptionControl<B, std::optional<RtkDirection>>(name, FieldOf<B>(&B::direction), RtkDirectionOf(QString::fromLatin1(code))));
    }
    c.push_back(OptionControl<B, bool>("Option14", FieldOf<B>(&B::vertical), false));
    c.push_back(OptionControl<B, bool>("Option15", FieldOf<B>(&B::vertical), true));
    const char* kTarget = "the target is the row's mode: each writes files of its own";
    c.push_back(OptionControl<B, std::optional<RtkTarget>>("Option16", FieldOf<B>(&B::target), RtkTarget::Ccl).unseenAlways(kTarget));
    c.push_back(OptionControl<B, std::optional<RtkTarget>>("Option17", FieldOf<B>(&B::target), RtkTarget::Djgd).unseenAlways(kTarget));
    c.push_back(OptionControl<B, std::optional<RtkTarget>>("Option18", FieldOf<B>(&B::target), RtkTarget::Zd).unseenAlways(kTarget));
    // nullopt is this button's own value, which is why the target is an optional here and a plain
    // RtkTarget in the extraction.
    c.push_back(OptionControl<B, std::optional<RtkTarget>>("Option19", FieldOf<B>(&B::target), std::nullopt)
                    .unseenAlways("名称待定: a target no writer writes, which OK refuses"));
    c.push_back(SwitchControl<B>("Check1", FieldOf<B>(&B::offsetCorrection)));
    c.push_back(SwitchControl<B>("Check2", FieldOf<B>(&B::headerMode))
                    .unseenWhen([](const B& b) { return b.direction == RtkDirection::Mid; },
                                "自中桩向两端 opens each section at its header line: OK refuses the box cleared"));
    c.push_back(SwitchControl<B>("Check3", FieldOf<B>(&B::headerIsCentre)));
    // 水深数据计算方式, by their settings words.
    for (const auto& [name, handling] : {std::pair{"Option31", WaterDepthHandling::Direct}, {"Option32", WaterDepthHandling::Kept},
                                         {"Option33", WaterDepthHandling::Ignored}, {"Option34", WaterDepthHandling::FromSurface}}) {
      // The field holds the settings word, not the enum, so conditions on it, such as the one for
      // Text5, must compare through WaterDepthWord.
      c.push_back(OptionControl<B, QString>(name, FieldOf<B>(&B::WaterDepthMode), WaterDepthWord(handling)));
    }
    // 数据服务领域: the registry's categories in its order.
    std::vector<QString> categories;
    for (const LayoutChoice* choice : LayoutChoicesOf(LayoutTool::RtkOneStep)) categories.push_back(QString::fromLatin1(choice->code));
    c.push_back(EntryControl<B, QString>("Combo1", FieldOf<B>(&B::category), std::move(categories)));
    // These three have no entry among the controls above; they are listed with the reason they are
    // tied to no field.
    d.notBoxes = {{"Option1", "源数据类型: kept with the window's settings; the one reader takes the CASS points"},
                  {"Option2", "源数据类型 名称待定: kept with the window's settings; no run reads it"},
                  {"Check4", "名称待定: a box no run reads"}};
    return d;
  }();
  return declared;
}

const WindowModes& RtkExtractWindowModes() {
  // The button names must match the extraction table, where Option2 is FilePerSection and Option1
  // is AppendToOneFile. If those buttons are renumbered, change both places together.
  static const WindowModes modes = {{"file_per_section", "Option2", "writer: a file each section"},
                                    {"append_to_one_file", "Option1", "writer: every section added to one file"}};
  return modes;
}

}  // namespace velmora
