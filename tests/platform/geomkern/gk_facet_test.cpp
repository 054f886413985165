// Tests of the facet form: edges built from faces and curves, points and
// faces appended, and the bounds of point occurrences.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "geomkern/gk_occur.h"
#include "gk_shape_fixture.h"

namespace {

using Facets = ShapeTest;

// The edges of a shape as unordered pairs.
std::set<std::pair<int, int>> edgeSet(const GEN3D* s) {
  // Direction is dropped, so 2-1 and 1-2 count as one. The set also hides an edge listed twice,
  // which is why tests compare nEdges with the expected count as well.
  std::set<std::pair<int, int>> out;
  for (int32_t i = 0; i < s->rep.nEdges; i++) {
    int a = s->rep.edges[2 * i], b = s->rep.edges[2 * i + 1];
    out.insert({std::min(a, b), std::max(a, b)});
  }
  return out;
}

// A shape with n points and the given packed face words.
GEN3D* withFaces(int32_t n, std::vector<int32_t> words, int32_t nFaces) {
  // Faces are packed as a corner count followed by that many point indices. nFaces is passed
  // separately from the words so that a test can claim more faces than are there. The points lie
  // on a line, as only their indices matter for the edges.
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS, nullptr);
  for (int32_t i = 0; i < n; i++) Cree_point_forme(s, {float(i), 0, 0});
  s->rep.faces = static_cast<int32_t*>(Alloc(words.size(), sizeof(int32_t)));
  std::copy(words.begin(), words.end(), s->rep.faces);
  // Counts every word, the corner counts included: a single triangle takes 4.
  s->rep.faceWords = int32_t(words.size());
  s->rep.nFaces = nFaces;
  return s;
}

