// gk_view.cpp -- the view record: the per-window view stack, New_view and
// Init_view, which derives a view's basis, axis code, working plane and
// flags from its eye and target.
//
// A window's stack is made by its first PUSH_VIEW and freed by the PULL_VIEW
// that empties it. Until a window has pushed a view (and after it pulled its
// last), its current view is the kernel's default view, the one kept for "no
// window"; that is what the window's first PUSH_VIEW copies.
#include <cmath>

#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_view.h"
#include "geomkern/gk_view_impl.h"

using gkd::V3;

struct GkViewStack {
  view* views[GK_VIEW_MAX];
  int32_t depth;
};

namespace {

// The stack kept for "no window": its base view is the default view.
struct NoWindowStack {
  view base;
  GkViewStack stack;
};

NoWindowStack makeNoWindow() {
  NoWindowStack n{};
  gkViewDefault(&n.base);
  return n;
}

// Made at start (gkViewDefault reads no other static), so GET_VIEW needs no
// guard on its path.
NoWindowStack gNoWindow = makeNoWindow();

NoWindowStack& noWindow() { return gNoWindow; }

view* topOf(GkViewStack* s) { return s->views[s->depth - 1]; }

bool finite3(POINT3D p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

double sizeOf(double v) {
  if (!(v > 0)) return 0;
  return v > GK_VIEW_MAX_SIZE ? GK_VIEW_MAX_SIZE : v;
}

// Index of the largest component in size; ties go to y, then z, then x.
// exclude (0 to 2) is never chosen; -1 excludes nothing.
int dominant(V3 v, int exclude) {
  static const int order[3] = {1, 2, 0};
  int best = -1;
  for (int i : order) {
    if (i == exclude) continue;
    if (best < 0 || std::fabs(gkd::get(v, i)) > std::fabs(gkd::get(v, best))) best = i;
  }
  return best;
}

V3 axisVector(int axis, double sign) {
  V3 a{0, 0, 0};
  gkd::set(&a, axis, sign < 0 ? -1.0 : 1.0);
  return a;
}

void store(double row[3], V3 v) {
  row[0] = v.x;
  row[1] = v.y;
  row[2] = v.z;
}

V3 load(const double row[3]) { return {row[0], row[1], row[2]}; }

// The parallel-view code of a snapped forward and right (gk_view.h's table).
int axisCodeOf(V3 f, V3 r) {
  if (f.z < -0.5) return 1;
  if (f.x > 0.5) return 2;
  if (f.z > 0.5) return 3;
  if (f.x < -0.5) return 4;
  int turn = r.x > 0.5 ? 1 : r.z > 0.5 ? 2 : r.x < -0.5 ? 3 : 4;
  return (f.y < 0 ? 10 : 20) + turn;
}

// The basis of a forward direction, as the renderer builds it: right
// horizontal, down = forward x right.
void basisOf(V3 f, V3* right, V3* down) {
  V3 r{-f.z, 0, f.x};
  if (gkd::len(r) > 1e-5) {
    r = gkd::unit(r);
  } else {
    r = {-f.y, 0, f.x};
    if (gkd::len(r) > 1e-5) r = gkd::unit(r);
  }
  *right = r;
  *down = gkd::cross(f, r);
}

void deriveWorkingPlane(view* v, V3 f, int dom) {
  static const int planeOfAxis[3] = {6, 5, 4};
  v->alongY = dom == 1;
  v->alongZ = dom == 2;
  v->plane = planeOfAxis[dom];
  v->upFlag = v->plane == 5;
  // The eye lies on the positive side when the view looks towards minus.
  v->frontFlag = gkd::get(f, dom) < 0;
  v->firstAxis = v->plane == 5 ? 3 : 2;
  v->secondAxis = v->plane == 6 ? 3 : 1;
  v->planeA = v->alongY;
  v->planeB = std::fabs(f.z) >= std::fabs(f.x);
}

void derivePixelWindow(view* v) {
  double cx = v->centreX + v->offsetX + v->scroll[0];
  double cy = v->centreY + v->offsetY + v->scroll[1];
  double fullW = v->pixelScale;
  double fullH = v->width > 0 ? v->pixelScale * v->height / v->width : v->pixelScale;
  v->pixwin[0] = fullW;
  v->pixwin[1] = fullH;
  v->pixwin[4] = fullW / 2 - cx;             // left
  v->pixwin[5] = fullH / 2 - cy;             // top
  v->pixwin[2] = v->pixwin[4] + v->width;    // right
  v->pixwin[3] = v->pixwin[5] + v->height;   // bottom
  v->pixwin[6] = 0;
  v->pixwin[7] = 0;
}

GkViewStack* windowStack() { return gWindow ? gWindow->viewStack : &noWindow().stack; }

void syncDepth(GkViewStack* s) {
  if (gWindow) gWindow->viewDepth = s ? s->depth : 0;
}

}  // namespace

// ---- Defaults and derivation ---------------------------------------------------

void gkViewDefault(view* v) {
  *v = view{};
  v->eye = {0, 0, 1000};
  v->target = {0, 0, 0};
  v->up = {0, 1, 0};
  v->perspective = 1;
  v->angle = 1.0;
  v->width = v->width2 = 640;
  v->height = 480;
  v->centreX = 320;
  v->centreY = 240;
  v->pixelScale = 640;
  gkViewInit(v);
}

namespace {

// Keeps the inputs usable: a positive angle, sizes in range, finite points.
void sanitise(view* v) {
  if (!(v->angle > 0) || !std::isfinite(v->angle)) v->angle = 1.0;
  v->width = sizeOf(v->width);
  v->height = sizeOf(v->height);
  v->width2 = v->width;
  if (!std::isfinite(v->pixelScale) || v->pixelScale < 0) v->pixelScale = v->width;
  if (!finite3(v->eye) || !finite3(v->target)) {
    v->eye = {0, 0, 1000};
    v->target = {0, 0, 0};
  }
}

// The perspective basis, its snapped twin and the axis code; returns the
// unit view direction and its dominant axis.
V3 deriveBasis(view* v, int* dominantAxis) {
  V3 toTarget = gkd::sub(gkd::of(v->target), gkd::of(v->eye));
  double d = gkd::len(toTarget);
  bool usable = d >= GK_VIEW_MIN_DISTANCE && std::isfinite(d);
  V3 f = usable ? gkd::mul(toTarget, 1.0 / d) : V3{0, 0, -1};
  v->distance = usable ? d : GK_VIEW_MIN_DISTANCE;

  V3 right, down;
  basisOf(f, &right, &down);
  store(v->rot[0], right);
  store(v->rot[1], down);
  store(v->rot[2], f);

  int dom = dominant(f, -1);
  V3 sf = axisVector(dom, gkd::get(f, dom));
  int rdom = dominant(right, dom);
  V3 sr = axisVector(rdom, gkd::get(right, rdom));
  store(v->axes[0], sr);
  store(v->axes[1], gkd::cross(sf, sr));
  store(v->axes[2], sf);
  v->axisCode = axisCodeOf(sf, sr);

  // Perspective measures x and y from the eye, a parallel view from the
  // target (its snapped basis would not give the same); depth from the eye.
  V3 eye = gkd::of(v->eye), target = gkd::of(v->target);
  for (int i = 0; i < 3; i++) {
    v->originOffset[0][i] = gkd::dot(load(v->axes[i]), i < 2 ? target : eye);
    v->originOffset[1][i] = gkd::dot(load(v->rot[i]), eye);
  }
  *dominantAxis = dom;
  return f;
}

}  // namespace

void gkViewInit(view* v) {
  if (!v) return;
  sanitise(v);
  int dom;
  V3 f = deriveBasis(v, &dom);
  deriveWorkingPlane(v, f, dom);
  derivePixelWindow(v);
  v->scale = v->width < v->height ? v->width : v->height;
}

void gkViewScreenAxes(const view* v, V3* right, V3* down, V3* forward) {
  const double(*m)[3] = v->perspective ? v->rot : v->axes;
  *right = load(m[0]);
  *down = load(m[1]);
  *forward = load(m[2]);
}

// The clipping functions, multiplied through by den (perspective) so that
// no division is needed.
int gkClipValues(const GkProjector& p, V3 c, double g[GK_CLIP_PLANES]) {
  if (p.persp) {
    double dz = p.den * c.z;
    g[0] = p.scale * c.x + p.cx * dz;
    g[1] = (p.w - p.cx) * dz - p.scale * c.x;
    g[2] = p.scale * c.y + p.cy * dz;
    g[3] = (p.h - p.cy) * dz - p.scale * c.y;
    g[4] = c.z - p.near;
    return 5;
  }
  g[0] = p.cx + p.k * c.x;
  g[1] = p.w - p.cx - p.k * c.x;
  g[2] = p.cy + p.k * c.y;
  g[3] = p.h - p.cy - p.k * c.y;
  return 4;
}

// ---- The stack -------------------------------------------------------------------

view* GET_VIEW(void) {
  GkViewStack* s = windowStack();
  if (s && s->depth > 0) return topOf(s);
  NoWindowStack& n = noWindow();
  return n.stack.depth > 0 ? topOf(&n.stack) : &n.base;
}

bool PUSH_VIEW(void) {
  GkViewStack* s = windowStack();
  if (s && s->depth >= GK_VIEW_MAX) {
    errSetStrError("Too many views pushed");
    return false;
  }
  view copy = *GET_VIEW();
  if (!s) {
    s = new GkViewStack{};
    gWindow->viewStack = s;
  }
  s->views[s->depth++] = new view(copy);
  syncDepth(s);
  return true;
}

bool PULL_VIEW(void) {
  GkViewStack* s = windowStack();
  if (!s || s->depth <= 0) return false;
  delete s->views[--s->depth];
  s->views[s->depth] = nullptr;
  if (gWindow && s->depth == 0) {
    delete s;
    gWindow->viewStack = nullptr;
    s = nullptr;
  }
  syncDepth(s);
  return true;
}

int32_t gkViewDepth(void) {
  GkViewStack* s = windowStack();
  return s ? s->depth : 0;
}

void New_view(double width, double height) {
  view* v = GET_VIEW();
  v->width = v->width2 = sizeOf(width);
  v->height = sizeOf(height);
  v->pixelScale = v->width;
  v->centreX = v->width / 2;
  v->centreY = v->height / 2;
  v->offsetX = v->offsetY = 0;
  v->scroll[0] = v->scroll[1] = 0;
  gkViewInit(v);
}

void Init_view(void) { gkViewInit(GET_VIEW()); }
