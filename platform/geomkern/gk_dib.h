// gk_dib.h -- packed device-independent bitmaps (DIBs): reading them from
// BMP files and resources, writing them, and making new ones.
//
// A packed DIB is one block: a 40-byte header laid out as BITMAPINFOHEADER,
// the colour table (blue, green, red, 0 for each entry) and the pixel rows,
// each padded to 4 bytes. Every DIB these functions give back is
// uncompressed, bottom-up (biHeight > 0, the bottom row first), 1 to 16384
// pixels on each side, with a table of biClrUsed entries (2^bits when 0) at
// 8 bits or fewer and none above; it lives outside every pool (AllocSafe)
// and its holder frees it with FreeSafe.
//
// BMP files and resources come from outside, so every reader checks the
// whole layout before it keeps anything: the two headers, the depth (1, 4,
// 8, 16, 24 or 32 bits, uncompressed), the sizes, the colour count against
// the depth, and that the table and every pixel row lie inside the bytes
// there are, all counted in 64 bits. A file stored top-down is turned
// bottom-up as it is read. Anything else is refused: null, nothing kept.
#ifndef GEOMKERN_GK_DIB_H
#define GEOMKERN_GK_DIB_H

#include <cstddef>
#include <cstdint>

// The largest width and height a DIB may have.
constexpr int32_t GK_DIB_MAX_SIDE = 16384;

// The header at the start of every packed DIB (BITMAPINFOHEADER's layout).
struct GkDibHeader {
  uint32_t biSize;  // 40
  int32_t biWidth;
  int32_t biHeight;  // positive: bottom-up
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;  // 0
  uint32_t biSizeImage;    // height x row stride
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
};
static_assert(sizeof(GkDibHeader) == 40, "the DIB header has the file format's size");

// A palette for new DIBs: 256 entries of red, green, blue and a flag byte
// (PALETTEENTRY's layout); the flags are not used here.
typedef uint8_t GkPaletteEntry[4];

// Bytes of one pixel row of a DIB: width x bits rounded up to 32 bits.
int64_t gkDibStride(int64_t width, int bits);

// The layout of a packed DIB these functions made: its size, depth, number
// of colour entries and where its pixels start. False for a null block or
// one whose header is not such a DIB or promises more bytes than the block
// holds (a DIB must be a kernel block, so its size is known).
struct GkDibInfo {
  int32_t width, height, bits;
  uint32_t colors;      // entries in the colour table
  int64_t stride;       // bytes of a row
  const uint8_t* table; // the colour table
  uint8_t* pixels;      // the bottom row, then the others upwards
};
bool gkDibInfo(const void* dib, GkDibInfo* info);

// Reads the BMP file at path (a stdio path); null when it is missing,
// unreadable or refused.
void* LoadDIB(const char* path);

// Reads the BMP held in the program's resource of that name
// (rsrcGetResource's look-up); null when there is none or it is refused.
void* ReadDIBRsrc(const char* name);

// The same from size bytes in memory: a whole BMP file, headers first.
void* gkDibFromBMP(const void* data, size_t size);

// Writes the DIB as a BMP file at path: into a temporary file of the same
// folder, renamed over path only when the whole file was written. False,
// and any file at path kept as it was, when the DIB is not one of ours or
// the write fails.
bool SaveDIB(const void* dib, const char* path);

// A new zero-filled DIB of width x height at bits per pixel (1, 4, 8, 16,
// 24 or 32). At 8 bits or fewer its colour table holds the first 2^bits
// entries of palette (black entries for a null palette). Null for any other
// depth or a side outside 1 to GK_DIB_MAX_SIDE.
void* CreateDIB(int32_t width, int32_t height, int bits, const GkPaletteEntry* palette);

// Copies the colour table of source into target, both DIBs of 4 or 8 bits:
// as many entries as the smaller table holds; target's others stay. False,
// nothing copied, when either is not such a DIB.
bool DibCopyPalette(const void* source, void* target);

#endif
