#include "platform/settings_file.h"

#include "platform/plain_file.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>

#include <mutex>

namespace velmora {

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
  return !QFile::exists(path) || QFile::remove(path);
}

namespace {
struct Notice {
  std::mutex mutex;
  std::function<void(const QString&)> tell;
  QSet<QString> told;
};
Notice& TheNotice() {
  static Notice notice;
  return notice;
}

// Tells the notice once about each settings file that is not a plain file.
void TellNotPlain(const QString& path) {
  Notice& n = TheNotice();
  std::function<void(const QString&)> tell;
  {
    std::lock_guard lock(n.mutex);
    if (!n.tell || n.told.contains(path)) return;
    n.told.insert(path);
    tell = n.tell;
  }
  tell(NotPlainSettingsMessage(path));
}
}  // namespace

void SetSettingsNotice(std::function<void(const QString&)> notice) {
  Notice& n = TheNotice();
  std::lock_guard lock(n.mutex);
  n.tell = std::move(notice);
  n.told.clear();
}

QString NotPlainSettingsMessage(const QString& path) {
  return QStringLiteral("设置文件不是普通文件，窗口使用默认设置，该文件保持不变：") + QDir::toNativeSeparators(path);
}

namespace {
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

bool SettingsReader::open(const QString& fileName) {
  complete_ = true;
  reader_.setDoubledQuotes(true);
  const QString path = SettingsPath(fileName);
  if (IsNotPlainFile(path)) {
    reader_.close();
    TellNotPlain(path);
    complete_ = false;
    return false;
  }
  const bool ok = reader_.open(path);
  if (!ok) complete_ = false;
  return ok;
}

bool SettingsReader::next(QString& value) {
  if (!reader_.isOpen() || !reader_.readToken(value)) {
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
  if (!IsNumberText(v)) {
    complete_ = false;
    return def;
  }
  return LeadingNumber(v);
}

std::optional<double> SettingsReader::numberOrEmpty(double def) {
  QString v;
  if (!next(v)) return def;
  if (v.isEmpty()) return std::nullopt;
  if (!IsNumberText(v)) {
    complete_ = false;
    return def;
  }
  return LeadingNumber(v);
}

}  // namespace velmora
