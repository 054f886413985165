// script.h -- what the core calls of the script layer (script/).
//
// Defined in script/: the script queue and the macro journal in
// script/scriptqueue.cpp, the tool parameter settings in
// script/interact.cpp. The core only declares here what it calls.
#ifndef CORE_ABOVE_SCRIPT_H
#define CORE_ABOVE_SCRIPT_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct ToolMessage;

// ---- The script queue ----------------------------------------------------------

// Queues a Tcl command for the main interpreter (a copy of the text is
// kept): menu commands, key bindings, the files named on the command line,
// "bye -all".
void scriptQueueCommand(const char* command);

// Queues a copy of a returning tool's message for the script that started
// it; null: an empty return (the tool was aborted or never started).
void scriptQueueReturn(const ToolMessage* message);

// True while scripts wait to run.
bool scriptQueueHasItems(void);

// Runs the waiting scripts, from the main loop while the event manager is
// idle: 0 the queue is empty, 1 an error (or the manager was not idle), 4 a
// tool's return, 5 a resume nobody waited for.
int scriptRunQueue(void);

// Drops every waiting script (at shutdown).
void scriptQueueFlush(void);

// ---- The macro journal and the event filter --------------------------------------

// True while user events are recorded into the macro journal.
bool scriptIsRecording(void);

// Writes one user event to the macro journal.
void scriptRecordEvent(FourCC code, intptr_t argument);

// Offers a user event to a waiting script or a .passevent filter; true when
// the filter swallowed it.
bool scriptMatchEvent(FourCC code, intptr_t argument);

// ---- The tool parameter settings ("interact.30") ----------------------------------

// 'APPL','INTR': loads the settings, or their defaults. 0.
int scriptLoadInteract(void);

// Quit: frees them.
void scriptFreeInteract(void);

#endif
