// script_cmds.cpp -- the program's script commands on windows, input, the
// running tool, picking, progress, the journal, the event filter, key
// bindings and the language.
#include "script/script_cmds.h"

// Stand-in: .orlun is not built yet.
int scriptOrlunCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: .event is not built yet.
int scriptEventCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: .exit is not built yet.
int scriptExitCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: find is not built yet.
int scriptFindCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: .extern is not built yet.
int scriptExternCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: wait is not built yet.
int scriptWaitCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: .macro is not built yet.
int scriptMacroCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: .TCL is not built yet.
int scriptTclCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: binding is not built yet.
int scriptBindingCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: .match is not built yet.
int scriptMatchCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: .language is not built yet.
int scriptLanguageCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

// Stand-in: .passevent is not built yet.
int scriptPassEventCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}
