#include "platform/text_writer.h"

#include "platform/file_messages.h"

#include "platform/byte_append.h"
#include "platform/gbk.h"
#include "platform/plain_file.h"
#include "platform/replacing_file.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velmora {
namespace {
// A buffer of text is handed to the disk once it holds this many bytes. Small, so that the buffer
// stays in the cache and few of its pages are ever touched for the first time: a first touch of a
// page costs far more than its copy, on a virtual machine tens of microseconds, and a megabyte
// buffer (with its spares) cost a levelling run a sixth of its time. Written on the caller's thread
// (see flush), a smaller buffer costs only more calls into the file, each a few microseconds.
constexpr qsizetype kFlushAt = 64 << 10;
// What a writer's buffer starts with (a run opens many writers, most of which write a few lines),
// and the room it takes at once when its output nears the flush size, so that a record or line that
// crosses it fits: growing by doubling would copy the bytes into a buffer twice as large.
constexpr qsizetype kStartRoom = 64 << 10;
// Buffers handed to the writing thread (see kLinesBehindAt) are larger: every hand-over is a sleep
// and a wake of that thread, and a large output's few buffers are a small part of its pages.
constexpr qsizetype kBehindFlushAt = 256 << 10;
// The room a buffer takes at once when its output nears the flush size `at`.
constexpr qsizetype FullRoom(qsizetype at) { return at + at / 2; }
// A caller's block (writeBlock, a drawing's) starts the writing thread from this size on: smaller
// drawings are written at once on the caller's thread.
constexpr qsizetype kBlockBehindAt = 1 << 20;
// An output written line by line starts the writing thread once this much of it is written: a
// large output's writing then runs beside its making (a million-line conversion gained a tenth),
// while the everyday outputs of a few megabytes keep their one buffer and no hand-overs.
constexpr qint64 kLinesBehindAt = qint64{8} << 20;
// Full buffers waiting for the writing thread; with the one it writes and the one being filled, the
// memory of an output stays at a few megabytes however large the file.
constexpr size_t kWaiting = 3;
// The file is synced every this many bytes while it is written, on a thread of its own, so that the
// sync at the end waits only for the last ones: a run's output is stored durably before it replaces
// anything, and on a virtual disk a sync of the whole file at the end cost a five-megabyte levelling
// book a tenth of its run and a 300-section drawing a third.
constexpr qint64 kSyncStep = qint64{2} << 20;
// Blocks written on the caller's thread start the disk once this many bytes wait for it.
constexpr qint64 kStartStep = 128 << 10;

// The earlier file's bytes, the start of an appended whole-or-nothing output.
// Copies the file at `path` to `to`; `last` is its last byte (0 for an empty file).
bool CopyInto(const QString& path, QFileDevice& to, char& last) {
  QFile from(path);
  if (!from.open(QIODevice::ReadOnly)) return false;
  QByteArray chunk;
  while (!(chunk = from.read(kFlushAt)).isEmpty()) {
    if (to.write(chunk) != chunk.size()) return false;
    last = chunk.back();
  }
  return from.error() == QFileDevice::NoError;
}

// The last byte of the file at `path` (0 for an empty or unreadable file).
char LastByteOf(const QString& path) {
  QFile file(path);
  char last = 0;
  if (file.open(QIODevice::ReadOnly) && file.size() > 0 && file.seek(file.size() - 1)) file.getChar(&last);
  return last;
}

// The cause of a write or flush of `file` that failed, as an errno: Qt tells a full disk as a
// resource error, whatever call came after it.
int WriteErrno(const QFileDevice& file) {
  if (file.error() == QFileDevice::ResourceError) return ENOSPC;
  return errno;
}

// An earlier file whose last line lacks its line end (an editor saved it so): what is appended
// starts on a line of its own, or its first line would be joined to that last line.
bool EndsInsideALine(char last) { return last != 0 && last != '\n' && last != '\r'; }
}

