// script.cpp -- the fake of the script layer (script queue, macro journal, tool settings): each
// function forwards to its member.
#include "support/fakes/script.h"

#include "core/above/script.h"
#include "support/fakes/fakes.h"

namespace {

FakeScript gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeScript{}; });

}  // namespace

FakeScript& fakeScript() {
  (void)kRegistered;
  return gFake;
}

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
