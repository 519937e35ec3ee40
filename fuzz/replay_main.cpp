// Replays inputs through a fuzz target without libFuzzer: `fuzz_replay TARGET INPUT...`, where every
// input is a file, a folder (all its files, recursively, in name order) or @list (a file naming one
// input per line). A crash, a hang or a sanitizer report fails the run; the count of inputs replayed
// is printed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "replay_targets.h"

namespace {

void Collect(const std::filesystem::path& p, std::vector<std::filesystem::path>& out) {
  std::error_code ec;
  if (std::filesystem::is_directory(p, ec)) {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(p, ec)) {
      if (e.is_regular_file(ec)) found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
  } else {
    out.push_back(p);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const velmora::fuzz::ReplayTarget* target = nullptr;
  if (argc >= 2) {
    for (const auto* t = velmora::fuzz::kReplayTargets; t->name != nullptr; ++t) {
      if (std::string(t->name) == argv[1]) target = t;
    }
  }
  if (target == nullptr) {
    std::fprintf(stderr, "usage: %s TARGET INPUT...; targets:\n", argv[0]);
    for (const auto* t = velmora::fuzz::kReplayTargets; t->name != nullptr; ++t) {
      std::fprintf(stderr, "  %s\n", t->name);
    }
    return 2;
  }
  if (target->initialize) target->initialize(&argc, &argv);
  std::vector<std::filesystem::path> inputs;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!arg.empty() && arg[0] == '@') {
      std::ifstream list(arg.substr(1));
      if (!list) {
        std::fprintf(stderr, "cannot read the list %s\n", arg.c_str() + 1);
        return 2;
      }
      for (std::string line; std::getline(list, line);) {
        if (!line.empty()) Collect(line, inputs);
      }
    } else {
      Collect(arg, inputs);
    }
  }
  size_t replayed = 0;
  for (const auto& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return 2;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    target->run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++replayed;
  }
  std::printf("%zu inputs replayed\n", replayed);
  return replayed == 0 ? 1 : 0;
}
