#pragma once
// What the transformation workers share: the code split with its vocabulary lookup, the point codes
// of a record with their question, and the texts of a record cut short and of a run past its end.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

#include "fieldcalc/section_reader.h"
#include "fieldcalc/section_records.h"

#include "platform/file_messages.h"
#include "platform/ui_port.h"
#include "platform/window_job.h"
#include "transform/transform_state.h"

namespace velmora {


// Splits the feature code off `token` in place (the splitter's own notices shown) and looks it up;
// `code` receives the split-off code ("shuzi" for a plain number). True when the vocabulary knows it.
bool SplitAndKnow(TransformState state, Ui& ui, QString& token, QString& code);
// True when the last character of `label` is one of "0" to "9": the splitter leaves it whole, with
// the class "shuzi". Read through a const view (QString::back() would copy a shared string).
inline bool EndsInDigit(const QString& label) {
  const char16_t last = label.isEmpty() ? u'\0' : label.constData()[label.size() - 1].unicode();
  return last >= u'0' && last <= u'9';
}

// Sets a point's code, leaving the string alone when it holds that code already: a record read on a
// worker thread is cheaper compared here than written to.
inline void SetCode(QString& to, const QString& code) {
  if (to != code) to = code;
}

// Lines a worker formatted lead with the station as read (its first `readBytes` bytes); where the
// run split a code off the station, they lead with the station as split instead.
void LeadWithStation(QByteArray& line, const QString& station, qsizetype readBytes);

// The trailer values a transformation writes back as numbers, each read whole: the first value of a
// depth keyword (SZY, SZY_GL, SJJGC: the centre elevation or the depth), and with `everyValue` every
// value of a keyword whose values are not texts (the merge writes them all as numbers). Such a value
// that is no number ("x", "10O.5", "", "nan") was written as 0 or as its leading digits, and one beyond
// a single's range as "inf"; the refusal names the section, the keyword and the value as read:
// "断面 0+100 的 SZY_GL 第 1 个值“x”不是数字". Empty when every such value is a number.
QString TrailerNumbersRefusal(const SectionRecord& record, const QString& station, bool everyValue);

// The distance of a point's label the section reader has passed: a number, or a number followed by a
// code of the vocabulary ("0hz", " 26ZDM"), read as the number before its code (CodedFieldNumber), at
// the double precision of the label's text rather than the single the record holds. A label no reader
// passed gives NaN. `scratch` holds a decoded label of GBK.
double PassedLabelDistance(std::string_view labelBytes, QString& scratch);
double PassedLabelDistance(QStringView label);

// The message of a record that ends with the file `fileName`, naming where the file ends.
QString CutShortText(const QString& station, const QString& fileName);

// The codes of a record's points, split off their labels as read (upper-cased, empty for a plain
// number); an unknown code asks `label --- code` under `title` (Abort, Retry, Ignore). False when the
// answer ends the run.
bool LabelCodes(TransformState state, Ui& ui, SectionRecord& record, const QStringList& labels, const QString& title);
// The same for a record read ahead with its label bytes kept: only the labels that may carry a code
// and the last one (which leaves the splitter's state) are decoded and looked at.
bool LabelCodes(TransformState state, Ui& ui, ParsedSection& read, const QString& title);
// For a tool that copies labels as read (the elevation shift, the renumbering): a label holding a
// stray control byte is asked about as an undefined code (`UndefinedCodeText`, naming `station` and
// the point, counted from 1); its codes of letters are the user's own and copied without a word.
// True when the label has no such byte or the answer lets it through (the copy then leaves the byte
// out); false when the answer ends the run.
bool StrayBytesLetThrough(TransformState state, Ui& ui, const QString& label, const QString& station, int point,
                          const QString& title);


// "无法打开文件：…" under `title` when `name` is no readable file (a dialog's check before it closes);
// true when it can be read.
bool InputReadable(Ui& ui, const QString& name, const QString& title);

// The refusal of an empty end box: the end station, or with numbered sections their number.
QString EndBoxMissingText(bool standardStations);

// The refusal of a marker record ("0+025, PP": an added point or a structure, no points) by a
// transformation whose output cannot hold one: "断面 0+025 是标记记录（PP），<what>不能保存标记记录，<stop>"
// (`stop` the run's own end words, "转换停止。"). A transformation whose output holds markers carries
// them over as read instead; none leaves one out unsaid.
QString MarkerNotHeldText(const QString& station, const QString& markerToken, const QString& what, const QString& stop);

// The line of a marker record as the transformations carry it over: its station and marker as read,
// "0+025,PP" CR LF.
void AppendMarkerLine(QByteArray& out, const SectionRecord& r);

// "终点桩号输入有问题" with the current station and the end text, as every transformation shows it.
QString EndStationErrorText(const QString& current, const QString& end);

// The range boxes of a transformation's window read once, by value, by its job function (the runs read
// them only after opening their files and asking to replace the output): the words of
// RangeBoxesRefusal (NumberedRangeBoxesRefusal with numbered sections) under `title`, or nothing with
// both values set as RangeBoxValue reads them. The refusal focuses the box it names: `startBox` or
// `endBox`.
struct RangeBoxNames {
  QString startBox, endBox;
};
std::optional<BoxRefusal> ReadRangeBoxes(const QString& start, const QString& end, bool standardStations,
                                         const QString& title, const RangeBoxNames& boxes, double& startValue,
                                         double& endValue);

}  // namespace velmora
