// appl_tools.cpp -- the built-in tools' start-up: the registration of every
// built-in tool, the native scene file tool and the main interpreter (the
// icon and cursor tables they point into are read in appl_pictures.cpp).
#include <tcl.h>

#include "core/above/pictures.h"
#include "core/above/script.h"
#include "core/above/tools.h"
#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "core/toolreg.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "uibase/uibase.h"

namespace {

// "Cannot open TCL session"
const int32_t kMsgNoTcl = msgId(6, MSG_CAT_NEWMSG);
// "Orlun", the native scene format's name
const int32_t kMsgProductName = msgId(119, MSG_CAT_NEWMSG);

// Tcl learns where it runs from once per process, before its first
// interpreter. Its system encoding then becomes UTF-8, the program's own, so
// that file names, files scripts open and texts handed between Tcl and the
// program are UTF-8 whatever the locale says.
void initTclOnce(void) {
  static bool done = false;
  if (done) return;
  Tcl_FindExecutable(nullptr);
  Tcl_SetSystemEncoding(nullptr, "utf-8");
  done = true;
}

// A row's picture, pointing into the table loaded at 'IBMP' or 'ICUR'; null
// for none or an entry the table lacks.
Bmap* rowPicture(ToolPicture picture) {
  switch (picture.table) {
    case TOOL_PICTURE_ICON: return iconPicture(picture.index);
    case TOOL_PICTURE_CURSOR: return cursorPicture(picture.index);
    case TOOL_PICTURE_NONE: break;
  }
  return nullptr;
}

}  // namespace

// Creates the registry and registers the rows of the built-in tool table in
// their order, each under its slot's name; a refused row (its name already
// registered) is not reported and the first registration stays. The
// context manager's two tools are known from then on.
int applRegisterTools(void) {
  extInitTables();
  for (const ToolRow* const* row = toolTable; *row; ++row) {
    const ToolRow& r = **row;
    const int32_t prefs = TOOL_SLOT_PREFS - r.slot;
    const char* name = r.slot >= 0 && r.slot < UI_TOOL_SLOTS         ? gToolNames[r.slot]
                       : prefs >= 0 && prefs < UI_PREFS_TOOL_COUNT ? gPrefsToolNames[prefs]
                                                                   : nullptr;
    if (!name) continue;
    extAddTool(name, r.callback, r.kind, rowPicture(r.icon), r.caption);
  }
  mainToolId = extFindToolId(gToolNames[UI_SLOT_ROOT]);
  alertToolId = extFindToolId(gToolNames[UI_SLOT_BREAK]);
  return EVT_DONE;
}

// 'IIOF': the native scene file tool, then the plug-ins.
int applRegisterIOTools(void) {
  if (toolNativeSceneFile)
    extAddIOTool(gIOToolNames[0], toolNativeSceneFile, EXT_KIND_IMPORT | EXT_KIND_EXPORT, nullptr,
                 kMsgProductName, ".x", gkFourCC("ORLN"), gkFourCC("ORLS"), nullptr);
  applLoadPlugins();
  return EVT_DONE;
}

// 'ITCL': every tool registered so far has its command in the main
// interpreter. "init.tcl" of the macros folder runs once the manager is
// next idle, after the rest of the start-up; a missing one is no error.
int applInitTcl(void) {
  initTclOnce();
  Tcl_Interp* interp = scriptNewInterp();
  if (!interp) {
    errSetError(kMsgNoTcl);
    return EVT_FATAL;
  }
  scriptMainInterp = interp;
  dirRestoreMacrosWD();
  if (ioFileExist("init.tcl")) scriptQueueMacro("init.tcl");
  return EVT_DONE;
}
