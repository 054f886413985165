// rasterdev_blit.cpp -- the raster test device's blits: BitBlt between
// surfaces, StretchDIBits from packed DIBs, and GetDIBits back out.
#include <algorithm>
#include <cstring>

#include "support/rasterdev_impl.h"

namespace raster {

namespace {

bool sourceRop(uint32_t rop) {
  return rop == DEV_SRCCOPY || rop == DEV_SRCAND || rop == DEV_SRCINVERT;
}

inline void combine(DC* dc, int x, int y, uint32_t s, uint32_t rop) {
  if (!visible(dc, x, y)) return;
  uint32_t& d = dc->bitmap->at(x, y);
  d = rop == DEV_SRCCOPY ? s : rop == DEV_SRCAND ? (d & s) : (d ^ s);
}

// Maps a source pixel into the destination's format by GDI's rules.
struct Mapper {
  int from, to;
  uint32_t monoFg, monoBg;  // mono source: 0 bits, 1 bits
  uint32_t srcBk;           // colour source into mono: equal to it is white
  uint32_t operator()(uint32_t raw) const {
    if (from == to) return raw;
    if (from == 1) return raw ? monoBg : monoFg;
    if (to == 1) return raw == srcBk ? 1u : 0u;
    return convertRaw(from, raw, to);
  }
};

// One DIB's layout, checked.
struct Dib {
  int w, h, bits;
  bool bottomUp;
  size_t stride;
  const uint8_t* colors;  // blue, green, red, 0 quads
  uint32_t colorCount;
};

bool readDib(const DevDibHeader* info, Dib* out) {
  if (!info || info->biSize < sizeof(DevDibHeader) || info->biCompression != 0) return false;
  const int bits = info->biBitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (info->biWidth <= 0 || info->biWidth > 16384 || info->biHeight == 0 ||
      info->biHeight < -16384 || info->biHeight > 16384)
    return false;
  out->w = info->biWidth;
  out->h = info->biHeight < 0 ? -info->biHeight : info->biHeight;
  out->bits = bits;
  out->bottomUp = info->biHeight > 0;
  out->stride = (size_t(out->w) * size_t(bits) + 31) / 32 * 4;
  out->colors = reinterpret_cast<const uint8_t*>(info) + info->biSize;
  out->colorCount = 0;
  if (bits <= 8) {
    const uint32_t full = 1u << bits;
    out->colorCount = info->biClrUsed ? info->biClrUsed : full;
    if (out->colorCount > full) return false;
  }
  return true;
}

DevColorRef dibColor(const Dib& dib, const uint8_t* bits, int x, int memRow) {
  const uint8_t* row = bits + size_t(memRow) * dib.stride;
  uint32_t index;
  switch (dib.bits) {
    case 24: return devRGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    case 32: return devRGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
    case 16: {
      // 5 bits of red, green and blue (the top bit unused), each widened
      // to 8 as GDI widens them.
      const unsigned v = unsigned(row[x * 2]) | unsigned(row[x * 2 + 1]) << 8;
      auto widen = [](unsigned c) { return int((c << 3) | (c >> 2)); };
      return devRGB(widen((v >> 10) & 31), widen((v >> 5) & 31), widen(v & 31));
    }
    case 8: index = row[x]; break;
    case 4: index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF; break;
    default: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
  }
  if (index >= dib.colorCount) return 0;
  const uint8_t* q = dib.colors + index * 4;
  return devRGB(q[2], q[1], q[0]);
}

}  // namespace

bool bitBlt(DevDC dstH, int x, int y, int w, int h, DevDC srcH, int sx, int sy,
            uint32_t rop) {
  DC* dst = asDC(dstH);
  DC* src = asDC(srcH);
  if (!dst || !src || !sourceRop(rop) || w < 0 || h < 0) return false;
  logCall(RC_BITBLT, dst, x, y, w, h, 0, rop, src->bitmap);
  // Only the part that lands on the destination matters.
  const int cl = std::max(x, 0), ct = std::max(y, 0);
  const int cr = int(std::min<int64_t>(int64_t(x) + w, dst->bitmap->w));
  const int cb = int(std::min<int64_t>(int64_t(y) + h, dst->bitmap->h));
  if (cl >= cr || ct >= cb) return true;
  sx += cl - x, sy += ct - y, x = cl, y = ct, w = cr - cl, h = cb - ct;
  const Bitmap* sb = src->bitmap;
  const int to = dst->bitmap->depth;
  const Mapper map{sb->depth, to, resolve(dst, to, dst->text), resolve(dst, to, dst->bk),
                   resolve(src, sb->depth, src->bk)};
  // Read the source first: it may be the destination itself.
  std::vector<uint32_t> copy(size_t(w) * size_t(h), 0);
  std::vector<bool> have(copy.size(), false);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (sb->inside(sx + i, sy + j)) {
        copy[size_t(j) * size_t(w) + size_t(i)] = map(sb->px[size_t(sy + j) * size_t(sb->w) + size_t(sx + i)]);
        have[size_t(j) * size_t(w) + size_t(i)] = true;
      }
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (have[size_t(j) * size_t(w) + size_t(i)])
        combine(dst, x + i, y + j, copy[size_t(j) * size_t(w) + size_t(i)], rop);
  return true;
}

int stretchDIBits(DevDC h, int x, int y, int w, int hgt, int sx, int sy, int sw, int sh,
                  const void* bits, const DevDibHeader* info, unsigned usage, uint32_t rop) {
  DC* dc = asDC(h);
  Dib dib;
  if (!dc || !bits || usage != DEV_DIB_RGB_COLORS || !sourceRop(rop) || !readDib(info, &dib))
    return 0;
  if (w <= 0 || hgt <= 0 || sw <= 0 || sh <= 0) return 0;
  logCall(RC_STRETCHDIB, dc, x, y, w, hgt, 0, rop, nullptr);
  const int depth = dc->bitmap->depth;
  const auto* p = static_cast<const uint8_t*>(bits);
  DevColorRef lastColor = DEV_CLR_INVALID;
  uint32_t lastPixel = 0;
  for (int j = 0; j < hgt; ++j) {
    const int64_t off = int64_t(j) * sh / hgt;
    // GDI counts source rows from the bottom in both layouts: sy is the
    // bottom row of the source rectangle even for a top-down DIB.
    const int64_t row = dib.bottomUp ? int64_t(sy) + sh - 1 - off
                                     : int64_t(dib.h) - sy - sh + off;
    if (row < 0 || row >= dib.h) continue;
    // Bottom-up DIBs store the bottom row first, so there the memory row is
    // the row counted from the bottom; top-down ones store the top row first.
    const int memRow = int(row);
    for (int i = 0; i < w; ++i) {
      const int64_t col = int64_t(sx) + int64_t(i) * sw / w;
      if (col < 0 || col >= dib.w) continue;
      const DevColorRef c = dibColor(dib, p, int(col), memRow);
      if (c != lastColor) {
        lastColor = c;
        lastPixel = resolve(dc, depth, c);
      }
      combine(dc, x + i, y + j, lastPixel, rop);
    }
  }
  return hgt;
}

int getDIBits(DevDC h, DevBitmap bitmap, unsigned start, unsigned lines, void* bits,
              DevDibHeader* info, unsigned usage) {
  DC* dc = asDC(h);
  Bitmap* b = asBitmap(bitmap);
  if (!dc || !b || !info || usage != DEV_DIB_RGB_COLORS) return 0;
  if (info->biBitCount == 0 && !bits) {
    // As GDI: a bit count of 0 asks for the bitmap's own format, no table.
    *info = DevDibHeader{};
    info->biSize = sizeof(DevDibHeader);
    info->biWidth = b->w;
    info->biHeight = b->h;
    info->biPlanes = 1;
    info->biBitCount = uint16_t(b->depth);
    info->biSizeImage = uint32_t((size_t(b->w) * size_t(b->depth) + 31) / 32 * 4 * size_t(b->h));
    return b->h;
  }
  const int depth = info->biBitCount;
  if (depth != 8 && depth != 24) return 0;
  const bool topDown = info->biHeight < 0;
  const size_t stride = (size_t(b->w) * size_t(depth) + 31) / 32 * 4;
  info->biSize = sizeof(DevDibHeader);
  info->biWidth = b->w;
  info->biHeight = topDown ? -b->h : b->h;
  info->biPlanes = 1;
  info->biCompression = 0;
  info->biSizeImage = uint32_t(stride * size_t(b->h));
  info->biClrUsed = 0;
  info->biClrImportant = 0;
  DevColorRef table[256];
  if (depth == 8) {
    auto* q = reinterpret_cast<uint8_t*>(info) + sizeof(DevDibHeader);
    for (int i = 0; i < 256; ++i) {
      table[i] = paletteColor(dc, i);
      q[i * 4] = uint8_t(devBValue(table[i]));
      q[i * 4 + 1] = uint8_t(devGValue(table[i]));
      q[i * 4 + 2] = uint8_t(devRValue(table[i]));
      q[i * 4 + 3] = 0;
    }
  }
  if (!bits) return b->h;
  if (start >= unsigned(b->h)) return 0;
  lines = std::min(lines, unsigned(b->h) - start);
  auto* out = static_cast<uint8_t*>(bits);
  for (unsigned k = 0; k < lines; ++k) {
    // Row start + k of the DIB, counted as the DIB stores it.
    const int dibRow = int(start + k);
    const int y = topDown ? dibRow : b->h - 1 - dibRow;
    uint8_t* row = out + size_t(k) * stride;
    std::memset(row, 0, stride);
    for (int x = 0; x < b->w; ++x) {
      const DevColorRef c = rawToRGB(b->depth, b->at(x, y));
      if (depth == 24) {
        row[x * 3] = uint8_t(devBValue(c));
        row[x * 3 + 1] = uint8_t(devGValue(c));
        row[x * 3 + 2] = uint8_t(devRValue(c));
      } else if (b->depth == 8 && table[b->at(x, y)] == c) {
        row[x] = uint8_t(b->at(x, y));
      } else {
        uint32_t best = 0;
        long bestD = -1;
        for (uint32_t i = 0; i < 256; ++i) {
          const long dr = devRValue(table[i]) - devRValue(c);
          const long dg = devGValue(table[i]) - devGValue(c);
          const long db = devBValue(table[i]) - devBValue(c);
          const long d = dr * dr + dg * dg + db * db;
          if (bestD < 0 || d < bestD) bestD = d, best = i;
        }
        row[x] = uint8_t(best);
      }
    }
  }
  return int(lines);
}

}  // namespace raster
