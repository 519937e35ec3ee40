#pragma once
// Whether the program can open its windows at all. Where no display can be opened Qt stops with a
// plugin message and an abort that tells a surveyor nothing; the program finds out first, the way Qt
// will try, and says in one line what could not be opened and how to give it a display.
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora {

// What chooses the window system: the environment and the program's own arguments.
struct DisplaySetting {
  QString display;          // DISPLAY (or the -display argument)
  QString waylandDisplay;   // WAYLAND_DISPLAY
  QString sessionType;      // XDG_SESSION_TYPE
  QString platform;         // QT_QPA_PLATFORM (or the -platform argument): "xcb", "offscreen:...", "wayland;xcb"
};

// What became of a connection to an X display.
enum class XOpening {
  Opens,         // the server answered and has the screen the name asks for
  Refused,       // no server there, or it would not let this user in
  NoSuchScreen,  // the server answered but has no screen of that number (":0.1" on a one-screen server)
  NoAnswer,      // something accepted the connection and did not answer within kXAnswerSeconds
};

// How long the program waits for an X server's answer before it gives up on the display: a stuck
// server (or a forwarded port nobody serves) would otherwise hold the start for ever.
inline constexpr int kXAnswerSeconds = 5;

// How to tell whether a platform can start here. On a desktop these look at the machine; tests give
// their own answers.
struct DisplayProbe {
  std::function<bool(const QString& key)> hasPlatformPlugin;         // "xcb", "wayland", "offscreen"
  std::function<XOpening(const QString& display)> openX;             // the X display named, "" for none
  std::function<bool(const QString& waylandDisplay)> canOpenWayland;  // "" for the default
};

// The platforms Qt tries, in its order: the one named (QT_QPA_PLATFORM, a list separated by ';'),
// else the X display when DISPLAY is set, with Wayland before it when WAYLAND_DISPLAY is set or the
// session is a Wayland one, and xcb last whatever is set.
QStringList PlatformsToTry(const DisplaySetting& setting);

// The line to print when none of those platforms can start (each one's reason named, then how to
// give the program a display); empty when one can.
QString NoDisplayLine(const DisplaySetting& setting, const DisplayProbe& probe);

// The same for this process: the environment, the -platform and -display arguments, and the machine
// (the platform plugins installed, a connection to the X display or the Wayland socket, made and
// closed again: the X connection in a child process that is given kXAnswerSeconds and whose error
// output is discarded, so no library line comes before the program's own). Only for the X11/Wayland
// desktops; elsewhere always empty.
QString NoDisplayLine(int argc, char** argv);

// The setting of this process (the environment, then the -platform and -display arguments).
DisplaySetting CurrentDisplaySetting(int argc, char** argv);
// The same one line for a reason found later in the start (Chinese, English).
QString DisplayFaultLine(const QString& chinese, const QString& english);
// The line for a display that was opened and then stopped answering within kXAnswerSeconds (an X
// server or an ssh -X forward that hangs after its greeting), or for a platform that could not be
// started at all (no platform named: the X display).
QString StalledDisplayLine(const DisplaySetting& setting);
// The line for a platform plugin that gave up (Qt's fatal message `qtSays`: eglfs without a DRM
// device, linuxfb without a frame buffer).
QString PlatformFailedLine(const DisplaySetting& setting, const QString& qtSays);

// A time limit on a step of the start that waits for the display without one of its own (Qt's
// connection, the first round trip, the probe's connection made in this process): unless
// DisarmStartLimit is called within `seconds`, `line` is written on the error output and the process
// ends with status 2 (an alarm signal: it needs no thread). One limit at a time.
void ArmStartLimit(const QString& line, int seconds = kXAnswerSeconds);
void DisarmStartLimit();

}  // namespace velmora
