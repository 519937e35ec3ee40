#pragma once
// File helpers for tests: a temporary folder per test (also the settings folder), GBK reads and
// writes, and whole-file comparison with expected files.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace velmora::test {

// A fresh temporary folder; SURVTOOL_DIR points at its "survtool" subfolder while it lives.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  QString path(const QString& name = QString()) const;
  QString settingsDir() const;

 private:
  QTemporaryDir dir_;
  QByteArray oldSettings_;
  bool hadSettings_ = false;
};

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
// Writes text as GBK; "\n" in text becomes CR LF.
void WriteGbk(const QString& path, const QString& text);
// Reads a GBK file as text with CR LF shown as "\n".
QString ReadGbk(const QString& path);
// Path of a fixture below tests/<folder>/data.
QString DataPath(const char* folderDataDir, const QString& name);

// Compares a whole output file with an expected file, byte for byte; on a difference names the
// first differing line.
::testing::AssertionResult SameBytes(const QByteArray& actual, const QByteArray& expected);
// With VELMORA_UPDATE_GOLDENS=1 an expected file below the tests folder that differs (or is
// missing) is overwritten with the actual bytes and the comparison passes; review the difference
// (git diff) before committing it.
::testing::AssertionResult FilesEqual(const QString& actualPath, const QString& expectedPath);
// True when VELMORA_UPDATE_GOLDENS=1 asks the comparisons to rewrite their expected files.
bool UpdatingGoldens();

}  // namespace velmora::test
