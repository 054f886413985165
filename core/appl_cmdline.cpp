// appl_cmdline.cpp -- the command line: its options, the start-up chain it
// posts, and opening the file it names.
//
// The Windows start-up has already split the command line into words (file
// names with blanks arrive whole). Only the file argument is converted to
// the program's path form; options and their values are used as they stand.
// The file is opened by queueing a script command for the import tool of its
// extension; the path goes into that command only as a Tcl list element, so
// no character of a file name can act as script text.
#include <tcl.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/appl_priv.h"
#include "core/above/script.h"
#include "core/alerts.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/prefs.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_str.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_path.h"

namespace {

// LOCAL: "Bad argument on command line : %s".
constexpr int32_t kBadArgumentText = msgId(100, MSG_CAT_LOCAL);

// The most characters of an argument quoted in the fatal stop's box: a
// longer one is cut there and marked, so the box stays narrower than the
// screen.
constexpr size_t kShownArgumentChars = 60;
constexpr const char kCutMark[] = "...";

// Every white space strtoll and strtod would step over before a number: the
// value must be the number alone.
bool startsBlank(const char* s) { return std::isspace(static_cast<unsigned char>(*s)) != 0; }

// A whole decimal integer that fits 32 bits.
bool readInteger(const char* s, int32_t* out) {
  if (!*s || startsBlank(s)) return false;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s, &end, 10);
  if (*end || errno || v < INT32_MIN || v > INT32_MAX) return false;
  *out = int32_t(v);
  return true;
}

// A whole, finite real number.
bool isReal(const char* s) {
  if (!*s || startsBlank(s)) return false;
  char* end = nullptr;
  double v = std::strtod(s, &end);
  return !*end && std::isfinite(v);
}

// The argument as the box quotes it: at most kShownArgumentChars characters
// (UTF-8 sequences kept whole), the cut marked.
std::string shownArgument(const char* arg) {
  size_t chars = 0, n = 0;
  for (; arg[n]; ++n) {
    if ((static_cast<unsigned char>(arg[n]) & 0xC0) == 0x80) continue;  // inside a character
    if (chars++ == kShownArgumentChars) return std::string(arg, n) + kCutMark;
  }
  return arg;
}

// The text of the fatal stop in the user's language. The box comes before
// the start-up chain has loaded anything, so the catalogues are loaded here,
// in the language of the user's preferences; the quit frees them.
std::string badArgumentText(const char* arg) {
  msgSetLanguage(prefsUserLanguage());
  msgMgr_Init();
  const std::string shown = shownArgument(arg);
  return alrtFormat(kBadArgumentText, {shown.c_str()});
}

// The file argument in the program's form, in a block of AllocSafe; null
// when it cannot be converted or is too long for a path.
char* unixPathCopy(const char* file) {
  const size_t n = std::strlen(file);
  if (n >= size_t(GK_PATH_MAX)) return nullptr;
  char path[GK_PATH_MAX];
  std::memcpy(path, file, n + 1);
  if (!MsDOSPath2UnixPath(path, sizeof path)) return nullptr;
  const size_t m = std::strlen(path);
  char* copy = static_cast<char*>(AllocSafe(m + 1, 1));
  std::memcpy(copy, path, m + 1);
  return copy;
}

// Queues "name -open ''path''" built as a Tcl list; false when the option
// syntax cannot carry the path.
bool queueOpenCommand(const char* toolName, const char* path) {
  char* option = nullptr;  // " -open ''path''"
  if (!protoAppendValue(&option, "open", PROTO_STRING, path)) return false;
  const char* words[3] = {toolName, "-open", option + std::strlen(" -open ")};
  char* command = Tcl_Merge(3, words);
  scriptQueueCommand(command);
  Tcl_Free(command);
  Free(option);
  return true;
}

}  // namespace

bool applReadCommandLine(int argc, char* const* argv, ApplCommandLine* out) {
  *out = ApplCommandLine{};
  for (int i = 1; i < argc && argv; ++i) {
    const char* a = argv[i];
    if (!a || !*a) continue;
    if (a[0] != '-') {
      out->file = a;
      continue;
    }
    const char option = a[1];
    if (option == 'P') {
      out->optP = 1;
      continue;
    }
    if (option != 'T' && option != 'f' && option != 'r') {
      out->badArg = a;
      return false;
    }
    if (i + 1 >= argc || !argv[i + 1]) {  // its value is missing
      out->badArg = a;
      return false;
    }
    const char* value = argv[++i];
    if (option == 'f') {
      if (*value) out->file = value;
    } else if (option == 'T' ? !readInteger(value, &out->optT) : !isReal(value)) {
      out->badArg = value;
      return false;
    }
  }
  return true;
}

int applParseCommandLine(int argc, char** argv) {
  ApplCommandLine line;
  if (!applReadCommandLine(argc, argv, &line)) {
    shellFatalError(badArgumentText(line.badArg).c_str());
    return applQuit();  // the program's fatal stop never returns
  }
  if (gOrlun) {
    gOrlun->optP = line.optP;
    gOrlun->optT = line.optT;
  }
  applPostStartChain();
  evtPostMsg(EVT_SYST, EVM_NEWW);
  // A file name the program cannot convert names no file it could open.
  if (char* path = line.file ? unixPathCopy(line.file) : nullptr)
    evtPost(EVT_APPL, EVM_ARGS, 0, reinterpret_cast<intptr_t>(path));
  return EVT_DONE;
}

bool applOpenWithTool(ToolDescriptor* descriptor, void* data) {
  const char* path = static_cast<const char*>(data);
  if (!descriptor || !path || !(descriptor->kind & EXT_KIND_IMPORT)) return false;
  const IOToolDescriptor* io = extAsIOTool(descriptor);
  if (!io || !io->ext[0] || !descriptor->name) return false;
  // The extension is compared where it lies in the path: copied into a
  // buffer, a long one would be cut (back to a character's start) into one
  // that matches.
  int cut = 0;
  Get_extension(path, nullptr, 0, &cut);
  if (!path[cut] || !gkSameTextNoCase(path + cut, io->ext)) return false;
  return queueOpenCommand(descriptor->name, path);
}

int applOpenArgument(char* path) {
  if (path && *path && gOrlun) extFindTool(applOpenWithTool, path);
  FreeSafe(path);
  return EVT_DONE;
}
