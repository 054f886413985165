// drawshape_impl.h -- what the files of the shape drawing share.
#ifndef UI_DRAW_DRAWSHAPE_IMPL_H
#define UI_DRAW_DRAWSHAPE_IMPL_H

#include <cstdint>

struct GEN3D;

// Draws shape in mode with the colour c (a group's members take the
// group's). False when a navigation key cut a normal drawing short: the
// caller then draws no more of it.
bool drawShapeIn(GEN3D* shape, int32_t mode, const uint8_t c[3]);

// A light or a camera as its symbol, with its handles when they are shown.
// False as drawShapeIn.
bool drawLightOrCamera(GEN3D* shape, int32_t mode, const uint8_t c[3]);

// True when a long redraw must stop: the preference lets a redraw be cut
// short and a navigation key cut it already or waits now (which marks the
// redraw interrupted for the idle work).
bool drawRedrawCut(void);

#endif
