// A standard section file of 10 000 sections (20 points each, coded points, levelling trailers) drawn
// by DrawCrossSectionsDxf with the data table, the plan-sketch strip, vertical lines and a title
// block, two sections a page; beside `cat` of the finished drawing into /dev/null, the time the
// bytes alone take, and the floor of storing that many bytes in a file of the same folder (write
// only, and written, synced and renamed as a drawing is). The same file drawn as a longitudinal
// profile (DrawProfileFromSections, with its profile table file) beside them.
//
// The drawing reports its processor time split into user and kernel (user_ms, sys_ms): on a shared
// machine the wall time says little, and the kernel part is what storing the file costs.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "bench_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "crosssection/cross_section_run.h"
#include "platform/ui_port.h"
#include "profile/profile_from_sections.h"
#include "shell/row_files.h"
#include "app/app_state.h"

namespace {

using namespace velmora;

constexpr int kSections = 10000;
constexpr int kPoints = 20;

// The closing message is expected; any other is printed (and a question answered with Ignore).

struct Sections {
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("sections.ccl"));
  QString dxf = dir.filePath(QStringLiteral("sections横断图hd.dxf"));

  Sections() { bench::WriteStandardSectionFile(path, kSections, kPoints); }

  void draw() const {
    AppState app;
    velmora::bench::SilentUi ui;
    JobParameters& job = app.job;
    job.SourceFileName = path;
    job.DxfFileName = dxf;
    job.SourceLayoutCode = QStringLiteral("ccl");
    job.StationKindFlag = QStringLiteral("y");
    job.StartStationText = QStringLiteral("0+000");
    job.EndStationText = QStringLiteral("999+999");
    job.ArrangementFlag = QStringLiteral("y");
    DrawingOptions& o = app.drawing;
    o.PaperName = QStringLiteral("A3");
    o.SheetOrientation = QStringLiteral("h");
    o.PageRows = 100;
    o.PageColumns = 60;
    o.PageNumber = 1;
    o.PageCountMode = QStringLiteral("moren");
    o.HorizontalScale = 200;
    o.VerticalScale = 100;
    o.SectionsPerSheet = 2;
    o.SketchStripWidth = 20;
    o.DrawingStyleNumber = 1;
    o.PrintDataFlag = QStringLiteral("y");
    o.SketchStripFlag = QStringLiteral("y");
    o.VerticalLineStyle = QStringLiteral("shuxian");
    o.TitleBlockFlag = QStringLiteral("y");
    o.OuterFrameFlag = QStringLiteral("y");
    o.AddedPointsFlag = QStringLiteral("y");
    o.CompareFileFlag = QStringLiteral("n");
    o.CoordinateLabelFlag = QStringLiteral("n");
    o.FlowRelationCode = QStringLiteral("ss");
    o.LeftRightBasis = QStringLiteral("以前进方向分左右");
    o.SideBasisCode = QStringLiteral("z");
    app.titleBlock.TitleBlockStyle = 1;
    app.titleBlock.TbElevationSystem = QStringLiteral("1985国家高程基准");
    DrawCrossSectionsDxf(app, ui);
  }
};

// The profile of the same sections: default rows, 1:1000 / 1:100, A3 sheets of 300 mm, ten sheets a
// row, title block, the table file.
void DrawProfile(const Sections& s, const QString& dxf) {
  AppState app;
  velmora::bench::SilentUi ui;
  JobParameters& job = app.job;
  job.SourceFileName = s.path;
  job.DxfFileName = dxf;
  job.SourceLayoutCodeP = QStringLiteral("ccl");
  job.StartStationText = QStringLiteral("0+000");
  job.EndStationText = QStringLiteral("999+999");
  LoadRowTable(DefaultRowFile(RowFile::Profile), app.profileRows);
  for (int i = 1; i <= ProfileRowTable::MaxRows; ++i) app.profileRows.ProfileRowFlags[static_cast<size_t>(i)] = 1;
  DrawingOptions& o = app.drawing;
  o.PaperName = QStringLiteral("A3");
  o.SheetOrientation = QStringLiteral("h");
  o.SheetDrawLength = 300;
  o.PageColumns = 10;
  o.PageNumber = 1;
  o.PageCountMode = QStringLiteral("moren");
  o.TitleBlockFlag = QStringLiteral("y");
  o.OuterFrameFlag = QStringLiteral("y");
  o.VerticalLineStyle = QStringLiteral("y");
  o.ProfileCsvFlag = QStringLiteral("y");
  o.BaseAutoFlag = QStringLiteral("y");
  o.AddedPointsFlag = QStringLiteral("y");
  o.FlowRelationCode = QStringLiteral("z");
  o.LeftRightBasis = QStringLiteral("s");
  o.ProfileRowKind = QStringLiteral("q");
  app.check.PreviewScaleH = 1000;
  app.check.PreviewScaleV = 100;
  app.titleBlock.TitleBlockStyle = 1;
  DrawProfileFromSections(app, ui, ProfileRunPort{});
}

