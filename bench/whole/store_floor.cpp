// The floor of storing an output as a whole process: BYTES bytes written beside TARGET, synced and
// renamed over it (store_floor.h). A file TARGET replaces is given back to the file system before the
// process ends, as the program's replaced outputs are, so both pay it on the clock. Plain C++ without
// Qt, so that its own start is as short as a process's can be.
//
//   velmora_store_floor TARGET BYTES
//   velmora_store_floor TARGET -        the bytes of the standard input (a text tool's floor: a
//                                       converter's output piped in)
//   velmora_store_floor --start         starts and ends, storing nothing: the floor's own process start
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../store_floor.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--start") == 0) return 0;
  if (argc != 3) {
    std::fputs("usage: velmora_store_floor TARGET BYTES|- | --start\n", stderr);
    return 2;
  }
  const bool piped = argv[2][0] == '-' && argv[2][1] == '\0';
  if (const char* error = piped ? velmora::bench::StoreStream(argv[1], 0)
                                : velmora::bench::StoreBytes(argv[1], std::strtoll(argv[2], nullptr, 10))) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error);
    return 1;
  }
  return 0;
}
