#include "platform/replacing_file.h"

#include "platform/plain_file.h"
#include "platform/text_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryFile>

#ifdef __linux__
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <string_view>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <set>
#include <utility>
#include <system_error>
#include <thread>
#include <vector>
#endif

namespace velmora {

bool CanReplaceFile(const QString& target) {
  // No name names no file: the output would be made in the working folder and its renaming fail
  // only after the run's other outputs were put in place.
  if (target.isEmpty() || IsNotPlainFile(target)) return false;
  const QFileInfo existing(target);
  return !existing.exists() || existing.isWritable();
}

#ifdef __linux__

namespace {

// What marks a hidden file beside a target as ours, after the target's name (or its hash), and the
// random letters after it.
constexpr char kHiddenSuffix[] = ".velmora-";
constexpr int kHiddenRandom = 6;
// A hidden file of a target's prefix that cannot be locked to tell whether a run still writes it
// (a file system without locks, a file the process may not open) is a leftover once it is this old.
constexpr time_t kStaleSeconds = 3600;

// The prefixes of the targets this process is writing now (an output open, stored or parked): their
// hidden files are this process's own, whatever a lock on them says (a parked file is closed).
struct LivePrefixes {
  std::mutex mutex;
  std::multiset<QByteArray> prefixes;
};
LivePrefixes& Live() {
  static LivePrefixes* const live = new LivePrefixes;  // never destroyed: outputs may outlive statics
  return *live;
}
bool IsLive(const QByteArray& prefix) {
  LivePrefixes& l = Live();
  std::lock_guard lock(l.mutex);
  return l.prefixes.count(prefix) > 0;
}

// Closes descriptors on a thread of its own. Never destroyed and its thread never joined: a
// descriptor still waiting when the program ends is closed by the system.
class LateCloser {
 public:
  static void close(int fd) {
    static LateCloser* const closer = new LateCloser;
    closer->push(fd);
  }

 private:
  LateCloser() {
    try {
      std::thread([this] { run(); }).detach();
      started_ = true;
    } catch (const std::system_error&) {
      // No thread: closed at once.
    }
  }
  void push(int fd) {
    if (!started_) {
      ::close(fd);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      fds_.push_back(fd);
    }
    waiting_.notify_one();
  }
  void run() {
    std::vector<int> fds;
    std::unique_lock lock(mutex_);
    for (;;) {
      waiting_.wait(lock, [&] { return !fds_.empty(); });
      fds.swap(fds_);
      lock.unlock();
      for (const int fd : fds) ::close(fd);
      fds.clear();
      lock.lock();
    }
  }

  bool started_ = false;
  std::mutex mutex_;
  std::condition_variable waiting_;
  std::vector<int> fds_;
};

// The file a commit replaces, held open across the rename so that the rename only drops its name;
// the file is given back when the descriptor is closed, later, on the closing thread. Only a plain
// file is held (opening a pipe or a device could block or have effects of its own).
class HeldReplaced {
 public:
  explicit HeldReplaced(const QByteArray& path) : fd_(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~HeldReplaced() {
    if (fd_ >= 0) LateCloser::close(fd_);
  }
  HeldReplaced(const HeldReplaced&) = delete;
  HeldReplaced& operator=(const HeldReplaced&) = delete;

 private:
  int fd_;
};

// A random name that starts with `prefix` (see HiddenPrefix).
QByteArray HiddenName(const QByteArray& prefix) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QByteArray name = prefix;
  for (int i = 0; i < kHiddenRandom; ++i) name += kLetters[QRandomGenerator::global()->bounded(62)];
  return name;
}

// Whether the hidden file `name` in `dir` is a leftover of a run that ended without putting it in
// place (killed, or its power lost): every run holds a lock on the hidden files it has open, which the
// system lets go when the process ends, so a file that can be locked is no live run's. Where no lock
// can be taken at all, only a file untouched for an hour counts (a run writing keeps its file fresh).
bool IsLeftover(int dir, const char* name, const struct stat& st) {
  const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    const int locked = ::flock(fd, LOCK_EX | LOCK_NB);
    const int why = errno;
    ::close(fd);
    if (locked == 0) return true;
    if (why == EWOULDBLOCK) return false;
  }
  return ::time(nullptr) - st.st_mtime > kStaleSeconds;
}

// Removes what a run on the same target left behind under its hidden prefix (and `suffix`) when it
// was killed or lost its power (IsLeftover), unless this process is writing that target itself.
void RemoveStaleHidden(const QByteArray& prefix, const QByteArray& suffix = QByteArray()) {
  if (IsLive(prefix)) return;
  const qsizetype slash = prefix.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : (slash == 0 ? QByteArray("/") : prefix.left(slash));
  const QByteArray start = prefix.mid(slash + 1);
  DIR* dir = ::opendir(folder.constData());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name(e->d_name);
    if (name.size() != static_cast<size_t>(start.size()) + kHiddenRandom + static_cast<size_t>(suffix.size()) ||
        name.substr(0, static_cast<size_t>(start.size())) != std::string_view(start.constData(), start.size()) ||
        name.substr(name.size() - static_cast<size_t>(suffix.size())) != std::string_view(suffix.constData(), suffix.size())) {
      continue;
    }
    struct stat st {};
    if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (IsLeftover(::dirfd(dir), e->d_name, st)) ::unlinkat(::dirfd(dir), e->d_name, 0);
  }
  ::closedir(dir);
}

