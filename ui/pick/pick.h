// pick.h -- picking: what of the current window's scene lies under a view
// pixel.
//
// Pixels are view pixels of the current window (x right, y down from the
// top left). Shapes hidden, outside the view or not in the scene are never
// picked.
#ifndef UI_PICK_PICK_H
#define UI_PICK_PICK_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct GEN3D;

// Flags of the point pick.
enum {
  PICK_REFERENCE = 1,      // the shapes' reference points count too
  PICK_BOX_CORNERS = 2,    // and the corners of their bounding boxes
  PICK_PREFER_CURVES = 4,  // on a tie a curve takes the pick
};

// The point nearest to the pixel over the scene's shapes: true with out set
// to that point (or to the picked shape's reference point); false when
// nothing was picked. The picked shape is remembered as the last pick.
bool pickPoint(int32_t x, int32_t y, int flags, POINT3D* out);

// pickPoint at the window's last mouse position, then the first shown scene
// shape that is the picked shape or a group holding it; null when none.
GEN3D* pickShape(int flags);

// The edge of the shape (or of its group members) nearest to the pixel: two
// point indices, valid until the next pick; null when none is near.
const int32_t* pickShapeEdge(GEN3D* shape, int32_t x, int32_t y);

#endif
