/*
 * Text and path helpers, apart from SameFile working only on what they are given. The trims drop
 * the blank 0x20 alone, so a tab stays, and CutFields builds on them to split a line. The path
 * functions take both slashes as separators, and SameFile turns names into the platform's form
 * before it asks the file system. The last group readies text for messages: control characters are
 * dropped or shown as codes, and long texts are cut around an ellipsis without splitting a
 * surrogate pair.
 */
#include "platform/text_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace velmora {

QString TrimBlanksLeft(QStringView text) {
  qsizetype b = 0;
  while (b < text.size() && text[b] == QLatin1Char(' ')) ++b;
  return text.mid(b).toString();
}

QString TrimBlanksRight(QStringView text) {
  qsizetype e = text.size();
  while (e > 0 && text[e - 1] == QLatin1Char(' ')) --e;
  return text.left(e).toString();
}

QString TrimBlanks(QStringView text) {
  qsizetype b = 0, e = text.size();
  while (b < e && text[b] == QLatin1Char(' ')) ++b;
  while (e > b && text[e - 1] == QLatin1Char(' ')) --e;
  return text.mid(b, e - b).toString();
}

// The result is a view into the caller's bytes, not a copy, so it lives only as long as they do.
std::string_view TrimBlanks(std::string_view bytes) {
  size_t from = 0;
  size_t to = bytes.size();
  while (from < to && bytes[from] == ' ') ++from;
  while (to > from && bytes[to - 1] == ' ') --to;
  return bytes.substr(from, to - from);
}

std::string_view TrimBlanksLeft(std::string_view bytes) {
  size_t from = 0;
  while (from < bytes.size() && bytes[from] == ' ') ++from;
  return bytes.substr(from);
}

// Returns how many separators were cut at, at most `separators`. With ',' and 2, "a , b ,c, d"
// gives "a", "b ", "c, d" and returns 2: a middle field keeps its trailing blanks, and the last
// takes the rest, further separators included. "a,b" returns 1 with only "a" in fields; the uncut
// rest is not added.
int CutFields(QStringView line, QChar sep, int separators, QStringList& fields) {
  fields.clear();
  qsizetype from = 0;
  for (int i = 0; i < separators; ++i) {
    const qsizetype at = line.indexOf(sep, from);
    if (at < 0) return i;
    const QStringView field = line.mid(from, at - from);
    fields << (i == 0 ? TrimBlanks(field) : TrimBlanksLeft(field));
    from = at + 1;
  }
  fields << TrimBlanks(line.mid(from));
  return separators;
}

qsizetype LastSeparator(QStringView path) {
  for (qsizetype i = path.size() - 1; i >= 0; --i) {
    if (path[i] == QLatin1Char('\\') || path[i] == QLatin1Char('/')) return i;
  }
  return -1;
}

// The folder keeps its final separator, so FolderOf and FileNameOf joined give the path back.
// Without a separator, -1 + 1 makes the folder empty and the name the whole path.
QString FolderOf(QStringView path) { return path.left(LastSeparator(path) + 1).toString(); }

QString FileNameOf(QStringView path) { return path.mid(LastSeparator(path) + 1).toString(); }

// A plain comparison of endings: the dot counts only if `ext` carries it.
bool HasExtension(QStringView path, QStringView ext) {
  return path.endsWith(ext, Qt::CaseInsensitive);
}

// The first extension in the list that fits is cut, and only that one, so the order matters where
// one ends in another.
QString CutExtension(QStringView path, const QStringList& extensions) {
  for (const QString& ext : extensions) {
    if (HasExtension(path, ext)) return path.left(path.size() - ext.size()).toString();
  }
  return path.toString();
}

QString NativePath(const QString& path) {
#ifdef Q_OS_WIN
  return path;
#else
  QString p = path;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return p;
#endif
}

namespace {
QString Canonical(const QString& path) {
  const QFileInfo info(NativePath(path));
  const QString existing = info.canonicalFilePath();
  // canonicalFilePath is empty for a file that does not exist, hence the way through its folder
  // below.
  if (!existing.isEmpty()) return existing;
  // Not there yet: canonical folder plus the name.
  const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
  return QDir::cleanPath((dir.isEmpty() ? info.absolutePath() : dir) + QLatin1Char('/') + info.fileName());
}
}  // namespace

