// gk_spool.cpp -- the picture spooler: a picture written row by row into a
// BMP, PICT or TGA file (the layouts are in gk_pict.h).
#include <cstring>
#include <vector>

#include "geomkern/gk_byteorder.h"
#include "geomkern/gk_dib.h"
#include "geomkern/gk_path.h"
#include "geomkern/gk_pict.h"
#include "geomkern/gk_str.h"
#include "geomkern/gk_tempfile.h"

struct PicSpool {
  GkTempFile out;
  int format;
  int width, height;
  int rows;                    // rows written so far
  long dataBytes;              // bytes written (PICT: for the even padding)
  std::vector<uint8_t> line;   // one row in the file's order
  std::vector<uint8_t> packed; // PICT: the packed row
};

namespace {

constexpr long kBmpHeaders = 14 + 40;
constexpr int kPictMaxWidth = 0x3FFF / 4;  // the pixmap's row field is 14 bits
constexpr long kPictPrefix = 512;          // the zero block before the picture

int formatOf(const char* path, int format) {
  if (format != GK_SPOOL_BY_NAME) return format;
  char ext[16];
  Get_extension(path, ext, int(sizeof ext), nullptr);
  if (gkSameTextNoCase(ext, ".pic")) return GK_SPOOL_PICT;
  if (gkSameTextNoCase(ext, ".tga")) return GK_SPOOL_TGA;
  return GK_SPOOL_BMP;
}

bool put(PicSpool* s, const void* data, size_t n) {
  s->dataBytes += long(n);
  return gkTempWrite(&s->out, data, n);
}

bool put16(PicSpool* s, uint16_t v) {
  uint8_t b[2];
  gkWriteBE16(b, v);
  return put(s, b, 2);
}

bool put32(PicSpool* s, uint32_t v) {
  uint8_t b[4];
  gkWriteBE32(b, v);
  return put(s, b, 4);
}

// A QuickDraw rectangle: top, left, bottom, right.
bool putFrame(PicSpool* s) {
  return put16(s, 0) && put16(s, 0) && put16(s, uint16_t(s->height)) && put16(s, uint16_t(s->width));
}

bool beginBmp(PicSpool* s) {
  const int64_t stride = gkDibStride(s->width, 24);
  const uint64_t pixels = uint64_t(stride) * uint64_t(s->height);
  uint8_t h[kBmpHeaders] = {'B', 'M'};
  gkWriteLE32(h + 2, uint32_t(kBmpHeaders + pixels));
  gkWriteLE32(h + 10, uint32_t(kBmpHeaders));
  gkWriteLE32(h + 14, 40);
  gkWriteLE32(h + 18, uint32_t(s->width));
  gkWriteLE32(h + 22, uint32_t(s->height));
  gkWriteLE16(h + 26, 1);
  gkWriteLE16(h + 28, 24);
  gkWriteLE32(h + 34, uint32_t(pixels));
  gkWriteLE32(h + 38, 2835);  // 72 dpi, as pixels a metre
  gkWriteLE32(h + 42, 2835);
  s->line.assign(size_t(stride), 0);
  // The file gets its whole size at once, every row black, so a row can be
  // written at its place in any order and an early close leaves a whole file.
  const uint8_t zero = 0;
  return put(s, h, sizeof h) && gkTempSeek(&s->out, long(kBmpHeaders + pixels - 1)) &&
         put(s, &zero, 1);
}

bool beginTga(PicSpool* s) {
  uint8_t h[18] = {0, 0, 2};  // no id, no colour map, uncompressed true colour
  gkWriteLE16(h + 12, uint16_t(s->width));
  gkWriteLE16(h + 14, uint16_t(s->height));
  h[16] = 24;
  h[17] = 0x20;  // rows from the top
  s->line.assign(size_t(s->width) * 3, 0);
  return put(s, h, sizeof h);
}

// The pixmap's row in bytes, 4 a pixel. QuickDraw stores rows under 8 bytes
// (a picture 1 pixel wide) unpacked, and counts packed rows over 250 bytes
// in 16 bits.
uint16_t pictRowBytes(int width) { return uint16_t(width * 4); }
constexpr int kPictPackedFrom = 8;
constexpr int kPictWordCountOver = 250;

bool beginPict(PicSpool* s) {
  const uint32_t dpi72 = 72u << 16;  // fixed point 16.16
  const uint16_t rowBytes = pictRowBytes(s->width);
  std::vector<uint8_t> zeros(kPictPrefix, 0);
  bool ok = put(s, zeros.data(), zeros.size());
  ok = ok && put16(s, 0) && putFrame(s);               // size (set at the close), frame
  ok = ok && put16(s, 0x0011) && put16(s, 0x02FF);     // version 2
  ok = ok && put16(s, 0x0C00) && put16(s, 0xFFFE) && put16(s, 0) && put32(s, dpi72) &&
       put32(s, dpi72) && putFrame(s) && put32(s, 0);  // extended header
  ok = ok && put16(s, 0x0001) && put16(s, 10) && putFrame(s);  // clip region
  ok = ok && put16(s, 0x009A) && put32(s, 0x000000FF);         // DirectBitsRect
  ok = ok && put16(s, uint16_t(0x8000 | rowBytes)) && putFrame(s);  // a pixmap, its bounds
  ok = ok && put16(s, 0) && put16(s, 4) && put32(s, 0);  // version, pack type, pack size
  ok = ok && put32(s, dpi72) && put32(s, dpi72);
  ok = ok && put16(s, 16) && put16(s, 32) && put16(s, 3) && put16(s, 8);  // direct, 32 bits
  ok = ok && put32(s, 0) && put32(s, 0) && put32(s, 0);  // plane bytes, table, reserved
  ok = ok && putFrame(s) && putFrame(s) && put16(s, 0);  // source, destination, copy mode
  s->line.assign(size_t(s->width) * 3, 0);
  s->packed.reserve(s->line.size() + s->line.size() / 128 + 2);
  return ok;
}

// PackBits: runs of 3 to 128 equal bytes as (1 - n, byte), everything else
// as literals (n - 1, n bytes) of at most 128.
void packBits(const uint8_t* src, size_t n, std::vector<uint8_t>& out) {
  out.clear();
  size_t i = 0;
  while (i < n) {
    size_t j = i + 1;
    while (j < n && j - i < 128 && src[j] == src[i]) ++j;
    if (j - i >= 3) {
      out.push_back(uint8_t(1 - int(j - i)));
      out.push_back(src[i]);
      i = j;
      continue;
    }
    const size_t start = i;
    while (i < n && i - start < 128) {
      if (i + 2 < n && src[i] == src[i + 1] && src[i] == src[i + 2]) break;
      ++i;
    }
    out.push_back(uint8_t(i - start - 1));
    out.insert(out.end(), src + start, src + i);
  }
}

bool writeRow(PicSpool* s, const uint8_t* rgb, int count) {
  if (!rgb || count < 0) count = 0;
  if (count > s->width) count = s->width;
  uint8_t* line = s->line.data();
  std::memset(line, 0, s->line.size());
  const size_t w = size_t(s->width);
  if (s->format == GK_SPOOL_PICT) {
    for (int x = 0; x < count; ++x) {
      line[x] = rgb[x * 3];
      line[w + x] = rgb[x * 3 + 1];
      line[2 * w + x] = rgb[x * 3 + 2];
    }
    const uint16_t rowBytes = pictRowBytes(s->width);
    if (rowBytes < kPictPackedFrom) return put(s, line, 3 * w);
    packBits(line, 3 * w, s->packed);
    const size_t n = s->packed.size();
    uint8_t head[2];
    bool ok;
    if (rowBytes > kPictWordCountOver) {
      gkWriteBE16(head, uint16_t(n));
      ok = put(s, head, 2);
    } else {
      head[0] = uint8_t(n);
      ok = put(s, head, 1);
    }
    return ok && put(s, s->packed.data(), n);
  }
  for (int x = 0; x < count; ++x) {
    line[x * 3] = rgb[x * 3 + 2];
    line[x * 3 + 1] = rgb[x * 3 + 1];
    line[x * 3 + 2] = rgb[x * 3];
  }
  if (s->format == GK_SPOOL_BMP) {
    // Bottom-up: the top row, written first, is the last one of the file.
    const long at = kBmpHeaders + long(s->height - 1 - s->rows) * long(s->line.size());
    return gkTempSeek(&s->out, at) && put(s, line, s->line.size());
  }
  return put(s, line, s->line.size());
}

bool finishPict(PicSpool* s) {
  const uint8_t zero = 0;
  bool ok = (s->dataBytes % 2 == 0 || put(s, &zero, 1)) && put16(s, 0x00FF);
  // The picture's size, counted from after the zero block, in 16 bits.
  uint8_t size[2];
  gkWriteBE16(size, uint16_t(s->dataBytes - kPictPrefix));
  return ok && gkTempSeek(&s->out, kPictPrefix) && gkTempWrite(&s->out, size, 2);
}

}  // namespace

