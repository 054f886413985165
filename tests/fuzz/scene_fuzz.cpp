// Scene files (io/scene): a ".x" file read from memory, as the default
// lights' resource is read, and what was read written and read again.
//
// Input: the file's bytes.
// Promises checked: bytes that do not begin with the scene mark give no
// shape and change nothing; a file read whole gives shapes whose counts,
// indices, per-edge bytes, NURBS records, names, light types and group
// depths are all ones the kernel can use, and applies its units, view and
// origin; its materials join the window's library; a damaged file gives such shapes too and changes nothing of the
// window; what was read is written and read back whole, to the same shapes
// field by field and the same window settings; once everything read is
// freed, no block, handle or stamp is left.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "meas/measnotes.h"
#include "core/above/scenefile.h"
#include "core/eventmgr.h"
#include "core/windmgr.h"
#include "fuzz_common.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_attr.h"
#include "geomkern/gk_byteorder.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_group.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_nurbs_shape.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_stamp.h"
#include "geomkern/gk_units.h"
#include "geomkern/gk_view.h"
#include "render/rendu.h"
#include "support/testnurbs.h"

namespace {

// Made once by LLVMFuzzerInitialize, which also sets it as gWindow, and shared by all inputs.
// Whatever a reading puts in it has to be cleared before the next input, or the results depend on
// the order of the inputs.
WindowRec* gWin = nullptr;
// The storage that unitBindState binds the kernel's units to, so the tests can set and compare the
// units directly in this array.
int16_t gUnits[3];
std::string gAgain;  // the file written back

// The zero length is tested first because an empty shape may have null arrays, which memcmp must
// not be given. Floats are compared by their bits: a NaN equals the same NaN, while 0 and -0
// differ.
bool sameBytes(const void* a, const void* b, size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

// The window's own settings, reset before each input.
struct Settings {
  int16_t units[3];
  POINT3D eye, target, origin;
  float scale;
  bool operator==(const Settings& o) const {
    // Compared field by field, because settings() fills a struct that is not zeroed and a memcmp
    // of the whole would also compare any padding between the fields.
    return std::memcmp(units, o.units, sizeof units) == 0 && sameBytes(&eye, &o.eye, sizeof eye) &&
           sameBytes(&target, &o.target, sizeof target) && sameBytes(&origin, &o.origin, sizeof origin) &&
           sameBytes(&scale, &o.scale, sizeof scale);
  }
};

// Copies the values out, so that a snapshot stays as it was while the window is reset or another
// file is read.
Settings settings() {
  Settings s;
  std::memcpy(s.units, gUnits, sizeof s.units);
  s.eye = GET_VIEW()->eye;
  s.target = GET_VIEW()->target;
  s.origin = gWin->origin;
  s.scale = gWin->scale;
  return s;
}

int noteCount() {
  int n = 0;
  for (const MeasureNote* note = gWin->measureNotes; note; note = note->next) n++;
  return n;
}

// Frees the head until the list is empty. The loop ends only because rendu_libere_matiere takes
// the material out of the record's list.
void emptyLibrary() {
  while (gWin->shaderLib->materials) rendu_libere_matiere(gWin->shaderLib, gWin->shaderLib->materials);
}

// Runs before both readings of an input. Without the second reset, settings that the written file
// failed to carry would still be there from the first reading and would pass as read again.
void resetWindow() {
  gUnits[0] = UNIT_CM, gUnits[1] = UNIT_WORLD, gUnits[2] = UNIT_DEGREE;
  GET_VIEW()->eye = {0, 500, 1000};
  GET_VIEW()->target = {0, 0, 0};
  Init_view();
  gWin->origin = {0, 0, 0};
  gWin->scale = 1;
}

// ---- What a read shape must be ---------------------------------------------------------

void checkFacets(const GEN3D* s) {
  // The count's sign is tested before it is converted to size_t, where a negative count would
  // become a huge one. The block's real size is checked as well, since a count can be plausible
  // and still exceed what was allocated.
  const REP3D& r = s->rep;
  FUZZ_CHECK(r.nPoints >= 0 && (r.nPoints == 0 || r.points) &&
                 garbyBlockSize(r.points) >= size_t(r.nPoints) * sizeof(POINT3D),
             "the points");
  FUZZ_CHECK(r.nEdges >= 0 && (r.nEdges == 0 || r.edges), "the edges");
  // Edges are a flat array of two point indices each: edge 1 is edges[2] and edges[3].
  for (int32_t e = 0; e < 2 * r.nEdges; ++e)
    FUZZ_CHECK(r.edges[e] >= 0 && r.edges[e] < r.nPoints, "an edge names a point it lacks");
  FUZZ_CHECK(r.nFaces >= 0 && (r.nFaces == 0 || r.faces) && (r.nFaces != 0 || r.faceWords == 0), "the faces");
  // Each face is its corner count followed by that many point indices, and w walks over them. One
  // triangle is {3, 0, 1, 2} with faceWords 4: k = 3 is read and w becomes 1, the 4 - 1 = 3 words
  // left are just enough, and w ends at 4.
  int32_t w = 0;
  for (int32_t f = 0; f < r.nFaces; ++f) {
    FUZZ_CHECK(w < r.faceWords, "faces run past their words");
    const int32_t k = r.faces[w++];
    // The count is compared with the words left, not added to w, so a huge count cannot overflow
    // the sum. This also keeps the corner loop inside the array.
    FUZZ_CHECK(k >= 1 && k <= r.faceWords - w, "a face's corner count");
    for (int32_t j = 0; j < k; ++j, ++w)
      FUZZ_CHECK(r.faces[w] >= 0 && r.faces[w] < r.nPoints, "a face names a point it lacks");
  }
  // The faces have to use up their words exactly, so a faceWords larger than the sum of the faces
  // fails here.
  FUZZ_CHECK(w == r.faceWords, "face words left over");
  // Three bytes an edge are required whatever the level, even for a shape that is not smoothed.
  FUZZ_CHECK(!r.edgeBytes || garbyBlockSize(r.edgeBytes) >= 3 * size_t(r.nEdges),
             "per-edge bytes too short for three an edge");
  FUZZ_CHECK(!s->curve || gkNurbsCheck(s->curve), "a NURBS curve the validator refuses");
  FUZZ_CHECK(!s->patch || gkPatchCheck(s->patch), "a NURBS patch the validator refuses");
  // With the next check this means that no shape holds both a curve and a patch: one needs the
  // curve kind and the other excludes it.
  FUZZ_CHECK(!s->curve || (s->status & GK_KIND_CURVE), "a curve record on a facet shape");
  FUZZ_CHECK(!s->patch || !(s->status & GK_KIND_CURVE), "a patch on a curve shape");
  // A patch needs a count of at least 1 in both directions. A curve has only the first, so its
  // rangeV must be 0. Shapes with neither record are not held to any count.
  FUZZ_CHECK(!(s->curve || s->patch) || (s->rangeU >= 1 && (s->patch ? s->rangeV >= 1 : s->rangeV == 0)),
             "discretisation counts");
}

// The depth is the number of groups around the shape: 0 for an entry of the array that was read,
// one more for each level of members.
void checkShape(const GEN3D* s, int32_t depth) {
  FUZZ_CHECK(s, "a null shape in the array");
  FUZZ_CHECK(std::memchr(s->name, '\0', sizeof s->name), "a name without its end");
  // The masked value is compared whole with each kind, so a status without a kind gets through no
  // branch below.
  const uint32_t kind = s->status & GK_KIND_MASK;
  if (kind == GK_KIND_GROUP) {
    // Groups at depths 0 to 7 pass, which makes eight nested ones; a ninth would be at depth 8.
    FUZZ_CHECK(depth < 8, "groups nested more than 8 deep");
    FUZZ_CHECK(s->firstMember, "a group without members");
    for (const GEN3D* m = s->firstMember; m; m = m->nextSibling) checkShape(m, depth + 1);
  } else if (kind == GK_KIND_LIGHT) {
    FUZZ_CHECK(s->light.type >= 1 && s->light.type <= 4 && s->light.shadow == 1, "the light's words");
  } else if (kind != GK_KIND_CAMERA) {
    FUZZ_CHECK(kind == GK_KIND_FACETS || kind == GK_KIND_CURVE, "a shape of no kind");
    checkFacets(s);
  }
}

// ---- The same shape read again ---------------------------------------------------------

void checkSame(const GEN3D* a, const GEN3D* b) {
  // This also catches a group that came back with fewer members: the walk below then passes a null
  // b for the first one missing.
  FUZZ_CHECK(b, "a shape lost when read again");
  // Only these status bits have to survive a writing; the others may differ between the two
  // readings.
  constexpr uint32_t kept = GK_KIND_MASK | GK_ST_OPEN | GK_ST_SHOWN;
  FUZZ_CHECK((a->status & kept) == (b->status & kept), "the status");
  // The whole array is compared, so the bytes after the name's terminating zero have to come back
  // the same too.
  FUZZ_CHECK(sameBytes(a->name, b->name, sizeof a->name), "the name");
  FUZZ_CHECK(a->ownColour == b->ownColour && a->red == b->red && a->green == b->green && a->blue == b->blue,
             "the colour");
  // The counts must agree before the loop, which indexes both arrays with the same i. Stamps are
  // matched by position, so their order has to be kept.
  FUZZ_CHECK(arraySize(a->stamps) == arraySize(b->stamps), "the stamp count");
  for (int i = 0; i < arraySize(a->stamps); i++) {
    const STAMP *x = a->stamps[i], *y = b->stamps[i];
    FUZZ_CHECK(x->stampClass == y->stampClass && x->code == y->code && x->length == y->length &&
                   sameBytes(x->data, y->data, size_t(x->length)),
               "a stamp");
  }
  const uint32_t kind = a->status & GK_KIND_MASK;
  if (kind == GK_KIND_GROUP) {
    const GEN3D *m = a->firstMember, *n = b->firstMember;
    // Members are compared in order. If b has more of them, n is not null when m runs out, and the
    // next check reports it.
    for (; m; m = m->nextSibling, n = n->nextSibling) checkSame(m, n);
    FUZZ_CHECK(!n, "a member more when read again");
    return;
  }
  if (kind == GK_KIND_LIGHT) {
    // The bytes before word1 are compared as a block, then type, quality and the four floats that
    // start at intensity. A difference in a field outside these is not reported.
    FUZZ_CHECK(sameBytes(&a->light, &b->light, offsetof(SPOT3D, word1)) && a->light.type == b->light.type &&
                   a->light.quality == b->light.quality &&
                   sameBytes(&a->light.intensity, &b->light.intensity, 4 * sizeof(float)),
               "the light");
    return;
  }
  if (kind == GK_KIND_CAMERA) {
    FUZZ_CHECK(sameBytes(&a->camera, &b->camera, offsetof(CAMERA3D, word1)), "the camera");
    return;
  }
  // Groups, lights and cameras have returned by now, so the rest compares the facet and curve
  // shapes.
  const REP3D &r = a->rep, &t = b->rep;
  FUZZ_CHECK(a->keyWord == b->keyWord && a->sectionSize == b->sectionSize && r.level == t.level &&
                 r.range == t.range,
             "the words");
  // The count is compared first, and the && stops there when it differs, so the length taken from
  // a is also right for b's array.
  FUZZ_CHECK(r.nPoints == t.nPoints && sameBytes(r.points, t.points, size_t(r.nPoints) * sizeof(POINT3D)),
             "the points");
  FUZZ_CHECK(r.nEdges == t.nEdges && sameBytes(r.edges, t.edges, size_t(r.nEdges) * 8), "the edges");
  FUZZ_CHECK(r.nFaces == t.nFaces && r.faceWords == t.faceWords &&
                 sameBytes(r.faces, t.faces, size_t(r.faceWords) * 4),
             "the faces");
  FUZZ_CHECK(sameBytes(a->frame, b->frame, sizeof a->frame), "the frame");
  // Per-edge bytes travel as their level says: 3 an edge smoothed, 2 not,
  // none for a shape to be smoothed once read.
  const size_t perEdge = r.level > 0 ? 3 : r.level == 0 ? 2 : 0;
  // Compares the start of the block only. With 3 edges, a smoothed shape compares 9 bytes and an
  // unsmoothed one 6, so the last 3 of the 9 that checkFacets asks for may differ.
  if (perEdge && r.edgeBytes && r.nEdges > 0)
    FUZZ_CHECK(t.edgeBytes && sameBytes(r.edgeBytes, t.edgeBytes, size_t(r.nEdges) * perEdge), "the edge bytes");
  else
    FUZZ_CHECK(!t.edgeBytes || r.nEdges == 0, "edge bytes from nowhere");
  FUZZ_CHECK(Equal_NURBS(a->curve, b->curve) && Equal_PATCH_NURBS(a->patch, b->patch), "the NURBS");
  FUZZ_CHECK(a->rangeU == b->rangeU && a->rangeV == b->rangeV, "the discretisation counts");
}

// ---- Seeds, written by the program's own writer ---------------------------------------------

GEN3D* triangle(float x) {
  // One face over three points, moved along x so that the shapes of one seed differ. The arrays
  // are kernel blocks from Alloc because the shape owns them; callers free only the shape.
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  const POINT3D pts[3] = {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}};
  REP3D& r = s->rep;
  r.nPoints = 3;
  r.points = static_cast<POINT3D*>(Alloc(3, sizeof(POINT3D)));
  std::memcpy(r.points, pts, sizeof pts);
  r.nEdges = 3;
  r.edges = static_cast<int32_t*>(Alloc(6, sizeof(int32_t)));
  const int32_t edges[6] = {0, 1, 1, 2, 2, 0};
  std::memcpy(r.edges, edges, sizeof edges);
  r.nFaces = 1;
  r.faceWords = 4;
  r.faces = static_cast<int32_t*>(Alloc(4, sizeof(int32_t)));
  const int32_t face[4] = {3, 0, 1, 2};
  std::memcpy(r.faces, face, sizeof face);
  return s;
}

// Uses up its members: they are freed with the array once the group is made, so a caller must not
// touch them afterwards. That is why the calls can be nested.
GEN3D* grouped(const std::vector<GEN3D*>& members) {
  GEN3D** array = nullptr;
  for (GEN3D* m : members) array = arrayAddEntry(array, m);
  GEN3D* g = Group_GEN3D(array);
  Free_Array_GEN3D(array);
  return g;
}

// Frees the shapes it is given. The writer takes a path, so the bytes go through a file in the
// test's folder. Notes and materials are not passed in: a seed that wants them puts them in the
// window before calling this.
std::string saved(std::vector<GEN3D*> shapes) {
  const std::string path = fuzzSetUp("fuzz-scene") + "seed.x";
  scnWriteFile(shapes.data(), int32_t(shapes.size()), path.c_str(), 0);
  for (GEN3D* s : shapes) Free_GEN3D(s);
  const std::string bytes = fuzzReadFile("seed.x");
  fuzzWriteFile("seed.x", nullptr, 0);
  return bytes;
}

// ---- A seed made by hand: the old files' forms, which the writer never makes ------------

struct Be {
  // Builds big-endian bytes; each method returns the object, so calls can be chained. i32(1)
  // appends 00 00 00 01.
  std::string b;
  Be& i32(int32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b += char(uint8_t(uint32_t(v) >> shift));
    return *this;
  }
  Be& f32(float f) {
    int32_t v;
    // Copies the float's bits rather than converting its value: 1.0f is written as 3F 80 00 00.
    std::memcpy(&v, &f, 4);
    return i32(v);
  }
  Be& tag(const char* t) {
    // Takes exactly four characters and no terminating zero, so short tags are padded with a
    // space, as in "eof ".
    b.append(t, 4);
    return *this;
  }
  Be& raw(const std::string& r) {
    b += r;
    return *this;
  }
};

std::string block(const char* tag, const char* type, const std::string& payload) {
  // The length word counts the payload alone, not the 12 bytes before it: a payload of 27 bytes
  // makes a block of 39.
  return Be().tag(tag).tag(type).i32(int32_t(payload.size())).raw(payload).b;
}

// A 'geom' header: shown facets of the counts and level, nested sub-meshes.
Be geomHeader(int32_t points, int32_t edges, int32_t faces, int32_t words, int32_t nested, float level) {
  Be g;
  // The length is given because the literal begins with zeros; without it the string would be
  // empty. These 3 bytes and the nine words after them make a header of 39 bytes.
  g.b += std::string("\0\0\1", 3);
  return g.i32(points).i32(edges).i32(faces).i32(words).i32(nested).i32(0).f32(level).f32(0).i32(0);
}

// Two sub-meshes combined, the second holding two nested ones, with a
// 'smoo' for all their edges; then an old light.
std::string oldForms() {
  // The outer header gives the totals of its two sub-meshes: 3 + 6 = 9 points and edges, 1 + 2 = 3
  // faces, 4 + 8 = 12 face words. These have to change together with the table of meshes below.
  Be geom = geomHeader(9, 9, 3, 12, 2, 0);
  // A point takes four words here: its three coordinates and a zero.
  for (int i = 0; i < 9; i++) geom.f32(float(i)).f32(float(i % 3)).f32(0).i32(0);
  // Closes each triangle on its own three points: for t = 1 the edges are 3-4, 4-5 and 5-3.
  for (int t = 0; t < 3; t++)
    for (int e = 0; e < 3; e++) geom.i32(3 * t + e).i32(3 * t + (e + 1) % 3);
  for (int t = 0; t < 3; t++) geom.i32(3).i32(3 * t).i32(3 * t + 1).i32(3 * t + 2);
  const struct {
    int32_t points, edges, faces, words, nested;
    float level;
  } meshes[] = {{3, 3, 1, 4, 0, 2}, {6, 6, 2, 8, 2, 0}, {3, 3, 1, 4, 0, -1}, {3, 3, 1, 4, 0, 0}};
  // Headers come in depth-first order: the second mesh counts 2 nested ones, which are the two
  // that follow it. They carry no points, edges or faces, as those stand once in the outer block.
  // The levels 2, 0, -1 and 0 cover the three cases of the edge bytes.
  for (const auto& m : meshes)
    geom.raw(block("blok", "geom", geomHeader(m.points, m.edges, m.faces, m.words, m.nested, m.level).b)).tag("eof ");
  // The 27 bytes are three for each of the 9 edges.
  const std::string combined = block("blok", "geom", geom.b) + block("blok", "smoo", std::string(27, '\1')) + "eof ";
  Be light;
  for (int i = 0; i < 9; i++) light.f32(float(i));
  light.i32(3).i32(5).f32(1).f32(1).f32(1).f32(1);
  const std::string old = block("blok", "spot", light.b) +
                          block("blok", "info", Be().tag("spot").tag("spot").i32(4).i32(0).b) + "eof ";
  return Be().tag("ORLN").i32(1).raw(block("BLOK", "SHAP", combined)).raw(block("BLOK", "SHAP", old)).tag("EOF ").b;
}

void writeSeeds() {
  // Written from handmade bytes; every seed below goes through saved() instead, so it follows the
  // writer's current form.
  fuzzWriteSeed("old_forms", oldForms());
  fuzzWriteSeed("one_triangle", saved({triangle(0)}));
  {
    GEN3D* s = triangle(1);
    s->ownColour = 1, s->red = 9;
    std::strcpy(s->name, "named");
    s->rep.level = 2;
    s->rep.edgeBytes = static_cast<uint8_t*>(Alloc(9, 1));
    // sizeof counts the terminating zero, so the stamp holds 13 bytes.
    const char anim[] = "opaque bytes";
    stampInsert(s, gkFourCC("anim"), gkFourCC("init"), anim, sizeof anim);
    GEN3D* t = triangle(2);
    t->rep.edgeBytes = static_cast<uint8_t*>(Alloc(9, 1));
    // Gives t the very stamp found on s instead of inserting equal bytes, so the seed has one
    // stamp on two shapes.
    stampSet(t, stampFind(s, gkFourCC("anim"), gkFourCC("init")));
    fuzzWriteSeed("shared_stamp_and_edge_bytes", saved({s, t}));
  }
  fuzzWriteSeed("groups_light_camera",
                saved({grouped({triangle(0), grouped({New_SPOT3D(GK_LIGHT_SPOT), New_CAMERA3D()})})}));
  {
    // The weight 0.5 makes this curve rational, while the patch below is given no weights. The
    // patch also has a different degree in each direction, so a mix-up of the two would show.
    const std::vector<POINT3D> control = {{0, 0, 0}, {10, 20, 0}, {30, 20, 5}, {40, 0, 0}};
    GEN3D* curve = NURBS_to_REP3D_2(testCurve(2, control, {1, 0.5, 1, 1}, testClampedKnots(4, 2, 0, 1)), 3);
    std::vector<POINT3D> net;
    for (int i = 0; i < 3; i++)
      for (int j = 0; j < 3; j++) net.push_back({float(j), float(i * j), float(i)});
    GEN3D* patch = PATCH_NURBS_to_REP3D_2(
        testPatch(1, 2, 3, 3, net, {}, testClampedKnots(3, 1, 0, 1), testClampedKnots(3, 2, 0, 1)), 2, 2);
    fuzzWriteSeed("nurbs_curve_and_patch", saved({curve, patch}));
  }
  {
    // Notes of the three kinds, beside a shape.
    const uint8_t zeros[84] = {};
    for (int32_t kind = 0; kind < 3; kind++) {
      // The data of each note is taken from zeros, which therefore has to be at least as long as
      // the largest measDataSize of the three kinds.
      const MeasureNote header = {measDataSize(kind), kind, 2, 4 + kind, 1, 0, nullptr, 0};
      measAddNote(&header, zeros);
    }
    fuzzWriteSeed("notes", saved({triangle(3)}));
    // The notes belong to the window, not to the shape that saved() freed; left there, they would
    // get into the next seed.
    measFreeNotes();
  }
  {
    // The stamps of their own forms: attributes, the two unfolding forms,
    // a material of the library (shared by two shapes) and one it lacks.
    GEN3D* s = triangle(0);
    ATTRIBUTE* list = nullptr;
    const POINT3D p{1, 2, 3};
    const int32_t n = 7;
    const double d = 0.5;
    list = attrAddAttribute(list, 0, 1, &p);
    list = attrAddAttribute(list, 2, 2, &n);
    list = attrAddAttribute(list, 7, 3, &d);
    attrSetAttribute_GEN3D(s, list, GK_ATTR_CLASS, GK_ATTR_CODE);
    Free(list);
    uint8_t unfold[20] = {};
    gkWriteLE32(unfold + 4, 2);
    gkWriteLE32(unfold + 8, 5);
    stampInsert(s, gkFourCC("unfd"), gkFourCC("info"), unfold, 20);
    // The second form reuses the first 14 bytes of the same buffer, so it carries the words 2 and
    // 5 as well.
    stampInsert(s, gkFourCC("unfd"), gkFourCC("modl"), unfold, 14);
    RenduMaterial* m = rendu_nouvelle_matiere(gWin->shaderLib);
    std::strcpy(m->name, "steel.1");
    RenduTexture* t = renduNewTexture(renduAppendLayer(m));
    renduColorMapAppend(&t->colmap, 0, 1, 0, 0, 1);
    t->colmap->count = -1;
    GEN3D* u = triangle(1);
    renduStampMaterial(u, m);
    GEN3D* v = triangle(2);
    // u and v share one stamp, so both name the material steel.1.
    stampSet(v, stampFind(u, RENDU_STAMP_CLASS, RENDU_STAMP_CODE));
    GEN3D* w = triangle(3);
    // The 6 bytes are five letters and the terminating zero. No material of this name is added to
    // the library, which makes this the stamp that names a missing one.
    stampInsert(w, RENDU_STAMP_CLASS, RENDU_STAMP_CODE, "ghost", 6);
    fuzzWriteSeed("stamps_and_materials", saved({s, u, v, w}));
    // Saving leaves the material in the window's library. If it stayed, the first input would free
    // a block that was there when its counts were taken, and the counts would not match.
    emptyLibrary();
  }
  fuzzSeedsDone();
}

}  // namespace

