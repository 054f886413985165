// gk_notify.h -- change notification: subscribers hear which scene shapes of
// their window were added, removed or changed.
//
// The kernel keeps, per window, a snapshot of its scene: for each top-level
// shape its id, its record's address, its check-in date and a signature of
// its tree (each record's address, change counter and lasting status bits).
// notifyLoop, called on every input event, compares the current window's
// scene with its snapshot, takes the new snapshot, and then calls each
// subscriber of that window once per difference, in this order: removed
// shapes (ids gone from the scene), added shapes (new ids), changed shapes
// (same id, another record, a new check-in date or a different signature).
// Projection bits, the highlight bit and the walk mark do not count as
// changes. A subscriber may subscribe, unsubscribe, or change the scene while
// it is called; scene changes are reported on the next loop.
#ifndef GEOMKERN_GK_NOTIFY_H
#define GEOMKERN_GK_NOTIFY_H

#include <cstddef>
#include <cstdint>

enum {
  GK_NOTIFY_ADDED = 1,
  GK_NOTIFY_REMOVED = 2,
  GK_NOTIFY_CHANGED = 4,
};

struct NotifyRec {
  int32_t kind;  // GK_NOTIFY_ADDED, _REMOVED or _CHANGED
  int32_t id;    // the shape's id (for a removed shape, its id when it left)
};

// A subscriber. Its result is not used (subscribers answer false).
typedef bool (*NotifyHandler)(const NotifyRec* change, void* data);

// Starts the current window's notification afresh: the snapshot becomes its
// scene as it is now, and the window's id counter starts again. Called when
// a window is made. Nothing without a current window.
void notifyInit(void);

// Stops the current window's notification and drops its subscriptions and
// everything the kernel keeps for the window; the window's live records
// forget it as their owner. Called when a window is destroyed.
void notifyExit(void);

// Subscribes handler (with data) to the current window's changes. Returns the
// subscription's handle (never 0, never given twice), or 0 for a null
// handler or no current window.
uint32_t notifyCommit(NotifyHandler handler, void* data);

// Ends a subscription; an unknown or ended handle is ignored.
void notifyUncommit(uint32_t handle);

// Diagnostics: the number of subscriptions alive now, of every window.
size_t notifyLiveSubscriptions(void);

// Compares the current window's scene with its snapshot and calls the
// subscribers (above).
void notifyLoop(void);

#endif