// The writing thread of a whole-or-nothing output. From the first hand-over until finish() or the
// destructor has joined the thread, the file is the thread's alone; the producer only touches the
// queue, under the lock.
//
// A second thread starts the disk on what has been written and syncs it every few megabytes (see
// startDisk): both can block while the device is busy, and the writing thread must not wait for that,
// or a producer as fast as the disk would wait for every block twice. The sync at the end then finds
// most of the file on disk and waits only for the last megabytes.
class TextWriter::Behind {
 public:
  // Null when no thread can be started: the producer then writes its buffers itself.
  static std::unique_ptr<Behind> Start(QFileDevice& file) {
    std::unique_ptr<Behind> behind(new Behind(file));
    try {
      behind->thread_ = std::thread([b = behind.get()] { b->run(); });
    } catch (const std::system_error&) {
      return nullptr;
    }
    try {
      behind->starter_ = std::thread([b = behind.get()] { b->startDisk(); });
    } catch (const std::system_error&) {
      // Without it the end's sync writes the whole file.
    }
    return behind;
  }
  // Stops without writing what is still waiting.
  ~Behind() { stop(true); }
  Behind(const Behind&) = delete;
  Behind& operator=(const Behind&) = delete;

  // Queues the bytes of `block` (waiting while the queue is full) and leaves an empty buffer in it.
  void hand(QByteArray& block) {
    {
      std::unique_lock lock(mutex_);
      written_.wait(lock, [&] { return queue_.size() < kWaiting || failure_; });
      if (failure_) std::rethrow_exception(failure_);
      queue_.push_back(std::move(block));
      if (spares_.empty()) {
        // As large as the one handed over: a caller's blocks (a drawing's) keep their size.
        const qsizetype capacity = std::max(queue_.back().capacity(), FullRoom(kBehindFlushAt));
        block = QByteArray();
        block.reserve(capacity);
      } else {
        block = std::move(spares_.back());
        spares_.pop_back();
      }
    }
    queued_.notify_one();
  }
  // Writes everything queued, then ends the thread. False when any block could not be written; what
  // the thread threw (memory that ran out) is thrown again here, on the producer's thread.
  bool finish() {
    stop(false);
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return !failed();
  }
  bool failed() const { return failed_.load(std::memory_order_acquire); }
  // The errno of the first failure (valid once failed() is true).
  int error() const { return error_.load(std::memory_order_acquire); }

 private:
  void fail(int error) {
    int none = 0;
    error_.compare_exchange_strong(none, error, std::memory_order_acq_rel);
    failed_.store(true, std::memory_order_release);
  }

  // An appended output already holds the earlier file's bytes: the offsets start behind them.
  explicit Behind(QFileDevice& file)
      : file_(file), fd_(file.handle()), offset_(file.pos()), writtenTo_(offset_), started_(offset_), synced_(offset_) {}

