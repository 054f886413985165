// ctxt_draw.h -- the drawing behind the context services: the program's
// cursor, the current-shape marker, the corner icon and shape highlighting
// draw on the current view through the entries installed here.
//
// The core reaches them through its hook table (core/ctxt_hooks.h); the
// program installs them at start, tests install them over the raster device.
#ifndef UI_DRAW_CTXT_DRAW_H
#define UI_DRAW_CTXT_DRAW_H

#include <cstdint>

#include "ui/draw/bmap.h"

// One entry of the cursor table: a picture and its hot spot, the pixel of
// the picture that lies on the pointed position.
struct CursorEntry {
  Bmap picture;
  int16_t hotX;
  int16_t hotY;
};

// Gives the drawing the cursor table and the icon table (held by whoever
// loaded them, at start-up; null and 0 for none). The tables must stay
// while they are given; entries outside them answer no picture.
void ctxtDrawSetTables(CursorEntry* cursors, int cursorCount, Bmap* icons, int iconCount);

// Adds the drawing entries to the context manager's hook table, keeping the
// others.
void ctxtDrawInstall(void);

// The cursor picture with its hot spot at (x, y), exclusive-or. A picture
// that is not in the cursor table (a tool's own) has its hot spot at its
// top left. Nothing for null.
void ctxtDrawCursorPicture(Bmap* picture, int x, int y);

#endif
