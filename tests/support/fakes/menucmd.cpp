// menucmd.cpp -- the recording fake of the menu bar's commands.
#include "support/fakes/menucmd.h"

#include "support/fakes/fakes.h"
#include "ui/shell/menucmd.h"

namespace {

FakeMenuCommands gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeMenuCommands{}; });

}  // namespace

FakeMenuCommands& fakeMenuCommands() {
  (void)kRegistered;
  return gFake;
}

void menuDoCommand(int group, int item) { gFake.commands.push_back({group, item}); }
void menuQuit(void) { ++gFake.quits; }
bool menuLightsHidden(void) { return false; }
