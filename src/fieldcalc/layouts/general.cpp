// The general section file: "station,N,K," then N "distance,elevation" pairs, then as many parameter
// values as the user states (the file does not say). The record's line is general_section_file.h's.
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/layouts/layout_writers.h"

namespace velmora {

SectionRecordReader GeneralRecords(TextReader* in, const RecordReading& how) {
  return in ? SectionRecordReader::ForGeneral(*in, how.parameterCount, how.pointBound)
            : SectionRecordReader::ForGeneral(how.parameterCount, how.pointBound);
}

extern const LayoutWriters kGeneralWriters{.general = AppendGeneralRecord};
extern const LayoutReaders kGeneralReaders{.drawing = &DrawingSectionReader::readGeneral,
                                           .profile = &ProfileSectionReader::readGeneral,
                                           .records = GeneralRecords};

}  // namespace velmora
