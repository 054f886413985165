// fuzz_tcl.cpp -- the stripped interpreter of the command checks.
#include "fuzz_tcl.h"

#include <tcl.h>

#include <cstdio>
#include <cstdlib>

namespace {

Tcl_Interp* gInterp = nullptr;
std::vector<std::vector<std::string>>* gCommands = nullptr;

int recordCommand(ClientData, Tcl_Interp*, int objc, Tcl_Obj* const objv[]) {
  std::vector<std::string> words;
  for (int i = 1; i < objc; ++i) {
    int length = 0;
    const char* bytes = Tcl_GetStringFromObj(objv[i], &length);
    words.emplace_back(bytes, size_t(length));
  }
  gCommands->push_back(words);
  return TCL_OK;
}

// The handler that every command reaches. It has a name of its own rather
// than "unknown": a built line whose first word is "unknown" would otherwise
// call the handler directly and lose that word.
constexpr char kRecorder[] = "::orlun-fuzz-recorder";

// Every namespace but the global one and every command go; only the
// recording handler is left.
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
  Tcl_CreateObjCommand(interp, kRecorder, recordCommand, nullptr, nullptr);
  Tcl_Obj* handler = Tcl_NewStringObj(kRecorder, -1);
  Tcl_IncrRefCount(handler);
  if (Tcl_SetNamespaceUnknownHandler(interp, Tcl_GetGlobalNamespace(interp), handler) != TCL_OK)
    std::abort();
  Tcl_DecrRefCount(handler);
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
