#pragma once
// The windows' declared controls (platform/box_controls.h) by window name, with their Boxes struct
// erased: the property that every box matters (tests/properties/box_controls_test.cpp) varies each
// control of a row's window in the Boxes the row's run hands over (ToolJob::typedBoxes, a Boxes*), and
// the window test sets each control of the real window and reads it back from the window's boxes().
#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/box_controls.h"

namespace velmora::fuzz {

struct ErasedControl {
  QString name;
  ControlKind kind = ControlKind::Text;
  // Each takes the std::any a row's run hands over (a Boxes*) or the window's boxes (a Boxes).
  std::function<QString(std::any&)> text;
  std::function<void(std::any&, const QString&)> putText;
  std::function<bool(std::any&)> on;
  std::function<void(std::any&, bool)> putOn;  // with what a user does beside it (BoxControl::alongside)
  std::function<bool(std::any&)> chosen;
  std::function<void(std::any&)> choose;
  std::function<int(std::any&)> entry;  // a combo box: the entry the field holds (-1: none)
  std::function<void(std::any&, int)> putEntry;
  int entries = 0;
  std::function<QString(std::any&)> unseen;  // why it may change nothing at these choices (empty: it must matter)
  QStringList others;
  bool station = false;
};

struct WindowControls {
  QString window;
  std::vector<ErasedControl> controls;
  std::vector<std::pair<QString, QString>> notBoxes;  // object name, why
  // A Boxes of the window's type, default made, held by the returned pointer (a Boxes* in the any).
  std::function<std::pair<std::shared_ptr<void>, std::any>()> scratch;
};

// The declared windows, and the one of `window` (nullptr: not declared yet).
const std::vector<WindowControls>& DeclaredWindows();
const WindowControls* ControlsOfWindow(const QString& window);

// The windows whose rows do not yet type through a declaration, each with why: a list that only shrinks
// (a row of a window on neither list fails the property that every box matters).
const std::vector<std::pair<QString, QString>>& WindowsNotDeclared();

}  // namespace velmora::fuzz