// The window, its library and the bound units have to exist before resetWindow, and all of them
// before the seeds are written. A shape is made and freed at the end so that what the first shape
// allocates for good is already counted when an input starts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-scene");
  msgMgr_Init();
  gWin = new WindowRec();
  gWin->scale = 1;
  gWindow = gWin;
  gWin->shaderLib = renduNewRecord();
  unitBindState(&gUnits[0], &gUnits[1], &gUnits[2]);
  resetWindow();
  gAgain = fuzzSetUp("fuzz-scene") + "again.x";
  if (fuzzSeedFolder()) writeSeeds();
  // The window's shape-record list is made with its first shape.
  Free_GEN3D(triangle(0));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  resetWindow();
  evtFlushQueue();
  const Settings before = settings();
  // Taken after the reset and the flush and before the reading, so that the final check sees only
  // what this input allocated.
  KernelCounts counts;
  const int32_t stamps = gkStampLiveCount();
  ScnReadResult result = SCN_READ_WHOLE;
  GEN3D** shapes = scnReadBytes(data, size, &result);
  // The size is tested first, so that an input shorter than the mark is not read past its end. The
  // check below holds both ways: with the mark, even a file cut short right after it must be
  // reported as a scene.
  const bool scene = size >= 4 && std::memcmp(data, "ORLN", 4) == 0;
  FUZZ_CHECK(scene == (result != SCN_READ_NOT_SCENE), "read as a scene: " + std::to_string(result));
  FUZZ_CHECK(result != SCN_READ_NOT_SCENE || !shapes, "shapes from what is no scene");
  const int n = arraySize(shapes);
  for (int i = 0; i < n; i++) checkShape(shapes[i], 0);
  // Covers both results other than a whole reading: a damaged scene and bytes that are no scene.
  if (result != SCN_READ_WHOLE) FUZZ_CHECK(settings() == before, "a damaged file changed the window");
  const int notes = noteCount();
  FUZZ_CHECK(result == SCN_READ_WHOLE || notes == 0, "a damaged file added notes");

  // A damaged scene goes through this too, with the shapes that were saved from it, possibly none.
  if (result != SCN_READ_NOT_SCENE) {
    // Written and read again: the same shapes and settings, read whole.
    const Settings applied = settings();
    FUZZ_CHECK(scnWriteFile(shapes, n, gAgain.c_str(), 0), "what was read cannot be written");
    // The library is not emptied here, so the second reading finds the materials of the first
    // already in it.
    resetWindow();
    measFreeNotes();
    GEN3D** again = scnReadFile(gAgain.c_str());
    FUZZ_CHECK(noteCount() == notes, "notes read again: " + std::to_string(noteCount()) + " of " +
                                         std::to_string(notes));
    // The counts have to agree before the loop below, which indexes again by the first reading's
    // n.
    FUZZ_CHECK(arraySize(again) == n, "read again: " + std::to_string(arraySize(again)) + " shapes of " +
                                          std::to_string(n));
    for (int i = 0; i < n; i++) checkSame(shapes[i], again[i]);
    if (result == SCN_READ_WHOLE) FUZZ_CHECK(settings() == applied, "the window's settings read again");
    Free_Array_GEN3D(again);
    fuzzWriteFile("again.x", nullptr, 0);
  }
  // Shapes, notes, materials and queued events all have to go before the counts are checked;
  // whatever is still held would be reported as a leak.
  Free_Array_GEN3D(shapes);
  measFreeNotes();
  emptyLibrary();
  evtFlushQueue();
  counts.check("scene");
  FUZZ_CHECK(gkStampLiveCount() == stamps, "stamps left: " + std::to_string(gkStampLiveCount() - stamps));
  return 0;
}
