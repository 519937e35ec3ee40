#pragma once
// Section files and ranges for the tests of how the large-section runs end: ranges and files that
// hold no section to draw or report, and long files to stop in.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmora::test {

inline const QByteArray kEarlierFile = "earlier file\r\n";

// The files of a folder, by name.
inline QStringList FilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// One section of three points at station `m` metres (or with no points when `empty`).
inline QString RangeSection(int m, bool empty = false) {
  const QString station = QStringLiteral("%1+%2").arg(m / 1000).arg(m % 1000, 3, 10, QLatin1Char('0'));
  if (empty) return station + QStringLiteral(",0,1,SZY,80.55,1.40\n");
  return station + QStringLiteral(",3,2,0,82.40,120.5,80.10,250,82.75,SZY,80.55,1.40\n");
}

inline QString RangeSections(int first, int last, int step) {
  QString text;
  for (int m = first; m <= last; m += step) text += RangeSection(m);
  return text;
}

struct NothingCase {
  const char* name;
  QString data;
  const char* start;
  const char* end;
};

// The ranges and files that hold no section to draw or report.
inline std::vector<NothingCase> NothingCases() {
  return {
      {"empty file", QString(), "0+000", "10+000"},
      {"blank lines", QStringLiteral("\n\n  \n"), "0+000", "10+000"},
      {"end before the first section", RangeSections(500, 700, 100), "0+000", "0+100"},
      {"start after the last section", RangeSections(0, 200, 100), "0+300", "0+900"},
      {"reversed range", RangeSections(0, 400, 100), "0+300", "0+100"},
      {"only empty sections", RangeSection(0, true) + RangeSection(100, true), "0+000", "10+000"},
  };
}

}  // namespace velmora::test
