// script_macro.cpp -- the macro journal and the event filter of .passevent.
#include "script/script_macro.h"

#include <cstring>
#include <string>

#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/protocol.h"
#include "geomkern/gk_mem.h"
#include "script/script.h"
#include "script/script_args.h"

// Writes the user's input and the commands run to an open journal as script lines, and decides for
// a waiting .passevent which events are taken and which one ends the wait. The journal half writes
// only while macroFile is open, with the bits of macroMode choosing what goes in. The filter half
// works on the shared scriptFilter: scriptMatchEvent asks the hook or searches the tables and
// stores the answer there. From then on the filter lets events through until it is set up again.
FILE* macroFile = nullptr;
int32_t macroMode = 0;
ScriptFilter scriptFilter = {};
// The order is the edge number less one: 1 is "right", 4 is "up". The null ends the list for the
// keyword search.
const char* const scriptEdgeWords[] = {"right", "bottom", "left", "up", nullptr};

const char* scriptEdgeWord(int edge) { return edge >= 1 && edge <= 4 ? scriptEdgeWords[edge - 1] : nullptr; }

namespace {

// The events the filter looks at; every other passes.
constexpr FourCC kFiltered[] = {EVT_MSHI, EVT_LBTN, EVT_RBTN, EVT_KEYD, EVM_MESG};

// ---- The event source's input state --------------------------------------------------

int modifiers(void) { return evtInputState()->modifiers; }

void writeMousePosition(void) {
  const EvtInputState* input = evtInputState();
  std::fprintf(macroFile, ".event mousepos {%d %d}\n", int(input->mouseX), int(input->mouseY));
}

// ---- The filter --------------------------------------------------------------------------

bool active(void) {
  // The first answer stands: later events pass, so none overwrites it before the waiting command
  // reads it.
  if (scriptFilter.answered) return false;
  return scriptFilter.hook || scriptFilter.rtrn[0].code || scriptFilter.passover[0].code;
}

// The words of the user events.
struct EventWord {
  const char* word;
  FourCC code;
};
constexpr EventWord kEventWords[] = {
    {"key", EVT_KEYD}, {"shift", EVT_MSHI}, {"leftbtn", EVT_LBTN}, {"rightbtn", EVT_RBTN}};

// The 'MESG' words a filter table may hold.
const char* const kMesgWords[] = {"cancel", "redo",      "validate", "plus",
                                  "minus",  "basculate", "edit",     nullptr};

// The word an event has for the filter: its name, or the 'MESG' word.
const char* eventWord(FourCC code, const char* mesgWord) {
  for (const EventWord& e : kEventWords)
    if (e.code == code) return e.word;
  return mesgWord;
}

bool inTable(const ScriptFilterEntry* table, FourCC code, const char* word) {
  for (int i = 0; i < SCRIPT_FILTER_MAX && table[i].code; ++i) {
    if (table[i].code != code) continue;
    // A user event matches by code alone; a 'MESG' event needs its word too, so "redo" does not
    // match an entry for "cancel".
    if (code != EVM_MESG || std::strcmp(table[i].word, word) == 0) return true;
  }
  return false;
}

// The event ends the wait.
void answer(FourCC code, const char* word) {
  scriptFilter.answer = ScriptFilterEntry{};
  scriptFilter.answer.code = code;
  // Only a 'MESG' answer needs its word kept; scriptFilterWordOf finds the others again from the
  // code.
  if (code == EVM_MESG) std::snprintf(scriptFilter.answer.word, sizeof scriptFilter.answer.word, "%s", word);
  scriptFilter.answered = 1;
  scriptQueueResume();
}

// The hook failed: the wait ends without an event.
void answerNone(void) {
  // Answered with a zero code is how awaitAnswer tells a failed hook from an event.
  scriptFilter.answer = ScriptFilterEntry{};
  scriptFilter.answered = 1;
  scriptQueueResume();
}

// The hook's verdict: true when the event is taken.
bool askHook(FourCC code, const char* word) {
  Tcl_Interp* interp = scriptMainInterp;
  if (!interp) {
    answerNone();
    return false;
  }
  // The word is data: it joins the hook's script as a list element.
  const char* words[] = {word};
  char* quoted = Tcl_Merge(1, words);
  // The hook's own text stays unquoted, so it may carry arguments: "check 1" and the event key run
  // as "check 1 key".
  const std::string script = std::string(scriptFilter.hook) + " " + quoted;
  Tcl_Free(quoted);
  // Holds the interpreter's memory until the result is copied, even if the hook deletes the
  // interpreter.
  Tcl_Preserve(interp);
  const int r = Tcl_Eval(interp, script.c_str());
  const bool interrupted = garbyTakePending();
  const std::string verdict = Tcl_GetStringResult(interp);
  Tcl_Release(interp);
  bool taken = false;
  if (r != TCL_OK || interrupted) {
    answerNone();
  } else if (verdict == "rtrn") {
    answer(code, word);
  } else if (verdict == "passover") {
    answer(code, word);
    taken = true;
  } else {
    // Any other verdict, an empty one included, takes the event and the wait goes on; "accept"
    // lets it pass.
    taken = verdict != "accept";
  }
  // Raised again out here, where a tool's guard may take it.
  if (interrupted) garbyTryToRaise(eventerror);
  return taken;
}

}  // namespace

