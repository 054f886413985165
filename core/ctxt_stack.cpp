// ctxt_stack.cpp -- the stack of running tools of a window and the 'CTXT'
// operations: call, launch, return, switch and end.
//
// The context array of a window is one block of CTXT_MAX_DEPTH contexts,
// allocated at the first push and freed at the last pop: a push never moves
// the contexts below it, so a tool that runs nested deliveries keeps a valid
// pointer to its context and to its privateData.
#include <cstring>

#include "core/alerts.h"
#include "core/above/script.h"
#include "core/above/widgets.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape.h"
#include "uibase/uibase.h"

int32_t mainToolId = -1;
int32_t alertToolId = -1;

namespace {

// "Cannot find this tool."
constexpr int32_t kMsgCannotFind = 7683;

// "Too many tools are running."
constexpr int32_t kMsgTooDeep = msgId(107, MSG_CAT_LOCAL);

intptr_t word(ToolMessage* message) { return reinterpret_cast<intptr_t>(message); }

int depth(void) { return gWindow ? gWindow->contextCount : 0; }

// A script that waits for a tool that will never run gets an empty return.
void answerWaitingScript(const ToolMessage* message) {
  if (message) ctxtAnswerScript(message->fromScript, nullptr);
}

void barsAndCursor(void) {
  widgetRedraw(255);
  ctxtSetCursorMode(CTXT_CURSOR_TOOL);
}

// Pushes the tool (flags as given) and tells the new top what to expect:
// 'OPEN' with the message, or 'RTRN' with none when it could not be
// pushed. Returns false for a failed push.
bool pushFor(int32_t toolId, ToolMessage* message, uint32_t flags, FourCC* code, intptr_t* arg) {
  if (ctxtPush(toolId, flags)) {
    if (message && message->fromScript > 0) gTopContext->scriptWait = message->fromScript;
    *code = EVM_OPEN;
    *arg = word(message);
    return true;
  }
  answerWaitingScript(message);
  *code = EVM_RTRN;
  *arg = 0;
  return false;
}

}  // namespace

// ---- Waiting scripts ----------------------------------------------------------------

void ctxtAnswerScript(int32_t wait, ToolMessage* message) {
  if (wait <= 0) return;
  if (message) {
    message->fromScript = wait;
    scriptQueueReturn(message);
    return;
  }
  auto* aborted = static_cast<ToolMessage*>(AllocSafe(sizeof(ToolMessage) + 1, 1));
  aborted->toolId = -1;
  aborted->fromScript = wait;
  scriptQueueReturn(aborted);
  FreeSafe(aborted);
}

// ---- The array ------------------------------------------------------------------

void ctxtSetStackGlobals(void) {
  int n = depth();
  gTopContext = n > 0 ? &gWindow->contexts[n - 1] : nullptr;
  gPrevContext = n > 1 ? &gWindow->contexts[n - 2] : nullptr;
}

ToolContext* ctxtGrowStack(void) {
  WindowRec* w = gWindow;
  if (!w || w->contextCount >= CTXT_MAX_DEPTH || w->contextCount < 0) return nullptr;
  if (!w->contexts) w->contexts = static_cast<ToolContext*>(AllocSafe(CTXT_MAX_DEPTH, sizeof(ToolContext)));
  static uint32_t serials = 0;
  ToolContext* c = &w->contexts[w->contextCount++];
  *c = ToolContext{};
  c->serial = ++serials;
  ctxtSetStackGlobals();
  return c;
}

bool ctxtPush(int32_t toolId, uint32_t flags) {
  ToolDescriptor* d = extFindToolById(toolId);
  if (!d || !d->callback) {
    // Without the alert tool the alert would fail the same way, for ever.
    if (extFindToolId(gToolNames[UI_SLOT_BREAK]) >= 0) alrtAlert(kMsgCannotFind);
    return false;
  }
  if (!gWindow || depth() >= CTXT_MAX_DEPTH) return false;
  barsAndCursor();
  ToolContext* c = ctxtGrowStack();
  c->toolId = toolId;
  c->callback = d->callback;
  c->descriptor = d;
  c->callFlags = flags | d->kind;
  c->icon = d->icon;
  if (!(d->kind & EXT_KIND_NO_POOL)) c->pool = garbyNew();
  c->lastMouseX = gWindow->mouseX;
  c->lastMouseY = gWindow->mouseY;
  return true;
}

void ctxtPop(void) {
  WindowRec* w = gWindow;
  if (!w || w->contextCount <= 0) return;
  barsAndCursor();
  // The cursor on the view is the top context's. A tool that ends with its
  // cursor shown takes it along, and the new top's is drawn in its place:
  // when a launched tool ends, nobody gets 'RTRN', so no delivery would do it.
  const bool cursorShown = !(ctxtCursorWord & CTXT_CURSOR_HIDDEN);
  if (cursorShown) ctxtHideCursor();
  ToolContext* c = &w->contexts[w->contextCount - 1];
  ctxtFreeBindings(c);
  // What a context without a pool composed lives on the heap. (A context
  // with a pool has lost these with it, and its fields are cleared.)
  Free(c->resultText);
  Free(c->commandText);
  if (c->pool) {
    gkShapeForgetPool(c->pool);
    garbyRemove(c->pool);
  }
  if (gTargetContext == c) gTargetContext = nullptr;
  *c = ToolContext{};
  if (--w->contextCount == 0) {
    FreeSafe(w->contexts);
    w->contexts = nullptr;
  }
  ctxtSetStackGlobals();
  if (cursorShown) ctxtShowCursor();
  evtPostMsg(EVT_SYST, EVM_TEMP);
}

