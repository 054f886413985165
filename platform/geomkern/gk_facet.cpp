// gk_facet.cpp -- points, faces and the edge list of a shape's facet form.
#include "geomkern/gk_facet.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "geomkern/gk_mem.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"

namespace {

// Puts the lower index in the high half, so a-b and b-a give one key: 5-2 and 2-5 both become (2
// << 32) | 5.
uint64_t edgeKey(int32_t a, int32_t b) {
  uint32_t lo = uint32_t(std::min(a, b)), hi = uint32_t(std::max(a, b));
  return (uint64_t(lo) << 32) | hi;
}

int bytesPerEdge(const REP3D& r) { return gkEdgeBytesPerEdge(r.level); }

// Calls side(a, b) for each side of each well-formed face, in order.
template <class F>
void forEachSide(const REP3D& r, F&& side) {
  if (!r.faces || r.nFaces <= 0 || r.faceWords <= 0) return;
  // Trusts faceWords only up to what the block really holds, so a count that is too large cannot
  // lead the walk outside it.
  const int32_t words = int32_t(std::min<size_t>(size_t(r.faceWords), gkCapacity(r.faces, sizeof(int32_t))));
  int32_t w = 0;
  for (int32_t f = 0; f < r.nFaces && w < words; f++) {
    int32_t k = r.faces[w];
    // The remaining room is compared by subtraction, since w + 1 + k could overflow for a huge k.
    // Once a count is wrong, the start of the next face is unknown, so the walk ends.
    if (k < 0 || k > words - w - 1) return;  // the list is damaged from here on
    const int32_t* c = r.faces + w + 1;
    // A face with fewer than two corners or an index out of range yields no sides, but its count
    // still fits, so the walk steps over it and goes on.
    bool valid = k >= 2 && std::all_of(c, c + k, [&](int32_t i) { return i >= 0 && i < r.nPoints; });
    if (valid) {
      for (int32_t j = 0; j < k; j++) side(c[j], c[(j + 1) % k]);
    }
    w += k + 1;
  }
}

// The distinct sides of the faces in first-seen order. Each point keeps the
// higher ends of the edges whose lower end it is, in a slot range sized by a
// first counting pass, so the test for "seen" is a scan of a point's few
// neighbours instead of a hash.
std::vector<int32_t> faceEdges(const REP3D& r) {
  // Faces 0 1 2 and 0 2 3 show the method. Their six sides have lower end 0 four times, 1 once and
  // 2 once, so start becomes 0 4 5 6 6. The second pass drops 0-2, already seen as 2-0, and
  // returns five edges: 0-1, 1-2, 2-0, 2-3, 3-0.
  if (r.nPoints <= 0) return {};
  std::vector<int32_t> start(size_t(r.nPoints) + 1, 0);
  forEachSide(r, [&](int32_t a, int32_t b) {
    // Counts repeated sides too, so a point's range is an upper bound that the second pass cannot
    // overrun. Both passes must skip a == b alike.
    if (a != b) start[size_t(std::min(a, b)) + 1]++;
  });
  // The running sum turns the counts, stored one place up, into the first slot of each point.
  for (size_t i = 1; i < start.size(); i++) start[i] += start[i - 1];
  std::vector<int32_t> seen(size_t(start.back()));
  std::vector<int32_t> used(size_t(r.nPoints), 0);
  std::vector<int32_t> edges;
  edges.reserve(seen.size());
  forEachSide(r, [&](int32_t a, int32_t b) {
    if (a == b) return;
    size_t lo = size_t(std::min(a, b));
    int32_t hi = std::max(a, b);
    int32_t* slots = &seen[size_t(start[lo])];
    if (std::find(slots, slots + used[lo], hi) != slots + used[lo]) return;
    slots[used[lo]++] = hi;
    // Stored as a, b rather than lo, hi, to keep the direction of the face that showed the edge
    // first.
    edges.push_back(a);
    edges.push_back(b);
  });
  return edges;
}

std::vector<int32_t> curveEdges(const GEN3D* shape) {
  const int32_t n = shape->rep.nPoints;
  std::vector<int32_t> edges;
  for (int32_t i = 0; i + 1 < n; i++) {
    edges.push_back(i);
    edges.push_back(i + 1);
  }
  // With two points the closing edge would repeat the only edge, hence the minimum of three.
  if (!(shape->status & GK_ST_OPEN) && n >= 3) {
    edges.push_back(n - 1);
    edges.push_back(0);
  }
  return edges;
}

// New per-edge bytes for the edge list edges: an edge that existed keeps
// its bytes, a new one gets zeros.
uint8_t* carryEdgeBytes(GEN3D* shape, const std::vector<int32_t>& edges) {
  const REP3D& r = shape->rep;
  const size_t per = size_t(bytesPerEdge(r));
  const size_t count = edges.size() / 2;
  if (count == 0) return nullptr;
  // Limits the old edges to those both arrays really hold, as either may be shorter than nEdges
  // says.
  size_t oldCount = std::min(size_t(std::max(r.nEdges, 0)), gkCapacity(r.edgeBytes, per));
  if (r.edges) oldCount = std::min(oldCount, gkCapacity(r.edges, 2 * sizeof(int32_t)));
  std::unordered_map<uint64_t, size_t> old;
  // emplace keeps the first entry, so an edge listed twice passes on the bytes of its first
  // listing.
  for (size_t i = 0; i < oldCount; i++) old.emplace(edgeKey(r.edges[2 * i], r.edges[2 * i + 1]), i);
  auto* bytes = static_cast<uint8_t*>(gkOwnedAlloc(shape, count, per));
  for (size_t i = 0; i < count; i++) {
    auto it = old.find(edgeKey(edges[2 * i], edges[2 * i + 1]));
    if (it != old.end()) std::memcpy(bytes + i * per, r.edgeBytes + it->second * per, per);
  }
  return bytes;
}

// Makes the point arrays that follow the point count hold n points.
void growPointArrays(GEN3D* shape, size_t n) {
  REP3D& r = shape->rep;
  r.points = static_cast<POINT3D*>(gkOwnedGrow(shape, r.points, n, sizeof(POINT3D)));
  if (r.points2) r.points2 = static_cast<POINT3D*>(gkOwnedGrow(shape, r.points2, n, sizeof(POINT3D)));
  if (r.proj) r.proj = static_cast<PROJ3D*>(gkOwnedGrow(shape, r.proj, n, sizeof(PROJ3D)));
  // Marks follow the facet points only while those are the occurrences.
  bool pointsAreOccurrences = !(shape->status & (GK_KIND_LIGHT | GK_KIND_CAMERA | GK_KIND_GROUP));
  if (r.marks && pointsAreOccurrences) r.marks = static_cast<uint8_t*>(gkOwnedGrow(shape, r.marks, n, 1));
}

}  // namespace

