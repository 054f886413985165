// ctxt_send.cpp -- delivering one message to one context under the guard,
// the cursor and overlay work around it, and the current-shape upkeep.
//
// The guard is the kernel's (garbyGuarded): an interruption raised anywhere
// inside a callback unwinds to the innermost delivery. Deliveries nest, so
// each one saves the target context and restores it when it ends, and the
// guard saves and restores the current pool; an interruption raised in an
// outer callback after a nested delivery has ended therefore lands in the
// outer guard, never in a frame that is gone.
#include "core/above/helpline.h"
#include "core/above/picking.h"
#include "core/above/widgets.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "core/shell.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_shape.h"

namespace {

// Widget kinds drawn for a context on 'UPDT': title-strip icons, large
// corner buttons and the key pictures of the help line.
constexpr int kContextWidgetKinds = 0x86;

int indexOf(const WindowRec* w, const ToolContext* c) {
  if (!w || !c || !w->contexts) return -1;
  ptrdiff_t i = c - w->contexts;
  return i >= 0 && i < w->contextCount ? int(i) : -1;
}

bool windowLive(const WindowRec* w) {
  if (!w) return false;
  if (w == gWindow) return true;
  if (!gOrlun) return false;
  for (WindowRec* x : gOrlun->windows) {
    if (x == w) return true;
  }
  return false;
}

// Saves the target context on entry and puts it back on exit, unless that
// context has left its stack in the meantime (then none is the target).
struct TargetScope {
  CtxtTargetMark mark = ctxtMarkTarget();
  TargetScope() = default;
  ~TargetScope() { ctxtRestoreTarget(mark); }
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;
};

// Step 4 of a delivery: the callback under the guard, with the context as
// target and its pool current.
int guardedCall(ToolContext* ctx, FourCC code, intptr_t argument) {
  TargetScope target;
  gTargetContext = ctx;
  int result = EVT_DONE;
  bool ran = garbyGuarded([&] {
    gGarbage = ctx->pool;
    if (code == EVM_OPEN && ctx->pool) ctxtSnapshotScene(ctx);
    if (!ctx->callback) return;
    if (code == EVM_HELP) {
      char help[] = "help";
      result = ctx->callback(EVM_MESG, &ctx->privateData, reinterpret_cast<intptr_t>(help));
    } else {
      result = ctx->callback(code, &ctx->privateData, argument);
    }
  });
  if (!ran) {
    shellOps()->views.getDC();
    result = EVT_ERROR;
  }
  return result;
}

// The overlay work around a delivery runs under the guard as the callback
// does, so that an interruption raised in an overlay aborts the window's
// tools instead of reaching the event loop. False after an interruption.
template <class F>
bool guardedOverlays(F&& work) {
  if (garbyGuarded(work)) return true;
  shellOps()->views.getDC();
  return false;
}

// 'UPDT' to the top context: the tool's part of the screen is drawn again.
void redrawToolPart(ToolContext* ctx) {
  ctxtCursorWord |= CTXT_CURSOR_HIDDEN;
  widgetDrawContext(ctx, kContextWidgetKinds);
  WindowRec* w = gWindow;
  if (w->highlightedWidget && (w->pendingWidgetKinds & 0xFF) != 0xFF)
    shellOps()->widgets.drawHighlight(w->highlightedWidget);
  feedRefresh(0);
  ctxtDrawIcon();
  w->markerShown = 0;
}

// 'MMOV' and 'UPDT': the context remembers where the mouse was, and the
// window's pointer takes the event source's position.
void trackMouse(ToolContext* ctx) {
  WindowRec* w = gWindow;
  ctx->lastMouseX = w->mouseX;
  ctx->lastMouseY = w->mouseY;
  w->mouseX = evtInputState()->mouseX;
  w->mouseY = evtInputState()->mouseY;
}

bool isVisible(GEN3D* s) {
  return s && arrayIsInArray(gWindow->shapes, s) && (s->status & GK_ST_SHOWN);
}

GEN3D* firstVisible(void) {
  for (int i = 0, n = arraySize(gWindow->shapes); i < n; i++) {
    if (gWindow->shapes[i]->status & GK_ST_SHOWN) return gWindow->shapes[i];
  }
  return nullptr;
}

}  // namespace

