// colors.h -- what the core calls of the colour ramps and shade scales
// (ui/color/).
//
// Defined in ui/color/colorscales.cpp and ui/color/colorload.cpp (the
// records are the kernel's, geomkern/gk_appl.h). The core only declares
// here what it calls. Each works on the current window (gWindow) and does
// nothing without one or before its table is loaded.
#ifndef CORE_ABOVE_COLORS_H
#define CORE_ABOVE_COLORS_H

#include <cstdint>

struct GEN3D;

// 'WIND','ILUT': fills the current window's colour table from "ICONES.LUT"
// and "ORLUN.LUT" and gives it zeroed scale counts (outside every pool).
// Returns 0, or 3 when there is no current window or a table is missing or
// damaged: the error text is then set (message 5891 for "ICONES.LUT", 6147
// for "ORLUN.LUT", followed by what is wrong for a damaged table) and the
// window's table is unchanged.
int32_t devLoadColorScales(void);

// 'WIND','FLUT': frees the current window's scale counts.
void devFreeColorScales(void);

// A shape entering the scene gets the least-used scale: the first scale
// with no user, else the first with the smallest count. Its count grows by
// one; the shape's colour index becomes the scale's shade 0 and its red,
// green, blue that shade.
void devAssignShapeColor(GEN3D* shape);

// The shape leaves the scene: its colour index becomes 0 and the scale that
// held its old index, if any, loses a user.
void devReleaseShapeColor(GEN3D* shape);

// Sets every count to 0 and gives every scene shape, shown or hidden, a scale
// again; the current shape gets the select colour instead. Draws nothing.
void devResetShapeColors(void);

#endif
