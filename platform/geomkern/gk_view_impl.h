// gk_view_impl.h -- what the view modules share among themselves (private
// to geomkern): the projector, a view's constants for the projection of many
// points, and the clipping functions of the view's volume.
#ifndef GEOMKERN_GK_VIEW_IMPL_H
#define GEOMKERN_GK_VIEW_IMPL_H

#include <cstdint>

#include "geomkern/gk_dvec.h"
#include "geomkern/gk_view.h"

// The projection of one view, taken from its fields once. View coordinates
// are x = row[0].P - off[0], y = row[1].P - off[1], depth = row[2].P - off[2];
// the pixel is (cx + k x / depth, cy + k y / depth) in perspective, with
// depth limited below by near, and (cx + k x, cy + k y) in a parallel view;
// k = scale / den, den being the angle in perspective and angle x distance
// in a parallel view.
struct GkProjector {
  bool persp;
  const double (*row)[3];
  const double* off;
  double cx, cy, scale, den, k;
  double near;    // perspective only
  double w, h;    // viewport size
};

inline GkProjector gkProjectorOf(const view* v) {
  GkProjector p;
  p.persp = v->perspective != 0;
  p.row = p.persp ? v->rot : v->axes;
  p.off = v->originOffset[p.persp ? 1 : 0];
  // Init_view keeps angle and distance positive; a caller that wrote a bad
  // angle without it gets pixels at the limit, never a fault.
  double angle = v->angle, dist = v->distance;
  p.cx = v->centreX + v->offsetX + v->scroll[0];
  p.cy = v->centreY + v->offsetY + v->scroll[1];
  p.scale = v->pixelScale;
  p.den = p.persp ? angle : angle * dist;
  p.k = p.scale / p.den;
  p.near = GK_VIEW_NEAR * angle * dist;
  p.w = v->width;
  p.h = v->height;
  return p;
}

inline gkd::V3 gkViewCoords(const GkProjector& p, double x, double y, double z) {
  return {p.row[0][0] * x + p.row[0][1] * y + p.row[0][2] * z - p.off[0],
          p.row[1][0] * x + p.row[1][1] * y + p.row[1][2] * z - p.off[1],
          p.row[2][0] * x + p.row[2][1] * y + p.row[2][2] * z - p.off[2]};
}

// The float pixel of view coordinates.
inline void gkViewPixel(const GkProjector& p, gkd::V3 c, double* px, double* py) {
  double k = p.persp ? p.k / (c.z > p.near ? c.z : p.near) : p.k;
  *px = p.cx + k * c.x;
  *py = p.cy + k * c.y;
}

// A float pixel as an integer: limited to +-GK_PIXEL_LIMIT (not a number
// counts as the lower limit), then truncated toward zero.
inline int32_t gkPixelOf(double v) {
  if (!(v > -GK_PIXEL_LIMIT)) return -int32_t(GK_PIXEL_LIMIT);
  if (v > GK_PIXEL_LIMIT) return int32_t(GK_PIXEL_LIMIT);
  return int32_t(v);
}

// The clipping functions of the view's volume at view coordinates c: each
// is at least 0 inside (left, right, top, bottom, and near in perspective).
// They are linear in c, so a segment is clipped by interpolating them.
constexpr int GK_CLIP_PLANES = 5;
int gkClipValues(const GkProjector& p, gkd::V3 c, double g[GK_CLIP_PLANES]);

// The outcode of c: bit i set when clipping function i is negative. For a
// point in front of the near distance (or any point of a parallel view) the
// side tests are the pixel's place in the viewport.
inline unsigned gkOutcode(const GkProjector& p, gkd::V3 c, double px, double py) {
  if (p.persp && !(c.z >= p.near)) {
    double g[GK_CLIP_PLANES];
    int n = gkClipValues(p, c, g);
    unsigned code = 0;
    for (int i = 0; i < n; i++)
      if (!(g[i] >= 0)) code |= 1u << i;
    return code;
  }
  return (px >= 0 ? 0u : 1u) | (px <= p.w ? 0u : 2u) | (py >= 0 ? 0u : 4u) | (py <= p.h ? 0u : 8u);
}

// The world direction of the view's right and down screen axes and its
// forward direction (the snapped axes in a parallel view).
void gkViewScreenAxes(const view* v, gkd::V3* right, gkd::V3* down, gkd::V3* forward);

// Fills v with the default view (front, perspective, 640 x 480) and
// initialises it.
void gkViewDefault(view* v);

// Recomputes the derived fields of v (Init_view on any view record).
void gkViewInit(view* v);

#endif
