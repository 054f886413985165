// script_interp.cpp -- making the program's interpreters: their commands,
// the tool-name commands and the folder variables; evaluation and the
// folders scripts run in; posting events on behalf of commands.
#include <cstring>
#include <string>

#include "core/eventmgr.h"
#include "core/toolreg.h"
#include "core/windmgr.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "script/script.h"
#include "script/script_cmds.h"
#include "winhttp/winhttp.h"

Tcl_Interp* scriptMainInterp = nullptr;

namespace {

struct ScriptCommand {
  const char* name;
  Tcl_CmdProc* proc;
};

// The program's own commands, created in this order in every interpreter.
const ScriptCommand kCommands[] = {
    {".orlun", scriptGuarded<scriptOrlunCmd>},
    {".event", scriptGuarded<scriptEventCmd>},
    {".exit", scriptGuarded<scriptExitCmd>},
    {"newdialog", scriptGuarded<scriptNewDialogCmd>},
    {"find", scriptGuarded<scriptFindCmd>},
    {"move3dto", scriptGuarded<scriptMove3DToCmd>},
    {"line3dto", scriptGuarded<scriptLine3DToCmd>},
    {"drawcolor", scriptGuarded<scriptDrawColorCmd>},
    {"writemodeis", scriptGuarded<scriptWriteModeIsCmd>},
    {"newshape", scriptGuarded<scriptNewShapeCmd>},
    {".extern", scriptGuarded<scriptExternCmd>},
    {"wait", scriptGuarded<scriptWaitCmd>},
    {"newpopup", scriptGuarded<scriptNewPopupCmd>},
    {".macro", scriptGuarded<scriptMacroCmd>},
    {".TCL", scriptGuarded<scriptTclCmd>},
    {"binding", scriptGuarded<scriptBindingCmd>},
    {".match", scriptGuarded<scriptMatchCmd>},
    {".language", scriptGuarded<scriptLanguageCmd>},
    {"vertex", scriptGuarded<scriptVertexCmd>},
    {".background", scriptGuarded<scriptBackgroundCmd>},
    {".passevent", scriptGuarded<scriptPassEventCmd>},
    {".world2unit", scriptGuarded<scriptWorld2UnitCmd>},
    {".angle", scriptGuarded<scriptAngleCmd>},
    {".unit", scriptGuarded<scriptUnitCmd>},
    {"newshader", scriptGuarded<scriptNewShaderCmd>},
    {"newcolormap", scriptGuarded<scriptNewColorMapCmd>},
    {"setuprender", scriptGuarded<scriptSetupRenderCmd>},
};
static_assert(sizeof kCommands / sizeof kCommands[0] == 27, "the program's script commands");

// Tcl's commands that do harm here: "exit" ends the process without the
// program's shutdown, "vwait" waits on Tcl's own event loop, which nothing
// in this program ever wakes.
const char* const kHidden[] = {"exit", "vwait"};

// A command for every tool but the sub-tools. A name that already is a
// command (Tcl's or the program's) keeps that command.
bool addToolCommand(ToolDescriptor* d, void* data) {
  auto* interp = static_cast<Tcl_Interp*>(data);
  if (!d->name || (d->kind & EXT_KIND_SUBTOOL)) return false;
  Tcl_CmdInfo info;
  if (Tcl_GetCommandInfo(interp, d->name, &info)) return false;
  Tcl_CreateCommand(interp, d->name, scriptGuarded<applToolCommand>, nullptr, nullptr);
  return false;
}

// The folder variable of one folder: the kernel's current folder once that
// folder is made current, ending in "/".
void setFolderVariable(Tcl_Interp* interp, const char* variable, void (*restore)(void)) {
  restore();
  std::string folder = dirCurrentWD();
  if (folder.empty() || folder.back() != '/') folder += '/';
  Tcl_SetVar(interp, variable, folder.c_str(), TCL_GLOBAL_ONLY);
}

}  // namespace

Tcl_Interp* scriptNewInterp(void) {
  Tcl_Interp* interp = Tcl_CreateInterp();
  if (!interp) return nullptr;
  // Without Tcl's library the interpreter still runs every built-in command.
  if (Tcl_Init(interp) != TCL_OK) Tcl_ResetResult(interp);
  for (const ScriptCommand& c : kCommands) Tcl_CreateCommand(interp, c.name, c.proc, nullptr, nullptr);
  extFindTool(addToolCommand, interp);
  for (const char* name : kHidden) Tcl_HideCommand(interp, name, name);
  Tcl_SetVar(interp, "PI", "3.14159265358979", TCL_GLOBAL_ONLY);
  setFolderVariable(interp, "HELPWD", dirRestoreHelpWD);
  setFolderVariable(interp, "ORLUNWD", dirRestoreOrlunWD);
  setFolderVariable(interp, "PLUGINSWD", dirRestorePlugInsWD);
  setFolderVariable(interp, "MACROSWD", dirRestoreMacrosWD);
  scriptEnterFolder(dirRestoreMacrosWD);
  if (gWindow && scriptMainInterp) scriptSetCatWD(scriptMainInterp);
  Tcl_ResetResult(interp);
  return interp;
}

void scriptSetCatWD(Tcl_Interp* interp) {
  const WindowRec* w = gWindow;
  if (!w || !interp) return;
  const char* folder = w->urlParts && w->urlParts->path ? w->urlParts->path : w->folder;
  Tcl_SetVar(interp, "CATWD", folder, TCL_GLOBAL_ONLY);
}

void scriptEnterFolder(void (*restore)(void)) {
  restore();
  const char* folder = dirCurrentWD();
  if (!*folder) return;
  Tcl_Obj* path = Tcl_NewStringObj(folder, -1);
  Tcl_IncrRefCount(path);
  Tcl_FSChdir(path);  // a folder that is missing leaves Tcl where it was
  Tcl_DecrRefCount(path);
}

int scriptEval(Tcl_Interp* interp, const char* script) {
  const int r = Tcl_Eval(interp, script);
  garbyRaisePending();
  return r;
}

int scriptEvalFile(Tcl_Interp* interp, const char* path) {
  Tcl_Obj* file = Tcl_NewStringObj(path, -1);
  Tcl_IncrRefCount(file);
  const int r = Tcl_FSEvalFileEx(interp, file, "utf-8");
  Tcl_DecrRefCount(file);
  return r;
}

int scriptSend(Tcl_Interp* interp, FourCC classCode, FourCC message, intptr_t param1,
               intptr_t param2) {
  if (interp && interp == scriptMainInterp) evtSend(classCode, message, param1, param2);
  else evtPost(classCode, message, param1, param2);
  return 0;
}

int scriptSendMsg(Tcl_Interp* interp, FourCC classCode, FourCC message) {
  return scriptSend(interp, classCode, message, 0, 0);
}
