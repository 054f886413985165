// controlbar.cpp -- the control bar: the permanent widgets that mirror the
// running tool's help line.
#include "core/above/helpline.h"
#include "ui/help/help.h"

// Stands in for the control bar: no widget is made; only its start-up
// reset of the help window (which sets the slots the window shows) is done.
void helpInitControlBar(void) { helpResetWindow(); }
