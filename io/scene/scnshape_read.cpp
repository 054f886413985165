// scnshape_read.cpp -- a shape's sub-blocks, read and checked.
//
// A list of sub-blocks makes at most one record: the first 'grup', 'geom',
// 'came' or 'spot' makes it, and any later one is passed over. 'colr',
// 'name', 'info' and 'ref ' go to that record, 'nurb', 'smoo', 'cass' and
// 'matx' to it only when it is a facet or curve shape; met anywhere else
// they are passed over too. Every allocation is sized by a count already
// checked against the bytes of its block, so a hostile count never reaches
// memory.
//
// Old files' forms are read too: a 'geom' combining sub-meshes becomes a
// group of them, whose 'smoo' is spread over its members, and a shape
// carrying an old light stamp becomes a default light.
#include <cstring>
#include <memory>

#include "core/progress.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_stamp.h"
#include "io/scene/scnfile.h"

namespace {

struct ShapeFree {
  void operator()(GEN3D* s) const { Free_GEN3D(s); }
};
using ShapePtr = std::unique_ptr<GEN3D, ShapeFree>;

struct CurveFree {
  void operator()(NURBS* c) const { Free_NURBS(c); }
};
struct PatchFree {
  void operator()(Patch_NURBS* p) const { Free_Patch_NURBS(p); }
};

// What one list of sub-blocks has built so far.
struct ShapeList {
  ScnReader* reader;
  int32_t depth;     // groups around the list
  bool shaped;       // a block that makes the record was met
  ShapePtr made;     // the record (it owns its members and arrays)
  int32_t combinedEdges = -1;      // made from combined geometry: its edges
  std::vector<uint8_t> smoothing;  // its 'smoo', kept aside

