// gk_group.h -- groups made from copies and split into copies, and the
// questions tools ask of what a shape's tree holds.
//
// The walks over a tree (Search_Group_GEN3D and its kin) are in gk_shape.h.
// Every question here is asked of the shape and all the records of its tree
// (pre-order walk); a null shape answers false.
#ifndef GEOMKERN_GK_GROUP_H
#define GEOMKERN_GK_GROUP_H

#include <cstdint>

struct GEN3D;

// A new shown group (kind 0x1000, status 0x20) whose members are deep copies
// (Copy_GEN3D) of the shapes of a null-terminated array, chained in array
// order. The originals are left as they are: the caller frees them. The
// group's reference point is its first member's, its box holds the members.
// Null for a null or empty array.
GEN3D* Group_GEN3D(GEN3D* const* shapes);

// A new null-terminated array (current pool) of deep copies of group's
// direct members, in member order, each copy standing alone (no sibling).
// The group is left as it is. Null for null, a record that is not a group,
// or a group without members.
GEN3D** Ungroup_GEN3D(const GEN3D* group);

// ---- Questions -------------------------------------------------------------

// True when shape is sceneShape itself or one of the records of its tree.
// False when either is null.
bool dataShapeIsInGroup(GEN3D* sceneShape, const GEN3D* shape);

// Some record is a curve (kind 0x8000).
bool dataGroupHasCurve(GEN3D* shape);
// Some record carries a NURBS curve (a patch does not count).
bool dataGroupHasNurbs(GEN3D* shape);
// Some record carries NURBS data of any form: a NURBS curve or a patch.
bool dataGroupHasNURBS(GEN3D* shape);
// Some record has selected points (a non-empty selection list).
bool dataGroupHasOccur(GEN3D* shape);
// Some record carries a NURBS patch.
bool dataGroupHasPatch(GEN3D* shape);
// Some record is a facet shape (kind 0x4000).
bool dataGroupHasShape(GEN3D* shape);
// Some record has every one of bits in its status word (0x1020: a shown
// group).
bool dataGroupHasStatus(GEN3D* shape, uint32_t bits);

// The tree holds at least one geometric member (kind 0x4000 or 0x8000) and
// every geometric member is a curve / carries a NURBS curve / carries a
// patch / is a facet shape. Lights, cameras and group nodes are not asked.
bool dataGroupIsCurve(GEN3D* shape);
bool dataGroupIsNurbs(GEN3D* shape);
bool dataGroupIsPatch(GEN3D* shape);
bool dataGroupIsShape(GEN3D* shape);

// Some record carries smoothing data: per-edge bytes, or a smoothing level
// other than 0.
bool dataGroupSmoothInfos(GEN3D* shape);

#endif
