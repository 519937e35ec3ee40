#pragma once
// The section layouts: one descriptor for each layout of section file the program reads or writes,
// and the code words by which each tool names it. A tool never spells a code word or a file ending
// of its own: it finds the layout of a word here (FindLayout), and the word, ending and companion
// of a layout here (LayoutUsesOf, UseOf); its reader or writer is the entry the descriptor names
// (secondFormat for the field computations' writer) or the row of the tool's table keyed by the
// SectionLayout.
//
// The tools name the same layout by different words and sometimes write it slightly differently
// (the reclamation .hdm of the conversion has no blanks after its commas, the one-step run calls
// the centre-relative layout "ssy"): each tool's word, the word its settings store, its file ending
// and companion ending are a row of that tool (LayoutUse), so both outputs stay as they are.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace velmora {

enum class SectionLayout {
  Ccl,            // standard section file: station, N, K, N "distance+code,elevation", trailer
  General,        // general section file: station, N, K, pairs, parameter values
  Cgh,            // design section file: station, N, K, pairs
  Hsy,            // centre-relative section file: the same with distances from the centre
  County,         // county one-line csv: station, then "offset,elevation" pairs
  Cgl,            // road section file: station and centre elevation, then a line each side
  Czj,            // user file czj: station, then "offset,rise" pairs each side
  Kss,            // regional blank-separated text: station, then "offset rise" lines
  Nky,            // reclamation section file .hdm (profile companion .ZD)
  NkyHd,          // reclamation section file .hd, point lines with a code
  Nkl,            // reclamation road section file .hd: side counts and pairs (companion .ZD)
  ShuHdm,         // vertical distance/elevation text
  Shd,            // vertical section file: station, N, K, then "distance,elevation" lines
  Shu,            // vertical arrangement keeping the source's fields
  Heng,           // horizontal arrangement keeping the source's fields
  Djgd,           // point-distance-elevation-code list
  Begin,          // BEGIN blocks
  Hezeshizheng,   // municipal BEGIN blocks
  Steps,          // step layout .hdm: station, then left and right steps (companion .zdm)
  Gzzy,           // company step layout .hdm with a header line (companion .dmx)
  Gsy,            // numbered "n,distance,elevation" lines (the conversion: one file a station)
  Dny,            // south-east road layout .dny
  Yancheng,       // city layout .txt (companion zd.txt)
  YanchengSheet,  // city two-row workbook .xls/.xlsx (companion zd.txt)
  JbyyK,          // company layout, stations led by "K"
  JbyyOneLine,    // company layout, blank-separated on one line
  JbyyColumns,    // company layout, comma-separated columns
};

// Who names a layout. Each tool keeps its own words (what its settings files and jobs hold).
enum class LayoutTool {
  SecondFormat,      // the field computations' second file
  ConversionSource,  // the format conversion's source
  ConversionTarget,  // the format conversion's target
  RtkOneStep,        // the RTK one-step run's category
  RtkConversion,     // the RTK code-list conversion's category
  RtkExtract,        // the RTK extraction's category
  Drawing,           // the cross-section drawing's source
  Profile,           // the profile drawn from sections
  FieldSource,       // the field computations' source (the input form's word)
  ElevationShift,    // the section elevation shift's source (its file filter)
  ResultCheck,       // the result check's file
  ResultSwap,        // the left/right exchange of result files: its source, written back in its layout
  Merge,             // the merge of two section files: its "standard results" flag ("y", "n")
  Comparison,        // the comparison drawing's second file: its window's "standard file" flag ("y", "n")
};

// Where the centre of a section is in the layout.
enum class CentreRule {
  Stored,      // the K field
  Offsets,     // distances are measured from the centre (the centre is the point at 0)
  Sides,       // points are written on each side of the centre, nearest first
  Header,      // the header carries the centre's elevation; the centre is found by the one rule
  FirstPoint,  // none stored: the one rule on the points in order (or the centre marked "dx")
};

// What of a section the layout keeps besides distances and elevations.
struct LayoutFields {
  bool stationPrefix = true;  // "ZK2+000" stays; false: the reduced station number is written
  bool codes = false;         // the points' feature codes
  bool trailer = false;       // the trailer line (levelling, RTK, DHD values)
  // When a run's stations are standard, a station read as a plain value ("100.000", "00100", as the
  // reclamation layouts store it) is written in the standard form: the layout's readers take a
  // station with "+" (they ask about one without it). The reclamation layouts keep their plain
  // value; BEGIN, the road design lines and the per-station files have station forms of their own.
  bool standardStation = false;
};

