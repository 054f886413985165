// script_macro.h -- the macro journal, which writes the user's events and
// queued commands to a file as script lines, and the event filter that a
// waiting .passevent sets.
//
// A journal replays by being sourced: its lines are .event and .orlun
// commands ("system" mode records events, "demo" mode events with the mouse
// position only at clicks, "tool" mode the queued commands).
#ifndef SCRIPT_SCRIPT_MACRO_H
#define SCRIPT_SCRIPT_MACRO_H

#include <cstdint>
#include <cstdio>

#include "core/above/script.h"  // scriptIsRecording, scriptRecordEvent, scriptMatchEvent
#include "geomkern/gk_types.h"

// ---- The journal ----------------------------------------------------------------

// Recording bits of macroMode.
enum {
  MACRO_EVENTS = 1,           // user events
  MACRO_CLICK_POSITIONS = 2,  // mouse positions only at clicks
  MACRO_COMMANDS = 4,         // queued commands
};

// The open journal, or null; its recording bits (.macro sets both).
extern FILE* macroFile;
extern int32_t macroMode;

// Writes the command text and a newline when the journal records commands.
void scriptJournalCommand(const char* command);

// The words of the view's edge bands 1 to 4 ("right", "bottom", "left",
// "up"), ended by a null, as journals and .event write and read them.
extern const char* const scriptEdgeWords[];

// The word of an edge band, or null for 0 (none) and any other value.
const char* scriptEdgeWord(int edge);

// ---- The event filter ----------------------------------------------------------------

constexpr int SCRIPT_FILTER_MAX = 10;  // entries of one table, at most

// One entry: an event code and, for 'MESG', its command word.
struct ScriptFilterEntry {
  FourCC code;    // 0 ends a table
  char word[16];  // 'MESG' only: one of the command words
};

struct ScriptFilter {
  ScriptFilterEntry rtrn[SCRIPT_FILTER_MAX + 1];      // end the wait; the event goes on
  ScriptFilterEntry passover[SCRIPT_FILTER_MAX + 1];  // end the wait; the event is taken
  ScriptFilterEntry accept[SCRIPT_FILTER_MAX + 1];    // the event goes on
  char* hook;            // a script that decides instead (AllocSafe), or null
  ScriptFilterEntry answer;  // the event that ended the wait; code 0 when the
                             // hook failed
  uint8_t answered;      // the wait has its answer (and a resume was queued)
};

// The one filter. It is active while it has a hook or an entry in the rtrn or
// passover table, until it has its answer: one event ends one wait.
extern ScriptFilter scriptFilter;

// Empties the filter: the tables, the hook (freed) and the answer.
void scriptFilterClear(void);

// The entry of a filter word: "key", "shift", "leftbtn", "rightbtn" (their
// user events) or a 'MESG' word of the filter ("cancel", "redo", "validate",
// "plus", "minus", "basculate", "edit"). False for any other word.
bool scriptFilterEntryOf(const char* word, ScriptFilterEntry* out);

// The word of an entry, as scriptFilterEntryOf reads it.
const char* scriptFilterWordOf(const ScriptFilterEntry* entry);

#endif
