// gk_rsrc.h -- the program's data resources (catalogues, lists, colour
// tables, dialog specifications) and helpers to walk their text.
//
// The resources are compiled into the program from resources/ at build time
// (see resources/embed); tests read exactly the same bytes.
#ifndef GEOMKERN_GK_RSRC_H
#define GEOMKERN_GK_RSRC_H

#include <cstddef>
#include <cstdint>

// One embedded resource: its name (compared without case), its bytes and
// their count. The bytes are followed by a NUL that the size does not count.
struct GkResource {
  const char* name;
  const unsigned char* data;
  unsigned size;
};

// The table the build generates; ends with a null entry.
extern const GkResource gkEmbeddedResources[];
extern const unsigned gkEmbeddedResourceCount;

// Returns a new block (free it with FreeSafe) holding the bytes of the named
// resource followed by a NUL, or null when there is no such resource.
char* rsrcGetResource(const char* name);

// The size in bytes of the named resource (without the NUL); 0 when there is
// no such resource.
unsigned rsrcGetResourceSize(const char* name);

// The big-endian int32 at p (no alignment needed).
int32_t rsrcGetInt(const void* p);

// The start of the line after the one cursor is in (past its CR LF or LF),
// or the terminating NUL when it is the last line; null for null.
const char* rsrcGotoNextLine(const char* cursor);
char* rsrcGotoNextLine(char* cursor);

// Adds a table of count resources that is searched before the embedded one
// (the latest added first), for tests and plug-ins. The table must outlive
// its use or be removed; entries with a null name are skipped. False for a
// null table.
bool rsrcAddTable(const GkResource* table, unsigned count);

// Removes a table added by rsrcAddTable; nothing when it was not added.
void rsrcRemoveTable(const GkResource* table);

#endif
