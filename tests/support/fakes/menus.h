// menus.h -- the fake of the menu bar (core/above/menus.h).
#ifndef TESTS_SUPPORT_FAKES_MENUS_H
#define TESTS_SUPPORT_FAKES_MENUS_H

#include <functional>

struct FakeMenus {
  std::function<int(int)> menuBuild = [](int) { return 0; };
  std::function<int(int)> menuDestroy = [](int) { return 0; };
  std::function<void(int)> menuToggleLang = [](int) {};
};

// The record the fake's functions forward to.
FakeMenus& fakeMenus();

#endif
