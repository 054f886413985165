// Boxes: corner, edge and face numbering, and the box operations.
#include "geomkern/gk_box.h"

#include <gtest/gtest.h>

#include "geomkern/gk_plist.h"
#include "geomkern/gk_vec.h"

namespace {

const BOX kBox = {-1, 2, -3, 4, -5, 6};

int differingCoords(POINT3D a, POINT3D b) { return (a.x != b.x) + (a.y != b.y) + (a.z != b.z); }

void expectBox(BOX got, BOX want) {
  const float* g = &got.xmin;
  const float* w = &want.xmin;
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(g[i], w[i]) << i;
}

}  // namespace

TEST(GkBox, Corners) {
  POINT3D c[8];
  BOXtoPOINT3D(kBox, c);
  const POINT3D want[8] = {{-1, -3, -5}, {2, -3, -5}, {2, -3, 6}, {-1, -3, 6},
                           {-1, 4, -5},  {2, 4, -5},  {2, 4, 6},  {-1, 4, 6}};
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(Egal_POINT3D(c[i], want[i])) << i;
}

TEST(GkBox, EdgesJoinCornersDifferingInOneCoordinate) {
  POINT3D c[8];
  BOXtoPOINT3D(kBox, c);
  for (int e = 0; e < 12; ++e)
    EXPECT_EQ(differingCoords(c[BOXtoEDGES[2 * e]], c[BOXtoEDGES[2 * e + 1]]), 1) << e;
  // The edge sets drawing relies on: each lies on one face of the box.
  struct Set {
    int edges[4];
    int axis;  // 0 x, 1 y, 2 z: the coordinate all their corners share
  };
  const Set sets[] = {{{0, 1, 2, 3}, 1}, {{1, 5, 9, 6}, 0}, {{0, 4, 8, 5}, 2}};
  for (const Set& s : sets)
    for (int e : s.edges)
      for (int end = 0; end < 2; ++end) {
        POINT3D p = c[BOXtoEDGES[2 * e + end]], q = c[BOXtoEDGES[2 * s.edges[0]]];
        const float* pp = &p.x;
        const float* qq = &q.x;
        EXPECT_EQ(pp[s.axis], qq[s.axis]) << "edge " << e;
      }
}

TEST(GkBox, FacesPointOutwardsAndFiveIsTheBottom) {
  POINT3D c[8];
  BOXtoPOINT3D(kBox, c);
  const POINT3D outward[6] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  for (int f = 0; f < 6; ++f) {
    const int32_t* face = BOXtoFACES + 5 * f;
    ASSERT_EQ(face[0], 4);
    POINT3D q[4];
    for (int i = 0; i < 4; ++i) q[i] = c[face[1 + i]];
    // Counter-clockwise seen from outside: the Newell normal points out.
    EXPECT_TRUE(Egal_POINT3D(Normale_liste(q, 4), outward[f])) << f;
    EXPECT_EQ(gkBoxFaceIndex(face), f);
  }
  EXPECT_EQ(gkBoxFaceIndex(BOXtoFACES + 25), 5);
  EXPECT_EQ(gkBoxFaceIndex(BOXtoFACES + 1), -1);
  EXPECT_EQ(gkBoxFaceIndex(nullptr), -1);
}

TEST(GkBox, MoveAndExpand) {
  BOX b = kBox;
  Deplace_boite(&b, {1, 1, 1});
  expectBox(b, {0, 3, -2, 5, -4, 7});
  b = kBox;
  // Negative factors mirror about the centre; each range is sorted again.
  Expand_BOX(&b, {0, 0, 0}, {-2, 1, -0.5f});
  expectBox(b, {-4, 2, -3, 4, -3, 2.5f});
  b = {0, 2, 0, 2, 0, 2};
  Expand_BOX(&b, {1, 1, 1}, {3, 0, 1});
  expectBox(b, {-2, 4, 1, 1, 0, 2});
}

TEST(GkBox, EmptyBoxesAndGrowth) {
  BOX b;
  Init_BOX(&b);
  EXPECT_TRUE(Empty_BOX(b));
  EXPECT_TRUE(Egal_POINT3D(Centre_BOX(b), {0, 0, 0}));
  // Moving or scaling an empty box keeps it empty.
  Deplace_boite(&b, {1, 1, 1});
  Expand_BOX(&b, {0, 0, 0}, {-1, -1, -1});
  EXPECT_TRUE(Empty_BOX(b));
  Union_BOX(&b, b);
  EXPECT_TRUE(Empty_BOX(b));

  Add_POINT3D_BOX(&b, {1, 2, 3});
  EXPECT_FALSE(Empty_BOX(b));
  expectBox(b, {1, 1, 2, 2, 3, 3});
  Add_POINT3D_BOX(&b, {-1, 5, 3});
  expectBox(b, {-1, 1, 2, 5, 3, 3});
  Union_BOX(&b, kBox);
  expectBox(b, {-1, 2, -3, 5, -5, 6});
  BOX e;
  Init_BOX(&e);
  Union_BOX(&b, e);
  expectBox(b, {-1, 2, -3, 5, -5, 6});
  Union_BOX(&e, kBox);
  expectBox(e, kBox);
  EXPECT_TRUE(Egal_POINT3D(Centre_BOX(kBox), {0.5f, 0.5f, 0.5f}));
}
