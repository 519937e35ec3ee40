#pragma once
// A check run in a temporary folder with recording stand-ins for the check window and its canvas:
// the tests write a field book, fill the shared records as the windows do and call the run.
#include <QString>
#include <QStringList>

#include "rawcheck/canvas_record.h"
#include "rawcheck/check_ports.h"
#include "rawcheck/elevation_check.h"
#include "rawcheck/elevation_check_job.h"
#include "rawcheck/levelling_check_job.h"
#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {

class RecordingWindow : public CheckWindowPort {
 public:
  QString rawText;
  QString startText;
  QString fileText = QStringLiteral("book.txt");
  QString statusText = QStringLiteral("status");
  CheckButtons buttons;
  QString scaleH, scaleV;
  int unloads = 0;

  void clearRawText() override { rawText.clear(); }
  void appendRawText(const QString& text) override { rawText += text; }
  void setStartText(const QString& text) override { startText = text; }
  void setFileText(const QString& text) override { fileText = text; }
  void setStatusText(const QString& text) override { statusText = text; }
  void setButtons(const CheckButtons& b) override {
    if (b.ok) buttons.ok = b.ok;
    if (b.exit) buttons.exit = b.exit;
    if (b.next) buttons.next = b.next;
    if (b.redraw) buttons.redraw = b.redraw;
    if (b.previous) buttons.previous = b.previous;
  }
  void setScaleTexts(const QString& h, const QString& v) override {
    scaleH = h;
    scaleV = v;
  }
  void unloadLater() override { ++unloads; }
};

// The preview state a window's run would hold for the section and scales in the shared records.
inline PreviewState PreviewOf(const AppState& state) {
  PreviewState p;
  p.scaleH = state.check.PreviewScaleH;
  p.scaleV = state.check.PreviewScaleV;
  p.shown = state.check.Shown;
  p.centreStakeElevation = state.check.CentreStakeElevation;
  p.instrumentReading = state.check.InstrumentReading;
  p.dxMark = state.check.DxMarkIndex;
  p.station = state.current.CurrentStationText;
  return p;
}

struct CheckFixture {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  RecordingWindow window;
  CanvasRecord canvas{8250, 4200};
  QString dataFile;  // the data file "book.txt"

  // Writes the data file "book.txt" (GBK, "\n" as CR LF) and sets the levelling defaults of
  // gaochacheck.dat: standard stations 0+000 to 10+000, cumulative distances, unit cm, no code required.
  explicit CheckFixture(const QString& book = QString()) {
    if (!book.isNull()) WriteGbk(dir.path(QStringLiteral("book.txt")), book);
    dataFile = dir.path(QStringLiteral("book.txt"));
    JobParameters& job = state.job;
    job.StartStationText = QStringLiteral("0+000");
    job.EndStationText = QStringLiteral("10+000");
    job.StationKindFlag = StationFormKind::Standard;
    CheckRunState& c = state.check;
    c.PreviewScaleH = 1000;
    c.PreviewScaleV = 200;
  }

  // Messages shown, as "title|text".
  QStringList messages() const {
    QStringList l;
    for (const RecordedMessage& m : ui.messages()) l << m.title + QLatin1Char('|') + m.text;
    return l;
  }
  std::vector<double> distances() const {
    std::vector<double> v;
    for (const CheckNumber& n : state.check.Shown.distances) v.push_back(n.value);
    return v;
  }
  std::vector<double> values() const {
    std::vector<double> v;
    for (const CheckNumber& n : state.check.Shown.values) v.push_back(n.value);
    return v;
  }
  // The texts drawn on the canvas.
  QStringList canvasTexts() const {
    QStringList l;
    for (const CanvasPrimitive* p : canvas.texts()) l << p->text;
    return l;
  }
};

// The levelling window's boxes at the defaults of gaochacheck.dat for the field book `book`: standard
// stations 0+000 to 10+000, cumulative distances, readings in centimetres, no code required.
inline LevellingCheckBoxes LevellingBoxes(const QString& book) {
  LevellingCheckBoxes b = LevellingCheckDefaults();
  b.DataFileName = book;
  b.ReadingUnitCode = ReadingUnit::Centimetre;
  b.required[ReqDitchBottom] = false;
  return b;
}

// The distance/elevation window's boxes at the defaults of gaochengcheck.dat (ElevationCheckDefaults)
// for the data file `book` in the layout `layout`.
inline ElevationCheckBoxes ElevationBoxes(const QString& book, const char* layout) {
  ElevationCheckBoxes b = ElevationCheckDefaults();
  b.DataFileName = book;
  b.MethodCode = QLatin1String(layout);
  return b;
}

// A run of the distance/elevation window on "book.txt" with the layout given and the window's
// boxes at their defaults (ElevationBoxes); a test changes `boxes` as a user would before start().
struct ElevationFixture : CheckFixture {
  CanvasRecord wide{9740, 4330};
  ElevationCheck run{state, ui, window, wide};
  ElevationCheckBoxes boxes;
  ElevationFixture(const QString& book, const char* layout)
      : CheckFixture(book), boxes(ElevationBoxes(dataFile, layout)) {}
  // The window's OK (or the press in `boxes`): the job made of the boxes, a refusal shown as the
  // window shows it, then the run started.
  void start() {
    const Made<ElevationCheckJob> made = MakeElevationCheckJob(boxes);
    if (made.shownTo(ui)) run.start(made.job());
  }
  // The next button.
  void step() {
    run.steppingForward();
    run.step();
  }
};

// A section on show for the previews of the distance/elevation window: distances from the first
// point, elevations, the centre (1-based), the station "0+000", no DX mark, no fitting.
struct PreviewFixture : CheckFixture {
  CanvasRecord wide{9740, 4330};
  PreviewFixture(const std::vector<double>& d, const std::vector<double>& e, int centre) {
    state.current.CurrentStationText = QStringLiteral("0+000");
    ShownSection& s = state.check.Shown;
    for (size_t i = 0; i < d.size(); ++i) {
      s.distances.push_back({d[i], false});
      s.values.push_back({e[i], false});
    }
    s.centreIndex = centre;
    state.check.DxMarkIndex = 10000;
    state.check.CheckOptionFlag = false;
  }
  QStringList texts() const {
    QStringList l;
    for (const CanvasPrimitive* p : wide.texts()) l << p->text;
    return l;
  }
};

// One faulty file per row of a table: the first box it raises ("title|text", <book> standing for
// the data file), after the answer given how the run stands, and whether the window was asked to close.
struct FaultCase {
  const char* name;
  const char* layout;
  const char16_t* book;
  Answer answer;
  const char16_t* message;
  bool running;
  int unloads;
};

template <typename Run>
void ExpectFault(const FaultCase& c) {
  Run r(QString::fromUtf16(c.book), c.layout);
  r.ui.answerAllWithFirstButton();
  r.ui.answer(c.answer);
  r.start();
  ASSERT_FALSE(r.ui.messages().empty());
  QString expected = QString::fromUtf16(c.message);
  expected.replace(QStringLiteral("<book>"), r.boxes.DataFileName);
  EXPECT_EQ(r.messages().front(), expected);
  EXPECT_EQ(r.run.running(), c.running);
  EXPECT_EQ(r.window.unloads, c.unloads);
}

inline std::string FaultName(const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; }

}  // namespace velmora::test
