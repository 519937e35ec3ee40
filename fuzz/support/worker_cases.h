#pragma once
// The workers a user runs on a file, each with a job filled the way its window fills it, options and
// answers drawn from a random source. The robustness tests run them on mutated files, the fuzz
// targets on whatever the fuzzer makes; both need the same drivers.
#include <QByteArray>
#include <QString>

#include <functional>
#include <random>
#include <vector>

#include "platform/ui_port.h"

namespace velmora {

struct AppState;

namespace fuzz {

// Answers every question with a button chosen at random from those offered; after many questions it
// takes the way out, as a user would.
class RandomUi : public Ui {
 public:
  explicit RandomUi(std::mt19937& rng) : rng_(rng) {}
  Answer message(const QString& text, Buttons buttons, Icon, const QString& title) override;
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}

 private:
  std::mt19937& rng_;
  int count_ = 0;
};

// GBK bytes of a UTF-8 text, "\n" written as CR LF.
QByteArray Gbk(const char* text);

// The workbook (.xls or .xlsx) of a sheet's text: a line a row, its cells separated by commas (GBK,
// CR LF). A plain decimal ("-20.5") becomes a number cell, as a surveyor types it into a sheet; an
// empty field leaves its cell empty; any other field is a text cell holding it as written ("1e300",
// "10O.5"), as a sheet pasted from a text file or a cell formatted as text keeps it.
QByteArray WorkbookOfText(const QByteArray& text, bool xls);

struct Case {
  const char* name;
  QByteArray seed;  // a small valid input
  // Fills the job for an input file and an output folder, then runs.
  std::function<void(AppState&, Ui&, const QString& input, const QString& outDir)> run;
};

// Every worker case; the options drawn while filling a job come from rng.
std::vector<Case> Cases(std::mt19937& rng);

// While one lives, every case that runs over a range of stations takes this range in place of its
// own: the stations where the job counts standard stations, the ordinals where it counts sections.
class ForcedRange {
 public:
  ForcedRange(const char* start, const char* end, const char* firstOrdinal, const char* lastOrdinal);
  ~ForcedRange();
  ForcedRange(const ForcedRange&) = delete;
  ForcedRange& operator=(const ForcedRange&) = delete;
  // Puts the range in force into start and end; nothing when none is.
  static void apply(QString& start, QString& end, bool standard);
  static bool active();
};

}  // namespace fuzz
}  // namespace velmora
