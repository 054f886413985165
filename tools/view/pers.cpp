// pers.cpp -- the perspective toggle `pers`: the view changes between
// perspective and parallel, and the tool ends at once.
#include "core/ctxtserv.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_view.h"
#include "tools/tools.h"
#include "uibase/uibase.h"

int toolPers(FourCC message, void**, intptr_t) {
  if (message != EVM_OPEN) return 0;
  view* v = GET_VIEW();
  v->perspective = v->perspective ? 0 : 1;
  Init_view();
  ctxtRefreshScreen();
  protoReturn();
  return 0;
}

// Icon PERS.ICN, caption "Perspective".
const ToolRow toolPersRow = {UI_SLOT_PERS, toolPers, EXT_KIND_PALETTE, 34, msgId(69, MSG_CAT_ORLMENUS)};
