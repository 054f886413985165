// catalog.h -- what the core and the menu bar call of the catalogue lists
// and the HTTP cache (io/catalog/).
//
// Defined in io/catalog/catlist.cpp. Only what is called is declared here.
#ifndef CORE_ABOVE_CATALOG_H
#define CORE_ABOVE_CATALOG_H

#include <cstddef>

struct Document;
struct URLParts;

// The current window's catalogue location.
void catSetLocation(const char* location);

// Fetches an "http" document through the cache: the document (the caller
// writes its body out and destroys it with DestroyDocument), or null when
// nothing was fetched. flags: 0.
Document* catFetchURL(const URLParts* parts, int flags);
// The temporary file a download is written to (program form), at most size
// bytes, always terminated.
void catGetTmpFileName(char* buffer, size_t size);
// Called at the end of every open from the File menu and Import.
void catDownloadDone(void);
// 'IPRF': creates the cache folder and the HTTP cache of the preferences'
// size.
void catCreateTmpDir(void);
// Quit: empties the HTTP cache.
void catFlushTmpDir(void);

struct Bmap;

// The lists of the Macros list and Tutorial menus. catGetMacroList: the
// number of macros of the macro folder, with new arrays of that many names,
// paths and pictures (a picture may be null); catGetHelpList: the number of
// help scripts of the help folder, with their titles and paths. Every array
// and text is a block of AllocSafe the caller frees with FreeSafe, a
// picture a record the caller frees with devFreeBmap and FreeSafe; each
// array is null when the count is 0.
int catGetMacroList(char*** names, char*** paths, Bmap*** pictures);
int catGetHelpList(char*** titles, char*** paths);

#endif