  void stop(bool drop) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      dropping_ = dropping_ || drop;
    }
    queued_.notify_one();
    if (thread_.joinable()) thread_.join();
    {
      std::lock_guard lock(mutex_);
      written_.notify_all();
    }
    if (starter_.joinable()) starter_.join();
  }

  void run() {
    std::unique_lock lock(mutex_, std::defer_lock);
    try {
      serve(lock);
    } catch (...) {
      if (!lock.owns_lock()) lock.lock();
      failure_ = std::current_exception();
      failed_.store(true, std::memory_order_release);
      written_.notify_all();
    }
  }

  void serve(std::unique_lock<std::mutex>& lock) {
    lock.lock();
    for (;;) {
      queued_.wait(lock, [&] { return !queue_.empty() || stopping_; });
      if (dropping_ || queue_.empty()) return;
      QByteArray block = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      write(block);
      block.resize(0);  // keeps the capacity for the producer
      lock.lock();
      spares_.push_back(std::move(block));
      writtenTo_ = offset_;
      written_.notify_all();
    }
  }

  void write(const QByteArray& block) {
    if (failed()) return;  // nothing after a lost block: the file is not kept anyway
    if (file_.write(block.constData(), block.size()) != block.size()) {
      fail(WriteErrno(file_));
      return;
    }
    offset_ += block.size();
  }

  // The starting thread: starts the disk on the bytes written since its last start, and syncs the
  // file whenever kSyncStep more bytes have been written since its last sync, so that the sync at
  // the end waits only for the last ones instead of the whole file. Starting alone is not enough:
  // a virtual disk takes the started bytes into its host's cache at once and writes them to its
  // media only when the guest syncs, so the sync at the end still waited as long as for the whole
  // file. A sync that fails makes the output fail (the error is reported once, to this sync, not
  // again to the one at the end); one the file system does not offer changes nothing.
  void startDisk() {
    std::unique_lock lock(mutex_);
    for (;;) {
      written_.wait(lock, [&] { return writtenTo_ > started_ || stopping_; });
      if (stopping_) return;
      const qint64 to = writtenTo_;
      lock.unlock();
#ifdef __linux__
      if (fd_ >= 0 && !failed()) {
        ::sync_file_range(fd_, started_, to - started_, SYNC_FILE_RANGE_WRITE);
        if (to - synced_ >= kSyncStep) {
          if (SyncData(fd_) == DataSync::Failed) fail(errno);
          synced_ = to;
        }
      }
#endif
      started_ = to;
      lock.lock();
    }
  }

  QFileDevice& file_;
  const int fd_;
  qint64 offset_;    // bytes written (the writing thread's own)
  qint64 writtenTo_;  // the same, for the starting thread (under the lock)
  qint64 started_;    // bytes the disk was started on (the starting thread's own)
  qint64 synced_;     // bytes synced (the starting thread's own)
  std::atomic<bool> failed_{false};
  std::atomic<int> error_{0};
  std::mutex mutex_;
  std::condition_variable queued_;   // a block was queued, or the end has come
  std::condition_variable written_;  // a block was written: room in the queue, bytes to start
                                     // the disk on
  std::deque<QByteArray> queue_;
  std::vector<QByteArray> spares_;  // written buffers, to be filled again
  std::exception_ptr failure_;      // under the lock: what the writing thread threw
  bool stopping_ = false;
  bool dropping_ = false;
  std::thread thread_;
  std::thread starter_;
};

// Syncs a file written on its producer's thread while the producer goes on (see kSyncStep). A request
// made while a sync runs is kept and served after it; finish() waits for what was asked, then ends
// the thread. A sync that fails makes the output fail, as the writing behind's does.
class TextWriter::Syncer {
 public:
  // Null when no thread can be started: the sync at the end then waits for the whole file.
  static std::unique_ptr<Syncer> Start(int fd) {
    std::unique_ptr<Syncer> syncer(new Syncer(fd));
    try {
      syncer->thread_ = std::thread([s = syncer.get()] { s->run(); });
    } catch (const std::system_error&) {
      return nullptr;
    }
    return syncer;
  }
  ~Syncer() { finish(); }
  Syncer(const Syncer&) = delete;
  Syncer& operator=(const Syncer&) = delete;

  void request() {
    {
      std::lock_guard lock(mutex_);
      asked_ = true;
    }
    wake_.notify_one();
  }
  // False when a sync failed.
  bool finish() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    return !failed_;
  }
  // The errno of a sync that failed (after finish()).
  int error() const { return error_; }

 private:
  explicit Syncer(int fd) : fd_(fd) {}
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return asked_ || stopping_; });
      if (!asked_) return;
      asked_ = false;
      lock.unlock();
      const bool failed = SyncData(fd_) == DataSync::Failed;
      const int error = errno;
      lock.lock();
      if (failed && !failed_) error_ = error;
      failed_ = failed_ || failed;
    }
  }

  const int fd_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool asked_ = false;
  bool stopping_ = false;
  bool failed_ = false;  // under the lock until the thread is joined
  int error_ = 0;
  std::thread thread_;
};

