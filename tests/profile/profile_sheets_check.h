#pragma once
// ezdxf's view of a profile drawing's sheets (profile_sheets_check.py): station texts in order on
// each sheet, lines within a sheet and handed on at the sheet ends.
#include <QProcess>
#include <QString>

#include "drawing/dxf_test_util.h"

namespace velmora::test {

// "ok sheets=<frames> profile=<sheets with row names>", the problems found, or "" without ezdxf.
inline QString ProfileSheetsCheck(const QString& dxf, double sheetLength, const QString& row1Name,
                                  const QString& stationLayer, const QString& lineLayers) {
  const QString python = EzdxfPython();
  if (python.isEmpty()) return QString();
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(python, {QStringLiteral(VELMORA_TEST_DATA_ROOT "/profile/profile_sheets_check.py"), dxf,
                   QString::number(sheetLength), row1Name, stationLayer, lineLayers});
  if (!p.waitForFinished(120000)) return QStringLiteral("profile_sheets_check.py did not finish");
  return QString::fromUtf8(p.readAll()).trimmed();
}

}  // namespace velmora::test
