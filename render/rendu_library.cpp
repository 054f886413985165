// rendu_library.cpp -- the library scripts that fill each new window's
// material and colour-map libraries ("shaders.tcl", "colormap.tcl").
#include <tcl.h>

#include <string>

#include "core/above/script.h"
#include "core/alerts.h"
#include "core/windmgr.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "render/rendu.h"

namespace {

// The file in the current folder, unless it names its own folder.
std::string inCurrentFolder(const char* file) {
  if (file[0] == '/') return file;
  return std::string(dirCurrentWD()) + file;
}

// Sources the file, read as UTF-8 whatever the locale says.
int evalFile(Tcl_Interp* interp, const std::string& path) {
  Tcl_Obj* file = Tcl_NewStringObj(path.c_str(), -1);
  Tcl_IncrRefCount(file);
  const int r = Tcl_FSEvalFileEx(interp, file, "utf-8");
  Tcl_DecrRefCount(file);
  return r;
}

}  // namespace

bool renduRunLibraryScript(RenduRecord* record, const char* file) {
  // The scripts' commands fill the current window's record.
  if (!record || !file || !*file || !gWindow || gWindow->shaderLib != record) return false;
  bool failed = false;
  std::string error;
  {
    // What the commands make outlives every tool call.
    GarbySafeScope safe;
    Tcl_Interp* interp = scriptNewInterp();  // leaves the macros folder current
    if (!interp) return false;
    const int r = evalFile(interp, inCurrentFolder(file));
    // An interruption of one of its commands ends the script here: the
    // window still opens.
    const bool interrupted = garbyTakePending();
    failed = r == TCL_ERROR || interrupted;
    if (failed) error = r == TCL_ERROR ? Tcl_GetStringResult(interp) : eventerror;
    Tcl_DeleteInterp(interp);
  }
  if (failed) alrtAlert(msgAddTempMessage(error.c_str()));
  return !failed;
}
