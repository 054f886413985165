// scriptqueue.cpp -- the script queue: the Tcl commands, macro files and
// tool returns waiting for the main interpreter, run while the event
// manager is idle; and the macro journal with its event filter.
#include "core/above/script.h"

// Stands in for the script queue: a command is dropped unrun.
void scriptQueueCommand(const char*) {}

// Stands in for the script queue: no script waits for a tool's return.
void scriptQueueReturn(const ToolMessage*) {}

// Stands in for the script queue: nothing waits.
bool scriptQueueHasItems(void) { return false; }

// Stands in for the script queue: the queue is empty.
int scriptRunQueue(void) { return 0; }

// Stands in for the script queue: there is nothing to drop.
void scriptQueueFlush(void) {}

// Stands in for the macro journal: nothing is recorded.
bool scriptIsRecording(void) { return false; }

// Stands in for the macro journal: the event is not written.
void scriptRecordEvent(FourCC, intptr_t) {}

// Stands in for the .passevent filter: no script waits for an event.
bool scriptMatchEvent(FourCC, intptr_t) { return false; }
