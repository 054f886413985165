// feed_items.cpp -- the overlay protocol: opening, dispatching events,
// drawing, hiding, showing, refreshing, suspending and closing the top
// context's overlays.
//
// Procedures may open and close overlays while a walk is under way, so each
// walk runs over a copy of the array and skips an item no longer in it.
#include <vector>

#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feed_priv.h"
#include "core/feedback.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"

namespace {

// feedCloseAll gives up after this many rounds, so that a 'fclo' that keeps
// opening overlays cannot hold it for ever.
constexpr int kCloseRounds = 1000;

bool matches(const FeedbackItem* item, FourCC code) { return code == 0 || item->code == code; }

std::vector<FeedbackItem*> snapshot(const ToolContext* ctx) {
  std::vector<FeedbackItem*> items;
  if (!ctx) return items;
  for (int i = 0, n = arraySize(ctx->feedback); i < n; i++) items.push_back(ctx->feedback[i]);
  return items;
}

// The item is still one of the top context's, which is still ctx.
bool live(const ToolContext* ctx, FeedbackItem* item) {
  return ctx && ctx == gTopContext && arrayIsInArray(ctx->feedback, item);
}

void erase(FeedbackItem* item, FourCC event, intptr_t text) {
  item->flags &= ~FEED_DRAWN;
  feedCall(item, FEED_MSG_ERASE, event, text);
}

void draw(FeedbackItem* item, FourCC event, intptr_t text) {
  item->flags |= FEED_DRAWN;
  feedCall(item, FEED_MSG_DRAW, event, text);
}

void hideItem(FeedbackItem* item) {
  if (!feedInToolCallback() && (item->flags & FEED_DRAWN)) erase(item, 0, 0);
  item->flags &= ~FEED_SHOWN;
  feedCall(item, FEED_MSG_HIDE, 0, 0);
}

void showItem(FeedbackItem* item) {
  item->flags |= FEED_SHOWN;
  feedCall(item, FEED_MSG_SHOW, 0, 0);
  if (!feedInToolCallback() && !(item->flags & FEED_DRAWN)) draw(item, 0, 0);
}

// Taken off the array before 'fclo', so that nothing the procedure does
// while it closes can reach the item again.
void closeItem(ToolContext* ctx, FeedbackItem* item) {
  if (item->flags & FEED_DRAWN) erase(item, 0, 0);
  if (!live(ctx, item)) return;
  if (item->flags & FEED_SHOWN) {
    item->flags &= ~FEED_SHOWN;
    feedCall(item, FEED_MSG_HIDE, 0, 0);
    if (!live(ctx, item)) return;
  }
  ctx->feedback = arraySubEntry(ctx->feedback, item);
  if (arraySize(ctx->feedback) == 0) {
    arrayFreeArray(ctx->feedback);
    ctx->feedback = nullptr;
  }
  feedCall(item, FEED_MSG_CLOSE, 0, 0);
  FreeSafe(item);
}

bool listed(const FourCC* codes, FourCC code) {
  for (const FourCC* c = codes; c && *c; c++) {
    if (*c == code) return true;
  }
  return false;
}

// The window's pointer at the event source's position while an 'MMOV' is
// dispatched, back as it was afterwards.
struct PointerScope {
  WindowRec* window;
  int32_t x, y;
  explicit PointerScope(bool on) : window(on ? gWindow : nullptr), x(0), y(0) {
    if (!window) return;
    x = window->mouseX;
    y = window->mouseY;
    window->mouseX = evtInputState()->mouseX;
    window->mouseY = evtInputState()->mouseY;
  }
  ~PointerScope() {
    if (!window) return;
    window->mouseX = x;
    window->mouseY = y;
  }
  PointerScope(const PointerScope&) = delete;
  PointerScope& operator=(const PointerScope&) = delete;
};

// Outside a tool callback, the top context is the target and its pool
// current while an overlay's procedure runs.
struct OverlayScope {
  bool on;
  GarbyPool* savedPool;
  OverlayScope() : on(!gTargetContext && gTopContext), savedPool(gGarbage) {
    if (!on) return;
    gTargetContext = gTopContext;
    gGarbage = gTopContext->pool;
  }
  ~OverlayScope() {
    if (!on) return;
    gTargetContext = nullptr;
    gGarbage = savedPool;
  }
  OverlayScope(const OverlayScope&) = delete;
  OverlayScope& operator=(const OverlayScope&) = delete;
};

}  // namespace

