// The command line: the Windows line split into arguments (ui/shell/winargs)
// and the arguments read by the application manager (applReadCommandLine).
//
// Input: a mode byte; with bit 0 the rest is the command line's text,
// otherwise the arguments after the first, separated by NUL bytes.
// Promises checked: the manager takes "-P", "-T" with a whole 32-bit
// integer, "-f" with a file, "-r" with a finite real number (dropped), the
// last file named, and refuses anything else (an option without its value
// too) naming the argument at fault; a refused line stops the program with
// "Bad argument on command line : " and that argument, cut after 60
// characters and marked "...", and frees what the stop loaded; the splitter
// cuts at blanks outside double quotes, drops the quotes and converts only
// file arguments, which are the ones the manager opens; every argument is
// freed.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "core/shell.h"
#include "fuzz_common.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_path.h"
#include "support/fakeshell.h"
#include "ui/shell/winargs.h"

namespace {

// Wine's conversion gives an absolute path, relative ones from the current
// folder; drive Z: is the root.
bool toUnixAbsolute(const char* dos, char* out, int outSize) {
  std::string s(dos);
  if (s.size() >= 2 && (s[0] == 'Z' || s[0] == 'z') && s[1] == ':') s = s.substr(2);
  else if (s.size() >= 2 && s[1] == ':') s = "/drive_" + std::string(1, char(std::tolower((unsigned char)s[0]))) + "/" + s.substr(2);
  for (char& c : s)
    if (c == '\\') c = '/';
  if (s.empty() || s[0] != '/') s = "/home/user/" + s;
  if (s.size() >= size_t(outSize)) return false;
  std::memcpy(out, s.c_str(), s.size() + 1);
  return true;
}

bool wholeInteger(const char* s, int32_t* out) {
  size_t i = (*s == '+' || *s == '-') ? 1 : 0;
  if (!std::isdigit((unsigned char)s[i])) return false;
  for (size_t j = i; s[j]; ++j)
    if (!std::isdigit((unsigned char)s[j])) return false;
  errno = 0;
  const long long v = std::strtoll(s, nullptr, 10);
  if (errno || v < INT32_MIN || v > INT32_MAX) return false;
  *out = int32_t(v);
  return true;
}

// A number as strtod reads it, whole and finite, with nothing before it.
bool wholeReal(const char* s) {
  if (!*s || std::isspace((unsigned char)*s)) return false;
  char* end = nullptr;
  const double v = std::strtod(s, &end);
  return !*end && std::isfinite(v);
}

// The manager's reading, by its header.
bool readByHeader(int argc, char* const* argv, ApplCommandLine* out) {
  *out = ApplCommandLine{};
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!*a) continue;
    if (a[0] != '-') {
      out->file = a;
      continue;
    }
    if (a[1] == 'P') {
      out->optP = 1;
      continue;
    }
    if (a[1] != 'T' && a[1] != 'f' && a[1] != 'r') {
      out->badArg = a;
      return false;
    }
    if (i + 1 >= argc) {
      out->badArg = a;
      return false;
    }
    const char* v = argv[++i];
    if (a[1] == 'f') {
      if (*v) out->file = v;
    } else if (a[1] == 'T' ? !wholeInteger(v, &out->optT) : !wholeReal(v)) {
      out->badArg = v;
      return false;
    }
  }
  return true;
}

// The argument as the stop's box quotes it: its first 60 characters (a
// character starts at each byte that does not continue a UTF-8 sequence),
// "..." after a cut.
std::string shownByHeader(const std::string& arg) {
  int starts = 0;
  for (size_t k = 0; k < arg.size(); ++k)
    if ((static_cast<unsigned char>(arg[k]) & 0xC0) != 0x80 && ++starts == 61)
      return arg.substr(0, k) + "...";
  return arg;
}

void checkRead(int argc, char* const* argv, const std::string& what) {
  ApplCommandLine got, want;
  const bool ok = applReadCommandLine(argc, argv, &got);
  const bool expected = readByHeader(argc, argv, &want);
  FUZZ_CHECK(ok == expected, what + (ok ? " read" : " refused"));
  FUZZ_CHECK(got.badArg == want.badArg, what + ": the argument at fault");
  if (ok) {
    FUZZ_CHECK(got.optP == want.optP && got.optT == want.optT && got.file == want.file,
               what + ": what it says");
    return;
  }
  // The stop: the fake shell's fatal stop returns, so the manager quits.
  fakeShell().log.clear();
  const int result = applParseCommandLine(argc, const_cast<char**>(argv));
  const std::vector<std::string> stops = fakeShellLog("fatal|");
  FUZZ_CHECK(result == EVT_QUIT, what + ": the stop answered " + std::to_string(result));
  FUZZ_CHECK(stops.size() == 1 && stops[0] == "fatal|Bad argument on command line : " +
                                                   shownByHeader(want.badArg),
             what + ": the stop's text " + (stops.empty() ? "(none)" : stops[0]));
  fakeShell().log.clear();
}

// The splitter's pieces, by its header.
std::vector<std::string> piecesByHeader(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  for (;;) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) return out;
    std::string piece;
    bool quoted = false;
    for (; i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t')); ++i) {
      if (line[i] == '"') quoted = !quoted;
      else piece += line[i];
    }
    out.push_back(piece);
  }
}

void checkSplit(const std::string& line) {
  int count = -1;
  char** args = nullptr;
  winSplitCommandLine(line.c_str(), &count, &args);
  const std::vector<std::string> pieces = piecesByHeader(line);
  FUZZ_CHECK(count == int(pieces.size()) + 1 && args && std::strcmp(args[0], "ORLUN") == 0,
             "split into " + std::to_string(count) + " arguments: " + line);
  FUZZ_CHECK(args[count] == nullptr, "the array's end");
  // Only the pieces that name files are converted.
  for (int i = 1; i < count; ++i) {
    const std::string& p = pieces[size_t(i - 1)];
    const bool file = winArgumentKind(count, args, i) == WIN_ARG_FILE;
    if (!file) {
      FUZZ_CHECK(p == args[i], "an argument that names no file was changed: " + p);
      continue;
    }
    char converted[GK_PATH_MAX];
    const bool fits = p.size() < sizeof converted;
    if (fits) std::memcpy(converted, p.c_str(), p.size() + 1);
    const bool ok = fits && MsDOSPath2UnixPath(converted, sizeof converted);
    FUZZ_CHECK(std::string(args[i]) == (ok ? std::string(converted) : p), "a file argument: " + p);
  }
  ApplCommandLine read;
  if (applReadCommandLine(count, args, &read)) {
    const int last = winLastFileArgument(count, args);
    FUZZ_CHECK(read.file == (last >= 0 ? args[last] : nullptr),
               "the manager opens another file than the splitter names: " + line);
  }
  checkRead(count, args, "split line \"" + line + "\"");
  winFreeArguments(args);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-cmdline");
  ShellOps ops = *shellOps();
  ops.toUnixPath = toUnixAbsolute;
  shellInstall(&ops);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  KernelCounts counts;
  if (data[0] & 1) {
    checkSplit(rest.substr(0, rest.find('\0')));
  } else {
    std::vector<std::string> words = {"ORLUN"};
    size_t at = 0;
    while (at <= rest.size() && !rest.empty()) {
      const size_t nul = rest.find('\0', at);
      words.push_back(rest.substr(at, nul == std::string::npos ? std::string::npos : nul - at));
      if (nul == std::string::npos) break;
      at = nul + 1;
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    checkRead(int(words.size()), argv.data(), "arguments");
  }
  counts.check("command line");
  return 0;
}
