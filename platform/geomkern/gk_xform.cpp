// gk_xform.cpp -- moving, turning and scaling a shape in place, or only its
// selected points.
#include "geomkern/gk_xform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geomkern/gk_dvec.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_nurbs_impl.h"
#include "geomkern/gk_nurbs_shape.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"
#include "geomkern/gk_vec.h"

using gkd::V3;

namespace {

bool hasSelection(const GEN3D* rec) { return rec->rep.selected && rec->rep.nSelected > 0; }

// The records of the tree in walk order, and for each whether it or a record
// below it carries a selection. Kept on an explicit stack, like the walks,
// so a deep tree from a file cannot exhaust the C stack.
struct Node {
  GEN3D* rec;
  int parent;
  bool selected;
};

std::vector<Node> selectionTree(GEN3D* shape) {
  std::vector<Node> nodes;
  std::vector<std::pair<GEN3D*, int>> pending{{shape, -1}};
  while (!pending.empty()) {
    auto [rec, parent] = pending.back();
    pending.pop_back();
    nodes.push_back({rec, parent, hasSelection(rec)});
    const int self = int(nodes.size()) - 1;
    std::vector<GEN3D*> members;
    for (GEN3D* m = rec->firstMember; m; m = m->nextSibling) members.push_back(m);
    for (auto it = members.rbegin(); it != members.rend(); ++it) pending.emplace_back(*it, self);
  }
  for (size_t i = nodes.size(); i-- > 1;) {
    if (nodes[i].selected) nodes[size_t(nodes[i].parent)].selected = true;
  }
  return nodes;
}

bool isHandled(const GEN3D* rec) { return (rec->status & (GK_KIND_LIGHT | GK_KIND_CAMERA)) != 0; }

// Applies map to the first count points of a (no more than it holds).
template <class Map>
void mapArray(POINT3D* a, int32_t count, const Map& map) {
  if (!a || count <= 0) return;
  const size_t n = std::min<size_t>(size_t(count), gkCapacity(a, sizeof(POINT3D)));
  for (size_t i = 0; i < n; i++) a[i] = map(a[i]);
}

// Applies map to every point of one record.
template <class Map>
void mapAll(GEN3D* rec, const Map& map) {
  if (isHandled(rec)) {
    for (int32_t i = 0; i < 3; i++) {
      POINT3D* p = occurGetPoint(rec, i);
      *p = map(*p);
    }
    return;
  }
  // A NURBS record's control points are its points: its samples follow
  // them, and so does the curve's cache of knot points (a NURBS is mapped
  // exactly by mapping its control points, the weights kept).
  if (NURBS* c = rec->curve) {
    mapArray(c->control, c->nControl, map);
    mapArray(c->knotPoints, c->nKnots, map);
  }
  if (Patch_NURBS* p = rec->patch) mapArray(p->control, gkPatchPoints(p), map);
  REP3D& r = rec->rep;
  mapArray(r.points, r.nPoints, map);
  mapArray(r.points2, r.nPoints, map);
}

// Applies map to the selected points of one record, each once however often
// the list names it. A NURBS record's selection names control points: its
// samples are then made again from the moved ones.
template <class Map>
void mapSelected(GEN3D* rec, const Map& map) {
  REP3D& r = rec->rep;
  const int32_t max = occurGetMax(rec);
  const bool nurbs = rec->curve || rec->patch;
  std::vector<char> done(size_t(std::max(max, 0)), 0);
  const size_t second = isHandled(rec) || nurbs ? 0 : gkCapacity(r.points2, sizeof(POINT3D));
  for (int32_t k = 0; k < r.nSelected; k++) {
    const int32_t i = r.selected[k];
    if (i < 0 || i >= max || done[size_t(i)]) continue;
    done[size_t(i)] = 1;
    POINT3D* p = occurGetPoint(rec, i);
    *p = map(*p);
    if (size_t(i) < second) r.points2[i] = map(r.points2[i]);
  }
  if (nurbs) Update_Forme_Topo_Diff(rec);
}

// Runs map over the tree as gk_xform.h describes; moveFrame says whether the
// frame of a record transformed as a whole follows.
template <class Map>
void transform(GEN3D* shape, const Map& map, bool moveFrame) {
  const std::vector<Node> nodes = selectionTree(shape);
  const bool partial = nodes.front().selected;
  for (const Node& n : nodes) {
    GEN3D* rec = n.rec;
    if (partial && !n.selected) continue;
    if (!partial) {
      mapAll(rec, map);
      if (moveFrame) {
        for (int k = 0; k < 4; k++) rec->frame[k] = map(rec->frame[k]);
      }
    } else if (hasSelection(rec)) {
      mapSelected(rec, map);
    }
    rec->refPoint = map(rec->refPoint);
  }
  Update_Box_GEN3D(shape);
}

bool finite3(POINT3D p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool refuse(const char* text) {
  errSetStrError(text);
  return false;
}

constexpr const char* kNotFinite = "A transform's values must be finite numbers.";

}  // namespace

bool Move_GEN3D(GEN3D* shape, POINT3D v) {
  if (!shape) return false;
  if (!finite3(v)) return refuse(kNotFinite);
  transform(shape, [v](POINT3D p) { return POINT3D{p.x + v.x, p.y + v.y, p.z + v.z}; }, true);
  return true;
}

bool Offset_GEN3D(GEN3D* shape, POINT3D v) { return Move_GEN3D(shape, v); }

bool Rotate_GEN3D(GEN3D* shape, POINT3D centre, double sinA, double cosA, int axis) {
  if (!shape) return false;
  if (!finite3(centre) || !std::isfinite(sinA) || !std::isfinite(cosA)) return refuse(kNotFinite);
  // The turn works in the plane of the two other axes, (a, b) in x < y < z
  // order: axis 3 in plane 4, axis 2 in plane 5, axis 1 in plane 6.
  int ia, ib;
  if (axis < 1 || axis > 3 || !gkPlaneAxes(7 - axis, &ia, &ib, nullptr)) return refuse("Unknown axis.");
  const V3 c = gkd::of(centre);
  const double ca = gkd::get(c, ia), cb = gkd::get(c, ib);
  transform(
      shape,
      [=](POINT3D p) {
        V3 q = gkd::of(p);
        const double a = gkd::get(q, ia) - ca, b = gkd::get(q, ib) - cb;
        gkd::set(&q, ia, ca + a * cosA + b * sinA);
        gkd::set(&q, ib, cb + b * cosA - a * sinA);
        return gkd::pt(q);
      },
      true);
  return true;
}

bool Expand_GEN3D(GEN3D* shape, POINT3D centre, POINT3D factors) {
  if (!shape) return false;
  if (!finite3(centre) || !finite3(factors)) return refuse(kNotFinite);
  const V3 c = gkd::of(centre), f = gkd::of(factors);
  transform(
      shape,
      [=](POINT3D p) {
        return gkd::pt({c.x + (p.x - c.x) * f.x, c.y + (p.y - c.y) * f.y, c.z + (p.z - c.z) * f.z});
      },
      false);
  return true;
}
