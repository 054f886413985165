// dib.cpp -- nearest-neighbour resampling of pictures, and RGB images made
// into pictures (copied at 24 bits, ordered-dithered at 8).
#include "ui/draw/dib.h"

#include <cstring>
#include <vector>

#include "geomkern/gk_dib.h"
#include "geomkern/gk_mem.h"
#include "ui/draw/ddb.h"
#include "ui/shell/winstart.h"

namespace {

// ---- Resampling ----------------------------------------------------------------

// The source column (or row) of each of n target columns from n0 source
// ones: the index gains the accumulator's quotient by n after each step, the
// accumulator keeping the remainder, so target i takes source i x n0 / n.
std::vector<int32_t> nearestMap(int32_t n0, int32_t n) {
  std::vector<int32_t> map(static_cast<size_t>(n));
  int64_t index = 0, acc = 0;
  for (int32_t i = 0; i < n; ++i) {
    map[size_t(i)] = int32_t(index);
    acc += n0;
    index += acc / n;
    acc %= n;
  }
  return map;
}

// The picture's DIB when its depth can be resampled and matches the DIB.
bool scalable(const Bmap* bmap, GkDibInfo* info) {
  if (!bmap || (bmap->depth != 4 && bmap->depth != 8 && bmap->depth != 24)) return false;
  return gkDibInfo(bmap->dib, info) && info->bits == bmap->depth;
}

// ---- Dithering -------------------------------------------------------------------

// The levels of one channel value: v mod 51, v / 51 and v / 51 + 1.
struct Level {
  uint8_t remainder, low, high;
};

struct DitherTables {
  Level level[256];
  uint8_t matrix[16][16];
  // The level of each value against each threshold (0 to 51), from level:
  // the high level when the remainder is above the threshold, else the low.
  uint8_t levelAt[52][256];
  uint8_t pixel[6][6][6];  // the palette entry of levels r, g, b
};

// The 16 x 16 Bayer matrix (values 0 to 255), doubled from the 1 x 1 matrix
// (0): each cell v of size n gives 4v, 4v + 2 to its right, 4v + 3 below
// and 4v + 1 diagonally.
void bayer(int out[16][16]) {
  out[0][0] = 0;
  for (int n = 1; n < 16; n *= 2)
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const int v = 4 * out[y][x];
        out[y][x] = v;
        out[y][x + n] = v + 2;
        out[y + n][x] = v + 3;
        out[y + n][x + n] = v + 1;
      }
}

// The program palette entry of channel levels r, g, b (0 to 5): 0 for black,
// else 233 - 32 r - 4 g' - b / 2 with g' = g + 1 above 0. Entries 10 to 233
// are the cube of 7 red, 8 green and 4 blue levels, red slowest, from white
// down; so r picks red 0, 74, 111, 148, 181, 222, g the same greens, and b
// the blues 0, 0, 111, 111, 181, 181.
uint8_t paletteEntry(int r, int g, int b) {
  if (r == 0 && g == 0 && b == 0) return 0;
  const int gp = g > 0 ? g + 1 : 0;
  return uint8_t((233 - 32 * r - 4 * gp - b / 2) & 0xFF);
}

const DitherTables& ditherTables() {
  static DitherTables t;
  static bool built = false;
  if (!built) {
    for (int v = 0; v < 256; ++v)
      t.level[v] = Level{uint8_t(v % 51), uint8_t(v / 51), uint8_t(v / 51 + 1)};
    int b[16][16];
    bayer(b);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) t.matrix[y][x] = uint8_t(b[y][x] / 5);
    for (int d = 0; d < 52; ++d)
      for (int v = 0; v < 256; ++v) {
        const Level& l = t.level[v];
        t.levelAt[d][v] = l.remainder > d ? l.high : l.low;
      }
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int bl = 0; bl < 6; ++bl) t.pixel[r][g][bl] = paletteEntry(r, g, bl);
    built = true;
  }
  return t;
}

