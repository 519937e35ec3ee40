#pragma once
// The controls the cross-section drawing windows (hdcad, gzhdcad) name alike and the fields of their
// Boxes they fill (platform/box_controls.h): the file boxes, station form and station boxes of their head and the twelve
// boxes of "图形参数" with the paper's size. Each window's declaration adds its own switches and options.
#include <array>

#include "drawing/drawing_job.h"
#include "platform/box_controls.h"

namespace velmora {

template <class Boxes>
void AddSectionDrawingHead(std::vector<BoxControl<Boxes>>& c) {
  using B = SectionDrawingBoxes;
  c.push_back(TextControl<Boxes>("Text16", FieldOf<Boxes>(&B::SourceFileText))
                  .unseenAlways(kRowsFiles));
  c.push_back(TextControl<Boxes>("Text17", FieldOf<Boxes>(&B::DxfFileText))
                  .unseenAlways(kRowsFiles));
  c.push_back(OptionControl<Boxes, QString>("Option11", FieldOf<Boxes>(&B::StationKindFlag), QStringLiteral("y")));
  c.push_back(OptionControl<Boxes, QString>("Option12", FieldOf<Boxes>(&B::StationKindFlag), QStringLiteral("n"))
                  .unseenAlways("the station form is the row's mode: stations of another form are another input"));
  c.push_back(TextControl<Boxes>("Text1", FieldOf<Boxes>(&B::StartStationText)).asStation());
  c.push_back(TextControl<Boxes>("Text2", FieldOf<Boxes>(&B::EndStationText)).asStation());
}

// "图形参数" and the paper's size boxes; 参数个数 is read where `parametersRead` holds.
template <class Boxes>
void AddSheetGrid(std::vector<BoxControl<Boxes>>& c, std::function<bool(const Boxes&)> parametersRead) {
  using B = SectionDrawingBoxes;
  using S = SheetBoxes;
  const auto sheet = [](QString S::*m) { return FieldOf<Boxes>(&B::sheet, m); };
  c.push_back(TextControl<Boxes>("Text3", sheet(&S::PageRowsText)).otherTexts({"1", "3"}));
  c.push_back(TextControl<Boxes>("Text6", sheet(&S::PageColumnsText)).otherTexts({"1", "3"}));
  c.push_back(TextControl<Boxes>("Text4", sheet(&S::VerticalScaleText)).otherTexts({"150", "250"}));
  c.push_back(TextControl<Boxes>("Text7", sheet(&S::HorizontalScaleText)).otherTexts({"150", "250"}));
  c.push_back(TextControl<Boxes>("Text5", sheet(&S::SectionsPerSheetText)).otherTexts({"1", "3"}));
  c.push_back(TextControl<Boxes>("Text8", sheet(&S::CentreOffsetText)).otherTexts({"-1", "1"}));
  c.push_back(TextControl<Boxes>("Text9", sheet(&S::TotalPagesText))
                  .unseenWhen([](const Boxes& b) { return !b.sheet.typedTotal; },
                              "默认图数 ticked: the run counts the pages and the box is disabled"));
  c.push_back(TextControl<Boxes>("Text10", sheet(&S::PageNumberText)).otherTexts({"2", "3"}));
  c.push_back(TextControl<Boxes>("Text14", sheet(&S::SketchStripWidthText))
                  .otherTexts({"30", "25"})
                  .unseenWhen([](const Boxes& b) { return !b.sketchStrip; }, "绘制略图 cleared: no strip is drawn"));
  c.push_back(TextControl<Boxes>("Text18", sheet(&S::BaseRaiseText)).otherTexts({"0", "2"}));
  c.push_back(TextControl<Boxes>("Text12", sheet(&S::ParameterCountText))
                  .unseenWhen([parametersRead](const Boxes& b) { return !parametersRead(b); }, kNoParametersRead));
  c.push_back(TextControl<Boxes>("Text15", FieldOf<Boxes>(&B::SurveyDateText))
                  .otherTexts({"2020.01", "2021.02"})
                  .unseenWhen([](const Boxes& b) { return !b.titleBlock; }, "绘制图签 cleared: no title block shows the date"));
  for (const auto& [name, field] : {std::pair{"Text19", &S::PaperWidthText}, std::pair{"Text20", &S::PaperHeightText}}) {
    c.push_back(TextControl<Boxes>(name, sheet(field))
                    .otherTexts({"50", "60"})
                    .unseenWhen([](const Boxes& b) { return b.sheet.PaperName != QLatin1String("zdy"); },
                                "a paper of the list: its size boxes are not read"));
  }
}

// 绘比较图 (its object name differs between the windows) and the three orientation groups, given by the
// object names of their options: the first the flow relation, then left and right, then the side.
template <class Boxes>
void AddCompareAndOrientation(std::vector<BoxControl<Boxes>>& c, const char* compareSwitch,
                              const std::array<const char*, 3>& flow, const std::array<const char*, 3>& leftRight,
                              const std::array<const char*, 3>& side) {
  using B = SectionDrawingBoxes;
  c.push_back(SwitchControl<Boxes>(compareSwitch, FieldOf<Boxes>(&B::compare))
                  .unseenWhen([](const Boxes& b) { return b.comparison.SecondFileName.isEmpty(); },
                              "no second file chosen in bjwjm: a comparison needs one (the compare rows draw it)"));
  using F = FlowRelationKind;
  using L = LeftRightBasisKind;
  using S = SideBasisKind;
  AddChoices<Boxes, F>(c, FieldOf<Boxes>(&B::FlowRelationCode),
                       {{flow[0], F::WithFlow}, {flow[1], F::AgainstFlow}, {flow[2], F::NotJudged}});
  AddChoices<Boxes, L>(c, FieldOf<Boxes>(&B::LeftRightBasis),
                       {{leftRight[0], L::ByTravel}, {leftRight[1], L::ByFlow}, {leftRight[2], L::NotJudged}});
  AddChoices<Boxes, S>(c, FieldOf<Boxes>(&B::SideBasisCode), {{side[0], S::Left}, {side[1], S::Right}, {side[2], S::NotJudged}});
}

// 默认图数 cleared, the total typed into the box it enables; ticked, the box emptied (OK refuses a total
// typed beside a counted one).
template <class Boxes>
void TypedTotalAlongside(Boxes& b, bool counted) {
  b.sheet.TotalPagesText = counted ? QString() : QStringLiteral("9");
}

// An option group of three choices of `Kind` into `field`.
template <class Boxes, class Kind>
void AddChoices(std::vector<BoxControl<Boxes>>& c, BoxField<Boxes, Kind> field,
                std::initializer_list<std::pair<const char*, Kind>> options) {
  for (const auto& [name, kind] : options) c.push_back(OptionControl<Boxes, Kind>(name, field, kind));
}

}  // namespace velmora
