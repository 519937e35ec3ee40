#pragma once
// The start of the program, shared by main() and the programs that drive it as a user would (the
// window driver and the start-up timing of bench/whole): everything between the process and its
// event loop that can keep a window from appearing is found out and told, never waited on without a
// limit.
//   - no display that can be opened: one line on the error output, status 2 (shell/ui/display_check.h);
//   - a display or platform that stalls or gives up while Qt opens it or at the first round trip:
//     the same one line within kXAnswerSeconds, status 2;
//   - a limit on processes that leaves no thread for the window system: its one line, status 3; one
//     that leaves too few to paint with: the same words in one titled message box, status 3;
//   - memory that runs out while the program starts: one line (and a titled box where the program
//     has a screen), status 4; while a tool runs: the run given up and one titled box, and the
//     program goes on.
#include <QString>

#include <functional>

class QApplication;

namespace velmora {

struct StartSteps {
  // Called once QApplication exists, before any message of the start is shown (a driver installs
  // its watch of message boxes here).
  std::function<void(QApplication&)> applicationMade;
  // The program once its main window is shown and the display has answered: the event loop.
  std::function<int()> run;
};

// The whole life of the program; its exit status.
int RunProgram(int& argc, char** argv, const StartSteps& steps);

// "本程序内存不足……": the message of a start that ran out of memory.
QString StartOutOfMemoryMessage();
// "本程序内存不足，本次计算停止……": the message of a run of a tool that ran out of memory (the run
// given up, its outputs not written, every earlier file kept); the program goes on.
QString RunOutOfMemoryMessage();
// The title of both boxes.
QString OutOfMemoryTitle();

}  // namespace velmora
