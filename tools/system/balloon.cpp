// balloon.cpp -- the message balloon tool: a text or a picture written over
// the current view until it is erased.
#include "core/above/balloon.h"

// Stands in for the balloon tool's state: no balloon is shown.
bool balloonShown(void) { return false; }