// ---- The journal -----------------------------------------------------------------------

bool scriptIsRecording(void) { return macroFile && (macroMode & MACRO_EVENTS); }

void scriptRecordEvent(FourCC code, intptr_t) {
  if (!macroFile) return;
  char mods[6];
  // In this mode moves are left out, and each click is preceded by its position so that replay
  // puts the pointer there first.
  const bool clicksOnly = (macroMode & MACRO_CLICK_POSITIONS) != 0;
  switch (code) {
    case EVT_KEYD: {
      // The cast keeps a negative key code to 16 bits: -1 is written as 0xffff.
      std::fprintf(macroFile, ".event key %s 0x%x\n", scriptModifierWord(modifiers(), mods),
                   unsigned(uint16_t(evtInputState()->keyCode)));
      break;
    }
    case EVT_LBTN:
      if (clicksOnly) writeMousePosition();
      std::fprintf(macroFile, ".event leftbtn %s\n", scriptModifierWord(modifiers(), mods));
      break;
    case EVT_RBTN:
      if (clicksOnly) writeMousePosition();
      // No modifiers here, as .event takes none with rightbtn.
      std::fputs(".event rightbtn\n", macroFile);
      break;
    case EVT_MMOV:
      if (!clicksOnly) writeMousePosition();
      break;
    case EVT_MSHI: {
      const char* edge = scriptEdgeWord(evtInputState()->pointerEdge);
      if (edge) std::fprintf(macroFile, ".event shift %s\n", edge);
      break;
    }
    default:
      break;
  }
}

void scriptJournalCommand(const char* command) {
  if (macroFile && (macroMode & MACRO_COMMANDS) && command) std::fprintf(macroFile, "%s\n", command);
}

// ---- The filter ----------------------------------------------------------------------------

void scriptFilterClear(void) {
  // The filter owns the hook's text, so it is freed before the reset drops the pointer.
  FreeSafe(scriptFilter.hook);
  scriptFilter = ScriptFilter{};
}

bool scriptFilterEntryOf(const char* word, ScriptFilterEntry* out) {
  if (!word) return false;
  *out = ScriptFilterEntry{};
  for (const EventWord& e : kEventWords) {
    if (std::strcmp(word, e.word) != 0) continue;
    out->code = e.code;
    return true;
  }
  // On an unknown word the entry stays zeroed, which also marks the end of a table.
  if (!scriptKeywordIndexArray(word, kMesgWords)) return false;
  out->code = EVM_MESG;
  std::snprintf(out->word, sizeof out->word, "%s", word);
  return true;
}

const char* scriptFilterWordOf(const ScriptFilterEntry* entry) {
  return eventWord(entry->code, entry->word);
}

bool scriptMatchEvent(FourCC code, intptr_t argument) {
  if (!active()) return false;
  bool filtered = false;
  for (FourCC c : kFiltered) filtered = filtered || c == code;
  if (!filtered) return false;
  const char* mesgWord = code == EVM_MESG ? reinterpret_cast<const char*>(argument) : nullptr;
  if (code == EVM_MESG && ctxtGetMesgCode(mesgWord) == 0) return false;
  const char* word = eventWord(code, mesgWord);
  if (scriptFilter.hook) return askHook(code, word);
  // The rtrn table goes first: a word in both tables ends the wait and still reaches the program.
  if (inTable(scriptFilter.rtrn, code, word)) {
    answer(code, word);
    return false;
  }
  if (inTable(scriptFilter.passover, code, word)) {
    answer(code, word);
    return true;
  }
  // With rtrn "key" and accept "shift", a shift passes and a left click is taken, both without
  // ending the wait.
  return !inTable(scriptFilter.accept, code, word);
}
