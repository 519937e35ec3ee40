#pragma once
// Stand-ins for the screen in benchmarks: every message box is answered with OK and nothing is shown.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "inputs.h"
#include "jobs.h"
#include "peak_memory.h"
#include "store_floor.h"
#include "rawcheck/check_ports.h"
#include "platform/ui_port.h"

namespace velmora::bench {

class SilentUi : public Ui {
 public:
  Answer message(const QString&, Buttons, Icon, const QString&) override { return Answer::Ok; }
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}
};

// `iconv -f GBK -t UTF-8` on a file, the measure the readers are held against.
inline void RunIconv(benchmark::State& state, const QString& path, qint64 bytes) {
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("GBK"), QStringLiteral("-t"),
                                      QStringLiteral("UTF-8"), path});
    p.waitForFinished(-1);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

// `iconv -f GBK -t UTF-8` on several files in one process (the floor of a tool that reads them all).
inline void RunIconvOnFiles(benchmark::State& state, const QStringList& paths, qint64 bytes) {
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("iconv"), QStringList{QStringLiteral("-f"), QStringLiteral("GBK"), QStringLiteral("-t"),
                                                 QStringLiteral("UTF-8")} + paths);
    p.waitForFinished(-1);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

// `cat` of a file to the null device: what merely reading it costs.
inline void RunCat(benchmark::State& state, const QString& path) {
  for (auto _ : state) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("cat"), {path});
    p.waitForFinished(-1);
  }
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

// The floor of storing a drawing (StoreBytes, store_floor.h): as many bytes as the drawing has
// (`bytes`, its own count), into a new file in `folder` (the drawing's). With `commit` the file is
// also synced and renamed over the earlier one, as a drawing is; without, it is only written and
// removed outside the timing. Reports this thread's user and kernel time a pass.
// A tool that stores several files stores each whole, synced and renamed: `files` gives the bytes of
// each, and the floor stores as many files, one after another, as the tool does.
inline void RunStoreFloor(benchmark::State& state, const QString& folder, const std::vector<qint64>& files,
                          bool commit = true) {
  std::vector<std::string> targets;
  for (size_t f = 0; f < files.size(); ++f) {
    targets.push_back(QFile::encodeName(folder + QStringLiteral("/floor%1-%2.dxf").arg(::getpid()).arg(f)).toStdString());
  }
  ThreadTimes spent;
  qint64 total = 0;
  for (const qint64 bytes : files) total += bytes;
  for (auto _ : state) {
    const ThreadTimes before = ThreadTimes::now();
    for (size_t f = 0; f < files.size(); ++f) {
      if (const char* error = StoreBytes(targets[f], files[f], commit)) {
        state.SkipWithError(error);
        return;
      }
    }
    const ThreadTimes after = ThreadTimes::now();
    spent.user += after.user - before.user;
    spent.sys += after.sys - before.sys;
    state.PauseTiming();
    for (const std::string& target : targets) ::unlink(StoreTemporary(target).c_str());
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["user_ms"] = spent.user / n;
  state.counters["sys_ms"] = spent.sys / n;
  for (const std::string& target : targets) ::unlink(target.c_str());
  state.SetBytesProcessed(state.iterations() * total);
}
inline void RunStoreFloor(benchmark::State& state, const QString& folder, qint64 bytes, bool commit = true) {
  RunStoreFloor(state, folder, std::vector<qint64>{bytes}, commit);
}

// The floor of the drawing at `dxf` (drawn by `draw` first when it is not there yet), in its folder.
template <class Draw>
void RunDrawingFloor(benchmark::State& state, const QString& dxf, Draw&& draw, bool commit = true) {
  if (!QFileInfo::exists(dxf)) draw();
  RunStoreFloor(state, QFileInfo(dxf).absolutePath(), QFileInfo(dxf).size(), commit);
}

}  // namespace velmora::bench
