// pick_impl.h -- the steps the picks share: the screen-box filter, the
// point search in one shape, and the pick result itself.
#ifndef UI_PICK_PICK_IMPL_H
#define UI_PICK_PICK_IMPL_H

#include <cstdint>
#include <vector>

#include "ui/pick/pick.h"

// Starts a new pick at the pixel: nothing picked, the distance the largest
// float.
void pickReset(int32_t x, int32_t y);

// The pick result as the last pick left it.
const PickResult& pickResult(void);

// The two |dx| + |dy| distances from the pixel to the screen box (x1, y1) -
// (x2, y2): to its nearest and to its farthest side or corner. Returns the
// region code (px < x1) * 8 + (px > x2) * 4 + (py < y1) + (py > y2) * 2; 0
// (inside, the edges included) gives near 0 and far 32000.
int pickBoxDistances(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py,
                     int32_t* near, int32_t* far);

// The shapes of the list worth searching for the pick result's pixel, in
// search order: those crossing the view's limits or holding selected points
// first, then the others by the near distance of their screen boxes, as
// long as that is not above the smallest far distance of those already
// taken. A list of one shape comes back as it is.
std::vector<GEN3D*> pickCandidates(const std::vector<GEN3D*>& shapes);

// The point search in one shape and its members, into the pick result
// (flags as for pickPoint).
void pickInShape(GEN3D* shape, int flags);

#endif
