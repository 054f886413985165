// Scene files written and read back: every kind of shape, field by field;
// the window's units, view, origin, scale and notes; the working plane.
#include <functional>

#include "geomkern/gk_group.h"
#include "geomkern/gk_nurbs_shape.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_workplane.h"
#include "scene_fixture.h"
#include "support/testnurbs.h"

namespace {

// A curve of points in a row, open or closed.
GEN3D* testPolyline(bool open) {
  // The status word carries the kind and the shown bit, plus the open bit only when asked. These
  // are among the bits kKeptBits masks, so expectSameShape sees a lost or added open bit.
  GEN3D* s = Init_GEN3D(GK_KIND_CURVE | GK_ST_SHOWN | (open ? uint32_t(GK_ST_OPEN) : 0u), nullptr);
  REP3D& r = s->rep;
  r.nPoints = 4;
  r.points = static_cast<POINT3D*>(Alloc(4, sizeof(POINT3D)));
  // Thirds such as 1/3 and 4/3 have no exact float, so a comparison with tolerance 0 shows whether
  // the file keeps the very same float bits.
  for (int i = 0; i < 4; i++) r.points[i] = {float(i), float(i * i) / 3, -2};
  r.nEdges = open ? 3 : 4;
  r.edges = static_cast<int32_t*>(Alloc(size_t(2 * r.nEdges), sizeof(int32_t)));
  // An open row of 4 points has edges 0-1, 1-2 and 2-3. Closed, i = 3 adds a fourth, whose end is
  // (3 + 1) % 4 = 0, back to the first point.
  for (int i = 0; i < r.nEdges; i++) r.edges[2 * i] = i, r.edges[2 * i + 1] = (i + 1) % 4;
  return s;
}

// A triangle of that smoothing level carrying per-edge bytes (3 an edge
// while smoothed, 2 otherwise).
GEN3D* smoothedTriangle(int32_t level) {
  GEN3D* s = testTriangle(5);
  s->rep.level = level;
  // Level 2 gives 9 bytes for the 3 edges and level 0 gives 6. Level -1 also gets 9 here, though
  // expectSameShape wants none back: the case checks that they are dropped.
  const size_t n = level != 0 ? 3 : 2;
  s->rep.edgeBytes = static_cast<uint8_t*>(Alloc(3 * n, 1));
  for (size_t i = 0; i < 3 * n; i++) s->rep.edgeBytes[i] = uint8_t(1 + i % 3);
  return s;
}

// Wraps one triangle in depth groups, each having the previous one as its sole member. A depth of
// 0 gives back the bare triangle.
GEN3D* nestedGroup(int depth) {
  GEN3D* g = testTriangle(1);
  for (int i = 0; i < depth; i++) {
    GEN3D** members = arrayAddEntry(static_cast<GEN3D**>(nullptr), g);
    GEN3D* outer = Group_GEN3D(members);
    arrayFreeArray(members);
    // Only outer is carried into the next turn. The list and g are freed as soon as the group is
    // made, so the loop relies on the group needing neither of them afterwards.
    Free_GEN3D(g);
    g = outer;
  }
  return g;
}

GEN3D* testLight() {
  GEN3D* s = New_SPOT3D(GK_LIGHT_SPOT);
  SPOT3D& l = s->light;
  l.position = {100, 200, 300};
  l.aim = {1, 2, 3};
  l.aperture = {10, 2, 3};
  l.quality = 7;
  l.intensity = 0.75f;
  l.colour[0] = 0.1f, l.colour[1] = 0.2f, l.colour[2] = 0.3f;
  // Not compared with what comes back: expectSameShape wants shadow to be 1 in a light that was
  // read, whatever the source held. Writing 0 here makes that visible.
  l.shadow = 0;
  return s;
}

GEN3D* testCamera() {
  GEN3D* s = New_CAMERA3D();
  // expectSameShape checks just the three points of a camera; the trailing zeros are not compared.
  s->camera = {{0, 300, 1200}, {0, 0, 0}, {40, 0, 0}, 0, 0, 0};
  return s;
}

// A triangle with its own colour, a 19-character name, a frame, a section
// size, a range word and a key word, and an opaque stamp.
GEN3D* dressedTriangle() {
  GEN3D* s = testTriangle(2);
  s->ownColour = 1;
  s->red = 200, s->green = 10, s->blue = 0;
  // 19 characters and the terminator fill 20 bytes, so a name cut short by even one character
  // shows in the comparison.
  std::strcpy(s->name, "nineteen characters");
  const POINT3D frame[5] = {{1, 2, 3}, {4, 2, 3}, {1, 5, 3}, {1, 2, 6}, {2, 2, 2}};
  std::memcpy(s->frame, frame, sizeof frame);
  s->sectionSize = 3;
  s->rep.range = 12;
  s->keyWord = 4242;
  const char bytes[] = "\x01\x02\x00\x00little-endian";
  // sizeof counts the zeros inside and the terminator: 4 + 13 + 1 = 18 bytes. The comparison goes
  // by length, so bytes lost after the first zero would be noticed.
  stampInsert(s, gkFourCC("anim"), gkFourCC("samp"), bytes, sizeof bytes);
  return s;
}

GEN3D* nurbsCurve(bool closed) {
  if (closed) return NURBS_to_REP3D_2(testCircle(50, {0, 0, 0}), 5);
  const std::vector<POINT3D> control = {{0, 0, 0}, {10, 20, 0}, {30, 20, 5}, {40, 0, 0}, {60, -5, 0}};
  // The weights 0.7 and 1.3 change when rounded to float, which is why expectSameShape compares
  // the doubles read with double(float(x)) and not with the originals.
  return NURBS_to_REP3D_2(testCurve(3, control, {1, 0.7, 1.3, 1, 1}, testClampedKnots(5, 3, 0, 1)), 4);
}

GEN3D* nurbsPatch() {
  std::vector<POINT3D> control;
  // Row by row, the column running fastest: control point (i, j) is at index 4 * i + j, 12 in all.
  // This must agree with the 3 rows and 4 columns given to testPatch.
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 4; j++) control.push_back({float(j * 10), float((i + j) % 2), float(i * 10)});
  Patch_NURBS* p = testPatch(2, 2, 3, 4, control, {}, testClampedKnots(3, 2, 0, 1), testClampedKnots(4, 2, 0, 0.3));
  return PATCH_NURBS_to_REP3D_2(p, 3, 2);
}

