#pragma once
// Buffered GBK writer with CR LF line ends.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "platform/numtext.h"

class QFile;
class QFileDevice;

namespace velmora {

class ReplacingFile;
class Ui;

// An output written beside its target and put in place only when the run has ended whole, by
// CommitAll together with the run's other outputs: a text output (TextWriter) or a file that a
// library writes by name (StagedFile, a workbook).
class StagedOutput {
 public:
  virtual ~StagedOutput() = default;
  // The target.
  virtual const QString& path() const = 0;
  virtual bool isOpen() const = 0;
  // Stores what was written (synced), leaving only the renaming to commit().
  virtual void syncAhead() = 0;
  virtual bool failed() const = 0;
  // The device and inode of the file that holds the output, which the target is once commit() put
  // it in place (Linux, for CommitAll's note); false otherwise.
  virtual bool identity(quint64& device, quint64& inode) const = 0;
  // Puts the output in place of its target; false when a byte could not be stored or the rename failed.
  virtual bool commit() = 0;
  // Gives the output up: the target stays as it was.
  virtual void discard() = 0;
};

class TextWriter final : public StagedOutput {
 public:
  enum class Mode {
    // Writes straight into the named file (truncating it).
    Direct,
    // Writes into a temporary file beside the target; only commit() renames it over the target,
    // so a run that stops early leaves any earlier file of that name untouched. With Append::Yes
    // the temporary file starts as a copy of the earlier file.
    //
    // Lines are written on the caller's thread each time the buffer fills, into the one buffer
    // again, while a thread of its own syncs the file every few megabytes. Once several megabytes
    // are written, or a caller's block (writeBlock, a drawing's) makes the output outgrow a
    // megabyte, full buffers and blocks go to a thread of its own that writes them (and starts the disk on them) while the next is filled;
    // commit() waits for it, then syncs and renames. At most a few buffers are in flight: a
    // producer faster than the disk waits for it. A write that failed on that thread makes
    // failed() true (soon after) and commit() false.
    WholeOrNothing,
  };
  enum class Append { No, Yes };

  TextWriter();
  ~TextWriter() override;  // Direct: flushes and closes. WholeOrNothing: discards the uncommitted file.
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // False when the file cannot be written, and for anything that is not a plain file (a FIFO, a
  // device, a socket, a folder), which is refused before it is opened.
  // A whole-or-nothing output whose name is longer than its folder allows is refused here, before
  // anything is written, not at the rename that ends the run.
  // With Append::Yes (either mode) what is written comes after the earlier file's bytes and starts
  // on a line of its own: an earlier last line without its line end is ended first (CR LF).
  bool open(const QString& path, Mode mode = Mode::Direct, Append append = Append::No);
  bool isOpen() const override;
  // The path given to the last open().
  const QString& path() const override { return path_; }

  void write(QStringView text);
  void writeLine(QStringView text = {});  // text followed by CR LF
  void writeBytes(const QByteArray& bytes);
  void writeBytes(const char* data, qsizetype size);
  // The first `size` bytes of `block` (whole lines, a drawing's), after what is waiting. A
  // whole-or-nothing output that has outgrown a buffer takes the buffer itself for its writing
  // thread and leaves in `block` an empty buffer to fill next (its capacity kept); otherwise the
  // bytes are written (a small whole-or-nothing output) or copied, and `block` stays.
  void writeBlock(QByteArray& block, qsizetype size);

  // Byte paths: ASCII needs no encoder, and numbers go straight into the buffer (see numtext.h).
  void writeAscii(std::string_view ascii);
  void writeMask(double value, std::string_view mask, Precision precision = Precision::Double);
  void writePlain(double value, Precision precision = Precision::Double);
  void writeBare(double value, Precision precision = Precision::Double);
  void writeNumberText(double value, Precision precision = Precision::Double);
  void writeInteger(long long value);
  void endLine();  // CR LF
  // Appends what build(QByteArray&) adds to the buffer (GBK bytes, e.g. a whole record built with
  // the Append* forms of numtext.h), without a copy.
  template <class Build>
  void writeWith(Build&& build) {
    build(buf_);
    flushIfFull();
  }

