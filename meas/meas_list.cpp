// meas_list.cpp -- the notes of a window: adding, removing, finding,
// copying and freeing them, and the stale ones.
#include <cstring>

#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "meas/measnotes.h"

namespace {

// The last id given: ids are never reset, so they stay unique across
// windows and files.
int32_t sLastId = 0;

// A block ends with its own kind's data, so it can be shorter than a whole MeasureNote; copy notes
// by this size, not by assigning the struct.
size_t blockSize(int32_t dataSize) { return offsetof(MeasureNote, data) + size_t(dataSize); }

// The copy keeps the id and the flag of its source but belongs to no list.
MeasureNote* copyBlock(const MeasureNote* note) {
  const size_t n = blockSize(note->size);
  auto* copy = static_cast<MeasureNote*>(AllocSafe(1, n));
  std::memcpy(copy, note, n);
  copy->next = nullptr;
  return copy;
}

}  // namespace

// An unknown kind gives 0, which measAddNote takes as a refusal.
int32_t measDataSize(int32_t kind) {
  switch (kind) {
    case MEAS_DISTANCE: return int32_t(sizeof(MeasureDistance));
    case MEAS_ANGLE: return int32_t(sizeof(MeasureAngle));
    case MEAS_INFO: return int32_t(sizeof(MeasureInfo));
  }
  return 0;
}

// Copies the caller's header and data into a new block at the head of the window's list, so the
// newest note comes first. The header's own id, flag and link are ignored.
MeasureNote* measAddNote(const MeasureNote* header, const void* data) {
  WindowRec* w = gWindow;
  if (!w || !header || !data) return nullptr;
  const int32_t size = measDataSize(header->kind);
  // The stated size must match the kind, since that many bytes are copied from `data` below.
  if (size == 0 || header->size != size) return nullptr;
  auto* note = static_cast<MeasureNote*>(AllocSafe(1, blockSize(size)));
  note->size = size;
  note->kind = header->kind;
  note->mode = header->mode;
  note->plane = header->plane;
  note->front = header->front;
  note->flag = 0;
  note->id = ++sLastId;
  std::memcpy(&note->data, data, size_t(size));
  note->next = w->measureNotes;
  w->measureNotes = note;
  return note;
}

void measRemoveNote(MeasureNote* note) {
  if (!gWindow || !note) return;
  // Walking the links rather than the notes lets the head be removed like any other. A note that
  // is not in this window's list is left alone, not freed.
  for (MeasureNote** link = &gWindow->measureNotes; *link; link = &(*link)->next) {
    if (*link != note) continue;
    *link = note->next;
    FreeSafe(note);
    return;
  }
}

void measFreeNotes(void) {
  if (!gWindow) return;
  MeasureNote* note = gWindow->measureNotes;
  gWindow->measureNotes = nullptr;
  while (note) {
    // The link is read before its block is freed.
    MeasureNote* next = note->next;
    FreeSafe(note);
    note = next;
  }
}

MeasureNote* measFindNote(int32_t id) {
  if (!gWindow) return nullptr;
  for (MeasureNote* n = gWindow->measureNotes; n; n = n->next)
    if (n->id == id) return n;
  return nullptr;
}

MeasureNote* measCopyNote(const MeasureNote* note) { return note ? copyBlock(note) : nullptr; }

bool measHasStaleNotes(void) {
  if (!gWindow) return false;
  for (const MeasureNote* n = gWindow->measureNotes; n; n = n->next)
    if (n->flag == 1) return true;
  return false;
}

// Collects the notes that measRefreshNotes flagged 1 because a shape or vertex they follow is
// gone. The entries are the window's own notes, not copies, so removing one leaves its entry
// dangling. Without stale notes the result is null.
MeasureNote** measGetStaleNotes(void) {
  if (!gWindow) return nullptr;
  void** stale = nullptr;
  for (MeasureNote* n = gWindow->measureNotes; n; n = n->next)
    if (n->flag == 1) stale = arrayAddEntry(stale, n);
  return reinterpret_cast<MeasureNote**>(stale);
}
