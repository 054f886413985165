// ctxt_serv.cpp -- the context services a running tool calls on its own
// context: dialogs, posted words and refreshes, key bindings, the declared
// scene edit, view ownership, the last widget action, the import and export
// transform and the creator codes. The drawing services are in
// ctxt_serv_draw.cpp.
#include "core/ctxtserv.h"

#include <cstring>
#include <string>

#include "core/applmgr.h"
#include "core/above/dialogs.h"
#include "core/above/script.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "core/protocol.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"

namespace {

// Inside a delivery this is the context whose callback runs. With no target, the window's top
// context stands in, and the result is null when the stack is empty too, so callers must still
// test it.
ToolContext* targetOrTop(void) { return gTargetContext ? gTargetContext : gTopContext; }

// Null stays null, so "no text" remains distinct from an empty text. The terminator is counted:
// "abc" takes 4 bytes. Release the copy with FreeSafe, as ctxtFreePendingAction does.
char* safeCopy(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(AllocSafe(n, 1));
  std::memcpy(copy, text, n);
  return copy;
}

// The target context takes the dialog into its list (in its pool).
NdlgDialog* adopt(NdlgDialog* dialog) {
  ToolContext* ctx = gTargetContext;
  if (!dialog || !ctx) return dialog;
  GarbyPoolScope pool(ctx->pool);
  // The field must take the returned array, since adding an entry may give back a different one.
  ctx->dialogs = arrayAddEntry(ctx->dialogs, dialog);
  return dialog;
}

KeyBindingTable* globalTable(void) { return gOrlun ? &gOrlun->bindings : nullptr; }

}  // namespace

// ---- Dialogs --------------------------------------------------------------------

NdlgDialog* ctxtOpenDialog(int number, int focusKind) {
  // The target is tested before the dialog is made: adopt would return a dialog without listing
  // it, and ctxtHideDialogs and ctxtShowDialogs would then pass it over.
  if (!gTargetContext) return nullptr;
  return adopt(ndlgGetNewDialog(number, focusKind));
}

NdlgDialog* ctxtOpenDialogAlt(int number, int focusKind) {
  if (!gTargetContext) return nullptr;
  return adopt(ndlgGetDialogById(number, focusKind));
}

NdlgDialog* ctxtOpenDialogData(int number, int focusKind, Bmap* picture) {
  if (!gTargetContext) return nullptr;
  return adopt(ndlgGetDialogWithPicture(number, focusKind, picture));
}

bool ctxtOpenDialogPtr(NdlgDialog* dialog, int flag) {
  // The opening comes last in the test, so a call without a target opens nothing. On false the
  // dialog is neither listed nor disposed of here.
  if (!dialog || !gTargetContext || !ndlgOpenBuiltDialog(dialog, flag)) return false;
  adopt(dialog);
  return true;
}

void ctxtCloseDialog(NdlgDialog* dialog) {
  if (!dialog) return;
  ToolContext* ctx = targetOrTop();
  // Unlisted before it is disposed of, so that a later hide or show of this context's dialogs does
  // not reach a freed one.
  if (ctx) ctx->dialogs = arraySubEntry(ctx->dialogs, dialog);
  ndlgDisposeDialog(dialog);
}

void ctxtHideDialogs(void) {
  ToolContext* ctx = gTopContext;
  if (!ctx) return;
  GarbyPoolScope pool(ctx->pool);
  // Runs backwards, while ctxtShowDialogs runs forwards: three dialogs are hidden as 2, 1, 0 and
  // shown as 0, 1, 2.
  for (int i = arraySize(ctx->dialogs) - 1; i >= 0; i--) ndlgHideDialog(ctx->dialogs[i]);
}

void ctxtShowDialogs(void) {
  ToolContext* ctx = gTopContext;
  if (!ctx) return;
  GarbyPoolScope pool(ctx->pool);
  int n = arraySize(ctx->dialogs);
  for (int i = 0; i < n; i++) ndlgShowDialog(ctx->dialogs[i]);
}

// The icon is drawn exclusive-or, so this call takes it off the view and ctxtResume puts it back.
// ctxtCall and ctxtReturn change the stack between the two, so the resume acts on the new top
// context's dialogs and icon. An unmatched call leaves the icon in the wrong state.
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
  // The event carries only a pointer, so it gets its own copy and the caller may reuse its text at
  // once.
  evtPost(EVT_SYST, EVM_MESG, 0, reinterpret_cast<intptr_t>(safeCopy(text)));
}

void ctxtRefreshScreen(void) { evtPostMsg(EVT_SYST, EVM_UPDT); }

void ctxtRefreshWindow(int slot) { evtPost(EVT_SYST, EVM_RFRH, slot, 0); }

void ctxtPrintBegin(void) { evtPostMsg(EVT_SYST, EVM_PRST); }
void ctxtPrintDo(void) { evtPostMsg(EVT_SYST, EVM_PRDO); }
void ctxtPrintEnd(void) { evtPostMsg(EVT_SYST, EVM_PREN); }

