// appl_widgets.cpp -- the permanent widgets and the default key bindings,
// made at 'IWID'.
#include "core/applmgr.h"
#include "core/eventmgr.h"

// Stand-in for the permanent widgets and default bindings: the widgets are
// not built yet.
int applInitWidgets(void) { return EVT_DONE; }
