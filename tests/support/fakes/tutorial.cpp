// tutorial.cpp -- the fake of the tools' tutorials: each function forwards
// to its member.
#include "support/fakes/tutorial.h"

#include "support/fakes/fakes.h"
#include "ui/help/tutorial.h"

namespace {

FakeTutorial gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeTutorial{}; });

}  // namespace

FakeTutorial& fakeTutorial() {
  (void)kRegistered;
  return gFake;
}

void helpShowTutorial(int tutorial, int phase, int32_t message, int keySlot) {
  gFake.helpShowTutorial(tutorial, phase, message, keySlot);
}
