// appl_tools.cpp -- the built-in tools' start-up: the icon and cursor
// tables, the registration of every built-in tool, the native scene file
// tool and the main interpreter.
#include "core/above/pictures.h"
#include "core/above/tools.h"
#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "core/toolreg.h"
#include "uibase/uibase.h"

// Stand-in for the icon table from BMAP.LIS: no picture is loaded yet.
int applLoadIcons(void) { return EVT_DONE; }

// Stand-in for the cursor table from CURSEURS.LIS: no picture is loaded yet.
int applLoadCursors(void) { return EVT_DONE; }

// Creates the registry and registers the rows of the built-in tool table in
// their order, each under its slot's name; a refused row is not reported.
// The context manager's two tools are known from then on.
int applRegisterTools(void) {
  extInitTables();
  for (const ToolRow* const* row = toolTable; *row; ++row) {
    const ToolRow& r = **row;
    const char* name = r.slot >= 0 && r.slot < UI_TOOL_SLOTS ? gToolNames[r.slot] : nullptr;
    if (!name) continue;
    Bmap* icon = r.icon == TOOL_NO_ICON ? nullptr : iconPicture(r.icon);
    extAddTool(name, r.callback, r.kind, icon, r.caption);
  }
  mainToolId = extFindToolId(gToolNames[UI_SLOT_ROOT]);
  alertToolId = extFindToolId(gToolNames[UI_SLOT_BREAK]);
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
