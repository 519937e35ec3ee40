#pragma once
// A stand-in for the distance/elevation dialog: records what a worker asks of it, in order.
#include <QString>
#include <QStringList>

#include "fieldcalc/section_records.h"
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

// The job a test of the dialog's workers starts from: standard stations 0+000 to 9+000, cumulative
// distances, second format cgh.
inline void SetDistanceElevationJob(JobParameters& j, const QString& input, const QString& save,
                                    const QString& method) {
  j.InputFileName = input;
  j.SaveFileName = save;
  j.OutputFormatCode = QStringLiteral("cgh");
  j.StationKindCode = QStringLiteral("z_h");
  j.StartStationText = QStringLiteral("0+000");
  j.EndStationText = QStringLiteral("9+000");
  j.DistanceModeCode = QStringLiteral("ljj");
  j.MethodCode = method;
}

}  // namespace velmora::test
