// script_shape.cpp -- shapes built by scripts.
#include "script/script_cmds.h"

// Stand-in: newshape is not built yet.
int scriptNewShapeCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}