namespace {
// The failure point a test put in; none in the program.
std::atomic<CommitFaults*> gCommitFaults{nullptr};
}  // namespace

int StoreErrorFor(const QString& target) {
  CommitFaults* const faults = gCommitFaults.load();
  return faults != nullptr ? faults->storeError(target) : 0;
}

TextWriter::TextWriter() = default;

TextWriter::~TextWriter() {
  if (!file_) return;
  if (mode_ == Mode::Direct) commit();
  else discard();
}

void TextWriter::closeFiles() {
  file_ = nullptr;
  direct_.reset();
  whole_.reset();
}

bool TextWriter::open(const QString& path, Mode mode, Append append) {
  discard();
  path_ = path;
  mode_ = mode;
  failed_ = false;
  error_ = 0;
  ForgetWriteFailure(path);
  buf_.clear();
  buf_.reserve(kStartRoom);
  if (mode == Mode::WholeOrNothing) {
    auto f = std::make_unique<ReplacingFile>();
    if (!f->open(path)) {
      NoteWriteFailure(path, errno);
      return false;
    }
    char last = 0;
    if (append == Append::Yes && QFile::exists(path) && !CopyInto(path, f->device(), last)) {
      NoteWriteFailure(path, WriteErrno(f->device()));
      return false;
    }
    if (EndsInsideALine(last)) buf_.append("\r\n", 2);
    whole_ = std::move(f);
    file_ = &whole_->device();
    started_ = file_->pos();
    synced_ = started_;
  } else {
    // Opening a FIFO for writing would wait for a reader; a device would take the bytes.
    if (IsNotPlainFile(path)) return false;
    auto f = std::make_unique<QFile>(path);
    const auto flags = append == Append::Yes ? (QIODevice::WriteOnly | QIODevice::Append)
                                             : (QIODevice::WriteOnly | QIODevice::Truncate);
    const char last = append == Append::Yes ? LastByteOf(path) : 0;
    if (!f->open(flags)) {
      NoteWriteFailure(path, errno);
      return false;
    }
    if (EndsInsideALine(last)) buf_.append("\r\n", 2);
    direct_ = std::move(f);
    file_ = direct_.get();
  }
  return true;
}

bool TextWriter::isOpen() const { return file_ != nullptr; }

void TextWriter::write(QStringView text) {
  AppendGbk(text, buf_);
  flushIfFull();
}

void TextWriter::writeLine(QStringView text) {
  AppendGbk(text, buf_);
  buf_.append("\r\n", 2);
  flushIfFull();
}

void TextWriter::writeBytes(const QByteArray& bytes) { writeBytes(bytes.constData(), bytes.size()); }

void TextWriter::writeBytes(const char* data, qsizetype size) {
  if (size >= kBlockBehindAt / 4 && file_ && mode_ == Mode::Direct) {
    // A large block (a drawing's) goes to the file as it is, after what is waiting.
    flush();
    if (file_->write(data, size) != size) fail(WriteErrno(*file_));
    return;
  }
  AppendBytes(buf_, data, size);
  flushIfFull();
}

void TextWriter::writeBlock(QByteArray& block, qsizetype size) {
  const bool wholeOrNothing = file_ && mode_ == Mode::WholeOrNothing;
  // As in flush(): only an output that outgrows a block starts the writing thread.
  if (wholeOrNothing && !behind_ && buf_.size() + size >= kBlockBehindAt) behind_ = Behind::Start(*file_);
  if (behind_) {
    if (!buf_.isEmpty()) behind_->hand(buf_);
    block.resize(size);
    behind_->hand(block);
    return;
  }
  if (wholeOrNothing && flush()) {
    // A small output (a drawing's only block): written here, after what was waiting, rather than
    // copied or handed to threads started for it; the caller keeps its buffer for its next drawing.
    if (file_->write(block.constData(), size) != size) fail(WriteErrno(*file_));
    startDiskOnWritten();
    return;
  }
  writeBytes(block.constData(), size);
}

