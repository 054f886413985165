// colorlut.h -- readers of the three colour tables the program ships, and
// the shade-scale builder.
//
// "ICONES.LUT" (bytes: a count N, then N red, green, blue triples) gives the
// interface colours; "ORLUN.LUT" (text, one value or one "r g b" colour a
// line, anything after the numbers ignored) gives the shade scales; and
// "LUT224NT.LUT" (text, 224 "r g b" lines) the program palette. The readers
// only parse: they check every count, line and value, fill their own output
// record and touch nothing else, so a damaged table can be refused before
// anything already loaded is changed. Text lines may end in CR, LF or CR LF.
#ifndef UI_COLOR_COLORLUT_H
#define UI_COLOR_COLORLUT_H

#include <cstddef>
#include <cstdint>

// Why a table was refused: the line it was found on (0 when the fault is not
// on one line) and a short English text.
struct LutError {
  int line;
  char text[112];
};

// The interface colours of "ICONES.LUT".
struct LutIcons {
  int32_t count;        // N, 0 to 255
  uint8_t rgb[255][3];  // count colours, for colour indices 0 to count - 1
};

// Reads "ICONES.LUT" (size bytes at data). False when the size is not
// exactly 1 + 3 N bytes; out is then left as it was.
bool lutReadIcons(const unsigned char* data, size_t size, LutIcons* out, LutError* err);

// The content of "ORLUN.LUT", in file order.
struct LutScaleFile {
  uint8_t minRGB[3];
  uint8_t healthRGB[3];
  uint8_t tableRGB[3];
  int32_t scaleCount;      // S
  int32_t scaleLength;     // L, shades per scale
  uint8_t base[256][3];    // the S base colours
  uint8_t highlightRGB[3];
  uint8_t selectRGB[3];
};

// Reads "ORLUN.LUT" (size bytes at text; a NUL ends it early). firstIndex is
// the colour index where scale 0 will start (the interface colour count):
// the S scales and the highlight and select scales, (S + 2) x L entries,
// must fit between it and 255. False, with out left as it was, when a line is
// missing or unreadable, a colour component lies outside 0 to 255, S or L is
// below 1, the scales do not fit, or a line other than a blank one follows
// the select colour.
bool lutReadScaleFile(const char* text, size_t size, int32_t firstIndex, LutScaleFile* out,
                      LutError* err);

// The program palette: its lines go to palette entries LUT_PALETTE_FIRST
// onwards; the entries before and after stay black.
enum { LUT_PALETTE_FIRST = 10, LUT_PALETTE_COUNT = 224 };
struct LutPalette {
  uint8_t rgb[LUT_PALETTE_COUNT][3];
};

// Reads "LUT224NT.LUT". False, with out left as it was, unless it holds
// exactly 224 readable colour lines (blank lines may follow them).
bool lutReadPalette(const char* text, size_t size, LutPalette* out, LutError* err);

// Writes n shades into palette entries first to first + n - 1, from the base
// colour down towards minimum, each channel apart: the first entry is the
// larger of base and minimum, each next one a step lower, the last one step
// above minimum (a base below the minimum gives n entries of the minimum).
// False, writing nothing, when n < 1 or the entries do not lie in 0 to 255.
bool lutBuildScale(uint8_t (*palette)[3], int32_t first, int32_t n, const uint8_t base[3],
                   const uint8_t minimum[3]);

#endif
