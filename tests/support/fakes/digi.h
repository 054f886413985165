// digi.h -- the fake of the digitizer as the 3D pointer reads it
// (io/digitizer/digi.h): the flag is the fake's own variable, the stylus
// point and whether it is connected its members.
#ifndef TESTS_SUPPORT_FAKES_DIGI_H
#define TESTS_SUPPORT_FAKES_DIGI_H

#include <functional>

#include "geomkern/gk_types.h"

struct FakeDigi {
  std::function<POINT3D()> digiGetWorldPoint = []() { return POINT3D{0, 0, 0}; };
  std::function<bool()> digiConnected = []() { return false; };
  std::function<void()> digiOpen = []() {};
  std::function<void()> digiClose = []() {};
};

// The record the fake's functions forward to; the reset also clears
// digiDrivesPointer.
FakeDigi& fakeDigi();

#endif
