// printlist.cpp -- the fake of the print list's cell recorders: each
// function forwards to its member.
#include "support/fakes/printlist.h"

#include "render/printlist.h"
#include "support/fakes/fakes.h"

namespace {

// Sends the print list's drawing calls to one record of callables, so a test can capture what
// would be printed. Coordinates, text and colours arrive as the caller gave them, with no scaling
// or clipping on the way. Nothing is stored here; a test that wants the sequence must append to
// its own list from the members it sets.
FakePrintlist gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakePrintlist{}; });

}  // namespace

FakePrintlist& fakePrintlist() {
  (void)kRegistered;
  return gFake;
}

// The array parameter is really a pointer, so a member that records colours must copy the three
// bytes rather than keep rgb.
void printAddColor(PrintInfos* job, const uint8_t rgb[3]) { gFake.printAddColor(job, rgb); }
void printAddDotDotLine(PrintInfos* job, int x1, int y1, int x2, int y2) {
  gFake.printAddDotDotLine(job, x1, y1, x2, y2);
}
void printAddDotLongDotLine(PrintInfos* job, int x1, int y1, int x2, int y2) {
  gFake.printAddDotLongDotLine(job, x1, y1, x2, y2);
}
void printAddLine(PrintInfos* job, int x1, int y1, int x2, int y2) {
  gFake.printAddLine(job, x1, y1, x2, y2);
}
void printAddText(PrintInfos* job, int x, int y, const char* text) { gFake.printAddText(job, x, y, text); }
void printAddFillRect(PrintInfos* job, const uint8_t rgb[3], BOITE_2D rect) {
  gFake.printAddFillRect(job, rgb, rect);
}
float printDriverDpi(const PrintInfos* job) { return gFake.printDriverDpi(job); }
