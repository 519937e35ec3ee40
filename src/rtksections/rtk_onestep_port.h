#pragma once
// What the one-step run may do to its window `RTKgsybc`: the status bar, the input-file box `Text1`
// and the unload after a stop that closes the window. The run goes through this interface, never
// through the window's widgets, so it runs in a test with a recording stand-in.
#include <QString>

namespace velmora {

class RtkOneStepPort {
 public:
  virtual ~RtkOneStepPort() = default;

  virtual void setStatusText(const QString& text) = 0;
  // Empty the input-file box `Text1`.
  virtual void clearInputBox() = 0;
  // Close (unload) the window; the run has ended.
  virtual void unloadWindow() = 0;
};

}  // namespace velmora
