#pragma once
// The stepping check of a CASS coordinate file: one section per press, read, judged and handed to the
// plot, with the summary at the end. The check writes no file.
#include <QString>

#include <memory>
#include "rtkcheck/rtkcheck_state.h"

namespace velmora {

class TextReader;
class Ui;

// What the check does to its window `RTKsjcheck`.
class RtkCheckPort {
 public:
  virtual ~RtkCheckPort() = default;
  virtual void setStartSectionText(const QString& text) = 0;  // Text2
  virtual void setStatusText(const QString& text) = 0;        // StatusBar1
  virtual void disableStepping() = 0;                         // Command4 and Command8
  virtual void clearInputBox() = 0;                           // Text1
  virtual void clearCanvas() = 0;                             // Picture2
  virtual void plotSection() = 0;  // the plot of the check mode, on the section in the shared arrays
  virtual void closeWindow() = 0;
};

// One check: the open file and what lasts between presses (position, the header waiting for the next
// section, the counters). The shared fields the tools read (CurrentStationValue, StationKindFlag,
// RtkWarningCount, PreviousSectionName, the point arrays) are written as the check goes.
class RtkCheckRun {
 public:
  RtkCheckRun(RtkCheckState state, Ui& ui, RtkCheckPort& port);
  ~RtkCheckRun();

  // Resets the counters, opens DataFileName and shows the wanted start section (StartStationValue).
  void StartRtkCheck();
  // The next section, or the summary after the last one. Does nothing once the file is closed.
  void ReadAndCheckRtkSection();
  bool isOpen() const;
  void close();
  double headersPassed() const { return HeadersPassedCount; }

 private:
  struct Line;
  bool readLine(Line& line);
  void store(int i, const Line& line);
  void showSection(double ordinal);
  bool checkSection();
  void ShowRtkCheckSummary();
  void failure(const QString& text, const QString& title);

  RtkCheckState s_;
  Ui& ui_;
  RtkCheckPort& port_;
  std::unique_ptr<TextReader> file_;
  double HeadersPassedCount = 0;
  bool header_ = true;
  bool stopped_ = false;
  QString firstLine_;
  qint64 linesRead_ = 0;  // the lines of the file read so far, blank ones too
  struct Waiting {
    bool present = false;
    QString name, code, e, n, h;
  } waiting_;
};

// The summary texts of a check (header mode: sections and warnings; single-section mode: points).
QString RtkCheckSummaryText(ConstRtkCheckState state);

}  // namespace velmora
