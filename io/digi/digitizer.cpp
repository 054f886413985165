// digitizer.cpp -- the digitizer: opening and closing the arm, its samples
// and their mapping into the world, the screen and the camera.
#include "io/digi/digitizer.h"

// Stands in for the digitizer's state: it is never connected.
bool digiConnected(void) { return false; }
