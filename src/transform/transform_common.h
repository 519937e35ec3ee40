#pragma once
// What the transformation workers share: the code split with its vocabulary lookup, the point codes
// of a record with their question, and the texts of a record cut short and of a run past its end.
#include <QString>
#include <QStringList>

#include "fieldcalc/section_records.h"

#include "platform/ui_port.h"

namespace velmora {

struct AppState;

// Splits the feature code off `token` in place (the splitter's own notices shown) and looks it up;
// `code` receives the split-off code ("shuzi" for a plain number). True when the vocabulary knows it.
bool SplitAndKnow(AppState& state, Ui& ui, QString& token, QString& code);

// The message of a record that ends with the file.
QString CutShortText(const QString& station);

// The codes of a record's points, split off their labels as read (upper-cased, empty for a plain
// number); an unknown code asks `label --- code` under `title` (Abort, Retry, Ignore). False when the
// answer ends the run.
bool LabelCodes(AppState& state, Ui& ui, SectionRecord& record, const QStringList& labels, const QString& title);

// "终点桩号输入有问题" with the current station and the end text, as every transformation shows it.
QString EndStationErrorText(const QString& current, const QString& end);

}  // namespace velmora
