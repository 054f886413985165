// The program's layers, read from its sources: every source and header
// includes only from its own layer or below, only the win32/ folders
// include Windows' headers, and the program never includes the tests.
//
// A file's layer is the highest row of kLayers that matches its path (so
// ui/win32/winmain.cpp is in the win32 layer, not in ui/). Quoted and
// angled includes are found as the compiler finds them: beside the file,
// then from the top of the tree, then under platform/ and tests/; what is
// not found there (standard, Tcl and generated headers) is not ours.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- The layer order ------------------------------------------------------------------------

// Bottom to top. A row matches a path that starts with its folder; a row
// beginning "*/" matches that folder at any depth.
struct Layer {
  const char* path;
  int rank;
};
constexpr Layer kLayers[] = {
    {"platform/", 0},  // the kernel, the interface library, the HTTP loader
    {"core/", 1},
    {"script/", 2},    // the portable modules built on the core
    {"ui/", 2},
    {"dialogs/", 2},
    {"render/", 2},
    {"io/", 2},
    {"meas/", 2},      // the measurement notes
    {"tools/", 3},
    {"*/win32/", 4},   // the Win32 half, compiled with Wine's headers
    // The wiring: the one file that links the modules and fills the seams'
    // tables, so that the Windows entry and the headless boot test start the
    // same program. It may include every layer.
    {"ui/shell/wiring.cpp", 5},
};

// Folders outside the layering: the tests (and the benchmarks built on
// their support), and the resource compilers run at build time.
constexpr const char* kOutside[] = {"tests/", "bench/", "resources/embed/"};

// Windows' own headers, which only a win32/ folder may include.
constexpr const char* kWin32Headers[] = {
    "windows.h", "windowsx.h", "winuser.h", "wingdi.h",  "winbase.h", "commctrl.h",
    "commdlg.h", "shellapi.h", "shlobj.h",  "shlwapi.h", "mmsystem.h", "winsock2.h",
    "objbase.h", "ole2.h",     "richedit.h", "winspool.h"};

// ---- Reading the tree ----------------------------------------------------------------------

const fs::path kRoot = ORLUN_SOURCE_DIR;

std::string treePath(const fs::path& p) { return p.lexically_relative(kRoot).generic_string(); }

bool startsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

bool matches(const std::string& file, const std::string& row) {
  if (!startsWith(row, "*/")) return startsWith(file, row);
  const std::string folder = row.substr(2);
  return startsWith(file, folder) || file.find("/" + folder) != std::string::npos;
}

// The file's layer: the highest row that matches it, or null.
const Layer* layerOf(const std::string& file) {
  const Layer* found = nullptr;
  for (const Layer& l : kLayers)
    if (matches(file, l.path) && (!found || l.rank > found->rank)) found = &l;
  return found;
}

int rankOf(const std::string& file) {
  const Layer* l = layerOf(file);
  return l ? l->rank : -1;
}

bool outside(const std::string& file) {
  for (const char* o : kOutside)
    if (startsWith(file, o)) return true;
  return false;
}

bool inWin32Folder(const std::string& file) { return matches(file, "*/win32/"); }

bool isWin32Header(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), ::tolower);
  for (const char* h : kWin32Headers)
    if (name == h) return true;
  return false;
}

// Every source and header of the tree, skipping hidden folders and build
// trees (a folder holding CMakeCache.txt).
std::vector<fs::path> sources() {
  std::vector<fs::path> out;
  const std::vector<std::string> exts = {".cpp", ".cc", ".c", ".h", ".hpp"};
  for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path& p = it->path();
    if (it->is_directory()) {
      if (p.filename().string()[0] == '.' || fs::exists(p / "CMakeCache.txt"))
        it.disable_recursion_pending();
      continue;
    }
    if (std::find(exts.begin(), exts.end(), p.extension().string()) != exts.end())
      out.push_back(p);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Where the compiler finds an include of ours; empty when it is not ours.
std::string resolve(const fs::path& includer, const std::string& name) {
  const fs::path bases[] = {includer.parent_path(), kRoot, kRoot / "platform", kRoot / "tests"};
  for (const fs::path& base : bases) {
    const fs::path p = (base / name).lexically_normal();
    if (fs::is_regular_file(p)) return treePath(p);
  }
  return "";
}

// What one file does wrong, one line per fault: "file:line: what".
std::vector<std::string> faultsOf(const fs::path& path) {
  std::vector<std::string> faults;
  const std::string file = treePath(path);
  const bool layered = !outside(file);
  const Layer* layer = layerOf(file);
  if (layered && !layer) faults.push_back(file + ": in no layer (add its folder to kLayers)");

  static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::ifstream in(path);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::smatch m;
    if (!std::regex_search(line, m, kInclude)) continue;
    const std::string name = m[1];
    const std::string where = file + ":" + std::to_string(n) + ": includes " + name;
    if (isWin32Header(fs::path(name).filename().string())) {
      if (!inWin32Folder(file)) faults.push_back(where + ": a Windows header outside win32/");
      continue;
    }
    const std::string target = resolve(path, name);
    if (!layered || !layer || target.empty()) continue;
    if (startsWith(target, "tests/")) {
      faults.push_back(where + ": the program may not include the tests");
      continue;
    }
    const Layer* above = layerOf(target);
    if (above && above->rank > layer->rank)
      faults.push_back(where + ": " + layer->path + " is below " + above->path);
  }
  return faults;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "  " + l + "\n";
  return s;
}

// ---- The tests -------------------------------------------------------------------------------

TEST(Layers, IncludesRunOnlyDownAndWindowsStaysInWin32Folders) {
  const std::vector<fs::path> files = sources();
  ASSERT_GT(files.size(), 100u) << "the sources were not found under " << kRoot;
  std::vector<std::string> faults;
  for (const fs::path& f : files) {
    std::vector<std::string> more = faultsOf(f);
    faults.insert(faults.end(), more.begin(), more.end());
  }
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << joined(faults);
}

// The rules themselves, on paths, so a mistake in the table shows here and
// not as a silent pass.
TEST(Layers, EveryFolderFindsItsLayer) {
  struct Case {
    const char* file;
    int rank;
  } cases[] = {
      {"platform/geomkern/gk_mem.cpp", 0}, {"core/windmgr.h", 1},
      {"ui/draw/dev.h", 2},                {"dialogs/ndlg.cpp", 2},
      {"meas/meas_draw.cpp", 2},           {"io/scene/scn_read.cpp", 2},
      {"tools/model/extrude.cpp", 3},      {"ui/win32/winmain.cpp", 4},
      {"dialogs/win32/dlg.cpp", 4},        {"ui/shell/wiring.cpp", 5},
      {"setup.cpp", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(rankOf(c.file), c.rank) << c.file;
  EXPECT_TRUE(inWin32Folder("io/win32/serial.cpp"));
  EXPECT_FALSE(inWin32Folder("ui/shell/win32ish.cpp"));
  EXPECT_TRUE(isWin32Header("Windows.h"));
  EXPECT_FALSE(isWin32Header("winhttp.h")) << "our own HTTP loader's header";
}

}  // namespace
