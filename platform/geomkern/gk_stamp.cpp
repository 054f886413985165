// gk_stamp.cpp -- shared, reference-counted stamps and the stamp lists of
// shapes.
#include "geomkern/gk_stamp.h"

#include <cstring>

#include "geomkern/gk_array.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"

namespace {

// Keeps tagged byte blocks on shapes as heap records with a reference count. Inserting builds a
// record and hands its one reference to the shape; sharing adds a reference to an existing record
// and takes the same path, which replaces a matching stamp or appends. Removal, by class and code
// or by record, ends in one detach step. References given up go through stampFree2, which frees
// the record at zero. The counter here follows records, not references.
int32_t sLiveStamps = 0;

// The slot of shape's stamp of that class and code, or -1.
int findSlot(const GEN3D* shape, FourCC stampClass, FourCC code) {
  if (!shape) return -1;
  int n = arraySize(shape->stamps);
  for (int i = 0; i < n; i++) {
    const STAMP* s = shape->stamps[i];
    if (s->stampClass == stampClass && s->code == code) return i;
  }
  return -1;
}

// Puts stamp on shape, taking over one reference the caller passes in.
void attachOwned(GEN3D* shape, STAMP* stamp) {
  int slot = findSlot(shape, stamp->stampClass, stamp->code);
  if (slot >= 0) {
    STAMP* old = shape->stamps[slot];
    // The new record goes in before the old reference is dropped, so the list never points at a
    // freed record, and the stamp keeps its place in the order.
    shape->stamps[slot] = stamp;
    stampFree2(old);
  } else {
    // The list is the shape's, so it lives in the shape's pool.
    if (!shape->stamps) shape->stamps = static_cast<STAMP**>(gkOwnedAlloc(shape, 2, sizeof(STAMP*)));
    shape->stamps = arrayAddEntry(shape->stamps, stamp);
  }
  gkShapeChanged(shape);
}

void detachSlot(GEN3D* shape, int slot) {
  STAMP* s = shape->stamps[slot];
  shape->stamps = arraySubEntry(shape->stamps, s);
  // An emptied list goes back to null, the state in which attachOwned allocates a fresh one.
  if (arraySize(shape->stamps) == 0) {
    arrayFreeArray(shape->stamps);
    shape->stamps = nullptr;
  }
  stampFree2(s);
  gkShapeChanged(shape);
}

}  // namespace

STAMP* stampNew(FourCC stampClass, FourCC code, const void* bytes, int32_t length) {
  if (length < 0 || (length > 0 && !bytes)) return nullptr;
  // One block: the record, then its bytes (8-byte aligned after the record).
  auto* s = static_cast<STAMP*>(AllocSafe(1, sizeof(STAMP) + size_t(length)));
  s->stampClass = stampClass;
  s->code = code;
  s->length = length;
  s->refCount = 1;
  s->data = reinterpret_cast<uint8_t*>(s + 1);
  if (length > 0) std::memcpy(s->data, bytes, size_t(length));
  sLiveStamps++;
  return s;
}

bool stampInsert(GEN3D* shape, FourCC stampClass, FourCC code, const void* bytes, int32_t length) {
  if (!shape) return false;
  // The bytes are copied before any old stamp is released, so they may come from stampGetData on
  // this same shape.
  STAMP* s = stampNew(stampClass, code, bytes, length);
  if (!s) return false;
  attachOwned(shape, s);
  return true;
}

const uint8_t* stampGetData(const GEN3D* shape, FourCC stampClass, FourCC code, int32_t* length) {
  STAMP* s = stampFind(shape, stampClass, code);
  // A stamp of length 0 and a missing stamp both give 0 here; only the returned pointer tells them
  // apart.
  if (length) *length = s ? s->length : 0;
  return s ? s->data : nullptr;
}

STAMP* stampFind(const GEN3D* shape, FourCC stampClass, FourCC code) {
  int slot = findSlot(shape, stampClass, code);
  return slot >= 0 ? shape->stamps[slot] : nullptr;
}

bool stampFree(GEN3D* shape, FourCC stampClass, FourCC code) {
  int slot = findSlot(shape, stampClass, code);
  if (slot < 0) return false;
  detachSlot(shape, slot);
  return true;
}

void stampSet(GEN3D* shape, STAMP* stamp) {
  // Attaching a record already carried stops here, so the shape is not reported as changed for
  // nothing.
  if (!shape || !stamp || stampFind(shape, stamp->stampClass, stamp->code) == stamp) return;
  attachOwned(shape, stampDuplicate(stamp));
}

void stampSet2(GEN3D* member, STAMP* stamp) { stampSet(member, stamp); }

void stampFree2(STAMP* stamp) {
  if (!stamp) return;
  if (--stamp->refCount > 0) return;
  sLiveStamps--;
  FreeSafe(stamp);
}

void stampFree3(GEN3D* member, STAMP* stamp) {
  if (!member || !stamp) return;
  int slot = findSlot(member, stamp->stampClass, stamp->code);
  // The match is by pointer: another record of the same class and code stays on the member.
  if (slot >= 0 && member->stamps[slot] == stamp) detachSlot(member, slot);
}

STAMP* stampDuplicate(STAMP* stamp) {
  if (stamp) stamp->refCount++;
  return stamp;
}

bool stampTraversal(const GEN3D* shape, StampFn fn, void* data) {
  if (!shape || !fn) return false;
  int n = arraySize(shape->stamps);
  for (int i = 0; i < n; i++) {
    const STAMP* s = shape->stamps[i];
    if (fn(data, s->stampClass, s->code, s->length, s->data)) return true;
  }
  return false;
}

int32_t gkStampLiveCount(void) { return sLiveStamps; }
