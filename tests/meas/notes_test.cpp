// The notes of a window: the list and its ids, the refresh from the shapes
// (points following their vertices, stale notes), and the note nearest to
// the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "geomkern/gk_facet.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_vec.h"
#include "meas_fixture.h"

namespace {

// The coordinates are floats that went through additions and scalings, so they are compared within
// 0.0001 and not exactly. A failure is reported at these lines; the caller's SCOPED_TRACE tells
// which row it came from.
void expectAt(POINT3D got, POINT3D want) {
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
  EXPECT_NEAR(got.z, want.z, 1e-4);
}

POINT3D plus(POINT3D a, POINT3D b) { return Add3D(a, b); }

// A shown triangle through three points.
GEN3D* triangle(POINT3D a, POINT3D b, POINT3D c) {
  // The corners become points 0, 1 and 2 in the order given, which the angle rows rely on when
  // they pick or move a vertex by index. The shape belongs to the caller until scene() takes it
  // over.
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  const POINT3D p[3] = {a, b, c};
  dataAddFaceInRep3D(s, p, 0, 3);
  return s;
}

GEN3D* polyline(std::initializer_list<POINT3D> points) {
  // An open curve with no faces, so it has a length but neither area nor volume. As with the
  // triangle, scene() has to take it over for it to be freed.
  GEN3D* s = Init_GEN3D(GK_KIND_CURVE | GK_ST_OPEN | GK_ST_SHOWN, nullptr);
  for (POINT3D p : points) Cree_point_forme(s, p);
  return s;
}

// ---- The list --------------------------------------------------------------------------------

TEST_F(NotesTest, NotesAreKeptNewestFirstWithIdsThatOnlyGrow) {
  const MeasurePoint a = at({0, 0, 0}), b = at({10, 0, 0});
  MeasureNote* first = distance(MEAS_MODE_3D, a, b, {0, 5, 0}, {10, 5, 0});
  MeasureNote* second = angle(a, b, at({10, 10, 0}), {2, 0, 0}, {10, 2, 0});
  MeasureNote* third = info(a, {5, 5, 0}, 1, 2, 3);
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(notes(), (std::vector<MeasureNote*>{third, second, first}));
  EXPECT_EQ(second->id, first->id + 1);
  EXPECT_EQ(third->id, second->id + 1);
  // An angle's data is three picked points of 20 bytes (a position, a date and an index) and two
  // arc ends of 12 bytes: 3 x 20 + 2 x 12 = 84.
  EXPECT_EQ(second->size, 84);
  EXPECT_EQ(second->flag, 0);
  EXPECT_EQ(measFindNote(second->id), second);
  EXPECT_EQ(measFindNote(third->id + 1), nullptr);

  // A copy is the same note, unlinked, and outside the list: removing it
  // leaves the list alone.
  MeasureNote* copy = measCopyNote(second);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->next, nullptr);
  EXPECT_EQ(copy->id, second->id);
  EXPECT_EQ(std::memcmp(&copy->data, &second->data, sizeof(MeasureAngle)), 0);
  // The copy has the same id as second, so this shows that notes are removed by address and not by
  // id. Nor is a note outside the list freed here, which is why the copy is released separately
  // below.
  measRemoveNote(copy);
  EXPECT_EQ(notes().size(), 3u);
  FreeSafe(copy);

  // Takes the note out of the middle, so third has to be linked on to first.
  measRemoveNote(second);
  EXPECT_EQ(notes(), (std::vector<MeasureNote*>{third, first}));
  // Notes of another window, or after a window closed, never meet the old
  // ids again.
  const int32_t lastId = third->id;
  // This frees third, so its id was read beforehand. The counter behind the ids is not reset along
  // with the list.
  measFreeNotes();
  EXPECT_TRUE(notes().empty());
  MeasureNote* later = info(a, {5, 5, 0}, 1, 2, 3);
  EXPECT_GT(later->id, lastId);
}

