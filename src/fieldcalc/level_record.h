#pragma once
// The levelling run's record of a field book: what the cutting thread cuts, a worker reads and works
// out (level_reading.cpp) and the in-order thread shows and writes (level_sections.cpp).
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fieldcalc/level_sections.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_records.h"
#include "platform/gbk.h"
#include "platform/ui_port.h"

namespace velmora::levelling {

inline constexpr QChar kCr = u'\r';

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The title of the question about a code the vocabulary does not define.
inline QString CodeQuestionTitle() { return QStringLiteral("桩号后字符是否合理判断"); }

inline bool EndsWithP(const QString& token) {
  return !token.isEmpty() && (token.back() == u'p' || token.back() == u'P');
}

// The same on a token's bytes: "p" and "P" can be the second byte of a GBK character, so a token
// that holds any is decoded first. Out of line: the cutter asks this of every reading, and only the
// last of a record ends in "p".
[[gnu::noinline]] inline bool EndsWithPDecoded(std::string_view token) {
  for (const char c : token) {
    if (static_cast<unsigned char>(c) >= 0x80) return EndsWithP(DecodeGbk(token.data(), static_cast<qsizetype>(token.size())));
  }
  return true;
}
[[gnu::always_inline]] inline bool EndsWithP(std::string_view token) {
  // A last byte other than "p" or "P" decodes to no "p" whatever stands before it.
  if (token.empty() || (token.back() != 'p' && token.back() != 'P')) return false;
  return EndsWithPDecoded(token);
}
// What reading a record leaves in CurrentSection, with the fields it set (`set`): the others keep
// what the records before it left. The in-order thread moves the fields set into CurrentSection.
struct ReadState {
  enum : unsigned {
    kStation = 1u << 0,      // station: CurrentStationText
    kValue = 1u << 1,        // value: CurrentStationValue (counted stations are numbered in order)
    kCentre = 1u << 2,       // centre: TokenText
    kClass = 1u << 3,        // cls: TokenClass
    kLookUp = 1u << 4,       // total and name: SectionPointTotal, FeatureCodeValue
    kFlag = 1u << 5,         // flag: TokenSuffixFlag
    kPoints = 1u << 6,       // points: PointCount
    kWork = 1u << 7,         // StationWorkText: the first workChars characters of token workToken
    kLastToken = 1u << 8,    // the last token recorded for the messages: token lastToken
    kLastStation = 1u << 9,  // ... or the station (standard stations, code cut off)
  };
  unsigned set = 0;
  QString station;
  double value = 0;
  QString centre;
  QString cls;
  int total = 0;
  QString name;
  bool flag = false;
  int points = 0;
  size_t workToken = 0;
  qsizetype workChars = 0;
  size_t lastToken = 0;
};

// A message the reading of a record meets, for the in-order thread to show in its place.
struct Finding {
  enum class Kind {
    Message,       // text, buttons, icon and title as they stand (after the last token, lastFirst)
    EmptyStation,  // an empty line where a station belongs: the book ends, the records before it kept
    NoStation,     // a standard station without "+" or "-": Ignore keeps the records before it
    CutShort,      // the book ends inside the record
  };
  // What follows a Message: the reading goes on, goes on when answered Ignore, or the run ends here
  // (an empty text ends it without a message of its own).
  enum class After { GoOn, GoOnIfIgnore, Stop };
  Kind kind = Kind::Message;
  After after = After::Stop;
  QString text;
  QString title;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  bool lastFirst = false;   // the text follows the last token recorded before this record
  bool closeFirst = false;  // the files are let go (nothing kept) before the message
  ReadState state;          // what the reading had left when it met this (for a run that ends here)
};

// A record of the field book from the cutting thread, through a worker, to the in-order thread.
struct LevelRecord {
  struct Point {
    // The numbers as the checks read them (the leading number of the token, its code or closing
    // "p" left out), so that working the record out reads no token a second time.
    double number = 0;   // the distance's
    double reading = 0;  // the reading's
    bool known = false;       // the distance was read as a text (distance holds it)
    bool centimetres = false;  // number's text has at most two decimals (ReadsWholeCentimetres)
    float distance = 0;
    // The point's code class; empty for a plain number. A code of the lookups is viewed (TakeView:
    // their texts count nothing); any other is copied, never shared: a string shared between
    // threads costs a cache miss on every count of it.
    QString code;
  };

  // Cut: the record's bytes as the book has them, and where in them each token lies as
  // TextReader::readToken gives it (blanks around it and quotes left out). Fewer tokens than the
  // record needs: the book ends inside it.
  struct Span {
    size_t begin = 0;
    size_t end = 0;
  };
  std::string bytes;
  std::vector<Span> tokens;
  std::string_view token(size_t k) const {
    return std::string_view(bytes).substr(tokens[k].begin, tokens[k].end - tokens[k].begin);
  }

  // Read: the state it leaves, the messages in their order; the last one ends the run where
  // `stopped`.
  ReadState state;
  std::vector<Finding> findings;
  bool stopped = false;
  RecordKind kind = RecordKind::Measured;
  QString markerToken;    // a marker record's second token, as read
  QString text;           // a distance token read as a text
  float h = 0;
  float InstrumentHeightLimit = 0;  // I, the backsight reading in metres
  int n = 0;
  std::vector<Point> points;  // n of them are this record's; the rest keep their storage

  // Worked out (where the record is read whole and not dropped by the start of the run): the bytes
  // of its .ccl record, and for a measured section those of the second format and its profile line.
  bool formatted = false;
  bool zero = false;  // a distance rounds to 0
  int centreIndex = 1;
  SectionRecord record;  // the worker's scratch; its station is decoded there as read
  // The single values whose texts record.trailer.values hold (bit for bit), where kept.
  std::array<uint32_t, 2> trailerBits{};
  std::array<bool, 2> trailerKept{};
  QByteArray ccl;
  QByteArray second;
  QByteArray profile;
};

// What a worker needs of the job; fixed for the run before the first record is cut.
struct LevelRules {
  bool standard = true;
  bool intervals = false;
  // The height-difference tool's run (RewriteLevelBookAsElevations): every record is written back
  // as read with the elevation of each point in place of its reading, in the book's order.
  bool elevations = false;
  double divisor = 1;
  double start = 0;
  QString fieldBook;
  const SecondFormatWriter* second = nullptr;
};
// Whether the second token of a record makes it a marker record (level_reading.cpp).
bool IsMarkerToken(std::string_view token);
// A worker's part of a record: it is read, and worked out unless it ends the run or a standard
// station before the start drops it.
void Work(const LevelRules& rules, LevelRecord& r, AsciiCodeLookups& codes);

}  // namespace velmora::levelling
