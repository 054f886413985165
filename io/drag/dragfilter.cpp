// dragfilter.cpp -- which widgets take the drag under way.
#include "io/drag/dragfilter.h"

// Stands in for the drag test: no widget refuses a drag.
bool dragFilterTarget(Widget*) { return true; }
