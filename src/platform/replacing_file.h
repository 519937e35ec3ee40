#pragma once
// The file behind a whole-or-nothing output. It is written beside its target without a name (or
// under a hidden one where the file system offers no unnamed files), and only commit() puts it in
// place of the target, in one step. Given up (cancel(), or destroyed uncommitted), it leaves the
// target as it was and no file behind.
//
// On Linux it is our own rather than QSaveFile, for two costs a run of several outputs would
// otherwise wait for:
//  - commit() syncs only what was written since the caller's own sync (markSynced()). Outputs
//    synced side by side are then put in place one after another without a second sync each; a
//    second sync while the disk is busy with the next output cost a millisecond or two.
//  - The file replaced is given back to the file system on a thread of its own, not inside the
//    rename. For a file of a few megabytes that takes milliseconds (dropping its cached pages).
// Elsewhere it is QSaveFile.
#include <QByteArray>
#include <QString>

#include <memory>

#ifdef __linux__
#include <sys/stat.h>
#endif

class QFileDevice;

namespace velmora {

#ifdef __linux__
// Syncs the data of the file open as `fd`. A sync the file system does not offer (or one that was
// interrupted) fails nothing, but has not happened either: the file then counts as not synced.
enum class DataSync { Done, NotDone, Failed };
DataSync SyncData(int fd);

// The hidden names beside a target, where a file must have a name before it replaces the target:
// ".<name>.velmora-" and six random letters, so that a file left behind by a killed run is seen as
// ours and for which target. Where that would pass the longest name the folder allows (a name of
// 249 bytes or more), the name is replaced by 16 hex digits of its hash.
QByteArray HiddenPrefix(const QByteArray& target);
// Gives the file open as `fd` the owner and group of the file it replaces, where the process may
// set them, and its permissions without the set-user-id, set-group-id and sticky bits.
void TakeOwnerAndMode(int fd, const struct stat& replaced);
#endif

// Whether `target` may be replaced as ReplacingFile::open checks it, without opening it: a plain
// file that may be written, or no file yet. A FIFO, a device, a socket, a folder or an empty name
// may not.
bool CanReplaceFile(const QString& target);

// A file of a run's own beside its outputs, which a later step of the run reads (the RTK merge's
// first pass): "<folder>/.velmora-<kind>-XXXXXX<suffix>", created empty under a name no other file
// has, held while the object lives (a lock on it, which the system lets go when the process ends,
// however it ends) and removed with it. What killed runs left under such names in that folder is
// removed first, each only when no running copy of the program holds it; nothing else is touched.
class HeldHiddenFile {
 public:
  HeldHiddenFile() = default;
  ~HeldHiddenFile();
  HeldHiddenFile(const HeldHiddenFile&) = delete;
  HeldHiddenFile& operator=(const HeldHiddenFile&) = delete;

  bool create(const QString& folder, const QByteArray& kind, const QByteArray& suffix);
  QString fileName() const;
  // Holds the file under the name again after a commit put another file in its place.
  void holdAgain();

 private:
  int fd_ = -1;
  QByteArray name_;
};

class ReplacingFile {
 public:
  ReplacingFile();
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // False when the target cannot be replaced: anything but a plain file (a folder, a FIFO, a device,
  // a socket: refused before anything is opened), a file that may not be written, or a folder where
  // no file can be created. A target that is a symbolic link replaces the file the link leads to,
  // and the link stays. A replaced file keeps its permissions (never a set-id or sticky bit) and,
  // where the process may set them, its owner and group.
  bool open(const QString& target);
  // For a library that writes its file by name (a workbook): as open(), but the output is a file
  // beside the target under a name of its own (name()), which the library writes, replaces or
  // closes as it likes. commit() then syncs what is under that name and puts it in place of the
  // target in the same way as any other output.
  bool openNamed(const QString& target);
  // The output's name (openNamed() only).
  QString name() const;
  // The device and inode of the file the output is written into, which the target is once it is put
  // in place (Linux); false elsewhere or when the file cannot be looked at.
  bool identity(quint64& device, quint64& inode) const;
  // The output, open for writing (open() must have succeeded).
  QFileDevice& device();
  // The caller has synced every byte written so far (after flushing the device).
  void markSynced();
  // Stores the output now (flushed and synced, as commit() would) and closes it, leaving it under a
  // hidden name beside the target until commit() puts it in place or cancel() removes it: a run of
  // many outputs put in place together holds no open file for each meanwhile. Nothing may be written
  // after it. False when a byte could not be stored; the output is then given up, as by cancel().
  // (Where the output is a QSaveFile it stays open until commit().)
  bool park();
  // Flushes, syncs what markSynced() did not cover, and puts the file in place of the target. False
  // when a byte could not be stored or the file not be put in place (the target then stays).
  bool commit();
  void cancel();

 private:
  bool openAs(const QString& target, bool named);
  bool store();  // flushes and syncs what was written; false when a byte could not be stored

  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace velmora
