// command.cpp -- the command line `command`: a one-line dialog whose text
// runs as a script command once the tool has ended. Alt held at the view's
// top border launches it (the input hook).
//
// Return queues the line; Escape (or the close box) drops it, so that a
// line the user gives up is never run.
#include "core/above/dialogs.h"
#include "core/above/script.h"
#include "core/ctxtserv.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "dialogs/ndlg.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "tools/tools.h"
#include "uibase/uibase.h"

namespace {

constexpr int kCommandDialog = 322;
constexpr int kCommandFocusKind = 3;
constexpr int32_t kLineItem = 1;
// "Enter command:"
constexpr int32_t kCommandTitle = msgId(62, MSG_CAT_NEWMSG);

struct CommandState {
  NdlgDialog* dialog;
  bool modal;     // until the first Return or Escape
  bool accepted;  // ended with Return: the line is to run
};

int open(void** slot) {
  auto* s = static_cast<CommandState*>(AllocSafe(1, sizeof(CommandState)));
  *slot = s;
  s->dialog = ctxtOpenDialog(kCommandDialog, kCommandFocusKind);
  if (!s->dialog) {
    protoReturn();
    return 0;
  }
  ndlgSetDialogTitle(s->dialog, msgGetMessage(kCommandTitle));
  ndlgModalDialog(s->dialog);
  s->modal = true;
  // The line takes the keyboard at once: the user types without clicking.
  ndlgMakeEditTextEdited(s->dialog, kLineItem);
  return 0;
}

void hit(CommandState* s, intptr_t code) {
  if (code != NDLG_HIT_RETURN && code != NDLG_HIT_CANCEL) return;
  if (!s->modal) return;
  s->modal = false;
  s->accepted = code == NDLG_HIT_RETURN;
  ndlgEndModalDialog(s->dialog, int32_t(code));
}

void close(void** slot) {
  auto* s = static_cast<CommandState*>(*slot);
  if (!s) return;
  if (s->accepted && s->dialog) {
    const char* line = ndlgGetTextItem(s->dialog, kLineItem);
    if (line && *line) scriptQueueCommand(line);
  }
  ctxtCloseDialog(s->dialog);
  FreeSafe(s);
  *slot = nullptr;
}

}  // namespace

int toolCommandEntry(FourCC message, void** privateData, intptr_t argument) {
  auto* s = static_cast<CommandState*>(*privateData);
  switch (message) {
    case EVM_OPEN:
      return open(privateData);
    case EVM_MDLG:
      if (s) hit(s, argument);
      return 0;
    case EVM_EDLG:
      protoReturn();
      return 0;
    case EVM_EXIT:
      close(privateData);
      return 0;
  }
  return 0;
}

// Launched by the input hook only: no icon, no caption.
const ToolRow toolCommandRow = {UI_SLOT_COMMAND, toolCommandEntry, EXT_KIND_PALETTE, TOOL_NO_ICON, 0};
