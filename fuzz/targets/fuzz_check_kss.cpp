// The blank-separated section check ("距离高程(空)") on whatever the fuzzer makes of its input file:
// options and answers drawn from the input, the next button pressed until the run ends, which it
// must within a press per byte; the input never written to.
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "rawcheck/canvas_record.h"
#include "rawcheck/check_ports.h"
#include "rawcheck/elevation_check.h"
#include "app/app_state.h"
#include "support/fuzz_support.h"
#include "support/worker_cases.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  const QString input = fuzz::WriteInput(data, size, QStringLiteral("input.txt"));
  std::mt19937 rng(fuzz::SeedOf(data, size));
  AppState s;
  // The window's boxes as a user leaves them, made into its job by its job function.
  ElevationCheckBoxes b = ElevationCheckDefaults();
  b.DataFileName = input;
  b.MethodCode = QStringLiteral("KSS");
  const bool standard = rng() % 2;
  b.StationKindCode = standard ? StationKind::Standard : StationKind::Numbered;
  b.StartStationText = standard ? (const char*[]){"0+000", "0+050", "1-050"}[rng() % 3] : (const char*[]){"1", "3"}[rng() % 2];
  b.EndStationText = standard ? (const char*[]){"10+000", "0+100"}[rng() % 2] : (const char*[]){"50", "2"}[rng() % 2];
  b.DistanceModeCode = rng() % 2 ? DistanceMode::Cumulative : DistanceMode::Intervals;
  b.ScaleHText = (const char*[]){"1000", "200", "5000"}[rng() % 3];
  b.ScaleVText = (const char*[]){"200", "100", "1000"}[rng() % 3];
  const Made<ElevationCheckJob> made = MakeElevationCheckJob(b);
  if (!made) std::abort();  // every box above is one the window takes
  fuzz::RandomUi ui(rng);
  QuietCheckWindow window;
  CanvasRecord canvas(9740, 4330);
  ElevationCheck run(s, ui, window, canvas);
  run.start(made.job());
  const qint64 presses = QFileInfo(input).size() + 100;
  for (qint64 i = 0; run.running(); ++i) {
    if (i > presses) {
      std::fprintf(stderr, "the KSS check no longer advances after %lld presses\n", static_cast<long long>(i));
      std::abort();
    }
    run.steppingForward();
    run.step();
  }
  fuzz::CheckUnchanged(input, data, size);
  return 0;
}
