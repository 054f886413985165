// drawshape_impl.h -- what the files of the shape drawing share.
#ifndef UI_DRAW_DRAWSHAPE_IMPL_H
#define UI_DRAW_DRAWSHAPE_IMPL_H

#include <cstdint>

struct GEN3D;
struct PROJ3D;

// The colour table entry whose colour dims a shape under its control points
// or a symbol under its handles.
constexpr int DRAW_DIM_ENTRY = 3;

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

// The line of edge a-b of s (two of its point indices) in the current pen:
// clipped to the view when the shape crosses its limits, straight between
// the projected points otherwise.
void drawEdgeLine(const GEN3D* s, int32_t a, int32_t b);

// Selects the colour index of the point squares, except in feedback mode
// with colour index 0, where a shade pen's colour is kept.
void drawSquareColour(int32_t mode, int index);

// A filled square of drawMarkerSize centred on p.
void drawPointSquare(const PROJ3D& p);

// A new open three-point curve through a light's or camera's position, aim
// and aperture point, with edges 0-1 and 1-2 and the points selected where
// the handle bytes have bit 1. The caller frees it.
GEN3D* drawHandleShape(const GEN3D* s);

#endif