TEST_F(NotesTest, AHeaderWhoseSizeIsNotItsKindsAddsNothing) {
  const MeasureInfo data{at({0, 0, 0}), {0, 0, 0}, 1, 2, 3};
  MeasureNote h = header(MEAS_INFO, MEAS_MODE_3D);
  // 64 bytes is the size of a distance (2 x 20 + 2 x 12), while an information note needs 20 + 12
  // + 3 x 4 = 44.
  h.size = 64;
  EXPECT_EQ(measAddNote(&h, &data), nullptr);
  // Now the size would suit an information note, but the kind is 3. The kind has to be a known one
  // as well.
  h.kind = 3;
  h.size = 44;
  EXPECT_EQ(measAddNote(&h, &data), nullptr);
  // The header is made valid again, so the missing data is the only reason left to refuse the
  // note.
  h = header(MEAS_INFO, MEAS_MODE_3D);
  EXPECT_EQ(measAddNote(&h, nullptr), nullptr);
  EXPECT_TRUE(notes().empty());

  // Without a window nothing is added, found or drawn.
  WindowRec* w = gWindow;
  // Header and data are both valid by now, so the missing window alone decides. The pointer is put
  // back at the end because TearDown() frees the notes of the current window.
  gWindow = nullptr;
  EXPECT_EQ(measAddNote(&h, &data), nullptr);
  EXPECT_EQ(measFindNearestNote(0, 0), nullptr);
  EXPECT_FALSE(measHasStaleNotes());
  // These three return nothing to compare; the test is that they come back without a window to
  // work on.
  measDrawNotes();
  measRefreshNotes();
  measFreeNotes();
  gWindow = w;
}

// ---- Refresh -----------------------------------------------------------------------------------