// ---- Key bindings -------------------------------------------------------------------

bool ctxtBindGlobal(int key, int modifiers, const char* script) {
  KeyBindingTable* table = globalTable();
  if (!table) return false;
  // The global table outlives the running tool. Its entries must not come from the tool's pool,
  // which is current during a callback and is removed by ctxtPop.
  GarbySafeScope safe;
  return bindSet(table, key, modifiers, script);
}

bool ctxtBindProcGlobal(int key, int modifiers, KeyBindingProc proc, void* data) {
  KeyBindingTable* table = globalTable();
  if (!table || !proc) return false;
  GarbySafeScope safe;
  return bindSetProc(table, key, modifiers, proc, data);
}

bool ctxtBind(int key, int modifiers, const char* script) {
  ToolContext* ctx = gTargetContext;
  if (!ctx) return false;
  // Local bindings belong to the context's pool, and ctxtUnbind and ctxtFreeBindings select the
  // same pool before they release them.
  GarbyPoolScope pool(ctx->pool);
  return bindSet(&ctx->bindings, key, modifiers, script);
}

bool ctxtBindProc(int key, int modifiers, KeyBindingProc proc, void* data) {
  ToolContext* ctx = gTargetContext;
  if (!ctx || !proc) return false;
  GarbyPoolScope pool(ctx->pool);
  return bindSetProc(&ctx->bindings, key, modifiers, proc, data);
}

void ctxtUnbindGlobal(int key, int modifiers) {
  KeyBindingTable* table = globalTable();
  if (!table) return;
  GarbySafeScope safe;
  bindRemove(table, key, modifiers);
}

void ctxtUnbind(int key, int modifiers) {
  ToolContext* ctx = gTargetContext;
  if (!ctx) return;
  GarbyPoolScope pool(ctx->pool);
  bindRemove(&ctx->bindings, key, modifiers);
}

// Reads the top context's table, whereas ctxtBind writes to the target's. A local binding made by
// a context lower in the stack is therefore not found until that context is the top again.
const char* ctxtFindBinding(int key, int modifiers) {
  const KeyBindingTable* local = gTopContext ? &gTopContext->bindings : nullptr;
  return bindLookupScript(local, globalTable(), key, modifiers);
}

bool ctxtRunBinding(int key, int modifiers) {
  const KeyBindingTable* local = gTopContext ? &gTopContext->bindings : nullptr;
  return bindRunKey(local, globalTable(), key, modifiers);
}

void ctxtFreeBindings(ToolContext* context) {
  if (!context) return;
  // The pool must still exist here, which is why ctxtPop calls this before it removes the pool.
  GarbyPoolScope pool(context->pool);
  bindFreeTable(&context->bindings);
}

// ---- The declared scene edit ----------------------------------------------------------

void ctxtRecordChange(GEN3D** newShapes, GEN3D** oldShapes, ShapeChangeFn redo,
                      ShapeChangeFn undo, ShapeReleaseFn release, void* data) {
  ToolContext* ctx = gTargetContext;
  if (!ctx) return;
  // A context holds one declared change. A second call frees the first, arrays included, so it
  // must not pass arrays the first one still owns.
  ctxtDropChange(ctx);
  auto* change = static_cast<ShapeChange*>(AllocSafe(1, sizeof(ShapeChange)));
  garbyValid(newShapes, nullptr);
  garbyValid(oldShapes, nullptr);
  // From here the change owns both arrays, and ctxtFreeChange frees them. When there is no target
  // they stay with the caller.
  change->newShapes = newShapes;
  change->oldShapes = oldShapes;
  change->redo = redo;
  change->undo = undo;
  change->release = release;
  change->data = data;
  ctx->change = change;
}

void ctxtFreeChange(ShapeChange* change) {
  if (!change) return;
  // The callback runs while the arrays still exist. It is the only thing here that disposes of
  // data; without it, data is left alone.
  if (change->release) change->release(change->data);
  arrayFreeArray(change->newShapes);
  arrayFreeArray(change->oldShapes);
  arrayFreeArray(change->shownIds);
  arrayFreeArray(change->hiddenIds);
  FreeSafe(change);
}

void ctxtDropChange(ToolContext* context) {
  if (!context || !context->change) return;
  ShapeChange* change = context->change;
  // Detached before it is freed, so that a release callback that comes back to ctxtDropChange
  // finds nothing and the change is not freed twice.
  context->change = nullptr;
  ctxtFreeChange(change);
}

// ---- The view -------------------------------------------------------------------------

void ctxtSetViewOwner(int on) {
  ToolContext* ctx = targetOrTop();
  if (!ctx) return;
  uint32_t bits = on ? ctx->stateBits | CTXT_STATE_VIEW_OWNER : ctx->stateBits & ~uint32_t(CTXT_STATE_VIEW_OWNER);
  // Setting the bit to the value it already has posts no redraw.
  if (bits == ctx->stateBits) return;
  ctx->stateBits = bits;
  evtPostMsg(EVT_SYST, EVM_UPDT);
}

