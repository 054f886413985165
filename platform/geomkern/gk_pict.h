// gk_pict.h -- the kernel's picture record PICINFO (red, green, blue pixels,
// rows from the top) read from image files, and the spooler that writes a
// picture row by row into a BMP, PICT or TGA file.
//
// The spooler writes each file into a temporary file of the same folder and
// renames it over the target at the close, so a failed write never leaves
// half a file over a good one. A spool closed before its last row (an
// abandoned render) still makes a whole, readable file: the rows written so
// far, the others black.
//
// File layouts, every number in its format's byte order:
// - BMP (format 0): the 14-byte file header and a 40-byte BITMAPINFOHEADER,
//   24 bits per pixel, bottom-up rows of blue, green, red padded to 4 bytes.
//   The height is known from the start, so each row is written straight to
//   its place and nothing is held back.
// - PICT (format 1): a minimal version-2 picture: 512 zero bytes, the
//   picture size (its low 16 bits) and frame, the version opcodes 0x0011
//   0x02FF, the 0x0C00 header at 72 dpi, a clip region of the frame, one
//   DirectBitsRect (0x009A) of 32-bit pixels with 3 components and pack type
//   4 (each row its red, then green, then blue bytes, packed by runs behind
//   a byte count, a 16-bit one when the pixmap's row is over 250 bytes),
//   padded to an even length, then the end opcode 0x00FF. The pixmap's row
//   is 4 bytes a pixel; under 8 bytes (a picture 1 pixel wide) QuickDraw
//   keeps rows unpacked, so there each row is its three bytes as they are.
//   The row field holds at most 0x3FFF bytes: a PICT is at most 4095 pixels
//   wide.
// - TGA (format 2): an 18-byte header (uncompressed true colour, 24 bits,
//   top-left origin), then the rows from the top, each pixel blue, green,
//   red.
#ifndef GEOMKERN_GK_PICT_H
#define GEOMKERN_GK_PICT_H

#include <cstdint>

// A picture: width x height pixels of 3 bytes (red, green, blue), rows from
// the top, without gaps. Made by OpenPICINFO, freed by FreePICINFO.
struct PICINFO {
  int32_t width;
  int32_t height;
  uint8_t* rgb;
};

// Reads a picture from a BMP file (any file LoadDIB accepts; gk_dib.h); null
// when the file is missing or refused. Pixels whose index lies outside the
// file's colour table are black.
PICINFO* OpenPICINFO(const char* path);

// Frees the picture and its pixels; null is accepted.
void FreePICINFO(PICINFO* picture);

// The colour of pixel (x, y), y counted from the top; black outside the
// picture or for a null one.
void GetPICINFO(const PICINFO* picture, int x, int y, uint8_t* red, uint8_t* green,
                uint8_t* blue);

// The picture's size; 0 x 0 for a null one.
void GetPICINFOSize(const PICINFO* picture, int* width, int* height);

// Spool formats. GK_SPOOL_BY_NAME takes the format from the file's
// extension (".bmp", ".pic", ".tga", compared without case), BMP for any
// other.
enum {
  GK_SPOOL_BY_NAME = -1,
  GK_SPOOL_BMP = 0,
  GK_SPOOL_PICT = 1,
  GK_SPOOL_TGA = 2,
};

struct PicSpool;  // an open image file of the spooler

// Opens the image file path (a stdio path) for a picture of width x height
// in the format given. Null, and no file made, for an unknown format, a side
// outside 1 to 16384 (1 to 4095 wide for PICT) or when the temporary file
// cannot be made.
PicSpool* SpoolBeginPICINFO(const char* path, int format, int width, int height);

// Writes the next row, the top one first: count pixels of red, green, blue
// (pixels past count, up to the width, are black; those past the width are
// ignored). False for a null spool, a row past the last one, or a failed
// write (the spool then makes no file at its close).
bool SpoolRowPICINFO(PicSpool* spool, const uint8_t* rgb, int count);

// Finishes the file (rows never written are black), closes it, renames it
// over path and frees the spool. True when the file is in place; false,
// with any earlier file at path kept, when a write failed or for a null
// spool.
bool SpoolClosePICINFO(PicSpool* spool);

#endif
