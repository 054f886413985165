// gdicheck.cpp -- checks that the GDI device draws exactly the pixels the
// raster test device draws, so the headless drawing tests speak for the
// real program.
//
// Every case draws through the device drawing layer (and, for what the layer
// hands straight to the device, through the device table) twice: once on
// the raster test device's view (tests/support/drawview) and once on a GDI
// memory context holding a DIB section of the same size, set up the same
// way. Both run at 24 and at 8 bits; the 8-bit DIB's colour table is the
// raster device's system palette, so pixels are comparable as colours.
// A mismatch prints where the images differ and leaves both as PPM files in
// the current folder. Text is drawn in different fonts by the two devices,
// so it is only checked on GDI against itself (extents, XOR text erased by
// a second draw).
//
// Prints "GROUP: N passed, N failed" per group of cases and a total line;
// exits 0 only when every case matched.
//
// The test support headers come before <windows.h>: the raster device's call
// kinds share names with GDI's RC_ macros.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "tests/support/drawview.h"
#include "tests/support/fakeshell.h"
#include "tests/support/testscene.h"
#include "ui/draw/ddb.h"
#include "ui/draw/dev.h"
#include "ui/draw/drawshape.h"
#include "ui/win32/gdidev.h"

#include <windows.h>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;

// An image as colours (COLORREF layout), row by row from the top.
using Image = std::vector<DevColorRef>;

// The raster device's system palette: the 8-bit DIB's colour table.
uint8_t gSystem[256][3];

DevDC viewDC(void) { return gWindow->drawDC; }

// ---- The two views ---------------------------------------------------------

Image rasterImage(DevDC dc) {
  Image img(size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) img[size_t(y) * kWidth + x] = rasterGetRGB(dc, x, y);
  return img;
}

Image drawOnRaster(void (*draw)(void), int depth) {
  RasterCaps caps;
  caps.bitsPixel = depth;
  DrawView v = drawViewOpen(caps, kWidth, kHeight);
  draw();
  Image img = rasterImage(v.dc);
  drawViewClose(v);
  return img;
}

// A top-down DIB section of the view's size; at 8 bits its colour table is
// the system palette.
HBITMAP makeDib(HDC dc, int depth, void** bits) {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[256];
  } bmi{};
  bmi.h.biSize = sizeof bmi.h;
  bmi.h.biWidth = kWidth;
  bmi.h.biHeight = -kHeight;
  bmi.h.biPlanes = 1;
  bmi.h.biBitCount = WORD(depth);
  bmi.h.biCompression = BI_RGB;
  if (depth == 8) {
    bmi.h.biClrUsed = 256;
    for (int i = 0; i < 256; ++i)
      bmi.colors[i] = RGBQUAD{gSystem[i][2], gSystem[i][1], gSystem[i][0], 0};
  }
  return CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&bmi), DIB_RGB_COLORS, bits,
                          nullptr, 0);
}

Image dibImage(const uint8_t* bits, int depth) {
  const int stride = ((kWidth * depth / 8) + 3) & ~3;
  Image img(size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const uint8_t* row = bits + size_t(y) * stride;
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* c = depth == 8 ? gSystem[row[x]] : nullptr;
      const uint8_t* p = row + 3 * x;
      img[size_t(y) * kWidth + x] = c ? devRGB(c[0], c[1], c[2]) : devRGB(p[2], p[1], p[0]);
    }
  }
  return img;
}

// The view set up as drawViewOpen sets up the raster one: the same window
// record fields, context state and colour table.
WindowRec* openGdiView(HDC dc, int width = kWidth, int height = kHeight) {
  WindowRec* rec = new WindowRec{};
  rec->drawDC = dc;
  rec->viewWidth = width;
  rec->viewHeight = height;
  rec->writeMode = DEV_MODE_COPY;
  gWindow = rec;
  const ShellDrawDevice* d = drawDev();
  d->setBkColor(dc, devRGB(1, 0, 0));
  d->setTextColor(dc, devRGB(0, 0, 0));
  d->setBkMode(dc, DEV_TRANSPARENT);
  devGetDeviceCaps(dc, &devCaps);
  for (int i = 0; i < 256; ++i) {
    uint8_t c[3];
    drawViewColor(i, c);
    devSetPaletteRGB(i, c[0], c[1], c[2]);
  }
  return rec;
}

