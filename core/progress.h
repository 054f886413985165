// progress.h -- the progress indicator: nested progress levels per document
// window, combined into one bar, that also keep the interface alive during
// long work and let the user interrupt it.
//
// Long work opens a level (InitWait), reports its step (DoWait) and closes
// the level (CloseWait); levels nest, outermost first. The display is
// updated, and the user polled, at most once every WAIT_PACE clock counts, so
// DoWait may be called for every element of a long loop. Every call does
// nothing while no tool runs (gTopContext null) or no window is current.
//
// The state lives in the current window's record (waitDialog, waitLevels,
// waitCount). The dialog (WAIT_DIALOG_ID) is the dialog manager's, opened
// and closed through the context services so that it joins the running
// tool's dialog list. The level array is kept outside every memory pool, so the end
// of whichever tool opened the first level cannot leave it dangling; it is
// freed with the last level or by ResetWait.
#ifndef CORE_PROGRESS_H
#define CORE_PROGRESS_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct NdlgDialog;

// One open level.
struct WaitLevel {
  int32_t total;          // steps of the level; -1 when its length is unknown
  int32_t current;        // the step last given to DoWait; 0 at the start
  int32_t combinedTotal;  // the bar's whole and done part as last computed
  int32_t combinedDone;   //   from all levels (innermost level only)
  uint8_t noAbort;        // the user may not interrupt while it is innermost
  int32_t lastTime;       // devClock at its last display update
  int32_t messageId;      // catalogue message titling the dialog; 0: none
};

// Clock counts (devClock) between two display updates.
constexpr int32_t WAIT_PACE = 30;

// The progress dialog and its bar item.
constexpr int32_t WAIT_DIALOG_ID = 319;
constexpr int32_t WAIT_BAR_ITEM = 1;

// Opens a level. A level that is not determinate (or has no positive total)
// has no length; such a level is reported at once, which polls the user.
void InitWait(int32_t messageId, bool determinate, int32_t total, bool noAbort);

// Reports that the innermost level reached value. When the display is due,
// combines the levels into the bar, opens or redraws the dialog, pumps the
// waiting input and polls the user. True when the user asked to interrupt.
// When that happens inside a tool callback and the innermost level allows
// it, raises "User interruption." instead (garbyTryToRaise), which abandons
// the callback.
bool DoWait(int32_t value);

// Closes the innermost level; the dialog closes with the last one.
void CloseWait(void);

// Forgets the window's progress state: the levels are freed, the dialog
// pointer is dropped without closing it (the context manager's abort has
// already closed the tool's dialogs).
void ResetWait(void);

// Draws the bar item of the progress dialog: the item (ndlgGetItemRect) in
// light grey, then the done part, from the left, in dark grey (devFillRect).
// Nothing for an item the dialog lacks.
void DrawWaitBar(NdlgDialog* dialog, int32_t item);

// The width of the bar's done part for an item width pixels wide: done is
// kept between 0 and total; 0 when total is not positive.
int32_t waitBarWidth(int32_t done, int32_t total, int32_t width);

#endif