// Writes the shapes and reads them back; the reader's shapes.
std::vector<GEN3D*> roundTrip(SceneTest* t, const std::vector<GEN3D*>& shapes) {
  std::vector<GEN3D*> in = shapes;
  // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning void.
  // After a failed write the read below still runs.
  EXPECT_TRUE(scnWriteFile(in.data(), int32_t(in.size()), t->pathOf("scene.x").c_str(), 0));
  GEN3D** read = scnReadFile(t->pathOf("scene.x").c_str());
  std::vector<GEN3D*> out(read, read + arraySize(read));
  // Only the array goes; the shapes pass to the caller, who must free them.
  arrayFreeArray(read);
  return out;
}

bool hasSubBlock(const std::string& bytes, const char* type) {
  // A plain search of the whole file, so a sub-block nested inside a group counts too. The type
  // must have its four characters, trailing space included, as in "ref ".
  return bytes.find(std::string("blok") + type) != std::string::npos;
}

class SceneRoundTrip : public SceneTest {};

TEST_F(SceneRoundTrip, EveryKindOfShapeComesBackFieldByField) {
  struct Case {
    const char* name;
    std::function<GEN3D*()> make;
    std::vector<const char*> blocks;     // sub-blocks the file must hold
    std::vector<const char*> noBlocks;   // and must not
  } cases[] = {
      {"facet shape", [] { return testTriangle(0); }, {"geom", "name", "matx"}, {"colr", "info", "nurb"}},
      {"open curve", [] { return testPolyline(true); }, {"geom"}, {}},
      {"closed curve", [] { return testPolyline(false); }, {"geom"}, {}},
      {"group 8 deep", [] { return nestedGroup(8); }, {"grup"}, {}},
      {"light", testLight, {"spot"}, {"geom"}},
      {"camera", testCamera, {"came"}, {"geom"}},
      {"NURBS curve", [] { return nurbsCurve(false); }, {"nurb"}, {}},
      {"closed NURBS curve", [] { return nurbsCurve(true); }, {"nurb"}, {}},
      {"NURBS patch", nurbsPatch, {"nurb"}, {}},
      {"smoothing 2", [] { return smoothedTriangle(2); }, {"smoo"}, {"cass"}},
      {"smoothing 0", [] { return smoothedTriangle(0); }, {"cass"}, {"smoo"}},
      {"smoothing -1", [] { return smoothedTriangle(-1); }, {}, {"smoo", "cass"}},
      {"colour, name, frame, words, stamp", dressedTriangle, {"colr", "info"}, {"ref "}},
  };
  for (const Case& c : cases) {
    GEN3D* shape = c.make();
    ASSERT_TRUE(shape) << c.name;
    // Taken once the source shape exists, so the shape stands in both counts and any difference
    // comes from the read.
    const LiveCounts before;
    std::vector<GEN3D*> read = roundTrip(this, {shape});
    ASSERT_EQ(read.size(), 1u) << c.name;
    expectSameShape(shape, read[0], 0, c.name);
    const std::string bytes = bytesOf();
    for (const char* b : c.blocks) EXPECT_TRUE(hasSubBlock(bytes, b)) << c.name << ": " << b;
    for (const char* b : c.noBlocks) EXPECT_FALSE(hasSubBlock(bytes, b)) << c.name << ": " << b;
    freeAll(read);
    evtFlushQueue();  // the refresh the file's view asked for
    EXPECT_TRUE(LiveCounts() == before) << c.name << ": something read was left";
    Free_GEN3D(shape);
  }
}

