// breaktool.cpp -- the alert tool "BREAK".
//
// Stand-in for the alert and value-entry tool: it shows its text through the
// message-box seam and answers "yes" or "no"; the value kinds are not asked.
#include "core/ctxtmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/shell.h"
#include "core/toolreg.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "tools/tools.h"
#include "uibase/uibase.h"

namespace {

// The title of an alert that names none: "Alert".
constexpr int32_t kDefaultTitle = msgId(102, MSG_CAT_NEWMSG);

int answer(const char* options) {
  char* text = nullptr;
  char* title = nullptr;
  protoMatch(options, "text", PROTO_STRING, &text);
  protoMatch(options, "title", PROTO_STRING, &title);
  bool question = protoMatchOption(options, "alert") || protoMatchOption(options, "ask");
  const char* shownTitle = title ? title : msgGetMessage(kDefaultTitle);
  int button = shellMessageBox(text ? text : eventerror, shownTitle,
                               question ? SHELL_MB_YESNO : SHELL_MB_OK);
  protoSetResult(question && button != SHELL_IDYES ? "no" : "yes");
  protoReturn();
  return 0;
}

}  // namespace

int toolBreak(FourCC message, void**, intptr_t argument) {
  if (message != EVM_OPEN) return 0;
  const auto* call = reinterpret_cast<const ToolMessage*>(argument);
  return answer(protoGetResult(call));
}

const ToolRow toolBreakRow = {UI_SLOT_BREAK, toolBreak, EXT_KIND_PALETTE, TOOL_NO_ICON, 0};
