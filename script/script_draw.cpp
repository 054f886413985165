// script_draw.cpp -- the drawing, unit and vector commands.
#include "script/script_cmds.h"

// Stand-in: move3dto is not built yet.
int scriptMove3DToCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: line3dto is not built yet.
int scriptLine3DToCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: drawcolor is not built yet.
int scriptDrawColorCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: writemodeis is not built yet.
int scriptWriteModeIsCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: vertex is not built yet.
int scriptVertexCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: .world2unit is not built yet.
int scriptWorld2UnitCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: .angle is not built yet.
int scriptAngleCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: .unit is not built yet.
int scriptUnitCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}
