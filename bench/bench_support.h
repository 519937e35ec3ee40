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
#include <vector>

#include "fieldcalc/zhuanhuan_port.h"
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

class SilentDialog : public ZhuanhuanPort {
 public:
  void returnToEndStation() override {}
  void showDialog() override {}
  void clearRawFileBox() override {}
  void setStatusText(const QString&) override {}
};

// A standard section file of `sections` sections of `points` points, 20 m apart: coded points (D, SW,
// C, GL), the centre stake coded DX in the middle, levelling trailers.
inline void WriteStandardSectionFile(const QString& path, int sections, int points) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return;
  static const char* const kCodes[] = {"", "", "D", "", "SW", "", "C", "", "GL", ""};
  QByteArray chunk;
  for (int i = 0; i < sections; ++i) {
    const int m = i * 20;
    chunk += QByteArray::number(m / 1000) + '+' + QByteArray::number(m % 1000).rightJustified(3, '0');
    chunk += ", " + QByteArray::number(points) + " , " + QByteArray::number(points / 2) + " ";
    for (int k = 0; k < points; ++k) {
      chunk += ',' + QByteArray::number(k == 0 ? 0.0 : k * 4.5 + (i % 3) * 0.25, 'f', 2);
      if (k == points / 2 - 1) {
        chunk += "DX";
      } else {
        chunk += kCodes[(k + i) % 10];
      }
      chunk += ',' + QByteArray::number(100 + ((k * 37 + i) % 300) / 100.0, 'f', 2);
    }
    chunk += ",SZY, 101.50, 1.35\r\n";
    if (chunk.size() > (1 << 20)) {
      f.write(chunk);
      chunk.clear();
    }
  }
  f.write(chunk);
}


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

// The floor of storing a drawing: as many bytes as the drawing has (`bytes`, its own count), into a
// new file in `folder` (the drawing's), in blocks as a writer hands them over (a little more than
// 256 KiB: a block ends at the end of a line). With `commit` the file is also synced and renamed over
// the earlier one, as a drawing is; without, it is only written (what `dd` measures) and removed
// outside the timing. Block size and alignment matter to the kernel: page-aligned 1 MiB writes cost
// several times the kernel time of these. Reports this thread's user and kernel time a pass.
// A tool that stores several files stores each whole, synced and renamed: `files` gives the bytes of
// each, and the floor stores as many files, one after another, as the tool does.
inline void RunStoreFloor(benchmark::State& state, const QString& folder, const std::vector<qint64>& files,
                          bool commit = true) {
  std::vector<QByteArray> targets;
  for (size_t f = 0; f < files.size(); ++f) {
    targets.push_back(QFile::encodeName(folder + QStringLiteral("/floor%1-%2.dxf").arg(::getpid()).arg(f)));
  }
  std::vector<char> block((256 << 10) + 37, 'x');
  ThreadTimes spent;
  qint64 total = 0;
  for (const qint64 bytes : files) total += bytes;
  for (auto _ : state) {
    const ThreadTimes before = ThreadTimes::now();
    for (size_t f = 0; f < files.size(); ++f) {
      const QByteArray temp = targets[f] + ".tmp";
      const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd < 0) {
        state.SkipWithError("cannot create the file");
        return;
      }
      for (qint64 done = 0; done < files[f];) {
        const auto n = static_cast<size_t>(std::min<qint64>(files[f] - done, static_cast<qint64>(block.size())));
        if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) {
          state.SkipWithError("cannot write the file");
          ::close(fd);
          ::unlink(temp.constData());
          return;
        }
        done += static_cast<qint64>(n);
      }
      if (commit) ::fdatasync(fd);
      ::close(fd);
      if (commit) ::rename(temp.constData(), targets[f].constData());
    }
    const ThreadTimes after = ThreadTimes::now();
    spent.user += after.user - before.user;
    spent.sys += after.sys - before.sys;
    state.PauseTiming();
    for (const QByteArray& target : targets) ::unlink((target + ".tmp").constData());
    state.ResumeTiming();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["user_ms"] = spent.user / n;
  state.counters["sys_ms"] = spent.sys / n;
  for (const QByteArray& target : targets) ::unlink(target.constData());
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

// The peak resident size of the process since the last ResetPeakRss(), in MB (Linux: VmHWM, reset
// through clear_refs; elsewhere, and where the reset is refused, the peak since the start).
inline void ResetPeakRss() {
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}
inline double PeakRssMB() {
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
      if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    }
    std::fclose(f);
    if (kb >= 0) return static_cast<double>(kb) / 1024.0;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace velmora::bench
