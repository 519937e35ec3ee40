#pragma once
// Appending section files into one: each call adds one source file's lines to the end of the output
// (blank lines dropped). Mode "changgui" copies the lines; mode "gobegin" writes the file's base name
// as the section's station line first and drops bare "begin" lines.
//
// Inputs: JobParameters::SourceFileName (source), DataFileName (output), SourceLayoutCodeP (mode);
// CheckRunState::PreviousSectionName and SectionCounter carry the series between calls.
#include <QString>
#include "transform/transform_state.h"

namespace velmora {

class Ui;

class AppendPort {
 public:
  virtual ~AppendPort() = default;
  virtual void clearSourceBox() = 0;
  virtual void setStatus(const QString& text) = 0;
};

// The section name of the begin mode: the file name less ".txt", ".csv", ".ccl", ".cgh", ".dxf",
// ".dat" or ".hdm" (letter case ignored).
QString AppendSectionName(const QString& source);

void AppendSectionFile(TransformState state, Ui& ui, AppendPort& port);

}  // namespace velmora
