#pragma once
// The writers of the section layouts. Each layout has one file of its own in this folder that holds
// every writer of it: one entry a tool that writes it (the field computations' second file, the RTK
// runs' category file, the format conversion's target). The tools write some layouts slightly
// differently (masks, separators, the station field); those variants stay side by side in the
// layout's file. A tool fills the small record of a section below and calls the entry that the
// layout's descriptor names (LayoutInfo(layout).writers); it spells no layout of its own.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>
#include <string_view>
#include <vector>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/general_section_file.h"
#include "fieldcalc/layouts/section_lines.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/station_value.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_records.h"
#include "platform/byte_append.h"
#include "platform/numtext.h"

namespace velmora {

class TextWriter;
class Ui;
class WorkbookWriter;

// ---- The field computations' second file ----

// One section of a computation: its centre index is within 1..N (the writer checked it).
struct SecondFormatSection {
  QByteArray& out;
  const QString& station;
  const SectionRecord& section;
  const SecondFormatOptions& options;
  std::string_view distanceMask;      // options.distanceMask as bytes
  std::string_view shuHdmOffsetMask;  // options.shuHdmOffsetMask as bytes
  const NumberMask& distance;         // distanceMask, read once by the writer
};

// ---- The RTK runs' and the RTK extraction's category file ----

// The yancheng two-row workbook and its counters (rows from 1; columns reset per section).
struct RtkSheet {
  WorkbookWriter* book = nullptr;
  int row = 1;
  int leftColumn = 1;
  int rightColumn = 1;
  QString cell;  // the text of the cell being set, its storage kept from cell to cell
};

// The kilometre-metre value of a station with "+" (the text before it joined to the text after it),
// or of a station before the origin ("0-050" is -50).
bool RtkKilometreMetre(const QString& station, double& value);

// One section of an RTK run, points 1..n from the leftmost. The station text and value are the run's
// (CurrentSection): some writers change them.
struct RtkLayoutSection {
  QString& stationText;
  double& stationNumber;
  int n = 0;
  int k = 1;                           // the centre, 1-based
  const std::vector<double>& d;        // distance from the leftmost point
  const std::vector<double>& heights;  // elevations as numbers
  std::vector<QString>* codes;         // the nkyhd writer clears hz, hy and dx in place
  int ordinal = 1;                     // the section's number in the run, 1 for the first
  bool oneStep = true;                 // the one-step run's variant; false: the code-list conversion's
  SectionLines* companion = nullptr;   // the category's companion (profile) file; null: none open
  RtkSheet* sheet = nullptr;           // the two-row workbook; null: none open
  Ui& ui;

  double h(int i) const { return heights[static_cast<size_t>(i)]; }
  double dd(int i) const { return d[static_cast<size_t>(i)] - d[static_cast<size_t>(k)]; }
  double dh(int i) const { return h(i) - h(k); }
  QString& station() { return stationText; }
  // The kilometre-metre value of the station, stored as the run's station value; false without "+".
  bool stationValue(double& v) {
    if (!RtkKilometreMetre(station(), v)) return false;
    stationNumber = v;
    return true;
  }
  void stripK() {
    if (station().startsWith(u'K') || station().startsWith(u'k')) station().remove(0, 1);
  }
  // K-stripping and the whole-or-fraction station field of the reclamation and HINTCAD layouts.
  QString reclamationStation() {
    double v = 0;
    // A station before the origin ("0-050") is written by its value (-50) as one with "+" is.
    if (!station().contains(u'+') && !IsWestStation(station())) return station();
    stripK();
    if (stationValue(v)) return ReclamationStationNumber(station());
    return station();
  }
};

// One section of an RTK run as its standard file holds it, points 1..n from the leftmost.
struct RtkStandardSection {
  const QString& station;
  int n = 0;
  int k = 1;                           // the centre, 1-based
  const std::vector<QString>& labels;  // distance text followed by the trimmed code
  const std::vector<double>& heights;  // elevations as numbers
  bool oneStep = true;                 // false: the code-list conversion's line
  bool horizontal = true;              // one-step: one section a line; false: one point a line
  const QString* closingLine = nullptr;  // the conversion: the RTK/DHD line that closed the section
  // The one-step run's trailer: "DHD" with the first and the last point's coordinates when `large`
  // (the large river section), else "RTK" with the centre's.
  bool large = false;
  const std::vector<QString>* northings = nullptr;
  const std::vector<QString>* eastings = nullptr;
  // The RTK extraction writes the one-step run's lines with only the blanks cut off the station
  // (a tab or a line break the user typed into it stays).
  bool extraction = false;
};

// ---- The format conversion's target ----

// How a standard file's trailer keyword is written back.
enum class TrailerGroup { Depth, Texts, Rtk, Dhd, None };
TrailerGroup GroupOf(const QString& keyword);

// One section of the conversion, in order from the left, its centre within the points.
struct ConversionLayoutSection {
  const QString& asRead;         // the station field as read
  const QString& station;        // the station text
  double value = 0;              // the station value
  const SectionRecord& record;   // points (distance, elevation, code) and K
  const QStringList& tokens;     // the distance texts (only the arrangements keep them)
  const MethodTrailer& trailer;  // a standard source's trailer
  long ordinal = 1;              // the sequence number of the section written, 1 for the first
  bool cclSource = false;        // the source is a standard section file

