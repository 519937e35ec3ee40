#pragma once
// Stand-ins for the screen in benchmarks: every message box is answered with OK and nothing is shown.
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

class SilentCheckWindow : public CheckWindowPort {
 public:
  void clearRawText() override {}
  void appendRawText(const QString&) override {}
  void setStartText(const QString&) override {}
  void setFileText(const QString&) override {}
  void setStatusText(const QString&) override {}
  void setButtons(const CheckButtons&) override {}
  void setScaleTexts(const QString&, const QString&) override {}
  void unloadLater() override {}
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

}  // namespace velmora::bench
