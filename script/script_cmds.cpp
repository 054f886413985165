// script_cmds.cpp -- the script commands on the running tool (.exit,
// .match), picking (find), progress (wait), key bindings (binding), the
// language, external commands and the table walk; and what every command
// file shares.
#include "script/script_cmds.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/ctxtmgr.h"
#include "core/ctxtserv.h"
#include "core/prefs.h"
#include "core/progress.h"
#include "core/protocol.h"
#include "geomkern/gk_dir.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape.h"
#include "script/script_args.h"
#include "ui/pick/pick.h"

// ---- Shared ----------------------------------------------------------------------------

int scriptArgsError(Tcl_Interp* interp, int argc, const char* argv[]) {
  // Replaces whatever message an argument reader left in the result with the standard one.
  // Returning the status lets a command refuse its words in a single return statement.
  scriptWrongArgs(interp, argv, argc);
  return TCL_ERROR;
}

int scriptAnswer(Tcl_Interp* interp, int r, int argc, const char* argv[]) {
  // Lets a command body report bad words through the SCRIPT_WRONG_ARGS value without holding argv;
  // other statuses pass through with the result as the body left it.
  return r == SCRIPT_WRONG_ARGS ? scriptArgsError(interp, argc, argv) : r;
}

void scriptSetResultf(Tcl_Interp* interp, const char* format, ...) {
  // Text beyond 255 characters is cut. The longest point, three floats of up to 47 characters and
  // two blanks, needs 143 and fits. TCL_VOLATILE makes Tcl copy the text, since buf ends with this
  // call.
  char buf[256];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  Tcl_SetResult(interp, buf, TCL_VOLATILE);
}

void scriptSetPointResult(Tcl_Interp* interp, POINT3D p) {
  scriptSetResultf(interp, "%f %f %f", double(p.x), double(p.y), double(p.z));
}

void scriptSetShapeResult(Tcl_Interp* interp, const GEN3D* shape) {
  // A null shape is written as "@0", so the result always has the form of a handle word.
  scriptSetResultf(interp, "@%d", shape ? int(shape->handle) : 0);
}

std::string scriptFilePath(Tcl_Interp* interp, const char* name) {
  Tcl_Obj* path = Tcl_NewStringObj(name, -1);
  Tcl_IncrRefCount(path);
  Tcl_Obj* full = Tcl_FSGetNormalizedPath(interp, path);
  // The normalized path belongs to the path object, so its text is copied into the string before
  // the reference is dropped. When Tcl cannot normalize the name, the name comes back as given.
  std::string out = full ? Tcl_GetString(full) : name;
  Tcl_DecrRefCount(path);
  return out;
}

// The target context goes before the top one. The result is null when neither is set, so callers
// must test it.
ToolContext* scriptRunningContext(void) { return gTargetContext ? gTargetContext : gTopContext; }