void closeGdiView(WindowRec* rec) {
  devDeletePens();
  gWindow = nullptr;
  delete rec;
  devCaps = DeviceCaps{};
}

// Runs draw on a fresh GDI view; when check is given, it runs after draw
// with the view still open and its answer is the result.
Image drawOnGdi(void (*draw)(void), int depth, bool* ok = nullptr,
                bool (*check)(const uint8_t*, int) = nullptr) {
  drawDevInstall(winGdiDevice());
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP dib = dc ? makeDib(dc, depth, &bits) : nullptr;
  if (!dib || !bits) {
    std::printf("cannot make a %d-bit DIB section\n", depth);
    if (dc) DeleteDC(dc);
    if (ok) *ok = false;
    return Image();
  }
  HGDIOBJ old = SelectObject(dc, dib);
  WindowRec* rec = openGdiView(dc);
  draw();
  GdiFlush();
  if (check) *ok = check(static_cast<const uint8_t*>(bits), depth);
  Image img = dibImage(static_cast<const uint8_t*>(bits), depth);
  closeGdiView(rec);
  SelectObject(dc, old);
  DeleteObject(dib);
  DeleteDC(dc);
  return img;
}

// ---- Comparing -------------------------------------------------------------

bool writePPM(const Image& img, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", kWidth, kHeight);
  for (DevColorRef c : img) {
    const unsigned char rgb[3] = {uint8_t(devRValue(c)), uint8_t(devGValue(c)),
                                  uint8_t(devBValue(c))};
    std::fwrite(rgb, 1, 3, f);
  }
  return std::fclose(f) == 0;
}

// True when the images match; otherwise prints the first differences and
// dumps both images.
bool compare(const char* name, int depth, const Image& gdi, const Image& raster) {
  if (gdi.empty() || gdi.size() != raster.size()) return false;
  int differ = 0;
  for (size_t i = 0; i < gdi.size(); ++i) {
    if (gdi[i] == raster[i]) continue;
    if (++differ <= 5)
      std::printf("  %s/%d: (%d,%d) gdi %06X raster %06X\n", name, depth, int(i % kWidth),
                  int(i / kWidth), unsigned(gdi[i]), unsigned(raster[i]));
  }
  if (differ == 0) return true;
  const std::string stem = std::string("gdicheck-") + name + "-" + std::to_string(depth);
  writePPM(gdi, stem + "-gdi.ppm");
  writePPM(raster, stem + "-raster.ppm");
  std::printf("  %s/%d: %d pixels differ; images in %s-gdi.ppm and %s-raster.ppm\n", name,
              depth, differ, stem.c_str(), stem.c_str());
  return false;
}

// ---- The cases ---------------------------------------------------------------

// One line a colour, so overlaps show which line drew last.
void line(int i, int x1, int y1, int x2, int y2) {
  devSetColor(1 + i % 200);
  devLine(x1, y1, x2, y2);
}

// Lines from the centre to 48 points around it: every octant, the axes and
// the diagonals, in both directions (outwards on the left half, inwards on
// the right).
void drawOctants(void) {
  for (int k = 0; k < 48; ++k) {
    static const int ring[12][2] = {{70, 0},  {70, 17}, {70, 35}, {70, 52}, {70, 70}, {52, 70},
                                    {35, 70}, {17, 70}, {0, 70},  {1, 70},  {70, 1},  {69, 70}};
    const int* p = ring[k % 12];
    const int q = k / 12;  // the quadrant
    const int dx = (q == 0 || q == 3) ? p[0] : -p[0];
    const int dy = (q < 2) ? p[1] : -p[1];
    if (dx <= 0)
      line(k, 100, 75, 100 + dx, 75 + dy);
    else
      line(k, 100 + dx, 75 + dy, 100, 75);
  }
}

// Slopes whose exact line passes midway between two pixels, every way round.
void drawTies(void) {
  static const int steps[][2] = {{2, 1}, {1, 2}, {4, 2}, {6, 3}, {2, 3}, {10, 5}, {3, 1}, {8, 6}};
  int i = 0;
  for (const auto& s : steps) {
    const int sx = 20 + (i % 4) * 45, sy = 20 + (i / 4) * 60;
    for (int sgn = 0; sgn < 4; ++sgn) {
      const int dx = (sgn & 1) ? -s[0] : s[0], dy = (sgn & 2) ? -s[1] : s[1];
      line(i * 4 + sgn, sx, sy, sx + 2 * dx, sy + 2 * dy);
    }
    ++i;
  }
  line(1, 30, 140, 31, 140);  // one pixel
  line(2, 40, 140, 40, 140);  // no pixel
  line(3, 50, 140, 52, 141);
}

