/*
 * Locates, writes and reads the program's settings files, and words the messages a user sees when
 * that fails. SettingsPath() turns a name into a path for writing, reading, removing and fault
 * messages alike, so they agree on which file is meant. SettingsWriter gathers lines in memory and
 * touches the disk only in save(); SettingsReader hands values back in file order, so a window
 * must ask for them in the order it wrote them. Unreadable files and damaged values go through one
 * process-wide notice, guarded by a mutex, which speaks once for each path.
 */
#include "platform/settings_file.h"

#include "platform/file_messages.h"
#include "platform/plain_file.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <mutex>

namespace velmora {

// The environment is read on each call and nothing is cached. A variable set to an empty text
// counts as unset.
QString SettingsDir() {
  const QString env = qEnvironmentVariable("SURVTOOL_DIR");
  if (!env.isEmpty()) return QDir::cleanPath(env);
#ifdef Q_OS_WIN
  return QStringLiteral("C:/survtool");
#else
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
  return QDir::cleanPath(base + QStringLiteral("/survtool"));
#endif
}

bool EnsureSettingsDir() {
  const QString dir = SettingsDir();
  return QDir(dir).exists() || QDir().mkpath(dir);
}

// The exact spelling wins, so the scan matters only where the file system tells letter case apart.
// Asked for "Grid.dat" with only "GRID.DAT" present, it returns the latter, and a save replaces
// that file instead of adding a second one. With no match, or no folder, the returned path names a
// file yet to be created.
QString SettingsPath(const QString& fileName) {
  const QDir dir(SettingsDir());
  if (dir.exists(fileName)) return dir.filePath(fileName);
  const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
  for (const QString& e : entries) {
    if (e.compare(fileName, Qt::CaseInsensitive) == 0) return dir.filePath(e);
  }
  return dir.filePath(fileName);
}

bool SettingsFileExists(const QString& fileName) { return QFile::exists(SettingsPath(fileName)); }

bool RemoveSettingsFile(const QString& fileName) {
  const QString path = SettingsPath(fileName);
  if (IsNotPlainFile(path)) return false;
  // A file that is already absent counts as removed.
  return !QFile::exists(path) || QFile::remove(path);
}

namespace {
// The mutex guards both other fields; `told` holds the paths already reported.
struct Notice {
  std::mutex mutex;
  std::function<void(const QString&)> tell;
  QSet<QString> told;
};
Notice& TheNotice() {
  static Notice notice;
  return notice;
}

// Tells the notice once about each settings file that cannot be read as one.
void TellOnce(const QString& path, const QString& message) {
  Notice& n = TheNotice();
  std::function<void(const QString&)> tell;
  {
    std::lock_guard lock(n.mutex);
    // Without a notice the path is not recorded, so a fault met before one is set can still be
    // told later.
    if (!n.tell || n.told.contains(path)) return;
    n.told.insert(path);
    tell = n.tell;
  }
  // Called on a copy after the lock is released: a notice that reads settings or sets another
  // notice would otherwise lock the same non-recursive mutex again.
  tell(message);
}
}  // namespace

void SetSettingsNotice(std::function<void(const QString&)> notice) {
  Notice& n = TheNotice();
  std::lock_guard lock(n.mutex);
  n.tell = std::move(notice);
  // A new notice starts afresh and hears again about files the earlier one was told of.
  n.told.clear();
}

QString NotPlainSettingsMessage(const QString& path) {
  return QStringLiteral("设置文件不是普通文件，窗口使用默认设置，该文件保持不变：") + QDir::toNativeSeparators(path);
}

namespace {
// For example, a"b becomes "a""b", while plain text passes through without quotes.
QString Quoted(const QString& value) {
  const bool needs = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('"')) ||
                     value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')) ||
                     value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' '));
  if (!needs) return value;
  QString inner = value;
  inner.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + inner + QLatin1Char('"');
}
}  // namespace

