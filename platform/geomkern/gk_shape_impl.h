// gk_shape_impl.h -- what the shape modules share among themselves (private
// to geomkern: nothing outside the kernel includes it).
//
// The kernel keeps a little state per document window beside WindowRec: the
// window's id counter and its change-notification snapshot. The entry is
// made the first time a window needs one (or by notifyInit) and dropped by
// notifyExit. Records made with no current window go on a list the kernel
// keeps itself (the entry of the null window).
#ifndef GEOMKERN_GK_SHAPE_IMPL_H
#define GEOMKERN_GK_SHAPE_IMPL_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geomkern/gk_occur.h"
#include "geomkern/gk_shape.h"

struct WindowRec;

// One top-level scene shape as the last notifyLoop saw it.
struct GkSnapEntry {
  int32_t id;
  const GEN3D* record;
  int32_t checkInDate;
  uint64_t signature;
};

struct GkWinState {
  WindowRec* window;   // null: the records made with no window
  int32_t nextId;      // the next id Init_GEN3D and Copy_GEN3D give
  GEN3D** records;     // the shape-record list of the null window only
                       // (a window's own list is WindowRec::shapeRecords)
  bool notifying;      // between notifyInit and notifyExit
  std::vector<GkSnapEntry> snapshot;
};

// The kernel's entry for window (null: the windowless records); made when
// create is set and there is none, else null when there is none.
GkWinState* gkWinState(WindowRec* window, bool create);

// Drops window's entry (not the null window's).
void gkWinStateDrop(WindowRec* window);

// Every entry: the windows the kernel knows, and the null window.
std::vector<GkWinState*> gkWinStateAll(void);

// The address of the shape-record list of window (null: the kernel's list of
// windowless records).
GEN3D*** gkRecordList(WindowRec* window);

// Blocks that a record owns are made in the record's own pool, whatever
// pool is current. gkOwnedAlloc gives a zero-filled block of count * size
// bytes in owner's pool; gkOwnedGrow makes block hold at least need elements
// of size bytes (growing geometrically, keeping the contents, zeroing the
// rest; a null block is allocated in owner's pool) and returns it.
void* gkOwnedAlloc(const void* owner, size_t count, size_t size);
void* gkOwnedGrow(const void* owner, void* block, size_t need, size_t size);
// Resizes block to exactly count elements (null count frees it; null block
// allocates in owner's pool).
void* gkOwnedResize(const void* owner, void* block, size_t count, size_t size);

// The most elements a count of a record may reach (counts are int32).
constexpr int32_t GK_MAX_COUNT = 0x3FFFFFFF;

// Bytes each edge has in REP3D::edgeBytes: 3 while the shape is smoothed
// (level != 0), else 2.
inline int gkEdgeBytesPerEdge(int32_t level) { return level != 0 ? 3 : 2; }

// Elements of size bytes that block can hold (0 for null).
size_t gkCapacity(const void* block, size_t size);

// Calls fn(const POINT3D&) on each of a record's own points, as boxes and
// centres read them: the three handle points of a light or a camera, else
// its facet or curve points (bounded by what the array holds); none for a
// group node.
template <class F>
void gkForEachOwnPoint(const GEN3D* rec, F&& fn) {
  if (rec->status & GK_KIND_GROUP) return;
  if (rec->status & (GK_KIND_LIGHT | GK_KIND_CAMERA)) {
    for (int32_t i = 0; i < 3; i++) fn(*occurGetPoint(const_cast<GEN3D*>(rec), i));
    return;
  }
  const REP3D& r = rec->rep;
  if (!r.points || r.nPoints <= 0) return;
  const size_t n = std::min<size_t>(size_t(r.nPoints), gkCapacity(r.points, sizeof(POINT3D)));
  for (size_t i = 0; i < n; i++) fn(r.points[i]);
}

#endif
