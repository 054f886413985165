// gk_measure.h -- the measures of a shape: the area of its faces, the length
// of its border or of its curve, and the volume it encloses.
//
// Each measure sums the geometric members of the tree (a group's members, a
// member group's own members); group nodes, lights and cameras add nothing.
// Faces are read as gk_facet.h reads them: a face that runs past the face
// list ends it, and a face with a corner outside the points counts for
// nothing. Values are in world units (squared for areas, cubed for volumes).
#ifndef GEOMKERN_GK_MEASURE_H
#define GEOMKERN_GK_MEASURE_H

struct GEN3D;

// The developed area of the faces: each face as the fan of triangles from
// its first corner, so a face that is not flat counts the area of its
// triangles as they would lie unfolded. 0 for curves.
double AireDeveloppeeForme(const GEN3D* shape);

// The length of a curve (its closing edge included when it is closed, that
// is status bit 0x8 clear with at least three points), or of a facet
// shape's border: the face sides that no other face shares. 0 for a closed
// facet shape.
double PerimetreForme(const GEN3D* shape);

// The volume enclosed by a closed facet shape: the signed volumes of the
// tetrahedra from the origin to each fan triangle of each face, summed, as
// an absolute value (for each member), so the faces' common orientation
// does not matter. The figure means nothing for a shape that is not closed.
double VolumeForme(const GEN3D* shape);

#endif