void TextWriter::startDiskOnWritten() {
#ifdef __linux__
  const qint64 at = file_->pos();
  if (at - started_ < kStartStep || !file_->flush()) return;
  ::sync_file_range(file_->handle(), started_, at - started_, SYNC_FILE_RANGE_WRITE);
  started_ = at;
  if (at - synced_ < kSyncStep) return;
  if (!syncer_) syncer_ = Syncer::Start(file_->handle());
  if (syncer_) syncer_->request();
  synced_ = at;
#endif
}

void TextWriter::endSyncing() {
  if (syncer_ && !syncer_->finish()) fail(syncer_->error());
  syncer_.reset();
}

void TextWriter::fail(int error) {
  if (!failed_ && error_ == 0) error_ = error;
  failed_ = true;
}

void TextWriter::endBehind() {
  if (!behind_) return;
  if (!behind_->finish()) fail(behind_->error());
  behind_.reset();
}

void TextWriter::writeAscii(std::string_view ascii) {
  AppendBytes(buf_, ascii.data(), static_cast<qsizetype>(ascii.size()));
  flushIfFull();
}
void TextWriter::writeMask(double value, std::string_view mask, Precision precision) {
  AppendMask(buf_, value, mask, precision);
  flushIfFull();
}
void TextWriter::writePlain(double value, Precision precision) {
  AppendPlainNumber(buf_, value, precision);
  flushIfFull();
}
void TextWriter::writeBare(double value, Precision precision) {
  AppendBareNumber(buf_, value, precision);
  flushIfFull();
}
void TextWriter::writeNumberText(double value, Precision precision) {
  AppendNumberText(buf_, value, precision);
  flushIfFull();
}
void TextWriter::writeInteger(long long value) {
  AppendInteger(buf_, value);
  flushIfFull();
}
void TextWriter::endLine() {
  buf_.append("\r\n", 2);
  flushIfFull();
}

void TextWriter::flushIfFull() {
  const qsizetype at = behind_ ? kBehindFlushAt : kFlushAt;
  if (buf_.size() >= at) {
    flush();
  } else if (buf_.size() >= at * 3 / 4 && buf_.capacity() < FullRoom(at)) {
    buf_.reserve(FullRoom(at));
  }
}

bool TextWriter::failed() const { return failed_ || (behind_ && behind_->failed()); }

bool TextWriter::flush() {
  if (!file_) return false;
  // An output that writes lines writes its buffer here, into the page cache, and fills the same
  // buffer again (see Mode): handed to a writing thread, every buffer in flight was memory touched
  // for the first time and every hand-over a thread's sleep and wake, which on the measuring machine
  // cost a 5 MB levelling run more than the copy into the file. Only an output whose blocks started
  // the writing thread (writeBlock) hands its buffers on.
  if (!behind_ && mode_ == Mode::WholeOrNothing && !failed_ && file_->pos() >= kLinesBehindAt) {
    behind_ = Behind::Start(*file_);
  }
  if (behind_) {
    if (!buf_.isEmpty()) behind_->hand(buf_);
    return !failed();
  }
  if (!buf_.isEmpty()) {
    // Nothing after a lost buffer: a whole-or-nothing file is not kept anyway, and a direct one
    // would have a gap.
    if (!failed_ && file_->write(buf_.constData(), buf_.size()) != buf_.size()) fail(WriteErrno(*file_));
    buf_.resize(0);  // keeps the capacity: clear() would free it and the next megabyte regrow it
    if (mode_ == Mode::WholeOrNothing && !failed_) startDiskOnWritten();
  }
  return !failed_;
}

void TextWriter::syncAhead() {
  if (!file_ || mode_ != Mode::WholeOrNothing) return;
  flush();
  endBehind();
  endSyncing();
  if (!failed_ && !file_->flush()) fail(WriteErrno(*file_));
#ifdef __linux__
  const int fd = file_->handle();
  if (!failed_ && fd >= 0) {
    // Only a sync that happened spares the commit its own.
    switch (SyncData(fd)) {
      case DataSync::Done: whole_->markSynced(); break;
      case DataSync::NotDone: break;
      case DataSync::Failed: fail(errno); break;
    }
  }
#endif
  if (failed_) NoteWriteFailure(path_, error_);
}