bool SameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
#ifdef Q_OS_UNIX
  // Two existing names are one file when they lead to one device and inode: a hard link has a path
  // of its own, and writing through it would empty the input all the same.
  struct stat sa {};
  struct stat sb {};
  // If either name cannot be looked up, such as an output not yet written, the paths are compared
  // instead.
  if (::stat(QFile::encodeName(NativePath(a)).constData(), &sa) == 0 &&
      ::stat(QFile::encodeName(NativePath(b)).constData(), &sb) == 0) {
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
#endif
#ifdef Q_OS_WIN
  return Canonical(a).compare(Canonical(b), Qt::CaseInsensitive) == 0;
#else
  return Canonical(a) == Canonical(b);
#endif
}

QString ShortExcerpt(QStringView text, qsizetype limit) {
  if (text.size() <= limit) return text.toString();
  // One place is kept for the ellipsis: a limit of 10 leaves at most 9 code units before it.
  qsizetype cut = std::max<qsizetype>(limit - 1, 0);
  if (cut > 0 && text[cut - 1].isHighSurrogate()) --cut;  // never half a character
  return text.first(cut).toString() + QChar(0x2026);
}

namespace {

// A control character a message would show as nothing (every one below the blank but the line
// ends, and DEL).
bool InvisibleCode(char16_t c) { return (c < 0x20 && c != u'\r' && c != u'\n') || c == 0x7f; }
bool InvisibleControl(QChar c) { return InvisibleCode(c.unicode()); }

// Every invisible control character of `text` written as its code ("0x1A").
QString ControlsAsCodes(const QString& text) {
  if (std::none_of(text.begin(), text.end(), InvisibleControl)) return text;
  QString out;
  for (QChar c : text) {
    if (InvisibleControl(c)) {
      out += QStringLiteral("0x") + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

bool HasControlBytes(QStringView text) { return std::any_of(text.begin(), text.end(), InvisibleControl); }

QString WithoutControlBytes(const QString& text) {
  if (!HasControlBytes(text)) return text;
  QString out;
  for (QChar c : text) {
    if (!InvisibleControl(c)) out += c;
  }
  return out;
}

// In GBK no second byte lies below 0x40 or equals 0x7F, so its two-byte characters pass whole.
void AppendWithoutControlBytes(std::string_view bytes, QByteArray& to) {
  for (const char c : bytes) {
    if (!InvisibleCode(static_cast<unsigned char>(c))) to += c;
  }
}

QString ShortMessageLines(const QString& raw) {
  constexpr qsizetype kLine = 400, kHead = 160, kTail = 200;
  // Codes go in before measuring, since each turns one character into four and counts toward
  // kLine.
  const QString text = ControlsAsCodes(raw);
  const auto lineEnd = [](QChar c) { return c == u'\r' || c == u'\n'; };
  bool any = false;
  for (qsizetype i = 0, run = 0; i < text.size() && !any; ++i) {
    run = lineEnd(text[i]) ? 0 : run + 1;
    any = run > kLine;
  }
  if (!any) return text;
  QString out;
  qsizetype start = 0;
  while (start <= text.size()) {
    qsizetype end = start;
    while (end < text.size() && !lineEnd(text[end])) ++end;
    const QStringView line = QStringView(text).mid(start, end - start);
    if (line.size() <= kLine) {
      out += line;
    } else {
      // A line of 1000 keeps its first 160 and last 200 characters around the ellipsis.
      qsizetype head = kHead, tail = line.size() - kTail;
      if (line[head - 1].isHighSurrogate()) --head;  // never half a character
      if (line[tail].isLowSurrogate()) ++tail;
      out += line.first(head);
      out += QChar(0x2026);
      out += line.mid(tail);
    }
    if (end == text.size()) break;
    // Line ends are copied as they stand; between CR and LF lies an empty line that adds nothing.
    out += text[end];
    start = end + 1;
  }
  return out;
}

}  // namespace velmora
