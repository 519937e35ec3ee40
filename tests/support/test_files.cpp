/*
 * Gives tests a settings folder of their own, moves bytes and GBK text to and from disk, and
 * compares output with expected files. The text helpers convert line ends and encoding, then rest
 * on the byte helpers. FilesEqual() either rewrites a kept expected file or hands both contents to
 * SameBytes(), which looks for the first differing line.
 */
#include "support/test_files.h"

#include "platform/gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iostream>

namespace velmora::test {

TempDir::TempDir() {
  // Read before the variable is replaced; the flag tells an unset variable from an empty one, so
  // that the destructor can restore either.
  hadSettings_ = qEnvironmentVariableIsSet("SURVTOOL_DIR");
  oldSettings_ = qgetenv("SURVTOOL_DIR");
  qputenv("SURVTOOL_DIR", settingsDir().toUtf8());
}

TempDir::~TempDir() {
  if (hadSettings_) qputenv("SURVTOOL_DIR", oldSettings_);
  else qunsetenv("SURVTOOL_DIR");
}

QString TempDir::path(const QString& name) const {
  return name.isEmpty() ? dir_.path() : dir_.filePath(name);
}

QString TempDir::settingsDir() const { return dir_.filePath(QStringLiteral("survtool")); }

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  // A file that cannot be opened reads like an empty one, so FilesEqual() checks that both exist
  // first.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // ASSERT_TRUE leaves only this function; the calling test goes on with the failure recorded.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

void WriteGbk(const QString& path, const QString& text) {
  QString t = text;
  // Text must come with bare "\n": a "\r\n" in it would become "\r\r\n".
  t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  WriteBytes(path, EncodeGbk(t));
}

QString ReadGbk(const QString& path) {
  QString t = DecodeGbk(ReadBytes(path));
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return t;
}

QString DataPath(const char* folderDataDir, const QString& name) {
  return QString::fromUtf8(folderDataDir) + QLatin1Char('/') + name;
}

::testing::AssertionResult SameBytes(const QByteArray& actual, const QByteArray& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  const QList<QByteArray> a = actual.split('\n');
  const QList<QByteArray> e = expected.split('\n');
  for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
    const QByteArray la = i < a.size() ? a[i] : QByteArray("<end of file>");
    const QByteArray le = i < e.size() ? e[i] : QByteArray("<end of file>");
    if (la != le) {
      return ::testing::AssertionFailure()
             << "line " << (i + 1) << " differs:\n  actual:   " << DecodeGbk(la).toStdString()
             << "\n  expected: " << DecodeGbk(le).toStdString() << "\n  (actual " << actual.size()
             << " bytes, expected " << expected.size() << ")";
    }
  }
  // Reached when the one extra line is itself the text "<end of file>".
  return ::testing::AssertionFailure() << "files differ";
}

bool UpdatingGoldens() { return qEnvironmentVariable("VELMORA_UPDATE_GOLDENS") == QLatin1String("1"); }

namespace {

// Only the expected files kept with the tests are rewritten, never a file a test made elsewhere.
bool IsKeptWithTheTests(const QString& path) {
  const QString root = QDir(QStringLiteral(VELMORA_TEST_DATA_ROOT)).canonicalPath();
  // The folder is resolved, not the file, which may not exist yet; a missing folder gives an empty
  // path and so false.
  const QString folder = QFileInfo(path).absoluteDir().canonicalPath();
  // The added slashes keep a root "/x/data" from matching "/x/database".
  return !root.isEmpty() && !folder.isEmpty() && (folder + QLatin1Char('/')).startsWith(root + QLatin1Char('/'));
}

}  // namespace

::testing::AssertionResult FilesEqual(const QString& actualPath, const QString& expectedPath) {
  if (!QFile::exists(actualPath)) return ::testing::AssertionFailure() << "missing " << actualPath.toStdString();
  if (UpdatingGoldens() && IsKeptWithTheTests(expectedPath)) {
    const QByteArray actual = ReadBytes(actualPath);
    // Equal files are left untouched, so only real changes are written and noted.
    if (!QFile::exists(expectedPath) || ReadBytes(expectedPath) != actual) {
      QFile f(expectedPath);
      if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(actual) != actual.size()) {
        return ::testing::AssertionFailure() << "cannot update " << expectedPath.toStdString();
      }
      std::cerr << "note: updated " << expectedPath.toStdString() << "\n";
    }
    return ::testing::AssertionSuccess();
  }
  if (!QFile::exists(expectedPath))
    return ::testing::AssertionFailure() << "missing expected " << expectedPath.toStdString();
  return SameBytes(ReadBytes(actualPath), ReadBytes(expectedPath));
}

}  // namespace velmora::test
