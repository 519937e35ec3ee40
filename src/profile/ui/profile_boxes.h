#pragma once
// Number boxes and row checks the profile windows share: a box read as the field it fills, refused
// with a message naming it when the field cannot hold the value.
#include <QString>

#include <cstdint>

class QLineEdit;

namespace velmora {

class Ui;
struct ProfileRowTable;

// The option windows read their boxes strictly (StrictNumber): a text that is not wholly a number
// ("abc", "13mm", an empty box) is refused with a message naming the box and the title "错误提示",
// the focus on the box, and nothing is saved.
// A whole number within lo..hi.
bool RangedInt16Box(Ui& ui, QLineEdit* box, const QString& name, int lo, int hi, int16_t& out);
// A number above 0 and at most hi.
bool PositiveNumberBox(Ui& ui, QLineEdit* box, const QString& name, double hi, double& out);
// A number of any value.
bool NumberBox(Ui& ui, QLineEdit* box, const QString& name, double& out);
// True when rows 1..count all have a name and a code; otherwise the first that lacks one is named
// (EmptyRowMessage, title "错误提示") and false: the dialog saves nothing.
bool RowsAreNamed(Ui& ui, const ProfileRowTable& table, int count);

}  // namespace velmora
