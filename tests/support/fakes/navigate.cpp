// navigate.cpp -- the recording fake of the view navigation.
#include "support/fakes/navigate.h"

#include "core/above/navigate.h"
#include "support/fakes/fakes.h"

namespace {

FakeNavigate gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeNavigate{}; });

}  // namespace

FakeNavigate& fakeNavigate() {
  (void)kRegistered;
  return gFake;
}

void winNavigateView(Widget*, char*, int32_t value) { gFake.drags.push_back(value); }
