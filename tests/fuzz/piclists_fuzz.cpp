// The icon and cursor lists read at start-up (core/appl_pictures): the
// resource "BMAP.LIS" or "CURSEURS.LIS" read into its table.
//
// Input: a first byte whose low bit chooses the list (0 the icons, 1 the
// cursors), then the list's bytes.
// Promises checked: a read that answers 0 leaves as many entries as its
// first line counts, no more than its lines can hold, each holding a picture
// named by a live handle of its own; a read that answers 3 leaves no table
// and an error text; either way, once the tables are freed, no block and no
// handle is left behind. The program's own lists read whole before the run.
#include <cstdlib>
#include <set>
#include <string>

#include "core/above/pictures.h"
#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "fuzz_common.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_rsrc.h"
#include "ui/draw/bmap_handle.h"

namespace {

// The list in front of the program's own while it lives.
struct Override {
  GkResource entry;
  Override(const char* name, const std::string& bytes) {
    entry = {name, reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(bytes.size())};
    rsrcAddTable(&entry, 1);
  }
  ~Override() { rsrcRemoveTable(&entry); }
};

long lines(const std::string& text) {
  long n = 0;
  for (const char* line = text.c_str(); *line; line = rsrcGotoNextLine(line)) ++n;
  return n;
}

// Every entry holds a picture under a live handle no other entry has.
void checkEntries(Bmap* (*entry)(int), int count) {
  std::set<int32_t> handles;
  for (int i = 0; i < count; ++i) {
    Bmap* p = entry(i);
    FUZZ_CHECK(p, "entry " + std::to_string(i) + " missing");
    const int32_t h = bmapFindHandle(p);
    FUZZ_CHECK(h && gkHandleLookup(h, GK_HANDLE_BMAP) == p, "entry " + std::to_string(i) + " unnamed");
    FUZZ_CHECK(handles.insert(h).second, "two entries under one handle");
  }
}

bool programListsRead() {
  const bool ok = applLoadIcons() == EVT_DONE && applLoadCursors() == EVT_DONE &&
                  iconTableCount() == 87 && cursorTableCount() == 20;
  applFreePictures();
  return ok;
}

void writeSeeds() {
  for (int cursors = 0; cursors < 2; ++cursors) {
    const char* name = cursors ? "CURSEURS.LIS" : "BMAP.LIS";
    char* program = rsrcGetResource(name);
    fuzzWriteSeed(cursors ? "program_cursors" : "program_icons",
                  std::string(1, char(cursors)) + std::string(program, rsrcGetResourceSize(name)));
    FreeSafe(program);
  }
  fuzzWriteSeed("short_cursors", std::string("\1") + "2\r\n27 28\r\nMIRE.ICN\r\n");
  fuzzWriteSeed("missing_icon", std::string("\0", 1) + "2\nQUIT.ICN\nNOSUCH.ICN\n");
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-piclists");
  if (fuzzSeedFolder()) writeSeeds();
  msgMgr_Init();
  if (!programListsRead()) {
    std::fprintf(stderr, "the program's own lists do not read: %s\n", eventerror);
    std::exit(2);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool cursors = data[0] & 1;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  KernelCounts counts;
  {
    Override o(cursors ? "CURSEURS.LIS" : "BMAP.LIS", text);
    errSetStrError(nullptr);
    const int result = cursors ? applLoadCursors() : applLoadIcons();
    const int count = cursors ? cursorTableCount() : iconTableCount();
    if (result == EVT_DONE) {
      const long stated = std::strtol(text.c_str(), nullptr, 10);
      FUZZ_CHECK(count == stated, "the count read is " + std::to_string(count));
      FUZZ_CHECK(count * (cursors ? 2 : 1) < lines(text), "more entries than lines");
      checkEntries(cursors ? cursorPicture : iconPicture, count);
    } else {
      FUZZ_CHECK(result == EVT_FATAL, "result " + std::to_string(result));
      FUZZ_CHECK(count == 0, "a failed read left a table of " + std::to_string(count));
      FUZZ_CHECK(eventerror[0], "a failed read without an error text");
    }
    applFreePictures();
  }
  counts.check("picture lists");
  return 0;
}
