/*
 * Tells plain files from everything else, by name before a write and on the opened descriptor
 * before a read.
 */
#include "platform/plain_file.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velmora {

bool IsNotPlainFile(const QString& path) {
#ifdef Q_OS_UNIX
  struct stat st {};
  // A failed stat of whatever cause, not only a missing name, counts as not refused.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  return !S_ISREG(st.st_mode);
#else
  const QFileInfo info(path);
  return info.exists() && !info.isFile();
#endif
}

int OpenPlainForReading(const QString& path) {
#ifdef Q_OS_UNIX
  // Without O_NONBLOCK a FIFO would block the open until someone writes to it.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  // Asked of the descriptor, not the path, so the file checked is the file returned even if the
  // name is changed meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
#else
  (void)path;
  return -1;
#endif
}

}  // namespace velmora
