// mouse3d.cpp -- the 3D pointer: the axes, the constraint line and the
// ruler that rounds what the pointer gives.
#include "ui/mouse3d/mouse3d.h"

#include "geomkern/gk_types.h"

// Stands in for fitting the ruler: the window keeps its ruler as it is.
void mouse3dFitRuler(void) {}

// Stands in for refitting the ruler after a redraw: the ruler is kept.
void mouse3dRefitRuler(void) {}

// Stands in for pointing: the answer is the reference point itself.
POINT3D* mouse3dGetPoint(POINT3D* out, int32_t, const POINT3D* reference) {
  if (out) *out = reference ? *reference : POINT3D{0, 0, 0};
  return out;
}

// Stands in for tracking: the answer is the reference point itself.
POINT3D* mouse3dTrackPoint(POINT3D* out, int32_t mode, const POINT3D* reference) {
  return mouse3dGetPoint(out, mode, reference);
}

// The cycle that the word "basculate" steps through.
int32_t mouse3dNextConstraint(int32_t mode) {
  if (mode == 0) return 7;
  if (mode == 7) return 8;
  return 0;
}

// Stand in for the pointer's exclusive-or drawings and ruler steps: nothing
// is drawn and the ruler is kept.
void mouse3dDrawRubber(int32_t, const POINT3D*, const POINT3D*) {}
void mouse3dDrawAxisLines(int32_t, const POINT3D*) {}
void mouse3dDrawAxes(int32_t, const POINT3D*) {}
void mouse3dRulerFiner(int32_t, const POINT3D*) {}
void mouse3dRulerCoarser(int32_t, const POINT3D*) {}
