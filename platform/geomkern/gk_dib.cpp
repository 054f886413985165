// gk_dib.cpp -- the validating BMP reader, the BMP writer, and new DIBs.
//
// The reader never trusts a number of the file: it reads the headers,
// checks every count and offset against the file's real length in 64-bit
// arithmetic, and only then allocates and reads the table and the rows, so
// a hostile header costs nothing but its own bytes.
#include "geomkern/gk_dib.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "geomkern/gk_byteorder.h"
#include "geomkern/gk_tempfile.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_rsrc.h"

namespace {

constexpr int kFileHeader = 14;
// Info headers from the 40-byte BITMAPINFOHEADER up to the 124-byte
// BITMAPV5HEADER share their first 40 bytes; the rest (colour masks, colour
// spaces) only matters for the compressions we refuse.
constexpr uint32_t kMinInfo = 40, kMaxInfo = 124;

bool knownDepth(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Where the bytes of a BMP come from: a file or a block of memory.
struct Source {
  std::FILE* file = nullptr;
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  bool read(uint64_t offset, void* out, size_t n) const {
    if (offset > size || n > size - offset) return false;
    if (data) {
      std::memcpy(out, data + offset, n);
      return true;
    }
    return std::fseek(file, long(offset), SEEK_SET) == 0 && std::fread(out, 1, n, file) == n;
  }
};

uint32_t le32(const uint8_t* p) { return gkReadLE32(p); }
uint16_t le16(const uint8_t* p) { return gkReadLE16(p); }

// The checked layout of a BMP.
struct Layout {
  GkDibHeader h;        // as the DIB will keep it
  bool topDown;
  uint32_t infoSize;    // the file's info header size
  uint32_t colors;      // table entries kept (0 above 8 bits)
  uint64_t tableAt, pixelsAt;
  int64_t stride;
};

bool readLayout(const Source& src, Layout* out) {
  uint8_t head[kFileHeader + kMinInfo];
  if (!src.read(0, head, sizeof head) || head[0] != 'B' || head[1] != 'M') return false;
  const uint64_t offBits = le32(head + 10);
  const uint8_t* info = head + kFileHeader;
  const uint32_t infoSize = le32(info);
  if (infoSize < kMinInfo || infoSize > kMaxInfo) return false;
  const int32_t width = int32_t(le32(info + 4));
  const int32_t height = int32_t(le32(info + 8));
  const uint16_t planes = le16(info + 12);
  const uint16_t bits = le16(info + 14);
  const uint32_t compression = le32(info + 16);
  const uint64_t clrUsed = le32(info + 32);
  if (planes != 1 || !knownDepth(bits) || compression != 0) return false;
  if (width < 1 || width > GK_DIB_MAX_SIDE) return false;
  // int64 so that the most negative height cannot overflow when negated.
  const int64_t rows = height < 0 ? -int64_t(height) : int64_t(height);
  if (rows < 1 || rows > GK_DIB_MAX_SIDE) return false;
  if (clrUsed > (uint64_t(1) << (bits < 24 ? bits : 24))) return false;
  // The table (a deep file may carry one too, which is skipped) lies after
  // the info header and before the pixels, which must all be there.
  const uint64_t entries = bits <= 8 ? (clrUsed ? clrUsed : uint64_t(1) << bits) : clrUsed;
  const uint64_t tableAt = kFileHeader + uint64_t(infoSize);
  const int64_t stride = gkDibStride(width, bits);
  const uint64_t pixelBytes = uint64_t(stride) * uint64_t(rows);
  if (offBits < tableAt + entries * 4) return false;
  if (offBits > src.size || pixelBytes > src.size - offBits) return false;

  GkDibHeader& h = out->h;
  h = GkDibHeader{};
  h.biSize = sizeof(GkDibHeader);
  h.biWidth = width;
  h.biHeight = int32_t(rows);
  h.biPlanes = 1;
  h.biBitCount = bits;
  h.biSizeImage = uint32_t(pixelBytes);
  h.biXPelsPerMeter = int32_t(le32(info + 24));
  h.biYPelsPerMeter = int32_t(le32(info + 28));
  h.biClrUsed = bits <= 8 ? uint32_t(clrUsed) : 0;
  h.biClrImportant = 0;
  out->topDown = height < 0;
  out->infoSize = infoSize;
  out->colors = bits <= 8 ? uint32_t(entries) : 0;
  out->tableAt = tableAt;
  out->pixelsAt = offBits;
  out->stride = stride;
  return true;
}

void* readDib(const Source& src) {
  Layout l;
  if (!readLayout(src, &l)) return nullptr;
  const size_t head = sizeof(GkDibHeader) + size_t(l.colors) * 4;
  const size_t stride = size_t(l.stride);
  const size_t rows = size_t(l.h.biHeight);
  auto* dib = static_cast<uint8_t*>(AllocSafe(head + stride * rows, 1));
  std::memcpy(dib, &l.h, sizeof l.h);
  bool ok = src.read(l.tableAt, dib + sizeof(GkDibHeader), size_t(l.colors) * 4);
  if (!l.topDown) {
    ok = ok && src.read(l.pixelsAt, dib + head, stride * rows);
  } else {
    // Row k of the file is the k-th from the top.
    for (size_t k = 0; ok && k < rows; ++k)
      ok = src.read(l.pixelsAt + uint64_t(k) * stride, dib + head + (rows - 1 - k) * stride, stride);
  }
  // The fourth byte of each entry is reserved: keep it 0 as we write it.
  for (uint32_t i = 0; ok && i < l.colors; ++i) dib[sizeof(GkDibHeader) + i * 4 + 3] = 0;
  if (!ok) {
    FreeSafe(dib);
    return nullptr;
  }
  return dib;
}

}  // namespace

int64_t gkDibStride(int64_t width, int bits) { return (width * bits + 31) / 32 * 4; }

bool gkDibInfo(const void* dib, GkDibInfo* info) {
  if (!dib) return false;
  const size_t block = garbyBlockSize(dib);
  if (block < sizeof(GkDibHeader)) return false;
  GkDibHeader h;
  std::memcpy(&h, dib, sizeof h);
  if (h.biSize != sizeof(GkDibHeader) || h.biPlanes != 1 || h.biCompression != 0 ||
      !knownDepth(h.biBitCount))
    return false;
  if (h.biWidth < 1 || h.biWidth > GK_DIB_MAX_SIDE || h.biHeight < 1 ||
      h.biHeight > GK_DIB_MAX_SIDE)
    return false;
  const int bits = h.biBitCount;
  uint64_t colors = 0;
  if (bits <= 8) {
    if (h.biClrUsed > (1u << bits)) return false;
    colors = h.biClrUsed ? h.biClrUsed : 1u << bits;
  } else if (h.biClrUsed) {
    return false;
  }
  const int64_t stride = gkDibStride(h.biWidth, bits);
  const uint64_t need = sizeof(GkDibHeader) + colors * 4 + uint64_t(stride) * uint64_t(h.biHeight);
  if (need > block) return false;
  if (info) {
    info->width = h.biWidth;
    info->height = h.biHeight;
    info->bits = bits;
    info->colors = uint32_t(colors);
    info->stride = stride;
    info->table = static_cast<const uint8_t*>(dib) + sizeof(GkDibHeader);
    info->pixels = const_cast<uint8_t*>(info->table) + colors * 4;
  }
  return true;
}

void* gkDibFromBMP(const void* data, size_t size) {
  if (!data) return nullptr;
  Source src;
  src.data = static_cast<const uint8_t*>(data);
  src.size = size;
  return readDib(src);
}

void* LoadDIB(const char* path) {
  if (!path) return nullptr;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return nullptr;
  Source src;
  src.file = f;
  void* dib = nullptr;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long end = std::ftell(f);
    if (end > 0) {
      src.size = uint64_t(end);
      dib = readDib(src);
    }
  }
  std::fclose(f);
  return dib;
}

