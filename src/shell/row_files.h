#pragma once
// The three row files of the profile and large-section tables:
//   dyzdxxzdyfile.dat  single longitudinal profile: 6 option lines, then the rows
//   zdxxzdyfile.dat    profile derived from cross-sections: 8 option lines, the rows, paper size
//   dhdxx_file.dat     large cross-section drawing: 6 option lines, then the rows
// Start-up writes them when missing; the option dialogs rewrite them and the drawing dialogs load
// them into ProfileRowTable and their own fields.
#include <QList>
#include <QString>

#include "shell/shell_records.h"

namespace velmora {

enum class RowFile { SingleProfile, Profile, LargeSection };

QString RowFileName(RowFile file);

struct ProfileRow {
  QString caption;
  QString code;
  friend bool operator==(const ProfileRow&, const ProfileRow&) = default;
};

// Every value of a row file by its meaning; a file kind uses only its own lines (see row_files.cpp).
struct RowFileValues {
  int PaperIndex = 3;  // 0 A0 .. 4 A4, 5 custom (profile file only)
  QString SheetOrientation = QStringLiteral("h");  // "h" landscape, "z" portrait (profile file only)
  double SheetDrawLength = 300;                     // mm (profile file only)
  double ProfileRowHeight = 13;                     // row spacing, mm
  double PlanSketchRowHeight = 39;                  // width of the plan-sketch row, mm
  double ProfileRowOption = 2;                      // digit and text height, mm
  float ProfileTextHeight = 0.8f;                   // width-to-height ratio of the texts
  double LargeSectionOption = 0;                    // reserved value (not in the profile file)
  QList<ProfileRow> rows;                           // at most ProfileRowTable::MaxRows
  double PaperWidth = 42;                           // cm (profile file only)
  double PaperHeight = 29.7;                        // cm (profile file only)
};

// The values start-up writes into a missing file.
RowFileValues DefaultRowFile(RowFile file);

// How the row count and the paper size are written: start-up writes the count as the text form of a
// number (" 3") or as a plain text ("4") and the paper size as texts ("42"); the option dialogs write
// all of them as numbers (" 4 ", " 42 "). Both read back alike.
enum class RowFileForm { StartUp, Dialog };

// The refusal of a table whose first `count` rows are not all named and coded: the first row with an
// empty name ("项数与名称不对应，第 2项没有赋值。") or else an empty code ("项数与代码不对应，第 2项没有
//赋值。"); empty when every row has both. An option dialog saves nothing after it (it saved a count
// beyond the named rows, and the next profile was refused, the next large drawing had nameless rows).
QString EmptyRowMessage(const ProfileRowTable& table, int count);

bool WriteRowFile(RowFile file, const RowFileValues& values, RowFileForm form = RowFileForm::Dialog);

struct RowFileLoad {
  bool opened = false;    // the file was there and could be read
  bool complete = false;  // it held every value of its layout, each well formed
  bool clipped = false;   // it listed more rows than the table holds; the first ones were kept
};
// Reads a row file. A value that is missing or holds text where a number belongs takes the file's
// default; when the file ends before the rows its count announces, the rows read are kept (and the
// paper size takes its default), and a file that ends before its first row gives the default rows;
// a negative count counts as none.
RowFileLoad ReadRowFile(RowFile file, RowFileValues& values);

// Copies the rows and the row options into the shared table (the fields every row file shares).
void LoadRowTable(const RowFileValues& values, ProfileRowTable& table);

}  // namespace velmora
