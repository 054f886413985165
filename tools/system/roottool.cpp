// roottool.cpp -- the root tool.
//
// Stand-in for the root tool and its kit palettes: it answers "cancel" with
// an undo and "redo" with a redo of the window's scene history.
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/undo.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "tools/tools.h"
#include "uibase/uibase.h"

int toolRoot(FourCC message, void**, intptr_t argument) {
  if (message != EVM_MESG || !gWindow) return 0;
  int word = ctxtGetMesgCode(reinterpret_cast<const char*>(argument));
  bool changed = false;
  if (word == MESG_CANCEL) changed = undoUndo(gWindow->undo);
  if (word == MESG_REDO) changed = undoRedo(gWindow->undo);
  if (changed) ctxtRefreshScreen();
  return 0;
}

// No memory pool (the base context lives as long as its window); a
// sub-tool, kept out of every menu; and the grab bit that marks the root
// (grab plug-ins live in a table of their own, so no grab list shows it).
const ToolRow toolRootRow = {UI_SLOT_ROOT, toolRoot, EXT_KIND_GRAB | EXT_KIND_SUBTOOL | EXT_KIND_NO_POOL,
                             TOOL_NO_ICON, 0};
