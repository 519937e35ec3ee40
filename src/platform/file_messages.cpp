/*
 * Builds the Chinese texts shown when a file cannot be read or written, and finds out which text
 * fits. For an output, the name and its folder are tested first; when they show no fault,
 * WriteFailedText looks for a full disk or a read-only medium and otherwise keeps the caller's
 * words. That search starts from a process-wide table of errno values by file name, guarded by a
 * mutex, which writers must fill through NoteWriteFailure before the message is asked for. The
 * reading side takes its line numbers and stop reasons from a TextReader.
 */
#include "platform/file_messages.h"

#include "platform/text_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>
#include <utility>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {

QString CannotOpenMessage(const QString& fileName) {
  return QStringLiteral("原始数据文件无法打开，请检查文件：") + fileName;
}

QString CannotCreateMessage(const QString& fileName) {
  // A fault seen in the name itself outranks a failure noted for it earlier.
  if (const QString fault = OutputNameFault(fileName); !fault.isEmpty()) return fault;
  return WriteFailedText(fileName, QStringLiteral("数据存盘文件无法建立，请检查文件名与路径：") + fileName);
}

QString OutputCannotBeMadeMessage(const QString& fileName) {
  if (const QString fault = OutputNameFault(fileName); !fault.isEmpty()) return fault;
  return WriteFailedText(fileName, QStringLiteral("文件 %1 无法建立，请检查路径！").arg(QDir::toNativeSeparators(fileName)));
}

QString SameOutputsMessage(const QString& fileName) {
  return QStringLiteral("两个存盘文件名指向同一文件，请重新选择：") + fileName;
}

QString InputIsOutputMessage(const QString& fileName) {
  return QStringLiteral("存盘文件与原始数据文件是同一文件，请重新选择：") + fileName;
}

QString NothingToDoMessage(const QString& fileName, const QString& start, const QString& end, const QString& items) {
  if (start.isEmpty() && end.isEmpty()) return QStringLiteral("文件中没有数据：") + fileName;
  // One arg call fills all four places in a single pass, so a "%2" inside a file name is not taken
  // for a place. A range with only one end given also comes here, the other end left blank.
  return QStringLiteral("数据文件 %1 在 %2 至 %3 范围内没有%4。").arg(fileName, start, end, items);
}

QString OverlongLineMessage(const QString& fileName, qint64 line) {
  const QString where = line > 0 ? QStringLiteral("第 %1 行").arg(line) : QStringLiteral("中有一行");
  return QStringLiteral("文件 %1 %2超过 1 MB，不是可读的数据，读取停止。")
      .arg(QDir::toNativeSeparators(fileName), where);
}

QString DosEndMessage(const QString& fileName, qint64 line) {
  const QString where = line > 0 ? QStringLiteral("第 %1 行").arg(line) : QStringLiteral("末尾");
  return QStringLiteral("文件 %1 %2有控制字符 0x1A（DOS 文件结束符），不是可读的数据，读取停止。")
      .arg(QDir::toNativeSeparators(fileName), where);
}

QString Utf8MarkMessage(const QString& fileName) {
  return QStringLiteral("文件 %1 以 UTF-8 标记（EF BB BF）开头，是 UTF-8 编码的文件，不是可读的 GBK 文本，读取停止。"
                        "请在编辑器中把它另存为 GBK（ANSI）编码后再读取。")
      .arg(QDir::toNativeSeparators(fileName));
}

QString FileEndsMessage(const QString& fileName) {
  TextReader in;
  // A reader of its own is opened here, so the caller's reader keeps its position; 0 stands for a
  // file that cannot be opened.
  const qint64 line = in.open(NativePath(fileName)) ? in.lastLine() : 0;
  const QString shown = QDir::toNativeSeparators(fileName);
  if (line <= 0) return QStringLiteral("文件 %1 已结束。").arg(shown);
  return QStringLiteral("文件 %1 在第 %2 行结束。").arg(shown).arg(line);
}

