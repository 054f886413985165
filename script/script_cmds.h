// script_cmds.h -- the command procedures of the program's own script
// commands, which scriptNewInterp creates in every interpreter, and what
// they share.
//
// Each is a plain Tcl command procedure; the interpreter runs it under
// garbyBoundary (scriptGuarded). Keywords match exactly and with case; a
// wrong word, a wrong number of words or a value that does not read gives
// the standard argument error ("wrong args in:", a newline and the words)
// and TCL_ERROR. A command whose behaviour is not built yet answers
// TCL_ERROR with an empty result, as an unbound .extern command does.
#ifndef SCRIPT_SCRIPT_CMDS_H
#define SCRIPT_SCRIPT_CMDS_H

#include <tcl.h>

#include <string>

#include "geomkern/gk_types.h"

struct GEN3D;
struct ToolContext;

// Windows and views (script_orlun.cpp).
int scriptOrlunCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);

// Input, the macro journal and the event filter (script_event.cpp).
int scriptEventCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptMacroCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptPassEventCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);

// The running tool, picking, progress, key bindings, option texts, the
// language (script_cmds.cpp).
int scriptExitCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptFindCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptExternCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptWaitCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptTclCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptBindingCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptMatchCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);
int scriptLanguageCmd(ClientData data, Tcl_Interp* interp, int argc, const char* argv[]);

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

// ---- Shared by the command procedures (script_cmds.cpp) ------------------------------

// What the procedure of a sub-command answers when its words are wrong; its
// command then sets the standard argument error over all its words.
constexpr int SCRIPT_WRONG_ARGS = -1;

// Sets the standard argument error over the words and answers TCL_ERROR.
int scriptArgsError(Tcl_Interp* interp, int argc, const char* argv[]);

// An answer of a sub-command's procedure as its command answers it.
int scriptAnswer(Tcl_Interp* interp, int r, int argc, const char* argv[]);

// The result as printf formats it (at most 255 bytes).
void scriptSetResultf(Tcl_Interp* interp, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// A point or vector as "%f %f %f"; a shape as "@%d" of its handle (0 for
// none).
void scriptSetPointResult(Tcl_Interp* interp, POINT3D p);
void scriptSetShapeResult(Tcl_Interp* interp, const GEN3D* shape);

// The path of a file a script names: a relative name is taken in the folder
// the script runs in (Tcl's current folder). UTF-8, as every path here.
std::string scriptFilePath(Tcl_Interp* interp, const char* name);

// The context the commands act for: the target context while a tool
// callback runs, else the top context; null without one.
ToolContext* scriptRunningContext(void);

#endif
