// The general section file: "station,N,K," then N "distance,elevation" pairs, then as many parameter
// values as the user states (the file does not say).
#include "fieldcalc/layouts/layout_readers.h"

namespace velmora {

extern const LayoutReaders kGeneralReaders{.drawing = &DrawingSectionReader::readGeneral,
                                           .profile = &ProfileSectionReader::readGeneral};

}  // namespace velmora
