#pragma once
// What the transformation workers share: a quiet Ui for the record readers (the workers split labels
// again where their layouts make the splitter's notices), the station code split with its vocabulary
// question, and the point bound messages.
#include <QString>

#include "platform/ui_port.h"

namespace velmora {

struct AppState;

class QuietUi : public Ui {
 public:
  Answer message(const QString&, Buttons, Icon, const QString&) override { return Answer::Ok; }
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}
};

// Splits the feature code off `token` in place (the splitter's own notices shown) and looks it up;
// `code` receives the split-off code ("shuzi" for a plain number). True when the vocabulary knows it.
bool SplitAndKnow(AppState& state, Ui& ui, QString& token, QString& code);

// The message of a record that ends with the file.
QString CutShortText(const QString& station);

}  // namespace velmora