  // WholeOrNothing: writes what is waiting and syncs the file now, on the calling thread, and
  // leaves only the renaming to commit() (which must still follow): several outputs can be synced
  // side by side, on threads of their own, and then committed one after another in the order the
  // run's checks need. A sync that fails makes commit() false. Direct: nothing.
  void syncAhead() override;
  // Direct: flush and close. WholeOrNothing: flush, wait for the writing thread, sync, close and
  // rename over the target. False when any byte could not be written or the file not be put in place.
  bool commit() override;
  // WholeOrNothing: closes without keeping the output (what is still waiting is not written). Direct:
  // the same as commit().
  void discard() override;
  bool failed() const override;
  // WholeOrNothing, on Linux: the device and inode of the file the output is written into, which the
  // target is once commit() put it in place (CommitAll's note); false otherwise.
  bool identity(quint64& device, quint64& inode) const override;

 private:
  class Behind;  // the writing thread of a whole-or-nothing output
  class Syncer;  // syncs an output written on the caller's thread while it is written

  void flushIfFull();
  bool flush();
  // A whole-or-nothing output whose lines or blocks are written on the caller's thread (no block
  // large enough to start the writing thread) starts the disk on them as they come, and has the file synced every
  // few megabytes on a thread of its own, so that the sync at the end waits for the last ones only,
  // not for the whole file.
  void startDiskOnWritten();
  // Waits for the syncs asked for while writing and ends their thread; a failed one fails the output.
  void endSyncing();

  void closeFiles();
  // The output failed with `error` (an errno; the first failure's is kept).
  void fail(int error);
  // Waits for the writing thread and ends it; a block it could not write fails the output.
  void endBehind();

