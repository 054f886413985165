// scene_fixture.h -- what the scene file tests share: a document window
// with its units, view, origin and notes, a data folder to save into, a
// builder of big-endian bytes for hand-made files, and a field-by-field
// comparison of shapes.
#ifndef TESTS_IO_SCENE_FIXTURE_H
#define TESTS_IO_SCENE_FIXTURE_H

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "meas/measnotes.h"
#include "core/eventmgr.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_byteorder.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_handle.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_stamp.h"
#include "geomkern/gk_units.h"
#include "geomkern/gk_view.h"
#include "io/scene/scnfile.h"
#include "support/fakeshell.h"
#include "support/tempfolder.h"

// ---- Bytes made by hand ------------------------------------------------------------------

// Big-endian fields appended in order.
struct Be {
  std::string b;
  Be& i32(int32_t v) {
    unsigned char x[4];
    gkWriteBE32(x, uint32_t(v));
    b.append(reinterpret_cast<char*>(x), 4);
    return *this;
  }
  Be& f32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return i32(int32_t(u));
  }
  Be& tag(const char (&t)[5]) {
    b.append(t, 4);
    return *this;
  }
  Be& u8(uint8_t v) {
    b += char(v);
    return *this;
  }
  Be& pt(float x, float y, float z) { return f32(x).f32(y).f32(z); }
  Be& raw(const std::string& s) {
    b += s;
    return *this;
  }
};

// A block: tag, type, the payload's length and the payload.
inline std::string block(const char (&tag)[5], const char (&type)[5], const std::string& payload) {
  return Be().tag(tag).tag(type).i32(int32_t(payload.size())).raw(payload).b;
}
inline std::string sub(const char (&type)[5], const std::string& payload) {
  return block("blok", type, payload);
}
// A shape's sub-blocks closed by 'eof '.
inline std::string shapeList(const std::string& subBlocks) { return subBlocks + "eof "; }
inline std::string shapBlock(const std::string& subBlocks) {
  return block("BLOK", "SHAP", shapeList(subBlocks));
}
// A file: the magic, version 1, the blocks and the end mark.
inline std::string sceneFile(const std::string& blocks, int32_t version = 1) {
  return Be().tag("ORLN").i32(version).raw(blocks).tag("EOF ").b;
}

// A 'geom' payload of a shown facet shape.
struct GeomSpec {
  std::vector<POINT3D> points;
  std::vector<int32_t> edges;  // pairs
  int32_t nFaces;
  std::vector<int32_t> faces;
  uint8_t open = 0, curve = 0, shown = 1;
  // The counts written; kOwn: the arrays' own.
  static constexpr int32_t kOwn = INT32_MIN;
  int32_t nPoints = kOwn, nEdges = kOwn, faceWords = kOwn;
  int32_t subMeshes = 0;
  float level = 0, range = 0;
  int32_t word3 = 0;
};
inline std::string geomPayload(const GeomSpec& g) {
  Be b;
  b.u8(g.open).u8(g.curve).u8(g.shown);
  b.i32(g.nPoints != GeomSpec::kOwn ? g.nPoints : int32_t(g.points.size()));
  b.i32(g.nEdges != GeomSpec::kOwn ? g.nEdges : int32_t(g.edges.size() / 2));
  b.i32(g.nFaces);
  b.i32(g.faceWords != GeomSpec::kOwn ? g.faceWords : int32_t(g.faces.size()));
  b.i32(g.subMeshes).i32(0).f32(g.level).f32(g.range).i32(g.word3);
  for (const POINT3D& p : g.points) b.pt(p.x, p.y, p.z).i32(0);
  for (int32_t e : g.edges) b.i32(e);
  for (int32_t w : g.faces) b.i32(w);
  return b.b;
}
// The triangle (0,0,0), (1,0,0), (0,1,0) with its three edges.
inline GeomSpec triangleSpec() {
  GeomSpec g;
  g.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  g.edges = {0, 1, 1, 2, 2, 0};
  g.nFaces = 1;
  g.faces = {3, 0, 1, 2};
  return g;
}
inline std::string triangleShap() { return shapBlock(sub("geom", geomPayload(triangleSpec()))); }