// A closed polyline and a star through devLineTo: joined segments share
// their join pixel once.
void drawJoined(void) {
  devSetColor(17);
  devMoveTo(20, 20);
  devLineTo(80, 30);
  devLineTo(90, 90);
  devLineTo(30, 70);
  devLineTo(20, 20);
  devSetColor(29);
  static const int star[][2] = {{150, 20}, {170, 90}, {115, 45}, {185, 45}, {130, 90}};
  devMoveTo(star[0][0], star[0][1]);
  for (int k = 1; k <= 5; ++k) devLineTo(star[k % 5][0], star[k % 5][1]);
  devFrameRect(40, 100, 60, 30);
  devFrameRect(120, 110, 0, 20);
}

// Lines that leave the surface, lie on its edges or end on them.
void drawEdges(void) {
  line(0, -20, 10, 50, -5);
  line(1, 190, 140, 230, 170);
  line(2, -50, -50, 250, 200);
  line(3, 0, 0, 199, 0);
  line(4, 199, 0, 199, 149);
  line(5, 199, 149, 0, 149);
  line(6, 0, 149, 0, 0);
  line(7, -3000, 75, 3000, 80);
  line(8, 100, -1000, 120, 1000);
}

// XOR over a coloured background: joins, crossings and a closed frame.
void drawXor(void) {
  devClearView(7);
  devSetWriteMode(DEV_MODE_XOR);
  drawJoined();
  drawOctants();
}

// XOR drawn twice leaves the background, whatever overlaps inside it.
void drawXorTwice(void) {
  devClearView(9);
  devSetWriteMode(DEV_MODE_XOR);
  for (int n = 0; n < 2; ++n) {
    drawTies();
    drawJoined();
  }
  devSetColor(3);
  devLine(10, 10, 190, 140);  // one left, to show XOR happened at all
}

void drawCircles(void) {
  devSetColor(44);
  devCircle(100, 75, 160, 75, 0, 24);
  devCircle(60, 60, 60, 20, 0, 7);
  devCircle(150, 100, 170, 113, 0, 64);
  devCircle(30, 120, 31, 120, 0, 12);
}

void drawCirclesXor(void) {
  devClearView(21);
  devSetWriteMode(DEV_MODE_XOR);
  devSetColor(50);
  devCircle(90, 75, 150, 75, 0, 32);
  devCircle(110, 75, 170, 75, 0, 32);
  devCircle(100, 75, 40, 75, 0, 5);
}

// devFrameRect and the device's FrameRect, copied and in XOR.
void drawFrames(void) {
  devClearView(2);
  devSetColor(61);
  devFrameRect(10, 10, 50, 30);
  devFrameRect(15, 15, 1, 1);
  devSetWriteMode(DEV_MODE_XOR);
  devFrameRect(30, 20, 50, 30);
  devSetWriteMode(DEV_MODE_COPY);
  static const DevRect rects[] = {{100, 10, 150, 40}, {160, 10, 161, 40}, {170, 10, 170, 40},
                                  {100, 50, 130, 51}, {-5, 60, 30, 95},   {185, 135, 215, 165},
                                  {100, 60, 103, 63}, {110, 60, 112, 62}};
  int i = 0;
  for (const DevRect& r : rects) drawDev()->frameRect(viewDC(), &r, drawViewRef(70 + i++));
}

// Fills: copied, inverted, off the edges, empty and of negative sizes, with
// the view's colour and with the pen's.
void drawFills(void) {
  devClearView(12);
  devSetColor(40);
  devFillRect(10, 10, 50, 30);
  devFillRect(180, 130, 40, 40);
  devFillRect(-10, -10, 20, 20);
  devFillRect(100, 50, 0, 10);
  devSetColor(41);
  devFillRect(120, 60, -20, -15);
  devSetWriteMode(DEV_MODE_XOR);
  devSetColor(42);
  devFillRect(30, 20, 50, 40);
  devFillRect(40, 30, 50, 40);
  devSetWriteMode(DEV_MODE_COPY);
  devSetColor(43);
  devFillRectWin(nullptr, 130, 10, 30, 30, DEV_MODE_COPY);
  devFillRectWin(nullptr, 140, 20, 30, 30, DEV_MODE_XOR);
  devSetColor(0);
  devFillRectWin(nullptr, 10, 100, 20, 20, DEV_MODE_COPY);
}

