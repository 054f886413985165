// pictures.h -- the fake of the pictures (core/above/pictures.h).
#ifndef TESTS_SUPPORT_FAKES_PICTURES_H
#define TESTS_SUPPORT_FAKES_PICTURES_H

#include <cstdint>
#include <functional>

struct Bmap;

struct FakePictures {
  std::function<bool(const char*, Bmap*)> devLoadBmap = [](const char*, Bmap*) { return false; };
  std::function<void(int, int, Bmap*, int)> devDrawBmap = [](int, int, Bmap*, int) {};
  std::function<void(Bmap*)> devFreeBmap = [](Bmap*) {};
  std::function<bool(const Bmap*, int32_t*, int32_t*)> bmapSize = [](const Bmap*, int32_t*,
                                                                     int32_t*) { return false; };
  std::function<Bmap*(int)> cursorPicture = [](int) { return nullptr; };
  std::function<Bmap*(int)> iconPicture = [](int) { return nullptr; };
  std::function<void*(int32_t*, int32_t)> devGetBmapRow24b = [](int32_t*, int32_t) -> void* {
    return nullptr;
  };
};

// The record the fake's functions forward to.
FakePictures& fakePictures();

#endif
