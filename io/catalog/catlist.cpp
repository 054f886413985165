// catlist.cpp -- the catalogue lists and the HTTP cache.
#include "core/above/catalog.h"

// Stands in for the window's catalogue location: it is not kept.
void catSetLocation(const char*) {}

// Stands in for the cache's fetch: nothing is ever fetched.
Document* catFetchURL(const URLParts*, int) { return nullptr; }

// Stands in for the cache's temporary file: an empty name.
void catGetTmpFileName(char* buffer, size_t size) {
  if (buffer && size) buffer[0] = 0;
}

// Stands in for the catalogue's hook after an open: nothing to do yet.
void catDownloadDone(void) {}

// Stands in for the HTTP cache: none is made or emptied.
void catCreateTmpDir(void) {}
void catFlushTmpDir(void) {}

// Stand-ins for the lists of the macro and help folders: both are empty.
int catGetMacroList(char*** names, char*** paths, Bmap*** pictures) {
  if (names) *names = nullptr;
  if (paths) *paths = nullptr;
  if (pictures) *pictures = nullptr;
  return 0;
}

int catGetHelpList(char*** titles, char*** paths) {
  if (titles) *titles = nullptr;
  if (paths) *paths = nullptr;
  return 0;
}
