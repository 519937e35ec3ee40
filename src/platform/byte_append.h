#pragma once
// Appending to a byte buffer without a call into the byte array for every piece: the writers append
// millions of numbers and separators to their buffer, and a resize or append call each (with its
// checks) cost as much as formatting the number. The room is taken past the end of the array, within
// its capacity; the new end then sets the size and the terminating zero.
#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace velmora {

// Makes room for `bound` more bytes after the end of out (doubling its capacity when it is full).
inline void GrowForAppend(QByteArray& out, qsizetype bound) {
  out.reserve(std::max(out.size() + bound + 1, 2 * out.capacity()));
}

// Where `bound` more bytes (at most) go; AppendEnd says where they ended. Nothing else may touch out
// in between.
inline char* AppendRoom(QByteArray& out, qsizetype bound) {
  QByteArray::DataPointer& d = out.data_ptr();
  if (d.needsDetach() || d.freeSpaceAtEnd() <= bound) GrowForAppend(out, bound);
  return out.data_ptr().data() + out.data_ptr().size;
}

inline void AppendEnd(QByteArray& out, char* end) {
  QByteArray::DataPointer& d = out.data_ptr();
  d.size = end - d.data();
  *end = '\0';
}

// Cuts kept bytes (a worker's point name, code, elevation, a record's formatted lines) to nothing,
// keeping their storage: in place where the storage is the array's own, without the call resize(0)
// is; shared storage is left to resize, and an array already empty (absent storage too: resize(0)
// would take some) is left alone.
inline void EmptyKeepingStorage(QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  if (bytes.data_ptr().needsDetach()) bytes.resize(0);
  else AppendEnd(bytes, bytes.data_ptr().data());
}

// Appends size bytes that do not lie in out itself.
inline void AppendBytes(QByteArray& out, const char* data, qsizetype size) {
  char* p = AppendRoom(out, size);
  if (size > 0) std::memcpy(p, data, static_cast<size_t>(size));
  AppendEnd(out, p + size);
}

inline void AppendByte(QByteArray& out, char c) {
  char* p = AppendRoom(out, 1);
  *p = c;
  AppendEnd(out, p + 1);
}

}  // namespace velmora
