// gk_attr.h -- attribute lists: {type, opcode, value} triples that a shape
// carries as one stamp (class 'attr', code 'tutu').
//
// The opcode says what the value is: the kernel keeps one table of the
// opcodes it knows, each with its value class and its value size (at most
// GK_ATTR_MAX_VALUE bytes). Classes 0, 1 and 5 hold a POINT3D, class 4 raw
// bytes kept as they stand, every other class one scalar of the opcode's
// size. The type word is carried along untouched.
//
// A list is one kernel block of ATTRIBUTE entries (null is the empty list),
// in the current pool, like the kernel's arrays: adding may move it, so
// attrAddAttribute returns the list, and Free releases it. Values in a list
// are in host order.
//
// The stamp payload, little-endian like every stamp payload: a count
// (int32), then for each attribute its type (int32), its opcode (int32) and
// its value (a POINT3D as three float32, raw bytes as they stand, a scalar
// as one little-endian value of the opcode's size). A payload is outside
// data (scene files carry it), so the reader checks every opcode and length
// and reads a payload that disagrees with its length as no list at all.
#ifndef GEOMKERN_GK_ATTR_H
#define GEOMKERN_GK_ATTR_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct GEN3D;

// The most bytes a value may have.
constexpr int32_t GK_ATTR_MAX_VALUE = 256;

// The most attributes one list may hold. It bounds what a hostile payload
// can make the reader allocate; attrAddAttribute keeps lists within it, so
// whatever the kernel writes it can read back.
constexpr int32_t GK_ATTR_MAX_COUNT = 4096;

// The stamp that holds a shape's attribute list.
constexpr FourCC GK_ATTR_CLASS = gkFourCC("attr");
constexpr FourCC GK_ATTR_CODE = gkFourCC("tutu");

// Value classes (attrGetOpcodeType).
enum : int32_t {
  GK_ATTR_POINT = 0,   // POINT3D
  GK_ATTR_VECTOR = 1,  // POINT3D
  GK_ATTR_INT = 2,     // scalar, 4 bytes
  GK_ATTR_REAL = 3,    // scalar, 4 bytes
  GK_ATTR_BYTES = 4,   // raw bytes
  GK_ATTR_COLOUR = 5,  // POINT3D
  GK_ATTR_SHORT = 6,   // scalar, 2 bytes
  GK_ATTR_DOUBLE = 7,  // scalar, 8 bytes
  GK_ATTR_FLAG = 8,    // scalar, 1 byte
};

struct ATTRIBUTE {
  int32_t type;
  int32_t opcode;
  // attrGetSizeofType(opcode) bytes of value, the rest zero.
  alignas(8) uint8_t value[GK_ATTR_MAX_VALUE];
};

// The value class of opcode, or -1 for an opcode the kernel does not know.
int32_t attrGetOpcodeType(int32_t opcode);

// The size in bytes of opcode's value (1 .. GK_ATTR_MAX_VALUE), or 0 for an
// opcode the kernel does not know.
int32_t attrGetSizeofType(int32_t opcode);

// list with {type, opcode, value} appended; value points at
// attrGetSizeofType(opcode) bytes in host order. An unknown opcode, a null
// value, or a list already holding GK_ATTR_MAX_COUNT attributes is refused:
// the list comes back unchanged and the error text says why.
ATTRIBUTE* attrAddAttribute(ATTRIBUTE* list, int32_t opcode, int32_t type, const void* value);

// The number of attributes of list (0 for null).
int32_t attrGetCount(const ATTRIBUTE* list);

// A walk's callback: value holds attrGetSizeofType(opcode) bytes in host
// order. True stops the walk.
typedef bool (*AttrFn)(void* data, int32_t type, int32_t opcode, const void* value);

// Calls fn on each attribute of list, in order. True when a callback
// stopped the walk.
bool attrTraversalChunk(const ATTRIBUTE* list, AttrFn fn, void* data);

// The stamp payload of list: a new block of bytes in the current pool, its
// size written through length. Null (length 0) for a list holding an
// attribute the kernel does not know; an empty list gives a payload of a
// zero count.
uint8_t* attrEncodeList(const ATTRIBUTE* list, int32_t* length);

// The list a stamp payload holds, new in the current pool. Null for an
// empty list and for a payload that is not one: a count below 0 or above
// GK_ATTR_MAX_COUNT, an unknown opcode, or a length that is not exactly what
// the count and opcodes need.
ATTRIBUTE* attrDecodeList(const uint8_t* bytes, int32_t length);

// Stores list as shape's stamp of that class and code (usually 'attr',
// 'tutu'), replacing the one there; a null list takes that stamp off the
// shape. False, nothing changed, for a null shape or a list attrEncodeList
// refuses.
bool attrSetAttribute_GEN3D(GEN3D* shape, const ATTRIBUTE* list, FourCC stampClass, FourCC code);

// The list held in shape's stamp of that class and code, new in the current
// pool; null when the shape has no such stamp or its payload is not a list.
ATTRIBUTE* attrGetAttribute_GEN3D(const GEN3D* shape, FourCC stampClass, FourCC code);

#endif
