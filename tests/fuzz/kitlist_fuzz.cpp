// The root tool's kit lists (tools/system/roottool): a list's bytes read
// into its buttons' lines.
//
// Input: the list's bytes.
// Promises checked: a read that answers true gives as many lines as the
// first line counts, no more than the lines after it, each with a name of
// 1 to 31 bytes without blanks; a read that answers false gives none;
// every program list reads; nothing is left allocated.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_rsrc.h"
#include "tools/system/roottool.h"

namespace {

constexpr const char* kLists[] = {"CONSTRUC.LIS", "MODELE.LIS", "ASSEMBLE.LIS", "RENDER.LIS"};

long linesAfterFirst(const std::string& text) {
  long n = 0;
  for (const char* line = rsrcGotoNextLine(text.c_str()); *line; line = rsrcGotoNextLine(line)) ++n;
  return n;
}

void writeSeeds() {
  for (const char* name : kLists) {
    char* list = rsrcGetResource(name);
    fuzzWriteSeed((std::string("program_") + name).c_str(), std::string(list, rsrcGetResourceSize(name)));
    FreeSafe(list);
  }
  fuzzWriteSeed("long_name", "1\nabcdefghijklmnopqrstuvwxyz0123456789 1 2\n");
  fuzzWriteSeed("huge_number", "1\nsphere 99999999999 2\n");
  fuzzWriteSeed("short_count", "3\nsphere 1 2\n");
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-kitlist");
  if (fuzzSeedFolder()) writeSeeds();
  for (const char* name : kLists) {
    char* list = rsrcGetResource(name);
    std::vector<RootKitLine> lines;
    const bool ok = rootReadKitList(list, &lines);
    FreeSafe(list);
    if (!ok || lines.empty()) {
      std::fprintf(stderr, "the program's own %s does not read\n", name);
      std::exit(2);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  KernelCounts counts;
  {
    std::vector<RootKitLine> lines;
    const bool ok = rootReadKitList(bytes.c_str(), &lines);
    if (ok) {
      const long stated = std::strtol(bytes.c_str(), nullptr, 10);
      FUZZ_CHECK(long(lines.size()) == stated, "the count read is " + std::to_string(lines.size()));
      FUZZ_CHECK(long(lines.size()) <= linesAfterFirst(bytes), "more lines than the list has");
      for (const RootKitLine& l : lines) {
        const size_t n = strnlen(l.name, sizeof(l.name));
        FUZZ_CHECK(n > 0 && n < sizeof(l.name), "a name of " + std::to_string(n) + " bytes");
        FUZZ_CHECK(!std::strpbrk(l.name, " \t\r\n"), "a blank in a name");
      }
    } else {
      FUZZ_CHECK(lines.empty(), "a damaged list gave lines");
    }
  }
  counts.check("kit list");
  return 0;
}
