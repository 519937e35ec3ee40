#pragma once
// What the workers of the distance/elevation computation dialog `zhuanhuan` have in common: the start
// and end values of a run, the questions they share (station beyond the end, no zero point, repeated
// distance, the error summary of a section), the distance steps (intervals into positions, exchange
// sort, re-basing on the leftmost point) and the dispatch from the dialog's input form to its worker.
#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/distance_elevation_job.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_records.h"
#include "platform/window_modes.h"
#include "platform/ordered_run.h"
#include "platform/text_reader.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "fieldcalc/fieldcalc_state.h"

namespace velmora {

class ZhuanhuanPort;

// The nine input forms of the dialog, in the order of its options.
struct InputFormInfo {
  DistanceElevationForm form;
  const char* option;      // the dialog's option button
  const char16_t* caption;
  const char* code;        // MethodCode and line 4 of the settings file
  const char16_t* hint;    // status text a click on the option shows; nullptr for none
  const char16_t* filter;  // filter of the open dialog, "description|pattern|description|pattern..."
};
std::span<const InputFormInfo> DistanceElevationInputForms();
const InputFormInfo* FindInputForm(const QString& code);
const InputFormInfo& InputFormOf(DistanceElevationForm form);
// The dialog's modes: each input form (a reader of its own) by its code word, chosen by its option.
const WindowModes& DistanceElevationWindowModes();

// Title of the dialog's own messages.
QString ZhuanhuanTitle();

// The start and end values of a run.
// Standard stations: start = the start box by the signed rule (the text before its first "+" joined
// to the text after it, or with "-" the same negated: "0-050" -> -50; a prefix such as "K" dropped).
// End = the number of (the end text before its first "+" joined to the text after it).
// Non-standard stations: the numbers of the two texts (section ordinals), each read whole
// (RangeBoxValue).
// A standard start with neither "+" nor "-", or a standard end without "+", has no value: problem
// then holds the message that refuses it and focus names the box ("Text1" or "Text2"); so has a box
// whose number part is no number ("0+1O0", "1O"), refused by RangeBoxesRefusal's words.
struct StationRange {
  double start = 0;
  double end = 0;
  QString problem;
  QString focus;
};
StationRange DistanceElevationStationRange(StationKind kind, const QString& startText, const QString& endText);

// "<station> 当前桩号大于终点桩号<end>" (Abort/Retry/Ignore, "数据提示"). On Ignore the notice
// "忽略不能解决，返回重试" follows; the answer is returned either way.
Answer AskBeyondEndStation(Ui& ui, const QString& station, const QString& endText);
// "<station>  没有零点输入<tail>" (Abort/Retry/Ignore, critical, "数据提示").
Answer AskNoZeroPoint(Ui& ui, const QString& station, const QString& tail);
// "<station> 距离输入重复<distance>", the distance with a blank before it when not negative
// (Abort/Retry/Ignore, "数据提示").
Answer AskRepeatedDistance(Ui& ui, const QString& station, float distance, Icon icon = Icon::None);
// The error summary of a section with ignored errors: "<station>数据尚存错误 <count>处"
// (Abort/Retry/Ignore, information, "错误提示"). Ignore empties the count and lets the section be
// written; what Abort and Retry do is the worker's.
Answer AskErrorSummary(Ui& ui, const QString& station, int count);

// The checks of a section before its distances are worked: each question is answered Abort (end the
// run), Retry (end the run and go back to the dialog) or Ignore (the error is counted and the check
// goes on).
enum class CheckAnswer { Go, Abort, Retry };
// "没有零点输入" (AskNoZeroPoint with `tail`) when no point lies at distance 0 exactly.
CheckAnswer CheckZeroPoint(Ui& ui, const QString& station, const std::vector<SectionPoint>& points,
                           const QString& tail, int& errors);
// "距离输入重复" (AskRepeatedDistance) once for every pair of points i < j at equal distances. Each
// Ignore counts one error; with AskedAndIgnored every question shown counts one more (the horizontal,
// vertical and BEGIN data have always counted a repeat twice).
enum class RepeatCount { Ignored, AskedAndIgnored };
CheckAnswer CheckRepeatedDistances(Ui& ui, const QString& station, const std::vector<SectionPoint>& points,
                                   int& errors, RepeatCount count = RepeatCount::Ignored);

// "数据当前桩号 ：<station>" CR "点个数超过500，暂时超越能力！是否数据格式原则问题？" (OK, exclamation,
// " 横断数据计算提示"): a section holds more points than the dialog's workers keep (500).
constexpr int kDistanceElevationMaxPoints = 500;
void ShowTooManyPoints(Ui& ui, const QString& station);

// A section the file ends in the middle of (before the terminator that closes it, before its last
// elevation or before the points its header counts): "桩号 <station> 的断面数据不完整（<what>），文件已
// 结束，计算停止，没有写入任何文件。" CR the file read and the line it ends on (FileEndsMessage). The run writes nothing; the section is never
// announced as completed.
QString CutSectionMessage(const QString& station, const QString& what, const QString& fileName);

// The second formats the dialog's text workers write: every format of the dialog; not "czj" and
// "KSS", which the dialog does not offer. TakeOfferedSecondFormat shows the refusal
// (UnofferedSecondFormatMessage, naming the format's code word) for those.
bool OfferedSecondFormat(SecondFormat format);
QString UnofferedSecondFormatMessage(const QString& code);
bool TakeOfferedSecondFormat(Ui& ui, SecondFormat format);

// Intervals into positions, outward from the centre index k (1-based; k may be N + 1 when every
// distance was negative, and the missing right neighbour then counts as 0): for i = k-1 down to 1,
// d_i += d_(i+1); for i = k+1 to N, d_i += d_(i-1).
void AccumulateIntervals(std::vector<SectionPoint>& points, int k);
// Exchange sort by distance (for i < j, points i and j swap when d_i > d_j), as the field books have
// always been sorted; equal distances are not swapped with each other.
void ExchangeSortByDistance(std::vector<SectionPoint>& points);
// Distances from the first point: d_i = |d_i - d_1| at single precision, rounded half up to 0.01 (the
// whole part of 100 d + 0.5, divided by 100).
void RebaseOnFirstPoint(std::vector<SectionPoint>& points);
// The centre: the first point coded exactly "DX", else k (1 + the number of negative distances read)
// held within 1..N.
int CentreIndexOf(const std::vector<SectionPoint>& points, int k);

// The files a run of the dialog writes: the .ccl (unless the second format stands alone) and the
// second file with its profile file, all whole or nothing.
class SectionOutputs {
 public:
  // Refuses, with OutputIsInputMessage(), any output that names `input` (which the caller has opened
  // already), then creates the files. False, with the message shown and no output left open, when an
  // output is refused or cannot be created. cclName empty: no .ccl is written; second null: no second
  // file.
  bool open(const QString& cclName, std::unique_ptr<SecondFormatWriter> second, const SecondFormatNames& names,
            const QString& input, Ui& ui);
  void writeCcl(const SectionRecord& record, const CclStyle& style);
  // A record already formatted as WriteCclRecord writes it (whole lines).
  void writeCclBytes(const QByteArray& bytes) {
    if (!ccl_.isOpen()) return;
    ccl_.writeBytes(bytes);
    ++written_;
  }
  void writeSecond(const QString& station, const SectionRecord& record);
  SecondFormatWriter* second() { return second_.get(); }
  // Puts every file in place together (CommitAll), and `other`, a file of the run's own, with them;
  // false when one could not be stored whole, and then none is. A run ends with commit() only when it
  // succeeded. A run that wrote no section keeps no file either (wroteNothing()).
  bool commit(TextWriter* other = nullptr);
  // The last commit() found no section written and put nothing in place.
  bool wroteNothing() const { return nothing_; }
  // The message of a commit() that failed: the file that could not be written (`name` where no file
  // was named) and the files that already hold the new run (CommitFailedMessage).
  QString failedMessage(const QString& name) const;
  // Closes every file without keeping it: a refused or stopped run leaves the earlier files as they
  // were and no file beside them.
  void discard();

