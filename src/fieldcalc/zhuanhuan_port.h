#pragma once
// What the workers of the distance/elevation computation may do to their dialog `zhuanhuan`. The
// dialog stays open while its worker runs; after some answers the worker hands the user back to it,
// and some workers report progress in its status bar. They do it through this interface, never
// through the dialog's widgets, so every worker runs in a test with a recording stand-in.
#include <QString>

namespace velmora {

class ZhuanhuanPort {
 public:
  virtual ~ZhuanhuanPort() = default;

  // Back to the dialog at its end-station box: enable `Text2`, give it the focus, show the dialog.
  virtual void returnToEndStation() = 0;
  // Show the dialog (bring it to the front) without touching its boxes.
  virtual void showDialog() = 0;
  // Empty the raw-data file box `Text3`.
  virtual void clearRawFileBox() = 0;
  // Replace the text of the status bar `StatusBar1`.
  virtual void setStatusText(const QString& text) = 0;
};

}  // namespace velmora
