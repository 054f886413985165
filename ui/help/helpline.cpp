// helpline.cpp -- the help line (the running tool's keys and mouse buttons
// in the corner of the view) and the contextual help window.
#include "core/above/helpline.h"

#include "core/eventmgr.h"

// Stands in for the collection of the help line's items: none is kept.
void helpBeginItems(void) {}
void helpEndItems(void) {}
bool helpHasItems(void) { return false; }
void helpFreeItems(void) {}
void helpAddItem(int, int32_t) {}

// Stands in for the help line's drawing: there is nothing to refresh.
void helpForceRefresh(void) {}

// Stands in for the slots' labels: a slot has none.
const char* helpGetSlotLabel(int) { return ""; }

// Stands in for the help line following the pointer: nothing is shown.
void helpUpdateStatus(void) {}

// Stands in for the contextual help window: it never opens.
void helpRefreshWindow(void) {}
bool helpWindowShown(void) { return false; }
int32_t helpLastRepaint(void) { return evtNow; }
void helpOpenWindow(bool) {}
void helpCloseWindow(void) {}
