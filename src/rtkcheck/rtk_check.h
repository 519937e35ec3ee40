#pragma once
// The stepping check of a CASS coordinate file: one section per press, read, judged and handed to the
// plot, with the summary at the end. The check writes no file.
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/window_job.h"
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

// The buttons of the window that start a check: 参数确定, 重 绘 and 上一步 (a section back).
enum class RtkCheckPress { Confirm, Redraw, Previous };

// The check window's boxes as the user left them, and the button pressed.
struct RtkCheckBoxes {
  RtkCheckPress press = RtkCheckPress::Confirm;
  QString DataFileName;        // Text1
  QString StartStationText;    // Text2: the section to start at
  QString EndStationText;      // Text3: the sections to check
  QString OffsetLimitText;     // Text4
  QString offsetName;          // Text4's caption: 偏航限值(m) or 偏航限值(°)
  QString ScaleText;           // Text5: 屏显比例
  QString DepthToleranceText;  // Text6: 加减高度限差(m)
  std::optional<RtkDirection> direction;  // the mode checked (or as loaded)
  bool requireLeftEnd = false, requireRightEnd = false, requireCentre = false, requireDitch = false;  // Check1..Check4
  bool fit = false;             // Check5: 图形填充
  bool headerMode = false;      // Check7: sections open at header lines "n"
  bool headerIsCentre = false;  // Check8 (grayed reads as cleared)
  // A redraw keeps the depth tolerance, and a redraw and a step back the header mode, of the check
  // started before (as loaded, or last confirmed).
  double keptDepthTolerance = 10;
  bool keptHeaderMode = true;
};

// A check: the file, the section to start at (1 or more), the mode and the requirements.
struct RtkCheckJob {
  QString DataFileName;
  QString StartStationText;       // as trimmed
  double StartStationValue = 1;
  bool startRaised = false;       // the start typed was below 1 and is 1
  std::optional<RtkDirection> direction;
  double RtkOffsetLimit = 0;
  int32_t PreviewScaleH = 0;
  double DepthTolerance = 10;
  bool headerMode = true;
  bool headerIsCentre = false;
  bool requireLeftEnd = false, requireRightEnd = false, requireCentre = false, requireDitch = false;
  bool fit = false;
};

// The window's press on its boxes: the file named, the offset, scale and (but for a redraw) depth
// boxes numbers, the range boxes numbers, and (confirmed) a header standing for the centre only with
// header lines.
Made<RtkCheckJob> MakeRtkCheckJob(const RtkCheckBoxes& boxes);

// One check: the open file and what lasts between presses (position, the header waiting for the next
// section, the counters). The shared fields the tools read (CurrentStationValue,
// RtkWarningCount, PreviousSectionName, the point arrays) are written as the check goes.
class RtkCheckRun {
 public:
  RtkCheckRun(RtkCheckState state, Ui& ui, RtkCheckPort& port);
  ~RtkCheckRun();

  // Resets the counters, opens the job's file and shows the wanted start section (StartStationValue).
  void StartRtkCheck(const RtkCheckJob& job);
  // The job of the check started last.
  const RtkCheckJob& job() const { return job_; }
  // The next section, or the summary after the last one. Does nothing once the file is closed.
  void ReadAndCheckRtkSection();
  bool isOpen() const;
  void close();
  double headersPassed() const { return HeadersPassedCount; }
  // The file's last section is on show: the next press gives the summary.
  bool lastSectionShown() const { return lastShown_; }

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
  RtkCheckJob job_;
  std::unique_ptr<TextReader> file_;
  double HeadersPassedCount = 0;
  bool header_ = true;
  bool stopped_ = false;
  bool lastShown_ = false;
  QString firstLine_;
  qint64 linesRead_ = 0;  // the lines of the file read so far, blank ones too
  struct Waiting {
    bool present = false;
    QString name, code, e, n, h;
  } waiting_;
};

// The summary texts of a check (header mode: sections and warnings; single-section mode: points).
QString RtkCheckSummaryText(bool headerMode, ConstRtkCheckState state);

}  // namespace velmora
