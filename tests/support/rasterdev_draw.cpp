// rasterdev_draw.cpp -- the raster test device's lines, fills and text.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/rasterdev_impl.h"

namespace raster {

namespace {

// ceil(n / d) for d > 0.
int64_t ceilDiv(int64_t n, int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

// Plots one pixel for every drawing routine here except walkInside. The visibility test comes
// first because Bitmap::at does no bounds check, so callers may pass coordinates off the surface
// or inside an excluded rectangle.
template <bool Xor>
inline void put(DC* dc, int x, int y, uint32_t pixel) {
  if (!visible(dc, x, y)) return;
  uint32_t& p = dc->bitmap->at(x, y);
  p = Xor ? p ^ pixel : pixel;
}

// Bresenham along the major axis from (a0, b0), leaving out the end point;
// `swap` makes a the y axis. Ties on the minor axis go to the smaller
// coordinate: the step is taken when the error exceeds bias (0 when the
// minor coordinate grows, -1 when it shrinks, which turns "exceeds" into
// "reaches"). Only the steps whose major coordinate lies on the surface are
// walked; the error at the first of them is computed directly.
template <bool Xor>
void walk(DC* dc, int a0, int b0, int a1, int b1, bool swap, uint32_t pixel) {
  const int64_t da = int64_t(a1) - a0, db = int64_t(b1) - b0;
  const int64_t ada = da < 0 ? -da : da, adb = db < 0 ? -db : db;
  const int sa = da > 0 ? 1 : -1, sb = db > 0 ? 1 : -1;
  const int64_t bias = db >= 0 ? 0 : -1;
  const int64_t limit = swap ? dc->bitmap->h : dc->bitmap->w;
  // Steps i in [first, last) keep a0 + i * sa inside [0, limit).
  int64_t first = 0, last = ada;
  // With limit 10, a line rising from a0 = -3 starts at step 3 (a = 0), and one rising from a0 = 4
  // stops before step 6, so a = 9 is its last pixel.
  if (sa > 0) {
    first = std::max<int64_t>(first, -int64_t(a0));
    last = std::min<int64_t>(last, limit - a0);
  } else {
    // A falling line enters at limit - 1: from a0 = 12 with limit 10, step 3 gives a = 9, and last
    // = 13 lets step 12 reach a = 0.
    first = std::max<int64_t>(first, int64_t(a0) - (limit - 1));
    last = std::min<int64_t>(last, int64_t(a0) + 1);
  }
  // A zero-length line also leaves here, before ada is used as a divisor.
  if (first >= last) return;
  // k is the number of minor steps already taken by step first, the smallest that brings the error
  // down to bias or below. With ada = 10, adb = 5, first = 3 and bias 0, k = 20 / 20 = 1 and err =
  // 30 - 10 - 20 = 0, just as if the three steps had been walked.
  int64_t k = ceilDiv(2 * first * adb - ada - bias, 2 * ada);
  int64_t err = 2 * first * adb - ada - 2 * k * ada;
  int a = int(a0 + first * sa);
  int64_t b = b0 + k * sb;
  for (int64_t i = first; i < last; ++i, a += sa) {
    if (b >= INT32_MIN && b <= INT32_MAX) {
      if (swap)
        put<Xor>(dc, int(b), a, pixel);
      else
        put<Xor>(dc, a, int(b), pixel);
    }
    err += 2 * adb;
    // One test a step is enough: adb never exceeds ada, so the minor coordinate moves by at most
    // one.
    if (err > bias) {
      b += sb;
      err -= 2 * ada;
    }
  }
}

// The same walk for a line that lies wholly on the surface with nothing
// excluded: no clipping, a pointer stepped through the pixels.
template <bool Xor>
void walkInside(Bitmap* b, int x0, int y0, int x1, int y1, uint32_t pixel) {
  const int dx = x1 - x0, dy = y1 - y0;
  const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  // Pixels are stored row after row, so moving one row down adds the bitmap's width to the
  // pointer.
  const ptrdiff_t sx = dx > 0 ? 1 : -1, sy = dy > 0 ? b->w : -ptrdiff_t(b->w);
  const bool xMajor = adx >= ady;
  const int ada = xMajor ? adx : ady, adb = xMajor ? ady : adx;
  const ptrdiff_t stepA = xMajor ? sx : sy, stepB = xMajor ? sy : sx;
  const int bias = (xMajor ? dy : dx) >= 0 ? 0 : -1;
  uint32_t* p = &b->at(x0, y0);
  // The error is scaled by 2 * ada so that half a pixel is the whole number ada. From (0, 0) to
  // (4, 2) it runs -4, 0, then 4, which steps y: the pixels are (0, 0), (1, 0), (2, 1), (3, 1),
  // and the end (4, 2) is left out.
  int err = -ada;
  for (int i = 0; i < ada; ++i, p += stepA) {
    *p = Xor ? *p ^ pixel : pixel;
    err += 2 * adb;
    if (err > bias) {
      p += stepB;
      err -= 2 * ada;
    }
  }
}

template <bool Xor>
void line(DC* dc, int x0, int y0, int x1, int y1, uint32_t pixel) {
  Bitmap* b = dc->bitmap;
  // walkInside tests no pixel, so both ends must be on the surface and no rectangle may be
  // excluded. Two ends inside the surface keep all the pixels between them inside too.
  if (dc->excluded.empty() && b->inside(x0, y0) && b->inside(x1, y1)) {
    walkInside<Xor>(b, x0, y0, x1, y1, pixel);
    return;
  }
  const int64_t adx = std::llabs(int64_t(x1) - x0), ady = std::llabs(int64_t(y1) - y0);
  if (adx == 0 && ady == 0) return;
  // Equal lengths count as x-major, as in walkInside, so both routes light the same pixels. For a
  // y-major line the coordinates are passed swapped and walk swaps them back when it plots.
  if (adx >= ady)
    walk<Xor>(dc, x0, y0, x1, y1, false, pixel);
  else
    walk<Xor>(dc, y0, x0, y1, x1, true, pixel);
}

// The rectangle clipped to the surface, after normalising negative sizes as
// GDI does: a negative width keeps column x and leaves out column x + w (so
// (5, -3) fills columns 3 to 5), and likewise for the height.
bool clipRect(const DC* dc, int64_t x, int64_t y, int64_t w, int64_t h, DevRect* out) {
  // The origin must move before the sign of w changes, since it needs the negative value.
  if (w < 0) x += w + 1, w = -w;
  if (h < 0) y += h + 1, h = -h;
  const int64_t l = std::max<int64_t>(x, 0), t = std::max<int64_t>(y, 0);
  const int64_t r = std::min<int64_t>(x + w, dc->bitmap->w);
  const int64_t b = std::min<int64_t>(y + h, dc->bitmap->h);
  // A zero size ends here as well. False means there is nothing to draw, not an error, and out is
  // left unset.
  if (l >= r || t >= b) return false;
  *out = DevRect{int32_t(l), int32_t(t), int32_t(r), int32_t(b)};
  return true;
}

// Draws one row of cells starting at (x, y). A null clip leaves only the surface and the excluded
// rectangles to limit the drawing.
void drawGlyphs(DC* dc, int x, int y, const std::vector<uint32_t>& cps, const DevRect* clip) {
  const uint32_t fg = resolve(dc, dc->bitmap->depth, dc->text);
  const uint32_t bg = resolve(dc, dc->bitmap->depth, dc->bk);
  auto inClip = [clip](int px, int py) {
    return !clip || (px >= clip->left && px < clip->right && py >= clip->top && py < clip->bottom);
  };
  for (size_t i = 0; i < cps.size(); ++i) {
    const int cx = x + int(i) * RASTER_CELL_W;
    const uint8_t* g = glyphOf(cps[i]);
    for (int row = 0; row < RASTER_CELL_H; ++row)
      for (int col = 0; col < RASTER_CELL_W; ++col) {
        const int px = cx + col, py = y + row;
        if (!inClip(px, py)) continue;
        // Column 5 and rows 0, 1, 9 and 10 are the gap around the glyph. The range tests must
        // precede the lookup: g has five columns, and row - 2 would be a negative shift in the
        // first two rows.
        const bool on = col < 5 && row >= 2 && row < 9 && ((g[col] >> (row - 2)) & 1);
        if (on)
          put<false>(dc, px, py, fg);
        else if (dc->bkMode == DEV_OPAQUE)
          put<false>(dc, px, py, bg);
      }
  }
}

// The lines DrawText shows: prefixes handled, '\n' breaks, and with
// word-break words moved down once a line would pass maxWidth.
std::vector<std::vector<uint32_t>> layout(const char* text, int length, unsigned format,
                                          int maxWidth) {
  std::vector<uint32_t> cps;
  for (uint32_t c : decodeText(text, length)) {
    // Dropping '\r' makes "\r\n" a single break and keeps it from taking up a cell.
    if (c == '\r') continue;
    cps.push_back(c);
  }
  if (!(format & DEV_DT_NOPREFIX)) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < cps.size(); ++i) {
      // The character after '&' is kept as it is, so "&File" gives "File" and "A&&B" gives "A&B";
      // a '&' at the very end vanishes.
      if (cps[i] == '&' && i + 1 < cps.size()) ++i;
      else if (cps[i] == '&') continue;
      out.push_back(cps[i]);
    }
    cps.swap(out);
  }
  const size_t maxCells = maxWidth > 0 ? size_t(maxWidth / RASTER_CELL_W) : 0;
  std::vector<std::vector<uint32_t>> lines;
  std::vector<uint32_t> line, word;
  // This is not the same as line.empty(): a leading space places an empty word, and the flag then
  // makes the next word add its space, so leading and repeated spaces survive.
  bool lineEmpty = true;  // no word placed on line yet
  auto placeWord = [&]() {
    // With a width of 50 there are 8 cells: "hello me" needs 5 + 1 + 2 = 8 and stays, while "hello
    // you" needs 9 and breaks, losing the space. The first word on a line is never moved, however
    // long.
    if ((format & DEV_DT_WORDBREAK) && !lineEmpty &&
        line.size() + 1 + word.size() > maxCells) {
      lines.push_back(line);
      line = word;
    } else {
      if (!lineEmpty) line.push_back(' ');
      line.insert(line.end(), word.begin(), word.end());
    }
    lineEmpty = false;
    word.clear();
  };
  for (uint32_t c : cps) {
    if (c == ' ' || c == '\n') {
      placeWord();
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
        lineEmpty = true;
      }
    } else {
      word.push_back(c);
    }
  }
  // The last word has no separator after it. Text ending in '\n' therefore yields a final empty
  // line, which counts towards the height.
  placeWord();
  lines.push_back(line);
  return lines;
}

}  // namespace

