// catalog.h -- what the core calls of the catalogue lists and the HTTP
// cache (io/catalog/).
//
// Defined in io/catalog/catlist.cpp. The core only declares here what it
// calls.
#ifndef CORE_ABOVE_CATALOG_H
#define CORE_ABOVE_CATALOG_H

// The current window's catalogue location.
void catSetLocation(const char* location);
// 'IPRF': creates the cache folder and the HTTP cache of the preferences'
// size.
void catCreateTmpDir(void);
// Quit: empties the HTTP cache.
void catFlushTmpDir(void);

#endif