void ctxtSetTicking(bool on) {
  ToolContext* ctx = targetOrTop();
  if (!ctx) return;
  if (on) ctx->stateBits |= CTXT_STATE_TICKING;
  else ctx->stateBits &= ~uint32_t(CTXT_STATE_TICKING);
}

bool ctxtFindViewOwner(int* distance) {
  WindowRec* w = gWindow;
  if (!w || !w->contexts) return false;
  for (int i = 0; i < w->contextCount; i++) {
    if (w->contexts[i].stateBits & CTXT_STATE_VIEW_OWNER) {
      // The scan starts at the bottom, so the lowest owner is the one reported. The distance
      // counts down from the top: with 4 contexts and the owner at index 1 it is 4 - 1 - 1 = 2,
      // and 0 means the top itself. It is not written when no owner is found.
      if (distance) *distance = w->contextCount - 1 - i;
      return true;
    }
  }
  return false;
}

// ---- The last widget action ------------------------------------------------------------

namespace {
// Without a tool name the text is a script command; with one it is the command sent to that tool.
char* sPendingText = nullptr;
char* sPendingTool = nullptr;
bool sPendingRegistered = false;
}  // namespace

void ctxtSetPendingAction(const char* text, const char* toolName) {
  // Copy first: the texts given may be the ones remembered.
  char* newText = safeCopy(text);
  char* newTool = safeCopy(toolName);
  ctxtFreePendingAction();
  sPendingText = newText;
  sPendingTool = newTool;
  // The cleanup is registered once, however often an action is set.
  if (!sPendingRegistered) {
    TrashRegister(ctxtFreePendingAction, 0);
    sPendingRegistered = true;
  }
}

void ctxtRunPendingAction(void) {
  if (!sPendingText && !sPendingTool) return;
  // Run from copies: what the action starts may set a new one.
  const bool hasText = sPendingText != nullptr;
  // A std::string cannot be built from a null pointer, and hasText keeps a missing text apart from
  // an empty one.
  const std::string text = hasText ? sPendingText : "";
  if (!sPendingTool) {
    scriptQueueCommand(text.c_str());
    return;
  }
  const std::string tool = sPendingTool;
  if (hasText) protoSetCmd(text.c_str());
  protoSend(tool.c_str());
}

void ctxtFreePendingAction(void) {
  FreeSafe(sPendingText);
  FreeSafe(sPendingTool);
  // Cleared so that a second call, such as the registered cleanup, does not free the same texts
  // again.
  sPendingText = sPendingTool = nullptr;
}

// ---- Import and export transform ------------------------------------------------------

float ctxtAxisValue(int axisCode, const POINT3D* point, float divisor) {
  if (!point || divisor == 0.0f) return 0.0f;
  float v;
  // Even codes take an axis as it is, odd ones negate it: code 3 with y = 6 and divisor 2 gives
  // -3. An unknown code gives 0.
  switch (axisCode) {
    case 0: v = point->x; break;
    case 1: v = -point->x; break;
    case 2: v = point->y; break;
    case 3: v = -point->y; break;
    case 4: v = point->z; break;
    case 5: v = -point->z; break;
    default: return 0.0f;
  }
  return v / divisor;
}

int ctxtMapAxis(int nominalAxis, int) { return nominalAxis; }

void ctxtTransformIO(POINT3D* point) {
  ToolContext* ctx = targetOrTop();
  if (!point || !ctx || !ctx->descriptor) return;
  IOToolDescriptor* io = extAsIOTool(ctx->descriptor);
  if (!io) return;
  // An unset scale (0) would flatten every point written to the origin:
  // it leaves the size as it is, on both sides.
  const float scale = io->ioScale == 0.0f ? 1.0f : io->ioScale;
  const uint32_t kind = ctx->descriptor->kind;
  // Export is tested first, so a tool with both kind bits is treated as an exporter.
  if (kind & EXT_KIND_EXPORT) {
    // The axes may be swapped, so all three reads need the old point. With axisX 2, axisY 0 and
    // scale 1, (1, 2, 3) must start (2, 1); without the copy, y would read the new x and become 2.
    const POINT3D p = *point;
    point->x = ctxtAxisValue(io->axisX, &p, scale);
    point->y = ctxtAxisValue(io->axisY, &p, scale);
    point->z = ctxtAxisValue(io->axisZ, &p, scale);
  } else if (kind & EXT_KIND_IMPORT) {
    // Multiplies where export divides: at scale 10 a length of 50 is written as 5 and read back as
    // 50.
    point->x *= scale;
    point->y *= scale;
    point->z *= scale;
  }
}

// ---- Identification ---------------------------------------------------------------------

void ctxtGetInfos(FourCC* creator, FourCC* code) {
  // Either pointer may be null when the caller wants just one code.
  if (creator) *creator = gkFourCC("ORLN");
  if (code) *code = gkFourCC("orvw");
}
