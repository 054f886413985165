// script_popup.cpp -- the popup menu that scripts show, beside the menu commands.
#include "script/script_cmds.h"

// Stand-in: newpopup is not built yet.
int scriptNewPopupCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}
