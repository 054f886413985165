// winargs.cpp -- splitting the command line into the argument array.
#include "ui/shell/winargs.h"

#include <cstring>
#include <string>
#include <vector>

#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_path.h"

namespace {

// Turns the one-line command text into an argument array and decides what each argument is. The
// line is cut into pieces, copied behind "ORLUN", classified by kindsOf, and only then are the
// file arguments rewritten in the program's path form. The query functions use the same kindsOf,
// so splitting and later lookups follow one set of rules.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The pieces of the line, quotes resolved.
std::vector<std::string> pieces(const char* line) {
  std::vector<std::string> out;
  const char* p = line;
  while (true) {
    while (isBlank(*p)) ++p;
    if (!*p) break;
    std::string piece;
    bool quoted = false;
    // A quote only toggles the state, so ab"c d"e gives the one piece abc de; an unclosed quote
    // runs to the end of the line.
    for (; *p && (quoted || !isBlank(*p)); ++p) {
      if (*p == '"') quoted = !quoted;
      else piece += *p;
    }
    out.push_back(piece);
  }
  return out;
}

char* copyOf(const std::string& s) {
  auto* c = static_cast<char*>(AllocSafe(s.size() + 1, 1));
  std::memcpy(c, s.c_str(), s.size() + 1);
  return c;
}

// The program's form of a file argument; the text as typed when it cannot
// be converted (the application manager then reports or skips it).
std::string programPath(const std::string& file) {
  // The buffer must also hold the terminator, so a name of exactly GK_PATH_MAX bytes is already
  // too long.
  if (file.size() >= size_t(GK_PATH_MAX)) return file;
  char path[GK_PATH_MAX];
  std::memcpy(path, file.c_str(), file.size() + 1);
  return MsDOSPath2UnixPath(path, sizeof path) ? std::string(path) : file;
}

}  // namespace

namespace {

// Walks forward because an argument's kind can depend on the option before it. For ORLUN -f a.x -T
// 3 b.x the kinds are option, option, file, option, value, file.
std::vector<int> kindsOf(int count, char* const* args) {
  std::vector<int> kinds(size_t(count > 0 ? count : 0), WIN_ARG_OPTION);
  for (int i = 1; i < count; ++i) {
    const char* a = args[i] ? args[i] : "";
    if (!*a) {
      kinds[i] = WIN_ARG_VALUE;  // the manager skips an empty argument
      continue;
    }
    if (a[0] != '-') {
      kinds[i] = WIN_ARG_FILE;
      continue;
    }
    const char option = a[1];
    // Only the letter after the dash counts. As the last argument such an option has nothing to
    // take and stands alone.
    if ((option == 'T' || option == 'r' || option == 'f') && i + 1 < count) {
      ++i;
      const char* value = args[i] ? args[i] : "";
      // An empty text after "-f" is a value, so it is never converted as a path.
      kinds[i] = option == 'f' && *value ? WIN_ARG_FILE : WIN_ARG_VALUE;
    }
  }
  return kinds;
}

}  // namespace

int winArgumentKind(int count, char* const* args, int index) {
  if (!args || index < 1 || index >= count) return WIN_ARG_OPTION;
  return kindsOf(count, args)[size_t(index)];
}

int winLastFileArgument(int count, char* const* args) {
  if (!args) return -1;
  std::vector<int> kinds = kindsOf(count, args);
  for (int i = count - 1; i >= 1; --i)
    if (kinds[size_t(i)] == WIN_ARG_FILE) return i;
  return -1;
}

void winSplitCommandLine(const char* commandLine, int* count, char*** args) {
  std::vector<std::string> words = pieces(commandLine ? commandLine : "");
  char** array = arrayAddEntry(static_cast<char**>(nullptr), copyOf("ORLUN"));
  for (const std::string& w : words) array = arrayAddEntry(array, copyOf(w));
  const int n = int(words.size()) + 1;
  // Kinds are settled on the text as typed, before any conversion changes an entry.
  std::vector<int> kinds = kindsOf(n, array);
  for (int i = 1; i < n; ++i) {
    if (kinds[size_t(i)] != WIN_ARG_FILE) continue;
    std::string converted = programPath(array[i]);
    FreeSafe(array[i]);
    array[i] = copyOf(converted);
  }
  *count = n;
  *args = array;
}

// Finds the end by the array's null entry, so no count is needed.
void winFreeArguments(char** args) {
  if (!args) return;
  for (char** a = args; *a; ++a) FreeSafe(*a);
  arrayFreeArray(args);
}
