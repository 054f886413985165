// script.cpp -- the fake of the script layer (main interpreter, script queue, macro journal,
// tool settings): each function forwards to its member; the main interpreter is put back to
// null with the rest.
#include "support/fakes/script.h"

#include "core/above/script.h"
#include "support/fakes/fakes.h"

Tcl_Interp* scriptMainInterp = nullptr;

namespace {

FakeScript gFake;
const bool kRegistered = fakesRegisterReset([] {
  gFake = FakeScript{};
  scriptMainInterp = nullptr;
});

char gToken;

}  // namespace

Tcl_Interp* fakeScriptInterp(void) { return reinterpret_cast<Tcl_Interp*>(&gToken); }

FakeScript& fakeScript() {
  (void)kRegistered;
  return gFake;
}

Tcl_Interp* scriptNewInterp(void) { return gFake.scriptNewInterp(); }
void scriptQueueMacro(const char* path) { gFake.scriptQueueMacro(path); }
void scriptQueueHelp(const char* path) { gFake.scriptQueueHelp(path); }
void scriptQueueCommand(const char* command) { gFake.scriptQueueCommand(command); }
void scriptQueueReturn(const ToolMessage* message) { gFake.scriptQueueReturn(message); }
bool scriptQueueHasItems(void) { return gFake.scriptQueueHasItems(); }
int scriptRunQueue(void) { return gFake.scriptRunQueue(); }
void scriptQueueFlush(void) { gFake.scriptQueueFlush(); }
bool scriptIsRecording(void) { return gFake.scriptIsRecording(); }
void scriptRecordEvent(FourCC code, intptr_t argument) { gFake.scriptRecordEvent(code, argument); }
bool scriptMatchEvent(FourCC code, intptr_t argument) {
  return gFake.scriptMatchEvent(code, argument);
}
int scriptLoadInteract(void) { return gFake.scriptLoadInteract(); }
void scriptFreeInteract(void) { gFake.scriptFreeInteract(); }
