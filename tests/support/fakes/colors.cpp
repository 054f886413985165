// colors.cpp -- the fake of the colour ramps and shade scales: each function forwards to its
// member.
#include "support/fakes/colors.h"

#include "core/above/colors.h"
#include "ui/color/colorscales.h"
#include "support/fakes/fakes.h"

namespace {

FakeColors gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeColors{}; });

}  // namespace

FakeColors& fakeColors() {
  (void)kRegistered;
  return gFake;
}

int32_t devLoadColorScales(void) { return gFake.devLoadColorScales(); }
void devFreeColorScales(void) { gFake.devFreeColorScales(); }
void devAssignShapeColor(GEN3D* shape) { gFake.devAssignShapeColor(shape); }
void devReleaseShapeColor(GEN3D* shape) { gFake.devReleaseShapeColor(shape); }
void devResetShapeColors(void) { gFake.devResetShapeColors(); }
void devSetGroupColor(GEN3D* shape, const uint8_t rgb[3]) { gFake.devSetGroupColor(shape, rgb); }