void* ReadDIBRsrc(const char* name) {
  char* bytes = rsrcGetResource(name);
  if (!bytes) return nullptr;
  void* dib = gkDibFromBMP(bytes, rsrcGetResourceSize(name));
  FreeSafe(bytes);
  return dib;
}

bool SaveDIB(const void* dib, const char* path) {
  GkDibInfo d;
  if (!path || !gkDibInfo(dib, &d)) return false;
  GkDibHeader h;
  std::memcpy(&h, dib, sizeof h);
  const uint64_t pixelBytes = uint64_t(d.stride) * uint64_t(d.height);
  h.biSizeImage = uint32_t(pixelBytes);
  const uint32_t offBits = kFileHeader + sizeof h + d.colors * 4;
  uint8_t file[kFileHeader];
  file[0] = 'B';
  file[1] = 'M';
  gkWriteLE32(file + 2, uint32_t(offBits + pixelBytes));
  gkWriteLE32(file + 6, 0);
  gkWriteLE32(file + 10, offBits);
  uint8_t info[sizeof h];
  gkWriteLE32(info, h.biSize);
  gkWriteLE32(info + 4, uint32_t(h.biWidth));
  gkWriteLE32(info + 8, uint32_t(h.biHeight));
  gkWriteLE16(info + 12, h.biPlanes);
  gkWriteLE16(info + 14, h.biBitCount);
  gkWriteLE32(info + 16, h.biCompression);
  gkWriteLE32(info + 20, h.biSizeImage);
  gkWriteLE32(info + 24, uint32_t(h.biXPelsPerMeter));
  gkWriteLE32(info + 28, uint32_t(h.biYPelsPerMeter));
  gkWriteLE32(info + 32, h.biClrUsed);
  gkWriteLE32(info + 36, h.biClrImportant);
  GkTempFile out;
  if (!gkTempOpen(&out, path)) return false;
  bool ok = gkTempWrite(&out, file, sizeof file) && gkTempWrite(&out, info, sizeof info) &&
            gkTempWrite(&out, d.table, size_t(d.colors) * 4) &&
            gkTempWrite(&out, d.pixels, size_t(pixelBytes));
  return gkTempCommit(&out, ok);
}

