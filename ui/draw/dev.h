// dev.h -- the device drawing layer: the one place the program draws on the
// screen.
//
// Everything else draws in the view of the current document window (gWindow)
// through these calls, in view pixels (x right, y down, origin top left),
// with the window's current colour index and write mode. Colour indices name
// entries of the window's colour table and draw with one of 256 pens shared
// by all windows; write mode 3 copies, 6 draws exclusive-or so that feedback
// drawn twice disappears. The layer reaches pixels only through the drawing
// device (core/drawdev.h).
//
// Calls that take a window draw in that window's client area; a null window
// means the current view. With no current window, or no drawing context,
// the view calls do nothing.
#ifndef UI_DRAW_DEV_H
#define UI_DRAW_DEV_H

#include <cstdint>

#include "core/above/drawing.h"
#include "core/drawdev.h"

// The screen's capabilities, one field per GetDeviceCaps index, in this
// order. The program reads bitsPixel, horzRes, vertRes and the palette bit of
// rasterCaps.
struct DeviceCaps {
  int32_t driverVersion, technology, horzSize, vertSize, horzRes, vertRes;
  int32_t logPixelsX, logPixelsY, bitsPixel, planes, numBrushes, numPens;
  int32_t numFonts, numColors, aspectX, aspectY, aspectXY;
  uint8_t clipCaps;
  int32_t sizePalette, numReserved, colorRes;  // -1 unless a palette device
  int32_t rasterCaps, curveCaps, lineCaps, polygonalCaps, textCaps;
};

// Filled once at start-up (devGetDeviceCaps); never changes afterwards.
extern DeviceCaps devCaps;

// The shared pens, by slot (devPenSlot); null where no pen was made yet.
constexpr int DEV_PEN_COUNT = 256;
extern DevPen devPens[DEV_PEN_COUNT];

// Contexts a window can save while offscreen drawings and dialog items nest.
constexpr int DEV_DC_STACK = 8;

// ---- Colour and pens -------------------------------------------------------

// Fills caps from the device behind hdc. The palette fields are read only
// on a palette device; otherwise they are -1.
void devGetDeviceCaps(DevDC hdc, DeviceCaps* caps);

// The colour to hand the device for an RGB triple: on a palette device the
// entry of the program palette nearest to it (PALETTEINDEX form), otherwise
// the plain RGB value. Plain RGB too while there is no program palette.
DevColorRef devColorRef(int red, int green, int blue);

// The pen slot of a colour index (index + 10 below 236, index itself for
// 236 to 246, index - 10 above), or -1 outside 0 to 255.
int devPenSlot(int index);

// Stores the triple as entry index of the current window's colour table and
// makes the index's pen, replacing the slot's old pen. An index outside 0 to
// 255 is ignored.
void devSetPaletteRGB(int index, int red, int green, int blue);

// Copies entry index of the current window's colour table to out (black
// without a window or for an index outside the table).
void devGetColorRGB(int index, uint8_t out[3]);

// Selects the index's pen into the window's context: the stock black pen
// for index 0, the slot's pen otherwise. An empty slot (index 0's too) or an
// index outside the table selects nothing and shows "Draw_color".
void devSelectPen(DevWindow hwnd, int index);

// Selects pen k mod N of the shade ramp from rgb down to the window's
// minimum colour (N the window's shades per scale); colorIndex becomes 0
// and colorRGB the pen's colour. The ramp is rebuilt when rgb changes.
void devShadePen(const uint8_t rgb[3], int k);

// Realises the program palette in the frame window; "UpdatePalette" when the
// device refuses.
void devRealizePalette(void);

// Deletes every pen the layer made (at shutdown): devPens, the pens set
// aside while still selected somewhere, and the shade ramp's.
void devDeletePens(void);

// ---- Lines, rectangles, circles and text on the current view --------------
//
// devSetColor, devSetWriteMode, devLine, devFrameRect, devFillRect,
// devClearView, devDrawText and devInit, which the core and the tools call
// too, are declared in core/above/drawing.h.

// Moves the pen and remembers the point in the window's penX, penY.
void devMoveTo(int x, int y);
void devLineTo(int x, int y);
// A circle around (cx, cy) through (x, y) as n chords; nothing for n <= 0.
// spare is not used.
void devCircle(int cx, int cy, int x, int y, int spare, int n);

// The width of a text and the height of a line in the current view's font,
// scaled for the font kind (winScaleMeasure): 0 for a null text, and 10 for
// a width that cannot be measured (no view, or the device refuses); a
// height that cannot be measured is 0.
int devMeasureText(const char* text, int fontKind);
int devMeasureHText(int fontKind);

// ---- Text and fills in any window ---------------------------------------------

void devSetTextColorWin(DevWindow hwnd, int red, int green, int blue);
// Mode 3 writes the text in the context's font and text colour; any other
// mode inverts the glyphs into the window, so a second identical call
// restores it. An empty text (zero extent) draws nothing.
void devDrawTextWin(DevWindow hwnd, int x, int y, const char* text, int mode);
// Word-wrapped text in a column of the given width from (x, y).
void devDrawTextBox(DevWindow hwnd, int x, int y, int width, const char* text);
// Word-wrapped text centred in the rectangle, horizontally and vertically.
void devDrawTextCentred(DevWindow hwnd, int x, int y, int width, int height,
                        const char* text);
void devLineWin(DevWindow hwnd, int x1, int y1, int x2, int y2);
// Fills with the colour of the pen selected in the window: copied for mode
// 3, inverted otherwise.
void devFillRectWin(DevWindow hwnd, int x, int y, int width, int height, int mode);

// ---- The view's drawing context ------------------------------------------------

// Saves the current window's drawDC on its stack and makes dc the drawDC.
// False, and nothing changed, without a window or when the stack already
// holds DEV_DC_STACK contexts.
bool devPushDC(DevDC dc);

// Restores the drawDC saved last and returns the one it replaces; null,
// and nothing changed, when the stack is empty.
DevDC devPopDC(void);

#endif
