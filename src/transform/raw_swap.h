#pragma once
// The left/right swap of raw field books: every signed distance is negated (rounded to two decimals
// first), the points keep their measured order, head fields, readings and the closing "p" are copied
// as read. Forms (MethodCode): "SZY" levelling book (centre elevation, backsight, pairs of distance
// and staff reading; marker records 0+050,88.88p copied); "QWG" (pairs of distance and elevation),
// "QYG" (centre elevation, pairs), "QJG" (centre elevation, false elevation, pairs).
//
// Its job (RawSwapJob) is made from the boxes of the dialog yszy by MakeRawSwapJob.
#include <QString>

#include "platform/box_bounds.h"
#include "platform/window_job.h"
#include "transform/transform_state.h"

namespace velmora {

class Ui;

// The form of the field book (the dialog's options; the run reads the head fields by it).
enum class RawForm {
  Szy,  // levelling book: centre elevation, backsight, pairs of distance and staff reading
  Qwg,  // pairs of distance and elevation
  Qyg,  // centre elevation, pairs
  Qjg,  // centre elevation, false elevation, pairs
};

// The dialog's boxes as the user left them.
struct RawSwapBoxes {
  QString InputFileName;     // Text1
  QString SaveFileName;      // Text2
  QString StartStationText = QStringLiteral("0+000");  // Text3
  QString EndStationText = QStringLiteral("30+000");   // Text4
  bool levellingBook = true;     // Option1 ("距离、高差（水准）"), else distances and elevations (Option2)
  bool centreElevation = false;  // Option3 ("含桩高程")
  bool falseElevation = false;   // Option4 ("真高、假高")
};

struct RawSwapJob {
  QString InputFileName;
  QString SaveFileName;
  QString StartStationText;  // as typed, named when nothing lies in the range
  QString EndStationText;
  // Both ends by value, as the start rule reads them ("100+000" is 100000 m).
  double StartStationValue = 0;
  double EndStationValue = 0;
  RawForm form = RawForm::Szy;
};

// Refuses, in the dialog's order and words: no end, no input, no output, the output naming the input, a
// range box that is no station.
// The window's boxes with their domains: the range boxes, stations.
std::vector<BoundedBox<RawSwapBoxes>> RawSwapBoundedBoxes();
Made<RawSwapJob> MakeRawSwapJob(const RawSwapBoxes& boxes);

// A distance as the swap rounds it: floor(x * 100 + 0.5) / 100, kept in single precision.
float RawSwapDistance(double x);

// `state` gives the vocabulary and the splitter's state the codes are split with.
void SwapRawDataLeftRight(const RawSwapJob& job, TransformState state, Ui& ui);

}  // namespace velmora
