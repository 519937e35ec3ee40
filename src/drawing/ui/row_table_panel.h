#pragma once
// "名称及代码": the rows of the table drawn under a profile, as the row-options windows (zdxxzdy,
// dyzdxxzdy) edit them. Row k is a numbered name box and code box named Text<2k-1> and Text<2k>;
// the windows list row 1 on top (with headings) or at the bottom.
#include <QGroupBox>
#include <QList>
#include <QString>

#include <span>

#include "shell/row_files.h"

class QLineEdit;

namespace velmora {

struct ProfileRowTable;

// A row of a ready-made table.
struct PresetRow {
  const char16_t* name;
  const char* code;
};

class RowTablePanel : public QGroupBox {
 public:
  // The boxes go into text[1 .. 2 * rows].
  RowTablePanel(QWidget* parent, const char* name, std::span<QLineEdit*> text, int rows, bool firstAtBottom,
                bool headings);

  // The name box (column 0) or code box (column 1) of row k, 1..rows.
  QLineEdit* box(int k, int column) const { return text_[static_cast<size_t>(2 * k - 1 + column)]; }

  // The table's names and codes into the boxes (codes in capitals when asked).
  void show(const ProfileRowTable& t, bool upperCodes) const;
  // The boxes into the table's names and codes (codes in capitals when asked).
  void take(ProfileRowTable& t, bool upperCodes) const;
  // A row count typed into the count box: only the counts lo..hi, exactly as typed, empty the rows
  // after them.
  void clearAfterCount(const QString& text, int lo, int hi) const;
  // The ready-made rows into the boxes, the rows after them emptied.
  void fill(std::span<const PresetRow> preset) const;

 private:
  std::span<QLineEdit*> text_;
  int rows_;
};

// The first `count` rows of the table as the row file keeps them: codes trimmed, in capitals.
QList<ProfileRow> RowsToWrite(const ProfileRowTable& t, int count);

}  // namespace velmora
