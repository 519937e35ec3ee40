#pragma once
// The multi-point zone change: point files (cg, cb, RTK, CASS, .cor) from the zone of a first central
// meridian into the zone of a second one, with the .hdb report.
#include <QString>

#include <optional>

#include "platform/box_bounds.h"
#include "platform/ordered_run.h"
#include "platform/window_job.h"
#include "platform/window_modes.h"

namespace velmora {

class Ui;

// What the engines do to their dialog `hdddjs`.
class ZoneChangePort {
 public:
  virtual ~ZoneChangePort() = default;
  virtual void hideDialog() = 0;
  virtual void showDialog() = 0;
  // Empty the input and output boxes Text7 and Text8.
  virtual void clearFileBoxes() = 0;
};

// The zone change window's choices: the engine (1954 pocket series, 1954 or 1980 numeric), the input
// layout (N, E "cg"; N, E, H "cb"; RTK; CASS; the .cor points "COR") and the rows written (None: a
// code the settings held that no option carries).
enum class ZoneSystem { Series54, Numeric54, Numeric80 };
enum class ZoneLayout { Cg, Cb, Rtk, Cass, Cor, None };
enum class ZoneRows { Cg, Cb, Cass, Rtk, None };

// The zone change window (hdddjs) as the user left it: the meridians (Text1, Text2), the zone widths
// (Text5, Text6), the input (Text7) and output (Text8) as typed; the engine (none selected: nothing
// runs), the y mode, the layouts (of the option selected, or as the settings gave them), whether the
// .cor input (Option2) and the .cor output (Option6) are selected, and the report.
// The zone change window's modes: its five readers, five writers, three engines, and the run with its
// report or without.
const WindowModes& MultiZoneWindowModes();

struct MultiZoneBoxes {
  QString CentralMeridianText, SecondCentralMeridianText, FirstZoneWidthText, SecondZoneWidthText;
  QString InputFileName, SaveFileName;
  std::optional<ZoneSystem> system;
  bool yWith500km = true;
  ZoneLayout layout = ZoneLayout::Cass;
  ZoneRows rows = ZoneRows::Cass;
  bool corInput = false, corOutput = false;
  bool report = false;
};

// A zone change run: the files (ReportFileName empty: no report; named beside the input by
// ZoneChangeReportName), the meridians as typed (ddd.mmss; degrees for .cor), the widths, the y mode
// and the layouts.
struct MultiZoneJob {
  QString InputFileName;
  QString ConverterOptionText;  // the output
  QString ReportFileName;
  double CentralMeridian = 0, SecondCentralMeridian = 0, FirstZoneWidth = 0, SecondZoneWidth = 0;
  bool yWith500km = true;
  std::optional<ZoneSystem> system;
  ZoneLayout InputLayoutCode = ZoneLayout::Cass;
  ZoneRows OutputLayoutCode = ZoneRows::Cass;
};

// The window's boxes with their domains at the window's other boxes: the meridians of both zones,
// within ±180°; where the y written carries the second zone's number (.cor) and its width typed is 3
// or 6, the second meridian one of that width's zones (BoxBounds::step; a first meridian of the
// project's own choosing stays allowed, and so does any meridian of another width or layout).
std::vector<BoundedBox<MultiZoneBoxes>> MultiZoneBoundedBoxes(const MultiZoneBoxes& boxes = {});

// The window's job function: the meridians sound and not 0, the widths numbers and typed, an input
// named, the output not the input, no .cor output of other input, .cor input by the series only, and
// where the y written carries the zone number (.cor) a second zone that has one (ZoneNumberFault).
Made<MultiZoneJob> MakeMultiZoneJob(const MultiZoneBoxes& boxes);

// The engines, over the runs they share. The count of points when the run ended normally.
// The series of 1954 (pocket-computer formulas) on cg, cb, RTK and CASS points:
std::optional<int> ZoneChangeMultiSeries54(const MultiZoneJob& job, Ui& ui, ZoneChangePort& dialog,
                                           const Parallelism& parallelism = {});
// The series on .cor points, meridians in degrees as typed; no report:
std::optional<int> ZoneChangeMultiCor(const MultiZoneJob& job, Ui& ui, ZoneChangePort& dialog);
// The numeric formulas of 1954 and of 1980 (a .cor input refused):
std::optional<int> ZoneChangeMulti54(const MultiZoneJob& job, Ui& ui, ZoneChangePort& dialog,
                                     const Parallelism& parallelism = {});
std::optional<int> ZoneChangeMulti80(const MultiZoneJob& job, Ui& ui, ZoneChangePort& dialog,
                                     const Parallelism& parallelism = {});
// The engine the window runs for `job`'s system and input: ZoneChangeMultiCor for .cor input to the
// series, none without a system.
std::optional<int> ChangeZoneOfFile(const MultiZoneJob& job, Ui& ui, ZoneChangePort& dialog,
                                    const Parallelism& parallelism = {});

inline const QString kMultiZoneTitle = QStringLiteral("多点换带计算");

// The dialog's names: the proposed output of a CASS input ("<base>(<second meridian box>).dat") and
// the report ("<base>(多点换带报告).hdb" beside the input, the ending of its file name cut).
QString ZoneChangeOutputProposal(const QString& input, const QString& secondMeridianBox);
QString ZoneChangeReportName(const QString& input);
// The zone offset of a zone of width w with meridian m (degrees as typed): 6: ((m + 3)/6)·10⁶ +
// 500000; 3: (m/3)·10⁶ + 500000; otherwise 0.
double ZoneOffset(double width, double meridian);
// How a refusal names the meridians of a zone width, as typed: "6°带的中央子午线".
QString ZoneMeridianNamed(const QString& widthText);
// The refusal of a second zone whose zone number the output's y would carry but which has none: a
// width of 6 whose (m + 3)/6, or of 3 whose m/3, is not whole, the width and meridian quoted as typed
// ("第二带子午线120不是6°带的中央子午线，带号20.5不是整数，无法写成带号，请检查第二带子午线或所换带！");
// empty for a sound zone and for any other width (no zone number is carried).
QString ZoneNumberFault(const QString& widthText, double width, const QString& meridianText, double meridian);

// The .cor points come in groups: a line holding "$" heads each, its second blank-separated field the
// count of point lines that follow it ("879 2 0 $1": two). The zone change and the rotation read it
// alike. The count a header gives (nullopt when its second field is missing or no number).
std::optional<double> CorGroupCount(QStringView header);
// A group the file `fileName` ends inside (fewer point lines than its header counts), named by its
// header, then where the file ends (WithFileEnd).
QString CorGroupCutMessage(QStringView header, const QString& fileName);
// A .cor point line holds its name, E, N, H and the fields after them: the coordinate conversion
// writes four ("5 E N H 1 1 0 0"), other programs as few as two. A line of more blank-separated fields
// than eight (a name holding a blank, "P 1"), read on, would be read one field shifted and move the
// point, and a line of five has no rest: the readers of the layout refuse both, "点行有 9 项，多于
// *.cor格式的 8 项（点名中不能有空格），检查数据：<line>" or "点行有 5 项，少于*.cor格式的 6 项（…），检查
// 数据：<line>"; a line that starts with a blank has no name ("点行没有点名，检查数据：<line>"). A
// line of fewer than five fields is left to the readers' cut, which names the blank it
// lacks. Empty for a line of the layout.
QString CorPointLineFault(QStringView line);

}  // namespace velmora
