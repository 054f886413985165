// menus.cpp -- the fake of the menu bar: each function forwards to its member.
#include "support/fakes/menus.h"

#include "core/above/menus.h"
#include "support/fakes/fakes.h"

namespace {

FakeMenus gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeMenus{}; });

}  // namespace

FakeMenus& fakeMenus() {
  (void)kRegistered;
  return gFake;
}

int menuBuild(int which) { return gFake.menuBuild(which); }
int menuDestroy(int which) { return gFake.menuDestroy(which); }
void menuToggleLang(int language) { gFake.menuToggleLang(language); }
