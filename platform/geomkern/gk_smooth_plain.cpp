// gk_smooth_plain.cpp -- one step of plain subdivision (Lisser_forme): the
// smoothing of members that scene files ask to be smoothed once when read.
#include "geomkern/gk_smooth.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "geomkern/gk_dvec.h"
#include "geomkern/gk_facet.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"

using gkd::V3;

namespace {

// The faces and sides of one member, as the step sees them.
struct Mesh {
  int32_t nPoints = 0;
  std::vector<std::vector<int32_t>> faces;  // valid faces, corners in order
  std::vector<std::pair<int32_t, int32_t>> sides;  // distinct sides, first-met order
  std::vector<std::vector<int32_t>> sideFaces;     // faces along each side
  std::vector<std::vector<int32_t>> faceSides;     // side of corner i -> i + 1, per face
  std::vector<std::vector<int32_t>> pointFaces;
  std::vector<std::vector<int32_t>> pointSides;
};

// Reads the faces defensively, as gk_facet does: a count running past the
// list ends it, a corner outside the points drops its face. Corners that
// repeat the one before are merged first.
Mesh readMesh(const REP3D& r) {
  Mesh m;
  m.nPoints = int32_t(std::min<size_t>(size_t(std::max(r.nPoints, 0)), gkCapacity(r.points, sizeof(POINT3D))));
  if (!r.faces || r.nFaces <= 0 || r.faceWords <= 0) return m;
  const int32_t words = int32_t(std::min<size_t>(size_t(r.faceWords), gkCapacity(r.faces, sizeof(int32_t))));
  int32_t w = 0;
  for (int32_t f = 0; f < r.nFaces && w < words; f++) {
    const int32_t k = r.faces[w];
    if (k < 0 || k > words - w - 1) break;
    const int32_t* c = r.faces + w + 1;
    w += k + 1;
    if (!std::all_of(c, c + k, [&](int32_t i) { return i >= 0 && i < m.nPoints; })) continue;
    std::vector<int32_t> face;
    for (int32_t j = 0; j < k; j++) {
      if (face.empty() || face.back() != c[j]) face.push_back(c[j]);
    }
    while (face.size() > 1 && face.back() == face.front()) face.pop_back();
    if (face.size() >= 3) m.faces.push_back(std::move(face));
  }
  m.pointFaces.resize(size_t(m.nPoints));
  m.pointSides.resize(size_t(m.nPoints));
  std::unordered_map<uint64_t, int32_t> sideOf;
  for (size_t f = 0; f < m.faces.size(); f++) {
    const std::vector<int32_t>& face = m.faces[f];
    std::vector<int32_t> sides;
    for (size_t j = 0; j < face.size(); j++) {
      const int32_t a = face[j], b = face[(j + 1) % face.size()];
      const uint64_t key = (uint64_t(uint32_t(std::min(a, b))) << 32) | uint32_t(std::max(a, b));
      auto [it, fresh] = sideOf.emplace(key, int32_t(m.sides.size()));
      if (fresh) {
        m.sides.emplace_back(a, b);
        m.sideFaces.emplace_back();
        m.pointSides[size_t(a)].push_back(it->second);
        m.pointSides[size_t(b)].push_back(it->second);
      }
      m.sideFaces[size_t(it->second)].push_back(int32_t(f));
      sides.push_back(it->second);
      m.pointFaces[size_t(a)].push_back(int32_t(f));
    }
    m.faceSides.push_back(std::move(sides));
  }
  return m;
}

// The new positions of one point array over the mesh: old points, then
// face centres, then side points.
std::vector<POINT3D> subdivide(const Mesh& m, const POINT3D* p) {
  auto at = [&](int32_t i) { return gkd::of(p[i]); };
  std::vector<V3> centre(m.faces.size());
  for (size_t f = 0; f < m.faces.size(); f++) {
    V3 s{0, 0, 0};
    for (int32_t i : m.faces[f]) s = gkd::add(s, at(i));
    centre[f] = gkd::mul(s, 1.0 / double(m.faces[f].size()));
  }
  std::vector<V3> mid(m.sides.size()), side(m.sides.size());
  for (size_t e = 0; e < m.sides.size(); e++) {
    mid[e] = gkd::mul(gkd::add(at(m.sides[e].first), at(m.sides[e].second)), 0.5);
    const std::vector<int32_t>& fs = m.sideFaces[e];
    if (fs.size() == 2) {
      // (a + b + F1 + F2) / 4 for a side between two faces.
      const V3 faces = gkd::add(centre[size_t(fs[0])], centre[size_t(fs[1])]);
      side[e] = gkd::mul(gkd::add(gkd::mul(mid[e], 2), faces), 0.25);
    } else {
      side[e] = mid[e];
    }
  }
  std::vector<POINT3D> out;
  out.reserve(size_t(m.nPoints) + centre.size() + side.size());
  for (int32_t v = 0; v < m.nPoints; v++) {
    const std::vector<int32_t>& fs = m.pointFaces[size_t(v)];
    const std::vector<int32_t>& es = m.pointSides[size_t(v)];
    int border = 0, crowded = 0;
    for (int32_t e : es) {
      const size_t n = m.sideFaces[size_t(e)].size();
      border += n == 1;
      crowded += n > 2;
    }
    V3 q = at(v);
    const size_t n = fs.size();
    if (crowded == 0 && border == 0 && n >= 3 && es.size() == n) {
      // Inside a plain fan: (F + 2R + (n - 3) P) / n.
      V3 f{0, 0, 0}, r{0, 0, 0};
      for (int32_t i : fs) f = gkd::add(f, centre[size_t(i)]);
      for (int32_t e : es) r = gkd::add(r, mid[size_t(e)]);
      q = gkd::mul(gkd::add(gkd::add(gkd::mul(f, 1.0 / double(n)), gkd::mul(r, 2.0 / double(n))),
                            gkd::mul(q, double(n) - 3)),
                   1.0 / double(n));
    } else if (crowded == 0 && border == 2) {
      // On a border: (P_before + 6 P + P_after) / 8.
      V3 s = gkd::mul(q, 6);
      for (int32_t e : es) {
        if (m.sideFaces[size_t(e)].size() != 1) continue;
        const auto [a, b] = m.sides[size_t(e)];
        s = gkd::add(s, at(a == v ? b : a));
      }
      q = gkd::mul(s, 1.0 / 8);
    }
    out.push_back(gkd::pt(q));
  }
  for (const V3& c : centre) out.push_back(gkd::pt(c));
  for (const V3& s : side) out.push_back(gkd::pt(s));
  return out;
}

POINT3D* ownedCopy(GEN3D* rec, const std::vector<POINT3D>& pts) {
  auto* a = static_cast<POINT3D*>(gkOwnedAlloc(rec, pts.size(), sizeof(POINT3D)));
  std::copy(pts.begin(), pts.end(), a);
  return a;
}

// Gives one member of the copy its subdivided facets. False when they would
// not fit a shape's arrays (the member is then left as it was).
bool smoothRecord(GEN3D* rec) {
  REP3D& r = rec->rep;
  const Mesh m = readMesh(r);
  if (m.faces.empty()) return true;
  uint64_t corners = 0;
  for (const auto& f : m.faces) corners += f.size();
  const uint64_t points = uint64_t(m.nPoints) + m.faces.size() + m.sides.size();
  if (points > uint64_t(GK_MAX_COUNT) || 5 * corners > uint64_t(GK_MAX_COUNT) ||
      2 * (2 * m.sides.size() + corners) > uint64_t(GK_MAX_COUNT)) {
    errSetStrError("Too many points for one shape.");
    return false;
  }
  const std::vector<POINT3D> moved = subdivide(m, r.points);
  std::vector<POINT3D> moved2;
  if (r.points2 && gkCapacity(r.points2, sizeof(POINT3D)) >= size_t(m.nPoints)) moved2 = subdivide(m, r.points2);

  const int32_t firstCentre = m.nPoints, firstSide = m.nPoints + int32_t(m.faces.size());
  auto* faces = static_cast<int32_t*>(gkOwnedAlloc(rec, size_t(5 * corners), sizeof(int32_t)));
  int32_t* w = faces;
  for (size_t f = 0; f < m.faces.size(); f++) {
    const std::vector<int32_t>& face = m.faces[f];
    const size_t k = face.size();
    for (size_t i = 0; i < k; i++) {
      // The quad at corner i, in the face's own turning sense.
      *w++ = 4;
      *w++ = face[i];
      *w++ = firstSide + m.faceSides[f][i];
      *w++ = firstCentre + int32_t(f);
      *w++ = firstSide + m.faceSides[f][(i + k - 1) % k];
    }
  }

  for (void* old : {static_cast<void*>(r.points), static_cast<void*>(r.points2), static_cast<void*>(r.faces),
                    static_cast<void*>(r.edges), static_cast<void*>(r.edgeBytes), static_cast<void*>(r.marks),
                    static_cast<void*>(r.selected)}) {
    Free(old);
  }
  r.points = ownedCopy(rec, moved);
  r.points2 = moved2.empty() ? nullptr : ownedCopy(rec, moved2);
  r.nPoints = int32_t(points);
  r.faces = faces;
  r.nFaces = int32_t(corners);
  r.faceWords = int32_t(5 * corners);
  r.edges = nullptr;
  r.nEdges = 0;
  r.edgeBytes = nullptr;
  r.marks = nullptr;
  r.selected = nullptr;
  r.nSelected = 0;
  r.level = 0;
  Cree_aretes_forme(rec);
  return true;
}

}  // namespace

GEN3D* Lisser_forme(const GEN3D* shape, int range) {
  if (!shape) return nullptr;
  if (range != 0) {
    errSetStrError("Unknown smoothing range.");
    return nullptr;
  }
  GEN3D* copy = Copy_GEN3D(shape);
  for (GEN3D* rec : gkTreeRecords(copy)) {
    if (!(rec->status & GK_KIND_FACETS) || rec->patch) continue;
    if (!smoothRecord(rec)) {
      Free_GEN3D(copy);
      return nullptr;
    }
  }
  Update_Forme(copy);
  return copy;
}
