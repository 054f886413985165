// Tests of the plain smoothing step (Lisser_forme).
#include "geomkern/gk_smooth.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_vec.h"
#include "gk_shape_fixture.h"
#include "support/testnurbs.h"

namespace {

using Faces = std::vector<std::vector<int32_t>>;

// The face array is a run of counts, each followed by that many point indices. For 4, 0, 1, 2, 3
// the loop takes words 1 to 4 as a face and moves on by 5 to the next count.
Faces facesOf(const GEN3D* s) {
  Faces out;
  const REP3D& r = s->rep;
  for (int32_t w = 0, f = 0; f < r.nFaces; f++) {
    out.emplace_back(r.faces + w + 1, r.faces + w + 1 + r.faces[w]);
    w += r.faces[w] + 1;
  }
  return out;
}

// How often each directed side a -> b is run along by a face.
std::map<std::pair<int32_t, int32_t>, int> directedSides(const Faces& faces) {
  std::map<std::pair<int32_t, int32_t>, int> n;
  for (const auto& f : faces) {
    // The remainder joins the last point to the first, so the face 0, 1, 2 gives the sides 0-1,
    // 1-2 and 2-0.
    for (size_t i = 0; i < f.size(); i++) n[{f[i], f[(i + 1) % f.size()]}]++;
  }
  return n;
}

bool inside(POINT3D p, const BOX& b) {
  // The limits themselves count as inside, so points lying on the border pass.
  return p.x >= b.xmin && p.x <= b.xmax && p.y >= b.ymin && p.y <= b.ymax && p.z >= b.zmin && p.z <= b.zmax;
}

// Copying the bytes allows an exact comparison after the original has been changed or freed. A
// length of zero gives an empty result, which is what shapes without points need.
std::vector<uint8_t> bytesOf(const void* p, size_t n) {
  const auto* c = static_cast<const uint8_t*>(p);
  return std::vector<uint8_t>(c, c + n);
}

using Smoothing = ShapeTest;

TEST_F(Smoothing, CubeBecomesTwentyFourClosedQuadsInsideItsBox) {
  GEN3D* cube = Creer_cube(20, 10, 30, {5, -5, 2});
  // Starting from -1 makes the later check for 0 show that the step raised the level by one.
  cube->rep.level = -1;
  const BOX box = cube->box;
  const std::vector<uint8_t> points = bytesOf(cube->rep.points, 8 * sizeof(POINT3D));
  const std::vector<uint8_t> faces = bytesOf(cube->rep.faces, size_t(cube->rep.faceWords) * 4);

  GEN3D* s = Lisser_forme(cube, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->keyWord, cube->keyWord);
  EXPECT_NE(s->id, cube->id);
  EXPECT_EQ(s->rep.level, 0);
  // The new points are the 8 corners, one for each of the 6 faces and one for each of the 12
  // sides. The corners keep their indices 0 to 7, which the comparison below depends on.
  EXPECT_EQ(s->rep.nPoints, 8 + 6 + 12);
  const Faces got = facesOf(s);
  // Each of the six faces is split into one quad per corner: 6 * 4 = 24.
  ASSERT_EQ(got.size(), 24u);
  for (const auto& f : got) EXPECT_EQ(f.size(), 4u);
  for (int32_t i = 0; i < s->rep.nPoints; i++) EXPECT_TRUE(inside(s->rep.points[i], box)) << i;
  // Each corner moves in to 5/9 of its offset from the centre: (F + 2R) / 3
  // over its three faces and three sides.
  const POINT3D centre{5, 0, 2};
  // Take a corner at offset 1 in each direction. Its three face centres average 1/3 and its three
  // side middles 2/3, so (1/3 + 2 * 2/3) / 3 = 5/9. The cube was placed at y = -5 with a height of
  // 10, which puts its centre at y = 0.
  for (int32_t i = 0; i < 8; i++) {
    EXPECT_TRUE(Egal_POINT3D(s->rep.points[i], Add3D(centre, Mul3D(Sub3D(cube->rep.points[i], centre), 5.0 / 9))))
        << i;
  }
  // Closed and consistently turned: each side is run once each way.
  for (const auto& [side, n] : directedSides(got)) {
    EXPECT_EQ(n, 1) << side.first << "-" << side.second;
    EXPECT_EQ(directedSides(got).count({side.second, side.first}), 1u) << side.first << "-" << side.second;
  }
  // The 24 quads have 96 sides, and each edge is shared by two of them.
  EXPECT_EQ(s->rep.nEdges, 48);
  EXPECT_TRUE(inside({s->box.xmin, s->box.ymin, s->box.zmin}, box));
  EXPECT_TRUE(inside({s->box.xmax, s->box.ymax, s->box.zmax}, box));

  // The source is as it was.
  EXPECT_EQ(cube->rep.nPoints, 8);
  EXPECT_EQ(bytesOf(cube->rep.points, points.size()), points);
  EXPECT_EQ(bytesOf(cube->rep.faces, faces.size()), faces);
  EXPECT_EQ(cube->rep.level, -1);
  Free_GEN3D(s);
  Free_GEN3D(cube);
}

TEST_F(Smoothing, GridBorderStaysOnItsEdgeAndOtherKindsAreCopied) {
  GEN3D* grid = Creer_grille({0, 0, 0}, 10, 10, 2, 2, 4, 1);
  GEN3D* curve = makeCurve({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}, true);
  GEN3D* lamp = Init_GEN3D(GK_KIND_LIGHT, nullptr);
  lamp->light.position = {1, 2, 3};
  GEN3D* patch = makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  std::vector<POINT3D> control(9, POINT3D{1, 1, 1});
  patch->patch = testPatch(2, 2, 3, 3, control, {}, testClampedKnots(3, 2, 0, 1), testClampedKnots(3, 2, 0, 1));
  // The walk gives root 0, curve 1, inner group 2, grid 3, lamp 4 and patch 5; the indices used on
  // the result below follow from this order.
  GEN3D* tree = makeGroup({curve, makeGroup({grid, lamp}), patch});

  GEN3D* s = Lisser_forme(tree, 0);
  ASSERT_NE(s, nullptr);
  const std::vector<GEN3D*> from = walkOrder(tree), to = walkOrder(s);
  ASSERT_EQ(to.size(), from.size());
  for (size_t i = 0; i < to.size(); i++) {
    // The grid is the only member whose points may change, and it is checked separately further
    // down.
    if (from[i] == grid) continue;
    SCOPED_TRACE(i);
    EXPECT_EQ(to[i]->rep.nPoints, from[i]->rep.nPoints);
    // A point is three floats, so 12 bytes. Groups and the lamp have no points and compare as
    // empty.
    EXPECT_EQ(bytesOf(to[i]->rep.points, size_t(to[i]->rep.nPoints) * 12),
              bytesOf(from[i]->rep.points, size_t(from[i]->rep.nPoints) * 12));
  }
  EXPECT_EQ(to[4]->light.position.z, 3);
  EXPECT_TRUE(Equal_PATCH_NURBS(to[5]->patch, patch->patch));
  EXPECT_EQ(to[5]->rep.nFaces, 1) << "a patch's facets follow the patch, not the smoothing";

  const GEN3D* g = to[3];
  // The grid has 2 by 2 quads, each split into four.
  EXPECT_EQ(facesOf(g).size(), 16u);
  // A flat grid stays flat and within its border.
  for (int32_t i = 0; i < g->rep.nPoints; i++) {
    const POINT3D p = g->rep.points[i];
    EXPECT_EQ(p.z, 0) << i;
    EXPECT_TRUE(p.x >= 0 && p.x <= 20 && p.y >= 0 && p.y <= 20) << i;
  }
  // An open side is run by one face, an inner one by two.
  std::map<std::pair<int32_t, int32_t>, int> undirected;
  for (const auto& [side, n] : directedSides(facesOf(g))) {
    // Ordering the two indices brings a -> b and b -> a under one key, so a side between two faces
    // counts 2 and a border side 1.
    undirected[{std::min(side.first, side.second), std::max(side.first, side.second)}] += n;
  }
  int border = 0;
  for (const auto& [side, n] : undirected) border += n == 1;
  // The grid's outline has 8 sides, and each is cut in two.
  EXPECT_EQ(border, 16);
  Free_GEN3D(s);
  Free_GEN3D(tree);

  // A null shape gives null back, and so does a step other than 0. In the second case the source
  // is left to the caller, who still frees it.
  EXPECT_EQ(Lisser_forme(nullptr, 0), nullptr);
  GEN3D* one = makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_EQ(Lisser_forme(one, 1), nullptr) << "only the plain step is defined";
  Free_GEN3D(one);
}

}  // namespace
