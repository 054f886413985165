// dev_line.cpp -- lines, rectangles and circles on the current view, lines
// and fills in any window, and the view's stack of drawing contexts.
#include <cmath>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "ui/draw/dev.h"
#include "ui/draw/dev_impl.h"

// Draws lines, frames, fills and circles through a drawing context, either the current view's
// drawDC or one borrowed from a given window for a single call. The view calls fetch drawDC afresh
// each time, so devPushDC redirects them to another context until devPopDC. Pen and raster
// operation belong to the context, so a pushed one draws with its own until they are set again.
DevDC devViewDC(void) { return gWindow ? gWindow->drawDC : nullptr; }

DevTarget devTargetOpen(DevWindow hwnd) {
  if (!hwnd) return DevTarget{nullptr, devViewDC(), false};
  return DevTarget{hwnd, drawDev()->getDC(hwnd), true};
}

// A null dc means getDC failed, so there is nothing to release; the view's own context has taken
// false and stays open.
void devTargetClose(const DevTarget& t) {
  if (t.taken && t.dc) drawDev()->releaseDC(t.window, t.dc);
}

void devLine(int x1, int y1, int x2, int y2) {
  DevDC dc = devViewDC();
  if (!dc) return;
  drawDev()->moveTo(dc, x1, y1);
  drawDev()->lineTo(dc, x2, y2);
}

// A non-null dc implies gWindow is set, which makes the two stores valid. devLineTo does not
// update penX and penY.
void devMoveTo(int x, int y) {
  DevDC dc = devViewDC();
  if (!dc) return;
  drawDev()->moveTo(dc, x, y);
  gWindow->penX = x;
  gWindow->penY = y;
}

void devLineTo(int x, int y) {
  if (DevDC dc = devViewDC()) drawDev()->lineTo(dc, x, y);
}

// GDI leaves out a line's last pixel, so going round in one direction draws each corner once,
// which matters in XOR mode. The far edges lie at x + width and y + height, one pixel beyond what
// devFillRect covers for the same arguments.
void devFrameRect(int x, int y, int width, int height) {
  devLine(x, y, x + width, y);
  devLine(x + width, y, x + width, y + height);
  devLine(x + width, y + height, x, y + height);
  devLine(x, y + height, x, y);
}

void devFillRect(int x, int y, int width, int height) {
  DevDC dc = devViewDC();
  if (!dc) return;
  const uint8_t* c = gWindow->colorRGB;
  const uint32_t rop = devFillsInvert(gWindow->writeMode) ? DEV_PATINVERT : DEV_PATCOPY;
  drawDev()->patBlt(dc, x, y, width, height, devRGB(c[0], c[1], c[2]), rop);
}

// The index remains the current colour afterwards, and the fill follows the write mode: mode 3
// overwrites the view, mode 6 XORs it.
void devClearView(int index) {
  devSetColor(index);
  if (gWindow) devFillRect(0, 0, gWindow->viewWidth, gWindow->viewHeight);
}

// The rotation runs on the unrounded floats, so the chords close on the start
// point however many there are; only the ends handed to devLine are
// truncated.
void devCircle(int cx, int cy, int x, int y, int spare, int n) {
  if (n <= 0) return;
  const double a = 6.28318530717958 / n;
  const float c = float(std::cos(a));
  const float s = float(std::sin(a));
  const float fcx = float(cx), fcy = float(cy);
  float px = float(x), py = float(y);
  for (int i = 0; i < n; ++i) {
    // Both new coordinates need the old px and py, so these change only after the chord is drawn.
    // With n = 4 around (0, 0) from (10, 0), the first chord ends at (0, 10) and the second at
    // (-10, 0).
    const float qx = fcx + (px - fcx) * c - (py - fcy) * s;
    const float qy = fcy + (py - fcy) * c + (px - fcx) * s;
    devLine(int(px), int(py), int(qx), int(qy));
    px = qx;
    py = qy;
  }
}

void devLineWin(DevWindow hwnd, int x1, int y1, int x2, int y2) {
  DevTarget t = devTargetOpen(hwnd);
  if (t.dc) {
    drawDev()->moveTo(t.dc, x1, y1);
    drawDev()->lineTo(t.dc, x2, y2);
  }
  devTargetClose(t);
}

void devFillRectWin(DevWindow hwnd, int x, int y, int width, int height, int mode) {
  DevTarget t = devTargetOpen(hwnd);
  if (t.dc) {
    const DevColorRef color = drawDev()->getPenColor(t.dc);
    drawDev()->patBlt(t.dc, x, y, width, height, color,
                      mode == DEV_MODE_COPY ? DEV_PATCOPY : DEV_PATINVERT);
  }
  devTargetClose(t);
}

bool devPushDC(DevDC dc) {
  if (!gWindow || gWindow->dcDepth < 0 || gWindow->dcDepth >= DEV_DC_STACK) return false;
  gWindow->dcStack[gWindow->dcDepth++] = gWindow->drawDC;
  gWindow->drawDC = dc;
  return true;
}

// The returned context is neither deleted nor released here. Null can also mean that the replaced
// drawDC was itself null.
DevDC devPopDC(void) {
  if (!gWindow || gWindow->dcDepth <= 0 || gWindow->dcDepth > DEV_DC_STACK) return nullptr;
  DevDC replaced = gWindow->drawDC;
  gWindow->drawDC = gWindow->dcStack[--gWindow->dcDepth];
  gWindow->dcStack[gWindow->dcDepth] = nullptr;
  return replaced;
}