TEST_F(SceneRoundTrip, ASharedStampIsWrittenOnceAndComesBackShared) {
  GEN3D* a = testTriangle(0);
  GEN3D* b = testTriangle(3);
  const char key[] = "key frame bytes";
  stampInsert(a, gkFourCC("keys"), 1, key, sizeof key);
  // Gives b the very record found on a instead of inserting equal bytes, which is what makes the
  // stamp shared.
  stampSet(b, stampFind(a, gkFourCC("keys"), 1));
  std::vector<GEN3D*> read = roundTrip(this, {a, b});
  ASSERT_EQ(read.size(), 2u);
  const std::string bytes = bytesOf();
  const size_t info = bytes.find("blokinfo");
  ASSERT_NE(info, std::string::npos);
  // The search restarts one byte past the first hit, so it can only find a second block.
  EXPECT_EQ(bytes.find("blokinfo", info + 1), std::string::npos) << "one 'info'";
  EXPECT_TRUE(hasSubBlock(bytes, "ref "));
  STAMP* first = stampFind(read[0], gkFourCC("keys"), 1);
  ASSERT_TRUE(first);
  // Compares pointers: two records with equal bytes would fail.
  EXPECT_EQ(first, stampFind(read[1], gkFourCC("keys"), 1)) << "one record for both";
  EXPECT_EQ(std::string(reinterpret_cast<char*>(first->data), size_t(first->length)), std::string(key, sizeof key));
  freeAll(read);
  Free_GEN3D(a);
  Free_GEN3D(b);
}

TEST_F(SceneRoundTrip, TheWindowsUnitsViewOriginAndNotesComeBack) {
  // SetUp bound the kernel's units to this array, so assigning here changes the units in force.
  // All three differ from the fixture's.
  units_[0] = UNIT_INCH, units_[1] = UNIT_FOOT, units_[2] = UNIT_GRAD;
  GET_VIEW()->eye = {-300, 40, 700};
  GET_VIEW()->target = {5, 6, 7};
  Init_view();
  window_.origin = {1, -2, 3};
  window_.scale = 2.5f;
  // One note of each kind, added oldest first so the list reads info,
  // angle, distance.
  const MeasurePoint p1{{1, 2, 3}, 77, 4}, p2{{4, 5, 6}, -1, 0}, p3{{7, 8, 9}, 78, 2};
  const MeasureDistance dist{p1, p2, {0, 1, 0}, {3, 1, 0}};
  const MeasureAngle angle{p1, p2, p3, {1, 1, 1}, {2, 2, 2}};
  const MeasureInfo info{p3, {9, 9, 9}, 12.5f, 4, 0};
  MeasureNote h{};
  // The first field is the size of the data that follows the header, and it must match the
  // structure passed. An angle has one measured point more than a distance: 84 - 64 = 20 bytes.
  h = {64, MEAS_DISTANCE, 0, 5, 1, 0, nullptr, 0};
  measAddNote(&h, &dist);
  h = {84, MEAS_ANGLE, 2, 4, 0, 0, nullptr, 0};
  measAddNote(&h, &angle);
  h = {44, MEAS_INFO, 2, 6, 1, 0, nullptr, 0};
  measAddNote(&h, &info);
  const WindowSettings saved = settings();
  GEN3D* shape = testTriangle(0);
  ASSERT_TRUE(scnWriteFile(&shape, 1, file().c_str(), 0));

  // Another window state, then the file read over it.
  freeNotes();
  // Every setting is moved away from its saved value, so a match after the read can only come from
  // the file.
  units_[0] = UNIT_CM, units_[1] = UNIT_WORLD, units_[2] = UNIT_DEGREE;
  GET_VIEW()->eye = {0, 0, 100};
  GET_VIEW()->target = {0, 0, 0};
  window_.origin = {0, 0, 0};
  window_.scale = 1;
  GEN3D** read = scnReadFile(file().c_str());
  ASSERT_EQ(arraySize(read), 1);
  const WindowSettings now = settings();
  // Compared field by field and not with ==, which would also compare the note ids, and those are
  // new after a read.
  EXPECT_EQ(std::memcmp(now.units, saved.units, sizeof now.units), 0);
  expectNear(now.eye, saved.eye, 0, "eye");
  expectNear(now.target, saved.target, 0, "target");
  expectNear(now.origin, saved.origin, 0, "origin");
  EXPECT_EQ(now.scale, 2.5f);
  // The file holds them newest first; each read goes to the head: the list
  // comes back reversed, with new ids.
  const MeasureNote* n = window_.measureNotes;
  struct Expected {
    int32_t kind, mode, plane;
    uint8_t front;
    const void* data;
    size_t size;
  } expected[] = {{MEAS_DISTANCE, 0, 5, 1, &dist, 64}, {MEAS_ANGLE, 2, 4, 0, &angle, 84}, {MEAS_INFO, 2, 6, 1, &info, 44}};
  for (const Expected& e : expected) {
    ASSERT_TRUE(n);
    EXPECT_EQ(n->kind, e.kind);
    EXPECT_EQ(n->size, int32_t(e.size));
    EXPECT_EQ(n->mode, e.mode);
    EXPECT_EQ(n->plane, e.plane);
    EXPECT_EQ(n->front, e.front);
    EXPECT_EQ(n->flag, 0);
    EXPECT_GT(n->id, 3) << "a new id";
    EXPECT_EQ(std::memcmp(measNoteData(n), e.data, e.size), 0) << "kind " << e.kind;
    n = n->next;
  }
  // The list must end after three notes.
  EXPECT_FALSE(n);
  Free_Array_GEN3D(read);
  Free_GEN3D(shape);
}

