// The standard section file (.ccl): "station,N,K," then N "distance+code,elevation" pairs, then the
// trailer (a keyword and its values).
#include "fieldcalc/layouts/layout_readers.h"

namespace velmora {

extern const LayoutReaders kCclReaders{.drawing = &DrawingSectionReader::readCcl,
                                       .profile = &ProfileSectionReader::readStandard};

}  // namespace velmora
