// catlist.cpp -- the catalogue lists and the HTTP cache.
#include "core/above/catalog.h"

// Stands in for the window's catalogue location: it is not kept.
void catSetLocation(const char*) {}

// Stands in for the HTTP cache: none is made or emptied.
void catCreateTmpDir(void) {}
void catFlushTmpDir(void) {}
