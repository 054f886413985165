// gk_box.cpp -- bounding boxes, their corner, edge and face tables.
#include "geomkern/gk_box.h"

#include <algorithm>
#include <cfloat>

// Boxes are plain ranges, and whether one is empty is read from those ranges by Empty_BOX rather
// than kept as a flag. Moving, scaling, growing and centring test it before doing arithmetic. An
// extent is gathered by calling Init_BOX and then adding points or boxes. The tables index corners
// in the order BOXtoPOINT3D writes them.
const int32_t BOXtoEDGES[24] = {
    0, 1, 1, 2, 2, 3, 3, 0,  // the ymin ring
    0, 4, 1, 5, 2, 6, 3, 7,  // the uprights
    4, 5, 5, 6, 6, 7, 7, 4,  // the ymax ring
};

const int32_t BOXtoFACES[30] = {
    4, 0, 4, 5, 1,  // z = zmin
    4, 1, 5, 6, 2,  // x = xmax
    4, 3, 2, 6, 7,  // z = zmax
    4, 0, 3, 7, 4,  // x = xmin
    4, 4, 7, 6, 5,  // y = ymax
    4, 0, 1, 2, 3,  // y = ymin, the bottom
};

void BOXtoPOINT3D(BOX b, POINT3D corners[8]) {
  if (!corners) return;
  const POINT3D ring[4] = {
      {b.xmin, b.ymin, b.zmin}, {b.xmax, b.ymin, b.zmin}, {b.xmax, b.ymin, b.zmax}, {b.xmin, b.ymin, b.zmax}};
  for (int i = 0; i < 4; ++i) {
    corners[i] = ring[i];
    corners[i + 4] = {ring[i].x, b.ymax, ring[i].z};
  }
}

int gkBoxFaceIndex(const int32_t* face) {
  // Faces are matched by address, not content: BOXtoFACES + 25 gives 5, but a copy of those words
  // gives -1.
  for (int i = 0; i < 6; ++i)
    if (face == BOXtoFACES + 5 * i) return i;
  return -1;
}

void Deplace_boite(BOX* box, POINT3D v) {
  if (!box || Empty_BOX(*box)) return;
  box->xmin += v.x, box->xmax += v.x;
  box->ymin += v.y, box->ymax += v.y;
  box->zmin += v.z, box->zmax += v.z;
}

namespace {

void scaleRange(float* lo, float* hi, float c, float f) {
  // Both ends are computed before either is written. Range 1 to 3 about 0 with factor -1 gives -1
  // and -3, stored as -3 to -1.
  float a = c + (*lo - c) * f, b = c + (*hi - c) * f;
  *lo = std::min(a, b);
  *hi = std::max(a, b);
}

}  // namespace

void Expand_BOX(BOX* box, POINT3D centre, POINT3D factors) {
  // An empty box must stop here, since the sorting in scaleRange would turn its inverted ranges
  // into valid ones.
  if (!box || Empty_BOX(*box)) return;
  scaleRange(&box->xmin, &box->xmax, centre.x, factors.x);
  scaleRange(&box->ymin, &box->ymax, centre.y, factors.y);
  scaleRange(&box->zmin, &box->zmax, centre.z, factors.z);
}

void Init_BOX(BOX* box) {
  if (box) *box = {FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX};
}

// Negating the <= tests, rather than testing for >, makes a NaN bound count as empty.
bool Empty_BOX(BOX b) { return !(b.xmin <= b.xmax && b.ymin <= b.ymax && b.zmin <= b.zmax); }

void Add_POINT3D_BOX(BOX* box, POINT3D p) {
  if (!box) return;
  if (Empty_BOX(*box)) {
    *box = {p.x, p.x, p.y, p.y, p.z, p.z};
    return;
  }
  box->xmin = std::min(box->xmin, p.x), box->xmax = std::max(box->xmax, p.x);
  box->ymin = std::min(box->ymin, p.y), box->ymax = std::max(box->ymax, p.y);
  box->zmin = std::min(box->zmin, p.z), box->zmax = std::max(box->zmax, p.z);
}

void Union_BOX(BOX* box, BOX other) {
  if (!box || Empty_BOX(other)) return;
  if (Empty_BOX(*box)) {
    *box = other;
    return;
  }
  Add_POINT3D_BOX(box, {other.xmin, other.ymin, other.zmin});
  Add_POINT3D_BOX(box, {other.xmax, other.ymax, other.zmax});
}

POINT3D Centre_BOX(BOX b) {
  if (Empty_BOX(b)) return {0, 0, 0};
  // Summing in double keeps two large float bounds from overflowing before the halving.
  return {float(0.5 * (double(b.xmin) + b.xmax)), float(0.5 * (double(b.ymin) + b.ymax)),
          float(0.5 * (double(b.zmin) + b.zmax))};
}
