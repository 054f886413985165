// undo.cpp -- bounded histories of reversible steps (see undo.h).
//
// Every operation that changes a history keeps its links and counters valid
// at each point where a callback can run or an allocation can raise, so an
// interruption unwinding through a callback leaves a usable history: a step
// is built before it is linked, and a step leaving the history is unlinked
// before its release callbacks run, so a release happens at most once.
#include "core/undo.h"

#include <cstddef>
#include <vector>

#include "geomkern/gk_array.h"
#include "geomkern/gk_mem.h"

namespace {

constexpr int kDefaultLimit = 100;

static_assert(sizeof(UndoStep) % alignof(intptr_t) == 0, "items follow the step");

// Marks a history as inside one of its operations for the time of a scope,
// also when a callback raises an interruption through it.
struct BusyScope {
  UndoHistory* history;
  explicit BusyScope(UndoHistory* h) : history(h) { ++history->busy; }
  ~BusyScope() { --history->busy; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

const intptr_t* stepAdded(const UndoStep* s) { return s->items; }
const intptr_t* stepRemoved(const UndoStep* s) { return s->items + s->addedCount; }

// One block outside every pool: the step, then room for its items.
UndoStep* stepAlloc(int addedCount, int removedCount) {
  size_t itemCount = size_t(addedCount) + size_t(removedCount);
  auto* block = static_cast<unsigned char*>(
      AllocSafe(1, sizeof(UndoStep) + itemCount * sizeof(intptr_t)));
  auto* step = reinterpret_cast<UndoStep*>(block);
  step->items = reinterpret_cast<intptr_t*>(block + sizeof(UndoStep));
  step->addedCount = addedCount;
  step->removedCount = removedCount;
  return step;
}

void copyItems(intptr_t* to, void** from, int count) {
  for (int i = 0; i < count; ++i) to[i] = reinterpret_cast<intptr_t>(from[i]);
}

// The inverse of a step: same callbacks, data, key, mode and identity, the
// added and removed items swapped, the inverted mark toggled.
UndoStep* stepInverse(const UndoStep* s) {
  UndoStep* c = stepAlloc(s->removedCount, s->addedCount);
  c->doFn = s->doFn;
  c->undoFn = s->undoFn;
  c->freeItemFn = s->freeItemFn;
  c->freeDataFn = s->freeDataFn;
  c->data = s->data;
  c->inverted = s->inverted ? 0 : 1;
  c->key = s->key;
  c->listMode = s->listMode;
  c->serial = s->serial;
  const intptr_t* removed = stepRemoved(s);
  for (int i = 0; i < s->removedCount; ++i) c->items[i] = removed[i];
  for (int i = 0; i < s->addedCount; ++i) c->items[s->removedCount + i] = s->items[i];
  return c;
}

void linkAtTail(UndoHistory* h, UndoStep* s) {
  s->prev = h->tail;
  s->next = nullptr;
  if (h->tail)
    h->tail->next = s;
  else
    h->head = s;
  h->tail = s;
  ++h->count;
}

// Appends the inverse of every undone step, newest undone first, so that
// the undo becomes history; then nothing is undone. All copies are made
// before any is linked: a failed allocation changes nothing.
void undoKeepUndone(UndoHistory* h) {
  if (h->undone <= 0) return;
  std::vector<UndoStep*> copies;
  copies.reserve(size_t(h->undone));
  try {
    UndoStep* s = h->tail;
    for (int k = 0; k < h->undone && s; ++k, s = s->prev) copies.push_back(stepInverse(s));
  } catch (...) {
    for (UndoStep* c : copies) FreeSafe(c);
    throw;
  }
  for (UndoStep* c : copies) linkAtTail(h, c);
  h->undone = 0;
  h->nextUndo = h->tail;
}

bool holdsItem(const UndoStep* s, intptr_t item) {
  const int total = s->addedCount + s->removedCount;
  for (int i = 0; i < total; ++i)
    if (s->items[i] == item) return true;
  return false;
}

bool laterHoldsItem(const UndoStep* later, uint16_t key, intptr_t item) {
  for (; later; later = later->next)
    if (later->key == key && holdsItem(later, item)) return true;
  return false;
}

bool laterHoldsData(const UndoStep* later, const void* data) {
  for (; later; later = later->next)
    if (later->data == data) return true;
  return false;
}

// Whether the removed item at index i must stay alive after its step left:
// a later step of the same key still names it, the step also put it back
// (it is in place now), or an earlier entry of the same list stands for it
// (so a repeated item is released once).
bool removedItemKept(const UndoStep* s, int i, const UndoStep* later) {
  const intptr_t* removed = stepRemoved(s);
  const intptr_t item = removed[i];
  for (int j = 0; j < i; ++j)
    if (removed[j] == item) return true;
  const intptr_t* added = stepAdded(s);
  for (int j = 0; j < s->addedCount; ++j)
    if (added[j] == item) return true;
  return laterHoldsItem(later, s->key, item);
}

// Releases what a step that left the history alone held: its removed items
// (last to first) and its data. later is the first step after it.
void releaseStep(const UndoStep* s, const UndoStep* later) {
  if (s->freeItemFn) {
    const intptr_t* removed = stepRemoved(s);
    for (int i = s->removedCount - 1; i >= 0; --i)
      if (!removedItemKept(s, i, later)) s->freeItemFn(removed[i], 0);
  }
  if (s->data && s->freeDataFn && !laterHoldsData(later, s->data)) s->freeDataFn(s->data);
}

// Drops the oldest step. Only called with nothing undone.
void undoDropOldest(UndoHistory* h) {
  UndoStep* s = h->head;
  if (!s) return;
  h->head = s->next;
  if (h->head)
    h->head->prev = nullptr;
  else
    h->tail = nullptr;
  if (--h->count == 0) h->nextUndo = h->nextRedo = nullptr;
  struct StepFree {
    UndoStep* step;
    ~StepFree() { FreeSafe(step); }
  } freeLater{s};
  releaseStep(s, h->head);
}

// Calls fn on the items: one call each, or in list mode one call on a
// null-terminated array of them, freed after the call (also when the call
// raises). Nothing for an empty list or a missing callback.
void callItems(UndoFn fn, const intptr_t* items, int count, bool listMode) {
  if (!fn || count <= 0) return;
  if (!listMode) {
    for (int i = 0; i < count; ++i) fn(items[i], nullptr);
    return;
  }
  struct ArrayFree {
    void** array = nullptr;
    ~ArrayFree() { arrayFreeArray(array); }
  } list;
  for (int i = 0; i < count; ++i) list.array = arrayAddEntry(list.array, reinterpret_cast<void*>(items[i]));
  fn(reinterpret_cast<intptr_t>(list.array), nullptr);
}

bool isListMode(const UndoStep* s) { return (s->listMode & UNDO_LIST_MODE) != 0; }

void revertStep(const UndoStep* s) {
  callItems(s->undoFn, stepAdded(s), s->addedCount, isListMode(s));
  callItems(s->doFn, stepRemoved(s), s->removedCount, isListMode(s));
  UndoFn dataFn = s->inverted ? s->doFn : s->undoFn;
  if (s->data && dataFn) dataFn(0, s->data);
}

void replayStep(const UndoStep* s) {
  callItems(s->undoFn, stepRemoved(s), s->removedCount, isListMode(s));
  callItems(s->doFn, stepAdded(s), s->addedCount, isListMode(s));
  UndoFn dataFn = s->inverted ? s->undoFn : s->doFn;
  if (s->data && dataFn) dataFn(0, s->data);
}

// Length of the longest run starting at steps[first] that cancels out, 0
// when none does. A run cancels when reducing it (a step next to its own
// inverse drops out with it, as in a free group) leaves nothing, which is
// exactly when every step in it is undone again by its inverse later in
// the run. Comparing identities, not counting inverted steps, keeps the
// answer right after the oldest steps of a history have left.
size_t cancellingRun(const std::vector<const UndoStep*>& steps, size_t first,
                     std::vector<const UndoStep*>& stack) {
  stack.clear();
  size_t longest = 0;
  for (size_t j = first; j < steps.size(); ++j) {
    const UndoStep* s = steps[j];
    const UndoStep* top = stack.empty() ? nullptr : stack.back();
    if (top && top->serial == s->serial && top->inverted != s->inverted)
      stack.pop_back();
    else
      stack.push_back(s);
    if (stack.empty()) longest = j - first + 1;
  }
  return longest;
}

void countCall(const UndoStep*, void* data) { ++*static_cast<int*>(data); }

}  // namespace

UndoHistory* undoNew(void) {
  auto* h = static_cast<UndoHistory*>(AllocSafe(1, sizeof(UndoHistory)));
  h->limit = kDefaultLimit;
  return h;
}

void undoSetLimit(UndoHistory* history, int limit) {
  if (history) history->limit = limit < 1 ? 1 : limit;
}

bool undoRecordEx(UndoHistory* history, UndoFn doFn, UndoFn undoFn, UndoFreeItemFn freeItemFn,
                  void** added, void** removed, UndoFreeDataFn freeDataFn, void* data,
                  uint32_t flags) {
  if (!history || history->busy) return false;
  BusyScope busy(history);
  const int addedCount = arraySize(added);
  const int removedCount = arraySize(removed);
  UndoStep* s = stepAlloc(addedCount, removedCount);
  s->doFn = doFn;
  s->undoFn = undoFn;
  s->freeItemFn = freeItemFn;
  s->freeDataFn = freeDataFn;
  s->data = data;
  s->key = uint16_t(flags & 0xFFFFu);
  s->listMode = flags & 0xFFFF0000u;
  s->serial = ++history->serials;
  copyItems(s->items, added, addedCount);
  copyItems(s->items + addedCount, removed, removedCount);
  try {
    undoKeepUndone(history);
  } catch (...) {
    FreeSafe(s);
    throw;
  }
  linkAtTail(history, s);
  history->nextUndo = s;
  while (history->count > history->limit) undoDropOldest(history);
  return true;
}

bool undoRecord(UndoHistory* history, UndoFn doFn, UndoFn undoFn, UndoFreeItemFn freeItemFn,
                void** added, void** removed, UndoFreeDataFn freeDataFn, void* data) {
  return undoRecordEx(history, doFn, undoFn, freeItemFn, added, removed, freeDataFn, data, 0);
}

bool undoUndo(UndoHistory* history) {
  if (!history || history->busy || history->undone >= history->count || !history->nextUndo)
    return false;
  BusyScope busy(history);
  UndoStep* s = history->nextUndo;
  revertStep(s);
  ++history->undone;
  history->nextRedo = s;
  if (history->undone < history->count) history->nextUndo = s->prev;
  return true;
}

bool undoRedo(UndoHistory* history) {
  if (!history || history->busy || history->undone <= 0 || history->count == 0 ||
      !history->nextRedo)
    return false;
  BusyScope busy(history);
  UndoStep* s = history->nextRedo;
  replayStep(s);
  history->nextUndo = s;
  if (s->next) history->nextRedo = s->next;
  --history->undone;
  return true;
}

bool undoIsUndoEmpty(const UndoHistory* history) {
  return !history || history->undone >= history->count;
}

bool undoIsRedoEmpty(const UndoHistory* history) { return !history || history->undone <= 0; }

bool undoIsEmpty(const UndoHistory* history) { return !history || history->count == 0; }

void undoForEach(UndoHistory* history, void (*fn)(const UndoStep* step, void* data), void* data) {
  if (!history || !fn) return;
  BusyScope busy(history);  // fn must not record here: the walk holds steps
  const int effective = history->count - history->undone;
  std::vector<const UndoStep*> steps;
  steps.reserve(effective > 0 ? size_t(effective) : 0);
  for (const UndoStep* s = history->head; s && int(steps.size()) < effective; s = s->next)
    steps.push_back(s);
  std::vector<const UndoStep*> stack;
  for (size_t i = 0; i < steps.size();) {
    size_t run = cancellingRun(steps, i, stack);
    if (run > 0) {
      i += run;
    } else {
      fn(steps[i], data);
      ++i;
    }
  }
}

bool undoHasChanges(UndoHistory* history) {
  int calls = 0;
  undoForEach(history, countCall, &calls);
  return calls != 0;
}

void undoClear(UndoHistory* history) {
  if (!history || history->busy) return;
  BusyScope busy(history);
  undoKeepUndone(history);
  while (history->head) undoDropOldest(history);
  history->count = 0;
  history->undone = 0;
  history->nextUndo = history->nextRedo = nullptr;
}

void undoFree(UndoHistory* history) {
  if (!history || history->busy) return;
  undoClear(history);
  FreeSafe(history);
}
