// gk_stamp.h -- stamps: tagged byte blocks that shapes carry (materials, key
// frames, animation paths, unfolding data, attribute lists).
//
// A stamp is {class, code, length, bytes}; a shape holds at most one stamp of
// each class and code. Stamp records are shared between shapes (a copied
// shape shares its original's stamps; the scene file's 'ref ' block and
// stampSet attach one record to several shapes) and so are reference
// counted: every shape that carries a stamp holds one reference, and so does
// whoever holds a record from stampNew or stampDuplicate. The record is freed
// when the last reference goes. A record is never changed in place: a new
// payload is stored again with stampInsert, which makes a new record. That is
// what lets the undo deltas compare two stamp lists by pointer (arrayDiff).
//
// Records and their bytes live outside every memory pool (they are shared, so
// no pool owns them) and keep their address for life, so the scene writer
// can tell shared stamps by the address of their bytes. A shape's list of
// stamps (GEN3D::stamps, a kernel array in insertion order) belongs to the
// shape and lives in its pool.
//
// Payloads are little-endian, whatever file holds them.
#ifndef GEOMKERN_GK_STAMP_H
#define GEOMKERN_GK_STAMP_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct GEN3D;

struct STAMP {
  FourCC stampClass;  // 'rnd ', 'keys', 'anim', 'unfd', 'attr', ...
  FourCC code;        // 'shad', 'info', 'modl', 'tutu', ...
  int32_t length;     // bytes of data
  int32_t refCount;   // references held (shapes and holders)
  uint8_t* data;      // the bytes, stored with the record
};

// Stores a copy of length bytes as shape's stamp of that class and code,
// replacing (in its place in the list) any stamp of the same class and code.
// The caller keeps its buffer. False, nothing changed, for a null shape, a
// negative length, or null bytes with a positive length.
bool stampInsert(GEN3D* shape, FourCC stampClass, FourCC code, const void* bytes, int32_t length);

// The bytes of shape's stamp of that class and code (and their count through
// length when not null), or null when it has none. Read only.
const uint8_t* stampGetData(const GEN3D* shape, FourCC stampClass, FourCC code,
                            int32_t* length = nullptr);

// The stamp record itself, or null.
STAMP* stampFind(const GEN3D* shape, FourCC stampClass, FourCC code);

// Removes shape's stamp of that class and code (drops its reference). True
// when there was one.
bool stampFree(GEN3D* shape, FourCC stampClass, FourCC code);

// A new stamp record holding a copy of the bytes, with one reference that the
// caller holds (give it up with stampFree2 once it is set). Null for a
// negative length or null bytes with a positive length.
STAMP* stampNew(FourCC stampClass, FourCC code, const void* bytes, int32_t length);

// Attaches an existing stamp to shape, shared (one more reference), in place
// of any stamp of the same class and code. Attaching a stamp the shape
// already carries changes nothing. Null shape or stamp: nothing.
void stampSet(GEN3D* shape, STAMP* stamp);
// The same on a group member (the undo deltas' redo).
void stampSet2(GEN3D* member, STAMP* stamp);

// Drops one reference; the record is freed when none is left. Null accepted.
void stampFree2(STAMP* stamp);

// Takes stamp off member (drops the member's reference); nothing when the
// member does not carry it.
void stampFree3(GEN3D* member, STAMP* stamp);

// One more reference to the same record, returned. Null for null.
STAMP* stampDuplicate(STAMP* stamp);

// A stamp walk's callback: true stops the walk.
typedef bool (*StampFn)(void* data, FourCC stampClass, FourCC code, int32_t length,
                        const uint8_t* bytes);

// Calls fn on each stamp of that one shape (not its members), in insertion
// order. True when a callback stopped the walk. The callback must not change
// the shape's stamps.
bool stampTraversal(const GEN3D* shape, StampFn fn, void* data);

// Stamp records alive now (diagnostics and tests).
int32_t gkStampLiveCount(void);

#endif
