// nurbsdraw.cpp -- NURBS curves and patches drawn for the editing tools:
// spans with their sample squares, control polygons, knot marks, iso lines
// and dense grids, collecting what they sample into the tools' tables.
#include "ui/draw/nurbsdraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_tab.h"
#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "ui/draw/dev.h"

namespace {

// A span or a step shorter than this is empty.
constexpr double kMinStep = 0.001;

// ---- Screen ---------------------------------------------------------------------------

PROJ3D pixelOf(POINT3D p) {
  PROJ3D out{};
  POINT3D_2_PROJ(p, &out);
  return out;
}

void square(const PROJ3D& p) { devFillRect(p.x - 2, p.y - 2, 4, 4); }

// Draws a polyline one point at a time: the first point moves the pen,
// every later one is joined to the one before.
struct Pen {
  bool started = false;
  void to(const PROJ3D& p) {
    if (started) devLineTo(p.x, p.y);
    devMoveTo(p.x, p.y);
    started = true;
  }
};

// Where a parameter lies in its span.
enum Place { kStart, kInside, kEnd };

// The parameters of a span from a to b with the given step (at most `most`
// steps of it): a, a + step, ... while b is more than kMinStep away, then
// b. The multiples of the step are taken from a, as the kernel's sampling
// takes them, so the samples drawn are the shape's points bit for bit.
template <class Emit>
void forEachParameter(double a, double b, double step, int32_t most, Emit&& emit) {
  emit(a, kStart);
  for (int32_t m = 1; m < most; m++) {
    const double t = a + double(m) * step;
    if (!(b - t > kMinStep)) break;
    emit(t, kInside);
  }
  emit(b, kEnd);
}

// ---- Curves ---------------------------------------------------------------------------

bool curveDrawable(const NURBS* curve, int32_t steps) { return gWindow && steps >= 1 && gkNurbsCheck(curve); }

void emptyTab(TAB* tab) {
  if (tab) tab->count = 0;
}

// One span as the header describes; last: the curve's last span.
void drawSpan(NURBS* curve, int32_t i, int32_t steps, TAB* out) {
  const double k0 = curve->knots[i], k1 = curve->knots[i + 1];
  double step = (k1 - k0) / steps;
  if (step < kMinStep) {
    if (Egal_POINT3D(Calcul_Point_Segment_NURBS(curve, i, k0), Calcul_Point_Segment_NURBS(curve, i, k1))) return;
    step = kMinStep;
  }
  const bool last = i == curve->lastSpanBound - 1;
  Pen pen;
  forEachParameter(k0, k1, step, steps, [&](double t, Place place) {
    const POINT3D p = Calcul_Point_Segment_NURBS(curve, i, t);
    const PROJ3D q = pixelOf(p);
    pen.to(q);
    if (place == kEnd && !last) return;
    if (place != kInside) curve->knotPoints[place == kEnd ? i + 1 : i] = p;
    if (out) Ajouter_POINT3D_TAB(out, p, t);
    square(q);
  });
}

// ---- Patches --------------------------------------------------------------------------

bool patchDrawable(const Patch_NURBS* patch, int32_t stepsU, int32_t stepsV) {
  return gWindow && stepsU >= 1 && stepsV >= 1 && gkPatchCheck(patch);
}

int32_t clampU(const Patch_NURBS* p, int32_t span) {
  return std::min(std::max(span, p->firstSpanU), p->lastSpanBoundU - 1);
}
int32_t clampV(const Patch_NURBS* p, int32_t span) {
  return std::min(std::max(span, p->firstSpanV), p->lastSpanBoundV - 1);
}

// An iso line: the fixed parameter `at` in span `fixedSpan` of its
// direction, sampled across span `span` of the other; alongV: an iso-u
// line. Each sample goes into line (when there is one) with the parameter
// that runs along it.
void drawIsoLine(const Patch_NURBS* p, bool alongV, double at, int32_t fixedSpan, int32_t span, int32_t steps,
                 TAB* line) {
  const double* k = alongV ? p->knotsV : p->knotsU;
  const double a = k[span], b = k[span + 1];
  const double step = (b - a) / steps;
  if (step < kMinStep) return;
  Pen pen;
  forEachParameter(a, b, step, steps, [&](double t, Place) {
    const POINT3D q = alongV ? Calcul_Point_Patch_NURBS(p, fixedSpan, span, at, t)
                             : Calcul_Point_Patch_NURBS(p, span, fixedSpan, t, at);
    if (line) Ajouter_POINT3D_TAB(line, q, t);
    pen.to(pixelOf(q));
  });
}

// The iso lines of the span pair (i, j).
void drawPairIso(const Patch_NURBS* p, int32_t i, int32_t j, int32_t stepsU, int32_t stepsV, LINES_UV* out) {
  const double* u = p->knotsU;
  const double* v = p->knotsV;
  auto isoU = [&](double at) { drawIsoLine(p, true, at, i, j, stepsV, out ? Ajouter_Line_U(out) : nullptr); };
  auto isoV = [&](double at) { drawIsoLine(p, false, at, j, i, stepsU, out ? Ajouter_Line_V(out) : nullptr); };
  const double um = (u[i] + u[i + 1]) / 2, vm = (v[j] + v[j + 1]) / 2;
  if (std::fabs(um - u[i]) >= kMinStep) {
    isoU(u[i]);
    isoU(um);
  }
  if (i == p->lastSpanBoundU - 1) isoU(u[i + 1]);
  if (std::fabs(vm - v[j]) >= kMinStep) {
    isoV(v[j]);
    isoV(vm);
  }
  if (j == p->lastSpanBoundV - 1) isoV(v[j + 1]);
}

// Starts an iso drawing: colour selected, out emptied; false when nothing
// is to be drawn.
bool beginIso(const Patch_NURBS* patch, int32_t stepsU, int32_t stepsV, LINES_UV* out, int colour) {
  Reset_LINES_UV(out);
  if (!patchDrawable(patch, stepsU, stepsV)) return false;
  devSetColor(colour);
  return true;
}

// The knot lines of one direction: each distinct knot from the first span's
// start to the last span's end, across every span of the other direction.
void drawKnotLines(const Patch_NURBS* p, bool u, int32_t steps, int simple, int multiple) {
  const double* k = u ? p->knotsU : p->knotsV;
  const int32_t nKnots = u ? p->nKnotsU : p->nKnotsV;
  const int32_t degree = u ? p->degreeU : p->degreeV;
  const int32_t first = u ? p->firstSpanU : p->firstSpanV;
  const int32_t bound = u ? p->lastSpanBoundU : p->lastSpanBoundV;
  const int32_t across0 = u ? p->firstSpanV : p->firstSpanU;
  const int32_t across1 = u ? p->lastSpanBoundV : p->lastSpanBoundU;
  for (int32_t i = first; i <= bound;) {
    const int32_t m = Multiplicite_Noeud(k, nKnots, i);
    devSetColor(m < first ? simple : multiple);
    const int32_t span = Indice_Segment(k, nKnots, degree, k[i]);
    for (int32_t j = across0; j < across1; j++) drawIsoLine(p, u, k[i], span, j, steps, nullptr);
    const double value = k[i];
    while (i <= bound && k[i] == value) i++;
  }
}

// The dense grid of the piece (i, j) as the header describes, its rows into
// grid (when there is one).
void drawPieceGrid(const Patch_NURBS* p, int32_t i, int32_t j, int32_t stepsU, int32_t stepsV, MAT_GRID* grid) {
  const double u0 = p->knotsU[i], u1 = p->knotsU[i + 1];
  const double v0 = p->knotsV[j], v1 = p->knotsV[j + 1];
  const double su = (u1 - u0) / stepsU, sv = (v1 - v0) / stepsV;
  if (su < kMinStep || sv < kMinStep) return;
  const bool lastU = i == p->lastSpanBoundU - 1, lastV = j == p->lastSpanBoundV - 1;
  std::vector<double> us;
  forEachParameter(u0, u1, su, stepsU, [&](double t, Place) { us.push_back(t); });
  const size_t columns = us.size();
  std::vector<MAT_POINT> row(columns);
  std::vector<PROJ3D> previous(columns), current(columns);
  bool first = true;
  forEachParameter(v0, v1, sv, stepsV, [&](double v, Place place) {
    const bool closing = place == kEnd;
    for (size_t c = 0; c < columns; c++) {
      const POINT3D q = Calcul_Point_Patch_NURBS(p, i, j, us[c], v);
      row[c] = MAT_POINT{q.x, q.y, q.z, float(us[c]), float(v), 0};
      current[c] = pixelOf(q);
      // The closing row's joins along it come with the next V span, the
      // closing column's links between rows with the next U span.
      if (c > 0 && (!closing || lastV)) {
        devMoveTo(current[c - 1].x, current[c - 1].y);
        devLineTo(current[c].x, current[c].y);
      }
      if (!first && (c + 1 < columns || lastU)) {
        devMoveTo(previous[c].x, previous[c].y);
        devLineTo(current[c].x, current[c].y);
      }
    }
    if (grid && (!closing || lastV)) Ajouter_Ligne_MAT(grid, row.data(), int32_t(columns));
    previous.swap(current);
    first = false;
  });
}

}  // namespace

