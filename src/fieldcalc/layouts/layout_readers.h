#pragma once
// The readers of a section layout, one entry a tool that reads it, named by the layout's descriptor
// (SectionLayoutInfo::readers). A tool finds the layout of its word in the registry and calls the
// entry; it holds no list of layouts of its own. The entries are the per-layout reading functions of
// the tools' readers (the readers keep the state that runs from section to section: the station value,
// the trailer values, the questions already answered); each layout's file names its own.
#include <QString>

#include "fieldcalc/begin_reader.h"
#include "fieldcalc/ccl_file.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/nky_reader.h"
#include "fieldcalc/profile_section_reader.h"
#include "fieldcalc/section_reader.h"

namespace velmora {

// What a run tells the record reader besides the layout: the keywords that close a standard record
// (nullptr: the standard ones), the values that close a general one (the file does not say), and the
// bound on a record's points.
struct RecordReading {
  const TrailerKeywords* keywords = nullptr;
  int parameterCount = 0;
  int pointBound = 500;
};

struct LayoutReaders {
  // The drawings' reader: the cross-section drawing, its page pre-count, the GS drawing.
  SectionRead (DrawingSectionReader::*drawing)(DrawingSection&) = nullptr;
  // The profile drawn from sections: the record after its station.
  ProfileRead (ProfileSectionReader::*profile)(ProfileRecord&, QString station, bool plain) = nullptr;
  // The record reader of the layouts whose records close with counted values (standard, general,
  // design, centre-relative): the conversion's and the elevation shift's source. `in` null: the run
  // hands it the records as bytes (SectionStream).
  SectionRecordReader (*records)(TextReader* in, const RecordReading&) = nullptr;
  // The reclamation reader, one section at a time from `in`: the conversion's source and the field
  // computations' reclamation run.
  ReclamationSectionReader (*reclamation)(TextReader& in, int pointBound) = nullptr;
  // The vertical reader (a station line, then a line a point), one section at a time from `in`: the
  // field computations' vertical and BEGIN texts and the BEGIN drawing, which reads with rules of its
  // own. `fileName` is the name a BEGIN header without a station stands for.
  BeginSectionReader (*vertical)(TextReader& in, const QString& fileName, int pointBound,
                                 BeginReadingRules rules) = nullptr;
};

// The general file's record reader, which the layouts written as general records share (design,
// centre-relative): they differ in what the distances mean, not in how a record is read.
SectionRecordReader GeneralRecords(TextReader* in, const RecordReading& how);

}  // namespace velmora