TEST_F(NotesTest, RefreshFollowsTheVerticesAndMarksNotesWhoseShapesAreGone) {
  // Each row builds its own shapes and notes, so the rows share only the fixture. The name is what
  // a failure shows through SCOPED_TRACE.
  struct Row {
    const char* what;
    std::function<void()> run;
  };
  const POINT3D up{0, 20, 0};
  const Row rows[] = {
      {"a moved vertex moves its point and its line end",
       [&] {
         GEN3D* a = Creer_cube(10, 10, 10, {0, 0, 0});
         GEN3D* b = Creer_cube(10, 10, 10, {50, 0, 0});
         scene({a, b});
         const POINT3D start = plus(a->rep.points[2], up), end = plus(b->rep.points[5], up);
         MeasureNote* n = distance(MEAS_MODE_3D, on(a, 2), on(b, 5), start, end);
         // The vertex moves after the note has stored its old position. The refresh finds the move
         // by comparing the two and applies the same move to the line end, while the end at b must
         // stay.
         AddSelf3D(&a->rep.points[2], {1, 2, 3});
         measRefreshNotes();
         EXPECT_EQ(n->flag, 0);
         expectAt(n->data.distance.first.point, a->rep.points[2]);
         expectAt(n->data.distance.lineStart, plus(start, {1, 2, 3}));
         expectAt(n->data.distance.second.point, b->rep.points[5]);
         expectAt(n->data.distance.lineEnd, end);
       }},
      {"a distance along U keeps its line parallel to U",
       [&] {
         GEN3D* a = Creer_cube(10, 10, 10, {0, 0, 0});
         GEN3D* b = Creer_cube(10, 10, 10, {50, 0, 0});
         scene({a, b});
         const POINT3D start = plus(a->rep.points[2], up), end = plus(b->rep.points[5], up);
         MeasureNote* n = distance(MEAS_MODE_U, on(a, 2), on(b, 5), start, end);
         AddSelf3D(&b->rep.points[5], {4, 6, 0});
         measRefreshNotes();
         // The vertex moved by (4, 6, 0). Only the 4 along U reaches the line's end; its height is
         // taken from the line's start, which keeps the line level.
         expectAt(n->data.distance.lineEnd, {end.x + 4, start.y, end.z});
       }},
      {"a distance along V keeps its line parallel to V",
       [&] {
         GEN3D* a = Creer_cube(10, 10, 10, {0, 0, 0});
         GEN3D* b = Creer_cube(10, 10, 10, {50, 0, 0});
         scene({a, b});
         const POINT3D start = plus(a->rep.points[2], up), end = plus(b->rep.points[5], up);
         MeasureNote* n = distance(MEAS_MODE_V, on(a, 2), on(b, 5), start, end);
         AddSelf3D(&b->rep.points[5], {4, 6, 0});
         measRefreshNotes();
         // The reverse of the U case: the end follows the 6 along V and takes its x from the
         // line's start, so the 4 is dropped.
         expectAt(n->data.distance.lineEnd, {start.x, end.y + 6, end.z});
       }},
      {"a shape gone from the scene makes the note stale and changes nothing",
       [&] {
         GEN3D* a = Creer_cube(10, 10, 10, {0, 0, 0});
         GEN3D* b = Creer_cube(10, 10, 10, {50, 0, 0});
         scene({a});
         // b stays out of the scene on purpose, so scene() doesn't record it. It is added here so
         // that TearDown() still frees it.
         made.push_back(b);
         MeasureNote* n = distance(MEAS_MODE_3D, on(a, 2), on(b, 5), {0, 0, 0}, {1, 1, 1});
         const MeasureDistance before = n->data.distance;
         // a is still in the scene and its vertex has moved, yet the note must not take over even
         // this half. A stale note keeps all its old data.
         AddSelf3D(&a->rep.points[2], {1, 2, 3});
         measRefreshNotes();
         EXPECT_EQ(n->flag, 1);
         EXPECT_EQ(std::memcmp(&before, &n->data.distance, sizeof before), 0);
         EXPECT_TRUE(measHasStaleNotes());
       }},
      {"an index past the shape's points makes the note stale",
       [&] {
         GEN3D* a = Creer_cube(10, 10, 10, {0, 0, 0});
         scene({a});
         // on() reads the vertex it is given, so the point is picked at 7, the cube's last, and
         // only then is its index set one too far.
         MeasurePoint past = on(a, 7);
         past.index = 8;
         MeasureNote* n = distance(MEAS_MODE_3D, on(a, 0), past, {0, 0, 0}, {1, 1, 1});
         measRefreshNotes();
         EXPECT_EQ(n->flag, 1);
       }},
      {"a point picked in empty space stays and keeps its note up to date",
       [&] {
         GEN3D* a = Creer_cube(10, 10, 10, {0, 0, 0});
         scene({a});
         // A point from at() has the date -1 and belongs to no shape. The refresh leaves it and
         // its line end alone and doesn't count it as a lost shape.
         MeasureNote* n = distance(MEAS_MODE_3D, at({-40, 0, 0}), on(a, 2), {-40, 20, 0},
                                   plus(a->rep.points[2], up));
         AddSelf3D(&a->rep.points[2], {0, 5, 0});
         measRefreshNotes();
         EXPECT_EQ(n->flag, 0);
         expectAt(n->data.distance.first.point, {-40, 0, 0});
         expectAt(n->data.distance.lineStart, {-40, 20, 0});
         expectAt(n->data.distance.second.point, a->rep.points[2]);
         EXPECT_FALSE(measHasStaleNotes());
       }},
      {"an information note on a shape that lost points goes to its last one and measures again",
       [&] {
         GEN3D* cube = Creer_cube(1, 1, 1, {20, 0, 0});
         scene({cube});
         const POINT3D picked{30, 30, 30}, label{40, 40, 0};
         // The index 9 is past the cube's eight points. A distance would go stale here, but an
         // information note is about the whole shape and can move to another of its points.
         MeasureNote* n = info({picked, int32_t(cube->keyWord), 9}, label, 0, 0, 0);
         measRefreshNotes();
         const POINT3D last = cube->rep.points[7];
         EXPECT_EQ(n->flag, 0);
         EXPECT_EQ(n->data.info.anchor.index, 7);
         expectAt(n->data.info.anchor.point, last);
         // The label moves by as much as the anchor did, from the picked point to the last vertex,
         // so the leader keeps its length and direction.
         expectAt(n->data.info.label, plus(label, Sub3D(last, picked)));
         // The note was added with zeros, so these values can only come from the refresh: six
         // faces of 1 x 1 and a volume of 1.
         EXPECT_NEAR(n->data.info.area, 6, 1e-5);
         EXPECT_NEAR(n->data.info.circumference, 0, 1e-5);
         EXPECT_NEAR(n->data.info.volume, 1, 1e-5);
         // So it shows its area and its volume.
         rasterClearLog();
         measDrawNote(n);
         std::vector<std::string> texts;
         for (const RasterCall& c : rasterCalls(RC_TEXTOUT)) texts.push_back(c.text);
         EXPECT_EQ(texts, (std::vector<std::string>{"Area: 6", "Volume: 1"}));
       }},
      {"an information note on a curve is stale",
       [&] {
         GEN3D* c = polyline({{0, 0, 0}, {5, 0, 0}});
         scene({c});
         // The shape is in the scene and the index is valid, so it is the kind of shape that makes
         // this note stale.
         MeasureNote* n = info(on(c, 1), {5, 5, 0}, 5, 5, 0);
         measRefreshNotes();
         EXPECT_EQ(n->flag, 1);
       }},
      {"an angle follows its vertices and keeps its arc ends along the arms",
       [&] {
         GEN3D* t = triangle({0, 0, 0}, {10, 0, 0}, {0, 10, 0});
         scene({t});
         MeasureNote* n = angle(on(t, 1), on(t, 0), on(t, 2), {4, 0, 0}, {0, 5, 0});
         // Apex and arms all change. The arc ends were at 4/10 and 5/10 of their arms, which are
         // now 20 and 30 long: 2 + 0.4 x 20 = 10 and 2 + 0.5 x 30 = 17.
         t->rep.points[0] = {2, 2, 0};
         t->rep.points[1] = {22, 2, 0};
         t->rep.points[2] = {2, 32, 0};
         measRefreshNotes();
         EXPECT_EQ(n->flag, 0);
         expectAt(n->data.angle.apex.point, {2, 2, 0});
         expectAt(n->data.angle.first.point, {22, 2, 0});
         expectAt(n->data.angle.arcStart, {10, 2, 0});  // 0.4 of the first arm
         expectAt(n->data.angle.arcEnd, {2, 17, 0});    // 0.5 of the second
       }},
      {"an arm whose end is on the apex keeps its arc end",
       [&] {
         GEN3D* t = triangle({0, 0, 0}, {10, 0, 0}, {0, 10, 0});
         scene({t});
         // The first arm has no length, so there is no share of it to keep and its arc end stays.
         // The second is worked out as usual: half of 20 is 10.
         MeasureNote* n = angle(on(t, 0), on(t, 0), on(t, 2), {3, 1, 0}, {0, 5, 0});
         t->rep.points[2] = {0, 20, 0};
         measRefreshNotes();
         EXPECT_EQ(n->flag, 0);
         expectAt(n->data.angle.arcStart, {3, 1, 0});
         expectAt(n->data.angle.arcEnd, {0, 10, 0});
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.run();
    // Without this a stale note from one row would still be there in a later row that expects
    // measHasStaleNotes() to be false. The shapes stay until TearDown().
    measFreeNotes();
  }
}

TEST_F(NotesTest, TheStaleNotesAreGivenTogether) {
  GEN3D* a = Creer_cube(10, 10, 10, {0, 0, 0});
  scene({a});
  EXPECT_EQ(measGetStaleNotes(), nullptr);
  MeasurePoint gone = on(a, 1);
  // The scene holds only a, so a date that is not a's key matches no shape.
  gone.date = int32_t(a->keyWord + 1000);
  MeasureNote* stale1 = distance(MEAS_MODE_3D, gone, on(a, 2), {0, 0, 0}, {1, 0, 0});
  // A note in good order between the two stale ones, to show that it is left out.
  distance(MEAS_MODE_3D, on(a, 1), on(a, 2), {0, 0, 0}, {1, 0, 0});
  MeasureNote* stale2 = angle(on(a, 1), gone, on(a, 3), {0, 0, 0}, {1, 0, 0});
  measRefreshNotes();
  MeasureNote** stale = measGetStaleNotes();
  ASSERT_EQ(arraySize(reinterpret_cast<void**>(stale)), 2);
  // The stale notes come in the list's order, newest first.
  EXPECT_EQ(stale[0], stale2);
  EXPECT_EQ(stale[1], stale1);
  // The array belongs to the caller, but the notes in it still belong to the window. Left unfreed,
  // it would fail the block count in TearDown().
  arrayFreeArray(reinterpret_cast<void**>(stale));
}

// ---- The nearest note ----------------------------------------------------------------------------

TEST_F(NotesTest, TheNearestNoteIsTheNewerOfEqualsAndHasNoDistanceLimit) {
  EXPECT_EQ(measFindNearestNote(100, 75), nullptr);
  // Pixels: (100 + x, 75 - y). The older note's line end and the newer
  // note's label are both 10 pixels from (150, 75).
  MeasureNote* older =
      distance(MEAS_MODE_3D, at({-50, -50, 0}), at({-40, -50, 0}), {-50, -40, 0}, {40, 0, 0});
  MeasureNote* newer = info(at({-60, 60, 0}), {60, 0, 0}, 1, 0, 0);
  MeasureNote* arc = angle(at({0, 0, 0}), at({0, 0, 0}), at({0, 0, 0}), {-90, 70, 0}, {-80, 70, 0});
  // The older line's end is at (140, 75) and the newer label at (160, 75). On a tie the note met
  // first in the newest-first list is kept.
  EXPECT_EQ(measFindNearestNote(150, 75), newer);
  // Nine pixels to the left the tie is broken: 1 pixel to the older note's line end against 19 to
  // the newer note's label.
  EXPECT_EQ(measFindNearestNote(141, 75), older);
  // The arc's ends are at (10, 5) and (20, 5), so the mouse is 5 pixels from the second, while the
  // three points measured all lie at (100, 75).
  EXPECT_EQ(measFindNearestNote(20, 10), arc) << "its arc ends are its handles";
  EXPECT_EQ(measFindNearestNote(-5000, -5000), arc) << "however far";
}

}  // namespace