// One tool's name for a layout.
struct LayoutUse {
  LayoutTool tool;
  SectionLayout layout;
  const char* code;          // the word the tool's job holds (exact letter case)
  const char* settingsWord;  // the word the tool's settings file stores
  const char* ending;        // the ending the tool puts on the output's base name; nullptr: a workbook
                             // or a name the user gives
  const char* companion;     // the profile companion's ending; nullptr: none
  const char16_t* caption;   // the tool's caption of the option; nullptr where it has no list of its own
  // The RTK runs' large river section: the design layout whose sections close with the first and
  // the last point's coordinates ("DHD") instead of the centre's, and whose sections also go to the
  // large-section coordinate file where the run opens one.
  bool largeSection = false;
  const char* workbook = nullptr;  // a workbook layout's ending (".xls", ".xlsx"); nullptr: a text layout
  // The mask of distances where the tool writes them otherwise than its writer's default; nullptr: the default.
  const char* distanceMask = nullptr;
};

enum class SecondFormat { Cgh, Hsy, Tyxhd, Cgl, Czj, Kss, Nky, Nkl, ShuHdm };

// The writers of a layout, one entry a tool that writes it (fieldcalc/layouts/layout_writers.h).
struct LayoutWriters;
// The readers of a layout, one entry a tool that reads it (fieldcalc/layouts/layout_readers.h).
struct LayoutReaders;

struct SectionLayoutInfo {
  SectionLayout layout;
  const char16_t* name;
  CentreRule centre;
  LayoutFields keeps;
  std::optional<SecondFormat> secondFormat;  // the field computations' name of the layout
  const LayoutWriters* writers;              // its writers, in its own file; nullptr: none
  const LayoutReaders* readers = nullptr;    // its readers, in its own file; nullptr: none
  // The word a drawing's section data table is found by for a file of this layout, in place of the
  // record's method keyword (the layout's records carry none of their own); nullptr: the keyword.
  const char* dataTableWord = nullptr;
};

// One entry of a tool's list of layouts as its window shows it (the window saves the entry's
// position, so the order stays): the caption, the text the box shows when the entry is loaded from
// the settings (the profile window: also when it is chosen), and the tool's word the entry gives. Several entries may give one word.
// The drawing's list also offers the runs of their own (BEGIN blocks, the workbook): their words are
// drawing words whose layout the drawing's reader does not read, and the window routes them by the
// layout's reader entries and the row's workbook ending.
struct LayoutChoice {
  LayoutTool tool;
  const char* code;
  const char16_t* caption;
  const char16_t* loadCaption;      // nullptr: the caption
  const char16_t* filter = nullptr;  // the source file dialog's filter when the entry is chosen
  const char16_t* saveFilter = nullptr;  // the save dialog's filter when the entry is chosen
  const char16_t* openTitle = nullptr;   // the source file dialog's title; nullptr: the window's own
};

// Every layout, in the order of SectionLayout.
std::span<const SectionLayoutInfo> SectionLayouts();
const SectionLayoutInfo& LayoutInfo(SectionLayout layout);

// The rows of a tool in the order its lists show them.
std::vector<const LayoutUse*> LayoutUsesOf(LayoutTool tool);
// The entries of a tool's list, in the order the window shows them (the RTK runs' category lists).
std::vector<const LayoutChoice*> LayoutChoicesOf(LayoutTool tool);
inline QString ChoiceCaption(const LayoutChoice& c) { return QString::fromUtf16(c.caption); }
inline QString ChoiceLoadCaption(const LayoutChoice& c) {
  return QString::fromUtf16(c.loadCaption ? c.loadCaption : c.caption);
}
// The tool's row of a code word (exact letter case); nullptr when the tool has no such word.
const LayoutUse* FindLayout(LayoutTool tool, QStringView code);
// The tool's first row of a layout; nullptr when the tool does not name it.
const LayoutUse* UseOf(LayoutTool tool, SectionLayout layout);

// The ending of a layout's own files, by which a tool knows a section file's name and cuts it off
// (".ccl", ".txt" for the general file, ".csv" for the county file, ".hdm" for nky); nullptr for a
// layout whose files have no ending of their own.
const char* LayoutFileEnding(SectionLayout layout);
// The endings of `layouts`, in that order.
QStringList LayoutFileEndings(std::initializer_list<SectionLayout> layouts);

inline QString LayoutCode(const LayoutUse& use) { return QString::fromLatin1(use.code); }
// Endings are UTF-8 ("(点距高代).txt").
inline QString LayoutEnding(const LayoutUse& use) { return use.ending ? QString::fromUtf8(use.ending) : QString(); }
// The workbook's ending of a row without an ending of its own (".xls" unless the row names another).
inline QString LayoutWorkbookEnding(const LayoutUse& use) {
  return QString::fromLatin1(use.workbook ? use.workbook : ".xls");
}
inline QString LayoutCompanion(const LayoutUse& use) {
  return use.companion ? QString::fromUtf8(use.companion) : QString();
}

}  // namespace velmora