  int n() const { return record.pointCount(); }
  float d(int i) const { return record.points[static_cast<size_t>(i)].distance; }
  float e(int i) const { return record.points[static_cast<size_t>(i)].elevation; }
  // K, 0-based, within the points.
  int centre() const { return std::clamp(record.centreIndex, 1, std::max(n(), 1)) - 1; }
  float offset(int k, int i) const { return static_cast<float>(d(i) - d(k)); }
};

// ---- One layout's writers ----

struct LayoutWriters {
  // The standard file's line of one record (the computations, the transformations), in a tool's style.
  void (*standard)(QByteArray& out, const SectionRecord& record, const CclStyle& style) = nullptr;
  // The general file's line of one record with as many parameter values as the run states (the
  // general layout, and the design layout where a transformation writes it back as records).
  void (*general)(QByteArray& out, const SectionRecord& record, int parameterCount, const GeneralStyle& style) = nullptr;
  // The RTK runs' standard file: its lines of one section.
  void (*rtkStandard)(const RtkStandardSection& s, SectionLines& w) = nullptr;
  // The lines of one record of a run's result file (a marker record writes nothing).
  void (*record)(TextWriter& out, const SectionRecord& record) = nullptr;
  // The field computations' lines of one section.
  void (*secondFormat)(const SecondFormatSection& s) = nullptr;
  // Their line of the section in the profile companion file (the row's companion ending names it).
  void (*secondFormatProfile)(const SecondFormatSection& s) = nullptr;
  // The RTK runs' category lines of one section.
  void (*rtk)(RtkLayoutSection& s, SectionLines& w) = nullptr;
  // A workbook layout of the RTK runs instead: false when the run must stop (the message is shown).
  bool (*rtkSheet)(RtkLayoutSection& s) = nullptr;
  // The RTK extraction's category file of its one section (TextWriter: the run appends or replaces).
  void (*rtkExtract)(RtkLayoutSection& s, TextWriter& w) = nullptr;
  // The format conversion's lines of one section.
  void (*conversion)(TextWriter& out, const ConversionLayoutSection& s) = nullptr;
  // The format conversion's file of one section, for a layout written one file a station: its bytes.
  void (*conversionFile)(QByteArray& out, const ConversionLayoutSection& s) = nullptr;
  // The first line of the RTK runs' category file and of its companion, written into a file the
  // run creates; nullptr: none.
  const char16_t* rtkHeader = nullptr;
  const char16_t* rtkCompanionHeader = nullptr;
};

// The writers of a tool's row (a job's category); nullptr for no row or a layout without writers.
inline const LayoutWriters* WritersOf(const LayoutUse* use) { return use ? LayoutInfo(use->layout).writers : nullptr; }

// A header of the writers (rtkHeader, rtkCompanionHeader) as text; empty for none.
inline QString HeaderText(const char16_t* header) { return header ? QString::fromUtf16(header) : QString(); }

// ---- What several layouts share ----

namespace layout_text {

constexpr const char* kEol = "\r\n";

inline void Mask(QByteArray& out, float value, std::string_view mask) {
  AppendMask(out, value, mask, Precision::Single);
}

// A distance rounded through "####0.0#" (or "####0.00": the same two decimals) and taken back as a
// single-precision number, printed as a bare number.
inline void RoundedBare(QByteArray& out, float value) {
  AppendBareNumber(out, ToSingle(RoundHalfAwayFromZero(value, 2, Precision::Single)), Precision::Single);
}

// The points of a computation's section seen from its centre.
struct CentreView {
  const std::vector<SectionPoint>& p;
  int k;  // 0-based centre position
  float offset(int i) const { return p[static_cast<size_t>(i)].distance - p[static_cast<size_t>(k)].distance; }
  float rise(int i) const { return p[static_cast<size_t>(i)].elevation - p[static_cast<size_t>(k)].elevation; }
  float elevation(int i) const { return p[static_cast<size_t>(i)].elevation; }
  int n() const { return static_cast<int>(p.size()); }
};

inline CentreView CentreOf(const SecondFormatSection& s) { return {s.section.points, s.section.centreIndex - 1}; }

// The side lines of cgl and czj: the left side nearest point first, then the right side, each line
// only when its side has points, or always with `emptySideLines` (an empty line for a side without
// points); the pairs of a line separated by `between`.
template <class Pair>
void AppendSides(QByteArray& out, const CentreView& c, char between, Pair pair, bool emptySideLines = false) {
  const auto side = [&](int from, int to, int step) {
    for (int i = from; i != to; i += step) {
      if (i != from) AppendByte(out, between);
      pair(i);
    }
    out += kEol;
  };
  if (c.k > 0 || emptySideLines) side(c.k - 1, -1, -1);
  if (c.k < c.n() - 1 || emptySideLines) side(c.k + 1, c.n(), 1);
}

// "x,e,x,e..." of cgh, hsy and tyxhd: distances as held, or offsets from the centre.
void AppendPairs(const SecondFormatSection& s, bool fromCentre);
// "station,N,K," and the pairs of cgh and hsy.
void AppendCountedPairs(const SecondFormatSection& s, bool fromCentre);
// The station field of the reclamation layouts (ReclamationStationNumber), as GBK bytes. With
// `keepPrefix` the station's prefix stays before the number ("K1+000" -> "K01000"), where the
// layout's readers take it back ("K0+050" again): the .hdm header. The other reclamation fields
// (the road file's station line, the profile file) drop it as their layouts give it.
void AppendReclamationStation(QByteArray& out, const QString& station, int digits, bool keepPrefix = false);

// The computations' profile line of the reclamation layouts (nky, NKL), "station, 0, elevation,":
// the station field with five digits, the centre's elevation.
void ComputationReclamationProfile(const SecondFormatSection& s);
// The RTK runs' profile line of the reclamation layouts, "station, 0, elevation,", in the companion
// file when one is open.
void RtkReclamationProfile(RtkLayoutSection& s, const QString& field);
// The RTK runs' trailer of a section's line: "DHD,n1,e1,nN,eN" (the first and the last point) when
// `large`, else "RTK,n,e" (the centre k); the coordinates as read, points 1..n.
void RtkTrailer(SectionLines& w, bool large, const std::vector<QString>& northings,
                const std::vector<QString>& eastings, int n, int k);
// The left and the right line of the HINTCAD and gzzy files: the count of the side, then step distance
// and step height of each point against its neighbour nearer the centre.
void RtkStepLines(RtkLayoutSection& s, SectionLines& w, const char* sep, std::string_view mask);

// The conversion's header line of the reclamation layouts: the plus value (or the station), the
// elevation of point K, the count.
void ConversionReclamationHeader(TextWriter& out, const ConversionLayoutSection& s, int k);
// The conversion's "offset,elevation" lines, the offsets from the centre k.
void ConversionOffsetLines(TextWriter& out, const ConversionLayoutSection& s, int k);
// The conversion's nkyhd and djgd: a header, then "offset,elevation,code" lines (djgd numbers them
// and ends with the RTK line).
void ConversionPointLines(TextWriter& out, const ConversionLayoutSection& s, bool djgd);

}  // namespace layout_text

}  // namespace velmora