bool TextWriter::commit() {
  if (!file_) return false;
  flush();
  endBehind();
  endSyncing();
  if (mode_ == Mode::WholeOrNothing) {
    // A test may make the file system refuse the output here (CommitFaults::storeError).
    if (!failed_) {
      if (const int error = StoreErrorFor(path_); error != 0) fail(error);
    }
    if (failed_) {
      whole_->cancel();
    } else if (!whole_->commit()) {
      fail(errno);
    }
  } else {
    if (!file_->flush()) fail(WriteErrno(*file_));
    file_->close();
    if (file_->error() != QFileDevice::NoError) fail(WriteErrno(*file_));
  }
  closeFiles();
  if (failed_) NoteWriteFailure(path_, error_);
  return !failed_;
}

void TextWriter::discard() {
  if (!file_) return;
  if (mode_ == Mode::Direct) {
    commit();
    return;
  }
  behind_.reset();  // the threads stop before the file goes
  syncer_.reset();
  buf_.clear();
  whole_->cancel();
  closeFiles();
}

bool TextWriter::identity(quint64& device, quint64& inode) const {
  return file_ && mode_ == Mode::WholeOrNothing && whole_->identity(device, inode);
}

StagedFile::StagedFile() = default;

StagedFile::~StagedFile() { discard(); }

bool StagedFile::open(const QString& target) {
  discard();
  path_ = target;
  failed_ = false;
  ForgetWriteFailure(target);
  auto f = std::make_unique<ReplacingFile>();
  if (!f->openNamed(target)) {
    NoteWriteFailure(target, errno);
    return false;
  }
  file_ = std::move(f);
  return true;
}

QString StagedFile::name() const { return file_ ? file_->name() : QString(); }

bool StagedFile::isOpen() const { return file_ != nullptr; }

void StagedFile::syncAhead() {
  // Stored and closed under its hidden name: what the library left there is synced now, and only
  // the rename is left to the commit.
  if (file_ && !failed_ && !file_->park()) {
    failed_ = true;
    NoteWriteFailure(path_, errno);
  }
}

bool StagedFile::identity(quint64& device, quint64& inode) const { return file_ && file_->identity(device, inode); }

bool StagedFile::commit() {
  if (!file_) return false;
  if (!failed_) {
    if (const int error = StoreErrorFor(path_); error != 0) {
      failed_ = true;
      NoteWriteFailure(path_, error);
    }
  }
  bool ok = !failed_;
  if (ok && !file_->commit()) {
    ok = false;
    NoteWriteFailure(path_, errno);
  }
  file_.reset();  // a ReplacingFile not committed gives its file up
  return ok;
}

void StagedFile::discard() { file_.reset(); }