// ---- Shared with the built-in overlays ------------------------------------------------

bool feedInToolCallback(void) { return gTargetContext != nullptr; }

void* feedAllocRecord(size_t size) {
  GarbyPoolScope pool(gTopContext ? gTopContext->pool : nullptr);
  return Alloc(1, size);
}

uint32_t feedFlagsOfData(const void* data) {
  ToolContext* ctx = gTopContext;
  for (int i = 0, n = ctx ? arraySize(ctx->feedback) : 0; i < n; i++) {
    if (ctx->feedback[i]->data == data) return ctx->feedback[i]->flags;
  }
  return 0;
}

bool feedIsIdleEvent(FourCC event) { return (evtMessageClass(event) & EVT_MSG_IDLE) != 0; }

// ---- The protocol ---------------------------------------------------------------------------

FeedbackItem* feedNew(FourCC code, void* data, FeedbackProc callback) {
  ToolContext* ctx = gTopContext;
  if (!ctx) return nullptr;
  auto* item = static_cast<FeedbackItem*>(AllocSafe(1, sizeof(FeedbackItem)));
  item->code = code;
  item->callback = callback;
  item->data = data;
  {
    GarbySafeScope safe;
    ctx->feedback = arrayAddEntry(ctx->feedback, item);
  }
  if (code == FEED_RUBBER) {
    // In front, so that it sees every event before the tool's own overlays.
    for (int i = arraySize(ctx->feedback) - 1; i > 0; i--) ctx->feedback[i] = ctx->feedback[i - 1];
    ctx->feedback[0] = item;
  }
  feedCall(item, FEED_MSG_OPEN, 0, 0);
  if (!live(ctx, item)) return nullptr;
  if (evtIsPending(EVT_SYST, EVM_UPDT) || (item->flags & FEED_SUSPENDED)) return item;
  item->flags |= FEED_SHOWN;
  feedCall(item, FEED_MSG_SHOW, 0, 0);
  if (!feedInToolCallback() && live(ctx, item)) draw(item, 0, 0);
  return item;
}

int feedCall(FeedbackItem* item, FourCC message, FourCC event, intptr_t text) {
  if (!item || !item->callback) return 0;
  OverlayScope scope;
  return item->callback(message, event, item->data, text);
}

FeedbackItem* feedFind(FourCC code) {
  ToolContext* ctx = gTopContext;
  for (int i = 0, n = ctx ? arraySize(ctx->feedback) : 0; i < n; i++) {
    if (matches(ctx->feedback[i], code)) return ctx->feedback[i];
  }
  return nullptr;
}

void* feedGetData(FourCC code) {
  FeedbackItem* item = feedFind(code);
  return item ? item->data : nullptr;
}

bool feedDispatchEvent(FourCC code, FourCC event, intptr_t text) {
  ToolContext* ctx = gTopContext;
  if (!ctx || !ctx->feedback) return true;
  PointerScope pointer(event == EVT_MMOV);
  const int cls = evtMessageClass(event);
  bool taken = false;
  for (FeedbackItem* item : snapshot(ctx)) {
    if (!live(ctx, item) || !matches(item, code)) continue;
    if (!(item->flags & FEED_DRAWN) || (item->flags & FEED_SUSPENDED)) continue;
    if ((cls & EVT_MSG_IDLE) && !item->wantsIdle) continue;
    // An idle event leaves the drawing on the screen: the overlay is told of
    // it and may take it, and stays drawn, so that the drawing after the
    // message never lands on a drawing still there.
    if (!(cls & EVT_MSG_IDLE)) item->flags &= ~FEED_DRAWN;
    if (feedCall(item, FEED_MSG_ERASE, event, text) == 1) {
      taken = true;
      break;
    }
  }
  return !taken || (cls & EVT_MSG_STRUCTURAL);
}