// Creates a file under a hidden name of `prefix` (and `suffix`) that no one else has: its
// descriptor, or -1.
int CreateHidden(const QByteArray& prefix, mode_t mode, QByteArray& name, const QByteArray& suffix = QByteArray()) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = HiddenName(prefix) + suffix;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) (void)::flock(fd, LOCK_EX | LOCK_NB);  // held while the run lives (IsLeftover)
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

QByteArray SelfLink(int fd) { return "/proc/self/fd/" + QByteArray::number(fd); }

// Gives the unnamed file `fd` a hidden name of `prefix` that no one else has (`name`); false when
// none could be given.
bool LinkHidden(int fd, const QByteArray& prefix, QByteArray& name) {
  const QByteArray self = SelfLink(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = HiddenName(prefix);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) break;
  }
  name.clear();
  return false;
}

// Gives the unnamed file `fd` the name `target`, in place of a file of that name if there is one.
bool LinkInPlace(int fd, const QByteArray& target, const QByteArray& prefix) {
  if (::linkat(AT_FDCWD, SelfLink(fd).constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != EEXIST) return false;
  // Linked under a hidden name first, then renamed over the target: one step for a reader.
  QByteArray hidden;
  if (!LinkHidden(fd, prefix, hidden)) return false;
  if (::rename(hidden.constData(), target.constData()) == 0) return true;
  ::unlink(hidden.constData());
  return false;
}

}  // namespace

namespace {
// The folder of a path and the longest name a file in it may have.
std::pair<QByteArray, long> FolderAndLongestName(const QByteArray& target) {
  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : (slash == 0 ? QByteArray("/") : target.left(slash));
  long longest = ::pathconf(folder.constData(), _PC_NAME_MAX);
  if (longest <= 0) longest = NAME_MAX;
  return {folder, longest};
}
}  // namespace

QByteArray HiddenPrefix(const QByteArray& target) {
  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray name = target.mid(slash + 1);
  const long longest = FolderAndLongestName(target).second;
  QByteArray prefix = target.left(slash + 1) + '.';
  if (1 + name.size() + qsizetype{sizeof kHiddenSuffix - 1} + kHiddenRandom <= longest) {
    prefix += name;
  } else {
    // 64-bit FNV-1a: the same digits for the same name in every run, so a leftover is found again.
    quint64 hash = 14695981039346656037ull;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    prefix += QByteArray::number(hash, 16).rightJustified(16, '0');
  }
  return prefix + kHiddenSuffix;
}

DataSync SyncData(int fd) {
  if (::fdatasync(fd) == 0) return DataSync::Done;
  return errno == EINVAL || errno == EROFS || errno == EINTR ? DataSync::NotDone : DataSync::Failed;
}

struct ReplacingFile::State {
  QFile file;
  int fd = -1;
  QByteArray target;
  QByteArray prefix;  // of the hidden names beside the target (HiddenPrefix)
  QByteArray hidden;  // empty for an unnamed file
  qint64 syncedTo = -1;
  bool named = false;  // written by name (openNamed): synced and owned by name at the commit
  bool parked = false;  // stored and closed under its hidden name (park)
  bool replacing = false;
  struct stat replaced {};
  bool live = false;  // prefix counted in Live()

  void holdPrefix() {
    LivePrefixes& l = Live();
    std::lock_guard lock(l.mutex);
    l.prefixes.insert(prefix);
    live = true;
  }
  ~State() {
    if (!live) return;
    LivePrefixes& l = Live();
    std::lock_guard lock(l.mutex);
    if (const auto at = l.prefixes.find(prefix); at != l.prefixes.end()) l.prefixes.erase(at);
  }