// ---- Shapes made by the kernel ------------------------------------------------------------

// A shown facet triangle at x with its edges and a key word of its own.
inline GEN3D* testTriangle(float x) {
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  REP3D& r = s->rep;
  r.nPoints = 3;
  r.points = static_cast<POINT3D*>(Alloc(3, sizeof(POINT3D)));
  r.points[0] = {x, 0, 0};
  r.points[1] = {x + 1, 0, 0};
  r.points[2] = {x, 1, 0};
  r.nEdges = 3;
  r.edges = static_cast<int32_t*>(Alloc(6, sizeof(int32_t)));
  const int32_t edges[6] = {0, 1, 1, 2, 2, 0};
  std::memcpy(r.edges, edges, sizeof edges);
  r.nFaces = 1;
  r.faceWords = 4;
  r.faces = static_cast<int32_t*>(Alloc(4, sizeof(int32_t)));
  const int32_t face[4] = {3, 0, 1, 2};
  std::memcpy(r.faces, face, sizeof face);
  Update_Box_GEN3D(s);
  return s;
}

// ---- Field-by-field comparison ------------------------------------------------------------

inline void expectNear(POINT3D a, POINT3D b, float tol, const std::string& what) {
  if (tol == 0) {
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z)
        << what << ": " << a.x << "," << a.y << "," << a.z << " against " << b.x << "," << b.y << "," << b.z;
  } else {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
  }
}

// The bits a scene file keeps: the kinds, open and shown.
constexpr uint32_t kKeptBits = GK_KIND_MASK | GK_ST_OPEN | GK_ST_SHOWN;

