// Every window that starts a worker is declared by a row of the table of tools: the row names the
// window and makes its job with the window's own job function, so the properties run what the window
// runs. A window added without a row, or a row whose window is gone, fails here by name. Each mode a
// window declares beside its controls (app/window_modes.h) is run by a row that names it: a mode
// without a row, a row naming a mode its window does not declare, or a declared control the window
// does not have fails here by name.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <string>

#include "app/app_state.h"
#include "app/window_list.h"
#include "app/window_modes.h"
#include "shell/ui/help_windows.h"
#include "shell/ui/window_registry.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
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

// Declared modes that have no row yet, by window and mode, and why: each leaves the list when its row
// is added (a mode listed here that has a row fails).
const std::map<std::pair<std::string, std::string>, const char*>& ModesWithoutRow() {
  static const std::map<std::pair<std::string, std::string>, const char*> modes = {
      {{"nikoncode", "target_pcy"},
       "the adjustment file's run ends without a message: the properties know a clean run by its words"},
  };
  return modes;
}

// Rows of a window that declares modes which run none of them, and why.
const std::map<std::string, const char*>& RowsOfNoMode() {
  static const std::map<std::string, const char*> rows = {
      {"zjhdmsj_cgl", "the result check reads a .cgl its job may name, which the window offers no option for"},
  };
  return rows;
}

// Every control a mode names is one of its window's, and a combo box's entry one of its entries.
void ExpectControlsOfWindow(QWidget& window, const WindowMode& mode) {
  for (const QString& control : QString::fromUtf8(mode.controls).split(QLatin1Char('+'))) {
    const QString name = control.section(QLatin1Char('='), 0, 0);
    auto* widget = window.findChild<QWidget*>(name);
    EXPECT_TRUE(widget) << window.objectName().toStdString() << " has no control " << name.toStdString()
                        << ", which its mode " << mode.name << " names";
    if (!widget || !control.contains(QLatin1Char('='))) continue;
    const QString entry = control.section(QLatin1Char('='), 1);
    auto* combo = qobject_cast<QComboBox*>(widget);
    EXPECT_TRUE(combo && combo->findText(entry) >= 0)
        << window.objectName().toStdString() << "'s " << name.toStdString() << " has no entry " << entry.toStdString()
        << ", which its mode " << mode.name << " names";
  }
}

TEST(WindowRows, EveryDeclaredModeOfAWindowIsRunByARow) {
  test::TempDir settings;
  AppState state;
  test::ScriptedUi ui;
  ui.answerAllWithFirstButton();  // a window that asks something as it loads
  WindowRegistry registry{ui};
  RegisterWindows(registry, state);

  std::map<std::string, std::set<std::string>> declared;
  for (const DeclaredWindowModes& declaration : WindowModeDeclarations()) {
    const QString window = QString::fromLatin1(declaration.window);
    ASSERT_TRUE(registry.has(window)) << declaration.window << " declares modes but is no window";
    std::set<std::string>& names = declared[declaration.window];
    EXPECT_FALSE(declaration.modes().empty()) << declaration.window << " declares no mode";
    QWidget* shown = registry.show(window);
    ASSERT_TRUE(shown) << declaration.window << " does not open";
    for (const WindowMode& mode : declaration.modes()) {
      EXPECT_TRUE(names.insert(mode.name).second) << declaration.window << " declares its mode " << mode.name << " twice";
      ExpectControlsOfWindow(*shown, mode);
      bool run = false;
      for (const fuzz::ToolRow& row : fuzz::ToolTable()) {
        if (!row.window || std::string(row.window) != declaration.window) continue;
        for (const char* m : row.modes) run = run || std::string(m) == mode.name;
      }
      const bool listed = ModesWithoutRow().count({declaration.window, mode.name}) > 0;
      if (listed) {
        EXPECT_FALSE(run) << "the mode " << mode.name << " of " << declaration.window
                          << " has a row: take it off the list of modes without one";
        continue;
      }
      EXPECT_TRUE(run) << "the mode " << mode.name << " of the window " << declaration.window << " (" << mode.controls
                       << ") has no row of the table of tools";
    }
    registry.unload(window);
  }

  for (const auto& [mode, why] : ModesWithoutRow()) {
    EXPECT_TRUE(declared.count(mode.first) && declared.at(mode.first).count(mode.second))
        << mode.first << " declares no mode " << mode.second << " (" << why << ")";
  }
  for (const fuzz::ToolRow& row : fuzz::ToolTable()) {
    const auto modes = row.window ? declared.find(row.window) : declared.end();
    if (modes == declared.end()) {
      EXPECT_TRUE(row.modes.empty()) << row.name << " names modes, and its window declares none";
      continue;
    }
    const bool ofNoMode = RowsOfNoMode().count(row.name) > 0;
    EXPECT_EQ(row.modes.empty(), ofNoMode) << row.name << (ofNoMode ? " is listed as running no mode, and names one"
                                                                     : " names no mode of its window ")
                                           << row.window;
    for (const char* mode : row.modes) {
      EXPECT_TRUE(modes->second.count(mode)) << row.name << " names the mode " << mode << ", which " << row.window
                                             << " does not declare";
    }
  }
}

}  // namespace
}  // namespace velmora