  GEN3D* geometry() const {
    return made && (made->status & GK_KIND_GEOMETRIC) ? made.get() : nullptr;
  }
};

// A smoothing level or range word: an integer written as a float, read back
// truncated toward zero. False for a float no int32 holds.
bool intOfFloat(float f, int32_t* out) {
  if (!(f >= -2147483648.0f && f < 2147483648.0f)) return false;
  *out = int32_t(f);
  return true;
}

// True when the span holds count items of size bytes after `fixed` more.
bool holds(const ScnSpan& in, int64_t count, int64_t size, int64_t fixed = 0) {
  return count >= 0 && fixed + count * size <= int64_t(in.left());
}

// ---- The record's own block -----------------------------------------------------------

bool readGroup(ShapeList* l, ScnSpan* in) {
  int32_t count = 0;
  if (l->depth >= SCN_GROUP_DEPTH_MAX || !scnGetInt(in, &count)) return false;
  // Each member takes 4 bytes at least (its 'eof ').
  if (!holds(*in, count, 4)) return false;
  ShapePtr group(Init_GEN3D(GK_KIND_GROUP | GK_ST_SHOWN, nullptr));
  GEN3D* last = nullptr;
  for (int32_t i = 0; i < count; i++) {
    GEN3D* member = nullptr;
    if (!scnReadShape(l->reader, in, l->depth + 1, &member)) return false;
    if (!member) continue;
    (last ? last->nextSibling : group->firstMember) = member;
    last = member;
  }
  // A group none of whose members made a shape is no shape.
  if (group->firstMember) l->made = std::move(group);
  return true;
}

bool readPoints(GEN3D* s, ScnSpan* in, int32_t n) {
  if (n == 0) return true;
  REP3D& r = s->rep;
  r.points = static_cast<POINT3D*>(Alloc(size_t(n), sizeof(POINT3D)));
  r.nPoints = n;
  for (int32_t i = 0; i < n; i++) {
    int32_t unused;
    if (!scnGetPoint(in, &r.points[i]) || !scnGetInt(in, &unused)) return false;
  }
  return true;
}

bool readEdges(GEN3D* s, ScnSpan* in, int32_t n) {
  if (n == 0) return true;
  REP3D& r = s->rep;
  r.edges = static_cast<int32_t*>(Alloc(2 * size_t(n), sizeof(int32_t)));
  r.nEdges = n;
  for (int32_t i = 0; i < 2 * n; i++) {
    if (!scnGetInt(in, &r.edges[i]) || r.edges[i] < 0 || r.edges[i] >= r.nPoints) return false;
  }
  return true;
}

bool readFaces(GEN3D* s, ScnSpan* in, int32_t nFaces, int32_t words) {
  if (nFaces == 0) return true;
  REP3D& r = s->rep;
  if (words == 0) return false;
  r.faces = static_cast<int32_t*>(Alloc(size_t(words), sizeof(int32_t)));
  r.nFaces = nFaces;
  r.faceWords = words;
  for (int32_t i = 0; i < words; i++)
    if (!scnGetInt(in, &r.faces[i])) return false;
  return scnFacesFit(s);
}

bool readGeometry(ShapeList* l, ScnSpan* in) {
  ScnGeomHeader h;
  if (!scnGetGeomHeader(in, &h)) return false;
  const int64_t words = h.nFaces != 0 ? h.faceWords : 0;
  if (!holds(*in, h.nPoints, SCN_POINT_SIZE, int64_t(h.nEdges) * 8 + words * 4)) return false;
  l->made.reset(scnNewGeometry(h));
  GEN3D* s = l->made.get();
  if (!readPoints(s, in, h.nPoints) || !readEdges(s, in, h.nEdges) ||
      !readFaces(s, in, h.nFaces, h.faceWords))
    return false;
  if (h.nSubMeshes == 0) return true;
  // An old file's geometry of several sub-meshes: they become a group,
  // which takes the combined shape's place.
  GEN3D* group = nullptr;
  if (!scnReadCombined(l->reader, in, s, h.nSubMeshes, l->depth, &group)) return false;
  l->made.reset(group);
  l->combinedEdges = h.nEdges;
  return true;
}

bool readLight(ShapeList* l, ScnSpan* in) {
  SPOT3D v{};
  if (!scnGetPoint(in, &v.position) || !scnGetPoint(in, &v.aim) || !scnGetPoint(in, &v.aperture) ||
      !scnGetInt(in, &v.type) || !scnGetInt(in, &v.quality) || !scnGetFloat(in, &v.intensity) ||
      !scnGetFloat(in, &v.colour[0]) || !scnGetFloat(in, &v.colour[1]) || !scnGetFloat(in, &v.colour[2]))
    return false;
  // Sun, bulb, spot, flood: the types the renderer and the light dialog know.
  if (v.type < 1 || v.type > 4) return false;
  // The file keeps no shadow switch: a light comes back casting shadows.
  v.shadow = 1;
  l->made.reset(Init_GEN3D(GK_KIND_LIGHT | GK_ST_SHOWN, nullptr));
  l->made->light = v;
  l->made->refPoint = v.position;
  return true;
}

bool readCamera(ShapeList* l, ScnSpan* in) {
  CAMERA3D v{};
  if (!scnGetPoint(in, &v.position) || !scnGetPoint(in, &v.aim) || !scnGetPoint(in, &v.aperture))
    return false;
  l->made.reset(Init_GEN3D(GK_KIND_CAMERA | GK_ST_SHOWN, nullptr));
  l->made->camera = v;
  l->made->refPoint = v.position;
  return true;
}

// ---- Blocks of a facet or curve shape ----------------------------------------------------

bool readCurve(GEN3D* s, ScnSpan* in) {
  int32_t degree, nControl, nKnots;
  if (!scnGetInt(in, &degree) || !scnGetInt(in, &nControl) || !scnGetInt(in, &nKnots)) return false;
  if (degree < GK_NURBS_MIN_DEGREE || degree > GK_NURBS_MAX_DEGREE || nControl < 0 ||
      int64_t(nKnots) != int64_t(nControl) + degree + 1)
    return false;
  // Knots and their cached points, weights and control points.
  if (!holds(*in, nKnots, 4 + 12, int64_t(nControl) * (4 + 12))) return false;
  std::unique_ptr<NURBS, CurveFree> c(Allouer_NURBS(nControl, degree));
  if (c->nControl != nControl || c->nKnots != nKnots) return false;
  float f;
  for (int32_t i = 0; i < nKnots; i++) scnGetFloat(in, &f), c->knots[i] = f;
  for (int32_t i = 0; i < nControl; i++) scnGetFloat(in, &f), c->weights[i] = f;
  for (int32_t i = 0; i < nControl; i++) scnGetPoint(in, &c->control[i]);
  for (int32_t i = 0; i < nKnots; i++) scnGetPoint(in, &c->knotPoints[i]);
  if (!gkNurbsCheck(c.get())) return false;
  gkNurbsValid(c.get(), garbyPoolOf(s));
  Free_NURBS(s->curve);
  s->curve = c.release();
  return true;
}

bool readPatch(GEN3D* s, ScnSpan* in) {
  int32_t degreeU, degreeV, rows, cols, nKnotsU, nKnotsV;
  if (!scnGetInt(in, &degreeU) || !scnGetInt(in, &degreeV) || !scnGetInt(in, &rows) ||
      !scnGetInt(in, &cols) || !scnGetInt(in, &nKnotsU) || !scnGetInt(in, &nKnotsV))
    return false;
  if (degreeU < GK_NURBS_MIN_DEGREE || degreeU > GK_NURBS_MAX_DEGREE || degreeV < GK_NURBS_MIN_DEGREE ||
      degreeV > GK_NURBS_MAX_DEGREE || rows < 0 || cols < 0 ||
      int64_t(nKnotsU) != int64_t(rows) + degreeU + 1 || int64_t(nKnotsV) != int64_t(cols) + degreeV + 1)
    return false;
  const int64_t n = int64_t(rows) * cols;
  // Control points and weights, then both knot vectors.
  if (!holds(*in, n, 12 + 4, (int64_t(nKnotsU) + nKnotsV) * 4)) return false;
  std::unique_ptr<Patch_NURBS, PatchFree> p(Allouer_Patch_NURBS(rows, cols, degreeU, degreeV));
  if (p->rows != rows || p->cols != cols || p->nKnotsU != nKnotsU || p->nKnotsV != nKnotsV) return false;
  float f;
  for (int32_t i = 0; i < nKnotsU; i++) scnGetFloat(in, &f), p->knotsU[i] = f;
  for (int32_t i = 0; i < nKnotsV; i++) scnGetFloat(in, &f), p->knotsV[i] = f;
  for (int64_t i = 0; i < n; i++) scnGetPoint(in, &p->control[i]);
  for (int64_t i = 0; i < n; i++) scnGetFloat(in, &f), p->weights[i] = f;
  if (!gkPatchCheck(p.get())) return false;
  gkPatchValid(p.get(), garbyPoolOf(s));
  Free_Patch_NURBS(s->patch);
  s->patch = p.release();
  return true;
}

// Spans of a knot vector that have a length (the ones sampling keeps).
int32_t spansWithLength(const double* knots, int32_t degree, int32_t n) {
  int32_t spans = 0;
  for (int32_t i = degree; i < n; i++) spans += knots[i + 1] > knots[i];
  return spans;
}

// The file keeps no discretisation counts: they are found again from the
// facets the sampling left, a curve's spans x rangeU + 1 points (one fewer
// when closed) and a patch's grid of (spans U x rangeU + 1) by (spans V x
// rangeV + 1) points, whose first quad (4, 0, width, width + 1, 1) gives
// the grid's width when several counts fit. Facets that fit no count give
// 1 step a span.
}  // namespace

