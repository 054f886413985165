// appl_tools.cpp -- the built-in tools' start-up: the icon and cursor
// tables, the registration of every built-in tool, the native scene file
// tool and the main interpreter.
#include "core/applmgr.h"
#include "core/breaktool.h"
#include "core/eventmgr.h"
#include "core/roottool.h"
#include "core/toolreg.h"
#include "geomkern/gk_msg.h"
#include "uibase/uibase.h"

namespace {

// Tool-name slots of the interface library.
constexpr int kSlotBye = 49;

}  // namespace

// Stand-in for the icon table from BMAP.LIS: no picture is loaded yet.
int applLoadIcons(void) { return EVT_DONE; }

// Stand-in for the cursor table from CURSEURS.LIS: no picture is loaded yet.
int applLoadCursors(void) { return EVT_DONE; }

// Stand-in for the built-in tool table: creates the registry and registers
// the tools built so far, by slot.
int applRegisterTools(void) {
  extInitTables();
  rootToolRegister();  // first: the root tool has id 0
  breakToolRegister();
  extAddTool(gToolNames[kSlotBye], toolBye, EXT_KIND_PALETTE, nullptr, msgId(5, MSG_CAT_ORLMENUS));
  return EVT_DONE;
}

// Stand-in for the native scene file tool, not built yet: only the plug-ins.
int applRegisterIOTools(void) {
  applLoadPlugins();
  return EVT_DONE;
}

// Stand-in for the main interpreter and "init.tcl": the script layer is not
// built yet.
int applInitTcl(void) { return EVT_DONE; }

// Stand-in for freeing the icon and cursor tables: none is loaded yet.
void applFreePictures(void) {}
