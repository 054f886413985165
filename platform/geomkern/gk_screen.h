// gk_screen.h -- screen-side utilities: screen rectangles, the screen bounds
// and 2D moves of projected shapes, and the screen polygon of a lasso.
//
// Pixels follow gk_view.h. A BOITE_2D (left, top, right, bottom) is taken as
// the closed rectangle left <= x <= right, top <= y <= bottom; one whose
// right is below its left (or bottom above top) is empty. Results that do
// not fit in int16 are limited to its range.
//
// The screen polygon (Make_seg_list) is module state. Lists stack: a list
// made while another is in use (a pick inside a lasso walk) is the one
// Inside_seg_list answers for until it is released, and the one below comes
// back then. Make and Release must pair. A stack that would grow past
// GK_SEG_LIST_MAX drops its oldest list (one whose caller never released it,
// such as an aborted tool's).
#ifndef GEOMKERN_GK_SCREEN_H
#define GEOMKERN_GK_SCREEN_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct GEN3D;

constexpr int32_t GK_SEG_LIST_MAX = 8;
constexpr int32_t GK_SEG_LIST_POINTS = 1 << 20;  // most points in one polygon

// ---- Screen rectangles ---------------------------------------------------------

// Moves rect by (dx, dy). Null is accepted.
void OffsetBOITE_2D(BOITE_2D* rect, int32_t dx, int32_t dy);
// Shrinks rect by d on each side (a negative d grows it). Null is accepted.
void InsetBOITE_2D(BOITE_2D* rect, int32_t d);
// True when the two rectangles meet (share at least one pixel).
bool SectBOITE_2D(BOITE_2D a, BOITE_2D b);

// ---- Projected shapes -----------------------------------------------------------
//
// These read and write the projected points that Project_GEN3D left; a
// record without projected points is skipped.

// The screen bounds of the projected points of every shape of a
// null-terminated array and of their members. False, and zeros written, when
// there is no projected point. Null outputs are skipped.
bool Limit_2D_Array(GEN3D** shapes, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2);
// The screen bounds of one projected shape and its members; the empty
// rectangle (0, 0, -1, -1) when it has no projected point.
BOITE_2D Limit_2D_GEN3D(const GEN3D* shape);
// Scales the projected points of shape and its members by s about the pixel
// (x1, y1) (truncated). A factor that is not a number changes nothing.
void Expand_2D_REP3D(GEN3D* shape, double s, int32_t x1, int32_t y1);
// Moves the projected points of shape and its members by (dx, dy).
void Move_2D_REP3D(GEN3D* shape, int32_t dx, int32_t dy);

// ---- Screen polygon -----------------------------------------------------------------

// Makes the screen polygon of n pixels given as x, y pairs (2 n int32) the
// current one. False, nothing made, for null points, a negative count or more
// than GK_SEG_LIST_POINTS points. A polygon of fewer than three points
// contains nothing.
bool Make_seg_list(const int32_t* xy, int32_t n);
// True when the pixel is inside the current polygon (even-odd rule); false
// without one.
bool Inside_seg_list(double x, double y);
// Frees the current polygon; the one made before it, if any, is current
// again. Nothing without one.
void Release_seg_list(void);
// The number of polygons made and not yet released.
int32_t gkSegListDepth(void);

#endif
