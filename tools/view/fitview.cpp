// fitview.cpp -- the zoom-extents tool `fitview`: the eye moves along its
// line of sight until the whole scene is in view, and the tool ends.
#include "core/ctxtserv.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_view.h"
#include "tools/tools.h"
#include "uibase/uibase.h"

int toolFitview(FourCC message, void**, intptr_t) {
  if (message != EVM_OPEN) return 0;
  Make_recul(winGetScene());
  ctxtRefreshScreen();
  protoReturn();
  return 0;
}

// Icon RECUL.ICN, caption "Zoom extents".
const ToolRow toolFitviewRow = {UI_SLOT_FITVIEW, toolFitview, EXT_KIND_PALETTE, 41, msgId(67, MSG_CAT_ORLMENUS)};
