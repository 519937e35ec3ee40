#pragma once
// The angle point file conversion: decimal degrees to the compact ddd.mmssffff notation.
#include <QString>
#include "geodesy/geodesy_state.h"

namespace velmora {

class Ui;

inline const QString kAngleUnitTitle = QStringLiteral("角度单位互算!");

// Reads JobParameters::InputFileName (name, angle, angle per point, values separated by commas or
// line ends), writes JobParameters::SecondFileName (name,compact,compact), counts in RunCounter and
// shows the completion message. True when the run ended normally.
bool ConvertAngleFileToDms(GeodesyState state, Ui& ui);

}  // namespace velmora
