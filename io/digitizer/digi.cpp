// digi.cpp -- the digitizer arm: its state, calibration and mapping.
#include "io/digitizer/digi.h"

// Stands in for the flag of the Draw mode: the digitizer never drives the
// pointer.
uint8_t digiDrivesPointer = 0;

// Stands in for the stylus point: the world origin.
void digiGetWorldPoint(POINT3D* out) {
  if (out) *out = POINT3D{0, 0, 0};
}

// Stands in for the digitizer's state: it is never connected.
bool digiConnected(void) { return false; }

// Stand in for the arm's port: it never opens, so there is nothing to close.
void digiOpen(void) {}
void digiClose(void) {}
