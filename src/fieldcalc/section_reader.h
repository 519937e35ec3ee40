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
// whole number from 1 to the reader's point bound, a centre index outside 1..N, a token in the
// place of N that is neither a number nor a marker, or a distance (less its code) or an elevation
// that is not wholly one number a single holds ("10O.5", "76.3x", "", "nan", "1e400", "1e308").
#include <QString>
#include <QStringList>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/section_records.h"
#include "platform/ordered_run.h"

namespace velmora {

class TextReader;

enum class ReadStatus {
  Record,        // one record was read
  End,           // the end of the file was reached between records
  Error,         // the record could not be read; error() names the station
  EmptyStation,  // only with setReportEmptyStations: an empty token stood where a station belongs
};

// Why a record could not be read.
// CutShort: the file ends inside the record; Overlong: a value of it ran past the reader's bound.
enum class ReadFault {
  None,
  CutShort,
  Overlong,
  CountNotNumber,
  CountOutOfRange,
  CentreNotNumber,
  CentreOutOfRange,
  PointNotNumber,
};

// The message of a record the reader could not read (`readerError`, which begins "断面 <station> 的",
// for the reason `fault`), closed by `closing` ("转换停止。"). A fault in a record's counts (its point
// count or centre index, the fields after its station) often means that the record before it held a
// field too many or too few, so the station before (`previous`, empty for the first record) is named
// as the place where the file lost step, and the token that stood in the station's place is named as
// such: "断面 0+050 之后的记录（桩号位置为 7.50）的点数位置不是数字：B，转换停止。". A fault further on (a
// point's value, the file ending inside the record) lies in a record that was read in step and is
// named by the record's own station: "断面 0+200 的第 2 点高程不是数字：8O，转换停止。". The words are
// joined by StopText. A record the file ends inside is followed by where the file `fileName` ends
// (WithFileEnd, file_messages.h).
QString ReadStopText(ReadFault fault, const QString& readerError, const QString& readStation, const QString& previous,
                     const QString& closing, const QString& fileName);

// The reader's words for a section the file ends inside: "断面 <station> 的数据不完整：文件在该断面中间结束。"
QString SectionCutShortText(const QString& station);

// The tokens of the last record exactly as read (kept only with setKeepTokens), for tools that show
// or test the record's fields as the file writes them.
struct RecordTokens {
  QString count;
  QString centre;
  QStringList labels;      // one per point read so far
  QStringList elevations;  // one per point read so far (none when the reader keeps no elevation texts)
  QString keyword;         // standard section file: the keyword before upper-casing
};

// Where cutting a record found one of its tokens: the token's bytes (offset and length from the
// record's start) and the place after its comma or line end, where the next token is cut from.
struct TokenPlace {
  uint32_t at = 0;
  uint32_t size = 0;
  uint32_t after = 0;
};

class SectionRecordReader {
 public:
  // Standard section file: records close with a keyword of `keywords` and its values.
  static SectionRecordReader ForCcl(TextReader& in, TrailerKeywords keywords, int pointBound);
  // General section file: records close with exactly `parameterCount` values (0 or more).
  static SectionRecordReader ForGeneral(TextReader& in, int parameterCount, int pointBound);
  // The same two for records handed over as bytes (read(recordBytes, record)).
  static SectionRecordReader ForCcl(TrailerKeywords keywords, int pointBound);
  static SectionRecordReader ForGeneral(int parameterCount, int pointBound);

  // Reads the next record into `record` (every field of it is set). Empty tokens where a station
  // belongs (empty lines between records) are passed over. After an error the stream stands
  // somewhere inside the faulty record; a caller ends its run there.
  ReadStatus read(SectionRecord& record);
  // The same on the bytes of one record as SectionCutter cut them (a reader made without a
  // TextReader reads only this way); readToken then gives the tokens left after the record.
  ReadStatus read(std::string_view recordBytes, SectionRecord& record);
  // The same with the places of the record's first tokens as SectionCutter found them: those
  // tokens are taken from there instead of being cut a second time; any after them are cut.
  // `places` must stay as it is until the next read.
  ReadStatus read(std::string_view recordBytes, const std::vector<TokenPlace>& places, SectionRecord& record);
  bool readToken(QString& token) { return next(token); }
  // Exchanges the kept tokens with `other` (a worker hands them on without copying the strings).
  void swapTokens(RecordTokens& other) { std::swap(tokens_, other); }
  const QString& error() const { return error_; }
  ReadFault fault() const { return fault_; }

