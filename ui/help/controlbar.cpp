// controlbar.cpp -- the control bar: the permanent widgets that mirror the
// running tool's help line.
#include "core/above/helpline.h"

// Stands in for the control bar: no widget is made.
void helpInitControlBar(void) {}
