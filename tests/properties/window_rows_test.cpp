// Every window that starts a worker is declared by a row of the table of tools: the row names the
// window and makes its job with the window's own job function, so the properties run what the window
// runs. A window added without a row, or a row whose window is gone, fails here by name.
#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>

#include "app/app_state.h"
#include "app/window_list.h"
#include "shell/ui/help_windows.h"
#include "shell/ui/window_registry.h"
#include "support/scripted_ui.h"
#include "support/tool_table.h"

namespace velmora {
namespace {

// Windows that start no worker of their own, and why.
const std::map<QString, const char*>& WindowsWithoutWorker() {
  static const std::map<QString, const char*> windows = {
      {QStringLiteral("hdjd"), "the progress window of the cross-section runs"},
      {QStringLiteral("zdjd"), "the progress window of the profile runs"},
      {QStringLiteral("hdjsjd"), "the progress window of the computations"},
      {QStringLiteral("guanyu"), "about the program"},
      {QStringLiteral("qcblsz"), "clears the settings folder after its question"},
      {QStringLiteral("tq_dy1"), "a title block's style, saved in its settings file"},
      {QStringLiteral("tq_dy2"), "a title block's style, saved in its settings file"},
      {QStringLiteral("tq_dy3"), "a title block's style, saved in its settings file"},
      {QStringLiteral("bjwjm"), "the comparison file's names, a part of the cross-section drawing's job"},
      {QStringLiteral("zdxxzdy"), "the profile's rows, saved in its settings file"},
      {QStringLiteral("dyzdxxzdy"), "the single profile's rows, saved in its settings file"},
      {QStringLiteral("dhdxxzdy"), "the large-section report's columns, saved in its settings file"},
  };
  return windows;
}

// Windows whose rows still fill their job by hand: each leaves this list when its job function is
// made and its rows name it.
const std::map<QString, const char*>& WindowsStillFilledByHand() {
  static const std::map<QString, const char*> windows = {
  };
  return windows;
}

TEST(WindowRows, EveryWindowThatStartsAWorkerHasARowMadeByItsJobFunction) {
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  RegisterWindows(registry, state);

  QSet<QString> named;
  for (const fuzz::ToolRow& row : fuzz::ToolTable()) {
    if (!row.window) continue;
    const QString window = QString::fromLatin1(row.window);
    EXPECT_TRUE(registry.has(window)) << row.name << " names the window " << row.window << ", which is not registered";
    named.insert(window);
  }

  // The help windows show a text or a picture and start nothing.
  QSet<QString> help;
  for (const HelpTextLayout& layout : HelpTextWindows()) help.insert(QString::fromLatin1(layout.name));
  for (const HelpPictureLayout& layout : HelpPictureWindows()) help.insert(QString::fromLatin1(layout.name));

  const QStringList windows = registry.registeredNames();
  for (const QString& window : windows) {
    if (help.contains(window)) continue;
    const bool noWorker = WindowsWithoutWorker().count(window) > 0;
    const bool byHand = WindowsStillFilledByHand().count(window) > 0;
    if (named.contains(window)) {
      EXPECT_FALSE(noWorker) << window.toStdString() << " has a row but is listed as starting no worker";
      EXPECT_FALSE(byHand) << window.toStdString()
                           << " has rows made by its job function: take it off the list of windows filled by hand";
    } else {
      EXPECT_TRUE(noWorker || byHand) << "the window " << window.toStdString()
                                      << " starts a worker, and no row of the table of tools names it";
    }
  }
  for (const auto& lists : {WindowsWithoutWorker(), WindowsStillFilledByHand()}) {
    for (const auto& [window, why] : lists) {
      EXPECT_TRUE(registry.has(window)) << window.toStdString() << " (" << why << ") is no longer a window";
    }
  }
}

}  // namespace
}  // namespace velmora
