// dragfilter.cpp -- which widgets take the drag under way.
#include "io/drag/dragfilter.h"

// Stands in for the drag test: no widget refuses a drag.
bool dragFilterTarget(Widget*) { return true; }

// Stands in for reading the drag's values: no drag ever runs.
bool dragMatch(int, const char*, void*) { return false; }
