#pragma once
// The writer stage of the RTK runs: a finished section written in the run's target and category.
// The one-step run and the code-list conversion share these writers; each category writes the
// one-step layout or the conversion layout by the run kind. The runs open, name and close the
// channels; the writers only write to them.
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "fieldcalc/layouts/layout_writers.h"  // SectionLines, RtkSheet, RtkKilometreMetre
#include "rtksections/rtk_records.h"

namespace velmora {

struct CurrentSection;
class TextWriter;
class Ui;
class WorkbookWriter;

enum class RtkRunKind { OneStep, Conversion };

// The run's output channels; a channel the run did not open is null.
struct RtkChannels {
  TextWriter* main = nullptr;       // 2: standard section file, point list or single profile
  TextWriter* category = nullptr;   // 3: the category file
  TextWriter* companion = nullptr;  // 6: the category's companion (profile) file
  TextWriter* large = nullptr;      // 8: large-section coordinate lines (category dhd)
  RtkSheet* sheet = nullptr;        // the yancheng two-row workbook
};

// One channel's lines of one section as bytes (fieldcalc/layouts/section_lines.h).
using RtkLines = SectionLines;

// One section's lines for each text channel (the workbook's cells are set directly).
struct RtkSectionBytes {
  RtkLines main, category, companion, large;
  void clear();
  // Each channel's lines to the channel's file, when the run opened it.
  void appendTo(const RtkChannels& channels) const;
};

// One section as the writers read it, points 1..n from the leftmost. Station text and value are in
// CurrentSection (some writers change them).
struct RtkWriterSection {
  int n = 0;
  int k = 1;                          // the centre, 1-based
  std::vector<double> d;              // distance from the leftmost point, as a number
  std::vector<QString> labels;        // distance text followed by the trimmed code
  std::vector<RtkElevation>* h = nullptr;
  std::vector<QString>* codes = nullptr;  // the nkyhd writer clears hz, hy and dx in place
  // One-step run only: the points' names and coordinates as read.
  const std::vector<QString>* names = nullptr;
  const std::vector<QString>* northings = nullptr;
  const std::vector<QString>* eastings = nullptr;
  QString closingLine;                // conversion: the RTK/DHD line that closed the section
  bool hasClosingLine = false;
  int ordinal = 1;                    // the section's number in the run, 1 for the first
};

// What a run's writer stage needs to know besides the section.
struct RtkWriterJob {
  RtkRunKind kind = RtkRunKind::OneStep;
  RtkTarget target = RtkTarget::Ccl;  // one-step: the target
  std::optional<RtkArrangementForm> arrangement;  // one-step: none writes no standard file
  // The category's row of the layout registry, by the run's own words ("ssy" and "weidi" in the
  // one-step run, "hsy" and "DLWD" in the conversion); null: none.
  const LayoutUse* category = nullptr;
  QString startStation;    // one-step target zd: the profile's start station
};

// Writes one section. Returns false when the run must stop (a section beyond the sheet's bounds;
// the message naming the station has been shown).
bool WriteRtkSection(const RtkWriterJob& job, CurrentSection& current, RtkWriterSection& section,
                     const RtkChannels& channels, Ui& ui);

// The same, the lines going into `out` (for each channel that `open` has; the workbook of `open` is
// written directly). A run that writes sections on several threads hands each `out` to the files in
// the sections' order (RtkSectionBytes::appendTo).
bool WriteRtkSectionInto(const RtkWriterJob& job, CurrentSection& current, RtkWriterSection& section,
                         const RtkChannels& open, RtkSectionBytes& out, Ui& ui);

// A run's stop: the workbook, every output and the undefined-code report are dropped (written whole
// or not at all, so the earlier files of those names, an earlier report too, stay as they were).
void DiscardRtkOutputs(WorkbookWriter* book, std::initializer_list<std::unique_ptr<TextWriter>*> outputs,
                       std::unique_ptr<TextWriter>& report);

}  // namespace velmora