bool moveTo(DevDC h, int x, int y) {
  DC* dc = asDC(h);
  if (!dc) return false;
  logCall(RC_MOVETO, dc, dc->curX, dc->curY, x, y, dc->pen->color, uint32_t(dc->rop2), dc->pen);
  dc->curX = x;
  dc->curY = y;
  return true;
}

bool lineTo(DevDC h, int x, int y) {
  DC* dc = asDC(h);
  if (!dc) return false;
  logCall(RC_LINETO, dc, dc->curX, dc->curY, x, y, dc->pen->color, uint32_t(dc->rop2), dc->pen);
  const uint32_t pixel = resolveCached(dc, dc->pen->color);
  if (dc->rop2 == DEV_R2_XORPEN)
    line<true>(dc, dc->curX, dc->curY, x, y, pixel);
  else
    line<false>(dc, dc->curX, dc->curY, x, y, pixel);
  // The position moves to the end point even though that pixel was not drawn. The next lineTo
  // begins with it, so joined lines light each joint once, which matters in XOR mode where a
  // second write would undo the first.
  dc->curX = x;
  dc->curY = y;
  return true;
}

bool patBlt(DevDC h, int x, int y, int w, int hgt, DevColorRef color, uint32_t rop) {
  DC* dc = asDC(h);
  if (!dc) return false;
  if (rop != DEV_PATCOPY && rop != DEV_PATINVERT && rop != DEV_BLACKNESS &&
      rop != DEV_WHITENESS)
    return false;
  // Logged before clipping, so a fill that misses the surface still shows in the log; an
  // unsupported operation has already been refused unlogged.
  logCall(RC_PATBLT, dc, x, y, w, hgt, color, rop, nullptr);
  DevRect r;
  if (!clipRect(dc, x, y, w, hgt, &r)) return true;
  const int depth = dc->bitmap->depth;
  const uint32_t brush = rop == DEV_BLACKNESS   ? 0u
                         : rop == DEV_WHITENESS ? whiteOf(depth)
                                                : resolve(dc, depth, color);
  for (int py = r.top; py < r.bottom; ++py)
    for (int px = r.left; px < r.right; ++px) {
      if (rop == DEV_PATINVERT)
        put<true>(dc, px, py, brush);
      else
        put<false>(dc, px, py, brush);
    }
  return true;
}

