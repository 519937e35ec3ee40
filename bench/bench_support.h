#pragma once
// Stand-ins for the screen in benchmarks: every message box is answered with OK and nothing is shown.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

#include <benchmark/benchmark.h>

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

}  // namespace velmora::bench
