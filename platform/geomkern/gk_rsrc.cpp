// gk_rsrc.cpp -- look-up of the program's resources by name, and helpers to
// walk their text.
#include "geomkern/gk_rsrc.h"
#include "geomkern/gk_str.h"

#include <cstring>
#include <utility>
#include <vector>

#include "geomkern/gk_byteorder.h"
#include "geomkern/gk_mem.h"

namespace {

using Table = std::pair<const GkResource*, unsigned>;

// Tables added at run time; searched from the back (latest first).
std::vector<Table>& addedTables() {
  static std::vector<Table> tables;
  return tables;
}


const GkResource* findIn(const GkResource* table, unsigned count, const char* name) {
  for (unsigned i = 0; i < count; ++i) {
    const GkResource& r = table[i];
    // Passes over the closing null entry and entries that claim a size without data, so callers
    // never copy from null. An entry with no data and size 0 still matches.
    if (!r.name || (!r.data && r.size)) continue;
    if (gkSameTextNoCase(r.name, name)) return &r;
  }
  return nullptr;
}

const GkResource* findResource(const char* name) {
  if (!name) return nullptr;
  const auto& tables = addedTables();
  // A name in a later table hides the same name in earlier tables and in the embedded one.
  for (auto it = tables.rbegin(); it != tables.rend(); ++it)
    if (const GkResource* r = findIn(it->first, it->second, name)) return r;
  return findIn(gkEmbeddedResources, gkEmbeddedResourceCount, name);
}

}  // namespace

char* rsrcGetResource(const char* name) {
  const GkResource* r = findResource(name);
  if (!r) return nullptr;
  // Widened before adding 1 for the NUL, so that the largest unsigned size does not wrap to 0
  // where size_t is 64 bits.
  char* block = static_cast<char*>(AllocSafe(size_t(r->size) + 1, 1));
  if (r->size) std::memcpy(block, r->data, r->size);
  block[r->size] = 0;
  return block;
}

unsigned rsrcGetResourceSize(const char* name) {
  const GkResource* r = findResource(name);
  return r ? r->size : 0;
}

int32_t rsrcGetInt(const void* p) {
  // The bytes FF FF FF FE give -2.
  return p ? int32_t(gkReadBE32(static_cast<const unsigned char*>(p))) : 0;
}

const char* rsrcGotoNextLine(const char* cursor) {
  if (!cursor) return nullptr;
  while (*cursor && *cursor != '\n') ++cursor;
  // Stays on the NUL instead of stepping past it, so a loop over lines can test *cursor to end.
  return *cursor ? cursor + 1 : cursor;
}

char* rsrcGotoNextLine(char* cursor) {
  // The cast selects the const overload; without it this function would call itself.
  return const_cast<char*>(rsrcGotoNextLine(static_cast<const char*>(cursor)));
}

bool rsrcAddTable(const GkResource* table, unsigned count) {
  if (!table) return false;
  addedTables().emplace_back(table, count);
  return true;
}

void rsrcRemoveTable(const GkResource* table) {
  auto& tables = addedTables();
  for (auto it = tables.begin(); it != tables.end(); ++it)
    if (it->first == table) {
      // Drops the oldest match only, so a table added twice needs two removals.
      tables.erase(it);
      return;
    }
}
