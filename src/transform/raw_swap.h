#pragma once
#include "transform/transform_state.h"
// The left/right swap of raw field books: every signed distance is negated (rounded to two decimals
// first), the points keep their measured order, head fields, readings and the closing "p" are copied
// as read. Forms (MethodCode): "SZY" levelling book (centre elevation, backsight, pairs of distance
// and staff reading; marker records 0+050,88.88p copied); "QWG" (pairs of distance and elevation),
// "QYG" (centre elevation, pairs), "QJG" (centre elevation, false elevation, pairs).
//
// Inputs (JobParameters, as the dialog yszy leaves them): InputFileName, SourceFileName (output),
// MethodCode, StartStationText, EndStationText.
namespace velmora {

class Ui;

// A distance as the swap rounds it: floor(x * 100 + 0.5) / 100, kept in single precision.
float RawSwapDistance(double x);

void SwapRawDataLeftRight(TransformState state, Ui& ui);

}  // namespace velmora
