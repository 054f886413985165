// gk_view_plane.cpp -- the working plane of the current view and the few
// window facts the kernel answers for the program: the plane code, the front
// flag, the NURBS mode, the eye and target, the mouse pixel, and a point's
// coordinates in the working frame.
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_view.h"
#include "geomkern/gk_view_impl.h"

namespace {

// The world axis indices of a plane's horizontal, vertical and depth axes;
// an unknown code counts as 4.
const int* workingAxes(int plane) {
  static const int axes[3][3] = {{0, 1, 2}, {0, 2, 1}, {2, 1, 0}};
  return axes[plane == 5 ? 1 : plane == 6 ? 2 : 0];
}

float* coordinate(POINT3D* p, int axis) { return axis == 0 ? &p->x : axis == 1 ? &p->y : &p->z; }

}  // namespace

int winGetPlane(void) { return GET_VIEW()->plane; }

int winGetFront(void) { return GET_VIEW()->frontFlag ? 1 : 0; }

bool winNurbsMode(void) { return gWindow && gWindow->nurbsMode; }

POINT3D winGetEye(POINT3D point) {
  const view* v = GET_VIEW();
  if (v->perspective) return v->eye;
  gkd::V3 right, down, forward;
  gkViewScreenAxes(v, &right, &down, &forward);
  return gkd::pt(gkd::sub(gkd::of(point), gkd::mul(forward, v->distance)));
}

POINT3D winGetTarget(void) { return GET_VIEW()->target; }

void winGetMouse(int32_t* x, int32_t* y) {
  if (x) *x = gWindow ? gWindow->mouseX : 0;
  if (y) *y = gWindow ? gWindow->mouseY : 0;
}

void getCurWorkingCoords(POINT3D* point, float** h, float** v, float** d) {
  const int* a = workingAxes(winGetPlane());
  if (h) *h = point ? coordinate(point, a[0]) : nullptr;
  if (v) *v = point ? coordinate(point, a[1]) : nullptr;
  if (d) *d = point ? coordinate(point, a[2]) : nullptr;
}

void getCurWorkingAxes(int* h, int* v, int* d) { getWorkingAxes(winGetPlane(), h, v, d); }

void getWorkingAxes(int plane, int* h, int* v, int* d) {
  const int* a = workingAxes(plane);
  if (h) *h = a[0];
  if (v) *v = a[1];
  if (d) *d = a[2];
}

void getWorkingCoords(POINT3D point, float* u, float* v, float* w, int plane, int front) {
  const int* a = workingAxes(plane);
  if (u) *u = *coordinate(&point, a[0]);
  if (v) *v = *coordinate(&point, a[1]);
  if (w) *w = *coordinate(&point, a[2]);
}
