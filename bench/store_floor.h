#pragma once
// The floor of storing an output: as many bytes as the output has, written into a new file beside the
// target in blocks as a writer hands them over (a little more than 256 KiB: a block ends at the end
// of a line), then, with `commit`, synced and renamed over the target. Without `commit` the file is
// only written (what `dd` measures) and left under its temporary name for the caller to remove.
// Block size and alignment matter to the kernel: page-aligned 1 MiB writes cost several times the
// kernel time of these. Plain POSIX, so that a process that only stores starts as fast as it can.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::bench {

// The temporary name StoreBytes writes `target` under.
inline std::string StoreTemporary(const std::string& target) { return target + ".tmp"; }

// The size of a block handed to the kernel.
constexpr size_t kStoreBlock = (256 << 10) + 37;

// Null when stored, else what failed: the blocks `next(block)` fills (it returns how many bytes,
// 0 at the end, or -1 when it cannot) written into a new file beside `target`, then, with
// `commit`, synced and renamed over it.
template <class Next>
const char* StoreBlocks(const std::string& target, bool commit, Next next) {
  // One block a thread for the whole process: a floor called again does not touch fresh memory.
  thread_local std::vector<char> block(kStoreBlock, 'x');
  const std::string temp = StoreTemporary(target);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create the file";
  const auto fail = [&](const char* what) {
    ::close(fd);
    ::unlink(temp.c_str());
    return what;
  };
  for (;;) {
    const ssize_t n = next(block);
    if (n < 0) return fail("cannot read the input");
    if (n == 0) break;
    if (::write(fd, block.data(), static_cast<size_t>(n)) != n) return fail("cannot write the file");
  }
  if (commit && ::fdatasync(fd) != 0) return fail("cannot sync the file");
  ::close(fd);
  if (commit && ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return "cannot rename the file";
  }
  return nullptr;
}

// Null when stored, else what failed: `bytes` bytes.
inline const char* StoreBytes(const std::string& target, int64_t bytes, bool commit = true) {
  int64_t left = bytes;
  return StoreBlocks(target, commit, [&](std::vector<char>& block) {
    const auto n = static_cast<ssize_t>(std::min<int64_t>(left, static_cast<int64_t>(block.size())));
    left -= n;
    return n;
  });
}

// Null when stored, else what failed: the bytes read from `input` (a pipe from a converter), in
// blocks as they arrive, synced and renamed: a text tool's floor keeps its conversion as the tool
// keeps its outputs.
inline const char* StoreStream(const std::string& target, int input) {
  return StoreBlocks(target, true, [input](std::vector<char>& block) -> ssize_t {
    size_t filled = 0;
    while (filled < block.size()) {
      const ssize_t n = ::read(input, block.data() + filled, block.size() - filled);
      if (n < 0) return -1;
      if (n == 0) break;
      filled += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(filled);
  });
}

}  // namespace velmora::bench
