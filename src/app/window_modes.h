#pragma once
// The modes each window declares (platform/window_modes.h), by the window's registered name: the
// composition root gathers them from the subsystems' job headers, where each window declares its own.
#include <span>

#include "platform/window_modes.h"

namespace velmora {

struct DeclaredWindowModes {
  const char* window;
  const WindowModes& (*modes)();
};

std::span<const DeclaredWindowModes> WindowModeDeclarations();

}  // namespace velmora