// ---- Curves ---------------------------------------------------------------------------

void drawNurbsSpans(NURBS* curve, int32_t first, int32_t last, int32_t steps, TAB* out, int colour) {
  emptyTab(out);
  if (!curveDrawable(curve, steps)) return;
  first = std::max(first, curve->firstSpan);
  last = std::min(last, curve->lastSpanBound - 1);
  devSetColor(colour);
  for (int32_t i = first; i <= last; i++) drawSpan(curve, i, steps, out);
}

void drawNurbsSpanRanges(NURBS* curve, const int32_t* ranges, int32_t count, int32_t steps, TAB* const* out,
                         int colour) {
  if (!ranges) return;
  for (int32_t k = 0; k < count; k++)
    drawNurbsSpans(curve, ranges[2 * k], ranges[2 * k + 1], steps, out ? out[k] : nullptr, colour);
}

void drawNurbsCurve(NURBS* curve, int32_t steps, TAB* out, int colour) {
  if (!curve) return emptyTab(out);
  drawNurbsSpans(curve, curve->firstSpan, curve->lastSpanBound - 1, steps, out, colour);
}

void drawNurbsPolygon(const TAB* control, int colour) {
  if (!gWindow || !control || control->count <= 0 || !control->points) return;
  Pen pen;
  for (int32_t i = 0; i < control->count; i++) {
    POINT3D p;
    POINT4D_To_POINT3D(control->points[i], &p, nullptr);
    PROJ3D q{};
    Project_POINT3D(p, &q);
    pen.to(q);
    devSetColor(colour);
    square(q);
  }
}

