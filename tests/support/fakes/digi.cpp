// digi.cpp -- the fake of the digitizer: the flag, and the stylus point
// and the connection forwarded to their members.
#include "support/fakes/digi.h"

#include "io/digitizer/digi.h"
#include "support/fakes/fakes.h"

uint8_t digiDrivesPointer = 0;

namespace {

FakeDigi gFake;
const bool kRegistered = fakesRegisterReset([] {
  gFake = FakeDigi{};
  digiDrivesPointer = 0;
});

}  // namespace

FakeDigi& fakeDigi() {
  (void)kRegistered;
  return gFake;
}

void digiGetWorldPoint(POINT3D* out) {
  if (out) *out = gFake.digiGetWorldPoint();
}

bool digiConnected(void) { return gFake.digiConnected(); }
void digiOpen(void) { gFake.digiOpen(); }
void digiClose(void) { gFake.digiClose(); }
