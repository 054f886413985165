// digitizer.cpp -- the fake of the digitizer: each function forwards to its
// member.
#include "support/fakes/digitizer.h"

#include "io/digi/digitizer.h"
#include "support/fakes/fakes.h"

namespace {

FakeDigitizer gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeDigitizer{}; });

}  // namespace

FakeDigitizer& fakeDigitizer() {
  (void)kRegistered;
  return gFake;
}

bool digiConnected(void) { return gFake.digiConnected(); }