// What the layer hands the device's PatBlt directly.
void drawPatBlt(void) {
  DevDC dc = viewDC();
  const ShellDrawDevice* d = drawDev();
  d->patBlt(dc, 0, 0, kWidth, kHeight, drawViewRef(90), DEV_PATCOPY);
  d->patBlt(dc, 5, 5, 30, 20, 0, DEV_BLACKNESS);
  d->patBlt(dc, 40, 5, 30, 20, 0, DEV_WHITENESS);
  d->patBlt(dc, 20, 15, 40, 40, drawViewRef(91), DEV_PATINVERT);
  d->patBlt(dc, 150, 100, -30, -20, drawViewRef(92), DEV_PATCOPY);
  d->patBlt(dc, 190, 140, 30, 30, drawViewRef(93), DEV_PATINVERT);
}

// Exclusions stop lines and fills; resetting them lets drawing through.
void drawClipped(void) {
  DevDC dc = viewDC();
  devClearView(5);
  drawDev()->excludeClipRect(dc, 40, 30, 80, 60);
  drawDev()->excludeClipRect(dc, 120, 90, 160, 120);
  devSetColor(33);
  devFillRect(20, 20, 160, 20);
  drawOctants();
  devSetWriteMode(DEV_MODE_XOR);
  devFillRect(100, 80, 80, 60);
  drawDev()->resetClip(dc);
  devSetColor(34);
  devLine(0, 45, 199, 45);
}

// Monochrome to colour blits with GDI's mapping (as XOR text uses them), and
// colour to colour.
void drawBlits(void) {
  DevDC dc = viewDC();
  const ShellDrawDevice* d = drawDev();
  devClearView(6);
  static const uint8_t bits[8][2] = {{0xF0, 0x0F}, {0x81, 0x81}, {0x3C, 0xC3}, {0xFF, 0x00},
                                     {0x00, 0xFF}, {0xAA, 0x55}, {0x55, 0xAA}, {0x18, 0x24}};
  DevDC mem = d->createCompatibleDC(dc);
  DevBitmap mono = d->createMonoBitmap(16, 8, bits);
  DevBitmap old = d->selectBitmap(mem, mono);
  d->setTextColor(dc, drawViewRef(5));
  d->setBkColor(dc, drawViewRef(9));
  d->bitBlt(dc, 10, 10, 16, 8, mem, 0, 0, DEV_SRCCOPY);
  d->bitBlt(dc, 40, 10, 16, 8, mem, 0, 0, DEV_SRCINVERT);
  d->bitBlt(dc, 70, 10, 16, 8, mem, 0, 0, DEV_SRCAND);
  d->bitBlt(dc, 195, 145, 16, 8, mem, 2, 1, DEV_SRCINVERT);
  d->selectBitmap(mem, old);
  d->deleteObject(mono);
  DevBitmap colour = d->createCompatibleBitmap(dc, 20, 12);
  old = d->selectBitmap(mem, colour);
  d->patBlt(mem, 0, 0, 20, 12, drawViewRef(77), DEV_PATCOPY);
  d->patBlt(mem, 5, 3, 10, 6, drawViewRef(78), DEV_PATCOPY);
  d->bitBlt(dc, 10, 40, 20, 12, mem, 0, 0, DEV_SRCCOPY);
  d->bitBlt(dc, 40, 40, 20, 12, mem, 0, 0, DEV_SRCINVERT);
  d->bitBlt(dc, 70, 40, 20, 12, mem, 0, 0, DEV_SRCAND);
  d->selectBitmap(mem, old);
  d->deleteObject(colour);
  d->deleteDC(mem);
}

// A packed DIB: the header, count colour entries and the rows.
struct Dib {
  DevDibHeader h;
  uint8_t colors[4][4];
  uint8_t pixels[64];
};

