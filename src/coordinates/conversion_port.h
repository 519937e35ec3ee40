#pragma once
// What the conversion run may do to its dialog `nikoncode`, through an interface so that the run is
// tested with a recording stand-in.
#include <QString>

namespace velmora {

class ConversionPort {
 public:
  virtual ~ConversionPort() = default;
  virtual void setStatusText(const QString& text) = 0;  // the status line StatusBar1
  virtual void clearInputBox() = 0;                     // empty Text1
  virtual void focusOutputBox() = 0;                    // focus Text2
  virtual void focusStartPointBox() = 0;                // focus Text6
};

}  // namespace velmora