TEST_F(SceneRoundTrip, WithTheWorkingPlaneOnASaveMovesNoShapeAndAReadGivesThemBack) {
  window_.workPlaneOn = 1;
  // Of unit length: 0.36 + 0.64 = 1.
  window_.workPlaneNormal = {0.6f, 0.8f, 0};
  window_.workPlaneCentre = {5, -3, 2};
  window_.workPlaneAxis = {0, 10, 0};
  std::vector<GEN3D*> shapes = {dressedTriangle(), nestedGroup(2), testLight(), nurbsPatch()};
  std::vector<std::vector<POINT3D>> pointsBefore;
  for (GEN3D* s : shapes) {
    std::vector<POINT3D> p(s->rep.points, s->rep.points + s->rep.nPoints);
    pointsBefore.push_back(p);
  }
  // The plane is on for both the write and the read, so the two moves should cancel but for float
  // rounding; hence the tolerance of 1e-4 below.
  std::vector<GEN3D*> read = roundTrip(this, shapes);
  ASSERT_EQ(read.size(), shapes.size());
  for (size_t i = 0; i < shapes.size(); i++) {
    const REP3D& r = shapes[i]->rep;
    EXPECT_EQ(std::memcmp(r.points, pointsBefore[i].data(), pointsBefore[i].size() * sizeof(POINT3D)), 0)
        << "the live shape " << i << " did not move";
    expectSameShape(shapes[i], read[i], 1e-4f, "shape " + std::to_string(i));
  }
  // The file holds the shapes out of the plane's frame.
  window_.workPlaneOn = 0;
  GEN3D** plain = scnReadFile(file().c_str());
  ASSERT_EQ(arraySize(plain), 4);
  // A copy is moved, because plain[0] is needed below as the file gave it.
  GEN3D* back = Copy_GEN3D(plain[0]);
  Orienter_forme_PlanW(back);
  expectSameShape(shapes[0], back, 1e-4f, "the file's triangle moved into the plane");
  // Without this, a save and a read that both ignored the plane would pass the loop above. The x
  // and y differences of the first point must add up to more than 1, far beyond rounding.
  EXPECT_GT(std::fabs(plain[0]->rep.points[0].x - shapes[0]->rep.points[0].x) +
                std::fabs(plain[0]->rep.points[0].y - shapes[0]->rep.points[0].y),
            1.0f);
  Free_GEN3D(back);
  Free_Array_GEN3D(plain);
  freeAll(read);
  freeAll(shapes);
}

}  // namespace
