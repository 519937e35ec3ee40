// The transformations that read on worker threads, stopped by a faulty record at many places while
// their workers still read and format the records after it: every run ends with its message and
// no worker touches what the run has let go (AddressSanitizer checks the rest).
#include <gtest/gtest.h>

#include <functional>

#include "app/app_state.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/station_value.h"
#include "support/scripted_ui.h"
#include "support/transform_runs.h"
#include "support/test_files.h"
#include "support/worker_stress.h"
#include "transform/elevation_shift.h"
#include "transform/format_conversion.h"
#include "transform/result_swap.h"

namespace velmora::test {
namespace {

struct Ports : FormatConversionPort, ShiftPort {
  void clearSourceBox() override {}
  void showZhuanhuan() override {}
  void clearFileBoxes() override {}
};

// `records` sections with two points each; the one at `fault` has a count that is no number.
QString Records(int records, int fault) {
  QString text;
  for (int i = 0; i < records; ++i) {
    const QString station = QStringLiteral("%1+%2").arg(i / 1000).arg(i % 1000, 3, 10, QLatin1Char('0'));
    text += i == fault ? station + QStringLiteral(",B,1,0,1\r\n")
                       : station + QStringLiteral(",2,1,0,88.5,5.25,89.75,SZY,1,2\r\n");
  }
  return text;
}

using Tool = std::function<void(AppState&, ScriptedUi&, Ports&, const TempDir&, const Parallelism&)>;

void StopEverywhere(const Tool& tool) {
  constexpr int kRecords = 400;
  for (const WorkerSetting w : StressSettings()) {
    for (const int fault : FaultPositions(kRecords)) {
      SCOPED_TRACE(testing::Message() << w.threads << " workers, batches of " << w.batch << ", fault at " << fault);
      TempDir dir;
      WriteGbk(dir.path(QStringLiteral("in.txt")), Records(kRecords, fault));
      AppState state;
      state.job.StationKindFlag = StationFormKind::Standard;
      state.job.StartStationText = QStringLiteral("0+000");
      state.job.EndStationText = QStringLiteral("9+000");
      ScriptedUi ui;
      Ports port;
      tool(state, ui, port, dir, w.parallelism());
      ASSERT_FALSE(ui.messages().empty());
      EXPECT_TRUE(ui.messages().back().text.contains(QStringLiteral("的点数位置不是数字：B")))
          << ui.messages().back().text.toStdString();
    }
  }
}

TEST(WorkerLifetime, ShiftStoppedAnywhere) {
  StopEverywhere([](AppState& s, ScriptedUi& ui, Ports& port, const TempDir& dir, const Parallelism& p) {
    ElevationShiftBoxes b;
    b.InputFileName = dir.path(QStringLiteral("in.txt"));
    b.SaveFileName = dir.path(QStringLiteral("out.ccl"));
    b.StartStationText = s.job.StartStationText;
    b.EndStationText = s.job.EndStationText;
    b.ElevationShiftText = QStringLiteral("0.5");
    fuzz::RunElevationShift(b, s, ui, port, p);
  });
}

TEST(WorkerLifetime, SwapStoppedAnywhere) {
  StopEverywhere([](AppState& s, ScriptedUi& ui, Ports&, const TempDir& dir, const Parallelism& p) {
    ResultSwapBoxes b;
    b.InputFileName = dir.path(QStringLiteral("in.txt"));
    b.SaveFileName = dir.path(QStringLiteral("out.txt"));
    b.StartStationText = s.job.StartStationText;
    b.EndStationText = s.job.EndStationText;
    fuzz::RunResultSwap(b, s, ui, p);
  });
}

// The conversion to a second format formats every record on its worker through the run's writer.
TEST(WorkerLifetime, ConversionStoppedAnywhere) {
  for (const char* target : {"hsy", "cgh"}) {
    SCOPED_TRACE(target);
    StopEverywhere([target](AppState& s, ScriptedUi& ui, Ports& port, const TempDir& dir, const Parallelism& p) {
      ConversionJob job = fuzz::ConversionJobOf(dir.path(QStringLiteral("in.txt")), dir.path(QStringLiteral("out.") + QLatin1String(target)),
                                                QStringLiteral("ccl"), QString::fromLatin1(target));
      job.EndStationText = s.job.EndStationText;
      job.EndStationValue = RangeBoxValue(job.EndStationText, true);
      ConvertSectionResultFormat(job, s, ui, port, p);
    });
  }
}

}  // namespace
}  // namespace velmora::test
