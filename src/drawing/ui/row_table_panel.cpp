/*
 * Builds a grid of numbered rows, a name box and a code box in each, and moves their text to and
 * from a ProfileRowTable. The constructor stores the boxes in the caller's span and the other
 * methods reach them through box(), so that storage must outlive the panel. Rows count from 1 in
 * the boxes and the table. RowsToWrite reads the table alone, so take has to run before it for
 * typed text to be included.
 */
#include "drawing/ui/row_table_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/widget_names.h"
#include "shell/shell_records.h"

namespace velmora {

RowTablePanel::RowTablePanel(QWidget* parent, const char* name, std::span<QLineEdit*> text, int rows,
                             bool firstAtBottom, bool headings)
    : QGroupBox(QStringLiteral("名称及代码"), parent), text_(text), rows_(rows) {
  setObjectName(QString::fromLatin1(name));
  auto* grid = new QGridLayout(this);
  if (headings) {
    // Rows close together: the window fits a laptop's work area.
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("名称"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("代码"), this), 0, 2);
  }
  for (int k = 1; k <= rows; ++k) {
    const int line = firstAtBottom ? rows - k : k;
    grid->addWidget(new QLabel(QString::number(k), this), line, 0);
    for (int c = 0; c < 2; ++c) {
      // Row 3 gives Text5 for the name and Text6 for the code, the same sum box() uses.
      const int n = 2 * k - 1 + c;
      text_[static_cast<size_t>(n)] =
          Named(new QLineEdit(this), QStringLiteral("Text%1").arg(n).toLatin1().constData());
      grid->addWidget(text_[static_cast<size_t>(n)], line, 1 + c);
    }
  }
}

void RowTablePanel::show(const ProfileRowTable& t, bool upperCodes) const {
  for (int k = 1; k <= rows_; ++k) {
    const QString& code = t.ProfileRowCodes[static_cast<size_t>(k)];
    box(k, 0)->setText(t.ProfileRowNames[static_cast<size_t>(k)]);
    box(k, 1)->setText(upperCodes ? code.toUpper() : code);
  }
}

void RowTablePanel::take(ProfileRowTable& t, bool upperCodes) const {
  for (int k = 1; k <= rows_; ++k) {
    const QString code = box(k, 1)->text();
    t.ProfileRowNames[static_cast<size_t>(k)] = box(k, 0)->text();
    t.ProfileRowCodes[static_cast<size_t>(k)] = upperCodes ? code.toUpper() : code;
  }
}

void RowTablePanel::clearAfterCount(const QString& text, int lo, int hi) const {
  for (int n = lo; n <= hi; ++n) {
    // With lo 3 and hi 8, "5" empties row 6 and those after it, while "05" matches no count.
    if (text != QString::number(n)) continue;
    for (int k = n + 1; k <= rows_; ++k) {
      box(k, 0)->clear();
      box(k, 1)->clear();
    }
  }
}

void RowTablePanel::fill(std::span<const PresetRow> preset) const {
  const int n = static_cast<int>(preset.size());
  for (int k = 1; k <= rows_; ++k) {
    // Preset rows count from 0, so row k takes entry k - 1; entries beyond rows_ are ignored.
    const bool used = k <= n;
    box(k, 0)->setText(used ? QString::fromUtf16(preset[static_cast<size_t>(k - 1)].name) : QString());
    box(k, 1)->setText(used ? QString::fromLatin1(preset[static_cast<size_t>(k - 1)].code) : QString());
  }
}

// The caller keeps `count` within the table's arrays; 0 gives an empty list.
QList<ProfileRow> RowsToWrite(const ProfileRowTable& t, int count) {
  QList<ProfileRow> rows;
  for (int k = 1; k <= count; ++k) {
    rows << ProfileRow{t.ProfileRowNames[static_cast<size_t>(k)],
                       t.ProfileRowCodes[static_cast<size_t>(k)].trimmed().toUpper()};
  }
  return rows;
}

}  // namespace velmora
