#pragma once
// The value of a field its reader has already passed (read whole by StrictNumber, or blank where the
// layout lets it be empty) and kept as text: the number, 0 for a blank field. A later step reads the
// kept text through this, never through its leading digits; a text no reader passed gives NaN, which
// no result test lets through.
#include <QStringView>

#include <string_view>

namespace velmora {

double PassedFieldValue(QStringView text);
double PassedFieldValue(std::string_view bytes);

}  // namespace velmora
