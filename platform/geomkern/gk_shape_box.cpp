// gk_shape_box.cpp -- the box of a shape and the upkeep after its points
// change.
#include <algorithm>
#include <cstring>
#include <vector>

#include "geomkern/gk_box.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"

namespace {

// The box of one record's own points (empty for a group or a record with no
// point): its occurrence points for a light or camera, its facet points
// otherwise.
BOX ownBox(const GEN3D* rec) {
  BOX box;
  Init_BOX(&box);
  gkForEachOwnPoint(rec, [&box](const POINT3D& p) {
    box.xmin = std::min(box.xmin, p.x), box.xmax = std::max(box.xmax, p.x);
    box.ymin = std::min(box.ymin, p.y), box.ymax = std::max(box.ymax, p.y);
    box.zmin = std::min(box.zmin, p.z), box.zmax = std::max(box.zmax, p.z);
  });
  return box;
}

BOX zeroIfEmpty(BOX box) { return Empty_BOX(box) ? BOX{0, 0, 0, 0, 0, 0} : box; }

struct Node {
  GEN3D* rec;
  int parent;
  BOX box;
};

// The tree pre-order with each record's parent index and own box; then the
// boxes are summed bottom-up, so nodes[i].box holds record i and its members.
std::vector<Node> boxTree(GEN3D* shape) {
  std::vector<Node> nodes;
  std::vector<std::pair<GEN3D*, int>> pending{{shape, -1}};
  while (!pending.empty()) {
    auto [rec, parent] = pending.back();
    pending.pop_back();
    nodes.push_back({rec, parent, ownBox(rec)});
    int self = int(nodes.size()) - 1;
    // Push members in reverse so the first member is taken first.
    std::vector<GEN3D*> members;
    for (GEN3D* m = rec->firstMember; m; m = m->nextSibling) members.push_back(m);
    for (auto it = members.rbegin(); it != members.rend(); ++it) pending.emplace_back(*it, self);
  }
  for (size_t i = nodes.size(); i-- > 1;) Union_BOX(&nodes[size_t(nodes[i].parent)].box, nodes[i].box);
  return nodes;
}

bool fitRecord(GEN3D* rec, void*) {
  REP3D& r = rec->rep;
  size_t points = size_t(std::max(r.nPoints, 0));
  if (r.proj) r.proj = static_cast<PROJ3D*>(gkOwnedResize(rec, r.proj, points, sizeof(PROJ3D)));
  size_t occur = size_t(occurGetMax(rec));
  if (r.marks) r.marks = static_cast<uint8_t*>(gkOwnedResize(rec, r.marks, occur, 1));
  if (r.selected) {
    int32_t kept = 0;
    for (int32_t i = 0; i < r.nSelected; i++) {
      if (r.selected[i] >= 0 && size_t(r.selected[i]) < occur) r.selected[kept++] = r.selected[i];
    }
    r.nSelected = kept;
    if (kept == 0) {
      Free(r.selected);
      r.selected = nullptr;
    }
  }
  gkShapeChanged(rec);
  return false;
}

}  // namespace

void Limit_GEN3D(const GEN3D* shape, BOX* box) {
  if (!shape || !box) return;
  *box = zeroIfEmpty(boxTree(const_cast<GEN3D*>(shape)).front().box);
}

void Dimensions(const GEN3D* shape, float* dx, float* dy, float* dz) {
  BOX b{0, 0, 0, 0, 0, 0};
  Limit_GEN3D(shape, &b);
  if (dx) *dx = b.xmax - b.xmin;
  if (dy) *dy = b.ymax - b.ymin;
  if (dz) *dz = b.zmax - b.zmin;
}

void Update_Box_GEN3D(GEN3D* shape) {
  if (!shape) return;
  for (Node& n : boxTree(shape)) {
    n.rec->box = zeroIfEmpty(n.box);
    n.rec->boxCentre = Centre_BOX(n.rec->box);
    gkShapeChanged(n.rec);
  }
}

void Update_Forme(GEN3D* shape) {
  if (!shape) return;
  Search_Group_GEN3D(shape, fitRecord, nullptr);
  Update_Box_GEN3D(shape);
}