QString WithFileEnd(const QString& text, const QString& fileName) {
  // A source without a name (bytes read in memory) has no file to name.
  if (fileName.isEmpty()) return text;
  return text + QLatin1Char('\r') + FileEndsMessage(fileName);
}

QString WithFileLine(const QString& text, const QString& fileName, qint64 line) {
  if (fileName.isEmpty() || line <= 0) return text;
  return text + QLatin1Char('\r') +
         QStringLiteral("错误在文件 %1 第 %2 行。").arg(QDir::toNativeSeparators(fileName)).arg(line);
}

QString WithLastLine(const QString& text, const QString& fileName, TextReader& in) {
  // A reader that stopped early has not reached the end of the data, so its line must not be named
  // as the file's last.
  if (!in.atEnd() || in.stopped()) return text;
  return WithFileLine(text, fileName, in.lastLine());
}

QString ReadStopMessage(const QString& fileName, TextReader& in) {
  if (in.overlong()) return OverlongLineMessage(fileName, in.overlongLine());
  if (in.utf8Mark()) return Utf8MarkMessage(fileName);
  if (in.dosEnd()) return DosEndMessage(fileName, in.dosEndLine());
  return {};
}

QString StopText(const QString& fault, const QString& closing) {
  // Only the full-width "。" counts as an end; a fault ending in an ASCII "." still gets the comma.
  return fault.endsWith(QStringLiteral("。")) ? fault + closing : fault + QStringLiteral("，") + closing;
}

QStringList ExistingOutputs(std::initializer_list<QString> outputs) {
  QStringList existing;
  for (const QString& out : outputs) {
    // Duplicates are found by comparing the names as text, so two spellings of one path both stay
    // in the list.
    if (!out.isEmpty() && QFile::exists(out) && !existing.contains(out)) existing << out;
  }
  return existing;
}

bool IsDanglingLink(const QString& fileName) {
#ifdef Q_OS_UNIX
  const QByteArray path = QFile::encodeName(NativePath(fileName));
  struct stat link {};
  struct stat target {};
  // lstat looks at the link itself, stat follows it. The order matters: errno is read only after
  // stat has failed, and only ENOENT counts, so a loop of links or a folder without rights is not
  // called dangling.
  return ::lstat(path.constData(), &link) == 0 && S_ISLNK(link.st_mode) && ::stat(path.constData(), &target) != 0 &&
         errno == ENOENT;
#else
  const QFileInfo info(fileName);
  return info.isSymLink() && !info.exists();
#endif
}

bool DiskIsFull(const QString& fileName) {
#ifdef Q_OS_UNIX
  const QByteArray path = QFile::encodeName(QFileInfo(NativePath(fileName)).absolutePath());
  struct statvfs fs {};
  // f_bavail counts the blocks open to ordinary users, without those reserved for root. A
  // read-only file system may show none free either; it is excluded here so that it is told as
  // read-only, not as full.
  return ::statvfs(path.constData(), &fs) == 0 && fs.f_bavail == 0 && (fs.f_flag & ST_RDONLY) == 0;
#else
  Q_UNUSED(fileName);
  return false;
#endif
}

