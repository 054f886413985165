// drawing.h -- what the core calls of the device drawing layer and the
// screen feedback drawing (ui/draw/).
//
// Defined in ui/draw/: the device layer in ui/draw/dev_*.cpp, the shapes
// and the scene in ui/draw/drawshape.cpp, the cursor in
// ui/draw/ctxt_draw.cpp, the running tool's cursor in ui/draw/drawcursor.cpp, the thumbnails in ui/draw/drawthumb.cpp. The core only declares here what it calls. All of
// them draw in the current document window's view and do nothing without
// one.
#ifndef CORE_ABOVE_DRAWING_H
#define CORE_ABOVE_DRAWING_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct Bmap;
struct GEN3D;

// ---- The device drawing layer ------------------------------------------------------

// 'APPL','IGRF': the layer's start-up; nothing to do. Returns 0.
int devInit(void);

// devSelectPen on the view, then the window's colorIndex and colorRGB follow
// the index (unless it lies outside the table).
void devSetColor(int index);

// A solid rectangle of colorRGB, inverted when bits 2 and 4 of the write
// mode are both set (6, 7, ...), copied otherwise.
void devFillRect(int x, int y, int width, int height);

// The view cleared with one colour index.
void devClearView(int index);

// Text at (x, y) (its top left) of the view, in the window's colorRGB and
// write mode.
void devDrawText(int x, int y, const char* text);

// Write modes the program uses: 3 copies, 6 draws exclusive-or, so that
// feedback drawn twice disappears.
enum { DEV_MODE_COPY = 3, DEV_MODE_XOR = 6 };

// Stores the mode; lines copy when its two low bits are set (3, 7, ...), and
// exclusive-or otherwise.
void devSetWriteMode(int mode);

// A line in the current pen and write mode; its last pixel is not drawn.
void devLine(int x1, int y1, int x2, int y2);

// The outline as four lines, each ending where the next starts, so none of
// the corners is drawn twice.
void devFrameRect(int x, int y, int width, int height);

// ---- Screen feedback drawing ---------------------------------------------------------

// Draws a shape (groups member by member, lights and cameras as their
// symbols) from its last projection: mode 1 in its colour scale shaded by
// depth, cut short by a navigation key; 2 in the current pen and write mode
// (erasing with colour 0); 3 at most about 300 edges in white; 4 at most
// about 300 edges shaded; any other mode its point marks only.
void drawShape(GEN3D* shape, int32_t mode);

// A picture of rect's size (left, top, right, bottom; moved to the origin)
// of the shown shapes among the first count of the list, groups drawn
// member by member, lights and cameras as their symbols, drawn offscreen in
// mode with colour index colour (devBeginOffscreen). With clear the picture
// is filled with colour 0 first. With fit the view's eye moves back until
// every shape is seen and their projection is scaled and centred into the
// rect less a pixel each side, the point squares smaller when it shrinks
// (unless all the shapes show as one pixel or none, when nothing is
// fitted); the view and every shape's projection are as before afterwards.
// Shows progress ("Make preview...") while a tool runs. Null when the
// offscreen drawing cannot start. The caller owns the picture (devFreeBmap,
// then Free).
Bmap* drawShapesPicture(GEN3D** shapes, int count, BOITE_2D rect, int mode, int colour,
                        bool clear, bool fit);

// The window redraw: the shown decor and scene shapes projected and drawn
// in mode 1; once a navigation key has cut it short, boxes for the rest.
void drawSceneShapes(void);

// A cursor picture exclusive-or with its hot spot at (x, y). A picture that
// is not in the cursor table (a tool's own) has its hot spot at its top
// left. Nothing for null.
void drawCursorAt(Bmap* picture, int x, int y);

// The running tool's cursor (the target context's during a tool call, else
// the top context's) becomes entry index of the cursor table, none for -1.
// Outside a tool call the program's cursor is erased first and drawn again
// after; during one the new cursor shows at its next drawing. Nothing
// without a current window, for an index outside -1 to 19, or for an entry
// the loaded table lacks.
void drawSetToolCursor(int index);

// The same with an explicit picture (one the context held before, or
// null), and with or without a current window.
void drawSetToolCursorEntry(Bmap* entry);

#endif
