/*
 * Ties the named controls of three RTK windows (conversion, merge, check) to the fields of their
 * box structs. Each function builds its table on the first call and returns that same constant
 * table afterwards, so window and tools work from one declaration. A name given here must match
 * the widget's object name, and a control marked unseen carries the reason. The conversion's modes
 * at the end name the options declared for it above.
 */
#include "rtkcheck/rtk_controls.h"

#include <optional>
#include <utility>
#include <vector>

#include "fieldcalc/section_layouts.h"
#include "rtksections/rtk_records.h"

namespace velmora {

const BoxControls<RtkConversionBoxes>& RtkConversionControls() {
  using B = RtkConversionBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::InputFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::SaveFileName)).unseenAlways(kRowsFiles));
    const char* kSaving = "the saving is the row's mode: 固定 adds to the files 单一 writes anew";
    // Both options write the one field saving, each with its own value. RtkConversionWindowModes
    // repeats this pairing by option name and must change with it.
    c.push_back(OptionControl<B, RtkListSaving>("Option1", FieldOf<B>(&B::saving), RtkListSaving::Appending).unseenAlways(kSaving));
    c.push_back(OptionControl<B, RtkListSaving>("Option2", FieldOf<B>(&B::saving), RtkListSaving::Single).unseenAlways(kSaving));
    // 数据服务工程领域: the registry's categories in its order.
    std::vector<QString> categories;
    // The window fills Combo1 from the same LayoutChoicesOf call, so entry i of the box and code i
    // here mean the same category. Sorting or filtering one side alone would pair a caption with
    // another category's code.
    for (const LayoutChoice* choice : LayoutChoicesOf(LayoutTool::RtkConversion)) categories.push_back(QString::fromLatin1(choice->code));
    c.push_back(EntryControl<B, QString>("Combo1", FieldOf<B>(&B::category), std::move(categories)));
    for (const auto& [name, handling] : {std::pair{"Option19", WaterDepthHandling::FromSurface}, {"Option20", WaterDepthHandling::Direct},
                                         {"Option21", WaterDepthHandling::Ignored}}) {
      c.push_back(OptionControl<B, QString>(name, FieldOf<B>(&B::WaterDepthMode), WaterDepthWord(handling)));
    }
    // The test compares with the same WaterDepthWord value that the Option21 entry above stores,
    // so both follow if the word changes.
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::DepthToleranceText))
                    .otherTexts({"5", "20"})
                    .unseenWhen([](const B& b) { return b.WaterDepthMode == WaterDepthWord(WaterDepthHandling::Ignored); },
                                "水深代码 not considered: 加减高度差值 is not read"));
    return d;
  }();
  return declared;
}

const BoxControls<RtkMergeBoxes>& RtkMergeControls() {
  using B = RtkMergeBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::InputFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::SecondFileName)).unseenAlways(kRowsFiles));
    // MakeRtkMergeJob trims this name before threeFiles() looks at it, so a box holding just
    // blanks still gives a merge of two files.
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::ThirdFileName))
                    .unseenAlways("the files: a third file named is the row's mode (three_files)"));
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::DataFileName)).unseenAlways(kRowsFiles));
    return d;
  }();
  return declared;
}

const BoxControls<RtkCheckBoxes>& RtkCheckControls() {
  using B = RtkCheckBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    // A check writes no file: what its boxes change is what it tells and draws.
    const char* kTells = "a check writes no file: the box changes what it tells and draws, not bytes";
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::DataFileName)).unseenAlways(kRowsFiles));
    for (const auto& [name, field] : {std::pair{"Text2", &B::StartStationText}, {"Text3", &B::EndStationText},
                                      {"Text4", &B::OffsetLimitText}, {"Text5", &B::ScaleText}, {"Text6", &B::DepthToleranceText}}) {
      c.push_back(TextControl<B>(name, FieldOf<B>(field)).unseenAlways(kTells));
    }
    // 改算模式, by their settings words.
    for (const auto& [name, code] : {std::pair{"Option1", "auto"}, {"Option2", "z_y_zhixian"}, {"Option3", "y_z_zhixian"},
                                     {"Option4", "z_y_zhexian"}, {"Option5", "y_z_zhexian"}, {"Option8", "mid"}}) {
      // These options share the one field direction. The numbers jump from Option5 to Option8
      // because Option6 and Option7 stand in notBoxes below.
      c.push_back(OptionControl<B, std::optional<RtkDirection>>(name, FieldOf<B>(&B::direction), RtkDirectionOf(QString::fromLatin1(code)))
                      .unseenAlways(kTells));
    }
    // The requirements; a grayed box reads as cleared.
    for (const auto& [name, field] : {std::pair{"Check1", &B::requireLeftEnd}, {"Check2", &B::requireRightEnd},
                                      {"Check3", &B::requireCentre}, {"Check4", &B::requireDitch}, {"Check5", &B::fit},
                                      {"Check7", &B::headerMode}, {"Check8", &B::headerIsCentre}}) {
      c.push_back(SwitchControl<B>(name, FieldOf<B>(field)).unseenAlways(kTells));
    }
    // Controls that fill no field of the boxes, each with its reason. They account for the gaps in
    // the numbering above, such as Check6 between Check5 and Check7.
    d.notBoxes = {{"Check6", "自定义2: kept with the window's settings; no check reads it"},
                  {"Option6", "源数据类型: kept with the window's settings; the one reader takes the CASS points"},
                  {"Option7", "源数据类型 zdy: kept with the window's settings; no check reads it"}};
    return d;
  }();
  return declared;
}

const WindowModes& RtkConversionWindowModes() {
  static const WindowModes modes = {{"single", "Option2", "writer: the outputs written anew"},
                                    {"appending", "Option1", "writer: the sections added to the files there"}};
  return modes;
}

}  // namespace velmora
