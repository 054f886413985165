// scncombined.cpp -- old files' combined geometry and group smoothing.
//
// An old writer stored the sub-meshes of a model as one 'geom': their
// points, edges and faces one after the other, followed by a description of
// each sub-mesh (a sub-block list whose 'geom' holds the header alone),
// then the descriptions of the sub-meshes nested in them. The reader cuts
// the arrays apart in file order, re-basing every index by the points the
// sub-meshes before took, and makes the sub-meshes a group. A 'smoo' after
// such a 'geom' holds the combined edges' bytes, which the members share.
#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "core/progress.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_group.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_smooth.h"
#include "geomkern/gk_stamp.h"
#include "io/scene/scnfile.h"

namespace {

struct ShapeFree {
  void operator()(GEN3D* s) const { Free_GEN3D(s); }
};
using ShapePtr = std::unique_ptr<GEN3D, ShapeFree>;

// One sub-mesh: its header and its shape, made at its 'geom'.
struct Piece {
  ScnGeomHeader h{};
  ShapePtr shape;
};

// The combined arrays and what the sub-meshes before took of them.
struct Source {
  const REP3D* rep;
  int32_t points = 0, edges = 0, words = 0;
};

// A description, up to its 'eof '. Its 'geom' makes the sub-mesh; 'colr',
// 'name', 'info', 'ref ' and 'nurb' go to it; anything else, and anything
// before its 'geom', is passed over. False when a block fails or there is
// no 'geom' to say what the sub-mesh takes.
bool readDescription(ScnReader* r, ScnSpan* in, Piece* p) {
  for (;;) {
    const size_t tagAt = in->pos;
    FourCC tag, type;
    ScnSpan payload;
    if (!scnGetCode(in, &tag)) return false;
    if (tag == SCN_SHAPE_END) break;
    if (tag != SCN_SUB || !scnGetBlock(in, &type, &payload)) return false;
    DoWait(int32_t(tagAt));
    GEN3D* s = p->shape.get();
    bool ok = true;
    if (type == SCN_GEOM) {
      if (!s && (ok = scnGetGeomHeader(&payload, &p->h))) p->shape.reset(scnNewGeometry(p->h));
    } else if (!s) {
      continue;
    } else if (type == SCN_COLR) {
      ok = scnReadColour(s, &payload);
    } else if (type == SCN_NAME) {
      ok = scnReadName(s, &payload);
    } else if (type == SCN_INFO) {
      ok = scnReadInfo(r, s, &payload, tagAt);
    } else if (type == SCN_REF) {
      ok = scnReadRef(r, s, &payload);
    } else if (type == SCN_NURB) {
      ok = scnReadNurbs(s, &payload);
    }
    if (!ok) return false;
  }
  return p->shape != nullptr;
}

// Subtracts base from each corner index of nFaces faces (corner counts
// stay); false when the faces do not fit their words.
bool rebaseFaces(int32_t* faces, int32_t words, int32_t nFaces, int32_t base) {
  int32_t w = 0;
  for (int32_t f = 0; f < nFaces; f++) {
    if (w >= words) return false;
    const int32_t k = faces[w++];
    if (k < 1 || k > words - w) return false;
    for (int32_t j = 0; j < k; j++, w++) faces[w] = int32_t(int64_t(faces[w]) - base);
  }
  return w == words;
}

// The piece takes its points, edges and face words from what is left of
// the combined arrays. False when too few are left or a re-based index
// falls outside the piece's own points.
bool take(Source* src, Piece* p) {
  const REP3D& from = *src->rep;
  const ScnGeomHeader& h = p->h;
  const int32_t words = h.nFaces > 0 ? h.faceWords : 0;
  if (h.nPoints > from.nPoints - src->points || h.nEdges > from.nEdges - src->edges ||
      words > from.faceWords - src->words)
    return false;
  REP3D& r = p->shape->rep;
  const int32_t base = src->points;
  if (h.nPoints > 0) {
    r.points = static_cast<POINT3D*>(Alloc(size_t(h.nPoints), sizeof(POINT3D)));
    std::copy(from.points + base, from.points + base + h.nPoints, r.points);
    r.nPoints = h.nPoints;
  }
  if (h.nEdges > 0) {
    r.edges = static_cast<int32_t*>(Alloc(2 * size_t(h.nEdges), sizeof(int32_t)));
    r.nEdges = h.nEdges;
    const int32_t* e = from.edges + 2 * size_t(src->edges);
    for (int32_t i = 0; i < 2 * h.nEdges; i++) {
      const int64_t index = int64_t(e[i]) - base;
      if (index < 0 || index >= h.nPoints) return false;
      r.edges[i] = int32_t(index);
    }
  }
  if (h.nFaces > 0) {
    if (words == 0) return false;
    r.faces = static_cast<int32_t*>(Alloc(size_t(words), sizeof(int32_t)));
    r.nFaces = h.nFaces;
    r.faceWords = words;
    std::copy(from.faces + src->words, from.faces + src->words + words, r.faces);
    if (!rebaseFaces(r.faces, words, h.nFaces, base) || !scnFacesFit(p->shape.get())) return false;
  }
  src->points += h.nPoints;
  src->edges += h.nEdges;
  src->words += words;
  return true;
}

// A new group of copies of the shapes (which stay the caller's).
GEN3D* groupOf(const std::vector<ShapePtr>& shapes) {
  GEN3D** array = nullptr;
  for (const ShapePtr& s : shapes) array = arrayAddEntry(array, s.get());
  GEN3D* group = Group_GEN3D(array);
  arrayFreeArray(array);
  return group;
}

// A nested sub-mesh's group takes its place, and with it its name, its own
// colour and its stamps.
void takeOver(GEN3D* group, const GEN3D* piece) {
  std::copy(std::begin(piece->name), std::end(piece->name), group->name);
  group->ownColour = piece->ownColour;
  group->red = piece->red;
  group->green = piece->green;
  group->blue = piece->blue;
  for (int32_t i = 0; i < arraySize(piece->stamps); i++) stampSet(group, piece->stamps[i]);
}

// Reads count descriptions, cuts arrays among them, then, sub-mesh by
// sub-mesh, the nested descriptions of each that has some (depth first).
// The group the sub-meshes make sits depth + 1 groups deep.
bool readLevel(ScnReader* r, ScnSpan* in, const REP3D* arrays, int32_t count, int32_t depth,
               std::vector<ShapePtr>* out) {
  if (depth >= SCN_GROUP_DEPTH_MAX) return false;
  std::vector<Piece> pieces;
  for (int32_t i = 0; i < count; i++) {
    Piece p;
    if (!readDescription(r, in, &p)) return false;
    pieces.push_back(std::move(p));
  }
  Source src{arrays};
  for (Piece& p : pieces)
    if (!take(&src, &p)) return false;
  for (Piece& p : pieces) {
    if (p.h.nSubMeshes > 0) {
      std::vector<ShapePtr> inner;
      if (!readLevel(r, in, &p.shape->rep, p.h.nSubMeshes, depth + 1, &inner)) return false;
      ShapePtr group(groupOf(inner));
      takeOver(group.get(), p.shape.get());
      p.shape = std::move(group);
    } else if (p.shape->curve || p.shape->patch) {
      scnFindRanges(p.shape.get());
    }
    scnFinishShape(p.shape.get());
    out->push_back(std::move(p.shape));
  }
  return true;
}

// One step of smoothing, the member keeping its identity: it takes the
// smoothed copy's facets (level 0, no per-edge bytes) and the copy goes
// with its old ones. When the copy cannot be made the member stays as it
// was, smoothed at level 1.
void smoothOnce(GEN3D* member) {
  member->rep.level = 1;
  GEN3D* copy = Lisser_forme(member, 0);
  if (!copy) return;
  std::swap(member->rep, copy->rep);
  Free_GEN3D(copy);
}

}  // namespace

