// catalog.h -- what the core, the menu bar and the tools call of the
// catalogue lists, the HTTP cache and the thumbnails beside files (io/).
//
// Defined in io/catalog/catlist.cpp and, for the thumbnails, in
// io/thumbnail.cpp. Only what is called is declared here.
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

// ---- Thumbnails ----------------------------------------------------------------
//
// A file base.ext has its thumbnail in base.2D of the same folder, a BMP
// file: the file tool writes one for every scene it saves, the catalogue
// browser and the material editor read, rename and delete them with the
// files they belong to. Paths are in the program's form.

// The longest path, less its extension, that a sidecar name is made from
// (the name is built in 256 bytes).
constexpr int CAT_THUMB_BASE_MAX = 252;

// The sidecar name of path into out (outSize bytes): path cut where its
// extension starts, then ".2D". False, out empty, when the path less its
// extension holds more than CAT_THUMB_BASE_MAX bytes or out is too small.
bool catThumbnailName(const char* path, char* out, int outSize);

// Writes picture as the sidecar of path (safely: a good sidecar is never
// left half written). False when the name does not fit or the write fails.
bool catWriteThumbnail(const Bmap* picture, const char* path);

// Renames the sidecar of fromPath to the sidecar name of toPath; true on
// success.
bool catRenameThumbnail(const char* fromPath, const char* toPath);

// Deletes the sidecar of path; true when it was deleted.
bool catDeleteThumbnail(const char* path);

// The base name followed by ".x", in a buffer shared by every call; null
// when the two do not fit in 256 bytes.
const char* catSceneFileName(const char* base);

#endif
