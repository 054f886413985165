// printlist.h -- the print display list's cell recorders, for the drawing
// routines that know about printing.
//
// While a print job runs (the interface library's printInfos is set), such
// a routine appends cells to the job's list instead of drawing on the
// screen. Coordinates are in the job's pixels (the view's, scaled by the
// driver later); line ends are kept in 16 bits. The job itself, its start,
// its end and the shape cells are in core/above/print.h.
#ifndef RENDER_PRINTLIST_H
#define RENDER_PRINTLIST_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct PrintInfos;

// A colour cell: the colour the following lines and texts take.
void printAddColor(PrintInfos* job, const uint8_t rgb[3]);
// Line cells: dotted, dot-long-dot and solid.
void printAddDotDotLine(PrintInfos* job, int x1, int y1, int x2, int y2);
void printAddDotLongDotLine(PrintInfos* job, int x1, int y1, int x2, int y2);
void printAddLine(PrintInfos* job, int x1, int y1, int x2, int y2);
// A text cell holding its own copy of text, its top left at (x, y).
void printAddText(PrintInfos* job, int x, int y, const char* text);
// A filled rectangle of its own colour (left, top, right, bottom).
void printAddFillRect(PrintInfos* job, const uint8_t rgb[3], BOITE_2D rect);

// The resolution of the job's print driver, in dots per inch; 72 (one dot
// a view pixel) when the driver gives none.
float printDriverDpi(const PrintInfos* job);

#endif
