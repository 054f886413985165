// appl_plugins.cpp -- the plug-ins folder: library plug-ins at 'IIOF',
// script tools at 'IEXT', then the saved tool settings and the ids of the
// tools the context manager starts by itself.
#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/toolreg.h"
#include "uibase/uibase.h"

// Stand-in for loading the plug-in libraries: none is loaded yet.
void applLoadPlugins(void) {}

// The script tools of the plug-ins folder are not read yet (stand-in); the
// saved settings of import/export tools and print drivers are applied and the
// ids of the root and alert tools remembered. A damaged settings file leaves
// the defaults (its reader sets the error text) and start-up goes on.
int applLoadScriptTools(void) {
  extLoadIOToolConfig();
  extLoadDriverConfig();
  mainToolId = extFindToolId(gToolNames[UI_SLOT_ROOT]);
  alertToolId = extFindToolId(gToolNames[UI_SLOT_BREAK]);
  return EVT_DONE;
}
