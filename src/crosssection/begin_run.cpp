/*
 * Draws the sections of a BEGIN file by plugging a reader for that layout into the common
 * cross-section run. BeginSource answers the run's questions: the page count, the order of
 * stations, and one finished section at a time. The count and the order check each scan the file
 * with a reader of their own; the drawing pass uses the reader made by start(), which must be
 * called before next(). DrawBeginSectionsDxf sets the options of the run, and its second form
 * first gives it separate records filled from a job.
 */
#include "crosssection/begin_run.h"

#include <cmath>
#include <optional>
#include <utility>

#include "crosssection/begin_precount.h"
#include "crosssection/begin_sections.h"
#include "crosssection/cross_section_run.h"
#include "platform/ui_port.h"
#include "platform/text_util.h"
#include "crosssection/crosssection_state.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/level_sections.h"
#include "platform/text_reader.h"

namespace velmora {
namespace {

// ui_, state_ and reader_ are empty until start() fills them, and next() uses them without a test.
// The Ui is kept by pointer and must outlive the reading.
class BeginSource : public CrossSectionSource {
 public:
  QString refusal(ConstCrossSectionState) const override { return QString(); }

  // True does not prove that x was set: a file that cannot be opened or a bad number of sections
  // per sheet also answers true and leaves x alone.
  bool countPages(CrossSectionState state, Ui& ui, float& x) override {
    return CountBeginSections(state, ui, state.job.StartStationValue, state.job.EndStationValue, x);
  }

  // Stops silently at a read fault or an unopenable file and reports no refusal; next() tells a
  // read fault when the drawing pass meets it.
  QString orderRefusal(ConstCrossSectionState state) const override {
    TextReader in;
    if (!in.open(state.job.SourceFileName)) return QString();
    BeginDrawingReader reader(in, state, 0.0);
    BeginDrawingSection s;
    StationOrderLook order(state.job.StartStationValue, state.job.SourceFileName);
    while (reader.next(s)) {
      if (QString refusal = order.next(s.value, s.station); !refusal.isEmpty()) return refusal;
    }
    return QString();
  }

  // Resets the section counters and replaces the reader, so numbered stations count from 0 again
  // and the first section has the value 1.
  void start(TextReader& in, Ui& ui, CrossSectionState state) override {
    ui_ = &ui;
    state_.emplace(state);
    state.current.PointCount = 1;
    state.current.CentreIndex = 1;
    state.current.CurrentStationValue = 0;
    reader_.emplace(in, state, 0.0);
  }

  SectionRead next(DrawingSection& section) override {
    CurrentSection& cur = state_->current;
    BeginDrawingSection s;
    for (;;) {
      if (!reader_->next(s)) {
        // A stop that had something to tell ends the run as Stop; false without a fault is the
        // plain end of the file.
        return ShowBeginReadStop(*ui_, *state_, s, QStringLiteral("绘制横断图错误提示")) ? SectionRead::Stop : SectionRead::End;
      }
      cur.CurrentStationText = s.station;
      cur.CurrentStationValue = s.value;
      // Tested ahead of the start station, so an overfull section stops the run even where it
      // would have been passed over. The reader counts the surplus apart: 5 points beyond a bound
      // of 300 are reported as 305.
      if (s.read.pointsBeyondBound > 0) {
        ui_->message(QStringLiteral("断面 %1 的点数 %2 超过了上限 %3。")
                         .arg(ShortExcerpt(s.station))
                         .arg(kBeginDrawingPointBound + s.read.pointsBeyondBound)
                         .arg(kBeginDrawingPointBound),
                     Buttons::Ok, Icon::Critical, QStringLiteral("绘制横断图错误提示"));
        return SectionRead::Stop;
      }
      if (s.value >= state_->job.StartStationValue) break;
    }
    // A stray control byte after a distance is asked about as the conventional drawing asks; what
    // goes on draws the number alone.
    const QString title = DrawingReaderRules().distanceCodeTitle;
    // The numbers were already parsed by reader_, so cleaning changes just the text that fill()
    // copies to distanceTexts. Any answer but Ignore stops the run.
    for (size_t i = 0; i < s.read.points.size(); ++i) {
      QString& distance = s.read.points[i].distance;
      const QString question = StrayCodeQuestion(distance, TrimBlanks(s.station), static_cast<int>(i) + 1);
      if (question.isEmpty()) continue;
      if (ui_->message(question, Buttons::AbortRetryIgnore, Icon::None, title) != Answer::Ignore) return SectionRead::Stop;
      distance = WithoutControlBytes(distance);
    }
    fill(s, section);
    return SectionRead::Section;
  }