namespace {
// The note's first line: what a note is, so that a file of that name written by anything else is
// not read as one.
constexpr char kNoteHead[] = "velmora renames 1\n";
// A note lists the outputs of a run (thousands for one file a station); a larger file of that name
// is not ours.
constexpr qint64 kNoteMost = 16 << 20;
// Files named in a message, one a line; past a few (a run of one file a station), their count and
// the first of them, so that the box stays on the screen.
constexpr qsizetype kNamedFiles = 6;
QString NamedFiles(const QStringList& files) {
  if (files.size() <= kNamedFiles) return files.join(u'\r');
  return QStringLiteral("（共 %1 个文件，以下是前 %2 个）\r").arg(files.size()).arg(kNamedFiles) +
         files.mid(0, kNamedFiles).join(u'\r') + QStringLiteral("\r……");
}

QByteArray NotePath(const QString& target) {
  const QByteArray name = RenamesNoteName(QFileInfo(target).absoluteFilePath());
  return name;
}

// The note of a commit of `outputs` (every one open and stored) before their renames: each target's
// absolute name with the device and inode of the file that will hold the new run, a line each.
// Empty when an identity cannot be had (no note then).
std::vector<QByteArray> NoteLines(const std::vector<StagedOutput*>& outputs) {
  std::vector<QByteArray> lines;
  for (StagedOutput* w : outputs) {
    quint64 device = 0, inode = 0;
    if (!w->identity(device, inode)) return {};
    lines.push_back(QByteArray::number(device) + ' ' + QByteArray::number(inode) + ' ' +
                    QFileInfo(w->path()).absoluteFilePath().toUtf8());
  }
  return lines;
}

// Writes the note beside `firstTarget`. Written, not synced: it is for a kill, which loses nothing the
// process wrote, not for a power loss. Its name, or empty when it was not written.
QByteArray WriteRenamesNote(const QString& firstTarget, const std::vector<QByteArray>& lines) {
#ifdef __linux__
  if (lines.empty()) return {};
  QByteArray text = kNoteHead;
  for (const QByteArray& line : lines) text += line + '\n';
  const QByteArray name = NotePath(firstTarget);
  if (name.isEmpty()) return {};
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return {};
  struct stat st {};
  const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                  ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
  ::close(fd);
  if (!ok) {
    if (S_ISREG(st.st_mode)) ::unlink(name.constData());
    return {};
  }
  return name;
#else
  (void)firstTarget;
  (void)lines;
  return {};
#endif
}


// CommitAll with its note beside the first target while the renames are made.
void CommitAllNoted(std::span<StagedOutput* const> outputs, CommitFailure& failure) {
  CommitFaults* const faults = gCommitFaults.load();
  failure = {};
  for (StagedOutput* w : outputs) {
    if (w && w->isOpen()) {
      w->syncAhead();
      if (w->failed() && failure.failed.isEmpty()) failure.failed = w->path();
    }
  }
  const bool stored = failure.failed.isEmpty();
  std::vector<StagedOutput*> open;
  for (StagedOutput* w : outputs) {
    if (w && w->isOpen()) open.push_back(w);
  }
  std::vector<QByteArray> lines;
  if (stored && open.size() >= 2) lines = NoteLines(open);
  const QByteArray note = lines.empty() ? QByteArray() : WriteRenamesNote(open.front()->path(), lines);
  if (stored && faults) faults->beforeRenames();
  QStringList replaced;
  int renamed = 0;
  for (StagedOutput* w : open) {
    if (!stored || !failure.failed.isEmpty()) {
      w->discard();
    } else if (faults && faults->killedAfter(renamed)) {
      failure.failed = w->path();
      failure.replaced = replaced;
      return;  // as a kill here: the note stays, the other outputs are not put in place
    } else {
      if (faults) faults->beforeRename(renamed, w->path());
      ++renamed;
      if (w->commit()) {
        replaced << w->path();
      } else {
        // The renames before this one have happened: those files hold the new run; the rest are
        // given up, so that no further earlier file is replaced by a run that did not end whole.
        failure.failed = w->path();
        failure.replaced = replaced;
      }
    }
  }
  // A rename that failed after others left a mixed set, as a kill there would: the note stays for
  // the next run on these targets to tell.
  const bool mixed = !failure.failed.isEmpty() && !failure.replaced.isEmpty();
  if (mixed && !note.isEmpty()) {
    // The outputs not renamed are given up, and a file made later may get one of their inodes: the
    // note names them as files no output is.
    for (size_t i = static_cast<size_t>(failure.replaced.size()); i < open.size(); ++i) {
      lines[i] = "0 0 " + lines[i].mid(lines[i].indexOf(' ', lines[i].indexOf(' ') + 1) + 1);
    }
    WriteRenamesNote(open.front()->path(), lines);
  }
  if (!note.isEmpty() && !mixed) ::unlink(note.constData());
}
}  // namespace

CommitFaultsIn::CommitFaultsIn(CommitFaults& faults) : previous_(gCommitFaults.exchange(&faults)) {}

