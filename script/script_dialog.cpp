// script_dialog.cpp -- dialogs built by scripts.
#include "script/script_cmds.h"

// Stand-in: newdialog is not built yet.
int scriptNewDialogCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}
