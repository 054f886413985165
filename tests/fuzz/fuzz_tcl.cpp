// fuzz_tcl.cpp -- the stripped interpreter of the command checks.
#include "fuzz_tcl.h"

#include <tcl.h>

#include <cstdio>
#include <cstdlib>

namespace {

Tcl_Interp* gInterp = nullptr;
std::vector<std::vector<std::string>>* gCommands = nullptr;
// The first word of the unknown handler as the interpreter holds it. Tcl
// calls the handler with this very object; a script that names the
// recorder itself ("unknown ...") reaches it with a word of its own, and
// then that word is the command's name, not the handler's.
Tcl_Obj* gHandlerName = nullptr;

int recordCommand(ClientData, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  std::vector<std::string> words;
  for (int i = objv[0] == gHandlerName ? 1 : 0; i < objc; ++i) {
    int length = 0;
    const char* bytes = Tcl_GetStringFromObj(objv[i], &length);
    words.emplace_back(bytes, size_t(length));
  }
  gCommands->push_back(words);
  return TCL_OK;
}

// Every namespace but the global one and every command go; only the
// unknown handler is left, and it records.
Tcl_Interp* strippedInterp() {
  Tcl_Interp* interp = Tcl_CreateInterp();
  if (Tcl_Eval(interp, "namespace children ::") != TCL_OK) std::abort();
  Tcl_Obj* children = Tcl_DuplicateObj(Tcl_GetObjResult(interp));
  Tcl_IncrRefCount(children);
  if (Tcl_Eval(interp, "info commands ::*") != TCL_OK) std::abort();
  Tcl_Obj* commands = Tcl_DuplicateObj(Tcl_GetObjResult(interp));
  Tcl_IncrRefCount(commands);
  int n = 0;
  Tcl_Obj** items = nullptr;
  Tcl_ListObjGetElements(interp, children, &n, &items);
  for (int i = 0; i < n; ++i)
    if (Tcl_Namespace* ns = Tcl_FindNamespace(interp, Tcl_GetString(items[i]), nullptr, 0))
      Tcl_DeleteNamespace(ns);
  Tcl_ListObjGetElements(interp, commands, &n, &items);
  for (int i = 0; i < n; ++i) Tcl_DeleteCommand(interp, Tcl_GetString(items[i]));
  Tcl_DecrRefCount(children);
  Tcl_DecrRefCount(commands);
  Tcl_CreateObjCommand(interp, "::unknown", recordCommand, nullptr, nullptr);
  gHandlerName = Tcl_NewStringObj("::unknown", -1);
  Tcl_IncrRefCount(gHandlerName);
  Tcl_Obj* handler = Tcl_NewListObj(1, &gHandlerName);
  if (Tcl_SetNamespaceUnknownHandler(interp, Tcl_GetGlobalNamespace(interp), handler) != TCL_OK) std::abort();
  return interp;
}

}  // namespace

bool fuzzTclCommands(const std::string& script, std::vector<std::vector<std::string>>* commands) {
  if (!gInterp) gInterp = strippedInterp();
  commands->clear();
  gCommands = commands;
  const int result = Tcl_EvalEx(gInterp, script.data(), int(script.size()), TCL_EVAL_GLOBAL);
  gCommands = nullptr;
  Tcl_ResetResult(gInterp);
  return result == TCL_OK;
}
