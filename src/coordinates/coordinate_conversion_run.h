#pragma once
// The coordinate format conversion run: fixes the output name for the target, refuses an output that
// is the input, opens both files, writes the target's header line and then hands every record that
// the reader of the source layout takes from the input to the writer of the target layout; at the
// end of the input the completion report closes both files and tells the user.
//
// Readers and writers are rows of two tables keyed by the source and the target (conversion_readers.cpp,
// conversion_writers.cpp), and so is the completion report; a new layout is a new row.
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>
#include <string_view>

#include "platform/ordered_run.h"
#include "platform/text_reader.h"
#include "platform/window_job.h"
#include "platform/text_writer.h"
#include "coordinates/coordinates_state.h"

namespace velmora {

struct PointLineLayout;
class ConversionPort;
class Ui;

// The conversion dialog's (nikoncode) boxes as the user left them: the texts as typed and the chosen
// options (their controls, ConversionOptions(); empty: none chosen in that frame).
struct CoordinateConversionBoxes {
  QString InputFileName;     // Text1
  QString SaveFileName;      // Text2
  QString StartStationText;  // Text6: the start point's name
  QString EndStationText;    // Text7
  QString ShiftNText;        // Text4: the corrections, blank 0
  QString ShiftEText;        // Text5
  QString ShiftHText;        // Text3 (the standard water level with its source)
  QString CustomCodeText;    // Text8
  QString sourceControl;
  QString targetControl;
  // The target's word where the chosen target gives none: the settings' or the last run's.
  QString OutputFormatCode;
};

// The layout the run reads: one a reader, named in the settings and the options by its word
// (CoordinateSourceWord).
enum class CoordinateSource {
  Gps72Text,               // "GPS72TXT": tab-separated waypoints
  CassLinePairs,           // "CASS_2line": two CASS lines a section line (the CASS source to the line library)
  LineLibrary,             // "OpenHCLine"
  RoadPoints,              // "huacertk": road points collected per section
  CassDepthColumn,         // "datdeep": CASS points with a sixth field, the depth
  Zhd,                     // "zhd"
  Nikon,                   // "nikon": read as "zhd"; no option gives it
  Cass,                    // "CASS"
  CassUnnamed,             // "dxjiami": the option "名称待定", read as CASS
  CodeDepth,               // "dat_water": a signed depth in the code, added to the point's elevation
  CodeDepthBelowWaterLevel,  // "biaozhun-water": the same, added to the standard water level
  Sokkia,                  // "sokia"
  DetailPoints,            // "xibuzb2": name, N, E, elevation
  PlanePointsNE,           // "xibuzb1"
  PlanePointsEN,           // "xibuzb3"
  Gps72WaypointsEnglish,   // "GPS72"
  Gps72Waypoints,          // "GPS72_zw"
  Gps72TrackPoints,        // "GPS72_jd"
  Gps72Track,              // "GPS72_hj"
  S750,                    // "s750"
  BeginSections,           // "begin"
  DistanceElevationCode,   // "ty_jugaochengdaima"
};

// The layout the run writes: one a writer.
enum class CoordinateTarget {
  RoadSections,          // "huacertk"
  HuaceStakeOut,         // "HCRTK_fangyang"
  Cass,                  // "cass"
  CassDefinedCodes,      // "cass-name": codes the vocabulary does not know removed
  CassStakeOut,          // "cass_fy"
  Zhd,                   // "zhd"
  Epw,                   // "Epwcan2003"
  ZhdTask,               // "zhdtsk"
  Adjustment,            // "pcy"
  CassCodeFirst,         // "CASSchange": code and name swapped
  LeftToes,              // "zpj"
  LeftToesByStation,     // "zpj_zhdaitidiaohao"
  RightToesByStation,    // "ypj_zhdaitidiaohao"
  RightToes,             // "ypj"
  BothToes,              // "zypj"
  DitchBottoms,          // "m"
  CustomCode,            // "selfcode"
  CentresAndBends,       // "dx-zz": only an old settings word gives it
  TitlesAndBends,        // "name_w"
  Titles,                // "name"
  SectionEnds,           // "cs"
  PointRange,            // "hdm"
  ProfileRange,          // "dyzd"
  Profile,               // "zd"
  CodedProfile,          // "zd_b"
  BoreHoles,             // "zk"
  PlanePoints,           // "CGPM"
  StandardStations,      // "gobegin"
  DistanceElevation,     // "ty_juligaocheng"
  Gps72Transfer,         // "GPS72CSV"
  Gps72TransferSwapped,  // "GPS72CSV_zh"
  LibraryAsPoints,       // "cass_huaceline": the CASS target from the line library
  LineLibrary,           // "SaveHCLineK"
};

// The words of the options, the settings and the window (the run word of an option is one of them);
// none for a word of no source or target.
QLatin1String CoordinateSourceWord(CoordinateSource source);
std::optional<CoordinateSource> CoordinateSourceOf(QStringView word);
QLatin1String CoordinateTargetWord(CoordinateTarget target);
std::optional<CoordinateTarget> CoordinateTargetOf(QStringView word);

struct CoordinateConversionJob {
  std::optional<CoordinateSource> SourceLayoutCodeP;  // none: no source chosen
  // None: the word the chosen target runs with (the settings' or the last run's) is no target's. The
  // run refuses it before anything is written, naming that word (UnknownTargetWord).
  std::optional<CoordinateTarget> OutputFormatCode;
  QString UnknownTargetWord;  // the word, when OutputFormatCode is none
  QString ConverterInputFileName;   // opened as typed
  QString ConverterOptionText;  // with the target's suffix (the run applies the target's name rule)
  QString StartStationText;   // the range's point names, trimmed
  QString EndStationText;
  QString CustomCodeText;     // trimmed; the target "selfcode" extracts it
  double ShiftN = 0;          // corrections the writers add
  double ShiftE = 0;
  double ShiftH = 0;
  double StandardWaterLevel = 0;  // the source "biaozhun-water"
};

// Refuses, in the dialog's order and words: no input, no output, no custom code for its target, a
// correction that is no number (named by its box), the water-level source without its level or with
// coordinate corrections, a line library converted into itself. The source and the target (from
// their options' run words, else the target from the boxes' word) and the output's suffix from the
// chosen options.
Made<CoordinateConversionJob> MakeCoordinateConversionJob(const CoordinateConversionBoxes& boxes);

// One point of a one-point layout, as the readers hand it to the writers; all texts as read.
struct ConversionPoint {
  QString Name;
  QString Code;
  QString East;
  QString North;
  QString Height = QStringLiteral("0");
};

// The point's values with the request's corrections added (N', E', H').
double NorthShifted(const ConversionPoint& p, const CoordinateConversionJob& r);
double EastShifted(const ConversionPoint& p, const CoordinateConversionJob& r);
double HeightShifted(const ConversionPoint& p, const CoordinateConversionJob& r);

// The two end points of one section line (line library and CASS pairs).
struct ConversionLine {
  QString LeftName, LeftCode, LeftEast, LeftNorth, LeftHeight;
  QString RightName, RightCode, RightEast, RightNorth, RightHeight;
};

// The fields of a line cut at a separator: field 1 is trimmed, inner fields lose their leading
// blanks only, and the rest after a separator is returned untrimmed. Positions count characters.
class FieldCutter {
 public:
  explicit FieldCutter(const QString& line, QChar separator = QLatin1Char(','));
  // True when separator k (from 1) exists; finds the separators up to k in order.
  bool has(int k);
  QString field(int k);  // the text before separator k (call has(k) first)
  QString rest(int k);   // the text after separator k
  qsizetype position(int k);  // index of separator k, -1 when there is none