void ctxtSetCurrentNow(GEN3D* shape) {
  ToolContext* saved = gTargetContext;
  gTargetContext = nullptr;
  pickSetCurrent(shape);
  gTargetContext = saved;
}

CtxtTargetMark ctxtMarkTarget(void) {
  CtxtTargetMark mark{gTargetContext, nullptr, -1, 0};
  ToolContext* saved = mark.context;
  if (!saved) return mark;
  if (indexOf(gWindow, saved) >= 0) {
    mark.window = gWindow;
  } else if (gOrlun) {
    for (WindowRec* w : gOrlun->windows) {
      if (indexOf(w, saved) >= 0) mark.window = w;
    }
  }
  mark.index = indexOf(mark.window, saved);
  // Read only once the context is known to be on a stack.
  if (mark.index >= 0) mark.serial = saved->serial;
  return mark;
}

bool ctxtRestoreTarget(const CtxtTargetMark& mark) {
  WindowRec* w = mark.window;
  bool alive = w && windowLive(w) && mark.index < w->contextCount &&
               &w->contexts[mark.index] == mark.context && mark.context->serial == mark.serial;
  gTargetContext = alive ? mark.context : nullptr;
  return alive || !mark.context;
}

bool ctxtBeforeMessage(FourCC code, intptr_t argument) {
  if (!(ctxtInputClass & EVT_MSG_IDLE)) ctxtHideCursor();
  if (ctxtCursorMode() == CTXT_CURSOR_TOOL) return feedDispatchEvent(0, code, argument);
  return !((evtMessageClass(code) & EVT_MSG_MOUSE) && code != EVT_MSHI);
}

void ctxtAfterMessage(FourCC code, intptr_t argument) {
  if (ctxtCursorMode() == CTXT_CURSOR_TOOL) feedDraw(0, code, argument);
  if (!(ctxtInputClass & EVT_MSG_IDLE)) ctxtShowCursor();
}

void ctxtUpdateCurrentShape(void) {
  WindowRec* w = gWindow;
  if (!w) return;
  GEN3D* next;
  if (w->currentCleared || (!w->currentShape && firstVisible())) {
    next = isVisible(w->pendingCurrent) ? w->pendingCurrent : firstVisible();
  } else if (w->pendingCurrent) {
    GEN3D* p = w->pendingCurrent;
    next = arrayIsInArray(w->shapes, p) ? p : (arraySize(w->shapes) > 0 ? w->shapes[0] : nullptr);
  } else {
    return;
  }
  w->pendingCurrent = nullptr;
  w->currentCleared = 0;
  ctxtSetCurrentNow(next);
}

int ctxtSendTo(ToolContext* context, FourCC code, intptr_t argument) {
  WindowRec* w = gWindow;
  int index = indexOf(w, context);
  if (index < 0) return EVT_DONE;
  bool top = index == w->contextCount - 1;
  bool deliver = true;
  // The help items are collected from the overlays (while they are erased)
  // and then from the tool.
  bool help = code == EVM_HELP;
  if (help) helpBeginItems();
  if (code == EVM_UPDT) {
    if (top && !guardedOverlays([&] { redrawToolPart(context); })) return ctxtAbortAll();
  } else if (top) {
    if (!guardedOverlays([&] { deliver = ctxtBeforeMessage(code, argument); })) return ctxtAbortAll();
  }
  int result = EVT_DONE;
  uint32_t serial = context->serial;
  if (code == EVT_MMOV || code == EVM_UPDT) {
    trackMouse(context);
  } else if (deliver) {
    result = guardedCall(context, code, argument);
  }
  if (help) helpEndItems();
  if (result == EVT_ERROR) return ctxtAbortAll();
  // A nested delivery may have ended this context, or changed the window.
  if (gWindow != w || indexOf(w, context) != index || context->serial != serial) return result;
  if (code == EVM_EXIT) {
    feedCloseAll();
    if (context->pool) {
      ctxtCommitScene(context);
    } else {
      ctxtReleaseContext(context);
    }
  }
  ctxtUpdateCurrentShape();
  ctxtDrawShapeMark(w->currentShape);
  if (!(code == EVM_UPDT && !top) && !guardedOverlays([&] { ctxtAfterMessage(code, argument); }))
    return ctxtAbortAll();
  return result;
}