Dib makeDib8(int height) {
  Dib dib{};
  dib.h = DevDibHeader{40, 4, height, 1, 8, 0, 0, 0, 0, 4, 0};
  const uint8_t colors[4][4] = {{200, 10, 10, 0}, {10, 200, 10, 0}, {10, 10, 200, 0},
                                {250, 250, 250, 0}};
  std::memcpy(dib.colors, colors, sizeof colors);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) dib.pixels[y * 4 + x] = uint8_t((x + y) % 4);
  return dib;
}

// DIBs drawn as pictures are: 1:1, enlarged, partly and upside down.
void drawDibs(void) {
  DevDC dc = viewDC();
  const ShellDrawDevice* d = drawDev();
  devClearView(8);
  Dib up = makeDib8(3), down = makeDib8(-3);
  d->stretchDIBits(dc, 10, 10, 4, 3, 0, 0, 4, 3, up.pixels, &up.h, DEV_DIB_RGB_COLORS,
                   DEV_SRCCOPY);
  d->stretchDIBits(dc, 20, 10, 12, 9, 0, 0, 4, 3, up.pixels, &up.h, DEV_DIB_RGB_COLORS,
                   DEV_SRCCOPY);
  d->stretchDIBits(dc, 40, 10, 4, 3, 0, 0, 4, 3, down.pixels, &down.h, DEV_DIB_RGB_COLORS,
                   DEV_SRCCOPY);
  d->stretchDIBits(dc, 50, 10, 2, 2, 1, 0, 2, 2, up.pixels, &up.h, DEV_DIB_RGB_COLORS,
                   DEV_SRCCOPY);
  d->stretchDIBits(dc, 60, 10, 2, 2, 1, 0, 2, 2, down.pixels, &down.h, DEV_DIB_RGB_COLORS,
                   DEV_SRCCOPY);
  d->stretchDIBits(dc, 196, 147, 12, 9, 0, 0, 4, 3, up.pixels, &up.h, DEV_DIB_RGB_COLORS,
                   DEV_SRCCOPY);
  struct {
    DevDibHeader h;
    uint8_t rows[2][12];  // 3 pixels of blue, green, red, padded to 12 bytes
  } rgb{{40, 3, 2, 1, 24, 0, 0, 0, 0, 0, 0},
        {{255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}, {9, 99, 199, 50, 60, 70, 1, 2, 3, 0, 0, 0}}};
  d->stretchDIBits(dc, 80, 10, 9, 6, 0, 0, 3, 2, rgb.rows, &rgb.h, DEV_DIB_RGB_COLORS,
                   DEV_SRCCOPY);
}

// ---- Shapes ------------------------------------------------------------------
//
// The scene drawing on a view of its own: shades of 11 per scale, a view
// looking at the origin from eye, the shapes freed and the view pulled
// afterwards.

struct ShapeView {
  ShapeView(POINT3D eye, bool perspective) {
    gWindow->colorScales.scaleLength = 11;
    const uint8_t health[3] = {120, 120, 120};
    std::memcpy(gWindow->colorScales.healthRGB, health, 3);
    PUSH_VIEW();
    New_view(gWindow->viewWidth, gWindow->viewHeight);
    view* v = GET_VIEW();
    v->eye = eye;
    v->target = {0, 0, 0};
    v->perspective = perspective ? 1 : 0;
    Init_view();
  }
  ~ShapeView() {
    arrayFreeArray(gWindow->shapes);
    gWindow->shapes = nullptr;
    gWindow->shapeCount = 0;
    for (GEN3D* s : made) Free_GEN3D(s);
    while (PULL_VIEW()) {
    }
    arrayFreeArray(gWindow->shapeRecords);
    gWindow->shapeRecords = nullptr;
  }
  GEN3D* keep(GEN3D* s, uint8_t r, uint8_t g, uint8_t b) {
    s->ownColour = 1, s->red = r, s->green = g, s->blue = b;
    made.push_back(s);
    return s;
  }
  std::vector<GEN3D*> made;
};

// Spheres and a box in perspective, shaded by depth, one with selected
// points, as the scene redraw draws them.
void drawShadedScene(void) {
  ShapeView view({60, 90, 260}, true);
  GEN3D* a = view.keep(Creer_sphere(40, 14, {-35, 0, 0}, 4), 230, 120, 40);
  GEN3D* b = view.keep(Creer_cube(50, 60, 50, {45, -30, -20}), 60, 170, 230);
  GEN3D* c = view.keep(Creer_sphere(25, 8, {20, 40, 40}, 5), 200, 200, 60);
  for (int32_t i = 0; i < c->rep.nPoints; i += 3) Ajoute_point_occur(c, i);
  testSetScene(gWindow, {a, b, c});
  devClearView(0);
  drawSceneShapes();
}