 private:
  const QString& line_;
  QChar separator_;
  qsizetype positions_[32];
  int found_ = 0;  // separators looked up so far
};

// The same cut at commas on a line's GBK bytes (no GBK character holds a comma byte); the fields are
// views into the line, trimmed as FieldCutter trims them, and positions count bytes.
class ByteFieldCutter {
 public:
  explicit ByteFieldCutter(std::string_view line) : line_(line) {}
  bool has(int k) { return position(k) >= 0; }
  std::string_view field(int k);
  std::string_view rest(int k);
  qsizetype position(int k);

 private:
  std::string_view line_;
  qsizetype positions_[32];
  int found_ = 0;
};

// Trim(text) as a view, without a copy.
QStringView Trimmed(QStringView text);
std::string_view Trimmed(std::string_view bytes);

// "第一个逗号不存在。" ... "第五个逗号不存在。", then "第6个逗号不存在。" with the number in digits.
QString MissingCommaText(int k);

enum class ReadStep { Skip, HandOver, Stop };
enum class WriteStep { Continue, Finish, Stop };

class ConversionRun;
using ReaderFunction = ReadStep (*)(ConversionRun&);
using WriterFunction = WriteStep (*)(ConversionRun&);

struct ReaderRow {
  CoordinateSource source;
  ReaderFunction read;
};
struct WriterRow {
  CoordinateTarget target;
  WriterFunction write;
};

// The reader of every source, and the writer of every target.
std::span<const ReaderRow> ConversionReaders();
std::span<const WriterRow> ConversionWriters();
// The reader of `source`; nullptr for a source without one.
ReaderFunction ConversionReaderOf(CoordinateSource source);

// Runs one conversion of `job`. Messages go through ui, and the dialog is reached through port;
// `state` holds the records the section readers and the code count share.
void ConvertCoordinateFile(const CoordinateConversionJob& job, CoordinatesState state, Ui& ui, ConversionPort& port,
                           const Parallelism& parallelism = {});

// The refusal of a run of `job` without a source (none selected), or whose target cannot serve its
// source (a road section, a rewritten line or a line pair from a source that hands over none); empty
// when the pair may run.
QString CoordinatePairRefusal(const CoordinateConversionJob& job);

// The output name for a target (the name rules of the run), from the name as typed. Returns false
// with the refusal text when the name cannot carry the target's ending. No target keeps the name.
bool ConversionOutputName(std::optional<CoordinateTarget> target, QString& name, QString& message);

// What the readers and writers share while one run lasts.
class ConversionRun {
 public:
  ConversionRun(const CoordinateConversionJob& job, CoordinatesState state, Ui& ui, ConversionPort& port,
                const Parallelism& parallelism = {});
  void run();