  std::unique_ptr<QFile> direct_;
  std::unique_ptr<ReplacingFile> whole_;
  QFileDevice* file_ = nullptr;  // the open one of the two
  std::unique_ptr<Behind> behind_;
  std::unique_ptr<Syncer> syncer_;  // after the files: it goes before them
  QByteArray buf_;
  QString path_;
  Mode mode_ = Mode::Direct;
  bool failed_ = false;
  int error_ = 0;  // the errno of the first failure, noted for the message (NoteWriteFailure)
  qint64 started_ = 0;  // bytes the disk was started on (see startDiskOnWritten)
  qint64 synced_ = 0;   // bytes a sync was asked for
};

// A whole-or-nothing output that a library writes by name (a workbook): a file beside the target
// under a hidden name of its own (name()), put in place of the target by commit() or CommitAll, as
// a text output is. Destroyed uncommitted, it is given up and the target stays as it was.
class StagedFile final : public StagedOutput {
 public:
  StagedFile();
  ~StagedFile() override;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Refused as TextWriter::open refuses a whole-or-nothing output (not a plain file, a name longer
  // than its folder allows, a folder where no file can be made), before anything is written.
  bool open(const QString& target);
  // The name the library writes (open() must have succeeded).
  QString name() const;
  // The library could not write the whole file: commit() is false and the target stays.
  void fail() { failed_ = true; }

  const QString& path() const override { return path_; }
  bool isOpen() const override;
  void syncAhead() override;
  bool failed() const override { return failed_; }
  bool identity(quint64& device, quint64& inode) const override;
  bool commit() override;
  void discard() override;

 private:
  std::unique_ptr<ReplacingFile> file_;
  QString path_;
  bool failed_ = false;
};

// Puts the outputs of one run in place together: each open one is synced first, and only when every
// one is stored whole are they renamed over their targets, one after another; when one is not, none
// is put in place and every earlier file stays. Null and unopened writers are skipped. False when an
// output could not be stored or put in place.
//
// Two or more outputs are renamed one after another, and the program can be killed between two
// renames. Before the first, a note (a hidden file beside the first target, see RenamesNoteName)
// lists every target with the file that will hold the new run; it is removed after the last. A later
// run on the same targets finds a note left by a kill and tells which targets hold that run's
// output (InterruptedCommitMessage). A rename that fails after another was done leaves the same mixed
// set, and its note stays likewise. A note that cannot be written does not stop the commit.
bool CommitAll(std::initializer_list<StagedOutput*> outputs);

// What a failed CommitAll did: the output that could not be stored or put in place, and the outputs
// already renamed over their targets before it failed (a rename can still fail after the syncs: they
// hold this run's bytes now, and the earlier files under their names are gone).
struct CommitFailure {
  QString failed;
  QStringList replaced;
};
bool CommitAll(std::initializer_list<StagedOutput*> outputs, CommitFailure& failure);
// The same for a run whose outputs are counted only as it goes (one file a station).
bool CommitAll(std::span<StagedOutput* const> outputs, CommitFailure& failure);
// The message of a failed commit: the cause's one message where it is a full disk or a read-only
// medium (WriteFailedText), otherwise "数据写入失败，请检查磁盘与路径：" and the file that failed, then
// the files that already hold this run's output, if any, so that no replaced file is named as failed
// (past a few, their count and the first of them).
// A tool with words of its own for a file it could not write gives them as `failedText` (its words
// and the file), in place of the first line.
QString CommitFailedMessage(const CommitFailure& failure, const QString& failedText = QString());

// The note of a commit beside its first target (Linux; empty elsewhere): ".<name>.velmora-renames".
QByteArray RenamesNoteName(const QString& firstTarget);
// What a commit killed between its renames left on `targets` (a note beside any of them), and removes
// the note: "上次计算在替换文件时中断，下列文件已是上次计算的结果，原有文件已被替换：" and the files that
// hold that run's output, then "下列文件未被替换：" and the others. Empty when there is no note, or
// when no target holds that run's output (nothing was replaced).
QString InterruptedCommitMessage(const QStringList& targets);
// The same told in a message box before the run goes on; nothing when there is nothing to tell.
void TellInterruptedCommit(Ui& ui, const QStringList& targets, const QString& title = QString());

// The failure point of CommitAll: where a test makes a rename fail or a commit stop as a kill would.
// The program puts none in; a test puts its own in for the time a CommitFaultsIn of it lives, and
// every commit made meanwhile, on any thread, meets it. Each step does nothing unless overridden.
class CommitFaults {
 public:
  virtual ~CommitFaults() = default;
  // Once every output is stored, before the first rename.
  virtual void beforeRenames() {}
  // Before each rename, with the number of renames done and the output's target.
  virtual void beforeRename(int renamed, const QString& target) {
    (void)renamed;
    (void)target;
  }
  // True: the commit stops after `renamed` renames, as a kill there would stop it (its note left, the
  // outputs after them not put in place, later given up by their writers).
  virtual bool killedAfter(int renamed) {
    (void)renamed;
    return false;
  }
  // Non-zero: the output for `target` cannot be stored, the file system refusing it with this errno
  // (ENOSPC, EROFS), as it would at its last write, its sync or its rename; for every output put in
  // place, by CommitAll or by its own commit().
  virtual int storeError(const QString& target) {
    (void)target;
    return 0;
  }
  // False: no output is an unnamed file (Linux); each takes the hidden name a file system without
  // unnamed files needs.
  virtual bool unnamedOutputs() { return true; }
};

// What the failure point in force says of storing the output for `target` (CommitFaults::storeError;
// 0 without one): a staged output of its own kind asks it where it puts its file in place.
int StoreErrorFor(const QString& target);

// Whether a staged output may be an unnamed file: yes, unless the failure point a test put in says no.
bool OutputsMayBeUnnamed();

// Puts `faults` in for its lifetime and the one before it back after (tests).
class CommitFaultsIn {
 public:
  explicit CommitFaultsIn(CommitFaults& faults);
  ~CommitFaultsIn();
  CommitFaultsIn(const CommitFaultsIn&) = delete;
  CommitFaultsIn& operator=(const CommitFaultsIn&) = delete;

 private:
  CommitFaults* previous_;
};

}  // namespace velmora
