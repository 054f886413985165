// undo.h -- bounded histories of reversible steps.
//
// A step stores no state: it stores callbacks and the items they act on, and
// undo and redo only call them. Every document window keeps one history for
// its scene (its limit is the preferences' undo depth) and many tools keep
// one of their own (limit 100) for the steps of their interaction.
//
// Undoing never throws a step away. When a step is recorded while some steps
// are undone, the undone steps are first appended again as inverted copies,
// newest first, so the effect of the undo itself becomes history; a history
// S1 .. S5 with S4 and S5 undone becomes S1 .. S5, ~S5, ~S4, then the new
// step. Only the oldest steps leave, when the history grows past its limit
// or is cleared; that is when their removed items and data are released.
//
// Steps and histories are allocated outside every memory pool (AllocSafe),
// so a scene step recorded while a tool's pool is current outlives the tool.
// Single-threaded; a history refuses to be changed from inside one of its
// own callbacks (see undoRecordEx).
#ifndef CORE_UNDO_H
#define CORE_UNDO_H

#include <cstdint>

// Replays or reverts: called with (item, 0) for one item, (array, 0) with a
// null-terminated kernel array of items in list mode, and (0, data) for the
// step's data record. doFn on an added item puts it (back) in place, undoFn
// takes it away; for a removed item the roles are swapped.
typedef void (*UndoFn)(intptr_t item, void* data);
// Releases a removed item when the last step naming it leaves the history;
// flag is always 0.
typedef void (*UndoFreeItemFn)(intptr_t item, int flag);
// Releases the step's data record when no step refers to it any more.
typedef void (*UndoFreeDataFn)(void* data);

// The high 16 bits of the record flags: the callbacks get the added and the
// removed items as one array each instead of one call per item.
constexpr uint32_t UNDO_LIST_MODE = 0x10000;

// One step: one allocation, the fixed part followed by its items.
struct UndoStep {
  UndoStep* prev;  // links, oldest to newest
  UndoStep* next;
  UndoFn doFn;
  UndoFn undoFn;
  UndoFreeItemFn freeItemFn;  // or null
  UndoFreeDataFn freeDataFn;  // or null
  void* data;                 // or null; an inverted copy shares its step's
  int32_t addedCount;
  int32_t removedCount;
  uint8_t inverted;           // 1 for an inverted copy made by a record
  uint16_t key;               // the low 16 bits of the record flags
  uint32_t listMode;          // the high 16 bits, kept in place (0x10000)
  // The step's identity, shared by its inverted copies (and theirs), so that
  // a step and its inverse are known to cancel out.
  uint32_t serial;
  // addedCount added items, then removedCount removed items: pointer-sized
  // words (shape ids for the scene registry, records for some tools).
  intptr_t* items;
};

struct UndoHistory {
  UndoStep* head;      // the oldest step kept, or null
  UndoStep* tail;      // the newest, or null
  UndoStep* nextUndo;  // what the next undo reverts (while undone < count)
  UndoStep* nextRedo;  // what the next redo replays (while undone > 0)
  int32_t count;       // steps kept
  int32_t undone;      // the newest `undone` steps are undone (0 .. count)
  int32_t limit;       // the most steps kept, at least 1; 100 when created
  uint32_t serials;    // the last step identity given out
  int32_t busy;        // inside one of the history's own operations
};

// A new empty history with limit 100, outside every pool.
UndoHistory* undoNew(void);

// Sets the limit (below 1 counts as 1). Steps beyond it leave at the next
// record. Null history: nothing.
void undoSetLimit(UndoHistory* history, int limit);

// Appends one step. The item arrays are kernel arrays of words (null: none);
// they are copied, the caller keeps and frees its arrays. flags: the low 16
// bits are the step's key, UNDO_LIST_MODE the list mode. When steps are
// undone they are first appended again as inverted copies; then the oldest
// steps leave while the count is above the limit, releasing what they alone
// held (undoClear).
// On true the data record belongs to the history: it is released through
// freeDataFn once no step refers to it. False (a null history, or a call
// from inside one of this history's own callbacks, which would break its
// links) records nothing and leaves the data with the caller.
bool undoRecordEx(UndoHistory* history, UndoFn doFn, UndoFn undoFn, UndoFreeItemFn freeItemFn,
                  void** added, void** removed, UndoFreeDataFn freeDataFn, void* data,
                  uint32_t flags);

// undoRecordEx with flags 0.
bool undoRecord(UndoHistory* history, UndoFn doFn, UndoFn undoFn, UndoFreeItemFn freeItemFn,
                void** added, void** removed, UndoFreeDataFn freeDataFn, void* data);

// Reverts the next step: undoFn on its added items, doFn on its removed
// items, then undoFn(0, data) (doFn for an inverted step). False, with no
// call made, when nothing is left to undo (or on a re-entrant call).
// A callback that raises an interruption leaves the counters as they were:
// the step is still the next to undo.
bool undoUndo(UndoHistory* history);

// Replays the next undone step: undoFn on its removed items, doFn on its
// added items, then doFn(0, data) (undoFn for an inverted step). False, with
// no call made, when nothing is undone (or on a re-entrant call).
bool undoRedo(UndoHistory* history);

// Nothing left to undo (also for an empty or null history).
bool undoIsUndoEmpty(const UndoHistory* history);
// Nothing undone.
bool undoIsRedoEmpty(const UndoHistory* history);
// No step at all.
bool undoIsEmpty(const UndoHistory* history);

// Calls fn on each effective step, oldest first: the steps that are not
// undone, leaving out every run of steps that cancel out (each step of the
// run followed, nested, by its own inverse). fn may read the step's doFn
// and data; it must not change the history.
void undoForEach(UndoHistory* history, void (*fn)(const UndoStep* step, void* data), void* data);

// True when undoForEach finds at least one effective step.
bool undoHasChanges(UndoHistory* history);

// Drops every step, releasing their removed items and data exactly as if
// each had left as the oldest; steps that were undone are first appended as
// inverted copies, so what the undo took away is released too. A call from
// inside one of the history's own callbacks does nothing.
void undoClear(UndoHistory* history);

// undoClear, then frees the history. Null, or a call from inside one of the
// history's own callbacks: nothing.
void undoFree(UndoHistory* history);

#endif
