// The help line's key-picture positions (ui/widgets/widgethelp): the
// resource "WHELP.LIS" read into the widget manager's table.
//
// Input: the resource's bytes.
// Promises checked: a read that answers true leaves as many positions as
// its first line counts, no more than the lines after it; a read that
// answers false leaves the table read before it, entry for entry; either
// way the program's own table reads back whole afterwards and no block or
// handle is left behind.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_common.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_rsrc.h"
#include "ui/widgets/widgetmgr.h"

namespace {

using Table = std::vector<std::pair<int32_t, int32_t>>;

Table table() {
  int32_t n = -1;
  const WidgetHelpPos* p = widgetGetHelpPos(&n);
  FUZZ_CHECK(n >= 0 && (n == 0 || p), "a count of " + std::to_string(n));
  Table t;
  for (int32_t i = 0; i < n; ++i) t.emplace_back(p[i].x, p[i].y);
  return t;
}

const Table kProgram = {{85, 380}, {40, 360}, {12, 322}, {0, 280}};

// The lines after the first, as the kernel walks them.
long linesAfterFirst(const std::string& text) {
  long n = 0;
  for (const char* line = rsrcGotoNextLine(text.c_str()); *line; line = rsrcGotoNextLine(line)) ++n;
  return n;
}

// The resource in front of the program's own while it lives.
struct Override {
  GkResource entry;
  explicit Override(const std::string& bytes) {
    entry = {"WHELP.LIS", reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(bytes.size())};
    rsrcAddTable(&entry, 1);
  }
  ~Override() { rsrcRemoveTable(&entry); }
};

void writeSeeds() {
  char* program = rsrcGetResource("WHELP.LIS");
  fuzzWriteSeed("program_whelp", std::string(program, rsrcGetResourceSize("WHELP.LIS")));
  FreeSafe(program);
  fuzzWriteSeed("carriage_returns", "2\r7 -8\r9 10 # a comment\r");
  fuzzWriteSeed("short_count", "3\n1 2\n");
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-whelp");
  if (fuzzSeedFolder()) writeSeeds();
  // The quit list's entry for the table is made at the first read, once for
  // the run, before anything is counted.
  if (!widgetReadHelpPos() || table() != kProgram) {
    std::fprintf(stderr, "the program's own WHELP.LIS does not read\n");
    std::exit(2);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  KernelCounts counts;
  {
    Override o(bytes);
    const bool ok = widgetReadHelpPos();
    const Table read = table();
    if (ok) {
      const long stated = std::strtol(bytes.c_str(), nullptr, 10);
      FUZZ_CHECK(long(read.size()) == stated, "the count read is " + std::to_string(read.size()));
      FUZZ_CHECK(long(read.size()) <= linesAfterFirst(bytes), "more positions than lines");
    } else {
      FUZZ_CHECK(read == kProgram, "a damaged table changed the one read before");
    }
  }
  FUZZ_CHECK(widgetReadHelpPos() && table() == kProgram, "the program's table after " + fuzzHex(data, size));
  counts.check("help positions");
  return 0;
}