// The same scene cut short at once: box outlines in exclusive-or.
void drawBoxedScene(void) {
  ShapeView view({60, 90, 260}, true);
  GEN3D* a = view.keep(Creer_sphere(40, 14, {-35, 0, 0}, 4), 230, 120, 40);
  GEN3D* b = view.keep(Creer_cube(50, 60, 50, {45, -30, -20}), 60, 170, 230);
  testSetScene(gWindow, {a, b});
  devClearView(5);
  fakeShell().interruptPending = true;
  drawSceneShapes();
  fakeShell().interruptPending = false;
  ctxtSetRedrawInterrupted(false);
  drawBoxOutline(BOX{-20, 20, -20, 20, -20, 20});
}

// A spot light and a camera with their handles shown, one handle each
// selected, in a parallel view; the quick and highlight modes of a sphere.
void drawLightsAndModes(void) {
  ShapeView view({0, 0, 300}, false);
  GEN3D* light = view.keep(Init_GEN3D(GK_KIND_LIGHT | GK_ST_SHOWN | GK_ST_HIGHLIGHT, nullptr), 250, 200, 0);
  light->light = SPOT3D{{-80, 50, 0}, {-20, 10, 0}, {-10, 25, 0}, 0, 0, 0, GK_LIGHT_SPOT, 5, 1, {1, 1, 1}, 1};
  light->handleMarks[1] = 1;
  GEN3D* camera = view.keep(Init_GEN3D(GK_KIND_CAMERA | GK_ST_SHOWN | GK_ST_HIGHLIGHT, nullptr), 90, 220, 250);
  camera->camera = CAMERA3D{{30, -50, 80}, {60, -20, -40}, {80, -20, -40}, 0, 0, 0};
  camera->handleMarks[0] = 1;
  GEN3D* sphere = view.keep(Creer_sphere(30, 30, {50, 45, 0}, 4), 200, 80, 200);
  devClearView(0);
  for (GEN3D* s : {light, camera, sphere}) Project_GEN3D(s);
  drawShape(light, 1);
  drawShape(camera, 1);
  drawShape(sphere, 4);
  devSetWriteMode(DEV_MODE_XOR);
  drawShape(sphere, 3);
  devSetWriteMode(DEV_MODE_COPY);
}

void drawPackedDib(DevDC dc, int x, int y, const void* dib) {
  const auto* h = static_cast<const DevDibHeader*>(dib);
  if (!h) return;
  const int colours = h->biBitCount <= 8 ? (h->biClrUsed ? int(h->biClrUsed) : 1 << h->biBitCount) : 0;
  const auto* bits = static_cast<const uint8_t*>(dib) + h->biSize + colours * 4;
  drawDev()->stretchDIBits(dc, x, y, h->biWidth, h->biHeight, 0, 0, h->biWidth, h->biHeight, bits, h,
                           DEV_DIB_RGB_COLORS, DEV_SRCCOPY);
}