Sections& TheSections() {
  static Sections sections;
  return sections;
}

// User and kernel processor time of this thread, in milliseconds.
struct ThreadTimes {
  double user = 0, sys = 0;
  static ThreadTimes now() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return {static_cast<double>(u.ru_utime.tv_sec) * 1e3 + static_cast<double>(u.ru_utime.tv_usec) / 1e3,
            static_cast<double>(u.ru_stime.tv_sec) * 1e3 + static_cast<double>(u.ru_stime.tv_usec) / 1e3};
  }
};

void ReportTimes(benchmark::State& state, const ThreadTimes& before) {
  const ThreadTimes after = ThreadTimes::now();
  const auto n = static_cast<double>(state.iterations());
  state.counters["user_ms"] = (after.user - before.user) / n;
  state.counters["sys_ms"] = (after.sys - before.sys) / n;
}

void BM_DrawCrossSections(benchmark::State& state) {
  const Sections& s = TheSections();
  const ThreadTimes before = ThreadTimes::now();
  for (auto _ : state) s.draw();
  ReportTimes(state, before);
  const double bytes = static_cast<double>(QFileInfo(s.dxf).size());
  state.counters["dxf_MB"] = bytes / 1e6;
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(kSections) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawCrossSections)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawProfileFromSections(benchmark::State& state) {
  const Sections& s = TheSections();
  const QString dxf = s.dir.filePath(QStringLiteral("sections纵断图zd.dxf"));
  for (auto _ : state) DrawProfile(s, dxf);
  state.counters["dxf_MB"] = static_cast<double>(QFileInfo(dxf).size()) / 1e6;
  state.counters["sections/s"] =
      benchmark::Counter(static_cast<double>(kSections) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawProfileFromSections)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CatFinishedDxf(benchmark::State& state) {
  const Sections& s = TheSections();
  if (!QFileInfo::exists(s.dxf)) s.draw();
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("cat"), {s.dxf});
    p.waitForFinished(-1);
  }
  state.SetBytesProcessed(state.iterations() * QFileInfo(s.dxf).size());
}
BENCHMARK(BM_CatFinishedDxf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: as many bytes as the drawing has, into a new file beside it, in blocks as the writer
// hands them over (a little more than 256 KiB: a block ends at the end of a line). With argument 1
// the file is also synced and renamed over the earlier one, as the drawing's is; with 0 it is only
// written (what `dd` measures) and removed outside the timing. Block size and alignment matter to
// the kernel: page-aligned 1 MiB writes cost several times the kernel time of these.
void BM_WriteFloor(benchmark::State& state) {
  const Sections& s = TheSections();
  if (!QFileInfo::exists(s.dxf)) s.draw();
  const qint64 total = QFileInfo(s.dxf).size();
  const bool commit = state.range(0) != 0;
  const QByteArray target = QFile::encodeName(s.dir.filePath(QStringLiteral("floor.dxf")));
  const QByteArray temp = target + ".tmp";
  std::vector<char> block((256 << 10) + 37, 'x');
  ThreadTimes spent;
  for (auto _ : state) {
    const ThreadTimes before = ThreadTimes::now();
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      state.SkipWithError("cannot create the file");
      return;
    }
    for (qint64 done = 0; done < total;) {
      const auto n = static_cast<size_t>(std::min<qint64>(total - done, static_cast<qint64>(block.size())));
      if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) {
        state.SkipWithError("cannot write the file");
        ::close(fd);
        return;
      }
      done += static_cast<qint64>(n);
    }
    if (commit) ::fdatasync(fd);
    ::close(fd);
    if (commit) ::rename(temp.constData(), target.constData());
    const ThreadTimes after = ThreadTimes::now();
    spent.user += after.user - before.user;
    spent.sys += after.sys - before.sys;
    state.PauseTiming();
    ::unlink(temp.constData());
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["user_ms"] = spent.user / n;
  state.counters["sys_ms"] = spent.sys / n;
  ::unlink(target.constData());
  state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(BM_WriteFloor)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