void* CreateDIB(int32_t width, int32_t height, int bits, const GkPaletteEntry* palette) {
  if (!knownDepth(bits) || width < 1 || width > GK_DIB_MAX_SIDE || height < 1 ||
      height > GK_DIB_MAX_SIDE)
    return nullptr;
  const uint32_t colors = bits <= 8 ? 1u << bits : 0;
  const int64_t stride = gkDibStride(width, bits);
  auto* dib = static_cast<uint8_t*>(
      AllocSafe(sizeof(GkDibHeader) + colors * 4 + size_t(stride) * size_t(height), 1));
  GkDibHeader h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = uint16_t(bits);
  h.biSizeImage = uint32_t(stride * height);
  std::memcpy(dib, &h, sizeof h);
  uint8_t* table = dib + sizeof h;
  for (uint32_t i = 0; palette && i < colors; ++i) {
    table[i * 4] = palette[i][2];
    table[i * 4 + 1] = palette[i][1];
    table[i * 4 + 2] = palette[i][0];
  }
  return dib;
}

bool DibCopyPalette(const void* source, void* target) {
  GkDibInfo s, t;
  if (!gkDibInfo(source, &s) || !gkDibInfo(target, &t)) return false;
  if ((s.bits != 4 && s.bits != 8) || (t.bits != 4 && t.bits != 8)) return false;
  const uint32_t n = s.colors < t.colors ? s.colors : t.colors;
  std::memcpy(const_cast<uint8_t*>(t.table), s.table, size_t(n) * 4);
  return true;
}
