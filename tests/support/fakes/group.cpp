// group.cpp -- the counting fake of the group tool's services.
#include "support/fakes/group.h"

#include "core/above/group.h"
#include "support/fakes/fakes.h"

namespace {

FakeGroup gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeGroup{}; });

}  // namespace

FakeGroup& fakeGroup() {
  (void)kRegistered;
  return gFake;
}

void groupGooutEmpty(void) { ++gFake.gooutEmpty; }