bool scnReadCombined(ScnReader* r, ScnSpan* in, GEN3D* combined, int32_t count, int32_t depth,
                     GEN3D** group) {
  *group = nullptr;
  std::vector<ShapePtr> members;
  if (!readLevel(r, in, &combined->rep, count, depth, &members)) return false;
  *group = groupOf(members);
  return *group != nullptr;
}

void scnSpreadSmoothing(GEN3D* group, const std::vector<uint8_t>& bytes) {
  size_t at = 0;
  for (GEN3D* m : gkTreeRecords(group)) {
    if (!(m->status & GK_KIND_GEOMETRIC)) continue;
    REP3D& rep = m->rep;
    const size_t share = size_t(rep.nEdges) * 3;
    const bool nurbs = m->curve || m->patch;
    Free(rep.edgeBytes);
    rep.edgeBytes = nullptr;
    if (rep.level != 0 && !nurbs && share <= bytes.size() - at) {
      if (share > 0) {
        rep.edgeBytes = static_cast<uint8_t*>(Alloc(share, 1));
        std::copy(bytes.begin() + at, bytes.begin() + at + share, rep.edgeBytes);
      }
      if (rep.level == -1) smoothOnce(m);
    } else if (!nurbs) {
      rep.level = 0;
    }
    at += std::min(share, bytes.size() - at);
  }
}
