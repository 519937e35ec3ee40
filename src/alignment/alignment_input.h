#pragma once
// The point files of the alignment tools and the start chainage.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "alignment/alignment_run.h"

namespace velmora {

class TextReader;
class Ui;

// One input point, in input order. N is the northing (the X of the tables), E the easting.
struct AlignmentPoint {
  QString name;  // trimmed of blanks
  // "DAT" layout only: leading blanks dropped, as typed (a radius code "r"/"R" is told apart without
  // regard to case, and quoted in messages as the user wrote it); empty otherwise
  QString code;
  double N = 0;
  double E = 0;
  double H = 0;
};

// A line of comma-separated fields with a fixed number of commas, found from left to right.
class CommaFields {
 public:
  // Splits `line` (kept by reference) at `commas` commas. Returns -1 when the line has exactly that
  // many, the 0-based number of the first missing comma, or `commas` for a comma too many.
  int split(const QString& line, int commas);
  // Field f, 1-based: from the start of the line, between two commas, or to the end of the line.
  QStringView field(int f) const;
  // Field f as a number as a whole (surrounding blanks ignored); 0 and ok := false when it is not.
  double strictNumber(int f, bool& ok) const;

 private:
  const QString* line_ = nullptr;
  int commas_ = 0;
  qsizetype comma_[8] = {};
};

// The first of the number fields from..to that is not a number, named for a message so that an
// empty field is told from a typo: "（第 4 项为空）", "（第 4 项“x”不是数字）"; with `withinSingle`
// also a number beyond single precision, "（第 4 项“1e300”超出数值范围）". Empty when all are sound.
// A field `mayBeEmpty` (0: none) the layout lets be empty is passed over when it is blank, so that a
// typo after it is the one named.
QString FirstFaultyField(const CommaFields& fields, int from, int to, bool withinSingle = false, int mayBeEmpty = 0);

// The text with every "D"/"d" turned into "E", so that a Fortran-style exponent reads ("1D2" -> "1E2").
QString WithEExponent(QStringView text);
// A whole-field number (blanks around it ignored, "D" exponents read as "E"); 0 and ok := false when
// the text is not one.
double StrictAlignmentNumber(QStringView text, bool& ok);

// True for a line that is empty or holds only blanks (a tab is not a blank).
bool IsBlankLine(QStringView line);

// The most points a run holds.
inline constexpr int kMaxAlignmentPoints = 1001;

// More whole stations than this in one run (1000 km at 1 m) are not a route but a mistyped number.
// Fuzz builds write at most a few thousand, so that every execution stays quick.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
inline constexpr double kMaxWholeStations = 2000;
#else
inline constexpr double kMaxWholeStations = 1'000'000;
#endif

// "原数据格式…无法读取" for a layout word the readers do not know.
QString UnknownAlignmentLayoutMessage(const QString& word);

// The start chainage: a first "k"/"K" is removed from the text in place; blanks anywhere are
// ignored; "0+050" -> 50, "12+34" -> 1234, "1-200" -> -1200, "1500" -> 1500, "" -> 0. ok (when
// given) is false for a text that is not one number once its sign is taken out ("0+1OO", "1e400");
// the runs refuse such a start.
double AlignmentStartChainage(QString& startText, bool* ok = nullptr);
// The same value of a text whose "k" is already removed (no further letter is dropped).
double StartChainageValue(QStringView startText, bool* ok = nullptr);

// Reads every point of an open input in the layout `layout`. On a faulty line shows the
// message (stop icon, OK, `errorTitle`) directly followed by the line and returns nullopt.
// `radiusCodes` counts the codes that begin with "r" (AlignmentLayout::Dat only). A line past the reader's bound
// is refused with OverlongLineMessage naming `fileName`, the input's name.
std::optional<std::vector<AlignmentPoint>> ReadAlignmentPoints(TextReader& in, const QString& fileName, AlignmentLayout layout,
                                                               const QString& errorTitle, Ui& ui,
                                                               int& radiusCodes);

// False (after a message naming both points, critical icon, `title`) when two consecutive turning
// points stand at the same place or closer than the turning-point table's resolution of 0.01 m (a
// point measured twice a few millimetres apart): such a leg has no direction the tables can give, and
// its azimuths would turn one real turn into two invented ones. Every mode that turns at the points
// (the turning-point table, the curve element table, the curve stations) reads its route through it.
bool LegsHaveLength(const std::vector<AlignmentPoint>& points, Ui& ui, const QString& title);

// Refuses a run before any file is touched: a layout the readers do not know (named by the job's
// UnknownMethodWord), or an output that names the input.
// `outputs` are the files the run will create. Shows the message and returns false.
bool AlignmentRunMayStart(const AlignmentJob& job, Ui& ui, const QStringList& outputs, const QString& title);

// True for the modes that write the point file AuxFileName beside the table (the turning-point table,
// and the turning points with curves and stations).
bool WritesAlignmentPointFile(AlignmentMode mode);
// The window's one question before it starts a run, when any of `outputs` exists: "保存的文件名已经存在，
// 是否覆盖现有文件？" naming them. 是 replaces them all; 否, Esc and closing the box keep every file.
// True when the run may start: nothing exists, or the user said yes.
bool MayReplaceAlignmentOutputs(Ui& ui, const QStringList& outputs);

}  // namespace velmora