  CoordinateConversionJob job;  // the output name takes the target's name rule
  CoordinatesState state;
  Ui& ui;
  ConversionPort& port;

  TextReader input;
  TextWriter output;

  ConversionPoint point;
  ConversionLine line;
  QString LineText;
  int RecordCount = 0;
  int DepthCorrectionCount = 0;
  int RunCounter = 0;  // points whose code the vocabulary does not know (the depth report)
  double WaterDepth = 0;
  // The input has ended: the road-section writer (huacertk) is handed the last section once more, to
  // write it and finish.
  bool EndMarker = false;
  QString SectionName;
  QString SectionTitle;
  int LeftToeCount = 0;
  int RightToeCount = 0;
  int ProcessedCount = 0;
  int PointCount = 1;
  int CentreIndex = 0;
  QString LastCode;  // the code of the last point handed over (range report)
  int PointsRead = 0;  // points the readers handed over, whatever the target made of them
  bool RangeEndReached = false;  // the range targets (hdm, dyzd) met their end point
  // A section form's reader (road points, distance/code lines) has read its first section's station:
  // a fault of a point line names that section from then on.
  bool SectionLineRead = false;
  // The BEGIN reader's last line without a comma that no point has followed yet (a station line, or
  // a point without its elevation), and the station before it: the file may not end on it.
  QString BeginLineWithoutPoints;
  QString BeginStationBefore;

  // A CASS file to a point-line target (FindPointLineLayout) is taken apart on worker threads in
  // batches of whole lines, and the lines are written in file order: the same bytes, messages and
  // counts as on one thread (inOrder: every line on the reading thread). The batches are large
  // (2048 lines unless the parallelism says otherwise), so that a busy machine wakes the threads
  // seldom.
  Parallelism parallelism;

  // Reads the next line into LineText; false at the end of the input.
  bool readLine();
  // Reads the next line as GBK bytes, without decoding it (LineText is not set); the view is valid
  // until the next read. A reader that fails on it decodes it with setLineText first.
  bool readLine(std::string_view& line) {
    const bool read = input.readLine(line);
    LineNumber += read ? 1 : 0;
    return read;
  }
  void setLineText(std::string_view line);
  // Sets a point's text field to the decoded bytes, reusing the field's storage.
  static void setText(QString& field, std::string_view bytes);
  // A reader's error: the message immediately followed by the line as read, and the line's place in
  // the input (WithFileLine) on a line of its own; critical box.
  ReadStep fail(const QString& title, const QString& message);
  // The same with CR LF between message and line.
  ReadStep failWithLineBreak(const QString& title, const QString& message);
  // A refusal's text with the place of the line last read (WithFileLine).
  QString atLine(const QString& text) const;
  // The line last read, counted from 1 (every line is read on the reading thread, whoever converts it).
  qint64 LineNumber = 0;
  // The message of a line past the reader's bound: the file and the line.
  QString overlongMessage();
  // The code check: UCase(Trim(code)) looked up unless empty or the target is "CASSchange"
  // (CassCodeFirst); true when the vocabulary does not know it.
  bool codeIsUndefined(const QString& code);
  // Counts the code of a line (bytes as read) when it is undefined.
  void countCodeOfLine(std::string_view code);
  // Start mark of the range targets: the start point raises RecordCount.
  void markRangeStart(const QString& name);
  bool marksRangeStart() const;
  // Information box for a negative northing; the run goes on.
  void warnNegativeNorth(const QString& name, const QString& north);
  // The writer of the target; Continue when there is none (no target).
  WriteStep handOver();

  // Corrected values of the point.
  double northShifted() const;
  double eastShifted() const;
  double heightShifted() const;

  // Output helpers: texts through the encoder, separators and numbers on the byte path.
  void text(QStringView s) { output.write(s); }
  void comma() { output.writeAscii(","); }
  void endLine() { output.endLine(); }

 private:
  bool prepare();
  void convertPointLines(const PointLineLayout& layout);
  void finish();
  void stop();

  WriterFunction writer_ = nullptr;
  bool stopped_ = false;
  QString codeKey_;  // the code looked up in the vocabulary (its storage kept between points)
};

// The code check apart from a run: UCase(Trim(code)) (built in `key`'s storage) looked up unless it is
// empty or lookUp is false (the target "CASSchange"); `feature` gets the code's feature name. True
// when the vocabulary does not know the code.
bool CodeIsUndefined(const QString& code, bool lookUp, QString& key, QString& feature);

// The completion report of a run that reached its end (files already closed).
void ReportConversion(ConversionRun& run);
// Whether the conversion to `target` counts its records and reports them (ReportConversion): such a
// run that converted no record writes no file.
bool ConversionCountsRecords(std::optional<CoordinateTarget> target);

}  // namespace velmora
