// balloon.cpp -- the fake of the message balloon tool: each function forwards to its member.
#include "support/fakes/balloon.h"

#include "core/above/balloon.h"
#include "support/fakes/fakes.h"

namespace {

FakeBalloon gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeBalloon{}; });

}  // namespace

FakeBalloon& fakeBalloon() {
  (void)kRegistered;
  return gFake;
}

bool balloonShown(void) { return gFake.balloonShown(); }
