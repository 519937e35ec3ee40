#pragma once
// A window's modes: the choices among its controls (an option button, a combo entry, a box ticked or
// filled) that make its OK start a different reader, writer, set of outputs or worker. A window
// declares them in its core job header, beside the Boxes struct its controls fill, so that what the
// window offers can be held against what is tested: every declared mode is a row of the table of
// tools (tests/properties/window_rows_test.cpp names a mode without one).
#include <vector>

namespace velmora {

struct WindowMode {
  // The mode's word: the rows that run it name it by this word.
  const char* name;
  // The controls that choose it, by the window's object names, joined by '+' where it takes more
  // than one ("Option7+Text5": the general file with its parameter count typed). A combo entry is
  // its box and the entry's text after '=' ("Combo1=jsy").
  const char* controls;
  // What it changes: a reader, a writer, the set of outputs or the worker.
  const char* selects;
};

using WindowModes = std::vector<WindowMode>;

}  // namespace velmora
