#pragma once
// Helpers for drawing tests: whole drawings written to a file, whole-file comparison with expected
// drawings, and the independent read-back of every written drawing by ezdxf (dxf_check.py).
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <iostream>

#include <gtest/gtest.h>

#include "drawing/drawing_records.h"
#include "drawing/dxf_writer.h"
#include "platform/gbk.h"
#include "support/test_files.h"

namespace velmora::test {

// A Python 3 that has ezdxf: $VELMORA_PYTHON, the system's python3, or python3 on the PATH
// (which may be another installation without the system's packages). Empty when none has it.
inline QString EzdxfPython() {
  static const QString found = [] {
    QStringList candidates;
    if (qEnvironmentVariableIsSet("VELMORA_PYTHON")) candidates << qEnvironmentVariable("VELMORA_PYTHON");
    candidates << QStringLiteral("/usr/bin/python3") << QStringLiteral("python3");
    for (const QString& python : candidates) {
      QProcess p;
      p.start(python, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
      if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return python;
    }
    return QString();
  }();
  return found;
}

// The read-back script lives with the drawing tests; every test folder uses it from there.
inline QString DxfCheckScript() { return QStringLiteral(VELMORA_TEST_DATA_ROOT "/drawing/dxf_check.py"); }

// Entities of a drawing file as DxfEntityTexts gives them.
inline QStringList EntityTextsOfFile(const QString& path) {
  QString all = DecodeGbk(ReadBytes(path));
  if (all.endsWith(QLatin1String("\r\n"))) all.chop(2);
  return DxfEntityTexts(all.split(QLatin1String("\r\n")));
}

// Number of entities a reader sees: a polyline with its vertices and end is one.
inline int CountDrawnEntities(const QStringList& entities) {
  int n = 0;
  for (const QString& e : entities) {
    if (!e.startsWith(QLatin1String("VERTEX")) && !e.startsWith(QLatin1String("SEQEND"))) ++n;
  }
  return n;
}

// ezdxf opens the drawing (GBK) without repairs and gives back every entity the file holds. When no
// Python with ezdxf is found this passes with a note; the test Ezdxf.IsAvailable then reports the
// skip.
inline ::testing::AssertionResult EzdxfReadsBack(const QString& path) {
  const QString python = EzdxfPython();
  if (python.isEmpty()) {
    std::cerr << "note: python3 with ezdxf not found; " << path.toStdString() << " not read back\n";
    return ::testing::AssertionSuccess();
  }
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(python, {DxfCheckScript(), path});
  if (!p.waitForFinished(120000)) return ::testing::AssertionFailure() << "dxf_check.py did not finish";
  const QString out = QString::fromUtf8(p.readAll());
  if (p.exitCode() != 0) return ::testing::AssertionFailure() << "ezdxf: " << out.toStdString();
  const int expected = CountDrawnEntities(EntityTextsOfFile(path));
  if (!out.contains(QStringLiteral("ok %1\n").arg(expected))) {
    return ::testing::AssertionFailure() << "expected " << expected << " entities, ezdxf: " << out.toStdString();
  }
  return ::testing::AssertionSuccess();
}

// Compares a written drawing with the expected one in tests/drawing/data. With
// VELMORA_UPDATE_GOLDEN=1 the expected file is rewritten instead (look at the difference before
// committing it).
inline ::testing::AssertionResult MatchesGolden(const QString& actualPath, const QString& goldenName) {
  const QString golden = DataPath(VELMORA_TEST_DATA, goldenName);
  if (qEnvironmentVariable("VELMORA_UPDATE_GOLDEN") == QLatin1String("1")) {
    QFile::remove(golden);
    if (!QFile::copy(actualPath, golden)) return ::testing::AssertionFailure() << "cannot update " << golden.toStdString();
  }
  return FilesEqual(actualPath, golden);
}

// Writes a whole drawing (full header and tables with the run's view, the entities drawn by
// `draw`, the end) to `path`.
inline bool WriteDrawing(const QString& path, const DrawingRunState& run, const std::function<void(DxfWriter&)>& draw) {
  DxfWriter dxf;
  if (!dxf.open(path)) return false;
  dxf.WriteDxfHeader();
  dxf.WriteDxfTablesWithView(run);
  dxf.BeginDxfEntities();
  draw(dxf);
  return dxf.EndDxfFile();
}

}  // namespace velmora::test
