#pragma once
// The conventional cross-section drawing run: the sections of one section file between a start and
// an end station, drawn into one DXF drawing, each in a slot of a page, the pages in a grid of
// columns and rows; every page finished with its furniture, one title block and the total length at
// the end.
//
// The BEGIN drawing is the same run over another source with a few differences of form; the run
// takes both as a CrossSectionRunForm (its source and its switches), so that the two share every
// stage: checks, page grid, section drawing, comparison, page finishing and the end of the drawing.
#include <QString>

#include <cstdint>
#include <functional>

#include "crosssection/cross_section_job.h"
#include "crosssection/crosssection_state.h"
#include "drawing/section_sheet.h"
#include "drawing/staged_dxf_sink.h"
#include "fieldcalc/drawing_section_reader.h"
#include "platform/ordered_run.h"

namespace velmora {

class TextReader;
class Ui;

// Reads JobParameters (SourceFileName, DxfFileName, SourceLayoutCode "ccl", "zdy", "cgh", "hsy", "nky"
// or "nkyhd", StartStationText, EndStationText, StationKindFlag, ArrangementFlag, and the range as
// the window's job function read it: StartStationValue, EndStationValue), DrawingOptions,
// TitleBlockFields and JobParameters::SheetParameterCount (the parameter count of a general section
// file). Overwrites in place, as every cross-section run does: PaperWidth/PaperHeight become the
// sheet size in mm, HorizontalScale N / 1000, VerticalScale N / 100, PageNumber one above the last
// page, TotalPages (default page count), StartStationText and
// EndStationText without a leading k (standard stations), the run state (page origin,
// view, TotalSectionLength) and the current-section fields.
//
// Every fault that stops the run is named in a message before the drawing is created or instead of
// the closing message; the drawing is then not written (an earlier file of its name stays as it
// was), every file is closed and the progress window is closed. A range without a section to draw
// is one message (NothingToDoMessage) and no drawing; 停 止 in the progress window ends the run
// between sections with RunStoppedMessage and no drawing. Either text also goes to `ended` (the
// window's status bar), which a run that writes its drawing never calls; a run refused on a message
// of its own calls it with an empty text. True when the drawing was written.
bool DrawCrossSectionsDxf(CrossSectionState state, Ui& ui, const std::function<void(const QString&)>& ended = {},
                          const Parallelism& parallelism = {});
// The worker hdcad's OK starts: the run above with its own copy of the records, the job's values put
// in (RecordsOfJob), so that nothing of the job is read from the shared records or left in them.
bool DrawCrossSectionsDxf(const CrossSectionDrawingJob& job, CrossSectionState state, Ui& ui,
                          const std::function<void(const QString&)>& ended = {}, const Parallelism& parallelism = {});
// A drawing put in place with outputs of the caller in one commit (the workbook run: its converted
// section files and the drawing made from them). The sections are read from `readFrom`, the source
// written but not yet put in place (SourceFileName still names it in the drawing and in every
// message); the drawing is written into `drawing` and, once it is whole, `commit` puts it in place
// with the caller's outputs. A commit that fails has said why: the run ends without its closing
// message and without a drawing.
struct DrawingCommittedWith {
  QString readFrom;
  StagedDxfSink& drawing;
  std::function<bool()> commit;
};
// The same for a section file whose repeated distances were answered while it was written, the
// drawing committed with that file.
bool DrawAnsweredCrossSectionsDxf(CrossSectionState state, Ui& ui, const std::function<void(const QString&)>& ended,
                                  const DrawingCommittedWith& with);

// The page total of the default page count from x = (sections in the range) / (sections per page):
// without a title block 1 when x < 1, x when x is whole, else Int(x) + 1; with one x + 1 when x is
// whole, else Int(x) + 1 (the title block always gets a page counted). At most 32767.
int16_t CrossSectionPageTotal(float x, bool titleBlock);

// What a run reads its sections from.
class CrossSectionSource {
 public:
  virtual ~CrossSectionSource() = default;
  // Why the run cannot read the source as its records stand (a message text), checked before
  // anything else; empty when it can.
  virtual QString refusal(ConstCrossSectionState state) const = 0;
  // The default page count's ratio x = (sections the run will draw) / (sections per page), from a
  // scan of the source before the drawing is opened. False ends the run (the scan has said why).
  virtual bool countPages(CrossSectionState state, Ui& ui, float& x) = 0;
  // The refusal of a source whose stations step back (StationStepsBackIn), looked at before anything
  // is drawn; empty when they never do (or the source has no order to look at).
  virtual QString orderRefusal(ConstCrossSectionState) const { return QString(); }
  // Reading starts on the opened source file.
  virtual void start(TextReader& in, Ui& ui, CrossSectionState state) = 0;
  // The next section the run may draw, with the sections before the start station (and any others
  // the source does not draw) passed over: its station text and value, point count and centre index
  // in state.current, its distances from the leftmost point. End: no further section; Stop: a message
  // ended the run.
  virtual SectionRead next(DrawingSection& section) = 0;
};

// How a run differs from the conventional one; the defaults are the conventional run's.
struct CrossSectionRunForm {
  CrossSectionSource* source = nullptr;
  // The scale texts: plain ("200") or number texts (" 200").
  bool scaleTextsWithBlank = false;
  // The DXF head: the full header or the short one; the tables hold the view of the page grid
  // either way.
  bool shortDxfHead = false;
  // The comparison file is matched station by station, or paired with the source by order only.
  bool matchComparisonStations = true;
  // The name down the margin loses ".bak" too.
  bool nameLosesBak = true;
  // The scale note of every page: the conventional three texts, or one label for equal scales.
  bool singleScaleLabel = false;
  SectionDrawingRules drawing;
  // The closing message: "横断 *.dxf 已形成，文件名：" CR name CR ..., or (BEGIN) two blanks, the words
  // and the name on one line, CR ..., and none unless StationKindFlag is standard or numbered.
  bool beginClosingMessage = false;
  // The repeated distances of the sections were asked about when the file was written (the Excel
  // run): they are not asked about again.
  bool repeatsAnswered = false;
  // Receives the text of a run that ends without a drawing because it had nothing to draw or was
  // stopped (see DrawCrossSectionsDxf).
  std::function<void(const QString&)> ended;
  // The drawing is committed with the caller's outputs, its source read from a staged file.
  const DrawingCommittedWith* committedWith = nullptr;
  // The workers that draw the sections (0: one for a drawing of fewer than 2,000 counted sections,
  // else one a usable processor; inOrder: each on the run's own thread as it is read); its batch is
  // the sections a worker takes at once (0: as many as keep every worker busy on a small drawing, at
  // most 8). Every way draws the same bytes.
  Parallelism parallelism;
};

// The run of `form`: the stages of the conventional run with the form's source and differences.
bool DrawCrossSectionsWith(CrossSectionState state, Ui& ui, const CrossSectionRunForm& form);

}  // namespace velmora