int ctxtPopAll(void) {
  if (depth() <= 0) return EVT_FATAL;
  while (depth() > 1) ctxtPop();
  return EVT_DONE;
}

// ---- The 'CTXT' operations ---------------------------------------------------------

int ctxtCall(int32_t toolId, ToolMessage* message, uint32_t flags) {
  if (!gWindow || !gTopContext) {
    answerWaitingScript(message);
    FreeSafe(message);
    return EVT_DONE;
  }
  // A tool that keeps calling tools would otherwise grow the stack without
  // end: the call fails as an error, which unwinds the sub-tools.
  if (depth() >= CTXT_MAX_DEPTH) {
    FreeSafe(message);
    errSetError(kMsgTooDeep);
    return EVT_ERROR;
  }
  bool transparent = (flags & CTXT_CALL_TRANSPARENT) != 0;
  if (!transparent) {
    int r = ctxtSendTo(gTopContext, EVM_CALL, word(message));
    if (r != EVT_DONE) {
      FreeSafe(message);
      return r;
    }
  }
  ctxtSuspend();
  FourCC code;
  intptr_t arg;
  if (!pushFor(toolId, message, flags, &code, &arg) && transparent) {
    // Nobody is told of a failed launch, but the caller was suspended.
    ctxtResume();
    FreeSafe(message);
    return EVT_DONE;
  }
  ctxtResume();
  int r = ctxtSendTo(gTopContext, code, arg);
  FreeSafe(message);
  return r;
}

int ctxtReturn(ToolMessage* message) {
  ToolContext* top = gTopContext;
  if (!gWindow || !top || !message || message->toolId != top->toolId) {
    FreeSafe(message);
    return EVT_DONE;
  }
  int r = ctxtSendTo(top, EVM_EXIT, 0);
  if (r == EVT_ERROR || r == EVT_FATAL || gTopContext != top) {
    FreeSafe(message);
    return r;
  }
  ctxtSuspend();
  feedClose(0);
  uint32_t flags = top->callFlags;
  // A script's launch is transparent: nobody else reads the message.
  ctxtAnswerScript(top->scriptWait, message);
  ctxtPop();
  ctxtResume();
  if (!(flags & CTXT_CALL_TRANSPARENT) && gTopContext) r = ctxtSendTo(gTopContext, EVM_RTRN, word(message));
  FreeSafe(message);
  return r;
}

int ctxtSwitch(int32_t toolId, ToolMessage* message) {
  if (!gWindow) {
    FreeSafe(message);
    return EVT_DONE;
  }
  if (depth() > 1) {
    int r = ctxtAbortAll();
    if (r != EVT_ERROR) {
      FreeSafe(message);
      return r;
    }
    ctxtRefreshScreen();
  } else if (depth() == 1) {
    int r = ctxtSendTo(gTopContext, EVM_CALL, word(message));
    if (r != EVT_DONE) {
      FreeSafe(message);
      return r;
    }
    ctxtSuspend();
  }
  if (depth() == 0) {
    toolId = mainToolId;
  } else if (toolId == mainToolId) {
    ctxtResume();
    int r = ctxtSendTo(gTopContext, EVM_RTRN, 0);
    answerWaitingScript(message);
    FreeSafe(message);
    return r;
  }
  FourCC code;
  intptr_t arg;
  pushFor(toolId, message, 0, &code, &arg);
  ctxtResume();
  int r = gTopContext ? ctxtSendTo(gTopContext, code, arg) : EVT_DONE;
  FreeSafe(message);
  return r;
}

int ctxtEnd(intptr_t argument) {
  if (!gWindow) return EVT_DONE;
  if (depth() > 1) {
    int r = ctxtAbortAll();
    if (r != EVT_ERROR) return r;
  }
  if (depth() == 0) return EVT_DONE;
  int r = ctxtSendTo(gTopContext, EVM_EXIT, argument);
  if (depth() > 0) ctxtPop();
  return r;
}

int ctxtHandleEvent(EventRec* event) {
  if (!event) return EVT_NOT_MINE;
  if (event->classCode == EVT_SYST) return ctxtDispatchInput(event->message, event->param2);
  if (event->classCode != EVT_CTXT) return EVT_NOT_MINE;
  auto* message = reinterpret_cast<ToolMessage*>(event->param2);
  auto toolId = int32_t(event->param1);
  switch (event->message) {
    case EVM_CTXT:
      return ctxtCall(toolId, message, 0);
    case EVM_PCCT:
      return ctxtCall(toolId, message, CTXT_CALL_TRANSPARENT);
    case EVM_PCXT:
      return ctxtReturn(message);
    case EVM_SCXT:
      return ctxtSwitch(toolId, message);
    case EVM_ECXT:
      return ctxtEnd(event->param2);
    default:
      return EVT_NOT_MINE;
  }
}
