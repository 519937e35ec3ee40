#pragma once
// Sizes a text box to what it must show whole, whatever the font of the desktop.
class QLineEdit;
class QString;

namespace velmora {

// Makes a box at least wide enough to show sample whole (the widest text it is meant to hold, such
// as a date or a four-digit signed limit), frame and margins included.
void FitBoxToText(QLineEdit* box, const QString& sample);

}  // namespace velmora