void dither(const uint8_t* rgb, const GkDibInfo& d) {
  const DitherTables& t = ditherTables();
  for (int n = 0; n < d.height; ++n) {
    const uint8_t* src = rgb + size_t(d.height - 1 - n) * size_t(d.width) * 3;
    uint8_t* dst = d.pixels + size_t(n) * size_t(d.stride);
    const uint8_t* m = t.matrix[n % 16];
    for (int x = 0; x < d.width; ++x, src += 3) {
      const uint8_t* level = t.levelAt[m[x & 15]];
      dst[x] = t.pixel[level[src[0]]][level[src[1]]][level[src[2]]];
    }
  }
}

void copyBGR(const uint8_t* rgb, const GkDibInfo& d) {
  for (int n = 0; n < d.height; ++n) {
    const uint8_t* src = rgb + size_t(d.height - 1 - n) * size_t(d.width) * 3;
    uint8_t* dst = d.pixels + size_t(n) * size_t(d.stride);
    for (int x = 0; x < d.width; ++x, src += 3, dst += 3) {
      dst[0] = src[2];
      dst[1] = src[1];
      dst[2] = src[0];
    }
  }
}

}  // namespace

void* devScaleDIB(const Bmap* bmap, int width, int height) {
  GkDibInfo s;
  if (width < 1 || height < 1 || width > GK_DIB_MAX_SIDE || height > GK_DIB_MAX_SIDE ||
      !scalable(bmap, &s))
    return nullptr;
  void* dib = CreateDIB(width, height, s.bits, winProgramPalette());
  GkDibInfo t;
  if (!gkDibInfo(dib, &t)) {
    FreeSafe(dib);
    return nullptr;
  }
  if (s.bits <= 8) DibCopyPalette(bmap->dib, dib);
  const std::vector<int32_t> cols = nearestMap(s.width, width);
  const std::vector<int32_t> rows = nearestMap(s.height, height);
  for (int r = 0; r < height; ++r) {
    const uint8_t* src = s.pixels + size_t(rows[size_t(r)]) * size_t(s.stride);
    uint8_t* dst = t.pixels + size_t(r) * size_t(t.stride);
    if (s.bits == 24) {
      for (int c = 0; c < width; ++c) std::memcpy(dst + c * 3, src + size_t(cols[size_t(c)]) * 3, 3);
    } else if (s.bits == 8) {
      for (int c = 0; c < width; ++c) dst[c] = src[cols[size_t(c)]];
    } else {
      for (int c = 0; c < width; ++c) {
        const int32_t c0 = cols[size_t(c)];
        const uint8_t nibble = (src[c0 / 2] >> (c0 % 2 ? 0 : 4)) & 0xF;
        dst[c / 2] |= uint8_t(c % 2 ? nibble : nibble << 4);
      }
    }
  }
  return dib;
}

Bmap* devScalePicture(const Bmap* bmap, int width, int height) {
  Bmap* out = static_cast<Bmap*>(Alloc(1, sizeof(Bmap)));
  devInitBmap(out, width, height);
  out->dib = devScaleDIB(bmap, width, height);
  if (out->dib) {
    out->depth = bmap->depth;
    out->size = int32_t(int64_t(height) * gkDibStride(width, out->depth));
  }
  return out;
}

DevBitmap devScaleToBitmap(const Bmap* bmap, int width, int height) {
  void* dib = devScaleDIB(bmap, width, height);
  if (!dib) return nullptr;
  DevBitmap bitmap = DIBToBitmap(dib);
  FreeSafe(dib);
  return bitmap;
}

void devRGBToPicture(const uint8_t* rgb, Bmap* bmap, int depthKind) {
  if (!bmap) return;
  const int depth = devBmapDepth(depthKind) == 8 ? 8 : 24;
  bmap->depth = depth;
  bmap->size = int32_t(int64_t(bmap->height) * gkDibStride(bmap->width, depth));
  devFreeBmap(bmap);
  const uint8_t (*palette)[4] = winProgramPalette();
  if (!rgb || (depth == 8 && !palette)) return;
  void* dib = CreateDIB(bmap->width, bmap->height, depth, palette);
  GkDibInfo d;
  if (!gkDibInfo(dib, &d)) {
    FreeSafe(dib);
    return;
  }
  if (depth == 8)
    dither(rgb, d);
  else
    copyBGR(rgb, d);
  bmap->dib = dib;
}

const uint8_t (*devDitherMatrix(void))[16] { return ditherTables().matrix; }