  void close() {
    file.close();
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  void removeHidden() {
    if (!hidden.isEmpty()) ::unlink(hidden.constData());
    hidden.clear();
  }
};

ReplacingFile::ReplacingFile() = default;

ReplacingFile::~ReplacingFile() { cancel(); }

bool ReplacingFile::open(const QString& target) { return openAs(target, false); }

bool ReplacingFile::openNamed(const QString& target) { return openAs(target, true); }

QString ReplacingFile::name() const { return s_ ? QFile::decodeName(s_->hidden) : QString(); }

bool ReplacingFile::identity(quint64& device, quint64& inode) const {
  if (!s_) return false;
  struct stat st {};
  const bool ok = s_->fd >= 0 ? ::fstat(s_->fd, &st) == 0 : !s_->hidden.isEmpty() && ::stat(s_->hidden.constData(), &st) == 0;
  if (!ok) return false;
  device = st.st_dev;
  inode = st.st_ino;
  return true;
}

bool ReplacingFile::openAs(const QString& target, bool named) {
  cancel();
  if (!CanReplaceFile(target)) return false;
  QFileInfo existing(target);
  QString path = target;
  if (existing.isSymLink()) {  // the file at the end of the links (a dangling link: the name it names)
    int depth = 128;
    while (--depth > 0 && existing.isSymLink()) existing.setFile(existing.symLinkTarget());
    if (depth > 0) path = existing.filePath();
  }
  auto s = std::make_unique<State>();
  s->target = QFile::encodeName(path);
  struct stat st {};
  const bool replacing = ::stat(s->target.constData(), &st) == 0;
  // Checked again on the file at the end of the links, as it is now.
  if (replacing && !S_ISREG(st.st_mode)) return false;
  // A name longer than the folder allows would fail only at the rename that ends the run, after the
  // run's other outputs were put in place: refused now, before anything is written.
  if (!replacing && s->target.size() - s->target.lastIndexOf('/') - 1 > FolderAndLongestName(s->target).second) {
    return false;
  }
  s->prefix = HiddenPrefix(s->target);
  // Readable by others only once it has the replaced file's permissions.
  const mode_t mode = replacing ? 0600 : 0666;
  static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
  s->named = named;
  s->replacing = replacing;
  s->replaced = st;
  // What a killed run left under this target's hidden names goes first, whether this output is
  // unnamed or not (a parked output of a killed run has a name whatever the file system offers).
  RemoveStaleHidden(s->prefix);
  s->holdPrefix();
  if (linkable && OutputsMayBeUnnamed() && !named) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    s->fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // The lock goes with the file when it is given a name (parked, or on its way to the target).
    if (s->fd >= 0) (void)::flock(s->fd, LOCK_EX | LOCK_NB);
  }
  if (s->fd < 0) s->fd = CreateHidden(s->prefix, mode, s->hidden);
  if (s->fd < 0) return false;
  if (replacing) TakeOwnerAndMode(s->fd, st);
  if (!s->file.open(s->fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
    s->close();
    s->removeHidden();
    return false;
  }
  s_ = std::move(s);
  return true;
}

void TakeOwnerAndMode(int fd, const struct stat& replaced) {
  // The owner first: a change of owner clears the set-id bits the mode below would not set anyway.
  // A process that may not give the file away (not root) may still give it the group, when it is
  // one of its own; neither failing fails the output.
  if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
  // The permissions, never the set-user-id, set-group-id or sticky bits: a new file that is run
  // with its owner's rights is not what writing a result should make.
  ::fchmod(fd, replaced.st_mode & 0777);
}

QFileDevice& ReplacingFile::device() { return s_->file; }

void ReplacingFile::markSynced() {
  if (s_) s_->syncedTo = s_->file.pos();
}

bool ReplacingFile::store() {
  bool ok = s_->file.flush() && s_->file.error() == QFileDevice::NoError;
  if (ok && s_->named) {
    // The library may have put a file of its own under the name: that one is synced and owned.
    s_->close();
    s_->fd = ::open(s_->hidden.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    ok = s_->fd >= 0 && ::fstat(s_->fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok && s_->replacing) TakeOwnerAndMode(s_->fd, s_->replaced);
    if (ok) ok = SyncData(s_->fd) != DataSync::Failed;
  } else if (ok && s_->file.pos() != s_->syncedTo) {
    ok = SyncData(s_->fd) != DataSync::Failed;
  }
  return ok;
}

bool ReplacingFile::park() {
  if (!s_) return false;
  if (s_->parked) return true;
  // An unnamed file needs a name to outlive its descriptor.
  const bool ok = store() && (!s_->hidden.isEmpty() || LinkHidden(s_->fd, s_->prefix, s_->hidden));
  s_->close();
  if (!ok) {
    cancel();
    return false;
  }
  s_->parked = true;
  return true;
}

bool ReplacingFile::commit() {
  if (!s_) return false;
  bool ok = s_->parked || store();
  if (ok) {
    const HeldReplaced replaced(s_->target);
    ok = s_->hidden.isEmpty() ? LinkInPlace(s_->fd, s_->target, s_->prefix)
                              : ::rename(s_->hidden.constData(), s_->target.constData()) == 0;
    if (ok) s_->hidden.clear();
  }
  s_->close();
  s_->removeHidden();
  s_.reset();
  return ok;
}

void ReplacingFile::cancel() {
  if (!s_) return;
  s_->close();
  s_->removeHidden();
  s_.reset();
}

HeldHiddenFile::~HeldHiddenFile() {
  if (name_.isEmpty()) return;
  ::unlink(name_.constData());
  if (fd_ >= 0) ::close(fd_);
}

bool HeldHiddenFile::create(const QString& folder, const QByteArray& kind, const QByteArray& suffix) {
  const QByteArray prefix = QFile::encodeName(folder) + "/.velmora-" + kind + '-';
  RemoveStaleHidden(prefix, suffix);
  fd_ = CreateHidden(prefix, 0600, name_, suffix);  // locked while it lives
  if (fd_ < 0) name_.clear();
  return fd_ >= 0;
}

QString HeldHiddenFile::fileName() const { return QFile::decodeName(name_); }

void HeldHiddenFile::holdAgain() {
  if (name_.isEmpty()) return;
  const int fd = ::open(name_.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  (void)::flock(fd, LOCK_EX | LOCK_NB);
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

#else  // QSaveFile elsewhere

struct ReplacingFile::State {
  explicit State(const QString& target) : file(target) {}
  QSaveFile file;
  QString named;  // openNamed(): the file written by name
  QString target;
};

ReplacingFile::ReplacingFile() = default;

ReplacingFile::~ReplacingFile() { cancel(); }

bool ReplacingFile::open(const QString& target) { return openAs(target, false); }

bool ReplacingFile::openNamed(const QString& target) { return openAs(target, true); }

bool ReplacingFile::openAs(const QString& target, bool named) {
  cancel();
  if (!CanReplaceFile(target)) return false;
  auto s = std::make_unique<State>(target);
  if (named) {
    // Written by name: a temporary file beside the target, renamed over it at the commit.
    QTemporaryFile temp(QFileInfo(target).absolutePath() + QStringLiteral("/.velmora-XXXXXX"));
    if (!temp.open()) return false;
    temp.setAutoRemove(false);
    s->named = temp.fileName();
    s->target = target;
  } else if (!s->file.open(QIODevice::WriteOnly)) {
    return false;
  }
  s_ = std::move(s);
  return true;
}

QString ReplacingFile::name() const { return s_ ? s_->named : QString(); }

bool ReplacingFile::identity(quint64&, quint64&) const { return false; }

QFileDevice& ReplacingFile::device() { return s_->file; }

void ReplacingFile::markSynced() {}

bool ReplacingFile::store() {
  if (!s_->named.isEmpty()) return true;
  return s_->file.flush() && s_->file.error() == QFileDevice::NoError;
}

bool ReplacingFile::park() {
  if (!s_) return false;
  if (store()) return true;
  cancel();
  return false;
}

bool ReplacingFile::commit() {
  if (!s_) return false;
  bool ok = true;
  if (!s_->named.isEmpty()) {
    QFile written(s_->named);
    ok = written.open(QIODevice::ReadWrite) && written.flush();
    written.close();
    if (ok && QFile::exists(s_->target)) {
      QFile::setPermissions(s_->named, QFile::permissions(s_->target));
      ok = QFile::remove(s_->target);
    }
    ok = ok && QFile::rename(s_->named, s_->target);
    if (!ok) QFile::remove(s_->named);
  } else {
    ok = s_->file.commit();
  }
  s_.reset();
  return ok;
}

void ReplacingFile::cancel() {
  if (!s_) return;
  if (!s_->named.isEmpty()) QFile::remove(s_->named);
  s_->file.cancelWriting();
  s_.reset();
}

HeldHiddenFile::~HeldHiddenFile() {
  if (!name_.isEmpty()) QFile::remove(QFile::decodeName(name_));
}

bool HeldHiddenFile::create(const QString& folder, const QByteArray& kind, const QByteArray& suffix) {
  QTemporaryFile temp(folder + QStringLiteral("/.velmora-") + QString::fromLatin1(kind) + QStringLiteral("-XXXXXX") +
                      QString::fromLatin1(suffix));
  if (!temp.open()) return false;
  temp.setAutoRemove(false);
  name_ = QFile::encodeName(temp.fileName());
  return true;
}

QString HeldHiddenFile::fileName() const { return QFile::decodeName(name_); }

void HeldHiddenFile::holdAgain() {}

#endif

}  // namespace velmora