namespace {

// The flag words of find: each adds its bit; false for any other word.
bool pickFlags(int argc, const char* argv[], int first, int* flags) {
  *flags = 0;
  // The flag words may come in any order and may be absent: with argc equal to first the loop does
  // not run and the flags stay 0. One unknown word refuses the whole command.
  for (int i = first; i < argc; ++i) {
    switch (scriptKeywordIndex(argv[i], "GC", "BOX", static_cast<const char*>(nullptr))) {
      case 1: *flags |= PICK_REFERENCE; break;
      case 2: *flags |= PICK_BOX_CORNERS; break;
      default: return false;
    }
  }
  return true;
}

// The live shape a handle word names, or null; the word holds the handle
// alone.
GEN3D* shapeOfWord(const char* word) {
  // The parser moves p past the handle. Blanks may follow, but any other text left over makes the
  // word no handle, even if its beginning reads well.
  const char* p = word;
  int32_t handle = 0;
  if (!protoParseHandle(&p, &handle)) return nullptr;
  while (*p == ' ') ++p;
  return *p ? nullptr : gkShapeOfHandle(handle);
}

// ---- .match ---------------------------------------------------------------------------

// The type words, by the value kind each reads.
struct MatchType {
  // The kind picks both the way protoMatch reads the value and the case of matchInto that formats
  // it. A new row with a new kind needs a case there, with a variable of the type that protoMatch
  // fills for it.
  const char* word;
  int kind;
};
const MatchType kMatchTypes[] = {
    {"-int", PROTO_INT},         {"-float", PROTO_REAL},   {"-point3d", PROTO_POINT},
    {"-point2d", PROTO_INT2},    {"-shape", PROTO_HANDLE}, {"-shapearray", PROTO_HANDLES},
    {"-string", PROTO_STRING},   {"-world", PROTO_LENGTH}, {"-vector", PROTO_VECTOR},
    {"-angle", PROTO_ANGLE},
};

// Reads the value into the result; an option that is missing or does not
// read leaves it empty.
void matchInto(Tcl_Interp* interp, const char* text, const char* name, int kind) {
  // Clearing first is what makes a failed match read as an empty result. The command still
  // succeeds, so a script sees no difference between a missing option and an empty string value.
  Tcl_ResetResult(interp);
  switch (kind) {
    case PROTO_INT: {
      int32_t v = 0;
      if (protoMatch(text, name, kind, &v)) scriptSetResultf(interp, "%d", int(v));
      return;
    }
    case PROTO_REAL:
    case PROTO_LENGTH:
    case PROTO_ANGLE: {
      float v = 0;
      if (protoMatch(text, name, kind, &v)) scriptSetResultf(interp, "%f", double(v));
      return;
    }
    case PROTO_POINT:
    case PROTO_VECTOR: {
      POINT3D v{};
      if (protoMatch(text, name, kind, &v)) scriptSetPointResult(interp, v);
      return;
    }
    case PROTO_INT2: {
      int32_t v[2] = {};
      // The pair is read as integers but written as reals: 10 and 20 come back as "10.000000
      // 20.000000".
      if (protoMatch(text, name, kind, v)) scriptSetResultf(interp, "%f %f", double(v[0]), double(v[1]));
      return;
    }
    case PROTO_HANDLE: {
      int32_t v = 0;
      if (protoMatch(text, name, kind, &v)) scriptSetResultf(interp, "@%d", int(v));
      return;
    }
    case PROTO_HANDLES: {
      // protoMatch hands over a block of handles, and protoFormatHandles makes a second block of
      // text from it. Both are released here, after TCL_VOLATILE has made Tcl take its own copy of
      // the text.
      int32_t* handles = nullptr;
      if (!protoMatch(text, name, kind, &handles)) return;
      char* list = protoFormatHandles(handles);
      if (list) Tcl_SetResult(interp, list, TCL_VOLATILE);
      Free(list);
      Free(handles);
      return;
    }
    case PROTO_STRING: {
      char* s = nullptr;
      if (!protoMatch(text, name, kind, &s)) return;
      // Tcl must copy the string, because the block is freed on the next line.
      Tcl_SetResult(interp, s, TCL_VOLATILE);
      Free(s);
      return;
    }
  }
}

}  // namespace

// ---- The running tool ------------------------------------------------------------------

int scriptExitCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  // Ending the window's base would leave the window without a tool.
  ToolContext* running = scriptRunningContext();
  if (!gWindow || !running || running == gWindow->contexts) return scriptArgsError(interp, argc, argv);
  // The words after the command become the tool's result text, joined by blanks, and must be set
  // before protoReturn ends the tool. Without further words no result is set here.
  if (argc > 1) {
    char* result = Tcl_Concat(argc - 1, argv + 1);
    protoSetResult(result);
    Tcl_Free(result);
  }
  protoReturn();
  Tcl_ResetResult(interp);
  return TCL_OK;
}

int scriptMatchCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  // The words are the option text, the option's name and a type word from kMatchTypes. Only a
  // wrong word count or an unknown type is an error; a value that does not read is not.
  if (argc != 4) return scriptArgsError(interp, argc, argv);
  for (const MatchType& t : kMatchTypes) {
    if (std::strcmp(argv[3], t.word) != 0) continue;
    // A name of "-" means that no option name is given, which protoMatch receives as null.
    matchInto(interp, argv[1], std::strcmp(argv[2], "-") == 0 ? nullptr : argv[2], t.kind);
    return TCL_OK;
  }
  return scriptArgsError(interp, argc, argv);
}

// ---- Picking ---------------------------------------------------------------------------

int scriptFindCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  int32_t at[2];
  // The count is tested first, so argv[2] is read only when it exists. The point must be a list of
  // two integers for each kind of pick, even where the pick makes no use of it.
  if (argc < 3 || argc > 5 || !gWindow || !scriptGetIntPair(interp, argv[2], at))
    return scriptArgsError(interp, argc, argv);
  int flags = 0;
  // Cleared before the pick, so that a pick that finds nothing but still returns TCL_OK answers
  // with an empty string.
  Tcl_ResetResult(interp);
  switch (scriptKeywordIndex(argv[1], "-point", "-shape", "-edge", static_cast<const char*>(nullptr))) {
    case 1: {
      if (!pickFlags(argc, argv, 3, &flags)) break;
      POINT3D p;
      // Finding no point is an ordinary outcome: the result stays empty and the command succeeds.
      // In the -shape case below, finding nothing leaves the switch and ends as an argument error.
      if (pickPoint(at[0], at[1], flags, &p)) scriptSetPointResult(interp, p);
      return TCL_OK;
    }
    case 2: {
      // The pick is at the window's pointer; the point only has to read.
      if (!pickFlags(argc, argv, 3, &flags)) break;
      GEN3D* shape = pickShape(flags);
      if (!shape) break;
      scriptSetShapeResult(interp, shape);
      return TCL_OK;
    }
    case 3: {
      // The edge pick needs exactly four words, the last naming a live shape. If the shape is good
      // but no edge is found, the result is empty and the status still TCL_OK.
      GEN3D* shape = argc == 4 ? shapeOfWord(argv[3]) : nullptr;
      if (!shape) break;
      if (const int32_t* edge = pickShapeEdge(shape, at[0], at[1]))
        scriptSetResultf(interp, "%d %d", int(edge[0]), int(edge[1]));
      return TCL_OK;
    }
  }
  return scriptArgsError(interp, argc, argv);
}

