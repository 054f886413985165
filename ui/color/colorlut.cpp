// colorlut.cpp -- readers of the colour tables and the shade-scale builder.
#include "ui/color/colorlut.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

void fail(LutError* err, int line, const char* format, ...) {
  if (!err) return;
  err->line = line;
  va_list args;
  va_start(args, format);
  std::vsnprintf(err->text, sizeof err->text, format, args);
  va_end(args);
}

// Walks a text line by line; a line ends at CR, LF or CR LF, the text at its
// size or at a NUL.
struct LineReader {
  const char* p;
  const char* end;
  int line = 0;  // the number of the line last returned, from 1

  LineReader(const char* text, size_t size) : p(text), end(text) {
    if (!text) return;
    const void* nul = std::memchr(text, 0, size);
    end = nul ? static_cast<const char*>(nul) : text + size;
  }

  // The next line in [b, e); false at the end of the text.
  bool next(const char*& b, const char*& e) {
    if (p >= end) return false;
    b = p;
    while (p < end && *p != '\r' && *p != '\n') ++p;
    e = p;
    if (p < end && *p == '\r') ++p;
    if (p < end && *p == '\n') ++p;
    ++line;
    return true;
  }
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

bool blankLine(const char* b, const char* e) {
  for (; b < e; ++b)
    if (!isBlank(*b)) return false;
  return true;
}

// Reads n decimal integers at the start of [b, e) as "%d %d ..." would (blanks
// before each, an optional sign); the rest of the line is ignored. Values of
// more than six digits are kept as 1000000, which every range check refuses.
bool readInts(const char* b, const char* e, int n, long* out) {
  for (int i = 0; i < n; ++i) {
    while (b < e && isBlank(*b)) ++b;
    bool negative = false;
    if (b < e && (*b == '-' || *b == '+')) negative = *b++ == '-';
    if (b >= e || *b < '0' || *b > '9') return false;
    long v = 0;
    for (; b < e && *b >= '0' && *b <= '9'; ++b) v = v < 1000000 ? v * 10 + (*b - '0') : v;
    if (v > 1000000) v = 1000000;
    out[i] = negative ? -v : v;
  }
  return true;
}

// Reads one "r g b" line into rgb; false when it is not three numbers from 0
// to 255.
bool readColour(const char* b, const char* e, uint8_t rgb[3]) {
  long v[3];
  if (!readInts(b, e, 3, v)) return false;
  for (long c : v)
    if (c < 0 || c > 255) return false;
  for (int i = 0; i < 3; ++i) rgb[i] = uint8_t(v[i]);
  return true;
}

// The next line as a colour, or a message naming what is missing or wrong.
bool nextColour(LineReader& r, uint8_t rgb[3], const char* what, LutError* err) {
  const char *b, *e;
  if (!r.next(b, e)) {
    fail(err, r.line + 1, "line %d: the %s is missing", r.line + 1, what);
    return false;
  }
  if (!readColour(b, e, rgb)) {
    fail(err, r.line, "line %d: the %s needs three numbers from 0 to 255", r.line, what);
    return false;
  }
  return true;
}

// The next line as a count of at least 1.
bool nextCount(LineReader& r, int32_t* count, const char* what, LutError* err) {
  const char *b, *e;
  long v = 0;
  if (!r.next(b, e)) {
    fail(err, r.line + 1, "line %d: the %s is missing", r.line + 1, what);
    return false;
  }
  if (!readInts(b, e, 1, &v) || v < 1 || v > 256) {
    fail(err, r.line, "line %d: the %s must be a number from 1 to 256", r.line, what);
    return false;
  }
  *count = int32_t(v);
  return true;
}

// True when nothing but blank lines is left.
bool onlyBlankLeft(LineReader& r, LutError* err, const char* after) {
  const char *b, *e;
  while (r.next(b, e))
    if (!blankLine(b, e)) {
      fail(err, r.line, "line %d: unexpected text after the %s", r.line, after);
      return false;
    }
  return true;
}

}  // namespace

bool lutReadIcons(const unsigned char* data, size_t size, LutIcons* out, LutError* err) {
  if (!data || size < 1) {
    fail(err, 0, "the table is empty");
    return false;
  }
  size_t count = data[0];
  if (size != 1 + 3 * count) {
    fail(err, 0, "%u colours need %u bytes, the table has %lu", unsigned(count),
         unsigned(1 + 3 * count), (unsigned long)size);
    return false;
  }
  out->count = int32_t(count);
  std::memcpy(out->rgb, data + 1, 3 * count);
  return true;
}

bool lutReadScaleFile(const char* text, size_t size, int32_t firstIndex, LutScaleFile* out,
                      LutError* err) {
  LutScaleFile f{};
  LineReader r(text, size);
  if (!nextColour(r, f.minRGB, "minimum colour", err) ||
      !nextColour(r, f.healthRGB, "health colour", err) ||
      !nextColour(r, f.tableRGB, "table colour", err) ||
      !nextCount(r, &f.scaleCount, "number of scales", err) ||
      !nextCount(r, &f.scaleLength, "number of shades per scale", err))
    return false;
  long long last = (long long)firstIndex + (long long)(f.scaleCount + 2) * f.scaleLength;
  if (firstIndex < 0 || last > 256) {
    fail(err, r.line, "line %d: %d scales of %d shades and the highlight and select scales do "
         "not fit in the colour table", r.line, f.scaleCount, f.scaleLength);
    return false;
  }
  for (int32_t k = 0; k < f.scaleCount; ++k) {
    char what[40];
    std::snprintf(what, sizeof what, "base colour of scale %d", k);
    if (!nextColour(r, f.base[k], what, err)) return false;
  }
  if (!nextColour(r, f.highlightRGB, "highlight colour", err) ||
      !nextColour(r, f.selectRGB, "select colour", err) ||
      !onlyBlankLeft(r, err, "select colour"))
    return false;
  *out = f;
  return true;
}

bool lutReadPalette(const char* text, size_t size, LutPalette* out, LutError* err) {
  LutPalette pal{};
  LineReader r(text, size);
  const char *b, *e;
  for (int i = 0; i < LUT_PALETTE_COUNT; ++i) {
    if (!r.next(b, e)) {
      fail(err, 0, "the palette holds %d colours instead of %d", i, int(LUT_PALETTE_COUNT));
      return false;
    }
    if (!readColour(b, e, pal.rgb[i])) {
      fail(err, r.line, "line %d: a colour needs three numbers from 0 to 255", r.line);
      return false;
    }
  }
  if (!onlyBlankLeft(r, err, "last colour")) return false;
  *out = pal;
  return true;
}

bool lutBuildScale(uint8_t (*palette)[3], int32_t first, int32_t n, const uint8_t base[3],
                   const uint8_t minimum[3]) {
  if (!palette || n < 1 || first < 0 || first > 256 - n) return false;
  for (int c = 0; c < 3; ++c) {
    float m = minimum[c];
    float d = base[c] > minimum[c] ? float(base[c]) : m;
    float step = (d - m) / float(n);
    for (int32_t i = 0; i < n; ++i) {
      palette[first + i][c] = uint8_t(int32_t(double(d) + 0.49) & 0xFF);
      d -= step;
    }
  }
  return true;
}
