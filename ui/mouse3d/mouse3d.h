// mouse3d.h -- the 3D pointer as the other modules of the user interface
// call it (mouse3dFitRuler, which the core calls, is in
// core/above/mouse3d.h).
#ifndef UI_MOUSE3D_MOUSE3D_H
#define UI_MOUSE3D_MOUSE3D_H

#include "core/above/mouse3d.h"

// After a redraw of the scene: the ruler fitted again when the view's scale
// has moved past its limits, keeping a finer unit the user chose.
void mouse3dRefitRuler(void);

#endif