void scnFindRanges(GEN3D* s) {
  const int64_t points = s->rep.nPoints;
  s->rangeU = 1;
  s->rangeV = s->patch ? 1 : 0;
  if (s->curve) {
    const NURBS* c = s->curve;
    const int64_t spans = spansWithLength(c->knots, c->degree, c->nControl);
    const int64_t samples = points + ((s->status & GK_ST_OPEN) ? 0 : 1);
    if (spans > 0 && samples > spans && (samples - 1) % spans == 0) s->rangeU = int32_t((samples - 1) / spans);
    return;
  }
  if (!s->patch) return;
  const Patch_NURBS* p = s->patch;
  const int64_t spansU = spansWithLength(p->knotsU, p->degreeU, p->rows);
  const int64_t spansV = spansWithLength(p->knotsV, p->degreeV, p->cols);
  if (spansU == 0 || spansV == 0) return;
  const int32_t* f = s->rep.faces;
  const int64_t width = f && s->rep.faceWords >= 3 && f[0] == 4 ? f[2] : 0;
  bool found = false;
  for (int64_t u = 1; spansU * u + 1 <= points; u++) {
    const int64_t across = spansU * u + 1;
    if (points % across != 0) continue;
    const int64_t along = points / across;
    if (along <= spansV || (along - 1) % spansV != 0) continue;
    if (found && along != width) continue;
    s->rangeU = int32_t(u);
    s->rangeV = int32_t((along - 1) / spansV);
    found = true;
    if (along == width) return;
  }
}

