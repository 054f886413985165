// gk_byteorder.h -- big-endian numbers of files and resources, and the
// little-endian fields of picture files.
//
// Scene and material files and the data resources hold their numbers
// big-endian (most significant byte first); BMP and TGA files hold theirs
// little-endian. These functions convert between those orders and the
// host's, whatever the host's order is. Preference files are never
// converted.
#ifndef GEOMKERN_GK_BYTEORDER_H
#define GEOMKERN_GK_BYTEORDER_H

#include <cstdint>
#include <cstring>

// Scratch buffer of Reverse_write: holds the last value converted. Shared,
// so write it out before the next conversion.
extern unsigned char __dosBuf[8];

// Turns the big-endian value of size bytes (2, 4 or 8) just read into buffer
// into host order, in place. False, leaving buffer as it is, for any other
// size.
bool Reverse_read(void* buffer, int size);

// Copies the host-order value of size bytes (2, 4 or 8) into __dosBuf in
// big-endian order, ready to be written. False, leaving __dosBuf as it is,
// for any other size.
bool Reverse_write(const void* value, int size);

// Turns count big-endian 32-bit words into host order in place.
void Reverse_byte_order(void* words, int count);

// Explicit readers and writers of big-endian fields (no alignment needed).
inline uint16_t gkReadBE16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t gkReadBE32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline uint64_t gkReadBE64(const unsigned char* p) {
  return (uint64_t(gkReadBE32(p)) << 32) | gkReadBE32(p + 4);
}
inline float gkReadBEFloat(const unsigned char* p) {
  uint32_t u = gkReadBE32(p);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
inline void gkWriteBE16(unsigned char* p, uint16_t v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}
inline void gkWriteBE32(unsigned char* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}
inline void gkWriteBE64(unsigned char* p, uint64_t v) {
  gkWriteBE32(p, uint32_t(v >> 32));
  gkWriteBE32(p + 4, uint32_t(v));
}
inline void gkWriteBEFloat(unsigned char* p, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  gkWriteBE32(p, u);
}

// Explicit readers and writers of little-endian fields (BMP, TGA).
inline uint16_t gkReadLE16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t gkReadLE32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void gkWriteLE16(unsigned char* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void gkWriteLE32(unsigned char* p, uint32_t v) {
  gkWriteLE16(p, uint16_t(v));
  gkWriteLE16(p + 2, uint16_t(v >> 16));
}

#endif
