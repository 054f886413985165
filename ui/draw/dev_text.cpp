// dev_text.cpp -- text on the current view and in any window: plain, XOR
// (erased by drawing it again), and word-wrapped in a column or a box; and
// the measures of a text in the view's font.
#include <cstring>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "uibase/uibase.h"
#include "ui/draw/dev.h"
#include "ui/draw/dev_impl.h"
#include "ui/shell/winviews.h"

namespace {

int textLength(const char* text) {
  const size_t n = std::strlen(text);
  return n > 0x7FFFFFF ? 0x7FFFFFF : int(n);
}

// Inverts the glyphs of text into dc at (x, y): the text is drawn black on
// white into a monochrome bitmap of its extent, which the blit maps to dc's
// text colour (glyphs) and background colour (the rest) and XORs in. The
// bitmap is cleared first: a new bitmap's pixels are undefined and would be
// XORed onto the window.
void invertText(DevDC dc, int x, int y, const char* text, int length, int w, int h) {
  const ShellDrawDevice* d = drawDev();
  DevDC mem = d->createCompatibleDC(dc);
  if (!mem) return;
  DevBitmap bitmap = d->createCompatibleBitmap(mem, w, h);
  DevBitmap old = bitmap ? d->selectBitmap(mem, bitmap) : nullptr;
  if (old) {
    if (hFontOrlun) d->selectFont(mem, hFontOrlun);
    d->patBlt(mem, 0, 0, w, h, devRGB(255, 255, 255), DEV_WHITENESS);
    d->setTextColor(mem, devRGB(0, 0, 0));
    d->setBkMode(mem, DEV_TRANSPARENT);
    d->textOut(mem, 0, 0, text, length);
    d->bitBlt(dc, x, y, w, h, mem, 0, 0, DEV_SRCINVERT);
    d->selectBitmap(mem, old);
  }
  if (bitmap) d->deleteObject(bitmap);
  d->deleteDC(mem);
}

// Wrapped text in rect: measured first, then drawn in a rectangle of the
// measured height, moved down by dy.
void drawWrapped(DevWindow hwnd, DevRect rect, int boxHeight, bool centred,
                 const char* text) {
  if (!text) return;
  DevTarget t = devTargetOpen(hwnd);
  if (t.dc) {
    const unsigned flags =
        DEV_DT_WORDBREAK | DEV_DT_NOPREFIX | (centred ? unsigned(DEV_DT_CENTER) : 0u);
    const int length = textLength(text);
    DevRect measure = rect;
    const int h = drawDev()->drawText(t.dc, text, length, &measure, flags | DEV_DT_CALCRECT);
    const int dy = boxHeight < 0 ? 0 : (boxHeight - h) / 2;
    DevRect box{rect.left, rect.top + dy, rect.right, rect.top + dy + h};
    drawDev()->drawText(t.dc, text, length, &box, flags);
  }
  devTargetClose(t);
}

}  // namespace

void devSetTextColorWin(DevWindow hwnd, int red, int green, int blue) {
  DevTarget t = devTargetOpen(hwnd);
  if (t.dc) drawDev()->setTextColor(t.dc, devColorRef(red, green, blue));
  devTargetClose(t);
}

void devDrawTextWin(DevWindow hwnd, int x, int y, const char* text, int mode) {
  if (!text) return;
  DevTarget t = devTargetOpen(hwnd);
  const int length = textLength(text);
  int w = 0, h = 0;
  if (t.dc && drawDev()->getTextExtent(t.dc, text, length, &w, &h) && w > 0 && h > 0) {
    drawDev()->setBkMode(t.dc, DEV_TRANSPARENT);
    if (mode == DEV_MODE_COPY)
      drawDev()->textOut(t.dc, x, y, text, length);
    else
      invertText(t.dc, x, y, text, length, w, h);
  }
  devTargetClose(t);
}

void devDrawText(int x, int y, const char* text) {
  if (!gWindow) return;
  const uint8_t* c = gWindow->colorRGB;
  devSetTextColorWin(nullptr, c[0], c[1], c[2]);
  devDrawTextWin(nullptr, x, y, text, gWindow->writeMode);
}

int devMeasureText(const char* text, int fontKind) {
  if (!text) return 0;
  DevDC dc = gWindow ? gWindow->drawDC : nullptr;
  int w = 0, h = 0;
  if (!dc || !drawDev()->getTextExtent(dc, text, textLength(text), &w, &h)) return 10;
  return winScaleMeasure(w, fontKind);
}

int devMeasureHText(int fontKind) {
  DevDC dc = gWindow ? gWindow->drawDC : nullptr;
  int w = 0, h = 0;
  // Every text of a one-line extent is as high as the font.
  if (!dc || !drawDev()->getTextExtent(dc, "M", 1, &w, &h)) return 0;
  return winScaleMeasure(h, fontKind);
}

void devDrawTextBox(DevWindow hwnd, int x, int y, int width, const char* text) {
  drawWrapped(hwnd, DevRect{x, y, x + width, y}, -1, false, text);
}

void devDrawTextCentred(DevWindow hwnd, int x, int y, int width, int height,
                        const char* text) {
  drawWrapped(hwnd, DevRect{x, y, x + width, y + height}, height, true, text);
}