bool frameRect(DevDC h, const DevRect* rect, DevColorRef color) {
  DC* dc = asDC(h);
  if (!dc || !rect) return false;
  logCall(RC_FRAMERECT, dc, rect->left, rect->top, rect->right - rect->left,
          rect->bottom - rect->top, color, DEV_PATCOPY, nullptr);
  if (rect->right <= rect->left || rect->bottom <= rect->top) return true;
  const uint32_t brush = resolve(dc, dc->bitmap->depth, color);
  for (int x = rect->left; x < rect->right; ++x) {
    put<false>(dc, x, rect->top, brush);
    // In a rectangle one row high the top and bottom edges coincide, so the row is drawn once.
    if (rect->bottom - 1 > rect->top) put<false>(dc, x, rect->bottom - 1, brush);
  }
  for (int y = rect->top + 1; y < rect->bottom - 1; ++y) {
    put<false>(dc, rect->left, y, brush);
    if (rect->right - 1 > rect->left) put<false>(dc, rect->right - 1, y, brush);
  }
  return true;
}

// Measures code points, not bytes, as a single line: '\n' and '&' each take a cell here, unlike in
// drawText. A two-byte character is 6 pixels wide.
bool getTextExtent(DevDC h, const char* text, int length, int* w, int* hgt) {
  DC* dc = asDC(h);
  if (!dc || (!text && length > 0) || length < 0) return false;
  const size_t cells = text ? decodeText(text, length).size() : 0;
  if (w) *w = int(cells) * RASTER_CELL_W;
  if (hgt) *hgt = RASTER_CELL_H;
  return true;
}

