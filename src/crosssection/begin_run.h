#pragma once
#include <QString>

#include <functional>

#include "crosssection/cross_section_job.h"
#include "crosssection/crosssection_state.h"
// The BEGIN cross-section drawing: the sections of a BEGIN section file drawn as the conventional
// run draws a section file (cross_section_run.h), with these differences: its own reader
// (begin_sections.h: no feature codes, no trailer), its own page pre-count (begin_precount.h), the
// short DXF header and tables without a view, points always sorted by distance and re-based to the
// leftmost point, the comparison file paired by order without a station test, elevation labels on
// their ticks, edge ticks and a plain centre mark on the plan-sketch strip, no vertical lines, no
// skip of added sections, one scale label only for equal scales, a name label that keeps ".bak", and
// a closing message that begins with two blanks.
namespace velmora {

class Ui;

// Reads and writes the records the conventional run does (SourceLayoutCode is not read: the source
// is a BEGIN file). A section of more than 300 points, and every refusal of the page pre-count, end
// the run with a message before the drawing is kept. `ended` receives the text of a run that ends
// without a drawing because it had nothing to draw or was stopped.
bool DrawBeginSectionsDxf(CrossSectionState state, Ui& ui, const std::function<void(const QString&)>& ended = {});
// The worker hdcad's OK starts for a BEGIN file: the run with its own copy of the records, the job's
// values put in (RecordsOfJob).
bool DrawBeginSectionsDxf(const CrossSectionDrawingJob& job, CrossSectionState state, Ui& ui,
                          const std::function<void(const QString&)>& ended = {});

}  // namespace velmora
