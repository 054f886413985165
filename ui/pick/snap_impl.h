// snap_impl.h -- snapping's state and its plane geometry: the guide set,
// crossings and feet, for the snapping's own tests.
#ifndef UI_PICK_SNAP_IMPL_H
#define UI_PICK_SNAP_IMPL_H

#include <cstdint>

#include "geomkern/gk_types.h"

// Kinds of guide lines, also the bits of the title strip's pictures.
enum : int32_t {
  SNAP_PERPENDICULAR = 1,
  SNAP_THROUGH_TWO = 2,  // through two remembered points, or parallel to such a line
  SNAP_EDGE_CROSSING = 4,
  SNAP_ALONG_SECOND = 16,
  SNAP_ALONG_FIRST = 32,
};

constexpr int SNAP_MAX_POINTS = 3;
constexpr int SNAP_MAX_GUIDES = 27;

// What the snapping keeps between calls while Shift is held.
struct SnapState {
  int32_t count;                       // remembered points, 0 to 3
  int32_t markKind;                    // 0 none, 1 the segment guideA-guideB, 2 a diamond at guideA
  int32_t stripBits;                   // the kinds behind the last answer
  POINT3D guideA, guideB;
  POINT3D remembered[SNAP_MAX_POINTS];
  int32_t candidateCount;              // of the last call
  POINT3D candidates[SNAP_MAX_POINTS];
};

const SnapState& snapState(void);

// One guide line: from a through b.
struct SnapGuide {
  POINT3D a, b;
  int32_t kind;
};

// The guide set of the points (the reference first when there is one, then
// the remembered points), in the working plane: 7 lines for two points, 27
// for three, none otherwise. Returns how many.
int snapBuildGuides(const POINT3D* points, int count, SnapGuide out[SNAP_MAX_GUIDES]);

// The crossing of the lines a1-b1 and a2-b2 in the working plane, its depth
// coordinate taken from depthOf; false when their directions' determinant
// is below 0.0001 in absolute value.
bool snapCrossing(const POINT3D& a1, const POINT3D& b1, const POINT3D& a2, const POINT3D& b2,
                  const POINT3D& depthOf, POINT3D* out);

#endif
