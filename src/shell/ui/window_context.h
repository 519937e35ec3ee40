#pragma once
// What a subsystem's window receives: its subsystem's view of the shared records, the message boxes
// and progress windows, and the registry through which it opens, finds or unloads other windows.
// The composition root builds it from the whole program state (AppContext); a window that hands its
// context on to a shared dialog of a lower subsystem converts it the same way.

namespace velmora {

class Ui;
class WindowRegistry;

template <class State>
struct WindowContext {
  State state;
  Ui& ui;
  WindowRegistry& windows;

  template <class C>
    requires requires(const C& c) { c.state; }
  WindowContext(const C& c)  // converts on purpose: from anything with state, ui and windows
      : state(c.state), ui(c.ui), windows(c.windows) {}
};

}  // namespace velmora
