// The palette lists (core/appl_widgets): UTILS.LIS and VIEW.LIS read with
// their shortcut lines, WIDGETS.LIS with names alone.
//
// Input: the list's bytes, read both ways.
// Promises checked: no more buttons than the first line counts, nor than
// the lines after it allow (two a button with shortcuts, one without); a
// count that is not a number of 0 or more gives none; every name is one
// word of 1 to APPL_LIST_NAME_MAX bytes holding no blank, "#", carriage
// return or line end; a shortcut is 0 or a printable ASCII character other
// than "0"; the count answered is the buttons passed; no block or handle is
// left behind.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "fuzz_common.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_rsrc.h"

namespace {

void collect(const ApplListButton* b, void* data) {
  static_cast<std::vector<ApplListButton>*>(data)->push_back(*b);
}

// The lines after the first, as the kernel walks them.
long linesAfterFirst(const std::string& text) {
  long n = 0;
  for (const char* line = rsrcGotoNextLine(text.c_str()); *line; line = rsrcGotoNextLine(line)) ++n;
  return n;
}

void checkButton(const ApplListButton& b) {
  const size_t n = strnlen(b.name, sizeof b.name);
  FUZZ_CHECK(n >= 1 && n <= size_t(APPL_LIST_NAME_MAX), "a name of " + std::to_string(n) + " bytes");
  FUZZ_CHECK(std::strpbrk(b.name, " \t#\r\n") == nullptr, std::string("the name ") + b.name);
  FUZZ_CHECK(b.key == 0 || (b.key > ' ' && b.key < 127 && b.key != '0'),
             "the shortcut " + std::to_string(b.key));
}

void readBothWays(const std::string& text) {
  // The count as the reader must take it: the first line's number.
  errno = 0;
  char* end = nullptr;
  const long long stated = std::strtoll(text.c_str(), &end, 10);
  const bool countReads = end != text.c_str() && errno == 0;
  for (bool withKeys : {true, false}) {
    std::vector<ApplListButton> read;
    const int n = applReadPaletteList(text.c_str(), withKeys, collect, &read);
    FUZZ_CHECK(n == int(read.size()), "answered " + std::to_string(n));
    if (!countReads || stated < 0) FUZZ_CHECK(read.empty(), "buttons without a count");
    if (countReads && stated >= 0) FUZZ_CHECK((long long)read.size() <= stated, "past the count");
    const long lines = linesAfterFirst(text);
    FUZZ_CHECK(long(read.size()) * (withKeys ? 2 : 1) <= lines, "more buttons than lines");
    for (const ApplListButton& b : read) {
      checkButton(b);
      if (!withKeys) FUZZ_CHECK(b.key == 0 && b.made == 1, "names alone are made, without a key");
    }
  }
}

void writeSeeds() {
  for (const char* name : {"UTILS.LIS", "VIEW.LIS", "WIDGETS.LIS"}) {
    char* program = rsrcGetResource(name);
    fuzzWriteSeed(name, std::string(program, rsrcGetResourceSize(name)));
    FreeSafe(program);
  }
  fuzzWriteSeed("comments_and_returns", "2 # two\r\ng # group\r\ngroup 1 1\r\n0\r\nbye 0 1\r\n");
  fuzzWriteSeed("damaged", "4\nf\n\nz\nzoom x\n\t\n# 1 1\np\npers 7\n");
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-palettelist");
  if (fuzzSeedFolder()) writeSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader takes a text: the input ends at its first NUL.
  const std::string bytes(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  KernelCounts counts;
  readBothWays(bytes);
  counts.check("palette lists");
  return 0;
}