PicSpool* SpoolBeginPICINFO(const char* path, int format, int width, int height) {
  if (!path) return nullptr;
  format = formatOf(path, format);
  if (format != GK_SPOOL_BMP && format != GK_SPOOL_PICT && format != GK_SPOOL_TGA) return nullptr;
  if (width < 1 || height < 1 || width > GK_DIB_MAX_SIDE || height > GK_DIB_MAX_SIDE)
    return nullptr;
  if (format == GK_SPOOL_PICT && width > kPictMaxWidth) return nullptr;
  auto* s = new PicSpool();
  s->format = format;
  s->width = width;
  s->height = height;
  s->rows = 0;
  s->dataBytes = 0;
  bool ok = gkTempOpen(&s->out, path);
  if (ok) {
    ok = format == GK_SPOOL_BMP ? beginBmp(s) : format == GK_SPOOL_TGA ? beginTga(s) : beginPict(s);
    if (!ok) gkTempCommit(&s->out, false);
  }
  if (!ok) {
    delete s;
    return nullptr;
  }
  return s;
}

bool SpoolRowPICINFO(PicSpool* spool, const uint8_t* rgb, int count) {
  if (!spool || spool->out.failed || spool->rows >= spool->height) return false;
  const bool ok = writeRow(spool, rgb, count);
  spool->rows++;
  return ok;
}

bool SpoolClosePICINFO(PicSpool* spool) {
  if (!spool) return false;
  // Rows never written are black; the BMP has them already.
  if (spool->format != GK_SPOOL_BMP)
    while (!spool->out.failed && spool->rows < spool->height) SpoolRowPICINFO(spool, nullptr, 0);
  if (spool->format == GK_SPOOL_PICT && !spool->out.failed) finishPict(spool);
  const bool ok = gkTempCommit(&spool->out, true);
  delete spool;
  return ok;
}
