#pragma once
// Small text and file-name rules shared by every tool.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstring>
#include <string_view>

namespace velmora {

// Removes the blank character (U+0020) at both ends; tabs, CR, LF and U+3000 stay.
QString TrimBlanks(QStringView text);
QString TrimBlanksLeft(QStringView text);
QString TrimBlanksRight(QStringView text);
// The same on GBK bytes, without copying (a blank is never the second byte of a GBK character).
std::string_view TrimBlanks(std::string_view bytes);
std::string_view TrimBlanksLeft(std::string_view bytes);

// At most `limit` characters of a text for a message: a longer text is cut and ends with "…", so a
// damaged line of megabytes never reaches a message box whole.
QString ShortExcerpt(QStringView text, qsizetype limit = 40);
// The last guard before a message box: every line (CR or LF ends one) longer than a few hundred
// characters keeps its start and its end (where a message names its file and asks its question)
// with "…" between. A line of megabytes laid out in a box froze the window; a message with an
// excerpt of its own is unchanged. A control character that a box would show as nothing (a byte
// below the blank but CR and LF, or DEL, as a field of a damaged file may hold) is written as its
// code, "0x1A", so a message quoting such a field names it visibly.
QString ShortMessageLines(const QString& text);
// The text without those control characters (a byte below the blank but CR and LF, or DEL): what a
// field keeps of itself when the user lets a stray byte after its number through. Every other
// character stays, a code of letters or of Chinese characters with it.
QString WithoutControlBytes(const QString& text);
// Whether the text holds such a control character (WithoutControlBytes would drop one).
bool HasControlBytes(QStringView text);
// The same on GBK bytes (no byte of a GBK character is below the blank or DEL).
void AppendWithoutControlBytes(std::string_view bytes, QByteArray& to);

// A copy of a text into `to`'s own storage. An assignment would share `from`'s, so that a reader's
// next decoding into `from` would need storage of its own, once for every record or line.
inline void CopyText(QStringView from, QString& to) {
  // Storage of its own with room: the characters are copied there and the size set here, without
  // the two calls into the library (a resize to empty, then an append) that cost a tenth of a
  // section conversion, several copies a section. Anything else takes the library's road.
  QString::DataPointer& d = to.data_ptr();
  const qsizetype n = from.size();
  if (d.needsDetach()) {
    // Shared characters (a copy another thread may hold) are let go here, in this program's own
    // code, as DecodeGbkInto lets them go: let go inside the library's resize, the reference
    // count's hand-over is invisible to the thread checker, which then reports the other thread's
    // release of them as a race.
    to = QString();
  } else if (d.constAllocatedCapacity() - d.freeSpaceAtBegin() > n) {
    char16_t* dst = d.data();
    // memmove: `from` may view `to` itself.
    if (n > 0) std::memmove(dst, from.utf16(), static_cast<size_t>(n) * sizeof(char16_t));
    dst[n] = u'\0';
    d.size = n;
    return;
  }
  to.resize(0);
  to.append(from);
}
// Every text of a list (a QStringList or a std::vector<QString>) copied as CopyText copies one.
template <class Texts>
void CopyTexts(const Texts& from, Texts& to) {
  to.resize(from.size());
  auto into = to.begin();
  for (const QString& text : from) CopyText(text, *into++);
}

// Cuts a line at its first `separators` occurrences of `sep`, searched left to right, each after
// the previous one. fields receives the text before the first (blanks removed on both sides), the
// texts between two (leading blanks removed) and the text after the last (blanks removed on both
// sides). Returns the number of separators found: less than `separators` names the first missing
// one (fields then holds only what was cut before it).
int CutFields(QStringView line, QChar sep, int separators, QStringList& fields);

// Index of the last folder separator ("\" or "/"), -1 when there is none.
qsizetype LastSeparator(QStringView path);
// The folder part of a path including its last separator ("" when there is none).
QString FolderOf(QStringView path);
// The file name after the last separator.
QString FileNameOf(QStringView path);
// True when path ends with ext (".ccl"), letter case ignored.
bool HasExtension(QStringView path, QStringView ext);
// Cuts the first extension of the list that ends the path (letter case ignored); unchanged when
// none does.
QString CutExtension(QStringView path, const QStringList& extensions);

// True when both paths name the same existing file (one device and inode: the same path, a symbolic
// link or a hard link), or the same file to be (compared as canonical paths, folder separators of
// either kind). Every tool asks it for each input and output pair before it opens anything for
// writing.
bool SameFile(const QString& a, const QString& b);
// Converts "\" separators to "/" so that Qt's file classes open the path on every platform.
QString NativePath(const QString& path);

}  // namespace velmora