// What was read (b) against what was written (a): every field the file
// keeps. Coordinates within tol (exactly when 0), NURBS doubles against
// their float rounding.
inline void expectSameShape(const GEN3D* a, const GEN3D* b, float tol, const std::string& where) {
  ASSERT_TRUE(a && b) << where;
  EXPECT_EQ(a->status & kKeptBits, b->status & kKeptBits) << where;
  EXPECT_EQ(std::string(a->name), std::string(b->name)) << where;
  EXPECT_EQ(a->ownColour, b->ownColour) << where;
  if (a->ownColour) {
    EXPECT_EQ(a->red, b->red) << where;
    EXPECT_EQ(a->green, b->green) << where;
    EXPECT_EQ(a->blue, b->blue) << where;
  }
  // Stamps: class, code and bytes, in order.
  ASSERT_EQ(arraySize(a->stamps), arraySize(b->stamps)) << where;
  for (int i = 0; i < arraySize(a->stamps); i++) {
    const STAMP *x = a->stamps[i], *y = b->stamps[i];
    EXPECT_EQ(x->stampClass, y->stampClass) << where;
    EXPECT_EQ(x->code, y->code) << where;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(x->data), size_t(x->length)),
              std::string(reinterpret_cast<char*>(y->data), size_t(y->length)))
        << where;
  }
  if (a->status & GK_KIND_GROUP) {
    const GEN3D *m = a->firstMember, *n = b->firstMember;
    int i = 0;
    for (; m && n; m = m->nextSibling, n = n->nextSibling, i++)
      expectSameShape(m, n, tol, where + " member " + std::to_string(i));
    EXPECT_TRUE(!m && !n) << where << ": member count";
    return;
  }
  if (a->status & GK_KIND_LIGHT) {
    const SPOT3D &x = a->light, &y = b->light;
    expectNear(x.position, y.position, tol, where + " position");
    expectNear(x.aim, y.aim, tol, where + " aim");
    expectNear(x.aperture, y.aperture, tol, where + " aperture");
    EXPECT_EQ(x.type, y.type) << where;
    EXPECT_EQ(x.quality, y.quality) << where;
    EXPECT_EQ(x.intensity, y.intensity) << where;
    for (int c = 0; c < 3; c++) EXPECT_EQ(x.colour[c], y.colour[c]) << where;
    EXPECT_EQ(y.shadow, 1) << where;
    return;
  }
  if (a->status & GK_KIND_CAMERA) {
    expectNear(a->camera.position, b->camera.position, tol, where + " eye");
    expectNear(a->camera.aim, b->camera.aim, tol, where + " aim");
    expectNear(a->camera.aperture, b->camera.aperture, tol, where + " aperture");
    return;
  }
  const REP3D &r = a->rep, &t = b->rep;
  EXPECT_EQ(a->keyWord, b->keyWord) << where;
  EXPECT_EQ(a->sectionSize, b->sectionSize) << where;
  EXPECT_EQ(r.level, t.level) << where;
  EXPECT_EQ(r.range, t.range) << where;
  ASSERT_EQ(r.nPoints, t.nPoints) << where;
  for (int i = 0; i < r.nPoints; i++) expectNear(r.points[i], t.points[i], tol, where + " point " + std::to_string(i));
  ASSERT_EQ(r.nEdges, t.nEdges) << where;
  EXPECT_EQ(std::vector<int32_t>(r.edges, r.edges + 2 * r.nEdges),
            std::vector<int32_t>(t.edges, t.edges + 2 * t.nEdges))
      << where;
  ASSERT_EQ(r.nFaces, t.nFaces) << where;
  ASSERT_EQ(r.faceWords, t.faceWords) << where;
  EXPECT_EQ(std::vector<int32_t>(r.faces, r.faces + r.faceWords),
            std::vector<int32_t>(t.faces, t.faces + t.faceWords))
      << where;
  for (int i = 0; i < 5; i++) expectNear(a->frame[i], b->frame[i], tol, where + " frame");
  // Per-edge bytes come back as 'smoo' or 'cass' kept them: none at level -1.
  const size_t perEdge = r.level > 0 ? 3 : r.level == 0 ? 2 : 0;
  if (perEdge && r.edgeBytes) {
    ASSERT_TRUE(t.edgeBytes) << where;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(r.edgeBytes), r.nEdges * perEdge),
              std::string(reinterpret_cast<char*>(t.edgeBytes), t.nEdges * perEdge))
        << where;
  } else {
    EXPECT_FALSE(t.edgeBytes) << where;
  }
  EXPECT_EQ(a->rangeU, b->rangeU) << where;
  EXPECT_EQ(a->rangeV, b->rangeV) << where;
  ASSERT_EQ(!a->curve, !b->curve) << where;
  if (a->curve) {
    const NURBS *x = a->curve, *y = b->curve;
    ASSERT_EQ(x->degree, y->degree) << where;
    ASSERT_EQ(x->nControl, y->nControl) << where;
    for (int i = 0; i < x->nKnots; i++) EXPECT_EQ(double(float(x->knots[i])), y->knots[i]) << where;
    for (int i = 0; i < x->nControl; i++) {
      EXPECT_EQ(double(float(x->weights[i])), y->weights[i]) << where;
      expectNear(x->control[i], y->control[i], tol, where + " control");
    }
    for (int i = 0; i < x->nKnots; i++) expectNear(x->knotPoints[i], y->knotPoints[i], tol, where + " knot point");
  }
  ASSERT_EQ(!a->patch, !b->patch) << where;
  if (a->patch) {
    const Patch_NURBS *x = a->patch, *y = b->patch;
    ASSERT_TRUE(x->degreeU == y->degreeU && x->degreeV == y->degreeV && x->rows == y->rows &&
                x->cols == y->cols)
        << where;
    for (int i = 0; i < x->nKnotsU; i++) EXPECT_EQ(double(float(x->knotsU[i])), y->knotsU[i]) << where;
    for (int i = 0; i < x->nKnotsV; i++) EXPECT_EQ(double(float(x->knotsV[i])), y->knotsV[i]) << where;
    for (int i = 0; i < x->rows * x->cols; i++) {
      EXPECT_EQ(double(float(x->weights[i])), y->weights[i]) << where;
      expectNear(x->control[i], y->control[i], tol, where + " control");
    }
  }
}

