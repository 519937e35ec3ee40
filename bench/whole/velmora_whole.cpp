// One tool run as a whole process, as the window runs it after OK: the process starts, sets up as the
// program does (an application object), calls the worker on the given files and ends. scripts/speed.py
// starts it once per measured run; it also writes the inputs and, with `start`, only starts and ends,
// the cost every run of a process pays once.
//
//   velmora_whole start
//   velmora_whole input TOOL COUNT INPUT       writes an input of COUNT records (dxf: no input)
//   velmora_whole run TOOL INPUT OUTPUT [REPORT]      (profile, profile-sections: END, the end station,
//                                                     in place of REPORT)
//
// Tools: levelling, ccl-hsy, cass-zhd, projection, zone, dxf (INPUT: megabytes to draw, a drawing whose
// numbers vary as a survey's: bench::WriteSurveyDxfDrawing), drawing (the cross-section drawing), gs
// (the GS cross-section drawing), large (the large cross-section drawing: COUNT river sections of 200
// points), profile (a single profile: COUNT stations), profile-sections (the profile drawn from a
// section file, its table file beside the drawing), workbook (COUNT sections in an .xlsx).
// Every message the run shows is printed on the error stream, and at the end the peak resident size
// of the process ("peak memory: N MB"); a run also prints "work: WALL ms, processor CPU ms", the
// call of the worker alone (every thread's processor time), as the window driver prints its span. An error (a critical message) ends the process with status
// 1, a tool that is not known with status 2.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>

#include "inputs.h"
#include "jobs.h"
#include "peak_memory.h"
#include "processor_time.h"

namespace {

using namespace velmora;

class PrintingUi : public Ui {
 public:
  Answer message(const QString& text, Buttons, Icon icon, const QString&) override {
    std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
    if (icon == Icon::Critical) failed = true;
    return Answer::Ok;
  }
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}
  bool failed = false;
};

int Usage() {
  std::fputs("usage: velmora_whole start | input TOOL COUNT INPUT | run TOOL INPUT OUTPUT [REPORT]\n", stderr);
  return 2;
}

// Points of every section of the drawings' and the conversion's inputs.
constexpr int kSectionPoints = 20;
// Points of a river section of the large drawing's input, 1,500 m across: three A3 pages at 1:2000.
constexpr int kRiverSectionPoints = 200;

int WriteInput(const QString& tool, int count, const QString& path) {
  qint64 bytes = 0;
  if (tool == u"levelling") {
    bytes = bench::WriteLevellingBook(path, count);
  } else if (tool == u"ccl-hsy") {
    bytes = bench::WriteCclFile(path, count, kSectionPoints);
  } else if (tool == u"cass-zhd") {
    bytes = bench::WriteCassPoints(path, count);
  } else if (tool == u"projection") {
    bytes = bench::WriteGeodeticPoints(path, count);
  } else if (tool == u"zone") {
    bytes = bench::WriteZonePoints(path, count);
  } else if (tool == u"drawing" || tool == u"gs" || tool == u"profile-sections") {
    bytes = bench::WriteStandardSectionFile(path, count, kSectionPoints);
  } else if (tool == u"large") {
    bytes = bench::WriteRiverSectionFile(path, count, kRiverSectionPoints);
  } else if (tool == u"profile") {
    bytes = bench::WriteSingleProfile(path, count, 1);  // the ground alone: the default rows
  } else if (tool == u"workbook") {
    bytes = bench::WriteSectionWorkbook(path, count);
  } else {
    return Usage();
  }
  return bytes > 0 ? 0 : 1;
}

int Run(const QString& tool, const QString& in, const QString& out, const QString& report) {
  PrintingUi ui;
  if (tool == u"levelling") {
    bench::ComputeLevelling(ui, in, out);
  } else if (tool == u"ccl-hsy") {
    bench::ConvertCclToHsy(ui, in, out);
  } else if (tool == u"cass-zhd") {
    bench::ConvertCassToZhd(ui, in, out);
  } else if (tool == u"projection") {
    bench::ProjectForward(ui, in, out, report);
  } else if (tool == u"zone") {
    bench::ChangeZone(ui, in, out, report);
  } else if (tool == u"dxf") {
    if (const char* error = bench::WriteSurveyDxfDrawing(out, in.toInt() * bench::kSurveyDxfSectionsPerMB)) {
      std::fprintf(stderr, "%s\n", error);
      return 1;
    }
  } else if (tool == u"drawing") {
    bench::DrawCrossSections(ui, in, out);
  } else if (tool == u"gs") {
    bench::DrawGsSections(ui, in, out);
  } else if (tool == u"large") {
    bench::DrawLargeSections(ui, in, out);
  } else if (tool == u"profile") {
    bench::DrawSingleProfile(ui, in, out, report);
  } else if (tool == u"profile-sections") {
    bench::DrawSectionProfile(ui, in, out, report);
  } else if (tool == u"workbook") {
    bench::ComputeWorkbookSections(ui, in, out);
  } else {
    return Usage();
  }
  return ui.failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() == 2 && args[1] == u"start") return 0;
  if (args.size() == 5 && args[1] == u"input") return WriteInput(args[2], args[3].toInt(), args[4]);
  if ((args.size() == 5 || args.size() == 6) && args[1] == u"run") {
    QElapsedTimer clock;
    clock.start();
    const double cpu = bench::ProcessorMs();
    const int status = Run(args[2], args[3], args[4], args.size() == 6 ? args[5] : QString());
    std::printf("work: %.3f ms, processor %.3f ms\n", static_cast<double>(clock.nsecsElapsed()) / 1e6,
                bench::ProcessorMs() - cpu);
    std::fprintf(stderr, "peak memory: %.1f MB\n", bench::PeakRssMB());
    return status;
  }
  return Usage();
}