  // Keeps the tokens of every record read (tokens()); off by default.
  void setKeepTokens(bool on) { keepTokens_ = on; }
  // With kept tokens, the elevations' texts too (on by default); the tools that only rewrite labels
  // turn them off and save decoding every elevation.
  void setKeepElevationTexts(bool on) { keepElevations_ = on; }
  const RecordTokens& tokens() const { return tokens_; }
  // Reading record bytes: the labels are not decoded but their places kept (labelSpans(): offset
  // and length in the record's bytes), for a caller that decodes only the few it needs; off by
  // default.
  void setKeepLabelBytes(bool on) { keepLabelBytes_ = on; }
  const std::vector<std::pair<uint32_t, uint32_t>>& labelSpans() const { return labelSpans_; }
  // An empty token where a station belongs ends read() with EmptyStation (the token is consumed)
  // instead of being passed over; off by default.
  void setReportEmptyStations(bool on) { reportEmpty_ = on; }
  // A count of 0 (a section without points: the vertical result file writes one as its header line
  // alone) is read as a record of no points, its centre index a number of any value; off by default,
  // when it is refused as every count outside 1 to the bound.
  void setAcceptEmptySections(bool on) { acceptEmpty_ = on; }

 private:
  friend class SectionCutter;
  SectionRecordReader(TextReader* in, int pointBound);
  ReadStatus fail(ReadFault fault, QString message);
  ReadStatus cutShort(const QString& station);  // the file ends inside the station's record
  bool next(QString& token);
  bool next(std::string_view& bytes);
  ReadStatus readRecord(SectionRecord& record);
  ReadStatus readPoints(SectionRecord& record, int n);
  void setCode(SectionPoint& p, QStringView code);
  static void keep(QStringList& list, qsizetype& kept, std::string_view bytes);

  TextReader* in_;           // null: the record's bytes are read (bytes_)
  std::string_view bytes_;   // the part of the record's bytes not yet read
  std::string_view record_;  // the record's bytes, with places: where they are found
  const std::vector<TokenPlace>* places_ = nullptr;
  size_t placeAt_ = 0;  // the next place to take
  int pointBound_;
  bool keywordTail_ = true;
  TrailerKeywords keywords_;
  int parameterCount_ = 0;
  QString error_;
  ReadFault fault_ = ReadFault::None;
  bool keepTokens_ = false;
  bool keepElevations_ = true;
  bool reportEmpty_ = false;
  bool acceptEmpty_ = false;
  bool keepLabelBytes_ = false;
  const char* recordStart_ = nullptr;
  std::vector<std::pair<uint32_t, uint32_t>> labelSpans_;
  RecordTokens tokens_;
  qsizetype labelsKept_ = 0;
  qsizetype elevationsKept_ = 0;
  QString token_;
  QString label_;  // a coded label, split in place
  QString cls_;    // its code
  QStringList spareValues_;  // the strings of the trailer values read last, to be filled again
  std::vector<QString> spareCodes_;  // the codes' strings of the records before, to be filled again
};

}  // namespace velmora

