// Comparing shapes' points: inclusion within the tolerance, equality both
// ways on sorted lists, and the sorted lists themselves.
#include "geomkern/gk_match.h"

#include <gtest/gtest.h>

#include <vector>

#include "geomkern/gk_mem.h"
#include "gk_shape_fixture.h"

namespace {

// Makes a record that has points and no faces, in the order given; comparing and sorting need no
// more than that.
GEN3D* pointsShape(const std::vector<POINT3D>& pts) {
  GEN3D* s = Init_GEN3D(GK_KIND_CURVE, nullptr);
  for (POINT3D p : pts) Cree_point_forme(s, p);
  return s;
}

using ShapeMatch = ShapeTest;

TEST_F(ShapeMatch, InclusionAndEquality) {
  struct Case {
    const char* what;
    std::vector<POINT3D> a, b;
    bool aInB, bInA;
  };
  const std::vector<POINT3D> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // The tolerance is 0.0001 with the limit included: offsets of 0.00009 and 0.0001 match, 0.00011
  // does not. Points are moved along one axis at a time, so these cases do not tell a distance
  // from a check per axis. In the crowd, eight points share x = 3, and a search by x must go on
  // through all of them to reach (3,3,3).
  const Case cases[] = {
      {"the same points in another order", square, {{1, 1, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, true, true},
      {"a subset", {{1, 0, 0}, {0, 1, 0}}, square, true, false},
      {"within the tolerance", square, {{0.00009f, 0, 0}, {1, -0.0001f, 0}, {1, 1, 0.00005f}, {0, 1, 0}}, true, true},
      {"just past it", {{0, 0, 0.00011f}}, square, false, false},
      {"equal x, other y and z", {{1, 5, 0}}, {{1, 0, 0}, {1, 5, 1}, {1, 4, 0}}, false, false},
      {"repeated points", {{2, 2, 2}, {2, 2, 2}}, {{2, 2, 2}}, true, true},
      {"no point lies in anything", {}, square, true, false},
      {"a crowd of equal x",
       {{3, 3, 3}},
       {{3, 0, 0}, {3, 1, 0}, {3, 2, 0}, {3, 3, 0}, {3, 3, 1}, {3, 3, 2}, {3, 3, 3}, {3, 3, 4}},
       true,
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GEN3D* a = pointsShape(k.a);
    GEN3D* b = pointsShape(k.b);
    // Asks whether each point of the first shape lies in the second. With no points in the first
    // the answer is yes, and with none in the second a square gets no.
    EXPECT_EQ(Correspond_forme(a, b, nullptr, 0), k.aInB);
    EXPECT_EQ(Correspond_forme(b, a, nullptr, 0), k.bInA);
    POINT3D* sa = GetSortedPOINT3D(a);
    POINT3D* sb = GetSortedPOINT3D(b);
    // The lists must stand in the order of the shapes passed, hence the swapped pair for the
    // reverse question. For the case without points sa is null, and the answers must still hold.
    POINT3D* ab[2] = {sa, sb};
    POINT3D* ba[2] = {sb, sa};
    EXPECT_EQ(Correspond_forme(a, b, ab, 0), k.aInB) << "with the sorted lists";
    EXPECT_EQ(Correspond_forme(b, a, ba, 0), k.bInA) << "with the sorted lists";
    Free(sa);
    Free(sb);
    Free_GEN3D(a);
    Free_GEN3D(b);
  }
}

TEST_F(ShapeMatch, SortedByXThenYThenZ) {
  GEN3D* s = pointsShape({{1, 2, 3}, {1, 2, -3}, {0, 9, 9}, {1, -2, 0}, {-5, 0, 0}});
  POINT3D* sorted = GetSortedPOINT3D(s);
  ASSERT_NE(sorted, nullptr);
  // Three points share x = 1: y puts -2 before 2, and z then puts -3 before 3.
  const std::vector<POINT3D> want = {{-5, 0, 0}, {0, 9, 9}, {1, -2, 0}, {1, 2, -3}, {1, 2, 3}};
  for (size_t i = 0; i < want.size(); i++) {
    EXPECT_EQ(sorted[i].x, want[i].x) << i;
    EXPECT_EQ(sorted[i].y, want[i].y) << i;
    EXPECT_EQ(sorted[i].z, want[i].z) << i;
  }
  EXPECT_EQ(s->rep.points[0].z, 3) << "the shape keeps its order";
  Free(sorted);
  GEN3D* empty = pointsShape({});
  EXPECT_EQ(GetSortedPOINT3D(empty), nullptr);
  EXPECT_EQ(GetSortedPOINT3D(nullptr), nullptr);
  EXPECT_FALSE(Correspond_forme(s, empty, nullptr, 1)) << "no other mode";
  EXPECT_FALSE(Correspond_forme(nullptr, s, nullptr, 0));
  Free_GEN3D(empty);
  Free_GEN3D(s);
}

}  // namespace
