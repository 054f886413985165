// script_render.cpp -- the scripts' materials, colour maps and render settings.
#include "script/script_cmds.h"

// Stand-in: newshader is not built yet.
int scriptNewShaderCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: newcolormap is not built yet.
int scriptNewColorMapCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: setuprender is not built yet.
int scriptSetupRenderCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}
