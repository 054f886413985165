// mouse3d.cpp -- the fake of the 3D pointer: each function forwards to its member.
#include "support/fakes/mouse3d.h"

#include "ui/mouse3d/mouse3d.h"
#include "support/fakes/fakes.h"

namespace {

// Turns calls on the 3D pointer into calls of replaceable members in one static record. The two
// point functions also convert, since their members return a POINT3D by value while callers
// receive it through an out pointer. A reference from fakeMouse3d() stays valid across a reset,
// because the record is overwritten in place.
FakeMouse3d gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeMouse3d{}; });

}  // namespace

FakeMouse3d& fakeMouse3d() {
  (void)kRegistered;
  return gFake;
}

void mouse3dFitRuler(void) { gFake.mouse3dFitRuler(); }
void mouse3dRefitRuler(void) { gFake.mouse3dRefitRuler(); }
POINT3D* mouse3dGetPoint(POINT3D* out, int32_t mode, const POINT3D* reference) {
  POINT3D p = gFake.mouse3dGetPoint(mode, reference);
  // The member has run by now, so a null out skips only the copy. By default a reference of (1, 2,
  // 3) is copied to out, and a null reference gives (0, 0, 0).
  if (out) *out = p;
  return out;
}
POINT3D* mouse3dTrackPoint(POINT3D* out, int32_t mode, const POINT3D* reference) {
  POINT3D p = gFake.mouse3dTrackPoint(mode, reference);
  if (out) *out = p;
  return out;
}
// The default cycles 0, 7, 8 and back to 0.
int32_t mouse3dNextConstraint(int32_t mode) { return gFake.mouse3dNextConstraint(mode); }
void mouse3dDrawRubber(int32_t mode, const POINT3D* reference, const POINT3D* current) {
  gFake.mouse3dDrawRubber(mode, reference, current);
}
void mouse3dDrawAxisLines(int32_t mode, const POINT3D* point) { gFake.mouse3dDrawAxisLines(mode, point); }
void mouse3dDrawAxes(int32_t mode, const POINT3D* point) { gFake.mouse3dDrawAxes(mode, point); }
void mouse3dRulerFiner(int32_t mode, const POINT3D* point) { gFake.mouse3dRulerFiner(mode, point); }
void mouse3dRulerCoarser(int32_t mode, const POINT3D* point) { gFake.mouse3dRulerCoarser(mode, point); }