// ---- Progress --------------------------------------------------------------------------

int scriptWaitCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  // The progress dialog's title, message 3.
  constexpr int32_t kWaitMessage = 3;
  int value = 0;
  // When the command stands alone, argv[1] is the null with which Tcl ends argv;
  // scriptKeywordIndex gives 0 for it and the call falls through to the argument error.
  switch (scriptKeywordIndex(argv[1], "-init", "-do", "-close", static_cast<const char*>(nullptr))) {
    case 1:
      // The count is tested before argv[3] is read. argv[2] must be present but is not looked at.
      if (argc != 4 || Tcl_GetInt(interp, argv[3], &value) != TCL_OK) break;
      InitWait(kWaitMessage, true, value, false);
      Tcl_ResetResult(interp);
      return TCL_OK;
    case 2:
      if (argc != 3 || Tcl_GetInt(interp, argv[2], &value) != TCL_OK) break;
      DoWait(value);
      Tcl_ResetResult(interp);
      return TCL_OK;
    case 3:
      if (argc != 2) break;
      CloseWait();
      Tcl_ResetResult(interp);
      return TCL_OK;
  }
  return scriptArgsError(interp, argc, argv);
}

// ---- Key bindings ------------------------------------------------------------------------

int scriptBindingCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  const int which = scriptKeywordIndex(argv[1], "-insertlocal", "-insertglobal", "-deletelocal",
                                       "-deleteglobal", static_cast<const char*>(nullptr));
  int16_t key = 0;
  uint8_t modifiers = 0;
  // An insertion has five words, the last being the text to bind; a deletion has four, since key
  // and modifiers are enough to find the binding.
  const int words = which == 1 || which == 2 ? 5 : 4;
  // Tests run left to right, so argv[2] and argv[3] are touched only once the count is right. Key
  // and modifiers are both read before any binding changes, so a malformed word changes nothing.
  if (which == 0 || argc != words || !scriptGetKey(interp, argv[2], &key) ||
      !scriptGetModifier(argv[3], &modifiers))
    return scriptArgsError(interp, argc, argv);
  switch (which) {
    case 1: ctxtBind(key, modifiers, argv[4]); break;
    case 2: ctxtBindGlobal(key, modifiers, argv[4]); break;
    case 3: ctxtUnbind(key, modifiers); break;
    case 4: ctxtUnbindGlobal(key, modifiers); break;
  }
  Tcl_ResetResult(interp);
  return TCL_OK;
}

// ---- The rest -----------------------------------------------------------------------------

namespace {

// Every call of an external command fails: none is bound to one.
int unboundExternCmd(ClientData, Tcl_Interp* interp, int, const char*[]) {
  // The result is emptied, so the script gets an error without a message.
  Tcl_ResetResult(interp);
  return TCL_ERROR;
}

}  // namespace

int scriptExternCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  if (argc != 2) return scriptArgsError(interp, argc, argv);
  // Tcl_CreateCommand replaces a command that already has this name, so declaring an existing name
  // external makes its later calls fail too.
  Tcl_CreateCommand(interp, argv[1], unboundExternCmd, nullptr, nullptr);
  Tcl_ResetResult(interp);
  return TCL_OK;
}

int scriptTclCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  if (argc != 2 || !scriptKeywordIndex(argv[1], "all", "vars", "tools", "maths", "commands",
                                       static_cast<const char*>(nullptr)))
    return scriptArgsError(interp, argc, argv);
  Tcl_ResetResult(interp);
  return TCL_OK;
}

int scriptLanguageCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  if (argc != 1) return scriptArgsError(interp, argc, argv);
  // Scripts compare the two words: Spanish is answered as English.
  const bool french = gPrefsPtr && gPrefsPtr->language == MSG_LANG_FR;
  // TCL_STATIC suits string literals, which last as long as the program, so Tcl keeps the pointer
  // without copying. Without preferences the answer is "english".
  Tcl_SetResult(interp, const_cast<char*>(french ? "french" : "english"), TCL_STATIC);
  return TCL_OK;
}
