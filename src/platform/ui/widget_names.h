#pragma once
// Windows name every control as the control is named (objectName), so that tests and tools find it.
#include <QString>

namespace velmora {

// Gives a new control its name and returns it: Text1 = Named(new QLineEdit(this), "Text1").
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace velmora