namespace {
// The last few write failures noted, by absolute file name (a run has a handful of outputs; one
// file a station fails at its first).
struct NotedFailures {
  std::mutex mutex;
  std::vector<std::pair<QString, int>> failures;
};
NotedFailures& Noted() {
  // Built at the first call, which the language makes safe between threads; the entries themselves
  // need the mutex.
  static NotedFailures noted;
  return noted;
}
// A relative and an absolute name of one file give the same key, so writer and message may spell
// it differently. Links are not resolved.
QString FailureKey(const QString& fileName) { return QFileInfo(NativePath(fileName)).absoluteFilePath(); }
constexpr size_t kNotedFailures = 16;

bool MediumIsReadOnly(const QString& fileName) {
#ifdef Q_OS_UNIX
  // The folder is asked, not the file, so this also works for an output that does not exist yet.
  const QByteArray path = QFile::encodeName(QFileInfo(NativePath(fileName)).absolutePath());
  struct statvfs fs {};
  return ::statvfs(path.constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
#else
  Q_UNUSED(fileName);
  return false;
#endif
}
}  // namespace

void NoteWriteFailure(const QString& fileName, int error) {
  if (fileName.isEmpty()) return;
  const QString key = FailureKey(fileName);
  NotedFailures& noted = Noted();
  const std::lock_guard lock(noted.mutex);
  // Removing the old entry first keeps one entry a file and moves the newest failure to the back,
  // so the front is the oldest: with 16 files noted, a 17th drops the front one.
  std::erase_if(noted.failures, [&](const auto& f) { return f.first == key; });
  if (noted.failures.size() >= kNotedFailures) noted.failures.erase(noted.failures.begin());
  noted.failures.emplace_back(key, error);
}

void ForgetWriteFailure(const QString& fileName) {
  if (fileName.isEmpty()) return;
  const QString key = FailureKey(fileName);
  NotedFailures& noted = Noted();
  const std::lock_guard lock(noted.mutex);
  std::erase_if(noted.failures, [&](const auto& f) { return f.first == key; });
}

WriteCause WriteFailureCause(const QString& fileName) {
  // 0 means nothing was noted for this name.
  int error = 0;
  if (!fileName.isEmpty()) {
    const QString key = FailureKey(fileName);
    NotedFailures& noted = Noted();
    const std::lock_guard lock(noted.mutex);
    for (const auto& [name, e] : noted.failures) {
      if (name == key) error = e;
    }
  }
#ifdef Q_OS_UNIX
  // The noted errno is judged before the present state of the disk, which may have changed since
  // the failure. Any other errno, such as EACCES, falls through to the checks below, as 0 does.
  if (error == ENOSPC || error == EDQUOT) return WriteCause::DiskFull;
  if (error == EROFS) return WriteCause::ReadOnlyMedium;
#endif
  if (DiskIsFull(fileName)) return WriteCause::DiskFull;
  if (MediumIsReadOnly(fileName)) return WriteCause::ReadOnlyMedium;
  return WriteCause::Other;
}

QString WriteFailedText(const QString& fileName, const QString& ownText) {
  switch (WriteFailureCause(fileName)) {
    case WriteCause::DiskFull: return DiskFullMessage(fileName);
    case WriteCause::ReadOnlyMedium: return ReadOnlyFolderMessage(fileName);
    case WriteCause::Other: break;
  }
  return ownText;
}

QString ReadOnlyFolderMessage(const QString& fileName) {
  return QStringLiteral("存盘文件所在的文件夹只读或没有写入权限，无法建立文件：") + QDir::toNativeSeparators(fileName);
}

QString DanglingLinkMessage(const QString& fileName) {
  return QStringLiteral("存盘文件名是一个指向不存在的文件的符号链接，无法写入：") + QDir::toNativeSeparators(fileName);
}

QString DiskFullMessage(const QString& fileName) {
  return QStringLiteral("存盘文件所在的磁盘已满，无法写入：") + QDir::toNativeSeparators(fileName);
}

QString OutputNameFault(const QString& fileName) {
  if (fileName.isEmpty()) return {};
  const QString shown = QDir::toNativeSeparators(fileName);
#ifdef Q_OS_UNIX
  const QByteArray path = QFile::encodeName(NativePath(fileName));
  const qsizetype slash = path.lastIndexOf('/');
  // The folder is cut from the encoded path: "out.txt" gives ".", "/out.txt" gives "/",
  // "/a/out.txt" gives "/a". The root needs its own case, since the part left of its slash is
  // empty.
  const QByteArray folder = slash < 0 ? QByteArray(".") : (slash == 0 ? QByteArray("/") : path.left(slash));
  const QByteArray name = path.mid(slash + 1);
  struct stat st {};
  // stat follows links, so a link to a folder or a device is judged by its target. When it fails,
  // errno must be read before any other call can change it.
  if (::stat(path.constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return QStringLiteral("存盘文件名是一个文件夹，无法写入：") + shown;
    if (!S_ISREG(st.st_mode)) return QStringLiteral("存盘文件名不是普通文件（管道、设备等），无法写入：") + shown;
    if (::access(path.constData(), W_OK) != 0) {
      // A write-protected medium (a stick, a card, a disk mounted read-only) is no fault of the file:
      // the user can do nothing about the file itself, only about the place.
      if (errno == EROFS) return ReadOnlyFolderMessage(fileName);
      return QStringLiteral("存盘文件是只读文件，无法覆盖：") + shown;
    }
  } else if (errno == ENAMETOOLONG) {
    return QStringLiteral("存盘文件名太长，超过文件夹允许的长度：") + shown;
  } else if (IsDanglingLink(fileName)) {
    // Writing would put a file where the link points (or replace the link): neither is what was named.
    return DanglingLinkMessage(fileName);
  }
  struct stat dir {};
  if (::stat(folder.constData(), &dir) != 0 || !S_ISDIR(dir.st_mode)) {
    return QStringLiteral("存盘文件所在的文件夹不存在：") + shown;
  }
  // pathconf gives -1 on an error or where there is no limit; NAME_MAX then serves.
  long longest = ::pathconf(folder.constData(), _PC_NAME_MAX);
  if (longest <= 0) longest = NAME_MAX;
  // The limit counts bytes, not characters: with 255 bytes and UTF-8 names, 85 Chinese characters
  // of three bytes each just fit and an 86th does not.
  if (name.isEmpty() || name.size() > longest) return QStringLiteral("存盘文件名太长，超过文件夹允许的长度：") + shown;
  // Making an entry in a folder takes both write and search rights. This is asked for an existing
  // file too, even a writable one.
  if (::access(folder.constData(), W_OK | X_OK) != 0) return ReadOnlyFolderMessage(fileName);
#else
  const QFileInfo info(fileName);
  if (info.isDir()) return QStringLiteral("存盘文件名是一个文件夹，无法写入：") + shown;
  if (info.exists() && !info.isFile()) return QStringLiteral("存盘文件名不是普通文件（管道、设备等），无法写入：") + shown;
  if (!info.absoluteDir().exists()) return QStringLiteral("存盘文件所在的文件夹不存在：") + shown;
#endif
  return {};
}

QString FieldFaultMessage(const QString& name, const QString& label, QStringView token) {
  // Blank is told first, as the other text would show nothing between its brackets.
  if (IsBlankField(token)) return name + QStringLiteral("点") + label + QStringLiteral("为空，检查数据：");
  return name + QStringLiteral("点") + label + QStringLiteral("不是数字（") + ShortExcerpt(token) +
         QStringLiteral("），检查数据：");
}

QString FieldFaultMessage(const QString& name, const QString& label, std::string_view tokenGbk) {
  // The decoded string is a temporary that lives until the call returns, long enough for the view
  // made of it.
  return FieldFaultMessage(name, label, DecodeGbk(tokenGbk.data(), static_cast<qsizetype>(tokenGbk.size())));
}

QString FieldOverflowMessage(const QString& name, const QString& label, QStringView token) {
  // Blanks are trimmed before the excerpt is taken, so they use up none of its length.
  return name + QStringLiteral("点") + label + QStringLiteral("超出数值范围：") + ShortExcerpt(TrimBlanks(token));
}

QString FieldOverflowMessage(const QString& name, const QString& label, std::string_view tokenGbk) {
  return FieldOverflowMessage(name, label, DecodeGbk(tokenGbk.data(), static_cast<qsizetype>(tokenGbk.size())));
}

}  // namespace velmora