void Cree_aretes_forme(GEN3D* shape) {
  if (!shape) return;
  REP3D& r = shape->rep;
  std::vector<int32_t> edges;
  if (r.nFaces > 0 && r.faces) {
    edges = faceEdges(r);
  } else if (shape->status & GK_KIND_CURVE) {
    edges = curveEdges(shape);
  } else {
    return;
  }
  // Must run before the old bytes are freed and the edge array is resized, because it matches new
  // edges against both.
  uint8_t* bytes = r.edgeBytes ? carryEdgeBytes(shape, edges) : nullptr;
  Free(r.edgeBytes);
  r.edgeBytes = bytes;
  const size_t count = edges.size() / 2;
  r.edges = static_cast<int32_t*>(gkOwnedResize(shape, r.edges, count, 2 * sizeof(int32_t)));
  if (count) std::memcpy(r.edges, edges.data(), edges.size() * sizeof(int32_t));
  r.nEdges = int32_t(count);
  gkShapeChanged(shape);
}

int32_t Cree_point_forme(GEN3D* shape, POINT3D point) {
  if (!shape) return -1;
  REP3D& r = shape->rep;
  const int32_t n = std::max(r.nPoints, 0);
  if (n >= GK_MAX_COUNT) return -1;
  growPointArrays(shape, size_t(n) + 1);
  r.points[n] = point;
  if (r.points2) r.points2[n] = point;
  if (r.proj) r.proj[n] = PROJ3D{};
  // growPointArrays leaves the marks of lights, cameras and groups alone, so the new index may lie
  // beyond them.
  if (r.marks && size_t(n) < gkCapacity(r.marks, 1)) r.marks[n] = 0;
  r.nPoints = n + 1;
  gkShapeChanged(shape);
  return n;
}

