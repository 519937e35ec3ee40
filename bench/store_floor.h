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

// Null when stored, else what failed.
inline const char* StoreBytes(const std::string& target, int64_t bytes, bool commit = true) {
  static const std::vector<char> block((256 << 10) + 37, 'x');
  const std::string temp = StoreTemporary(target);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create the file";
  for (int64_t done = 0; done < bytes;) {
    const auto n = static_cast<size_t>(std::min<int64_t>(bytes - done, static_cast<int64_t>(block.size())));
    if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) {
      ::close(fd);
      ::unlink(temp.c_str());
      return "cannot write the file";
    }
    done += static_cast<int64_t>(n);
  }
  if (commit && ::fdatasync(fd) != 0) {
    ::close(fd);
    ::unlink(temp.c_str());
    return "cannot sync the file";
  }
  ::close(fd);
  if (commit && ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return "cannot rename the file";
  }
  return nullptr;
}

// Null when stored, else what failed: the bytes read from `input` (a pipe from a converter) stored
// as StoreBytes stores its own, in blocks of a little more than 256 KiB as they arrive, then synced
// and renamed over `target`: a text tool's floor keeps its conversion as the tool keeps its outputs.
inline const char* StoreStream(const std::string& target, int input) {
  std::vector<char> block((256 << 10) + 37);
  const std::string temp = StoreTemporary(target);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create the file";
  const auto fail = [&](const char* what) {
    ::close(fd);
    ::unlink(temp.c_str());
    return what;
  };
  for (bool end = false; !end;) {
    size_t filled = 0;
    while (filled < block.size()) {
      const ssize_t n = ::read(input, block.data() + filled, block.size() - filled);
      if (n < 0) return fail("cannot read the input");
      if (n == 0) {
        end = true;
        break;
      }
      filled += static_cast<size_t>(n);
    }
    if (filled != 0 && ::write(fd, block.data(), filled) != static_cast<ssize_t>(filled)) {
      return fail("cannot write the file");
    }
  }
  if (::fdatasync(fd) != 0) return fail("cannot sync the file");
  ::close(fd);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return "cannot rename the file";
  }
  return nullptr;
}

}  // namespace velmora::bench