// Device bitmaps and DIBs: an area of the view copied to a bitmap and read
// back at 24 and at 8 bits (in the raster device's system palette), and the
// 8-bit DIB made a bitmap again and read back at 24 bits, each drawn into
// the view. The view holds colours of that palette only, so no step has a
// nearest colour to choose. The area is 53 pixels wide: its rows are padded
// at both depths.
void drawPictures(void) {
  DevDC dc = viewDC();
  const ShellDrawDevice* d = drawDev();
  auto cube = [](int i) { return devRGB(gSystem[i][0], gSystem[i][1], gSystem[i][2]); };
  d->patBlt(dc, 0, 0, kWidth, kHeight, cube(200), DEV_PATCOPY);
  static const int blocks[][5] = {{5, 5, 20, 15, 5},  {25, 5, 1, 39, 37}, {30, 20, 28, 10, 99},
                                  {8, 30, 12, 14, 140}, {40, 35, 18, 9, 230}, {57, 5, 1, 39, 255}};
  for (const auto& b : blocks) d->patBlt(dc, b[0], b[1], b[2], b[3], cube(b[4]), DEV_PATCOPY);
  const DevRect area{5, 5, 58, 44};
  DevBitmap grab = CopyScreenToBitmap(dc, &area);
  void* dib24 = DDBtoDIB(grab, 24, nullptr);
  uint8_t pal[256][4] = {};
  for (int i = 0; i < 256; ++i) std::memcpy(pal[i], gSystem[i], 3);
  void* dib8 = DDBtoDIB(grab, 8, pal);
  d->deleteObject(grab);
  drawPackedDib(dc, 70, 5, dib24);
  drawPackedDib(dc, 130, 5, dib8);
  DevBitmap again = DIBToBitmap(dib8);
  DevDC mem = d->createCompatibleDC(dc);
  DevBitmap old = d->selectBitmap(mem, again);
  d->bitBlt(dc, 70, 60, 53, 39, mem, 0, 0, DEV_SRCCOPY);
  d->selectBitmap(mem, old);
  d->deleteDC(mem);
  void* round = DDBtoDIB(again, 24, nullptr);
  d->deleteObject(again);
  drawPackedDib(dc, 130, 60, round);
  if (!dib24 || !dib8 || !round) std::printf("  pictures: a conversion failed\n");
  FreeSafe(dib24);
  FreeSafe(dib8);
  FreeSafe(round);
}

struct Case {
  const char* group;
  const char* name;
  void (*draw)(void);
};

const Case kCases[] = {
    {"lines", "octants", drawOctants},   {"lines", "ties", drawTies},
    {"lines", "joined", drawJoined},     {"lines", "edges", drawEdges},
    {"xor", "xor", drawXor},             {"xor", "xortwice", drawXorTwice},
    {"circles", "circles", drawCircles}, {"circles", "circlesxor", drawCirclesXor},
    {"frames", "frames", drawFrames},    {"fills", "fills", drawFills},
    {"fills", "patblt", drawPatBlt},     {"clipping", "clipped", drawClipped},
    {"blits", "blits", drawBlits},       {"blits", "dibs", drawDibs},
    {"pictures", "pictures", drawPictures},
    {"shapes", "shaded", drawShadedScene}, {"shapes", "boxed", drawBoxedScene},
    {"shapes", "lights", drawLightsAndModes},
};

// ---- Text on GDI alone -----------------------------------------------------

const char* const kText = "Orlun 3D";

// White glyphs: XOR with the view's black text colour would leave them as
// they are.
void drawTextOnce(void) {
  devClearView(4);
  devSetTextColorWin(nullptr, 255, 255, 255);
  devDrawTextWin(nullptr, 20, 20, kText, DEV_MODE_XOR);
}

void drawTextTwice(void) {
  drawTextOnce();
  devDrawTextWin(nullptr, 20, 20, kText, DEV_MODE_XOR);
}

void drawClear(void) { devClearView(4); }

// Extents are positive, grow with the text and are nothing for no text.
bool extentsSane(const uint8_t*, int) {
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0, w0 = -1, h0 = -1;
  const ShellDrawDevice* d = drawDev();
  const bool ok = d->getTextExtent(viewDC(), "Orlun", 5, &w1, &h1) &&
                  d->getTextExtent(viewDC(), "OrlunOrlun", 10, &w2, &h2) &&
                  d->getTextExtent(viewDC(), "", 0, &w0, &h0);
  if (!(ok && w1 > 0 && h1 > 0 && w2 > w1 && h2 == h1 && w0 == 0))
    std::printf("  text extents: \"Orlun\" %dx%d, \"OrlunOrlun\" %dx%d, \"\" %dx%d\n", w1, h1,
                w2, h2, w0, h0);
  return ok && w1 > 0 && h1 > 0 && w2 > w1 && h2 == h1 && w0 == 0;
}

// Counts the text checks at one depth into passed and failed.
void checkText(int depth, int& passed, int& failed) {
  bool ok = false;
  const Image clear = drawOnGdi(drawClear, depth, &ok, extentsSane);
  (ok ? passed : failed)++;
  const Image once = drawOnGdi(drawTextOnce, depth);
  const Image twice = drawOnGdi(drawTextTwice, depth);
  const bool drawn = !clear.empty() && once != clear;
  if (!drawn) std::printf("  text/%d: XOR text drew nothing\n", depth);
  (drawn ? passed : failed)++;
  const bool erased = !clear.empty() && compare("texttwice", depth, twice, clear);
  if (!erased) std::printf("  text/%d: XOR text drawn twice did not erase itself\n", depth);
  (erased ? passed : failed)++;
}

