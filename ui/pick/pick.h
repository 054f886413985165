// pick.h -- picking: what of the current window's scene lies under a view
// pixel.
//
// Every pick works on the shapes' last projection (the one the view's
// drawing made) and measures on the screen in pixels, |dx| + |dy|; ties
// between points, and facets, are decided by the distance to the view's eye
// in world units. There is no distance limit: the nearest candidate wins
// however far it lies from the pixel. Pixels are view pixels of the current
// window (x right, y down from the top left).
//
// The scene-wide picks first keep the shapes whose screen boxes can hold
// the nearest answer: shown shapes not outside the view and, unless Shift is
// held, not in the running tool's selection. A scene of one shape is searched
// as it is, so that a tool can pick the only shape even when it has selected
// it (a shape outside the view is still never searched).
//
// Every pick starts a new pick result (PickResult), which pickGetShape,
// pickGetPoint and pickGetPosition read until the next pick. The pointers it
// hands out point into the shapes (or into the kernel's box-face table, or
// at the result's copy of a box corner) and are valid while those shapes
// are unchanged.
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

// The last pick.
struct PickResult {
  POINT3D* point;          // the picked point; null: the shape's reference point
  float distance;          // the best distance: pixels for points and edges,
                           // world units to the eye for facets and box faces
  const int32_t* edge;     // the picked edge: two point indices
  int32_t mouseX, mouseY;  // the query pixel
  GEN3D* shape;            // the record that holds the pick
  POINT3D boxCorner;       // a copy of a picked box corner (point is then &boxCorner)
  const int32_t* facet;    // the picked face (a count, then point indices) or box face
};

// The point nearest to the pixel over the scene's shapes: true with out set
// to that point (or to the picked shape's reference point); false, out
// untouched, when the scene is empty or nothing was picked.
bool pickPoint(int32_t x, int32_t y, int flags, POINT3D* out);

// pickPoint at the window's pointer, then the first shown scene shape that is
// the picked shape or a group holding it; null when none.
GEN3D* pickShape(int flags);

// As pickShape at the pixel, over the scene and the window's shown decor
// shapes: the candidate holding the picked record, else that record.
GEN3D* pickShapeAll(int32_t x, int32_t y, int flags);

// The shape picked among the scene's shown curves, reference points
// included; null when the scene has no shown curve.
GEN3D* pickCurve(int32_t x, int32_t y);

// The point of the shape (and of its group members) nearest to the pixel.
POINT3D* pickShapePoint(GEN3D* shape, int32_t x, int32_t y);

// The selected point of the shape or group nearest to the pixel.
POINT3D* pickSelectedVertex(GEN3D* shape, int32_t x, int32_t y);

// Over the scene: the face whose screen polygon holds the pixel and whose
// centre is nearest to the eye; *shape (when not null) gets its record.
// Faces with a corner out of sight are never picked.
const int32_t* pickFacet(int32_t x, int32_t y, GEN3D** shape);

// The same within one shape or group.
const int32_t* pickShapeFacet(GEN3D* shape, int32_t x, int32_t y);

// The face of the shape's bounding box (a face of BOXtoFACES) whose screen
// polygon holds the pixel and whose centre is nearest to the eye.
const int32_t* pickBoxFace(GEN3D* shape, int32_t x, int32_t y);

// The corner of the shape's bounding box nearest to the pixel on the screen
// (a copy, kept in the pick result).
POINT3D* pickBoxCorner(GEN3D* shape, int32_t x, int32_t y);

// The edge of the shape (or of its group members) nearest to the pixel,
// measured to the foot of the perpendicular: an edge whose foot falls
// outside it is not picked (its ends are points, for pickPoint). Two point
// indices; null when none.
const int32_t* pickShapeEdge(GEN3D* shape, int32_t x, int32_t y);

// The same over the scene; *shape (when not null) gets the edge's record.
const int32_t* pickEdge(int32_t x, int32_t y, GEN3D** shape);

// The last pick: its record (null when nothing was picked), its point (null
// for a reference point or nothing), and into out the point or the picked
// record's reference point (nothing written when nothing was picked).
GEN3D* pickGetShape(void);
POINT3D* pickGetPoint(void);
void pickGetPosition(POINT3D* out);

#endif