SettingsWriter& SettingsWriter::text(const QString& value) {
  lines_ << Quoted(value);
  return *this;
}

SettingsWriter& SettingsWriter::number(double value, Precision precision) {
  lines_ << BareNumber(value, precision);
  return *this;
}

SettingsWriter& SettingsWriter::numberText(double value, Precision precision) {
  lines_ << NumberText(value, precision);
  return *this;
}

SettingsWriter& SettingsWriter::row(const QString& caption, const QString& code) {
  // Each part is quoted by itself, so the only bare comma is the separator: A,B with code 7 gives
  // "A,B",7.
  lines_ << Quoted(caption) + QLatin1Char(',') + Quoted(code);
  return *this;
}

SettingsWriter& SettingsWriter::raw(const QString& line) {
  lines_ << line;
  return *this;
}

bool SettingsWriter::save(const QString& fileName) const {
  if (!EnsureSettingsDir()) return false;
  TextWriter w;
  if (!w.open(SettingsPath(fileName), TextWriter::Mode::WholeOrNothing)) return false;
  for (const QString& line : lines_) w.writeLine(line);
  return w.commit();
}

// Runs from the most specific cause to the least, and the first match is returned. It looks at the
// disk as it is now, so it belongs right after the failed write.
QString SettingsWriteFault(const QString& fileName) {
  const QString path = SettingsPath(fileName);
  if (!QFileInfo(SettingsDir()).isDir()) return QStringLiteral("设置文件夹不存在，也无法建立");
  // The causes in the words every tool's outputs are refused with.
  if (IsDanglingLink(path)) return QStringLiteral("它是一个指向不存在的文件的符号链接");
  if (IsNotPlainFile(path)) return QStringLiteral("它不是普通文件");
  // The fault is recognised by comparing message texts, so both must be built from the same path.
  if (!QFileInfo(SettingsDir()).isWritable() || OutputNameFault(path) == ReadOnlyFolderMessage(path)) {
    return QStringLiteral("设置文件所在的文件夹只读或没有写入权限");
  }
  // The causes of a failed write every tool's outputs name (WriteFailureCause), in the same words.
  switch (WriteFailureCause(path)) {
    case WriteCause::DiskFull: return QStringLiteral("设置文件所在的磁盘已满");
    case WriteCause::ReadOnlyMedium: return QStringLiteral("设置文件所在的文件夹只读或没有写入权限");
    case WriteCause::Other: break;
  }
  // No single cause was established, so the text names both likely ones.
  return QStringLiteral("设置文件夹不可写入或磁盘已满");
}

QString SettingsNotSavedMessage(const QString& fileName) {
  return QStringLiteral("设置文件无法写入：") + QDir::toNativeSeparators(SettingsPath(fileName)) + QStringLiteral("（") +
         SettingsWriteFault(fileName) + QStringLiteral("），设置没有保存。");
}

QString SettingsWriteFailedText(const QString& fileName, const QString& ownText) {
  return WriteFailureCause(SettingsPath(fileName)) == WriteCause::Other ? ownText : SettingsNotSavedMessage(fileName);
}

QStringList SettingsFilesWithFaults(const QStringList& fileNames) {
  QStringList named;
  for (const QString& name : fileNames) named << name + QStringLiteral("（") + SettingsWriteFault(name) + QStringLiteral("）");
  return named;
}

bool TellSettingsSaved(Ui& ui, bool saved, const QString& fileName, const QString& title) {
  if (!saved) {
    ui.message(SettingsNotSavedMessage(fileName), Buttons::Ok, Icon::Critical, title);
    return false;
  }
  ui.message(QStringLiteral("设置值已更新保存，以后将默认上述设置！"));
  return true;
}

bool SaveSettingsAndTell(Ui& ui, const SettingsWriter& writer, const QString& fileName, const QString& title) {
  return TellSettingsSaved(ui, writer.save(fileName), fileName, title);
}

