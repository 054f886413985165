// Scene files byte by byte: the writer's bytes against a table made from
// the format's offsets, files made by hand that read whole, and damaged or
// hostile files, which keep the shapes read whole before the damage and
// change nothing else.
#include <functional>

#include "core/ctxtmgr.h"
#include "core/protocol.h"
#include "geomkern/gk_msg.h"
#include "scene_fixture.h"

namespace {

// Turns each pair of hex digits into one byte, so "4F52" gives the two characters 'O' and 'R'. The
// loop condition looks one digit ahead, so an odd last digit is dropped; std::stoi throws on a
// pair that does not start with a hex digit.
std::string unhex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class SceneBytes : public SceneTest {};

// ---- The writer's bytes ------------------------------------------------------------------

TEST_F(SceneBytes, AOneTriangleSceneIsExactlyTheFormatsBytes) {
  // The values are chosen to be told apart in the bytes: the eye's 100 and 200 come out as
  // 42C80000 and 43480000, and the origin's 1, 2, 3 as three different words.
  units_[0] = UNIT_MM, units_[1] = UNIT_WORLD, units_[2] = UNIT_DEGREE;
  GET_VIEW()->eye = {0, 100, 200};
  GET_VIEW()->target = {0, 0, 0};
  window_.origin = {1, 2, 3};
  window_.scale = 2;
  GEN3D* s = testTriangle(0);
  s->keyWord = 7;
  std::strcpy(s->name, "tri");
  // Five points of three 4-byte floats make the 60 bytes of the 'matx' block, in this order.
  const POINT3D frame[5] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  std::memcpy(s->frame, frame, sizeof frame);

  // A block's length counts what follows its 12-byte head. The 'geom' head stands at 20, its
  // payload runs from 32 over 127 bytes, and 'name' starts at 159. The 'SHAP' payload runs from 20
  // to 267, which is 247 bytes, with the closing 'eof ' counted in.
  struct Row {
    int offset;
    const char* hex;  // field by field
  } rows[] = {
      {0, "4F524C4E" "00000001"},                          // 'ORLN', version 1
      {8, "424C4F4B" "53484150" "000000F7"},               // 'BLOK' 'SHAP', 247 bytes
      {20, "626C6F6B" "67656F6D" "0000007F"},              // 'blok' 'geom', 39 + 48 + 24 + 16
      {32, "000001"},                                      // not open, not a curve, shown
      {35, "00000003" "00000003" "00000001" "00000004"},   // points, edges, faces, face words
      {51, "00000000" "00000000"},                         // no sub-mesh, word 0
      {59, "00000000" "00000000" "00000007"},              // level 0.0, range 0.0, key word 7
      {71, "00000000" "00000000" "00000000" "00000000"},   // (0, 0, 0), 0
      {87, "3F800000" "00000000" "00000000" "00000000"},   // (1, 0, 0), 0
      {103, "00000000" "3F800000" "00000000" "00000000"},  // (0, 1, 0), 0
      {119, "00000000" "00000001" "00000001" "00000002" "00000002" "00000000"},  // edges
      {143, "00000003" "00000000" "00000001" "00000002"},  // the face: 3 corners 0 1 2
      {159, "626C6F6B" "6E616D65" "00000014"},             // 'blok' 'name', 20
      {171, "74726900" "00000000000000000000000000000000"},  // "tri"
      {191, "626C6F6B" "6D617478" "0000003C"},             // 'blok' 'matx', 60
      {203, "000000000000000000000000" "3F8000000000000000000000" "000000003F80000000000000"
            "00000000000000003F800000" "3F8000003F8000003F800000"},  // the frame
      {263, "656F6620"},                                   // 'eof '
      {267, "424C4F4B" "554E4954" "0000000C"},             // 'BLOK' 'UNIT', 12
      {279, "00000003" "00000000" "00000000"},             // mm, world, degrees
      {291, "424C4F4B" "56494557" "00000018"},             // 'BLOK' 'VIEW', 24
      {303, "0000000042C8000043480000" "000000000000000000000000"},  // eye, target
      {327, "424C4F4B" "4F524947" "00000010"},             // 'BLOK' 'ORIG', 16
      {339, "3F80000040000000" "40400000" "40000000"},     // origin (1, 2, 3), scale 2
      {355, "454F4620"},                                   // 'EOF '
  };
  // The rows are strung together, and each stated offset must equal the bytes gathered so far. A
  // row with a digit pair too many or too few therefore stops the test at the row after it, before
  // the writer is blamed for it.
  std::string expected;
  for (const Row& r : rows) {
    ASSERT_EQ(int(expected.size()), r.offset) << "the table's own offsets";
    expected += unhex(r.hex);
  }
  ASSERT_TRUE(scnWriteFile(&s, 1, file().c_str(), 0));
  const std::string bytes = bytesOf();
  // The sizes must agree before the loop, which indexes both strings by the length of one.
  ASSERT_EQ(bytes.size(), expected.size());
  for (size_t i = 0; i < bytes.size(); i++)
    ASSERT_EQ(uint8_t(bytes[i]), uint8_t(expected[i])) << "offset " << i;
  Free_GEN3D(s);
}

// ---- Files that read whole ----------------------------------------------------------------

TEST_F(SceneBytes, OnlyTheHeaderAndTheEndGiveNoShapeAndChangeNothing) {
  // Settings and live counts are taken before the read, so that the comparisons below show what
  // the read itself changed or left behind.
  const WindowSettings before = settings();
  const LiveCounts live;
  ScnReadResult result;
  // Twelve bytes are the whole file: 'ORLN' and the version make eight, 'EOF ' the other four. The
  // temporary string lives until the call returns, so the pointer holds for the read.
  GEN3D** shapes = scnReadBytes(sceneFile("").data(), 12, &result);
  EXPECT_EQ(shapes, nullptr);
  EXPECT_EQ(result, SCN_READ_WHOLE);
  EXPECT_TRUE(settings() == before);
  // The event queue is emptied before counting, so that an event still waiting is not taken for
  // something left behind.
  evtFlushQueue();
  EXPECT_TRUE(LiveCounts() == live);
}

// Each case is a file that must read whole although part of it is of no use to the reader. The
// expected shape count shows that the reader found its place again after that part: a wrong step
// over it would lose the triangle that follows, or the rest of the shape. A 'colr' of "abcde"
// leaves blue at 'c', the third byte, and the two bytes after it are passed over.
TEST_F(SceneBytes, BlocksItHasNoUseForArePassedOverWhole) {
  const std::string tri = sub("geom", geomPayload(triangleSpec()));
  // A complete light: three points, type 2, a word 5, a float and one more point. The 'smoo' case
  // reads the type back to show that the junk after it did no harm.
  const std::string light = sub("spot", Be().pt(0, 0, 0).pt(1, 1, 1).pt(2, 2, 2).i32(2).i32(5).f32(1).pt(1, 1, 1).b);
  struct Case {
    const char* name;
    std::string file;
    size_t shapes;
    // May be null where the count says enough. It may index the first shape without asking,
    // because the count is asserted before it runs.
    std::function<void(const std::vector<GEN3D*>&)> check;
  } cases[] = {
      {"version 2", sceneFile(triangleShap(), 2), 1, nullptr},
      {"an unknown block between two shapes",
       sceneFile(triangleShap() + block("BLOK", "WHAT", "12345") + triangleShap()), 2, nullptr},
      {"an empty shape block", sceneFile(block("BLOK", "SHAP", "") + triangleShap()), 1, nullptr},
      {"a shape list that makes no shape", sceneFile(shapBlock(sub("colr", "abc")) + triangleShap()), 1,
       [](const std::vector<GEN3D*>& s) { EXPECT_FALSE(s[0]->ownColour); }},
      {"a group of no member", sceneFile(shapBlock(sub("grup", Be().i32(0).b) + sub("name", std::string(20, 'g')))), 0,
       nullptr},
      {"'colr' before the shape", sceneFile(shapBlock(sub("colr", "abc") + tri)), 1,
       [](const std::vector<GEN3D*>& s) { EXPECT_FALSE(s[0]->ownColour); }},
      {"a second 'geom'", sceneFile(shapBlock(tri + sub("geom", "junk"))), 1,
       [](const std::vector<GEN3D*>& s) { EXPECT_EQ(s[0]->rep.nPoints, 3); }},
      {"'nurb' and 'matx' in a group",
       sceneFile(shapBlock(sub("grup", Be().i32(1).raw(shapeList(tri)).b) + sub("nurb", "x") + sub("matx", "y"))), 1,
       [](const std::vector<GEN3D*>& s) { EXPECT_TRUE(s[0]->status & GK_KIND_GROUP); }},
      {"'smoo' for a light", sceneFile(shapBlock(light + sub("smoo", "zzz"))), 1,
       [](const std::vector<GEN3D*>& s) { EXPECT_EQ(s[0]->light.type, 2); }},
      {"an unknown sub-block", sceneFile(shapBlock(tri + sub("wxyz", "payload"))), 1, nullptr},
      {"a 'colr' longer than its three bytes", sceneFile(shapBlock(tri + sub("colr", "abcde"))), 1,
       [](const std::vector<GEN3D*>& s) { EXPECT_EQ(s[0]->blue, 'c'); }},
      {"a 'ref ' naming no 'info'", sceneFile(shapBlock(tri + sub("ref ", Be().i32(20).b))), 1,
       [](const std::vector<GEN3D*>& s) { EXPECT_FALSE(s[0]->stamps); }},
      {"an empty 'info'", sceneFile(shapBlock(tri + sub("info", Be().tag("anim").tag("init").i32(0).b))), 1,
       [](const std::vector<GEN3D*>& s) { EXPECT_FALSE(s[0]->stamps); }},
      {"a note of another kind", sceneFile(triangleShap() + block("BLOK", "MEAS", Be().i32(7).i32(0).i32(4).i32(0).b)),
       1, [this](const std::vector<GEN3D*>&) { EXPECT_FALSE(window_.measureNotes); }},
  };
  for (const Case& c : cases) {
    const LiveCounts live;
    ScnReadResult result;
    std::vector<GEN3D*> shapes = readBytes(c.file, &result);
    EXPECT_EQ(result, SCN_READ_WHOLE) << c.name;
    // This has to stop the test on a wrong count, since the check below indexes the list.
    ASSERT_EQ(shapes.size(), c.shapes) << c.name;
    if (c.check) c.check(shapes);
    // The shapes read belong to the test and are freed before the counts are compared; otherwise
    // they would show as left behind.
    freeAll(shapes);
    evtFlushQueue();
    EXPECT_TRUE(LiveCounts() == live) << c.name;
  }
}

// ---- Damaged and hostile files ------------------------------------------------------------

std::string withGeom(const std::function<void(GeomSpec*)>& change, const std::string& after = "") {
  // Starts from the triangle that reads whole and lets the caller spoil it, so that a case is
  // refused for the reason in its name and not for some other flaw.
  GeomSpec g = triangleSpec();
  change(&g);
  return shapBlock(sub("geom", geomPayload(g)) + after);
}

std::string nested(int depth, const std::string& inner) {
  // The list is built from the inside out: the innermost holds the shape itself, and each turn
  // wraps it in a 'grup' that states one member. A depth of 9 gives nine groups around the
  // triangle. The result is already a shape list, so it goes into the 'SHAP' block as it is.
  std::string list = shapeList(inner);
  for (int i = 0; i < depth; i++) list = shapeList(sub("grup", Be().i32(1).raw(list).b));
  return block("BLOK", "SHAP", list);
}

// A curve shape's 'nurb': degree 1, two control points.
std::string curveNurb(int32_t degree, int32_t nControl, int32_t nKnots, std::vector<float> knots) {
  // The stated knot count and the knots given are separate arguments, so a case can choose which
  // rule it breaks. A curve needs degree + control points + 1 knots: for degree 1 and two points
  // that is 4, so the case with 5 stated and 5 given breaks only this rule. The degree 0 case
  // gives the matching 0 + 2 + 1 = 3 knots, which leaves the degree as its only flaw.
  Be b;
  b.i32(degree).i32(nControl).i32(nKnots);
  for (float k : knots) b.f32(k);
  for (int i = 0; i < nControl; i++) b.f32(1);
  for (int i = 0; i < nControl; i++) b.pt(float(i), 0, 0);
  // One zero point for each knot actually given, whatever count was stated above.
  for (size_t i = 0; i < knots.size(); i++) b.pt(0, 0, 0);
  return sub("nurb", b.b);
}
// The curve flag goes with the three-number head that curveNurb writes. The patch case follows a
// plain triangle instead and has six numbers, two for each of degree, points and knots.
std::string curveGeom() {
  GeomSpec g = triangleSpec();
  g.curve = 1;
  return sub("geom", geomPayload(g));
}

// Each damaged block stands between a good triangle and more good blocks. The reader must keep the
// first triangle, stop at the damage and take nothing after it: one shape, not two, and a window
// as it was. The counts are often chosen to overflow: 2^16 x 2^16 patch points make 2^32, which is
// 0 in 32 bits, so a product checked in 32 bits would pass.
TEST_F(SceneBytes, ADamagedFileKeepsTheShapesBeforeTheDamageAndChangesNothingElse) {
  const std::string tri = sub("geom", geomPayload(triangleSpec()));
  // Three points and nothing more: by itself it is the light cut short, and with the type and the
  // rest added it is the light of type 9.
  const std::string lightHead = Be().pt(0, 0, 0).pt(1, 1, 1).pt(2, 2, 2).b;
  struct Case {
    const char* name;
    std::string block;  // after one good triangle
  } cases[] = {
      {"more points than the block holds", withGeom([](GeomSpec* g) { g->nPoints = 1000; })},
      {"a point count of 2^30", withGeom([](GeomSpec* g) { g->nPoints = 1 << 30; })},
      {"a negative point count", withGeom([](GeomSpec* g) { g->nPoints = -1; })},
      {"more edges than the block holds", withGeom([](GeomSpec* g) { g->nEdges = 100; })},
      {"negative face words", withGeom([](GeomSpec* g) { g->faceWords = -4; })},
      {"a negative face count", withGeom([](GeomSpec* g) { g->nFaces = -1; })},
      {"an edge past the points", withGeom([](GeomSpec* g) { g->edges[3] = 3; })},
      {"a negative edge index", withGeom([](GeomSpec* g) { g->edges[0] = -1; })},
      {"a corner past the points", withGeom([](GeomSpec* g) { g->faces[3] = 3; })},
      {"a face past the face words", withGeom([](GeomSpec* g) { g->faces[0] = 5; })},
      {"more faces than the words hold", withGeom([](GeomSpec* g) { g->nFaces = 2; })},
      {"a face of no corner", withGeom([](GeomSpec* g) { g->nFaces = 2, g->faces.insert(g->faces.begin(), 0); })},
      {"face words left over", withGeom([](GeomSpec* g) { g->faces.push_back(0); })},
      {"a level no integer holds", withGeom([](GeomSpec* g) { g->level = NAN; })},
      {"a range word of 1e10", withGeom([](GeomSpec* g) { g->range = 1e10f; })},
      {"sub-meshes combined", withGeom([](GeomSpec* g) { g->subMeshes = 1; })},
      {"groups 9 deep", nested(9, tri)},
      {"a group counting more members than its bytes", shapBlock(sub("grup", Be().i32(100).raw(shapeList(tri)).b))},
      {"a negative group count", shapBlock(sub("grup", Be().i32(-1).b))},
      {"a group member without its end", shapBlock(sub("grup", Be().i32(1).raw(tri).b))},
      {"NURBS knots going down", shapBlock(curveGeom() + curveNurb(1, 2, 4, {0, 0, 1, 0.5f}))},
      {"a NURBS of the wrong knot count", shapBlock(curveGeom() + curveNurb(1, 2, 5, {0, 0, 1, 1, 1}))},
      {"a NURBS of degree 0", shapBlock(curveGeom() + curveNurb(0, 2, 3, {0, 0, 1}))},
      {"a NURBS longer than its block", shapBlock(curveGeom() + sub("nurb", Be().i32(1).i32(1 << 28).i32((1 << 28) + 2).b))},
      {"a patch of 2^16 x 2^16 points",
       shapBlock(tri + sub("nurb", Be().i32(1).i32(1).i32(1 << 16).i32(1 << 16).i32((1 << 16) + 2).i32((1 << 16) + 2).b))},
      {"a name without its end", shapBlock(tri + sub("name", std::string(20, 'n')))},
      {"a name cut short", shapBlock(tri + sub("name", "abc"))},
      {"a light of type 9", shapBlock(sub("spot", Be().raw(lightHead).i32(9).i32(5).f32(1).pt(1, 1, 1).b))},
      {"a light cut short", shapBlock(sub("spot", lightHead))},
      {"'smoo' shorter than the edges", shapBlock(tri + sub("smoo", "ab"))},
      {"'info' longer than its block", shapBlock(tri + sub("info", Be().tag("anim").tag("init").i32(100).raw("abc").b))},
      {"a sub-block past its shape", block("BLOK", "SHAP", Be().tag("blok").tag("colr").i32(1000).raw("abc").b)},
      {"a negative sub-block length", block("BLOK", "SHAP", Be().tag("blok").tag("colr").i32(-3).raw("abceof ").b)},
      {"a tag that is not 'blok'", block("BLOK", "SHAP", Be().tag("BLOK").tag("geom").i32(0).tag("eof ").b)},
      {"a shape without its 'eof '", block("BLOK", "SHAP", tri)},
      {"a block longer than the file", Be().tag("BLOK").tag("SHAP").i32(1 << 20).raw(shapeList(tri)).b},
      {"a top-level tag that is not 'BLOK'", Be().tag("blok").tag("SHAP").i32(0).b},
      {"units outside their tables", block("BLOK", "UNIT", Be().i32(9).i32(0).i32(0).b)},
      {"units cut short", block("BLOK", "UNIT", Be().i32(1).b)},
      {"a view that is not a number", block("BLOK", "VIEW", Be().pt(NAN, 0, 0).pt(0, 0, 0).b)},
      {"a scale of 0", block("BLOK", "ORIG", Be().pt(0, 0, 0).f32(0).b)},
      {"a distance note cut short", block("BLOK", "MEAS", Be().i32(0).i32(0).i32(4).i32(0).pt(1, 2, 3).b)},
      {"a note of plane 9", block("BLOK", "MEAS", Be().i32(2).i32(2).i32(9).i32(0).raw(std::string(44, '\0')).b)},
  };
  // Both blocks are valid and come last, so a reader that went on after the damage would show
  // itself by changed units, origin or scale.
  const std::string window = block("BLOK", "UNIT", Be().i32(UNIT_INCH).i32(UNIT_FOOT).i32(UNIT_GRAD).b) +
                             block("BLOK", "ORIG", Be().pt(7, 7, 7).f32(3).b);
  // The snapshots are taken anew for each case, so a failure is reported under the name of the
  // case that caused it and does not spread to the next.
  for (const Case& c : cases) {
    const WindowSettings before = settings();
    const LiveCounts live;
    ScnReadResult result;
    std::vector<GEN3D*> shapes = readBytes(sceneFile(triangleShap() + c.block + triangleShap() + window), &result);
    EXPECT_EQ(result, SCN_READ_DAMAGED) << c.name;
    // One shape must be there before the next line looks at it.
    ASSERT_EQ(shapes.size(), 1u) << c.name;
    EXPECT_EQ(shapes[0]->rep.nPoints, 3) << c.name;
    EXPECT_TRUE(settings() == before) << c.name << ": the window changed";
    freeAll(shapes);
    evtFlushQueue();
    EXPECT_TRUE(LiveCounts() == live) << c.name << ": something was left";
  }
}

// Where each top-level block ends, found by walking the lengths.
std::vector<size_t> shapeBlockEnds(const std::string& f) {
  std::vector<size_t> ends;
  // The first block follows the eight bytes of 'ORLN' and the version.
  size_t at = 8;
  // Ends at 'EOF ', which is not 'BLOK', or where fewer than the 12 bytes of a block head remain.
  while (at + 12 <= f.size() && f.compare(at, 4, "BLOK") == 0) {
    // Head and payload together: a block at 8 with 247 bytes of payload ends at 8 + 12 + 247 =
    // 267, where the next one starts.
    const size_t end = at + 12 + gkReadBE32(reinterpret_cast<const unsigned char*>(f.data()) + at + 8);
    // Other blocks are stepped over but not noted, since they give no shape.
    if (f.compare(at + 4, 4, "SHAP") == 0) ends.push_back(end);
    at = end;
  }
  return ends;
}

TEST_F(SceneBytes, AFileCutAtEveryByteKeepsTheShapesBeforeTheCut) {
  // The file is meant to hold many kinds of block at once, so that the cuts fall inside each of
  // them: a group with two members, a stamp set on both the group and its first member, a second
  // shape and a measure note.
  GEN3D* group = Init_GEN3D(GK_KIND_GROUP | GK_ST_SHOWN, nullptr);
  group->firstMember = testTriangle(0);
  group->firstMember->nextSibling = testTriangle(4);
  const char anim[] = "opaque";
  // The size counts the closing zero, so seven bytes are stored for "opaque".
  stampInsert(group->firstMember, gkFourCC("anim"), gkFourCC("init"), anim, sizeof anim);
  stampSet(group, stampFind(group->firstMember, gkFourCC("anim"), gkFourCC("init")));
  GEN3D* second = testTriangle(9);
  GEN3D* shapes[] = {group, second};
  const MeasureInfo info{{{1, 2, 3}, 5, 0}, {4, 5, 6}, 1, 2, 3};
  MeasureNote h{44, MEAS_INFO, 2, 4, 1, 0, nullptr, 0};
  measAddNote(&h, &info);
  ASSERT_TRUE(scnWriteFile(shapes, 2, file().c_str(), 0));
  // The note is needed only in the file. It is removed before the snapshots below, so that they
  // describe a window without it.
  freeNotes();
  const std::string whole = bytesOf();
  const std::vector<size_t> ends = shapeBlockEnds(whole);
  ASSERT_EQ(ends.size(), 2u);
  const WindowSettings before = settings();
  // Taken while the two written shapes are alive, so they are part of the count; they must not be
  // freed before the loop ends.
  const LiveCounts live;
  // The full length is left out on purpose: even the longest cut lacks the last byte of 'EOF ', so
  // no turn may read as whole.
  for (size_t cut = 0; cut < whole.size(); cut++) {
    ScnReadResult result;
    std::vector<GEN3D*> read = readBytes(whole.substr(0, cut), &result);
    // Below four bytes the mark 'ORLN' is incomplete and the file is no scene at all; from four on
    // it is a scene that is damaged.
    EXPECT_EQ(result, cut < 4 ? SCN_READ_NOT_SCENE : SCN_READ_DAMAGED) << "cut at " << cut;
    size_t kept = 0;
    // A shape counts as soon as its block is complete. For a block ending at 267, a cut at 266
    // keeps nothing of it and a cut at 267 keeps it.
    for (size_t e : ends) kept += e <= cut;
    ASSERT_EQ(read.size(), kept) << "cut at " << cut;
    if (kept > 0) expectSameShape(group, read[0], 0, "the group");
    freeAll(read);
    // This holds also for cuts behind a complete units or view block: settings already read must
    // not reach the window when the file ends too early.
    ASSERT_TRUE(settings() == before) << "cut at " << cut;
    ASSERT_TRUE(LiveCounts() == live) << "cut at " << cut;
  }
  Free_GEN3D(group);
  Free_GEN3D(second);
}

TEST_F(SceneBytes, TheUserIsToldOfADamagedFile) {
  // The context lives on this test's stack, so the global pointer to it must be cleared before the
  // test returns.
  ToolContext top{};
  gTopContext = &top;
  msgMgr_Init();
  // Still a whole file here; the next line writes it without its last ten bytes. Those are 'EOF '
  // and the end of the second shape, so one shape is left to read.
  const std::string cut = sceneFile(triangleShap() + triangleShap());
  write("cut.x", cut.data(), cut.size() - 10);
  GEN3D** shapes = scnReadFile(file("cut.x").c_str());
  EXPECT_EQ(arraySize(shapes), 1);
  Free_Array_GEN3D(shapes);
  struct Found {
    std::vector<std::string> texts;
  } found;
  // The callback is a plain function pointer and cannot capture, so the list it fills is handed
  // over through the data pointer.
  evtFindEvent(
      [](const EventRec* e, void* data) {
        // Other events may be queued too; only for this class is param2 taken as a message.
        if (e->classCode == EVT_CTXT) {
          auto* m = reinterpret_cast<ToolMessage*>(e->param2);
          static_cast<Found*>(data)->texts.push_back(protoMessageText(m));
          FreeSafe(m);
        }
        // False lets the search go on, so every message in the queue is gathered and a second one
        // would be noticed.
        return false;
      },
      &found);
  // Emptied so that the check for silence further down sees only what the next two reads post.
  evtFlushQueue();
  ASSERT_EQ(found.texts.size(), 1u);
  EXPECT_NE(found.texts[0].find("Cannot open file used with the filter"), std::string::npos) << found.texts[0];
  // A file that is not a scene says nothing: its caller tells the user.
  write("other.x", "ORLX", 4);
  // Wrong in the fourth byte only, which is enough to be no scene; a missing file gives null in
  // the same way.
  EXPECT_EQ(scnReadFile(file("other.x").c_str()), nullptr);
  EXPECT_EQ(scnReadFile(file("missing.x").c_str()), nullptr);
  // The callback accepts whatever event it is shown, so the search finds nothing only if neither
  // read posted one.
  EXPECT_FALSE(evtFindEvent([](const EventRec*, void*) { return true; }, nullptr));
  Free(top.commandText);
  gTopContext = nullptr;
}

}  // namespace
