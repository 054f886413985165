// progress.cpp -- the nested progress levels, their bar and the user's
// interruption of long work.
#include "core/progress.h"

#include <cmath>
#include <cstdint>

#include "core/above/dialogs.h"
#include "core/above/drawing.h"
#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/shell.h"
#include "core/windmgr.h"
#include "geomkern/gk_clock.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"

namespace {

// Colour indices of the bar: the item, then its done part.
constexpr int32_t kBarBackColor = 9;  // light grey
constexpr int32_t kBarFillColor = 3;  // dark grey

// The progress dialog's focus kind.
constexpr int kWaitFocusKind = 3;

// "User interruption."
constexpr int32_t kInterruptMessage = msgId(38, MSG_CAT_NEWMSG);

// Messages one display update pumps at most, so that input arriving faster
// than it is handled cannot hold the work up for ever.
constexpr int kPumpMax = 100;

// Beyond this the product of the totals is no longer exact in a double.
constexpr double kExactMax = 9007199254740992.0;  // 2^53

// The window whose levels the calls work on, or null when they must do
// nothing.
WindowRec* waitWindow() { return gTopContext ? gWindow : nullptr; }

// The open levels; 0 for a record whose fields do not agree.
int32_t levelCount(const WindowRec* w) {
  return (w->waitCount > 0 && w->waitLevels) ? w->waitCount : 0;
}

// While no callback runs, the dialog calls act for the top context: its
// dialog list takes the dialog, its pool is current. Undone at scope end,
// also when an interruption unwinds through it.
struct LentTarget {
  bool lent;
  GarbyPool* savedPool;
  LentTarget() : lent(!gTargetContext && gTopContext), savedPool(gGarbage) {
    if (!lent) return;
    gTargetContext = gTopContext;
    gGarbage = gTopContext->pool;
  }
  ~LentTarget() {
    if (!lent) return;
    gTargetContext = nullptr;
    gGarbage = savedPool;
  }
  LentTarget(const LentTarget&) = delete;
  LentTarget& operator=(const LentTarget&) = delete;
};

struct Bar {
  bool shown;  // at least one level has a length
  int32_t whole;
  int32_t done;
};

int32_t clampToInt32(double v) {
  if (!(v > double(INT32_MIN))) return v != v ? 0 : INT32_MIN;  // NaN gives 0
  if (v > double(INT32_MAX)) return INT32_MAX;
  return int32_t(std::trunc(v));
}

// Combines the levels into one bar. The whole is the product of the totals
// of the levels that have a length; every level adds its step times the
// product of the totals inside it (so 4 and 10 steps at 1 and 5 give 15 of
// 40). Exact while the product fits; a larger one is scaled onto INT32_MAX.
Bar combineLevels(const WaitLevel* levels, int32_t count) {
  Bar bar = {false, 0, 0};
  double whole = 1, done = 0;
  bool exact = true;
  for (int32_t j = count - 1; j >= 0; --j) {
    if (levels[j].total <= 0) continue;
    bar.shown = true;
    done += double(levels[j].current) * whole;
    whole *= levels[j].total;
    if (whole > kExactMax) exact = false;
  }
  if (!bar.shown) return bar;
  if (!exact) {
    // The fraction done, from the innermost level outwards: no overflow.
    double f = 0;
    for (int32_t j = count - 1; j >= 0; --j)
      if (levels[j].total > 0) f = (levels[j].current + f) / levels[j].total;
    whole = INT32_MAX;
    done = f * INT32_MAX;
  } else if (whole > INT32_MAX) {
    done = done / whole * INT32_MAX;
    whole = INT32_MAX;
  }
  bar.whole = int32_t(whole);
  bar.done = clampToInt32(done);
  return bar;
}

// The title: the first message given, counted from the outermost level.
const char* dialogTitle(const WaitLevel* levels, int32_t count) {
  for (int32_t j = 0; j < count; ++j)
    if (levels[j].messageId != 0) return msgGetMessage(levels[j].messageId);
  return nullptr;
}

void drawBarItem(NdlgDialog* dialog, int32_t item, void*) { DrawWaitBar(dialog, item); }

// The dialog opens in the running tool's dialog list, its bar drawn by
// DrawWaitBar, titled when a level gives a title; once open, its bar is
// redrawn.
void showBar(WindowRec* w, int32_t count) {
  LentTarget lend;
  if (w->waitDialog) {
    ndlgInvalItem(w->waitDialog, WAIT_BAR_ITEM);
    return;
  }
  NdlgDialog* dialog = ctxtOpenDialog(WAIT_DIALOG_ID, kWaitFocusKind);
  if (!dialog) return;
  w->waitDialog = dialog;
  ndlgAttachMethodUserItem(dialog, WAIT_BAR_ITEM, drawBarItem, nullptr);
  if (const char* title = dialogTitle(w->waitLevels, count)) ndlgSetDialogTitle(dialog, title);
}

void fillRect(const BOITE_2D& r, int32_t colorIndex) {
  devSetColor(colorIndex);
  devFillRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Handles the waiting input so that the interface stays alive.
void pumpInput() {
  for (int i = 0; i < kPumpMax && shellOps()->events.pollOne(); ++i) {
  }
}

void raiseInterruption() {
  const char* text = msgGetMessage(kInterruptMessage);
  garbyTryToRaise(*text ? text : "User interruption.");
}

// DoWait's work. inCallback tells whether a tool callback was running when
// the public call began: a target lent meanwhile must not make the raise
// look guarded.
bool waitStep(int32_t value, bool inCallback) {
  WindowRec* w = waitWindow();
  if (!w) return false;
  int32_t count = levelCount(w);
  if (count == 0) return false;
  WaitLevel& inner = w->waitLevels[count - 1];
  inner.current = value;
  int32_t now = devClock();
  if (uint32_t(now) - uint32_t(inner.lastTime) < uint32_t(WAIT_PACE)) return false;
  inner.lastTime = now;
  bool aborted = devAbortIsInQueue();
  bool mayAbort = inner.noAbort == 0;
  Bar bar = combineLevels(w->waitLevels, count);
  if (bar.shown) {
    inner.combinedTotal = bar.whole;
    inner.combinedDone = bar.done;
    showBar(w, count);
    // The pump may run other tools, which may open and close levels: the
    // level above is not touched again.
    pumpInput();
    // A window procedure records an interruption meant for this callback's
    // guard as pending; it goes on from here.
    if (inCallback) garbyRaisePending();
  }
  if (mayAbort && aborted && inCallback) raiseInterruption();
  return aborted;
}

}  // namespace

void InitWait(int32_t messageId, bool determinate, int32_t total, bool noAbort) {
  WindowRec* w = waitWindow();
  if (!w) return;
  bool inCallback = gTargetContext != nullptr;
  int32_t count = levelCount(w);
  // Outside every pool: see the header.
  auto* levels = static_cast<WaitLevel*>(
      ReallocSafe(count ? w->waitLevels : nullptr, size_t(count) + 1, sizeof(WaitLevel)));
  w->waitLevels = levels;
  w->waitCount = count + 1;
  bool hasLength = determinate && total > 0;
  WaitLevel& level = levels[count];
  level = WaitLevel{};
  level.total = hasLength ? total : -1;
  level.noAbort = noAbort ? 1 : 0;
  level.messageId = messageId;
  // A level without a length is due at once: its first report polls.
  uint32_t now = uint32_t(devClock());
  level.lastTime = int32_t(hasLength ? now : now - uint32_t(WAIT_PACE));
  if (!hasLength) waitStep(0, inCallback);
}

bool DoWait(int32_t value) { return waitStep(value, gTargetContext != nullptr); }

void CloseWait(void) {
  WindowRec* w = waitWindow();
  if (!w) return;
  int32_t count = levelCount(w);
  if (count == 0) return;
  w->waitCount = count - 1;
  if (w->waitCount > 0) return;
  FreeSafe(w->waitLevels);
  w->waitLevels = nullptr;
  NdlgDialog* dialog = w->waitDialog;
  w->waitDialog = nullptr;
  if (dialog) {
    LentTarget lend;
    ctxtCloseDialog(dialog);
  }
}

void ResetWait(void) {
  WindowRec* w = gWindow;
  if (!w) return;
  FreeSafe(w->waitLevels);
  w->waitLevels = nullptr;
  w->waitCount = 0;
  w->waitDialog = nullptr;
}

int32_t waitBarWidth(int32_t done, int32_t total, int32_t width) {
  if (total <= 0 || width <= 0) return 0;
  int64_t d = done < 0 ? 0 : (done > total ? total : done);
  return int32_t(d * width / total);
}

void DrawWaitBar(NdlgDialog* dialog, int32_t item) {
  const BOITE_2D rect = ndlgGetItemRect(dialog, item);
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;  // a missing item
  fillRect(rect, kBarBackColor);
  WindowRec* w = gWindow;
  int32_t count = w ? levelCount(w) : 0;
  if (count == 0) return;
  const WaitLevel& inner = w->waitLevels[count - 1];
  int32_t fill = waitBarWidth(inner.combinedDone, inner.combinedTotal, rect.right - rect.left);
  if (fill <= 0) return;
  BOITE_2D done = rect;
  done.right = int16_t(rect.left + fill);
  fillRect(done, kBarFillColor);
}
