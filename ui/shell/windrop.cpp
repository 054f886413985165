// windrop.cpp -- building the command that opens a dropped file.
#include "ui/shell/windrop.h"

#include <tcl.h>

#include <cstring>

#include "core/protocol.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_path.h"
#include "geomkern/gk_str.h"

namespace {

constexpr char kNewWindow[] = ".orlun newwindow; ";

}  // namespace

WinDropPlace winDropPlace(bool windowOpen, bool sceneEmpty, bool ctrlDown) {
  WinDropPlace p = {true, false};
  if (!windowOpen) return p;
  if (sceneEmpty) {
    p.newWindow = false;
  } else if (ctrlDown) {
    p.newWindow = false;
    p.merge = true;
  }
  return p;
}

bool winDropExtensionMatches(const char* toolExt, const char* path) {
  if (!toolExt || !toolExt[0] || !path) return false;
  // The extension is compared where it lies in the path: a copy into a
  // buffer could cut a long one into a match.
  int cut = 0;
  Get_extension(path, nullptr, 0, &cut);
  return path[cut] && gkSameTextNoCase(path + cut, toolExt);
}

namespace {

// The command with "-merge" in front of "-open" or after its value.
char* openCommand(const char* toolName, const char* path, WinDropPlace place, bool mergeLast) {
  if (!toolName || !toolName[0] || !path || !path[0]) return nullptr;
  char* option = nullptr;  // " -open ''path''"
  if (!protoAppendValue(&option, "open", PROTO_STRING, path)) return nullptr;
  const char* words[4];
  int n = 0;
  words[n++] = toolName;
  if (place.merge && !mergeLast) words[n++] = "-merge";
  words[n++] = "-open";
  words[n++] = option + std::strlen(" -open ");
  if (place.merge && mergeLast) words[n++] = "-merge";
  char* merged = Tcl_Merge(n, words);
  Free(option);
  const size_t prefix = place.newWindow ? std::strlen(kNewWindow) : 0;
  const size_t length = std::strlen(merged);
  auto* command = static_cast<char*>(AllocSafe(prefix + length + 1, 1));
  std::memcpy(command, kNewWindow, prefix);
  std::memcpy(command + prefix, merged, length + 1);
  Tcl_Free(merged);
  return command;
}

}  // namespace

char* winDropCommand(const char* toolName, const char* path, WinDropPlace place) {
  return openCommand(toolName, path, place, false);
}

char* winOpenCommand(const char* toolName, const char* path, WinDropPlace place) {
  return openCommand(toolName, path, place, true);
}
