// gk_attr.cpp -- attribute lists, their opcode table and their stamp
// payload.
#include "geomkern/gk_attr.h"

#include <cstring>

#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_stamp.h"

namespace {

struct OpcodeRow {
  int32_t opcode;
  int32_t valueClass;
  int32_t size;
};

// Every opcode the kernel knows. A list holds nothing else, and a payload
// naming anything else is no list.
constexpr OpcodeRow kOpcodes[] = {
    {0, GK_ATTR_POINT, 12}, {1, GK_ATTR_VECTOR, 12}, {2, GK_ATTR_INT, 4},
    {3, GK_ATTR_REAL, 4},   {4, GK_ATTR_BYTES, 256}, {5, GK_ATTR_COLOUR, 12},
    {6, GK_ATTR_SHORT, 2},  {7, GK_ATTR_DOUBLE, 8},  {8, GK_ATTR_FLAG, 1},
};

constexpr bool isPointClass(int32_t c) { return c == GK_ATTR_POINT || c == GK_ATTR_VECTOR || c == GK_ATTR_COLOUR; }

// The table keeps its own promises: sizes within the value buffer, points of
// one POINT3D, scalars of a width the payload can carry.
constexpr bool tableIsSound() {
  for (const OpcodeRow& r : kOpcodes) {
    if (r.size < 1 || r.size > GK_ATTR_MAX_VALUE) return false;
    if (isPointClass(r.valueClass) && r.size != 12) return false;
    if (!isPointClass(r.valueClass) && r.valueClass != GK_ATTR_BYTES && r.size != 1 && r.size != 2 &&
        r.size != 4 && r.size != 8) {
      return false;
    }
  }
  return true;
}
static_assert(tableIsSound(), "an opcode's value does not fit its class or the value buffer");
static_assert(sizeof(POINT3D) == 12, "a point value is three float32");

const OpcodeRow* findOpcode(int32_t opcode) {
  for (const OpcodeRow& r : kOpcodes) {
    if (r.opcode == opcode) return &r;
  }
  return nullptr;
}

// The list's entries as the block holds them (a block that is not a whole
// number of entries counts its whole entries only).
int32_t countOf(const ATTRIBUTE* list) {
  return list ? int32_t(garbyBlockSize(list) / sizeof(ATTRIBUTE)) : 0;
}

// Little-endian words of 1, 2, 4 or 8 bytes, whatever the host's order.
void putLE(uint8_t* out, uint64_t v, int32_t size) {
  for (int32_t i = 0; i < size; i++, v >>= 8) out[i] = uint8_t(v);
}
uint64_t getLE(const uint8_t* in, int32_t size) {
  uint64_t v = 0;
  for (int32_t i = size; i-- > 0;) v = (v << 8) | in[i];
  return v;
}

// A host-order scalar of size bytes, read or written as an unsigned word.
uint64_t hostWord(const uint8_t* value, int32_t size) {
  switch (size) {
    case 1: return value[0];
    case 2: { uint16_t v; std::memcpy(&v, value, 2); return v; }
    case 4: { uint32_t v; std::memcpy(&v, value, 4); return v; }
    default: { uint64_t v; std::memcpy(&v, value, 8); return v; }
  }
}
void setHostWord(uint8_t* value, uint64_t w, int32_t size) {
  switch (size) {
    case 1: value[0] = uint8_t(w); break;
    case 2: { uint16_t v = uint16_t(w); std::memcpy(value, &v, 2); break; }
    case 4: { uint32_t v = uint32_t(w); std::memcpy(value, &v, 4); break; }
    default: std::memcpy(value, &w, 8); break;
  }
}

// The payload bytes of one value, host order to little-endian and back.
// Points go as three 4-byte words, raw bytes as they stand.
void encodeValue(const OpcodeRow& r, const uint8_t* value, uint8_t* out) {
  if (r.valueClass == GK_ATTR_BYTES) {
    std::memcpy(out, value, size_t(r.size));
  } else if (isPointClass(r.valueClass)) {
    for (int k = 0; k < 3; k++) putLE(out + 4 * k, hostWord(value + 4 * k, 4), 4);
  } else {
    putLE(out, hostWord(value, r.size), r.size);
  }
}
void decodeValue(const OpcodeRow& r, const uint8_t* in, uint8_t* value) {
  if (r.valueClass == GK_ATTR_BYTES) {
    std::memcpy(value, in, size_t(r.size));
  } else if (isPointClass(r.valueClass)) {
    for (int k = 0; k < 3; k++) setHostWord(value + 4 * k, getLE(in + 4 * k, 4), 4);
  } else {
    setHostWord(value, getLE(in, r.size), r.size);
  }
}

constexpr int32_t kHead = 8;  // type and opcode of one attribute

}  // namespace

int32_t attrGetOpcodeType(int32_t opcode) {
  const OpcodeRow* r = findOpcode(opcode);
  return r ? r->valueClass : -1;
}

