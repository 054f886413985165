// view_fixture.h -- the view tools in the tool harness: the pointer tool's
// front view (one world unit a pixel, the target at the view's centre, the
// eye 400 in front) and a scene of flat squares put in directly.
#ifndef TESTS_TOOLS_VIEW_VIEW_FIXTURE_H
#define TESTS_TOOLS_VIEW_VIEW_FIXTURE_H

#include <cmath>
#include <initializer_list>
#include <vector>

#include "geomkern/gk_box.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_scene.h"
#include "geomkern/gk_shape.h"
#include "support/pointertool.h"
#include "support/testscene.h"

class ViewTool : public PointerTool {
 public:
  // A shown square face from (x0, y0) to (x1, y1) at depth z.
  GEN3D* square(float x0, float y0, float x1, float y1, float z) {
    GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
    const POINT3D c[4] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
    dataAddFaceInRep3D(s, c, 0, 4);
    Cree_aretes_forme(s);
    Update_Box_GEN3D(s);
    return s;
  }
  // The scene, empty so far, becomes these shapes, projected in the
  // current view (the harness frees them).
  void scene(std::initializer_list<GEN3D*> shapes) {
    ASSERT_EQ(winGetScene(), nullptr) << "one scene a test";
    testSetScene(h->window(), shapes);
    for (GEN3D* s : shapes) Project_GEN3D(s);
  }
  // A click a pixel off where the world point shows now.
  void clickNear(const POINT3D& p) {
    float x, y;
    Project_world(p, &x, &y);
    input(EVT_MMOV, int(x) + 1, int(y) - 1);
    input(EVT_LBTN, int(x) + 1, int(y) - 1);
  }

  static double distance(const POINT3D& a, const POINT3D& b) {
    return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) +
                     double(a.z - b.z) * (a.z - b.z));
  }
};

inline std::ostream& operator<<(std::ostream& o, const POINT3D& p) { return o << pointText(p); }

// Points equal within tolerance.
#define EXPECT_POINT_NEAR(a, b, tol)      \
  do {                                    \
    const POINT3D pa_ = (a), pb_ = (b);   \
    EXPECT_NEAR(pa_.x, pb_.x, tol) << #a; \
    EXPECT_NEAR(pa_.y, pb_.y, tol) << #a; \
    EXPECT_NEAR(pa_.z, pb_.z, tol) << #a; \
  } while (0)

#endif
