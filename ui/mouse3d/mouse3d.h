// mouse3d.h -- the 3D pointer as the other modules of the user interface
// and the tools call it (what the core calls is in core/above/mouse3d.h).
//
// The pointer works on the current window: its last mouse pixel (mouseX,
// mouseY, which the context manager keeps from the event source), its
// constraint line, its axis shapes and its ruler (tickStep, unitStep,
// tickIndex, unitIndex), in the current view. Axis codes are 1 X, 2 Y, 3 Z.
#ifndef UI_MOUSE3D_MOUSE3D_H
#define UI_MOUSE3D_MOUSE3D_H

#include <cstdint>

#include "core/above/mouse3d.h"

// After a redraw of the scene: the ruler fitted again when the view's scale
// has moved past its limits, keeping a finer unit the user chose.
void mouse3dRefitRuler(void);

// The world axis of a constraint mode: the view's second axis for 7, its
// first axis for any other mode but 0; 0 for mode 0.
int32_t mouse3dConstraintAxis(int32_t mode);

// The slope of a screen line that is vertical; its intercept is then the
// line's x.
constexpr double MOUSE3D_VERTICAL = -32000;

// Projects a and b, keeps them in the window as its constraint line and
// sets constraintOn; gives the screen line through the two pixels, y =
// slope x + intercept, or the vertical slope and the pixels' x.
void mouse3dSetConstraintLine(const POINT3D* a, const POINT3D* b, double* slope, double* intercept);
void mouse3dClearConstraintLine(void);

// Moves the pixel (x, y) onto the screen line, inside the view where the
// line crosses it. A line of slope 0 (or nearly) lying above or below the
// view takes the pixel's x: its y goes onto the line.
void clampToScreenLine(double slope, double intercept, int32_t* x, int32_t* y);

// A cross of 5 pixels each way around the projected point, in XOR and
// colour 18.
void mouse3dDrawCross(const POINT3D* point);

#endif