int32_t attrGetSizeofType(int32_t opcode) {
  const OpcodeRow* r = findOpcode(opcode);
  return r ? r->size : 0;
}

ATTRIBUTE* attrAddAttribute(ATTRIBUTE* list, int32_t opcode, int32_t type, const void* value) {
  const OpcodeRow* r = findOpcode(opcode);
  if (!r) {
    errSetStrError("Unknown attribute opcode.");
    return list;
  }
  if (!value) {
    errSetStrError("An attribute needs a value.");
    return list;
  }
  const int32_t n = countOf(list);
  if (n >= GK_ATTR_MAX_COUNT) {
    errSetStrError("Too many attributes for one shape.");
    return list;
  }
  list = static_cast<ATTRIBUTE*>(Realloc(list, size_t(n) + 1, sizeof(ATTRIBUTE)));
  ATTRIBUTE& a = list[n];
  a.type = type;
  a.opcode = opcode;
  std::memcpy(a.value, value, size_t(r->size));
  return list;
}

int32_t attrGetCount(const ATTRIBUTE* list) { return countOf(list); }

bool attrTraversalChunk(const ATTRIBUTE* list, AttrFn fn, void* data) {
  if (!fn) return false;
  const int32_t n = countOf(list);
  for (int32_t i = 0; i < n; i++) {
    if (fn(data, list[i].type, list[i].opcode, list[i].value)) return true;
  }
  return false;
}

uint8_t* attrEncodeList(const ATTRIBUTE* list, int32_t* length) {
  if (length) *length = 0;
  const int32_t n = countOf(list);
  // Sizes are at most 256 and counts at most 4096, so the total fits.
  int64_t total = 4;
  for (int32_t i = 0; i < n; i++) {
    const OpcodeRow* r = findOpcode(list[i].opcode);
    if (!r) return nullptr;
    total += kHead + r->size;
  }
  auto* out = static_cast<uint8_t*>(Alloc(size_t(total), 1));
  putLE(out, uint32_t(n), 4);
  uint8_t* p = out + 4;
  for (int32_t i = 0; i < n; i++) {
    const OpcodeRow& r = *findOpcode(list[i].opcode);
    putLE(p, uint32_t(list[i].type), 4);
    putLE(p + 4, uint32_t(list[i].opcode), 4);
    encodeValue(r, list[i].value, p + kHead);
    p += kHead + r.size;
  }
  if (length) *length = int32_t(total);
  return out;
}

ATTRIBUTE* attrDecodeList(const uint8_t* bytes, int32_t length) {
  if (!bytes || length < 4) return nullptr;
  const int32_t n = int32_t(uint32_t(getLE(bytes, 4)));
  if (n < 0 || n > GK_ATTR_MAX_COUNT) return nullptr;
  // Check the whole payload before allocating anything.
  int64_t at = 4;
  for (int32_t i = 0; i < n; i++) {
    if (length - at < kHead) return nullptr;
    const OpcodeRow* r = findOpcode(int32_t(uint32_t(getLE(bytes + at + 4, 4))));
    if (!r || length - at - kHead < r->size) return nullptr;
    at += kHead + r->size;
  }
  if (at != length || n == 0) return nullptr;
  auto* list = static_cast<ATTRIBUTE*>(Alloc(size_t(n), sizeof(ATTRIBUTE)));
  const uint8_t* p = bytes + 4;
  for (int32_t i = 0; i < n; i++) {
    ATTRIBUTE& a = list[i];
    a.type = int32_t(uint32_t(getLE(p, 4)));
    a.opcode = int32_t(uint32_t(getLE(p + 4, 4)));
    const OpcodeRow& r = *findOpcode(a.opcode);
    decodeValue(r, p + kHead, a.value);
    p += kHead + r.size;
  }
  return list;
}

bool attrSetAttribute_GEN3D(GEN3D* shape, const ATTRIBUTE* list, FourCC stampClass, FourCC code) {
  if (!shape) return false;
  if (!list) {
    stampFree(shape, stampClass, code);
    return true;
  }
  int32_t length = 0;
  uint8_t* payload;
  {
    // A scratch block: it goes at once, whatever pool is current.
    GarbySafeScope outside;
    payload = attrEncodeList(list, &length);
  }
  if (!payload) {
    errSetStrError("Unknown attribute opcode.");
    return false;
  }
  const bool stored = stampInsert(shape, stampClass, code, payload, length);
  FreeSafe(payload);
  return stored;
}

ATTRIBUTE* attrGetAttribute_GEN3D(const GEN3D* shape, FourCC stampClass, FourCC code) {
  int32_t length = 0;
  const uint8_t* bytes = stampGetData(shape, stampClass, code, &length);
  return bytes ? attrDecodeList(bytes, length) : nullptr;
}