bool textOut(DevDC h, int x, int y, const char* text, int length) {
  DC* dc = asDC(h);
  if (!dc || (!text && length > 0) || length < 0) return false;
  const std::vector<uint32_t> cps = decodeText(text, length);
  logCall(RC_TEXTOUT, dc, x, y, int(cps.size()) * RASTER_CELL_W, RASTER_CELL_H, dc->text,
          uint32_t(dc->bkMode), dc->font, text, length);
  drawGlyphs(dc, x, y, cps, nullptr);
  return true;
}

int drawText(DevDC h, const char* text, int length, DevRect* rect, unsigned format) {
  DC* dc = asDC(h);
  if (!dc || !rect || (!text && length != 0)) return 0;
  // A negative length means the text ends at its terminating zero; textOut and getTextExtent
  // refuse one instead.
  if (length < 0) length = text ? int(std::char_traits<char>::length(text)) : 0;
  if (length == 0) return 0;
  const auto lines = layout(text, length, format, rect->right - rect->left);
  const int height = int(lines.size()) * RASTER_CELL_H;
  logCall(RC_DRAWTEXT, dc, rect->left, rect->top, rect->right - rect->left, height, dc->text,
          format, dc->font, text, length);
  // Only measures: the lines are broken at the width passed in, then right and bottom are
  // rewritten to fit them and nothing is drawn.
  if (format & DEV_DT_CALCRECT) {
    size_t widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.size());
    rect->right = rect->left + int(widest) * RASTER_CELL_W;
    rect->bottom = rect->top + height;
    return height;
  }
  const int width = rect->right - rect->left;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int lw = int(lines[i].size()) * RASTER_CELL_W;
    // A line wider than the rectangle gets a negative offset: width 20 and lw 30 give -5, and the
    // clip in drawGlyphs trims both sides.
    const int x = rect->left + ((format & DEV_DT_CENTER) ? (width - lw) / 2 : 0);
    drawGlyphs(dc, x, rect->top + int(i) * RASTER_CELL_H, lines[i], rect);
  }
  return height;
}

std::vector<uint32_t> decodeText(const char* text, int length) {
  std::vector<uint32_t> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  int i = 0;
  while (text && i < length) {
    const unsigned c = s[i];
    // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
    // impossible lead. For C3 A9, n is 2 and cp becomes (3 << 6) | 0x29 = 0xE9.
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by length fails here, before any byte past the end is read.
    bool ok = n > 0 && i + n <= length;
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; ok && k < n; ++k) {
      ok = (s[i + k] & 0xC0) == 0x80;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only one byte is skipped, so a valid character right behind it is still
    // decoded, and the loop always advances.
    i += ok ? n : 1;
  }
  return out;
}

}  // namespace raster
