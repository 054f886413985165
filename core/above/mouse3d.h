// mouse3d.h -- what the core calls of the 3D pointer (ui/mouse3d/).
//
// Defined in ui/mouse3d/mouse3d.cpp. The core only declares here what it
// calls.
#ifndef CORE_ABOVE_MOUSE3D_H
#define CORE_ABOVE_MOUSE3D_H

// The ruler fitted to the current window's view ('WIND','IVIE').
void mouse3dFitRuler(void);

#endif
