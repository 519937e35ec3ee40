#pragma once
#include <QCoreApplication>
#include <QEvent>

namespace velmora::test {

// Lets Qt delete the windows that were closed (it does so only when the event loop runs).
inline void Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

}  // namespace velmora::test