bool scnReadNurbs(GEN3D* s, ScnSpan* in) {
  return (s->status & GK_KIND_CURVE) ? readCurve(s, in) : readPatch(s, in);
}

namespace {

bool readNurbs(GEN3D* s, ScnSpan* in) {
  if (!scnReadNurbs(s, in)) return false;
  scnFindRanges(s);
  return true;
}

// Per-edge bytes: 3 an edge ('smoo') or 2 ('cass'). Room for 3 is kept
// either way, so a level that disagrees with the block never lets the
// smoothing read past the bytes.
bool readEdgeBytes(GEN3D* s, ScnSpan* in, int32_t perEdge) {
  REP3D& r = s->rep;
  if (r.nEdges == 0) return true;
  const size_t n = size_t(r.nEdges) * size_t(perEdge);
  if (n > in->left()) return false;
  Free(r.edgeBytes);
  r.edgeBytes = static_cast<uint8_t*>(Alloc(size_t(r.nEdges), 3));
  return scnGetBytes(in, r.edgeBytes, n);
}

// A combined group's 'smoo': the combined geometry's edges, 3 bytes each,
// for the members.
bool keepSmoothing(ShapeList* l, ScnSpan* in) {
  const size_t n = size_t(l->combinedEdges) * 3;
  if (n > in->left()) return false;
  l->smoothing.assign(in->data + in->pos, in->data + in->pos + n);
  in->pos += n;
  return true;
}

bool readFrame(GEN3D* s, ScnSpan* in) {
  POINT3D frame[5];
  for (POINT3D& p : frame)
    if (!scnGetPoint(in, &p)) return false;
  std::memcpy(s->frame, frame, sizeof frame);
  return true;
}

bool readSubBlock(ShapeList* l, FourCC type, ScnSpan* in, size_t tagAt) {
  switch (type) {
    case SCN_GRUP:
    case SCN_GEOM:
    case SCN_CAME:
    case SCN_SPOT:
      if (l->shaped) return true;
      l->shaped = true;
      if (type == SCN_GRUP) return readGroup(l, in);
      if (type == SCN_GEOM) return readGeometry(l, in);
      return type == SCN_CAME ? readCamera(l, in) : readLight(l, in);
    case SCN_COLR:
    case SCN_NAME:
    case SCN_INFO:
    case SCN_REF: {
      GEN3D* s = l->made.get();
      if (!s) return true;
      if (type == SCN_COLR) return scnReadColour(s, in);
      if (type == SCN_NAME) return scnReadName(s, in);
      return type == SCN_INFO ? scnReadInfo(l->reader, s, in, tagAt) : scnReadRef(l->reader, s, in);
    }
    case SCN_SMOO:
      if (l->combinedEdges >= 0) return keepSmoothing(l, in);
      [[fallthrough]];
    case SCN_NURB:
    case SCN_CASS:
    case SCN_MATX: {
      GEN3D* s = l->geometry();
      if (!s) return true;
      if (type == SCN_NURB) return readNurbs(s, in);
      if (type == SCN_MATX) return readFrame(s, in);
      return readEdgeBytes(s, in, type == SCN_SMOO ? 3 : 2);
    }
    default:
      return true;
  }
}

}  // namespace

bool scnReadColour(GEN3D* s, ScnSpan* in) {
  uint8_t rgb[3];
  if (!scnGetBytes(in, rgb, 3)) return false;
  s->ownColour = 1;
  s->red = rgb[0];
  s->green = rgb[1];
  s->blue = rgb[2];
  return true;
}

// The name up to its end; what follows the end in the field is not kept.
bool scnReadName(GEN3D* s, ScnSpan* in) {
  char name[SCN_NAME_SIZE];
  if (!scnGetBytes(in, name, sizeof name) || !std::memchr(name, '\0', sizeof name)) return false;
  std::memset(s->name, 0, sizeof s->name);
  std::strcpy(s->name, name);
  return true;
}

