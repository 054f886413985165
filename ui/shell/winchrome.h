// winchrome.h -- the portable half of a document view's chrome: the title
// strip's height, text and snapping pictures, where widgets go in their
// windows, which port a widget kind lives in and which widget lies under a
// point.
//
// Ports: 0 the current view, -1 its title strip, otherwise a floating
// palette's window.
#ifndef UI_SHELL_WINCHROME_H
#define UI_SHELL_WINCHROME_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "geomkern/gk_types.h"
#include "ui/widget.h"

// ---- Accelerator marks --------------------------------------------------------------

// Copies a menu caption into out (outSize bytes) without its accelerator
// marks: a single "&" is dropped, "&&" gives one "&". Returns out.
char* StripMenuAccelerator(const char* caption, char* out, size_t outSize);

// ---- The title strip ----------------------------------------------------------------

constexpr int WIN_STRIP_MIN_HEIGHT = 26;
constexpr int WIN_STRIP_PICTURES = 6;  // snapping pictures, bits 1 to 32
constexpr int WIN_STRIP_PICTURE_SIZE = 16;
constexpr int WIN_STRIP_PICTURE_STEP = 18;

// The strip's height for its font's height and the border metric:
// fontHeight + 6 * cyBorder + 2, at least 26.
int winStripHeight(int fontHeight, int cyBorder);

// The strip's title: the text without its accelerator marks, then " : "
// and the detail when there is one.
std::string winStripTitle(const char* text, const char* detail);

// The x of each snapping picture drawn for bits, right-aligned from
// boxRight in the order of bits 1, 2, 4, ... 32, 18 pixels apart; xs gets
// one entry per bit set. Returns how many.
int winStripPictureX(uint32_t bits, int boxRight, int xs[WIN_STRIP_PICTURES]);

// The x of a raised text: right-aligned (the strip's own text) or after
// the left border (a value bar's label), for layer 0, 1 or 2.
int winStripTextRightX(int boxRight, int cxBorder, int textWidth, int layer);
int winStripLabelX(int boxLeft, int cxBorder, int layer);

// The width a value bar's label takes: 13 * cxBorder + textWidth + 4.
int winStripLabelWidth(int cxBorder, int textWidth);

// ---- Placement ----------------------------------------------------------------------

// What placement needs of the widget's windows.
struct WidgetPlaceArea {
  int stripChildRight;  // x just right of the strip's value bar, 0 without one
  int stripHeight;      // client height of the strip
  int viewWidth;        // the view's size
  int viewHeight;
  int cellSize;         // picture size of the palette showing the kind
};

// The offset that places a widget of that kind: box is its fresh box (left
// and top 0), picture its picture's size (corner widgets), index its rank
// among its kind, previous the placed box of the widget before it or null
// for the first. False for a kind that is not placed (hot rectangles, key
// pictures): the box then stays where its owner put it.
bool widgetPlaceOffset(uint32_t kind, const BOITE_2D& box, int pictureWidth, int pictureHeight,
                       int index, const BOITE_2D* previous, const WidgetPlaceArea& area, int* dx,
                       int* dy);

// ---- Ports and hit testing --------------------------------------------------------

// The port of a kind mask: -1 with the strip's kind, else the window of the
// first palette (slots 0 to 3) whose kinds share a bit with it, else 0.
intptr_t widgetPortOfKindsIn(uint32_t kinds, const uint32_t paletteKinds[4],
                             const intptr_t paletteWindows[4]);

// The kinds a port may show, of the mask (0 meaning 255): the view keeps
// 2, 4 and 128, the strip 1, a palette (paletteKinds not 0) its own kinds;
// any other window none.
uint32_t widgetMaskForPort(uint32_t mask, intptr_t port, uint32_t paletteKinds);

// What hit testing reads of a widget.
struct WidgetSpot {
  uint32_t kind;
  uint32_t flags;
  intptr_t port;
  BOITE_2D placed;  // right and bottom inclusive
};

// True when the spot is not hidden, its kind is in the mask, its port is
// port and its placed box holds (x, y): the rule of every hit test.
bool widgetSpotHolds(const WidgetSpot& spot, uint32_t mask, intptr_t port, int x, int y);

// The first spot, in order, that is not hidden, whose kind is in the mask
// (already narrowed by widgetMaskForPort), whose port is port and whose
// placed box holds (x, y); -1 when none.
int widgetSpotAt(const WidgetSpot* spots, int count, uint32_t mask, intptr_t port, int x, int y);

#endif
