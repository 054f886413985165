// bye.cpp -- the close tool `bye`.
#include <cstdint>

#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "tools/tools.h"
#include "uibase/uibase.h"

// Stand-in for the close tool: posts ('SYST','CLOW') for the current window,
// or with "all" one per open window and then ('SYST','QUIT'); no save
// question yet.
int toolBye(FourCC message, void** privateData, intptr_t argument) {
  if (message != EVM_OPEN) return EVT_DONE;
  const auto* call = reinterpret_cast<const ToolMessage*>(argument);
  const bool all = call && protoMatchOption(protoGetResult(call), "all");
  const int32_t windows = gOrlun ? gOrlun->windowCount : 0;
  for (int32_t i = 0; i < (all ? windows : 1); ++i) evtPostMsg(EVT_SYST, EVM_CLOW);
  if (all) evtPostMsg(EVT_SYST, EVM_QUIT);
  return EVT_DONE;
}

// Icon QUIT.ICN, caption "&Close".
const ToolRow toolByeRow = {UI_SLOT_BYE, toolBye, EXT_KIND_PALETTE, 32, msgId(5, MSG_CAT_ORLMENUS)};
