// gk_group_make.cpp -- groups made from copies of shapes, and split into
// copies of their members.
#include "geomkern/gk_array.h"
#include "geomkern/gk_group.h"
#include "geomkern/gk_shape.h"

// Builds a group out of deep copies and takes a group apart into deep copies, so the result never
// shares records with the input.
GEN3D* Group_GEN3D(GEN3D* const* shapes) {
  const int n = arraySize(const_cast<GEN3D**>(shapes));
  if (n == 0) return nullptr;
  GEN3D* group = Init_GEN3D(GK_KIND_GROUP | GK_ST_SHOWN, nullptr);
  // link holds the address of the field awaiting the next copy, first firstMember and then the
  // last copy's nextSibling, which keeps array order.
  GEN3D** link = &group->firstMember;
  for (int i = 0; i < n; i++) {
    GEN3D* copy = Copy_GEN3D(shapes[i]);
    *link = copy;
    link = &copy->nextSibling;
  }
  group->refPoint = group->firstMember->refPoint;
  Update_Box_GEN3D(group);
  return group;
}

GEN3D** Ungroup_GEN3D(const GEN3D* group) {
  if (!group || !(group->status & GK_KIND_GROUP)) return nullptr;
  GEN3D** out = nullptr;
  for (const GEN3D* m = group->firstMember; m; m = m->nextSibling) out = arrayAddEntry(out, Copy_GEN3D(m));
  return out;
}
