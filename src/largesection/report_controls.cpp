/*
 * Builds the table that ties the controls of the report window to the fields of
 * LargeSectionReportBoxes they fill. The table is built on the first call, and later calls return
 * the same object by reference. Some entries carry an unseen mark, either for every case or under
 * a condition, together with the reason for it.
 */
#include "largesection/report_controls.h"

#include <iterator>
#include <string_view>
#include <tuple>

namespace velmora {

const BoxControls<LargeSectionReportBoxes>& LargeSectionReportControls() {
  using B = LargeSectionReportBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    c.push_back(TextControl<B>("Text1", FieldOf<B>(&B::SourceFileText)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text2", FieldOf<B>(&B::ReportFileText)).unseenAlways(kRowsFiles));
    // 桩号特征: standard stations, else sections counted in file order (非标准桩号 and the two
    // placeholders alike).
    c.push_back(OptionControl<B, bool>("Option1", FieldOf<B>(&B::standardStations), true));
    // These three buttons store false in the field where Option1 stores true, so the filled boxes
    // do not tell which of the three was chosen.
    for (const char* name : {"Option2", "Option3", "Option4"}) {
      c.push_back(OptionControl<B, bool>(name, FieldOf<B>(&B::standardStations), false)
                      .unseenAlways("the station form is the row's input: numbered sections are another file"));
    }
    c.push_back(TextControl<B>("Text4", FieldOf<B>(&B::StartStationText)).asStation());
    c.push_back(TextControl<B>("Text5", FieldOf<B>(&B::EndStationText)).asStation());
    c.push_back(TextControl<B>("Text3", FieldOf<B>(&B::ParameterCountText))
                    .unseenWhen([](const B& b) { return b.standardFile; },
                                "a standard file's records close with a method keyword: 附加参数 is not read"));
    c.push_back(SwitchControl<B>("Check9", FieldOf<B>(&B::standardFile))
                    .unseenAlways("the file's layout is the row's input: a .ccl read as the general file is another file"));
    // The columns, Check1 to Check8 in the report's order.
    static const char* const columns[] = {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check8"};
    // A column added to the boxes without a control name here, or the reverse, fails to compile.
    static_assert(std::size(columns) == std::tuple_size_v<decltype(B::columns)>);
    for (size_t i = 0; i < std::size(columns); ++i) {
      // The index is captured by value because the accessor is kept in the static table and is
      // called after the loop has ended.
      BoxControl<B> column = SwitchControl<B>(columns[i], [i](B& b) -> bool& { return b.columns[i]; });
      // 名称待定 (ZDY) has neither a title nor a point the report holds: ticked, it adds no field.
      if (kReportColumnCodes[i] == std::u16string_view(u"ZDY")) {
        column = std::move(column).unseenAlways("名称待定: the report has no title and no field for its code ZDY");
      }
      c.push_back(std::move(column));
    }
    return d;
  }();
  return declared;
}

}  // namespace velmora
