#pragma once
// Whether the program can open its windows at all. Without a display Qt stops with a plugin message
// and an abort that tells a surveyor nothing; the program says instead what it needs and how to give
// it.
#include <QString>

namespace velmora {

// The line to print when no display is given (no DISPLAY, no WAYLAND_DISPLAY and no QT_QPA_PLATFORM
// naming another platform); empty when the program can start. Only the X11/Wayland desktops need a
// display named in the environment.
QString MissingDisplayLine(const QString& display, const QString& waylandDisplay, const QString& platform);
QString MissingDisplayLine();  // from the environment

}  // namespace velmora
