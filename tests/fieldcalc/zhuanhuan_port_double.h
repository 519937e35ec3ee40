#pragma once
// A stand-in for the distance/elevation dialog: records what a worker asks of it, in order.
#include <QString>
#include <QStringList>

#include "fieldcalc/zhuanhuan_port.h"

namespace velmora::test {

class RecordingZhuanhuanPort : public ZhuanhuanPort {
 public:
  void returnToEndStation() override { calls << QStringLiteral("returnToEndStation"); }
  void showDialog() override { calls << QStringLiteral("showDialog"); }
  void clearRawFileBox() override { calls << QStringLiteral("clearRawFileBox"); }
  void setStatusText(const QString& text) override { calls << QStringLiteral("status:") + text; }

  QStringList calls;
};

}  // namespace velmora::test