void drawNurbsPolygons(const TAB* const* control, int32_t count, int colour) {
  if (!control) return;
  for (int32_t k = 0; k < count; k++) drawNurbsPolygon(control[k], colour);
}

void drawLinesUV(const LINES_UV* lines, int colour) {
  if (!gWindow || !lines) return;
  devSetColor(colour);
  auto polyline = [](const TAB* line) {
    if (!line || !line->points) return;
    Pen pen;
    for (int32_t i = 0; i < line->count; i++) {
      const POINT4D& e = line->points[i];
      PROJ3D q{};
      Project_POINT3D({e.x, e.y, e.z}, &q);
      pen.to(q);
    }
  };
  for (int32_t i = 0; lines->linesV && i < lines->nV; i++) polyline(lines->linesV[i]);
  for (int32_t i = 0; lines->linesU && i < lines->nU; i++) polyline(lines->linesU[i]);
}

void drawNurbsKnots(const NURBS* curve, int simple, int multiple) {
  if (!gWindow || !gkNurbsCheck(curve)) return;
  const double* k = curve->knots;
  const int32_t first = curve->firstSpan, bound = curve->lastSpanBound;
  auto mark = [&](int32_t knot, int colour) {
    devSetColor(colour);
    square(pixelOf(curve->knotPoints[knot]));
  };
  mark(first, multiple);
  // Copies of the end knots belong to the ends' marks.
  for (int32_t i = first + 1; i <= bound - 1 && k[i] != k[bound];) {
    int32_t lastCopy = i;
    while (k[lastCopy + 1] == k[i]) lastCopy++;
    if (k[i] != k[first]) mark(lastCopy, Multiplicite_Noeud(k, curve->nKnots, i) < first ? simple : multiple);
    i = lastCopy + 1;
  }
  mark(bound, multiple);
}

