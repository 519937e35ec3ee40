#pragma once
// The readers of a section layout, one entry a tool that reads it, named by the layout's descriptor
// (SectionLayoutInfo::readers). A tool finds the layout of its word in the registry and calls the
// entry; it holds no list of layouts of its own. The entries are the per-layout reading functions of
// the tools' readers (the readers keep the state that runs from section to section: the station value,
// the trailer values, the questions already answered); each layout's file names its own.
#include <QString>

#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/profile_section_reader.h"

namespace velmora {

struct LayoutReaders {
  // The drawings' reader: the cross-section drawing, its page pre-count, the GS drawing.
  SectionRead (DrawingSectionReader::*drawing)(DrawingSection&) = nullptr;
  // The profile drawn from sections: the record after its station.
  ProfileRead (ProfileSectionReader::*profile)(ProfileRecord&, QString station, bool plain) = nullptr;
};

}  // namespace velmora
