// Files dropped on the frame (ui/shell/windrop): where a drop goes, whether
// an import tool takes the file's extension, and the command built for it;
// and the same command as File Open and Merge build it for a chosen file
// ("-merge" last).
//
// Input: a byte of flags (a window is open, its scene is empty, Ctrl is
// down), then the tool's name, the dropped path and the tool's extension,
// each up to a NUL.
// Promises checked: the place follows the rules of the header; an extension
// matches exactly when it equals the file's, without case; the command is
// refused only for a missing word or a path the option syntax cannot carry,
// and otherwise, run by a real Tcl interpreter, it is exactly the commands
// intended, the path coming back whole from its option.
#include <cstring>
#include <string>
#include <vector>

#include "core/protocol.h"
#include "fuzz_common.h"
#include "fuzz_tcl.h"
#include "geomkern/gk_mem.h"
#include "ui/shell/windrop.h"

namespace {

std::string field(const uint8_t*& p, const uint8_t* end) {
  const uint8_t* q = p;
  while (q < end && *q) ++q;
  std::string s(reinterpret_cast<const char*>(p), size_t(q - p));
  p = q < end ? q + 1 : q;
  return s;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The file's extension: from the last "." of its name, unless the name
// starts with it.
std::string extensionOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t name = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot <= name) return "";
  return path.substr(dot);
}

// The option syntax carries the path unless one of its quotes, with the
// blanks after it, meets another quote or the path's end.
bool carried(const std::string& path) {
  for (size_t q = path.find('\''); q != std::string::npos; q = path.find('\'', q + 1)) {
    size_t j = q + 1;
    while (j < path.size() && path[j] == ' ') ++j;
    if (j == path.size() || path[j] == '\'') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool windowOpen = data[0] & 1, sceneEmpty = data[0] & 2, ctrl = data[0] & 4;
  const uint8_t* p = data + 1;
  const uint8_t* end = data + size;
  const std::string tool = field(p, end), path = field(p, end), ext = field(p, end);
  KernelCounts counts;

  const WinDropPlace place = winDropPlace(windowOpen, sceneEmpty, ctrl);
  const bool intoWindow = windowOpen && (sceneEmpty || ctrl);
  FUZZ_CHECK(place.newWindow == !intoWindow, "the drop's window");
  FUZZ_CHECK(place.merge == (windowOpen && !sceneEmpty && ctrl), "merge");

  const std::string fileExt = extensionOf(path);
  const bool matches = winDropExtensionMatches(ext.c_str(), path.c_str());
  FUZZ_CHECK(matches == (!ext.empty() && !fileExt.empty() && lower(ext) == lower(fileExt)),
             "extension \"" + ext + "\" of \"" + path + "\": " + (matches ? "matched" : "not matched"));

  for (bool menuForm : {false, true}) {
    char* command = menuForm ? winOpenCommand(tool.c_str(), path.c_str(), place)
                             : winDropCommand(tool.c_str(), path.c_str(), place);
    const bool expected = !tool.empty() && !path.empty() && carried(path);
    FUZZ_CHECK(!command == !expected, std::string("the command for \"") + path + "\" was " +
                                          (command ? "built" : "refused"));
    if (!command) continue;
    std::vector<std::vector<std::string>> commands;
    FUZZ_CHECK(fuzzTclCommands(command, &commands), std::string("Tcl refuses ") + command);
    std::vector<std::vector<std::string>> wanted;
    if (place.newWindow) wanted.push_back({".orlun", "newwindow"});
    std::vector<std::string> words = {tool};
    if (place.merge && !menuForm) words.push_back("-merge");
    words.push_back("-open");
    const std::string quoted = "''" + path + "''";
    words.push_back(quoted);
    if (place.merge && menuForm) words.push_back("-merge");
    wanted.push_back(words);
    FUZZ_CHECK(commands == wanted, std::string("Tcl runs otherwise: ") + command);
    char* back = nullptr;
    const std::string option = "-open " + quoted;
    FUZZ_CHECK(protoMatch(option.c_str(), "open", PROTO_STRING, &back) && back == path,
               "the path does not come back from " + option);
    Free(back);
    FreeSafe(command);
  }
  counts.check("drop");
  return 0;
}