// ---- Patches --------------------------------------------------------------------------

void drawPatchIso(const Patch_NURBS* patch, int32_t stepsU, int32_t stepsV, LINES_UV* out, int colour) {
  if (!beginIso(patch, stepsU, stepsV, out, colour)) return;
  for (int32_t j = patch->firstSpanV; j < patch->lastSpanBoundV; j++)
    for (int32_t i = patch->firstSpanU; i < patch->lastSpanBoundU; i++) drawPairIso(patch, i, j, stepsU, stepsV, out);
}

void drawPatchIsoRect(const Patch_NURBS* patch, int32_t firstU, int32_t firstV, int32_t lastU, int32_t lastV,
                      int32_t stepsU, int32_t stepsV, LINES_UV* out, int colour) {
  if (!beginIso(patch, stepsU, stepsV, out, colour)) return;
  firstU = std::max(firstU, patch->firstSpanU), lastU = std::min(lastU, patch->lastSpanBoundU - 1);
  firstV = std::max(firstV, patch->firstSpanV), lastV = std::min(lastV, patch->lastSpanBoundV - 1);
  for (int32_t j = firstV; j <= lastV; j++)
    for (int32_t i = firstU; i <= lastU; i++) drawPairIso(patch, i, j, stepsU, stepsV, out);
}

void drawPatchIsoRanges(const Patch_NURBS* patch, const int32_t* pairs, int32_t count, int32_t stepsU,
                        int32_t stepsV, LINES_UV* out, int colour) {
  if (!beginIso(patch, stepsU, stepsV, out, colour) || !pairs) return;
  for (int32_t k = 0; k < count; k++)
    drawPairIso(patch, clampU(patch, pairs[2 * k]), clampV(patch, pairs[2 * k + 1]), stepsU, stepsV, out);
}

void drawPatchKnotLines(const Patch_NURBS* patch, int32_t stepsU, int32_t stepsV, int simple, int multiple) {
  if (!patchDrawable(patch, stepsU, stepsV)) return;
  drawKnotLines(patch, true, stepsV, simple, multiple);
  drawKnotLines(patch, false, stepsU, simple, multiple);
}

void drawPatchGridRanges(const Patch_NURBS* patch, const int32_t* pairs, int32_t count, int32_t stepsU,
                         int32_t stepsV, int colour, MAT_MAT* grids) {
  if (!patchDrawable(patch, stepsU, stepsV) || !pairs) return;
  devSetColor(colour);
  for (int32_t k = 0; k < count; k++) {
    const int32_t i = clampU(patch, pairs[2 * k]), j = clampV(patch, pairs[2 * k + 1]);
    const int32_t gi = i - patch->firstSpanU, gj = j - patch->firstSpanV;
    MAT_GRID* grid = nullptr;
    if (grids && grids->grids && gi < grids->rows && gj < grids->cols) grid = &grids->grids[gi * grids->cols + gj];
    drawPieceGrid(patch, i, j, stepsU, stepsV, grid);
  }
}
