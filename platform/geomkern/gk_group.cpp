// gk_group.cpp -- walks over a shape's group tree.
//
// The walks keep their own stack instead of recursing, so a deeply nested
// group (a hostile scene file) cannot exhaust the C stack.
#include <vector>

#include "geomkern/gk_shape.h"

namespace {

// Pre-order over shape and its members; fn is called on every record that
// passes the filter. The siblings still to visit wait on pending.
bool walk(GEN3D* shape, GkShapeFn fn, void* data, uint32_t kindFilter) {
  if (!shape || !fn) return false;
  auto visit = [&](GEN3D* rec) { return (!kindFilter || (rec->status & kindFilter)) && fn(rec, data); };
  if (visit(shape)) return true;
  std::vector<GEN3D*> pending;
  GEN3D* node = shape->firstMember;
  while (node) {
    if (visit(node)) return true;
    if (node->firstMember) {
      if (node->nextSibling) pending.push_back(node->nextSibling);
      node = node->firstMember;
    } else if (node->nextSibling) {
      node = node->nextSibling;
    } else if (!pending.empty()) {
      node = pending.back();
      pending.pop_back();
    } else {
      node = nullptr;
    }
  }
  return false;
}

}  // namespace

bool Search_Group_GEN3D(GEN3D* shape, GkShapeFn fn, void* data) { return walk(shape, fn, data, 0); }

bool Search_Group_REP3D(GEN3D* shape, GkShapeFn fn, void* data) {
  return walk(shape, fn, data, GK_KIND_GEOMETRIC);
}

std::vector<GEN3D*> gkTreeRecords(GEN3D* shape) {
  std::vector<GEN3D*> out;
  Search_Group_GEN3D(
      shape,
      [](GEN3D* rec, void* data) {
        static_cast<std::vector<GEN3D*>*>(data)->push_back(rec);
        return false;
      },
      &out);
  return out;
}
