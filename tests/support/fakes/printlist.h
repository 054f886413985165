// printlist.h -- the fake of the print list's cell recorders
// (render/printlist.h).
#ifndef TESTS_SUPPORT_FAKES_PRINTLIST_H
#define TESTS_SUPPORT_FAKES_PRINTLIST_H

#include <cstdint>
#include <functional>

#include "geomkern/gk_types.h"

// Defines the replaceable drawing operations of the print list, which by default discard what they
// are given. The resolution query is the one member with an answer, so that layout code has a
// usable number. Jobs are handled only by pointer, which is why a forward declaration is enough.
struct PrintInfos;

struct FakePrintlist {
  std::function<void(PrintInfos*, const uint8_t*)> printAddColor = [](PrintInfos*, const uint8_t*) {};
  std::function<void(PrintInfos*, int, int, int, int)> printAddDotDotLine =
      [](PrintInfos*, int, int, int, int) {};
  std::function<void(PrintInfos*, int, int, int, int)> printAddDotLongDotLine =
      [](PrintInfos*, int, int, int, int) {};
  std::function<void(PrintInfos*, int, int, int, int)> printAddLine = [](PrintInfos*, int, int, int,
                                                                          int) {};
  std::function<void(PrintInfos*, int, int, const char*)> printAddText = [](PrintInfos*, int, int,
                                                                             const char*) {};
  // The rectangle comes by value, so a test may store it; the colour is still a pointer to the
  // caller's bytes.
  std::function<void(PrintInfos*, const uint8_t*, BOITE_2D)> printAddFillRect =
      [](PrintInfos*, const uint8_t*, BOITE_2D) {};
  // A non-zero default keeps divisions by the resolution finite: at 72 dots per inch, 144 dots
  // make 2 inches.
  std::function<float(const PrintInfos*)> printDriverDpi = [](const PrintInfos*) { return 72.0f; };
};

// The record the fake's functions forward to.
FakePrintlist& fakePrintlist();

#endif
