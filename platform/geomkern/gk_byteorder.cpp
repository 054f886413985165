// gk_byteorder.cpp -- big-endian <-> host conversions in place.
#include "geomkern/gk_byteorder.h"

// Conversion goes through the number itself: shifts gather big-endian bytes into a uint64_t, and a
// copy through an integer of the same width stores it in host order, so the host's order is never
// tested. Writing runs the same path backwards. Reverse_read replaces the caller's bytes, while
// Reverse_write leaves its result in this shared buffer, where the next successful call overwrites
// it.
unsigned char __dosBuf[8];

namespace {

bool supported(int size) { return size == 2 || size == 4 || size == 8; }

// The value of size big-endian bytes, as an unsigned number.
uint64_t readBE(const unsigned char* p, int size) {
  uint64_t v = 0;
  for (int i = 0; i < size; ++i) v = (v << 8) | p[i];
  return v;
}

void writeBE(unsigned char* p, uint64_t v, int size) {
  // Fills from the last byte back: 0x1234 with size 2 puts 0x34 in p[1], then 0x12 in p[0].
  for (int i = size - 1; i >= 0; --i, v >>= 8) p[i] = uint8_t(v);
}

// Host-order bytes of a number of size bytes <-> the number.
uint64_t loadHost(const void* p, int size) {
  uint16_t a;
  uint32_t b;
  uint64_t c;
  switch (size) {
    case 2: std::memcpy(&a, p, 2); return a;
    case 4: std::memcpy(&b, p, 4); return b;
    default: std::memcpy(&c, p, 8); return c;
  }
}

void storeHost(void* p, uint64_t v, int size) {
  uint16_t a = uint16_t(v);
  uint32_t b = uint32_t(v);
  switch (size) {
    case 2: std::memcpy(p, &a, 2); break;
    case 4: std::memcpy(p, &b, 4); break;
    default: std::memcpy(p, &v, 8); break;
  }
}

}  // namespace

bool Reverse_read(void* buffer, int size) {
  if (!buffer || !supported(size)) return false;
  storeHost(buffer, readBE(static_cast<unsigned char*>(buffer), size), size);
  return true;
}

bool Reverse_write(const void* value, int size) {
  if (!value || !supported(size)) return false;
  writeBE(__dosBuf, loadHost(value, size), size);
  return true;
}

void Reverse_byte_order(void* words, int count) {
  auto* p = static_cast<unsigned char*>(words);
  // A null pointer or a count below 1 converts nothing.
  for (int i = 0; p && i < count; ++i, p += 4) storeHost(p, gkReadBE32(p), 4);
}
