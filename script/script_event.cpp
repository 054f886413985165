// script_event.cpp -- the script commands on the user's input: .event reads
// the input state or injects user events, .macro records them into a
// journal, .passevent waits for one.
//
// Injected events are 'SYST' events: they reach the input hook as the event
// source's user events do (from the main interpreter before the command
// returns), so a journal that .macro records replays through .event.
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "script/script.h"
#include "script/script_args.h"
#include "script/script_cmds.h"
#include "script/script_macro.h"

namespace {

// ---- .event ---------------------------------------------------------------------------

EvtInputState input(void) { return *evtInputState(); }

void store(const EvtInputState& state) { evtSetInputState(&state); }

void storeModifiers(int modifiers) {
  EvtInputState s = input();
  s.modifiers = modifiers;
  store(s);
}

int send(Tcl_Interp* interp, FourCC code) {
  scriptSendMsg(interp, EVT_SYST, code);
  return TCL_OK;
}

// With two words: the queries and the plain clicks.
int eventQuery(Tcl_Interp* interp, int which) {
  char mods[6];
  switch (which) {
    case 1:
      if (!gWindow) return SCRIPT_WRONG_ARGS;
      scriptSetResultf(interp, "%d %d", int(gWindow->mouseX), int(gWindow->mouseY));
      return TCL_OK;
    case 2: {
      const ToolContext* c = scriptRunningContext();
      if (!gWindow || !c) return SCRIPT_WRONG_ARGS;
      scriptSetResultf(interp, "%d %d", int(c->lastMouseX), int(c->lastMouseY));
      return TCL_OK;
    }
    case 3:
      Tcl_SetResult(interp, const_cast<char*>(scriptKeyName(input().keyCode)), TCL_VOLATILE);
      return TCL_OK;
    case 4: {
      if (const char* edge = scriptEdgeWord(input().pointerEdge))
        Tcl_SetResult(interp, const_cast<char*>(edge), TCL_STATIC);
      return TCL_OK;
    }
    case 5: return send(interp, EVT_LBTN);
    case 6: return send(interp, EVT_RBTN);
    case 7:
      Tcl_SetResult(interp, const_cast<char*>(scriptModifierWord(input().modifiers, mods)), TCL_VOLATILE);
      return TCL_OK;
  }
  return SCRIPT_WRONG_ARGS;
}

// With three words: a position, an edge band, a click or modifiers.
int eventSet(Tcl_Interp* interp, int which, const char* value) {
  EvtInputState s = input();
  uint8_t modifiers = 0;
  switch (which) {
    case 1: {
      int32_t at[2];
      if (!scriptGetIntPair(interp, value, at)) return SCRIPT_WRONG_ARGS;
      s.mouseX = at[0];
      s.mouseY = at[1];
      store(s);
      return send(interp, EVT_MMOV);
    }
    case 4: {
      const int edge = scriptKeywordIndexArray(value, scriptEdgeWords);
      if (!edge) return SCRIPT_WRONG_ARGS;
      s.pointerEdge = edge;
      store(s);
      return send(interp, EVT_MSHI);
    }
    case 5:
      if (!scriptGetModifier(value, &modifiers)) return SCRIPT_WRONG_ARGS;
      storeModifiers(modifiers);
      return send(interp, EVT_LBTN);
    case 7:
      if (!scriptGetModifier(value, &modifiers)) return SCRIPT_WRONG_ARGS;
      storeModifiers(modifiers);
      return TCL_OK;
  }
  return SCRIPT_WRONG_ARGS;
}

// With four words: a key, or one key press per character of the word. The
// word is read whole first: a character beyond 255 has no key code, and
// then nothing is sent.
int eventKey(Tcl_Interp* interp, const char* mods, const char* word) {
  uint8_t modifiers = 0;
  if (!scriptGetModifier(mods, &modifiers)) return SCRIPT_WRONG_ARGS;
  int16_t key = 0;
  std::vector<int> codes;
  if (scriptGetKey(interp, word, &key)) {
    codes.push_back(key);
  } else {
    for (const char* p = word; *p;) {
      Tcl_UniChar c = 0;
      p += Tcl_UtfToUniChar(p, &c);
      if (c > 255) return SCRIPT_WRONG_ARGS;
      codes.push_back(int(c));
    }
    if (codes.empty()) return SCRIPT_WRONG_ARGS;
  }
  // Whatever a key runs may change the state: the modifiers are stored
  // again before each press.
  for (int code : codes) {
    EvtInputState s = input();
    s.modifiers = modifiers;
    s.keyCode = code;
    store(s);
    send(interp, EVT_KEYD);
  }
  return TCL_OK;
}

// ---- .passevent ---------------------------------------------------------------------------

// Each call keeps the filter it finds and puts it back when it returns, so
// a wait begun meanwhile (by a script run during this one's wait) neither
// wipes this one's filter nor takes its answer.
struct FilterScope {
  ScriptFilter found = scriptFilter;
  FilterScope() { scriptFilter = ScriptFilter{}; }
  ~FilterScope() {
    scriptFilterClear();
    scriptFilter = found;
  }
  FilterScope(const FilterScope&) = delete;
  FilterScope& operator=(const FilterScope&) = delete;
};

// Fills one table from a Tcl list of at most SCRIPT_FILTER_MAX words; the
// words that name no filtered event are left out.
bool fillTable(Tcl_Interp* interp, const char* list, ScriptFilterEntry* table) {
  int n = 0;
  const char** words = nullptr;
  if (Tcl_SplitList(interp, list, &n, &words) != TCL_OK) return false;
  const bool ok = n <= SCRIPT_FILTER_MAX;
  for (int i = 0, k = 0; ok && i < n; ++i)
    if (scriptFilterEntryOf(words[i], &table[k])) ++k;
  Tcl_Free(reinterpret_cast<char*>(words));
  return ok;
}

// The option pairs "-accept", "-passover", "-rtrn" and their lists, each at
// most once, at least one word in the rtrn or passover table.
bool fillTables(Tcl_Interp* interp, int argc, const char* argv[]) {
  if (argc % 2 != 1) return false;
  bool seen[3] = {};
  for (int i = 1; i < argc; i += 2) {
    const int option = scriptKeywordIndex(argv[i], "-accept", "-passover", "-rtrn",
                                          static_cast<const char*>(nullptr));
    if (!option || seen[option - 1]) return false;
    seen[option - 1] = true;
    ScriptFilterEntry* table = option == 1   ? scriptFilter.accept
                               : option == 2 ? scriptFilter.passover
                                             : scriptFilter.rtrn;
    if (!fillTable(interp, argv[i + 1], table)) return false;
  }
  return scriptFilter.rtrn[0].code || scriptFilter.passover[0].code;
}

bool quitting(void) { return evtState == EVT_QUIT || evtState == EVT_FATAL; }

// Steps the program until the filter has its answer: the event that ends
// the wait, with its word as the result.
int awaitAnswer(Tcl_Interp* interp) {
  while (!scriptFilter.answered) {
    evtStep();
    if (quitting()) {
      Tcl_ResetResult(interp);
      return TCL_ERROR;
    }
    if (scriptRunQueue() == 1) {
      // A script run meanwhile failed; its message is the kernel's error.
      Tcl_SetResult(interp, eventerror, TCL_VOLATILE);
      return TCL_ERROR;
    }
  }
  if (!scriptFilter.answer.code) {
    Tcl_SetResult(interp, const_cast<char*>("Hook filter function error"), TCL_STATIC);
    return TCL_ERROR;
  }
  Tcl_SetResult(interp, const_cast<char*>(scriptFilterWordOf(&scriptFilter.answer)), TCL_VOLATILE);
  return TCL_OK;
}

}  // namespace

int scriptEventCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  const int which = argc < 2 ? 0
                             : scriptKeywordIndex(argv[1], "mousepos", "oldmousepos", "key", "shift",
                                                  "leftbtn", "rightbtn", "modifiers",
                                                  static_cast<const char*>(nullptr));
  int r = SCRIPT_WRONG_ARGS;
  Tcl_ResetResult(interp);
  if (which && argc == 2) r = eventQuery(interp, which);
  else if (which && argc == 3) r = eventSet(interp, which, argv[2]);
  else if (which == 3 && argc == 4) r = eventKey(interp, argv[2], argv[3]);
  return scriptAnswer(interp, r, argc, argv);
}

int scriptMacroCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  if (argc >= 2 && std::strcmp(argv[1], "stop") == 0) {
    if (macroFile) std::fclose(macroFile);
    macroFile = nullptr;
    macroMode = 0;
    Tcl_ResetResult(interp);
    return TCL_OK;
  }
  if (argc != 4 || std::strcmp(argv[1], "record") != 0 || macroFile)
    return scriptArgsError(interp, argc, argv);
  static const int32_t kModes[] = {MACRO_EVENTS, MACRO_COMMANDS, MACRO_EVENTS | MACRO_CLICK_POSITIONS};
  const int mode = scriptKeywordIndex(argv[2], "system", "tool", "demo", static_cast<const char*>(nullptr));
  // The journal starts with the window's size, so it replays in a window of
  // that size.
  if (!mode || !gWindow) return scriptArgsError(interp, argc, argv);
  FILE* f = std::fopen(scriptFilePath(interp, argv[3]).c_str(), "w");
  if (!f) return scriptArgsError(interp, argc, argv);
  std::fprintf(f, ".orlun sizewindow %d %d\n", int(gWindow->viewWidth), int(gWindow->viewHeight));
  macroFile = f;
  macroMode = kModes[mode - 1];
  Tcl_ResetResult(interp);
  return TCL_OK;
}

int scriptPassEventCmd(ClientData, Tcl_Interp* interp, int argc, const char* argv[]) {
  if (argc < 2) return scriptArgsError(interp, argc, argv);
  FilterScope scope;
  if (argc == 2 && std::strcmp(argv[1], "-flush") == 0) {
    Tcl_ResetResult(interp);
    return TCL_OK;
  }
  if (std::strcmp(argv[1], "-hook") == 0) {
    if (argc != 3) return scriptArgsError(interp, argc, argv);
    const size_t n = std::strlen(argv[2]) + 1;
    scriptFilter.hook = static_cast<char*>(AllocSafe(n, 1));
    std::memcpy(scriptFilter.hook, argv[2], n);
  } else if (!fillTables(interp, argc, argv)) {
    return scriptArgsError(interp, argc, argv);
  }
  return awaitAnswer(interp);
}
