// bmap_handle.h -- the handles by which option texts name pictures
// ("-bmap @12"), from the kernel's table of live records.
//
// A picture record gets its handle the first time one is asked for it and
// keeps it for its life; whoever frees the record releases the handle
// first, so a text that names a freed picture names nothing.
#ifndef UI_DRAW_BMAP_HANDLE_H
#define UI_DRAW_BMAP_HANDLE_H

#include <cstdint>

struct Bmap;

// The picture's handle (kind GK_HANDLE_BMAP), given at the first call; 0 for
// null, or when the table has no handle left to give.
int32_t bmapGetHandle(Bmap* picture);

// The picture's live handle, or 0 when it has none (none is given).
int32_t bmapFindHandle(const Bmap* picture);

// Ends the picture's handle; nothing for a picture that has none.
void bmapReleaseHandle(Bmap* picture);

#endif
