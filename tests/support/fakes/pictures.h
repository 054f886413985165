// pictures.h -- the fake of the pictures (core/above/pictures.h).
#ifndef TESTS_SUPPORT_FAKES_PICTURES_H
#define TESTS_SUPPORT_FAKES_PICTURES_H

#include <cstdint>
#include <functional>

// Defines the replaceable behaviour behind the picture functions, with defaults that let code run
// without any picture data. Loading into the tables succeeds, while loading a single bitmap fails
// and lookups find nothing. The members are independent of each other, so overriding one leaves
// the rest at their defaults.
struct Bmap;

struct FakePictures {
  std::function<bool(const char*, Bmap*)> devLoadBmap = [](const char*, Bmap*) { return false; };
  std::function<void(int, int, Bmap*, int)> devDrawBmap = [](int, int, Bmap*, int) {};
  std::function<void(Bmap*)> devFreeBmap = [](Bmap*) {};
  std::function<bool(const Bmap*, int32_t*, int32_t*)> bmapSize = [](const Bmap*, int32_t*,
                                                                     int32_t*) { return false; };
  // The lambda's nullptr is converted to Bmap* by std::function; a test that returns a picture
  // must keep it alive while callers use it.
  std::function<Bmap*(int)> cursorPicture = [](int) { return nullptr; };
  std::function<Bmap*(int)> iconPicture = [](int) { return nullptr; };
  // The tables: every picture loads unless a test says otherwise.
  std::function<void(int)> iconTableNew = [](int) {};
  std::function<void(int)> cursorTableNew = [](int) {};
  std::function<bool(int, const char*)> iconTableLoad = [](int, const char*) { return true; };
  std::function<bool(int, const char*, int16_t, int16_t)> cursorTableLoad =
      [](int, const char*, int16_t, int16_t) { return true; };
  std::function<void()> iconTableFree = [] {};
  std::function<void()> cursorTableFree = [] {};
  // Stays 0 whatever was passed to iconTableNew: after iconTableNew(5) and a successful load, the
  // count is still 0 and iconPicture still gives null.
  std::function<int()> iconTableCount = [] { return 0; };
  std::function<int()> cursorTableCount = [] { return 0; };
  std::function<void*(int32_t*, int32_t)> devGetBmapRow24b = [](int32_t*, int32_t) -> void* {
    return nullptr;
  };
};

// The record the fake's functions forward to.
FakePictures& fakePictures();

#endif
