#pragma once
// The fuzz targets linked into the replay program, by name (the table is generated at configure time).
#include <cstddef>
#include <cstdint>

namespace velmora::fuzz {

struct ReplayTarget {
  const char* name;
  int (*run)(const uint8_t* data, size_t size);
  int (*initialize)(int* argc, char*** argv);  // null when the target needs none
};

// Ends with a row whose name is null.
extern const ReplayTarget kReplayTargets[];

}  // namespace velmora::fuzz
