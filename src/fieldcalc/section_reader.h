#pragma once
// Reads section records one at a time from a token stream (values separated by commas or line ends,
// blanks around them dropped): the station, N, K, N pairs of label and elevation, then the end of the
// record, which is what tells the two layouts apart:
//  - the standard section file (.ccl): a method keyword, upper-cased, and as many values as the
//    reader's keyword table gives it (none for a keyword outside the table);
//  - the general section file: exactly M parameter values (M is not in the file; the user states it).
// A token in the place of N that the splitter classes "P" or "PP" makes a marker record with no
// further fields. Labels are split into distance and code by SplitFeatureSuffix.
//
// Records are delimited by counts, not by lines, so a record carrying fewer or more fields than it
// announces shifts the following ones; that is the format. What the reader refuses, with a message
// naming the station, is what it cannot hold: an end of file inside a record, a count that is no
// whole number from 1 to the reader's point bound, a centre index outside 1..N, or a token in the
// place of N that is neither a number nor a marker.
#include <QString>
#include <QStringList>

#include <string_view>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/section_records.h"

namespace velmora {

class TextReader;
class Ui;

enum class ReadStatus {
  Record,        // one record was read
  End,           // the end of the file was reached between records
  Error,         // the record could not be read; error() names the station
  EmptyStation,  // only with setReportEmptyStations: an empty token stood where a station belongs
};

// Why a record could not be read.
enum class ReadFault { None, CutShort, CountNotNumber, CountOutOfRange, CentreNotNumber, CentreOutOfRange };

// The tokens of the last record exactly as read (kept only with setKeepTokens), for tools that show
// or test the record's fields as the file writes them.
struct RecordTokens {
  QString count;
  QString centre;
  QStringList labels;      // one per point read so far
  QStringList elevations;  // one per point read so far (none when the reader keeps no elevation texts)
  QString keyword;         // standard section file: the keyword before upper-casing
};

class SectionRecordReader {
 public:
  // Standard section file: records close with a keyword of `keywords` and its values.
  static SectionRecordReader ForCcl(TextReader& in, Ui& ui, TrailerKeywords keywords, int pointBound);
  // General section file: records close with exactly `parameterCount` values (0 or more).
  static SectionRecordReader ForGeneral(TextReader& in, Ui& ui, int parameterCount, int pointBound);

  // Reads the next record into `record` (every field of it is set). Empty tokens where a station
  // belongs (empty lines between records) are passed over. After an error the stream stands
  // somewhere inside the faulty record; a caller ends its run there.
  ReadStatus read(SectionRecord& record);
  const QString& error() const { return error_; }
  ReadFault fault() const { return fault_; }

  // Keeps the tokens of every record read (tokens()); off by default.
  void setKeepTokens(bool on) { keepTokens_ = on; }
  // With kept tokens, the elevations' texts too (on by default); the tools that only rewrite labels
  // turn them off and save decoding every elevation.
  void setKeepElevationTexts(bool on) { keepElevations_ = on; }
  const RecordTokens& tokens() const { return tokens_; }
  // An empty token where a station belongs ends read() with EmptyStation (the token is consumed)
  // instead of being passed over; off by default.
  void setReportEmptyStations(bool on) { reportEmpty_ = on; }

 private:
  SectionRecordReader(TextReader& in, Ui& ui, int pointBound);
  ReadStatus fail(ReadFault fault, QString message);
  bool next(QString& token);
  ReadStatus readRecord(SectionRecord& record);
  static void keep(QStringList& list, qsizetype& kept, std::string_view bytes);

  TextReader& in_;
  Ui& ui_;
  int pointBound_;
  bool keywordTail_ = true;
  TrailerKeywords keywords_;
  int parameterCount_ = 0;
  QString error_;
  ReadFault fault_ = ReadFault::None;
  bool keepTokens_ = false;
  bool keepElevations_ = true;
  bool reportEmpty_ = false;
  RecordTokens tokens_;
  qsizetype labelsKept_ = 0;
  qsizetype elevationsKept_ = 0;
  QString token_;
  QString label_;  // a coded label, split in place
};

}  // namespace velmora
