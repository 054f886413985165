// gk_types.h -- the kernel's small value types, shared by every module.
//
// Records that later modules fill (shapes, facets, views) are declared in
// their own headers; this one only holds what the globals need.
#ifndef GEOMKERN_GK_TYPES_H
#define GEOMKERN_GK_TYPES_H

#include <cstdint>

// A point or vector of world space: three single-precision coordinates.
struct POINT3D {
  float x, y, z;
};

// A bounding box. Note the order: x range, then y range, then z range (not
// the minimum corner followed by the maximum corner).
struct BOX {
  float xmin, xmax, ymin, ymax, zmin, zmax;
};

// A screen rectangle in view pixels.
struct BOITE_2D {
  int16_t left, top, right, bottom;
};

// A four-character code: four bytes, most significant first ('OPEN').
typedef uint32_t FourCC;
constexpr FourCC gkFourCC(const char (&s)[5]) {
  return (FourCC(uint8_t(s[0])) << 24) | (FourCC(uint8_t(s[1])) << 16) |
         (FourCC(uint8_t(s[2])) << 8) | FourCC(uint8_t(s[3]));
}

#endif