bool SettingsReader::open(const QString& fileName) {
  complete_ = true;
  reader_.setDoubledQuotes(true);
  const QString path = SettingsPath(fileName);
  path_ = path;
  // Tested before opening, because opening a FIFO for reading can block until something writes to
  // it.
  if (IsNotPlainFile(path)) {
    // Drops a file left open by an earlier open(), whose values would otherwise be returned as
    // this one's.
    reader_.close();
    TellOnce(path, NotPlainSettingsMessage(path));
    complete_ = false;
    return false;
  }
  const bool ok = reader_.open(path);
  if (!ok) complete_ = false;
  return ok;
}

bool DamagedSettingsValue(const QString& value) {
  constexpr qsizetype kLongestBoxText = 32767;  // QLineEdit's longest text
  // 32767 characters still pass; 32768 are damaged.
  if (value.size() > kLongestBoxText) return true;
  for (const QChar c : value) {
    // Line ends and tabs may stand in a quoted text the program wrote itself.
    if (c == u'\r' || c == u'\n' || c == u'\t') continue;
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() == 0xfffd) return true;
  }
  return false;
}

QString DamagedSettingsMessage(const QString& path, qint64 line) {
  return QStringLiteral("设置文件 %1 第 %2 行已损坏（控制字符、无法识别的字节或过长），该行使用默认值；"
                        "文件在保存设置之前保持不变。")
      .arg(QDir::toNativeSeparators(path))
      .arg(line);
}

namespace {
// The line of the file that holds the value read up to `offset` (which may have taken its line end
// with it); counted only when a value is damaged.
qint64 LineOfValueEndingAt(const QString& path, qint64 offset) {
  QFile f(path);
  if (offset <= 0 || !f.open(QIODevice::ReadOnly)) return 1;
  const QByteArray bytes = f.read(offset);
  qint64 ends = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++ends;
  }
  const bool tookItsEnd = bytes.endsWith('\n') || bytes.endsWith('\r');
  return 1 + ends - (tookItsEnd ? 1 : 0);
}
}  // namespace

// Every typed read goes through here. Running out of values clears `complete_` silently, while an
// overlong line or damaged value is also told. A damaged value has already been consumed, so the
// next call reads the one after it and later values keep their places.
bool SettingsReader::next(QString& value) {
  if (!reader_.isOpen() || !reader_.readToken(value)) {
    if (reader_.overlong()) {
      TellOnce(path_, QStringLiteral("设置文件第 %1 行超过 1 MB，不是设置值，窗口使用默认设置：%2")
                          .arg(reader_.overlongLine())
                          .arg(QDir::toNativeSeparators(path_)));
    }
    complete_ = false;
    value.clear();
    return false;
  }
  if (DamagedSettingsValue(value)) {
    TellOnce(path_, DamagedSettingsMessage(path_, LineOfValueEndingAt(path_, reader_.offset())));
    complete_ = false;
    value.clear();
    return false;
  }
  return true;
}

QString SettingsReader::text(const QString& def) {
  QString v;
  return next(v) ? v : def;
}

double SettingsReader::number(double def) {
  QString v;
  if (!next(v)) return def;
  // Read whole: a value typed wrong ("1O", "1e400", once 0) gives the default and marks the file
  // incomplete, as any other text where a number belongs does.
  const std::optional<double> read = StrictNumber(v);
  if (!read) {
    complete_ = false;
    return def;
  }
  return *read;
}

std::optional<double> SettingsReader::numberOrEmpty(double def) {
  QString v;
  if (!next(v)) return def;
  // An emptied box is a valid answer, so `complete_` stays as it was, unlike for a missing value
  // or text that is no number.
  if (v.isEmpty()) return std::nullopt;
  const std::optional<double> read = StrictNumber(v);
  if (!read) {
    complete_ = false;
    return def;
  }
  return *read;
}

}  // namespace velmora
