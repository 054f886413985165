// drawmarks.cpp -- projected polylines, the point marker and the dot.
#include <vector>

#include "core/above/pictures.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_view.h"
#include "ui/draw/dev.h"
#include "ui/draw/drawmarks.h"

namespace {

constexpr int kPointMarkerEntry = 2;
constexpr int kDotRadius = 5;
constexpr int kDotChords = 8;

PROJ3D projected(POINT3D p) {
  PROJ3D out;
  Project_POINT3D(p, &out);
  return out;
}

}  // namespace

void drawPolyline3D(const POINT3D* points, int32_t n, int32_t close) {
  if (!points || n < 2 || !gWindow) return;
  const PROJ3D first = projected(points[0]);
  // Carries the end of the last segment, so each point is projected once; first stays untouched
  // for the closing side.
  PROJ3D a = first;
  for (int32_t i = 1; i < n; i++) {
    const PROJ3D b = projected(points[i]);
    devLine(a.x, a.y, b.x, b.y);
    a = b;
  }
  // Only 2 closes here, while drawPolylineWithPoints closes on 1, so the two flags cannot be
  // swapped.
  if (close == 2) devLine(a.x, a.y, first.x, first.y);
}

void drawPolylineWithPoints(const POINT3D* points, int32_t n, int32_t closed, int colour) {
  if (!points || n <= 0 || !gWindow) return;
  devSetColor(colour);
  PROJ3D first{}, a{};
  for (int32_t i = 0; i < n; i++) {
    const PROJ3D b = projected(points[i]);
    devFillRect(b.x - 1, b.y - 1, 3, 3);
    if (i == 0) first = b;
    else devLine(a.x, a.y, b.x, b.y);
    a = b;
  }
  // With one point, a equals first, so the n > 1 test avoids a line from the point to itself.
  if (closed == 1 && n > 1) devLine(a.x, a.y, first.x, first.y);
}

void drawPointMarkerAt(int x, int y) {
  if (gWindow) drawCursorAt(cursorPicture(kPointMarkerEntry), x, y);
}

void drawPointMarker(POINT3D point) {
  if (!gWindow) return;
  const PROJ3D p = projected(point);
  drawPointMarkerAt(p.x, p.y);
}

void drawDotMarker(int x, int y) {
  // Each circle is given by its centre and a point n pixels away in y, so n runs 5, 4, 3, 2, 1 and
  // stops before that point would meet the centre.
  for (int n = kDotRadius; n >= 1; n--) devCircle(x, y, x, y - n, 0, kDotChords);
}
