#include "rtksections/rtk_section_controls.h"

#include <QByteArray>

#include <optional>
#include <utility>

#include "rtksections/rtk_reader.h"
#include "rtksections/rtk_records.h"

namespace velmora {

const BoxControls<RtkExtractBoxes>& RtkExtractControls() {
  using B = RtkExtractBoxes;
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
    c.push_back(OptionControl<B, RtkCoordinateLayout>("Option3", FieldOf<B>(&B::layout), RtkCoordinateLayout::Zhd).unseenAlways(kLayout));
    c.push_back(OptionControl<B, RtkCoordinateLayout>("Option4", FieldOf<B>(&B::layout), RtkCoordinateLayout::Cass).unseenAlways(kLayout));
    // 改算模式, by their settings words.
    for (const auto& [name, code] : {std::pair{"Option5", "z_y_zhixian"}, {"Option6", "y_z_zhixian"}, {"Option9", "z_y_zhexian"},
                                     {"Option10", "y_z_zhexian"}, {"Option17", "auto"}, {"Option18", "zdy"}}) {
      BoxControl<B> mode = OptionControl<B, std::optional<RtkDirection>>(name, FieldOf<B>(&B::direction), RtkDirectionOf(QString::fromLatin1(code)));
      if (QByteArray(name) == "Option18") mode = std::move(mode).unseenAlways("名称待定: a mode without a rule for the distances, which OK refuses");
      c.push_back(std::move(mode));
    }
    // 服务于工程类别, by their category words ("zdy1": none).
    for (const auto& [name, code] : {std::pair{"Option21", "jsy"}, {"Option14", "dhd"}, {"Option11", "cgl"}, {"Option8", "hsy"},
                                     {"Option22", "gsy"}, {"Option19", "zdy1"}}) {
      c.push_back(OptionControl<B, QString>(name, FieldOf<B>(&B::category), QString::fromLatin1(code)));
    }
    c.push_back(OptionControl<B, RtkTarget>("Option15", FieldOf<B>(&B::target), RtkTarget::Ccl));
    c.push_back(OptionControl<B, RtkTarget>("Option16", FieldOf<B>(&B::target), RtkTarget::Djgd));
    c.push_back(OptionControl<B, bool>("Option7", FieldOf<B>(&B::vertical), false));
    c.push_back(OptionControl<B, bool>("Option20", FieldOf<B>(&B::vertical), true));
    return d;
  }();
  return declared;
}

const WindowModes& RtkExtractWindowModes() {
  static const WindowModes modes = {{"file_per_section", "Option2", "writer: a file each section"},
                                    {"append_to_one_file", "Option1", "writer: every section added to one file"}};
  return modes;
}

}  // namespace velmora
