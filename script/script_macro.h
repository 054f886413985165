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

// True while user events are recorded (a journal is open with MACRO_EVENTS).
bool scriptIsRecording(void);

// Writes one user event to the journal, from the event source's input state:
//   'KEYD'  .event key <mods> 0x<code>      (the 16-bit code in hexadecimal)
//   'LBTN'  .event leftbtn <mods>           (after the position line with
//                                            MACRO_CLICK_POSITIONS)
//   'RBTN'  .event rightbtn                 (likewise)
//   'MMOV'  .event mousepos {x y}           (only without MACRO_CLICK_POSITIONS)
//   'MSHI'  .event shift right|bottom|left|up
// The modifier word is "<", s c a for Shift, Ctrl, Alt, ">". Other events,
// and an edge band that is none of the four, write nothing. Nothing without
// a journal. argument is the event's word and is not read.
void scriptRecordEvent(FourCC code, intptr_t argument);

// Writes the command text and a newline when the journal records commands.
void scriptJournalCommand(const char* command);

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
};

// The one filter. It is active while it has a hook or an entry in the rtrn or
// passover table.
extern ScriptFilter scriptFilter;

// Empties the filter: the tables, the hook (freed) and the answer.
void scriptFilterClear(void);

// Offered every user event but 'MMOV' by the input hook: true when the
// filter takes (swallows) it. Only 'MSHI', 'LBTN', 'RBTN', 'KEYD' and a
// 'MESG' whose argument is a known command word are filtered; every other
// event, and every event while the filter is not active, passes (false).
//
// With a hook, the main interpreter evaluates the hook followed by the
// event's word ("key", "leftbtn", "rightbtn", "shift" or the 'MESG' word):
// "rtrn" makes the event the answer, resumes the wait and lets it pass;
// "passover" makes it the answer, resumes the wait and takes it; "accept"
// lets it pass; any other result takes it; a failure ends the wait with
// answer code 0 and lets the event pass. Without a hook the tables decide in
// the order rtrn, passover, accept, and an event in none is taken.
bool scriptMatchEvent(FourCC code, intptr_t argument);

#endif
