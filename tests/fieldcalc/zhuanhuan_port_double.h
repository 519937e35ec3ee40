#pragma once
// A stand-in for the distance/elevation dialog: records what a worker asks of it, in order.
#include <QString>
#include <QStringList>

#include <optional>

#include "fieldcalc/distance_elevation_job.h"
#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/second_formats.h"
#include "platform/ui_port.h"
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

// The boxes a test of the dialog's workers starts from: standard stations 0+000 to 9+000, cumulative
// distances, second format cgh, the input form of the code word `method` ("QWG", "waixian_sx"...).
inline void SetDistanceElevationBoxes(DistanceElevationBoxes& b, const QString& input, const QString& save,
                                      const QString& method) {
  b.InputFileName = input;
  b.SaveFileName = save;
  b.OutputFormatCode = SecondFormat::Cgh;
  b.StationKindCode = StationKind::Standard;
  b.StartStationText = QStringLiteral("0+000");
  b.EndStationText = QStringLiteral("9+000");
  b.DistanceModeCode = DistanceMode::Cumulative;
  b.MethodCode = FindInputForm(method)->form;
}

// The dialog's OK on `boxes` without its question: the job its job function makes (a refusal shown
// as the dialog shows it, and nothing), then `worker` on it.
template <class Worker>
std::optional<DistanceElevationJob> MakeAndRun(const DistanceElevationBoxes& boxes, Ui& ui, Worker worker) {
  const Made<DistanceElevationJob> made = MakeDistanceElevationJob(boxes);
  if (!made.shownTo(ui)) return std::nullopt;
  worker(made.job());
  return made.job();
}

}  // namespace velmora::test