void feedDraw(FourCC code, FourCC event, intptr_t text) {
  ToolContext* ctx = gTopContext;
  for (FeedbackItem* item : snapshot(ctx)) {
    if (!live(ctx, item) || !matches(item, code)) continue;
    if (item->flags & (FEED_DRAWN | FEED_SUSPENDED)) continue;
    draw(item, event, text);
  }
}

void feedHide(FourCC code) {
  ToolContext* ctx = gTopContext;
  for (FeedbackItem* item : snapshot(ctx)) {
    if (live(ctx, item) && matches(item, code) && (item->flags & FEED_SHOWN)) hideItem(item);
  }
}

void feedShow(FourCC code) {
  ToolContext* ctx = gTopContext;
  for (FeedbackItem* item : snapshot(ctx)) {
    if (!live(ctx, item) || !matches(item, code)) continue;
    if (item->flags & (FEED_SHOWN | FEED_SUSPENDED)) continue;
    showItem(item);
  }
}

void feedRefresh(FourCC code) {
  ToolContext* ctx = gTopContext;
  for (FeedbackItem* item : snapshot(ctx)) {
    if (!live(ctx, item) || !matches(item, code) || (item->flags & FEED_SUSPENDED)) continue;
    item->flags = (item->flags & ~FEED_DRAWN) | FEED_SHOWN;
    feedCall(item, FEED_MSG_SHOW, 0, 0);
  }
}

void feedClose(FourCC code) {
  ToolContext* ctx = gTopContext;
  for (FeedbackItem* item : snapshot(ctx)) {
    if (live(ctx, item) && matches(item, code)) closeItem(ctx, item);
  }
}

bool feedCloseData(FourCC code, const void* data) {
  ToolContext* ctx = gTopContext;
  bool closed = false;
  for (FeedbackItem* item : snapshot(ctx)) {
    if (!live(ctx, item) || !matches(item, code) || item->data != data) continue;
    closeItem(ctx, item);
    closed = true;
  }
  return closed;
}

void feedCloseAll(void) {
  for (int round = 0; round < kCloseRounds && gTopContext && arraySize(gTopContext->feedback) > 0;
       round++)
    feedClose(0);
}

void feedWantIdle(FourCC code) {
  if (FeedbackItem* item = feedFind(code)) item->wantsIdle = 1;
}

void feedSuspendAllBut(const FourCC* codes) {
  feedResumeAll();
  ToolContext* ctx = gTopContext;
  for (FeedbackItem* item : snapshot(ctx)) {
    if (!live(ctx, item) || listed(codes, item->code)) continue;
    if (item->flags & FEED_SHOWN) hideItem(item);
    item->flags |= FEED_SUSPENDED;
  }
}

void feedResumeAll(void) {
  ToolContext* ctx = gTopContext;
  for (int i = 0, n = ctx ? arraySize(ctx->feedback) : 0; i < n; i++)
    ctx->feedback[i]->flags &= ~FEED_SUSPENDED;
  feedShow(0);
}

FeedbackItem* feedSetModal(FourCC code) {
  FeedbackItem* item = feedFind(code);
  if (item) item->flags |= FEED_MODAL;
  return item;
}

bool feedWantsIdle(void) {
  ToolContext* ctx = gTopContext;
  for (int i = 0, n = ctx ? arraySize(ctx->feedback) : 0; i < n; i++) {
    if (ctx->feedback[i]->wantsIdle) return true;
  }
  return false;
}

bool feedIsModal(void) {
  ToolContext* ctx = gTopContext;
  for (int i = 0, n = ctx ? arraySize(ctx->feedback) : 0; i < n; i++) {
    if (ctx->feedback[i]->flags & FEED_MODAL) return true;
  }
  return false;
}