// ---- The scene redraw's time through GDI -------------------------------------

// The benchmark's scene (bench/drawshape_bench.cpp: ten facet spheres of
// 10,000 facets, in perspective) redrawn on a 1024 x 768 DIB section
// through GDI, the view cleared first; reported, not judged.
void timeSceneRedraw(void) {
  constexpr int kW = 1024, kH = 768, kRuns = 10;
  drawDevInstall(winGdiDevice());
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = kW;
  bmi.bmiHeader.biHeight = -kH;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 24;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = dc ? CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (!dib) {
    std::printf("redraw timing: cannot make a %dx%d DIB section\n", kW, kH);
    if (dc) DeleteDC(dc);
    return;
  }
  HGDIOBJ old = SelectObject(dc, dib);
  WindowRec* rec = openGdiView(dc, kW, kH);
  double best = 1e9, sum = 0;
  int32_t edges = 0;
  {
    ShapeView view({0, 300, 1500}, true);
    std::vector<GEN3D*> spheres;
    for (int i = 0; i < 10; i++) {
      GEN3D* s = Creer_sphere(100, 100, {float(-400 + 200 * (i % 5)), float(i < 5 ? -120 : 120), 0}, 4);
      spheres.push_back(view.keep(s, uint8_t(60 + 19 * i), uint8_t(200 - 13 * i), 90));
      edges += s->rep.nEdges;
    }
    testSetScene(rec, {spheres[0], spheres[1], spheres[2], spheres[3], spheres[4], spheres[5], spheres[6],
                       spheres[7], spheres[8], spheres[9]});
    LARGE_INTEGER freq, t0, t1;
    QueryPerformanceFrequency(&freq);
    for (int run = 0; run < kRuns; run++) {
      QueryPerformanceCounter(&t0);
      devClearView(0);
      drawSceneShapes();
      GdiFlush();
      QueryPerformanceCounter(&t1);
      const double ms = 1000.0 * double(t1.QuadPart - t0.QuadPart) / double(freq.QuadPart);
      if (ms < best) best = ms;
      sum += ms;
    }
  }
  std::printf("redraw through GDI: 100000 facets, %d edges, %dx%d, perspective: best %.1f ms, mean %.1f ms "
              "over %d redraws\n",
              int(edges), kW, kH, best, sum / kRuns, kRuns);
  closeGdiView(rec);
  SelectObject(dc, old);
  DeleteObject(dib);
  DeleteDC(dc);
}

}  // namespace

int main(void) {
  fakeShellInstall();
  rasterInstall();
  for (int i = 0; i < 256; ++i) rasterSystemColor(i, gSystem[i]);
  static const int kDepths[] = {24, 8};
  int total = 0, totalFailed = 0;
  const char* group = nullptr;
  int passed = 0, failed = 0;
  auto endGroup = [&] {
    if (group) std::printf("%s: %d passed, %d failed\n", group, passed, failed);
    total += passed + failed;
    totalFailed += failed;
    passed = failed = 0;
  };
  for (const Case& c : kCases) {
    if (!group || std::strcmp(group, c.group) != 0) {
      endGroup();
      group = c.group;
    }
    for (int depth : kDepths) {
      const Image raster = drawOnRaster(c.draw, depth);
      const Image gdi = drawOnGdi(c.draw, depth);
      // A case both devices leave blank would match without checking a thing.
      const bool blank = std::count(raster.begin(), raster.end(), raster[0]) == long(raster.size());
      if (blank) std::printf("  %s/%d: the raster device drew nothing\n", c.name, depth);
      (!blank && compare(c.name, depth, gdi, raster) ? passed : failed)++;
    }
  }
  endGroup();
  group = "text";
  for (int depth : kDepths) checkText(depth, passed, failed);
  endGroup();
  timeSceneRedraw();
  std::printf("gdicheck: %d passed, %d failed\n", total - totalFailed, totalFailed);
  std::fflush(stdout);
  return totalFailed == 0 ? 0 : 1;
}