namespace velmora {

// True when every byte is ASCII: such a token reads the same as bytes and as the text it decodes to.
inline bool AsciiBytes(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// How CutToken ended: a token was cut; nothing but blanks is left; or (not final) the data end
// before the token does and more bytes are needed to cut it.
enum class TokenCut { Token, End, NeedMore };

namespace section_reader_detail {
// CutToken where the token is not the usual one: blanks, a quote, a CR, or more than seven bytes.
TokenCut CutTokenFully(std::string_view data, size_t& pos, std::string_view& token, bool final);
}  // namespace section_reader_detail

// The next token of `data` from `pos` on, cut as TextReader::readToken cuts it (blanks around it
// dropped, a quoted value to its closing quote, a CR LF one line end); `pos` moves past its comma
// or line end. `final`: `data` runs to the end of the file. The usual token (up to seven bytes of
// digits, points, signs and letters, then a comma or a line end) is cut inline from one word of eight
// bytes: the first byte below '-' in it but a "+" is its separator (a comma, an LF, or a CR with
// the byte after it read), and no blank or quote came before.
// Cutting a section file or a field book takes this for every token.
[[gnu::always_inline]] inline TokenCut CutToken(std::string_view data, size_t& pos, std::string_view& token, bool final) {
  const size_t i = pos;
  if constexpr (std::endian::native == std::endian::little) {
    if (data.size() - i >= 8) {
      constexpr uint64_t kOnes = 0x0101010101010101u;
      uint64_t w;
      std::memcpy(&w, data.data() + i, 8);
      // Every byte below '-' is marked; a byte above a marked one may be marked too (the borrow).
      uint64_t below = (w - kOnes * '-') & ~w & (kOnes * 0x80);
      while (below != 0) {
        const size_t k = static_cast<size_t>(std::countr_zero(below)) >> 3;
        const char c = data[i + k];
        // A CR ends a line alone or with the LF after it, which must be in the data to tell.
        const size_t next = i + k + 1;
        if (c == ',' || c == '\n' || (c == '\r' && next < data.size())) {
          token = std::string_view(data.data() + i, k);  // within the word read
          pos = next + (c == '\r' && data[next] == '\n' ? 1 : 0);
          return TokenCut::Token;
        }
        // A "+" inside the token (a station's) and a byte the borrow marked are passed over; any
        // other mark (a blank, a quote, a CR at the end of the data) takes the full cutting.
        if (c != '+' && c < '-') break;
        below &= below - 1;
      }
    }
  }
  return section_reader_detail::CutTokenFully(data, pos, token, final);
}

// Where the value that runs to the end of `data` (no comma or line end after it yet) begins, when it
// is already past kTextBound; npos otherwise. The cutters on a TextReader's bytes (readMore) ask it
// before they read more, so that a value past the bound is refused when it passes it, as the
// reader's own values are.
size_t UnfinishedValuePastBound(std::string_view data);
// Where in `record` (the bytes of one record a cutter cut) a value past kTextBound begins; npos when
// none is.
size_t ValuePastBound(std::string_view record);

// Bytes a SectionCutter reads at a time unless told otherwise: a quarter of a megabyte, as the
// buffer's pages are touched for the first time once each, and fewer pages cost less than fewer reads.
inline constexpr qsizetype kSectionCutterChunk = 256 << 10;

// Cuts a section file into whole records on its bytes, without decoding or reading the points'
// numbers: the thread that reads the file does only this, and workers read the records (a
// SectionRecordReader of the same layout, read(recordBytes, record)). A record's extent follows
// from its count and its closing keyword alone, decided exactly as the reader decides them; where
// the reader would refuse a record, the cut ends somewhere inside it, which does not matter, as a
// run ends at a record it cannot read. Empty tokens between records are left out.
class SectionCutter {
 public:
  // The layout of `format`; `extraTokens` values follow every measured record (a run that reads a
  // value of its own after each record).
  SectionCutter(const SectionRecordReader& format, int extraTokens);
  ~SectionCutter();
  // Reads `chunk` bytes at a time (a test makes it small so that reads end inside records).
  bool open(const QString& path, qsizetype chunk = kSectionCutterChunk);
  // The file is large (kLargeTextFile): it is read a megabyte at a time.
  bool large() const { return large_; }
  // The bytes of the next record, valid until the next call; false at the end of the file, and
  // where a value or a record runs past its bound (overlong()).
  bool next(std::string_view& record);
  // A value past kTextBound or a record past kRecordBound ended the cutting (TextReader::overlong),
  // which began on line overlongLine(), or the file ends in a DOS end byte (TextReader::dosEnd):
  // the cutting ended before the file's data did, for the reason stopMessage(file) gives.
  bool overlong() const;
  qint64 overlongLine();
  QString stopMessage(const QString& fileName);
  // Where the tokens of the record next() gave lie in it, as far as the cutting cut them.
  const std::vector<TokenPlace>& places() const { return places_; }

 private:
  enum class Scan { Record, End, NeedMore };
  Scan scan(std::string_view data, size_t& pos, size_t& start, bool final);
  TokenCut take(std::string_view data, size_t& p, size_t start, int count, bool final, std::string_view& token);
  // The points of a measured record by its count token; 0 when the record ends with that token
  // (a marker, or a count the reader refuses).
  int pointsOf(std::string_view count) const;
  // The values after a closing keyword.
  int valuesOf(std::string_view keyword) const;
  struct File;
  std::unique_ptr<File> file_;
  bool keywordTail_;
  TrailerKeywords keywords_;
  std::vector<std::pair<std::string, int>> asciiKeywords_;  // the keywords all of ASCII, as bytes
  int parameterCount_;
  int pointBound_;
  int extraTokens_;
  bool large_ = false;
  std::vector<TokenPlace> places_;
};

// A record as a worker read it.
struct ParsedSection {
  ReadStatus status = ReadStatus::End;
  QString error;          // status Error: the reader's message
  ReadFault fault = ReadFault::None;  // status Error: why
  SectionRecord record;
  RecordTokens tokens;    // with kept tokens (the labels only without kept label bytes)
  // With kept label bytes: the record's bytes, its labels' places in them, and the labels that may
  // carry a code (all but those of ASCII ending in a digit, which left their point no code).
  std::string bytes;
  std::vector<std::pair<uint32_t, uint32_t>> labelSpans;
  std::vector<int> codedLabels;

  std::string_view labelBytes(qsizetype i) const {
    const auto& [at, size] = labelSpans[static_cast<size_t>(i)];
    return std::string_view(bytes).substr(at, size);
  }
  // The label decoded into `into`.
  void label(qsizetype i, QString& into) const;
  QString extra;          // the first of the extra tokens, when there was one (hasExtra)
  bool hasExtra = false;

  // What the stream's finishing step (SectionStream's Finish) made of the record on its worker,
  // in a type of the caller's (derived from Made, the same for every record of a stream): made on
  // first use, then kept with the record's storage, which the stream hands round from record to
  // record.
  struct Made {
    virtual ~Made() = default;
  };
  template <class T>
  T& made() {
    if (!made_) made_ = std::make_unique<T>();
    return static_cast<T&>(*made_);
  }

 private:
  std::unique_ptr<Made> made_;
};

// The records of a section file read ahead: one thread cuts them (SectionCutter), workers read them
// (copies of `format`, which must be made for record bytes; a reader asks nothing, so workers
// share it), and next() gives them in file order on the caller's thread, where everything carried from
// record to record, every question and every message stays. Memory is bounded: a fixed number of
// records are in flight. Ending early (destroying the stream) stops the threads.
class SectionStream {
 public:
  // A step of the caller's that runs on the worker that read a record, right after reading it
  // (whatever the read gave), with the worker's number (0 .. parallelism.workerCount() - 1): work that depends on
  // the record alone, such as formatting its output lines (into ParsedSection::made), is done there
  // side by side instead of on the caller's one thread. It must not touch what the caller's thread
  // touches; what it makes of a record the caller refuses is simply not used.
  //
  // The step is given at construction and owned by the stream: what it uses is either captured by
  // value (shared pointers, a vector of per-worker scratch) or declared before the stream, so it
  // outlives the stream's workers whatever way the caller's run ends.
  using Finish = std::function<void(ParsedSection&, unsigned worker)>;
  // The parallelism's batch is the records a batch holds (32, 128 for a file of kLargeTextFile or
  // more, unless it says otherwise).
  SectionStream(const SectionRecordReader& format, const Parallelism& parallelism, int extraTokens = 0,
                Finish finish = nullptr);
  // Stops the cutting, drops the records not yet read and joins every worker before anything of
  // the stream (its finishing step included) is destroyed.
  ~SectionStream();
  SectionStream(const SectionStream&) = delete;
  SectionStream& operator=(const SectionStream&) = delete;
  // Opens the file and starts reading it, `chunk` bytes at a time (SectionCutter::open); false when
  // it cannot be opened.
  bool open(const QString& path, qsizetype chunk = kSectionCutterChunk);
  // The next record, valid until the next call; null at the end of the file, and where a value or
  // a record runs past its bound: the caller then refuses the file with
  // stopMessage(file).
  ParsedSection* next();
  // After next() gave null: the reading ended at a value or a record past its bound, or the file
  // ends in a DOS end byte; stopMessage(file) says which, where and in which file.
  bool overlong() const;
  qint64 overlongLine();
  QString stopMessage(const QString& fileName);

 private:
  struct Item;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};


}  // namespace velmora
