#pragma once
// The running program above QApplication: the Chinese standard buttons, the program state, the
// screen and the shell with every window, the main window shown and the start-up settings prepared.
// main() makes one and runs the event loop; the start-up timing (bench/whole) makes the same one, so
// what it measures is what a user waits for.
#include <memory>

namespace velmora {

class Program {
 public:
  Program();  // QApplication exists
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace velmora
