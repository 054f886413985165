// pictures.h -- what the core calls of the pictures (ui/draw/).
//
// Defined in ui/draw/: the picture record's drawing and freeing in
// ui/draw/bmap_draw.cpp, its loading and the row grab in
// ui/draw/bmap_load.cpp, the cursor and icon tables in
// ui/draw/ctxt_draw.cpp (loaded from their lists by core/appl_pictures.cpp). The core only declares here what it calls; it
// never reads a picture's fields (ui/draw/bmap.h).
#ifndef CORE_ABOVE_PICTURES_H
#define CORE_ABOVE_PICTURES_H

#include <cstdint>

struct Bmap;

// Loads the picture of that name among the program's own pictures
// ("present.icn", found in any case) into bmap, an empty record; false, its
// dib null, when there is none or it cannot be read. The core loads its
// icon and cursor tables with it; so do tools their pictures.
bool devLoadBmap(const char* name, Bmap* bmap);

// Draws the picture with its top left corner at (x, y) of the current view:
// exclusive-or (so a second drawing erases it) when flag bits 2 and 4 are
// both set (6), copied otherwise (3). Nothing without a view or a drawable
// picture.
void devDrawBmap(int x, int y, Bmap* bmap, int flags);

// Frees a picture's pixel memory (FreeSafe) and clears its dib; nothing when
// it has none. The record stays.
void devFreeBmap(Bmap* bmap);

// Row y of the current view, *width pixels from x 0, as a packed 24-bit DIB
// one pixel high whose pixels read red, green, blue: the entry of the
// plug-in table under this name. The caller owns the block (FreeSafe);
// null when the grab fails.
void* devGetBmapRow24b(int32_t* width, int32_t y);

// The picture's size in pixels; false for none.
bool bmapSize(const Bmap* picture, int32_t* width, int32_t* height);

// ---- The icon table and the cursor table ---------------------------------------------
//
// The core reads the lists at start-up (BMAP.LIS, CURSEURS.LIS) and fills
// the tables through these; the drawing keeps them (ui/draw/ctxt_draw.cpp),
// since only it knows the picture record. A table lives from its New to its
// Free: the next New, or the quit.

// The picture of an entry of the cursor table or the icon table; null for
// an entry the table lacks.
Bmap* cursorPicture(int entry);
Bmap* iconPicture(int index);

// The entries of each table (0 for none).
int iconTableCount(void);
int cursorTableCount(void);

// Frees the table held (each picture, its handle first), then makes one of
// count empty entries; none for a count of 0 or less.
void iconTableNew(int count);
void cursorTableNew(int count);

// Loads the picture of that name (devLoadBmap) into an entry of the table
// and gives it its handle (kind GK_HANDLE_BMAP), so that option texts can
// name it; a cursor entry also takes its hot spot, the picture's pixel that
// lies on the pointed position. False, the entry left empty, for an entry
// outside the table, one already loaded, or a picture that cannot be loaded.
bool iconTableLoad(int index, const char* name);
bool cursorTableLoad(int entry, const char* name, int16_t hotX, int16_t hotY);

// Frees the table: every picture, its handle first, then the entries.
void iconTableFree(void);
void cursorTableFree(void);

#endif
