#pragma once
// The composition root: the one place that knows every subsystem. It registers each window with the
// shell's registry and hands it its subsystem's view of the program state.
#include <functional>

#include "app/app_state.h"
#include "shell/ui/shell.h"

namespace velmora {

class Ui;
class WindowRegistry;

// What a window factory builds a window's context from (window_context.h converts it to the
// subsystem's view). Tests that create a window directly build one too.
struct AppContext {
  AppState& state;
  Ui& ui;
  WindowRegistry& windows;
};

// Registers every window the program has: the shell's own and each subsystem's tool windows.
void RegisterWindows(WindowRegistry& windows, AppState& state);

// The shell of the running program: the frame with every window registered.
class AppShell : public Shell {
 public:
  AppShell(AppState& state, Ui& ui, std::function<void()> endProgram = {});
};

}  // namespace velmora
