// ctxtserv.cpp -- the context services a running tool calls on its own
// context.
//
// The drawing services (cursor, marker, icon, highlight) are stand-ins for
// the context services until the drawing layer is wired to them: they keep
// their state and draw nothing.
#include "core/ctxtserv.h"

#include <cstring>

#include "core/applmgr.h"
#include "core/ctxt_hooks.h"
#include "core/eventmgr.h"
#include "core/feedback.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"

uint32_t ctxtCursorWord = CTXT_CURSOR_TOOL;

namespace {

constexpr FourCC kMsgMesg = gkFourCC("MESG");
constexpr FourCC kMsgUpdt = gkFourCC("UPDT");

ToolContext* targetOrTop(void) { return gTargetContext ? gTargetContext : gTopContext; }

// Makes a pool current for the life of a scope.
struct PoolScope {
  GarbyPool* saved;
  explicit PoolScope(GarbyPool* pool) : saved(gGarbage) { gGarbage = pool; }
  ~PoolScope() { gGarbage = saved; }
  PoolScope(const PoolScope&) = delete;
  PoolScope& operator=(const PoolScope&) = delete;
};

}  // namespace

// ---- Dialogs --------------------------------------------------------------------

void ctxtCloseDialog(NdlgDialog* dialog) {
  if (!dialog) return;
  ToolContext* ctx = targetOrTop();
  if (ctx) ctx->dialogs = arraySubEntry(ctx->dialogs, dialog);
  if (ctxtHooks()->ndlgDisposeDialog) ctxtHooks()->ndlgDisposeDialog(dialog);
}

void ctxtHideDialogs(void) {
  ToolContext* ctx = gTopContext;
  if (!ctx || !ctxtHooks()->ndlgHideDialog) return;
  PoolScope pool(ctx->pool);
  for (int i = arraySize(ctx->dialogs) - 1; i >= 0; i--) ctxtHooks()->ndlgHideDialog(ctx->dialogs[i]);
}

void ctxtShowDialogs(void) {
  ToolContext* ctx = gTopContext;
  if (!ctx || !ctxtHooks()->ndlgShowDialog) return;
  PoolScope pool(ctx->pool);
  int n = arraySize(ctx->dialogs);
  for (int i = 0; i < n; i++) ctxtHooks()->ndlgShowDialog(ctx->dialogs[i]);
}

void ctxtSuspend(void) {
  ctxtHideDialogs();
  feedHide(0);
  ctxtDrawIcon();
}

void ctxtResume(void) {
  ctxtShowDialogs();
  feedShow(0);
  ctxtDrawIcon();
}

// ---- Messages and refresh ---------------------------------------------------------

void ctxtPostMessage(const char* text) {
  if (!text) return;
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(AllocSafe(n, 1));
  std::memcpy(copy, text, n);
  evtPost(EVT_SYST, kMsgMesg, 0, reinterpret_cast<intptr_t>(copy));
}

void ctxtRefreshScreen(void) { evtPostMsg(EVT_SYST, kMsgUpdt); }

// ---- Key bindings -------------------------------------------------------------------

bool ctxtRunBinding(int key, int modifiers) {
  const KeyBindingTable* local = gTopContext ? &gTopContext->bindings : nullptr;
  const KeyBindingTable* global = gOrlun ? &gOrlun->bindings : nullptr;
  return bindRunKey(local, global, key, modifiers);
}

void ctxtFreeBindings(ToolContext* context) {
  if (!context) return;
  PoolScope pool(context->pool);
  bindFreeTable(&context->bindings);
}

// ---- The declared scene edit ----------------------------------------------------------

void ctxtRecordChange(GEN3D** newShapes, GEN3D** oldShapes, ShapeChangeFn redo,
                      ShapeChangeFn undo, ShapeReleaseFn release, void* data) {
  ToolContext* ctx = gTargetContext;
  if (!ctx) return;
  ctxtDropChange(ctx);
  auto* change = static_cast<ShapeChange*>(AllocSafe(1, sizeof(ShapeChange)));
  garbyValid(newShapes, nullptr);
  garbyValid(oldShapes, nullptr);
  change->newShapes = newShapes;
  change->oldShapes = oldShapes;
  change->redo = redo;
  change->undo = undo;
  change->release = release;
  change->data = data;
  ctx->change = change;
}

void ctxtDropChange(ToolContext* context) {
  if (!context || !context->change) return;
  ShapeChange* change = context->change;
  context->change = nullptr;
  if (change->release) change->release(change->data);
  arrayFreeArray(change->newShapes);
  arrayFreeArray(change->oldShapes);
  arrayFreeArray(change->shownIds);
  arrayFreeArray(change->hiddenIds);
  FreeSafe(change);
}

// ---- The view -------------------------------------------------------------------------

void ctxtSetViewOwner(int on) {
  ToolContext* ctx = targetOrTop();
  if (!ctx) return;
  uint32_t bits = on ? ctx->stateBits | CTXT_STATE_VIEW_OWNER : ctx->stateBits & ~uint32_t(CTXT_STATE_VIEW_OWNER);
  if (bits == ctx->stateBits) return;
  ctx->stateBits = bits;
  evtPostMsg(EVT_SYST, kMsgUpdt);
}

// Stand-in for the highlighting of shapes: nothing is drawn yet.
void ctxtHighlight(GEN3D*) {}

// ---- The program's cursor -----------------------------------------------------------

int ctxtCursorMode(void) { return int(ctxtCursorWord & 0xFF); }

void ctxtSetCursorMode(int mode) { ctxtCursorWord = (ctxtCursorWord & ~0xFFu) | (uint32_t(mode) & 0xFF); }

// Stand-in for the program's cursor: keeps the hidden bit, draws nothing.
void ctxtShowCursor(void) {
  if (!gWindow || !gTopContext || (ctxtCursorWord & CTXT_CURSOR_SYSTEM)) return;
  ctxtCursorWord &= ~uint32_t(CTXT_CURSOR_HIDDEN);
}

// Stand-in for the program's cursor: keeps the hidden bit, draws nothing.
void ctxtHideCursor(void) {
  if (!gWindow || (ctxtCursorWord & CTXT_CURSOR_SYSTEM)) return;
  ctxtCursorWord |= CTXT_CURSOR_HIDDEN;
}

// ---- Marker and corner icon -------------------------------------------------------------

// Stand-in for the current-shape marker: nothing is drawn yet.
void ctxtDrawShapeMark(GEN3D*) {}

// Stand-in for the current-shape marker: nothing is drawn yet.
void ctxtEraseShapeMark(void) {}

// Stand-in for the corner icon: nothing is drawn yet.
void ctxtDrawIcon(void) {}
