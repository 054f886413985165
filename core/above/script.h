// script.h -- what the core calls of the script layer (script/).
//
// Defined in script/: the script queue in script/script_queue.cpp, the
// macro journal and the event filter in script/script_macro.cpp, the tool
// parameter settings in script/script_interact.cpp. The core only declares
// here what it calls.
#ifndef CORE_ABOVE_SCRIPT_H
#define CORE_ABOVE_SCRIPT_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct ToolMessage;
struct Tcl_Interp;

// ---- The main interpreter ------------------------------------------------------

// A new interpreter with the program's commands, one command per tool
// registered now and the folder variables; the macros folder is left
// current. Null when Tcl cannot make one.
Tcl_Interp* scriptNewInterp(void);

// The main interpreter, which runs every queued script: null until
// 'APPL','ITCL' stores the one it makes.
extern Tcl_Interp* scriptMainInterp;

// ---- The script queue ----------------------------------------------------------

// Queues a macro file to be sourced (a copy of the path is kept); a relative
// path is taken in the macros folder.
void scriptQueueMacro(const char* path);

// Queues a help script (a tutorial) to be sourced in the help folder (a
// copy of the path is kept).
void scriptQueueHelp(const char* path);

// Queues a Tcl command for the main interpreter (a copy of the text is
// kept): menu commands, key bindings, the files named on the command line,
// "bye -all". Also writes the text and a newline to the macro journal when
// it records queued commands.
void scriptQueueCommand(const char* command);

// Queues a copy of a tool's end for the script command waiting under the
// number the message's fromScript holds; toolId -1 means the tool was
// aborted or never ran. A null message names no wait and is ignored.
void scriptQueueReturn(const ToolMessage* message);

// True while scripts wait to run.
bool scriptQueueHasItems(void);

// Runs the waiting scripts, oldest first, from the main loop while the event
// manager is idle:
//   1 at once (the queue flushed) when the event manager is not idle;
//   0 (the queue flushed) when the application record's closeAll is set;
//   4 after handing a tool's return to its waiting command;
//   5 after a resume;
//   1 when a script failed: its message becomes the kernel's error text and
//     the rest of the queue is dropped;
//   0 once the queue is empty.
// A return for a command that no longer waits is dropped and the queue goes
// on. Before each script, CATWD is set when a document window is open and
// the macros folder (the help folder for help scripts) becomes current.
int scriptRunQueue(void);

// Drops every waiting script (at shutdown). A return whose command still
// waits is handed to that command instead of being dropped.
void scriptQueueFlush(void);

// ---- The macro journal and the event filter --------------------------------------

// True while user events are recorded into the macro journal.
bool scriptIsRecording(void);

// Writes one user event to the macro journal, from the event source's input
// state (evtInputState):
//   'KEYD'  .event key <mods> 0x<code>      (the 16-bit code in hexadecimal)
//   'LBTN'  .event leftbtn <mods>           (after the position line when
//                                            positions are kept only at clicks)
//   'RBTN'  .event rightbtn                 (likewise)
//   'MMOV'  .event mousepos {x y}           (only when every position is kept)
//   'MSHI'  .event shift right|bottom|left|up
// The modifier word is "<", s c a for Shift, Ctrl, Alt, ">". Other events,
// and an edge band that is none of the four, write nothing. Nothing without
// a journal. argument is the event's word and is not read.
void scriptRecordEvent(FourCC code, intptr_t argument);

// The filter of a waiting .passevent, offered every user event but 'MMOV':
// true when it takes (swallows) the event. Only 'MSHI', 'LBTN', 'RBTN',
// 'KEYD' and a 'MESG' whose argument is a known command word are filtered;
// every other event, and every event while no .passevent waits, passes.
//
// With a hook, the main interpreter evaluates the hook followed by the
// event's word ("key", "leftbtn", "rightbtn", "shift" or the 'MESG' word):
// "rtrn" makes the event the answer, resumes the wait and lets it pass;
// "passover" makes it the answer, resumes the wait and takes it; "accept"
// lets it pass; any other result takes it; a failure ends the wait with
// answer code 0 and lets the event pass. Without a hook the tables decide in
// the order rtrn, passover, accept, and an event in none is taken.
bool scriptMatchEvent(FourCC code, intptr_t argument);

// ---- The tool parameter settings ("interact.30") ----------------------------------

// 'APPL','INTR': loads the settings, or their defaults. 0, or 3 when the
// program cannot go on.
int scriptLoadInteract(void);

// Quit: frees them.
void scriptFreeInteract(void);

#endif
