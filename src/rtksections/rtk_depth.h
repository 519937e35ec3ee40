#pragma once
// Water depths carried in a feature code: "s-1.2", "+1.55", "n-0.39".
#include <QString>

namespace velmora {

// Cuts a signed depth off a code. A "+" cuts the code at it and the depth is the number the text
// after it starts with; then a "-" in what remains cuts again, the depth being minus the number after
// it. depthText receives the text after the last sign handled (empty without a sign). Returns the
// depth (0 without a sign or without a number after it).
double SplitRtkDepth(QString& code, QString& depthText);

}  // namespace velmora
