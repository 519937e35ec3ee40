#pragma once
// What the transformation workers share: the code split with its vocabulary lookup, the point codes
// of a record with their question, and the texts of a record cut short and of a run past its end.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "fieldcalc/section_reader.h"
#include "fieldcalc/section_records.h"

#include "platform/ui_port.h"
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

// The message of a record that ends with the file.
QString CutShortText(const QString& station);

// The codes of a record's points, split off their labels as read (upper-cased, empty for a plain
// number); an unknown code asks `label --- code` under `title` (Abort, Retry, Ignore). False when the
// answer ends the run.
bool LabelCodes(TransformState state, Ui& ui, SectionRecord& record, const QStringList& labels, const QString& title);
// The same for a record read ahead with its label bytes kept: only the labels that may carry a code
// and the last one (which leaves the splitter's state) are decoded and looked at.
bool LabelCodes(TransformState state, Ui& ui, ParsedSection& read, const QString& title);

// The message of a record the reader could not read (`readerError`, which begins "断面 <station> 的"),
// closed by `closing` ("转换停止。"). A record read wrongly often means the record before it held a
// field too many or too few, so the station before (`previous`, empty for the first record) is
// named as the place where the file lost step, and the token that stood in the station's place is
// named as such: "断面 0+050 之后的记录（桩号位置为 7.50）的点数位置不是数字：B，转换停止。".
// The words are joined by StopText.
QString ReadStopText(const QString& readerError, const QString& readStation, const QString& previous,
                     const QString& closing);

// One stop, one text: a fault that ends with its full stop is followed by `closing` ("断面 0+100 的
// 中桩序号 4 不在 1 到 3 之间。转换停止。"); a fault that ends with the token it names is closed by "，"
// first ("…不是数字：B，转换停止。"). Every stop of the transformations and the result check joins its
// words here, whether the reader or the centre rule found the fault.
QString StopText(const QString& fault, const QString& closing);

// "无法打开文件：…" under `title` when `name` is no readable file (a dialog's check before it closes);
// true when it can be read.
bool InputReadable(Ui& ui, const QString& name, const QString& title);

// The refusal of an empty end box: the end station, or with numbered sections their number.
QString EndBoxMissingText(bool standardStations);

// "终点桩号输入有问题" with the current station and the end text, as every transformation shows it.
QString EndStationErrorText(const QString& current, const QString& end);

}  // namespace velmora
