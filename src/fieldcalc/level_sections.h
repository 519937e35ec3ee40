#pragma once
// The levelling field-book computation: a field book of stations, centre-stake elevations, backsight
// readings and (distance, staff reading) pairs becomes the standard section file (.ccl) and one
// second section format.
//
// Field book: tokens separated by commas or line ends. A record is
//   station, H, I, d1, r1, d2, r2, ..., dN, rN
// closed by the first reading that ends in "p" or "P" ("296p"); or a marker record
//   station, marker
// whose second token the splitter classes "P" (an added point) or "PP" (a structure). Distances are
// metres, possibly followed by a feature code ("76.3hy"); readings are in the unit of the job (ReadingUnitCode).
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_messages.h"
#include "platform/ordered_run.h"
#include "fieldcalc/field_job.h"
#include "fieldcalc/fieldcalc_state.h"
#include "fieldcalc/level_job.h"

namespace velmora {

struct CurrentSection;
struct HeightDiffJob;
class Ui;

// Runs the job its window made (MakeLevelSectionsJob) and leaves the last section read in
// CurrentSection. The field book is opened before any output is created, and no output that names
// the field book itself is ever created. Every message goes through ui; every way out of the run
// closes its files.
// A thread of its own cuts the book into records on their tokens; worker threads read each record
// whole and work it out into a value (its output bytes, what it would ask or refuse, the state it
// leaves), as `parallelism` says (batches of 32 records, 128 for a book of kLargeTextFile or more,
// unless it says otherwise; tests make them small, so that a small book spans many); the calling
// thread takes them back in the order of the book, asks, applies what goes from record to record
// and writes. Only the calling thread touches ui and state.
void ComputeLevelSections(const LevelSectionsJob& job, FieldCalcState state, Ui& ui, const Parallelism& parallelism = {});
// The height-difference tool's run on the same reading of the book (ConvertHeightDiffToElevation):
// every record read and refused exactly as above, then written back as read with the elevation of
// each point (instrument height + centre-stake elevation - reading) in place of its reading, in the
// book's order, into the job's SecondOutputFileName alone. Standard stations only; no zero point is
// asked for; an end station run past refuses the run and keeps nothing.
void RewriteLevelBookAsElevations(const HeightDiffJob& job, FieldCalcState state, Ui& ui, const Parallelism& parallelism = {});

// The most points one section of a field book may hold.
constexpr int kFieldBookPointBound = 200;

// True when the leading number of a distance text is certain to be at least 1 in magnitude, without
// reading it: blanks, an optional sign, a first digit 1 to 9, at most 15 digits before an optional
// point and decimals, and no exponent after them. False says nothing.
bool LeadsWithOneOrMore(std::string_view bytes);

// True when a distance text that reads strictly (StrictNumber) is certain to be its own rounding
// at two decimals: no exponent, at most 15 characters and at most two decimals. Its value is then
// the one nearest its decimal text, and so is the rounding's of that text, so the rounding is left
// out (except for zero, which the rounding makes +0). False says nothing.
bool ReadsWholeCentimetres(std::string_view number);

// --- Shared with the height-difference tool and the two dialogs ---

// The divisor that turns a staff reading in `unit` ("m", "cm", "mm") into metres; 1 for any other
// word (the levelling check's settings word).
double ReadingUnitDivisor(const QString& unit);

// With standard stations the start and end boxes must hold the "+" form ("0+000"), or a station
// before the origin ("0-050", -50 m), as every reader values one; nothing for any other text or for
// a value that cannot be written as a station.
std::optional<double> StandardRangeBoxValue(const QString& text);
// The refusal of a start (isStart) or end box that is no standard station; it names the text.
QString StationBoundMessage(bool isStart, const QString& text);

// The messages of the field-book readers for a file that cannot be opened or created, a record cut
// short by the end of the file (naming the station of that record, then the file and the line it
// ends on: FileEndsMessage) and a section of more points than
// the bound (naming its station). Both end the run with nothing written: the earlier files stay as
// they were.
QString CutShortMessage(const QString& station, const QString& fieldBook);
QString TooManyPointsMessage(const QString& station, const QString& fieldBook);
// Interval distances ("jj") run from the leftmost point to the rightmost, the centre entered as 0:
// negative left of it, positive right of it. The first point of `distances` (point 1 first) that breaks
// that order, 0 when none does or the section has no 0 (the missing zero point is asked about on its
// own).
int IntervalOutOfOrder(const std::vector<double>& distances);
// "桩号 <station> 第 <point> 点的间距 <distance> 在中桩<右侧为负|左侧为正>：间距从左到右记录，中桩左侧为负、右侧为正。"
QString IntervalOrderMessage(const QString& station, int point, double distance);
QString WriteFailedMessage(const QString& fileName);

// The order of the stations of the field book `fieldBook` (standard stations), looked at over the
// whole book before a run writes or shows a section: the computation, the height-difference tool and
// the check take the sections in the book's order from the start to the end, so a station stepping
// back would be left behind the end or taken out of order. The refusal of the first station at or
// after `start` that lies below the highest before it (StationStepsBackMessage, naming both and the
// book, with what the tool cannot do, `cannot`); a station measured twice is in order. Records are
// read as the runs cut them (station, centre-stake elevation unless `centreStake` is false, backsight
// reading, pairs up to the reading that ends in "p"; a marker record ends at its marker), nothing
// decoded but the stations. The look ends without a word where the book stops making records (a
// station without "+" or "-", a "+" where a number belongs, a record cut short or of too many points,
// a value past the reader's bound, the end byte 0x1A) and at an empty line (the book ends there for
// every tool of the layout, BookEmptyLineAt): the run meets that itself. Empty too when the book cannot
// be opened.
QString FieldBookStepsBack(const QString& fieldBook, double start, const QString& cannot, bool centreStake = true);

// An empty line where a station belongs ends a levelling book: the computation, the height-difference
// tool, the check and the raw swap end there alike. Empty lines after the last section cost nothing
// (the book simply ends); one with data after it ends the book early, and every tool names it.
struct BookEmptyLine {
  qint64 line = 0;         // the first empty line of the book, counted from 1 (0: none)
  bool dataAfter = false;  // a line holding data follows it
};
BookEmptyLine BookEmptyLineAt(const QString& fieldBook);
// The end of a book at an empty line with data after it, naming the station before it, the line and
// the book; `closing` says what the tool did ("计算结束，之前的断面已存盘。", "没有写入任何文件。"):
// "桩号 <station> 之后是空行：记录簿在此结束，其后的数据没有读取。<closing>" and the line's place (WithFileLine).
QString BookEndsAtEmptyLineMessage(const QString& station, const BookEmptyLine& empty, const QString& fieldBook,
                                   const QString& closing);

// Looks the splitter's class (cur.TokenClass) up in the vocabulary, leaving the result and the name in
// cur. An undefined code asks whether to go on ("桩号后字符是否合理判断", Abort/Retry/Ignore), naming the
// token as read, the section (cur.CurrentStationText) and the point (0: the station's own code); false
// when the answer ends the run. A reader that asks about another token than the station passes its
// own title ("距离后字符是否合理判断").
bool LookUpFieldBookCode(CurrentSection& cur, const QString& asRead, Ui& ui, int point = 0, const QString& title = QString());
// The question about a code of no meaning after a number or a station: the token as read, " --- ", its
// code, CR, "字符没有定义，无法正常使用：" and its subject, "桩号 <station> 第 <point> 点" (the point left
// out for the station's own code). What Ignore keeps of the token is its number without the code.
QString UndefinedCodeText(const QString& asRead, const QString& cls, const QString& station, int point);
// The readers of the layouts that keep no codes of their own (the reclamation, centre-relative and
// BEGIN files) read a distance with a code after its number ("-1.59dx"), but a stray control byte
// there ("12.3\x01", left by a DOS editor or a download) is a code of no meaning (IsStrayCode): they
// ask about it as every other reader of their layouts asks, Abort/Retry/Ignore, in the words of
// UndefinedCodeText (the field as read, the code the splitter cuts, `station` and `point`), and
// what Ignore keeps is the number without the byte. The question, or empty for a field without one
// (a control byte before or inside the number is no code: the number's reading refuses it).
QString StrayCodeQuestion(const QString& field, const QString& station, int point);

// The feature-code splitter (SplitFeatureSuffix) on the bytes of a token that ASCII alone makes up:
// the length of the code after the number (0 for a number). -1 where only the text splitter
// decides: an empty token, or no digit among the last five characters (which it reports).
int AsciiCodeLength(std::string_view token);

// The vocabulary lookups of the ASCII codes a run meets, each made once: a book holds few codes, and
// most of its points carry one of them.
class AsciiCodeLookups {
 public:
  // cls and name view texts the lookups keep: assigning them counts nothing, so the reading thread
  // never touches a count on a line the formatting threads read beside it. A text that took one must
  // be made its own (Own) before the lookups go.
  struct Code {
    std::string bytes;  // upper-cased
    uint64_t key = 0;   // Key(bytes)
    QString cls;        // the splitter's class: the same characters
    int result = 0;     // FeatureNameForCode's result and name
    QString name;
    QString clsKept, nameKept;
  };
  // The code of `upper` (an ASCII code already upper-cased), looked up on first sight.
  const Code& find(std::string_view upper);
  // The same for the last `length` bytes of an ASCII token, upper-cased here.
  const Code& findSuffix(std::string_view token, int length);
  // Gives text storage of its own (a copy of what it views).
  static void Own(QString& text);

 private:
  // The length and the bytes of a code in one number: equal keys are equal codes up to 7 bytes.
  static uint64_t Key(std::string_view bytes);

  std::vector<Code> codes_;
};

// The title of the errors of both field-book computations.
QString ComputeErrorTitle();

}  // namespace velmora
