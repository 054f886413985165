// winchrome.cpp -- strip layout, widget placement and hit testing.
#include "ui/shell/winchrome.h"

#include <algorithm>

namespace {

// Computes the geometry and text of a view's chrome from plain numbers, without calling the window
// system. Captions lose their accelerator marks before they are copied or joined into a title.
// Widgets get an offset by kind, and hit testing then compares points with the placed boxes,
// within one port and a kind mask.
std::string withoutMarks(const char* caption) {
  std::string out;
  for (const char* p = caption ? caption : ""; *p; ++p) {
    if (*p == '&') {
      // A lone mark is skipped, even at the end of the text; of a pair the second is kept, so
      // "A&&B &C" gives "A&B C".
      if (p[1] != '&') continue;
      ++p;
    }
    out += *p;
  }
  return out;
}

// The length of the longest start of text, at most limit bytes, that ends
// on a UTF-8 character boundary.
size_t cutLength(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text.size();
  // text[n] is the first byte left out; while it continues a character, the cut moves back. With a
  // two-byte character at bytes 1 and 2, limit 2 gives 1.
  size_t n = limit;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace

char* StripMenuAccelerator(const char* caption, char* out, size_t outSize) {
  if (!out || outSize == 0) return out;
  const std::string s = withoutMarks(caption);
  const size_t n = cutLength(s, outSize - 1);
  s.copy(out, n);
  out[n] = '\0';
  return out;
}

int winStripHeight(int fontHeight, int cyBorder) {
  return std::max(WIN_STRIP_MIN_HEIGHT, fontHeight + 6 * cyBorder + 2);
}

std::string winStripTitle(const char* text, const char* detail) {
  std::string out = withoutMarks(text);
  if (detail) {
    out += " : ";
    out += detail;
  }
  return out;
}

// Unset bits leave no gap: bits 5 with boxRight 100 gives 84 and 66, and returns 2.
int winStripPictureX(uint32_t bits, int boxRight, int xs[WIN_STRIP_PICTURES]) {
  int n = 0;
  int right = boxRight;
  for (int i = 0; i < WIN_STRIP_PICTURES; ++i) {
    if (!(bits & (1u << i))) continue;
    xs[n++] = right - WIN_STRIP_PICTURE_SIZE;
    right -= WIN_STRIP_PICTURE_STEP;
  }
  return n;
}

// Each higher layer lies one pixel further left.
int winStripTextRightX(int boxRight, int cxBorder, int textWidth, int layer) {
  return boxRight - 2 * cxBorder - textWidth + 2 - layer;
}

int winStripLabelX(int boxLeft, int cxBorder, int layer) { return boxLeft + 2 * cxBorder + 2 - layer; }

int winStripLabelWidth(int cxBorder, int textWidth) { return 13 * cxBorder + textWidth + 4; }

// Strip and corner kinds must match exactly, while palette kinds need only share a bit. On false,
// dx and dy are left unset.
bool widgetPlaceOffset(uint32_t kind, const BOITE_2D& box, int pictureWidth, int pictureHeight,
                       int index, const BOITE_2D* previous, const WidgetPlaceArea& area, int* dx,
                       int* dy) {
  if (kind == WIDGET_KIND_STRIP) {
    *dx = previous ? previous->right + 5 : area.stripChildRight;
    *dy = (area.stripHeight - box.bottom) / 2;
    return true;
  }
  // The first widget sits in the lower right corner by its picture's size; each later one goes 5
  // pixels left of the one before.
  if (kind == WIDGET_KIND_CORNER) {
    if (!previous) {
      *dx = area.viewWidth - pictureWidth - 2;
      *dy = area.viewHeight - pictureHeight - 2;
    } else {
      *dx = previous->left - box.right - 5;
      *dy = area.viewHeight - box.bottom - 2;
    }
    return true;
  }
  if (kind & WIDGET_KINDS_PALETTES) {
    const int c = area.cellSize;
    // Palettes fill three columns, row by row. With cell size 32, index 4 and a box right and
    // bottom of 20, both offsets are 6 + 36 + 4 = 46. A negative index takes the first cell.
    const int i = std::max(index, 0);
    *dx = (c - box.right) / 2 + (i % 3) * (c + 4) + 4;
    *dy = (c - box.bottom) / 2 + (i / 3) * (c + 4) + 4;
    return true;
  }
  return false;
}

intptr_t widgetPortOfKindsIn(uint32_t kinds, const uint32_t paletteKinds[4],
                             const intptr_t paletteWindows[4]) {
  // The strip wins even when palette bits are set too.
  if (kinds & WIDGET_KIND_STRIP) return -1;
  for (int i = 0; i < 4; ++i)
    if (paletteKinds[i] & kinds) return paletteWindows[i];
  return 0;
}

uint32_t widgetMaskForPort(uint32_t mask, intptr_t port, uint32_t paletteKinds) {
  if (mask == 0) mask = 255;
  if (port == 0) return mask & WIDGET_KINDS_VIEW;
  if (port == -1) return mask & WIDGET_KIND_STRIP;
  // Zero paletteKinds leaves an empty mask, so nothing can be hit there.
  return mask & paletteKinds;
}

bool widgetSpotHolds(const WidgetSpot& s, uint32_t mask, intptr_t port, int x, int y) {
  if ((s.flags & WIDGET_FLAG_HIDDEN) || !(s.kind & mask) || s.port != port) return false;
  return x >= s.placed.left && x <= s.placed.right && y >= s.placed.top && y <= s.placed.bottom;
}

// Where boxes overlap, the earlier spot wins.
int widgetSpotAt(const WidgetSpot* spots, int count, uint32_t mask, intptr_t port, int x, int y) {
  for (int i = 0; spots && i < count; ++i)
    if (widgetSpotHolds(spots[i], mask, port, x, y)) return i;
  return -1;
}