 private:
  // The points sorted by distance (the drawings' exchange sort) and re-based on the leftmost point,
  // in double precision as read; no codes, no trailer. K is 1 + the negative distances, held at N
  // when every distance is negative.
  void fill(BeginDrawingSection& s, DrawingSection& section) {
    // Needs at least one point, because d.front() is read below. Distances 5, -3, 0 sort to -3, 0,
    // 5 with their elevations moved along, and become 0, 3, 8. One negative distance gives
    // CentreIndex 2, the point that was at 0.
    std::vector<double>& d = s.distances;
    std::vector<double>& e = s.elevations;
    const size_t n = d.size();
    for (size_t i = 0; i + 1 < n; ++i) {
      for (size_t j = i + 1; j < n; ++j) {
        if (d[i] > d[j]) {
          std::swap(d[i], d[j]);
          std::swap(e[i], e[j]);
        }
      }
    }
    // Copied before the loop, which turns d[0] itself into 0.
    const double first = d.front();
    for (double& v : d) v = std::fabs(v - first);

    section.rawStation = s.station;
    section.kind = RecordKind::Measured;
    section.markerToken.clear();
    section.negative = s.negatives > 0;
    section.distanceTexts.clear();
    for (const PointTexts& p : s.read.points) section.distanceTexts.push_back(p.distance);
    section.points.clear();
    for (size_t i = 0; i < n; ++i) {
      section.points.push_back({static_cast<float>(d[i]), static_cast<float>(e[i]), QString()});
    }
    // The vectors are moved out last: the float points above are made from them, and the count
    // below relies on n, taken earlier.
    section.exactDistances = std::move(d);
    section.exactElevations = std::move(e);

    CurrentSection& cur = state_->current;
    cur.PointCount = static_cast<int>(n);
    cur.CentreIndex = std::min(1 + s.negatives, static_cast<int>(n));
  }

  Ui* ui_ = nullptr;
  std::optional<CrossSectionState> state_;
  std::optional<BeginDrawingReader> reader_;
};

}  // namespace

bool DrawBeginSectionsDxf(CrossSectionState state, Ui& ui, const std::function<void(const QString&)>& ended) {
  BeginSource source;
  CrossSectionRunForm form;
  form.source = &source;
  form.scaleTextsWithBlank = true;
  form.shortDxfHead = true;
  form.matchComparisonStations = false;
  form.nameLosesBak = false;
  form.singleScaleLabel = true;
  form.drawing = BeginSectionDrawingRules();
  form.beginClosingMessage = true;
  form.ended = ended;
  return DrawCrossSectionsWith(state, ui, form);
}

bool DrawBeginSectionsDxf(const CrossSectionDrawingJob& job, CrossSectionState state, Ui& ui,
                          const std::function<void(const QString&)>& ended) {
  DrawingRunRecords records = RecordsOfJob(job, state);
  DrawingRunView view(records, state);
  // Written to the caller's state and not to the separate records, before the run starts. The view
  // is built over both, so both have to live until the run returns.
  state.titleBlock.TbDate = job.SurveyDate;
  return DrawBeginSectionsDxf(CrossSectionState(view), ui, ended);
}

}  // namespace velmora