void scnFinishShape(GEN3D* s) {
  if (s->status & GK_KIND_GROUP) {
    if (s->firstMember) s->refPoint = s->firstMember->refPoint;
  } else if ((s->status & GK_KIND_GEOMETRIC) && s->rep.nPoints > 0) {
    s->refPoint = s->rep.points[0];
  }
  Update_Box_GEN3D(s);
}

bool scnGetGeomHeader(ScnSpan* in, ScnGeomHeader* h) {
  float levelWord, rangeWord;
  if (!scnGetBytes(in, &h->open, 1) || !scnGetBytes(in, &h->curve, 1) || !scnGetBytes(in, &h->shown, 1) ||
      !scnGetInt(in, &h->nPoints) || !scnGetInt(in, &h->nEdges) || !scnGetInt(in, &h->nFaces) ||
      !scnGetInt(in, &h->faceWords) || !scnGetInt(in, &h->nSubMeshes) || !scnGetInt(in, &h->word) ||
      !scnGetFloat(in, &levelWord) || !scnGetFloat(in, &rangeWord) || !scnGetInt(in, &h->word3))
    return false;
  return h->nPoints >= 0 && h->nEdges >= 0 && h->nFaces >= 0 && h->faceWords >= 0 && h->nSubMeshes >= 0 &&
         intOfFloat(levelWord, &h->level) && intOfFloat(rangeWord, &h->range);
}

GEN3D* scnNewGeometry(const ScnGeomHeader& h) {
  uint32_t kind = h.curve ? GK_KIND_CURVE : GK_KIND_FACETS;
  if (h.open) kind |= GK_ST_OPEN;
  if (h.shown) kind |= GK_ST_SHOWN;
  GEN3D* s = Init_GEN3D(kind, nullptr);
  s->sectionSize = h.word;
  s->rep.level = h.level;
  s->rep.range = h.range;
  if (h.word3 != 0) {
    s->keyWord = uint32_t(h.word3);
    gkSetKeyWord(s->keyWord);
  }
  return s;
}

bool scnFacesFit(const GEN3D* s) {
  const REP3D& r = s->rep;
  if (r.nFaces == 0) return true;
  int32_t w = 0;
  for (int32_t f = 0; f < r.nFaces; f++) {
    if (w >= r.faceWords) return false;
    const int32_t k = r.faces[w++];
    if (k < 1 || k > r.faceWords - w) return false;
    for (int32_t j = 0; j < k; j++, w++)
      if (r.faces[w] < 0 || r.faces[w] >= r.nPoints) return false;
  }
  return w == r.faceWords;
}

GEN3D* scnReplaceOldLights(GEN3D* s) {
  if (!(s->status & GK_KIND_GROUP)) {
    if (!stampFind(s, SCN_OLD_LIGHT, SCN_OLD_LIGHT)) return s;
    Free_GEN3D(s);
    return New_SPOT3D(GK_LIGHT_DEFAULT);
  }
  for (GEN3D** link = &s->firstMember; *link; link = &(*link)->nextSibling) {
    GEN3D* next = (*link)->nextSibling;
    (*link)->nextSibling = nullptr;
    *link = scnReplaceOldLights(*link);
    (*link)->nextSibling = next;
  }
  return s;
}

void scnReaderRelease(ScnReader* r) {
  for (auto& kept : r->stamps) stampFree2(kept.second);
  r->stamps.clear();
}

bool scnReadShape(ScnReader* r, ScnSpan* in, int32_t depth, GEN3D** shape) {
  *shape = nullptr;
  ShapeList l{r, depth, false, nullptr, -1, {}};
  for (;;) {
    const size_t tagAt = in->pos;
    FourCC tag, type;
    ScnSpan payload;
    if (!scnGetCode(in, &tag)) return false;
    if (tag == SCN_SHAPE_END) break;
    if (tag != SCN_SUB || !scnGetBlock(in, &type, &payload)) return false;
    DoWait(int32_t(tagAt));
    if (!readSubBlock(&l, type, &payload, tagAt)) return false;
  }
  if (!l.made) return true;
  if (!l.smoothing.empty()) scnSpreadSmoothing(l.made.get(), l.smoothing);
  GEN3D* s = scnReplaceOldLights(l.made.release());
  scnFinishShape(s);
  *shape = s;
  return true;
}
