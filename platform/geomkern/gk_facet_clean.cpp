// gk_facet_clean.cpp -- the clean-up of a facet shape's faces and outlines.
#include "geomkern/gk_facet.h"

// Stands in for the merging of coplanar faces: the faces stay as they are.
void KillCoplanarEdges(GEN3D*) {}

// Stands in for the removal of colinear points: the outlines stay as they are.
void KillColinearEdges(GEN3D*) {}
