// spherefield.h -- the scene the pick and snap benchmarks share: 200 facet
// spheres of 508 points each (a grid of 20 x 10), projected in perspective
// in a 1024 x 768 view, and the ring of pixels they query it at.
#ifndef BENCH_SPHEREFIELD_H
#define BENCH_SPHEREFIELD_H

#include <cstdint>

#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "support/drawview.h"
#include "support/fakeshell.h"

class SphereField {
 public:
  static constexpr int kWidth = 1024, kHeight = 768, kShapes = 200;

  SphereField() {
    fakeShellInstall();
    v_ = drawViewOpen(RasterCaps(), kWidth, kHeight);
    PUSH_VIEW();
    New_view(kWidth, kHeight);
    view* vw = GET_VIEW();
    vw->eye = {0, 300, 1500};
    vw->target = {0, 0, 0};
    vw->perspective = 1;
    Init_view();
    garbyEnterSafe();
    for (int i = 0; i < kShapes; i++) {
      GEN3D* s = Creer_sphere(20, 23, {float(-475 + 50 * (i % 20)), float(-225 + 50 * (i / 20)), 0}, 4);
      Project_GEN3D(s);
      points_ += s->rep.nPoints;
      v_.rec->shapes = arrayAddEntry(v_.rec->shapes, s);
    }
    garbyGoOutSafe();
    v_.rec->shapeCount = kShapes;
  }
  ~SphereField() {
    for (int i = 0; i < kShapes; i++) Free_GEN3D(v_.rec->shapes[i]);
    arrayFreeArray(v_.rec->shapes);
    v_.rec->shapes = nullptr;
    v_.rec->shapeCount = 0;
    while (PULL_VIEW()) {
    }
    arrayFreeArray(v_.rec->shapeRecords);
    v_.rec->shapeRecords = nullptr;
    drawViewClose(v_);
  }
  SphereField(const SphereField&) = delete;
  SphereField& operator=(const SphereField&) = delete;

  int points() const { return points_; }

 protected:
  DrawView v_{};

 private:
  int points_ = 0;
};

// The ring of query pixels: 64 points across the middle of the view.
inline void sphereFieldPixel(int64_t k, int32_t* x, int32_t* y) {
  const int i = int(k % 64);
  *x = 100 + (i % 16) * 55;
  *y = 200 + (i / 16) * 100;
}

#endif
