// The layer rule of src/: a folder includes only folders of a lower layer (and itself), so that a
// change to a subsystem never reaches the shell or the subsystems below it, and a folder's core files
// never include a window header. The rule reads the include lines, so it holds without a build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layers from the bottom. A folder may include a folder of a lower layer only; folders of one
// layer are peers and include none of each other. app/, the composition root, is above them all.
const std::map<std::string, int>& Layers() {
  static const std::map<std::string, int> layers = {
      {"platform", 0},     {"shell", 1},        {"fieldcalc", 2},    {"geodesy", 3},
      {"drawing", 3},      {"rtksections", 3},  {"coordinates", 4},  {"alignment", 4},
      {"crosssection", 4}, {"profile", 4},      {"transform", 4},    {"rawcheck", 4},
      {"rtkcheck", 4},     {"largesection", 4}, {"resultcheck", 4},  {"app", 5},
  };
  return layers;
}

// The header a line includes by #include "...", or "" (a plain scan: a regular expression costs
// seconds in the sanitizer build).
std::string QuotedInclude(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return {};
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || line[i] != '"') return {};
  const size_t end = line.find('"', i + 1);
  return end == std::string::npos ? std::string() : line.substr(i + 1, end - i - 1);
}

// The broken rules of one file, each as "file:line: rule", path relative to src/ (e.g.
// "shell/ui/shell.cpp").
std::vector<std::string> Violations(const std::string& path, const std::string& text) {
  std::vector<std::string> found;
  const std::string folder = path.substr(0, path.find('/'));
  const bool isUi = path.find("/ui/") != std::string::npos;
  const auto& layers = Layers();
  const auto own = layers.find(folder);
  if (own == layers.end()) {
    found.push_back(path + ": the folder " + folder + " has no layer (give it one in layers_test.cpp)");
    return found;
  }
  int number = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    const std::string target = QuotedInclude(line);
    if (target.empty()) continue;
    const auto slash = target.find('/');
    if (slash == std::string::npos) continue;  // a header beside the file
    const std::string where = path + ":" + std::to_string(number) + ": includes \"" + target + "\": ";
    const std::string to = target.substr(0, slash);
    if (!isUi && folder != "app" && target.find("/ui/") != std::string::npos) {
      found.push_back(where + "a core file includes no window header (ui/)");
    }
    if (to == folder) continue;
    const auto other = layers.find(to);
    if (other == layers.end()) {
      found.push_back(where + "no folder " + to + " with a layer");
    } else if (other->second >= own->second) {
      found.push_back(where + folder + " (layer " + std::to_string(own->second) + ") may include only lower layers, not " +
                      to + " (layer " + std::to_string(other->second) + ")");
    }
  }
  return found;
}

std::string Join(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& s : list) out += s + "\n";
  return out;
}

TEST(Layers, NoFileOfSrcIncludesAHigherLayerOrACoreFileAWindow) {
  const fs::path src = fs::path(VELMORA_TEST_DATA_ROOT).parent_path() / "src";
  const std::string prefix = src.generic_string() + "/";
  std::vector<std::string> found;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string text(entry.file_size(), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    const auto v = Violations(entry.path().generic_string().substr(prefix.size()), text);
    found.insert(found.end(), v.begin(), v.end());
    ++files;
  }
  EXPECT_GT(files, 300) << "src/ not found at " << src;
  EXPECT_TRUE(found.empty()) << Join(found);
}

TEST(Layers, EachBrokenRuleIsNamedWithFileAndLine) {
  struct Case {
    const char* path;
    const char* text;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"shell/ui/shell.cpp", "#include \"shell/ui/shell.h\"\n#include \"app/app_state.h\"\n",
       {"shell/ui/shell.cpp:2: includes \"app/app_state.h\": shell (layer 1) may include only lower layers, "
        "not app (layer 5)"}},
      {"rawcheck/a.h", "#pragma once\n#include \"rtkcheck/rtk_check.h\"\n",
       {"rawcheck/a.h:2: includes \"rtkcheck/rtk_check.h\": rawcheck (layer 4) may include only lower layers, "
        "not rtkcheck (layer 4)"}},
      {"drawing/b.cpp", "  #  include \"drawing/ui/tq_dy.h\"\n",
       {"drawing/b.cpp:1: includes \"drawing/ui/tq_dy.h\": a core file includes no window header (ui/)"}},
      {"newtool/c.cpp", "#include \"platform/numtext.h\"\n",
       {"newtool/c.cpp: the folder newtool has no layer (give it one in layers_test.cpp)"}},
      // The tools are peers: the large drawings and the result check reach the cross-section drawing
      // and the transformations only through what lies below them all.
      {"largesection/e.cpp", "#include \"crosssection/cross_section_run.h\"\n#include \"profile/profile_state.h\"\n",
       {"largesection/e.cpp:1: includes \"crosssection/cross_section_run.h\": largesection (layer 4) may include only "
        "lower layers, not crosssection (layer 4)",
        "largesection/e.cpp:2: includes \"profile/profile_state.h\": largesection (layer 4) may include only lower "
        "layers, not profile (layer 4)"}},
      {"resultcheck/f.cpp", "#include \"transform/transform_common.h\"\n",
       {"resultcheck/f.cpp:1: includes \"transform/transform_common.h\": resultcheck (layer 4) may include only "
        "lower layers, not transform (layer 4)"}},
      // The section readers and the layouts' files are fieldcalc's: they reach no drawing record, the
      // caller hands them the narrow view they read.
      {"fieldcalc/layouts/g.cpp",
       "#include \"fieldcalc/layouts/layout_readers.h\"\n#include \"drawing/drawing_state.h\"\n",
       {"fieldcalc/layouts/g.cpp:2: includes \"drawing/drawing_state.h\": fieldcalc (layer 2) may include only lower "
        "layers, not drawing (layer 3)"}},
      // Allowed: lower layers, the own ui/ from a window, and a window of a lower layer.
      {"largesection/ui/d.cpp",
       "#include \"largesection/ui/d.h\"\n#include \"drawing/ui/drawing_dialog.h\"\n#include <QString>\n"
       "#include \"platform/ui/qt_ui.h\"\n#include \"moc_d.cpp\"\n",
       {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Join(Violations(c.path, c.text)), Join(c.expected)) << c.path;
  }
}

}  // namespace