TEST_F(Facets, EdgesFromFacesAreTheDistinctSides) {
  // Reading the words: {3, 0, 1, 2, 3, 2, 1, 3} is triangle 0-1-2 and then 2-1-3, whose common
  // side 1-2 is kept once. In {4, 0, 1, 1, 2} the side 1-1 is skipped, leaving 0-1, 1-2 and the
  // closing 2-0. A bad corner drops only its own face, and reading goes on at the next count. A
  // count of 9 with two words left ends the reading, since no next face can be located.
  struct Case {
    const char* what;
    int32_t points;
    std::vector<int32_t> words;
    int32_t nFaces;
    std::set<std::pair<int, int>> edges;
  } cases[] = {
      {"two triangles sharing a side", 4, {3, 0, 1, 2, 3, 2, 1, 3}, 2, {{0, 1}, {1, 2}, {0, 2}, {1, 3}, {2, 3}}},
      {"a quad and a duplicate of it reversed", 4, {4, 0, 1, 2, 3, 4, 3, 2, 1, 0}, 2,
       {{0, 1}, {1, 2}, {2, 3}, {0, 3}}},
      {"a two-corner face is one edge", 2, {2, 0, 1}, 1, {{0, 1}}},
      {"a repeated corner adds no loop", 3, {4, 0, 1, 1, 2}, 1, {{0, 1}, {1, 2}, {0, 2}}},
      {"a corner out of range drops its face", 3, {3, 0, 1, 7, 3, 0, 1, 2}, 2, {{0, 1}, {1, 2}, {0, 2}}},
      {"a negative corner drops its face", 3, {3, 0, -1, 2, 2, 0, 1}, 2, {{0, 1}}},
      {"a count past the words ends the list", 3, {2, 0, 1, 9, 0, 1}, 2, {{0, 1}}},
      {"more faces claimed than words hold", 3, {2, 1, 2}, 5, {{1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GEN3D* s = withFaces(c.points, c.words, c.nFaces);
    Cree_aretes_forme(s);
    EXPECT_EQ(edgeSet(s), c.edges);
    // Catches duplicates that edgeSet would have merged.
    EXPECT_EQ(size_t(s->rep.nEdges), c.edges.size());
    Free_GEN3D(s);
  }
}

TEST_F(Facets, CubeHasTwelveEdgesInFirstSeenOrder) {
  // Six faces of four sides make 24, and each side is shared by two faces, hence 12 edges.
  GEN3D* s = withFaces(8,
                       {4, 0, 1, 2, 3, 4, 0, 1, 5, 4, 4, 0, 4, 7, 3, 4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 4, 5, 6, 7},
                       6);
  Cree_aretes_forme(s);
  // Stops here on a wrong count, as the next check reads the first four edges directly.
  ASSERT_EQ(s->rep.nEdges, 12);
  // The first face's sides come first, in its direction.
  EXPECT_EQ(std::vector<int32_t>(s->rep.edges, s->rep.edges + 8), (std::vector<int32_t>{0, 1, 1, 2, 2, 3, 3, 0}));
  Free_GEN3D(s);
}

TEST_F(Facets, EdgesOfCurves) {
  // The last argument true makes the curve open; false adds the closing side 3-0. With only two
  // points that closing side would repeat 0-1, so the segment must still have one edge.
  GEN3D* open = makeCurve({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true);
  GEN3D* closed = makeCurve({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, false);
  GEN3D* segment = makeCurve({{0, 0, 0}, {1, 0, 0}}, false);
  GEN3D* wire = Init_GEN3D(GK_KIND_WIRE, nullptr);
  Cree_point_forme(wire, {0, 0, 0});
  Cree_point_forme(wire, {1, 0, 0});
  wire->rep.edges = static_cast<int32_t*>(Alloc(2, sizeof(int32_t)));
  // Only the second end is set; the first is expected to be 0 from the allocation.
  wire->rep.edges[1] = 1;
  wire->rep.nEdges = 1;
  for (GEN3D* s : {open, closed, segment, wire}) Cree_aretes_forme(s);
  EXPECT_EQ(edgeSet(open), (std::set<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}}));
  EXPECT_EQ(edgeSet(closed), (std::set<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {0, 3}}));
  EXPECT_EQ(edgeSet(segment), (std::set<std::pair<int, int>>{{0, 1}}));
  EXPECT_EQ(edgeSet(wire), (std::set<std::pair<int, int>>{{0, 1}})) << "a wire keeps its explicit edges";
  for (GEN3D* s : {open, closed, segment, wire}) Free_GEN3D(s);
}

TEST_F(Facets, EdgeBytesFollowTheirEdgesThroughARebuild) {
  GEN3D* s = withFaces(4, {3, 0, 1, 2}, 1);
  Cree_aretes_forme(s);  // 0-1, 1-2, 2-0
  // Two bytes go with each edge, so edge i starts at byte 2i and byte 2 belongs to the second
  // edge, 1-2.
  s->rep.edgeBytes = static_cast<uint8_t*>(Alloc(3, 2));
  s->rep.edgeBytes[2] = 1;  // edge 1-2 is a crease
  // The faces change; the list is rebuilt with two edges more.
  Free(s->rep.faces);
  s->rep.faces = static_cast<int32_t*>(Alloc(8, sizeof(int32_t)));
  // Triangle 2-1-3 now comes first, so the crease is met as 2-1 at the head of the new list rather
  // than second as 1-2. Its byte must be carried over by the pair of ends, not by position or
  // direction.
  int32_t words[8] = {3, 2, 1, 3, 3, 0, 1, 2};
  std::copy(words, words + 8, s->rep.faces);
  s->rep.faceWords = 8;
  s->rep.nFaces = 2;
  Cree_aretes_forme(s);
  ASSERT_EQ(s->rep.nEdges, 5);
  for (int32_t i = 0; i < s->rep.nEdges; i++) {
    int a = s->rep.edges[2 * i], b = s->rep.edges[2 * i + 1];
    bool crease = std::min(a, b) == 1 && std::max(a, b) == 2;
    EXPECT_EQ(s->rep.edgeBytes[2 * i], crease ? 1 : 0) << a << "-" << b;
  }
  Free_GEN3D(s);
}

TEST_F(Facets, AddFaceAppendsPointsFaceAndSides) {
  // The edges, projections and marks are created beforehand, so that the append has to extend each
  // of them and not just the points and faces.
  GEN3D* s = makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  Cree_aretes_forme(s);
  s->rep.proj = static_cast<PROJ3D*>(Alloc(3, sizeof(PROJ3D)));
  s->rep.marks = static_cast<uint8_t*>(Alloc(3, 1));
  POINT3D quad[4] = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  ASSERT_TRUE(dataAddFaceInRep3D(s, quad, 0, 4));
  EXPECT_EQ(s->rep.nPoints, 7);
  EXPECT_EQ(s->rep.points[6].y, 1.0f);
  EXPECT_EQ(s->rep.nFaces, 2);
  EXPECT_EQ(s->rep.faceWords, 9);
  // The triangle used words 0 to 3. The new face follows with its count 4 and the indices 3 to 6
  // of the points just appended.
  EXPECT_EQ(std::vector<int32_t>(s->rep.faces + 4, s->rep.faces + 9), (std::vector<int32_t>{4, 3, 4, 5, 6}));
  // Three sides of the triangle plus four of the quad, which shares no point with it.
  EXPECT_EQ(s->rep.nEdges, 7);
  EXPECT_GE(garbyBlockSize(s->rep.proj), 7 * sizeof(PROJ3D));
  EXPECT_GE(garbyBlockSize(s->rep.marks), 7u);
  // Appended sides agree with a full rebuild.
  std::set<std::pair<int, int>> appended = edgeSet(s);
  Cree_aretes_forme(s);
  EXPECT_EQ(edgeSet(s), appended);
  Free_GEN3D(s);
}

TEST_F(Facets, AddFaceRefusesBadInputAndChangesNothing) {
  GEN3D* s = makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  POINT3D p[2] = {{0, 0, 0}, {1, 1, 1}};
  EXPECT_FALSE(dataAddFaceInRep3D(s, p, 0, 0));
  EXPECT_FALSE(dataAddFaceInRep3D(s, p, 0, -3));
  EXPECT_FALSE(dataAddFaceInRep3D(s, p, 1, 2));
  EXPECT_FALSE(dataAddFaceInRep3D(s, nullptr, 0, 2));
  EXPECT_FALSE(dataAddFaceInRep3D(nullptr, p, 0, 2));
  // Only the count is raised; the block still holds three points. The refusal must therefore come
  // before anything is written at that index, and the true count is restored before the shape is
  // freed.
  s->rep.nPoints = 0x3FFFFFFF;  // at the largest count a shape may hold
  EXPECT_FALSE(dataAddFaceInRep3D(s, p, 0, 2));
  EXPECT_EQ(Cree_point_forme(s, p[0]), -1);
  s->rep.nPoints = 3;
  EXPECT_EQ(s->rep.nFaces, 1);
  EXPECT_EQ(s->rep.faceWords, 4);
  EXPECT_EQ(Cree_point_forme(nullptr, p[0]), -1);
  Free_GEN3D(s);
}

TEST_F(Facets, PointAppendGrowsProjectionAndMarks) {
  GEN3D* s = makeCurve({{0, 0, 0}}, true);
  s->rep.proj = static_cast<PROJ3D*>(Alloc(1, sizeof(PROJ3D)));
  s->rep.marks = static_cast<uint8_t*>(Alloc(1, 1));
  s->rep.marks[0] = 1;
  // Each call returns the index of the new point. Going from 1 to 50 points makes the projection
  // and mark arrays, allocated for one, grow with the points.
  for (int i = 1; i < 50; i++) EXPECT_EQ(Cree_point_forme(s, {float(i), 0, 0}), i);
  EXPECT_EQ(s->rep.nPoints, 50);
  EXPECT_GE(garbyBlockSize(s->rep.proj), 50 * sizeof(PROJ3D));
  EXPECT_EQ(s->rep.marks[0], 1);
  // A new point starts unmarked, while the mark set on point 0 survives the growth.
  EXPECT_EQ(s->rep.marks[49], 0);
  EXPECT_EQ(s->rep.points[49].x, 49.0f);
  Free_GEN3D(s);
}

// ---- Occurrences ---------------------------------------------------------------

TEST_F(Facets, OccurrenceBounds) {
  // What counts as an occurrence depends on the kind: a curve offers its own points, a light or a
  // camera three handles in the order position, aim, aperture, and a group or an empty shape none.
  GEN3D* curve = makeCurve({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true);
  GEN3D* light = Init_GEN3D(GK_KIND_LIGHT, nullptr);
  GEN3D* camera = Init_GEN3D(GK_KIND_CAMERA, nullptr);
  GEN3D* group = makeGroup({Init_GEN3D(GK_KIND_FACETS, nullptr)});
  struct Case {
    GEN3D* rec;
    int32_t max;
    int32_t i;
    POINT3D* expect;
  } cases[] = {
      {curve, 3, -1, nullptr},
      {curve, 3, 0, &curve->rep.points[0]},
      {curve, 3, 2, &curve->rep.points[2]},
      {curve, 3, 3, nullptr},
      {light, 3, 0, &light->light.position},
      {light, 3, 1, &light->light.aim},
      {light, 3, 2, &light->light.aperture},
      {light, 3, 3, nullptr},
      {camera, 3, 2, &camera->camera.aperture},
      {group, 0, 0, nullptr},
      {group->firstMember, 0, 0, nullptr},
      {nullptr, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.rec ? c.rec->status : 0) << " point " << c.i);
    // The pointers are compared, not the coordinates, so the result must be the address of the
    // stored point itself and not a copy.
    EXPECT_EQ(occurGetMax(c.rec), c.max);
    EXPECT_EQ(occurGetPoint(c.rec, c.i), c.expect);
  }
  curve->rep.nPoints = -4;  // a damaged count reads as no point
  EXPECT_EQ(occurGetMax(curve), 0);
  EXPECT_EQ(occurGetPoint(curve, 0), nullptr);
  // The real count goes back before the shape is freed.
  curve->rep.nPoints = 3;
  for (GEN3D* s : {curve, light, camera, group}) Free_GEN3D(s);
}

TEST_F(Facets, SelectingAPointMarksItAndListsItOnce) {
  // Selection is kept twice: as a mark for each point, by index, and as a list in the order of
  // selecting. Selecting 2, 0, 2 gives marks 1, 0, 1 and the list 2, 0.
  GEN3D* curve = makeCurve({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, true);
  EXPECT_TRUE(Ajoute_point_occur(curve, 2));
  EXPECT_TRUE(Ajoute_point_occur(curve, 0));
  EXPECT_TRUE(Ajoute_point_occur(curve, 2));  // already selected: listed once
  ASSERT_NE(curve->rep.marks, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(curve->rep.marks, curve->rep.marks + 3), (std::vector<uint8_t>{1, 0, 1}));
  ASSERT_EQ(curve->rep.nSelected, 2);
  EXPECT_EQ(std::vector<int32_t>(curve->rep.selected, curve->rep.selected + 2), (std::vector<int32_t>{2, 0}));
  // Other bits of a mark stay; a point out of range, or a record whose
  // occurrences are not its own points, changes nothing.
  curve->rep.marks[1] = 16;
  EXPECT_TRUE(Ajoute_point_occur(curve, 1));
  EXPECT_EQ(curve->rep.marks[1], 17);
  GEN3D* light = Init_GEN3D(GK_KIND_LIGHT, nullptr);
  GEN3D* group = makeGroup({Init_GEN3D(GK_KIND_FACETS, nullptr)});
  // The light is refused although it does offer three occurrences, because those are handles and
  // not points of its own.
  for (auto [rec, i] : {std::pair<GEN3D*, int32_t>{curve, 3}, {curve, -1}, {light, 0}, {group, 0}, {nullptr, 0}}) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Ajoute_point_occur(rec, i));
  }
  // The third entry is point 1, selected just above; the refused calls added nothing.
  EXPECT_EQ(curve->rep.nSelected, 3);
  EXPECT_EQ(light->rep.marks, nullptr);

  // Selected is bit 1 of the mark (of the handle marks for a light); other
  // bits and indices out of range are not.
  curve->rep.marks[1] = 16;
  light->handleMarks[2] = 1;
  for (auto [rec, i, want] : {std::tuple<GEN3D*, int32_t, bool>{curve, 0, true}, {curve, 1, false},
                              {curve, 2, true}, {curve, 3, false}, {curve, -1, false}, {light, 2, true},
                              {light, 0, false}, {light, 3, false}, {group, 0, false}, {nullptr, 0, false}}) {
    EXPECT_EQ(occurIsPtOccur(rec, i), want) << i;
  }
  GEN3D* unmarked = makeCurve({{1, 0, 0}, {2, 0, 0}}, true);  // no marks: none is selected
  EXPECT_FALSE(occurIsPtOccur(unmarked, 0));
  Free_GEN3D(unmarked);
  // Marking a handle directly must not have created a selection list for the light.
  EXPECT_EQ(light->rep.selected, nullptr);
  for (GEN3D* s : {curve, light, group}) Free_GEN3D(s);
}

}  // namespace
