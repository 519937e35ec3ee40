#pragma once
// Helpers for drawing tests: whole drawings written to a file, whole-file comparison with expected
// drawings, and the independent read-back of every written drawing by ezdxf (dxf_check.py).
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <iostream>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/drawing_records.h"
#include "drawing/dxf_writer.h"
#include "platform/gbk.h"
#include "support/test_files.h"

namespace velmora::test {

// Whether this test program may start other programs. Not under ThreadSanitizer: Qt starts a
// program with vfork semantics (the child runs on the calling thread until it executes the program),
// and what the child's own calls do to ThreadSanitizer's record of that thread leaves it unable to
// follow the thread's later locks. Every correctly locked hand-over after the first start is then
// reported as a race (a pool of three threads and one QProcess::start show it; a plain fork does
// not). The read-backs run in every other build.
inline bool MayStartPrograms() {
#if defined(__SANITIZE_THREAD__)
  return false;
#else
  return true;
#endif
}

// A Python 3 that has ezdxf: $VELMORA_PYTHON, the system's python3, or python3 on the PATH
// (which may be another installation without the system's packages). Empty when none has it, or
// when this program may not start others.
inline QString EzdxfPython() {
  static const QString found = [] {
    if (!MayStartPrograms()) return QString();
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

// Number of entities of each type a reader sees, as "ok <all> <TYPE>=<count> ..." with the types in
// alphabetical order (dxf_check.py's answer): a polyline with its vertices and end is one.
inline QString DrawnEntityCounts(const QStringList& entities) {
  QMap<QString, int> counts;
  int all = 0;
  for (const QString& e : entities) {
    const QString word = e.section(QLatin1Char(' '), 0, 0);
    if (word == QLatin1String("VERTEX") || word == QLatin1String("SEQEND")) continue;
    ++counts[word];
    ++all;
  }
  QString out = QStringLiteral("ok %1").arg(all);
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) out += QStringLiteral(" %1=%2").arg(it.key()).arg(it.value());
  return out;
}

// Integer group codes of the DXF reference.
inline bool IsIntegerGroup(int code) {
  return (code >= 60 && code <= 99) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289) ||
         (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 1060 && code <= 1071);
}

// What a reader that matches the DXF reference exactly would stumble on: a group-0 value (section,
// table, entry, entity and sequence words) or the group-2 value naming a section or a table that
// is not in upper case, and an integer group whose value is not a whole number. One text per
// finding, "line <n>: <code> <value>".
inline QStringList NonReferenceWords(const QString& path) {
  QString all = DecodeGbk(ReadBytes(path));
  if (all.endsWith(QLatin1String("\r\n"))) all.chop(2);
  const QStringList lines = all.split(QLatin1String("\r\n"));
  QStringList found;
  QString previousWord;  // the value of the last group 0
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
    bool isNumber = false;
    const int code = lines[i].trimmed().toInt(&isNumber);
    const QString value = lines[i + 1].trimmed();
    const auto report = [&] { found << QStringLiteral("line %1: %2 %3").arg(i + 2).arg(code).arg(value); };
    if (!isNumber) {
      found << QStringLiteral("line %1: group code %2").arg(i + 1).arg(lines[i]);
      break;
    }
    const bool namesSectionOrTable = code == 2 && (previousWord.compare(QLatin1String("SECTION"), Qt::CaseInsensitive) == 0 ||
                                                   previousWord.compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0);
    if ((code == 0 || namesSectionOrTable) && value != value.toUpper()) report();
    if (IsIntegerGroup(code)) {
      bool whole = false;
      value.toInt(&whole);
      if (!whole) report();
    }
    if (code == 0) previousWord = value;
  }
  return found;
}

// ezdxf's strict reader opens the drawing (its encoding from the header's code page), its audit
// finds nothing, every entity comes back as the file holds it, Chinese texts as written, and the
// reader sees as many entities of each type as the writer wrote. The drawing's words are checked
// as NonReferenceWords does. When no Python with ezdxf is found the reading is skipped with a
// note; the test Ezdxf.IsAvailable then reports the skip. Several drawings are read by one
// interpreter (its start is most of the time a small drawing takes); one verdict per path.
inline std::vector<::testing::AssertionResult> EzdxfReadsBackEach(const QStringList& paths) {
  std::vector<::testing::AssertionResult> verdicts(paths.size(), ::testing::AssertionSuccess());
  QStringList toRead;
  std::vector<size_t> readIndex;
  for (qsizetype i = 0; i < paths.size(); ++i) {
    const QStringList words = NonReferenceWords(paths[i]);
    if (!words.isEmpty()) {
      verdicts[i] = ::testing::AssertionFailure() << "not as the DXF reference writes it:\n" << words.join(u'\n').toStdString();
    } else {
      toRead << paths[i];
      readIndex.push_back(static_cast<size_t>(i));
    }
  }
  if (toRead.isEmpty()) return verdicts;
  const QString python = EzdxfPython();
  if (python.isEmpty()) {
    const char* why = MayStartPrograms() ? "python3 with ezdxf not found" : "no program is started under ThreadSanitizer";
    for (const QString& path : toRead) std::cerr << "note: " << why << "; " << path.toStdString() << " not read back\n";
    return verdicts;
  }
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(python, QStringList{DxfCheckScript()} + toRead);
  if (!p.waitForFinished(600000)) {
    for (size_t k : readIndex) verdicts[k] = ::testing::AssertionFailure() << "dxf_check.py did not finish";
    return verdicts;
  }
  const QString out = QString::fromUtf8(p.readAll());
  if (p.exitStatus() != QProcess::NormalExit) {
    for (size_t k : readIndex) verdicts[k] = ::testing::AssertionFailure() << "ezdxf: " << out.toStdString();
    return verdicts;
  }
  // One file: the script's whole answer; several: the part after each "== path" line.
  QStringList answers;
  if (toRead.size() == 1) {
    answers << out;
  } else {
    for (const QString& line : out.split(u'\n')) {
      if (answers.size() < toRead.size() && line == QLatin1String("== ") + toRead[answers.size()]) {
        answers << QString();
      } else if (!answers.isEmpty()) {
        answers.last() += line + u'\n';
      }
    }
  }
  for (qsizetype j = 0; j < toRead.size(); ++j) {
    const size_t k = readIndex[static_cast<size_t>(j)];
    const QString answer = j < answers.size() ? answers[j].trimmed() : QString();
    const QString expected = DrawnEntityCounts(EntityTextsOfFile(toRead[j]));
    if (!answer.startsWith(QLatin1String("ok "))) {
      verdicts[k] = ::testing::AssertionFailure() << "ezdxf: " << answer.toStdString();
    } else if (answer != expected) {
      verdicts[k] = ::testing::AssertionFailure() << "the writer wrote " << expected.toStdString() << "\nezdxf read " << answer.toStdString();
    }
  }
  return verdicts;
}

inline ::testing::AssertionResult EzdxfReadsBack(const QString& path) { return EzdxfReadsBackEach({path})[0]; }

// Compares a written drawing with the expected one in the test folder's data (FilesEqual, so
// VELMORA_UPDATE_GOLDENS=1 rewrites it).
inline ::testing::AssertionResult MatchesGolden(const QString& actualPath, const QString& goldenName) {
  return FilesEqual(actualPath, DataPath(VELMORA_TEST_DATA, goldenName));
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
