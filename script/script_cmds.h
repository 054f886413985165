// script_cmds.h -- the command procedures of the program's own script
// commands, which scriptNewInterp creates in every interpreter.
//
// Each is a plain Tcl command procedure; the interpreter runs it under
// garbyBoundary (scriptGuarded). A command whose behaviour is not built yet
// answers TCL_ERROR with an empty result, as an unbound .extern command does.
#ifndef SCRIPT_SCRIPT_CMDS_H
#define SCRIPT_SCRIPT_CMDS_H

#include <tcl.h>

// Windows, input, the running tool, picking, progress, journal, filter, key
// bindings, language (script_cmds.cpp).
int scriptOrlunCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptEventCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptExitCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptFindCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptExternCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptWaitCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptMacroCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptTclCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptBindingCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptMatchCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptLanguageCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptPassEventCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);

// Drawing, units and vectors (script_draw.cpp).
int scriptMove3DToCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptLine3DToCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptDrawColorCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptWriteModeIsCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptVertexCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptWorld2UnitCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptAngleCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptUnitCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);

// Dialogs (script_dialog.cpp) and shapes (script_shape.cpp).
int scriptNewDialogCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptNewShapeCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);

// The popup menu of scripts (script_popup.cpp).
int scriptNewPopupCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);

// Materials, colour maps and render settings (script_render.cpp).
int scriptNewShaderCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptNewColorMapCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptSetupRenderCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);

#endif
