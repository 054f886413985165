// widgetplace.cpp -- the fake of the widget placement: each function forwards to its member.
#include "support/fakes/widgetplace.h"

#include "core/above/widgetplace.h"
#include "support/fakes/fakes.h"

namespace {

FakeWidgetplace gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeWidgetplace{}; });

}  // namespace

FakeWidgetplace& fakeWidgetplace() {
  (void)kRegistered;
  return gFake;
}

Widget* widgetFindAt(int kindMask, const intptr_t* port) {
  return gFake.widgetFindAt(kindMask, port);
}
