// wind_print.cpp -- printing a window's scene: its shown shapes go to the
// running print job farthest first, so nearer shapes cover farther ones.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/above/measure.h"
#include "core/above/print.h"
#include "core/prefs.h"
#include "core/wind_priv.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "uibase/uibase.h"

namespace {

constexpr float kDepthTolerance = 0.0001f;

float depthOf(const GEN3D* s) {
  PROJ3D p{};
  Project_POINT3D(s->refPoint, &p);
  return p.depth;
}

int compareDepths(float a, float b) {
  if (std::fabs(a - b) < kDepthTolerance) return 0;
  return a > b ? -1 : 1;
}

// A stable merge sort of the shapes by compareDepths. The tolerance makes
// the order not transitive, which the standard sorts do not allow; a merge
// stays within its ranges whatever the comparison answers.
void sortByDepth(std::vector<GEN3D*>& shapes) {
  const size_t n = shapes.size();
  std::vector<float> depth(n);
  for (size_t i = 0; i < n; i++) depth[i] = depthOf(shapes[i]);
  std::vector<size_t> order(n), tmp(n);
  for (size_t i = 0; i < n; i++) order[i] = i;
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t a = lo, b = mid, k = lo;
      while (a < mid && b < hi)
        tmp[k++] = compareDepths(depth[order[b]], depth[order[a]]) < 0 ? order[b++] : order[a++];
      while (a < mid) tmp[k++] = order[a++];
      while (b < hi) tmp[k++] = order[b++];
    }
    order.swap(tmp);
  }
  std::vector<GEN3D*> sorted(n);
  for (size_t i = 0; i < n; i++) sorted[i] = shapes[order[i]];
  shapes.swap(sorted);
}

}  // namespace

int windCompareDepth(const GEN3D* a, const GEN3D* b) { return compareDepths(depthOf(a), depthOf(b)); }

void windPrintScene(void) {
  PrintInfos* job = printInfos;
  if (!gWindow || !job || windViewOwned()) return;
  GEN3D** scene = dataGetShapesArray(nullptr);
  std::vector<GEN3D*> shapes;
  for (int i = 0, n = arraySize(scene); i < n; i++) shapes.push_back(scene[i]);
  arrayFreeArray(scene);
  if (shapes.empty()) return;

  // The view without perspective holds for the whole print, projection
  // included, or the shapes would still be printed in perspective.
  view* v = GET_VIEW();
  const uint8_t perspective = v->perspective;
  const bool flat = gPrefsPtr && gPrefsPtr->printNoPerspective && perspective;
  if (flat) {
    v->perspective = 0;
    Init_view();
  }
  for (GEN3D* s : shapes) Project_GEN3D(s);
  sortByDepth(shapes);
  if (gPrefsPtr && gPrefsPtr->printNotes) measDrawNotes();
  for (GEN3D* s : shapes) printAddShape(job, s);
  if (flat) {
    v = GET_VIEW();
    v->perspective = perspective;
    Init_view();
  }
}