CommitFaultsIn::~CommitFaultsIn() { gCommitFaults.store(previous_); }

bool OutputsMayBeUnnamed() {
  CommitFaults* const faults = gCommitFaults.load();
  return !faults || faults->unnamedOutputs();
}

QByteArray RenamesNoteName(const QString& firstTarget) {
#ifdef __linux__
  if (firstTarget.isEmpty()) return {};
  // Not of the hidden names' length (six random letters after the prefix): the cleanup of a killed
  // run's hidden files leaves it for the run that tells it.
  return HiddenPrefix(QFile::encodeName(firstTarget)) + "renames";
#else
  (void)firstTarget;
  return {};
#endif
}

QString InterruptedCommitMessage(const QStringList& targets) {
#ifdef __linux__
  for (const QString& target : targets) {
    if (target.isEmpty()) continue;
    const QByteArray name = NotePath(NativePath(target));
    if (name.isEmpty()) continue;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    QByteArray text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kNoteMost) {
      text.resize(static_cast<qsizetype>(st.st_size));
      if (::read(fd, text.data(), static_cast<size_t>(text.size())) != text.size()) text.clear();
    }
    ::close(fd);
    if (!text.startsWith(kNoteHead)) continue;  // not a note of ours: left as it is
    ::unlink(name.constData());
    QStringList replaced, kept;
    for (const QByteArray& line : text.mid(sizeof kNoteHead - 1).split('\n')) {
      const qsizetype a = line.indexOf(' ');
      const qsizetype b = a < 0 ? -1 : line.indexOf(' ', a + 1);
      if (b < 0) continue;
      bool deviceOk = false, inodeOk = false;
      const quint64 device = line.left(a).toULongLong(&deviceOk);
      const quint64 inode = line.mid(a + 1, b - a - 1).toULongLong(&inodeOk);
      const QString path = QString::fromUtf8(line.mid(b + 1));
      if (!deviceOk || !inodeOk || path.isEmpty()) continue;
      struct stat now {};
      const bool holds = ::stat(QFile::encodeName(path).constData(), &now) == 0 && S_ISREG(now.st_mode) &&
                         now.st_dev == device && now.st_ino == inode;
      (holds ? replaced : kept) << path;
    }
    if (replaced.isEmpty()) return {};
    QString message = QStringLiteral("上次计算在替换文件时中断，下列文件已是上次计算的结果，原有文件已被替换：\r") + NamedFiles(replaced);
    if (!kept.isEmpty()) message += QStringLiteral("\r下列文件未被替换：\r") + NamedFiles(kept);
    return message;
  }
#else
  (void)targets;
#endif
  return {};
}

void TellInterruptedCommit(Ui& ui, const QStringList& targets, const QString& title) {
  if (const QString text = InterruptedCommitMessage(targets); !text.isEmpty()) {
    ui.message(text, Buttons::Ok, Icon::Exclamation, title);
  }
}

bool CommitAll(std::initializer_list<StagedOutput*> outputs) {
  CommitFailure failure;
  return CommitAll(outputs, failure);
}

bool CommitAll(std::initializer_list<StagedOutput*> outputs, CommitFailure& failure) {
  return CommitAll(std::span<StagedOutput* const>(outputs.begin(), outputs.size()), failure);
}

bool CommitAll(std::span<StagedOutput* const> outputs, CommitFailure& failure) {
  CommitAllNoted(outputs, failure);
  return failure.failed.isEmpty();
}

QString CommitFailedMessage(const CommitFailure& failure, const QString& failedText) {
  QString text = WriteFailedText(failure.failed, !failedText.isEmpty() ? failedText
                                                                       : QStringLiteral("数据写入失败，请检查磁盘与路径：") +
                                                                             failure.failed);
  if (!failure.replaced.isEmpty()) {
    text += QStringLiteral("\r下列文件已是本次计算的结果，原有文件已被替换：\r") + NamedFiles(failure.replaced);
  }
  return text;
}

}  // namespace velmora