// ---- The window ----------------------------------------------------------------------------

// The window's own settings, to tell whether a read changed them.
struct WindowSettings {
  int16_t units[3];
  POINT3D eye, target, origin;
  float scale;
  std::vector<int32_t> noteIds;
  bool operator==(const WindowSettings& o) const {
    return std::memcmp(units, o.units, sizeof units) == 0 && std::memcmp(&eye, &o.eye, sizeof eye) == 0 &&
           std::memcmp(&target, &o.target, sizeof target) == 0 &&
           std::memcmp(&origin, &o.origin, sizeof origin) == 0 && scale == o.scale && noteIds == o.noteIds;
  }
};

// The kernel's live blocks and handles, to tell whether something was left.
struct LiveCounts {
  size_t blocks = garbyLiveBlocks();
  size_t handles = gkHandleLiveCount();
  int32_t stamps = gkStampLiveCount();
  bool operator==(const LiveCounts& o) const {
    return blocks == o.blocks && handles == o.handles && stamps == o.stamps;
  }
};

// One window, current, with units bound to its own fields, a view, an
// origin and scale, and the real notes on its list; a data folder for the
// files.
class SceneTest : public ::testing::Test, public TempDataFolder {
 protected:
  WindowRec window_{};
  int16_t units_[3] = {UNIT_CM, UNIT_WORLD, UNIT_DEGREE};

  void SetUp() override {
    fakeShellInstall();
    ASSERT_TRUE(openDataFolder("scene"));
    gWindow = &window_;
    window_.scale = 1;
    unitBindState(&units_[0], &units_[1], &units_[2]);
    view* v = GET_VIEW();
    v->eye = {0, 500, 1000};
    v->target = {0, 0, 0};
    Init_view();
    // The window's shape-record list is made with its first shape: made
    // once here, so that counts taken in a test come back to themselves.
    Free_GEN3D(testTriangle(0));
    evtFlushQueue();
  }
  void TearDown() override {
    freeNotes();
    evtFlushQueue();
    unitBindState(nullptr, nullptr, nullptr);
    while (gkViewDepth() > 0) PULL_VIEW();
    arrayFreeArray(window_.shapeRecords);
    gWindow = nullptr;
    closeDataFolder();
  }

  void freeNotes() { measFreeNotes(); }

  WindowSettings settings() const {
    WindowSettings s{};
    std::memcpy(s.units, units_, sizeof s.units);
    s.eye = GET_VIEW()->eye;
    s.target = GET_VIEW()->target;
    s.origin = window_.origin;
    s.scale = window_.scale;
    for (const MeasureNote* n = window_.measureNotes; n; n = n->next) s.noteIds.push_back(n->id);
    return s;
  }

  std::string file(const char* name = "scene.x") const { return pathOf(name); }
  std::string bytesOf(const char* name = "scene.x") const { return read<std::string>(name); }

  // The shapes read from bytes in memory, as a vector; the array is freed,
  // not the shapes.
  static std::vector<GEN3D*> readBytes(const std::string& bytes, ScnReadResult* result) {
    GEN3D** shapes = scnReadBytes(bytes.data(), bytes.size(), result);
    std::vector<GEN3D*> out(shapes, shapes + arraySize(shapes));
    arrayFreeArray(shapes);
    return out;
  }
  static void freeAll(const std::vector<GEN3D*>& shapes) {
    for (GEN3D* s : shapes) Free_GEN3D(s);
  }
};

#endif