 private:
  TextWriter ccl_;
  std::unique_ptr<SecondFormatWriter> second_;
  qint64 written_ = 0;  // records handed to the files
  bool nothing_ = false;
  CommitFailure failure_;  // of the last commit()
};

// Opens the raw file job.InputFileName into `in`, then the outputs (SectionOutputs::open with
// job.SaveFileName): the raw file first, so that nothing is created before it is known to be readable.
// False after the message; nothing is left open.
bool OpenRunFiles(TextReader& in, SectionOutputs& out, const DistanceElevationJob& job,
                  std::unique_ptr<SecondFormatWriter> second, const SecondFormatNames& names, Ui& ui);
// The last message of a run whose files have been closed: `text` (OK, exclamation, `title`) when
// every output was written whole, else the message that the result file job.SaveFileName is
// incomplete.
void ShowRunEnd(Ui& ui, bool written, const DistanceElevationJob& job, const QString& text, const QString& title,
                const SectionOutputs& out);
// After a commit: true, with the run's one message shown (NothingToDoMessage naming the raw file and
// the range), when the run read no section in its range and so wrote nothing.
bool ShowNothingWritten(const SectionOutputs& out, const DistanceElevationJob& job, Ui& ui);
// A point's field of the distance/elevation books read whole (RawFieldNumber) as the single the
// section keeps; nullopt for a field the run refuses (PointFieldRefusal), never its leading digits.
// The bytes form reads the ASCII fields on their bytes and decodes only a field with other characters.
std::optional<float> PointFieldSingle(QStringView field, bool distance);
std::optional<float> PointFieldSingle(std::string_view field, bool distance);
// The stop of a run at a field PointFieldSingle refused (FieldRefusalText): "断面 <station> 的第 <point>
// 点<what>“<token>”不是数字，计算停止。" and its empty and out-of-range forms; point 0 names a field of the
// section's head ("断面 0+100 的实际高程“9x”不是数字，计算停止。").
QString PointFieldRefusal(const QString& station, int point, const QString& what, const QString& token);

// The closing text of the field books with a terminator and of the reclamation data:
// "间距、高程模式数据计算结束，存盘文件名<.ccl>" CR "终点桩号<end>"; its title is "全站仪数据计算窗口".
QString ComputationDoneText(const DistanceElevationJob& job);

// The OK button's dispatch: calls the worker of the job's input form (MethodCode).
void RunDistanceElevationWorker(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog,
                                const Parallelism& parallelism = {});

}  // namespace velmora
