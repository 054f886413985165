// gk_pict.cpp -- PICINFO pictures read from BMP files.
#include "geomkern/gk_pict.h"

#include <cstring>

#include "geomkern/gk_dib.h"
#include "geomkern/gk_mem.h"

namespace {

// Pixel x of a DIB row as red, green, blue.
void pixelOf(const GkDibInfo& d, const uint8_t* row, int x, uint8_t* out) {
  uint32_t index;
  switch (d.bits) {
    case 24:
    case 32: {
      // Bytes lie blue, green, red; at 32 bits the fourth byte is skipped.
      const uint8_t* p = row + size_t(x) * size_t(d.bits / 8);
      out[0] = p[2], out[1] = p[1], out[2] = p[0];
      return;
    }
    case 16: {
      // 5 bits a channel, red highest; the top bit is not used.
      const uint32_t v = uint32_t(row[x * 2]) | uint32_t(row[x * 2 + 1]) << 8;
      const uint32_t c[3] = {(v >> 10) & 31, (v >> 5) & 31, v & 31};
      // Repeating the top three bits in the low ones spreads 0 to 31 over the full 0 to 255: 31
      // gives 248 | 7 = 255, 16 gives 128 | 4 = 132.
      for (int k = 0; k < 3; ++k) out[k] = uint8_t(c[k] << 3 | c[k] >> 2);
      return;
    }
    case 8: index = row[x]; break;
    // The left pixel of each pair sits in the high four bits.
    case 4: index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF; break;
    // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1.
    default: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
  }
  // Without this test a bad index would read past the colour table.
  if (index >= d.colors) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  const uint8_t* q = d.table + index * 4;
  out[0] = q[2], out[1] = q[1], out[2] = q[0];
}

}  // namespace

PICINFO* OpenPICINFO(const char* path) {
  void* dib = LoadDIB(path);
  GkDibInfo d;
  if (!gkDibInfo(dib, &d)) {
    FreeSafe(dib);
    return nullptr;
  }
  auto* pic = static_cast<PICINFO*>(AllocSafe(1, sizeof(PICINFO)));
  pic->width = d.width;
  pic->height = d.height;
  pic->rgb = static_cast<uint8_t*>(AllocSafe(size_t(d.width) * size_t(d.height), 3));
  for (int y = 0; y < d.height; ++y) {
    // DIB rows are taken bottom-up: with height 3, y = 0 reads stored row 2. Source rows are
    // stride bytes apart, the output rows exactly width * 3.
    const uint8_t* row = d.pixels + size_t(d.height - 1 - y) * size_t(d.stride);
    uint8_t* out = pic->rgb + size_t(y) * size_t(d.width) * 3;
    for (int x = 0; x < d.width; ++x) pixelOf(d, row, x, out + size_t(x) * 3);
  }
  FreeSafe(dib);
  return pic;
}

void FreePICINFO(PICINFO* picture) {
  if (!picture) return;
  // The pixels go first, since their pointer is read from the record.
  FreeSafe(picture->rgb);
  FreeSafe(picture);
}

void GetPICINFO(const PICINFO* picture, int x, int y, uint8_t* red, uint8_t* green,
                uint8_t* blue) {
  uint8_t c[3] = {0, 0, 0};
  // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 3 = 69.
  if (picture && picture->rgb && x >= 0 && y >= 0 && x < picture->width && y < picture->height)
    std::memcpy(c, picture->rgb + (size_t(y) * size_t(picture->width) + size_t(x)) * 3, 3);
  // A caller may pass null for a channel it does not need.
  if (red) *red = c[0];
  if (green) *green = c[1];
  if (blue) *blue = c[2];
}

void GetPICINFOSize(const PICINFO* picture, int* width, int* height) {
  if (width) *width = picture ? picture->width : 0;
  if (height) *height = picture ? picture->height : 0;
}
