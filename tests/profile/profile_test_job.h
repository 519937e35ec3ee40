#pragma once
// What several profile tests set up the same way: a Ui that notes every message, and the job the
// single-profile window leaves at its start.
#include <QString>
#include <QStringList>

#include "app/app_state.h"
#include "platform/ui_port.h"
#include "shell/row_files.h"

namespace velmora::test {

// Answers every question with Ignore (the run goes on where it can) and notes every message.
class NotingUi : public QuietUi {
 public:
  Answer message(const QString& text, Buttons buttons, Icon, const QString& title) override {
    log << QStringLiteral("msg[") + title + QStringLiteral("] ") + text;
    return buttons == Buttons::AbortRetryIgnore ? Answer::Ignore : Answer::Ok;
  }
  QStringList log;
};

// The single-profile window's start-up rows, every one drawn, on an A3 landscape sheet of vertical
// lines, 1:1000 / 1:100, sheet length 300, sheets counted, title block style 1.
inline void SetSingleProfileStartUp(AppState& st, int totalPages) {
  LoadRowTable(DefaultRowFile(RowFile::SingleProfile), st.profileRows);
  for (int i = 1; i <= ProfileRowTable::MaxRows; ++i) st.profileRows.ProfileRowFlags[static_cast<size_t>(i)] = 1;
  DrawingOptions& o = st.drawing;
  o.PaperName = QStringLiteral("A3");
  o.SheetOrientation = QStringLiteral("h");
  o.PaperWidth = 42;
  o.PaperHeight = 29.7f;
  o.SheetDrawLength = 300;
  o.PageCountMode = PageTotal::Counted;
  o.TotalPages = totalPages;
  o.PageColumns = 2;
  o.PageNumber = 1;
  o.TitleBlockFlag = true;
  o.OuterFrameFlag = true;
  o.ProfileFlag = false;
  o.VerticalLineStyle = VerticalLineKind::Grid;
  o.ProfileOptionValue = 3;
  o.ProfileRowKind = ProfileSidesKind::AlongTravel;
  o.ProfileFlowRelation = FlowRelationKind::WithFlow;
  st.check.PreviewScaleH = 1000;
  st.check.PreviewScaleV = 100;
  st.titleBlock.TitleBlockStyle = 1;
}

}  // namespace velmora::test