bool dataAddFaceInRep3D(GEN3D* shape, const POINT3D* points, int mode, int32_t count) {
  if (!shape || !points || mode != 0 || count < 1) return false;
  REP3D& r = shape->rep;
  const int32_t n0 = std::max(r.nPoints, 0);
  const int32_t w0 = std::max(r.faceWords, 0);
  const int32_t e0 = std::max(r.nEdges, 0);
  // Each limit is tested by subtraction, and the first test bounds count before count + 1 is
  // formed, so nothing overflows. All refusals come before the first array grows, which leaves a
  // refused shape untouched.
  if (count > GK_MAX_COUNT - n0 || count + 1 > GK_MAX_COUNT - w0 || r.nFaces >= GK_MAX_COUNT) return false;
  // Three or more corners close into a ring, two give a single side and one gives none.
  const int32_t sides = count >= 3 ? count : count - 1;
  // Without an edge list none is started here, since a list with only this face's sides would lack
  // those of the earlier faces.
  const bool withEdges = e0 > 0;
  if (withEdges && sides > GK_MAX_COUNT - e0) return false;

  growPointArrays(shape, size_t(n0) + size_t(count));
  std::memcpy(r.points + n0, points, size_t(count) * sizeof(POINT3D));
  if (r.points2) std::memcpy(r.points2 + n0, points, size_t(count) * sizeof(POINT3D));
  if (r.proj) std::memset(r.proj + n0, 0, size_t(count) * sizeof(PROJ3D));
  if (r.marks && gkCapacity(r.marks, 1) >= size_t(n0 + count)) std::memset(r.marks + n0, 0, size_t(count));
  r.nPoints = n0 + count;

  r.faces = static_cast<int32_t*>(gkOwnedGrow(shape, r.faces, size_t(w0) + size_t(count) + 1, sizeof(int32_t)));
  // With count 3 and n0 10 the words appended are 3 10 11 12.
  r.faces[w0] = count;
  for (int32_t j = 0; j < count; j++) r.faces[w0 + 1 + j] = n0 + j;
  r.faceWords = w0 + count + 1;
  r.nFaces = std::max(r.nFaces, 0) + 1;

  if (withEdges && sides > 0) {
    r.edges = static_cast<int32_t*>(gkOwnedGrow(shape, r.edges, 2 * (size_t(e0) + size_t(sides)), sizeof(int32_t)));
    for (int32_t j = 0; j < sides; j++) {
      r.edges[2 * (e0 + j)] = n0 + j;
      // The modulo closes the ring: for n0 10 and count 3 the sides are 10-11, 11-12 and 12-10.
      r.edges[2 * (e0 + j) + 1] = n0 + (j + 1) % count;
    }
    if (r.edgeBytes) {
      const size_t per = size_t(bytesPerEdge(r));
      r.edgeBytes = static_cast<uint8_t*>(gkOwnedGrow(shape, r.edgeBytes, (size_t(e0) + size_t(sides)) * per, 1));
      std::memset(r.edgeBytes + size_t(e0) * per, 0, size_t(sides) * per);
    }
    r.nEdges = e0 + sides;
  }
  gkShapeChanged(shape);
  return true;
}
