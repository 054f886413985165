// ctxt_draw.h -- the drawing behind the context services: the program's
// cursor, the current-shape marker, the corner icon and shape highlighting
// draw on the current view through the cursor table and the icon table
// kept here.
//
// The core calls drawCursorAt, cursorPicture, iconPicture, bmapSize and the
// tables' loading by name (core/above/drawing.h, core/above/pictures.h).
#ifndef UI_DRAW_CTXT_DRAW_H
#define UI_DRAW_CTXT_DRAW_H

#include <cstdint>

#include "core/above/drawing.h"
#include "core/above/pictures.h"
#include "ui/draw/bmap.h"

// One entry of the cursor table: a picture and its hot spot, the pixel of
// the picture that lies on the pointed position.
struct CursorEntry {
  Bmap picture;
  int16_t hotX;
  int16_t hotY;
};

// Gives the drawing a cursor table and an icon table that the caller holds
// (tests; null and 0 for none), in place of the ones held, which are freed
// (iconTableFree, cursorTableFree). The tables must stay while they are
// given; entries outside them answer no picture. The program's own tables
// are loaded at start-up (iconTableNew, iconTableLoad and the cursor ones,
// core/above/pictures.h).
void ctxtDrawSetTables(CursorEntry* cursors, int cursorCount, Bmap* icons, int iconCount);

// The hot spot of an entry of the cursor table; false for an entry the
// table lacks.
bool cursorHotSpot(int entry, int16_t* hotX, int16_t* hotY);

#endif
